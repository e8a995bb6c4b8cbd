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
    QVERIFY(f.waitFor([&] { return f.state().isAuthenticated(); }));
    const QString chatId = heapText("c1");

    std::weak_ptr<MessageListNotifier> first;
    {
        ProviderSubscription<MessageListNotifier> watched = f.container.watch(messageListProvider(chatId));
        first = f.container.read(messageListProvider(chatId));
    }
    f.api.clock.advance(29900ms);
    QVERIFY(!first.expired());
    QCOMPARE(f.container.read(messageListProvider(chatId)).get(), first.lock().get());
    {
        ProviderSubscription<MessageListNotifier> watched = f.container.watch(messageListProvider(chatId));
    }
    f.api.clock.advance(30s);
    QVERIFY(first.expired());

    // Another user: the list is built again, empty, for the new uuid.
    ProviderSubscription<MessageListNotifier> watched = f.container.watch(messageListProvider(chatId));
    std::shared_ptr<MessageListNotifier> before = f.container.read(messageListProvider(chatId));
    QCoro::waitFor(f.auth->logout());
    std::shared_ptr<MessageListNotifier> after = f.container.read(messageListProvider(chatId));
    QVERIFY(before->isDisposed());
    QVERIFY(after != before);
    QVERIFY(after->state().isEmpty());
}

QTEST_GUILESS_MAIN(TestMessageListProvider)
#include "tst_message_list_provider.moc"
