#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>

#include "core/utils/json/json_fields.h"
#include "features/wallet/models/money.h"
#include "features/wallet/models/wallet_enums.h"
#include "features/wallet/models/wallet_time.h"

namespace lanmere {

// One ledger entry.
struct Transaction
{
    std::int64_t id = 0;
    TransactionType type = TransactionType::Unknown;
    Money amount; // as the server gives it, sign included
    std::optional<QString> remark;
    WalletTime createdAt = WalletTime::now();

    bool isIncome() const { return lanmere::isIncome(type); }

    // Strict; "balance_after", "related_id" and "related_user" (id, nickname, avatar) are
    // checked and not kept.
    static Transaction read(json::JsonFields &fields);
    static std::optional<Transaction> fromJson(const boost::json::value &json);

    friend bool operator==(const Transaction &, const Transaction &) = default;
};

} // namespace lanmere
