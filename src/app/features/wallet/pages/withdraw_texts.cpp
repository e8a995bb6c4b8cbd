/*
 * Turns withdraw methods, amounts and descriptions into the strings the withdraw page shows. Glyph
 * and tone both go through iconKindOf, so one key cannot get the glyph of one kind and the tone of
 * another. The functions keep no state and read only their arguments.
 */
#include "features/wallet/pages/withdraw_texts.h"

namespace lanmere::withdraw_texts {

namespace {

enum class IconKind { Alipay, Wechat, Bank, Card };

IconKind iconKindOf(const QString &iconKey)
{
    if (iconKey == QLatin1String("alipay"))
        return IconKind::Alipay;
    if (iconKey == QLatin1String("wechat"))
        return IconKind::Wechat;
    if (iconKey == QLatin1String("bank"))
        return IconKind::Bank;
    // Also the result for an empty key or another letter case, such as "Alipay".
    return IconKind::Card;
}

} // namespace

QString methodGlyph(const QString &iconKey)
{
    switch (iconKindOf(iconKey)) {
    case IconKind::Alipay:
        return QStringLiteral("account_balance_wallet");
    case IconKind::Wechat:
        return QStringLiteral("chat_bubble_outline");
    case IconKind::Bank:
        return QStringLiteral("account_balance");
    case IconKind::Card:
        break;
    }
    return QStringLiteral("credit_card");
}

QString methodTone(const QString &iconKey)
{
    switch (iconKindOf(iconKey)) {
    case IconKind::Alipay:
        return QStringLiteral("alipay");
    case IconKind::Wechat:
        return QStringLiteral("wechat");
    case IconKind::Bank:
        return QStringLiteral("bank");
    case IconKind::Card:
        break;
    }
    return QStringLiteral("card");
}

WithdrawMethodRow methodRow(int index, const WithdrawMethodConfig &method, bool selected)
{
    return WithdrawMethodRow{index, method.name, method.description, methodGlyph(method.icon), methodTone(method.icon),
                             selected};
}

QString limitLine(const WithdrawMethodConfig &method)
{
    return QStringLiteral("单笔限额：¥") + method.minAmount.toWholeText() + QStringLiteral(" - ¥")
           + method.maxAmount.toWholeText();
}

QString submitLabel(Money amount)
{
    // Zero, which the view model passes for an empty entry, gives the bare label without a "¥"
    // part.
    return amount > Money() ? QStringLiteral("提现 ¥") + amount.toText() : QStringLiteral("提现");
}

QString successDetail(const QString &description)
{
    // A description of "2小时内到账" gives "预计2小时内到账"; only an empty one takes the default, so one made
    // of spaces is shown as it is.
    return QStringLiteral("预计") + (description.isEmpty() ? QStringLiteral("1-3个工作日到账") : description);
}

} // namespace lanmere::withdraw_texts
