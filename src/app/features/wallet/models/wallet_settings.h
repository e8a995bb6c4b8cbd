#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

#include "core/utils/json/json_fields.h"

namespace lanmere {

// The server's wallet notices.
struct WalletSettings
{
    QString walletNotice;   // on the wallet home
    QString rechargeNotice; // on the recharge page

    // Strict; the currency names, the withdrawal notice, the expiry hours and the recharge
    // review flag are checked and not kept.
    static WalletSettings read(json::JsonFields &fields);
    static std::optional<WalletSettings> fromJson(const boost::json::value &json);

    friend bool operator==(const WalletSettings &, const WalletSettings &) = default;
};

} // namespace lanmere
