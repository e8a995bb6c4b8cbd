#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>

#include "core/utils/scheduler.h"
#include "features/wallet/widgets/pay_password_keypad.h"

namespace lanmere {

// The pay-password sheet of a paying page: what it shows and whether it is open. The page's
// PayPasswordSheet follows it; showPayPasswordDialog() opens it and waits for the outcome.
// The sheet gives the six digits when they are complete and nothing when it is closed any
// other way (its close control, a click beside it, Esc, the page going).
class PayPasswordDialog : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a paying page's view model owns it")
    Q_PROPERTY(bool opened READ opened NOTIFY openedChanged)
    Q_PROPERTY(QString title READ title NOTIFY openedChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY openedChanged)
    Q_PROPERTY(QString amount READ amount NOTIFY openedChanged)
    Q_PROPERTY(lanmere::PayPasswordKeypad *keypad READ keypad CONSTANT)
    // Just opened, for a double click's time: a press beside the sheet then is the second
    // half of the double click that opened it, and must not close it.
    Q_PROPERTY(bool settling READ settling NOTIFY settlingChanged)
public:
    explicit PayPasswordDialog(QObject *parent = nullptr);
    ~PayPasswordDialog() override;

    bool opened() const { return m_outcome != nullptr; }
    const QString &title() const { return m_title; }
    const QString &subtitle() const { return m_subtitle; }
    const QString &amount() const { return m_amount; }
    PayPasswordKeypad *keypad() { return &m_keypad; }
    bool settling() const { return m_settling.isActive(); }

    // Closed without digits: the close control, Esc.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void openedChanged();
    void settlingChanged();

private:
    struct Outcome
    {
        std::optional<QString> digits;
        bool done = false;
        std::coroutine_handle<> waiter;
    };
    struct Awaiter
    {
        std::shared_ptr<Outcome> outcome;
        bool await_ready() const noexcept { return outcome->done; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { outcome->waiter = handle; }
        std::optional<QString> await_resume() noexcept { return std::move(outcome->digits); }
    };

    // Nothing (at once) while it is already open.
    Awaiter open(QString title, QString subtitle, QString amount);
    void finish(std::optional<QString> digits);

    friend QCoro::Task<std::optional<QString>> showPayPasswordDialog(QPointer<PayPasswordDialog> dialog, QString title,
                                                                     QString subtitle, QString amount);

    PayPasswordKeypad m_keypad;
    std::shared_ptr<Outcome> m_outcome;
    SingleTimer m_settling;
    QString m_title;
    QString m_subtitle;
    QString m_amount;
};

// Opens the sheet with these texts (the amount as "¥" and two decimals) and gives the six
// digits, in a text of the caller's that it overwrites once sent, or nothing.
QCoro::Task<std::optional<QString>> showPayPasswordDialog(QPointer<PayPasswordDialog> dialog, QString title,
                                                          QString subtitle, QString amount);

// showPayPasswordDialog() for a paying page: the digits only while `shown` still holds once the
// sheet has closed; digits that came back for a page that went are overwritten.
QCoro::Task<std::optional<QString>> askPayPassword(QPointer<PayPasswordDialog> dialog, std::function<bool()> shown,
                                                   QString title, QString subtitle, QString amount);

} // namespace lanmere
