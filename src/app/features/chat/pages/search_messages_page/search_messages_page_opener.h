#pragma once

#include <QString>
#include <QVariant>

#include <QCoroTask>

namespace lanmere {

class AppRouter;

// Opens the search in the messages of the group `chatId`, named `chatName` in the field's
// hint, on the standard page route; the task ends when it has closed.
QCoro::Task<QVariant> openSearchMessagesPage(AppRouter &router, QString chatId, QString chatName);

} // namespace lanmere
