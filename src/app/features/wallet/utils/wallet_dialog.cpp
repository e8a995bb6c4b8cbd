/*
 * Opens a dialog and awaits its result but drops the value, so the caller learns that it closed,
 * not how; 0 from open() means none opened.
 */
#include "features/wallet/utils/wallet_dialog.h"

#include "shared/widgets/app_dialogs.h"

namespace lanmere {

QCoro::Task<bool> showWalletDialog(std::shared_ptr<AppDialogs> dialogs, QUrl component, QVariantMap properties,
                                   bool dismissible)
{
    const int dialog = dialogs->open(component, std::move(properties), dismissible);
    if (dialog == 0)
        co_return false;
    QCoro::Task<int> closing = dialogs->result(dialog);
    co_await std::move(closing);
    co_return true;
}

} // namespace lanmere
