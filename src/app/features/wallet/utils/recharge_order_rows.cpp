/*
 * Picks the recharge orders worth showing from raw JSON objects and words them as cards.
 * shownRows() walks the list in its given order and asks rowOf() for each card, which refuses an
 * order whose status it does not know and takes the identity from orderId(). Fields that are
 * absent or of the wrong type fall back to defaults.
 */
#include "features/wallet/utils/recharge_order_rows.h"

#include <boost/json/value.hpp>

#include "core/utils/json/json_fields.h"
#include "features/wallet/models/money.h"

namespace lanmere::recharge_order_rows {

namespace {

QString textOf(const boost::json::object &order, std::string_view key)
{
    const boost::json::value *value = order.if_contains(key);
    if (!value || !value->is_string())
        return {};
    return QString::fromUtf8(value->get_string().data(), qsizetype(value->get_string().size()));
}

// The status is matched exactly, case included; a missing or non-text one reads as "" and so gives
// no row.
std::optional<Row> rowOf(const boost::json::object &order)
{
    const QString status = textOf(order, "status");
    Row row;
    if (status == QLatin1String("pending")) {
        row.badge = QStringLiteral("审核中");
        row.subtitle = QStringLiteral("等待管理员审核");
        row.glyph = QStringLiteral("schedule");
    } else if (status == QLatin1String("approved")) {
        row.badge = QStringLiteral("已到账");
        row.subtitle = QStringLiteral("充值成功");
        row.glyph = QStringLiteral("check_circle_outline");
    } else if (status == QLatin1String("rejected")) {
        row.badge = QStringLiteral("已拒绝");
        const QString remark = textOf(order, "remark");
        row.subtitle = remark.isEmpty() ? QStringLiteral("充值被拒绝") : remark;
        row.glyph = QStringLiteral("cancel");
    } else {
        return std::nullopt;
    }
    row.id = orderId(order);
    row.tone = status;
    const boost::json::value *amount = order.if_contains("amount");
    // An absent or unreadable amount shows as a default Money instead of costing the order its
    // card.
    const Money money = amount ? Money::fromJson(*amount).value_or(Money()) : Money();
    const boost::json::value *methodName = order.if_contains("method_name");
    const bool named = methodName && methodName->is_string();
    row.title = (named ? textOf(order, "method_name") : QStringLiteral("充值")) + QStringLiteral(" · ¥") + money.toText();
    return row;
}

} // namespace

QString orderId(const boost::json::object &order)
{
    for (const char *key : {"id", "order_id", "uuid"}) {
        const boost::json::value *value = order.if_contains(key);
        if (!value)
            continue;
        // A value without a text form lets the next key have its turn: a null "id" beside an
        // "order_id" of 12 gives "12".
        if (const std::optional<std::string> text = json::textForm(*value))
            return QString::fromStdString(*text);
    }
    return {};
}

QList<Row> shownRows(const QList<boost::json::object> &orders)
{
    QList<Row> rows;
    for (const boost::json::object &order : orders) {
        // Counts the rows kept, not the orders read: of four orders whose second has an unknown
        // status, the first, third and fourth are shown.
        if (rows.size() == kShown)
            break;
        if (std::optional<Row> row = rowOf(order))
            rows.append(std::move(*row));
    }
    return rows;
}

} // namespace lanmere::recharge_order_rows
