#pragma once

#include <QUrl>
#include <QVariantMap>

#include <QCoroTask>

#include <memory>

namespace lanmere {

class AppDialogs;

// Shows a wallet dialog (an AppDialog component) over the page and ends once it has closed,
// whatever closed it: true then, false when there was no root view to show it in.
QCoro::Task<bool> showWalletDialog(std::shared_ptr<AppDialogs> dialogs, QUrl component, QVariantMap properties,
                                   bool dismissible);

} // namespace lanmere
