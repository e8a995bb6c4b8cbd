/*
 * Builds the wallet pages' two colour sets. light() and dark() both start from walletShared(),
 * which fills the colours common to the two themes, and then set the rest; sizes and durations
 * keep the defaults of the struct. A colour set in neither place stays an invalid QColor, so a new
 * colour role goes either into walletShared() or into both light() and dark().
 */
#include "core/theme/wallet_roles.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

// QRgb is laid out as 0xAARRGGBB, so the leading FF means opaque; fromRgba() keeps that alpha
// byte.
constexpr QRgb kTransferIndigo = 0xFF6366F1;
constexpr QRgb kRedPacketRed = 0xFFE74C3C;
constexpr QRgb kGradientViolet = 0xFFA855F7;

WalletRoles walletShared()
{
    WalletRoles r;
    r.transferAccent = QColor::fromRgba(kTransferIndigo);
    r.redPacketAccent = QColor::fromRgba(kRedPacketRed);
    r.onAccent = QColor::fromRgba(0xFFFFFFFF);
    r.onAccentMuted = AppColors::withOpacity(0xFFFFFFFF, 0.8);
    r.pill = AppColors::withOpacity(0xFFFFFFFF, 0.2);
    r.avatarRing = AppColors::withOpacity(0xFFFFFFFF, 0.85);
    r.payAccent = QColor::fromRgba(kTransferIndigo);
    r.gradientStart = QColor::fromRgba(kTransferIndigo);
    r.gradientEnd = QColor::fromRgba(kGradientViolet);
    r.pictureBox = AppColors::withOpacity(0xFFFFFFFF, 0.2);
    r.sheetRedTop = QColor::fromRgba(0xFFE84C3D);
    r.sheetRedBottom = QColor::fromRgba(0xFFC0392B);
    r.openButton = QColor::fromRgba(0xFFF5C26B);
    r.openButtonText = QColor::fromRgba(0xFF7A4A0B);
    // The tints in light() and dark() repeat this green as a literal, so a new value has to be
    // entered there too.
    r.success = QColor::fromRgba(0xFF07C160);
    r.failure = QColor::fromRgba(0xFFE53935);
    return r;
}

} // namespace

WalletRoles WalletRoles::light()
{
    WalletRoles r = walletShared();
    r.pageBackground = QColor::fromRgba(0xFFF5F6FA);
    r.card = QColor::fromRgba(0xFFFFFFFF);
    r.faint = QColor::fromRgba(0xFFBDBDBD);
    r.disabledButton = QColor::fromRgba(0xFFBDBDBD);
    r.idlePill = QColor::fromRgba(0xFFF0F0F0);
    r.idlePillText = QColor::fromRgba(0xFF757575);
    r.boxFill = QColor::fromRgba(0xFFFFFFFF);
    // Same indigo as payAccent. The dark theme needs a stronger share of it: 0.2 instead of 0.08
    // here, and 0.3 instead of 0.18 for the shadow.
    r.boxFilledTint = AppColors::withOpacity(kTransferIndigo, 0.08);
    r.boxBorder = QColor::fromRgba(0xFFDADCE3);
    r.boxShadow = AppColors::withOpacity(kTransferIndigo, 0.18);
    r.keyFill = QColor::fromRgba(0xFFF3F4F8);
    r.keyText = QColor::fromRgba(0xFF1F2937);
    r.stepIdle = QColor::fromRgba(0xFFE0E0E0);
    r.cardShadow = AppColors::withOpacity(0xFF000000, 0.12);
    r.successTint = AppColors::withOpacity(0xFF07C160, 0.1);
    return r;
}

WalletRoles WalletRoles::dark()
{
    WalletRoles r = walletShared();
    r.pageBackground = QColor::fromRgba(0xFF121212);
    r.card = QColor::fromRgba(0xFF1E1E1E);
    r.faint = QColor::fromRgba(0xFF5C5C5C);
    r.disabledButton = QColor::fromRgba(0xFF424242);
    r.idlePill = QColor::fromRgba(0xFF2C2C2E);
    r.idlePillText = QColor::fromRgba(0xFFB0B0B0);
    r.boxFill = QColor::fromRgba(0xFF2C2C2E);
    r.boxFilledTint = AppColors::withOpacity(kTransferIndigo, 0.2);
    r.boxBorder = QColor::fromRgba(0xFF48484A);
    r.boxShadow = AppColors::withOpacity(kTransferIndigo, 0.3);
    r.keyFill = QColor::fromRgba(0xFF2C2C2E);
    r.keyText = QColor::fromRgba(0xFFF2F2F7);
    r.stepIdle = QColor::fromRgba(0xFF3A3A3C);
    // Black at the light theme's 0.12 would hardly show on a 0xFF121212 page.
    r.cardShadow = AppColors::withOpacity(0xFF000000, 0.4);
    r.successTint = AppColors::withOpacity(0xFF07C160, 0.18);
    return r;
}

} // namespace lanmere
