/*
 * Checks the portal's view model and its QML view at two levels. PortalModel drives the view model
 * alone, on a fake runtime and a clock the test moves, so no page is fetched and the addresses are
 * read from the loadRequested signal. PortalViewScreen loads the real QML component, where the
 * engine fetches pages from the fixture's backend and the tests poll in real time. At both levels
 * the rules are the same: an address is normalised first, the runtime is asked for its version
 * before the first load, and an error stays until a different address comes.
 */
#include <QtTest>

#include "features/portal/pages/custom_portal_content_native/portal_web_view_model.h"
#include "shared/widgets/in_app_browser/web_runtime.h"
#include "support/fake_web_runtime.h"
#include "support/rest_fixture.h"
#include "support/screen_fixture.h"
#include "support/task_result.h"
#include "support/web_test_main.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// The engine loads pages in real time, in processes of its own.
constexpr int kPageMs = 60'000;

// The portal's view model over a scripted runtime, noting every address the view is to load.
struct PortalModel : RestFixture
{
    // Built on the base fixture's clock, which exists before the members do, so advancing that
    // clock also lets the fake's delayed answer through.
    std::shared_ptr<FakeWebRuntime> runtime = std::make_shared<FakeWebRuntime>(clock);
    PortalWebViewModel model;
    QStringList loads;

    PortalModel()
    {
        // Handed over as a pointer to the base type, while the member keeps the fake's own type so
        // that tests can set its answer and read how often it was asked.
        container->overrideWithValue(webRuntimeProvider, std::shared_ptr<WebRuntime>(runtime));
        QObject::connect(&model, &PortalWebViewModel::loadRequested, &model,
                         [this](const QUrl &url) { loads.append(url.toString()); });
    }

    // The address goes in first, because setContainer() starts the set-up at once when the portal
    // is active. The clock then moves by the fake's delay, so the version has been answered on
    // return.
    void start(const QString &url)
    {
        model.setUrl(url);
        model.setContainer(*container);
        clock.advance(runtime->delay);
    }
};

// The portal content on a screen, over the real runtime unless told otherwise.
struct PortalViewScreen
{
    ScreenFixture screen;
    // Null until load() has found it; pageShown() reads it unchecked, so load() must have returned
    // true before.
    PortalWebViewModel *model = nullptr;

    PortalViewScreen() { screen.waitForStartup(); }

    bool load(const QString &url)
    {
        if (!screen.load(QStringLiteral("Lanmere.Portal"), QStringLiteral("CustomPortalContent"),
                         {{QStringLiteral("title"), QStringLiteral("门户")},
                          {QStringLiteral("url"), url},
                          {QStringLiteral("isDesktop"), true}}))
            return false;
        screen.settle();
        model = screen.find<PortalWebViewModel>(QStringLiteral("portalWebViewModel"));
        return model != nullptr;
    }

    // A missing item counts as not shown, so false does not tell a hidden item from a name that
    // does not exist.
    bool shows(const QString &objectName) const
    {
        QQuickItem *item = screen.find(objectName);
        return item && item->isVisible();
    }

    // Polls for up to kPageMs of real time with the event loop running. The screen is settled
    // before each try, so that the condition sees the effects of whatever the engine has reported
    // meanwhile.
    bool until(const std::function<bool()> &done)
    {
        return QTest::qWaitFor(
            [&] {
                screen.settle();
                return done();
            },
            kPageMs);
    }

    // The web view has loaded the page and stopped.
    bool pageShown()
    {
        // Ready only means that the view was set up with an address, so the end of loading is
        // needed as well. A failed load keeps this false, and the wait then runs to its time limit
        // before the state is printed.
        const bool shown = until([&] { return model->isReady() && !model->isLoading() && !model->hasError(); });
        if (!shown)
            qWarning() << "ready" << model->isReady() << "loading" << model->isLoading() << "error" << model->errorMessage()
                       << "requests" << screen.backend.requests().size() << model->viewUrl();
        return shown;
    }
};

} // namespace

// Qt Test runs a slot once for each row that its _data slot adds. Slots that need a fixture build
// their own, so none depends on what an earlier one left behind.
class TestPortalWebView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void normalizesTheAddress_data();
    void normalizesTheAddress();
    void theFirstLoadMarksTheViewReady_data();
    void theFirstLoadMarksTheViewReady();
    void aSecondInitializeWhileOneRunsReturnsAtOnce();
    void aPortalNotShownWaitsToBeSetUp();
    void withoutTheRuntimeTheCardShowsAndANewAddressTriesAgain();
    void aLoadErrorGivesWayToADifferentAddressOnly();
    void theViewReportsLoading();
    void openingOutsideHandsOnlyWebAddresses_data();
    void openingOutsideHandsOnlyWebAddresses();
    void theRealRuntimeIsThereWithSharedContexts();
    void showsTheSiteAndTheCardOnALoadError();
    void grabs();
};

void TestPortalWebView::normalizesTheAddress_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("normalized");
    QTest::newRow("blanks, no scheme") << " a.cn " << "https://a.cn";
    QTest::newRow("scheme in capitals") << "HTTP://a.cn" << "http://a.cn";
    QTest::newRow("https kept") << "https://a.cn/p?q=1" << "https://a.cn/p?q=1";
    QTest::newRow("another scheme") << "ftp://a.cn" << "https://ftp://a.cn";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blanks") << " \t " << "";
}

void TestPortalWebView::normalizesTheAddress()
{
    QFETCH(QString, input);
    QFETCH(QString, normalized);
    QCOMPARE(PortalWebViewModel::normalizeUrl(input), normalized);
}

void TestPortalWebView::theFirstLoadMarksTheViewReady_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QStringList>("loads");
    QTest::addColumn<QString>("error");
    QTest::newRow("blanks around") << " a.cn " << QStringList{QStringLiteral("https://a.cn")} << "";
    QTest::newRow("capitals") << "HTTP://a.cn" << QStringList{QStringLiteral("http://a.cn")} << "";
    // Nothing is loaded here, yet set-up still runs to its end: the controller counts as
    // initialized while the view is not marked ready.
    QTest::newRow("blank") << "   " << QStringList{} << "未配置可打开的网址";
}

void TestPortalWebView::theFirstLoadMarksTheViewReady()
{
    QFETCH(QString, url);
    QFETCH(QStringList, loads);
    QFETCH(QString, error);
    PortalModel p;
    // Loading is already true on a new model, before it has an address or a container.
    QVERIFY(p.model.isLoading());
    p.start(url);
    QCOMPARE(p.loads, loads);
    QCOMPARE(p.model.errorMessage(), error);
    QCOMPARE(p.model.controllerInitialized(), true);
    QCOMPARE(p.model.isReady(), error.isEmpty());
    // With an address, loading stays true after the request, because no view is there to report
    // the end of it.
    QCOMPARE(p.model.isLoading(), error.isEmpty());
    QVERIFY(!p.model.isInitializing());
}

void TestPortalWebView::aSecondInitializeWhileOneRunsReturnsAtOnce()
{
    PortalModel p;
    // The version answer stays pending until the clock has moved a full second, which holds the
    // model in its initializing state for the calls below.
    p.runtime->delay = 1s;
    p.model.setUrl(QStringLiteral("a.cn"));
    p.model.setContainer(*p.container);
    QVERIFY(p.model.isInitializing());
    p.model.initialize();
    p.model.initialize();
    // The one request came from setContainer(); the two calls above added none.
    QCOMPARE(p.runtime->asked, 1);
    p.clock.advance(1s);
    QCOMPARE(p.loads, QStringList{QStringLiteral("https://a.cn")});
    QVERIFY(!p.model.isInitializing());
    // Once set up, another run loads the address again without asking the runtime.
    p.model.initialize();
    QCOMPARE(p.runtime->asked, 1);
    QCOMPARE(p.loads.size(), 2);
}

void TestPortalWebView::aPortalNotShownWaitsToBeSetUp()
{
    PortalModel p;
    p.model.setActive(false);
    p.start(QStringLiteral("a.cn"));
    QCOMPARE(p.runtime->asked, 0);
    QVERIFY(p.loads.isEmpty());
    p.model.setActive(true);
    // The clock is not moved after setActive(true), so this counts on the fake's default delay
    // letting the answer through at once.
    QCOMPARE(p.loads, QStringList{QStringLiteral("https://a.cn")});
    // Hidden and shown again: set up once.
    p.model.setActive(false);
    p.model.setActive(true);
    QCOMPARE(p.runtime->asked, 1);
    QCOMPARE(p.loads.size(), 1);
}

void TestPortalWebView::withoutTheRuntimeTheCardShowsAndANewAddressTriesAgain()
{
    // No version at all and a version made of blanks both have to count as a missing runtime.
    for (const std::optional<QString> &missing : {std::optional<QString>(), std::optional<QString>(QStringLiteral(" "))}) {
        PortalModel p;
        p.runtime->answer = missing;
        p.start(QStringLiteral("a.cn"));
        QCOMPARE(p.model.errorMessage(), QStringLiteral("当前电脑缺少 WebView2 运行环境"));
        QVERIFY(!p.model.isLoading());
        QVERIFY(!p.model.controllerInitialized());
        QVERIFY(p.loads.isEmpty());

        // The same address with other blanks changes nothing; another one sets up again.
        p.model.setUrl(QStringLiteral(" a.cn"));
        QCOMPARE(p.runtime->asked, 1);
        // The runtime turns up only after the failure. The next set-up asks again, taking the
        // count from 1 to 2, and loads b.cn alone; a.cn is never loaded.
        p.runtime->answer = QStringLiteral("2.0");
        p.model.setUrl(QStringLiteral("b.cn"));
        QCOMPARE(p.runtime->asked, 2);
        QCOMPARE(p.loads, QStringList{QStringLiteral("https://b.cn")});
        QVERIFY(!p.model.hasError());
        QVERIFY(p.model.isReady());
    }
}

void TestPortalWebView::aLoadErrorGivesWayToADifferentAddressOnly()
{
    PortalModel p;
    p.start(QStringLiteral("a.cn"));
    p.model.loadFailed();
    QCOMPARE(p.model.errorMessage(), QStringLiteral("页面加载失败，可直接打开网站"));
    QVERIFY(!p.model.isLoading());

    p.model.setUrl(QStringLiteral("  https://a.cn "));
    QVERIFY(p.model.hasError());
    QCOMPARE(p.loads.size(), 1);

    p.model.setUrl(QStringLiteral("b.cn"));
    QVERIFY(!p.model.hasError());
    QVERIFY(p.model.isLoading());
    QVERIFY(p.model.isReady());
    QCOMPARE(p.loads, (QStringList{QStringLiteral("https://a.cn"), QStringLiteral("https://b.cn")}));
    // The runtime was asked once, at set-up; the second address went to the view that was already
    // there.
    QCOMPARE(p.runtime->asked, 1);

    // Emptied: the card says so, and the view stays in place for the next address.
    p.model.setUrl(QStringLiteral(" "));
    QCOMPARE(p.model.errorMessage(), QStringLiteral("未配置可打开的网址"));
    QVERIFY(p.model.isReady());
}

void TestPortalWebView::theViewReportsLoading()
{
    PortalModel p;
    p.start(QStringLiteral("a.cn"));
    QVERIFY(p.model.isLoading());
    // The test plays the view's part here: the flag follows its reports both ways, and neither of
    // them raises an error.
    p.model.loadingReported(false);
    QVERIFY(!p.model.isLoading());
    p.model.loadingReported(true);
    QVERIFY(p.model.isLoading());
    QVERIFY(!p.model.hasError());
}

void TestPortalWebView::openingOutsideHandsOnlyWebAddresses_data()
{
    // An empty "launched" means that nothing may reach the launcher.
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("launched");
    QTest::newRow("no scheme") << " a.cn " << "https://a.cn";
    QTest::newRow("capitals") << "HTTP://a.cn/p" << "http://a.cn/p";
    QTest::newRow("blank") << "  " << "";
    QTest::newRow("no host") << "https://" << "";
    QTest::newRow("a bad port") << "a.cn:port" << "";
}

void TestPortalWebView::openingOutsideHandsOnlyWebAddresses()
{
    QFETCH(QString, url);
    QFETCH(QString, launched);
    PortalModel p;
    p.start(url);
    p.model.openExternally();
    const QList<QUrl> sent = p.platform.urlLauncher.launched;
    // No launch reads as an empty string, so one column covers both outcomes; the size check below
    // rules out a second launch.
    QCOMPARE(sent.isEmpty() ? QString() : sent.constFirst().toString(), launched);
    QVERIFY(sent.size() <= 1);
}

void TestPortalWebView::theRealRuntimeIsThereWithSharedContexts()
{
    QQmlEngine engine;
    QtWebRuntime runtime;
    const std::optional<QString> version = finished(runtime.version(&engine));
    QVERIFY(version && !version->trimmed().isEmpty());
    // Without an engine the result is no value at all, the same answer the model takes for a
    // missing runtime.
    QVERIFY(!finished(runtime.version(nullptr)));
}

void TestPortalWebView::showsTheSiteAndTheCardOnALoadError()
{
    PortalViewScreen s;
    // The route has to be there before load(), which makes the engine ask for the page.
    s.screen.backend.setRoute("GET", QStringLiteral("/portal"),
                              FakeReply::raw("<html><head><title>门户</title></head><body>portal</body></html>", "text/html"));
    const QString site = s.screen.backend.url(QStringLiteral("/portal")).toString();
    QVERIFY(s.load(site));
    QVERIFY(s.pageShown());
    QVERIFY(s.shows(QStringLiteral("portalWebView")));
    QVERIFY(!s.shows(QStringLiteral("portalProgress")));
    QVERIFY(!s.shows(QStringLiteral("portalExternalFallback")));
    // Exactly one request: setting up the view must not load the page twice.
    QCOMPARE(s.screen.backend.requestCount(QStringLiteral("/portal")), 1);
    QVERIFY2(unnamedOutsideTheWebContent(s.screen).isEmpty(), qPrintable(unnamedOutsideTheWebContent(s.screen).join(u',')));
    QVERIFY(s.screen.click(QStringLiteral("portalOpenExternally")));
    QCOMPARE(s.screen.platform.urlLauncher.launched, QList<QUrl>{QUrl(site)});

    // A site that cannot be reached: the card, until another address loads.
    const QString closed = FakeBackend::closedPortUrl() + QStringLiteral("/x");
    // Set on the QML page and not on the model, so that the way from the component's property to
    // the model is covered too.
    s.screen.page()->setProperty("url", closed);
    QVERIFY(s.until([&] { return s.model->hasError(); }));
    QVERIFY(s.shows(QStringLiteral("portalExternalFallback")));
    QVERIFY(s.screen.findText(QStringLiteral("页面加载失败，可直接打开网站")));
    QVERIFY(s.screen.click(QStringLiteral("portalOpenButton")));
    // The launch of the site from before is still in the list, so only the last entry counts.
    QCOMPARE(s.screen.platform.urlLauncher.launched.constLast(), QUrl(closed));

    // Added blanks leave the normalised address as it was, so the card has to stay.
    s.screen.page()->setProperty("url", QStringLiteral(" ") + closed + QStringLiteral(" "));
    s.screen.settle();
    QVERIFY(s.shows(QStringLiteral("portalExternalFallback")));

    s.screen.page()->setProperty("url", site);
    QVERIFY(s.pageShown());
    QVERIFY(!s.shows(QStringLiteral("portalExternalFallback")));
    // Two in all, the first load and this return; the addresses in between pointed at a closed
    // port.
    QCOMPARE(s.screen.backend.requestCount(QStringLiteral("/portal")), 2);
}

void TestPortalWebView::grabs()
{
    {
        PortalViewScreen s;
        s.screen.backend.setRoute(
            "GET", QStringLiteral("/portal"),
            FakeReply::raw("<html><body style='font:24px sans-serif;background:#eef'><h1>门户网站</h1><p>欢迎</p></body></html>",
                           "text/html; charset=utf-8"));
        QVERIFY(s.load(s.screen.backend.url(QStringLiteral("/portal")).toString()));
        QVERIFY(s.pageShown());
        // A pointer resting on an item could leave its hover look in the pictures.
        s.screen.movePointerAway();
        s.screen.grabBothThemes(QStringLiteral("portal_web_view"));
        s.screen.page()->setProperty("url", FakeBackend::closedPortUrl());
        QVERIFY(s.until([&] { return s.model->hasError(); }));
        s.screen.grabBothThemes(QStringLiteral("portal_web_view_error"));
    }
    PortalViewScreen s;
    // Overridden before load(), since the model asks for the runtime while the page is being set
    // up. No page is fetched, so the text can be looked for without until().
    s.screen.container.overrideWithValue(webRuntimeProvider, missingWebRuntime(s.screen.clock));
    QVERIFY(s.load(QStringLiteral("a.cn")));
    QVERIFY(s.screen.findText(QStringLiteral("当前电脑缺少 WebView2 运行环境")));
    s.screen.grabBothThemes(QStringLiteral("portal_web_view_no_runtime"));
}

// The Q_OBJECT class is declared in a source file, so the output of moc has to be included after
// it.
LANMERE_WEB_TEST_MAIN(TestPortalWebView)
#include "tst_portal_web_view.moc"
