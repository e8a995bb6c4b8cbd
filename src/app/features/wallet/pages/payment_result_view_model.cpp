/*
 * Follows one payment order until it is paid and then leaves the page. The first frame, a refresh
 * or a poll tick calls loadOrder, which starts a detached runLoad; its reply stores the order or
 * an error, and an unpaid order starts polling while a paid one starts the countdown. Both timers
 * are one-shot and armed again by their own ticks, with id 0 meaning that none is pending. The
 * display getters compute their texts from the stored order and error, so a change to either must
 * be followed by changed().
 */
#include "features/wallet/pages/payment_result_view_model.h"

#include "core/router/app_locations.h"
#include "core/router/app_router.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/wallet/pages/payment_result_texts.h"
#include "features/wallet/providers/wallet_provider.h"
#include "features/wallet/services/wallet_service.h"

namespace lanmere {

namespace {
const QString kNoOrderNumber = QStringLiteral("缺少订单号，请返回钱包查看交易记录");
const QString kQueryFailed = QStringLiteral("订单查询失败");
} // namespace

PaymentResultViewModel::PaymentResultViewModel(QObject *parent) : ViewModel(parent)
{
    // Busy from construction, because the first load waits for the first frame and there is
    // neither an order nor an error to show until then.
    setBusy(true);
}

PaymentResultViewModel::~PaymentResultViewModel()
{
    // The timer callbacks capture a bare this, so they must be cancelled before the object goes.
    stopTimers();
}

void PaymentResultViewModel::setOutTradeNo(const QString &outTradeNo)
{
    const QString trimmed = outTradeNo.trimmed();
    if (m_outTradeNo == trimmed)
        return;
    m_outTradeNo = trimmed;
    Q_EMIT outTradeNoChanged();
}

Scheduler &PaymentResultViewModel::scheduler() const
{
    return container()->scheduler();
}

void PaymentResultViewModel::onClosing()
{
    m_closing = true;
    stopTimers();
}

void PaymentResultViewModel::stopTimers()
{
    // The destructor also comes through here, and scheduler() dereferences the container.
    if (!container())
        return;
    scheduler().cancel(m_pollTimer);
    scheduler().cancel(m_redirectTimer);
    m_pollTimer = 0;
    m_redirectTimer = 0;
}

QString PaymentResultViewModel::status() const
{
    return m_order ? payment_result_texts::statusOf(*m_order) : QString();
}

QString PaymentResultViewModel::statusIcon() const
{
    return payment_result_texts::statusMeta(status()).icon;
}

QString PaymentResultViewModel::title() const
{
    // An error outranks the status: a failed reload keeps the earlier order, so its rows can stand
    // under this title.
    return error().isEmpty() ? payment_result_texts::statusMeta(status()).title : QStringLiteral("暂时无法确认支付结果");
}

QString PaymentResultViewModel::description() const
{
    return error().isEmpty() ? payment_result_texts::statusMeta(status()).description : error();
}

QString PaymentResultViewModel::countdownLine() const
{
    if (!error().isEmpty() || !paid())
        return {};
    return QString::number(m_countdown) + QStringLiteral(" 秒后自动跳转到交易记录");
}

QList<LabelledValue> PaymentResultViewModel::infoRows() const
{
    if (!m_order)
        return {};
    using namespace payment_result_texts;
    QList<LabelledValue> rows{
        {QStringLiteral("订单号"), m_outTradeNo},
        {QStringLiteral("支付方式"), channelLabel(*m_order)},
        {QStringLiteral("充值金额"), amountLabel(*m_order)},
        {QStringLiteral("创建时间"), timeLabel(*m_order, "created_at")},
    };
    const QString paidAt = timeLabel(*m_order, "paid_at");
    // "-" is timeLabel's answer for a missing time, so an order without a payment time gets no
    // such row.
    if (paidAt != QLatin1String("-"))
        rows.append({QStringLiteral("支付时间"), paidAt});
    rows.append({QStringLiteral("当前状态"), statusMeta(status()).title});
    return rows;
}

QString PaymentResultViewModel::transactionsLabel() const
{
    return paid() ? QStringLiteral("立即查看交易记录") : QStringLiteral("查看交易记录");
}

QString PaymentResultViewModel::transactionsIcon() const
{
    return paid() ? QStringLiteral("receipt_long") : QStringLiteral("refresh");
}

QString PaymentResultViewModel::doneLabel() const
{
    return paid() ? QStringLiteral("完成") : QStringLiteral("返回钱包");
}

void PaymentResultViewModel::go(const QString &location)
{
    if (container() && !m_closing)
        container()->read(appRouterProvider)->go(location);
}

void PaymentResultViewModel::openTransactions()
{
    go(AppLocations::walletTransactions());
}

void PaymentResultViewModel::backToWallet()
{
    go(AppLocations::wallet());
}

void PaymentResultViewModel::loadOrder(bool initial)
{
    if (!container() || m_closing)
        return;
    if (m_outTradeNo.isEmpty()) {
        setBusy(false);
        setError(kNoOrderNumber);
        Q_EMIT changed();
        return;
    }
    // A poll skips this, so it leaves busy and the error as they are until its reply lands.
    if (initial) {
        setBusy(true);
        setError({});
        Q_EMIT changed();
    }
    // Numbers loads 1, 2, 3 in starting order, which runLoad uses to rank their replies.
    startDetached(runLoad(this, ++m_loadsStarted));
}

// Static with a QPointer, since the page may be destroyed while the request is out; self must be
// tested again after the await.
QCoro::Task<> PaymentResultViewModel::runLoad(QPointer<PaymentResultViewModel> self, quint64 load)
{
    const std::shared_ptr<WalletService> wallet = self->container()->read(walletServiceProvider);
    QCoro::Task<ApiResponse<WalletService::RawObject>> asking = wallet->getOnlinePayOrder(self->m_outTradeNo, GetThrottle::WaitOut);
    const ApiResponse<WalletService::RawObject> reply = co_await std::move(asking);
    // With loads 1 and 2 out, if 2 lands first then m_loadLanded is 2 and reply 1 is dropped, as 1
    // < 2. If 1 lands first, both are applied.
    if (!self || self->m_closing || load < self->m_loadLanded)
        co_return;
    self->m_loadLanded = load;
    // A failure keeps the last order and leaves the timers alone, so a running poll goes on.
    if (!reply.isSuccess() || !reply.data()) {
        self->setBusy(false);
        self->setError(reply.message().isEmpty() ? kQueryFailed : reply.message());
        Q_EMIT self->changed();
        co_return;
    }
    self->setBusy(false);
    self->setError({});
    self->m_order = *reply.data();
    Q_EMIT self->changed();

    if (self->paid()) {
        self->scheduler().cancel(self->m_pollTimer);
        self->m_pollTimer = 0;
        // Keeps startPolling from arming the timer again, even if a later reply is not paid.
        self->m_pollingOver = true;
        self->startSuccessRedirect();
        // The countdown is already running, so it does not wait for the wallet. Nothing after this
        // await touches self, which may be gone by then.
        QCoro::Task<> reloading = self->container()->read(walletProvider)->loadWallet(true);
        co_await std::move(reloading);
        co_return;
    }
    // A newer reply that is not paid calls off a pending redirect and puts the countdown back to
    // 3.
    self->scheduler().cancel(self->m_redirectTimer);
    self->m_redirectTimer = 0;
    if (self->m_countdown != kCountdown) {
        self->m_countdown = kCountdown;
        Q_EMIT self->changed();
    }
    self->startPolling();
}

void PaymentResultViewModel::startPolling()
{
    if (m_pollTimer != 0 || m_pollingOver)
        return;
    m_pollTimer = scheduler().schedule(kPollInterval, [this] { pollTick(); });
}

void PaymentResultViewModel::pollTick()
{
    // This timer has fired, so its id is cleared first; polling() would otherwise report it as
    // pending.
    m_pollTimer = 0;
    if (m_closing)
        return;
    if (paid()) {
        m_pollingOver = true;
        return;
    }
    // The next tick does not wait for this load.
    m_pollTimer = scheduler().schedule(kPollInterval, [this] { pollTick(); });
    loadOrder(false);
}

void PaymentResultViewModel::startSuccessRedirect()
{
    // A second paid reply during the countdown does not start it over.
    if (m_redirectTimer != 0)
        return;
    m_countdown = kCountdown;
    Q_EMIT changed();
    m_redirectTimer = scheduler().schedule(kRedirectTick, [this] { redirectTick(); });
}

void PaymentResultViewModel::redirectTick()
{
    m_redirectTimer = 0;
    if (m_closing)
        return;
    // Shows 3 at once, 2 after one second and 1 after two; the third tick finds 1 and navigates,
    // so 0 is never shown.
    if (m_countdown > 1) {
        --m_countdown;
        Q_EMIT changed();
        m_redirectTimer = scheduler().schedule(kRedirectTick, [this] { redirectTick(); });
        return;
    }
    go(AppLocations::walletTransactions());
}

} // namespace lanmere
