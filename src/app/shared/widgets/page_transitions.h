#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <QCoroTask>

namespace lanmere {

class AppRouter;

// A page a screen opens itself, on the standard page route: it slides in from the side (not
// a full-screen dialog). The task ends with the value the page is popped with (nothing when
// the stack drops it).
QCoro::Task<QVariant> createPageRoute(AppRouter &router, QString page, QVariantMap inputs = {});

} // namespace lanmere
