/*
 * Opens the MediaListPage route with its three inputs passed by name, spelled like the view
 * model's chatId, title and type, and hands back createPageRoute's own task.
 */
#include "features/chat/pages/media_list_page/media_list_page_opener.h"

#include "shared/widgets/page_transitions.h"

namespace lanmere {

QCoro::Task<QVariant> openMediaListPage(AppRouter &router, QString chatId, QString title, QString type)
{
    return createPageRoute(router, QStringLiteral("MediaListPage"),
                           {{QStringLiteral("chatId"), std::move(chatId)},
                            {QStringLiteral("title"), std::move(title)},
                            {QStringLiteral("type"), std::move(type)}});
}

} // namespace lanmere
