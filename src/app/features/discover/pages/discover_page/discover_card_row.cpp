#include "features/discover/pages/discover_page/discover_card_row.h"

#include "shared/widgets/media_image_provider.h"

namespace lanmere {

DiscoverCardRow DiscoverCardRow::of(const DiscoverEntry &entry)
{
    // Through the client's image cache, which takes http(s) only.
    const QUrl icon = entry.iconUrl ? MediaImageProvider::sourceOf(QUrl(*entry.iconUrl)) : QUrl();
    return {entry.id, entry.title, entry.url, icon, entry.color, QString()};
}

} // namespace lanmere
