/*
 * Opens the message search page for a group, a channel or a user. The three public functions
 * differ only in the kind they pass to one helper, which packs the inputs and starts the route.
 */
#include "features/chat/pages/search_messages_page/search_messages_page_opener.h"

#include "shared/widgets/page_transitions.h"

namespace lanmere {

namespace {

// Without a kind the page searches a group.
QCoro::Task<QVariant> open(AppRouter &router, QString id, QString name, const char *kind = nullptr)
{
    QVariantMap inputs{{QStringLiteral("chatId"), std::move(id)}, {QStringLiteral("chatName"), std::move(name)}};
    // The key is left out, not set to an empty text: the view model's own default is "group", and
    // an empty kind would be a different value.
    if (kind)
        inputs.insert(QStringLiteral("kind"), QString::fromLatin1(kind));
    // This helper is no coroutine itself; the caller receives the route's own task.
    return createPageRoute(router, QStringLiteral("SearchMessagesPage"), std::move(inputs));
}

} // namespace

QCoro::Task<QVariant> openSearchMessagesPage(AppRouter &router, QString chatId, QString chatName)
{
    return open(router, std::move(chatId), std::move(chatName));
}

QCoro::Task<QVariant> openChannelSearchMessagesPage(AppRouter &router, QString channelId, QString channelName)
{
    return open(router, std::move(channelId), std::move(channelName), "channel");
}

QCoro::Task<QVariant> openUserSearchMessagesPage(AppRouter &router, QString userId, QString userName)
{
    return open(router, std::move(userId), std::move(userName), "user");
}

} // namespace lanmere
