#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <boost/json/object.hpp>

#include <optional>

#include "core/ui/view_model.h"
#include "core/utils/scheduler.h"
#include "features/wallet/pages/labelled_value.h"

namespace lanmere {

// The result of an online payment: loads the order named by the route's "out_trade_no" after
// the first frame, polls it every 3 s until it is paid, then counts 3, 2, 1 and goes to the
// transaction list. Loads may overlap (the poll, "刷新状态"): a reply lands only while no load
// started after it has landed, so a late "pending" cannot take back a "paid"; one asked for
// right after another waits out the REST client's window instead of being refused. Both timers run
// on the container's scheduler and stop with the page. `busy` is the visible load, `error`
// the last load's failure.
class PaymentResultViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString outTradeNo READ outTradeNo WRITE setOutTradeNo NOTIFY outTradeNoChanged)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(bool paid READ paid NOTIFY changed)
    Q_PROPERTY(QString statusIcon READ statusIcon NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    // "3 秒后自动跳转到交易记录" while a paid order counts down; empty otherwise.
    Q_PROPERTY(QString countdownLine READ countdownLine NOTIFY changed)
    Q_PROPERTY(bool hasOrder READ hasOrder NOTIFY changed)
    Q_PROPERTY(QList<lanmere::LabelledValue> infoRows READ infoRows NOTIFY changed)
    Q_PROPERTY(QString transactionsLabel READ transactionsLabel NOTIFY changed)
    Q_PROPERTY(QString transactionsIcon READ transactionsIcon NOTIFY changed)
    Q_PROPERTY(QString doneLabel READ doneLabel NOTIFY changed)
public:
    static constexpr Scheduler::Duration kPollInterval{3000};
    static constexpr Scheduler::Duration kRedirectTick{1000};
    static constexpr int kCountdown = 3;

    explicit PaymentResultViewModel(QObject *parent = nullptr);
    ~PaymentResultViewModel() override;

    const QString &outTradeNo() const { return m_outTradeNo; }
    // Trimmed.
    void setOutTradeNo(const QString &outTradeNo);
    QString status() const;
    bool paid() const { return status() == QLatin1String("paid"); }
    QString statusIcon() const;
    QString title() const;
    QString description() const;
    QString countdownLine() const;
    bool hasOrder() const { return m_order.has_value(); }
    QList<LabelledValue> infoRows() const;
    QString transactionsLabel() const;
    QString transactionsIcon() const;
    QString doneLabel() const;
    int countdown() const { return m_countdown; }
    bool polling() const { return m_pollTimer != 0; }
    bool redirecting() const { return m_redirectTimer != 0; }

    // "刷新状态": a visible load.
    Q_INVOKABLE void refresh() { loadOrder(true); }
    Q_INVOKABLE void openTransactions();
    Q_INVOKABLE void backToWallet();

Q_SIGNALS:
    void outTradeNoChanged();
    void changed();

protected:
    void attach(ProviderContainer &) override {}
    void onFirstFrameShown() override { loadOrder(true); }
    void onClosing() override;

private:
    static QCoro::Task<> runLoad(QPointer<PaymentResultViewModel> self, quint64 load);
    void loadOrder(bool initial);
    void startPolling();
    void pollTick();
    void startSuccessRedirect();
    void redirectTick();
    void stopTimers();
    void go(const QString &location);
    Scheduler &scheduler() const;

    QString m_outTradeNo;
    std::optional<boost::json::object> m_order;
    int m_countdown = kCountdown;
    Scheduler::TimerId m_pollTimer = 0;
    Scheduler::TimerId m_redirectTimer = 0;
    bool m_pollingOver = false;
    bool m_closing = false;
    quint64 m_loadsStarted = 0;
    quint64 m_loadLanded = 0;
};

} // namespace lanmere
