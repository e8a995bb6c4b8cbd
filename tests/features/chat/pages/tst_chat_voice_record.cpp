/*
 * Drives a voice recording from the composer's microphone to the sent message, using a fake
 * recorder, a fake backend and a virtual clock. Fixture::record() starts it and moves the clock;
 * each test then ends it by sending, dragging, reaching the cap or leaving the page. The outcome
 * is read from the upload requests, the message list and the voice folder. Settings on the fake
 * recorder are made before the recording starts.
 */
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include "core/services/voice_record_service/voice_record_service.h"
#include "features/chat/pages/chat_composer_fixture.h"
#include "features/chat/pages/chat_detail_page/chat_voice_record.h"
#include "features/chat/widgets/voice_record_overlay/voice_record_overlay_rules.h"
#include "support/fake_audio_recorder.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// One constant serves both the route and the checks that no request came, so the two cannot drift
// apart.
const QString kVoiceUploadPath = QStringLiteral("/api/v1/upload/voice");

// Puts a real VoiceRecordService over the fake recorder. The override is made in the constructor,
// before a test calls shown(), so the page finds this service when it is built.
struct Fixture : ChatComposerFixture
{
    Fixture()
    {
        auto fake = std::make_unique<FakeAudioRecorder>();
        // The raw pointer is taken before the move, as the service then owns the recorder; it is
        // usable only while the service keeps it.
        recorder = fake.get();
        // Sharing api.clock lets advance() drive the elapsed time, the cap and the write limit
        // without real waiting.
        service = std::make_shared<VoiceRecordService>(std::move(fake), dir.filePath(QStringLiteral("voice")), api.clock);
        container.overrideWithValue(voiceRecordProvider, service);
        api.backend.setRoute("POST", kVoiceUploadPath,
                             FakeReply::envelope(0, "ok", boost::json::object{{"url", "/uploads/v.m4a"}}));
    }
    // This body runs before the base class is destroyed, so the service is disposed while the
    // clock, container and folder still exist.
    ~Fixture() { service->dispose(); }

    // Goes through page, so it must not be called after page.reset().
    ChatVoiceRecord &voice() { return *page->voiceRecord(); }
    // Recording for `length` of virtual time, started from the composer's microphone.
    void record(std::chrono::milliseconds length)
    {
        composer().onVoiceRecord();
        // The start is asynchronous. Advancing the clock before the recording runs would not count
        // towards its length.
        QVERIFY(QTest::qWaitFor([&] { return voice().isRecording(); }));
        api.clock.advance(length);
    }
    QList<MessageItem> items() { return container.read(messageListProvider(QStringLiteral("c1")))->state(); }
    QString preview() { return chat(QStringLiteral("c1")).lastMessage.value_or(QString()); }

    FakeAudioRecorder *recorder = nullptr;
    std::shared_ptr<VoiceRecordService> service;
};

} // namespace

class TestChatVoiceRecord : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Points the standard paths at test locations, so the user's own data is not touched.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void durationText_data();
    void durationText();
    void meterLines_data();
    void meterLines();
    void shortRecordingSendsNothing();
    void sendWaitsUntilTheFileIsWritten();
    void fileNeverFinishedIsNotSent();
    void elapsedTimeAndLevelShow();
    void slideToCancel_data();
    void slideToCancel();
    void refusedStartShowsTheRecordersText();
    void capSendsTheRecording();
    void leavingCancelsTheRecording();
};

void TestChatVoiceRecord::durationText_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");

    QTest::newRow("start") << 0 << "00:00";
    QTest::newRow("65 s") << 65 << "01:05";
    QTest::newRow("10 min") << 600 << "10:00";
    // 3725 s is 62 * 60 + 5: minutes run past 59 and there is no hours field.
    QTest::newRow("past an hour") << 3725 << "62:05";
}

void TestChatVoiceRecord::durationText()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(voice_overlay::durationText(seconds), text);
}

void TestChatVoiceRecord::meterLines_data()
{
    QTest::addColumn<double>("amplitude");
    QTest::addColumn<QList<double>>("lengths");

    QTest::newRow("silence") << 0.0 << QList<double>{8, 8, 8, 8, 8};
    // Each line is 8 plus the amplitude times its own span of 12, 16.8, 21.6, 21.6 or 16.8. At 0.5
    // the first is 8 + 6 = 14 and the third 8 + 10.8 = 18.8.
    QTest::newRow("full scale") << 1.0 << QList<double>{20, 24.8, 29.6, 29.6, 24.8};
    QTest::newRow("half") << 0.5 << QList<double>{14, 16.4, 18.8, 18.8, 16.4};
}

void TestChatVoiceRecord::meterLines()
{
    QFETCH(double, amplitude);
    QFETCH(QList<double>, lengths);
    const QList<voice_overlay::MeterLine> lines = voice_overlay::meterLines(60, 40, amplitude);
    QCOMPARE(lines.size(), 5);
    // For a width of 60 the lines are 10.5 apart and centred on 30; the 20 checked below is half
    // the height of 40.
    const QList<double> xs{9, 19.5, 30, 40.5, 51};
    for (int i = 0; i < 5; ++i) {
        QVERIFY2(qFuzzyCompare(lines[i].x, xs[i]), qPrintable(QString::number(lines[i].x)));
        QVERIFY2(qFuzzyCompare(lines[i].length, lengths[i]), qPrintable(QString::number(lines[i].length)));
        QVERIFY(qFuzzyCompare(lines[i].top + lines[i].length / 2, 20.0)); // centred
    }
}

void TestChatVoiceRecord::shortRecordingSendsNothing()
{
    Fixture f;
    f.shown();
    f.record(800ms);
    f.voice().sendTapped();
    QVERIFY(QTest::qWaitFor([&] { return !f.voice().isRecording(); }));
    // Outstanding replies are let through before checking for absence, so a late upload or message
    // would still be caught.
    f.settleReplies();
    QVERIFY(f.items().isEmpty());
    QVERIFY(f.barTexts().isEmpty());
    QVERIFY(f.api.backend.expectNoRequest(kVoiceUploadPath));
    QCOMPARE(f.haptics.calls.first(), QStringLiteral("medium"));
}

void TestChatVoiceRecord::sendWaitsUntilTheFileIsWritten()
{
    Fixture f;
    // Makes the recorder hold back the end of writing until the test calls finishing().
    f.recorder->slowFinish = true;
    f.shown();
    QSignalSpy scrolls(f.page->timeline(), &ChatTimeline::scrollToBottomRequested);
    f.record(3500ms);
    f.voice()._stopVoiceRecord();
    // The composer is back at once; the upload waits for the file.
    QVERIFY(QTest::qWaitFor([&] { return !f.voice().isRecording(); }));
    QVERIFY(f.api.backend.expectNoRequest(kVoiceUploadPath));
    QVERIFY(f.items().isEmpty());
    // Proves that the recorder is really waiting before the callback is called.
    QVERIFY(f.recorder->finishing);
    f.recorder->finishing();
    QVERIFY(f.api.backend.waitForRequests(kVoiceUploadPath));
    f.settleReplies();
    QCOMPARE(f.items().size(), 1);
    // The duration is in milliseconds and is the recorded 3500, unaffected by the wait for the
    // file.
    QCOMPARE(f.items().first().mediaDuration, std::optional<std::int64_t>(3500));
    QCOMPARE(f.preview(), QStringLiteral("[语音]"));
    QCOMPARE(scrolls.size(), 1);
}

void TestChatVoiceRecord::fileNeverFinishedIsNotSent()
{
    Fixture f;
    f.recorder->slowFinish = true;
    f.shown();
    f.record(2s);
    f.voice()._stopVoiceRecord();
    QVERIFY(QTest::qWaitFor([&] { return !f.voice().isRecording(); }));
    // finishing() is never called; moving the clock by the whole write limit ends the wait
    // instead.
    f.api.clock.advance(VoiceRecordService::kWriteLimit);
    f.settleReplies();
    QVERIFY(f.api.backend.expectNoRequest(kVoiceUploadPath));
    QVERIFY(f.items().isEmpty());
    // The given-up recording must leave no file behind; a folder that was never created also lists
    // as empty.
    QVERIFY(QDir(f.dir.filePath(QStringLiteral("voice"))).entryList(QDir::Files).isEmpty());
}

void TestChatVoiceRecord::elapsedTimeAndLevelShow()
{
    Fixture f;
    f.shown();
    f.recorder->level = -30; // half scale
    f.record(65s);
    QCOMPARE(f.voice().durationText(), QStringLiteral("01:05"));
    QCOMPARE(f.voice().amplitude(), 0.5);
    // Ends the recording, so none is still running when the fixture is torn down.
    f.voice()._cancelVoiceRecord();
}

// Moves are steps that add up, with left negative. Only a sum beyond -80 turns red: -40 - 39 = -79
// and -80 itself keep recording, while -50 - 31 = -81 cancels.
void TestChatVoiceRecord::slideToCancel_data()
{
    QTest::addColumn<QList<double>>("moves");
    QTest::addColumn<bool>("redAtTheEnd");
    QTest::addColumn<int>("clicks"); // one per move while red
    QTest::addColumn<bool>("cancelled");

    QTest::newRow("79 px keeps recording") << QList<double>{-40, -39} << false << 0 << false;
    QTest::newRow("exactly 80 px keeps recording") << QList<double>{-80} << false << 0 << false;
    QTest::newRow("81 px cancels") << QList<double>{-50, -31} << true << 1 << true;
    QTest::newRow("red for two moves") << QList<double>{-90, -10} << true << 2 << true;
    // The sum goes from -100 to -50. The first move clicks, the second clears the red, and letting
    // go then keeps the recording.
    QTest::newRow("100 px and back to 50") << QList<double>{-100, 50} << false << 1 << false;
    QTest::newRow("to the right") << QList<double>{120} << false << 0 << false;
}

void TestChatVoiceRecord::slideToCancel()
{
    QFETCH(QList<double>, moves);
    QFETCH(bool, redAtTheEnd);
    QFETCH(int, clicks);
    QFETCH(bool, cancelled);
    Fixture f;
    f.shown();
    f.record(2s);
    // Drops the calls made while starting, leaving only those from the drag to be counted.
    f.haptics.calls.clear();
    for (const double move : moves)
        f.voice().dragBy(move);
    QCOMPARE(f.voice().willCancel(), redAtTheEnd);
    QCOMPARE(f.haptics.calls.count(QStringLiteral("selection")), clicks);
    f.voice().dragEnded();
    // Letting go clears the red in both outcomes, whether or not the recording was cancelled.
    QVERIFY(!f.voice().willCancel());
    // Waits until isRecording() is the opposite of cancelled; in rows that keep recording this
    // holds at once.
    QVERIFY(QTest::qWaitFor([&] { return f.voice().isRecording() != cancelled; }));
    QCOMPARE(f.service->state().state, cancelled ? RecordingState::idle : RecordingState::recording);
    if (cancelled)
        QVERIFY(QDir(f.dir.filePath(QStringLiteral("voice"))).entryList(QDir::Files).isEmpty());
    // A new drag starts from nothing.
    f.voice().dragBy(-60);
    // -60 alone is within the limit. In the row that ended at -50, a sum left over from the old
    // drag would give -110 and turn red.
    QVERIFY(!f.voice().willCancel());
    // Rows that kept recording are still running here; cancelling them ensures nothing gets sent.
    f.service->cancelRecording();
    QVERIFY(f.api.backend.expectNoRequest(kVoiceUploadPath));
}

void TestChatVoiceRecord::refusedStartShowsTheRecordersText()
{
    Fixture f;
    f.recorder->microphone = false;
    f.shown();
    f.composer().onVoiceRecord();
    // Waits for the message bar, because the recording never starts and record() would wait for it
    // in vain.
    QVERIFY(QTest::qWaitFor([&] { return !f.barTexts().isEmpty(); }));
    QCOMPARE(f.barTexts(), QStringList{QStringLiteral("无法访问麦克风")});
    QVERIFY(!f.voice().isRecording());
}

void TestChatVoiceRecord::capSendsTheRecording()
{
    Fixture f;
    f.shown();
    // Reaching the cap stops and sends without a tap, and the message carries the full length in
    // milliseconds.
    f.record(std::chrono::seconds(VoiceRecordService::kMaxSeconds));
    QVERIFY(QTest::qWaitFor([&] { return !f.voice().isRecording(); }));
    QVERIFY(f.api.backend.waitForRequests(kVoiceUploadPath));
    f.settleReplies();
    QCOMPARE(f.items().size(), 1);
    QCOMPARE(f.items().first().mediaDuration, std::optional<std::int64_t>(VoiceRecordService::kMaxSeconds * 1000));
    QCOMPARE(f.preview(), QStringLiteral("[语音]"));
}

void TestChatVoiceRecord::leavingCancelsTheRecording()
{
    Fixture f;
    f.shown();
    f.record(5s);
    QCOMPARE(f.service->state().state, RecordingState::recording);
    f.page.reset();
    // Checked without waiting: destroying the page cancels at once, while the service itself lives
    // on in the fixture.
    QCOMPARE(f.service->state().state, RecordingState::idle);
    QVERIFY(QDir(f.dir.filePath(QStringLiteral("voice"))).entryList(QDir::Files).isEmpty());
    // Runs the clock on by the full cap, so a timer left over from the cancelled recording would
    // fire and send here.
    f.api.clock.advance(std::chrono::seconds(VoiceRecordService::kMaxSeconds));
    QVERIFY(f.api.backend.expectNoRequest(kVoiceUploadPath));
}

QTEST_MAIN(TestChatVoiceRecord)
#include "tst_chat_voice_record.moc"
