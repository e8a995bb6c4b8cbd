#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "features/wallet/models/money.h"
#include "features/wallet/models/recharge_method.h"
#include "features/wallet/pages/recharge_texts.h"
#include "features/wallet/providers/wallet_provider.h"

namespace lanmere {

// The recharge page: a manual order for one of the server's methods (its payment details, an
// optional payment screenshot and a remark), or an online payment through WeChat Pay or Alipay.
// The page loads once, when it is set up; a failed load only leaves sections out. One order
// request per tap: the button is off from before the request is built until its reply. A
// manual order succeeds only on the server's code 0 and does not reload the wallet (the points
// come after review). Replies that arrive after the page has gone show nothing.
class RechargeViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
    Q_PROPERTY(bool uploading READ uploading NOTIFY changed)
    Q_PROPERTY(QString rechargeNotice READ rechargeNotice NOTIFY changed)
    Q_PROPERTY(bool hasMethods READ hasMethods NOTIFY changed)
    Q_PROPERTY(QList<lanmere::RechargeMethodRow> methods READ methods NOTIFY changed)
    // The method row: the selected method, or "请选择".
    Q_PROPERTY(lanmere::RechargeMethodRow selectedMethod READ selectedMethod NOTIFY changed)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY changed)
    Q_PROPERTY(QString paymentHeading READ paymentHeading NOTIFY changed)
    // The selected method's QR picture (an absolute URL), empty when it shows none.
    Q_PROPERTY(QString qrPicture READ qrPicture NOTIFY changed)
    Q_PROPERTY(QList<lanmere::LabelledValue> accountRows READ accountRows NOTIFY changed)
    Q_PROPERTY(QString limitLine READ limitLine NOTIFY changed)
    Q_PROPERTY(QStringList presetLabels READ presetLabels CONSTANT)
    Q_PROPERTY(int presetIndex READ presetIndex NOTIFY changed)
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY amountTextChanged)
    Q_PROPERTY(QString remark READ remark WRITE setRemark NOTIFY remarkChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY changed)
    Q_PROPERTY(bool onlinePayShown READ onlinePayShown NOTIFY changed)
    Q_PROPERTY(bool wechatShown READ wechatShown NOTIFY changed)
    Q_PROPERTY(bool alipayShown READ alipayShown NOTIFY changed)
    Q_PROPERTY(QString onlinePayNote READ onlinePayNote CONSTANT)
    // The uploaded screenshot (an absolute URL), empty without one.
    Q_PROPERTY(QString proofPicture READ proofPicture NOTIFY changed)
    Q_PROPERTY(QString balanceText READ balanceText NOTIFY balanceChanged)
public:
    static const QList<int> kPresets;

    explicit RechargeViewModel(QObject *parent = nullptr);
    ~RechargeViewModel() override;

    bool loading() const { return m_loading; }
    bool submitting() const { return m_submitting; }
    bool uploading() const { return m_uploading; }
    const QString &rechargeNotice() const { return m_rechargeNotice; }
    bool hasMethods() const { return !m_methods.isEmpty(); }
    QList<RechargeMethodRow> methods() const;
    RechargeMethodRow selectedMethod() const;
    bool hasSelection() const { return m_selected.has_value(); }
    QString paymentHeading() const;
    QString qrPicture() const;
    QList<LabelledValue> accountRows() const;
    QString limitLine() const;
    QStringList presetLabels() const;
    int presetIndex() const { return m_presetIndex; }
    const QString &amountText() const { return m_amountText; }
    // Keeps what the amount filter allows; a non-empty entry deselects the chip.
    void setAmountText(const QString &text);
    const QString &remark() const { return m_remark; }
    void setRemark(const QString &remark);
    // The chosen chip's value, else the typed amount; 0 for none (a text beyond the range too).
    Money amount() const;
    bool canSubmit() const { return !m_submitting && amount() > Money(); }
    QString submitLabel() const { return recharge_texts::submitLabel(amount()); }
    bool onlinePayShown() const { return m_options.enabled && (m_options.wechatEnabled || m_options.alipayEnabled); }
    bool wechatShown() const { return onlinePayShown() && m_options.wechatEnabled; }
    bool alipayShown() const { return onlinePayShown() && m_options.alipayEnabled; }
    QString onlinePayNote() const;
    QString proofPicture() const;
    QString balanceText() const;

    Q_INVOKABLE void choosePreset(int index);
    // The method picker's row: a light tap, then that method.
    Q_INVOKABLE void selectMethod(int index);
    Q_INVOKABLE void copy(const QString &text, const QString &label);
    Q_INVOKABLE void previewImage(const QString &url);
    // The file the user picked in the file dialog; an empty URL picks nothing.
    Q_INVOKABLE void pickProofImage(const QUrl &file);
    Q_INVOKABLE void removeProof();
    Q_INVOKABLE void submit();
    // "wechat" or "alipay".
    Q_INVOKABLE void startOnlinePay(const QString &channel);

Q_SIGNALS:
    void changed();
    void amountTextChanged();
    void remarkChanged();
    void balanceChanged();

protected:
    void attach(ProviderContainer &container) override;
    void onClosing() override { m_closing = true; }

private:
    static bool isShown(const QPointer<RechargeViewModel> &self) { return self && !self->m_closing; }
    static QCoro::Task<> loadData(QPointer<RechargeViewModel> self);
    static QCoro::Task<> runSubmit(QPointer<RechargeViewModel> self);
    static QCoro::Task<> runProofUpload(QPointer<RechargeViewModel> self, QString path);
    static QCoro::Task<> runOnlinePay(QPointer<RechargeViewModel> self, QString channel);
    // The phone check before an online order: true to go on.
    static QCoro::Task<bool> checkPhoneBinding(QPointer<RechargeViewModel> self);
    static QCoro::Task<> showSuccess(QPointer<RechargeViewModel> self);
    const RechargeMethod *selected() const;
    void message(const QString &text);
    void setSubmitting(bool submitting);

    StateFeed<WalletNotifier> m_wallet;
    bool m_loading = true;
    bool m_submitting = false;
    bool m_uploading = false;
    bool m_closing = false;
    QString m_rechargeNotice;
    QList<RechargeMethod> m_methods;
    std::optional<qsizetype> m_selected;
    OnlinePayOptions m_options;
    int m_presetIndex = -1;
    QString m_amountText;
    QString m_remark;
    std::optional<QString> m_proofImage;
};

} // namespace lanmere
