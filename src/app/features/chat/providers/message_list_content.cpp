/*
 * Rebuilds the content of a held message so that it can be sent again, and maps file extensions to
 * MIME types. buildForwardContent supplies the body and buildForwardType the matching wire type;
 * their switches cover the same seven kinds and have to stay in step. A kind or item that cannot
 * be rebuilt yields nothing, not a partial body. The media cases take their MIME type from the URL
 * or file name through getMimeType, with no state kept between calls beyond a constant table.
 */
#include "features/chat/providers/message_list_content.h"

#include <QHash>
#include <QUrl>

#include "core/services/api/message.h"
#include "core/utils/upload_mime.h"

namespace lanmere::message_list {

namespace {

const QString kOctetStream = QStringLiteral("application/octet-stream");

// The type a media URL's extension names, when it is of that family ("image/", "video/");
// else the fallback.
QString mediaTypeOf(const QString &url, const QString &family, const QString &fallback)
{
    // Taking the path first drops any query, so a dot in "?v=1.2" is not read as the start of an
    // extension.
    const QString path = QUrl(url).path();
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot before the last slash belongs to a folder: in "/v1.2/photo" the dot is at 3 and the
    // slash at 5, so the type stays empty and the fallback is returned.
    const QString type = dot < 0 || dot < path.lastIndexOf(QLatin1Char('/')) ? QString() : getMimeType(path.mid(dot + 1).toLower());
    return type.startsWith(family) ? type : fallback;
}

} // namespace

QString extensionOf(const QString &name)
{
    // Without a dot lastIndexOf gives -1, so the cut starts at 0 and keeps the whole name;
    // "Photo.JPG" gives "jpg".
    return name.mid(name.lastIndexOf(QLatin1Char('.')) + 1).toLower();
}

QString getMimeType(const QString &extension)
{
    static const QHash<QString, QString> kDocuments{
        {QStringLiteral("pdf"), QStringLiteral("application/pdf")},
        {QStringLiteral("doc"), QStringLiteral("application/msword")},
        {QStringLiteral("docx"), QStringLiteral("application/msword")},
        {QStringLiteral("xls"), QStringLiteral("application/vnd.ms-excel")},
        {QStringLiteral("xlsx"), QStringLiteral("application/vnd.ms-excel")},
        {QStringLiteral("ppt"), QStringLiteral("application/vnd.ms-powerpoint")},
        {QStringLiteral("pptx"), QStringLiteral("application/vnd.ms-powerpoint")},
        {QStringLiteral("zip"), QStringLiteral("application/zip")},
        {QStringLiteral("rar"), QStringLiteral("application/x-rar-compressed")},
    };
    // The octet-stream answer serves as "not known" here, and just then is the document table
    // asked; a type the upload table knows wins.
    const QString type = uploadMimeTypeForFilename(extension);
    if (type != kOctetStream)
        return type;
    return kDocuments.value(extension.toLower(), kOctetStream);
}

std::optional<MessageContent> buildForwardContent(const MessageItem &item)
{
    const QString url = item.mediaUrl.value_or(QString());
    const std::int64_t size = item.mediaSize.value_or(0);
    MessageContent content;
    switch (item.type) {
    case MessageItemType::Text:
        content.text = item.content;
        return content;
    case MessageItemType::Image:
        if (url.isEmpty())
            return std::nullopt;
        if (!item.content.isEmpty())
            content.text = item.content;
        content.media = MediaInfo{url, item.thumbnail, item.mediaWidth, item.mediaHeight, std::nullopt, size,
                                  mediaTypeOf(url, QStringLiteral("image/"), QStringLiteral("image/jpeg"))};
        return content;
    case MessageItemType::Video:
        if (url.isEmpty())
            return std::nullopt;
        content.media = MediaInfo{url, item.thumbnail, item.mediaWidth, item.mediaHeight, item.mediaDuration, size,
                                  mediaTypeOf(url, QStringLiteral("video/"), QStringLiteral("video/mp4"))};
        return content;
    case MessageItemType::Voice:
        if (url.isEmpty())
            return std::nullopt;
        content.voice = VoiceInfo{url, item.mediaDuration.value_or(0), size,
                                  item.content.isEmpty() ? std::nullopt : std::optional<QString>(item.content)};
        return content;
    case MessageItemType::File: {
        if (url.isEmpty())
            return std::nullopt;
        const QString name = item.fileName.value_or(QStringLiteral("file"));
        // extensionOf returns a name without a dot whole, so a file called plainly "zip" would be
        // typed as an archive; such names pass an empty extension instead.
        const QString extension = name.contains(QLatin1Char('.')) ? extensionOf(name) : QString();
        content.file = FileInfo{url, name, size, getMimeType(extension)};
        return content;
    }
    case MessageItemType::Location:
        // Tests whether the coordinates are present, not their value, so a point at latitude 0 is
        // still rebuilt.
        if (!item.latitude || !item.longitude)
            return std::nullopt;
        content.location = LocationInfo{*item.latitude, *item.longitude, item.locationTitle, item.address};
        return content;
    case MessageItemType::Contact:
        if (!item.contactUserId || !item.contactName)
            return std::nullopt;
        content.contact = ContactCardInfo{*item.contactUserId,      *item.contactName,     item.contactUsername,
                                          item.contactAvatar,       std::nullopt,          item.contactNicknameColor,
                                          item.contactEmojiAvatar,  item.contactPremiumType};
        return content;
    default:
        return std::nullopt;
    }
}

// Looks at the kind alone, so an image without a URL still gets a type here while
// buildForwardContent returns nothing; a caller has to check the content too.
std::optional<std::int64_t> buildForwardType(MessageItemType type)
{
    switch (type) {
    case MessageItemType::Text:
        return Message::Text;
    case MessageItemType::Image:
        return Message::Image;
    case MessageItemType::Video:
        return Message::Video;
    case MessageItemType::Voice:
        return Message::Voice;
    case MessageItemType::File:
        return Message::File;
    case MessageItemType::Location:
        return Message::Location;
    case MessageItemType::Contact:
        return Message::ContactCard;
    default:
        return std::nullopt;
    }
}

} // namespace lanmere::message_list
