/*
 * Drives the avatar crop dialog from request to result: a picture is given as a path or as bytes,
 * the dialog opens over a page, and the user drags, zooms, saves or cancels. Each request is
 * started without waiting, and its optional fills in when the dialog is done, so a test can tell a
 * pending request from one that ended with no file. CropScreen directs the saved files into a
 * temporary folder. The last test holds the global thread pool to fix the order of a cancel and a
 * write that is still queued.
 */
#include <QBuffer>
#include <QImageReader>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include "shared/widgets/avatar_crop_host.h"
#include "shared/widgets/avatar_crop_page.h"
#include "shared/widgets/avatar_crop_view.h"
#include "support/heap_text.h"
#include "support/screen_fixture.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// The layer is declared last and fills the page, so the dialog is drawn above the text behind it.
const QByteArray kRoot = R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Rectangle {
    color: Theme.pageBackground
    AppText { x: 24; y: 24; text: "页面内容" }
    AvatarCropLayer { anchors.fill: parent }
}
)";

// A 300 × 200 picture: left half red, right half blue.
QByteArray pictureBytes()
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 150; ++x)
            image.setPixel(x, y, qRgb(220, 40, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The window, the dialogs' provider and a temporary save folder for one test. The folder is
// declared before the dialogs, so it is removed after this struct has let go of its reference to
// them.
struct CropScreen : ScreenFixture
{
    CropScreen()
    {
        // QVERIFY would merely return from the constructor and let the test run on with no page,
        // so a failed load aborts instead.
        if (!loadQml(kRoot))
            qFatal("root not loaded");
        dialogs = container.read(avatarCropDialogsProvider);
        dialogs->setSaveFolder(folder.filePath(QStringLiteral("client")));
    }
    // Also false when no dialog object can be found, so it can be asked before a dialog was ever
    // opened.
    bool shown() const
    {
        QObject *dialog = findObject(QStringLiteral("avatarCropDialog"));
        return dialog && dialog->property("opened").toBool();
    }
    // Empty as well while the folder does not exist yet, which is the case until something has
    // been saved.
    QStringList saved() const { return QDir(folder.filePath(QStringLiteral("client"))).entryList(QDir::Files); }

    QTemporaryDir folder;
    std::shared_ptr<AvatarCropDialogs> dialogs;
};

} // namespace

class TestAvatarCropPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void unreadablePictureGivesNothingWithoutDialog_data();
    void unreadablePictureGivesNothingWithoutDialog();
    void givenBytesOpenTheDialogAndASaveWritesOneJpeg();
    void dragAndWheelMoveTheAreaWithinThePicture();
    void failingWriteKeepsTheDialogAndCancelGivesNothing();
    void cancelWhileSavingIgnoresTheWrittenFile();
};

void TestAvatarCropPage::unreadablePictureGivesNothingWithoutDialog_data()
{
    QTest::addColumn<bool>("garbage");
    QTest::newRow("missing file") << false;
    QTest::newRow("not a picture") << true;
}

void TestAvatarCropPage::unreadablePictureGivesNothingWithoutDialog()
{
    QFETCH(bool, garbage);
    CropScreen screen;
    const QString path = screen.folder.filePath(heapText("picked.jpg"));
    if (garbage) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Starts with the GIF signature but has no picture behind it, so recognising the first
        // bytes is not enough to accept it.
        file.write("GIF89a but not really");
    }
    const auto result = started(showAvatarCropDialog(screen.container, path, heapText("裁剪头像")));
    // There are two optionals here: the outer one says that the request has ended, the inner one
    // holds the path. An ended request with an empty inner value means no picture.
    QTRY_VERIFY(result->has_value());
    QVERIFY(!result->value());
    // Lets pending events run first, so that a dialog opening late would be noticed.
    screen.settle();
    QVERIFY(!screen.shown());
}

void TestAvatarCropPage::givenBytesOpenTheDialogAndASaveWritesOneJpeg()
{
    CropScreen screen;
    const QString missing = screen.folder.filePath(heapText("gone.png"));
    // The path leads to no file, so the dialog can open here only from the bytes passed along.
    const auto result = started(showAvatarCropDialog(screen.container, missing, heapText("裁剪群组头像"), pictureBytes()));
    screen.settle();
    QTRY_VERIFY(screen.shown());
    QVERIFY(!result->has_value());
    QVERIFY(screen.findText(heapText("裁剪群组头像")));
    QVERIFY(screen.findText(heapText("拖动和缩放来调整头像")));
    auto *view = screen.find<AvatarCropView>(QStringLiteral("avatarCropView"));
    QVERIFY(view && view->isReady());
    // The area starts over 80 % of the picture's shorter side, centred.
    QCOMPARE(view->cropRect().toRect(), QRect(70, 20, 160, 160));
    screen.grab(QStringLiteral("avatar_crop_light"));
    screen.setDarkTheme(true);
    screen.grab(QStringLiteral("avatar_crop_dark"));

    // A click beside the area changes nothing; only the buttons close.
    QTest::mouseClick(&screen.window(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 300));
    screen.settle();
    QVERIFY(screen.shown());

    QVERIFY(screen.click(QStringLiteral("cropSaveButton")));
    QTRY_VERIFY(result->has_value());
    const std::optional<QString> path = **result;
    QVERIFY(path);
    QVERIFY(path->endsWith(QStringLiteral(".jpg")));
    QImageReader reader(*path);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    // The area was not moved, so it is still 80 % of the 200 px side: 160 px. The file has the
    // same size, so the cut is saved without scaling.
    QCOMPARE(reader.read().size(), QSize(160, 160));
    QCOMPARE(screen.saved().size(), 1);
    // The result may arrive before the dialog has finished closing, hence the wait.
    QTRY_VERIFY(!screen.shown());

    // A second crop writes a second file.
    const auto again = started(showAvatarCropDialog(screen.container, missing, heapText("裁剪头像"), pictureBytes()));
    QTRY_VERIFY(screen.shown());
    QVERIFY(screen.click(QStringLiteral("cropSaveButton")));
    QTRY_VERIFY(again->has_value());
    QVERIFY(**again && **again != *path);
    QCOMPARE(screen.saved().size(), 2);
}

void TestAvatarCropPage::dragAndWheelMoveTheAreaWithinThePicture()
{
    CropScreen screen;
    const auto result = started(showAvatarCropDialog(screen.container, QString(), heapText("裁剪头像"), pictureBytes()));
    QTRY_VERIFY(screen.shown());
    auto *view = screen.find<AvatarCropView>(QStringLiteral("avatarCropView"));
    const QRectF start = view->cropRect();

    // Dragging the picture far right shows its left edge: the area stops at x 0.
    const QPoint middle = view->mapToScene(QPointF(view->width() / 2, view->height() / 2)).toPoint();
    // Press, move and release go straight to the window in scene coordinates; 600 px is far more
    // than the area's 70 px of room on the left.
    QTest::mousePress(&screen.window(), Qt::LeftButton, Qt::NoModifier, middle);
    QTest::mouseMove(&screen.window(), middle + QPoint(600, 0));
    QTest::mouseRelease(&screen.window(), Qt::LeftButton, Qt::NoModifier, middle + QPoint(600, 0));
    QCOMPARE(view->cropRect().x(), 0.0);
    // A drag moves the area without resizing it.
    QCOMPARE(view->cropRect().size(), start.size());

    // Zooming in takes a smaller area; zooming out never goes past the picture.
    QVERIFY(screen.wheel(QStringLiteral("avatarCropView"), 3));
    QVERIFY(view->cropRect().width() < start.width());
    QVERIFY(screen.wheel(QStringLiteral("avatarCropView"), -40));
    // The area is limited by the shorter side: from 160 px it can grow to 200 and no further,
    // however many wheel steps follow.
    QCOMPARE(view->cropRect().height(), 200.0);
    QVERIFY(QRectF(0, 0, 300, 200).contains(view->cropRect()));
    QVERIFY(screen.click(QStringLiteral("cropCancelButton")));
    // Ends the request before the screen is torn down.
    QTRY_VERIFY(result->has_value());
}

void TestAvatarCropPage::failingWriteKeepsTheDialogAndCancelGivesNothing()
{
    CropScreen screen;
    // The save folder is a file: the write fails.
    const QString blocked = screen.folder.filePath(heapText("blocked"));
    QFile file(blocked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Replaces the folder set by the CropScreen constructor; it must happen before the save.
    screen.dialogs->setSaveFolder(blocked);
    const auto result = started(showAvatarCropDialog(screen.container, QString(), heapText("裁剪头像"), pictureBytes()));
    QTRY_VERIFY(screen.shown());
    QVERIFY(screen.click(QStringLiteral("cropSaveButton")));
    QQuickItem *bar = screen.find(QStringLiteral("cropFailureBar"));
    QVERIFY(bar);
    QTRY_VERIFY(bar->isVisible());
    // A failed write leaves the request pending and the save button enabled, so the user can try
    // again or cancel.
    QVERIFY(!result->has_value());
    QVERIFY(screen.shown());
    QVERIFY(screen.find(QStringLiteral("cropSaveButton"))->isEnabled());
    screen.grab(QStringLiteral("avatar_crop_failing"));

    QVERIFY(screen.click(QStringLiteral("cropCancelButton")));
    // Checked without a retry loop: the request ends with the cancel, while the dialog may take
    // longer to disappear.
    QVERIFY(result->has_value() && !result->value());
    QTRY_VERIFY(!screen.shown());
}

void TestAvatarCropPage::cancelWhileSavingIgnoresTheWrittenFile()
{
    CropScreen screen;
    const auto result = started(showAvatarCropDialog(screen.container, QString(), heapText("裁剪头像"), pictureBytes()));
    QTRY_VERIFY(screen.shown());
    // The write runs off the UI thread; the dialog is closed before its result is back. The
    // pool is held meanwhile: a write that ended at once would be awaited without a pause.
    auto *host = screen.find<AvatarCropHost>(QStringLiteral("avatarCropHost"));
    auto *view = screen.find<AvatarCropView>(QStringLiteral("avatarCropView"));
    QVERIFY(host && view);
    QTRY_VERIFY(view->isReady());
    QThreadPool *pool = QThreadPool::globalInstance();
    // Earlier jobs have to be finished, or the blocker below might not be the one that holds the
    // single worker.
    QVERIFY(pool->waitForDone(10000));
    const int threads = pool->maxThreadCount();
    QSemaphore gate;
    // Runs on a failed check too. The pool is shared by the whole process, so its thread count
    // must be restored, and a blocker left waiting would hold up later jobs. After a normal run
    // the second release just adds an unused permit.
    const auto release = qScopeGuard([&] {
        gate.release();
        pool->setMaxThreadCount(threads);
    });
    pool->setMaxThreadCount(1);
    // Takes the one remaining worker, so the write started by save() has to queue behind it.
    pool->start([&gate] { gate.acquire(); });
    // Called directly rather than by clicks, so this test runs no event loop between save() and
    // cancel().
    host->save();
    QVERIFY(host->busy());
    host->cancel();
    // Must come after cancel(): now the queued write can run, with its request already ended.
    gate.release();
    QVERIFY(result->has_value() && !result->value());
    // The late result opens nothing, reports nothing and leaves no file behind.
    QTRY_VERIFY(!screen.shown());
    // First the write itself must end, then settle() gives its late result a chance to reach the
    // host; the checks after that would prove little if made earlier.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    screen.settle();
    QVERIFY(!screen.shown());
    QVERIFY(!screen.find(QStringLiteral("cropFailureBar"))->isVisible());
    QVERIFY(screen.saved().isEmpty());
}

QTEST_MAIN(TestAvatarCropPage)
#include "tst_avatar_crop_page.moc"
