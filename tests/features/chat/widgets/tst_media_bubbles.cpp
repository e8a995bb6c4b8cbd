#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

#include "core/router/app_router.h"
#include "features/chat/services/downloaded_files.h"
#include "features/chat/timeline/timeline_screen.h"
#include "features/chat/widgets/fake_media_players.h"
#include "shared/utils/snackbar_utils.h"
#include "support/png_bytes.h"
#include "support/snack_bar_texts.h"
#include "support/table_only_router.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

// The file, voice and video bubbles in the conversation: how each looks in its states, own and
// another's, in both themes; and where a click leads: the download, the player, the options
// sheet of a file the system cannot open.
class TestMediaBubbles : public QObject
{
    Q_OBJECT
private slots:
    void gallery_data();
    void gallery();
    void clicks();
    void theOptionsSheetOffersThePlace();
};

namespace {

// A conversation whose file downloads go to a folder of the test's, whose players are fakes
// and whose router follows the table only.
struct MediaScreen : TimelineScreen
{
    explicit MediaScreen(QSize size = QSize(480, 1400))
        : TimelineScreen(ChatType::Private,
                         [this](ProviderContainer &container) {
                             useTableOnlyRouter(container);
                             container.overrideWith(downloadedFilesProvider, [this](ProviderContainer &) {
                                 return std::make_shared<DownloadedFiles>(data.filePath("record.json"), documents());
                             });
                         },
                         size)
    {
        bars = container.read(appSnackBarProvider);
        bars->addHost();
        backend.setRoute("GET", "/uploads/thumb.png", FakeReply::raw(pngBytes(QColor(0xFF5C6BC0u), QSize(320, 180)), "image/png"));
        backend.setRoute("GET", "/uploads/slow.zip", FakeReply::raw(QByteArray(4096, 'z'), "application/zip").after(1h));
        backend.setRoute("GET", "/uploads/report.pdf", FakeReply::raw("%PDF", "application/pdf"));
        QFile own(data.filePath("own_thumb.png"));
        if (own.open(QIODevice::WriteOnly))
            own.write(pngBytes(QColor(0xFF26A69Au), QSize(180, 320)));
    }
    ~MediaScreen() { bars->removeHost(); }

    QString documents() const { return data.filePath("Documents"); }

    MessageItem item(const char *id, MessageItemType type, bool own, int minutesAgo)
    {
        MessageItem message = timelineItem(id, own ? "me" : "bob", now() - std::chrono::minutes(minutesAgo), own);
        message.type = type;
        message.content.clear();
        message.status = MessageStatus::Read;
        return message;
    }

    // A media message of `type` with its reference, and a size or duration where given.
    MessageItem media(const char *id, MessageItemType type, bool own, int minutesAgo, const QString &url,
                      std::optional<std::int64_t> size = {}, std::optional<std::int64_t> duration = {})
    {
        MessageItem message = item(id, type, own, minutesAgo);
        message.mediaUrl = url;
        message.mediaSize = size;
        message.mediaDuration = duration;
        return message;
    }

    // Files idle, downloading, downloaded and nameless; voices; videos plain and uploading.
    QList<MessageItem> everyState(bool own)
    {
        MessageItem uploading = media("vid2", MessageItemType::Video, true, 1, data.filePath("own.mp4"));
        uploading.status = MessageStatus::Sending;
        uploading.uploadProgress = 0.42;
        uploading.thumbnail = data.filePath("own_thumb.png");
        uploading.mediaWidth = 1080;
        uploading.mediaHeight = 1920;
        MessageItem video = media("vid1", MessageItemType::Video, own, 2, "/uploads/v.mp4", 3 * 1048576 + 1048576 / 2, 65400);
        video.thumbnail = QStringLiteral("/uploads/thumb.png");
        video.mediaWidth = 1920;
        video.mediaHeight = 1080;
        MessageItem done = media("f3", MessageItemType::File, own, 6, "/uploads/notes.txt", 1536);
        done.fileName = QStringLiteral("notes.txt");
        MessageItem loading = media("f2", MessageItemType::File, own, 7, "/uploads/slow.zip", 4096);
        loading.fileName = QStringLiteral("archive.zip");
        MessageItem idle = media("f1", MessageItemType::File, own, 8, "/uploads/report.pdf", 1073741824);
        idle.fileName = QStringLiteral("2026 年第三季度经营分析报告（终稿，请勿外传）final version.pdf");
        return {uploading,
                video,
                media("v2", MessageItemType::Voice, own, 3, "/uploads/v2.m4a", {}, 40000),
                media("v1", MessageItemType::Voice, own, 4, "/uploads/v1.m4a", {}, 65000),
                media("f4", MessageItemType::File, own, 5, "/uploads/blob"),
                done,
                loading,
                idle};
    }

    // "notes.txt" of message f3, as an earlier download left it.
    QString downloadedNotes()
    {
        QDir().mkpath(documents());
        const QString path = QDir(documents()).filePath("notes.txt");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("notes");
        container.read(downloadedFilesProvider)->add("f3", path);
        return path;
    }

    QQuickItem *in(const char *id, const char *name) const
    {
        QQuickItem *row = rowOf(QString::fromLatin1(id));
        return row ? findAll(QString::fromLatin1(name), row).value(0) : nullptr;
    }

    QTemporaryDir data;
    FakeMediaPlayers players{container};
    std::shared_ptr<AppSnackBar> bars;
};

} // namespace

void TestMediaBubbles::gallery_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("own");
    for (const bool dark : {false, true}) {
        for (const bool own : {true, false})
            QTest::addRow("%s %s", own ? "own" : "other", dark ? "dark" : "light") << dark << own;
    }
}

void TestMediaBubbles::gallery()
{
    QFETCH(bool, dark);
    QFETCH(bool, own);
    MediaScreen screen;
    screen.setDarkTheme(dark);
    screen.downloadedNotes();
    screen.list->setState(screen.everyState(own));
    QVERIFY(screen.showOnPage());
    QVERIFY(screen.clickItem(screen.in("f2", "fileMessage")));
    QVERIFY(screen.clickItem(screen.in("v2", "voiceMessage")));
    screen.settle();
    screen.players.audio.value(0)->reach(13000);
    screen.render();

    // Files: the name or "文件", the ring and percentage while downloading, the check once done.
    QCOMPARE(screen.in("f4", "fileName")->property("text").toString(), "文件");
    QCOMPARE(screen.in("f1", "fileSize")->property("text").toString(), "1.0 GB");
    QVERIFY(screen.in("f2", "fileProgressRing"));
    QCOMPARE(screen.in("f2", "filePercent")->property("text").toString(), "0%");
    QCOMPARE(screen.in("f2", "fileIcon")->property("glyph").toString(), "downloading");
    QVERIFY(!screen.in("f1", "fileProgressRing"));
    QVERIFY(screen.in("f3", "fileDoneBadge"));
    QVERIFY(!screen.in("f1", "fileDoneBadge"));
    QVERIFY(screen.in("f1", "fileMessage")->width() <= 260);
    // Voices: the playing one shows its position and pause.
    QCOMPARE(screen.in("v2", "voicePlayIcon")->property("glyph").toString(), "pause");
    QCOMPARE(screen.in("v2", "voiceDuration")->property("text").toString(), "0:13");
    QCOMPARE(screen.in("v1", "voicePlayIcon")->property("glyph").toString(), "play_arrow");
    QCOMPARE(screen.in("v1", "voiceDuration")->property("text").toString(), "1:05");
    // Every wave has the same bars.
    const QList<QQuickItem *> bars1 = screen.findAll("waveBar", screen.rowOf("v1"));
    QCOMPARE(bars1.size(), 20);
    const QList<QQuickItem *> bars2 = screen.findAll("waveBar", screen.rowOf("v2"));
    QCOMPARE(bars2.size(), 20);
    QCOMPARE(bars2[10]->height(), bars1[10]->height());
    // Videos: the card's size, the chips, the disc while uploading.
    QQuickItem *card = screen.in("vid1", "videoCard");
    QCOMPARE(QSizeF(card->width(), card->height()), QSizeF(280, 157.5));
    QVERIFY(screen.in("vid1", "videoDurationChip")->isVisible());
    QVERIFY(screen.in("vid1", "videoSizeChip")->isVisible());
    QVERIFY(screen.in("vid1", "videoPlayButton"));
    QCOMPARE(screen.in("vid2", "videoUploadText")->property("text").toString(), "42%");
    QVERIFY(!screen.in("vid2", "videoPlayButton"));
    QVERIFY(!screen.in("vid2", "videoDurationChip")->isVisible());
    QTRY_COMPARE(screen.in("vid1", "mediaPicture")->property("status").toInt(), 1);
    // The bubbles add nothing unnamed for the keyboard.
    QStringList unnamed = screen.unnamedFocusables();
    unnamed.removeAll(QStringLiteral("messageList"));
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u',')));
    for (const char *name : {"fileMessage", "voiceMessage", "videoCard"})
        QVERIFY(!ScreenFixture::accessibleName(screen.findAll(QString::fromLatin1(name)).value(0)).isEmpty());
    screen.grab(QStringLiteral("media_bubbles_%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
}

void TestMediaBubbles::clicks()
{
    MediaScreen screen;
    screen.list->setState(screen.everyState(false));
    QVERIFY(screen.showOnPage());
    const std::shared_ptr<AppRouter> router = screen.container.read(appRouterProvider);

    // A video opens the player with the server's video and thumbnail.
    QVERIFY(screen.clickItem(screen.in("vid1", "videoCard")));
    screen.settle();
    const RoutePage player = router->pages().constLast().route;
    QCOMPARE(player.page, "VideoPlayerPage");
    QCOMPARE(player.kind, PageKind::SeeThroughFade);
    QCOMPARE(player.inputs.value("videoUrl").toString(), screen.backend.baseUrl() + "/uploads/v.mp4");
    QCOMPARE(player.inputs.value("isLocal").toBool(), false);
    QCOMPARE(player.inputs.value("thumbnailUrl").toString(), screen.backend.baseUrl() + "/uploads/thumb.png");
    router->pop();
    screen.settle();
    // The own video being sent opens its file.
    QVERIFY(screen.clickItem(screen.in("vid2", "videoCard")));
    screen.settle();
    QCOMPARE(router->pages().constLast().route.inputs.value("videoUrl").toString(), screen.data.filePath("own.mp4"));
    QCOMPARE(router->pages().constLast().route.inputs.value("isLocal").toBool(), true);
    router->pop();
    screen.settle();

    // A file downloads into the documents folder and then shows done.
    QVERIFY(screen.clickItem(screen.in("f1", "fileMessage")));
    screen.settle();
    screen.render();
    QVERIFY(screen.in("f1", "fileDoneBadge"));
    QCOMPARE(screen.backend.requestsTo("/uploads/report.pdf").size(), 1);

    // A voice plays its own URL; a second click pauses it.
    QVERIFY(screen.clickItem(screen.in("v1", "voiceMessage")));
    screen.settle();
    QCOMPARE(screen.players.audio.value(0)->played, QList<QUrl>{QUrl(screen.backend.baseUrl() + "/uploads/v1.m4a")});
    QVERIFY(screen.clickItem(screen.in("v1", "voiceMessage")));
    screen.settle();
    QCOMPARE(screen.players.audio.value(0)->shown, AudioPlayer::State::Paused);
}

void TestMediaBubbles::theOptionsSheetOffersThePlace()
{
    MediaScreen screen(QSize(480, 900));
    screen.platform.urlLauncher.succeeds = false;
    const QString path = screen.downloadedNotes();
    screen.list->setState(screen.everyState(false));
    QVERIFY(screen.showOnPage());
    QVERIFY(screen.clickItem(screen.in("f3", "fileMessage")));
    screen.settle();
    screen.render();
    QQuickItem *place = screen.find("fileOptionPlace");
    QVERIFY(place && place->isVisible());
    // No share facility on this build: the row is not offered.
    QVERIFY(!screen.find("fileOptionShare")->isVisible());
    QCOMPARE(screen.findAll("fileOptionNote", place).value(0)->property("text").toString(), path);
    QCOMPARE(ScreenFixture::accessibleName(place), "文件位置");
    QStringList unnamed = screen.unnamedFocusables();
    unnamed.removeAll(QStringLiteral("messageList"));
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u',')));
    screen.grab("media_bubbles_file_options");
    QVERIFY(screen.clickItem(place));
    screen.settle();
    QCOMPARE(QGuiApplication::clipboard()->text(), path);
    // The red bar saying the system would not open the file came first; the copy's shows at
    // once over it, the red one leaving, and then stands alone.
    QCOMPARE(barTexts(*screen.bars, false), QStringList{"路径已复制"});
    QCOMPARE(barTexts(*screen.bars), (QStringList{"无法打开文件: 没有可打开此文件的应用", "路径已复制"}));
    screen.clock.advance(AppSnackBar::kExitDuration);
    screen.settle();
    QCOMPARE(barTexts(*screen.bars), QStringList{"路径已复制"});
}

QTEST_MAIN(TestMediaBubbles)
#include "tst_media_bubbles.moc"
