/*
 * Collects the inputs of a red packet, checks them and sends it through the wallet notifier. The
 * setters filter what is typed and signal changes; the base class's payment flow uses the
 * overrides here for its check, texts and request. Group and private chats share the fields, but
 * the count and lucky type matter only for a group.
 */
#include "features/wallet/pages/send_red_packet_view_model.h"


#include "core/platform/haptics.h"
#include "core/utils/json/json_write.h"
#include "features/wallet/utils/grapheme_limit.h"

namespace lanmere {

SendRedPacketViewModel::SendRedPacketViewModel(QObject *parent)
    : WalletPaymentViewModel(QStringLiteral("红包金额"), parent)
{
}

void SendRedPacketViewModel::setChatId(const QString &chatId)
{
    if (m_chatId == chatId)
        return;
    m_chatId = chatId;
    Q_EMIT inputsChanged();
}

void SendRedPacketViewModel::setIsGroup(bool isGroup)
{
    if (m_isGroup == isGroup)
        return;
    m_isGroup = isGroup;
    Q_EMIT inputsChanged();
}

void SendRedPacketViewModel::setGreeting(const QString &greeting)
{
    setField(m_greeting, greeting, keepGraphemes(greeting, kGreetingLength), &SendRedPacketViewModel::greetingChanged);
}

void SendRedPacketViewModel::setCountText(const QString &text)
{
    QString digits = text;
    // Only ASCII digits stay, so "1a2" becomes "12", and a sign or decimal point is dropped.
    digits.removeIf([](QChar c) { return c < u'0' || c > u'9'; });
    setField(m_countText, text, digits, &SendRedPacketViewModel::countTextChanged);
}

void SendRedPacketViewModel::setIsLucky(bool lucky)
{
    // Comes before the comparison, so tapping the type already chosen still gives feedback.
    Haptics::system().lightImpact();
    if (m_isLucky == lucky)
        return;
    m_isLucky = lucky;
    Q_EMIT isLuckyChanged();
}

std::int64_t SendRedPacketViewModel::count() const
{
    if (m_countText.isEmpty())
        return 1;
    // The field holds digits only, so what does not parse is too long: no count, refused
    // like zero rather than sent as another number.
    bool ok = false;
    // A twenty-digit "99999999999999999999" exceeds 64 bits, so ok is false and the count is 0.
    const qlonglong value = m_countText.toLongLong(&ok);
    return ok ? value : 0;
}

QString SendRedPacketViewModel::payLabel() const
{
    const Money shown = amount();
    return shown > Money() ? QStringLiteral("发 ¥") + shown.toText() + QStringLiteral(" 红包") : QStringLiteral("塞钱进红包");
}

std::optional<QString> SendRedPacketViewModel::checkInputs() const
{
    // A private chat skips this, since sentCount() sends 1 there whatever the field holds.
    if (m_isGroup && count() <= 0)
        return QStringLiteral("请输入红包个数");
    return std::nullopt;
}

QString SendRedPacketViewModel::paySubtitle() const
{
    return m_isGroup ? QString::number(count()) + QStringLiteral("个红包") : QStringLiteral("发给 ") + name();
}

QCoro::Task<std::optional<QString>> SendRedPacketViewModel::send(WalletNotifier &wallet, QString payPassword)
{
    // Sent as typed, not trimmed; an emptied greeting sends the default one.
    const QString greeting = m_greeting.isEmpty() ? QString::fromUtf8(kDefaultGreeting) : m_greeting;
    QCoro::Task<std::optional<RedPacketInfo>> request =
        wallet.sendRedPacket(m_chatId, greeting, std::move(payPassword), sentCount(), sentType(), amount());
    const std::optional<RedPacketInfo> created = co_await std::move(request);
    // No packet gives no result; otherwise the page's result is the packet as JSON text.
    if (!created)
        co_return std::nullopt;
    co_return json::writeString(created->toJson());
}

} // namespace lanmere
