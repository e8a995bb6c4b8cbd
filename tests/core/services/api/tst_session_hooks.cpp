/*
 * Checks that signing out and updating a profile go through the hooks registered on SessionHooks.
 * A fixture signs a remembered user in against a fake backend. The tests then log out or change
 * the avatar and look at what ran. Hooks are registered before the session starts.
 */
#include <QtTest>

#include <stdexcept>

#include "core/services/api/auth_test_fixture.h"
#include "core/services/api/session_hooks.h"

using namespace lanmere;
using namespace lanmere::testing;

// The session runs what features registered, without knowing them.
class TestSessionHooks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void signOutHooksRunInOrderEachGuarded();
    void withoutAnAvatarCacheNothingIsFetched();
};

void TestSessionHooks::signOutHooksRunInOrderEachGuarded()
{
    AuthFixture f;
    QStringList ran;
    SessionHooks &hooks = *f.container.read(sessionHooksProvider);
    hooks.addSignOutHook([&](ProviderContainer &container) {
        QCOMPARE(&container, &f.container);
        // Before the credentials are cleared.
        ran.append(f.secure("auth_token").isEmpty() ? "late" : "first");
    });
    // Placed between the two recording hooks, so "third" shows that an exception does not stop the
    // ones after it.
    hooks.addSignOutHook([](ProviderContainer &) { throw std::runtime_error("feature failed"); });
    hooks.addSignOutHook([&](ProviderContainer &) { ran.append("third"); });
    f.rememberSession(QStringLiteral("u-alice"));
    f.replyUser(QStringLiteral("u-alice"));
    f.start();
    QVERIFY(f.waitFor([&] { return f.state().isAuthenticated(); }));

    // This must come before logout; the test also fails if the warning never appears.
    QTest::ignoreMessage(QtWarningMsg, "a sign-out hook failed; the session goes on ending");
    QCoro::waitFor(f.auth->logout());
    QCOMPARE(ran, QStringList({"first", "third"}));
    // The first hook still saw the token, so clearing happens after the hooks.
    QVERIFY(f.secure("auth_token").isEmpty());
    QCOMPARE(f.state().status, AuthStatus::Unauthenticated);
}

void TestSessionHooks::withoutAnAvatarCacheNothingIsFetched()
{
    AuthFixture f;
    f.container.read(sessionHooksProvider)->setAvatarCache(nullptr);
    // The image is available, so a fetch would succeed and be recorded.
    f.api.backend.setRoute("GET", QStringLiteral("/uploads/a.png"), FakeReply::raw("png", "image/png"));
    f.rememberSession(QStringLiteral("u-alice"));
    f.replyUser(QStringLiteral("u-alice"), QStringLiteral("/uploads/a.png"));
    f.start();
    QVERIFY(f.waitFor([&] { return f.state().isAuthenticated(); }));
    f.api.backend.setRoute("PUT", kUserMePath, FakeReply::envelope(0, "ok"));
    const ApiResponse<> reply = QCoro::waitFor(f.auth->updateProfile(ProfileUpdate{{}, {}, QStringLiteral("/uploads/a.png"), {}}));
    // The profile update itself must succeed without a cache.
    QVERIFY(reply.isSuccess());
    QVERIFY(f.api.backend.expectNoRequest(QStringLiteral("/uploads/a.png")));
}

QTEST_GUILESS_MAIN(TestSessionHooks)
#include "tst_session_hooks.moc"
