#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include "core/platform/multimedia_module.h"
#include "core/platform/video_frame_grab.h"
#include "core/utils/video_thumbnailer.h"
#include "support/manual_scheduler.h"
#include "support/sample_media.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// A grab that never answers, as a file whose read stalls.
class SilentGrab final : public VideoFrameGrab
{
public:
    void start(const QUrl &) override {}
};

} // namespace

// Video stills: the first frame of a real video through the multimedia library, scaled and
// written as a JPEG of its own; nothing for a file that is no video, or gives no frame in time.
class TestVideoThumbnailer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void stillOfAVideo_data();
    void stillOfAVideo();
    void noVideoGivesNothing_data();
    void noVideoGivesNothing();
    void aGrabThatNeverAnswersEndsAtTheLimit();
    void soundWithoutPicturesGivesNothing();

private:
    QTemporaryDir m_dir;
    QString m_video;
};

void TestVideoThumbnailer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_video = m_dir.filePath(QStringLiteral("clip.mp4"));
    if (!makeSampleVideo(m_video, QSize(640, 360)))
        QSKIP("gst-launch-1.0 with the libav encoder is missing: run scripts/install-deps.sh");
}

void TestVideoThumbnailer::stillOfAVideo_data()
{
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<QSize>("size");
    QTest::newRow("message width") << VideoThumbnailer::kMessageWidth << QSize(320, 180);
    QTest::newRow("publish page width") << 512 << QSize(512, 288);
    QTest::newRow("never enlarged") << 1000 << QSize(640, 360);
}

void TestVideoThumbnailer::stillOfAVideo()
{
    QFETCH(int, maxWidth);
    QFETCH(QSize, size);
    // Time stands still: a still that comes came from the frame, not from the limit.
    ManualScheduler clock;
    FrameVideoThumbnailer thumbnailer([] { return multimedia_module::createVideoFrameGrab(); }, &clock);
    QTemporaryDir folder;
    const std::optional<QString> still = finished(thumbnailer.thumbnail(m_video, folder.path(), maxWidth));
    QVERIFY(still);
    QCOMPARE(QFileInfo(*still).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    QImageReader reader(*still);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    const QImage image = reader.read();
    QCOMPARE(image.size(), size);
    // videotestsrc's first frame starts with its white bar on the left.
    QVERIFY(qGray(image.pixel(2, 2)) > 150);
}

void TestVideoThumbnailer::noVideoGivesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::newRow("text named .mp4") << QByteArray("not a video at all\n") << true;
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("missing file") << QByteArray() << false;
}

void TestVideoThumbnailer::noVideoGivesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    ManualScheduler clock;
    FrameVideoThumbnailer thumbnailer([] { return multimedia_module::createVideoFrameGrab(); }, &clock);
    QTemporaryDir folder;
    const QString path = m_dir.filePath(QStringLiteral("fake.mp4"));
    QFile::remove(path);
    if (exists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const auto still = started(thumbnailer.thumbnail(path, folder.path(), 320));
    QVERIFY(QTest::qWaitFor([&] { return still->has_value(); }, kTaskHangMs));
    QVERIFY(!still->value());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

void TestVideoThumbnailer::aGrabThatNeverAnswersEndsAtTheLimit()
{
    ManualScheduler clock;
    QPointer<VideoFrameGrab> made;
    FrameVideoThumbnailer thumbnailer(
        [&made] {
            auto grab = std::make_unique<SilentGrab>();
            made = grab.get();
            return grab;
        },
        &clock, 3s);
    QTemporaryDir folder;
    const auto still = started(thumbnailer.thumbnail(m_video, folder.path(), 320));
    QVERIFY(made);
    clock.advance(3s - 1ms);
    QVERIFY(!still->has_value());
    clock.advance(1ms);
    QVERIFY(still->has_value());
    QVERIFY(!still->value());
    // The grab, and the player under it, is let go.
    QTRY_VERIFY(!made);
}

// A real file of a video's kind that holds only sound: the player ends without a picture, and
// nothing comes while time stands still.
void TestVideoThumbnailer::soundWithoutPicturesGivesNothing()
{
    const QString sound = m_dir.filePath(QStringLiteral("sound.mp4"));
    QVERIFY(makeSampleSound(sound));
    ManualScheduler clock;
    QPointer<VideoFrameGrab> made;
    FrameVideoThumbnailer thumbnailer(
        [&made] {
            std::unique_ptr<VideoFrameGrab> grab = multimedia_module::createVideoFrameGrab();
            made = grab.get();
            return grab;
        },
        &clock);
    QTemporaryDir folder;
    const auto still = started(thumbnailer.thumbnail(sound, folder.path(), 320));
    QVERIFY(QTest::qWaitFor([&] { return still->has_value(); }, kTaskHangMs));
    QVERIFY(!still->value());
    QTRY_VERIFY(!made);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

QTEST_MAIN(TestVideoThumbnailer)
#include "tst_video_thumbnailer.moc"
