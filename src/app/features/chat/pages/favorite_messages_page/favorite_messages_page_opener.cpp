/*
 * Opens FavoriteMessagesPage by name as a page route on the given router, moving the account into
 * its arguments.
 */
#include "features/chat/pages/favorite_messages_page/favorite_messages_page_opener.h"

#include "shared/widgets/page_transitions.h"

namespace lanmere {

QCoro::Task<QVariant> openFavoriteMessagesPage(AppRouter &router, QString account)
{
    return createPageRoute(router, QStringLiteral("FavoriteMessagesPage"), {{QStringLiteral("account"), std::move(account)}});
}

} // namespace lanmere
