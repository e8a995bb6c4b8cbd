/*
 * Opens the picture viewers on a real router stack and checks their route, their bars, what closes
 * them and how a drag moves them. Each test builds its own ViewerStack, loads it, calls open() for
 * one variant, then reads the items of the top page by object name. closes() sends mouse and key
 * input through the window, while the spring tests call ImageViewerDrag directly and step the
 * fixture's clock, so their offsets and times are exact. load() must succeed before open(), and
 * settle() must follow an input before the page count is read.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "core/router/app_router.h"
#include "core/utils/detached_task.h"
#include "features/chat/widgets/image_preview/image_viewer_drag.h"
#include "features/chat/widgets/message_bubble/bubble_kind_taps.h"
#include "support/heap_text.h"
#include "support/mouse_drag.h"
#include "support/png_bytes.h"
#include "support/see_through_stack.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

// The two picture viewers over a page of the stack: the page stays drawn beneath, dimmed; the
// picture shows fitted; a drag, a tap beside the picture or Esc closes; the bars hold only
// named controls, and the share button hides on a build that cannot share.
class TestImagePreviewPage : public QObject
{
    Q_OBJECT
private slots:
    void opensOverThePageBelow_data();
    void opensOverThePageBelow();
    void closes_data();
    void closes();
    void aShortDragSpringsBackOnScreen();
    void theFileViewerNamesItsFile();
};

namespace {

// The root stack over a page of the table, with a picture on the fake backend and one on disk.
struct ViewerStack : SeeThroughStack
{
    // The folder and the pictures in it go away with the fixture, so localFile must not be used
    // after it.
    QTemporaryDir folder;
    QString localFile;

    ViewerStack()
    {
        // At 1200 x 800 the picture is larger than the 800 x 600 limits checked later, so it has
        // to be scaled down: fitted by width it paints about 800 x 533.
        screen.backend.setRoute("GET", "/uploads/photo.png",
                                FakeReply::raw(pngBytes(QColor(0xFF7986CBu), QSize(1200, 800)), "image/png"));
        localFile = folder.filePath("picked.png");
        QFile file(localFile);
        if (file.open(QIODevice::WriteOnly))
            file.write(pngBytes(QColor(0xFFFFB74Du), QSize(300, 600)));
    }

    // "message web", "message local" or "file": the viewer opened as its opener does.
    void open(const QString &which, const QString &file = {})
    {
        // The file viewer is pushed with its whole route spelled out here, while the two message
        // variants leave page, kind and dim to openImage(). An empty file argument stands for
        // localFile.
        if (which == u"file") {
            startDetached(router->pushPage(QStringLiteral("LocalImagePreviewPage"),
                                           {{"filePath", file.isEmpty() ? localFile : file}, {"title", heapText("")}},
                                           PageKind::SeeThroughFade, {}, SeeThrough{BubbleKindTaps::kViewerDim}));
        } else if (which == u"message local") {
            BubbleKindTaps::openImage(screen.page(), localFile, true);
        } else {
            BubbleKindTaps::openImage(screen.page(), screen.backend.url("/uploads/photo.png").toString(), false);
        }
        // The push runs detached, so before this returns top() may still be the page below.
        screen.settle();
    }

    // Both lookups search the page that is on top at the moment of the call and give null when the
    // name is missing. Fetch the pointers again after a pop or another open(), since the old ones
    // belong to the earlier page.
    QQuickItem *inTop(const char *name) const { return top()->findChild<QQuickItem *>(QString::fromLatin1(name)); }
    ImageViewerDrag *drag() const { return top()->findChild<ImageViewerDrag *>(QStringLiteral("viewerDragState")); }
};

} // namespace

void TestImagePreviewPage::opensOverThePageBelow_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("page");
    QTest::newRow("message web") << "message web" << "ImagePreviewPage";
    QTest::newRow("message local") << "message local" << "ImagePreviewPage";
    QTest::newRow("file") << "file" << "LocalImagePreviewPage";
}

void TestImagePreviewPage::opensOverThePageBelow()
{
    QFETCH(QString, which);
    QFETCH(QString, page);
    ViewerStack s;
    QVERIFY(s.load());
    // Taken before open(), because afterwards top() means the viewer.
    QQuickItem *below = s.top();
    s.open(which);
    const PageEntry &entry = s.router->pages().constLast();
    QCOMPARE(entry.route.page, page);
    QCOMPARE(entry.route.kind, PageKind::SeeThroughFade);
    // The file row passes kViewerDim itself, so there this pins the constant; in the message rows
    // it pins what openImage() puts in the route.
    QCOMPARE(entry.route.seeThrough.dim, 0.87);
    QVERIFY(s.top() != below);
    QVERIFY(below->isVisible());
    // Only the message page gets an isLocal input; the file route carries just filePath and title.
    if (which != u"file")
        QCOMPARE(entry.route.inputs.value("isLocal").toBool(), which == u"message local");
    // The picture, loaded whole and fitted inside the page.
    QQuickItem *picture = s.inTop("zoomPicture");
    // 1 is Image.Ready in QML. The check polls because loading can end after settle(), and the
    // painted sizes below mean something only once it is ready.
    QTRY_COMPARE(picture->property("status").toInt(), 1);
    QVERIFY(picture->property("paintedHeight").toReal() <= 600);
    QVERIFY(picture->property("paintedWidth").toReal() <= 800);
    QVERIFY(s.top()->hasActiveFocus());
    // Every control of its bar is named; Tab goes round them and the page.
    const QStringList unnamed = s.screen.unnamedFocusables();
    QVERIFY2(!unnamed.contains("viewerClose") && !unnamed.contains("viewerSave"), qPrintable(unnamed.join(u',')));
    QVERIFY(!ScreenFixture::accessibleName(s.inTop("viewerClose")).isEmpty());
    // The walk starts at the close button. In the file viewer it has to come round to that button
    // again, in the message viewer it has to reach the save button; the hidden share button must
    // not be a stop in either.
    const QStringList order = s.screen.tabOrder(s.inTop("viewerClose"));
    QVERIFY2(order.contains(which == u"file" ? "viewerClose" : "viewerSave"), qPrintable(order.join(u',')));
    QVERIFY(!order.contains("viewerShare"));
    s.screen.grabBothThemes(QStringLiteral("image_viewer_") + QString(which).replace(' ', '_'));
}

void TestImagePreviewPage::closes_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("closed");
    // Both show the 300 x 600 file: free bands beside it.
    for (const char *which : {"message local", "file"}) {
        // The distance is part of the text and closes() parses it, so the form "drag N" must be
        // kept. 101 px is just past the 100 px that still stays.
        QTest::addRow("%s: 101 px down", which) << which << "drag 101" << true;
        QTest::addRow("%s: 101 px up", which) << which << "drag -101" << true;
        // 50 px is too short to close by distance, so this row depends on the speed at release.
        QTest::addRow("%s: a quick flick of 50 px", which) << which << "drag 50" << true;
        QTest::addRow("%s: Esc", which) << which << "escape" << true;
        QTest::addRow("%s: a tap beside the picture", which) << which << "tap beside" << true;
        QTest::addRow("%s: a tap on the picture", which) << which << "tap on" << false;
        QTest::addRow("%s: the close button", which) << which << "button" << true;
    }
}

void TestImagePreviewPage::closes()
{
    QFETCH(QString, which);
    QFETCH(QString, how);
    QFETCH(bool, closed);
    ViewerStack s;
    QVERIFY(s.load());
    s.open(which);
    // The page below and the viewer. Without this check a viewer that never opened would pass as
    // closed.
    QCOMPARE(s.router->pages().size(), 2);
    QWindow *window = &s.screen.window();
    if (how.startsWith(u"drag")) {
        MouseDrag drag(s.screen.window(), QPoint(400, 300));
        // The part after the space is a signed number: "drag -101" moves the pointer 101 px up.
        drag.by(QPoint(0, how.section(' ', 1).toInt()));
        drag.release();
    } else if (how == u"escape") {
        s.screen.key(Qt::Key_Escape);
    } else if (how == u"button") {
        QVERIFY(s.screen.clickItem(s.inTop("viewerClose")));
    } else {
        // The picture is fitted in the middle; its side bands are free.
        const QRectF shown = s.inTop("viewerZoom")->property("pictureRect").toRectF();
        // The tap goes to half of this band, so the band must be wide enough to hit. A 300 px wide
        // picture centred in 800 px leaves 250 px on each side, which puts the tap at x = 125.
        QVERIFY(shown.left() > 20);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                          how == u"tap on" ? QPoint(400, 300) : QPoint(int(shown.left()) / 2, 300));
    }
    s.screen.settle();
    QCOMPARE(s.router->pages().size(), closed ? 1 : 2);
}

void TestImagePreviewPage::aShortDragSpringsBackOnScreen()
{
    ViewerStack s;
    QVERIFY(s.load());
    s.open("message web");
    ImageViewerDrag *drag = s.drag();
    QQuickItem *zoom = s.inTop("viewerZoom");
    QQuickItem *bar = s.inTop("viewerTopBar");
    drag->start();
    // update() adds to the offset. At 300 px the scale is 0.7 and the background 0.5, the most the
    // message viewer ever changes.
    drag->update(300);
    s.screen.settle();
    QCOMPARE(zoom->y(), 300.0);
    QCOMPARE(zoom->scale(), 0.7);
    QCOMPARE(s.inTop("viewerBackground")->opacity(), 0.5);
    QCOMPARE(bar->opacity(), 0.0);
    // 300 - 201 leaves 99 px, just short of closing, and a speed of 100 is no flick, so the
    // picture springs back.
    drag->update(-201);
    drag->end(100);
    s.screen.settle();
    QCOMPARE(s.router->pages().size(), 2);
    // The bar returns as soon as the drag ends, while the picture is still on its way back.
    QCOMPARE(bar->opacity(), 1.0);
    s.screen.clock.advance(100ms);
    QVERIFY(zoom->y() > 0 && zoom->y() < 99);
    // 212 ms in all, a little over the spring's 200 ms, because the spring moves in 16 ms steps
    // and the first one past its end falls at 208 ms.
    s.screen.clock.advance(112ms);
    QCOMPARE(zoom->y(), 0.0);
    QCOMPARE(zoom->scale(), 1.0);
}

void TestImagePreviewPage::theFileViewerNamesItsFile()
{
    ViewerStack s;
    QVERIFY(s.load());
    s.open("file");
    QCOMPARE(s.inTop("viewerTitle")->property("text").toString(), "image");
    QVERIFY(!s.inTop("viewerShare")->isVisible());
    // A drag shrinks the picture to half at 250 px, no further, and leaves the black alone.
    ImageViewerDrag *drag = s.drag();
    drag->start();
    drag->update(400);
    s.screen.settle();
    QCOMPARE(s.inTop("viewerZoom")->scale(), 0.5);
    QCOMPARE(s.inTop("viewerTopBar")->opacity(), 1.0);
    // 400 - 350 leaves 50 px at no speed, so the viewer stays. The clock is not advanced before y
    // is read: this viewer snaps back at once instead of springing.
    drag->update(-350);
    drag->end(0);
    s.screen.settle();
    QCOMPARE(s.inTop("viewerZoom")->y(), 0.0);

    // A file that is no picture says so.
    const QString brokenFile = s.folder.filePath("broken.png");
    QFile broken(brokenFile);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    // Closing flushes the bytes, so the viewer reads the whole file.
    broken.close();
    // Back to the page below first, so the broken file opens on the same two-page stack as the
    // good one.
    s.router->pop();
    s.screen.settle();
    // Must come before open(), which triggers the warning. QtTest also fails the test if the
    // announced warning never arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ZoomView.qml.*"));
    s.open("file", brokenFile);
    QVERIFY(s.inTop("viewerFailure")->isVisible());
    QVERIFY(s.screen.findText("无法加载图片"));
    s.screen.grab("image_viewer_file_broken");
}

// The viewers need a window, hence the full application. The .moc include below is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestImagePreviewPage)
#include "tst_image_preview_page.moc"
