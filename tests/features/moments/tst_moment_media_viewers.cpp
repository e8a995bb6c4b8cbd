/*
 * Tests the full-size picture pages, the video player inside the detail page and the player's time
 * text. ViewerScreen loads the page and puts fake players in place of real ones, so a test decides
 * when a video becomes ready, moves on or fails. The usual path is to load a page, drive the fake
 * or the page, settle, and then compare what the page shows with what the fake recorded. Picture
 * tests use addresses answered by the fake backend, and a page's end is noticed through its
 * destruction.
 */
#include <QtTest>

#include "core/services/api/api_config.h"
#include "features/chat/widgets/fake_media_players.h"
#include "features/moments/moment_pages_screen.h"
#include "features/moments/pages/moments_page/media_viewer/moment_video_player_model.h"
#include "features/moments/pages/moments_page/media_viewer/moment_viewer_model.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// Adds fake players and two ways of loading to the shared screen. The page pointer is a plain one
// and does not clear itself, so it must not be used once a close request has deleted the page.
struct ViewerScreen : MomentPagesScreen
{
    // The base class is constructed before its derived members, so the container already exists
    // here. The fakes are in place before either open call loads a page.
    FakeMediaPlayers players{screen.container};
    QQuickItem *page = nullptr;
    // Turns true when the page is destroyed, not at the moment of the close signal.
    bool closeAsked = false;

    // The card's viewer (with the moment "m7") or the detail's preview, embedded so that a
    // close is a request the test sees.
    bool open(bool viewer, QStringList urls, int index)
    {
        QVariantMap inputs{{QStringLiteral("initialIndex"), index}, {QStringLiteral("embedded"), true}};
        if (viewer) {
            // The two pages name their inputs differently. The moment id also becomes part of the
            // picture item names, as in "media_m7_0".
            inputs.insert(QStringLiteral("imageUrls"), urls);
            inputs.insert(QStringLiteral("momentId"), QStringLiteral("m7"));
        } else {
            inputs.insert(QStringLiteral("mediaUrls"), urls);
        }
        page = loadPage(viewer ? "MomentImageViewerPage" : "MomentImagePreviewPage", inputs);
        // The string form of connect is needed because the pointer's C++ type, QQuickItem, has no
        // closeRequested signal. deleteLater waits for the event loop, so a test has to settle
        // before it looks for the result.
        if (page)
            QObject::connect(page, SIGNAL(closeRequested()), page, SLOT(deleteLater()));
        if (page)
            QObject::connect(page, &QObject::destroyed, page, [this] { closeAsked = true; });
        return page != nullptr;
    }
    MomentViewerModel *model() const { return screen.find<MomentViewerModel>(QStringLiteral("momentViewerModel")); }

    // Builds a video moment with two addresses and shows it on the desktop detail page. A true
    // result says that the page loaded, not that a player was made: an address that cannot be
    // parsed still gives a page.
    bool openVideo(const QString &url)
    {
        Moment moment = sampleMoment(1);
        moment.contentType = MomentContentType::video;
        moment.mediaUrls = {url, QStringLiteral("/uploads/second.mp4")};
        // The answer is registered before the load, so a request for this moment's comments finds
        // one.
        screen.backend.setRoute("GET", RestFixture::api(QStringLiteral("/moment/m1/comments")), FakeReply::envelope(0, "ok"));
        page = loadPage("MomentDetailPage", {{QStringLiteral("moment"), QVariant::fromValue(moment)},
                                             {QStringLiteral("showComments"), false},
                                             {QStringLiteral("isDesktop"), true}});
        return page != nullptr;
    }
    // Finds the player model in the loaded page, so openVideo() has to come first.
    MomentVideoPlayerModel *player() const
    {
        return screen.find<MomentVideoPlayerModel>(QStringLiteral("momentVideoPlayerModel"));
    }
};

} // namespace

// Tests here build their own ViewerScreen, so fakes, routes and the closeAsked flag start fresh in
// each one that loads a page.
class TestMomentMediaViewers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void timeTexts_data();
    void timeTexts();
    void countersShowFromTwoPictures_data();
    void countersShowFromTwoPictures();
    void openingAtAnIndexShowsIt();
    void aBrokenPicturePagesAndCloses();
    void aVideoThatCannotOpenSaysSo_data();
    void aVideoThatCannotOpenSaysSo();
    void theVideoPlaysOnlyOnThePlayButton();
    void removedBeforeReadyRaisesNothing();
};

void TestMomentMediaViewers::timeTexts_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "0:00";
    QTest::newRow("5 s") << qint64(5'000) << "0:05";
    // 754 seconds are 12 × 60 + 34, hence "12:34".
    QTest::newRow("754 s") << qint64(754'000) << "12:34";
    // Minutes are not rolled over into hours: 4500 seconds read "75:00", not "1:15:00".
    QTest::newRow("4500 s") << qint64(4'500'000) << "75:00";
    // Parts of a second are cut off, not rounded. 59,999 ms is 59 whole seconds; rounding would
    // give "1:00".
    QTest::newRow("part of a second") << qint64(59'999) << "0:59";
}

void TestMomentMediaViewers::timeTexts()
{
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(MomentVideoPlayerModel::formatTime(ms), text);
}

void TestMomentMediaViewers::countersShowFromTwoPictures_data()
{
    QTest::addColumn<bool>("viewer");
    QTest::addColumn<int>("count");
    QTest::newRow("viewer, one") << true << 1;
    QTest::newRow("viewer, nine") << true << 9;
    QTest::newRow("preview, one") << false << 1;
    QTest::newRow("preview, nine") << false << 9;
}

void TestMomentMediaViewers::countersShowFromTwoPictures()
{
    QFETCH(bool, viewer);
    QFETCH(int, count);
    ViewerScreen s;
    // The addresses are made before the page loads, and their number is what decides whether
    // paging controls appear.
    QVERIFY(s.open(viewer, servedPictures(s.screen, count), 0));
    const bool paged = count > 1;
    if (viewer) {
        QCOMPARE(s.shows(QStringLiteral("momentViewerCounter")), paged);
        QCOMPARE(s.shows(QStringLiteral("momentViewerDots")), paged);
        // The dots' parent has one child item that is not a dot, so one is taken off. Nine
        // pictures give 10 children and 9 dots, while a single picture gives 1 child and no dots.
        QCOMPARE(s.screen.find(QStringLiteral("momentViewerDots"))->childItems().size() - 1, paged ? count : 0);
        QVERIFY(s.screen.find(QStringLiteral("media_m7_0")));
    } else {
        QCOMPARE(s.shows(QStringLiteral("momentPreviewPill")), paged);
    }
    // Index 0 is shown as 1. The text can be fixed at nine because the rows with more than one
    // picture all have nine.
    if (paged)
        QCOMPARE(s.model()->counterText(), QStringLiteral("1 / 9"));
    if (paged) {
        s.screen.movePointerAway();
        s.screen.grabBothThemes(viewer ? QStringLiteral("moment_image_viewer") : QStringLiteral("moment_image_preview"));
    }
}

void TestMomentMediaViewers::openingAtAnIndexShowsIt()
{
    ViewerScreen s;
    QVERIFY(s.open(true, servedPictures(s.screen, 9), 3));
    QCOMPARE(s.model()->currentIndex(), 3);
    QCOMPARE(s.screen.find(QStringLiteral("momentViewerCounter"))->property("text").toString(), QStringLiteral("4 / 9"));
    QQuickItem *pager = s.screen.find(QStringLiteral("momentViewerPager"));
    QCOMPARE(pager->property("currentIndex").toInt(), 3);
    QQuickItem *fourth = s.screen.find(QStringLiteral("media_m7_3"));
    QVERIFY(fourth);
    // Checks where the picture really lies, not just the index. At 0 its left edge meets the
    // pager's; a pager still on the first page would leave the fourth picture off to the side.
    QCOMPARE(fourth->mapToItem(pager, QPointF(0, 0)).x(), 0.0);
}

void TestMomentMediaViewers::aBrokenPicturePagesAndCloses()
{
    ViewerScreen s;
    QStringList urls = servedPictures(s.screen, 2);
    // The reply claims to be a PNG but its bytes are plain text, so the request succeeds and the
    // decoding fails.
    s.screen.backend.setRoute("GET", QStringLiteral("/uploads/bad.png"), FakeReply::raw("no picture", "image/png"));
    urls.prepend(QStringLiteral("/uploads/bad.png"));
    // Must be set before the page loads, since it covers later messages. QtTest also fails the
    // test if the warning does not come, so this line is a check as well.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no picture")));
    QVERIFY(s.open(false, urls, 0));
    // Loading and decoding take time, so the broken state is polled for and not read once.
    QTRY_VERIFY(s.shows(QStringLiteral("momentViewerBroken_0")));
    // Moving on from the broken picture shows that it does not block the pager. With the bad
    // address in front of two good ones, index 1 reads "2 / 3".
    s.screen.find(QStringLiteral("momentViewerPager"))->setProperty("currentIndex", 1);
    s.screen.settle();
    QCOMPARE(s.model()->counterText(), QStringLiteral("2 / 3"));
    s.screen.key(Qt::Key_Escape);
    s.screen.settle();
    QVERIFY(s.closeAsked);
}

void TestMomentMediaViewers::aVideoThatCannotOpenSaysSo_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("made"); // a player was made for it
    QTest::newRow("the player fails") << "/uploads/v.mp4" << true;
    // The "[" opens an IPv6 host that is not closed, so QUrl cannot parse the address. No player
    // may be made for it.
    QTest::newRow("no address a player could open") << "http://[bad/v.mp4" << false;
}

void TestMomentMediaViewers::aVideoThatCannotOpenSaysSo()
{
    QFETCH(QString, url);
    QFETCH(bool, made);
    ViewerScreen s;
    QVERIFY(s.openVideo(url));
    // Guards the at(0) calls below: in the row where a player is expected, the test stops here if
    // the list is empty.
    QCOMPARE(s.players.video.size(), made ? 1 : 0);
    if (made) {
        QCOMPARE(s.players.video.at(0)->opened, QUrl(ApiConfig::getMediaUrl(url)));
        s.players.video.at(0)->fail();
        s.screen.settle();
    }
    // Both rows must end in the same view, whether the player reported the failure or was not made
    // at all.
    QVERIFY(s.shows(QStringLiteral("momentVideoFailed")));
    QVERIFY(bool(s.screen.findText(QStringLiteral("视频加载失败"))));
    QVERIFY(!s.shows(QStringLiteral("momentVideoReady")));
    if (made) {
        s.screen.movePointerAway();
        s.screen.grabBothThemes(QStringLiteral("moment_detail_video_failed"));
    }
}

void TestMomentMediaViewers::theVideoPlaysOnlyOnThePlayButton()
{
    ViewerScreen s;
    QVERIFY(s.openVideo(QStringLiteral("/uploads/v.mp4")));
    QVERIFY(s.shows(QStringLiteral("momentVideoLoading")));
    // A QPointer becomes null when its object is deleted, so the fake is not held past its life.
    QPointer<FakeVideoPlayer> fake = s.players.video.at(0);
    // Only the first address plays.
    QCOMPARE(fake->opened, QUrl(ApiConfig::getMediaUrl(QStringLiteral("/uploads/v.mp4"))));
    fake->becomeReady(754'000);
    s.screen.settle();
    QVERIFY(s.shows(QStringLiteral("momentVideoReady")));
    // Being ready gives the duration but must not start playback; the count moves to 1 after the
    // click on the button below.
    QCOMPARE(fake->plays, 0);
    QCOMPARE(s.screen.find(QStringLiteral("momentVideoDuration"))->property("text").toString(), QStringLiteral("12:34"));
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("moment_detail_video"));

    // The square view is taller than the window: scrolled to its middle.
    QQuickItem *scroller = s.screen.find(QStringLiteral("momentDetailScroller"));
    QQuickItem *play = s.screen.find(QStringLiteral("momentVideoPlay"));
    // Mapping into the content item gives a position that does not change with scrolling.
    // Scrolling to that value less half the view's height brings the button to the middle: at y
    // 700 in a view 600 high, contentY becomes 400.
    const qreal middle = play->mapToItem(scroller->property("contentItem").value<QQuickItem *>(), QPointF(0, 0)).y();
    scroller->setProperty("contentY", middle - scroller->height() / 2);
    s.screen.settle();
    QVERIFY(s.screen.click(QStringLiteral("momentVideoPlay")));
    s.screen.settle();
    QCOMPARE(fake->plays, 1);
    // The fake reports 5,000 ms as its position, and the page must show it as "0:05".
    fake->report(5'000);
    s.screen.settle();
    QCOMPARE(s.screen.find(QStringLiteral("momentVideoPosition"))->property("text").toString(), QStringLiteral("0:05"));
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("moment_detail_video_playing"));
    // Controls hidden while playing: nothing covers the picture.
    s.player()->toggleControls();
    s.screen.settle();
    QVERIFY(!s.shows(QStringLiteral("momentVideoPlay")));
    QVERIFY(!s.shows(QStringLiteral("momentVideoBar")));
    // A click on the picture shows them again, with the pause button.
    QVERIFY(s.screen.click(QStringLiteral("momentVideoReady")));
    s.screen.settle();
    QVERIFY(s.shows(QStringLiteral("momentVideoPlay")));
    // One button serves for play and pause, so its accessible name tells which of the two it
    // offers now.
    QCOMPARE(ScreenFixture::accessibleName(s.screen.find(QStringLiteral("momentVideoPlay"))), QStringLiteral("暂停"));
    // The click that brought the controls back must not have paused the video.
    QVERIFY(s.player()->playing());
    s.player()->seek(30'000);
    // The list holds one seek in milliseconds, so the model passed the value on unchanged and
    // once.
    QCOMPARE(fake->seeks, QList<qint64>{30'000});
}

void TestMomentMediaViewers::removedBeforeReadyRaisesNothing()
{
    ViewerScreen s;
    QVERIFY(s.openVideo(QStringLiteral("/uploads/v.mp4")));
    QPointer<FakeVideoPlayer> fake = s.players.video.at(0);
    // Checked before the unload, so that a null pointer at the end means the player was deleted
    // and not that there was none.
    QVERIFY(fake);
    s.screen.unload();
    s.screen.settle();
    // The player went with the view: nothing is left to report into it.
    QVERIFY(!fake);
}

QTEST_MAIN(TestMomentMediaViewers)
#include "tst_moment_media_viewers.moc"
