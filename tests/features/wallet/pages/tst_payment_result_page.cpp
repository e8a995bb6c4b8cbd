/*
 * Drives the payment result page against scripted order replies and a manual clock, checking its
 * status texts, its 3-second poll, the countdown after payment and the move to the transactions. A
 * page test scripts the order route, opens the page through ResultFixture and then steps time with
 * advance(), which also lets the page settle. Replies have to be scripted before the step that
 * triggers their request. The label tests need no page: they call the text functions directly on
 * parsed orders.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "core/utils/json/json_parse.h"
#include "features/wallet/pages/payment_result_texts.h"
#include "features/wallet/pages/payment_result_view_model.h"
#include "features/wallet/pages/wallet_page_fixture.h"
#include "support/zone_scope.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// Ends in the number that open() passes by default; the two have to match for the scripted replies
// to reach the page.
const QString kOrder = QStringLiteral("/api/v1/wallet/online-pay/order/T100");

// Builds an order that differs by status alone. "paid_at" stays empty even for "paid", so the
// status by itself has to start the countdown.
FakeReply order(const char *status)
{
    return FakeReply::jsonText(QStringLiteral(R"({"code":0,"data":{"out_trade_no":"T100","status":"%1","channel":"alipay",)"
                                              R"("amount":100,"created_at":"2026-03-01T08:00:00Z","paid_at":""}})")
                                   .arg(QLatin1String(status))
                                   .toStdString());
}

// The result page pushed over the wallet for `outTradeNo`, on the manual clock.
struct ResultFixture : WalletPageFixture
{
    // Goes to "/wallet" first so that the result page has a page beneath it. The pushed page
    // leaves location() at "/wallet", which is how tests tell whether the redirect to
    // "/wallet/transactions" has happened. The inputs go to the router and to the loaded QML
    // alike.
    bool open(const QString &outTradeNo = QStringLiteral("T100"))
    {
        router->go(QStringLiteral("/wallet"));
        const QVariantMap inputs{{QStringLiteral("outTradeNo"), outTradeNo}};
        result = started(router->pushPage(QStringLiteral("PaymentResultPage"), inputs));
        if (!screen.load(QStringLiteral("Lanmere.Wallet"), QStringLiteral("PaymentResultPage"), inputs))
            return false;
        screen.settle();
        model = screen.find<PaymentResultViewModel>(QStringLiteral("paymentResultViewModel"));
        return model != nullptr;
    }
    // Settles after moving the clock, so a check right after it sees the reply to a poll that fell
    // due in the step.
    void advance(std::chrono::milliseconds by)
    {
        screen.clock.advance(by);
        screen.settle();
    }
    int orderRequests() const { return screen.backend.requestCount(kOrder); }

    PaymentResultViewModel *model = nullptr;
};

} // namespace

// The page tests build a new fixture for each data row or round, so clock, router and recorded
// requests don't carry over.
class TestPaymentResultPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void missingOrderNumberNeverPolls_data();
    void missingOrderNumberNeverPolls();
    void pendingThenPaidCountsDownToTransactions();
    void paidOnTheFirstLoadRedirects();
    void unpaidStatusesKeepPolling_data();
    void unpaidStatusesKeepPolling();
    void overlappingLoadsLandInOrder();
    void failedQueryKeepsTheLastOrder();
    void leavingStopsPollAndCountdown();
    void labelsReadTheOrder_data();
    void labelsReadTheOrder();
};

void TestPaymentResultPage::missingOrderNumberNeverPolls_data()
{
    QTest::addColumn<QString>("outTradeNo");
    QTest::newRow("none") << "";
    // A number made of blanks counts as missing, just like an empty one.
    QTest::newRow("blanks") << "   ";
}

void TestPaymentResultPage::missingOrderNumberNeverPolls()
{
    QFETCH(QString, outTradeNo);
    ResultFixture f;
    QVERIFY(f.open(outTradeNo));
    QCOMPARE(f.shown("statusTitle"), QStringLiteral("暂时无法确认支付结果"));
    QCOMPARE(f.shown("statusDescription"), QStringLiteral("缺少订单号，请返回钱包查看交易记录"));
    QVERIFY(!f.visible("orderInfo"));
    QVERIFY(!f.visible("countdownLine"));
    // Ten seconds would hold three polls. The check below uses the path without a number, since
    // there is none to complete it.
    f.advance(10s);
    QVERIFY(f.screen.backend.expectNoRequest(QStringLiteral("/api/v1/wallet/online-pay/order/")));
    QVERIFY(!f.model->polling());
    // Both rows show the same texts, so one picture covers them.
    if (outTradeNo.isEmpty())
        f.screen.grabBothThemes(QStringLiteral("payment_result_error"));
    QVERIFY(f.screen.unnamedFocusables().isEmpty());
    const QStringList order = f.screen.tabOrder(f.screen.find(QStringLiteral("transactionsButton")));
    // indexOf() gives -1 for an absent name, so a missing done button fails this check too.
    QVERIFY(order.indexOf(QStringLiteral("doneButton")) > order.indexOf(QStringLiteral("refreshButton")));
}

void TestPaymentResultPage::pendingThenPaidCountsDownToTransactions()
{
    ResultFixture f;
    // Needed because the paid reply makes the page reload the wallet.
    f.answerWallet("10");
    // Requests take these replies in turn: the load on opening reads "pending", the first poll
    // "paid".
    f.screen.backend.setRoute("GET", kOrder, QList<FakeReply>{order("pending"), order("paid")});
    QVERIFY(f.open());
    QCOMPARE(f.shown("statusTitle"), QStringLiteral("支付处理中"));
    QCOMPARE(f.shown("transactionsButton"), QStringLiteral("查看交易记录"));
    QCOMPARE(f.shown("doneButton"), QStringLiteral("返回钱包"));
    QVERIFY(!f.visible("countdownLine"));
    f.screen.grabBothThemes(QStringLiteral("payment_result_pending"));
    // Pins the interval to the millisecond: at 2999 ms there is still one request, at 3000 ms the
    // second goes out.
    f.advance(2999ms);
    QCOMPARE(f.orderRequests(), 1);
    f.advance(1ms);
    QCOMPARE(f.orderRequests(), 2);
    QCOMPARE(f.shown("statusDescription"), QStringLiteral("充值金额已到账，3 秒后将自动跳转到交易记录。"));
    QCOMPARE(f.shown("countdownLine"), QStringLiteral("3 秒后自动跳转到交易记录"));
    QCOMPARE(f.shown("transactionsButton"), QStringLiteral("立即查看交易记录"));
    QCOMPARE(f.shown("doneButton"), QStringLiteral("完成"));
    // The wallet reloads silently.
    QCOMPARE(f.screen.backend.requestCount(f.api("/wallet")), 1);
    QVERIFY(!f.screen.container.read(walletProvider)->state().isLoading);
    f.screen.grabBothThemes(QStringLiteral("payment_result_paid"));
    f.advance(1s);
    QCOMPARE(f.shown("countdownLine"), QStringLiteral("2 秒后自动跳转到交易记录"));
    f.advance(1s);
    QCOMPARE(f.shown("countdownLine"), QStringLiteral("1 秒后自动跳转到交易记录"));
    // After two of the three seconds the page is still in place; the third tick redirects.
    QCOMPARE(f.router->location(), QStringLiteral("/wallet"));
    f.advance(1s);
    QCOMPARE(f.router->location(), QStringLiteral("/wallet/transactions"));
    QCOMPARE(f.orderRequests(), 2); // no poll after "paid"
}

// A paid order starts the countdown from the load on opening too, without a poll in between, so
// the request count stays at 1.
void TestPaymentResultPage::paidOnTheFirstLoadRedirects()
{
    ResultFixture f;
    f.screen.backend.setRoute("GET", kOrder, order("paid"));
    QVERIFY(f.open());
    QCOMPARE(f.shown("countdownLine"), QStringLiteral("3 秒后自动跳转到交易记录"));
    QVERIFY(!f.model->polling());
    f.advance(2s);
    QVERIFY(f.router->location() != QStringLiteral("/wallet/transactions"));
    f.advance(1s);
    QCOMPARE(f.router->location(), QStringLiteral("/wallet/transactions"));
    QCOMPARE(f.orderRequests(), 1);
}

void TestPaymentResultPage::unpaidStatusesKeepPolling_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("title");
    QTest::newRow("closed") << "closed" << "订单已关闭";
    QTest::newRow("failed") << "failed" << "支付失败";
    // A status the page has no text for reads as still processing, not as an error.
    QTest::newRow("unknown") << "refunding" << "支付处理中";
}

void TestPaymentResultPage::unpaidStatusesKeepPolling()
{
    QFETCH(QString, status);
    QFETCH(QString, title);
    ResultFixture f;
    f.screen.backend.setRoute("GET", kOrder, order(status.toLatin1().constData()));
    QVERIFY(f.open());
    QCOMPARE(f.shown("statusTitle"), title);
    QCOMPARE(f.shown("orderInfoValue4"), title); // no "支付时间" for an empty "paid_at"
    f.screen.grabBothThemes(QStringLiteral("payment_result_") + status);
    // The load on opening is request 1, so the three steps of 3 s bring the count to 2, 3 and 4.
    // None of these statuses stops the poll or redirects.
    for (int polls = 2; polls <= 4; ++polls) {
        f.advance(3s);
        QCOMPARE(f.orderRequests(), polls);
    }
    QCOMPARE(f.router->location(), QStringLiteral("/wallet"));
}

void TestPaymentResultPage::overlappingLoadsLandInOrder()
{
    ResultFixture f;
    f.screen.backend.setRoute("GET", kOrder, QList<FakeReply>{order("pending"), FakeReply::hung()});
    QVERIFY(f.open());
    f.advance(3s); // the poll's load hangs
    QCOMPARE(f.orderRequests(), 2);
    // "刷新状态" right after the poll does not fail as a repeated request: it waits for the load
    // under way, then asks again, so replies land in the order they were asked for.
    QVERIFY(f.screen.click(QStringLiteral("refreshButton")));
    // Far below the 3 s interval, so no further poll falls due and the third request counted below
    // comes from the click.
    f.advance(300ms);
    QVERIFY(f.visible("paymentResultLoading"));
    // The new route has to be in place before releaseHung(), because a held request is answered
    // from the route as it stands then. The waiting refresh asks next, which makes three requests.
    f.screen.backend.setRoute("GET", kOrder, order("paid"));
    f.screen.backend.releaseHung();
    f.screen.settle();
    QCOMPARE(f.orderRequests(), 3);
    QCOMPARE(f.shown("statusTitle"), QStringLiteral("支付成功"));
    QCOMPARE(f.shown("countdownLine"), QStringLiteral("3 秒后自动跳转到交易记录"));
    // A later "刷新状态" that still reads "pending" does not bring the poll back.
    f.screen.backend.setRoute("GET", kOrder, order("pending"));
    QVERIFY(f.screen.click(QStringLiteral("refreshButton")));
    f.advance(300ms);
    QCOMPARE(f.shown("statusTitle"), QStringLiteral("支付处理中"));
    QVERIFY(!f.model->polling());
    // The "pending" reply also calls off the countdown that "paid" had started, so the page no
    // longer leaves by itself.
    QVERIFY(!f.model->redirecting());
}

void TestPaymentResultPage::failedQueryKeepsTheLastOrder()
{
    ResultFixture f;
    // The 404 has an empty message, so the page falls back to its own "订单查询失败"; the 500 brings a
    // text, which is shown instead. Neither takes the order details off the page.
    f.screen.backend.setRoute("GET", kOrder,
                              QList<FakeReply>{order("pending"), FakeReply::envelope(404, ""), FakeReply::envelope(500, "服务繁忙")});
    QVERIFY(f.open());
    f.advance(3s);
    QCOMPARE(f.shown("statusTitle"), QStringLiteral("暂时无法确认支付结果"));
    QCOMPARE(f.shown("statusDescription"), QStringLiteral("订单查询失败"));
    QVERIFY(f.visible("orderInfo"));
    f.advance(3s); // the poll goes on
    QCOMPARE(f.shown("statusDescription"), QStringLiteral("服务繁忙"));
    // The three listed replies are used by now, at opening, 3 s and 6 s. The poll at 9 s gets this
    // one and clears the error.
    f.screen.backend.setRoute("GET", kOrder, order("pending"));
    f.advance(3s);
    QCOMPARE(f.shown("statusTitle"), QStringLiteral("支付处理中"));
}

void TestPaymentResultPage::leavingStopsPollAndCountdown()
{
    // "pending" leaves the poll running and "paid" the countdown, so the two rounds cover both
    // timers.
    for (const char *status : {"pending", "paid"}) {
        ResultFixture f;
        f.screen.backend.setRoute("GET", kOrder, order(status));
        QVERIFY(f.open());
        QVERIFY(f.model->polling() || f.model->redirecting());
        QVERIFY(f.screen.click(QStringLiteral("doneButton")));
        f.screen.settle();
        QCOMPARE(f.router->location(), QStringLiteral("/wallet"));
        f.screen.unload();
        // Forgets the requests made while the page was open, so one found after the next 10 s
        // would come from a timer that outlived it. That span is longer than both the poll
        // interval and the countdown.
        f.screen.backend.clearRequests();
        f.advance(10s);
        QVERIFY(f.screen.backend.expectNoRequest(kOrder));
        QCOMPARE(f.router->location(), QStringLiteral("/wallet"));
    }
}

void TestPaymentResultPage::labelsReadTheOrder_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("created");

    // The test runs at UTC+8, so 08:00 UTC reads as 16:00, and 12.5 is padded to two decimals.
    QTest::newRow("known values, UTC time") << R"({"amount":12.5,"channel":"wechat","created_at":"2026-03-01T08:00:00Z"})"
                                            << "¥12.50" << "微信支付" << "2026-03-01 16:00:00";
    // An amount sent as text is not converted and gives "-". A time without a zone mark keeps its
    // hour.
    QTest::newRow("amount as text") << R"({"amount":"12.5","channel":"alipay","created_at":"2026-03-01 09:30:05"})" << "-"
                                    << "支付宝" << "2026-03-01 09:30:05";
    // An unknown channel and an unreadable time are shown as received; an absent amount gives "-".
    QTest::newRow("other channel, unreadable time") << R"({"channel":"x","created_at":"昨天"})" << "-" << "x" << "昨天";
    QTest::newRow("nothing") << R"({"created_at":""})" << "-" << "-" << "-";
}

void TestPaymentResultPage::labelsReadTheOrder()
{
    QFETCH(QString, order);
    QFETCH(QString, amount);
    QFETCH(QString, channel);
    QFETCH(QString, created);
    // Fixes the local zone, as the UTC row would otherwise depend on the machine. It has to be in
    // force before timeLabel() runs.
    ZoneScope zone("Asia/Shanghai");
    const boost::json::object read = json::parseText(order)->as_object();
    QCOMPARE(payment_result_texts::amountLabel(read), amount);
    QCOMPARE(payment_result_texts::channelLabel(read), channel);
    QCOMPARE(payment_result_texts::timeLabel(read, "created_at"), created);
    // None of the rows has "paid_at", so this checks a missing key, while the row "nothing" checks
    // an empty value.
    QCOMPARE(payment_result_texts::timeLabel(read, "paid_at"), QStringLiteral("-"));
}

QTEST_MAIN(TestPaymentResultPage)
#include "tst_payment_result_page.moc"
