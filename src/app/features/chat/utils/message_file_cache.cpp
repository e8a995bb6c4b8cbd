/*
 * Works out where a message's media comes from, which file in the cache holds it and which names
 * it gets when opened, revealed or saved. Callers combine the pieces: mediaCacheDir gives the
 * root, openName or revealName the name, and filePath joins them under the message's folder. Apart
 * from mediaCacheDir, which creates the root, nothing here touches the disk itself.
 */
#include "features/chat/utils/message_file_cache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

#include "core/services/api/api_config.h"
#include "features/chat/providers/message_item.h"
#include "features/chat/utils/media_reference.h"
#include "shared/utils/safe_file_name.h"

namespace lanmere::message_file_cache {

QString fullMediaUrl(const QString &mediaReference)
{
    if (mediaReference.isEmpty())
        return QString();
    if (mediaReference.startsWith(QLatin1String("http://")) || mediaReference.startsWith(QLatin1String("https://")))
        return mediaReference;
    return ApiConfig::getMediaUrl(mediaReference);
}

QString localFileOf(const MessageItem &message)
{
    const QString reference = message.mediaUrl.value_or(QString()).trimmed();
    return MediaReference::isLocalFile(message, reference) ? reference : QString();
}

QString mediaCacheDir()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/media_cache");
    QDir().mkpath(dir);
    return dir;
}

QString lastSegment(const QString &mediaReference)
{
    // Decoding comes before the cut, so an encoded slash separates too: "x/a%2Fb.png" gives
    // "b.png". A query or fragment is not part of the path.
    const QString path = QUrl(mediaReference).path(QUrl::FullyDecoded);
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString openName(const MessageItem &message)
{
    if (message.fileName && !message.fileName->isEmpty())
        return safeFileName(*message.fileName);
    return revealName(message);
}

QString revealName(const MessageItem &message)
{
    return safeFileName(lastSegment(message.mediaUrl.value_or(QString())));
}

QString filePath(const QString &cacheDir, const MessageItem &message, const QString &name)
{
    // The line break keeps the ids apart; without it chat "1" with message "23" and chat "12" with
    // message "3" would share a key.
    const QByteArray key = message.chatId.toUtf8() + '\n' + message.id.toUtf8();
    // 32 hex digits are the first 16 bytes of the hash.
    const QString folder = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32));
    // Only the path is formed; the message's folder is not created here.
    return cacheDir + u'/' + folder + u'/' + name;
}

QString proposedSaveName(const MessageItem &message, std::int64_t nowMs)
{
    const QString time = QString::number(nowMs);
    switch (message.type) {
    case MessageItemType::Image:
        return QStringLiteral("image_") + time + QStringLiteral(".jpg");
    case MessageItemType::Video:
        return QStringLiteral("video_") + time + QStringLiteral(".mp4");
    case MessageItemType::Voice:
        return QStringLiteral("voice_") + time + QStringLiteral(".m4a");
    case MessageItemType::File:
        if (message.fileName && !message.fileName->isEmpty())
            return *message.fileName;
        // A file without a name falls through to "file_" and the time, with no extension.
        break;
    default:
        break;
    }
    return QStringLiteral("file_") + time;
}

} // namespace lanmere::message_file_cache
