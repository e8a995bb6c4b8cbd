/*
 * Fills the contacts palette for the light and dark themes. sharedContactsRoles() sets the text
 * styles and tints that follow one rule in both, taking the theme's text colour as a parameter,
 * and each factory then adds the fields whose strength or base colour differs. Sizes and a few
 * fixed colours are not touched here and keep the defaults of the struct.
 */
#include "core/theme/contacts_roles.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

// The same value is written out in the header as the default of badgeFill and failure; a change to
// the red has to reach those too, or the tint and inline error text will no longer match them.
constexpr quint32 kContactsRed = 0xFFE53935;

// What both themes share; `ink` is the theme's text colour.
ContactsRoles sharedContactsRoles(quint32 ink)
{
    // Colours go in by two routes: QColor fields take withOpacity(), while a TextStyle takes a
    // packed ARGB number as its last item, hence argbWithOpacity() in the factories.
    ContactsRoles r;
    r.letterOverlayFill = AppColors::withOpacity(AppColors::accent, 0.9);
    r.failureTint = AppColors::withOpacity(kContactsRed, 0.08);
    r.title = TextStyle{24, 700, 0, 1.2, ink};
    r.sectionHeader = TextStyle{14, 600, 0, 1.2, AppColors::grey};
    r.contactName = TextStyle{16, 500, 0, 1.2, ink};
    r.status = TextStyle{14, 400, 0, 1.2, AppColors::grey};
    r.badgeText = TextStyle{11, 400, 0, 1.0, AppColors::white};
    r.overlayLetter = TextStyle{32, 700, 0, 1.0, AppColors::white};
    r.emptyTitle = TextStyle{16, 400, 0, 1.3, AppColors::grey};
    r.summaryTitle = TextStyle{18, 700, 0, 1.2, ink};
    r.summaryText = TextStyle{13, 400, 0, 1.3, AppColors::grey};
    r.summaryCount = TextStyle{24, 800, 0, 1.1, AppColors::accent};
    r.summaryCountLabel = TextStyle{12, 400, 0, 1.2, AppColors::grey};
    r.cardName = TextStyle{16, 700, 0, 1.2, ink};
    r.cardUsername = TextStyle{13, 400, 0, 1.2, AppColors::accent};
    r.pill = TextStyle{11, 600, 0, 1.2, AppColors::grey};
    r.requestEmptyTitle = TextStyle{17, 700, 0, 1.3, ink};
    r.requestEmptyText = TextStyle{13, 400, 0, 1.4, AppColors::grey};
    r.inlineError = TextStyle{12, 400, 0, 1.3, kContactsRed};
    r.resultName = TextStyle{16, 600, 0, 1.2, ink};
    r.resultUsername = TextStyle{14, 400, 0, 1.2, AppColors::accent};
    r.resultMeta = TextStyle{13, 400, 0, 1.2, AppColors::grey};
    return r;
}

} // namespace

ContactsRoles ContactsRoles::light()
{
    // The ink is black at 0.87, so names and titles are slightly soft; the dark theme passes
    // opaque white.
    ContactsRoles r = sharedContactsRoles(AppColors::argbWithOpacity(AppColors::black, 0.87));
    r.indexLetter = AppColors::withOpacity(AppColors::black, 0.54);
    // Repeats the colour of indexLetter in packed form; the dark theme does the same, so change
    // the two together.
    r.indexText = TextStyle{10, 600, 0, 1.0, AppColors::argbWithOpacity(AppColors::black, 0.54)};
    r.emptyHint = TextStyle{14, 400, 0, 1.3, AppColors::argbWithOpacity(AppColors::black, 0.38)};
    r.summaryFillTop = AppColors::withOpacity(AppColors::accent, 0.10);
    r.summaryFillBottom = AppColors::withOpacity(AppColors::accent, 0.03);
    r.summaryBorder = AppColors::withOpacity(AppColors::accent, 0.16);
    r.accentTint = AppColors::withOpacity(AppColors::accent, 0.12);
    r.segmentSelectedFill = AppColors::withOpacity(AppColors::accent, 0.12);
    r.segmentText = QColor::fromRgba(AppColors::grey);
    r.cardBorder = QColor::fromRgba(0xFFE5E5E5);
    // Equal to the struct's default and written out to pair with the dark theme, which has to
    // switch it off.
    r.cardShadow = true;
    r.secondaryButtonText = AppColors::withOpacity(AppColors::black, 0.87);
    r.addButtonFill = AppColors::withOpacity(AppColors::black, 0.05);
    return r;
}

ContactsRoles ContactsRoles::dark()
{
    ContactsRoles r = sharedContactsRoles(AppColors::white);
    r.indexLetter = AppColors::withOpacity(AppColors::white, 0.54);
    r.indexText = TextStyle{10, 600, 0, 1.0, AppColors::argbWithOpacity(AppColors::white, 0.54)};
    r.emptyHint = TextStyle{14, 400, 0, 1.3, AppColors::argbWithOpacity(AppColors::white, 0.38)};
    // The accent tints are about two to three times as strong as in the light theme, for instance
    // 0.24 against 0.10 at the top of the summary.
    r.summaryFillTop = AppColors::withOpacity(AppColors::accent, 0.24);
    r.summaryFillBottom = AppColors::withOpacity(AppColors::accent, 0.08);
    r.summaryBorder = AppColors::withOpacity(AppColors::accent, 0.32);
    r.accentTint = AppColors::withOpacity(AppColors::accent, 0.24);
    r.segmentSelectedFill = AppColors::withOpacity(AppColors::accent, 0.28);
    r.segmentText = AppColors::withOpacity(AppColors::white, 0.70);
    // A translucent white line, where the light theme uses a solid grey. With cardShadow off, the
    // border is what marks the card's edge.
    r.cardBorder = AppColors::withOpacity(AppColors::white, 0.12);
    r.cardShadow = false;
    r.secondaryButtonText = AppColors::withOpacity(AppColors::white, 0.70);
    r.addButtonFill = AppColors::withOpacity(AppColors::white, 0.08);
    return r;
}

} // namespace lanmere
