/*
 * Opens the media browser on each kind of shared item and checks what its rows show and what a
 * click does. Every test fills s.pages with the server's replies before opening, then clicks by
 * object name and settles before reading the result. Results are read from fakes and shared
 * objects: the audio player's record, the clipboard, the message bar and the router's pages. The
 * clipboard belongs to the whole application, so its text outlives a single test.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>

#include "media_list_screen.h"
#include "support/png_bytes.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// 75 seconds are shown as 1:15; the second message has no duration and shows 0:00.
const char *const kVoiceA = R"({"voice":{"url":"https://cdn.example/a.mp3","duration":75}})";
const char *const kVoiceB = R"({"voice":{"url":"https://cdn.example/b.mp3"}})";

// A voice row's circle is filled with the accent while it plays.
bool looksPlaying(MediaScreen &s, const QString &key)
{
    // A key is the page number and the place within that page, so "1/0" is the first item of page
    // 1. A missing row or button counts as not playing, so a false result does not prove that the
    // row is there.
    QQuickItem *row = s.screen.find("mediaVoice_" + key);
    QQuickItem *action = row ? row->findChild<QQuickItem *>(QStringLiteral("mediaVoiceAction")) : nullptr;
    return action && action->property("glyph").toString() == u"stop_circle";
}

// Every focusable control of the page is named and reached by Tab.
void checkKeyboard(MediaScreen &s, const QString &first)
{
    // A failed check leaves this function only: the test is marked as failed, but its caller
    // carries on.
    const QStringList unnamed = s.screen.unnamedFocusables();
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u',')));
    QQuickItem *start = s.screen.find(first);
    QVERIFY(start);
    // The walk starts at the given control and must come to the page's back button, so focus
    // cannot be caught among the rows.
    const QStringList order = s.screen.tabOrder(start);
    QVERIFY2(order.contains("pageBack"), qPrintable(order.join(u',')));
}

} // namespace

// What the browser's rows show and do: voice messages playing one at a time, files and links
// copied (never opened), thumbnails opening the profile's viewers; each form looked at.
class TestMediaListActions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void voiceRowsPlayOneAtATime();
    void aVoiceThatCannotPlaySaysSoAndChangesNothing();
    void fileRowsCopyTheirAddress();
    void linkCardsCopyEachLink();
    void gridCellsOpenTheirViewer_data();
    void gridCellsOpenTheirViewer();
    void theGridShowsPicturesAndVideoBadges();
};

// Follows the one player through a start, a change of row, a stop, a natural end and the closing
// of the page. The look of a row is checked next to the player's own record, so the two cannot
// drift apart unnoticed.
void TestMediaListActions::voiceRowsPlayOneAtATime()
{
    MediaScreen s;
    // The second item has no sender, so its line starts with the separator; the third carries no
    // voice part at all.
    boost::json::array items{mediaItem("a", 2, kVoiceA), mediaItem("b", 2, kVoiceB, nullptr),
                             mediaItem("c", 2, R"({"text":"no sound"})")};
    s.pages[1] = mediaPage(items, 3);
    QVERIFY(s.open(QStringLiteral("voice"), QStringLiteral("语音消息")));
    QVERIFY(s.screen.findText("语音消息 1:15"));
    QVERIFY(s.screen.findText("语音消息 0:00"));
    QVERIFY(s.screen.findText("Amy · 07:05"));
    QVERIFY(s.screen.findText(" · 07:05"));
    // Three rows share one player, which is why starting one of them takes the sound from another.
    QCOMPARE(s.players.audio.size(), 1);
    FakeAudioPlayer *player = s.players.audio.constFirst();
    // Set up before the first click, so it holds every change of state up to the closing of the
    // page.
    QSignalSpy states(player, &AudioPlayer::stateChanged);

    QVERIFY(s.screen.click("mediaVoice_1/0"));
    s.settle();
    QCOMPARE(player->played, (QList<QUrl>{QUrl("https://cdn.example/a.mp3")}));
    QVERIFY(looksPlaying(s, "1/0"));
    s.screen.grabBothThemes(QStringLiteral("media_list_voice"));
    checkKeyboard(s, "mediaVoice_1/0");

    // Another item takes over; the same one again stops it.
    QVERIFY(s.screen.click("mediaVoice_1/1"));
    s.settle();
    // Each start adds an address to this record, and a stop adds none.
    QCOMPARE(player->played.size(), 2);
    QVERIFY(!looksPlaying(s, "1/0"));
    QVERIFY(looksPlaying(s, "1/1"));
    QVERIFY(s.screen.click("mediaVoice_1/1"));
    s.settle();
    QCOMPARE(player->state(), AudioPlayer::State::Stopped);
    QVERIFY(!looksPlaying(s, "1/1"));

    // The end of the sound clears the look; an item with no sound does nothing.
    QVERIFY(s.screen.click("mediaVoice_1/0"));
    s.settle();
    QVERIFY(looksPlaying(s, "1/0"));
    player->finish();
    s.settle();
    QVERIFY(!looksPlaying(s, "1/0"));
    QVERIFY(s.screen.click("mediaVoice_1/2"));
    s.settle();
    // The starts so far are a, b and a again; neither stopping b nor clicking the row without a
    // sound added one.
    QCOMPARE(player->played.size(), 3);
    QVERIFY(s.bar().isEmpty());

    // Leaving the page ends the sound.
    QVERIFY(s.screen.click("mediaVoice_1/0"));
    s.settle();
    QCOMPARE(states.constLast().constFirst().value<AudioPlayer::State>(), AudioPlayer::State::Playing);
    // The state is read from the spy's record afterwards, not from the player, since the player
    // may be gone with the page.
    s.screen.unload();
    QCOMPARE(states.constLast().constFirst().value<AudioPlayer::State>(), AudioPlayer::State::Stopped);
}

void TestMediaListActions::aVoiceThatCannotPlaySaysSoAndChangesNothing()
{
    MediaScreen s;
    s.pages[1] = mediaPage(boost::json::array{mediaItem("a", 2, kVoiceA), mediaItem("b", 2, kVoiceB)}, 2);
    QVERIFY(s.open(QStringLiteral("voice"), QStringLiteral("语音消息")));
    FakeAudioPlayer *player = s.players.audio.constFirst();
    QVERIFY(s.screen.click("mediaVoice_1/0"));
    s.settle();
    QVERIFY(looksPlaying(s, "1/0"));
    // Set once the first sound is playing, so only the second row's start fails and the first row
    // has to keep its look.
    player->failure = QStringLiteral("no output");
    QVERIFY(s.screen.click("mediaVoice_1/1"));
    s.settle();
    QCOMPARE(s.bar(), "播放失败");
    QVERIFY(looksPlaying(s, "1/0"));
    QVERIFY(!looksPlaying(s, "1/1"));
    // For a second only.
    s.screen.clock.advance(999ms);
    // 999 ms after the message the bar still stands; the next millisecond completes the second.
    QVERIFY(!s.bars->state().constFirst().leaving);
    s.screen.clock.advance(1ms);
    // The bar may be on its way out or already removed. The empty list has to be tested first,
    // because constFirst() needs an element.
    QVERIFY(s.bars->state().isEmpty() || s.bars->state().constFirst().leaving);
}

void TestMediaListActions::fileRowsCopyTheirAddress()
{
    MediaScreen s;
    // Too long for one row, and with its extension in capitals, which must still give the PDF
    // icon.
    const QString longName = QStringLiteral("一份名字特别特别长的季度报告最终版本再修改一次也不会挤到行外面去.PDF");
    boost::json::array items{
        mediaItem("f1", 4, R"({"file":{"name":"","url":"https://cdn.example/f1.zip","size":1536}})"),
        mediaItem("f2", 4, R"({"file":{"size":1023}})"),
        mediaItem("f3", 4, R"({"text":"x"})", "一位名字很长很长很长很长的发送者", "2024-12-31T23:59:00"),
    };
    items.push_back(mediaItem("f4", 4, R"({"file":{"url":"https://cdn.example/r.pdf"}})"));
    // Puts the long name into the row just added. Each as_object() requires an object at that
    // level, so the row's content must already hold a "file" object.
    items.back().as_object()["content"].as_object()["file"].as_object()["name"] = longName.toStdString();
    s.pages[1] = mediaPage(items, 4);
    QVERIFY(s.open(QStringLiteral("file"), QStringLiteral("文件")));
    // 1536 bytes divided by 1024 give 1.5 KB.
    QVERIFY(s.screen.findText("1.5 KB · Amy · 07:05"));
    // An empty name and an absent one lead to the same fallback text.
    QCOMPARE(s.screen.find("mediaFile_1/0")->property("text").toString(), "未知文件");
    QCOMPARE(s.screen.find("mediaFile_1/1")->property("text").toString(), "未知文件");
    // Without a file part the size counts as 0. This message shows its date, where the others show
    // the time.
    QVERIFY(s.screen.findText("0 B · 一位名字很长很长很长很长的发送者 · 2024-12-31"));
    QCOMPARE(s.screen.find("mediaFile_1/3")->findChild<QQuickItem *>("mediaFileIcon")->property("glyph").toString(),
             "picture_as_pdf");
    s.screen.grabBothThemes(QStringLiteral("media_list_files"));
    checkKeyboard(s, "mediaFile_1/0");

    // A known text makes a copy visible: the row without an address must leave it as it is and
    // show no bar.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QVERIFY(s.screen.click("mediaFile_1/1"));
    s.settle();
    QCOMPARE(QGuiApplication::clipboard()->text(), "before");
    QVERIFY(s.bar().isEmpty());
    QVERIFY(s.screen.click("mediaFile_1/0"));
    s.settle();
    QCOMPARE(QGuiApplication::clipboard()->text(), "https://cdn.example/f1.zip");
    QCOMPARE(s.bar(), "文件链接已复制");
    // Copying the address must not fetch the file itself.
    QVERIFY(s.screen.backend.expectNoRequest("/f1.zip"));
}

void TestMediaListActions::linkCardsCopyEachLink()
{
    MediaScreen s;
    // Two links in one message, none in the second because a scheme in capitals does not count,
    // and one too long for two lines.
    boost::json::array items{
        mediaItem("l1", 1, R"({"text":"看 https://a.example/x, 和 http://b.example/y"})"),
        mediaItem("l2", 1, R"({"text":"HTTPS://c.example 大写不算"})"),
        mediaItem("l3", 1,
                  R"({"text":"https://very.long.example/a/really/long/path/that/keeps/going/and/going/until/it/needs/more/than/two/lines/to/show/in/the/card?query=yes&more=still"})"),
    };
    s.pages[1] = mediaPage(items, 3);
    QVERIFY(s.open(QStringLiteral("link"), QStringLiteral("链接")));
    // Two links, none and one make three.
    QCOMPARE(s.screen.findAll("mediaLinkUrl").size(), 3);
    // A message without a link keeps its row and its key but takes no height, so the message after
    // it is still "1/2".
    QCOMPARE(s.screen.find("mediaLinks_1/1")->parentItem()->height(), 0.0);
    s.screen.grabBothThemes(QStringLiteral("media_list_links"));
    // The part after the underscore is the link's place in its message: "1/0_0" is the first link
    // of item 1/0.
    checkKeyboard(s, "mediaLink_1/0_0");

    QVERIFY(s.screen.click("mediaLink_1/0_0"));
    s.settle();
    // A link runs up to the next space, so the comma typed after it is copied along with it.
    QCOMPARE(QGuiApplication::clipboard()->text(), "https://a.example/x,");
    QCOMPARE(s.bar(), "链接已复制");
    s.advance(1500ms);
    QVERIFY(s.screen.click("mediaLink_1/0_1"));
    s.settle();
    QCOMPARE(QGuiApplication::clipboard()->text(), "http://b.example/y");
    // The router still holds one page: a click on a link copies it and opens nothing.
    QCOMPARE(s.router->pages().size(), 1);
}

void TestMediaListActions::gridCellsOpenTheirViewer_data()
{
    // The cells below are written as qint64(...) and QByteArray(...) because the type of a value
    // has to match its column exactly; plain literals fit only the QString columns.
    QTest::addColumn<qint64>("type");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("viewer"); // empty: none opens
    QTest::addColumn<QString>("url");
    QTest::newRow("a photo") << qint64(1) << QByteArray(R"({"media":{"url":"/uploads/p.png"}})")
                             << "ProfileImagePreviewPage" << "/uploads/p.png";
    QTest::newRow("a video opens its video, not its thumbnail")
        << qint64(3) << QByteArray(R"({"media":{"url":"/uploads/v.mp4","thumbnail":"/uploads/p.png"}})")
        << "ProfileVideoPlayerPage" << "/uploads/v.mp4";
    QTest::newRow("no address") << qint64(1) << QByteArray(R"({"text":"x"})") << "" << "";
}

void TestMediaListActions::gridCellsOpenTheirViewer()
{
    QFETCH(qint64, type);
    QFETCH(QByteArray, content);
    QFETCH(QString, viewer);
    QFETCH(QString, url);
    MediaScreen s;
    // The same picture serves as the photo in one row and as the video's thumbnail in another.
    s.screen.backend.setRoute("GET", "/uploads/p.png", FakeReply::raw(pngBytes(QColor(0xFF7986CBu), QSize(64, 64)), "image/png"));
    s.pages[1] = mediaPage(boost::json::array{mediaItem("m", type, content.constData())}, 1);
    QVERIFY(s.open(QStringLiteral("media")));
    QVERIFY(s.screen.click("mediaCell_1/0"));
    s.settle();
    if (viewer.isEmpty()) {
        QCOMPARE(s.router->pages().size(), 1);
        return;
    }
    const PageEntry &entry = s.router->pages().constLast();
    QCOMPARE(entry.route.page, viewer);
    QCOMPARE(entry.route.kind, PageKind::SeeThroughFade);
    QCOMPARE(entry.route.seeThrough.dim, 0.87);
    // An address that starts with "/" is completed with the server's base address, as in base +
    // "/uploads/p.png". The whole map is compared, so the viewer gets this one input and no other.
    QCOMPARE(entry.route.inputs, (QVariantMap{{"url", s.screen.backend.baseUrl() + url}}));
}

void TestMediaListActions::theGridShowsPicturesAndVideoBadges()
{
    MediaScreen s;
    s.screen.backend.setRoute("GET", "/uploads/a.png", FakeReply::raw(pngBytes(QColor(0xFF7986CBu), QSize(300, 200)), "image/png"));
    s.screen.backend.setRoute("GET", "/uploads/t.png", FakeReply::raw(pngBytes(QColor(0xFF4DB6ACu), QSize(200, 300)), "image/png"));
    // Sent as a PNG but not decodable, so this cell ends in a failed picture.
    s.screen.backend.setRoute("GET", "/uploads/broken.png", FakeReply::raw("not a picture", "image/png"));
    boost::json::array items{
        mediaItem("p", 1, R"({"media":{"url":"/uploads/a.png"}})"),
        mediaItem("v", 3, R"({"media":{"url":"/uploads/v.mp4","thumbnail":"/uploads/t.png","duration":3725}})"),
        mediaItem("w", 3, R"({"media":{"url":"/uploads/w.mp4","thumbnail":"/uploads/t.png"}})"),
        mediaItem("n", 1, R"({"text":"nothing"})"),
        mediaItem("b", 1, R"({"media":{"url":"/uploads/broken.png"}})"),
        mediaItem("s", 1, R"({"media":{"url":"/uploads/slow.png"}})"),
    };
    // The delay holds this picture in its loading state until the clock is moved by 10 s.
    s.screen.backend.setRoute("GET", "/uploads/slow.png",
                              FakeReply::raw(pngBytes(QColor(0xFFFFB74Du), QSize(64, 64)), "image/png").after(10s));
    // Six items of 40 leave the view unfilled, so page 2 is asked for without a scroll; its
    // refusal stops the paging and leaves the ring at the end.
    s.pages[1] = mediaPage(items, 40);
    s.pages[2] = FakeReply::envelope(1, "later");
    // Has to come before the page opens. QtTest also fails the test if the announced warning never
    // appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("MediaImage.qml.*"));
    QVERIFY(s.open(QStringLiteral("media")));
    // The second cell starts 2 px after the first one ends.
    QCOMPARE(s.screen.find("mediaCell_1/0")->width(), s.screen.find("mediaCell_1/1")->x() - 2);
    QVERIFY(!s.screen.find("mediaCell_1/0")->findChild<QQuickItem *>("mediaVideoBadge")->isVisible());
    // 3725 seconds are 62 minutes and 5 seconds; the minutes are not turned into hours.
    QCOMPARE(s.screen.find("mediaCell_1/1")->findChild<QQuickItem *>("mediaVideoTime")->property("text").toString(),
             "62:05");
    // Without a duration the badge stays but carries no time.
    QVERIFY(!s.screen.find("mediaCell_1/2")->findChild<QQuickItem *>("mediaVideoTime")->isVisible());
    QVERIFY(s.screen.find("mediaCell_1/2")->findChild<QQuickItem *>("mediaVideoBadge")->isVisible());
    // A picture on its way: the plain grey tile, no spinner.
    QQuickItem *slow = s.screen.find("mediaCell_1/5");
    QCOMPARE(slow->findChild<QQuickItem *>("mediaPicture")->property("status").toInt(), 2); // Image.Loading
    QVERIFY(s.screen.findAll("mediaSpinner", slow).isEmpty());
    s.advance(10s);
    // The reply arrives with the clock, but the picture still has to be decoded, so the status is
    // polled and not read once.
    QTRY_COMPARE(slow->findChild<QQuickItem *>("mediaPicture")->property("status").toInt(), 1); // Image.Ready
    QVERIFY(s.moreShown());
    s.screen.grabBothThemes(QStringLiteral("media_list_grid"));
    checkKeyboard(s, "mediaGrid");
}

QTEST_MAIN(TestMediaListActions)
#include "tst_media_list_actions.moc"
