/*
 * Readers for amounts, dates and avatar links that share one JsonFields. A value that does not
 * convert marks the record as failed and gives nothing, so a record's read can go on to the next
 * key without a check of its own.
 */
#include "wallet_fields.h"

#include "core/services/api/record_fields.h"

namespace lanmere::wallet_fields {

std::optional<Money> optionalMoney(json::JsonFields &fields, std::string_view key)
{
    // A record that has already failed is not looked up again, so a later amount adds no second
    // failure.
    const boost::json::value *value = fields.ok() ? fields.value(key) : nullptr;
    if (!value)
        return std::nullopt;
    std::optional<Money> amount = Money::fromJson(*value);
    if (!amount)
        fields.fail(key, json::Expected::Number);
    return amount;
}

Money money(json::JsonFields &fields, std::string_view key, Money fallback)
{
    // The fallback also comes back for an unreadable amount, but by then optionalMoney has failed
    // the record.
    return optionalMoney(fields, key).value_or(fallback);
}

std::optional<WalletTime> optionalTime(json::JsonFields &fields, std::string_view key)
{
    const std::optional<std::string_view> text = fields.optionalTextView(key);
    if (!text)
        return std::nullopt;
    std::optional<WalletTime> time = WalletTime::parse(*text);
    if (!time)
        fields.fail(key, json::Expected::Time);
    return time;
}

WalletTime time(json::JsonFields &fields, std::string_view key)
{
    std::optional<WalletTime> read = optionalTime(fields, key);
    return read ? *read : WalletTime::now();
}

std::optional<QString> avatar(const json::JsonFields &fields, std::string_view key)
{
    return records::mediaUrlOrNone(fields.optionalTextForm(key));
}

} // namespace lanmere::wallet_fields
