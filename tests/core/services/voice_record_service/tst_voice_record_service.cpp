/*
 * Drives the voice recording service through a fake recorder, a manual clock and a temporary
 * folder, so limits of seconds or minutes are tested without waiting. The fake is handed to the
 * service, which asks it to start, stop and report levels, while tests change its fields to bring
 * about failures and slow writes. Advancing the clock drives the duration, the level readings and
 * the five-minute cap. Two further tests cover the background and push objects, which do nothing,
 * and the real recorder on a machine with no microphone.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <QFile>
#include <cmath>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>

#include "core/services/background_service.h"
#include "core/services/push_notification_service.h"
#include "core/services/voice_record_service/qt_audio_recorder.h"
#include "core/services/voice_record_service/voice_record_service.h"
#include "support/fake_audio_recorder.h"
#include "support/manual_scheduler.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

struct Fixture
{
    Fixture()
    {
        auto fake = std::make_unique<FakeAudioRecorder>();
        // The service takes ownership of the fake, so the raw pointer is taken before the move and
        // is valid only while the service keeps it.
        recorder = fake.get();
        service = std::make_unique<VoiceRecordService>(std::move(fake), folder(), clock);
    }

    QString folder() const { return temp.filePath(QStringLiteral("client")); }
    // Gives an empty list when the folder does not exist yet, so tests can ask before a recording
    // has created it.
    QStringList files() const { return QDir(folder()).entryList(QDir::Files); }

    QTemporaryDir temp;
    ManualScheduler clock;
    FakeAudioRecorder *recorder = nullptr;
    // Declared last and so destroyed first, while the clock and the folder it works with still
    // exist.
    std::unique_ptr<VoiceRecordService> service;
};

} // namespace

class TestVoiceRecordService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stopKeepsOnlyRecordingsOfASecondOrMore_data();
    void stopKeepsOnlyRecordingsOfASecondOrMore();
    void stopWhileIdleChangesNothing();
    void writtenOnlyOnceTheRecorderFinishes_data();
    void writtenOnlyOnceTheRecorderFinishes();
    void levels_data();
    void levels();
    void fiveMinutesHandTheRecordingOutOnce();
    void cappedRecordingNobodyTookIsRemoved();
    void cancelRemovesTheFile();
    void startFailures();
    void filesAreUniqueAndOurs();
    void disposeStopsEverything();
    void backgroundServiceAndPushRegistrationDoNothing();
    void realRecorderHeadlessFailsCleanly();
};

void TestVoiceRecordService::stopKeepsOnlyRecordingsOfASecondOrMore_data()
{
    QTest::addColumn<int>("afterMs");
    QTest::addColumn<bool>("kept");
    QTest::newRow("0.8 s") << 800 << false;
    QTest::newRow("999 ms") << 999 << false;
    QTest::newRow("1000 ms") << 1000 << true;
    QTest::newRow("12.3 s") << 12300 << true;
}

void TestVoiceRecordService::stopKeepsOnlyRecordingsOfASecondOrMore()
{
    QFETCH(int, afterMs);
    QFETCH(bool, kept);
    Fixture f;
    QVERIFY(f.service->startRecording());
    QCOMPARE(f.service->state().state, RecordingState::recording);
    QCOMPARE(f.recorder->lastConfig.bitRate, 128000);
    QCOMPARE(f.recorder->lastConfig.sampleRate, 44100);
    QCOMPARE(f.recorder->lastConfig.channels, 1);
    f.clock.advance(std::chrono::milliseconds(afterMs));
    // Whole seconds, rounded down: 12300 ms shows as 12 and 800 ms as 0. The finished recording
    // carries the exact milliseconds instead.
    QCOMPARE(f.service->state().duration, afterMs / 1000);

    QSignalSpy changes(f.service.get(), &VoiceRecordService::stateChanged);
    const std::optional<VoiceRecordData> data = f.service->stopRecording();
    QCOMPARE(f.service->state(), VoiceRecordState{});
    QCOMPARE(changes.size(), 2); // through `stopped` to `idle`
    QCOMPARE(f.clock.pendingCount(), 0);
    QCOMPARE(data.has_value(), kept);
    if (kept) {
        QCOMPARE(data->durationMs, qint64(afterMs));
        QCOMPARE(data->path, f.recorder->started.first());
        QVERIFY(QFile::exists(data->path));
    } else {
        // Anything under 1000 ms gives no data, and its file is deleted as well; exactly 1000 ms
        // is kept.
        QVERIFY(f.files().isEmpty());
    }
}

void TestVoiceRecordService::stopWhileIdleChangesNothing()
{
    Fixture f;
    QSignalSpy changes(f.service.get(), &VoiceRecordService::stateChanged);
    QVERIFY(!f.service->stopRecording());
    QCOMPARE(changes.size(), 0);
    QCOMPARE(f.recorder->stops, 0);
}

void TestVoiceRecordService::writtenOnlyOnceTheRecorderFinishes_data()
{
    QTest::addColumn<bool>("finishes");
    QTest::newRow("finished within the limit") << true;
    QTest::newRow("never finished") << false;
}

void TestVoiceRecordService::writtenOnlyOnceTheRecorderFinishes()
{
    QFETCH(bool, finishes);
    Fixture f;
    // Nothing stopped yet: nothing to wait for.
    const auto idle = started(f.service->untilWritten());
    QCOMPARE(*idle, std::optional<bool>(true));
    f.recorder->slowFinish = true;
    QVERIFY(f.service->startRecording());
    f.clock.advance(2s);
    // The data comes back although the file is not finished yet. A caller that reads the file has
    // to wait for untilWritten() first.
    QVERIFY(f.service->stopRecording());
    const auto written = started(f.service->untilWritten());
    // One millisecond before the limit the wait is still open. Then either the recorder finishes
    // and the result is true, or the limit passes and it is false.
    f.clock.advance(VoiceRecordService::kWriteLimit - 1ms);
    QVERIFY(!written->has_value());
    if (finishes)
        f.recorder->finishing();
    f.clock.advance(1ms);
    QCOMPARE(*written, std::optional<bool>(finishes));
    // A later wait knows the outcome at once.
    const auto again = started(f.service->untilWritten());
    QCOMPARE(*again, std::optional<bool>(finishes));
}

// The level is (dBFS + 60) / 60, held between 0 and 1: -15 gives 45 / 60 = 0.75, while -90 and +3
// end at 0 and 1. NaN has its own row because it fails ordinary comparisons, so a plain clamp
// could let it through; it must give 0.
void TestVoiceRecordService::levels_data()
{
    QTest::addColumn<double>("dbfs");
    QTest::addColumn<double>("level");
    QTest::newRow("-90") << -90.0 << 0.0;
    QTest::newRow("-60") << -60.0 << 0.0;
    QTest::newRow("-30") << -30.0 << 0.5;
    QTest::newRow("-15") << -15.0 << 0.75;
    QTest::newRow("0") << 0.0 << 1.0;
    QTest::newRow("+3") << 3.0 << 1.0;
    QTest::newRow("nan") << std::nan("") << 0.0;
}

void TestVoiceRecordService::levels()
{
    QFETCH(double, dbfs);
    QFETCH(double, level);
    Fixture f;
    QVERIFY(f.service->startRecording());
    // Starts from 0.25, so a row that expects 0 has to see a real change and not the initial
    // value.
    f.recorder->level = -45.0;
    f.clock.advance(100ms);
    QCOMPARE(f.service->state().amplitude, 0.25);
    f.recorder->level = dbfs;
    f.clock.advance(100ms);
    QCOMPARE(f.service->state().amplitude, level);
    // A failed reading keeps the last level.
    f.recorder->level.reset();
    f.clock.advance(300ms);
    QCOMPARE(f.service->state().amplitude, level);
    QCOMPARE(f.service->state().state, RecordingState::recording);
}

void TestVoiceRecordService::fiveMinutesHandTheRecordingOutOnce()
{
    Fixture f;
    QSignalSpy capped(f.service.get(), &VoiceRecordService::recordingCapped);
    QVERIFY(f.service->startRecording());
    f.clock.advance(299s);
    QCOMPARE(f.service->state().duration, 299);
    QCOMPARE(capped.size(), 0);
    f.clock.advance(1s);
    QCOMPARE(f.service->state(), VoiceRecordState{});
    QCOMPARE(capped.size(), 1);
    // The signal's argument carries the recording, because no stopRecording() call is there to
    // return it.
    const auto data = capped.first().first().value<VoiceRecordData>();
    QCOMPARE(data.durationMs, qint64(300000));
    QVERIFY(QFile::exists(data.path));
    // The conversation's own later stop finds nothing; time moving on sends nothing more.
    QVERIFY(!f.service->stopRecording());
    f.clock.advance(10s);
    QCOMPARE(capped.size(), 1);
    QCOMPARE(f.clock.pendingCount(), 0);
}

void TestVoiceRecordService::cappedRecordingNobodyTookIsRemoved()
{
    Fixture f;
    QVERIFY(f.service->startRecording());
    f.clock.advance(300s);
    QCOMPARE(f.service->state().state, RecordingState::idle);
    // The cap leaves the file on disk for whoever handles the signal. With no taker,
    // cancelRecording() still removes it, even though the state is already idle.
    QCOMPARE(f.files().size(), 1);
    f.service->cancelRecording();
    QVERIFY(f.files().isEmpty());
}

void TestVoiceRecordService::cancelRemovesTheFile()
{
    Fixture f;
    QVERIFY(f.service->startRecording());
    f.clock.advance(5s);
    QCOMPARE(f.files().size(), 1);
    f.service->cancelRecording();
    QVERIFY(f.files().isEmpty());
    QCOMPARE(f.service->state(), VoiceRecordState{});
    QCOMPARE(f.clock.pendingCount(), 0);
    // The recorder is stopped once, and the file goes even after 5 s, which a normal stop would
    // have kept.
    QCOMPARE(f.recorder->stops, 1);
}

void TestVoiceRecordService::startFailures()
{
    Fixture f;
    // Three ways to fail, one at a time, on the same service, so a failed start must leave it
    // ready for another try. The missing microphone has its own message; the other two share one.
    f.recorder->microphone = false;
    QVERIFY(!f.service->startRecording());
    QCOMPARE(f.service->state().error, QStringLiteral("无法访问麦克风"));
    QCOMPARE(f.service->state().state, RecordingState::idle);

    f.recorder->microphone = true;
    f.recorder->encoder = false;
    QVERIFY(!f.service->startRecording());
    QCOMPARE(f.service->state().error, QStringLiteral("录音启动失败"));
    // A missing encoder is noticed before the recorder is asked to start.
    QVERIFY(f.recorder->started.isEmpty());

    f.recorder->encoder = true;
    f.recorder->startWorks = false;
    QVERIFY(!f.service->startRecording());
    QCOMPARE(f.service->state().error, QStringLiteral("录音启动失败"));
    QVERIFY(f.files().isEmpty());
    QCOMPARE(f.clock.pendingCount(), 0);
}

void TestVoiceRecordService::filesAreUniqueAndOurs()
{
    Fixture f;
    QVERIFY(f.service->startRecording());
    f.clock.advance(2s);
    const auto first = f.service->stopRecording();
    QVERIFY(f.service->startRecording());
    f.clock.advance(2s);
    const auto second = f.service->stopRecording();
    QVERIFY(first && second);
    QVERIFY(first->path != second->path);
    for (const QString &path : {first->path, second->path}) {
        const QFileInfo info(path);
        QCOMPARE(info.absolutePath(), QFileInfo(f.folder()).absoluteFilePath());
        QVERIFY(info.fileName().startsWith(QStringLiteral("voice_")));
        QVERIFY(info.fileName().endsWith(QStringLiteral(".m4a")));
    }
    // The fixture only names the folder, so it has to be created during recording, closed to group
    // and others.
    QVERIFY(!(QFile::permissions(f.folder()) & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup)));
}

void TestVoiceRecordService::disposeStopsEverything()
{
    Fixture f;
    QVERIFY(f.service->startRecording());
    f.service->dispose();
    // A second dispose must do nothing, hence a single disposal of the recorder. The running
    // recording is thrown away with its file.
    f.service->dispose();
    QCOMPARE(f.recorder->disposals, 1);
    QCOMPARE(f.clock.pendingCount(), 0);
    QVERIFY(f.files().isEmpty());
    QVERIFY(!f.service->startRecording());
}

void TestVoiceRecordService::backgroundServiceAndPushRegistrationDoNothing()
{
    BackgroundService &service = BackgroundService::instance();
    QCOMPARE(&service, &BackgroundService::instance());
    QVERIFY(!service.isRunning());
    service.start();
    QVERIFY(!service.isRunning());

    // Push registration ends at once without registering anything.
    PushNotificationService push;
    const auto registered = started(push.registerDevice());
    // Done without the event loop running, so a caller that waits for it is not held up.
    QVERIFY(registered->has_value());
    QVERIFY(!push.isRegistered());
    QVERIFY(!push.token());
}

void TestVoiceRecordService::realRecorderHeadlessFailsCleanly()
{
    // With an input device present the outcome would depend on the hardware, so the test runs only
    // where none is found.
    if (!QMediaDevices::audioInputs().isEmpty())
        QSKIP("this machine has a microphone");
    ManualScheduler clock;
    QTemporaryDir temp;
    VoiceRecordService service(std::make_unique<QtAudioRecorder>(), temp.filePath(QStringLiteral("v")), clock);
    QVERIFY(!service.startRecording());
    QCOMPARE(service.state().error, QStringLiteral("无法访问麦克风"));
    QVERIFY(!service.stopRecording());
    service.dispose();
}

QTEST_MAIN(TestVoiceRecordService)
#include "tst_voice_record_service.moc"
