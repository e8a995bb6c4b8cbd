#include <QtTest>

#include "core/services/api/chat_service_provider.h"
#include "core/services/storage/models/message_collection.h"
#include "features/chat/chat_list_live_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QString kSyncPath = QStringLiteral("/api/v1/message/sync");
constexpr std::chrono::milliseconds kPause{40};

// One sync request as the server saw it, and when on the virtual clock.
struct SyncRequest
{
    QString chatId;
    qint64 lastSeq = -1;
    qint64 atMs = 0;
};

MessageModel storedMessage(const QString &chatId, std::int64_t seq)
{
    MessageModel model;
    model.id = chatId + QStringLiteral("-stored-") + QString::number(seq);
    model.chatId = chatId;
    model.seq = seq;
    model.content = QStringLiteral("stored");
    return model;
}

// A list of chats "c0" … newest first; every chat whose index is in `pinned` is pinned.
boost::json::array chats(int count, QList<int> pinned = {})
{
    boost::json::array rows;
    for (int i = 0; i < count; ++i) {
        boost::json::object fields{{"type", 2}};
        if (pinned.contains(i))
            fields["is_pinned"] = true;
        rows.push_back(ChatListFixture::row("c" + std::to_string(i), i + 1, std::move(fields)));
    }
    return rows;
}

// The list of a signed-in user over 100 chats, and a sync endpoint that records each request
// and answers by chat: `replies` for the chats named there, an empty list for the others.
struct CatchUpFixture : ChatListLiveFixture
{
    explicit CatchUpFixture(int chatCount = 100, QList<int> pinned = {})
    {
        // One full page of rows, then none.
        const boost::json::array rows = chats(chatCount, pinned);
        api.backend.setRoute("GET", kChatListPath, [rows](const RecordedRequest &request) {
            return page(request.queryValue(QStringLiteral("page")) == QLatin1String("1") ? rows : boost::json::array{});
        });
        load();
        api.backend.setRoute("POST", kSyncPath, [this](const RecordedRequest &request) {
            const boost::json::object &body = request.json->as_object();
            const QString chatId = QString::fromStdString(std::string(body.at("chat_id").as_string()));
            requests.append({chatId, body.at("last_seq").as_int64(), qint64(api.clock.elapsed().count())});
            const FakeReply reply = replies.value(chatId, FakeReply::envelope(0, "ok", boost::json::array{}));
            return reply.after(replyDelay);
        });
    }

    ~CatchUpFixture() { api.backend.removeRoute("POST", kSyncPath); }

    boost::json::object serverMessage(const std::string &chatId, std::int64_t seq) const
    {
        boost::json::object json = message(chatId + "-m" + std::to_string(seq), chatId, {{"seq", seq}});
        return json;
    }

    // Pushes a reconnect after the GET throttle has passed.
    bool reconnect()
    {
        api.clock.advance(1s);
        return push(frame("reconnected"));
    }

    // Lets the run go on to its end: moves the clock over each 40 ms pause as it is armed and
    // over the replies' delay while requests keep coming, until the work under way has
    // finished with nothing left armed.
    void runToTheEnd()
    {
        int pausesPassed = 0;
        qsizetype answered = -1;
        while (api.backend.waitIdle()) {
            if (api.clock.countOf(kPause) > pausesPassed) {
                ++pausesPassed;
                api.clock.advance(kPause);
            } else if (replyDelay > 0ms && requests.size() != answered) {
                answered = requests.size();
                api.clock.advance(replyDelay);
            } else {
                return;
            }
        }
    }

    int storedMessages(const QString &chatId) const
    {
        return int(store().messageModels().filter().chatIdEqualTo(chatId).findAll().size());
    }

    QHash<QString, FakeReply> replies;
    std::chrono::milliseconds replyDelay{0};
    QList<SyncRequest> requests;
};

} // namespace

class TestChatListCatchUp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstFortyChatsPinnedFirstFromTheirStoredSeq();
    void nothingWithoutAStore();
    void nothingWithoutAUser();
    void reconnectDuringARunRefreshesOnly();
    void disposalStopsTheRun();
};

void TestChatListCatchUp::firstFortyChatsPinnedFirstFromTheirStoredSeq()
{
    CatchUpFixture f(100, {0, 20, 40, 60, 80});
    f.store().messageModels().putAll({storedMessage(heapText("c20"), 12), storedMessage(heapText("c20"), 30),
                                      storedMessage(heapText("c1"), 5), storedMessage(heapText("c99"), 9)});
    // c20 brings two messages, c40's request fails, c60's reply does not read.
    f.replies.insert(heapText("c20"),
                     FakeReply::envelope(0, "ok", boost::json::array{f.serverMessage("c20", 31), f.serverMessage("c20", 32)}));
    f.replies.insert(heapText("c40"), FakeReply::envelope(500, "服务器错误"));
    f.replies.insert(heapText("c60"), FakeReply::envelope(0, "ok", boost::json::array{boost::json::object{{"seq", "x"}}}));
    const int lists = f.listRequests();
    QVERIFY(f.reconnect());
    f.runToTheEnd();

    QCOMPARE(f.listRequests(), lists + 2); // the silent refresh came first
    QStringList expected{"c0", "c20", "c40", "c60", "c80"};
    for (int i = 1; expected.size() < 40; ++i) {
        if (i % 20 != 0)
            expected.append(QStringLiteral("c%1").arg(i));
    }
    QStringList asked;
    for (const SyncRequest &request : f.requests)
        asked.append(request.chatId);
    QCOMPARE(asked, expected);
    QCOMPARE(f.requests[1].lastSeq, 30);
    QCOMPARE(f.requests[5].lastSeq, 5); // c1
    QCOMPARE(f.requests[0].lastSeq, 0);
    // A pause after the chat that brought messages and after the one that did not read; none
    // after the failed request or the empty ones.
    const qint64 start = f.requests[0].atMs;
    QList<qint64> offsets;
    for (const SyncRequest &request : f.requests.mid(0, 6))
        offsets.append(request.atMs - start);
    QCOMPARE(offsets, (QList<qint64>{0, 0, 40, 40, 80, 80}));
    QCOMPARE(f.requests.last().atMs - start, 80);
    QCOMPARE(f.api.clock.countOf(kPause), 2);

    QCOMPARE(f.storedMessages(heapText("c20")), 4);
    QCOMPARE(f.storedMessages(heapText("c60")), 0);

    // The run is over: the next reconnect starts another.
    f.requests.clear();
    QVERIFY(f.reconnect());
    f.runToTheEnd();
    QCOMPARE(f.requests.size(), 40);
    QCOMPARE(f.requests[1].lastSeq, 32);
}

void TestChatListCatchUp::nothingWithoutAStore()
{
    CatchUpFixture f(3);
    IsarService::instance().resetForTesting();
    const int lists = f.listRequests();
    QVERIFY(f.reconnect());
    QVERIFY(QTest::qWaitFor([&] { return f.listRequests() == lists + 1 && !f.list->state().isSilentLoading; }));
    f.runToTheEnd();
    QVERIFY(f.requests.isEmpty());
}

void TestChatListCatchUp::nothingWithoutAUser()
{
    CatchUpFixture f(3);
    // A list in a container where nobody is signed in, on the same open socket.
    ProviderContainer signedOut(f.api.clock);
    signedOut.overrideWithValue(authServiceProvider, std::shared_ptr<AuthService>());
    auto list = std::make_shared<ChatListNotifier>(f.container.read(chatServiceProvider), f.socket, signedOut,
                                                   f.api.clock);
    const int lists = f.listRequests();
    QVERIFY(f.reconnect());
    QVERIFY(QTest::qWaitFor([&] { return f.listRequests() == lists + 1; }));
    QVERIFY(QTest::qWaitFor([&] { return list->state().allChats().size() == 3; }));
    f.runToTheEnd();
    // The signed-in list caught up; the other one asked nothing.
    QCOMPARE(f.requests.size(), 3);
    list->dispose();
}

void TestChatListCatchUp::reconnectDuringARunRefreshesOnly()
{
    CatchUpFixture f(5);
    // Five answers of 500 ms each: the run still goes on when the second reconnect comes, 1 s in.
    f.replyDelay = 500ms;
    QVERIFY(f.reconnect());
    QVERIFY(f.api.backend.waitForRequests(kSyncPath, 1));
    const int lists = f.listRequests();
    QVERIFY(f.reconnect());
    QVERIFY(QTest::qWaitFor([&] { return f.listRequests() == lists + 1; }));
    f.runToTheEnd();
    QCOMPARE(f.requests.size(), 5);
    QStringList asked;
    for (const SyncRequest &request : f.requests)
        asked.append(request.chatId);
    asked.removeDuplicates();
    QCOMPARE(asked.size(), 5);
}

void TestChatListCatchUp::disposalStopsTheRun()
{
    CatchUpFixture f(5);
    f.replyDelay = 200ms;
    QVERIFY(f.reconnect());
    QVERIFY(f.api.backend.waitForRequests(kSyncPath, 1));
    f.list->dispose();
    f.runToTheEnd();
    QCOMPARE(f.requests.size(), 1);
}

QTEST_GUILESS_MAIN(TestChatListCatchUp)
#include "tst_chat_list_catch_up.moc"
