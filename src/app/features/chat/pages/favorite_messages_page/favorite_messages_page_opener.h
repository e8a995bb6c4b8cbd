#pragma once

#include <QString>
#include <QVariant>

#include <QCoroTask>

namespace lanmere {

class AppRouter;

// Pushes the favourite messages page of `account` (the signed-in user's trimmed uuid) as a
// full page; ends when it has closed.
QCoro::Task<QVariant> openFavoriteMessagesPage(AppRouter &router, QString account);

} // namespace lanmere
