/*
 * Texts and input rules for recharging: it trims a typed amount to a valid prefix, words the
 * submit button and limits, and turns a method's account information into labelled rows. Account
 * information may be a JSON object or free text, and both end up as rows. The functions keep no
 * state between calls.
 */
#include "features/wallet/pages/recharge_texts.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "core/utils/json/json_parse.h"
#include "core/utils/json/json_write.h"

namespace lanmere {

namespace {

constexpr int kAmountDecimals = 2;

QString accountLabel(const QString &key)
{
    static const QList<std::pair<const char *, const char *>> labels{
        {"bank", "开户银行"}, {"account", "收款账号"}, {"name", "收款人"}, {"address", "钱包地址"},
        {"network", "转账网络"}, {"chain", "链"}, {"remark", "备注"}, {"branch", "支行"},
    };
    for (const auto &[known, label] : labels)
        if (key == QLatin1String(known))
            return QString::fromUtf8(label);
    // A key outside the table is its own label, so new server keys still show.
    return key;
}

// A value as the user reads it: a text as it is, anything else as its JSON text.
QString valueText(const boost::json::value &value)
{
    if (value.is_string())
        return QString::fromUtf8(value.get_string().data(), qsizetype(value.get_string().size()));
    return json::writeString(value);
}

bool isTrue(const boost::json::object &object, std::string_view key)
{
    const boost::json::value *value = object.if_contains(key);
    // Only the JSON value true counts; 1, the text "true" and an absent key all read as false.
    return value && value->is_bool() && value->get_bool();
}

} // namespace

OnlinePayOptions OnlinePayOptions::read(const boost::json::object &options)
{
    return OnlinePayOptions{isTrue(options, "enabled"), isTrue(options, "wechat_enabled"),
                            isTrue(options, "alipay_enabled"), isTrue(options, "require_phone_bind")};
}

namespace recharge_texts {

QString allowedAmount(const QString &typed)
{
    // end marks the longest acceptable prefix: ASCII digits, then at most one point and two
    // decimals. "12.345" gives "12.34", "1a2" gives "1" and "12.3.4" gives "12.3". A lone "." or
    // "12." is kept, so the user can go on typing decimals.
    qsizetype end = 0;
    while (end < typed.size() && typed.at(end) >= u'0' && typed.at(end) <= u'9')
        ++end;
    if (end < typed.size() && typed.at(end) == u'.') {
        ++end;
        for (int decimals = 0; decimals < kAmountDecimals && end < typed.size() && typed.at(end) >= u'0'
                               && typed.at(end) <= u'9';
             ++decimals)
            ++end;
    }
    return typed.left(end);
}

QString submitLabel(Money amount)
{
    // Zero and negative amounts get the label without a figure.
    if (amount <= Money())
        return QStringLiteral("充值");
    return QStringLiteral("充值 ¥") + amount.toText();
}

QList<LabelledValue> accountRows(const QString &accountInfo)
{
    const std::optional<boost::json::value> decoded = json::parseText(accountInfo);
    // Anything but a JSON object, an array included, is shown whole in a single row.
    if (!decoded || !decoded->is_object())
        return {LabelledValue{QStringLiteral("信息"), accountInfo}};
    QList<LabelledValue> rows;
    for (const boost::json::key_value_pair &entry : decoded->get_object()) {
        // Built with an explicit length, since the key is a view and not a terminated string.
        const QString key = QString::fromUtf8(entry.key().data(), qsizetype(entry.key().size()));
        // For {"name":"A","tag":"B"} the rows are "收款人" with A, then "tag" with B.
        rows.append(LabelledValue{accountLabel(key), valueText(entry.value())});
    }
    return rows;
}

QString limitLine(const RechargeMethod &method)
{
    return QStringLiteral("限额 ¥") + method.minAmount.toWholeText() + QStringLiteral(" - ¥")
           + method.maxAmount.toWholeText();
}

QString methodIcon(const QString &type)
{
    if (type == QLatin1String("qrcode"))
        return QStringLiteral("qr_code");
    if (type == QLatin1String("bank"))
        return QStringLiteral("account_balance");
    // Unknown types share the card icon.
    return QStringLiteral("credit_card");
}

} // namespace recharge_texts

} // namespace lanmere
