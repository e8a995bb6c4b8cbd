/*
 * Turns the pay-password sheet into something a coroutine can await. open() creates a shared
 * Outcome, and the Awaiter holds it too; finish() fills it in and resumes the waiter, whether the
 * keypad completed, the sheet was dismissed or the dialog is destroyed. A non-null m_outcome is
 * what "open" means.
 */
#include "features/wallet/widgets/pay_password_dialog.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <utility>

#include "features/wallet/services/secret_text.h"

namespace lanmere {

PayPasswordDialog::PayPasswordDialog(QObject *parent) : QObject(parent)
{
    connect(&m_keypad, &PayPasswordKeypad::completed, this, [this] { finish(m_keypad.takeDigits()); });
}

PayPasswordDialog::~PayPasswordDialog()
{
    // A waiting payment hears "closed" rather than waiting for good.
    finish(std::nullopt);
}

void PayPasswordDialog::dismiss()
{
    finish(std::nullopt);
}

PayPasswordDialog::Awaiter PayPasswordDialog::open(QString title, QString subtitle, QString amount)
{
    // A second request gets an outcome that is already done, so its co_await returns nothing at
    // once and the first request keeps waiting undisturbed.
    if (m_outcome)
        return Awaiter{std::make_shared<Outcome>(Outcome{std::nullopt, true, {}})};
    m_keypad.clear();
    m_title = std::move(title);
    m_subtitle = std::move(subtitle);
    m_amount = std::move(amount);
    m_outcome = std::make_shared<Outcome>();
    // Started before the signals below, so their handlers already read settling() as true.
    m_settling.start(Scheduler::Duration(QGuiApplication::styleHints()->mouseDoubleClickInterval()),
                     [this] { Q_EMIT settlingChanged(); });
    Q_EMIT openedChanged();
    Q_EMIT settlingChanged();
    return Awaiter{m_outcome};
}

void PayPasswordDialog::finish(std::optional<QString> digits)
{
    // Detached first: opened() is false from here on, and a nested or repeated finish() finds no
    // outcome to settle twice.
    const std::shared_ptr<Outcome> outcome = std::exchange(m_outcome, nullptr);
    m_keypad.clear();
    if (!outcome) {
        if (digits)
            overwriteSecret(*digits);
        return;
    }
    outcome->digits = std::move(digits);
    outcome->done = true;
    Q_EMIT openedChanged();
    // Must stay last, because the resumed coroutine may reopen or destroy this dialog; only the
    // local outcome is used here.
    if (const std::coroutine_handle<> waiter = std::exchange(outcome->waiter, {}))
        waiter.resume();
}

QCoro::Task<std::optional<QString>> showPayPasswordDialog(QPointer<PayPasswordDialog> dialog, QString title,
                                                          QString subtitle, QString amount)
{
    if (!dialog)
        co_return std::nullopt;
    PayPasswordDialog::Awaiter waiting = dialog->open(std::move(title), std::move(subtitle), std::move(amount));
    std::optional<QString> digits = co_await waiting;
    co_return digits;
}

QCoro::Task<std::optional<QString>> askPayPassword(QPointer<PayPasswordDialog> dialog, std::function<bool()> shown,
                                                   QString title, QString subtitle, QString amount)
{
    QCoro::Task<std::optional<QString>> asking
        = showPayPasswordDialog(std::move(dialog), std::move(title), std::move(subtitle), std::move(amount));
    std::optional<QString> digits = co_await std::move(asking);
    if (!shown())
        overwriteSecret(digits);
    co_return digits;
}

} // namespace lanmere
