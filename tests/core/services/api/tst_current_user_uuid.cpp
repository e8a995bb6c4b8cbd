/*
 * Checks that a provider depending on currentUserUuidProvider is rebuilt when the signed-in uuid
 * changes, and left alone when other session data changes. One test walks a single session through
 * four stages: restored for u-alice, refreshed with a new nickname, signed out, then signed in as
 * u-bob. At each stage it compares two counters, builds of the dependent value and invalidations
 * seen by its subscriber. The stages build on each other's counts, so their order matters.
 */
#include <QtTest>

#include "core/services/api/auth_test_fixture.h"
#include "core/services/api/current_user_uuid.h"
#include "support/heap_text.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// Stands for a per-user provider (a chat list, a message list): it keeps the uuid it was built for.
struct PerUser
{
    QString uuid;
};
// Shared by the whole program, because the provider's builder takes no counter of its own; the
// test sets it back to zero before anything is watched.
int perUserBuilds = 0;
const Provider<PerUser> perUserProvider("perUser", [](ProviderContainer &container) {
    ++perUserBuilds;
    // This read inside the builder is what makes the value depend on the uuid; without it nothing
    // would invalidate the value.
    return std::make_shared<PerUser>(PerUser{container.read(currentUserUuidProvider)->value()});
});

// Login answer holding a token derived from the uuid and the matching user: for u-bob the token is
// "tok-u-bob".
FakeReply sessionReply(const QString &uuid)
{
    return FakeReply::envelope(0, "ok", boost::json::object{{"token", ("tok-" + uuid).toStdString()},
                                                             {"user", userJson(uuid)}});
}

} // namespace

class TestCurrentUserUuid : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dependentsAreRebuiltOnlyWhenTheUuidChanges();
};

void TestCurrentUserUuid::dependentsAreRebuiltOnlyWhenTheUuidChanges()
{
    perUserBuilds = 0;
    AuthFixture f;
    f.rememberSession(QStringLiteral("u-alice"));
    f.replyUser(QStringLiteral("u-alice"));
    f.start();
    // Must come before the first watch, so that the uuid is read from the fixture's service, the
    // one driven below.
    f.container.overrideWithValue(authServiceProvider, f.auth);
    QVERIFY(f.waitFor([&] { return f.state().isAuthenticated(); }));

    ProviderSubscription<PerUser> watched = f.container.watch(perUserProvider);
    int invalidations = 0;
    // Attached after the first value exists, so the count covers later changes and not the initial
    // build.
    watched.setOnInvalidated([&] { ++invalidations; });
    QCOMPARE(watched->uuid, QStringLiteral("u-alice"));

    // The same user again, with another nickname: the session changes, the uuid does not.
    boost::json::object renamed = userJson(QStringLiteral("u-alice"));
    renamed["nickname"] = "新名字";
    f.api.backend.setRoute("GET", kUserMePath, FakeReply::envelope(0, "ok", renamed));
    f.later();
    QCoro::waitFor(f.auth->getCurrentUser());
    // Proves the refresh really reached the session state; otherwise the two unchanged counters
    // below could simply mean that nothing had happened.
    QCOMPARE(f.state().user->nickname, QStringLiteral("新名字"));
    QCOMPARE(invalidations, 0);
    QCOMPARE(perUserBuilds, 1);

    // Signing out gives the empty uuid, once, although the state changes twice.
    QCoro::waitFor(f.auth->logout());
    QCOMPARE(invalidations, 1);
    QCOMPARE(watched->uuid, QString());

    const QString bob = QStringLiteral("u-") + QString::fromLatin1("bob");
    f.api.backend.setRoute("POST", kLoginPath, sessionReply(bob));
    QCoro::waitFor(f.auth->login(bob, heapText("pw"), heapText("dev"), heapText("PC")));
    QVERIFY(f.state().isAuthenticated());
    QCOMPARE(invalidations, 2);
    QCOMPARE(watched->uuid, bob);
    // One build each for u-alice, the empty uuid and u-bob.
    QCOMPARE(perUserBuilds, 3);
}

QTEST_GUILESS_MAIN(TestCurrentUserUuid)
#include "tst_current_user_uuid.moc"
