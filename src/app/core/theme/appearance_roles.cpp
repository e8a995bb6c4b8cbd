/*
 * Builds the appearance colours for each theme from one shared set, then adds the two colours that
 * differ between them.
 */
#include "core/theme/appearance_roles.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

constexpr quint32 kOutlineGrey = 0xFFBDBDBD;
constexpr quint32 kNearBlack = 0xFF1F1F1F;

// Leaves selectionRing and optionFill as invalid colours, so both callers have to set them. The
// sizes already hold their defaults from the struct.
AppearanceRoles sharedAppearanceRoles()
{
    AppearanceRoles r;
    r.accent = QColor::fromRgba(AppColors::accent);
    r.accentGlow = AppColors::withOpacity(AppColors::accent, 0.3);
    r.onAccent = QColor::fromRgba(AppColors::white);
    r.swatchOutline = QColor::fromRgba(kOutlineGrey);
    r.previewText = QColor::fromRgba(kNearBlack);
    r.pattern = QColor::fromRgba(AppColors::white);
    // An opacity of 0.22 becomes an alpha of 56, from 56.1 rounded.
    r.nameShadow = AppColors::withOpacity(AppColors::black, 0.22);
    r.avatarRing = QColor::fromRgba(AppColors::white);
    return r;
}

} // namespace

AppearanceRoles AppearanceRoles::light()
{
    AppearanceRoles r = sharedAppearanceRoles();
    r.selectionRing = QColor::fromRgba(kNearBlack);
    r.optionFill = QColor::fromRgba(0xFFF3F4F6);
    return r;
}

AppearanceRoles AppearanceRoles::dark()
{
    AppearanceRoles r = sharedAppearanceRoles();
    r.selectionRing = QColor::fromRgba(AppColors::white);
    r.optionFill = QColor::fromRgba(0xFF2C2C2E);
    return r;
}

} // namespace lanmere
