#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include <boost/json/fwd.hpp>

#include "core/utils/timestamp.h"

namespace lanmere {

// One message of the preview as the server listed it, read field by field and never
// decrypted: a field of another kind than expected counts as absent, a "content" that is not
// an object as an empty one, a time that does not read as none. So an odd record still
// shows, and never keeps the others from showing.
struct PreviewMessage
{
    static constexpr std::int64_t kTextType = 1;
    static constexpr std::int64_t kStickerType = 8;

    std::int64_t type = kTextType;
    QString text;
    std::optional<QString> emojiName;
    QString senderId;
    std::optional<QString> senderName;
    std::optional<Timestamp> createdAt;

    static PreviewMessage fromJson(const boost::json::object &record);
    // The "data" of a "/message/list" reply, newest first, as the preview shows it: oldest
    // first, its objects only; anything but a list gives none.
    static QList<PreviewMessage> listFromData(const boost::json::value *data);

    friend bool operator==(const PreviewMessage &, const PreviewMessage &) = default;
};

} // namespace lanmere
