/*
 * Takes a capture from request to result: PageCameraCapture asks through CameraCapturePages, the
 * CameraCaptureLayer in the root view opens its dialog, and fake cameras act as the shared
 * CameraScript tells them. Each request is a running task kept by started(), so a test can work
 * the dialog while the request is open and then read its answer: a file path, or an empty optional
 * after a failure or a cancel. The script is set up before the request it is meant for. Files land
 * in a temporary folder of each screen, so counting them shows whether anything was left behind.
 */
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>

#include "features/chat/services/page_camera_capture.h"
#include "shared/widgets/camera_capture_host.h"
#include "shared/widgets/camera_capture_pages.h"
#include "support/fake_camera_source.h"
#include "support/screen_fixture.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

// Lets QtTest carry the enum in a data column and fetch it again; the macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(lanmere::CameraSource::Status)

namespace {

const QByteArray kRoot = R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Rectangle {
    color: Theme.pageBackground
    CameraCaptureLayer { anchors.fill: parent }
}
)";

// The root view with its capture layer, over fake cameras; captures go through the client's
// own CameraCapture and land in a folder of the test's.
struct CaptureScreen : ScreenFixture
{
    // The cameras are replaced before the view loads and before the pages are read, so nothing
    // gets built over real devices. The pages come from the fixture's container, which gives the
    // capture and the layer the same state to meet in. A constructor cannot report a failed check
    // to QtTest, hence qFatal().
    CaptureScreen()
    {
        container.overrideWithValue<CameraSources>(cameraSourcesProvider, cameras);
        if (!loadQml(kRoot))
            qFatal("root not loaded");
        pages = container.read(cameraCapturePagesProvider);
        pages->setSaveFolder(folder.filePath(QStringLiteral("client")));
        capture = std::make_unique<PageCameraCapture>(cameras, pages);
        host = find<CameraCaptureHost>(QStringLiteral("cameraCaptureHost"));
    }
    // The dialog is looked up on each call and may not exist, which counts as not shown.
    bool shown() const
    {
        QObject *dialog = findObject(QStringLiteral("cameraCaptureDialog"));
        return dialog && dialog->property("opened").toBool();
    }
    // A folder that does not exist lists as empty, so this can be asked before anything was saved.
    QStringList saved() const { return QDir(folder.filePath(QStringLiteral("client"))).entryList(QDir::Files); }
    QString text(const QString &objectName) const { return find(objectName)->property("text").toString(); }

    // The order of these members matters: cameras is built from script, and destruction runs from
    // the bottom up, so the capture goes before the pages and cameras it was given.
    std::shared_ptr<CameraScript> script = std::make_shared<CameraScript>();
    std::shared_ptr<FakeCameraSources> cameras = std::make_shared<FakeCameraSources>(script);
    QTemporaryDir folder;
    std::shared_ptr<CameraCapturePages> pages;
    std::unique_ptr<PageCameraCapture> capture;
    // Not owned; it belongs to the loaded view.
    CameraCaptureHost *host = nullptr;
};

// A plain fill is enough, since the tests compare the size and format of the written file and not
// its pixels.
QImage photoOf(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    return image;
}

} // namespace

class TestCameraCapturePage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void photoIsWrittenAsAsked_data();
    void photoIsWrittenAsAsked();
    void videoRecordsWithItsTime();
    void failuresEndWithNothing_data();
    void failuresEndWithNothing();
    void cancellingLeavesNoFile_data();
    void cancellingLeavesNoFile();
    void nextCameraOnlyWhereThereIsOne();
};

void TestCameraCapturePage::photoIsWrittenAsAsked_data()
{
    QTest::addColumn<int>("quality"); // 0: the attachments' default
    QTest::addColumn<QSize>("bound");
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QSize>("written");
    // The empty bound goes unused, because quality 0 selects the call without arguments. The
    // longer side sets the scale: 1920/4000 = 0.48, and 3000 × 0.48 = 1440.
    QTest::newRow("attachment: 80, 1920") << 0 << QSize() << QSize(4000, 3000) << QSize(1920, 1440);
    // Upright photos are bound by their height: 1200/4000 = 0.3, and 3000 × 0.3 = 900.
    QTest::newRow("avatar: 85, 1200") << 85 << QSize(1200, 1200) << QSize(3000, 4000) << QSize(900, 1200);
    // A photo that already fits keeps its size and is not enlarged to the bound.
    QTest::newRow("within the bound") << 85 << QSize(1920, 1920) << QSize(640, 480) << QSize(640, 480);
}

void TestCameraCapturePage::photoIsWrittenAsAsked()
{
    QFETCH(int, quality);
    QFETCH(QSize, bound);
    QFETCH(QSize, photo);
    QFETCH(QSize, written);
    CaptureScreen screen;
    screen.script->photo = photoOf(photo);
    QVERIFY(screen.capture->isAvailable());
    const auto result = started(quality == 0 ? screen.capture->takePhoto() : screen.capture->takePhoto(quality, bound));
    screen.settle();
    QTRY_VERIFY(screen.shown());
    // The request carries the quality to the page, with 80 filled in for the call without
    // arguments.
    QCOMPARE(screen.pages->state()->quality, quality == 0 ? 80 : quality);
    // The preview is the page's video output, and the camera runs.
    QVERIFY(screen.script->surface);
    QCOMPARE(screen.script->surface->objectName(), QStringLiteral("cameraCapturePreview"));
    QCOMPARE(screen.text(QStringLiteral("cameraCaptureTitle")), QStringLiteral("拍照"));
    QVERIFY(!screen.find(QStringLiteral("cameraElapsed"))->isVisible());
    QQuickItem *shutter = screen.find(QStringLiteral("cameraShutter"));
    QCOMPARE(ScreenFixture::accessibleName(shutter), QStringLiteral("拍照"));
    // The key press below goes to whatever holds the focus, so the shutter has to have it without
    // a click.
    QVERIFY(shutter->hasActiveFocus());
    if (quality == 0)
        screen.grabBothThemes(QStringLiteral("camera_capture_photo"));

    // Space works the focused shutter.
    screen.key(Qt::Key_Space);
    QTRY_VERIFY(result->has_value());
    // Two optionals are nested here: the outer one is filled when the task ends, the inner one
    // holds the path if there is a photo.
    const std::optional<QString> path = **result;
    QVERIFY(path);
    QCOMPARE(QFileInfo(*path).dir(), QDir(screen.folder.filePath(QStringLiteral("client"))));
    QImageReader reader(*path);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    // The reader takes the size from the file's header, so the picture need not be decoded.
    QCOMPARE(reader.size(), written);
    QTRY_VERIFY(!screen.shown());
    // One photo leaves one file, with no intermediate copy beside it.
    QCOMPARE(screen.saved().size(), 1);
}

// One shutter button both starts and stops, and its accessible name has to follow. The request
// stays open for the whole recording and is answered by the second press.
void TestCameraCapturePage::videoRecordsWithItsTime()
{
    CaptureScreen screen;
    const auto result = started(screen.capture->recordVideo());
    QTRY_VERIFY(screen.shown());
    QCOMPARE(screen.text(QStringLiteral("cameraCaptureTitle")), QStringLiteral("录像"));
    QQuickItem *shutter = screen.find(QStringLiteral("cameraShutter"));
    QCOMPARE(ScreenFixture::accessibleName(shutter), QStringLiteral("开始录像"));
    QVERIFY(screen.click(QStringLiteral("cameraShutter")));
    QVERIFY(screen.host->recording());
    QCOMPARE(ScreenFixture::accessibleName(shutter), QStringLiteral("停止录像"));
    QCOMPARE(screen.text(QStringLiteral("cameraElapsed")), QStringLiteral("00:00"));
    // 65 seconds on the fixture's clock read as 01:05, with no real waiting.
    screen.clock.advance(65s);
    screen.settle();
    QCOMPARE(screen.text(QStringLiteral("cameraElapsed")), QStringLiteral("01:05"));
    screen.grabBothThemes(QStringLiteral("camera_capture_recording"));
    QVERIFY(!result->has_value());

    QVERIFY(screen.click(QStringLiteral("cameraShutter")));
    QTRY_VERIFY(result->has_value());
    // The recorder's own file is handed back under its own path and, as the bytes below show, with
    // its content untouched.
    QCOMPARE(**result, std::optional<QString>(screen.script->recordingPath));
    QFile video(screen.script->recordingPath);
    QVERIFY(video.open(QIODevice::ReadOnly));
    QCOMPARE(video.readAll(), QByteArray("a video"));
    QTRY_VERIFY(!screen.shown());
}

void TestCameraCapturePage::failuresEndWithNothing_data()
{
    QTest::addColumn<bool>("hasCamera");
    QTest::addColumn<CameraSource::Status>("startsAs");
    QTest::addColumn<bool>("photoFails");
    QTest::addColumn<QString>("warning");
    using S = CameraSource::Status;
    // The start status does not matter in this row, as no camera gets opened.
    QTest::newRow("no camera") << false << S::active << false << "CameraCapture: the system lists no camera";
    QTest::newRow("camera fails") << true << S::failed << false << "CameraCapture: device busy";
    QTest::newRow("camera refused") << true << S::denied << false << "CameraCapture: device busy";
    QTest::newRow("photo fails") << true << S::active << true << "CameraCapture: no photo";
}

void TestCameraCapturePage::failuresEndWithNothing()
{
    QFETCH(bool, hasCamera);
    QFETCH(CameraSource::Status, startsAs);
    QFETCH(bool, photoFails);
    QFETCH(QString, warning);
    CaptureScreen screen;
    screen.script->hasCamera = hasCamera;
    screen.script->startsAs = startsAs;
    screen.script->photoFails = photoFails;
    QCOMPARE(screen.capture->isAvailable(), hasCamera);
    // Registered before the request, because the first three rows can warn as soon as it starts.
    // The text has to match exactly, and a row that does not print it fails.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    const auto result = started(screen.capture->takePhoto());
    screen.settle();
    // A failing photo needs the dialog and a press of the shutter; the other rows have to end
    // without anyone touching the page.
    if (photoFails) {
        QTRY_VERIFY(screen.shown());
        QVERIFY(screen.click(QStringLiteral("cameraShutter")));
    }
    QTRY_VERIFY(result->has_value());
    QVERIFY(!result->value());
    QTRY_VERIFY(!screen.shown());
    QVERIFY(screen.saved().isEmpty());
    // One opening for one request: a camera that fails or is refused is not tried again.
    QCOMPARE(screen.script->opened, hasCamera ? 1 : 0);
    // The page is free for the next capture.
    QVERIFY(!screen.pages->state());
}

void TestCameraCapturePage::cancellingLeavesNoFile_data()
{
    QTest::addColumn<bool>("recording");
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("photo, 取消") << false << false;
    QTest::newRow("photo, Esc") << false << true;
    QTest::newRow("recording, 取消") << true << false;
    QTest::newRow("recording, Esc") << true << true;
}

// Both ways out, the button and Esc, have to answer the request with nothing, close the dialog and
// remove a recording already begun.
void TestCameraCapturePage::cancellingLeavesNoFile()
{
    QFETCH(bool, recording);
    QFETCH(bool, byEsc);
    CaptureScreen screen;
    const auto result = started(recording ? screen.capture->recordVideo() : screen.capture->takePhoto());
    QTRY_VERIFY(screen.shown());
    if (recording) {
        QVERIFY(screen.click(QStringLiteral("cameraShutter")));
        QCOMPARE(screen.saved().size(), 1); // the file the recorder writes
    }
    if (byEsc)
        screen.key(Qt::Key_Escape);
    else
        QVERIFY(screen.click(QStringLiteral("cameraCancel")));
    QTRY_VERIFY(result->has_value());
    QVERIFY(!result->value());
    QTRY_VERIFY(!screen.shown());
    QVERIFY(screen.saved().isEmpty());
    QVERIFY(!screen.host->recording());
}

void TestCameraCapturePage::nextCameraOnlyWhereThereIsOne()
{
    CaptureScreen screen;
    const auto one = started(screen.capture->recordVideo());
    QTRY_VERIFY(screen.shown());
    // The script lists a single camera unless told otherwise, so there is nothing to switch to.
    QVERIFY(!screen.find(QStringLiteral("cameraSwitch"))->isVisible());
    QVERIFY(screen.click(QStringLiteral("cameraCancel")));
    // The first request has to be over before the second one asks for the same page.
    QTRY_VERIFY(one->has_value());

    // Changed between two requests on the same screen, so the second has to look at the cameras
    // afresh.
    screen.script->cameras = 2;
    const auto two = started(screen.capture->recordVideo());
    QTRY_VERIFY(screen.shown());
    QQuickItem *next = screen.find(QStringLiteral("cameraSwitch"));
    QVERIFY(next->isVisible());
    QCOMPARE(ScreenFixture::accessibleName(next), QStringLiteral("切换摄像头"));
    QVERIFY(screen.click(QStringLiteral("cameraSwitch")));
    QCOMPARE(screen.script->switches, 1);
    // Not while recording.
    QVERIFY(screen.click(QStringLiteral("cameraShutter")));
    QVERIFY(!next->isVisible());
    // Ends the open recording, so that no request is still running when the screen is taken down.
    QVERIFY(screen.click(QStringLiteral("cameraCancel")));
    QTRY_VERIFY(two->has_value());
}

QTEST_MAIN(TestCameraCapturePage)
#include "tst_camera_capture_page.moc"
