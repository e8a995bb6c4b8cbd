/*
 * Reads one withdrawal channel from a strict record; absent keys leave usable defaults.
 */
#include "withdraw_method.h"

#include "core/services/api/record_fields.h"
#include "features/wallet/models/wallet_fields.h"

namespace lanmere {

using records::qText;

WithdrawMethod WithdrawMethod::read(json::JsonFields &f)
{
    WithdrawMethod method;
    method.id = f.integer("id", 0);
    method.name = qText(f.textView("name"));
    method.icon = qText(f.optionalTextView("icon"));
    // Assigned only when present, so an absent form keeps the default "[]", which decodes to no
    // fields.
    if (const std::optional<std::string_view> form = f.optionalTextView("fields"))
        method.fields = qText(*form);
    method.minAmount = wallet_fields::money(f, "min_amount");
    // The member's own initial value is the fallback: 5,000,000 hundredths, that is 50,000.00.
    method.maxAmount = wallet_fields::money(f, "max_amount", method.maxAmount);
    method.fee = f.real("fee", 0.0);
    method.status = f.integer("status", 1);
    f.optionalReal("sort");
    return method;
}

std::optional<WithdrawMethod> WithdrawMethod::fromJson(const boost::json::value &json)
{
    return records::readWhole<WithdrawMethod>(json);
}

} // namespace lanmere
