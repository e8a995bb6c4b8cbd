/*
 * Builds the light and dark value sets of the favourite messages page. Each factory hands an ink
 * colour and five opacities to a common builder, which fills the text styles and the colours that
 * don't vary by theme. The factory then sets the remaining surfaces and icons itself. Lengths are
 * not touched here, so they keep the defaults declared in the struct.
 */
#include "core/theme/favorite_messages_roles.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

constexpr quint32 kFavoriteDeleteRed = 0xFFE53935;

QColor favoriteColour(quint32 argb)
{
    // fromRgba keeps the top byte as alpha, where fromRgb would make the colour opaque and lose
    // the opacities mixed in below.
    return QColor::fromRgba(argb);
}

// The texts and the accent are the same in both themes but for their ink, `ink` at the
// opacities each theme gives.
struct FavoriteInks
{
    quint32 ink;
    double title, preview, secondary, faint, coordinates;
};

FavoriteMessagesRoles favoriteRoles(const FavoriteInks &i)
{
    // cardFill, kindBadgeFill, deleteIcon, actionIcon, previewBoxFill and emptyIcon are still
    // invalid QColors when this returns, so each theme has to set them.
    FavoriteMessagesRoles r;
    r.kindIcon = favoriteColour(AppColors::accent);
    r.swipeStrip = favoriteColour(kFavoriteDeleteRed);
    r.onSwipeStrip = favoriteColour(AppColors::white);
    r.previewPill = favoriteColour(AppColors::argbWithOpacity(AppColors::black, 0.48));
    r.onPreviewPill = favoriteColour(AppColors::white);

    r.chatName = TextStyle{15, 600, 0, 1.2, AppColors::argbWithOpacity(i.ink, i.title)};
    r.collectedAt = TextStyle{11, 400, 0, 1.2, AppColors::argbWithOpacity(i.ink, i.faint)};
    r.senderName = TextStyle{12, 400, 0, 1.2, AppColors::argbWithOpacity(i.ink, i.secondary)};
    r.preview = TextStyle{14, 400, 0, 1.4, AppColors::argbWithOpacity(i.ink, i.preview)};
    r.pillText = TextStyle{11, 600, 0, 1.2, AppColors::white};
    r.coordinates = TextStyle{12, 400, 0, 1.3, AppColors::argbWithOpacity(i.ink, i.coordinates)};
    r.emptyTitle = TextStyle{15, 400, 0, 1.3, AppColors::argbWithOpacity(i.ink, i.secondary)};
    r.emptyHint = TextStyle{12, 400, 0, 1.3, AppColors::argbWithOpacity(i.ink, i.faint)};
    return r;
}

} // namespace

FavoriteMessagesRoles FavoriteMessagesRoles::light()
{
    // The values bind by position: ink, title, preview, secondary, faint, coordinates. Reordering
    // the struct's doubles would still compile and silently move the opacities to other texts.
    FavoriteMessagesRoles r = favoriteRoles({AppColors::black, 0.87, 0.87, 0.54, 0.38, 0.54});
    r.cardFill = favoriteColour(AppColors::white);
    r.kindBadgeFill = favoriteColour(AppColors::argbWithOpacity(AppColors::accent, 0.10));
    r.deleteIcon = favoriteColour(kFavoriteDeleteRed);
    r.actionIcon = favoriteColour(AppColors::argbWithOpacity(AppColors::black, 0.45));
    r.previewBoxFill = favoriteColour(0xFFF3F5F8);
    r.emptyIcon = favoriteColour(AppColors::argbWithOpacity(AppColors::black, 0.26));
    return r;
}

FavoriteMessagesRoles FavoriteMessagesRoles::dark()
{
    // Here the chat name is full white and the preview 0.70, so the two differ in strength, where
    // the light theme gives both 0.87.
    FavoriteMessagesRoles r = favoriteRoles({AppColors::white, 1.0, 0.70, 0.54, 0.38, 0.60});
    r.cardFill = favoriteColour(0xFF161A20);
    r.kindBadgeFill = favoriteColour(AppColors::argbWithOpacity(AppColors::accent, 0.18));
    r.deleteIcon = favoriteColour(0xFFEF9A9A); // a light red that reads on the dark card
    r.actionIcon = favoriteColour(AppColors::argbWithOpacity(AppColors::white, 0.54));
    r.previewBoxFill = favoriteColour(0xFF20242C);
    r.emptyIcon = favoriteColour(AppColors::argbWithOpacity(AppColors::white, 0.24));
    return r;
}

} // namespace lanmere
