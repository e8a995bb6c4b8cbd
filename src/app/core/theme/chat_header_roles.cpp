/*
 * Builds the chat header's colours and text styles, including its badge, menu and toast.
 * sharedHeaderRoles() fills what both themes use, and light() or dark() adds the bar, title, menu
 * and toast colours on top. Both functions must assign the same set of members, since one left out
 * would keep its default in that theme.
 */
#include "core/theme/chat_header_roles.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

constexpr quint32 kOnline = 0xFF4FAE4E;
constexpr quint32 kTyping = 0xFF2196F3;
constexpr quint32 kDarkCard = 0xFF2C2C2E;

// What both themes share; each theme then sets its fills and text colours.
ChatHeaderRoles sharedHeaderRoles()
{
    ChatHeaderRoles r;
    r.subtitle = TextStyle{13, 400, 0, 1.2, AppColors::grey};
    r.online = QColor::fromRgba(kOnline);
    r.typing = QColor::fromRgba(kTyping);
    r.badgeText = TextStyle{11, 600, 0, 1.0, AppColors::white};
    r.toastShadow = AppColors::withOpacity(AppColors::black, 0.15);
    // The same green as the online status, so changing kOnline alters both.
    r.toastCheckFill = QColor::fromRgba(kOnline);
    return r;
}

} // namespace

ChatHeaderRoles ChatHeaderRoles::light()
{
    ChatHeaderRoles r = sharedHeaderRoles();
    r.barFill = QColor::fromRgba(0xFFF7F7F7);
    // Half-transparent, unlike the opaque barFill, so whatever lies behind the bar shows through.
    r.barTranslucentFill = AppColors::withOpacity(AppColors::white, 0.5);
    r.barShadow = AppColors::withOpacity(0xFF94A3B8, 0.10);
    r.title = TextStyle{16, 600, 0, 1.2, AppColors::black};
    r.menuFill = QColor::fromRgba(AppColors::white);
    r.toastFill = AppColors::withOpacity(AppColors::white, 0.95);
    // TextStyle takes its colour as a number, so the QColor is packed back with rgba(). Using
    // rgb() would force full opacity and lose the 87%.
    r.toastText = TextStyle{15, 500, 0, 1.2, AppColors::withOpacity(AppColors::black, 0.87).rgba()};
    return r;
}

ChatHeaderRoles ChatHeaderRoles::dark()
{
    ChatHeaderRoles r = sharedHeaderRoles();
    r.barFill = QColor::fromRgba(AppColors::black);
    r.barTranslucentFill = AppColors::withOpacity(AppColors::black, 0.5);
    r.barShadow = AppColors::withOpacity(AppColors::black, 0.10);
    r.title = TextStyle{16, 600, 0, 1.2, AppColors::white};
    r.menuFill = QColor::fromRgba(0xFF0D0D0D);
    // Uses the card grey, which is lighter than the menu's 0xFF0D0D0D and the black bar, so the
    // toast stands out from them.
    r.toastFill = AppColors::withOpacity(kDarkCard, 0.95);
    r.toastText = TextStyle{15, 500, 0, 1.2, AppColors::white};
    return r;
}

} // namespace lanmere
