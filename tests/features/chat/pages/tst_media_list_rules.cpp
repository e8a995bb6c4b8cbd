/*
 * Checks the texts, icons and links derived from shared media and search hits against exact
 * expected values. Each _data method fills a table, and Qt Test runs the method of the same name
 * once per row, which fetches its columns by name. The first four tables call the rules directly;
 * rows and searchHits build whole row objects from JSON content, so one changed rule can fail in
 * both places. Dates are judged against the fixed kNow rather than the machine's clock, and both
 * inputs and expected texts are in local time.
 */
#include <QtTest>

#include <boost/json/parse.hpp>

#include "core/utils/civil_time.h"
#include "features/chat/pages/media_list_page/media_list_row.h"
#include "features/chat/pages/media_list_page/media_list_rules.h"
#include "features/chat/pages/search_messages_page/search_hit_row.h"
#include "features/chat/utils/conversation_date_text.h"

using namespace lanmere;

namespace {

// Builds a moment from local calendar fields, with seconds and the last field zero. The
// conversion's result is dereferenced without a test, so the arguments must form a local time that
// can be converted.
Timestamp local(int year, int month, int day, int hour, int minute)
{
    return *Timestamp::fromLocal(CivilTime{year, month, day, hour, minute, 0, 0});
}

// 2026-03-01 15:30, local time.
const Timestamp kNow = local(2026, 3, 1, 15, 30);

// Makes a shared item around the given JSON, which must be an object because as_object() throws
// for any other kind. The creation time is on kNow's day, so the subtitles built from it show only
// "09:05". Pass std::nullopt as sender for an item without one; leaving the argument out gives
// "Amy".
ChatMediaItem itemOf(const char *content, std::int64_t type = 1, std::optional<QString> sender = QStringLiteral("Amy"))
{
    ChatMediaItem item;
    item.id = QStringLiteral("m1");
    item.type = type;
    item.senderName = std::move(sender);
    item.content = boost::json::parse(content).as_object();
    item.createdAt = local(2026, 3, 1, 9, 5);
    return item;
}

} // namespace

// What the profile's media browser and message search derive from a shared item or a hit:
// durations, file icons, links, dates and the rows' texts.
class TestMediaListRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void durations_data();
    void durations();
    void fileIcons_data();
    void fileIcons();
    void links_data();
    void links();
    void dates_data();
    void dates();
    void rows_data();
    void rows();
    void searchHits();
};

void TestMediaListRules::durations_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    // Minutes are written without padding and seconds with two digits, so 5 gives "0:05" and 90
    // gives "1:30".
    QTest::newRow("zero") << qint64(0) << "0:00";
    QTest::newRow("five seconds") << qint64(5) << "0:05";
    QTest::newRow("ninety seconds") << qint64(90) << "1:30";
    QTest::newRow("twelve minutes") << qint64(720) << "12:00";
    // Minutes keep counting past 59: 3725 = 62 × 60 + 5.
    QTest::newRow("past an hour: no hour part") << qint64(3725) << "62:05";
    QTest::newRow("negative reads as none") << qint64(-4) << "0:00";
    // The expected text is that of 9223372036854775 seconds, the 64-bit maximum divided by 1000:
    // 153722867280912 × 60 + 55. A result computed from the full number of seconds would have
    // three more digits in its minutes, so this row pins the upper limit as well as the absence of
    // overflow.
    QTest::newRow("far beyond anything real") << std::numeric_limits<qint64>::max() << "153722867280912:55";
}

void TestMediaListRules::durations()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(media_list::durationText(seconds), text);
}

void TestMediaListRules::fileIcons_data()
{
    // The column holds plain strings, so a marker stands for the absent name and leaves "" free to
    // test a name that is present but empty.
    QTest::addColumn<QString>("name"); // "~": no name
    QTest::addColumn<QString>("icon");
    QTest::newRow("no name") << "~" << "insert_drive_file";
    QTest::newRow("an empty name") << "" << "insert_drive_file";
    QTest::newRow("capital extension") << "Report.PDF" << "picture_as_pdf";
    // Without a dot the whole name is looked up as the extension. That is why "pdf" gets the PDF
    // icon, while "readme" takes the same path, matches no entry and falls back to the general
    // icon.
    QTest::newRow("the whole name is the extension") << "pdf" << "picture_as_pdf";
    // The lookup sees "gz", not "tar.gz", and finds no archive icon for it.
    QTest::newRow("only the last extension counts") << "archive.tar.gz" << "insert_drive_file";
    QTest::newRow("no extension") << "readme" << "insert_drive_file";
    QTest::newRow("docx") << "a.docx" << "article";
    QTest::newRow("xls") << "a.xls" << "table_chart";
    QTest::newRow("pptx") << "a.pptx" << "slideshow";
    QTest::newRow("7z") << "a.7z" << "folder_zip";
    QTest::newRow("aac") << "a.aac" << "audio_file";
    QTest::newRow("m4a has no entry") << "a.m4a" << "insert_drive_file";
    QTest::newRow("mov") << "a.MOV" << "video_file";
    QTest::newRow("jpeg") << "a.jpeg" << "image";
    QTest::newRow("webp has no entry") << "a.webp" << "insert_drive_file";
    QTest::newRow("apk has no entry") << "a.apk" << "insert_drive_file";
    // Nothing follows the last dot, so the extension is empty and the general icon is used.
    QTest::newRow("a trailing dot") << "a." << "insert_drive_file";
}

void TestMediaListRules::fileIcons()
{
    QFETCH(QString, name);
    QFETCH(QString, icon);
    // Turns the marker back into an absent name, so the first two table rows reach the rule as
    // different inputs even though both expect the general icon.
    QCOMPARE(media_list::fileIcon(name == u"~" ? std::nullopt : std::optional<QString>(name)), icon);
}

void TestMediaListRules::links_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("urls");
    QTest::newRow("none") << "no link here" << QStringList();
    QTest::newRow("two in one text") << "see https://a.b/c and http://d.e/f?x=1 too"
                                     << QStringList{"https://a.b/c", "http://d.e/f?x=1"};
    // The scheme is matched by case, so neither spelling here yields a link.
    QTest::newRow("a capital scheme is no link") << "HTTPS://x Http://y" << QStringList();
    // A link runs up to the next white space, so the comma becomes part of it. Trimming
    // punctuation in the rule would break this row.
    QTest::newRow("trailing punctuation kept") << "look: https://a.b/c, then" << QStringList{"https://a.b/c,"};
    QTest::newRow("up to a line break") << "https://a.b/c\nnext" << QStringList{"https://a.b/c"};
    // No word boundary is needed before the scheme: the match starts at the "h" of "https" and
    // drops the leading "x".
    QTest::newRow("in the middle of a word") << "xhttps://a.b" << QStringList{"https://a.b"};
    // At least one character other than white space must follow the slashes, otherwise there is no
    // link.
    QTest::newRow("a scheme alone") << "https:// x" << QStringList();
}

void TestMediaListRules::links()
{
    QFETCH(QString, text);
    QFETCH(QStringList, urls);
    QCOMPARE(media_list::extractUrls(text), urls);
}

void TestMediaListRules::dates_data()
{
    // Each list needs exactly these five numbers in this order, because dates() reads them by
    // index.
    QTest::addColumn<QList<int>>("at"); // local year, month, day, hour, minute
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("dayAndTime");
    QTest::newRow("earlier today") << QList<int>{2026, 3, 1, 7, 4} << "07:04" << "07:04";
    QTest::newRow("just after midnight") << QList<int>{2026, 3, 1, 0, 0} << "00:00" << "00:00";
    // The calendar day decides, not the hours passed: this moment is under 16 hours before kNow,
    // yet it already shows the date.
    QTest::newRow("yesterday") << QList<int>{2026, 2, 28, 23, 59} << "02-28" << "02-28 23:59";
    // Lies after kNow. A future day in the same year is written like a past one.
    QTest::newRow("later this year") << QList<int>{2026, 12, 31, 8, 0} << "12-31" << "12-31 08:00";
    // Exactly one year before kNow. Once the year differs, the full date is shown and the time is
    // left out even in the DayAndTime form.
    QTest::newRow("last year") << QList<int>{2025, 3, 1, 15, 30} << "2025-03-01" << "2025-03-01";
    QTest::newRow("the same day of another year") << QList<int>{2024, 3, 1, 9, 0} << "2024-03-01" << "2024-03-01";
}

void TestMediaListRules::dates()
{
    QFETCH(QList<int>, at);
    const Timestamp when = local(at[0], at[1], at[2], at[3], at[4]);
    QFETCH(QString, day);
    QFETCH(QString, dayAndTime);
    // Both forms are taken from the same moment; they differ only for another day of the current
    // year, where DayAndTime adds the time.
    QCOMPARE(conversation_date::text(when, kNow, conversation_date::ThisYear::Day), day);
    QCOMPARE(conversation_date::text(when, kNow, conversation_date::ThisYear::DayAndTime), dayAndTime);
}

void TestMediaListRules::rows_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("type");
    QTest::addColumn<QString>("voiceTitle");
    QTest::addColumn<QString>("badgeTime");
    QTest::addColumn<QString>("fileTitle");
    QTest::addColumn<QString>("fileSubtitle");
    QTest::addColumn<QStringList>("links");
    // Every text is computed whatever the item's type, so a voice item also has a file title and a
    // file subtitle with their fallbacks. The address inside "voice" does not count as a link, as
    // the empty list shows.
    QTest::newRow("voice without duration") << QByteArray(R"({"voice":{"url":"https://s/v.mp3"}})") << qint64(2)
                                            << "语音消息 0:00" << "" << "未知文件" << "0 B · Amy · 09:05" << QStringList();
    QTest::newRow("voice of 75 s") << QByteArray(R"({"voice":{"url":"https://s/v.mp3","duration":75}})") << qint64(2)
                                   << "语音消息 1:15" << "" << "未知文件" << "0 B · Amy · 09:05" << QStringList();
    // The badge time stays empty when no duration is given, whereas the voice title falls back to
    // "0:00".
    QTest::newRow("video without duration: badge without time")
        << QByteArray(R"({"media":{"url":"https://s/v.mp4","thumbnail":"https://s/t.png"}})") << qint64(3)
        << "语音消息 0:00" << "" << "未知文件" << "0 B · Amy · 09:05" << QStringList();
    QTest::newRow("video of 3725 s") << QByteArray(R"({"media":{"url":"https://s/v.mp4","duration":3725}})") << qint64(3)
                                     << "语音消息 62:05" << "62:05" << "未知文件" << "0 B · Amy · 09:05" << QStringList();
    // The duration of a picture still reaches the voice title as "0:04", but the badge time is
    // filled only for the video type.
    QTest::newRow("a picture's duration is not shown") << QByteArray(R"({"media":{"url":"https://s/p.png","duration":4}})")
                                                       << qint64(1) << "语音消息 0:04" << "" << "未知文件"
                                                       << "0 B · Amy · 09:05" << QStringList();
    QTest::newRow("file of 1024 bytes") << QByteArray(R"({"file":{"name":"a.pdf","url":"https://s/a.pdf","size":1024}})")
                                        << qint64(4) << "语音消息 0:00" << "" << "a.pdf" << "1.0 KB · Amy · 09:05"
                                        << QStringList();
    // One byte below the step to KB: 1023 stays in bytes, while 1024 in the row above becomes "1.0
    // KB" with one decimal.
    QTest::newRow("file of 1023 bytes") << QByteArray(R"({"file":{"name":"b","size":1023}})") << qint64(4)
                                        << "语音消息 0:00" << "" << "b" << "1023 B · Amy · 09:05" << QStringList();
    QTest::newRow("links in the text") << QByteArray(R"({"text":"a https://x.y/1 b https://x.y/2"})") << qint64(1)
                                       << "语音消息 0:00" << "" << "未知文件" << "0 B · Amy · 09:05"
                                       << QStringList{"https://x.y/1", "https://x.y/2"};
}

void TestMediaListRules::rows()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, type);
    // The key is supplied by the caller and must come back unchanged, as the last comparison
    // checks.
    const MediaListRow row = MediaListRow::of(itemOf(content.constData(), type), QStringLiteral("1/0"), kNow);
    QTEST(row.voiceTitle, "voiceTitle");
    QTEST(row.badgeTime, "badgeTime");
    QTEST(row.fileTitle, "fileTitle");
    QTEST(row.fileSubtitle, "fileSubtitle");
    QTEST(row.links, "links");
    // Not a table column, because itemOf gives each of these items the same sender and time.
    QCOMPARE(row.subtitle, "Amy · 09:05");
    QCOMPARE(row.key, "1/0");
}

void TestMediaListRules::searchHits()
{
    SearchMessageItem hit;
    hit.createdAt = local(2026, 1, 2, 3, 4);
    hit.content = boost::json::parse(R"({"text":"你好"})").as_object();
    hit.senderName = QStringLiteral("Bob");
    hit.senderAvatar = QStringLiteral("https://s/a.png");
    SearchHitRow row = SearchHitRow::of(hit, QStringLiteral("0"), kNow);
    QCOMPARE(row.title, "Bob");
    QCOMPARE(row.senderName, "Bob");
    QCOMPARE(row.text, "你好");
    // An earlier day of kNow's year, so the hit shows the date and the time; the 2019 hit below
    // shows only its full date.
    QCOMPARE(row.time, "01-02 03:04");
    QCOMPARE(row.avatar, "https://s/a.png");

    // Without sender and text: "未知用户", an avatar from the empty name, an empty subtitle.
    SearchMessageItem bare;
    bare.createdAt = local(2019, 5, 6, 7, 8);
    row = SearchHitRow::of(bare, QStringLiteral("1"), kNow);
    // The placeholder goes only into the title. The sender name stays empty, so other code can
    // still tell that no name was given.
    QCOMPARE(row.title, "未知用户");
    QCOMPARE(row.senderName, QString());
    QCOMPARE(row.text, QString());
    QCOMPARE(row.avatar, QString());
    QCOMPARE(row.time, "2019-05-06");

    // A sender without a voice url or picture: the row keeps no address to open or play.
    const MediaListRow none = MediaListRow::of(itemOf("{}", 1, std::nullopt), QStringLiteral("1/1"), kNow);
    // The separator stays even when there is no sender name before it.
    QCOMPARE(none.subtitle, " · 09:05");
    QVERIFY(none.picture.isEmpty() && none.mediaUrl.isEmpty() && none.voiceUrl.isEmpty() && none.fileUrl.isEmpty());
}

// The tests only compare values, so a QCoreApplication without a GUI is enough. The include below
// brings in the meta-object code that a Q_OBJECT class declared in a source file needs.
QTEST_GUILESS_MAIN(TestMediaListRules)
#include "tst_media_list_rules.moc"
