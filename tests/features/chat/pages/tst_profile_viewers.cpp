/*
 * Tests the profile picture and video viewers at two levels: ImageViewerDrag alone, fed with
 * offsets under a ManualScheduler, and whole pages opened over a home page in a ViewerStack. The
 * page tests read items only from the top page, since the page beneath stays loaded. An open
 * viewer makes two pages in the router and a closed one leaves one, which is how closing is
 * recognised. Videos run on a FakeVideoPlayer that becomes ready, reports positions or fails only
 * when the test tells it to.
 */
#include <QSignalSpy>
#include <QtTest>

#include "core/router/app_router.h"
#include "core/utils/detached_task.h"
#include "features/chat/pages/profile_viewers/profile_video_player_view_model.h"
#include "features/chat/pages/profile_viewers/profile_viewer_route.h"
#include "features/chat/widgets/fake_media_players.h"
#include "features/chat/widgets/image_preview/image_viewer_drag.h"
#include "support/mouse_drag.h"
#include "support/png_bytes.h"
#include "support/manual_scheduler.h"
#include "support/see_through_stack.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// The root stack with a page below the viewer; the server has one picture.
struct ViewerStack : SeeThroughStack
{
    // Built from the container of the base class, which exists before this member, so the fake
    // players are in place before any test calls load.
    FakeMediaPlayers players{screen.container};

    ViewerStack()
    {
        // The picture is 300 wide and 600 high; the zoom limit and the tap positions in the tests
        // are worked out from this size.
        screen.backend.setRoute("GET", "/uploads/photo.png",
                                FakeReply::raw(pngBytes(QColor(0xFF7986CBu), QSize(300, 600)), "image/png"));
    }

    void openImage(const QString &url)
    {
        // The open call is started without waiting for its result; settle then lets the page
        // appear, so that top() is the viewer afterwards.
        startDetached(openProfileImagePreview(*router, url));
        screen.settle();
    }
    void openVideo(const QString &url)
    {
        startDetached(openProfileVideoPlayer(*router, url));
        screen.settle();
    }
    // Gives null when the top page has no such item. textOf reads the property without a check, so
    // its name has to exist there.
    QQuickItem *inTop(const char *name) const { return screen.findAll(QString::fromLatin1(name), top()).value(0); }
    QString textOf(const char *name) const { return inTop(name)->property("text").toString(); }
    // The player made last, or null before the first video. The pages own the players, so the
    // pointer may become null once the page closes.
    FakeVideoPlayer *player() const { return players.video.isEmpty() ? nullptr : players.video.constLast().data(); }
    ProfileVideoPlayerViewModel *videoModel() const { return top()->findChild<ProfileVideoPlayerViewModel *>(); }
};

} // namespace

// The profiles' simple viewers: the picture's drag (shrinking, fading, closing only by
// distance), its taps, and the video page's ring, controls and times.
class TestProfileViewers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theDragFollowsTheOffset_data();
    void theDragFollowsTheOffset();
    void releasing_data();
    void releasing();
    void thePictureClosesByTapButtonOrEsc_data();
    void thePictureClosesByTapButtonOrEsc();
    void thePictureOnScreen();
    void theVideoPlaysOnceReady();
    void aVideoThatCannotBePreparedKeepsItsRing_data();
    void aVideoThatCannotBePreparedKeepsItsRing();
};

// The rows follow two straight lines over the distance, whatever the direction. The scale is 1 -
// distance/500 but not below 0.5, so 150 gives 0.7 and 300 stays at 0.5. The background is 1 -
// distance/300 but not below 0, so 150 gives 0.5 and 250 gives 1/6.
void TestProfileViewers::theDragFollowsTheOffset_data()
{
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("background");
    QTest::newRow("at rest") << 0.0 << 1.0 << 1.0;
    QTest::newRow("150 down") << 150.0 << 0.7 << 0.5;
    QTest::newRow("250: half size, a sixth of the black") << 250.0 << 0.5 << 1.0 / 6;
    QTest::newRow("300: the black is gone") << 300.0 << 0.5 << 0.0;
    QTest::newRow("far beyond") << 900.0 << 0.5 << 0.0;
    QTest::newRow("250 up alike") << -250.0 << 0.5 << 1.0 / 6;
}

void TestProfileViewers::theDragFollowsTheOffset()
{
    QFETCH(double, offset);
    QFETCH(double, scale);
    QFETCH(double, background);
    ManualScheduler clock;
    ImageViewerDrag drag;
    drag.setSpringBack(false);
    drag.setFades(true);
    drag.start();
    // Starting alone does not count as dragging; no movement has arrived yet.
    QVERIFY(!drag.dragging());
    drag.update(offset);
    QCOMPARE(drag.dragOffset(), offset);
    QCOMPARE(drag.scale(), scale);
    // An absolute bound, because the fuzzy comparison in QCOMPARE is relative and leaves almost no
    // room for rounding near zero.
    QVERIFY(qAbs(drag.backgroundOpacity() - background) < 1e-12);
}

// The limit is strict and the same both ways: 100 px rests, 101 px closes. The flick at velocity
// 2000 covers only 50 px and rests.
void TestProfileViewers::releasing_data()
{
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("velocity");
    QTest::addColumn<bool>("closes");
    QTest::newRow("100 px rests") << 100.0 << 0.0 << false;
    QTest::newRow("101 px closes") << 101.0 << 0.0 << true;
    QTest::newRow("100 px up rests") << -100.0 << 0.0 << false;
    QTest::newRow("101 px up closes") << -101.0 << 0.0 << true;
    QTest::newRow("a fast flick of 50 px rests: speed does not count") << 50.0 << 2000.0 << false;
}

void TestProfileViewers::releasing()
{
    QFETCH(double, offset);
    QFETCH(double, velocity);
    QFETCH(bool, closes);
    ManualScheduler clock;
    ImageViewerDrag drag;
    drag.setSpringBack(false);
    drag.setFades(true);
    // The drag object only asks for closing through this signal; taking the page away is left to
    // whoever listens.
    QSignalSpy closed(&drag, &ImageViewerDrag::closeRequested);
    drag.start();
    drag.update(offset);
    drag.end(velocity);
    QCOMPARE(closed.count(), closes ? 1 : 0);
    if (!closes) {
        // Back at rest at once, with no animation left running.
        QCOMPARE(drag.dragOffset(), 0.0);
        QCOMPARE(drag.scale(), 1.0);
        QCOMPARE(drag.backgroundOpacity(), 1.0);
        // An empty scheduler shows that the return to rest was a plain reset: with the spring
        // turned off, no step is left to run later.
        QCOMPARE(clock.pendingCount(), 0);
    }
}

void TestProfileViewers::thePictureClosesByTapButtonOrEsc_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("closed");
    QTest::newRow("a tap on the picture") << "tap on" << true;
    QTest::newRow("a tap beside it") << "tap beside" << true;
    QTest::newRow("the round button") << "button" << true;
    QTest::newRow("Esc") << "escape" << true;
    // The number after the space is the vertical distance in pixels, so "drag -60" moves 60 px up.
    QTest::newRow("a drag of 101 px") << "drag 101" << true;
    QTest::newRow("a drag of 60 px up") << "drag -60" << false;
}

void TestProfileViewers::thePictureClosesByTapButtonOrEsc()
{
    QFETCH(QString, how);
    QFETCH(bool, closed);
    ViewerStack s;
    QVERIFY(s.load());
    s.openImage(s.screen.backend.url("/uploads/photo.png").toString());
    QCOMPARE(s.router->pages().constLast().route.page, "ProfileImagePreviewPage");
    if (how == u"button") {
        QVERIFY(s.screen.clickItem(s.inTop("viewerClose")));
    } else if (how == u"escape") {
        s.screen.key(Qt::Key_Escape);
    } else if (how.startsWith(u"drag")) {
        MouseDrag drag(s.screen.window(), QPoint(400, 300));
        // The part after the space becomes the number: "drag 101" gives 101, just past the closing
        // distance, and "drag -60" stays within it.
        drag.by(QPoint(0, how.section(' ', 1).toInt()));
        drag.release();
    } else {
        // In the 800 x 600 window the 300 x 600 picture fits at its own size and covers x from 250
        // to 550. So 400 hits it and 20 falls beside it.
        QTest::mouseClick(&s.screen.window(), Qt::LeftButton, Qt::NoModifier,
                          how == u"tap on" ? QPoint(400, 300) : QPoint(20, 300));
    }
    s.screen.settle();
    // One page is the home page alone; two mean that the viewer is still open.
    QCOMPARE(s.router->pages().size(), closed ? 1 : 2);
}

void TestProfileViewers::thePictureOnScreen()
{
    ViewerStack s;
    QVERIFY(s.load());
    s.openImage(s.screen.backend.url("/uploads/photo.png").toString());
    QQuickItem *picture = s.inTop("zoomPicture");
    // Status 1 is Image.Ready. The picture is fetched over the fake backend and decoded later, so
    // the value is polled.
    QTRY_COMPARE(picture->property("status").toInt(), 1);
    QVERIFY(s.top()->hasActiveFocus());
    // Zoomable up to three times the covering size of this 300 x 600 picture in 800 x 600.
    QCOMPARE(s.inTop("viewerZoom")->property("maxZoom").toDouble(), 3 * (800.0 / 300) / (600.0 / 600));
    QVERIFY(!ScreenFixture::accessibleName(s.inTop("viewerClose")).isEmpty());
    QVERIFY(s.screen.tabOrder(s.inTop("viewerClose")).contains("viewerClose"));
    // Its own controls are named (the page beneath is not this test's).
    const QStringList unnamed = s.screen.unnamedFocusables();
    QVERIFY2(unnamed.filter(QRegularExpression("^(viewer|video)")).isEmpty(), qPrintable(unnamed.join(u',')));
    // The page's own drag object is driven directly, which ties its numbers to the items on screen
    // without going through the mouse.
    ImageViewerDrag *drag = s.top()->findChild<ImageViewerDrag *>(QStringLiteral("viewerDragState"));
    drag->start();
    drag->update(250);
    s.screen.settle();
    QCOMPARE(s.inTop("viewerZoom")->scale(), 0.5);
    QCOMPARE(s.inTop("viewerZoom")->y(), 250.0);
    QVERIFY(qAbs(s.inTop("viewerBackground")->opacity() - 1.0 / 6) < 1e-9);
    // The movements add up: 250 and then -250 bring the offset back to 0, so the release is within
    // the 100 px limit and the viewer stays open.
    drag->update(-250);
    drag->end(0);
    s.screen.settle();
    QCOMPARE(s.router->pages().constLast().route.page, "ProfileImagePreviewPage");
    s.screen.grabBothThemes(QStringLiteral("profile_image_viewer"));

    // An address that is no picture, or no web address at all, shows the broken picture.
    s.router->pop();
    s.screen.settle();
    s.openImage(QStringLiteral("file:///etc/passwd"));
    QVERIFY(s.inTop("viewerFailure")->isVisible());
    // Shows that the address was not rewritten into a request to the backend either.
    QVERIFY(s.screen.backend.expectNoRequest(QStringLiteral("/etc/passwd")));
    s.screen.grab("profile_image_viewer_broken");
}

void TestProfileViewers::theVideoPlaysOnceReady()
{
    ViewerStack s;
    QVERIFY(s.load());
    s.openVideo(s.screen.backend.url("/uploads/v.mp4").toString());
    QCOMPARE(s.router->pages().constLast().route.page, "ProfileVideoPlayerPage");
    // A guarded pointer, because the last check is that the player has been destroyed; a plain one
    // would dangle by then.
    QPointer<FakeVideoPlayer> player = s.player();
    QVERIFY(player);
    QCOMPARE(player->opened, s.screen.backend.url("/uploads/v.mp4"));
    QVERIFY(s.inTop("videoPreparing")->isVisible());
    QVERIFY(s.inTop("viewerClose")->isVisible());
    QVERIFY(s.inTop("videoPlayPause")->isVisible());
    QVERIFY(!s.inTop("videoBar")->isVisible());
    s.screen.grab("profile_video_viewer_preparing");

    // 3725000 ms are 3725 s, or 62 minutes and 5 seconds, hence "62:05" further down. Becoming
    // ready is also what starts playback, once.
    player->becomeReady(3725000);
    s.screen.settle();
    QCOMPARE(player->plays, 1);
    QVERIFY(!s.inTop("videoPreparing")->isVisible());
    QVERIFY(s.inTop("videoBar")->isVisible());
    // Minutes beyond 59 stay as they are.
    QCOMPARE(s.textOf("videoPosition"), "0:00");
    QCOMPARE(s.textOf("videoDuration"), "62:05");
    // The name tells what a press would do, so it reads "暂停" while the video plays.
    QCOMPARE(ScreenFixture::accessibleName(s.inTop("videoPlayPause")), "暂停");
    // Its own controls are named (the page beneath is not this test's).
    const QStringList unnamed = s.screen.unnamedFocusables();
    QVERIFY2(unnamed.filter(QRegularExpression("^(viewer|video)")).isEmpty(), qPrintable(unnamed.join(u',')));
    const QStringList order = s.screen.tabOrder(s.inTop("viewerClose"));
    QVERIFY2(order.contains("videoPlayPause") && order.contains("videoSeekBar"), qPrintable(order.join(u',')));
    // 65400 ms show as "1:05", rounded down to whole seconds, while the slider keeps the exact
    // 65400.
    player->report(65400);
    s.screen.settle();
    QCOMPARE(s.textOf("videoPosition"), "1:05");
    QCOMPARE(s.inTop("videoSeekBar")->property("value").toDouble(), 65400.0);
    s.screen.grabBothThemes(QStringLiteral("profile_video_viewer"));

    // The centre button pauses and plays; a click beside the controls hides and shows them.
    QVERIFY(s.screen.clickItem(s.inTop("videoPlayPause")));
    s.screen.settle();
    QCOMPARE(player->pauses, 1);
    // The point lies away from the centre button and the bar, so the click reaches the area that
    // toggles the controls.
    QTest::mouseClick(&s.screen.window(), Qt::LeftButton, Qt::NoModifier, QPoint(600, 150));
    s.screen.settle();
    QVERIFY(!s.inTop("videoControls")->isVisible());
    QTest::mouseClick(&s.screen.window(), Qt::LeftButton, Qt::NoModifier, QPoint(600, 150));
    s.screen.settle();
    QVERIFY(s.inTop("videoControls")->isVisible());

    // Moving the slider seeks to the chosen millisecond.
    QQuickItem *bar = s.inTop("videoSeekBar");
    const QPointF at = bar->mapToScene(QPointF(bar->width() / 2, bar->height() / 2));
    QTest::mouseClick(&s.screen.window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
    s.screen.settle();
    QVERIFY(!player->seeks.isEmpty());
    // The middle of the bar stands for 1862500 ms. The click lands on a whole pixel, so the seek
    // may be off by up to 74500 ms, two percent of the length.
    QVERIFY(qAbs(player->seeks.constLast() - 3725000 / 2) < 3725000 / 50);

    // Closing lets the player go, which ends the video.
    QVERIFY(s.screen.clickItem(s.inTop("viewerClose")));
    s.screen.settle();
    QCOMPARE(s.router->pages().size(), 1);
    QVERIFY(!player);
}

void TestProfileViewers::aVideoThatCannotBePreparedKeepsItsRing_data()
{
    QTest::addColumn<QString>("url");
    // "web" is a keyword and not an address: the backend that supplies the real URL exists only
    // inside the test itself.
    QTest::newRow("the player fails") << "web";
    QTest::newRow("no web address") << "file:///tmp/v.mp4";
}

void TestProfileViewers::aVideoThatCannotBePreparedKeepsItsRing()
{
    QFETCH(QString, url);
    ViewerStack s;
    QVERIFY(s.load());
    s.openVideo(url == u"web" ? s.screen.backend.url("/uploads/v.mp4").toString() : url);
    FakeVideoPlayer *player = s.player();
    QVERIFY(player);
    // With a web address the player is opened and then fails; with a file address a player exists
    // too, but nothing was ever opened in it.
    if (url == u"web")
        player->fail();
    else
        QVERIFY(player->opened.isEmpty());
    // A full minute passes to show that the ring does not give way to the bar through some
    // timeout.
    s.screen.clock.advance(60s);
    s.screen.settle();
    QVERIFY(s.inTop("videoPreparing")->isVisible());
    QVERIFY(!s.inTop("videoBar")->isVisible());
    QVERIFY(s.screen.clickItem(s.inTop("videoPlayPause")));
    s.screen.settle();
    // Pressing play on a video that never became ready must not reach the player; Esc still leaves
    // the page.
    QCOMPARE(player->plays, 0);
    s.screen.key(Qt::Key_Escape);
    s.screen.settle();
    QCOMPARE(s.router->pages().size(), 1);
}

QTEST_MAIN(TestProfileViewers)
#include "tst_profile_viewers.moc"
