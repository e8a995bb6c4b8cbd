/*
 * Converts a message body between JSON and a record of optional parts. Reading hands each part to
 * its own type's read(), and writing calls that type's toJson(). The keys in read() and toJson()
 * must match, or a part sent by one client would be lost on reading.
 */
#include "message_content.h"

#include "core/services/api/record_fields.h"

namespace lanmere {

namespace {

template<class Part>
void putPart(boost::json::object &object, std::string_view key, const std::optional<Part> &part)
{
    // An absent part leaves no key, not a null.
    if (part)
        object[key] = part->toJson();
}

} // namespace

std::optional<MessageContent> MessageContent::fromJson(const boost::json::value &json)
{
    return records::readWhole<MessageContent>(json);
}

MessageContent MessageContent::read(json::JsonFields &f)
{
    MessageContent content;
    content.text = records::qText(f.optionalTextView("text"));
    content.media = f.optionalRecord("media", &MediaInfo::read);
    content.voice = f.optionalRecord("voice", &VoiceInfo::read);
    content.file = f.optionalRecord("file", &FileInfo::read);
    content.location = f.optionalRecord("location", &LocationInfo::read);
    content.contact = f.optionalRecord("contact", &ContactCardInfo::read);
    content.sticker = f.optionalRecord("sticker", &StickerInfo::read);
    return content;
}

boost::json::object MessageContent::toJson() const
{
    // A caption with a file gives {"text": "hi", "file": {…}}. No rule limits how many parts are
    // set together.
    boost::json::object out;
    records::putIfPresent(out, "text", text);
    putPart(out, "media", media);
    putPart(out, "voice", voice);
    putPart(out, "file", file);
    putPart(out, "location", location);
    putPart(out, "contact", contact);
    putPart(out, "sticker", sticker);
    return out;
}

} // namespace lanmere
