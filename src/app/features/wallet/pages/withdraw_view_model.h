#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "features/wallet/models/money.h"
#include "features/wallet/models/withdraw_method_config.h"
#include "features/wallet/pages/withdraw_form.h"
#include "features/wallet/pages/withdraw_texts.h"
#include "features/wallet/providers/wallet_provider.h"
#include "features/wallet/widgets/pay_password_dialog.h"

namespace lanmere {

// The withdraw page: an amount, one of the server's enabled methods and the payee form that
// method defines, then the pay password and the request. The methods load once, at set-up; a
// failed or unreadable list offers none and says nothing. The balance is the wallet state's as
// the home last loaded it.
//
// One withdrawal per intent: from the first press until the pay-password sheet has closed
// and, when digits came back, the request has ended, the button is off and another press does
// nothing. The payee data and the password never reach a log; a reply after the page went shows
// nothing.
class WithdrawViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString balanceText READ balanceText NOTIFY balanceChanged)
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY amountTextChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY changed)
    Q_PROPERTY(lanmere::WithdrawMethodRow selectedMethod READ selectedMethod NOTIFY changed)
    // The enabled methods, in the server's order.
    Q_PROPERTY(QList<lanmere::WithdrawMethodRow> methods READ methods NOTIFY changed)
    // What the picker says instead of rows: empty while it has rows or the methods still load.
    Q_PROPERTY(QString methodsNotice READ methodsNotice NOTIFY changed)
    // The methods' load has not ended yet: the picker shows it is waiting.
    Q_PROPERTY(bool methodsLoading READ methodsLoading NOTIFY changed)
    Q_PROPERTY(bool methodsFailed READ methodsFailed NOTIFY changed)
    Q_PROPERTY(QString limitLine READ limitLine NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel *fields READ fields CONSTANT)
    Q_PROPERTY(bool hasFields READ hasFields NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY changed)
    Q_PROPERTY(lanmere::PayPasswordDialog *payDialog READ payDialog CONSTANT)
public:
    explicit WithdrawViewModel(QObject *parent = nullptr);
    ~WithdrawViewModel() override;

    QString balanceText() const { return QStringLiteral("¥") + balance().toText(); }
    const QString &amountText() const { return m_amountText; }
    // Keeps digits, one point and two decimals (`^[0-9]*\.?[0-9]{0,2}` of the text).
    void setAmountText(const QString &text);
    // The typed amount read exactly; 0 for none.
    Money amount() const;
    bool hasSelection() const { return selected() != nullptr; }
    WithdrawMethodRow selectedMethod() const;
    QList<WithdrawMethodRow> methods() const;
    QString methodsNotice() const;
    bool methodsFailed() const { return m_methodsState == MethodsState::Failed; }
    bool methodsLoading() const { return m_methodsState == MethodsState::Loading; }
    QString limitLine() const;
    QAbstractItemModel *fields() { return m_form.model(); }
    bool hasFields() const { return !m_form.fields().isEmpty(); }
    // The button: no press under way and `_canSubmit`.
    bool canSubmit() const { return !m_paying && rulesAllowSubmit(); }
    bool submitting() const { return m_submitting; }
    QString submitLabel() const { return withdraw_texts::submitLabel(amount()); }
    PayPasswordDialog *payDialog() { return m_payDialog; }

    // "全部提现": the balance with two decimals.
    Q_INVOKABLE void withdrawAll();
    // The picker's row (an index of `methods`): a light tap, then that method with an empty form.
    Q_INVOKABLE void selectMethod(int index);
    // A payee field's text; gives what the field keeps.
    Q_INVOKABLE QString setFieldValue(int row, const QString &text);
    Q_INVOKABLE void chooseOption(int row, const QString &option);
    // Shows the fields' messages, then, when the rules allow, asks for the pay password and sends.
    Q_INVOKABLE void _submit();

Q_SIGNALS:
    void changed();
    void amountTextChanged();
    void balanceChanged();

protected:
    void attach(ProviderContainer &container) override;
    void onClosing() override;

private:
    static bool isShown(const QPointer<WithdrawViewModel> &self) { return self && !self->m_closing; }
    static QCoro::Task<> loadMethods(QPointer<WithdrawViewModel> self);
    static QCoro::Task<> runSubmit(QPointer<WithdrawViewModel> self);
    static QCoro::Task<> showSuccess(QPointer<WithdrawViewModel> self, QString detail);
    Money balance() const;
    const WithdrawMethodConfig *selected() const;
    // `_canSubmit`: a method, an amount within its limits, every required field filled.
    bool rulesAllowSubmit() const;
    // `_selectMethod`.
    void select(qsizetype index);
    void setPaying(bool paying);
    void setSubmitting(bool submitting);
    void message(const QString &text);

    StateFeed<WalletNotifier> m_wallet;
    PayPasswordDialog *m_payDialog;
    QList<WithdrawMethodConfig> m_methods;
    enum class MethodsState { Loading, Loaded, Failed };
    MethodsState m_methodsState = MethodsState::Loading;
    std::optional<qsizetype> m_selected;
    WithdrawForm m_form;
    QString m_amountText;
    bool m_paying = false;
    bool m_submitting = false;
    bool m_closing = false;
};

} // namespace lanmere
