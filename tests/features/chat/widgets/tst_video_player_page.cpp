/*
 * Opens the video player on top of a loaded conversation and checks what the user sees and can
 * press, mostly with a fake player and a test clock in place of real media. PlayerStack::open()
 * goes through BubbleKindTaps and leaves the page loading; a test then makes the player ready or
 * lets 30 s pass, settles, and looks items up by name in the top page. Clicks and keys go through
 * the screen, while swipes are handed to the model as a number. The last test swaps in the
 * multimedia library's own player to check the video surface.
 */
#include <QtTest>

#include "core/platform/multimedia_module.h"
#include "core/platform/video_player.h"
#include "core/router/app_router.h"
#include "features/chat/widgets/fake_media_players.h"
#include "features/chat/widgets/message_bubble/bubble_kind_taps.h"
#include "features/chat/widgets/video_player/video_player_view_model.h"
#include "support/png_bytes.h"
#include "support/see_through_stack.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

// The video player over the conversation: the thumbnail while it loads, the controls a click
// hides and shows, the retry prompt, and the ways it closes (Esc, a fast swipe to the right,
// never one to the left).
class TestVideoPlayerPage : public QObject
{
    Q_OBJECT
private slots:
    void loadsUnderItsCoverThenShowsTheControls();
    void theRetryPrompt();
    void closes_data();
    void closes();
    void theRealPlayerGetsTheSurface();
};

namespace {

// SeeThroughStack supplies the screen, the router and the top page. As the base class it is built
// before players, which needs screen.container.
struct PlayerStack : SeeThroughStack
{
    PlayerStack()
    {
        // The thumbnail's reply has to be registered before open() puts its address on the page.
        screen.backend.setRoute("GET", "/uploads/thumb.png",
                                FakeReply::raw(pngBytes(QColor(0xFF5C6BC0u), QSize(640, 360)), "image/png"));
    }

    // False when the stack does not load or no player was made. The grab draws a frame, which the
    // page waits for before it loads the video; the settle after it lets that loading begin.
    bool open()
    {
        if (!load())
            return false;
        BubbleKindTaps::openVideo(screen.page(), screen.backend.url("/uploads/v.mp4").toString(), false,
                                  screen.backend.url("/uploads/thumb.png").toString());
        screen.settle();
        screen.window().grabWindow();
        screen.settle();
        return player() != nullptr;
    }

    // Made by repeaters too, so looked for among the page's items.
    QQuickItem *inTop(const char *name) const { return screen.findAll(QString::fromLatin1(name), top()).value(0); }
    VideoPlayerViewModel *model() const { return top()->findChild<VideoPlayerViewModel *>(); }
    // The newest player, so after a retry this is the replacement; a test that wants the failed
    // one must hold on to it first.
    FakeVideoPlayer *player() const { return players.video.isEmpty() ? nullptr : players.video.constLast().data(); }

    FakeMediaPlayers players{screen.container};
};

} // namespace

void TestVideoPlayerPage::loadsUnderItsCoverThenShowsTheControls()
{
    PlayerStack s;
    QVERIFY(s.open());
    QCOMPARE(s.router->pages().constLast().route.page, "VideoPlayerPage");
    QVERIFY(s.inTop("videoCover")->isVisible());
    // The lookup gives null here: the button does not exist yet, unlike the cover later on, which
    // exists but is hidden.
    QVERIFY(!s.inTop("videoPlayPause"));
    // Key presses go to the item with the focus, so closing with Esc depends on this.
    QVERIFY(s.top()->hasActiveFocus());
    // The thumbnail with the spinner over it.
    QVERIFY(s.inTop("videoBufferingSpinner")->isVisible());
    s.screen.grab("video_player_loading");

    s.player()->becomeReady(247000);
    s.screen.clock.advance(100ms);
    s.screen.settle();
    s.screen.window().grabWindow();
    QVERIFY(!s.inTop("videoCover")->isVisible());
    QVERIFY(s.inTop("videoPlayPause")->isVisible());
    QCOMPARE(s.inTop("videoDuration")->property("text").toString(), "04:07");
    QCOMPARE(s.player()->plays, 1);
    // Every control is named; Tab reaches back and save.
    QStringList unnamed = s.screen.unnamedFocusables();
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u',')));
    // Follows the Tab order from the back button. Only membership is checked, so controls may be
    // added or reordered.
    const QStringList order = s.screen.tabOrder(s.inTop("videoBack"));
    QVERIFY2(order.contains("videoBack") && order.contains("videoSave"), qPrintable(order.join(u',')));
    s.screen.grabBothThemes("video_player_controls");

    // A click beside the controls hides them, another shows them again.
    const QPoint beside(200, 300); // clear of the round button in the middle
    QTest::mouseClick(&s.screen.window(), Qt::LeftButton, {}, beside);
    s.screen.settle();
    QVERIFY(!s.model()->showControls());
    QTest::mouseClick(&s.screen.window(), Qt::LeftButton, {}, beside);
    s.screen.settle();
    QVERIFY(s.model()->showControls());
    // Clicks beside the button must change the controls alone and leave playback running.
    QCOMPARE(s.player()->pauses, 0);
    // The round button pauses.
    QVERIFY(s.screen.clickItem(s.inTop("videoPlayPause")));
    s.screen.settle();
    QCOMPARE(s.player()->pauses, 1);
}

void TestVideoPlayerPage::theRetryPrompt()
{
    PlayerStack s;
    QVERIFY(s.open());
    // The fake was not made ready, so the 30 s limit runs out and the model turns to its error.
    s.screen.clock.advance(30s);
    s.screen.settle();
    s.screen.window().grabWindow();
    QVERIFY(s.inTop("videoRetry")->isVisible());
    // The playback controls are absent, not just hidden, while the retry prompt shows.
    QVERIFY(!s.inTop("videoPlayPause"));
    QVERIFY(!s.inTop("videoSeekBar"));
    s.screen.grab("video_player_retry");
    // Taken before the click, because player() moves on to the new one afterwards; it turns null
    // once the old player is deleted.
    QPointer<FakeVideoPlayer> first = s.player();
    QVERIFY(s.screen.clickItem(s.inTop("videoRetry")));
    s.screen.settle();
    QVERIFY(!first);
    QCOMPARE(s.players.video.size(), 2);
    QVERIFY(!s.model()->hasError());
}

void TestVideoPlayerPage::closes_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("closed");
    QTest::newRow("Esc") << "esc" << true;
    QTest::newRow("back button") << "back" << true;
    // The number goes to swipeEnded(), positive to the right, and must be above 300: 301 closes,
    // 300 does not, and -900 is fast but in the wrong direction.
    QTest::newRow("fast swipe right") << "swipe 301" << true;
    QTest::newRow("slow swipe right") << "swipe 300" << false;
    QTest::newRow("fast swipe left") << "swipe -900" << false;
}

void TestVideoPlayerPage::closes()
{
    QFETCH(QString, how);
    QFETCH(bool, closed);
    PlayerStack s;
    QVERIFY(s.open());
    // Closing may delete the player, so it is held weakly; the final check tests for null first
    // and reads released only while the object exists.
    QPointer<FakeVideoPlayer> player = s.player();
    // For a swipe, section() takes the text after the first space, so the row "swipe 301" becomes
    // 301.0.
    if (how == u"esc")
        s.screen.key(Qt::Key_Escape);
    else if (how == u"back")
        QVERIFY(s.screen.clickItem(s.inTop("videoBack")));
    else
        s.model()->swipeEnded(how.section(u' ', 1).toDouble());
    s.screen.settle();
    // Gives work scheduled by the closing a second to run before the page stack is read.
    s.screen.clock.advance(1s);
    s.screen.settle();
    QCOMPARE(s.router->pages().constLast().route.page == u"VideoPlayerPage", !closed);
    // Closing releases the player.
    QCOMPARE(player.isNull() || player->released, closed);
}

// The multimedia library's player draws into the page's video surface, which only it loads.
void TestVideoPlayerPage::theRealPlayerGetsTheSurface()
{
    PlayerStack s;
    // Replaces the fakes that PlayerStack brought in, and does so before the page opens, so that
    // its model gets the library's player.
    s.screen.container.overrideWithValue(mediaPlayersProvider, std::make_shared<MediaPlayers>(MediaPlayers{
        {}, [] { return multimedia_module::createVideoPlayer(); }}));
    // open() does not fit here: it reports success through player(), which knows only the fakes.
    QVERIFY(s.load());
    // The file need not exist: the test wants the player made and its surface loaded, not a
    // picture.
    BubbleKindTaps::openVideo(s.screen.page(), QStringLiteral("/nonexistent/v.mp4"), true, QString());
    s.screen.settle();
    QVERIFY(s.model()->wantsSurface());
    QVERIFY(s.inTop("videoSurface"));
}

QTEST_MAIN(TestVideoPlayerPage)
#include "tst_video_player_page.moc"
