/*
 * Fills the wallet summary from a strict record, key by key.
 */
#include "wallet_info.h"

#include "core/services/api/record_fields.h"
#include "features/wallet/models/wallet_fields.h"

namespace lanmere {

WalletInfo WalletInfo::read(json::JsonFields &f)
{
    WalletInfo wallet;
    wallet.id = f.integer("id", 0);
    wallet.balance = wallet_fields::money(f, "balance");
    wallet.hasPayPassword = f.boolean("has_pay_password", false);
    wallet.isLocked = f.boolean("is_locked", false);
    // Called only for its effect on f: a malformed value here fails the record, and without the
    // call it would pass unnoticed.
    wallet_fields::optionalMoney(f, "frozen_balance");
    wallet_fields::optionalTime(f, "created_at");
    return wallet;
}

std::optional<WalletInfo> WalletInfo::fromJson(const boost::json::value &json)
{
    return records::readWhole<WalletInfo>(json);
}

} // namespace lanmere
