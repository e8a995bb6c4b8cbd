#pragma once

#include <QRectF>
#include <QString>
#include <QVariant>

#include <QCoroTask>

namespace lanmere {

class AppRouter;

// Opens a person's avatar enlarged (AvatarFullScreen) on a see-through page over the current
// one, dimmed with black at 87 %. `origin` is the avatar's rectangle on the window, where the
// enlarged one grows from and shrinks back to; an empty one grows in place at the centre. The
// task ends when the viewer closes.
QCoro::Task<QVariant> openAvatarFullScreen(AppRouter &router, QString name, QString avatar, QString userId,
                                           QRectF origin = {});

} // namespace lanmere
