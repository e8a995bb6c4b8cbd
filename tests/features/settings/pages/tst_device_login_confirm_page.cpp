/*
 * Plays the page that confirms a login on another device against a fake backend with prepared
 * replies and a clock moved by hand. ConfirmScreen signs in, sets the status reply, pushes the
 * page's route to obtain its answer and loads the page itself in the fixture, so a test can check
 * both what is shown and what the push returns. Replies for the confirmation must be set before
 * the button is pressed. The tests hold the page to one rule throughout: the confirmation is sent
 * only from the confirm button, and the push is answered with true only after the server has
 * accepted it.
 */
#include <QtTest>

#include <chrono>
#include <memory>
#include <optional>

#include "core/router/app_router.h"
#include "features/chat/pages/qr_scanner_page/qr_scanner_view_model.h"
#include "features/settings/pages/device_login_confirm_page/device_login_confirm_view_model.h"
#include "shared/utils/snackbar_utils.h"
#include "support/page_inputs.h"
#include "support/screen_fixture.h"
#include "support/signed_in.h"
#include "support/snack_bar_texts.h"
#include "support/table_only_router.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// Both paths carry tk-1, the ticket open() uses by default; a test that opens another ticket has
// to set a route of its own.
const QString kStatus = QStringLiteral("/api/v1/auth/qr-login/status/tk-1");
const QString kConfirm = QStringLiteral("/api/v1/auth/qr-login/confirm/tk-1");

// The extra text is spliced in behind a comma, so it must hold at least one member and no outer
// braces: "device_name":"PC" gives {"code":0,"data":{"status":"pending","device_name":"PC"}}.
FakeReply pending(const char *extra = R"("device_name":"Office PC","device_type":"windows","device_ip":"192.168.1.9")")
{
    return FakeReply::jsonText(std::string(R"({"code":0,"data":{"status":"pending",)") + extra + "}}");
}

// The page as the scanner pushes it for an answer, over "/home", with bars shown.
struct ConfirmScreen
{
    // Declared first and so destroyed last, after the objects below that were read from its
    // container.
    ScreenFixture screen{QSize(520, 760)};
    std::shared_ptr<AppRouter> router;
    std::shared_ptr<AppSnackBar> bars;
    std::unique_ptr<ShownBars> shown;
    std::shared_ptr<std::optional<QVariant>> result;

    // The steps depend on their order. The router is replaced before appRouterProvider is read,
    // and the status reply is set before a page can ask for it. Going to "/home" last puts a page
    // beneath the one to be pushed, so closing has somewhere to return to.
    explicit ConfirmScreen(FakeReply status)
    {
        useTableOnlyRouter(screen.container);
        screen.waitForStartup();
        signIn(screen.container);
        screen.backend.setRoute("GET", kStatus, std::move(status));
        bars = screen.container.read(appSnackBarProvider);
        bars->addHost();
        shown = std::make_unique<ShownBars>(bars);
        router = screen.container.read(appRouterProvider);
        router->go(QStringLiteral("/home"));
    }
    // The page goes first, while the router and the bars it works with are still there.
    ~ConfirmScreen()
    {
        screen.unload();
        bars->removeHost();
    }

    bool open(const QString &ticket = QStringLiteral("tk-1"))
    {
        // The push comes before the load: the page loaded in the fixture closes through the
        // router, and that ends this pushed entry. The result stays empty until then.
        result = started(router->pushPage(QRScannerViewModel::kConfirmPage, {{QStringLiteral("ticketId"), ticket}}));
        if (!screen.load(QStringLiteral("Lanmere.Settings"), QStringLiteral("DeviceLoginConfirmPage"),
                         {{QStringLiteral("ticketId"), ticket}}))
            return false;
        screen.settle();
        return true;
    }
    // Looked up in the page on each call and used without a null check by view(), so open() must
    // have succeeded first.
    DeviceLoginConfirmViewModel *model() const { return screen.page()->findChild<DeviceLoginConfirmViewModel *>(); }
    QString view() const { return model()->property("view").toString(); }
    // A view that was never created and one that is merely hidden both count as not shown.
    bool shows(const char *name) const
    {
        QQuickItem *item = screen.find(QString::fromLatin1(name));
        return item && item->isVisible();
    }
    QString tileValue(const char *tile) const
    {
        const QList<QQuickItem *> values = screen.findAll(QStringLiteral("infoTileValue"), screen.find(QString::fromLatin1(tile)));
        return values.isEmpty() ? QString() : values.first()->property("text").toString();
    }
    // The pushed page's answer: nothing yet, or what it closed with.
    QString answer() const
    {
        // There are two levels: an empty optional means the page is still open, while an invalid
        // QVariant means it closed without a value. A boolean answer comes out as "true" or
        // "false".
        if (!result->has_value())
            return QStringLiteral("<open>");
        return (*result)->isValid() ? (*result)->toString() : QStringLiteral("<none>");
    }
};

} // namespace

class TestDeviceLoginConfirmPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theScannersPushReachesThePage();
    // QtTest pairs this with the slot of the same name without the suffix and runs that slot once
    // per row.
    void showsTheTicketsState_data();
    void showsTheTicketsState();
    void aTicketFromOutsideStaysOneSegment();
    void confirmingClosesWithTrueOnlyAfterTheServerAgrees();
    void aRefusalShowsTheErrorAndRetryReadsTheStatusAgain();
    void everyOtherWayOutSendsNoConfirmation();
};

void TestDeviceLoginConfirmPage::theScannersPushReachesThePage()
{
    ScreenFixture screen;
    // Uses the scanner's own page constant and input name, so a route or input that no longer
    // matches the page shows up here; the other tests load the page directly and would not notice.
    const QString fault = pageInputsFault(screen.engine, QRScannerViewModel::kConfirmPage,
                                          {{QStringLiteral("ticketId"), QStringLiteral("tk-1")}});
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestDeviceLoginConfirmPage::showsTheTicketsState_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("view");
    // The error text, or the name, type and address tiles ("-": no address tile).
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("glyph");

    // The spaces around name and address are trimmed, and the type is matched whatever its case:
    // "Windows" here and "windows" in pending() both mean the same kind.
    QTest::newRow("pending") << FakeReply::jsonText(
        R"({"code":0,"data":{"status":"pending","device_name":"  Office PC ","device_type":"Windows","device_ip":" 192.168.1.9 "}})")
                             << "confirm" << QStringList{"Office PC", "Windows 设备", "192.168.1.9"} << "computer";
    // The status is matched with its case, so "Confirmed" is not "confirmed" and the form is
    // shown. A name of blanks is empty once trimmed, and the type's label stands in for it, which
    // is why both tiles read the same.
    QTest::newRow("another status in another case") << FakeReply::jsonText(
        R"({"code":0,"data":{"status":"Confirmed","device_name":"   ","device_type":"MacOS","device_ip":"10.1.1.1"}})")
                                                    << "confirm" << QStringList{"Mac 设备", "Mac 设备", "10.1.1.1"} << "computer";
    // A type without a label of its own gets the general one and the general icon. The markup in
    // the name must appear as plain characters, and a missing address hides its tile.
    QTest::newRow("a phone type, no address") << FakeReply::jsonText(
        R"({"code":0,"data":{"status":"pending","device_name":"<b>Bo</b>","device_type":"android"}})")
                                              << "confirm" << QStringList{"<b>Bo</b>", "桌面设备", "-"} << "devices";
    QTest::newRow("a long name") << FakeReply::jsonText(
        R"({"code":0,"data":{"status":"pending","device_name":"财务部三楼会议室靠窗那台共用的台式电脑（请勿关机，周五统一更新）","device_type":"linux","device_ip":"2001:db8:85a3::8a2e:370:7334"}})")
                                 << "confirm"
                                 << QStringList{"财务部三楼会议室靠窗那台共用的台式电脑（请勿关机，周五统一更新）", "Linux 设备",
                                                "2001:db8:85a3::8a2e:370:7334"}
                                 << "computer";
    // A reply without a status is treated as expired, so the form is not offered for it.
    QTest::newRow("no status") << FakeReply::jsonText(R"({"code":0,"data":{"device_name":"PC"}})") << "expired"
                               << QStringList{} << "";
    QTest::newRow("expired") << FakeReply::jsonText(R"({"code":0,"data":{"status":"expired"}})") << "expired"
                             << QStringList{} << "";
    QTest::newRow("confirmed") << FakeReply::jsonText(R"({"code":0,"data":{"status":"confirmed"}})") << "confirmed"
                               << QStringList{} << "";
    QTest::newRow("refused") << FakeReply::jsonText(R"({"code":404,"message":"二维码无效"})") << "error"
                             << QStringList{"二维码无效"} << "";
    // An empty message is replaced by the page's own text, so the error view is never blank.
    QTest::newRow("refused without a message") << FakeReply::jsonText(R"({"code":404,"message":""})") << "error"
                                               << QStringList{"获取登录信息失败"} << "";
    // Success without data still counts as a failure, and the server's message is shown even
    // though it reads "ok".
    QTest::newRow("no data") << FakeReply::jsonText(R"({"code":0,"message":"ok"})") << "error"
                             << QStringList{"ok"} << "";
    // Here data is a string where an object is expected; it is handled like missing data, with the
    // page's own text for the empty message.
    QTest::newRow("data of the wrong shape") << FakeReply::jsonText(R"({"code":0,"message":"","data":"pending"})")
                                             << "error" << QStringList{"获取登录信息失败"} << "";
}

void TestDeviceLoginConfirmPage::showsTheTicketsState()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, view);
    QFETCH(QStringList, shown);
    QFETCH(QString, glyph);
    ConfirmScreen s(reply);
    QVERIFY(s.open());

    QCOMPARE(s.view(), view);
    // Opening reads the status exactly once and, whatever the reply, sends no confirmation.
    QCOMPARE(s.screen.backend.requestCount(kStatus), 1);
    QVERIFY(s.screen.backend.expectNoRequest(kConfirm));
    QCOMPARE(s.shows("loginConfirmView"), view == QLatin1String("confirm"));
    QCOMPARE(s.shows("loginErrorView"), view == QLatin1String("error"));
    QCOMPARE(s.shows("loginExpiredView"), view == QLatin1String("expired"));
    QCOMPARE(s.shows("loginConfirmedView"), view == QLatin1String("confirmed"));
    // The window is 520 wide, so the limit of 420 is really put to the test and not met by the
    // window's own size.
    QVERIFY(s.screen.find(QStringLiteral("loginConfirmCard"))->width() <= 420);
    if (view == QLatin1String("error"))
        QCOMPARE(s.model()->error(), shown.constFirst());
    if (view == QLatin1String("confirm")) {
        QCOMPARE(s.tileValue("loginNameTile"), shown[0]);
        QCOMPARE(s.tileValue("loginTypeTile"), shown[1]);
        QCOMPARE(s.shows("loginIpTile"), shown[2] != QLatin1String("-"));
        if (shown[2] != QLatin1String("-"))
            QCOMPARE(s.tileValue("loginIpTile"), shown[2]);
        QCOMPARE(s.screen.find(QStringLiteral("loginDeviceIcon"))->property("glyph").toString(), glyph);
    }
    QCOMPARE(s.screen.unnamedFocusables(), QStringList());
    QCOMPARE(s.answer(), QStringLiteral("<open>"));
    // One grab per view, the long texts for the form.
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    // The row's name becomes part of the picture's name with underscores for spaces: "a long name"
    // gives login_confirm_a_long_name. The tag is const and replace() edits in place, hence the
    // copy.
    if (QStringList{"a long name", "no status", "confirmed", "refused"}.contains(tag)) {
        s.screen.movePointerAway();
        s.screen.grabBothThemes(QStringLiteral("login_confirm_") + QString(tag).replace(u' ', u'_'));
    }
}

void TestDeviceLoginConfirmPage::aTicketFromOutsideStaysOneSegment()
{
    // An empty ticket is sent nowhere: the client's own failure shows.
    {
        ConfirmScreen s(pending());
        QVERIFY(s.open(QString()));
        QCOMPARE(s.view(), QStringLiteral("error"));
        QCOMPARE(s.model()->error(), QStringLiteral("发生未知错误"));
        // Startup and sign-in may send requests of their own, so the paths are searched instead of
        // expecting no request at all.
        for (const RecordedRequest &request : s.screen.backend.requests())
            QVERIFY2(!request.path.contains(QStringLiteral("qr-login")), qPrintable(request.path));
    }
    // A ticket holding a path stays inside its segment.
    ConfirmScreen s(pending());
    // The slashes become %2F, the question mark %3F and the equals sign %3D, while the dots stay.
    // The pending reply is registered for this ticket only under the escaped path, so seeing the
    // form proves that the request used it.
    s.screen.backend.setRoute("GET", QStringLiteral("/api/v1/auth/qr-login/status/..%2F..%2Fuser%2Fme%3Fx%3D1"), pending());
    QVERIFY(s.open(QStringLiteral("../../user/me?x=1")));
    QCOMPARE(s.view(), QStringLiteral("confirm"));
}

void TestDeviceLoginConfirmPage::confirmingClosesWithTrueOnlyAfterTheServerAgrees()
{
    ConfirmScreen s(pending());
    // The reply is held back for one second of the fixture's clock, so the page stays in its
    // waiting state until the test moves the clock.
    s.screen.backend.setRoute("POST", kConfirm, FakeReply::jsonText(R"({"code":0,"message":"ok"})").after(1s));
    QVERIFY(s.open());

    QVERIFY(s.screen.click(QStringLiteral("loginConfirmButton")));
    s.screen.settle();
    // From the tap to the reply both buttons rest, and the confirmation is asked once.
    QVERIFY(s.model()->confirming());
    QVERIFY(!s.screen.find(QStringLiteral("loginCancelButton"))->isEnabled());
    QVERIFY(!s.screen.find(QStringLiteral("loginConfirmButton"))->isEnabled());
    QVERIFY(s.screen.find(QStringLiteral("loginConfirmButtonSpinner"))->isVisible());
    // Called on the model directly, past the disabled buttons, to show that it guards itself: the
    // second confirm() adds no request, as the count of 1 below proves, and decline() does not
    // close the page.
    s.model()->confirm();
    s.model()->decline();
    s.screen.grabBothThemes(QStringLiteral("login_confirm_confirming"));
    QCOMPARE(s.answer(), QStringLiteral("<open>"));

    s.screen.clock.advance(1s);
    s.screen.settle();
    QCOMPARE(s.screen.backend.requestCount(kConfirm), 1);
    QCOMPARE(s.answer(), QStringLiteral("true"));
    QCOMPARE(s.shown->texts, QStringList{"已确认登录桌面设备"});
    QCOMPARE(s.bars->state().constFirst().form, SnackBarForm::floating);
}

void TestDeviceLoginConfirmPage::aRefusalShowsTheErrorAndRetryReadsTheStatusAgain()
{
    ConfirmScreen s(pending());
    // The refusal has an empty message, so the page falls back to its text for a failed
    // confirmation, which differs from the one for a failed status read.
    s.screen.backend.setRoute("POST", kConfirm, FakeReply::jsonText(R"({"code":410,"message":""})"));
    QVERIFY(s.open());
    QVERIFY(s.screen.click(QStringLiteral("loginConfirmButton")));
    s.screen.settle();
    QCOMPARE(s.view(), QStringLiteral("error"));
    QCOMPARE(s.model()->error(), QStringLiteral("确认登录失败"));
    // The waiting flag must be dropped after a refusal, or the confirm button would stay disabled
    // when the form comes back.
    QVERIFY(!s.model()->confirming());
    QCOMPARE(s.answer(), QStringLiteral("<open>"));
    QVERIFY(s.shown->texts.isEmpty());

    // "重试" reads the status, never the confirmation.
    s.screen.clock.advance(400ms);
    QVERIFY(s.screen.click(QStringLiteral("loginRetryButton")));
    s.screen.settle();
    // One read from opening the page and one from the retry; the single confirmation is the
    // refused one.
    QCOMPARE(s.screen.backend.requestCount(kStatus), 2);
    QCOMPARE(s.screen.backend.requestCount(kConfirm), 1);
    QCOMPARE(s.view(), QStringLiteral("confirm"));

    // Replaces the earlier reply for the same route. This time the refusal brings a message, which
    // must win over the page's own text.
    s.screen.backend.setRoute("POST", kConfirm, FakeReply::jsonText(R"({"code":410,"message":"二维码已失效"})"));
    QVERIFY(s.screen.click(QStringLiteral("loginConfirmButton")));
    s.screen.settle();
    QCOMPARE(s.model()->error(), QStringLiteral("二维码已失效"));
    QCOMPARE(s.answer(), QStringLiteral("<open>"));
}

void TestDeviceLoginConfirmPage::everyOtherWayOutSendsNoConfirmation()
{
    // Pairs a status reply with a button that its view offers: the pending form has the back arrow
    // and the cancel button, the expired and confirmed views one closing button each.
    const QList<std::pair<FakeReply, const char *>> ways{
        {pending(), "pageBack"},
        {pending(), "loginCancelButton"},
        {FakeReply::jsonText(R"({"code":0,"data":{"status":"expired"}})"), "loginExpiredBack"},
        {FakeReply::jsonText(R"({"code":0,"data":{"status":"confirmed"}})"), "loginConfirmedClose"}};
    for (const auto &[status, button] : ways) {
        // A new screen for each way out, so the request counts, bars and answer start from
        // nothing.
        ConfirmScreen s(status);
        QVERIFY(s.open());
        QVERIFY2(s.screen.click(QString::fromLatin1(button)), button);
        s.screen.settle();
        // The back arrow leaves without an answer; the buttons answer false.
        QCOMPARE(s.answer(), QString::fromLatin1(button) == QLatin1String("pageBack") ? QStringLiteral("<none>")
                                                                                       : QStringLiteral("false"));
        QVERIFY(s.screen.backend.expectNoRequest(kConfirm));
        QVERIFY(s.shown->texts.isEmpty());
    }
}

QTEST_MAIN(TestDeviceLoginConfirmPage)
#include "tst_device_login_confirm_page.moc"
