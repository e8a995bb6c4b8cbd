#pragma once

#include <QString>
#include <QVariant>

#include <QCoroTask>

namespace lanmere {

class AppRouter;

// Opens the report of `targetId` of `targetType` ("user", …), shown as `targetName`, on the
// standard page route; the task ends with true when a report was taken, once the page closed.
QCoro::Task<QVariant> openReportPage(AppRouter &router, QString targetId, QString targetType, QString targetName);

} // namespace lanmere
