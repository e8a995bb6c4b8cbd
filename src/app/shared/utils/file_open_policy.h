#pragma once

#include <QString>

#include <QCoroTask>

#include <memory>

namespace lanmere {

class AppDialogs;
class UrlLauncher;

// How the client opens a file it downloaded from a message with the system's application:
// a file whose type runs code (programs, installers, scripts, shortcuts and launchers, and
// files without an extension) opens only after the user confirmed it in a dialog; "取消" is
// the default answer.
namespace file_open_policy {

bool mayRunCode(const QString &fileName);

enum class Outcome { Opened, Declined, Failed };

// Why a Failed file did not open, as the failure bars read it.
QString failureReason();

// Asks first when the file may run code, then hands it to the launcher.
QCoro::Task<Outcome> open(std::shared_ptr<AppDialogs> dialogs, UrlLauncher &launcher, QString path);

} // namespace file_open_policy

} // namespace lanmere
