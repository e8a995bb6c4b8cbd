#include "features/chat/pages/search_messages_page/search_messages_page_opener.h"

#include "shared/widgets/page_transitions.h"

namespace lanmere {

QCoro::Task<QVariant> openSearchMessagesPage(AppRouter &router, QString chatId, QString chatName)
{
    return createPageRoute(router, QStringLiteral("SearchMessagesPage"),
                           {{QStringLiteral("chatId"), std::move(chatId)}, {QStringLiteral("chatName"), std::move(chatName)}});
}

} // namespace lanmere
