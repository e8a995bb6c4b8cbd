#pragma once

#include <QString>
#include <QVariant>

#include <QCoroTask>

namespace lanmere {

class AppRouter;

// Opens the search in the messages of the group `chatId`, named `chatName` in the field's
// hint, on the standard page route; the task ends when it has closed.
QCoro::Task<QVariant> openSearchMessagesPage(AppRouter &router, QString chatId, QString chatName);
// The same in a channel's messages, the hint naming `channelName`.
QCoro::Task<QVariant> openChannelSearchMessagesPage(AppRouter &router, QString channelId, QString channelName);
// The same in the private chat with the user `userId`, named `userName` in the hint.
QCoro::Task<QVariant> openUserSearchMessagesPage(AppRouter &router, QString userId, QString userName);

} // namespace lanmere
