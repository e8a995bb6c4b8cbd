/*
 * Takes the one field of a message that holds its still picture and turns it into a full http
 * address, or nothing when there is nothing to fetch over the network.
 */
#include "features/chat/providers/message_thumbnail_url.h"

#include "core/services/api/api_config.h"

namespace lanmere::message_list {

std::optional<QString> thumbnailPrefetchUrl(const MessageItem &item)
{
    const std::optional<QString> *source = nullptr;
    if (item.type == MessageItemType::Image)
        source = &item.mediaUrl;
    else if (item.type == MessageItemType::Video)
        source = &item.thumbnail;
    if (!source || !*source || (*source)->isEmpty())
        return std::nullopt;
    QString url = **source;
    // "/uploads/a.jpg" gets the server in front, "uploads/a.jpg" the server and a slash. Other
    // paths with a leading slash stay as they are and end at the check below.
    if (url.startsWith(QLatin1String("/uploads")))
        url = ApiConfig::serverUrl() + url;
    else if (!url.startsWith(QLatin1String("http")) && !url.startsWith(QLatin1Char('/')))
        url = ApiConfig::serverUrl() + QLatin1Char('/') + url;
    if (!url.startsWith(QLatin1String("http")))
        return std::nullopt; // a file of this device (a video being sent)
    return url;
}

} // namespace lanmere::message_list
