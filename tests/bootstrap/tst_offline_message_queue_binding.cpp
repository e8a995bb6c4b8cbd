/*
 * Checks that a queued message whose last try fails is marked Failed in the stored row and in an
 * open message list. BindingFixture joins a real OfflineMessageQueue and a ProviderContainer to
 * the fake backend of the message list fixture. bindOfflineMessageQueue connects the two, the
 * queue sends through the chat service, and the outcome is read back from the store and the list.
 * The second test calls markQueuedOfflineMessageFailed directly, with no queue run.
 */
#include <QtTest>

#include "bootstrap/offline_message_queue_binding.h"
#include "core/services/api/chat_service_provider.h"
#include "core/state/provider_container.h"
#include "features/chat/message_list_fixture.h"
#include "features/chat/providers/message_list_provider.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// The message list fixture with an offline queue over its platform and a container whose
// chat service is the fixture's; the list of "c1" is the fixture's when it is built.
struct BindingFixture : MessageListFixture
{
    BindingFixture()
    {
        container.overrideWithValue(chatServiceProvider, chat);
        // Counts each build, which lets a test prove that marking a message did not create a list
        // nobody had open.
        container.overrideWith(messageListProvider, [this](ProviderContainer &, const QString &) {
            ++listsBuilt;
            return list;
        });
        item.status = MessageStatus::Sending;
        persistMessageItemsToIsarCache({item});
    }

    // Shares its id with the stored item, which is how the failed send finds its row. With one try
    // left, a single refused request is enough for the queue to give up.
    OfflineMessage queued() const
    {
        OfflineMessage message;
        message.id = heap("L1");
        message.chatId = heap("c1");
        message.content = heap("L1");
        message.createdAt = now();
        message.retryCount = OfflineMessageQueue::kMaxTries - 1; // its last try
        return message;
    }

    // An absent row gives nullopt, which never equals Failed, so a lost row cannot pass for a
    // marked one.
    std::optional<MessageStatus> storedStatus() const
    {
        const std::optional<MessageItem> row = message_list::storedMessageItem(heap("L1"));
        return row ? std::optional<MessageStatus>(row->status) : std::nullopt;
    }

    ProviderContainer container{clock};
    OfflineMessageQueue queue{platform.preferences, platform.connectivity, clock};
    MessageItem item = stored("L1", 0, 2s, MessageStatus::Sending);
    int listsBuilt = 0;
};

} // namespace

class TestOfflineMessageQueueBinding : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void givenUpTextTurnsFailed_data();
    void givenUpTextTurnsFailed();
    void markingWithoutAStoreChangesOnlyTheList();
};

void TestOfflineMessageQueueBinding::givenUpTextTurnsFailed_data()
{
    QTest::addColumn<bool>("listAlive");
    QTest::newRow("open list") << true;
    QTest::newRow("no list") << false;
}

void TestOfflineMessageQueueBinding::givenUpTextTurnsFailed()
{
    QFETCH(bool, listAlive);
    BindingFixture f;
    // Declared outside the if so that the subscription, and with it the open list, lasts to the
    // end of the test.
    std::optional<ProviderSubscription<MessageListNotifier>> watching;
    if (listAlive) {
        watching = f.container.watch(messageListProvider(heap("c1")));
        f.list->setState({f.item});
    }
    f.backend.setRoute("POST", kSendPath, FakeReply::envelope(-1, "忙"));
    // Queued before the binding: nothing is added afterwards, so the binding itself has to get the
    // waiting message sent.
    f.queue.enqueue(f.queued());
    bindOfflineMessageQueue(f.container, f.queue);
    QVERIFY(f.backend.waitForRequests(kSendPath));
    // The reply arrives through the event loop, hence the polling. The checks after it do not
    // poll, so the queue entry must be gone and the list changed by the time the row reads Failed.
    QTRY_COMPARE(f.storedStatus(), std::optional<MessageStatus>(MessageStatus::Failed));
    QVERIFY(f.queue.messages().isEmpty());
    if (listAlive) {
        QCOMPARE(f.list->state().size(), 1);
        QCOMPARE(f.list->state().first().status, MessageStatus::Failed);
    } else {
        // No list was built for it.
        QCOMPARE(f.listsBuilt, 0);
        QVERIFY(!f.container.contains(messageListProvider(heap("c1"))));
    }
    // The queue's sender went out under the queued id.
    QCOMPARE(textAt(f.body(kSendPath), "msg_id"), QStringLiteral("L1"));
}

void TestOfflineMessageQueueBinding::markingWithoutAStoreChangesOnlyTheList()
{
    BindingFixture f;
    // Comes after the fixture is built, since its constructor writes a row.
    IsarService::instance().resetForTesting();
    const auto watching = f.container.watch(messageListProvider(heap("c1")));
    f.list->setState({f.item, MessageListFixture::stored("L2", 0, 1s, MessageStatus::Sending)});
    f.await(markQueuedOfflineMessageFailed(f.container, f.queued()));
    QCOMPARE(f.list->state().at(0).status, MessageStatus::Failed);
    QCOMPARE(f.list->state().at(1).status, MessageStatus::Sending);
    // An unknown id changes nothing and raises nothing.
    OfflineMessage unknown = f.queued();
    // "L1" is Failed already, so only "L2", still Sending, can show a wrong change.
    unknown.id = heap("nope");
    f.await(markQueuedOfflineMessageFailed(f.container, unknown));
    QCOMPARE(f.list->state().at(1).status, MessageStatus::Sending);
}

QTEST_GUILESS_MAIN(TestOfflineMessageQueueBinding)
#include "tst_offline_message_queue_binding.moc"
