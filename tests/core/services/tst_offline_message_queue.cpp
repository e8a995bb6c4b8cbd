/*
 * Checks OfflineMessageQueue: how messages are stored, sent in order, retried, given up and read
 * back after a restart. The tests put messages in with enqueue() and install a scripted sender; a
 * run then passes messages to it one by one, and its answer decides whether a message leaves,
 * stays for a later run or is reported as given up. Time comes from a hand-driven clock and the
 * network from a fake platform, so nothing waits for real. The sender can hold an answer back,
 * which lets a test act in the middle of a run.
 */
#include <QFile>
#include <QtTest>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <memory>
#include <stdexcept>

#include "core/services/api/one_shot.h"
#include "core/services/offline_message_queue.h"
#include "core/utils/json/json_parse.h"
#include "core/utils/json/json_write.h"
#include "support/fake_platform.h"
#include "support/manual_scheduler.h"

using namespace lanmere;
using namespace std::chrono_literals;
using Result = OfflineMessageSendResult;

namespace {

// The content is derived from the id and the time is fixed, so two calls with the same arguments
// give equal messages.
OfflineMessage textMessage(const QString &id, const QString &chatId = QStringLiteral("chat-1"))
{
    OfflineMessage message;
    message.id = id;
    message.chatId = chatId;
    message.content = QStringLiteral("hello ") + id;
    message.createdAt = Timestamp::fromMsSinceEpoch(1'700'000'000'123);
    return message;
}

// A sender the test scripts: answers at once, raises, or holds its answer until released.
struct ScriptedSender
{
    struct Call
    {
        OfflineMessage message;
        // Time on the test clock when the send began, from which the pauses between sends are
        // measured.
        qint64 atMs;
    };
    QList<Call> calls;
    // Retry by default, so a test that sets nothing sees messages stay queued and their try counts
    // grow.
    std::function<Result(const OfflineMessage &)> answer = [](const OfflineMessage &) { return Result::Retry; };
    // Makes the send throw in place of answering; `answer` is then not asked.
    bool raise = false;
    std::shared_ptr<OneShot<Result>> gate; // when set, the next call waits for it

    // Ids in the order the sends began; a message tried twice appears twice.
    QStringList sentIds() const
    {
        QStringList ids;
        for (const Call &call : calls)
            ids.append(call.message.id);
        return ids;
    }
};

// Several parties share the script: the test changes it and reads its calls while the queue holds
// the sender. The captured `script` belongs to the lambda object and not to the coroutine frame,
// so nothing touches it after the wait on the gate. `message` is taken by value and lives in the
// frame.
OfflineMessageQueue::Sender senderFor(std::shared_ptr<ScriptedSender> script)
{
    return [script](OfflineMessage message) -> QCoro::Task<Result> {
        // Recorded before any waiting, so a send that is still held already counts as begun.
        script->calls.append({message, Scheduler::global().nowMs()});
        // Takes the gate out of the script, so exactly one call waits on it and the calls after it
        // answer normally. The local pointer keeps the gate alive during the wait, and a gated
        // call ignores both `raise` and `answer`.
        if (auto gate = std::exchange(script->gate, nullptr))
            co_return co_await *gate;
        if (script->raise)
            throw std::runtime_error("send failed");
        co_return script->answer(message);
    };
}

} // namespace

class TestOfflineMessageQueue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void messageJsonRoundTrip();
    void messageReading_data();
    void messageReading();
    void loadingSkipsUnreadableEntries();

    void retriesAcrossRunsWithPauses();
    void raisingSenderHasNoPause();
    void permanentFailureIsReportedOnce();
    void goingOfflineEndsTheRun();
    void noSenderNoRun();
    void onlineBeforeInitialize();
    void triggerDuringRunStartsAnotherRun();
    void dequeuedOrClearedDuringRunIsNotSent();
    void dequeueRemovesEveryCopy();
    void survivesRestartAndKillBeforeSend();
    void destroyedDuringPause();

private:
    std::unique_ptr<OfflineMessageQueue> makeQueue(Preferences &preferences);
    // What a restarted process would read: a copy of the file under a new name.
    std::unique_ptr<QSettingsPreferences> reopenPreferences();

    // The clock and platform are declared before the queue, so the queue is destroyed ahead of the
    // objects it was given references to.
    std::unique_ptr<testing::ManualScheduler> m_clock;
    std::unique_ptr<testing::FakePlatform> m_platform;
    std::unique_ptr<OfflineMessageQueue> m_queue;
    std::shared_ptr<ScriptedSender> m_sender;
    // Messages reported through the permanent-failure callback, by any queue that makeQueue()
    // built in the current test.
    QList<OfflineMessage> m_givenUp;
    // Gives each copied file its own name, as one test may reopen the store several times.
    int m_copies = 0;
};

// Clock and platform must exist before makeQueue(), which passes references to them. The sender is
// created but not installed: a test does that when it wants sending to become possible.
// initialize() is left to the tests as well.
void TestOfflineMessageQueue::init()
{
    m_clock = std::make_unique<testing::ManualScheduler>();
    m_platform = std::make_unique<testing::FakePlatform>();
    m_queue = makeQueue(m_platform->preferences);
    m_sender = std::make_shared<ScriptedSender>();
    m_givenUp.clear();
}

void TestOfflineMessageQueue::cleanup()
{
    // The queue goes first, while the preferences, connectivity and clock it refers to still
    // exist.
    m_queue.reset();
    m_platform.reset();
    m_clock.reset();
}

// `preferences` must outlive the queue returned. Connectivity and clock are the shared ones of the
// test, so a second queue made here sees the same network and time as m_queue.
std::unique_ptr<OfflineMessageQueue> TestOfflineMessageQueue::makeQueue(Preferences &preferences)
{
    auto queue = std::make_unique<OfflineMessageQueue>(preferences, m_platform->connectivity, *m_clock);
    queue->setOnPermanentFailure([this](OfflineMessage message) -> QCoro::Task<> {
        m_givenUp.append(message);
        co_return;
    });
    return queue;
}

std::unique_ptr<QSettingsPreferences> TestOfflineMessageQueue::reopenPreferences()
{
    // QSettings objects on one path share their contents within a process, so reopening the same
    // file could show values that never reached the disk. A copy under a new path shows what was
    // really written. QFile::copy() also refuses to overwrite, hence the counter.
    const QString copy = m_platform->folder.filePath(QStringLiteral("restart-%1.ini").arg(++m_copies));
    if (!QFile::copy(m_platform->preferences.filePath(), copy))
        return nullptr;
    return std::make_unique<QSettingsPreferences>(copy);
}

// Pins the stored text exactly, as files written earlier must stay readable: the key order, the
// type as a number (Video is 2), and null for values that were not set.
void TestOfflineMessageQueue::messageJsonRoundTrip()
{
    OfflineMessage message = textMessage(QStringLiteral("m1"));
    message.type = OfflineMessageType::Video;
    message.localPath = QStringLiteral("C:/媒体/clip.mp4");
    message.width = 1920;
    message.duration = 12;
    message.retryCount = 2;
    // Replaces the millisecond time of textMessage() by one with microseconds, so losing the last
    // three digits would show. 1'700'000'000 s is 22:13:20 UTC on 14 November 2023; the text below
    // has 06:13:20 on the 15th, eight hours ahead.
    message.createdAt = Timestamp::fromUsSinceEpoch(1'700'000'000'123'456);

    const boost::json::object json = message.toJson();
    QCOMPARE(QString::fromStdString(json::write(json)),
             QStringLiteral(R"({"id":"m1","chatId":"chat-1","type":2,"content":"hello m1",)"
                            R"("localPath":"C:/媒体/clip.mp4","width":1920,"height":null,"duration":12,)"
                            R"("fileName":null,"createdAt":"2023-11-15T06:13:20.123456","retryCount":2})"));
    const auto back = OfflineMessage::fromJson(json);
    QVERIFY(back);
    QCOMPARE(*back, message);
}

// An entry needs an id, a chat id and a valid time; the rest may be missing. A numeric type is
// read leniently, 4.9 as 4 and 7 or -1 as 0, while a width of 1.5 or a wrongly typed value makes
// the entry unreadable. In unreadable rows the last two columns are fillers that are not compared.
void TestOfflineMessageQueue::messageReading_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("retryCount");

    // Holds the three required fields without the braces, so a row can append its own field before
    // closing the object.
    const QString base = QStringLiteral(R"("id":"m","chatId":"c","createdAt":"2024-03-01T10:00:00")");
    QTest::newRow("minimal") << "{" + base + "}" << true << 0 << 0;
    QTest::newRow("type out of range reads as text") << "{" + base + R"(,"type":7})" << true << 0 << 0;
    QTest::newRow("negative type reads as text") << "{" + base + R"(,"type":-1})" << true << 0 << 0;
    QTest::newRow("real type is truncated") << "{" + base + R"(,"type":4.9,"retryCount":1})" << true << 4 << 1;
    QTest::newRow("text type") << "{" + base + R"(,"type":"1"})" << false << 0 << 0;
    QTest::newRow("no chat id") << QStringLiteral(R"({"id":"m","createdAt":"2024-03-01T10:00:00"})") << false << 0 << 0;
    QTest::newRow("numeric chat id")
        << QStringLiteral(R"({"id":"m","chatId":5,"createdAt":"2024-03-01T10:00:00"})") << false << 0 << 0;
    QTest::newRow("no id") << QStringLiteral(R"({"chatId":"c","createdAt":"2024-03-01T10:00:00"})") << false << 0 << 0;
    QTest::newRow("no time") << QStringLiteral(R"({"id":"m","chatId":"c"})") << false << 0 << 0;
    QTest::newRow("malformed time")
        << QStringLiteral(R"({"id":"m","chatId":"c","createdAt":"yesterday"})") << false << 0 << 0;
    QTest::newRow("real width") << "{" + base + R"(,"width":1.5})" << false << 0 << 0;
    QTest::newRow("text content number") << "{" + base + R"(,"content":5})" << false << 0 << 0;
    QTest::newRow("not an object") << QStringLiteral("[1]") << false << 0 << 0;
}

void TestOfflineMessageQueue::messageReading()
{
    QFETCH(QString, json);
    QFETCH(bool, readable);
    const auto value = json::parseText(json);
    // Each row is well-formed JSON, even "[1]", so a refusal further down comes from fromJson()
    // and not from the parser.
    QVERIFY(value);
    const auto message = OfflineMessage::fromJson(*value);
    QCOMPARE(message.has_value(), readable);
    // An unreadable row has no message to look into, so the field checks are skipped.
    if (readable) {
        QTEST(int(message->type), "type");
        QTEST(int(message->retryCount), "retryCount");
        // A time without a zone is local time already.
        QCOMPARE(QString::fromStdString(message->createdAt.toIso8601()), QStringLiteral("2024-03-01T10:00:00.000"));
    }
}

void TestOfflineMessageQueue::loadingSkipsUnreadableEntries()
{
    const QString good = json::writeString(textMessage(QStringLiteral("good")).toJson());
    const QString noChat = QStringLiteral(R"({"id":"x","createdAt":"2024-03-01T10:00:00"})");
    // Stored before initialize(), which is what loads the list. One entry is not JSON, one lacks
    // its chat id and one is whole; the two bad ones must not cost the user the good one.
    QVERIFY(m_platform->preferences.setStringList(OfflineMessageQueue::kStorageKey,
                                                  {QStringLiteral("{not json"), noChat, good}));
    m_queue->initialize();
    QCOMPARE(m_queue->messages().size(), 1);
    QCOMPARE(m_queue->messages().first().id, QStringLiteral("good"));
}

void TestOfflineMessageQueue::retriesAcrossRunsWithPauses()
{
    m_queue->initialize();
    m_queue->enqueue(textMessage(QStringLiteral("a")));
    m_queue->enqueue(textMessage(QStringLiteral("b")));
    // Installing a sender does not start a run by itself, so the first sends happen in
    // processQueue() below.
    m_queue->setMessageSender(senderFor(m_sender));

    const qint64 start = m_clock->nowMs();
    for (int run = 1; run <= 3; ++run) {
        m_sender->calls.clear();
        m_queue->processQueue();
        // In the first two runs processQueue() returns while the queue is pausing after "a". In
        // the third both messages reach three tries and are given up at once, so the run is
        // already over.
        QCOMPARE(m_queue->isProcessing(), run < 3);
        m_clock->advance(2s); // the pause after "a"
        m_clock->advance(2s); // the pause after "b" (the third run has none: both are given up)
        QVERIFY(!m_queue->isProcessing());
        QCOMPARE(m_sender->sentIds(), QStringList({"a", "b"}));
        // A retry that leaves the message queued costs a pause of 2000 ms before the next send;
        // giving up costs none.
        QCOMPARE(m_sender->calls.at(1).atMs - m_sender->calls.at(0).atMs, run < 3 ? 2000 : 0);
        // What the try counts are is what a restart would read.
        if (run < 3) {
            QCOMPARE(m_queue->messages().first().retryCount, run);
            const auto reopened = reopenPreferences();
            const QStringList stored = reopened->getStringList(OfflineMessageQueue::kStorageKey).value();
            QCOMPARE(OfflineMessage::fromJson(*json::parseText(stored.first()))->retryCount, run);
        }
    }
    // Two runs with two pauses of 2000 ms each make the 8000.
    QVERIFY(m_clock->nowMs() - start >= 8000);
    QCOMPARE(m_givenUp.size(), 2);
    QCOMPARE(m_givenUp.first().retryCount, 3);
    QVERIFY(m_queue->messages().isEmpty());
    QCOMPARE(reopenPreferences()->getStringList(OfflineMessageQueue::kStorageKey).value(), QStringList());
}

// A throwing sender counts as a failed try but arms no pause. The enqueue of "a" tries it once;
// the enqueue of "b" starts a run that tries "a" again and then "b". The explicit run brings "a"
// to its third try, so it is given up, and leaves "b" with two.
void TestOfflineMessageQueue::raisingSenderHasNoPause()
{
    m_sender->raise = true;
    m_queue->setMessageSender(senderFor(m_sender));
    m_queue->enqueue(textMessage(QStringLiteral("a")));
    m_queue->enqueue(textMessage(QStringLiteral("b")));
    // Each enqueue ran the queue at once; no pause was armed.
    QCOMPARE(m_clock->pendingCount(), 0);
    QVERIFY(!m_queue->isProcessing());
    QCOMPARE(m_sender->sentIds(), QStringList({"a", "a", "b"}));
    m_queue->processQueue();
    QCOMPARE(m_givenUp.size(), 1);
    QCOMPARE(m_givenUp.first().id, QStringLiteral("a"));
    QCOMPARE(m_queue->messages().size(), 1);
    QCOMPARE(m_queue->messages().first().retryCount, 2);
}

void TestOfflineMessageQueue::permanentFailureIsReportedOnce()
{
    m_sender->answer = [](const OfflineMessage &message) {
        return message.id == QLatin1String("refused") ? Result::PermanentFailure : Result::Success;
    };
    // No sender is installed yet, so both messages wait and go out in a single run.
    m_queue->enqueue(textMessage(QStringLiteral("refused")));
    m_queue->enqueue(textMessage(QStringLiteral("fine")));
    m_queue->setMessageSender(senderFor(m_sender));
    m_queue->processQueue();
    QCOMPARE(m_sender->sentIds(), QStringList({"refused", "fine"}));
    QCOMPARE(m_givenUp.size(), 1);
    QCOMPARE(m_givenUp.first().id, QStringLiteral("refused"));
    QVERIFY(m_queue->messages().isEmpty());
    // A refused message has left the queue after its first try, so another run has nothing to
    // report.
    m_queue->processQueue();
    QCOMPARE(m_givenUp.size(), 1);
}

void TestOfflineMessageQueue::goingOfflineEndsTheRun()
{
    // Needed here, since the queue takes notice of the network from initialize() on.
    m_queue->initialize();
    m_sender->answer = [this](const OfflineMessage &) {
        // The network drops while "a" is being sent. Its success still counts and removes it, but
        // the run must stop before "b".
        m_platform->connectivity.setKind(Connectivity::Kind::None);
        return Result::Success;
    };
    m_queue->enqueue(textMessage(QStringLiteral("a")));
    m_queue->enqueue(textMessage(QStringLiteral("b")));
    m_queue->setMessageSender(senderFor(m_sender));
    m_queue->processQueue();
    QCOMPARE(m_sender->sentIds(), QStringList({"a"}));
    QVERIFY(!m_queue->isOnline());
    QVERIFY(!m_queue->isProcessing());

    // Offline, a new text waits; the network coming back sends both.
    m_queue->enqueue(textMessage(QStringLiteral("c")));
    QCOMPARE(m_sender->calls.size(), 1);
    // Replaced before the network returns; the earlier answer would take it down again after "b"
    // and leave "c" waiting.
    m_sender->answer = [](const OfflineMessage &) { return Result::Success; };
    // The change of network starts the run by itself, without a call to processQueue(). `calls`
    // was not cleared, so "a" is still at the head of the list.
    m_platform->connectivity.setKind(Connectivity::Kind::Ethernet);
    QCOMPARE(m_sender->sentIds(), QStringList({"a", "b", "c"}));
    QVERIFY(m_queue->messages().isEmpty());
}

void TestOfflineMessageQueue::noSenderNoRun()
{
    m_queue->initialize();
    m_queue->enqueue(textMessage(QStringLiteral("a")));
    QVERIFY(!m_queue->isProcessing());
    QCOMPARE(m_queue->messages().size(), 1);
    // Without a sender the message is still written to disk at once, so it is not lost if the
    // process ends before one is installed.
    QCOMPARE(reopenPreferences()->getStringList(OfflineMessageQueue::kStorageKey).value().size(), 1);
}

void TestOfflineMessageQueue::onlineBeforeInitialize()
{
    m_platform->connectivity.setKind(Connectivity::Kind::None);
    // Until initialize() the queue reports online whatever the network says; initialize() then
    // picks up the actual state.
    QVERIFY(m_queue->isOnline());
    m_queue->setMessageSender(senderFor(m_sender));
    m_queue->initialize();
    QVERIFY(!m_queue->isOnline());
    m_queue->enqueue(textMessage(QStringLiteral("a")));
    QVERIFY(m_sender->calls.isEmpty());
}

void TestOfflineMessageQueue::triggerDuringRunStartsAnotherRun()
{
    m_sender->answer = [](const OfflineMessage &) { return Result::Success; };
    m_queue->setMessageSender(senderFor(m_sender));
    auto gate = OneShot<Result>::create();
    // The script hands its pointer over to the call that waits, so the test keeps its own to
    // release the send with.
    m_sender->gate = gate;
    m_queue->enqueue(textMessage(QStringLiteral("a")));
    QVERIFY(m_queue->isProcessing());

    // Arrives while "a" is held: it must not be sent alongside, nor be forgotten once the run
    // ends.
    m_queue->enqueue(textMessage(QStringLiteral("b")));
    QCOMPARE(m_sender->sentIds(), QStringList({"a"}));
    // Completing the gate resumes the run inside this call, so the checks after it need no event
    // loop.
    gate->complete(Result::Success);
    QCOMPARE(m_sender->sentIds(), QStringList({"a", "b"}));
    QVERIFY(m_queue->messages().isEmpty());
    QVERIFY(!m_queue->isProcessing());
}

void TestOfflineMessageQueue::dequeuedOrClearedDuringRunIsNotSent()
{
    m_sender->answer = [](const OfflineMessage &) { return Result::Success; };
    m_queue->enqueue(textMessage(QStringLiteral("a")));
    m_queue->enqueue(textMessage(QStringLiteral("b")));
    m_queue->enqueue(textMessage(QStringLiteral("c")));
    m_queue->setMessageSender(senderFor(m_sender));

    auto gate = OneShot<Result>::create();
    m_sender->gate = gate;
    m_queue->processQueue();
    // "b" was queued when the run began, so the run has to look at the queue as it is now before
    // each send.
    m_queue->dequeue(QStringLiteral("b"));
    gate->complete(Result::Success);
    QCOMPARE(m_sender->sentIds(), QStringList({"a", "c"}));

    // Cleared mid-send (a sign-out): a retry answer must not bring the message back.
    m_sender->calls.clear();
    gate = OneShot<Result>::create();
    m_sender->gate = gate;
    // Starts a run that is held on "d"; "e" then waits behind it, so clear() has both a message in
    // flight and one not yet sent to deal with.
    m_queue->enqueue(textMessage(QStringLiteral("d")));
    m_queue->enqueue(textMessage(QStringLiteral("e")));
    QVERIFY(m_queue->clear());
    gate->complete(Result::Retry);
    QCOMPARE(m_sender->sentIds(), QStringList({"d"}));
    QVERIFY(m_queue->messages().isEmpty());
    // A cleared message is not a failed one, so nothing is reported as given up.
    QVERIFY(m_givenUp.isEmpty());
    QCOMPARE(reopenPreferences()->getStringList(OfflineMessageQueue::kStorageKey).value(), QStringList());
}

// Equal ids are not merged on enqueue, so the queue holds three entries here and dequeue() has to
// take out two. No sender is installed, hence none is sent meanwhile.
void TestOfflineMessageQueue::dequeueRemovesEveryCopy()
{
    m_queue->enqueue(textMessage(QStringLiteral("twice")));
    m_queue->enqueue(textMessage(QStringLiteral("other")));
    m_queue->enqueue(textMessage(QStringLiteral("twice")));
    m_queue->dequeue(QStringLiteral("twice"));
    QCOMPARE(m_queue->messages().size(), 1);
    QCOMPARE(m_queue->messages().first().id, QStringLiteral("other"));
}

void TestOfflineMessageQueue::survivesRestartAndKillBeforeSend()
{
    m_queue->setMessageSender(senderFor(m_sender));
    auto gate = OneShot<Result>::create();
    m_sender->gate = gate;
    OfflineMessage message = textMessage(QStringLiteral("a"));
    // A line break, quotes and non-Latin text have to pass through both the JSON and the settings
    // file unchanged.
    message.content = QStringLiteral("多行\n\"引号\" ✓");
    m_queue->enqueue(message);
    QCOMPARE(m_sender->calls.size(), 1); // the send is under way

    // The process dies here: what is on disk already holds the message.
    auto reopened = reopenPreferences();
    QVERIFY(reopened);
    auto restarted = makeQueue(*reopened);
    restarted->initialize();
    // Loaded from the copy while the first send is still unanswered, which shows that enqueue()
    // writes before it sends.
    QCOMPARE(restarted->messages(), QList<OfflineMessage>{message});

    auto again = std::make_shared<ScriptedSender>();
    again->answer = [](const OfflineMessage &) { return Result::Success; };
    restarted->setMessageSender(senderFor(again));
    restarted->processQueue();
    // The restarted queue cannot know how the first send ended, so it sends the message again,
    // under the same id. A kill in the middle of a send can thus mean two sends.
    QCOMPARE(again->sentIds(), QStringList({"a"}));
    QCOMPARE(again->calls.first().message, message);
    QVERIFY(restarted->messages().isEmpty());
    restarted.reset();

    // Lets the held send finish, so the first queue's coroutine ends normally before cleanup.
    gate->complete(Result::Success);
    QVERIFY(m_queue->messages().isEmpty());
}

void TestOfflineMessageQueue::destroyedDuringPause()
{
    m_queue->setMessageSender(senderFor(m_sender));
    // Runs at once; the default Retry answer leaves the queue pausing, so "b" below just joins it.
    m_queue->enqueue(textMessage(QStringLiteral("a")));
    m_queue->enqueue(textMessage(QStringLiteral("b")));
    QVERIFY(m_queue->isProcessing());
    QCOMPARE(m_clock->pendingCount(), 1);
    m_queue.reset();
    // Destroying the queue must withdraw its timer. One left behind would resume a run on a queue
    // that no longer exists, and the five seconds below would set it off.
    QCOMPARE(m_clock->pendingCount(), 0);
    m_clock->advance(5s);
    QCOMPARE(m_sender->sentIds(), QStringList({"a"}));
}

QTEST_GUILESS_MAIN(TestOfflineMessageQueue)
#include "tst_offline_message_queue.moc"
