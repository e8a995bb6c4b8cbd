/*
 * Builds the recharge colours and maps an order's status to one of them. light() and dark() start
 * from rechargeShared() and add what depends on the theme; the sizes keep the defaults of the
 * struct. The tint is derived from the status colour, so a change there carries over to it.
 */
#include "core/theme/recharge_roles.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

// Written as 0xAARRGGBB, so the leading FF makes the colour opaque.
constexpr QRgb kIndigo = 0xFF6366F1;
constexpr QRgb kGreen = 0xFF07C160;
constexpr float kStatusTint = 0.12F;

// The closed colour is not set here, because light() and dark() give it different values; another
// theme function would have to set it as well.
RechargeRoles rechargeShared()
{
    RechargeRoles r;
    r.accent = QColor::fromRgba(kIndigo);
    r.onAccent = QColor::fromRgba(0xFFFFFFFF);
    r.pictureTile = QColor::fromRgba(0xFFFFFFFF);
    r.pictureFailure = QColor::fromRgba(0xFF9E9E9E);
    r.removeButton = AppColors::withOpacity(0xFF000000, 0.6);
    r.success = QColor::fromRgba(kGreen);
    r.previewBackground = QColor::fromRgba(0xFF000000);
    r.paid = QColor::fromRgba(kGreen);
    r.failed = QColor::fromRgba(0xFFE5484D);
    r.pending = QColor::fromRgba(0xFFF59E0B);
    return r;
}

} // namespace

QColor RechargeRoles::statusColor(const QString &status) const
{
    if (status == QLatin1String("paid"))
        return paid;
    if (status == QLatin1String("failed"))
        return failed;
    if (status == QLatin1String("closed"))
        return closed;
    // Also reached by an empty string or another spelling: the match is exact, so "Paid" counts as
    // pending.
    return pending;
}

QColor RechargeRoles::statusTintColor(const QString &status) const
{
    QColor tint = statusColor(status);
    // Multiplies the alpha instead of replacing it, so a translucent colour gets fainter still:
    // paid goes from 1 to 0.12, the dark theme's closed from 0.54 to about 0.065.
    tint.setAlphaF(tint.alphaF() * kStatusTint);
    return tint;
}

QColor RechargeRoles::transactionsFill(const QString &status) const
{
    return status == QLatin1String("paid") ? paid : accent;
}

RechargeRoles RechargeRoles::light()
{
    RechargeRoles r = rechargeShared();
    r.accentTint = AppColors::withOpacity(kIndigo, 0.1);
    r.pageBackground = QColor::fromRgba(0xFFF5F6FA);
    r.card = QColor::fromRgba(0xFFFFFFFF);
    r.caption = QColor::fromRgba(0xFF6B7280);
    r.secondaryText = QColor::fromRgba(0xFF9CA3AF);
    r.noticeBackground = QColor::fromRgba(0xFFFFF8E1);
    r.noticeText = QColor::fromRgba(0xFF8D6E00);
    r.chip = QColor::fromRgba(0xFFF3F4F6);
    r.chipText = QColor::fromRgba(0xFF374151);
    r.proofTile = QColor::fromRgba(0xFFF3F4F6);
    r.disabledButton = QColor::fromRgba(0xFFC7C9D9);
    r.successTint = AppColors::withOpacity(kGreen, 0.12);
    r.resultCard = QColor::fromRgba(0xFFFFFFFF);
    r.resultShadow = AppColors::withOpacity(0xFF000000, 0.08);
    r.infoBox = QColor::fromRgba(0xFFF7F8FA);
    r.closed = QColor::fromRgba(0xFF6B7280);
    return r;
}

RechargeRoles RechargeRoles::dark()
{
    RechargeRoles r = rechargeShared();
    r.accentTint = AppColors::withOpacity(kIndigo, 0.2);
    r.pageBackground = QColor::fromRgba(0xFF121212);
    r.card = QColor::fromRgba(0xFF1E1E1E);
    r.caption = QColor::fromRgba(0xFF9CA3AF);
    r.secondaryText = QColor::fromRgba(0xFF6B7280);
    r.noticeBackground = AppColors::withOpacity(0xFFFFB300, 0.14);
    r.noticeText = QColor::fromRgba(0xFFFFD54F);
    r.chip = QColor::fromRgba(0xFF2A2A2E);
    r.chipText = QColor::fromRgba(0xFFE5E7EB);
    r.proofTile = QColor::fromRgba(0xFF2A2A2E);
    r.disabledButton = QColor::fromRgba(0xFF3F3F46);
    r.successTint = AppColors::withOpacity(kGreen, 0.2);
    r.resultCard = QColor::fromRgba(0xFF1E1E1E);
    // Alpha 0 makes the shadow invisible on the dark page; fromRgba() keeps that alpha, while
    // fromRgb() would give opaque black.
    r.resultShadow = QColor::fromRgba(0x00000000);
    r.infoBox = QColor::fromRgba(0xFF262629);
    r.closed = AppColors::withOpacity(0xFFFFFFFF, 0.54);
    return r;
}

} // namespace lanmere
