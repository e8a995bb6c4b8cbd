#pragma once

#include <QString>

#include <QCoroTask>

namespace lanmere {

// Saves a viewer's media into a folder of the user's (the pictures or the movies folder) as
// `name`, or its first free variant: a file of this device (`isLocal`, an absolute path) is
// copied, a web URL is downloaded, and nothing there is ever overwritten. The error's text,
// empty on success.
QCoro::Task<QString> saveMediaInto(QString reference, bool isLocal, QString folder, QString name);

} // namespace lanmere
