#pragma once

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <boost/json/fwd.hpp>

#include "features/wallet/models/money.h"
#include "features/wallet/models/recharge_method.h"
#include "features/wallet/pages/labelled_value.h"

namespace lanmere {

// One recharge method as the picker lists it and the method row shows it.
struct RechargeMethodRow
{
    Q_GADGET
    QML_VALUE_TYPE(rechargeMethodRow)
    Q_PROPERTY(int index MEMBER index)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString remark MEMBER remark)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(bool selected MEMBER selected)

public:
    int index = -1;
    QString name;
    QString remark;
    QString icon;
    bool selected = false;

    friend bool operator==(const RechargeMethodRow &, const RechargeMethodRow &) = default;
};

// What the server's online-pay options switch on; a flag counts only as the JSON true.
struct OnlinePayOptions
{
    bool enabled = false;
    bool wechatEnabled = false;
    bool alipayEnabled = false;
    bool requirePhoneBind = false;

    static OnlinePayOptions read(const boost::json::object &options);

    friend bool operator==(const OnlinePayOptions &, const OnlinePayOptions &) = default;
};

namespace recharge_texts {

// What the amount field keeps of a typed text: its longest start of the form digits, at most
// one ".", at most two digits after it ("12.345" → "12.34", "1a" → "1").
QString allowedAmount(const QString &typed);
// "充值 ¥" and the amount with two decimals, or "充值" for no amount.
QString submitLabel(Money amount);
// The account details as rows: a JSON object gives one row per key in its order, labelled
// from the known keys; anything else one row "信息" with the whole text.
QList<LabelledValue> accountRows(const QString &accountInfo);
// "限额 ¥10 - ¥50000".
QString limitLine(const RechargeMethod &method);
// The icon (glyph) of a method's type: a QR code, a bank, else a payment card.
QString methodIcon(const QString &type);

} // namespace recharge_texts

} // namespace lanmere
