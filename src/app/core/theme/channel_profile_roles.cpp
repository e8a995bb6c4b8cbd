/*
 * Builds the channel profile's colours and text styles for each theme. The shared helper takes the
 * theme's two text colours and fills the styles and the accents that both themes use; light() and
 * dark() then add the fills, borders and lines. The sizes are left at the struct's defaults.
 */
#include "core/theme/channel_profile_roles.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

constexpr quint32 kGreen = 0xFF4CAF50;
constexpr quint32 kOrange = 0xFFFF9800;
constexpr quint32 kRed = 0xFFE53935;
constexpr quint32 kGrey = 0xFF8E8E93;
constexpr quint32 kViolet = 0xFF8B5CF6;

// ink colours the names and titles, body just the card text. Both are plain ARGB numbers, so
// swapping them at a call still compiles.
ChannelProfileRoles sharedChannelProfileRoles(quint32 ink, quint32 body)
{
    ChannelProfileRoles r;
    r.subscribersIcon = QColor::fromRgba(kGreen);
    r.requestsIcon = QColor::fromRgba(kOrange);
    r.dot = QColor::fromRgba(kRed);
    r.subtle = QColor::fromRgba(kGrey);
    r.gradientStart = QColor::fromRgba(AppColors::accent);
    r.gradientEnd = QColor::fromRgba(kViolet);
    r.onGradient = QColor::fromRgba(AppColors::white);
    r.scrollButtonFill = QColor::fromRgba(AppColors::accent);
    r.onScrollButton = QColor::fromRgba(AppColors::white);
    // TextStyle is filled by position and its colour comes last, as an ARGB number and not a
    // QColor.
    r.name = TextStyle{22, 600, 0, 1.2, ink};
    r.subtitle = TextStyle{14, 400, 0, 1.3, kGrey};
    r.menuCount = TextStyle{17, 600, 0, 1.2, kRed};
    r.subscriberName = TextStyle{16, 500, 0, 1.25, ink};
    r.handle = TextStyle{13, 400, 0, 1.3, kGrey};
    r.tag = TextStyle{11, 600, 0, 1.2, AppColors::accent};
    r.barTitle = TextStyle{17, 600, -0.2, 1.3, ink};
    r.headerTitle = TextStyle{22, 700, 0, 1.3, ink};
    r.headerBody = TextStyle{14, 400, 0, 1.5, kGrey};
    r.chip = TextStyle{12, 500, 0, 1.3, kGrey};
    r.divider = TextStyle{12, 400, 0, 1.3, kGrey};
    r.cardText = TextStyle{16, 400, -0.1, 1.5, body};
    r.footer = TextStyle{12, 400, 0, 1.3, kGrey};
    r.aboutTitle = TextStyle{18, 600, 0, 1.3, ink};
    return r;
}

} // namespace

ChannelProfileRoles ChannelProfileRoles::light()
{
    ChannelProfileRoles r = sharedChannelProfileRoles(0xFF1C1C1E, 0xFF2C2C2E);
    // The accent tint is 10% here and 20% in dark(), where a fainter one would be harder to see on
    // the dark card.
    r.tagFill = AppColors::withOpacity(AppColors::accent, 0.1);
    r.cardFill = QColor::fromRgba(AppColors::white);
    r.cardBorder = QColor::fromRgba(0xFFE5E5EA);
    r.hairline = QColor::fromRgba(0xFFD1D1D6);
    r.imageBox = QColor::fromRgba(0xFFF2F2F7);
    r.chipFill = QColor::fromRgba(0xFFF2F2F7);
    return r;
}

ChannelProfileRoles ChannelProfileRoles::dark()
{
    // The near-white ink and body replace light()'s near-black pair; the grey, red and accent
    // styles stay as they are.
    ChannelProfileRoles r = sharedChannelProfileRoles(0xFFF2F2F7, 0xFFE5E5EA);
    r.tagFill = AppColors::withOpacity(AppColors::accent, 0.2);
    r.cardFill = QColor::fromRgba(0xFF1C1C1E);
    r.cardBorder = QColor::fromRgba(0xFF2C2C2E);
    r.hairline = QColor::fromRgba(0xFF3A3A3C);
    r.imageBox = QColor::fromRgba(0xFF2C2C2E);
    r.chipFill = QColor::fromRgba(0xFF2C2C2E);
    return r;
}

} // namespace lanmere
