#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include "features/wallet/models/money.h"
#include "features/wallet/models/withdraw_method_config.h"

namespace lanmere {

// One withdraw method as the dropdown and the picker show it.
struct WithdrawMethodRow
{
    Q_GADGET
    QML_VALUE_TYPE(withdrawMethodRow)
    Q_PROPERTY(int index MEMBER index)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString glyph MEMBER glyph)
    Q_PROPERTY(QString tone MEMBER tone)
    Q_PROPERTY(bool selected MEMBER selected)

public:
    int index = -1;
    QString name;
    QString description;
    QString glyph;
    QString tone; // Theme.walletHome.tone()
    bool selected = false;

    friend bool operator==(const WithdrawMethodRow &, const WithdrawMethodRow &) = default;
};

namespace withdraw_texts {

// The icon of a method's key, compared exactly: "alipay" a wallet, "wechat" a chat bubble,
// "bank" a bank building, anything else a payment card; with the key's tone.
QString methodGlyph(const QString &iconKey);
QString methodTone(const QString &iconKey);
WithdrawMethodRow methodRow(int index, const WithdrawMethodConfig &method, bool selected);
// "单笔限额：¥10 - ¥100", the limits as whole numbers.
QString limitLine(const WithdrawMethodConfig &method);
// "提现 ¥12.30", or "提现" for no amount.
QString submitLabel(Money amount);
// "预计" + the method's description, or + "1-3个工作日到账" without one.
QString successDetail(const QString &description);

} // namespace withdraw_texts

} // namespace lanmere
