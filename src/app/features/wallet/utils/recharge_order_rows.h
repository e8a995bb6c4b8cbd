#pragma once

#include <QList>
#include <QString>

#include <boost/json/object.hpp>

namespace lanmere::recharge_order_rows {

// How many orders the wallet home shows at most.
inline constexpr int kShown = 3;

// An order card as the wallet home shows it.
struct Row
{
    QString id;       // the order's identity (`_getOrderId`)
    QString title;    // "支付宝 · ¥50.00"
    QString subtitle; // "等待管理员审核", the remark of a refused order, …
    QString badge;
    QString glyph;
    QString tone; // the status: "pending", "approved", "rejected"

    friend bool operator==(const Row &, const Row &) = default;
};

// The text form of the order's "id", else "order_id", else "uuid" (absent and null alike
// skipped): 12 and "12" are one id. "" when it has none.
QString orderId(const boost::json::object &order);
// The first three orders whose "status" is "pending", "approved" or "rejected", in order.
QList<Row> shownRows(const QList<boost::json::object> &orders);

} // namespace lanmere::recharge_order_rows
