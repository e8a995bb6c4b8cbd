/*
 * Drives the wallet home from two sources: the shared wallet notifier, which supplies the balance
 * and the pay password flag, and the wallet service, asked directly for the notice and the
 * recharge orders. attach() follows the notifier, and the loads start once the first frame is
 * shown. The loads are static coroutines holding a QPointer, so after each wait they must check
 * that the page still exists before touching it. Orders live in m_orders, and showOrders() derives
 * the visible rows from them after a load or a dismissal.
 */
#include "features/wallet/pages/wallet_home_view_model.h"

#include "core/platform/haptics.h"
#include "core/platform/platform.h"
#include "core/platform/preferences.h"
#include "core/router/app_router.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/wallet/services/wallet_service.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

namespace {

const QUrl kWalletAboutDialog(QStringLiteral("qrc:/Lanmere/Wallet/pages/WalletAboutDialog.qml"));

using OrderRow = recharge_order_rows::Row;

QList<WalletHomeViewModel::OrderRows::Role> orderRoles()
{
    return {
        {"orderId", [](const OrderRow &row) { return QVariant(row.id); }},
        {"title", [](const OrderRow &row) { return QVariant(row.title); }},
        {"subtitle", [](const OrderRow &row) { return QVariant(row.subtitle); }},
        {"badge", [](const OrderRow &row) { return QVariant(row.badge); }},
        {"glyph", [](const OrderRow &row) { return QVariant(row.glyph); }},
        {"tone", [](const OrderRow &row) { return QVariant(row.tone); }},
    };
}

} // namespace

WalletHomeViewModel::WalletHomeViewModel(QObject *parent)
    : ViewModel(parent), m_orderRows([](const OrderRow &row) { return QStringLiteral("order_") + row.id; }, orderRoles())
{
}

WalletHomeViewModel::~WalletHomeViewModel() = default;

void WalletHomeViewModel::attach(ProviderContainer &container)
{
    m_wallet.follow(container, walletProvider, this, [this] { Q_EMIT balanceChanged(); });
}

void WalletHomeViewModel::onFirstFrameShown()
{
    if (!container())
        return;
    run(m_wallet->loadWallet(false), [] {});
    startDetached(loadSettings(this));
    startDetached(loadDismissedThenOrders(this));
}

bool WalletHomeViewModel::hasPayPassword() const
{
    const std::shared_ptr<WalletNotifier> wallet = container() ? m_wallet.get() : nullptr;
    return wallet && wallet->state().wallet && wallet->state().wallet->hasPayPassword;
}

bool WalletHomeViewModel::balanceLoading() const
{
    const std::shared_ptr<WalletNotifier> wallet = container() ? m_wallet.get() : nullptr;
    // With a wallet already loaded this stays false during a reload, so the known amount remains
    // on screen.
    return wallet && wallet->state().isLoading && !wallet->state().wallet;
}

QString WalletHomeViewModel::balanceText() const
{
    // The mask has a fixed width and so does not give away the size of the balance.
    if (!m_balanceVisible)
        return QStringLiteral("¥****");
    const std::shared_ptr<WalletNotifier> wallet = container() ? m_wallet.get() : nullptr;
    const Money balance = wallet && wallet->state().wallet ? wallet->state().wallet->balance : Money();
    return QStringLiteral("¥") + balance.toText();
}

QString WalletHomeViewModel::balanceFailure() const
{
    // Silence would show "¥0.00": a balance that never loaded read as an empty wallet.
    const std::shared_ptr<WalletNotifier> wallet = container() ? m_wallet.get() : nullptr;
    // A reload that fails after a wallet was loaded gives no text here, because the earlier
    // balance can still be shown.
    if (!wallet || wallet->state().wallet || wallet->state().isLoading || !wallet->state().error)
        return QString();
    return QStringLiteral("余额加载失败，下拉刷新重试");
}

QCoro::Task<> WalletHomeViewModel::loadSettings(QPointer<WalletHomeViewModel> self)
{
    // self and its container are used unchecked up to the first wait; onFirstFrameShown() tests
    // the container just before starting this.
    QCoro::Task<ApiResponse<WalletSettings>> asking = self->container()->read(walletServiceProvider)->getWalletSettings();
    const ApiResponse<WalletSettings> reply = co_await std::move(asking);
    // The page may have been destroyed or begun closing during the wait, so that is tested before
    // any member is written. A failed or empty reply leaves the notice as it was.
    if (!isShown(self) || !reply.isSuccess() || !reply.data())
        co_return;
    self->m_notice = reply.data()->walletNotice;
    Q_EMIT self->noticeChanged();
}

QCoro::Task<> WalletHomeViewModel::loadDismissedThenOrders(QPointer<WalletHomeViewModel> self)
{
    // Read before the orders are asked for, as the reply is filtered with this list.
    // dismissOrder() also writes the list back whole, so starting from an empty one would drop the
    // ids stored on earlier visits.
    if (const std::optional<QStringList> stored = Platform::preferences().getStringList(QLatin1String(kDismissedKey)))
        self->m_dismissed = *stored;
    QCoro::Task<ApiResponse<QList<boost::json::object>>> asking
        = self->container()->read(walletServiceProvider)->getRechargeOrders();
    const ApiResponse<QList<boost::json::object>> reply = co_await std::move(asking);
    if (!isShown(self) || !reply.isSuccess() || !reply.data())
        co_return;
    // Holds the undismissed orders in full and not just the rows shown, so that dismissing one can
    // let another take its place.
    self->m_orders.clear();
    for (const boost::json::object &order : *reply.data())
        if (!self->m_dismissed.contains(recharge_order_rows::orderId(order)))
            self->m_orders.append(order);
    self->showOrders();
}

void WalletHomeViewModel::showOrders()
{
    m_orderRows.setItems(recharge_order_rows::shownRows(m_orders));
}

void WalletHomeViewModel::toggleBalance()
{
    Haptics::system().lightImpact();
    m_balanceVisible = !m_balanceVisible;
    Q_EMIT balanceChanged();
}

void WalletHomeViewModel::open(const char *page, QVariantMap inputs)
{
    // A tap that arrives while the page is closing pushes nothing and gives no haptic.
    if (!container() || m_closing)
        return;
    Haptics::system().lightImpact();
    QCoro::Task<QVariant> shown = container()->read(appRouterProvider)->pushPage(QString::fromLatin1(page), std::move(inputs));
    // The pushed page's result is not used here, so nothing waits for it.
    startDetached(std::move(shown));
}

void WalletHomeViewModel::openSetPayPassword()
{
    open("SetPayPasswordPage", {{QStringLiteral("hasPayPassword"), hasPayPassword()}});
}

void WalletHomeViewModel::showAbout()
{
    if (!container() || m_closing)
        return;
    Haptics::system().lightImpact();
    container()->read(appDialogsProvider)->open(kWalletAboutDialog, {}, true);
}

void WalletHomeViewModel::dismissOrder(const QString &id)
{
    // An id is stored once even if the same order is dismissed twice.
    if (!m_dismissed.contains(id))
        m_dismissed.append(id);
    m_orders.removeIf([&id](const boost::json::object &order) { return recharge_order_rows::orderId(order) == id; });
    showOrders();
    // A failed write only means the order comes back on a later visit.
    Platform::preferences().setStringList(QLatin1String(kDismissedKey), m_dismissed);
}

void WalletHomeViewModel::refresh()
{
    // A second pull during a refresh is dropped, so a single runRefresh() is active at a time.
    if (!container() || m_closing || m_refreshing)
        return;
    // Raised before the task starts: a refresh that finished without suspending would lower the
    // flag inside startDetached(), and raising it afterwards would leave it stuck.
    m_refreshing = true;
    Q_EMIT refreshingChanged();
    startDetached(runRefresh(this));
}

QCoro::Task<> WalletHomeViewModel::runRefresh(QPointer<WalletHomeViewModel> self)
{
    // A reference of its own keeps the notifier alive through the wait even if the page goes.
    const std::shared_ptr<WalletNotifier> wallet = self->m_wallet.get();
    QCoro::Task<> refreshing = wallet->refresh();
    co_await std::move(refreshing);
    // Tests existence alone, not isShown(), so the flag is lowered on a closing page too.
    if (!self)
        co_return;
    self->m_refreshing = false;
    Q_EMIT self->refreshingChanged();
}

} // namespace lanmere
