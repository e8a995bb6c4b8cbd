/*
 * Loads the withdraw methods, selects the first enabled one and carries a submission from the
 * press to the success dialog. Changes to the amount, the selection or the form end in changed,
 * which makes QML read the derived properties again. _submit runs the checks and raises m_paying,
 * then runSubmit waits for the password sheet, sends the request and lowers the flags. The
 * coroutines hold the page through a QPointer and use isShown to tell whether it closed or was
 * destroyed while they waited.
 */
#include "features/wallet/pages/withdraw_view_model.h"

#include <exception>

#include "core/platform/haptics.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/wallet/pages/recharge_texts.h"
#include "features/wallet/services/secret_text.h"
#include "features/wallet/services/wallet_service.h"
#include "features/wallet/utils/wallet_bar.h"
#include "features/wallet/utils/wallet_dialog.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

namespace {

const QUrl kWithdrawSuccessDialog(QStringLiteral("qrc:/Lanmere/Wallet/pages/WithdrawSuccessDialog.qml"));

} // namespace

WithdrawViewModel::WithdrawViewModel(QObject *parent)
    : ViewModel(parent),
      // A child, so it goes after this object's guards: a submission waiting on it sees the page gone.
      m_payDialog(new PayPasswordDialog(this))
{
    // Typing, choosing and validating change rows in place, and canSubmit depends on the rows'
    // texts, so a row change must also raise changed.
    connect(m_form.model(), &QAbstractItemModel::dataChanged, this, &WithdrawViewModel::changed);
}

WithdrawViewModel::~WithdrawViewModel() = default;

void WithdrawViewModel::attach(ProviderContainer &container)
{
    m_wallet.follow(container, walletProvider, this, [this] { Q_EMIT balanceChanged(); });
    startDetached(loadMethods(this));
}

void WithdrawViewModel::onClosing()
{
    // Set before the dismissal, so a submission that resumes because of it already finds isShown
    // false.
    m_closing = true;
    m_payDialog->dismiss();
}

QCoro::Task<> WithdrawViewModel::loadMethods(QPointer<WithdrawViewModel> self)
{
    QCoro::Task<ApiResponse<QList<WithdrawMethod>>> asking
        = self->container()->read(walletServiceProvider)->getWithdrawMethods();
    const ApiResponse<QList<WithdrawMethod>> reply = co_await std::move(asking);
    if (!isShown(self))
        co_return;
    // A successful reply without data counts as failed; one with an empty list is loaded and gets
    // the other notice from methodsNotice.
    if (!reply.isSuccess() || !reply.data()) {
        self->m_methodsState = MethodsState::Failed;
        Q_EMIT self->changed();
        co_return;
    }
    self->m_methodsState = MethodsState::Loaded;
    for (const WithdrawMethod &method : *reply.data())
        self->m_methods.append(WithdrawMethodConfig::from(method));
    for (qsizetype i = 0; i < self->m_methods.size(); ++i) {
        if (self->m_methods.at(i).enabled) {
            self->select(i);
            co_return;
        }
    }
    Q_EMIT self->changed();
}

Money WithdrawViewModel::balance() const
{
    const std::shared_ptr<WalletNotifier> wallet = container() ? m_wallet.get() : nullptr;
    return wallet && wallet->state().wallet ? wallet->state().wallet->balance : Money();
}

const WithdrawMethodConfig *WithdrawViewModel::selected() const
{
    return m_selected && *m_selected < m_methods.size() ? &m_methods.at(*m_selected) : nullptr;
}

void WithdrawViewModel::setAmountText(const QString &text)
{
    if (setField(m_amountText, text, recharge_texts::allowedAmount(text), &WithdrawViewModel::amountTextChanged))
        Q_EMIT changed();
}

Money WithdrawViewModel::amount() const
{
    return Money::fromTyped(m_amountText).value_or(Money());
}

WithdrawMethodRow WithdrawViewModel::selectedMethod() const
{
    const WithdrawMethodConfig *method = selected();
    return method ? withdraw_texts::methodRow(int(*m_selected), *method, true) : WithdrawMethodRow{};
}

QList<WithdrawMethodRow> WithdrawViewModel::methods() const
{
    QList<WithdrawMethodRow> rows;
    // Rows carry the index in m_methods, not their place in this list: with the first of three
    // methods disabled, the rows hold 1 and 2, which selectMethod takes back unchanged.
    for (qsizetype i = 0; i < m_methods.size(); ++i)
        if (m_methods.at(i).enabled)
            rows.append(withdraw_texts::methodRow(int(i), m_methods.at(i), m_selected == i));
    return rows;
}

QString WithdrawViewModel::methodsNotice() const
{
    // The page shows a failed or empty load no other way: the picker must not open bare.
    switch (m_methodsState) {
    case MethodsState::Loading:
        return QString();
    case MethodsState::Failed:
        return QStringLiteral("提现方式加载失败");
    case MethodsState::Loaded:
        break;
    }
    return methods().isEmpty() ? QStringLiteral("暂无可用的提现方式") : QString();
}

QString WithdrawViewModel::limitLine() const
{
    const WithdrawMethodConfig *method = selected();
    return method ? withdraw_texts::limitLine(*method) : QString();
}

bool WithdrawViewModel::rulesAllowSubmit() const
{
    const WithdrawMethodConfig *method = selected();
    const Money typed = amount();
    // Both limits are inclusive: with 10 and 100, an entry of 10 or 100 passes and 9.99 does not.
    // A zero amount fails even when the minimum is zero.
    return method && typed > Money() && typed >= method->minAmount && typed <= method->maxAmount
           && m_form.isComplete();
}

void WithdrawViewModel::withdrawAll()
{
    setAmountText(balance().toText());
}

void WithdrawViewModel::selectMethod(int index)
{
    if (index < 0 || index >= m_methods.size() || !m_methods.at(index).enabled)
        return;
    Haptics::system().lightImpact();
    select(index);
}

void WithdrawViewModel::select(qsizetype index)
{
    m_form.reset(m_methods.at(index).fields);
    m_selected = index;
    // The form's reset makes rows with new ids, which need not raise dataChanged, so the signal is
    // sent here.
    Q_EMIT changed();
}

QString WithdrawViewModel::setFieldValue(int row, const QString &text)
{
    return m_form.setValue(row, text);
}

void WithdrawViewModel::chooseOption(int row, const QString &option)
{
    m_form.choose(row, option);
}

void WithdrawViewModel::_submit()
{
    if (m_paying || m_closing || !container())
        return;
    // The fields say what is missing or wrong before anything else happens.
    const bool valid = m_form.validate();
    // validate has run by now, so its messages show even when the amount is what stops the
    // submission. Both results count: isComplete only looks for empty required fields, while
    // validate runs the rules' check on each text.
    if (!rulesAllowSubmit() || !valid)
        return;
    // Raised before the coroutine starts, so a second press while the sheet is open returns at the
    // top.
    setPaying(true);
    startDetached(runSubmit(this));
}

QCoro::Task<> WithdrawViewModel::runSubmit(QPointer<WithdrawViewModel> self)
{
    // Copied before the first wait, so the sheet, the request and the success text all use one
    // method and amount. selected is not null here because _submit has just checked it.
    const WithdrawMethodConfig method = *self->selected();
    const Money amount = self->amount();
    std::function<bool()> shown = [self] { return isShown(self); };
    QCoro::Task<std::optional<QString>> asking
        = askPayPassword(self->m_payDialog, std::move(shown), QStringLiteral("确认提现"),
                         QStringLiteral("提现至") + method.name, QStringLiteral("¥") + amount.toText());
    std::optional<QString> password = co_await std::move(asking);
    if (!password) {
        if (isShown(self))
            self->setPaying(false);
        co_return;
    }

    self->setSubmitting(true);
    // Holding the notifier keeps it alive through the request and for reading its error
    // afterwards, even if the page goes.
    const std::shared_ptr<WalletNotifier> wallet = self->m_wallet.get();
    std::optional<QString> raised;
    bool sent = false;
    try {
        QString formData = self->m_form.formData();
        // The method ids come from the server's integers; anything else is sent as 0.
        const std::int64_t methodId = method.id.toLongLong();
        QCoro::Task<bool> sending = wallet->createWithdrawRequest(std::move(formData), methodId, std::move(*password), amount);
        overwriteSecret(password);
        sent = co_await std::move(sending);
    } catch (const std::exception &error) {
        // Kept for later, so the flags are lowered on this path too before the message shows.
        raised = QString::fromUtf8(error.what());
    }
    // Repeated because an exception from createWithdrawRequest skips the call inside the try; it
    // stands before the isShown test so that a closed page does not skip it.
    overwriteSecret(password);
    if (!isShown(self))
        co_return;
    self->setSubmitting(false);
    self->setPaying(false);
    if (raised) {
        self->message(QStringLiteral("提现申请失败: ") + *raised);
        co_return;
    }
    if (!sent) {
        // The wallet's own error wins when it holds a text; a missing and an empty one both fall
        // back to the general message.
        const std::optional<QString> &error = wallet->state().error;
        self->message(error && !error->isEmpty() ? *error : QStringLiteral("提现申请失败"));
        co_return;
    }
    QCoro::Task<> showing = showSuccess(self, withdraw_texts::successDetail(method.description));
    co_await std::move(showing);
}

QCoro::Task<> WithdrawViewModel::showSuccess(QPointer<WithdrawViewModel> self, QString detail)
{
    QCoro::Task<bool> showing = showWalletDialog(self->container()->read(appDialogsProvider), kWithdrawSuccessDialog,
                                                 {{QStringLiteral("detail"), detail}}, false);
    if (co_await std::move(showing) && isShown(self))
        self->close();
}

void WithdrawViewModel::setPaying(bool paying)
{
    if (m_paying == paying)
        return;
    m_paying = paying;
    Q_EMIT changed();
}

void WithdrawViewModel::setSubmitting(bool submitting)
{
    if (m_submitting == submitting)
        return;
    m_submitting = submitting;
    Q_EMIT changed();
}

void WithdrawViewModel::message(const QString &text)
{
    if (container() && !m_closing)
        showWalletBar(*container(), text);
}

} // namespace lanmere
