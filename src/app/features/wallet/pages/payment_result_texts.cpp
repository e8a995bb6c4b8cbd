/*
 * Turns the raw JSON object of an online order into display texts. The order is not a strict
 * record: members may be absent or of another kind, and each reader falls back to a text of its
 * own and fails nothing. Status, channel and times go through textOf; the amount is read as Money
 * instead.
 */
#include "features/wallet/pages/payment_result_texts.h"

#include <QDateTime>

#include <boost/json/value.hpp>

#include "core/utils/json/json_write.h"
#include "core/utils/timestamp.h"
#include "features/wallet/models/money.h"

namespace lanmere::payment_result_texts {

namespace {

// A member as text: a text as it is, null or absent as "", anything else as its JSON text.
QString textOf(const boost::json::object &order, std::string_view key)
{
    const boost::json::value *value = order.if_contains(key);
    // Null and absent both give "", so callers need only one test for a missing value.
    if (!value || value->is_null())
        return {};
    if (value->is_string())
        return QString::fromUtf8(value->get_string().data(), qsizetype(value->get_string().size()));
    return json::writeString(*value);
}

} // namespace

QString statusOf(const boost::json::object &order)
{
    return textOf(order, "status");
}

StatusMeta statusMeta(const QString &status)
{
    if (status == QLatin1String("paid"))
        return {QStringLiteral("check_circle_outline"), QStringLiteral("支付成功"),
                QStringLiteral("充值金额已到账，3 秒后将自动跳转到交易记录。")};
    if (status == QLatin1String("failed"))
        return {QStringLiteral("cancel"), QStringLiteral("支付失败"),
                QStringLiteral("订单支付未成功，请返回充值页重新发起。")};
    if (status == QLatin1String("closed"))
        return {QStringLiteral("remove_circle_outline"), QStringLiteral("订单已关闭"),
                QStringLiteral("该订单已关闭，如仍需充值请重新创建支付订单。")};
    // Also reached with "", which is what the view model passes before an order has loaded.
    return {QStringLiteral("hourglass"), QStringLiteral("支付处理中"),
            QStringLiteral("支付宝已返回应用，系统正在确认支付结果，请稍候。")};
}

QString amountLabel(const boost::json::object &order)
{
    const boost::json::value *value = order.if_contains("amount");
    // The kind is checked before the conversion, so an amount sent as the text "10.00" shows "-".
    const std::optional<Money> amount = value && value->is_number() ? Money::fromJson(*value) : std::nullopt;
    return amount ? QStringLiteral("¥") + amount->toText() : QStringLiteral("-");
}

QString channelLabel(const boost::json::object &order)
{
    const QString channel = textOf(order, "channel");
    if (channel == QLatin1String("alipay"))
        return QStringLiteral("支付宝");
    if (channel == QLatin1String("wechat"))
        return QStringLiteral("微信支付");
    // A channel of another JSON kind arrives here as its JSON text, so the number 3 shows as "3".
    return channel.isEmpty() ? QStringLiteral("-") : channel;
}

QString timeLabel(const boost::json::object &order, std::string_view key)
{
    const QString text = textOf(order, key);
    if (text.isEmpty())
        return QStringLiteral("-");
    // Named so that the bytes live as long as the view handed to the parser.
    const QByteArray utf8 = text.toUtf8();
    const std::optional<Timestamp> time = Timestamp::parseLenient(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    if (!time)
        return text;
    // Converted to local time before formatting, as the pattern shows no zone.
    return time->toQDateTime().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace lanmere::payment_result_texts
