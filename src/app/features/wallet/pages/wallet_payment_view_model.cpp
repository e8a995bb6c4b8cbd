/*
 * Carries the payment flow shared by the wallet's paying pages: amount entry, checks, password
 * dialog, request and result. pay() starts runPayment() as a detached coroutine, which calls the
 * subclass for its input check, its texts and send(). m_paying spans the whole attempt and
 * m_submitting just the request, both signalled through payStateChanged(). Closing can happen
 * during either wait, so the coroutine holds the page through a QPointer and tests isShown()
 * before it resets the flags or closes the page.
 */
#include "features/wallet/pages/wallet_payment_view_model.h"

#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/wallet/services/secret_text.h"
#include "features/wallet/utils/wallet_bar.h"

namespace lanmere {

WalletPaymentViewModel::WalletPaymentViewModel(QString amountTitle, QObject *parent)
    : ViewModel(parent),
      m_amountKeypad(new AmountKeypad(std::move(amountTitle), this)),
      // A child, so it goes after this object's guards: a payment waiting on it then sees the page gone.
      m_payDialog(new PayPasswordDialog(this))
{
    connect(m_amountKeypad, &AmountKeypad::confirmed, this, &WalletPaymentViewModel::setAmountText);
}

WalletPaymentViewModel::~WalletPaymentViewModel() = default;

void WalletPaymentViewModel::attach(ProviderContainer &container)
{
    m_wallet.follow(container, walletProvider, this, [this] { Q_EMIT balanceChanged(); });
}

void WalletPaymentViewModel::onFirstFrameShown()
{
    // Brings in the balance that runPayment() compares with the amount; until a wallet is there,
    // the balance counts as zero and a payment is refused.
    if (container())
        run(m_wallet->loadWallet(false), [] {});
}

void WalletPaymentViewModel::onClosing()
{
    // Set before the dialog is dismissed, because that can resume runPayment(), which must then
    // find the page no longer shown.
    m_closing = true;
    m_amountKeypad->cancel();
    m_payDialog->dismiss();
}

void WalletPaymentViewModel::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    Q_EMIT nameChanged();
}

void WalletPaymentViewModel::setAvatar(const QVariant &avatar)
{
    // Anything but a non-empty string becomes a null QVariant, so "" and a number both count as no
    // avatar.
    const QVariant kept = avatar.typeId() == QMetaType::QString && !avatar.toString().isEmpty() ? avatar : QVariant();
    if (m_avatar == kept)
        return;
    m_avatar = kept;
    Q_EMIT nameChanged();
}

QString WalletPaymentViewModel::balanceText() const
{
    const std::shared_ptr<WalletNotifier> wallet = container() ? m_wallet.get() : nullptr;
    const Money balance = wallet && wallet->state().wallet ? wallet->state().wallet->balance : Money();
    return QStringLiteral("余额 ¥") + balance.toText();
}

Money WalletPaymentViewModel::amount() const
{
    // Text that does not parse counts as zero, which runPayment() refuses.
    return Money::fromTyped(m_amountText).value_or(Money());
}

void WalletPaymentViewModel::showAmountInput()
{
    if (!m_closing)
        m_amountKeypad->open(m_amountText);
}

void WalletPaymentViewModel::setAmountText(const QString &text)
{
    if (m_amountText == text)
        return;
    m_amountText = text;
    Q_EMIT amountChanged();
    Q_EMIT payStateChanged();
}

void WalletPaymentViewModel::pay()
{
    // runPayment() raises m_paying before its first wait, so a second tap is turned away here.
    if (m_paying || m_closing || !container())
        return;
    startDetached(runPayment(this));
}

bool WalletPaymentViewModel::isShown(const QPointer<WalletPaymentViewModel> &self)
{
    return self && !self->m_closing;
}

QCoro::Task<> WalletPaymentViewModel::runPayment(QPointer<WalletPaymentViewModel> self)
{
    ProviderContainer &container = *self->container();
    const Money amount = self->amount();
    // The checks run before setPaying(true), so their early returns have no flag to lower.
    if (amount <= Money()) {
        showWalletBar(container, QStringLiteral("请输入有效金额"));
        co_return;
    }
    if (const std::optional<QString> refusal = self->checkInputs()) {
        showWalletBar(container, *refusal);
        co_return;
    }
    const std::optional<WalletInfo> &known = self->m_wallet->state().wallet;
    // An amount equal to the balance passes: 50.00 can be paid from 50.00.
    if ((known ? known->balance : Money()) < amount) {
        showWalletBar(container, QStringLiteral("余额不足"));
        co_return;
    }

    self->setPaying(true);
    // Captures the QPointer, so the dialog's wait can test the page without keeping it alive.
    std::function<bool()> shown = [self] { return isShown(self); };
    QCoro::Task<std::optional<QString>> asking = askPayPassword(
        self->m_payDialog, std::move(shown), self->payTitle(), self->paySubtitle(), QStringLiteral("¥") + amount.toText());
    std::optional<QString> password = co_await std::move(asking);
    // No password ends the attempt without a message; the flag is lowered if the page is still
    // shown, which makes another try possible.
    if (!password) {
        if (isShown(self))
            self->setPaying(false);
        co_return;
    }

    self->setSubmitting(true);
    const std::shared_ptr<WalletNotifier> wallet = self->m_wallet.get();
    QCoro::Task<std::optional<QString>> sending = self->send(*wallet, std::move(*password));
    // Done before the wait and not after it, since this coroutine's frame lives as long as the
    // request does.
    overwriteSecret(password);
    const std::optional<QString> descriptor = co_await std::move(sending);
    // If the page went during the request, the outcome is dropped here: no bar, no result.
    if (!isShown(self))
        co_return;
    self->setSubmitting(false);
    self->setPaying(false);
    if (!descriptor) {
        const std::optional<QString> &error = wallet->state().error;
        // An empty error text is treated like a missing one, so the bar never appears blank on
        // that account.
        showWalletBar(container, error && !error->isEmpty() ? *error : self->failureText());
        co_return;
    }
    self->close(*descriptor);
}

void WalletPaymentViewModel::setPaying(bool paying)
{
    if (m_paying == paying)
        return;
    m_paying = paying;
    Q_EMIT payStateChanged();
}

void WalletPaymentViewModel::setSubmitting(bool submitting)
{
    if (m_submitting == submitting)
        return;
    m_submitting = submitting;
    Q_EMIT payStateChanged();
}

} // namespace lanmere
