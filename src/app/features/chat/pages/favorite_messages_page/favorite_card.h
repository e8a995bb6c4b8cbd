#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include "core/state/diff_list_model.h"
#include "features/chat/services/favorite_message_entry.h"

namespace lanmere {

struct LocationMap;

// One card of the favourite messages page: the collected message and what its card shows.
struct FavoriteCard
{
    FavoriteMessageEntry entry;
    // The map preview's picture; empty when the card has no map or no usable service.
    QUrl mapUrl;

    static FavoriteCard of(FavoriteMessageEntry entry, const LocationMap &map);

    // The card's identity in the list: chat id, "_", message id.
    QString key() const;
    // The conversation's name, or "未命名会话".
    QString chatName() const;
    // When it was collected, local time "MM-dd HH:mm".
    QString collectedAt() const;
    // The kind badge's icon.
    QString kindIcon() const;
    // A collected location with both coordinates: it shows the map and opens the web map.
    bool hasMap() const { return entry.canOpenLocation(); }
    // The coordinates as the map's failure box writes them: "latitude, longitude".
    QString coordinates() const;
    // The action button: open the location, else copy the text.
    QString actionIcon() const;
    QString actionTip() const;

    // Roles: cardKey, chatName, collectedAt, senderName, previewText, kindIcon, hasMap,
    // mapUrl, coordinates, actionIcon, actionTip.
    static QList<BasicDiffListModel<FavoriteCard>::Role> roles();

    friend bool operator==(const FavoriteCard &, const FavoriteCard &) = default;
};

} // namespace lanmere
