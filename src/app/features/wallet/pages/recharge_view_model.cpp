/*
 * Runs the recharge page: loads its settings, payment methods and online-pay options, turns the
 * user's input into an amount, and sends either a manual order or an online payment. Attaching
 * starts the load, and the getters then compute what the page shows from the stored fields, so one
 * change signal refreshes most of it. A manual order goes through a success dialog that can close
 * the page; an online one passes a phone check before ordering and launching the payment. Both
 * share one submitting flag, so they block each other. The coroutines hold a guarded pointer and
 * test it after a wait before touching the page again.
 */
#include "features/wallet/pages/recharge_view_model.h"

#include <QClipboard>
#include <QGuiApplication>

#include "core/platform/haptics.h"
#include "core/router/app_locations.h"
#include "core/router/app_router.h"
#include "core/services/api/api_config.h"
#include "core/services/api/auth_service.h"
#include "core/services/api/system_settings_notifier.h"
#include "core/services/api/system_settings_providers.h"
#include "core/services/upload_service_provider.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "core/utils/platform_utils.h"
#include "features/wallet/pages/recharge_proof_upload.h"
#include "features/wallet/services/wallet_service.h"
#include "features/wallet/utils/online_pay_launch.h"
#include "features/wallet/utils/wallet_bar.h"
#include "features/wallet/utils/wallet_dialog.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

namespace {

const QUrl kSuccessDialog(QStringLiteral("qrc:/Lanmere/Wallet/pages/RechargeSuccessDialog.qml"));
constexpr qreal kPreviewDim = 0.87;
constexpr int kBindAnswer = 1;

} // namespace

// In whole units, since amount() multiplies by 100. A position in this list is also the chip index
// that presetLabels(), choosePreset() and amount() share, so reordering it moves labels and values
// together.
const QList<int> RechargeViewModel::kPresets{10, 50, 100, 200, 500, 1000};

RechargeViewModel::RechargeViewModel(QObject *parent) : ViewModel(parent) {}

RechargeViewModel::~RechargeViewModel() = default;

// The balance follows the wallet provider through its own signal, so it can update before or after
// loadData() finishes.
void RechargeViewModel::attach(ProviderContainer &container)
{
    m_wallet.follow(container, walletProvider, this, [this] { Q_EMIT balanceChanged(); });
    startDetached(loadData(this));
}

// Static with a QPointer because the page can be destroyed while a reply is awaited; a plain this
// would then dangle.
QCoro::Task<> RechargeViewModel::loadData(QPointer<RechargeViewModel> self)
{
    ProviderContainer &container = *self->container();
    // The server settings are then in memory for the phone check of an online payment.
    QCoro::Task<SystemSettings> settingsLoad = container.read(systemSettingsProvider)->settings();
    co_await std::move(settingsLoad);
    if (!isShown(self))
        co_return;

    const std::shared_ptr<WalletService> wallet = container.read(walletServiceProvider);
    // The three tasks are created before the first is awaited. A QCoro task starts running when it
    // is created, so the requests overlap instead of queuing one after another.
    QCoro::Task<ApiResponse<WalletSettings>> settingsReply = wallet->getWalletSettings();
    QCoro::Task<ApiResponse<QList<RechargeMethod>>> methodsReply = wallet->getRechargeMethods();
    QCoro::Task<ApiResponse<WalletService::RawObject>> optionsReply = wallet->getOnlinePayOptions();
    const ApiResponse<WalletSettings> settings = co_await std::move(settingsReply);
    const ApiResponse<QList<RechargeMethod>> methods = co_await std::move(methodsReply);
    const ApiResponse<WalletService::RawObject> options = co_await std::move(optionsReply);
    if (!isShown(self))
        co_return;

    // Each reply is applied on its own, so one that fails leaves only its own fields at their
    // defaults.
    if (settings.isSuccess() && settings.data())
        self->m_rechargeNotice = settings.data()->rechargeNotice;
    if (methods.isSuccess() && methods.data()) {
        self->m_methods = *methods.data();
        // The first method is preselected. With an empty list m_selected stays unset, and submit()
        // relies on that to tell "none offered" from "none chosen".
        if (!self->m_methods.isEmpty())
            self->m_selected = 0;
    }
    if (options.isSuccess() && options.data())
        self->m_options = OnlinePayOptions::read(*options.data());
    // Cleared whatever the replies were, so a failed load still ends the loading state. The single
    // signal comes after all fields are set, so bindings don't see a half-filled page.
    self->m_loading = false;
    Q_EMIT self->changed();
}

// Null when nothing is selected or the index is past the end. The pointer leads into m_methods, so
// it must not be kept across a wait or a change of that list.
const RechargeMethod *RechargeViewModel::selected() const
{
    return m_selected && *m_selected < m_methods.size() ? &m_methods.at(*m_selected) : nullptr;
}

QList<RechargeMethodRow> RechargeViewModel::methods() const
{
    QList<RechargeMethodRow> rows;
    for (qsizetype i = 0; i < m_methods.size(); ++i) {
        const RechargeMethod &method = m_methods.at(i);
        // An unset m_selected equals no index, so without a selection no row is marked.
        rows.append(RechargeMethodRow{int(i), method.name, method.remark.value_or(QString()),
                                      recharge_texts::methodIcon(method.type), m_selected == i});
    }
    return rows;
}

RechargeMethodRow RechargeViewModel::selectedMethod() const
{
    const RechargeMethod *method = selected();
    // Without a selection the row is a prompt with index -1, which selectMethod() would refuse.
    if (!method)
        return RechargeMethodRow{-1, QStringLiteral("请选择"), QString(), recharge_texts::methodIcon(QString()), false};
    return RechargeMethodRow{int(*m_selected), method->name, method->remark.value_or(QString()),
                             recharge_texts::methodIcon(method->type), true};
}

QString RechargeViewModel::paymentHeading() const
{
    const RechargeMethod *method = selected();
    return method ? method->name + QStringLiteral(" 收款信息") : QString();
}

QString RechargeViewModel::qrPicture() const
{
    const RechargeMethod *method = selected();
    // A missing URL and an empty one are treated alike, and a URL on a method of another type is
    // ignored.
    if (!method || method->type != QLatin1String("qrcode") || method->qrcodeUrl.value_or(QString()).isEmpty())
        return {};
    return ApiConfig::getMediaUrl(method->qrcodeUrl);
}

QList<LabelledValue> RechargeViewModel::accountRows() const
{
    const RechargeMethod *method = selected();
    if (!method || method->accountInfo.value_or(QString()).isEmpty())
        return {};
    return recharge_texts::accountRows(*method->accountInfo);
}

QString RechargeViewModel::limitLine() const
{
    const RechargeMethod *method = selected();
    return method ? recharge_texts::limitLine(*method) : QString();
}

QStringList RechargeViewModel::presetLabels() const
{
    QStringList labels;
    for (int preset : kPresets)
        labels.append(QStringLiteral("¥") + QString::number(preset));
    return labels;
}

// The typed text goes through the amount filter, so "12.345" is kept as "12.34". Only a non-empty
// result drops the chip: choosePreset() empties the field itself, and an empty text coming back
// from it must not undo the choice.
void RechargeViewModel::setAmountText(const QString &text)
{
    if (!setField(m_amountText, text, recharge_texts::allowedAmount(text), &RechargeViewModel::amountTextChanged))
        return;
    if (!m_amountText.isEmpty())
        m_presetIndex = -1;
    Q_EMIT changed();
}

// Stored as typed; the trimming happens in runSubmit() when the order is built.
void RechargeViewModel::setRemark(const QString &remark)
{
    if (m_remark == remark)
        return;
    m_remark = remark;
    Q_EMIT remarkChanged();
}

Money RechargeViewModel::amount() const
{
    // A chip wins over the text. Index 1 is 50, and 50 * 100 gives 5000 hundredths, that is
    // ¥50.00.
    if (m_presetIndex >= 0 && m_presetIndex < kPresets.size())
        return Money::fromHundredths(std::int64_t(kPresets.at(m_presetIndex)) * 100);
    // A text that gives no amount becomes zero, which canSubmit(), submit() and startOnlinePay()
    // all refuse.
    return Money::fromTyped(m_amountText).value_or(Money());
}

QString RechargeViewModel::onlinePayNote() const
{
    return QStringLiteral("直达官方收银台，适用于 ") + PlatformUtils::platformName() + QStringLiteral("；需已设置支付密码");
}

QString RechargeViewModel::proofPicture() const
{
    return m_proofImage ? ApiConfig::getMediaUrl(m_proofImage) : QString();
}

QString RechargeViewModel::balanceText() const
{
    // Before the page has a container, or while the wallet isn't loaded, the balance reads as
    // zero.
    const std::shared_ptr<WalletNotifier> wallet = container() ? m_wallet.get() : nullptr;
    const Money balance = wallet && wallet->state().wallet ? wallet->state().wallet->balance : Money();
    return QStringLiteral("当前余额 ¥") + balance.toText();
}

void RechargeViewModel::choosePreset(int index)
{
    if (index < 0 || index >= kPresets.size())
        return;
    // Set before the text is cleared and signalled, so a handler that reads amount() already gets
    // the new chip's value.
    m_presetIndex = index;
    if (!m_amountText.isEmpty()) {
        m_amountText.clear();
        Q_EMIT amountTextChanged();
    }
    Q_EMIT changed();
}

void RechargeViewModel::selectMethod(int index)
{
    if (index < 0 || index >= m_methods.size())
        return;
    Haptics::system().lightImpact();
    m_selected = index;
    Q_EMIT changed();
}

void RechargeViewModel::copy(const QString &text, const QString &label)
{
    if (!container())
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    Haptics::system().lightImpact();
    message(label + QStringLiteral(" 已复制"));
}

void RechargeViewModel::previewImage(const QString &url)
{
    if (!container() || m_closing || url.isEmpty())
        return;
    QCoro::Task<QVariant> shown = container()->read(appRouterProvider)->pushPage(
        QStringLiteral("RechargeImagePreviewPage"), {{QStringLiteral("url"), url}}, PageKind::SeeThroughFade, {},
        SeeThrough{kPreviewDim, true});
    startDetached(std::move(shown));
}

// Silent before the page has a container and once it is closing, so callers needn't check first.
void RechargeViewModel::message(const QString &text)
{
    if (container() && !m_closing)
        showWalletBar(*container(), text);
}

void RechargeViewModel::setSubmitting(bool submitting)
{
    if (m_submitting == submitting)
        return;
    m_submitting = submitting;
    Q_EMIT changed();
}

void RechargeViewModel::pickProofImage(const QUrl &file)
{
    // One upload at a time. An empty URL isn't a local file, so it stops here too.
    if (!container() || m_closing || m_uploading || !file.isLocalFile())
        return;
    // Raised before the task starts, so a second pick is refused until runProofUpload() lowers it.
    m_uploading = true;
    Q_EMIT changed();
    startDetached(runProofUpload(this, file.toLocalFile()));
}

QCoro::Task<> RechargeViewModel::runProofUpload(QPointer<RechargeViewModel> self, QString path)
{
    QCoro::Task<std::optional<QString>> uploading
        = uploadProofImage(self->container()->read(uploadServiceProvider), std::move(path));
    const std::optional<QString> reference = co_await std::move(uploading);
    if (!isShown(self))
        co_return;
    // A failed upload leaves an earlier screenshot in place, and that one still goes with the
    // order.
    if (reference)
        self->m_proofImage = reference;
    else
        self->message(QStringLiteral("上传失败"));
    self->m_uploading = false;
    Q_EMIT self->changed();
}

void RechargeViewModel::removeProof()
{
    if (!m_proofImage)
        return;
    m_proofImage.reset();
    Q_EMIT changed();
}

void RechargeViewModel::submit()
{
    if (!container() || m_closing)
        return;
    if (amount() <= Money()) {
        message(QStringLiteral("请输入充值金额"));
        return;
    }
    // Only for a list with nothing chosen from it; an empty list passes on to the message further
    // down.
    if (!m_methods.isEmpty() && !selected()) {
        message(QStringLiteral("请选择充值方式"));
        return;
    }
    if (m_submitting)
        return;
    setSubmitting(true);
    // After the check above, no selection means the method list is empty. The flag is lowered
    // again so the button doesn't stay off.
    if (!selected()) {
        setSubmitting(false);
        message(QStringLiteral("暂无可用充值方式，请联系管理员配置"));
        return;
    }
    startDetached(runSubmit(this));
}

// Expects submit() to have checked the selection and raised the submitting flag. The method
// reference points into the page's list, so it is used only to build the request, before the first
// wait.
QCoro::Task<> RechargeViewModel::runSubmit(QPointer<RechargeViewModel> self)
{
    const RechargeMethod &method = *self->selected();
    const std::shared_ptr<WalletService> wallet = self->container()->read(walletServiceProvider);
    QCoro::Task<ApiResponse<WalletService::RawObject>> ordering
        = wallet->createRechargeOrder(method.id, self->amount(), self->m_proofImage, self->m_remark.trimmed());
    const ApiResponse<WalletService::RawObject> reply = co_await std::move(ordering);
    if (!isShown(self))
        co_return;
    self->setSubmitting(false);
    // The amount, remark and screenshot are left as they were, so the user can try again.
    if (!reply.isSuccess()) {
        self->message(reply.message());
        co_return;
    }
    QCoro::Task<> showing = showSuccess(self);
    co_await std::move(showing);
}

QCoro::Task<> RechargeViewModel::showSuccess(QPointer<RechargeViewModel> self)
{
    QCoro::Task<bool> showing = showWalletDialog(self->container()->read(appDialogsProvider), kSuccessDialog, {}, false);
    // The page closes only when the dialog answers true, and only if it hasn't already gone while
    // the dialog was open.
    if (co_await std::move(showing) && isShown(self))
        self->close();
}

// Refuses silently, unlike submit(). The submitting flag isn't raised yet, because the phone check
// may end without an order.
void RechargeViewModel::startOnlinePay(const QString &channel)
{
    if (!container() || m_closing || m_submitting || amount() <= Money())
        return;
    startDetached(runOnlinePay(this, channel));
}

QCoro::Task<bool> RechargeViewModel::checkPhoneBinding(QPointer<RechargeViewModel> self)
{
    ProviderContainer &container = *self->container();
    const std::optional<SystemSettings> &settings = container.read(systemSettingsProvider)->state().settings;
    const std::shared_ptr<AuthService> auth = container.read(authServiceProvider);
    const std::optional<User> &user = auth->state().user;
    // Either source is enough: with the option off but the system setting on, a phone is still
    // required. Settings that aren't loaded count as not requiring one.
    const bool required = self->m_options.requirePhoneBind || (settings && settings->requirePhoneBind);
    // No user, no phone and a phone of spaces only all count as missing.
    const bool missing = !user || user->phone.value_or(QString()).trimmed().isEmpty();
    if (!required || !missing)
        co_return true;

    // Without a ready SMS service the dialog has only the cancel button, as binding couldn't be
    // completed.
    const bool smsReady = settings && settings->smsBindReady;
    QVariantList buttons{appDialogButton(QStringLiteral("取消"), "reject", "bindPhoneCancelButton")};
    if (smsReady)
        buttons.append(appDialogButton(QStringLiteral("去绑定"), "accept", "bindPhoneGoButton"));
    const QString text = smsReady ? QStringLiteral("根据系统设置，使用在线支付前需先绑定手机号。")
                                  : QStringLiteral("系统要求绑定手机号后才能在线支付，但短信服务未就绪，请联系管理员开启短信网关。");
    const std::shared_ptr<AppDialogs> dialogs = container.read(appDialogsProvider);
    const int dialog = dialogs->open(kAppDialogComponent, {{QStringLiteral("title"), QStringLiteral("需要绑定手机")},
                                                           {QStringLiteral("message"), text},
                                                           {QStringLiteral("buttons"), buttons}});
    if (dialog == 0)
        co_return false;
    QCoro::Task<int> answering = dialogs->result(dialog);
    const int answer = co_await std::move(answering);
    if (answer != kBindAnswer || !isShown(self))
        co_return false;
    QCoro::Task<QVariant> binding = container.read(appRouterProvider)->push(AppLocations::bindPhone());
    const QVariant bound = co_await std::move(binding);
    // The type is tested first because toBool() would also turn an integer 1 into true; only a
    // real boolean true refreshes the user.
    if (bound.typeId() == QMetaType::Bool && bound.toBool() && isShown(self)) {
        QCoro::Task<> refreshing = auth->getCurrentUser();
        co_await std::move(refreshing);
    }
    // Even after a successful binding the payment doesn't go on; the user has to start it again,
    // which repeats the check.
    co_return false;
}

QCoro::Task<> RechargeViewModel::runOnlinePay(QPointer<RechargeViewModel> self, QString channel)
{
    ProviderContainer *container = self->container();
    QCoro::Task<bool> checking = checkPhoneBinding(self);
    const bool goOn = co_await std::move(checking);
    if (!goOn || !isShown(self))
        co_return;
    // Tested again because the phone check can wait on a dialog, and meanwhile another order may
    // have started or the amount been cleared.
    if (self->m_submitting || self->amount() <= Money())
        co_return;
    self->setSubmitting(true);
    QCoro::Task<ApiResponse<WalletService::RawObject>> ordering
        = container->read(walletServiceProvider)->createOnlinePay(channel, self->amount());
    const ApiResponse<WalletService::RawObject> reply = co_await std::move(ordering);
    if (!isShown(self))
        co_return;
    self->setSubmitting(false);
    // A success without data is handled as a failure, since the launch needs the payload.
    if (!reply.isSuccess() || !reply.data()) {
        self->message(reply.message());
        co_return;
    }
    // The reload callback holds the wallet notifier itself rather than the page, so it still works
    // if the page is destroyed during the launch.
    const std::shared_ptr<WalletNotifier> wallet = self->m_wallet.get();
    std::function<bool()> shown = [self] { return isShown(self); };
    std::function<QCoro::Task<>()> reload = [wallet] { return wallet->loadWallet(true); };
    QCoro::Task<bool> launching = launchOnlinePayPayload(container, std::move(shown), *reply.data(), std::move(reload));
    const bool started = co_await std::move(launching);
    if (!started && isShown(self))
        self->message(QStringLiteral("支付发起失败"));
}

} // namespace lanmere
