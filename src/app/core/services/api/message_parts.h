#pragma once

// The typed parts a message body may carry. Each reads strictly (a value of the wrong kind
// fails the whole record) and writes its keys in wire order. Media URLs are kept as
// received; the view records make them absolute.

#include <QString>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>

namespace lanmere {

namespace json {
class JsonFields;
}

struct MediaInfo
{
    QString url;
    std::optional<QString> thumbnail;
    std::optional<std::int64_t> width;
    std::optional<std::int64_t> height;
    std::optional<std::int64_t> duration;
    std::int64_t size = 0; // bytes
    QString mimeType;

    static std::optional<MediaInfo> fromJson(const boost::json::value &json);
    static MediaInfo read(json::JsonFields &fields);
    // "thumbnail", "width", "height" and "duration" only when present.
    boost::json::object toJson() const;

    friend bool operator==(const MediaInfo &, const MediaInfo &) = default;
};

struct VoiceInfo
{
    QString url;
    std::int64_t duration = 0; // milliseconds
    std::int64_t size = 0; // bytes
    std::optional<QString> transcript;

    static std::optional<VoiceInfo> fromJson(const boost::json::value &json);
    static VoiceInfo read(json::JsonFields &fields);
    // "transcript" only when present and not empty.
    boost::json::object toJson() const;

    friend bool operator==(const VoiceInfo &, const VoiceInfo &) = default;
};

struct FileInfo
{
    QString url;
    QString name;
    std::int64_t size = 0; // bytes
    QString mimeType;

    static std::optional<FileInfo> fromJson(const boost::json::value &json);
    static FileInfo read(json::JsonFields &fields);
    boost::json::object toJson() const;

    friend bool operator==(const FileInfo &, const FileInfo &) = default;
};

struct LocationInfo
{
    double latitude = 0.0;
    double longitude = 0.0;
    std::optional<QString> title;
    std::optional<QString> address;

    // Coordinates may come as numbers or as decimal texts; anything unreadable is 0. The
    // texts take any value in its text form. Never fails on a field.
    static std::optional<LocationInfo> fromJson(const boost::json::value &json);
    static LocationInfo read(json::JsonFields &fields);
    // Coordinates as reals; "title" and "address" only when present and not empty.
    boost::json::object toJson() const;

    friend bool operator==(const LocationInfo &, const LocationInfo &) = default;
};

struct ContactCardInfo
{
    QString userId;
    QString nickname;
    std::optional<QString> username;
    std::optional<QString> avatar; // absolute media URL; absent rather than empty
    std::optional<QString> bio;
    std::optional<QString> nicknameColor;
    std::optional<QString> emojiAvatar;
    std::optional<QString> premiumType;

    static std::optional<ContactCardInfo> fromJson(const boost::json::value &json);
    static ContactCardInfo read(json::JsonFields &fields);
    // The optional members only when present.
    boost::json::object toJson() const;

    friend bool operator==(const ContactCardInfo &, const ContactCardInfo &) = default;
};

struct StickerInfo
{
    QString packId;
    QString stickerId;
    QString url;
    std::optional<QString> emoji;

    // Every field takes any value in its text form (a numeric pack id gives its digits).
    static std::optional<StickerInfo> fromJson(const boost::json::value &json);
    static StickerInfo read(json::JsonFields &fields);
    // "emoji" only when present.
    boost::json::object toJson() const;

    friend bool operator==(const StickerInfo &, const StickerInfo &) = default;
};

} // namespace lanmere
