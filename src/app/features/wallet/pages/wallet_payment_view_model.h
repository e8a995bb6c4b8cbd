#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "features/wallet/models/money.h"
#include "features/wallet/providers/wallet_provider.h"
#include "features/wallet/widgets/amount_keypad.h"
#include "features/wallet/widgets/pay_password_dialog.h"

namespace lanmere {

// What the transfer and red-packet pages share: the counterpart's header with the balance
// pill (following every wallet change), the amount that only the amount keypad writes, and
// the payment: the local checks, the pay-password sheet, the request, then the descriptor
// the server created as the page's result.
//
// One payment per intent: from the first press of the pay button until the sheet has closed
// and, when digits came back, the request has ended, the button is off and a second press
// does nothing. A page that goes meanwhile shows nothing more and pops nothing.
class WalletPaymentViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_NAMED_ELEMENT(WalletPaymentViewModel)
    QML_UNCREATABLE("the base of the paying pages' view models")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    // An image URL, or nothing (then the name's first character stands in).
    Q_PROPERTY(QVariant avatar READ avatar WRITE setAvatar NOTIFY nameChanged)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY nameChanged)
    Q_PROPERTY(QString balanceText READ balanceText NOTIFY balanceChanged)
    Q_PROPERTY(QString amountText READ amountText NOTIFY amountChanged)
    Q_PROPERTY(bool canPay READ canPay NOTIFY payStateChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY payStateChanged)
    Q_PROPERTY(QString payLabel READ payLabel NOTIFY amountChanged)
    Q_PROPERTY(lanmere::AmountKeypad *amountKeypad READ amountKeypad CONSTANT)
    Q_PROPERTY(lanmere::PayPasswordDialog *payDialog READ payDialog CONSTANT)
public:
    ~WalletPaymentViewModel() override;

    const QString &name() const { return m_name; }
    void setName(const QString &name);
    QVariant avatar() const { return m_avatar; }
    void setAvatar(const QVariant &avatar);
    QString avatarUrl() const { return m_avatar.toString(); }

    // "余额 ¥" and the balance with two decimals (0 before the wallet has loaded).
    QString balanceText() const;
    // The confirmed entry as typed ("05", "0."); empty for none.
    const QString &amountText() const { return m_amountText; }
    // The entry read exactly; 0 for an empty entry.
    Money amount() const;
    bool canPay() const { return !m_paying && amount() > Money(); }
    bool submitting() const { return m_submitting; }
    virtual QString payLabel() const = 0;
    AmountKeypad *amountKeypad() { return m_amountKeypad; }
    PayPasswordDialog *payDialog() { return m_payDialog; }

    Q_INVOKABLE void showAmountInput();

Q_SIGNALS:
    void nameChanged();
    void balanceChanged();
    void amountChanged();
    void payStateChanged();

protected:
    WalletPaymentViewModel(QString amountTitle, QObject *parent);

    void attach(ProviderContainer &container) override;
    void onFirstFrameShown() override;
    void onClosing() override;

    // Runs the payment; the subclass's invokable (`_transfer`, `_sendRedPacket`) calls it.
    void pay();
    // A page's own check after the amount's (a message), or nothing.
    virtual std::optional<QString> checkInputs() const { return std::nullopt; }
    virtual QString payTitle() const = 0;
    virtual QString paySubtitle() const = 0;
    // The request with these six digits, which it moves into the wallet's call; the created
    // descriptor's JSON text, or nothing.
    virtual QCoro::Task<std::optional<QString>> send(WalletNotifier &wallet, QString payPassword) = 0;
    // The message when the wallet state holds no error of its own.
    virtual QString failureText() const = 0;

private:
    static QCoro::Task<> runPayment(QPointer<WalletPaymentViewModel> self);
    static bool isShown(const QPointer<WalletPaymentViewModel> &self);
    void setPaying(bool paying);
    void setSubmitting(bool submitting);
    void setAmountText(const QString &text);

    StateFeed<WalletNotifier> m_wallet;
    AmountKeypad *m_amountKeypad;
    PayPasswordDialog *m_payDialog;
    QString m_name;
    QVariant m_avatar;
    QString m_amountText;
    bool m_paying = false;
    bool m_submitting = false;
    bool m_closing = false;
};

} // namespace lanmere
