#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>

#include "core/utils/json/json_fields.h"
#include "features/wallet/models/money.h"

namespace lanmere {

// A withdrawal channel as the server defines it, with the form the user fills in.
struct WithdrawMethod
{
    std::int64_t id = 0;
    QString name;
    std::optional<QString> icon;
    QString fields = QStringLiteral("[]"); // the form, as a JSON text
    Money minAmount;
    Money maxAmount = Money::fromHundredths(5'000'000);
    double fee = 0.0; // a percentage of the amount, not an amount
    std::int64_t status = 1; // 1: enabled

    // Strict; "sort" is checked and not kept.
    static WithdrawMethod read(json::JsonFields &fields);
    static std::optional<WithdrawMethod> fromJson(const boost::json::value &json);

    friend bool operator==(const WithdrawMethod &, const WithdrawMethod &) = default;
};

} // namespace lanmere
