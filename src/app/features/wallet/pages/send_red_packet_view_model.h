#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

#include "features/wallet/models/wallet_enums.h"
#include "features/wallet/pages/wallet_payment_view_model.h"

namespace lanmere {

// Putting points into a red packet for a conversation; the page's result is the
// RedPacketInfo the server made. A private chat's packet has one share of the normal type; a
// group's has the count and the type the user chose. The amount is always the total.
class SendRedPacketViewModel : public lanmere::WalletPaymentViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString chatId READ chatId WRITE setChatId NOTIFY inputsChanged)
    Q_PROPERTY(bool isGroup READ isGroup WRITE setIsGroup NOTIFY inputsChanged)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY inputsChanged)
    Q_PROPERTY(QString headerLabel READ headerLabel NOTIFY inputsChanged)
    Q_PROPERTY(QString greeting READ greeting WRITE setGreeting NOTIFY greetingChanged)
    Q_PROPERTY(QString countText READ countText WRITE setCountText NOTIFY countTextChanged)
    Q_PROPERTY(bool isLucky READ isLucky WRITE setIsLucky NOTIFY isLuckyChanged)
public:
    static constexpr int kGreetingLength = 20;
    static constexpr const char *kDefaultGreeting = "恭喜发财，大吉大利";

    explicit SendRedPacketViewModel(QObject *parent = nullptr);

    const QString &chatId() const { return m_chatId; }
    void setChatId(const QString &chatId);
    bool isGroup() const { return m_isGroup; }
    void setIsGroup(bool isGroup);
    QString pageTitle() const { return m_isGroup ? QStringLiteral("发群红包") : QStringLiteral("发红包"); }
    QString headerLabel() const { return m_isGroup ? QStringLiteral("群红包") : QStringLiteral("发给"); }

    const QString &greeting() const { return m_greeting; }
    // Keeps the first 20 characters as the user sees them.
    void setGreeting(const QString &greeting);
    const QString &countText() const { return m_countText; }
    // Keeps the digits.
    void setCountText(const QString &text);
    bool isLucky() const { return m_isLucky; }
    void setIsLucky(bool lucky);

    // The count field read as a number: 1 when empty, 0 (refused) when too long a number.
    std::int64_t count() const;
    // What the request carries: the group's choices, else one normal share.
    std::int64_t sentCount() const { return m_isGroup ? count() : 1; }
    RedPacketType sentType() const { return m_isGroup && m_isLucky ? RedPacketType::Lucky : RedPacketType::Normal; }

    QString payLabel() const override;

    Q_INVOKABLE void _sendRedPacket() { pay(); }

Q_SIGNALS:
    void inputsChanged();
    void greetingChanged();
    void countTextChanged();
    void isLuckyChanged();

protected:
    std::optional<QString> checkInputs() const override;
    QString payTitle() const override { return QStringLiteral("确认支付"); }
    QString paySubtitle() const override;
    QCoro::Task<std::optional<QString>> send(WalletNotifier &wallet, QString payPassword) override;
    QString failureText() const override { return QStringLiteral("发送失败"); }

private:
    QString m_chatId;
    bool m_isGroup = false;
    QString m_greeting = QString::fromUtf8(kDefaultGreeting);
    QString m_countText = QStringLiteral("1");
    bool m_isLucky = true;
};

} // namespace lanmere
