/*
 * Checks how long the message list of a chat lives in the provider container and when it is built
 * anew. One test walks through it in order: the list survives just under thirty seconds without a
 * watcher, goes after the full time, stays when the same user is refreshed, and is replaced on
 * logout and on another login. Each step relies on the session left by the one before.
 */
#include <QtTest>

#include "core/services/api/auth_test_fixture.h"
#include "features/chat/providers/message_list_provider.h"
#include "support/heap_text.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

class TestMessageListProvider : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void livesThirtySecondsAfterItsLastWatcherAndFollowsTheUser();
};

void TestMessageListProvider::livesThirtySecondsAfterItsLastWatcherAndFollowsTheUser()
{
    AuthFixture f;
    f.rememberSession(QStringLiteral("u-alice"));
    f.replyUser(QStringLiteral("u-alice"));
    f.start();
    f.container.overrideWithValue(authServiceProvider, f.auth);
    // The list is built for the current user, so the session has to be in place before the first
    // read.
    QVERIFY(f.waitFor([&] { return f.state().isAuthenticated(); }));
    const QString chatId = heapText("c1");

    // A weak pointer, so that the test itself does not keep the list alive.
    std::weak_ptr<MessageListNotifier> first;
    {
        // The watch ends with this block, and the idle time runs from there.
        ProviderSubscription<MessageListNotifier> watched = f.container.watch(messageListProvider(chatId));
        first = f.container.read(messageListProvider(chatId));
    }
    // 100 ms short of the thirty seconds.
    f.api.clock.advance(29900ms);
    QVERIFY(!first.expired());
    QCOMPARE(f.container.read(messageListProvider(chatId)).get(), first.lock().get());
    {
        // A new watcher within that time finds the list still there; the full 30s below are
        // counted from the end of this watch.
        ProviderSubscription<MessageListNotifier> watched = f.container.watch(messageListProvider(chatId));
    }
    f.api.clock.advance(30s);
    QVERIFY(first.expired());

    // The same user refreshed: the same list.
    ProviderSubscription<MessageListNotifier> watched = f.container.watch(messageListProvider(chatId));
    // Holding a shared pointer keeps the old list valid after it is replaced, so isDisposed can be
    // asked and the addresses can be compared.
    std::shared_ptr<MessageListNotifier> alice = f.container.read(messageListProvider(chatId));
    QCOMPARE(alice->currentUserId(), QStringLiteral("u-alice"));
    // One blank item serves as a mark: a list that was built again would be empty.
    alice->setState({MessageItem{}});
    f.later();
    QCoro::waitFor(f.auth->getCurrentUser());
    QVERIFY(f.container.read(messageListProvider(chatId)) == alice);

    // Signed out: built again, empty, for nobody.
    QCoro::waitFor(f.auth->logout());
    std::shared_ptr<MessageListNotifier> nobody = f.container.read(messageListProvider(chatId));
    QVERIFY(alice->isDisposed());
    QVERIFY(nobody != alice);
    QVERIFY(nobody->state().isEmpty());
    QCOMPARE(nobody->currentUserId(), QString());

    // Another user signs in: built again for the new uuid.
    nobody->setState({MessageItem{}});
    const QString bob = heapText("u-bob");
    f.api.backend.setRoute("POST", kLoginPath,
                           FakeReply::envelope(0, "ok", boost::json::object{{"token", "tok-bob"}, {"user", userJson(bob)}}));
    QCoro::waitFor(f.auth->login(bob, heapText("pw"), heapText("dev"), heapText("PC")));
    QVERIFY(f.state().isAuthenticated());
    std::shared_ptr<MessageListNotifier> forBob = f.container.read(messageListProvider(chatId));
    QVERIFY(nobody->isDisposed());
    QVERIFY(forBob != nobody);
    QVERIFY(forBob->state().isEmpty());
    QCOMPARE(forBob->currentUserId(), bob);
    // The subscription taken before the logout follows the provider through both rebuilds and is
    // not tied to the first list.
    QVERIFY(watched.get() == forBob);
}

QTEST_GUILESS_MAIN(TestMessageListProvider)
#include "tst_message_list_provider.moc"
