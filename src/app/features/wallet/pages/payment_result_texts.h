#pragma once

#include <QString>

#include <boost/json/object.hpp>

namespace lanmere::payment_result_texts {

// How an online order's status is shown; the colour is the theme's (Theme.recharge.statusColor).
struct StatusMeta
{
    QString icon;
    QString title;
    QString description;
};

// The order's "status" as text: "" when absent, a number or a flag in its JSON form.
QString statusOf(const boost::json::object &order);
// "paid", "failed", "closed"; anything else is still being processed.
StatusMeta statusMeta(const QString &status);
// "¥" and the amount with two decimals; "-" when absent or not a number.
QString amountLabel(const boost::json::object &order);
// "支付宝", "微信支付", any other text as it comes, "-" for none.
QString channelLabel(const boost::json::object &order);
// The date-time under `key` in local time, "yyyy-MM-dd HH:mm:ss"; "-" when absent or empty;
// a text that does not read as a date-time unchanged.
QString timeLabel(const boost::json::object &order, std::string_view key);

} // namespace lanmere::payment_result_texts
