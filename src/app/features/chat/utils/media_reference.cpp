#include "features/chat/utils/media_reference.h"

#include <QDir>

#include "shared/utils/web_image_url.h"

namespace lanmere {

bool MediaReference::isLocalFile(const MessageItem &message, const QString &reference)
{
    const bool unsent = message.status == MessageStatus::Sending || message.status == MessageStatus::Failed;
    if (!message.isOutgoing || !unsent)
        return false;
    if (!reference.startsWith(u'/') || reference.startsWith(QLatin1String("/uploads")))
        return false;
    // The composer hands in absolute clean paths; anything with "." or ".." parts is not one.
    return QDir::cleanPath(reference) == reference;
}

MediaReference MediaReference::of(const MessageItem &message, const QString &reference)
{
    MediaReference resolved;
    const QString trimmed = reference.trimmed();
    if (trimmed.isEmpty())
        return resolved;
    if (isLocalFile(message, trimmed)) {
        resolved.isLocal = true;
        resolved.localPath = trimmed;
        resolved.url = QUrl::fromLocalFile(trimmed);
        return resolved;
    }
    // An absolute web reference is loaded as it is; only relative ones are the server's.
    if (trimmed.startsWith(QLatin1String("http://")) || trimmed.startsWith(QLatin1String("https://"))) {
        const QUrl absolute(trimmed, QUrl::StrictMode);
        resolved.url = isWebUrl(absolute) ? absolute : QUrl();
        return resolved;
    }
    resolved.url = webImageUrl(trimmed);
    return resolved;
}

MediaReference MediaReference::of(const MessageItem &message)
{
    return of(message, message.mediaUrl.value_or(QString()));
}

} // namespace lanmere
