/*
 * Carries an online payment from the server's payload to the user's confirmation, as a chain of
 * coroutines. launchOnlinePayPayload() picks one way to pay, waits for its dialog if it has one,
 * and then runs the confirmation. Each dialog with live buttons gets an OnlinePayLaunchActions
 * object, owned by the coroutine that opened it and kept until the dialog has closed. The
 * container is held as a plain pointer and used after suspensions, so it must outlive the whole
 * chain.
 */
#include "features/wallet/utils/online_pay_launch.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QUrl>

#include <boost/json/value.hpp>

#include <memory>

#include "core/platform/platform.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "core/utils/json/json_write.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/utils/url_launcher.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

namespace {

const QUrl kQrDialog(QStringLiteral("qrc:/Lanmere/Wallet/utils/OnlinePayQrDialog.qml"));
const QUrl kConfirmDialog(QStringLiteral("qrc:/Lanmere/Wallet/utils/OnlinePayConfirmDialog.qml"));
constexpr int kJsonIndent = 2;
// The result the confirmation closes with after `onPaid`; pollPaidDialog() waits for the closing
// but does not read the value.
constexpr int kPaidAnswer = 1;

// A text member, empty when absent or not a text.
QString textOf(const boost::json::object &payload, std::string_view key)
{
    const boost::json::value *value = payload.if_contains(key);
    if (!value || !value->is_string())
        return {};
    return QString::fromUtf8(value->get_string().data(), qsizetype(value->get_string().size()));
}

// Opens the address in the system browser. Only an http(s) address with a host leaves the
// client; another one, like one the system cannot open, is dropped silently, as the
// confirmation still follows.
void openExternal(const QUrl &url)
{
    Platform::urlLauncher().openWebUrl(url);
}

void showCopied(ProviderContainer &container, const QString &text)
{
    PlainSnackBar bar;
    bar.text = text;
    bar.form = SnackBarForm::bottomEdge;
    container.read(appSnackBarProvider)->showPlain(std::move(bar));
}

void copy(ProviderContainer &container, const QString &text, const QString &message)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    showCopied(container, message);
}

// Takes the code by value, as the coroutine's frame must keep its own copy across the wait. The
// frame also owns the actions object, which the dialog knows only as a bare QObject pointer.
QCoro::Task<> showQrDialog(ProviderContainer *container, QString code)
{
    const std::shared_ptr<AppDialogs> dialogs = container->read(appDialogsProvider);
    auto actions = std::make_unique<OnlinePayLaunchActions>(*container, code);
    const int dialog = dialogs->open(kQrDialog, {{QStringLiteral("code"), code},
                                                 {QStringLiteral("actions"), QVariant::fromValue<QObject *>(actions.get())}});
    // 0 means no dialog opened, so there is no closing to wait for and the unique_ptr frees the
    // actions on return.
    if (dialog == 0)
        co_return;
    QCoro::Task<int> closing = dialogs->result(dialog);
    co_await std::move(closing);
    // The dialog's view may still read it until it is gone.
    actions.release()->deleteLater();
}

QCoro::Task<> showAppPayDialog(ProviderContainer *container, boost::json::object payload)
{
    const QString orderString = textOf(payload, "alipay_order_string");
    // Points into `payload`, which this coroutine holds by value, so it is still valid when the
    // answer arrives and the JSON is written out.
    const boost::json::value *wechatApp = payload.if_contains("wechat_app");
    const bool hasWechatApp = wechatApp && !wechatApp->is_null();
    // Stricter than the test above: an empty object, or a value that is not an object, still
    // brings up the WeChat notice but has nothing worth copying, so it gets no button.
    const bool copiesWechat = wechatApp && wechatApp->is_object() && !wechatApp->get_object().empty();

    QString notice;
    // When both kinds of parameters are present the notice speaks of Alipay only, while the
    // buttons below offer both copies.
    if (!orderString.isEmpty())
        notice = QStringLiteral("已生成支付宝 App 支付订单串（alipay_order_string）。桌面端需接入支付宝 App 支付库"
                                "（或支付宝官方 SDK），传入该订单串后才能拉起支付宝客户端。");
    else if (hasWechatApp)
        notice = QStringLiteral("已生成微信 App 支付参数（wechat_app）。桌面端需接入微信 SDK 并调用其 App 支付接口"
                                "才能拉起微信。");
    else
        notice = QStringLiteral("无法识别支付参数，请检查后端配置。");

    enum class Action { CopyWechat, CopyAlipay, Done };
    QVariantList buttons;
    // Runs parallel to `buttons`: the answer is a button's position, and the positions shift with
    // the payload. With only an Alipay string the lists are copy, done, so 0 copies the string and
    // 1 closes; with both, 0 is the WeChat copy. A new button needs its action appended at the
    // same place.
    QList<Action> actions;
    if (copiesWechat) {
        buttons.append(appDialogButton(QStringLiteral("复制微信 JSON"), "accept", "copyWechatJsonButton"));
        actions.append(Action::CopyWechat);
    }
    if (!orderString.isEmpty()) {
        buttons.append(appDialogButton(QStringLiteral("复制支付宝串"), "accept", "copyAlipayButton"));
        actions.append(Action::CopyAlipay);
    }
    buttons.append(appDialogButton(QStringLiteral("知道了"), "reject", "appPayDoneButton"));
    actions.append(Action::Done);

    const std::shared_ptr<AppDialogs> dialogs = container->read(appDialogsProvider);
    const int dialog = dialogs->open(kAppDialogComponent, {{QStringLiteral("title"), QStringLiteral("调起 App 支付")},
                                                           {QStringLiteral("message"), notice},
                                                           {QStringLiteral("buttons"), buttons}});
    if (dialog == 0)
        co_return;
    QCoro::Task<int> answering = dialogs->result(dialog);
    const int answer = co_await std::move(answering);
    // An answer that is no button's position copies nothing; the test also keeps at() within the
    // list.
    if (answer < 0 || answer >= actions.size())
        co_return;
    if (actions.at(answer) == Action::CopyWechat)
        copy(*container, json::writeIndented(*wechatApp, kJsonIndent), QStringLiteral("已复制微信 App 支付参数 JSON"));
    else if (actions.at(answer) == Action::CopyAlipay)
        copy(*container, orderString, QStringLiteral("已复制支付宝 orderString"));
}

// Runs detached from pollPaidDialog(), so it holds its own share of `dialogs` and only a weak
// pointer to the actions: the dialog can close and its actions be deleted while `onPaid` is still
// running.
QCoro::Task<> confirmPaid(QPointer<OnlinePayLaunchActions> confirmation, std::shared_ptr<AppDialogs> dialogs, int dialog,
                          std::function<QCoro::Task<>()> onPaid)
{
    // `onPaid` stays in this frame until the task ends, which matters when it is a coroutine
    // lambda, whose captures live in the function object.
    QCoro::Task<> paying = onPaid();
    co_await std::move(paying);
    if (confirmation)
        dialogs->close(dialog, kPaidAnswer);
}

// The confirmation, only for a payload that names its order: "我已完成支付" runs `onPaid` and
// closes the dialog once it has ended; "稍后" closes it at once.
QCoro::Task<> pollPaidDialog(ProviderContainer *container, boost::json::object payload,
                             std::function<QCoro::Task<>()> onPaid)
{
    if (textOf(payload, "out_trade_no").isEmpty())
        co_return;
    const std::shared_ptr<AppDialogs> dialogs = container->read(appDialogsProvider);
    auto actions = std::make_unique<OnlinePayLaunchActions>(*container, QString());
    // The trailing false makes the dialog not dismissible.
    const int dialog = dialogs->open(kConfirmDialog, {{QStringLiteral("actions"), QVariant::fromValue<QObject *>(actions.get())}},
                                     false);
    if (dialog == 0)
        co_return;
    OnlinePayLaunchActions *confirmation = actions.get();
    // The actions object is both sender and context, so the connection, with the copies its lambda
    // holds, goes when that object is deleted.
    QObject::connect(confirmation, &OnlinePayLaunchActions::paidConfirmed, confirmation, [confirmation, dialogs, dialog, onPaid] {
        // A second press while `onPaid` runs is ignored, so it is not started twice. The flag is
        // not reset afterwards, as the dialog is then closed.
        if (confirmation->confirming())
            return;
        confirmation->setConfirming(true);
        startDetached(confirmPaid(confirmation, dialogs, dialog, onPaid));
    });
    QCoro::Task<int> closing = dialogs->result(dialog);
    co_await std::move(closing);
    // Deleted later for the same reason as in showQrDialog(). From then on the weak pointer in
    // confirmPaid() is null and its close is skipped.
    actions.release()->deleteLater();
}

} // namespace

OnlinePayLaunchActions::OnlinePayLaunchActions(ProviderContainer &container, QString code)
    : m_container(container), m_code(std::move(code))
{
}

// Signals only a real change, after the new value is stored, so a binding that reads confirming()
// in response sees it.
void OnlinePayLaunchActions::setConfirming(bool confirming)
{
    if (m_confirming == confirming)
        return;
    m_confirming = confirming;
    Q_EMIT confirmingChanged();
}

void OnlinePayLaunchActions::copyCode()
{
    copy(m_container, m_code, QStringLiteral("已复制码内容"));
}

QCoro::Task<bool> launchOnlinePayPayload(ProviderContainer *container, std::function<bool()> contextShown,
                                         boost::json::object payload, std::function<QCoro::Task<>()> onPaid)
{
    bool opened = false;
    for (const char *key : {"wechat_h5_url", "alipay_pay_url"}) {
        const QString address = textOf(payload, key);
        if (address.isEmpty())
            continue;
        // Strict mode refuses what the default mode would repair, such as a space in the address.
        // A bad address ends the launch at once: a malformed WeChat address is not followed by a
        // try of the Alipay one.
        const QUrl url(address, QUrl::StrictMode);
        if (!url.isValid())
            co_return false;
        openExternal(url);
        // Set whether or not a browser came up, so the code and app-payment dialogs are skipped
        // and the confirmation comes next.
        opened = true;
        break;
    }
    if (!opened) {
        QString code = textOf(payload, "wechat_code_url");
        if (code.isEmpty())
            code = textOf(payload, "alipay_qr_code");
        if (!code.isEmpty()) {
            // Asked afresh before each dialog, since the page can go away while an earlier one is
            // awaited.
            if (contextShown()) {
                QCoro::Task<> showing = showQrDialog(container, code);
                co_await std::move(showing);
            }
        } else if (contextShown()) {
            // Copied here, as the confirmation below still needs the payload; there it is moved,
            // being the last use.
            QCoro::Task<> showing = showAppPayDialog(container, payload);
            co_await std::move(showing);
        }
    }
    if (contextShown()) {
        QCoro::Task<> confirming = pollPaidDialog(container, std::move(payload), std::move(onPaid));
        co_await std::move(confirming);
    }
    // Says that the launch went through, not that the user paid: it is also the result when the
    // page has gone or the confirmation was put off.
    co_return true;
}

} // namespace lanmere
