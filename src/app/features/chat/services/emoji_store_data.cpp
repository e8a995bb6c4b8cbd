/*
 * Brings version stamps to one spelling, so that a time of 08:00+08:00 and one of 00:00Z on the
 * same day give identical text.
 */
#include "emoji_store_data.h"

#include "core/utils/timestamp.h"

namespace lanmere {

std::optional<QString> EmojiStoreData::normalizeUpdatedAtString(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const std::optional<Timestamp> time = Timestamp::parseIso8601(trimmed.toStdString());
    if (!time)
        return std::nullopt;
    return QString::fromStdString(time->toIso8601Utc());
}

} // namespace lanmere
