#pragma once

// Readers of the wallet's own kinds of field, on top of the strict record reader: amounts,
// dates that remember their zone, avatars. Included by the wallet records' sources only.

#include <QString>

#include <optional>
#include <string_view>

#include "core/utils/json/json_fields.h"
#include "features/wallet/models/money.h"
#include "features/wallet/models/wallet_time.h"

namespace lanmere::wallet_fields {

// A JSON number read exactly; anything else, or a number beyond the range, fails the record.
std::optional<Money> optionalMoney(json::JsonFields &fields, std::string_view key);
Money money(json::JsonFields &fields, std::string_view key, Money fallback = Money());

// A strict ISO-8601 text; anything else fails the record. Absent gives now, in local time.
std::optional<WalletTime> optionalTime(json::JsonFields &fields, std::string_view key);
WalletTime time(json::JsonFields &fields, std::string_view key);

// Any value in its text form made an absolute media URL; absent when that is empty
// ("", "null").
std::optional<QString> avatar(const json::JsonFields &fields, std::string_view key);

} // namespace lanmere::wallet_fields
