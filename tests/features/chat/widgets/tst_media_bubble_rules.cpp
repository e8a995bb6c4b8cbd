/*
 * Checks the plain values that the media bubbles and the video player compute before any view
 * exists. Most tests build a MessageItem with mediaItem(), fill only the fields a row gives, pass
 * it to the bubble's of() and compare the result. The others call static helpers for names, sizes,
 * progress and times directly. Media references resolve against the configured server, which is
 * global state: init() sets it and cleanup() resets it around each row.
 */
#include <QtTest>

#include "core/services/api/api_config.h"
#include "features/chat/services/message_file_downloads.h"
#include "features/chat/widgets/message_bubble/file_bubble.h"
#include "features/chat/widgets/message_bubble/video_bubble.h"
#include "features/chat/widgets/message_bubble/voice_bubble.h"
#include "features/chat/widgets/video_player/video_player_view_model.h"
#include "shared/utils/file_size_text.h"
#include "support/heap_text.h"

using namespace lanmere;
using testing::heapText;

// What the file, voice and video bubbles and the player show, decided before any view: the
// file's icon and size, the voice's times and wave, the video card's size, chips, upload disc
// and references, the player's times.
class TestMediaBubbleRules : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fileIcons_data();
    void fileIcons();
    void sizeTexts_data();
    void sizeTexts();
    void downloadNames_data();
    void downloadNames();
    void voiceTimes_data();
    void voiceTimes();
    void voiceWaveIsTheSameEverywhere();
    void voiceUrls_data();
    void voiceUrls();
    void videoCards_data();
    void videoCards();
    void videoOverlays_data();
    void videoOverlays();
    void videoReferences_data();
    void videoReferences();
    void playerTimes_data();
    void playerTimes();
};

namespace {

// Expected addresses are built from this same constant, so changing it keeps the tables right.
const QString kServer = QStringLiteral("https://chat.example.test");

// By default an incoming message that has been read. The media fields stay unset, so a test can
// tell an absent value from an empty or zero one.
MessageItem mediaItem(MessageItemType type, bool own = false, MessageStatus status = MessageStatus::Read)
{
    MessageItem item;
    item.id = heapText("m1");
    item.type = type;
    item.isOutgoing = own;
    item.status = status;
    return item;
}

} // namespace

void TestMediaBubbleRules::init()
{
    // Without a server the expected addresses of the voice and video rows could not come out.
    ApiConfig::updateServer(kServer);
}

void TestMediaBubbleRules::cleanup()
{
    // The server setting outlives the test object's rows, so it is put back after each one.
    ApiConfig::resetForTesting();
}

void TestMediaBubbleRules::fileIcons_data()
{
    QTest::addColumn<QString>("fileName"); // "<none>": the message has none
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<QRgb>("accent");
    QTest::addColumn<bool>("viewer");

    // The extension is matched without regard to case, while the title keeps the name as it was
    // sent.
    QTest::newRow("upper-case PDF") << "Report.PDF" << "Report.PDF" << "picture_as_pdf" << 0xFFE53935u << false;
    QTest::newRow("docx") << "plan.docx" << "plan.docx" << "article" << 0xFF2196F3u << false;
    QTest::newRow("xls") << "a.xls" << "a.xls" << "table_chart" << 0xFF4CAF50u << false;
    QTest::newRow("pptx") << "deck.pptx" << "deck.pptx" << "slideshow" << 0xFFFF9800u << false;
    QTest::newRow("7z") << "x.7z" << "x.7z" << "folder_zip" << 0xFF9C27B0u << false;
    QTest::newRow("m4a") << "v.m4a" << "v.m4a" << "audio_file" << 0xFFE91E63u << false;
    QTest::newRow("mov") << "clip.mov" << "clip.mov" << "video_file" << 0xFF00BCD4u << false;
    QTest::newRow("webp") << "p.webp" << "p.webp" << "image" << 0xFF8BC34Au << true;
    QTest::newRow("txt") << "notes.txt" << "notes.txt" << "text_snippet" << 0xFF607D8Bu << false;
    QTest::newRow("apk") << "app.apk" << "app.apk" << "android" << 0xFF3DDC84u << false;
    // "gz" counts, not "tar", and it has no icon of its own, so the generic one is used.
    QTest::newRow("only the last extension counts") << "archive.tar.gz" << "archive.tar.gz" << "insert_drive_file"
                                                    << 0xFF6366F1u << false;
    QTest::newRow("no dot") << "readme" << "readme" << "insert_drive_file" << 0xFF6366F1u << false;
    // The icon and the choice of viewer are decided separately: a type may open in the viewer
    // without having the image icon.
    QTest::newRow("bmp: generic icon, yet the viewer") << "photo.bmp" << "photo.bmp" << "insert_drive_file"
                                                       << 0xFF6366F1u << true;
    // A missing name gets the fixed title, the generic icon and no viewer.
    QTest::newRow("no name") << "<none>" << "文件" << "insert_drive_file" << 0xFF6366F1u << false;
}

void TestMediaBubbleRules::fileIcons()
{
    QFETCH(QString, fileName);
    QFETCH(QString, title);
    QFETCH(QString, glyph);
    QFETCH(QRgb, accent);
    QFETCH(bool, viewer);
    MessageItem item = mediaItem(MessageItemType::File);
    // The marker leaves the field unset, which is not the same as setting an empty name.
    if (fileName != u"<none>")
        item.fileName = fileName;
    const FileBubble file = FileBubble::of(item);
    QCOMPARE(file.title, title);
    QCOMPARE(file.glyph, glyph);
    QCOMPARE(file.accent, QColor::fromRgba(accent));
    // Asked with the bubble's own fileName, so the row without a name also checks what of() puts
    // there.
    QCOMPARE(FileBubble::opensInViewer(file.fileName), viewer);
}

void TestMediaBubbleRules::sizeTexts_data()
{
    QTest::addColumn<qint64>("bytes"); // -1: absent
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("chip");

    // The two bubbles differ when there is no size: the file bubble prints "0 B", the video card
    // has no chip text at all.
    QTest::newRow("absent") << qint64(-1) << "0 B" << "";
    QTest::newRow("zero") << qint64(0) << "0 B" << "";
    // Sound behaviour kept over printing "-5 B": no file has fewer than no bytes.
    QTest::newRow("negative reads as none") << qint64(-5) << "0 B" << "";
    // One byte below the first unit change, so still plain bytes without a decimal.
    QTest::newRow("bytes") << qint64(1023) << "1023 B" << "1023 B";
    QTest::newRow("one and a half KB") << qint64(1536) << "1.5 KB" << "1.5 KB";
    QTest::newRow("one MB") << qint64(1048576) << "1.0 MB" << "1.0 MB";
    // The unit is chosen from the byte count before rounding. One byte short of a GB is
    // 1023.999999 MB, which rounds to "1024.0 MB" and does not move up to GB.
    QTest::newRow("just under a GB") << qint64(1073741823) << "1024.0 MB" << "1024.0 MB";
    QTest::newRow("one GB") << qint64(1073741824) << "1.0 GB" << "1.0 GB";
}

void TestMediaBubbleRules::sizeTexts()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, file);
    QFETCH(QString, chip);
    MessageItem fileItem = mediaItem(MessageItemType::File);
    MessageItem videoItem = mediaItem(MessageItemType::Video);
    // Only -1 means absent. The -5 row really sets a negative size, so of() itself has to treat it
    // as none.
    if (bytes != -1) {
        fileItem.mediaSize = bytes;
        videoItem.mediaSize = bytes;
    }
    QCOMPARE(FileBubble::of(fileItem).sizeText, file);
    QCOMPARE(VideoBubble::of(videoItem).sizeText, chip);
    // The shared helper gets the size raised to at least 0, so both negative rows ask it for zero
    // bytes.
    QCOMPARE(fileSizeText(std::max<qint64>(bytes, 0)), file);
}

void TestMediaBubbleRules::downloadNames_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("target");

    QTest::newRow("plain") << "a.pdf" << "a.pdf";
    // Only the last part is kept, so a sender cannot choose a folder outside the download folder
    // by name.
    QTest::newRow("folders are dropped") << "../../etc/passwd" << "passwd";
    // The backslash counts as a separator on every platform, even where the system would allow it
    // in a file name.
    QTest::newRow("windows folders too") << "C:\\Users\\x\\run.bat" << "run.bat";
    QTest::newRow("no name: the time") << "" << "file_1760000000123";
    QTest::newRow("blank: the time") << "  " << "file_1760000000123";
    // "." and ".." name folders, not files, so they are replaced just like an empty name.
    QTest::newRow("dots only: the time") << ".." << "file_1760000000123";
    QTest::newRow("one dot: the time") << "." << "file_1760000000123";
    // Nothing follows the last slash, so the name is empty once the folder is dropped.
    QTest::newRow("a folder only: the time") << "dir/" << "file_1760000000123";
}

void TestMediaBubbleRules::downloadNames()
{
    QFETCH(QString, fileName);
    QFETCH(QString, target);
    // The time is passed in, not read from the clock, so the fallback name is "file_" plus exactly
    // this number.
    QCOMPARE(MessageFileDownloads::targetName(fileName, 1760000000123), target);
}

void TestMediaBubbleRules::voiceTimes_data()
{
    QTest::addColumn<qint64>("durationMs"); // -1: absent
    QTest::addColumn<qint64>("positionMs");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("progress");

    // Without a duration the progress is 0 even at position 3000, so nothing is divided by zero.
    QTest::newRow("absent") << qint64(-1) << qint64(3000) << "0:00" << 0.0;
    QTest::newRow("zero") << qint64(0) << qint64(3000) << "0:00" << 0.0;
    // 7900 ms has seven whole seconds; rounding would give "0:08".
    QTest::newRow("seven seconds, cut not rounded") << qint64(7900) << qint64(0) << "0:07" << 0.0;
    QTest::newRow("65 s") << qint64(65000) << qint64(13000) << "1:05" << 0.2;
    // Minutes run on past 59 and there is no hour field, unlike in the player's times below.
    QTest::newRow("one hour") << qint64(3600000) << qint64(3600000) << "60:00" << 1.0;
    // Progress is not capped: 15000 / 10000 gives 1.5, so code that draws it must expect values
    // above 1.
    QTest::newRow("position beyond") << qint64(10000) << qint64(15000) << "0:10" << 1.5;
}

void TestMediaBubbleRules::voiceTimes()
{
    QFETCH(qint64, durationMs);
    QFETCH(qint64, positionMs);
    QFETCH(QString, text);
    QFETCH(double, progress);
    MessageItem item = mediaItem(MessageItemType::Voice);
    // Zero is set as a real duration; only the negative marker leaves the field empty.
    if (durationMs >= 0)
        item.mediaDuration = durationMs;
    const VoiceBubble voice = VoiceBubble::of(item);
    QCOMPARE(voice.durationText, text);
    QCOMPARE(VoiceBubble::progress(positionMs, voice.durationMs), progress);
}

void TestMediaBubbleRules::voiceWaveIsTheSameEverywhere()
{
    // The heights take no message and must be equal from call to call, so a redraw or another
    // bubble shows the same wave.
    const QList<double> heights = VoiceBubble::barHeights();
    QCOMPARE(heights.size(), VoiceBubble::kBars);
    QCOMPARE(VoiceBubble::barHeights(), heights);
    for (double height : heights)
        QVERIFY2(height >= 0.3 && height < 1.0, qPrintable(QString::number(height)));
    // A wave, not a flat line.
    QVERIFY(*std::max_element(heights.cbegin(), heights.cend()) - *std::min_element(heights.cbegin(), heights.cend())
            > 0.2);
    // The accent follows the side.
    QCOMPARE(VoiceBubble::of(mediaItem(MessageItemType::Voice, true)).accent, QColor(0xFF5D9B5Du));
    QCOMPARE(VoiceBubble::of(mediaItem(MessageItemType::Voice, false)).accent, QColor(0xFF6366F1u));
}

void TestMediaBubbleRules::videoCards_data()
{
    QTest::addColumn<qint64>("width"); // -1: absent
    QTest::addColumn<qint64>("height");
    QTest::addColumn<QSizeF>("card");

    // Scaled to the greatest width: 280 x 1080 / 1920 = 157.5.
    QTest::newRow("1920 x 1080") << qint64(1920) << qint64(1080) << QSizeF(280, 157.5);
    // A tall video is bound by height instead: 400 x 1080 / 1920 = 225.
    QTest::newRow("1080 x 1920") << qint64(1080) << qint64(1920) << QSizeF(225, 400);
    QTest::newRow("no size") << qint64(-1) << qint64(-1) << QSizeF(280, 157.5);
    // A zero height has no ratio to compute, so the card takes the same 16:9 size as one with no
    // dimensions.
    QTest::newRow("H = 0") << qint64(1920) << qint64(0) << QSizeF(280, 157.5);
    // At 400 px high the ratio would give a width of 40, which is raised to the least width of
    // 180. The card no longer has the video's shape.
    QTest::newRow("100 x 1000") << qint64(100) << qint64(1000) << QSizeF(180, 400);
    // At 280 px wide the ratio would give a height of 70, which is raised to 100.
    QTest::newRow("4000 x 1000 panorama") << qint64(4000) << qint64(1000) << QSizeF(280, 100);
    // Enlarged only as far as the least width, with the ratio kept, and not to the full 280.
    QTest::newRow("small square grows") << qint64(50) << qint64(50) << QSizeF(180, 180);
}

void TestMediaBubbleRules::videoCards()
{
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    QFETCH(QSizeF, card);
    // Only negative numbers turn into an absent value; a zero goes through as it is, which the "H
    // = 0" row needs.
    const auto given = [](qint64 v) { return v >= 0 ? std::optional<std::int64_t>(v) : std::nullopt; };
    QCOMPARE(VideoBubble::cardSize(given(width), given(height)), card);
}

void TestMediaBubbleRules::videoOverlays_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("upload"); // -1: absent
    QTest::addColumn<qint64>("duration"); // -1: absent
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("uploading");
    QTest::addColumn<QString>("uploadText");
    QTest::addColumn<QString>("durationChip");
    QTest::addColumn<QString>("sizeChip");

    // Uploading needs both the Sending status and a progress below 1.
    QTest::newRow("sending at 0.42") << int(MessageStatus::Sending) << 0.42 << qint64(65400) << qint64(1536) << true
                                     << "42%" << "1:05" << "1.5 KB";
    // At 1.0 the bytes are all sent, so the disc is gone although the status is still Sending.
    QTest::newRow("sending at 1.0") << int(MessageStatus::Sending) << 1.0 << qint64(-1) << qint64(-1) << false << "100%"
                                    << "" << "";
    // The status decides: a progress left on a sent message still gives its text, but no upload is
    // shown. Zero duration and zero size give no chips.
    QTest::newRow("sent, progress left behind") << int(MessageStatus::Sent) << 0.42 << qint64(0) << qint64(0) << false
                                                << "42%" << "" << "";
    // Without progress the text reads as complete and nothing is uploading. 999 ms shows as
    // "0:01", so unlike the voice time this chip does not simply cut off the fraction.
    QTest::newRow("sending without progress") << int(MessageStatus::Sending) << -1.0 << qint64(999) << qint64(0)
                                              << false << "100%" << "0:01" << "";
}

void TestMediaBubbleRules::videoOverlays()
{
    QFETCH(int, status);
    QFETCH(double, upload);
    QFETCH(qint64, duration);
    QFETCH(qint64, size);
    QFETCH(bool, uploading);
    QFETCH(QString, uploadText);
    QFETCH(QString, durationChip);
    QFETCH(QString, sizeChip);
    // The status travels through the table as an int and is turned back into the enum here.
    MessageItem item = mediaItem(MessageItemType::Video, true, MessageStatus(status));
    if (upload >= 0)
        item.uploadProgress = upload;
    if (duration >= 0)
        item.mediaDuration = duration;
    if (size >= 0)
        item.mediaSize = size;
    const VideoBubble video = VideoBubble::of(item);
    QCOMPARE(video.uploading, uploading);
    QCOMPARE(video.uploadText, uploadText);
    QCOMPARE(video.durationText, durationChip);
    QCOMPARE(video.sizeText, sizeChip);
}

void TestMediaBubbleRules::voiceUrls_data()
{
    QTest::addColumn<bool>("own");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reference"); // empty: absent
    QTest::addColumn<QUrl>("url");

    // A path is read from this machine only while an own message is Sending or Failed, since the
    // server does not have the file yet.
    QTest::newRow("own unsent: its file") << true << int(MessageStatus::Sending) << "/home/u/rec.m4a"
                                          << QUrl::fromLocalFile("/home/u/rec.m4a");
    QTest::newRow("own failed: its file") << true << int(MessageStatus::Failed) << "/home/u/rec.m4a"
                                          << QUrl::fromLocalFile("/home/u/rec.m4a");
    // Once sent, the same path belongs to the server and is appended to its address, even if a
    // local file of that name exists.
    QTest::newRow("own sent: the server's") << true << int(MessageStatus::Sent) << "/home/u/rec.m4a"
                                            << QUrl(kServer + "/home/u/rec.m4a");
    // A peer's path says nothing about this machine, so it must not open a local file that happens
    // to match.
    QTest::newRow("a peer's path: the server's") << false << int(MessageStatus::Read) << "/home/u/rec.m4a"
                                                 << QUrl(kServer + "/home/u/rec.m4a");
    // The slash missing between server and reference is added.
    QTest::newRow("relative") << false << int(MessageStatus::Read) << "voice/a.m4a" << QUrl(kServer + "/voice/a.m4a");
    QTest::newRow("absolute stays") << false << int(MessageStatus::Read) << "http://10.0.0.8/uploads/a.m4a"
                                    << QUrl("http://10.0.0.8/uploads/a.m4a");
    // A voice message without a reference still yields an address, the server's root. The video
    // bubble below leaves its reference empty instead.
    QTest::newRow("none: the server's root") << false << int(MessageStatus::Read) << "" << QUrl(kServer + "/");
}

void TestMediaBubbleRules::voiceUrls()
{
    QFETCH(bool, own);
    QFETCH(int, status);
    QFETCH(QString, reference);
    MessageItem item = mediaItem(MessageItemType::Voice, own, MessageStatus(status));
    // The empty text in the table means absent, so mediaUrl stays unset.
    if (!reference.isEmpty())
        item.mediaUrl = reference;
    // QTEST takes the expected value straight from the "url" column, so there is no QFETCH for it.
    QTEST(VoiceBubble::of(item).url, "url");
}

void TestMediaBubbleRules::videoReferences_data()
{
    QTest::addColumn<bool>("own");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("thumbnail");
    QTest::addColumn<QString>("videoReference");
    QTest::addColumn<bool>("isLocal");
    QTest::addColumn<QString>("thumbnailReference");

    // A path that looks local is still the server's when it comes from a peer; the thumbnail
    // follows the same rule as the video.
    QTest::newRow("a peer's /tmp thumbnail goes to the server")
        << false << int(MessageStatus::Read) << "/uploads/v.mp4" << "/tmp/t.jpg" << kServer + "/uploads/v.mp4" << false
        << kServer + "/tmp/t.jpg";
    QTest::newRow("relative references likewise")
        << false << int(MessageStatus::Read) << "videos/v.mp4" << "thumbs/a.jpg" << kServer + "/videos/v.mp4" << false
        << kServer + "/thumbs/a.jpg";
    // Both references stay plain paths and isLocal is set, so the player can open the file before
    // it is uploaded.
    QTest::newRow("own unsent video: its files") << true << int(MessageStatus::Sending) << "/home/me/v.mp4"
                                                 << "/home/me/.cache/t.jpg" << "/home/me/v.mp4" << true
                                                 << "/home/me/.cache/t.jpg";
    // The empty thumbnail stays empty and is not turned into the server's root.
    QTest::newRow("a peer's /storage path is the server's")
        << false << int(MessageStatus::Read) << "/storage/v.mp4" << "" << kServer + "/storage/v.mp4" << false << "";
    // An empty reference is the sign that there is nothing to play.
    QTest::newRow("no video: no player") << false << int(MessageStatus::Read) << "" << "" << "" << false << "";
}

void TestMediaBubbleRules::videoReferences()
{
    QFETCH(bool, own);
    QFETCH(int, status);
    QFETCH(QString, video);
    QFETCH(QString, thumbnail);
    QFETCH(QString, videoReference);
    QFETCH(bool, isLocal);
    QFETCH(QString, thumbnailReference);
    MessageItem item = mediaItem(MessageItemType::Video, own, MessageStatus(status));
    if (!video.isEmpty())
        item.mediaUrl = video;
    if (!thumbnail.isEmpty())
        item.thumbnail = thumbnail;
    const VideoBubble bubble = VideoBubble::of(item);
    QCOMPARE(bubble.videoReference, videoReference);
    QCOMPARE(bubble.isLocal, isLocal);
    QCOMPARE(bubble.thumbnailReference, thumbnailReference);
    // Source and reference must be empty together, so a view can test either one for a missing
    // thumbnail.
    QCOMPARE(bubble.thumbnailSource.isEmpty(), thumbnailReference.isEmpty());
    // For a local video the reference is a bare path while the source is its file URL, the form an
    // image item loads.
    if (isLocal)
        QCOMPARE(bubble.thumbnailSource, QUrl::fromLocalFile(thumbnailReference));
}

void TestMediaBubbleRules::playerTimes_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");

    // Minutes have two digits here, where the voice bubble shows "0:00".
    QTest::newRow("zero") << qint64(0) << "00:00";
    // 247900 ms is 247 whole seconds, 4 x 60 + 7; the 900 ms are cut.
    QTest::newRow("04:07") << qint64(247900) << "04:07";
    QTest::newRow("59:59") << qint64((59 * 60 + 59) * 1000) << "59:59";
    // The hour field appears from 3600 s on, so 59:59 above is the longest time without one.
    QTest::newRow("one hour") << qint64(3600000) << "01:00:00";
    QTest::newRow("01:02:03") << qint64((3600 + 2 * 60 + 3) * 1000) << "01:02:03";
}

void TestMediaBubbleRules::playerTimes()
{
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(VideoPlayerViewModel::formatDuration(ms), text);
}

// Only values are computed and no window is opened, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(TestMediaBubbleRules)
#include "tst_media_bubble_rules.moc"
