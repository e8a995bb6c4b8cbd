/*
 * Drives the phone binding page against scripted server replies and a test clock, checking its
 * buttons, its countdown, its messages and where it leads afterwards. BindScreen builds the
 * signed-in session and records the bars shown; open() then navigates and loads the page, and the
 * tests act through clicks or straight on the page's view model. Time moves only when a test
 * advances the clock, so a delayed reply, a bar's stay and the one-minute countdown can be stepped
 * exactly. Replies that the page needs while loading must be scripted before open(); the others
 * can be swapped between presses.
 */
#include <QtTest>

#include <chrono>
#include <memory>
#include <optional>

#include "core/router/app_router.h"
#include "core/services/api/auth_service.h"
#include "features/settings/pages/bind_phone_page/bind_phone_view_model.h"
#include "shared/utils/snackbar_utils.h"
#include "support/screen_fixture.h"
#include "support/signed_in.h"
#include "support/snack_bar_texts.h"
#include "support/table_only_router.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QString kSettings = QStringLiteral("/api/v1/app/settings");
const QString kSendCode = QStringLiteral("/api/v1/user/phone/send-bind-code");
const QString kBind = QStringLiteral("/api/v1/user/phone/bind");
const QString kMe = QStringLiteral("/api/v1/user/me");

FakeReply smsReady(bool ready)
{
    return FakeReply::jsonText(ready ? R"({"code":0,"data":{"sms_bind_ready":true}})"
                                     : R"({"code":0,"data":{"sms_bind_ready":false}})");
}

// The page signed in, with the server settings answering `settings`: reached through the
// redirect ("/bind-phone" alone on the stack) or pushed over "/home" for an answer.
struct BindScreen
{
    // Declared first and so destroyed last: the router and the bars below come from its container.
    ScreenFixture screen{QSize(480, 560)};
    std::shared_ptr<AppRouter> router;
    std::shared_ptr<AppSnackBar> bars;
    std::unique_ptr<ShownBars> shown;
    std::shared_ptr<std::optional<QVariant>> result;

    explicit BindScreen(FakeReply settings = smsReady(true))
    {
        useTableOnlyRouter(screen.container);
        // Scripted before startup, so that the first read of the settings already meets this
        // answer.
        screen.backend.setRoute("GET", kSettings, std::move(settings));
        screen.waitForStartup();
        signIn(screen.container);
        bars = screen.container.read(appSnackBarProvider);
        bars->addHost();
        shown = std::make_unique<ShownBars>(bars);
        router = screen.container.read(appRouterProvider);
    }
    ~BindScreen()
    {
        // The page goes first, while the bars and their host are still there for it; the host
        // added in the constructor is then taken away.
        screen.unload();
        bars->removeHost();
    }

    bool open(bool pushed = false)
    {
        if (pushed) {
            router->go(QStringLiteral("/home"));
            // The push finishes only when the page is left. started() runs it without waiting and
            // gives an optional that stays empty until the page hands back its answer.
            result = started(router->push(QStringLiteral("/bind-phone")));
        } else {
            router->go(QStringLiteral("/bind-phone"));
        }
        if (!screen.load(QStringLiteral("Lanmere.Settings"), QStringLiteral("BindPhonePage")))
            return false;
        screen.settle();
        return true;
    }
    // Searches the page's object tree, so it is valid only between a successful open() and
    // unload().
    BindPhoneViewModel *model() const { return screen.page()->findChild<BindPhoneViewModel *>(); }
    QString text(const char *name) const { return screen.find(QString::fromLatin1(name))->property("text").toString(); }
    bool enabled(const char *name) const { return screen.find(QString::fromLatin1(name))->isEnabled(); }
    bool shows(const char *name) const { return screen.find(QString::fromLatin1(name))->isVisible(); }
    void press(const char *name)
    {
        // A failed QVERIFY2 leaves this helper, not the test that called it; the failure is
        // recorded and the caller runs on.
        QVERIFY2(screen.click(QString::fromLatin1(name)), name);
        screen.settle();
    }
    // Bars queue: the next one shows once this one has had its time and left.
    void waitOutBar() { screen.clock.advance(AppSnackBar::kPlainShownFor + AppSnackBar::kExitDuration); }
    // Goes straight to the view model, for tests in which typing is not the point.
    void fill(const QString &phone, const QString &code)
    {
        model()->setPhone(phone);
        model()->setCode(code);
    }
};

} // namespace

// QtTest runs the private slots as tests, except that one ending in _data supplies the rows for
// its namesake. Each test builds its own BindScreen, so no session or request count carries over.
class TestBindPhonePage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void waitsForTheServersSmsService_data();
    void waitsForTheServersSmsService();
    void fieldsKeepOnlyDigits();
    void aCodeIsAskedForOnceAMinute();
    void bindingReturnsWhereThePageCameFrom();
    void aPageClosedDuringTheCountdownStopsItsTimer();
};

void TestBindPhonePage::waitsForTheServersSmsService_data()
{
    QTest::addColumn<FakeReply>("settings");
    QTest::addColumn<bool>("ready");
    QTest::newRow("ready") << smsReady(true) << true;
    QTest::newRow("not ready") << smsReady(false) << false;
    // The hung reply stands for an answer that has not come and the dropped one for a failed
    // request; both must count as not ready, just like an explicit false.
    QTest::newRow("still loading") << FakeReply::hung() << false;
    QTest::newRow("failed to load") << FakeReply::dropped() << false;
}

void TestBindPhonePage::waitsForTheServersSmsService()
{
    QFETCH(FakeReply, settings);
    QFETCH(bool, ready);
    BindScreen s(settings);
    QVERIFY(s.open());
    QCOMPARE(s.shows("smsNotice"), !ready);
    QCOMPARE(s.enabled("sendCodeButton"), ready);
    QCOMPARE(s.enabled("bindButton"), ready);
    QCOMPARE(s.text("sendCodeButton"), QStringLiteral("获取验证码"));
    // Reached by the redirect: no way back.
    QVERIFY(!s.screen.find(QStringLiteral("pageBack")));
    // Each control that can take focus must have an accessible name; the list holds those without
    // one.
    QCOMPARE(s.screen.unnamedFocusables(), QStringList());
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    if (tag == QLatin1String("not ready") || tag == QLatin1String("ready"))
        s.screen.grabBothThemes(QStringLiteral("bind_phone_") + QString(tag).replace(u' ', u'_'));

    s.fill(QStringLiteral("13800138000"), QStringLiteral("123456"));
    // Called on the model, since a disabled button would swallow the press and hide whether the
    // model itself refuses.
    s.model()->sendCode();
    s.model()->bind();
    s.screen.settle();
    // The two calls follow each other without settling between them. When the service is ready
    // just one request goes out, because the second call finds the first still running; otherwise
    // neither sends.
    QCOMPARE(s.screen.backend.requestCount(kSendCode) + s.screen.backend.requestCount(kBind), ready ? 1 : 0);
}

void TestBindPhonePage::fieldsKeepOnlyDigits()
{
    BindScreen s;
    QVERIFY(s.open());
    QVERIFY(s.screen.type(QStringLiteral("bindPhoneField"), QStringLiteral("12a3")));
    // The letter is dropped in the model, and the next line checks that the field shows the
    // cleaned text and not what was typed.
    QCOMPARE(s.model()->phone(), QStringLiteral("123"));
    QCOMPARE(s.text("bindPhoneField"), QStringLiteral("123"));
    // Pasted, spaces and all; no length limit.
    s.model()->setPhone(QStringLiteral(" +86 138-0013-8000 1234 "));
    // The plus sign, spaces and dashes go while the 86 stays, which leaves 17 digits: 13 from the
    // number with its prefix and the 4 after the last space.
    QCOMPARE(s.model()->phone(), QStringLiteral("8613800138000") + QStringLiteral("1234"));
    QVERIFY(s.screen.type(QStringLiteral("bindCodeField"), QStringLiteral("9x9")));
    QCOMPARE(s.model()->code(), QStringLiteral("99"));
    QCOMPARE(s.text("bindCodeField"), QStringLiteral("99"));
}

void TestBindPhonePage::aCodeIsAskedForOnceAMinute()
{
    BindScreen s;
    QVERIFY(s.open());

    // No number: said, nothing sent.
    s.press("sendCodeButton");
    QCOMPARE(s.shown->texts, QStringList{"请输入手机号"});
    // The empty number is caught before any request is made.
    QVERIFY(s.screen.backend.expectNoRequest(kSendCode));
    s.waitOutBar();

    // Refused: the server's words, no countdown.
    s.screen.backend.setRoute("POST", kSendCode, FakeReply::jsonText(R"({"code":400,"message":"该手机号已绑定其他账号"})"));
    // The code is left empty on purpose: asking for one needs only the number.
    s.fill(QStringLiteral("13800138000"), QString());
    s.press("sendCodeButton");
    // The recorded texts pile up over the whole test, so the newest is the last.
    QCOMPARE(s.shown->texts.constLast(), QStringLiteral("该手机号已绑定其他账号"));
    QCOMPARE(s.text("sendCodeButton"), QStringLiteral("获取验证码"));
    QCOMPARE(s.model()->countdown(), 0);
    s.waitOutBar();

    // While it is sent, both buttons rest and the bind button turns its ring.
    s.screen.backend.setRoute("POST", kSendCode, FakeReply::jsonText(R"({"code":0,"message":"ok"})").after(1s));
    s.press("sendCodeButton");
    QVERIFY(!s.enabled("sendCodeButton"));
    QVERIFY(!s.enabled("bindButton"));
    QVERIFY(s.shows("bindButtonRing"));
    s.screen.grabBothThemes(QStringLiteral("bind_phone_sending"));
    s.screen.clock.advance(1s);
    s.screen.settle();
    QCOMPARE(s.shown->texts.constLast(), QStringLiteral("验证码已发送"));
    // Two so far: the refused request and this one. The press without a number sent none.
    QCOMPARE(s.screen.backend.requestCount(kSendCode), 2);
    QCOMPARE(s.screen.backend.requestsTo(kSendCode).constLast().body, QByteArray(R"({"phone":"13800138000"})"));
    QVERIFY(!s.shows("bindButtonRing"));

    // One tick a second, down to 1s; a press meanwhile does nothing.
    QCOMPARE(s.text("sendCodeButton"), QStringLiteral("60s"));
    s.screen.clock.advance(1s);
    QCOMPARE(s.text("sendCodeButton"), QStringLiteral("59s"));
    s.screen.clock.advance(9s);
    // The button stays enabled while it counts, so it is the model that has to ignore the press. A
    // restart would show here as 60s instead of 50s.
    QVERIFY(s.enabled("sendCodeButton"));
    s.press("sendCodeButton");
    QCOMPARE(s.text("sendCodeButton"), QStringLiteral("50s"));
    QCOMPARE(s.screen.backend.requestCount(kSendCode), 2);
    // 60 less 1, 9 and 49 leaves 1, the last number shown before the label returns.
    s.screen.clock.advance(49s);
    QCOMPARE(s.text("sendCodeButton"), QStringLiteral("1s"));
    s.screen.clock.advance(1s);
    QCOMPARE(s.text("sendCodeButton"), QStringLiteral("获取验证码"));
    QCOMPARE(s.model()->countdown(), 0);
    // Extra time shows that the ticking has ended: the count stays at 0 and does not run below it.
    s.screen.clock.advance(5s);
    QCOMPARE(s.model()->countdown(), 0);
    QCOMPARE(s.text("sendCodeButton"), QStringLiteral("获取验证码"));

    // Free again.
    s.press("sendCodeButton");
    // The request is counted when it is sent, so its delayed reply need not arrive.
    QCOMPARE(s.screen.backend.requestCount(kSendCode), 3);
}

void TestBindPhonePage::bindingReturnsWhereThePageCameFrom()
{
    for (const bool pushed : {false, true}) {
        // A fresh screen for each way in, because a successful bind leaves the page.
        BindScreen s;
        QVERIFY(s.open(pushed));
        // The back button appears only when there is a page beneath to return to.
        QCOMPARE(s.screen.find(QStringLiteral("pageBack")) != nullptr, pushed);

        // Both fields are needed.
        s.fill(QStringLiteral("13800138000"), QString());
        s.press("bindButton");
        QCOMPARE(s.shown->texts, QStringList{"请填写手机号和验证码"});
        QVERIFY(s.screen.backend.expectNoRequest(kBind));
        s.waitOutBar();

        // Refused: the server's words; the page and its fields stay.
        s.screen.backend.setRoute("POST", kBind, FakeReply::jsonText(R"({"code":400,"message":"验证码错误"})"));
        s.fill(QStringLiteral("13800138000"), QStringLiteral("000000"));
        s.press("bindButton");
        QCOMPARE(s.shown->texts.constLast(), QStringLiteral("验证码错误"));
        // A wrong code is kept, so the user can correct it instead of typing it all again.
        QCOMPARE(s.model()->code(), QStringLiteral("000000"));
        QCOMPARE(s.router->location(), QStringLiteral("/bind-phone"));
        s.waitOutBar();

        // Bound: the user is read again, then back with true, or home.
        s.screen.backend.setRoute("POST", kBind, FakeReply::jsonText(R"({"code":0,"message":"ok"})"));
        s.screen.backend.setRoute("GET", kMe,
                                  FakeReply::jsonText(R"({"code":0,"data":{"id":1,"uuid":"uuid-1","nickname":"Ada","phone":"13800138000"}})"));
        // The leading space must not reach the server: the body checked below carries "123456".
        s.model()->setCode(QStringLiteral(" 123456"));
        s.press("bindButton");
        QCOMPARE(s.screen.backend.requestsTo(kBind).constLast().body,
                 QByteArray(R"({"phone":"13800138000","code":"123456"})"));
        // Counted since the screen was built, so this single read is the one that binding makes.
        QCOMPARE(s.screen.backend.requestCount(kMe), 1);
        QCOMPARE(s.shown->texts.constLast(), QStringLiteral("绑定成功"));
        if (pushed) {
            QVERIFY(s.result->has_value());
            // The first star reaches through the shared pointer and the second through the
            // optional, whose value was just checked.
            QCOMPARE(**s.result, QVariant(true));
            QCOMPARE(s.router->location(), QStringLiteral("/home"));
        } else {
            QCOMPARE(s.router->location(), QStringLiteral("/home"));
            // A single page on the stack means that home took the place of the binding page, so
            // nothing leads back to it.
            QCOMPARE(s.router->pages().size(), 1);
        }
    }
}

void TestBindPhonePage::aPageClosedDuringTheCountdownStopsItsTimer()
{
    BindScreen s;
    s.screen.backend.setRoute("POST", kSendCode, FakeReply::jsonText(R"({"code":0})"));
    QVERIFY(s.open());
    s.fill(QStringLiteral("13800138000"), QString());
    s.press("sendCodeButton");
    s.screen.clock.advance(2s);
    // Two ticks from 60.
    QCOMPARE(s.model()->countdown(), 58);
    // Other timers, such as that of the bar just shown, may be waiting too, so the count is
    // compared with itself and not with a fixed number.
    const int pending = s.screen.clock.pendingCount();
    s.screen.unload();
    // The tick is gone with the page; time passing finds nothing of it.
    QCOMPARE(s.screen.clock.pendingCount(), pending - 1);
    // Longer than the 58 seconds left, so a tick that had outlived the page would run here against
    // a destroyed model.
    s.screen.clock.advance(70s);
}

QTEST_MAIN(TestBindPhonePage)
#include "tst_bind_phone_page.moc"
