/*
 * Builds the membership page's roles for each theme in two steps. A helper takes the theme's ink,
 * black or white, and sets every text style along with the colours that are fixed or derived from
 * that ink. light() and dark() then add the four surface fills that differ. Sizes and durations
 * stay at the header's initialisers. A new colour must be set either in the helper or in both
 * theme functions, or it stays invalid.
 */
#include "core/theme/membership_roles.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

// What both themes share: the hero's inks on its dark gradients, the sizes, the weights.
MembershipRoles membershipRoles(quint32 ink)
{
    MembershipRoles r;
    r.yearlyCardBase = QColor::fromRgba(0xFF15120B);
    // fromRgba keeps the alpha byte. The QColor constructor that takes a QRgb ignores it and would
    // make this tint opaque.
    r.heroPillFill = QColor::fromRgba(AppColors::argbWithOpacity(AppColors::white, 0.14));
    r.heroIcon = QColor::fromRgba(AppColors::white);
    r.onDarkCard = QColor::fromRgba(AppColors::argbWithOpacity(AppColors::white, 0.92));
    r.onDarkCardSoft = QColor::fromRgba(AppColors::argbWithOpacity(AppColors::white, 0.72));
    r.onDarkCardFaint = QColor::fromRgba(AppColors::argbWithOpacity(AppColors::white, 0.45));
    r.onDarkCardPill = QColor::fromRgba(AppColors::argbWithOpacity(AppColors::white, 0.10));
    // TextStyle is filled by position, with the colour last as an ARGB number, which is why
    // argbWithOpacity is passed on here without fromRgba.
    r.heroTitle = TextStyle{22, 700, 0, 1.25, AppColors::white};
    r.heroSubtitle = TextStyle{13, 400, 0, 1.45, AppColors::argbWithOpacity(AppColors::white, 0.80)};
    r.heroPill = TextStyle{12, 600, 0, 1.2, AppColors::white};
    r.cardTitle = TextStyle{16, 700, 0, 1.3, AppColors::argbWithOpacity(ink, 0.87)};
    r.body = TextStyle{13, 400, 0, 1.45, AppColors::argbWithOpacity(ink, 0.70)};
    r.note = TextStyle{12, 500, 0, 1.3, AppColors::argbWithOpacity(ink, 0.54)};
    r.sectionTitle = TextStyle{17, 700, 0, 1.3, AppColors::argbWithOpacity(ink, 0.87)};
    r.planName = TextStyle{17, 700, 0, 1.3, AppColors::argbWithOpacity(ink, 0.87)};
    r.price = TextStyle{26, 800, 0, 1.1, AppColors::argbWithOpacity(ink, 0.87)};
    r.pill = TextStyle{12, 500, 0, 1.2, AppColors::argbWithOpacity(ink, 0.70)};
    r.button = TextStyle{16, 700, 0, 1.2, AppColors::white};
    r.strikeText = QColor::fromRgba(AppColors::argbWithOpacity(ink, 0.38));
    return r;
}

} // namespace

MembershipRoles MembershipRoles::light()
{
    MembershipRoles r = membershipRoles(AppColors::black);
    r.pageBackground = QColor::fromRgba(0xFFF3F4F6);
    r.cardFill = QColor::fromRgba(AppColors::white);
    r.pillFill = QColor::fromRgba(0xFFF1F5F9);
    r.comparisonFill = QColor::fromRgba(0xFFF8FAFC);
    return r;
}

MembershipRoles MembershipRoles::dark()
{
    // The ink flips with the theme: a style at 0.87 is black at 87 percent in light() and white at
    // 87 percent here.
    MembershipRoles r = membershipRoles(AppColors::white);
    r.pageBackground = QColor::fromRgba(0xFF0E1014);
    r.cardFill = QColor::fromRgba(0xFF181B21);
    r.pillFill = QColor::fromRgba(0xFF242832);
    r.comparisonFill = QColor::fromRgba(0xFF1E222A);
    return r;
}

} // namespace lanmere
