/*
 * Checks which pages the call state and direct requests put on the router's stack. The fixture
 * waits for the home page, then builds CallPages over the same container; tests change the call
 * service's state or call CallPages themselves, and compare the stack by route name. Time is
 * virtual, so frames and retries happen only when a test advances the clock. The dialogs' host
 * stands for the root view: taking it away makes showing a page impossible.
 */
#include <QtTest>

#include "app/call_pages.h"
#include "app/root_fixture.h"
#include "core/services/call_service.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// The name carries the id, so call 9 is "Amy 9" and a test can tell whose data a page received.
CallInfo ringing(qint64 id, CallType type = CallType::Voice)
{
    CallInfo info;
    info.callId = id;
    info.callerName = QStringLiteral("Amy ") + QString::number(id);
    info.type = type;
    return info;
}

// Starts from the initial state and uses call 9 in each phase, so successive phases look like one
// call moving on.
CallServiceState phase(CallState state, bool minimized = false)
{
    return CallServiceState::initial().copyWith(
        CallServiceState::Changes().setState(state).setCallInfo(ringing(9)).setIsMinimized(minimized));
}

// The root stack by route name, bottom first.
QStringList names(const AppRouter &router)
{
    QStringList out;
    for (const PageEntry &page : router.pages())
        out.append(page.route.name);
    return out;
}

struct CallFixture : RootFixture
{
    CallFixture()
    {
        router = container.read(appRouterProvider);
        // The stack is settled before it is copied into home; a redirect that came later would
        // make the comparisons with home fail.
        settle([&] { return router->location() == QLatin1String("/home"); });
        calls = container.read(callServiceProvider);
        pages = std::make_unique<CallPages>(container);
        home = names(*router);
    }

    // Sets the state and lets work due at the current virtual time run, so the stack can be read
    // right after it returns.
    void go(CallState state, bool minimized = false)
    {
        calls->setState(phase(state, minimized));
        api.clock.advance(0ms); // the frame after the change
    }

    std::shared_ptr<AppRouter> router;
    std::shared_ptr<CallService> calls;
    // Declared after the router and the service, so it is destroyed before the fixture lets go of
    // them.
    std::unique_ptr<CallPages> pages;
    QStringList home;
};

} // namespace

class TestCallPages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answeringBringsTheCallPageOnce_data();
    void answeringBringsTheCallPageOnce();
    void outgoingCallThatConnectsStaysPut();
    void incomingPageOnlyWhenNotOnTop();
    void resetStackGoesBackToTheFirstPage();
    void withoutARootViewTheCallPageIsRetried_data();
    void withoutARootViewTheCallPageIsRetried();
};

void TestCallPages::answeringBringsTheCallPageOnce_data()
{
    QTest::addColumn<int>("answered");
    QTest::newRow("connecting") << int(CallState::Connecting);
    QTest::newRow("connected") << int(CallState::Connected);
}

void TestCallPages::answeringBringsTheCallPageOnce()
{
    QFETCH(int, answered);
    CallFixture f;
    QCOMPARE(f.home, QStringList{"shell"});
    f.go(CallState::Incoming);
    // The page's inputs come from the CallInfo given here, a video call, not from the voice call
    // that go() put in the state.
    f.pages->showIncomingCallPage(ringing(9, CallType::Video));
    QCOMPARE(names(*f.router), (QStringList{"shell", "/incoming-call"}));
    const RoutePage incoming = f.router->pages().constLast().route;
    QCOMPARE(incoming.page, QStringLiteral("IncomingCallPage"));
    QCOMPARE(incoming.kind, PageKind::SeeThroughFade);
    QVERIFY(!incoming.seeThrough.tapOutsideCloses);
    QCOMPARE(incoming.inputs.value("callerName").toString(), QStringLiteral("Amy 9"));
    QCOMPARE(incoming.inputs.value("callType").toString(), QStringLiteral("video"));
    QCOMPARE(incoming.inputs.value("callId").toLongLong(), 9);

    // Answered while minimized: the call page takes the incoming page's place and the minimized
    // flag is cleared.
    f.go(CallState(answered), true);
    QCOMPARE(names(*f.router), (QStringList{"shell", "/call"}));
    QCOMPARE(f.router->pages().constLast().route.page, QStringLiteral("CallPage"));
    QVERIFY(!f.calls->state().isMinimized);

    // Once per call: the page stays single while the call goes on.
    f.go(CallState::Connected);
    // Falling back from connected to connecting is still the same call, so no second page may
    // appear.
    f.go(CallState::Connecting);
    QCOMPARE(names(*f.router), (QStringList{"shell", "/call"}));
    f.router->pop();

    // The next call that is answered brings it again.
    f.go(CallState::Idle);
    f.go(CallState::Incoming);
    f.go(CallState::Connecting);
    QCOMPARE(names(*f.router), (QStringList{"shell", "/call"}));
}

// Without an incoming phase first, reaching connecting or connected opens nothing.
void TestCallPages::outgoingCallThatConnectsStaysPut()
{
    CallFixture f;
    f.go(CallState::Outgoing);
    f.go(CallState::Connecting);
    f.go(CallState::Connected);
    QCOMPARE(names(*f.router), f.home);
}

void TestCallPages::incomingPageOnlyWhenNotOnTop()
{
    CallFixture f;
    f.pages->showIncomingCallPage(ringing(1));
    // Call 2 differs from call 1, yet no page is added, because an incoming page is already on
    // top.
    f.pages->showIncomingCallPage(ringing(2));
    QCOMPARE(names(*f.router), (QStringList{"shell", "/incoming-call"}));

    f.router->pushPage(QStringLiteral("UserProfilePage"), {});
    // Now the profile page is on top, so another incoming page is pushed although one still lies
    // further down.
    f.pages->showIncomingCallPage(ringing(3));
    QCOMPARE(names(*f.router), (QStringList{"shell", "/incoming-call", "UserProfilePage", "/incoming-call"}));

    // The call page pops down to the first page when none is on the stack.
    f.pages->ensureCallPageVisible();
    QCOMPARE(names(*f.router), (QStringList{"shell", "/call"}));
    f.router->pushPage(QStringLiteral("UserProfilePage"), {});
    // A call page is already on the stack this time: the profile page above it goes, and there is
    // still just one call page.
    f.pages->ensureCallPageVisible();
    QCOMPARE(names(*f.router), (QStringList{"shell", "/call"}));
}

void TestCallPages::resetStackGoesBackToTheFirstPage()
{
    CallFixture f;
    f.router->pushPage(QStringLiteral("UserProfilePage"), {});
    f.router->pushPage(QStringLiteral("ChatDetailPage"), {});
    // The second argument drops the profile and chat pages first; without it they would stay below
    // the incoming page.
    f.pages->showIncomingCallPage(ringing(1), true);
    QCOMPARE(names(*f.router), (QStringList{"shell", "/incoming-call"}));
    // Already on top: the stack stays.
    f.pages->showIncomingCallPage(ringing(1), true);
    QCOMPARE(names(*f.router), (QStringList{"shell", "/incoming-call"}));

    // Without a root view nothing is shown.
    f.router->pop();
    f.dialogs->removeHost();
    f.pages->showIncomingCallPage(ringing(2));
    QCOMPARE(names(*f.router), f.home);
}

void TestCallPages::withoutARootViewTheCallPageIsRetried_data()
{
    QTest::addColumn<int>("viewAfterTries"); // the root view comes after this many tries
    QTest::addColumn<bool>("shown");
    // The call to ensureCallPageVisible is itself the first try. A view that comes after 4 tries
    // is found by the fifth, 600 ms in; after 5 tries nobody looks again.
    QTest::newRow("on the second try") << 1 << true;
    QTest::newRow("on the fifth try") << 4 << true;
    QTest::newRow("too late") << 5 << false;
}

void TestCallPages::withoutARootViewTheCallPageIsRetried()
{
    QFETCH(int, viewAfterTries);
    QFETCH(bool, shown);
    CallFixture f;
    // Connected with no incoming phase before it, so the state change opens no page and only
    // ensureCallPageVisible can.
    f.go(CallState::Connected, true);
    f.dialogs->removeHost();
    f.pages->ensureCallPageVisible();
    QVERIFY(!f.calls->state().isMinimized);
    // Each round lets one more try fail, 150 ms after the one before. With viewAfterTries at 4 it
    // runs three times, which makes four failed tries with the first.
    for (int tries = 1; tries < viewAfterTries; ++tries) {
        f.api.clock.advance(149ms);
        QCOMPARE(names(*f.router), f.home);
        f.api.clock.advance(1ms);
    }
    f.dialogs->addHost();
    // The view's return alone shows nothing; the page has to wait for the next try.
    QCOMPARE(names(*f.router), f.home);
    f.api.clock.advance(150ms);
    QCOMPARE(names(*f.router), shown ? (QStringList{"shell", "/call"}) : f.home);
    // Long after the last try the stack is unchanged: no second page after a success, no late one
    // after giving up.
    f.api.clock.advance(10s);
    QCOMPARE(f.router->pages().size(), shown ? 2 : 1);
}

// A QCoreApplication is enough, since pages are compared as router entries and no view is drawn.
QTEST_GUILESS_MAIN(TestCallPages)
#include "tst_call_pages.moc"
