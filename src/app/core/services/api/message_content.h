#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

#include "core/services/api/message_parts.h"

namespace lanmere {

// A message body: its text (the caption, the call summary, a wallet body, a system notice)
// and at most a few typed parts. The senders build it; toJson() is the body of a send and
// the plaintext of an encrypted one.
struct MessageContent
{
    std::optional<QString> text;
    std::optional<MediaInfo> media;
    std::optional<VoiceInfo> voice;
    std::optional<FileInfo> file;
    std::optional<LocationInfo> location;
    std::optional<ContactCardInfo> contact;
    std::optional<StickerInfo> sticker;

    // Each part, when present, must be an object that its own reader accepts.
    static std::optional<MessageContent> fromJson(const boost::json::value &json);
    static MessageContent read(json::JsonFields &fields);
    // Only the members present, each part as its own object; an empty content is {}.
    boost::json::object toJson() const;

    friend bool operator==(const MessageContent &, const MessageContent &) = default;
};

} // namespace lanmere
