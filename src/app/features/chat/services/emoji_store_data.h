#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "features/chat/services/custom_emoji_item.h"

namespace lanmere {

// The user's emoji collections at one moment.
struct EmojiStoreData
{
    QStringList installedPackIds;
    QStringList favoriteCodes;
    QList<CustomEmojiItem> customEmojis;
    QStringList recentEmojis; // newest first
    std::optional<QString> cloudUpdatedAt; // the server record's version stamp last seen

    // A version stamp as it is kept and sent: an ISO-8601 time (local when it names no
    // zone) in UTC with "Z"; nothing for empty or unreadable text.
    static std::optional<QString> normalizeUpdatedAtString(const QString &text);

    friend bool operator==(const EmojiStoreData &, const EmojiStoreData &) = default;
};

} // namespace lanmere
