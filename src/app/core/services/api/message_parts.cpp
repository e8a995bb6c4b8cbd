/*
 * Converts the typed parts of a message body (media, voice, file, location, contact card, sticker)
 * between JSON and records. For each type, fromJson() runs read() over a whole value, and a
 * message body calls the same read() for a nested part. toJson() writes the same keys back.
 * Required keys are written even when empty, while optional ones are left out, and a few values
 * are normalised on the way in, so a part read and written again may differ from what came.
 */
#include "message_parts.h"

#include <boost/json/object.hpp>

#include <cmath>

#include "core/services/api/api_config.h"
#include "core/services/api/record_fields.h"

namespace lanmere {

using records::jsonText;
using records::putIfNotEmpty;
using records::putIfPresent;
using records::qText;

namespace {

// A number beyond the range of a double (1e400) reads as unusable, like a text that does not
// parse, rather than as an infinity no map can show.
double coordinate(const json::JsonFields &f, std::string_view key)
{
    // An absent or unreadable value becomes 0.0 first, so the check below has just the range left
    // to judge.
    const double value = f.lenientReal(key).value_or(0.0);
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

std::optional<MediaInfo> MediaInfo::fromJson(const boost::json::value &json)
{
    return records::readWhole<MediaInfo>(json);
}

// Url, size and MIME type are plain values, while the thumbnail and the measures are optional, so
// an unknown width stays distinct from a width of 0.
MediaInfo MediaInfo::read(json::JsonFields &f)
{
    MediaInfo media;
    media.url = qText(f.textView("url"));
    media.thumbnail = qText(f.optionalTextView("thumbnail"));
    media.width = f.optionalInteger("width");
    media.height = f.optionalInteger("height");
    media.duration = f.optionalInteger("duration");
    media.size = f.integer("size");
    media.mimeType = qText(f.textView("mime_type"));
    return media;
}

boost::json::object MediaInfo::toJson() const
{
    boost::json::object out;
    out["url"] = jsonText(url);
    putIfPresent(out, "thumbnail", thumbnail);
    putIfPresent(out, "width", width);
    putIfPresent(out, "height", height);
    putIfPresent(out, "duration", duration);
    // Written unconditionally, so an unknown size goes out as the number it holds, while an
    // unknown width has no key.
    out["size"] = size;
    out["mime_type"] = jsonText(mimeType);
    return out;
}

std::optional<VoiceInfo> VoiceInfo::fromJson(const boost::json::value &json)
{
    return records::readWhole<VoiceInfo>(json);
}

VoiceInfo VoiceInfo::read(json::JsonFields &f)
{
    VoiceInfo voice;
    voice.url = qText(f.textView("url"));
    voice.duration = f.integer("duration");
    voice.size = f.integer("size");
    // Optional, so a voice message without a transcript still reads.
    voice.transcript = qText(f.optionalTextView("transcript"));
    return voice;
}

boost::json::object VoiceInfo::toJson() const
{
    boost::json::object out;
    out["url"] = jsonText(url);
    out["duration"] = duration;
    out["size"] = size;
    // Dropped when empty as well as when absent, so a transcript read as "" is not written back.
    // The thumbnail of a MediaInfo is tested for presence instead.
    putIfNotEmpty(out, "transcript", transcript);
    return out;
}

std::optional<FileInfo> FileInfo::fromJson(const boost::json::value &json)
{
    return records::readWhole<FileInfo>(json);
}

// No field is optional here, so there is no way to tell from the record that a value was unknown.
FileInfo FileInfo::read(json::JsonFields &f)
{
    FileInfo file;
    file.url = qText(f.textView("url"));
    file.name = qText(f.textView("name"));
    file.size = f.integer("size");
    file.mimeType = qText(f.textView("mime_type"));
    return file;
}

boost::json::object FileInfo::toJson() const
{
    // The four keys are written whatever they hold, an empty name included.
    boost::json::object out;
    out["url"] = jsonText(url);
    out["name"] = jsonText(name);
    out["size"] = size;
    out["mime_type"] = jsonText(mimeType);
    return out;
}

std::optional<LocationInfo> LocationInfo::fromJson(const boost::json::value &json)
{
    return records::readWhole<LocationInfo>(json);
}

LocationInfo LocationInfo::read(json::JsonFields &f)
{
    LocationInfo location;
    // Bad coordinates do not fail the part: a location with neither value reads as 0, 0, which
    // cannot be told from a real point there.
    location.latitude = coordinate(f, "latitude");
    location.longitude = coordinate(f, "longitude");
    // Title and address accept other kinds by their text form, so a title of 12 reads as "12".
    location.title = qText(f.optionalTextForm("title"));
    location.address = qText(f.optionalTextForm("address"));
    return location;
}

boost::json::object LocationInfo::toJson() const
{
    boost::json::object out;
    // Written even when 0, since that is a valid coordinate; the two texts below are left out when
    // empty.
    out["latitude"] = latitude;
    out["longitude"] = longitude;
    putIfNotEmpty(out, "title", title);
    putIfNotEmpty(out, "address", address);
    return out;
}

std::optional<ContactCardInfo> ContactCardInfo::fromJson(const boost::json::value &json)
{
    return records::readWhole<ContactCardInfo>(json);
}

ContactCardInfo ContactCardInfo::read(json::JsonFields &f)
{
    ContactCardInfo card;
    card.userId = qText(f.textView("user_id"));
    card.nickname = qText(f.textView("nickname"));
    card.username = qText(f.optionalTextView("username"));
    // The reference is turned into a media URL while reading, so the record holds something that
    // can be loaded directly. When the result is empty the avatar stays absent, which lets users
    // test the optional alone.
    if (const std::optional<std::string> avatar = f.optionalTextForm("avatar")) {
        QString url = ApiConfig::getMediaUrl(QString::fromStdString(*avatar));
        if (!url.isEmpty())
            card.avatar = std::move(url);
    }
    card.bio = qText(f.optionalTextView("bio"));
    card.nicknameColor = qText(f.optionalTextView("nickname_color"));
    card.emojiAvatar = qText(f.optionalTextView("emoji_avatar"));
    card.premiumType = qText(f.optionalTextView("premium_type"));
    return card;
}

boost::json::object ContactCardInfo::toJson() const
{
    boost::json::object out;
    out["user_id"] = jsonText(userId);
    out["nickname"] = jsonText(nickname);
    putIfPresent(out, "username", username);
    // This is the URL made in read(), not the reference that was received, so a forwarded card
    // carries the resolved form.
    putIfPresent(out, "avatar", avatar);
    putIfPresent(out, "bio", bio);
    putIfPresent(out, "nickname_color", nicknameColor);
    putIfPresent(out, "emoji_avatar", emojiAvatar);
    putIfPresent(out, "premium_type", premiumType);
    return out;
}

std::optional<StickerInfo> StickerInfo::fromJson(const boost::json::value &json)
{
    return records::readWhole<StickerInfo>(json);
}

StickerInfo StickerInfo::read(json::JsonFields &f)
{
    StickerInfo sticker;
    // Text forms let numeric ids through: a pack_id of 12 becomes "12", and toJson() then sends it
    // as a text, not a number.
    sticker.packId = qText(f.textForm("pack_id"));
    sticker.stickerId = qText(f.textForm("sticker_id"));
    sticker.url = qText(f.textForm("url"));
    sticker.emoji = qText(f.optionalTextForm("emoji"));
    return sticker;
}

boost::json::object StickerInfo::toJson() const
{
    boost::json::object out;
    out["pack_id"] = jsonText(packId);
    out["sticker_id"] = jsonText(stickerId);
    out["url"] = jsonText(url);
    // The emoji is the one optional key of a sticker; the ids and the url are sent even when
    // empty.
    putIfPresent(out, "emoji", emoji);
    return out;
}

} // namespace lanmere
