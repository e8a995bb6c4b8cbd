/*
 * Drives the recharge page from a click on a pay button to whatever the order's answer leads to: a
 * launched web address, a QR code, app parameters to copy, a confirmation, or a message bar. The
 * fixture serves a chosen payload for the order request, and each test then compares the launched
 * addresses, open dialogs, shown bars and recorded requests. Routes must be in place before the
 * click that triggers them. `settle()` follows the clicks so that checks see the finished state.
 */
#include <QtTest>

#include "features/wallet/pages/recharge_page_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// `openDialogs()` reports these two by their QML file, but the app payment dialog by a text, so
// the constants differ in kind.
const QString kQrDialog = QStringLiteral("OnlinePayQrDialog.qml");
const QString kConfirmDialog = QStringLiteral("OnlinePayConfirmDialog.qml");
const QString kAppDialog = QStringLiteral("调起 App 支付");

// The recharge page with 100 chosen, the online order answering `payload`.
struct OnlinePayFixture : RechargeFixture
{
    // The payload is pasted unquoted into the envelope's `data`, so it must be valid JSON by
    // itself. Tests that need other settings or options set them before this call; the order route
    // can still be replaced afterwards, up to the click on a pay button.
    bool open(const std::string &payload)
    {
        screen.backend.setRoute("POST", api(kOnline), FakeReply::jsonText(R"({"code":0,"data":)" + payload + "}"));
        return RechargeFixture::open() && screen.click(QStringLiteral("presetChip2"));
    }
    // False means the button could not be clicked. On true, the order's answer has been handled
    // and its dialog or bar can be checked.
    bool pay(const char *button = "wechatPayButton")
    {
        if (!screen.click(QString::fromLatin1(button)))
            return false;
        screen.settle();
        return true;
    }
    // Addresses recorded by the fixture's launcher, as text, so that rows can list what they
    // expect.
    QStringList launched() const
    {
        QStringList urls;
        for (const QUrl &url : screen.platform.urlLauncher.launched)
            urls.append(url.toString());
        return urls;
    }
};

} // namespace

class TestOnlinePayLaunch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void payloadPicksTheFirstUsableCase_data();
    void payloadPicksTheFirstUsableCase();
    void confirmationReloadsTheWalletSilently();
    void laterClosesWithoutReload();
    void qrCopyKeepsTheDialogOpen();
    void appPaymentCopiesItsParameters_data();
    void appPaymentCopiesItsParameters();
    void missingPhoneStartsNoOrder_data();
    void missingPhoneStartsNoOrder();
    void anUnparsableAddressSaysThePaymentDidNotStart_data();
    void anUnparsableAddressSaysThePaymentDidNotStart();
    void refusedOrderShowsTheServersMessage();
};

void TestOnlinePayLaunch::payloadPicksTheFirstUsableCase_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QStringList>("launched");
    QTest::addColumn<QString>("dialog"); // the first dialog, "" for none
    QTest::addColumn<QString>("code");   // the QR dialog's code text

    // Both a web address and a code are present; the address wins and no QR dialog appears.
    QTest::newRow("web checkout before the code")
        << R"({"wechat_h5_url":"https://pay.test/h5?id=1","wechat_code_url":"weixin://wxpay/1","out_trade_no":"T1"})"
        << QStringList{"https://pay.test/h5?id=1"} << kConfirmDialog << "";
    // An empty address counts as absent, so the next candidate is used.
    QTest::newRow("alipay checkout") << R"({"wechat_h5_url":"","alipay_pay_url":"https://pay.test/ali","out_trade_no":"T2"})"
                                     << QStringList{"https://pay.test/ali"} << kConfirmDialog << "";
    // Only a web address leaves the client; another one opens nothing, and the confirmation follows.
    QTest::newRow("a file address opens nothing")
        << R"({"wechat_h5_url":"file:///etc/passwd","alipay_pay_url":"https://pay.test/ali","out_trade_no":"T4"})"
        << QStringList{} << kConfirmDialog << "";
    // Without `out_trade_no` no confirmation follows either. The code in the payload is not tried
    // instead: an address that is present settles the case even when it may not be opened.
    QTest::newRow("a custom scheme opens nothing")
        << R"({"wechat_h5_url":"weixin://dl/business","wechat_code_url":"weixin://wxpay/bizpayurl?pr=9"})" << QStringList{}
        << "" << "";
    QTest::newRow("no address, an empty wechat code") << R"({"wechat_code_url":"","alipay_qr_code":"https://qr.test/abc"})"
                                                      << QStringList{} << kQrDialog << "https://qr.test/abc";
    QTest::newRow("nothing usable") << R"({})" << QStringList{} << kAppDialog << "";
}

void TestOnlinePayLaunch::payloadPicksTheFirstUsableCase()
{
    QFETCH(QString, payload);
    QFETCH(QStringList, launched);
    QFETCH(QString, dialog);
    QFETCH(QString, code);
    OnlinePayFixture f;
    QVERIFY(f.open(payload.toStdString()));
    QVERIFY(f.pay());
    // Comparing the whole list also proves that one click sent exactly one order.
    QCOMPARE(f.bodiesTo(RechargeFixture::kOnline), QStringList{R"({"amount":100.0,"channel":"wechat","client_platform":"windows"})"});
    QCOMPARE(f.launched(), launched);
    // An empty column has to become an empty list; a list holding "" would demand one open dialog.
    QCOMPARE(f.openDialogs(), dialog.isEmpty() ? QStringList() : QStringList{dialog});
    // The order request has ended: the buttons work again behind the dialogs.
    QVERIFY(f.enabled("wechatPayButton"));
    if (dialog == kQrDialog) {
        QCOMPARE(f.shown("payCodeText"), code);
        QCOMPARE(f.screen.find(QStringLiteral("payCodePicture"))->property("valid").toBool(), true);
        QCOMPARE(f.screen.find(QStringLiteral("payCodePicture"))->width(), 200.0);
    }
    if (dialog == kAppDialog)
        QVERIFY(f.screen.findText(QStringLiteral("无法识别支付参数，请检查后端配置。")));
    // Without an order number no confirmation follows, and nothing reloads.
    if (dialog == kQrDialog || dialog == kAppDialog) {
        // The two dialogs close by different buttons. The rows that get here carry no order
        // number, so nothing may remain open; the confirmation after a QR code is covered by
        // `qrCopyKeepsTheDialogOpen`.
        QVERIFY(f.screen.click(dialog == kQrDialog ? QStringLiteral("payCodeCloseButton") : QStringLiteral("appPayDoneButton")));
        f.screen.settle();
        QCOMPARE(f.openDialogs(), payload.contains(QLatin1String("out_trade_no")) ? QStringList{kConfirmDialog} : QStringList());
    }
    // Neither the launch nor an open confirmation may reload the wallet by itself; that waits for
    // the user's word that the payment is done.
    QVERIFY(f.screen.backend.expectNoRequest(f.api("/wallet")));
}

void TestOnlinePayLaunch::confirmationReloadsTheWalletSilently()
{
    OnlinePayFixture f;
    QVERIFY(f.open(R"({"alipay_pay_url":"https://pay.test/ali","out_trade_no":"T9"})"));
    // A hung reply keeps the reload pending, which gives the test time to look at the busy dialog.
    f.screen.backend.setRoute("GET", f.api("/wallet"), FakeReply::hung());
    QVERIFY(f.pay("alipayButton"));
    QCOMPARE(f.openDialogs(), QStringList{kConfirmDialog});
    QVERIFY(f.screen.findText(QStringLiteral("支付完成后请点击「我已完成支付」刷新余额。若未及时到账请稍后在钱包流水查看。")));
    f.screen.grabBothThemes(QStringLiteral("online_pay_confirm_dialog"));
    QVERIFY(f.screen.unnamedFocusables().isEmpty());
    // A click beside it does not close it.
    QTest::mouseClick(&f.screen.window(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    f.screen.settle();
    QCOMPARE(f.openDialogs(), QStringList{kConfirmDialog});

    QVERIFY(f.screen.click(QStringLiteral("payDoneButton")));
    QVERIFY(f.screen.backend.waitForRequests(f.api("/wallet")));
    f.screen.settle();
    // Open and busy until the reload has ended; the wallet shows no spinner.
    QCOMPARE(f.openDialogs(), QStringList{kConfirmDialog});
    QVERIFY(f.visible("payDoneButtonSpinner"));
    QVERIFY(!f.screen.container.read(walletProvider)->state().isLoading);
    // The new balance is put in place before the held request is let go. The count of one at the
    // end shows that 150.00 came from that same request, not from a second one.
    f.answerWallet("150");
    f.screen.backend.releaseHung();
    f.screen.settle();
    QVERIFY(f.openDialogs().isEmpty());
    QCOMPARE(f.shown("balanceLine"), QStringLiteral("当前余额 ¥150.00"));
    QCOMPARE(f.screen.backend.requestCount(f.api("/wallet")), 1);
}

void TestOnlinePayLaunch::laterClosesWithoutReload()
{
    OnlinePayFixture f;
    QVERIFY(f.open(R"({"wechat_h5_url":"https://pay.test/h5","out_trade_no":"T9"})"));
    QVERIFY(f.pay());
    // The other way out of the confirmation: it closes at once and the balance is left as it was.
    QVERIFY(f.screen.click(QStringLiteral("payLaterButton")));
    f.screen.settle();
    QVERIFY(f.openDialogs().isEmpty());
    QVERIFY(f.screen.backend.expectNoRequest(f.api("/wallet")));
}

void TestOnlinePayLaunch::qrCopyKeepsTheDialogOpen()
{
    OnlinePayFixture f;
    QVERIFY(f.open(R"({"wechat_code_url":"weixin://wxpay/bizpayurl?pr=abc","out_trade_no":"T5"})"));
    QVERIFY(f.pay());
    f.screen.grabBothThemes(QStringLiteral("online_pay_qr_dialog"));
    QVERIFY(f.screen.unnamedFocusables().isEmpty());
    const QStringList order = f.screen.tabOrder(f.screen.find(QStringLiteral("payCodeCopyButton")));
    // `indexOf` gives -1 for a button that Tab never reaches, so this demands that the close
    // button is reachable and comes after the first stop.
    QVERIFY(order.indexOf(QStringLiteral("payCodeCloseButton")) > 0);
    QVERIFY(f.screen.click(QStringLiteral("payCodeCopyButton")));
    f.screen.settle();
    QCOMPARE(f.clipboard(), QStringLiteral("weixin://wxpay/bizpayurl?pr=abc"));
    QCOMPARE(f.shownBars, QStringList{QStringLiteral("已复制码内容")});
    QCOMPARE(f.openDialogs(), QStringList{kQrDialog});
    // Escape closes the QR dialog as its button would, and because the order has a number, the
    // confirmation comes next.
    f.screen.key(Qt::Key_Escape);
    QCOMPARE(f.openDialogs(), QStringList{kConfirmDialog});
}

void TestOnlinePayLaunch::appPaymentCopiesItsParameters_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("notice"); // a part of the notice
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("bar");

    // The copied JSON is indented by two spaces and keeps the payload's key order; an empty object
    // stays `{}` on one line.
    QTest::newRow("wechat parameters")
        << R"({"wechat_app":{"appid":"wx1","sign":"S","nested":{"a":[1,2]},"empty":{}}})" << "wechat_app"
        << "copyWechatJsonButton"
        << "{\n  \"appid\": \"wx1\",\n  \"sign\": \"S\",\n  \"nested\": {\n    \"a\": [\n      1,\n      2\n    ]\n  },\n  \"empty\": {}\n}"
        << "已复制微信 App 支付参数 JSON";
    // Payment starts from the WeChat button and `wechat_app` is present too, yet the notice is
    // about the order string: the payload decides, not the button.
    QTest::newRow("alipay order string") << R"({"alipay_order_string":"app_id=1&sign=x","wechat_app":{"appid":"wx1"}})"
                                         << "alipay_order_string" << "copyAlipayButton" << "app_id=1&sign=x"
                                         << "已复制支付宝 orderString";
}

void TestOnlinePayLaunch::appPaymentCopiesItsParameters()
{
    QFETCH(QString, payload);
    QFETCH(QString, notice);
    QFETCH(QString, button);
    QFETCH(QString, copied);
    QFETCH(QString, bar);
    OnlinePayFixture f;
    QVERIFY(f.open(payload.toStdString()));
    QVERIFY(f.pay());
    QCOMPARE(f.openDialogs(), QStringList{kAppDialog});
    QVERIFY(f.shown("dialogMessage").contains(notice));
    if (button == QLatin1String("copyAlipayButton"))
        f.screen.grabBothThemes(QStringLiteral("online_pay_app_dialog"));
    QVERIFY(f.screen.click(button));
    f.screen.settle();
    QCOMPARE(f.clipboard(), copied);
    QCOMPARE(f.shownBars, QStringList{bar});
    // Copying closes this dialog, unlike the QR one, which stays open so the code can still be
    // scanned.
    QVERIFY(f.openDialogs().isEmpty());
}

void TestOnlinePayLaunch::missingPhoneStartsNoOrder_data()
{
    QTest::addColumn<bool>("optionsRequire");
    QTest::addColumn<bool>("smsReady");
    QTest::addColumn<QVariant>("bindResult"); // what the binding page pops with; invalid: not reached

    QTest::newRow("options require, SMS not ready") << true << false << QVariant();
    QTest::newRow("settings require, bound") << false << true << QVariant(true);
    // A variant holding nullptr is valid but null. It therefore says that the binding page is
    // reached, and the test pops that page with an empty result, as when the user goes back.
    QTest::newRow("settings require, left") << false << true << QVariant(QVariant::fromValue(nullptr));
}

void TestOnlinePayLaunch::missingPhoneStartsNoOrder()
{
    QFETCH(bool, optionsRequire);
    QFETCH(bool, smsReady);
    QFETCH(QVariant, bindResult);
    OnlinePayFixture f;
    // Each row lets one source demand the phone: the options in the first row, the settings in the
    // other two. Either alone must be enough to stop the payment.
    f.answerSettings(!optionsRequire, smsReady);
    f.answerOptions(optionsRequire ? R"({"enabled":true,"wechat_enabled":true,"require_phone_bind":true})"
                                   : R"({"enabled":true,"wechat_enabled":true})");
    QVERIFY(f.open(R"({"wechat_h5_url":"https://pay.test/h5"})"));
    QVERIFY(f.pay());
    QCOMPARE(f.openDialogs(), QStringList{QStringLiteral("需要绑定手机")});
    QCOMPARE(f.shown("dialogMessage"), smsReady ? QStringLiteral("根据系统设置，使用在线支付前需先绑定手机号。")
                                                : QStringLiteral("系统要求绑定手机号后才能在线支付，但短信服务未就绪，请联系管理员开启短信网关。"));
    QVERIFY(f.visible("bindPhoneCancelButton"));
    // Looks for the button's existence, not its visibility: while SMS is not ready the dialog must
    // not offer a way to the binding page at all.
    QCOMPARE(f.screen.find(QStringLiteral("bindPhoneGoButton")) != nullptr, smsReady);
    if (!smsReady) {
        f.screen.grabBothThemes(QStringLiteral("online_pay_bind_phone_dialog"));
        QVERIFY(f.screen.click(QStringLiteral("bindPhoneCancelButton")));
    } else {
        QVERIFY(f.screen.click(QStringLiteral("bindPhoneGoButton")));
    }
    f.screen.settle();
    QVERIFY(f.openDialogs().isEmpty());
    if (bindResult.isValid()) {
        QCOMPARE(f.router->pages().constLast().route.page, QStringLiteral("BindPhonePage"));
        f.router->pop(bindResult.isNull() ? QVariant() : bindResult);
        f.screen.settle();
        // Only a result of true reloads the user, once; leaving the page without binding sends no
        // request.
        QCOMPARE(f.screen.backend.requestCount(f.api("/user/me")), bindResult.toBool() ? 1 : 0);
    } else {
        QVERIFY(f.router->pages().constLast().route.page != QStringLiteral("BindPhonePage"));
    }
    // Holds for the bound row as well: binding does not resume the payment, so the user has to
    // press the pay button again.
    QVERIFY(f.screen.backend.expectNoRequest(f.api(RechargeFixture::kOnline)));
    QVERIFY(f.launched().isEmpty());
}

void TestOnlinePayLaunch::anUnparsableAddressSaysThePaymentDidNotStart_data()
{
    QTest::addColumn<QString>("payload");
    // The bracket of the IPv6 host is never closed, so this is no URL. Despite a code and an order
    // number in the payload, neither the QR dialog nor the confirmation may open.
    QTest::newRow("wechat") << R"({"wechat_h5_url":"http://[::1","wechat_code_url":"weixin://wxpay/1","out_trade_no":"T3"})";
    // "%zz" is not a valid percent escape.
    QTest::newRow("alipay") << R"({"wechat_h5_url":"","alipay_pay_url":"https://pay.test/%zz","out_trade_no":"T3"})";
}

void TestOnlinePayLaunch::anUnparsableAddressSaysThePaymentDidNotStart()
{
    QFETCH(QString, payload);
    OnlinePayFixture f;
    QVERIFY(f.open(payload.toStdString()));
    QVERIFY(f.pay());
    // This is what sets an unparsable address apart from one with a refused scheme, which opens
    // nothing but still leads to the confirmation when there is an order number.
    QCOMPARE(f.shownBars, QStringList{QStringLiteral("支付发起失败")});
    QVERIFY(f.launched().isEmpty());
    QVERIFY(f.openDialogs().isEmpty());
    QVERIFY(f.enabled("wechatPayButton"));
}

void TestOnlinePayLaunch::refusedOrderShowsTheServersMessage()
{
    OnlinePayFixture f;
    QVERIFY(f.open("{}"));
    // Replaces the route set by `open()` before any order is sent, so the `{}` payload is never
    // served. The envelope's message must reach the bar unchanged.
    f.screen.backend.setRoute("POST", f.api(RechargeFixture::kOnline), FakeReply::envelope(40100, "请先设置支付密码"));
    QVERIFY(f.pay("alipayButton"));
    QCOMPARE(f.shownBars, QStringList{QStringLiteral("请先设置支付密码")});
    QVERIFY(f.openDialogs().isEmpty());
    QVERIFY(f.enabled("alipayButton"));
    // A single body shows that the refused order was not sent again; the channel follows the
    // button pressed.
    QCOMPARE(f.bodiesTo(RechargeFixture::kOnline), QStringList{R"({"amount":100.0,"channel":"alipay","client_platform":"windows"})"});
}

// Needs the GUI application, unlike the tests of plain functions, because it clicks through a real
// window.
QTEST_MAIN(TestOnlinePayLaunch)
#include "tst_online_pay_launch.moc"
