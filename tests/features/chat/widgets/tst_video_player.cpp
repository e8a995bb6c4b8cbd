/*
 * Drives the video player's view model without a page: the tests make the calls a page would make
 * and read the state it would show. PlayerFixture joins a screen with a test clock and a fake
 * backend, fake players that the tests move along themselves, and a log of snack bars. A test sets
 * the inputs, calls open() or ready(), then has the fake report readiness, positions or failure
 * and checks the model. Time limits are passed with clock.advance(), followed by settle() to run
 * the work that came due. The last test builds its own setup, because it needs a player that
 * cannot play.
 */
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "core/platform/unavailable_players.h"
#include "features/chat/widgets/fake_media_players.h"
#include "features/chat/widgets/video_player/video_player_view_model.h"
#include "shared/utils/snackbar_utils.h"
#include "support/heap_text.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

// The video player's rules: loading within 30 s or the retry with a fresh player, playing
// 100 ms after it is ready, the seek bar that seeks once on release, and saving into the Movies
// folder once per page.
class TestVideoPlayer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void playsOnceReady();
    void aLoadOverThirtySecondsFails();
    void retryStartsOverWithAFreshPlayer();
    void onlyFilesAndWebAddressesOpen_data();
    void onlyFilesAndWebAddressesOpen();
    void withoutADurationTheBarStaysAtZero();
    void draggingSeeksOnceOnRelease();
    void controlsAndPlayPause();
    void savesANetworkVideoOnce();
    void savesALocalVideoByCopying();
    void aFailedSaveMayBeTriedAgain();
    void withoutTheMultimediaLibraryTheRetryShows();
};

namespace {

// Members are built in the order they are declared and destroyed in reverse: players needs
// screen.container, and model goes first, while the players and the container it uses still exist.
struct PlayerFixture
{
    explicit PlayerFixture(QString url = QStringLiteral("https://v.example.test/v.mp4"), bool isLocal = false)
    {
        bars = screen.container.read(appSnackBarProvider);
        bars->addHost();
        // Keeps the snack bars for checking after they have left the screen. A state change may
        // list a bar that is already logged, so an entry is added only when its message differs
        // from the last one; the same message twice in a row therefore counts once.
        QObject::connect(bars.get(), &NotifierBase::stateChanged, bars.get(), [this] {
            for (const SnackBarEntry &entry : bars->state()) {
                if (!entry.leaving && (shown.isEmpty() || shown.last().message != entry.message))
                    shown.append(entry);
            }
        });
        // The inputs must be in place before inputsReady(), which open() calls, so a test may
        // still replace the URL between building the fixture and opening.
        model.setVideoUrl(url);
        model.setIsLocal(isLocal);
        model.setContainer(screen.container);
    }
    // The body runs before the members are destroyed, so a state change caused by removeHost()
    // still finds shown alive.
    ~PlayerFixture() { bars->removeHost(); }

    // The page drew its first frame: loading starts.
    FakeVideoPlayer *open()
    {
        model.inputsReady();
        model.firstFrameShown();
        screen.settle();
        // The first player made, or null when there is none; after a retry the new one is at index
        // 1.
        return players.video.value(0);
    }

    // Goes on until playback has begun: the 100 ms are the wait between readiness and play, so
    // plays is already 1 when this returns.
    FakeVideoPlayer *ready(qint64 durationMs = 60000)
    {
        FakeVideoPlayer *player = open();
        player->becomeReady(durationMs);
        screen.clock.advance(100ms);
        screen.settle();
        return player;
    }

    void saveAndSettle()
    {
        model.save();
        screen.settle();
    }

    // Hidden files are listed too, so a leftover with a leading dot would make a comparison fail.
    static QStringList saved()
    {
        return QDir(VideoPlayerViewModel::moviesFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    ScreenFixture screen;
    FakeMediaPlayers players{screen.container};
    std::shared_ptr<AppSnackBar> bars;
    QList<SnackBarEntry> shown;
    VideoPlayerViewModel model;
};

} // namespace

// Qt Test runs this before every test function and data row. Removing the folder keeps files saved
// by one case out of the counts of the next.
void TestVideoPlayer::init()
{
    QDir(VideoPlayerViewModel::moviesFolder()).removeRecursively();
}

void TestVideoPlayer::playsOnceReady()
{
    PlayerFixture f;
    FakeVideoPlayer *player = f.open();
    QVERIFY(player);
    QCOMPARE(player->opened, QUrl("https://v.example.test/v.mp4"));
    QVERIFY(!f.model.initialized());
    // 247900 ms is 247.9 s, shown as 04:07: the fraction is dropped, not rounded up to 04:08.
    player->becomeReady(247900);
    QVERIFY(f.model.initialized());
    // Readiness itself seeks to the start once, which is why the dragging test also finds a 0 at
    // the head of seeks.
    QCOMPARE(player->seeks, QList<qint64>{0});
    QCOMPARE(f.model.durationText(), "04:07");
    // 99 ms and then 1 ms pin the delay: no play before 100 ms, one play at 100 ms.
    f.screen.clock.advance(99ms);
    f.screen.settle();
    QCOMPARE(player->plays, 0);
    f.screen.clock.advance(1ms);
    f.screen.settle();
    QCOMPARE(player->plays, 1);
    QVERIFY(f.model.playing());
    // The time limit is over once ready.
    f.screen.clock.advance(60s);
    f.screen.settle();
    QVERIFY(!f.model.hasError());
}

void TestVideoPlayer::aLoadOverThirtySecondsFails()
{
    PlayerFixture f;
    FakeVideoPlayer *player = f.open();
    // 29999 ms still counts as loading and the next millisecond reaches 30 s, so arriving at the
    // limit is already a failure.
    f.screen.clock.advance(29999ms);
    f.screen.settle();
    QVERIFY(!f.model.hasError());
    f.screen.clock.advance(1ms);
    f.screen.settle();
    QVERIFY(f.model.hasError());
    // A player ready after the limit changes nothing.
    player->becomeReady(1000);
    f.screen.clock.advance(1s);
    f.screen.settle();
    QVERIFY(f.model.hasError());
    QVERIFY(!f.model.initialized());
    QCOMPARE(player->plays, 0);
}

void TestVideoPlayer::retryStartsOverWithAFreshPlayer()
{
    PlayerFixture f;
    // A QPointer turns null when its object is deleted, which lets the test see that retry() led
    // to the old player being freed, not just replaced.
    QPointer<FakeVideoPlayer> failed = f.open();
    failed->fail();
    QVERIFY(f.model.hasError());
    f.model.retry();
    f.screen.settle();
    QVERIFY(!failed); // released and freed
    QCOMPARE(f.players.video.size(), 2);
    QVERIFY(!f.model.hasError());
    FakeVideoPlayer *fresh = f.players.video[1];
    QCOMPARE(fresh->opened, QUrl("https://v.example.test/v.mp4"));
    fresh->becomeReady(1000);
    QVERIFY(f.model.initialized());
    // No retry without an error.
    f.model.retry();
    QCOMPARE(f.players.video.size(), 2);
}

void TestVideoPlayer::onlyFilesAndWebAddressesOpen_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("isLocal");
    QTest::addColumn<QUrl>("opened"); // empty: none, the retry prompt at once

    // isLocal decides how the text is read: a local video needs an absolute path, while a web
    // video needs a web address, so the file and ftp schemes are turned down there.
    QTest::newRow("a web video") << "https://v.example.test/a.mp4" << false << QUrl("https://v.example.test/a.mp4");
    QTest::newRow("an own file") << "/home/me/v.mp4" << true << QUrl::fromLocalFile("/home/me/v.mp4");
    QTest::newRow("a relative path") << "v.mp4" << true << QUrl();
    QTest::newRow("a file URL as a web video") << "file:///etc/passwd" << false << QUrl();
    QTest::newRow("another scheme") << "ftp://v.example.test/a.mp4" << false << QUrl();
}

void TestVideoPlayer::onlyFilesAndWebAddressesOpen()
{
    QFETCH(QString, url);
    QFETCH(bool, isLocal);
    QFETCH(QUrl, opened);
    PlayerFixture f(url, isLocal);
    FakeVideoPlayer *player = f.open();
    // A player is made even for a refused address, but nothing is opened on it, so its URL stays
    // empty. The error is there without any clock advance, so it does not come from the 30 s
    // limit.
    QCOMPARE(player->opened, opened);
    QCOMPARE(f.model.hasError(), opened.isEmpty());
}

void TestVideoPlayer::withoutADurationTheBarStaysAtZero()
{
    PlayerFixture f;
    FakeVideoPlayer *player = f.ready(0);
    player->report(3000);
    // With a duration of 0 the maximum becomes 1, so the bar keeps a range that is not empty, and
    // the value stays at 0 within it. The text still follows the reported 3000 ms.
    QCOMPARE(f.model.seekMaximum(), 1.0);
    QCOMPARE(f.model.seekValue(), 0.0);
    QCOMPARE(f.model.positionText(), "00:03");
}

void TestVideoPlayer::draggingSeeksOnceOnRelease()
{
    PlayerFixture f;
    // 3723000 ms is 3723 s, or 3600 + 120 + 3, hence 01:02:03. Shorter videos, such as the one
    // reading 04:07, show no hours.
    FakeVideoPlayer *player = f.ready(3723000);
    QCOMPARE(f.model.durationText(), "01:02:03");
    player->report(1000);
    QCOMPARE(f.model.seekValue(), 1000.0);
    f.model.beginSeek();
    f.model.moveSeek(30000);
    // While the drag lasts the bar shows the dragged place, so a report from the player must not
    // pull it back to 2000.
    player->report(2000);
    QCOMPARE(f.model.seekValue(), 30000.0);
    f.model.moveSeek(40000.6);
    QCOMPARE(player->seeks, QList<qint64>{0});
    f.model.endSeek(40000.6);
    // 40000.6 is cut to 40000, not rounded to 40001, and the text shows the new place before the
    // player reports it. The extra parentheses keep the comma in the braces from splitting the
    // macro's arguments.
    QCOMPARE(player->seeks, (QList<qint64>{0, 40000}));
    QCOMPARE(f.model.positionText(), "00:40");
    // Positions count again.
    player->report(41000);
    QCOMPARE(f.model.seekValue(), 41000.0);
}

void TestVideoPlayer::controlsAndPlayPause()
{
    PlayerFixture f;
    FakeVideoPlayer *player = f.ready();
    QVERIFY(f.model.showControls());
    f.model.toggleControls();
    QVERIFY(!f.model.showControls());
    f.model.toggleControls();
    QVERIFY(f.model.showControls());
    f.model.togglePlayPause();
    QCOMPARE(player->pauses, 1);
    QVERIFY(!f.model.playing());
    f.model.togglePlayPause();
    // The first play came from ready(), so resuming makes it two.
    QCOMPARE(player->plays, 2);
    QVERIFY(f.model.playing());
}

void TestVideoPlayer::savesANetworkVideoOnce()
{
    PlayerFixture f;
    // The reply is held back for 1 s of the test clock, so saving() can be seen as true and the
    // second save() arrives while the first is under way.
    f.screen.backend.setRoute("GET", "/uploads/v.mp4", FakeReply::raw("video bytes", "video/mp4").after(1s));
    f.model.setVideoUrl(f.screen.backend.url("/uploads/v.mp4").toString());
    f.ready();
    // Set after ready(), which moves the clock itself. The saved file's name is built from this
    // time in milliseconds.
    f.screen.clock.setNow(Scheduler::TimePoint(std::chrono::milliseconds(1760000000123)));
    f.model.save();
    QVERIFY(f.model.saving());
    f.model.save();
    f.screen.settle();
    f.screen.clock.advance(1s);
    f.screen.settle();
    QVERIFY(!f.model.saving());
    QVERIFY(f.model.saved());
    QCOMPARE(PlayerFixture::saved(), QStringList{"video_1760000000123.mp4"});
    QCOMPARE(f.screen.backend.requestsTo("/uploads/v.mp4").size(), 1);
    QVERIFY(f.screen.backend.requestsTo("/uploads/v.mp4").first().header("Authorization").isEmpty());
    QCOMPARE(f.shown.size(), 1);
    QCOMPARE(f.shown.first().message, "视频已保存到相册");
    QCOMPARE(f.shown.first().radius, 10.0);
    // fromRgba() keeps the alpha, here 0xDE over black; the QColor constructor that takes a QRgb
    // would ignore it.
    QCOMPARE(f.shown.first().colour, QColor::fromRgba(0xDE000000u));
    // Saved once per page: the check does nothing.
    f.saveAndSettle();
    QCOMPARE(f.screen.backend.requestsTo("/uploads/v.mp4").size(), 1);
    QCOMPARE(PlayerFixture::saved().size(), 1);
}

void TestVideoPlayer::savesALocalVideoByCopying()
{
    // Declared before the fixture, so the folder with the source file is deleted only after the
    // model is gone.
    QTemporaryDir picked;
    const QString file = picked.filePath("clip.mov");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("own video");
    // Closing writes out the buffer; otherwise the copy could miss the bytes.
    out.close();
    PlayerFixture f(file, true);
    f.ready();
    f.screen.clock.setNow(Scheduler::TimePoint(std::chrono::milliseconds(42)));
    f.saveAndSettle();
    QVERIFY(f.model.saved());
    // The name takes the clock's 42 and the source's own suffix, so a .mov stays a .mov.
    QCOMPARE(PlayerFixture::saved(), QStringList{"video_42.mov"});
    QFile copy(QDir(VideoPlayerViewModel::moviesFolder()).filePath("video_42.mov"));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), "own video");
    QVERIFY(QFileInfo::exists(file));
    QCOMPARE(f.screen.backend.requests().size(), 0);
}

void TestVideoPlayer::aFailedSaveMayBeTriedAgain()
{
    PlayerFixture f;
    f.screen.backend.setRoute("GET", "/uploads/gone.mp4", FakeReply::raw("", "text/plain", 404));
    f.model.setVideoUrl(f.screen.backend.url("/uploads/gone.mp4").toString());
    f.ready();
    f.saveAndSettle();
    QVERIFY(!f.model.saving());
    QVERIFY(!f.model.saved());
    // Hidden files count here as well, so this also shows that no partial file is left behind.
    QCOMPARE(PlayerFixture::saved(), QStringList());
    QCOMPARE(f.shown.size(), 1);
    QCOMPARE(f.shown.first().message, "保存失败，请重启应用后重试");
    QCOMPARE(f.shown.first().colour, QColor::fromRgba(AppSnackBar::kFailureColour));
    // A failure leaves saved() false, so save() is not blocked and a second request goes out.
    f.saveAndSettle();
    QCOMPARE(f.screen.backend.requestsTo("/uploads/gone.mp4").size(), 2);
}

void TestVideoPlayer::withoutTheMultimediaLibraryTheRetryShows()
{
    // PlayerFixture would bring in fake players, so the screen and the model are set up by hand.
    ScreenFixture screen;
    // The first factory is for audio players and stays empty, since this test plays only video.
    screen.container.overrideWithValue(mediaPlayersProvider, std::make_shared<MediaPlayers>(MediaPlayers{
        {}, [] { return std::unique_ptr<VideoPlayer>(new UnavailableVideoPlayer); }}));
    VideoPlayerViewModel model;
    model.setVideoUrl(QStringLiteral("https://v.example.test/v.mp4"));
    model.setContainer(screen.container);
    model.inputsReady();
    model.firstFrameShown();
    screen.settle();
    // The error shows with no time advanced, so the user need not wait out the 30 s, and no video
    // surface is asked for.
    QVERIFY(model.hasError());
    QVERIFY(!model.wantsSurface());
}

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestVideoPlayer)
#include "tst_video_player.moc"
