/*
 * Reads one recharge channel from a JSON object field by field, with the struct's initial values
 * standing in where a key may be absent.
 */
#include "recharge_method.h"

#include "core/services/api/record_fields.h"
#include "features/wallet/models/wallet_fields.h"

namespace lanmere {

using records::qText;

RechargeMethod RechargeMethod::read(json::JsonFields &f)
{
    RechargeMethod method;
    method.id = f.integer("id", 0);
    method.name = qText(f.textView("name"));
    // Assigned only when present, so an absent type stays "manual".
    if (const std::optional<std::string_view> type = f.optionalTextView("type"))
        method.type = qText(*type);
    method.qrcodeUrl = qText(f.optionalTextView("qrcode_url"));
    method.accountInfo = qText(f.optionalTextView("account_info"));
    method.minAmount = wallet_fields::money(f, "min_amount");
    // The member's own initial value, 50,000.00 points, is passed as the fallback, which keeps
    // that number in the struct alone.
    method.maxAmount = wallet_fields::money(f, "max_amount", method.maxAmount);
    method.remark = qText(f.optionalTextView("remark"));
    f.optionalTextView("icon");
    f.optionalInteger("status");
    return method;
}

std::optional<RechargeMethod> RechargeMethod::fromJson(const boost::json::value &json)
{
    return records::readWhole<RechargeMethod>(json);
}

} // namespace lanmere
