#pragma once

#include <QString>
#include <QVariant>

#include <QCoroTask>

namespace lanmere {

class AppRouter;

// Opens the shared items of one kind (`type`: "media", "link", "file" or "voice") of the
// conversation `chatId` on the standard page route, titled `title`; the user, group and
// channel profiles all open this one page. The task ends when it has closed.
QCoro::Task<QVariant> openMediaListPage(AppRouter &router, QString chatId, QString title, QString type);

} // namespace lanmere
