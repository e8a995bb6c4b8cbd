/*
 * Builds the colours and text styles of the group profile screens for both themes. The shared
 * builder takes only the ink for names and tags, since the status colours and the grey are the
 * same on light and dark. Each factory then adds the four colours that do depend on the
 * background.
 */
#include "core/theme/group_profile_roles.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

constexpr quint32 kMemberGreen = 0xFF4CAF50;
constexpr quint32 kMemberRed = 0xFFE53935;
constexpr quint32 kRequestsOrange = 0xFFFF9800;
constexpr quint32 kMemberGrey = 0xFF8E8E93;

GroupProfileRoles sharedGroupProfileRoles(quint32 ink)
{
    // muteText, approveFill, rejectFill and unchecked stay invalid QColors until the calling
    // factory sets them.
    GroupProfileRoles r;
    r.online = QColor::fromRgba(kMemberGreen);
    r.requestsIcon = QColor::fromRgba(kRequestsOrange);
    r.ownerTag = QColor::fromRgba(AppColors::accent);
    r.adminTag = QColor::fromRgba(kMemberGreen);
    r.dot = QColor::fromRgba(kMemberRed);
    r.onDot = QColor::fromRgba(AppColors::white);
    r.approve = QColor::fromRgba(kMemberGreen);
    r.reject = QColor::fromRgba(kMemberRed);
    r.subtle = QColor::fromRgba(kMemberGrey);
    r.name = TextStyle{22, 600, 0, 1.2, ink};
    r.subtitle = TextStyle{14, 400, 0, 1.3, kMemberGrey};
    r.memberName = TextStyle{16, 500, 0, 1.25, ink};
    r.status = TextStyle{12, 400, 0, 1.3, kMemberGrey};
    r.tag = TextStyle{10, 600, 0, 1.2, ink};
    r.pill = TextStyle{11, 600, 0, 1.2, AppColors::white};
    r.sectionLabel = TextStyle{13, 400, 0, 1.3, kMemberGrey};
    // The same red as `dot`, so the count in the menu and the count pill match; change them
    // together.
    r.menuCount = TextStyle{17, 600, 0, 1.2, kMemberRed};
    return r;
}

} // namespace

GroupProfileRoles GroupProfileRoles::light()
{
    GroupProfileRoles r = sharedGroupProfileRoles(0xFF1C1C1E);
    r.muteText = QColor::fromRgba(0xFFEF5350);
    // The fills are the button's own colour thinned out, so a new green or red carries over to
    // them. An opacity of 0.12 is an alpha of about 31 out of 255.
    r.approveFill = AppColors::withOpacity(kMemberGreen, 0.12);
    r.rejectFill = AppColors::withOpacity(kMemberRed, 0.12);
    r.unchecked = QColor::fromRgba(0xFFC7C7CC);
    return r;
}

GroupProfileRoles GroupProfileRoles::dark()
{
    GroupProfileRoles r = sharedGroupProfileRoles(0xFFF2F2F7);
    r.muteText = QColor::fromRgba(0xFFFF8A80);
    // Stronger than the light theme's 0.12, as a faint tint is harder to see on a dark ground.
    r.approveFill = AppColors::withOpacity(kMemberGreen, 0.2);
    r.rejectFill = AppColors::withOpacity(kMemberRed, 0.2);
    r.unchecked = QColor::fromRgba(0xFF48484A);
    return r;
}

} // namespace lanmere
