/*
 * Exercises the wallet's home page: balance, notice, recharge orders, pay password row, the
 * actions that open other pages, and the about dialog. The fixture gives each endpoint a harmless
 * default reply; a test overrides those it cares about, opens the page, and reads the visible
 * items, the router's top entry or the stored preferences. The wallet, the settings and the orders
 * load separately, so one can hang or fail without holding up the others. Animations, retries and
 * timeouts run on the fixture's clock and need it to be advanced.
 */
#include <QtTest>

#include "core/platform/platform.h"
#include "core/platform/preferences.h"
#include "features/wallet/pages/wallet_home_view_model.h"
#include "features/wallet/pages/wallet_page_fixture.h"
#include "shared/widgets/app_dialogs.h"
#include "support/dialog_host_qml.h"
#include "support/mouse_drag.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const char *kSettings = "/wallet/settings";
const char *kOrders = "/wallet/recharge-orders";
const char *kTransactions = "/wallet/transactions";

// There are six entries. The paid one and the one with neither id nor status are not shown, which
// leaves 2, "3", "A7" and 4. Between them they cover a numeric id, a text id, and a null id with
// `order_id` standing in, as well as a missing amount and a missing method name.
const char *kFiveOrders = R"([{"id":1,"status":"paid","amount":5},{"id":2,"status":"pending","amount":50,"method_name":"支付宝"},)"
                          R"({"amount":7},{"id":"3","status":"rejected","amount":10.5},)"
                          R"({"id":null,"order_id":"A7","status":"rejected","remark":"凭证不清晰","method_name":"银行卡"},)"
                          R"({"id":4,"status":"approved","amount":20}])";

struct HomeFixture : WalletPageFixture
{
    static constexpr QSize kWindow{900, 1300};

    HomeFixture()
    {
        // Defaults are set in the constructor so that a test can replace any of them before it
        // opens the page.
        answerWallet("1234.5");
        answerSettings("");
        answerOrders("[]");
        screen.backend.setRoute("GET", api(kTransactions), FakeReply::jsonText(R"({"code":0,"data":[]})"));
    }

    void answerSettings(const std::string &notice)
    {
        // Building the object through the JSON library escapes the notice, so it may contain
        // quotes or markup.
        boost::json::object data{{"wallet_notice", notice}};
        screen.backend.setRoute("GET", api(kSettings), FakeReply::envelope(0, "ok", data));
    }
    void answerOrders(const std::string &list)
    {
        // `list` is pasted in as it stands and must be valid JSON by itself.
        screen.backend.setRoute("GET", api(kOrders), FakeReply::jsonText(R"({"code":0,"data":)" + list + "}"));
    }
    void answerPassword(bool has)
    {
        screen.backend.setRoute("GET", QString::fromLatin1(kWallet),
                                FakeReply::jsonText(QStringLiteral(R"({"code":0,"data":{"id":1,"balance":8,"has_pay_password":%1}})")
                                                        .arg(QLatin1String(has ? "true" : "false"))
                                                        .toStdString()));
    }

    bool open()
    {
        screen.window().resize(kWindow);
        // The router entry comes first, so that `result` can follow the page's closing. The page
        // is then loaded beneath a dialog host, without which the about dialog would have nowhere
        // to appear.
        result = started(router->pushPage(QStringLiteral("WalletPage"), {}));
        if (!screen.loadQml(pageUnderDialogsQml("Lanmere.Wallet", "WalletPage", {})))
            return false;
        settleReloads();
        model = screen.find<WalletHomeViewModel>(QStringLiteral("walletHomeViewModel"));
        return model != nullptr;
    }
    void reopen()
    {
        // Unloading ends the page's own state, while the preferences and the fixture's container
        // live on; that difference is what the callers test. QVERIFY returns from this helper
        // only, so after a failure the calling test runs on.
        screen.unload();
        screen.settle();
        QVERIFY(open());
    }
    QStringList orderTitles() const
    {
        QStringList titles;
        for (QQuickItem *item : screen.findAll(QStringLiteral("orderTitle")))
            if (item->isVisible())
                titles.append(item->property("text").toString());
        return titles;
    }
    QStringList orderSubtitles() const
    {
        QStringList subtitles;
        for (QQuickItem *item : screen.findAll(QStringLiteral("orderSubtitle")))
            subtitles.append(item->property("text").toString());
        return subtitles;
    }
    // Drags the order card with this title towards the leading edge by `share` of its width.
    bool swipe(int card, double share)
    {
        // `card` is a position counted from 0 among the cards found, not a title. It shifts when
        // an earlier card is dismissed.
        const QList<QQuickItem *> faces = screen.findAll(QStringLiteral("orderCardFace"));
        if (card >= faces.size())
            return false;
        QQuickItem *face = faces.at(card);
        // The drag starts at 80% of the width to leave room towards the left: a share of 0.6 ends
        // at 20%. A negative share drags to the right.
        const QPointF from = face->mapToScene(QPointF(face->width() * 0.8, face->height() / 2));
        MouseDrag(screen.window(), from.toPoint()).by(QPoint(int(-face->width() * share), 0));
        screen.settle();
        // The release starts an animation, and the card is settled or gone only after the clock
        // has moved past it.
        screen.clock.advance(1s);
        screen.settle();
        return true;
    }
    QStringList topPage() const
    {
        const PageEntry &top = router->pages().constLast();
        // Gives the page name followed by its inputs, such as "SetPayPasswordPage" and
        // "hasPayPassword=true". A page without inputs yields the name alone.
        QStringList described{top.route.page};
        for (auto input = top.route.inputs.cbegin(); input != top.route.inputs.cend(); ++input)
            described.append(input.key() + u'=' + input.value().toString());
        return described;
    }
    QStringList openDialogs()
    {
        QStringList shown;
        // Dialogs are identified by the file name of their component, such as
        // "WalletAboutDialog.qml".
        for (const AppDialogEntry &entry : screen.container.read(appDialogsProvider)->state())
            shown.append(entry.component.fileName());
        return shown;
    }

    WalletHomeViewModel *model = nullptr;
};

} // namespace

class TestWalletPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadsAfterTheFirstFrame();
    void payPasswordRow_data();
    void payPasswordRow();
    void actionsOpenTheirPages();
    void firstThreeShownOrders();
    void swipedOrdersStayHidden();
    void hiddenBalanceSurvivesReloadsNotLeaving();
    void failedLoadsShowNothing_data();
    void failedLoadsShowNothing();
    void pullRefreshesUntilBothLoadsEnd();
    void aboutDialogClosesOnAClickBeside();
};

void TestWalletPage::loadsAfterTheFirstFrame()
{
    HomeFixture f;
    // The tags in the notice are ordinary text and must appear as typed, hence the check for
    // PlainText below.
    f.answerSettings("提现将在1-3个工作日内到账，请耐心等待。如有疑问请联系客服，我们会尽快为您处理。<b>不是标记</b>");
    f.screen.backend.setRoute("GET", f.api("/wallet"), FakeReply::hung());
    f.screen.window().resize(HomeFixture::kWindow);
    // The steps of open() are repeated here without its final wait and model lookup, because the
    // state to be seen is the one with the wallet still outstanding.
    f.result = started(f.router->pushPage(QStringLiteral("WalletPage"), {}));
    QVERIFY(f.screen.loadQml(pageUnderDialogsQml("Lanmere.Wallet", "WalletPage", {})));
    f.screen.settle();
    // No wallet yet: the ring, and "未设置".
    QVERIFY(f.visible("walletBalanceLoading"));
    QVERIFY(!f.visible("walletBalance"));
    QCOMPARE(f.shown("walletPayPasswordRow"), QStringLiteral("支付密码"));
    QVERIFY(f.screen.findText(QStringLiteral("未设置")));
    // The notice and the orders did not wait for the wallet.
    QVERIFY(f.visible("walletNotice"));
    QCOMPARE(f.screen.find(QStringLiteral("walletNoticeText"))->property("textFormat").toInt(), int(Qt::PlainText));
    f.screen.grabBothThemes(QStringLiteral("wallet_home_loading"));
    f.answerWallet("1234.5");
    f.screen.backend.releaseHung();
    f.settleReloads();
    QVERIFY(!f.visible("walletBalanceLoading"));
    QCOMPARE(f.shown("walletBalance"), QStringLiteral("¥1234.50"));
    f.screen.grabBothThemes(QStringLiteral("wallet_home_long_notice"));

    QVERIFY(f.screen.unnamedFocusables().isEmpty());
    const QStringList order = f.screen.tabOrder(f.screen.find(QStringLiteral("walletEyeButton")));
    // An index above 0 means the button was found and comes after the first stop; a missing one
    // would give -1.
    QVERIFY(order.indexOf(QStringLiteral("walletRechargeButton")) > 0);
    QVERIFY(order.indexOf(QStringLiteral("walletAboutRow")) > order.indexOf(QStringLiteral("walletPayPasswordRow")));
}

void TestWalletPage::payPasswordRow_data()
{
    QTest::addColumn<int>("wallet"); // -1: none loads, 0: without, 1: with a pay password
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tone");
    QTest::addColumn<QString>("input");
    QTest::newRow("no wallet") << -1 << "未设置" << "unset" << "false";
    QTest::newRow("without") << 0 << "未设置" << "unset" << "false";
    QTest::newRow("with") << 1 << "已设置" << "set" << "true";
}

// The row has to work without a wallet too: a failed load reads as "not set" and opens the same
// page with `hasPayPassword=false`.
void TestWalletPage::payPasswordRow()
{
    QFETCH(int, wallet);
    HomeFixture f;
    if (wallet < 0)
        f.screen.backend.setRoute("GET", f.api("/wallet"), FakeReply::envelope(500, "服务器错误"));
    else
        f.answerPassword(wallet == 1);
    QVERIFY(f.open());
    // QTEST compares with the value of the named column in the current data row.
    QTEST(f.model->payPasswordText(), "text");
    QTEST(f.model->payPasswordTone(), "tone");
    QVERIFY(f.screen.findText(f.model->payPasswordText()));
    QVERIFY(f.screen.click(QStringLiteral("walletPayPasswordRow")));
    f.screen.settle();
    QFETCH(QString, input);
    QCOMPARE(f.topPage(), (QStringList{QStringLiteral("SetPayPasswordPage"), QStringLiteral("hasPayPassword=") + input}));
    QCOMPARE(f.haptics.calls.count(QStringLiteral("light")), 1);
}

void TestWalletPage::actionsOpenTheirPages()
{
    HomeFixture f;
    QVERIFY(f.open());
    for (const auto &[button, page] : {std::pair{"walletRechargeButton", "RechargePage"},
                                       std::pair{"walletWithdrawButton", "WithdrawPage"},
                                       std::pair{"walletLedgerButton", "TransactionListPage"}}) {
        QVERIFY(f.screen.click(QString::fromLatin1(button)));
        f.screen.settle();
        QCOMPARE(f.topPage(), QStringList{QString::fromLatin1(page)});
        // Popping restores the wallet page as the top entry, so each round starts from the same
        // place.
        f.router->pop();
        f.screen.settle();
    }
    QCOMPARE(f.haptics.calls.count(QStringLiteral("light")), 3);
}

void TestWalletPage::firstThreeShownOrders()
{
    HomeFixture f;
    f.answerOrders(kFiveOrders);
    QVERIFY(f.open());
    // Order 4 would qualify too but is the fourth, so it is cut off. Without a method name the
    // title falls back to "充值", and without an amount it shows zero.
    QCOMPARE(f.orderTitles(), (QStringList{QStringLiteral("支付宝 · ¥50.00"), QStringLiteral("充值 · ¥10.50"),
                                           QStringLiteral("银行卡 · ¥0.00")}));
    // A pending order has a fixed text. A rejected one shows the server's remark if there is one,
    // otherwise a general refusal.
    QCOMPARE(f.orderSubtitles(), (QStringList{QStringLiteral("等待管理员审核"), QStringLiteral("充值被拒绝"),
                                              QStringLiteral("凭证不清晰")}));
    f.screen.grabBothThemes(QStringLiteral("wallet_home_orders"));
}

void TestWalletPage::swipedOrdersStayHidden()
{
    HomeFixture f;
    f.answerOrders(kFiveOrders);
    QVERIFY(f.open());
    // Released before 0.3 of its width: it springs back.
    QVERIFY(f.swipe(0, 0.2));
    QCOMPARE(f.orderTitles().size(), 3);
    // The face must be back at exactly 0, not merely still listed.
    QCOMPARE(f.screen.findAll(QStringLiteral("orderCardFace")).first()->x(), 0.0);
    // Towards the trailing edge: it does not move.
    QVERIFY(f.swipe(0, -0.5));
    QCOMPARE(f.orderTitles().size(), 3);
    // Past 0.3: gone, the next order moves up, and the id "A7" of the null-id order is kept.
    QVERIFY(f.swipe(2, 0.5));
    QCOMPARE(f.orderTitles(), (QStringList{QStringLiteral("支付宝 · ¥50.00"), QStringLiteral("充值 · ¥10.50"),
                                           QStringLiteral("充值 · ¥20.00")}));
    // With a null `id` the order is remembered by its `order_id`; without that fallback it would
    // return on the next load.
    QCOMPARE(Platform::preferences().getStringList(QStringLiteral("wallet_dismissed_order_ids")), QStringList{"A7"});
    // Card 1 is now order "3". Its dismissal leaves two cards, as there is no further order to
    // move up.
    QVERIFY(f.swipe(1, 0.6));
    QCOMPARE(Platform::preferences().getStringList(QStringLiteral("wallet_dismissed_order_ids")),
             (QStringList{"A7", "3"}));
    // A pull does not bring them back; neither does a new visit.
    f.model->refresh();
    f.settleReloads();
    QCOMPARE(f.orderTitles().size(), 2);
    f.reopen();
    QCOMPARE(f.orderTitles(), (QStringList{QStringLiteral("支付宝 · ¥50.00"), QStringLiteral("充值 · ¥20.00")}));
    // From the keyboard: Delete on the focused card.
    f.screen.findAll(QStringLiteral("orderCardFace")).first()->parentItem()->forceActiveFocus();
    f.screen.key(Qt::Key_Delete);
    f.screen.clock.advance(1s);
    f.screen.settle();
    QCOMPARE(f.orderTitles(), QStringList{QStringLiteral("充值 · ¥20.00")});
    // Ids are stored as text in the order of dismissal, whether the server sent them as numbers or
    // strings.
    QCOMPARE(Platform::preferences().getStringList(QStringLiteral("wallet_dismissed_order_ids")),
             (QStringList{"A7", "3", "2"}));
}

void TestWalletPage::hiddenBalanceSurvivesReloadsNotLeaving()
{
    HomeFixture f;
    f.answerWallet("0");
    QVERIFY(f.open());
    QCOMPARE(f.shown("walletBalance"), QStringLiteral("¥0.00"));
    QVERIFY(f.screen.click(QStringLiteral("walletEyeButton")));
    QCOMPARE(f.shown("walletBalance"), QStringLiteral("¥****"));
    f.screen.grabBothThemes(QStringLiteral("wallet_home_hidden_balance"));
    // The balance changes while it is hidden, so a reload that reset the eye would reveal the new
    // amount.
    f.answerWallet("99999999999.99");
    f.loadWallet();
    QCOMPARE(f.shown("walletBalance"), QStringLiteral("¥****"));
    QVERIFY(f.screen.click(QStringLiteral("walletEyeButton")));
    QCOMPARE(f.shown("walletBalance"), QStringLiteral("¥99999999999.99"));
    f.screen.grabBothThemes(QStringLiteral("wallet_home_large_balance"));
    // Hidden once more before leaving, so that the visible amount afterwards proves the choice was
    // not kept.
    QVERIFY(f.screen.click(QStringLiteral("walletEyeButton")));
    f.reopen();
    QCOMPARE(f.shown("walletBalance"), QStringLiteral("¥99999999999.99"));
}

void TestWalletPage::failedLoadsShowNothing_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<bool>("waits");      // the load is still under way once the page is open
    QTest::addColumn<QString>("balance"); // the amount shown; empty: the failure stands in for it
    // A 200 reply with a wallet is no failure: a wallet without a balance holds zero.
    QTest::newRow("empty notice, no orders, a wallet without a balance")
        << FakeReply::jsonText(R"({"code":0,"data":{"wallet_notice":""}})") << false << QStringLiteral("¥0.00");
    QTest::newRow("HTTP 500") << FakeReply::jsonText("{}", 500) << false << QString();
    QTest::newRow("malformed") << FakeReply::raw("{\"code\":0,", "application/json") << false << QString();
    // A dropped connection is a transport failure: the client tries again, then ends the load.
    QTest::newRow("dropped") << FakeReply::dropped() << true << QString();
    // A server that never answers: the client's timeouts end the load, after its retries.
    QTest::newRow("never answered") << FakeReply::hung() << true << QString();
}

// Gives the same reply to the settings, the orders and the wallet at once. Failures must leave the
// notice and the orders out without showing a bar; only the balance reports them.
void TestWalletPage::failedLoadsShowNothing()
{
    QFETCH(FakeReply, reply);
    QFETCH(bool, waits);
    QFETCH(QString, balance);
    HomeFixture f;
    // In the first row this one object answers all three requests: an empty notice, no list of
    // orders, and a wallet lacking a balance.
    f.screen.backend.setRoute("GET", f.api(kSettings), reply);
    f.screen.backend.setRoute("GET", f.api(kOrders), reply);
    f.screen.backend.setRoute("GET", f.api("/wallet"), reply);
    QVERIFY(f.open());
    // While the load is under way the ring stands in for the amount, and nothing says it failed.
    QCOMPARE(f.model->balanceLoading(), waits);
    QCOMPARE(f.visible("walletBalanceLoading"), waits);
    QVERIFY(!waits || !f.visible("walletBalanceFailure"));
    // Moves the clock in steps of a second until the client gives up, so the number of retries and
    // their delays need not be known here.
    QVERIFY(f.screen.clock.advanceUntil([&] { return !f.model->balanceLoading(); }, 1s));
    f.screen.settle();
    QVERIFY(!f.visible("walletBalanceLoading"));
    QVERIFY(!f.visible("walletNotice"));
    QVERIFY(f.orderTitles().isEmpty());
    if (balance.isEmpty()) {
        // Sound behaviour kept over a silent "¥0.00": a balance that never loaded says so.
        QVERIFY(!f.visible("walletBalance"));
        QVERIFY(f.visible("walletBalanceFailure"));
        QCOMPARE(f.shown("walletBalanceFailure"), QStringLiteral("余额加载失败，下拉刷新重试"));
    } else {
        QVERIFY(!f.visible("walletBalanceFailure"));
        QCOMPARE(f.shown("walletBalance"), balance);
    }
    // This holds for the successful row as well, because its wallet does not say whether a pay
    // password exists.
    QCOMPARE(f.model->payPasswordText(), QStringLiteral("未设置"));
    QVERIFY(f.shownBars.isEmpty());
    if (QByteArray(QTest::currentDataTag()) == "HTTP 500") {
        f.screen.movePointerAway();
        f.screen.grabBothThemes(QStringLiteral("wallet_home_failed"));
    }
}

void TestWalletPage::pullRefreshesUntilBothLoadsEnd()
{
    HomeFixture f;
    QVERIFY(f.open());
    // Counted after opening, so that a later increase could come only from the pull.
    const int settingsAsked = f.screen.backend.requestCount(f.api(kSettings));
    // The wallet's reply comes straight away while the transactions hang. The page must go on
    // refreshing until the slower of the two has ended.
    f.screen.backend.setRoute("GET", f.api(kTransactions), FakeReply::hung());
    QQuickItem *scroll = f.screen.find(QStringLiteral("walletScroll"));
    // The drag starts 60 px below the top of the scroll area and goes down 300 px, far enough to
    // set off a refresh.
    const QPointF from = scroll->mapToScene(QPointF(scroll->width() / 2, 60));
    MouseDrag(f.screen.window(), from.toPoint()).by(QPoint(0, 300));
    f.settleReloads();
    QVERIFY(f.model->refreshing());
    QVERIFY(f.screen.backend.waitForRequests(f.api(kTransactions)));
    QVERIFY(f.visible("pullToRefreshIndicator"));
    f.screen.grabBothThemes(QStringLiteral("wallet_home_refreshing"));
    // Set before the release, which answers the held request from the current route and lets the
    // refresh end.
    f.screen.backend.setRoute("GET", f.api(kTransactions), FakeReply::jsonText(R"({"code":0,"data":[]})"));
    f.screen.backend.releaseHung();
    f.settleReloads();
    QVERIFY(!f.model->refreshing());
    QVERIFY(!f.visible("pullToRefreshIndicator"));
    // The notice and the orders are not reloaded by a pull.
    QCOMPARE(f.screen.backend.requestCount(f.api(kSettings)), settingsAsked);
}

void TestWalletPage::aboutDialogClosesOnAClickBeside()
{
    HomeFixture f;
    QVERIFY(f.open());
    QVERIFY(f.screen.click(QStringLiteral("walletAboutRow")));
    f.screen.settle();
    QCOMPARE(f.openDialogs(), QStringList{QStringLiteral("WalletAboutDialog.qml")});
    // The literals are UTF-8, so they are converted explicitly; the raw text doubles as the
    // message that names a missing one.
    for (const char *text : {"Lanmere钱包", "v1.0.0", "本钱包仅用于应用内虚拟积分收发，不涉及真实资金交易。", "我知道了"})
        QVERIFY2(f.screen.findText(QString::fromUtf8(text)), text);
    f.screen.grabBothThemes(QStringLiteral("wallet_about_dialog"));
    // The corner of the window lies beside the dialog, and a click there must close it without the
    // button.
    QTest::mouseClick(&f.screen.window(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    f.screen.settle();
    QVERIFY(f.openDialogs().isEmpty());
    // The dialog is opened a second time to check its button, which also shows that closing it
    // from outside leaves the row usable.
    QVERIFY(f.screen.click(QStringLiteral("walletAboutRow")));
    f.screen.settle();
    QVERIFY(f.screen.click(QStringLiteral("walletAboutOk")));
    f.screen.settle();
    QVERIFY(f.openDialogs().isEmpty());
}

// The test class is declared in a source file and not in a header, so the moc output has to be
// included after it; without that its Q_OBJECT parts would not link.
QTEST_MAIN(TestWalletPage)
#include "tst_wallet_page.moc"
