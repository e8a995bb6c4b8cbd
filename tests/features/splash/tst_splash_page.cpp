/*
 * Checks the splash page with its real view model, a fake backend and a clock moved by hand. The
 * page stays until its first frame has been shown and the session is settled, then goes once to
 * the home or the login page. While it is still shown, a single ping goes out 700 ms after the
 * first frame. The displayed name comes from the server's settings, with a default when there is
 * none, and pictures are taken in the light and dark themes.
 */
#include <QSignalSpy>
#include <QtTest>

#include <boost/json/object.hpp>

#include "core/router/app_router.h"
#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/auth_service.h"
#include "core/theme/app_colors.h"
#include "core/theme/theme_mode_notifier.h"
#include "core/theme/theme_provider.h"
#include "features/splash/splash_view_model.h"
#include "support/screen_fixture.h"
#include "support/table_only_router.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

// Lets the tables carry lists of session states.
Q_DECLARE_METATYPE(lanmere::AuthStatus)

namespace {

const QString kPingPath = QStringLiteral("/api/v1/ping");
const QString kSettingsPath = QStringLiteral("/api/v1/app/settings");

// The splash page alone, with a router that only follows the route table, so every
// navigation seen comes from the splash itself.
struct SplashFixture
{
    // Declared first, so it is destroyed last: the objects below come from its container or its
    // page.
    ScreenFixture screen;
    std::shared_ptr<AuthService> auth;
    std::shared_ptr<AppRouter> router;
    // Belongs to the page and is null until load() has succeeded.
    SplashViewModel *viewModel = nullptr;

    SplashFixture()
    {
        // Has to come before the router is first read, because the container keeps what the first
        // read makes.
        useTableOnlyRouter(screen.container);
        router = screen.container.read(appRouterProvider);
        auth = screen.container.read(authServiceProvider);
        // Startup must be over before the state is cleared, or its own session result could
        // replace the state the test sets.
        screen.waitForStartup();
        auth->setState({});
    }

    bool load()
    {
        if (!screen.load(QStringLiteral("Lanmere.Splash"), QStringLiteral("SplashPage")))
            return false;
        viewModel = screen.find<SplashViewModel>(QStringLiteral("splashViewModel"));
        return viewModel != nullptr;
    }

    void setStatus(AuthStatus status)
    {
        AuthState state;
        state.status = status;
        auth->setState(state);
    }

    // The spinner, once its loader has made it (it comes after the page's first frame).
    QQuickItem *spinner() const
    {
        // The item property of a Loader is null until its content exists, so a null result means
        // "not yet" and callers wait for it.
        return qvariant_cast<QQuickItem *>(screen.find(QStringLiteral("spinner"))->property("item"));
    }

    QString shownName() const
    {
        return screen.find(QStringLiteral("systemName"))->property("text").toString();
    }

    // Every GET that went out before this one has reached the backend once this one has.
    bool drainRequests()
    {
        // A check that no ping was sent means little while requests may still be on their way. The
        // marker has its own path, so waiting for it does not change the ping count.
        const QString marker = QStringLiteral("/api/v1/marker");
        const std::shared_ptr<ApiClient> client = screen.container.read(apiClientProvider);
        QCoro::Task<ApiResponse<>> request = client->get(ApiPath("/marker"));
        return screen.backend.waitForRequests(marker);
    }
};

} // namespace

class TestSplashPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void settledSessionLeadsToItsPageOnce_data();
    void settledSessionLeadsToItsPageOnce();
    void pingGoesOutOnceWhileTheSplashIsShown();
    void noPingOnceTheSplashHasLeft();
    void systemNameComesFromTheSettingsInMemory_data();
    void systemNameComesFromTheSettingsInMemory();
};

void TestSplashPage::settledSessionLeadsToItsPageOnce_data()
{
    QTest::addColumn<QList<AuthStatus>>("beforeFrame");
    QTest::addColumn<QList<AuthStatus>>("afterFrame");
    QTest::addColumn<QString>("location");

    using enum AuthStatus;
    QTest::newRow("signed in before the first frame") << QList{Loading, Authenticated} << QList<AuthStatus>{}
                                                      << "/home";
    QTest::newRow("signed out before the first frame") << QList{Unauthenticated} << QList<AuthStatus>{} << "/login";
    // The first settled state decides: Authenticated leads to the home page, and the three changes
    // after it must not navigate again.
    QTest::newRow("several changes after the first frame")
        << QList{Loading} << QList{Authenticated, Unauthenticated, Loading, Authenticated} << "/home";
    // Loading is not a settled state, so the splash stays at its own location.
    QTest::newRow("still loading") << QList{Loading} << QList<AuthStatus>{} << "/";
}

void TestSplashPage::settledSessionLeadsToItsPageOnce()
{
    QFETCH(QList<AuthStatus>, beforeFrame);
    QFETCH(QList<AuthStatus>, afterFrame);
    QFETCH(QString, location);

    SplashFixture f;
    QVERIFY(f.load());
    // Made after the page has loaded, so only navigations caused by the states below are counted.
    QSignalSpy navigations(f.router.get(), &AppRouter::stackChanged);
    for (AuthStatus status : beforeFrame)
        f.setStatus(status);
    f.viewModel->firstFrameShown();
    for (AuthStatus status : afterFrame)
        f.setStatus(status);
    f.screen.settle();
    // Gives a late second navigation time to happen before the count is taken.
    f.screen.clock.advance(1s);

    QCOMPARE(f.router->location(), location);
    // "/" is the splash itself, reached without navigating. The other locations take one step.
    QCOMPARE(navigations.count(), location == QLatin1String("/") ? 0 : 1);
}

void TestSplashPage::pingGoesOutOnceWhileTheSplashIsShown()
{
    SplashFixture f;
    QVERIFY(f.load());
    f.viewModel->firstFrameShown();
    // One millisecond short of the 700 ms delay. Draining the requests then proves that no ping
    // was sent, not merely that none has arrived.
    f.screen.clock.advance(699ms);
    QVERIFY(f.drainRequests());
    QCOMPARE(f.screen.backend.requestCount(kPingPath), 0);

    // 699 + 1 reaches the 700 ms exactly.
    f.screen.clock.advance(1ms);
    QVERIFY(f.screen.backend.waitForRequests(kPingPath));
    f.viewModel->firstFrameShown(); // later frames start nothing new
    // Long enough for a second ping to show, had the later frame started the delay again.
    f.screen.clock.advance(5s);
    QVERIFY(f.drainRequests());
    QCOMPARE(f.screen.backend.requestCount(kPingPath), 1);
    QCOMPARE(f.router->location(), QStringLiteral("/")); // the answer changes nothing
}

void TestSplashPage::noPingOnceTheSplashHasLeft()
{
    SplashFixture f;
    QVERIFY(f.load());
    f.viewModel->firstFrameShown();
    // Less than 700 ms, so the ping is still pending when the session settles and the splash
    // leaves.
    f.screen.clock.advance(300ms);
    f.setStatus(AuthStatus::Unauthenticated);
    f.screen.settle();
    QCOMPARE(f.router->location(), QStringLiteral("/login"));

    // At 2.3 s after the first frame the delay would be long over, so a count of 0 means that
    // leaving cancelled the ping.
    f.screen.clock.advance(2s);
    QVERIFY(f.drainRequests());
    QCOMPARE(f.screen.backend.requestCount(kPingPath), 0);
}

void TestSplashPage::systemNameComesFromTheSettingsInMemory_data()
{
    QTest::addColumn<QString>("serverName"); // "-": the server gives no settings
    QTest::addColumn<QString>("shown");
    // The start of the picture names; empty means that the row takes none.
    QTest::addColumn<QString>("grab");

    QTest::newRow("no settings") << "-" << "Lanmere" << "splash";
    // Spaces and the tab around the name are removed, the one inside it stays.
    QTest::newRow("trimmed") << "  星河 Chat \t" << "星河 Chat" << "splash_named";
    // Only spaces: nothing is left after trimming, so the default name is shown.
    QTest::newRow("blank") << "   " << "Lanmere" << "";
    // Sixty wide characters, to see in the pictures how the page lays out a very long name.
    QTest::newRow("long") << QString(60, u'长') << QString(60, u'长') << "splash_long_name";
}

void TestSplashPage::systemNameComesFromTheSettingsInMemory()
{
    QFETCH(QString, serverName);
    QFETCH(QString, shown);
    QFETCH(QString, grab);

    SplashFixture f;
    if (serverName != QLatin1String("-")) {
        f.screen.backend.setRoute("GET", kSettingsPath,
                                  FakeReply::envelope(0, "ok", boost::json::object{{"system_name", serverName.toStdString()}}));
    }
    QVERIFY(f.load());
    // The settings load the router started puts them in memory; until then the name is the default.
    QTRY_COMPARE(f.shownName(), shown);
    if (grab.isEmpty())
        return;
    // The spinner is loaded after the first frame, so the test waits for it before reading its
    // colour.
    QTRY_VERIFY(f.spinner());
    QColor spinnerColor = QColor::fromRgba(AppColors::accent);
    // The page draws the spinner in the accent colour at 60 percent opacity.
    spinnerColor.setAlphaF(0.6);
    QCOMPARE(f.spinner()->property("color").value<QColor>(), spinnerColor);
    f.screen.grab(grab + QStringLiteral("_light"));
    // The first picture is taken before this switch, so the light one has to come first.
    f.screen.container.read(themeModeProvider)->setThemeMode(ThemeMode::dark);
    f.screen.grab(grab + QStringLiteral("_dark"));
}

QTEST_MAIN(TestSplashPage)
#include "tst_splash_page.moc"
