#pragma once

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>

#include "core/utils/json/json_fields.h"
#include "features/wallet/models/money.h"

namespace lanmere {

// The signed-in user's wallet summary.
struct WalletInfo
{
    std::int64_t id = 0;
    Money balance;
    bool hasPayPassword = false;
    bool isLocked = false; // the server has locked the wallet: no money operation runs

    // Strict; "frozen_balance" and "created_at" are checked and not kept.
    static WalletInfo read(json::JsonFields &fields);
    static std::optional<WalletInfo> fromJson(const boost::json::value &json);

    friend bool operator==(const WalletInfo &, const WalletInfo &) = default;
};

} // namespace lanmere
