/*
 * Builds the colours and text styles of the group settings and announcement screens. Each factory
 * passes its text and secondary colours to the shared builder, then sets the three surfaces, which
 * the builder leaves as invalid QColors.
 */
#include "core/theme/group_roles.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

constexpr quint32 kIndigo = 0xFF6366F1;
constexpr quint32 kValidGreen = 0xFF4CAF50;
constexpr quint32 kInvalidRed = 0xFFE53935;

// What both themes share; each theme then sets its surfaces and text colours.
GroupRoles sharedGroupRoles(quint32 text, quint32 secondary)
{
    GroupRoles r;
    r.accent = QColor::fromRgba(kIndigo);
    // The tint derives from the same indigo as the accent, so both follow a change to the
    // constant.
    r.accentTint = AppColors::withOpacity(kIndigo, 0.12);
    r.valid = QColor::fromRgba(kValidGreen);
    r.invalid = QColor::fromRgba(kInvalidRed);
    r.badgeFill = QColor::fromRgba(kIndigo);
    r.badgeIcon = QColor::fromRgba(AppColors::white);
    r.nameText = TextStyle{18, 500, 0, 1.2, text};
    r.tileTitle = TextStyle{15, 400, 0, 1.3, text};
    r.tileSubtitle = TextStyle{12, 400, 0, 1.3, secondary};
    r.sheetItem = TextStyle{17, 400, 0, 1.2, text};
    r.content = TextStyle{15, 400, 0, 1.5, text};
    r.author = TextStyle{15, 700, 0, 1.3, text};
    return r;
}

} // namespace

GroupRoles GroupRoles::light()
{
    GroupRoles r = sharedGroupRoles(0xFF1C1C1E, 0xFF8E8E93);
    r.cardFill = QColor::fromRgba(AppColors::white);
    r.fieldFill = QColor::fromRgba(0xFFF2F2F7);
    r.band = QColor::fromRgba(0xFFF2F2F7);
    return r;
}

GroupRoles GroupRoles::dark()
{
    // The themes trade the same pair of colours: 0xFFF2F2F7 is the field and band in light and the
    // text here, while 0xFF1C1C1E goes the other way.
    GroupRoles r = sharedGroupRoles(0xFFF2F2F7, 0xFF98989F);
    r.cardFill = QColor::fromRgba(0xFF2C2C2E);
    r.fieldFill = QColor::fromRgba(0xFF1C1C1E);
    r.band = QColor::fromRgba(0xFF1C1C1E);
    return r;
}

} // namespace lanmere
