#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>

#include "core/utils/json/json_fields.h"
#include "features/wallet/models/money.h"

namespace lanmere {

// A manual recharge channel configured on the server.
struct RechargeMethod
{
    std::int64_t id = 0;
    QString name;
    QString type = QStringLiteral("manual"); // "qrcode": paid by scanning a code; anything else a transfer
    std::optional<QString> qrcodeUrl;
    std::optional<QString> accountInfo;
    Money minAmount;
    Money maxAmount = Money::fromHundredths(5'000'000);
    std::optional<QString> remark;

    // Strict; "icon" and "status" are checked and not kept.
    static RechargeMethod read(json::JsonFields &fields);
    static std::optional<RechargeMethod> fromJson(const boost::json::value &json);

    friend bool operator==(const RechargeMethod &, const RechargeMethod &) = default;
};

} // namespace lanmere
