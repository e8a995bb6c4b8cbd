/*
 * Builds the wallet home colours for the light and dark themes and looks up tones by name. Both
 * themes start from the shared accent, balance and swipe colours, then set their surfaces, caption
 * and tints. The tone table is the same in both themes, but an unknown name falls back to the
 * caption, so that result depends on the theme.
 */
#include "core/theme/wallet_home_roles.h"

#include <utility>

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

constexpr QRgb kHomeIndigo = 0xFF6366F1;
constexpr QRgb kHomeGreen = 0xFF34C759;
constexpr float kHomeTint = 0.12F;

// Fixed by the wallet's own tables: the same in both themes.
const std::pair<const char *, QRgb> kHomeTones[] = {
    {"pending", 0xFFE6A23C}, {"approved", 0xFF67C23A}, {"rejected", 0xFFF56C6C},
    {"income", 0xFF07C160},  {"withdraw", 0xFF4A90D9}, {"transfer", 0xFFFFA940},
    {"redPacket", 0xFFE84C3D}, {"neutral", 0xFF8E8E93}, {"danger", 0xFFF44336},
    {"set", kHomeGreen},         {"unset", 0xFFFF9500},    {"alipay", 0xFF1677FF},
    {"wechat", 0xFF07C160},  {"bank", 0xFFFF6B00},     {"card", kHomeIndigo},
};

// Leaves the caption and the surface colours invalid; light() and dark() must fill them before the
// value is used, since tone() returns the caption for unknown names.
WalletHomeRoles walletHomeShared()
{
    WalletHomeRoles r;
    r.accent = QColor::fromRgba(kHomeIndigo);
    r.onAccent = QColor::fromRgba(0xFFFFFFFF);
    // Same value as kHomeIndigo but written out, so changing the constant alone does not move this
    // colour.
    r.balanceStart = QColor::fromRgba(0xFF6366F1);
    r.balanceEnd = QColor::fromRgba(0xFF8B5CF6);
    r.onBalance = QColor::fromRgba(0xFFFFFFFF);
    r.onBalanceMuted = AppColors::withOpacity(0xFFFFFFFF, 0.8);
    r.swipeBand = QColor::fromRgba(0xFFF56C6C);
    r.onSwipeBand = QColor::fromRgba(0xFFFFFFFF);
    r.fieldError = QColor::fromRgba(0xFFE5484D);
    return r;
}

} // namespace

QColor WalletHomeRoles::tone(const QString &name) const
{
    // A linear scan with an exact, case-sensitive match: "redPacket" is found, while "redpacket"
    // or an empty name gets the caption.
    for (const auto &[known, rgb] : kHomeTones)
        if (name == QLatin1String(known))
            return QColor::fromRgba(rgb);
    return caption;
}

QColor WalletHomeRoles::toneTint(const QString &name) const
{
    QColor tint = tone(name);
    // Scales the alpha instead of replacing it: an opaque tone goes from 1.0 to 0.12, and one at
    // 0.5 would go to 0.06. Unknown names give a tint of the caption.
    tint.setAlphaF(tint.alphaF() * kHomeTint);
    return tint;
}

WalletHomeRoles WalletHomeRoles::light()
{
    WalletHomeRoles r = walletHomeShared();
    r.pageBackground = QColor::fromRgba(0xFFF5F6FA);
    r.card = QColor::fromRgba(0xFFFFFFFF);
    r.caption = QColor::fromRgba(0xFF6B7280);
    r.accentTint = AppColors::withOpacity(kHomeIndigo, 0.1);
    r.outline = QColor::fromRgba(0xFFE5E7EB);
    r.noticeBackground = QColor::fromRgba(0xFFFFF8E1);
    r.noticeText = QColor::fromRgba(0xFF8D6E00);
    r.disabledButton = QColor::fromRgba(0xFFC7C9D9);
    r.successTint = AppColors::withOpacity(kHomeGreen, 0.12);
    return r;
}

WalletHomeRoles WalletHomeRoles::dark()
{
    WalletHomeRoles r = walletHomeShared();
    r.pageBackground = QColor::fromRgba(0xFF121212);
    r.card = QColor::fromRgba(0xFF1E1E1E);
    r.caption = QColor::fromRgba(0xFF9CA3AF);
    r.accentTint = AppColors::withOpacity(kHomeIndigo, 0.2);
    r.outline = QColor::fromRgba(0xFF2F2F33);
    // Translucent here, unlike the opaque light fill, so the shade seen depends on what lies
    // beneath it.
    r.noticeBackground = AppColors::withOpacity(0xFFFFB300, 0.14);
    r.noticeText = QColor::fromRgba(0xFFFFD54F);
    r.disabledButton = QColor::fromRgba(0xFF3F3F46);
    r.successTint = AppColors::withOpacity(kHomeGreen, 0.2);
    return r;
}

} // namespace lanmere
