/*
 * Turns one server object into the flat NotificationTile the page's rows show. Fields are read
 * leniently through textOr, so a missing or oddly shaped one becomes a fallback instead of failing
 * the row. NotificationTile::read fills the fields shared by all kinds, then the kind decides what
 * else is read. The time text and the media filter take the current time and the server's address
 * as arguments, so a caller can use one moment for a whole list.
 */
#include "features/moments/pages/moments_page/notifications/notification_tile.h"

#include <QUrl>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <optional>

#include "core/services/api/api_config.h"
#include "core/services/api/api_response.h"
#include "shared/utils/relative_age.h"
#include "lanmere_build_config.h"
#include "shared/widgets/media_image_provider.h"

namespace lanmere {

namespace {

constexpr int kMinUrlLength = 5;
const QColor kCommentTag = QColor::fromRgba(0xFF34C759);
const QColor kReplyTag = QColor::fromRgba(0xFF5856D6);

// A text field of the tile: text as it is, numbers and booleans in their text form.
std::optional<QString> textOf(const boost::json::object &item, std::string_view key)
{
    const boost::json::value *value = item.if_contains(key);
    if (!value || value->is_null() || value->is_array() || value->is_object())
        return std::nullopt;
    // An empty text is returned as it is, unlike in the view model's function of the same name.
    // The fallback in textOr therefore replaces only missing, null, list or object values: an
    // empty "user_name" stays empty.
    return api_detail::jsonText(*value);
}

QString textOr(const boost::json::object &item, std::string_view key, const QString &fallback = {})
{
    return textOf(item, key).value_or(fallback);
}

QString mediaUrlOf(const boost::json::object &item, std::string_view key)
{
    const QString text = textOr(item, key);
    // Empty text stays empty rather than becoming a server address, so readMoment can test the
    // result for "no thumbnail".
    return text.isEmpty() ? QString() : ApiConfig::getMediaUrl(text);
}

QUrl pictureSource(const QString &url)
{
    return MediaImageProvider::sourceOf(QUrl(url));
}

QStringList mediaTexts(const boost::json::object &item)
{
    QStringList texts;
    const boost::json::value *list = item.if_contains("media_urls");
    if (!list || !list->is_array())
        return texts;
    for (const boost::json::value &entry : list->get_array()) {
        // Nested lists, objects and nulls have no text form to use as an address, so they are
        // skipped and the rest of the list is kept.
        if (!entry.is_null() && !entry.is_array() && !entry.is_object())
            texts.append(api_detail::jsonText(entry));
    }
    return texts;
}

void readMoment(const boost::json::object &item, NotificationTile &tile)
{
    tile.name = textOr(item, "user_name", QStringLiteral("用户"));
    tile.content = textOr(item, "content");
    tile.likeCount = textOr(item, "like_count", QStringLiteral("0"));
    tile.commentCount = textOr(item, "comment_count", QStringLiteral("0"));
    // Compared as text, so 4 and "4" both mean private; a missing visibility reads as "1".
    tile.isPrivate = textOr(item, "visibility", QStringLiteral("1")) == QStringLiteral("4");
    const bool isVideo = textOr(item, "content_type", QStringLiteral("1")) == QStringLiteral("3");
    const QStringList media = mediaTexts(item);
    const QString thumbnail = mediaUrlOf(item, "video_thumbnail");
    // A video needs a thumbnail or at least one media entry to be shown as one; with media alone
    // videoThumbnail stays unset. With neither, the picture path below runs on an empty list and
    // adds nothing.
    if (isVideo && (!thumbnail.isEmpty() || !media.isEmpty())) {
        tile.showsVideo = true;
        if (!thumbnail.isEmpty())
            tile.videoThumbnail = pictureSource(thumbnail);
        return;
    }
    const QStringList valid = validMediaUrls(media, ApiConfig::serverUrl(), QString::fromUtf8(build::devMediaPrefix));
    for (const QString &url : valid) {
        // The limit counts accepted addresses, so entries dropped by validMediaUrls take no place.
        if (tile.thumbnails.size() == NotificationTile::kMaxThumbnails)
            break;
        tile.thumbnails.append(pictureSource(ApiConfig::getMediaUrl(url)));
    }
}

void readComment(const boost::json::object &item, NotificationTile &tile, const QColor &accent)
{
    tile.content = textOr(item, "content");
    const QString type = textOr(item, "type");
    if (type == QStringLiteral("received_comment")) {
        tile.tagText = QStringLiteral("评论了你的动态");
        tile.tagColor = kCommentTag;
    } else if (type == QStringLiteral("received_reply")) {
        tile.tagText = QStringLiteral("回复了你");
        tile.tagColor = kReplyTag;
    } else {
        // Any other type, or none, gets the accent colour and no tag text.
        tile.tagColor = accent;
    }
}

} // namespace

NotificationTile NotificationTile::read(const boost::json::value &value, Kind kind, const Timestamp &now,
                                        const QColor &accent)
{
    // A value that is no object is read as one without fields: a moment tile then shows "用户" and
    // counts of "0". It is static because item refers to it.
    static const boost::json::object empty;
    const boost::json::object &item = value.is_object() ? value.get_object() : empty;
    NotificationTile tile;
    tile.avatarUrl = mediaUrlOf(item, "user_avatar");
    tile.userId = textOr(item, "user_id");
    tile.timeText = notificationTimeText(textOr(item, "created_at"), now);
    switch (kind) {
    case Kind::moment:
        tile.kind = QStringLiteral("moment");
        readMoment(item, tile);
        break;
    case Kind::like:
        tile.kind = QStringLiteral("like");
        tile.name = textOr(item, "user_name");
        tile.brief = textOr(item, "moment_brief");
        break;
    case Kind::comment:
        tile.kind = QStringLiteral("comment");
        tile.name = textOr(item, "user_name");
        tile.brief = textOr(item, "moment_brief");
        readComment(item, tile, accent);
        break;
    }
    return tile;
}

QString notificationTimeText(const QString &text, const Timestamp &now)
{
    if (text.isEmpty())
        return text;
    const QByteArray utf8 = text.toUtf8();
    const std::optional<Timestamp> then = Timestamp::parseIso8601(std::string_view(utf8.constData(), utf8.size()));
    // Text that does not read as a time is shown as it came.
    if (!then)
        return text;
    if (std::optional<QString> recent = recentAgeText(*then, now))
        return *recent;
    // Reached only when recentAgeText has no wording for the age. The day is taken in local time
    // and without padding, so 7 March reads "3-7".
    const CivilTime local = then->toLocal();
    return QString::number(local.month) + QLatin1Char('-') + QString::number(local.day);
}

QStringList validMediaUrls(const QStringList &urls, const QString &serverUrl, const QString &devPrefix)
{
    const QString devHost = devPrefix.isEmpty() ? QString() : QUrl(devPrefix).host();
    QStringList valid;
    for (const QString &entry : urls) {
        // Drops entries of up to four characters before any prefix is added, so the length is that
        // of the server's text.
        if (entry.size() < kMinUrlLength)
            continue;
        QString url = entry;
        // Makes upload paths absolute. "uploads/a.png" gets the slash that "/uploads/a.png"
        // already has, so both give the same address; serverUrl is joined as it is, with no check
        // for a slash at its end.
        if (url.startsWith(QStringLiteral("/uploads/")))
            url = serverUrl + url;
        else if (url.startsWith(QStringLiteral("uploads/")))
            url = serverUrl + QLatin1Char('/') + url;
        // The host decides whether to look, but only text equal to the whole prefix is replaced.
        // An empty prefix leaves devHost empty and turns this step off.
        if (!devHost.isEmpty() && url.contains(devHost))
            url.replace(devPrefix, serverUrl);
        if (!url.isEmpty())
            valid.append(url);
    }
    return valid;
}

} // namespace lanmere
