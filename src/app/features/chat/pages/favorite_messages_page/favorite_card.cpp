/*
 * Derives what a favourites card shows from the collected message it holds. The factory stores the
 * entry and works out the map picture's address once; the other texts and icons are computed from
 * the entry whenever they are asked for. Whether the card has a map decides the coordinates, the
 * action icon and its tip together, so these agree. The role table at the end hands the same
 * values to the list model by name.
 */
#include "features/chat/pages/favorite_messages_page/favorite_card.h"

#include "features/chat/utils/location_map.h"

namespace lanmere {

FavoriteCard FavoriteCard::of(FavoriteMessageEntry entry, const LocationMap &map)
{
    // The entry is moved in first, so the map check and the coordinates below must read
    // card.entry, not the emptied parameter.
    FavoriteCard card{std::move(entry), {}};
    if (card.hasMap())
        card.mapUrl = map.staticMapUrl(*card.entry.locationLatitude, *card.entry.locationLongitude);
    return card;
}

// Chat "c1" with message "m7" gives "c1_m7"; the view model's list tells its cards apart by this.
QString FavoriteCard::key() const
{
    return entry.chatId + u'_' + entry.messageId;
}

QString FavoriteCard::chatName() const
{
    // A name of only spaces counts as missing, but any other name is returned untrimmed.
    return entry.chatName.trimmed().isEmpty() ? QStringLiteral("未命名会话") : entry.chatName;
}

QString FavoriteCard::collectedAt() const
{
    const CivilTime local = entry.collectedAt.toLocal();
    // Zero-padded and without the year: 5 March, 9:07 local time, gives "03-05 09:07".
    return QString::asprintf("%02d-%02d %02d:%02d", local.month, local.day, local.hour, local.minute);
}

QString FavoriteCard::kindIcon() const
{
    switch (entry.type()) {
    case MessageItemType::Text:
        return QStringLiteral("chat_bubble_outline");
    case MessageItemType::Image:
        return QStringLiteral("photo");
    case MessageItemType::Video:
        return QStringLiteral("videocam");
    case MessageItemType::Audio:
        return QStringLiteral("graphic_eq");
    case MessageItemType::Voice:
        return QStringLiteral("mic");
    case MessageItemType::File:
        return QStringLiteral("description");
    case MessageItemType::Sticker:
    case MessageItemType::Gif:
        return QStringLiteral("emoji_emotions");
    case MessageItemType::Location:
        return QStringLiteral("location_on");
    case MessageItemType::Contact:
        return QStringLiteral("contact_page");
    case MessageItemType::Poll:
        return QStringLiteral("poll");
    case MessageItemType::System:
        return QStringLiteral("info_outline");
    case MessageItemType::Call:
        return QStringLiteral("call");
    case MessageItemType::RedPacket:
        return QStringLiteral("card_giftcard");
    case MessageItemType::Transfer:
        return QStringLiteral("swap_horiz");
    }
    // The switch has no default, so a value outside its cases ends here with the text icon.
    return QStringLiteral("chat_bubble_outline");
}

QString FavoriteCard::coordinates() const
{
    // This check must come before the coordinates are dereferenced; a card without a map gives an
    // empty string.
    if (!hasMap())
        return {};
    return LocationMap::coordinatePair(*entry.locationLatitude, *entry.locationLongitude, QStringLiteral(", "));
}

QString FavoriteCard::actionIcon() const
{
    return hasMap() ? QStringLiteral("map") : QStringLiteral("content_copy");
}

QString FavoriteCard::actionTip() const
{
    return hasMap() ? QStringLiteral("打开位置") : QStringLiteral("复制");
}

QList<BasicDiffListModel<FavoriteCard>::Role> FavoriteCard::roles()
{
    return {
        {"cardKey", [](const FavoriteCard &card) { return QVariant(card.key()); }},
        {"chatName", [](const FavoriteCard &card) { return QVariant(card.chatName()); }},
        {"collectedAt", [](const FavoriteCard &card) { return QVariant(card.collectedAt()); }},
        {"senderName", [](const FavoriteCard &card) { return QVariant(card.entry.senderName); }},
        {"previewText", [](const FavoriteCard &card) { return QVariant(card.entry.previewText()); }},
        {"kindIcon", [](const FavoriteCard &card) { return QVariant(card.kindIcon()); }},
        {"hasMap", [](const FavoriteCard &card) { return QVariant(card.hasMap()); }},
        {"mapUrl", [](const FavoriteCard &card) { return QVariant(card.mapUrl.toString(QUrl::FullyEncoded)); }},
        {"coordinates", [](const FavoriteCard &card) { return QVariant(card.coordinates()); }},
        {"actionIcon", [](const FavoriteCard &card) { return QVariant(card.actionIcon()); }},
        {"actionTip", [](const FavoriteCard &card) { return QVariant(card.actionTip()); }},
    };
}

} // namespace lanmere
