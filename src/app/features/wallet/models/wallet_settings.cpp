#include "wallet_settings.h"

#include "core/services/api/record_fields.h"

namespace lanmere {

using records::qText;

WalletSettings WalletSettings::read(json::JsonFields &f)
{
    WalletSettings settings;
    settings.walletNotice = qText(f.textView("wallet_notice"));
    settings.rechargeNotice = qText(f.textView("recharge_notice"));
    // The rest is texts; the expiry hours and the review flag take any value.
    f.optionalTextView("wallet_currency");
    f.optionalTextView("wallet_currency_name");
    f.optionalTextView("withdraw_notice");
    return settings;
}

std::optional<WalletSettings> WalletSettings::fromJson(const boost::json::value &json)
{
    return records::readWhole<WalletSettings>(json);
}

} // namespace lanmere
