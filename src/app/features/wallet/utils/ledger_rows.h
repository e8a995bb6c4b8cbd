#pragma once

#include <QString>

#include "core/utils/timestamp.h"
#include "features/wallet/models/transaction.h"
#include "features/wallet/models/wallet_time.h"

namespace lanmere::ledger_rows {

// How the ledger shows a kind of entry: its label, its icon and its tone
// (Theme.walletHome.tone()).
struct Kind
{
    QString label;
    QString glyph;
    QString tone;
};
Kind kindOf(TransactionType type);

// Income: "+" and the amount with two decimals; anything else the amount as the server gave it.
QString amountText(const Transaction &entry);
// "income" for income (drawn green), else empty (the normal text colour).
QString amountTone(const Transaction &entry);

// The entry's time against `now`, by whole days elapsed: "HH:mm" the same day, "昨天 HH:mm"
// the next, "d天前" up to 6, then "M/d". A time from a zone shows its UTC clock, one without
// the local clock. A time later than `now` (a device clock behind the server's) shows as the
// same day's.
QString formatTime(const WalletTime &time, Timestamp now);

} // namespace lanmere::ledger_rows
