/*
 * Works out from one search result the texts, glyph and trailing control of its tile, with users
 * leaving early and groups and channels sharing the rest.
 */
#include "features/contacts/pages/new_contact_page/search_result_tile_view.h"

namespace lanmere {

SearchResultTileView SearchResultTileView::of(const SearchResult &result, bool canAdd)
{
    SearchResultTileView v;
    v.resultId = result.id;
    v.name = result.name;
    v.avatar = result.avatar.value_or(QString());
    v.isUser = result.isUser();
    v.bio = result.bio.value_or(QString());
    if (result.username && !result.username->isEmpty())
        v.usernameLine = u'@' + *result.username;
    if (v.isUser) {
        v.nicknameColor = result.nicknameColor.value_or(QString());
        v.emojiStatus = result.emojiAvatar.value_or(QString());
        v.premiumType = result.premiumType.value_or(QString());
        // The order decides when several flags hold: a contact with a pending request shows as a
        // contact, and the add button is left for users with neither flag.
        v.trailing = result.isContact         ? Trailing::ChatContact
                   : result.hasPendingRequest ? Trailing::ChatPending
                   : canAdd                   ? Trailing::ChatAdd
                                              : Trailing::Chat;
        return v;
    }
    const bool group = result.isGroup();
    v.badgeGlyph = group ? QStringLiteral("group") : QStringLiteral("megaphone");
    // A count of 0, also the default for a row without one, leaves the line empty; 12 gives "12
    // 位成员" for a group and "12 订阅者" for a channel.
    if (result.memberCount > 0)
        v.memberLine = QString::number(result.memberCount) + (group ? QStringLiteral(" 位成员") : QStringLiteral(" 订阅者"));
    v.trailing = result.isMember ? Trailing::Chevron : Trailing::Join;
    v.joinText = group ? QStringLiteral("加入") : QStringLiteral("订阅");
    return v;
}

} // namespace lanmere
