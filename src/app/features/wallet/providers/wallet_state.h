#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "features/wallet/models/transaction.h"
#include "features/wallet/models/wallet_info.h"

namespace lanmere {

// The one wallet state of the application: the summary, the ledger pages loaded so far, two
// loading flags and the last failure. `error` stays until a later failure replaces it; it is
// read right after an operation that reported failure.
struct WalletState
{
    std::optional<WalletInfo> wallet; // absent until the first good load
    QList<Transaction> transactions;  // in server order, not deduplicated across pages
    bool isLoading = false;           // a wallet load shown with a spinner runs
    bool isTransactionsLoading = false;
    std::optional<QString> error;
    int transactionPage = 1; // the last page loaded
    bool hasMoreTransactions = true; // the last page was full

    friend bool operator==(const WalletState &, const WalletState &) = default;
};

} // namespace lanmere
