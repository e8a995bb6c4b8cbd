#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <boost/json/object.hpp>

#include "core/state/diff_list_model.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "features/wallet/providers/wallet_provider.h"
#include "features/wallet/utils/recharge_order_rows.h"

namespace lanmere {

// The wallet home: the balance (which the user may hide for the visit), the three actions,
// the server's notice, up to three recharge orders under review or decided, and the security
// card. After the first frame it loads the wallet, the notice and, once the dismissed ids are
// read, the orders, none waiting for another; every failure is silent but a balance that never
// loaded, which says so rather than read as zero. An order swiped away stays hidden on later
// visits. The pull refreshes the wallet and the ledger's first page.
class WalletHomeViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool balanceVisible READ balanceVisible NOTIFY balanceChanged)
    // No wallet yet and one loading: the ring stands in for the amount.
    Q_PROPERTY(bool balanceLoading READ balanceLoading NOTIFY balanceChanged)
    Q_PROPERTY(QString balanceText READ balanceText NOTIFY balanceChanged)
    // Stands in for the amount when no wallet ever loaded and the last load failed.
    Q_PROPERTY(QString balanceFailure READ balanceFailure NOTIFY balanceChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    Q_PROPERTY(QAbstractItemModel *orders READ orders CONSTANT)
    Q_PROPERTY(QString payPasswordText READ payPasswordText NOTIFY balanceChanged)
    Q_PROPERTY(QString payPasswordTone READ payPasswordTone NOTIFY balanceChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
public:
    using OrderRows = DiffListModel<recharge_order_rows::Row>;
    static constexpr const char *kDismissedKey = "wallet_dismissed_order_ids";

    explicit WalletHomeViewModel(QObject *parent = nullptr);
    ~WalletHomeViewModel() override;

    bool balanceVisible() const { return m_balanceVisible; }
    bool balanceLoading() const;
    // "¥" and two decimals (0 without a wallet), or "¥****" while hidden.
    QString balanceText() const;
    QString balanceFailure() const;
    const QString &notice() const { return m_notice; }
    QAbstractItemModel *orders() { return &m_orderRows; }
    // "已设置" with a pay password, else "未设置" (also without a wallet).
    QString payPasswordText() const { return hasPayPassword() ? QStringLiteral("已设置") : QStringLiteral("未设置"); }
    QString payPasswordTone() const { return hasPayPassword() ? QStringLiteral("set") : QStringLiteral("unset"); }
    bool refreshing() const { return m_refreshing; }

    Q_INVOKABLE void toggleBalance();
    Q_INVOKABLE void openRecharge() { open("RechargePage", {}); }
    Q_INVOKABLE void openWithdraw() { open("WithdrawPage", {}); }
    Q_INVOKABLE void openTransactions() { open("TransactionListPage", {}); }
    // `_navigateToSetPayPassword` with the loaded wallet's flag.
    Q_INVOKABLE void openSetPayPassword();
    Q_INVOKABLE void showAbout();
    // `_dismissOrder`: hidden now and on every later visit.
    Q_INVOKABLE void dismissOrder(const QString &id);
    // The pull.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void balanceChanged();
    void noticeChanged();
    void refreshingChanged();

protected:
    void attach(ProviderContainer &container) override;
    void onFirstFrameShown() override;
    void onClosing() override { m_closing = true; }

private:
    static bool isShown(const QPointer<WalletHomeViewModel> &self) { return self && !self->m_closing; }
    static QCoro::Task<> loadSettings(QPointer<WalletHomeViewModel> self);
    static QCoro::Task<> loadDismissedThenOrders(QPointer<WalletHomeViewModel> self);
    static QCoro::Task<> runRefresh(QPointer<WalletHomeViewModel> self);
    bool hasPayPassword() const;
    void open(const char *page, QVariantMap inputs);
    void showOrders();

    StateFeed<WalletNotifier> m_wallet;
    OrderRows m_orderRows;
    bool m_balanceVisible = true;
    bool m_refreshing = false;
    bool m_closing = false;
    QString m_notice;
    QList<boost::json::object> m_orders;
    QStringList m_dismissed; // in the order the user dismissed them
};

} // namespace lanmere
