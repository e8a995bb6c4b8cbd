#pragma once

#include <QString>
#include <QVariant>

#include <QCoroTask>

namespace lanmere {

class AppRouter;

// Opens a profile's simple viewer of one shared photo or video over the page below, dimmed
// with 87 % black and fading in; the task ends when the viewer has closed.
QCoro::Task<QVariant> openProfileImagePreview(AppRouter &router, QString url);
QCoro::Task<QVariant> openProfileVideoPlayer(AppRouter &router, QString url);

} // namespace lanmere
