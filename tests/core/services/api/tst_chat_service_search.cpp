/*
 * Checks how search hits, shared media and media counts are read from JSON, first on literals and
 * then through the chat service's requests. The getters of a media item look in a part of its
 * content, such as "media", "voice" or "file", and fall back to top-level fields under rules that
 * the rows spell out. The records reject fields of the wrong kind but fill in missing ones. The
 * last test joins both sides: it checks the paths and queries sent, and what a caller gets for a
 * good, an unreadable, a refused and an empty answer.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "core/services/api/chat_service_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

// "-" for absent; "S" stands for the server URL.
QString shown(const std::optional<QString> &value)
{
    return value ? *value : QStringLiteral("-");
}

// Absent becomes -1, a value that no row uses as real data. The result is a qint64 because
// QCOMPARE wants the same type on both sides, and std::int64_t can be a different one on some
// platforms.
qint64 shown(const std::optional<std::int64_t> &value)
{
    return value.value_or(-1);
}

} // namespace

// The first two tests work on JSON literals and make no request; the last one goes through the
// service and the backend.
class TestChatServiceSearch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void mediaItemGetters_data();
    void mediaItemGetters();
    void recordsReadStrictly_data();
    void recordsReadStrictly();
    void operationsAskAndRead();
};

// One row gives a content and what all eight getters make of it, so it also shows which getters
// must stay empty. The URL columns use "S" because the backend's address is not known until the
// test runs.
void TestChatServiceSearch::mediaItemGetters_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("mediaUrl");
    QTest::addColumn<QString>("thumbnailUrl");
    QTest::addColumn<QString>("voiceUrl");
    QTest::addColumn<QString>("fileUrl");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<qint64>("fileSize");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<QString>("text");
    // Without a media URL the thumbnail stands in for it, so an item has something to show.
    QTest::newRow("media thumbnail only") << QByteArray(R"({"media":{"thumbnail":"/t.png"}})") << "S/t.png" << "S/t.png"
                                          << "-" << "-" << "-" << qint64(-1) << qint64(-1) << "-";
    // The media part is there but names no URLs, so the top-level ones are used. With no voice or
    // file part either, those two getters take the top-level URL as well.
    QTest::newRow("media without urls, top-level url")
        << QByteArray(R"({"media":{"width":3,"duration":4},"url":"/u.png","thumbnail":"/ut.png"})") << "S/u.png"
        << "S/ut.png" << "S/u.png" << "S/u.png" << "-" << qint64(-1) << qint64(4) << "-";
    // A complete URL is left as it is; just the relative one gets the server in front.
    QTest::newRow("media url and thumbnail") << QByteArray(R"({"media":{"url":"https://cdn.example.org/a.mp4","thumbnail":"/t"}})")
                                             << "https://cdn.example.org/a.mp4" << "S/t" << "-" << "-" << "-" << qint64(-1)
                                             << qint64(-1) << "-";
    // The file part's 10 wins over the top-level 99.
    QTest::newRow("file with filename") << QByteArray(R"({"file":{"filename":"a.pdf","url":"/f.pdf","size":10},"size":99})")
                                        << "-" << "-" << "-" << "S/f.pdf" << "a.pdf" << qint64(10) << qint64(-1) << "-";
    QTest::newRow("file name before filename") << QByteArray(R"({"file":{"name":"b.doc","filename":"x"}})") << "-" << "-"
                                               << "-" << "-" << "b.doc" << qint64(-1) << qint64(-1) << "-";
    // Once there is a file part, its missing size is not looked up at the top level: the 5 is
    // ignored and the size is absent.
    QTest::newRow("file part without size") << QByteArray(R"({"file":{"name":"x"},"size":5,"filename":"y"})") << "-" << "-"
                                            << "-" << "-" << "x" << qint64(-1) << qint64(-1) << "-";
    // With no parts at all everything comes from the top level, and the one URL serves for all
    // four URL getters.
    QTest::newRow("flat layout") << QByteArray(R"({"url":"/v.mp3","duration":5,"size":7,"filename":"v.mp3","text":"听"})")
                                 << "S/v.mp3" << "S/v.mp3" << "S/v.mp3" << "S/v.mp3" << "v.mp3" << qint64(7) << qint64(5)
                                 << "听";
    // The voice part's 9 comes before the 2 of the media part and the top-level 1.
    QTest::newRow("voice part") << QByteArray(R"({"voice":{"url":"/v.m4a","duration":9},"media":{"duration":2},"duration":1})")
                                << "-" << "-" << "S/v.m4a" << "-" << "-" << qint64(-1) << qint64(9) << "-";
    // As with the file size, a voice part without a duration hides the top-level 1.
    QTest::newRow("voice part without duration") << QByteArray(R"({"voice":{"url":"/v"},"duration":1})") << "-" << "-"
                                                 << "S/v" << "-" << "-" << qint64(-1) << qint64(-1) << "-";
    // A URL of the wrong kind is not the same as a missing one: the thumbnail doesn't stand in for
    // it here. The size "7" is text and is not converted.
    QTest::newRow("url of the wrong kind") << QByteArray(R"({"media":{"url":5,"thumbnail":"/t"},"size":"7"})") << "-"
                                           << "S/t" << "-" << "-" << "-" << qint64(-1) << qint64(-1) << "-";
    // A "media" that is no object still blocks the fallback for the two media getters, while voice
    // and file use the top-level URL as before.
    QTest::newRow("part of the wrong kind") << QByteArray(R"({"media":"x","url":"/u","text":"t"})") << "-" << "-"
                                            << "S/u" << "S/u" << "-" << qint64(-1) << qint64(-1) << "t";
    QTest::newRow("empty") << QByteArray("{}") << "-" << "-" << "-" << "-" << "-" << qint64(-1) << qint64(-1) << "-";
}

void TestChatServiceSearch::mediaItemGetters()
{
    QFETCH(QByteArray, content);
    ChatServiceFixture f;
    // The item is not handed an address, yet its relative URLs must come out with this one in
    // front, so the fixture has to be set up before the getters are called.
    const QString server = f.backend.baseUrl();
    // Swaps the leading "S" for the address: "S/t.png" becomes the base URL followed by "/t.png".
    // Other values, "-" among them, pass unchanged.
    const auto expected = [&](QString value) { return value.startsWith("S/") ? server + value.mid(1) : value; };
    ChatMediaItem item;
    item.content = bj::parse(content.toStdString()).as_object();

    QFETCH(QString, mediaUrl);
    QFETCH(QString, thumbnailUrl);
    QFETCH(QString, voiceUrl);
    QFETCH(QString, fileUrl);
    QFETCH(QString, fileName);
    QFETCH(qint64, fileSize);
    QFETCH(qint64, duration);
    QFETCH(QString, text);
    QCOMPARE(shown(item.mediaUrl()), expected(mediaUrl));
    QCOMPARE(shown(item.thumbnailUrl()), expected(thumbnailUrl));
    QCOMPARE(shown(item.voiceUrl()), expected(voiceUrl));
    QCOMPARE(shown(item.fileUrl()), expected(fileUrl));
    QCOMPARE(shown(item.fileName()), fileName);
    QCOMPARE(shown(item.fileSize()), fileSize);
    QCOMPARE(shown(item.duration()), duration);
    QCOMPARE(shown(item.text()), text);
}

// "kind" names the reader to use and "reads" says whether it must accept the JSON. In the rows
// that fail, a single field of the wrong kind is enough to reject the whole record.
void TestChatServiceSearch::recordsReadStrictly_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("reads");
    // An id may be a number and is turned into text, but the "chat_id" in a later row may not.
    QTest::newRow("search: hit without content") << QByteArray("search")
                                                 << QByteArray(R"({"list":[{"id":5,"sender_avatar":""}],"total":1})") << true;
    QTest::newRow("search: total as text") << QByteArray("search") << QByteArray(R"({"list":[],"total":"1"})") << false;
    QTest::newRow("search: chat id a number") << QByteArray("search") << QByteArray(R"({"list":[{"chat_id":3}]})") << false;
    QTest::newRow("search: content a list") << QByteArray("search") << QByteArray(R"({"list":[{"content":[]}]})") << false;
    QTest::newRow("search: bad time") << QByteArray("search") << QByteArray(R"({"list":[{"created_at":"soon"}]})") << false;
    QTest::newRow("search: element no object") << QByteArray("search") << QByteArray(R"({"list":[1]})") << false;
    QTest::newRow("media: no list") << QByteArray("media") << QByteArray(R"({"page":1,"limit":20})") << true;
    QTest::newRow("media: page as text") << QByteArray("media") << QByteArray(R"({"page":"1"})") << false;
    QTest::newRow("media: sender id a number") << QByteArray("media") << QByteArray(R"({"list":[{"sender_id":1}]})") << false;
    // The avatar is exempt from the strict reading: an object there is accepted, while a number as
    // "sender_id" fails.
    QTest::newRow("media: any avatar") << QByteArray("media") << QByteArray(R"({"list":[{"sender_avatar":{}}]})") << true;
    QTest::newRow("counts: only media") << QByteArray("counts") << QByteArray(R"({"media":3})") << true;
    // Counts must be whole numbers; 1.5 is refused and not cut to 1.
    QTest::newRow("counts: real") << QByteArray("counts") << QByteArray(R"({"link":1.5})") << false;
}

void TestChatServiceSearch::recordsReadStrictly()
{
    QFETCH(QByteArray, kind);
    QFETCH(QByteArray, json);
    QFETCH(bool, reads);
    ChatServiceFixture f;
    const bj::value value = bj::parse(json.toStdString());
    if (kind == "search") {
        const auto result = SearchMessageResult::fromJson(value);
        QCOMPARE(result.has_value(), reads);
        // These checks are written for the one search row that reads. Another such row would have
        // to carry the same hit, since the first element is taken without asking whether the list
        // has one.
        if (reads) {
            const SearchMessageItem &hit = result->list.at(0);
            QCOMPARE(hit.id, QStringLiteral("5"));
            QVERIFY(hit.content.empty());
            QCOMPARE(hit.text(), QString());
            // A hit without a type counts as type 1.
            QCOMPARE(hit.type, 1);
            QVERIFY(!hit.senderAvatar); // an empty reference is none
        }
    } else if (kind == "media") {
        const auto result = ChatMediaResult::fromJson(value);
        QCOMPARE(result.has_value(), reads);
        if (reads)
            QCOMPARE(result->total, 0);
    } else {
        const auto counts = ChatMediaCounts::fromJson(value);
        QCOMPARE(counts.has_value(), reads);
        if (reads) {
            // Counts that are missing read as 0, so {"media":3} gives 3, 0, 0, 0. The values
            // belong to the single row that reads.
            QCOMPARE((QList<qint64>{counts->media, counts->file, counts->link, counts->voice}),
                     (QList<qint64>{3, 0, 0, 0}));
        }
    }
}

void TestChatServiceSearch::operationsAskAndRead()
{
    ChatServiceFixture f;
    // The slash of the chat id "a/b" is encoded, so the id remains one segment of the path.
    const QString searchPath = QStringLiteral("/api/v1/chat/a%2Fb/search");
    f.backend.setRoute("GET", searchPath,
                       QList<FakeReply>{FakeReply::envelope(0, "found",
                                                            bj::object{{"list", {{{"id", "m1"},
                                                                                  {"sender_avatar", "/a.png"},
                                                                                  {"content", {{"text", "你好"}}}}}}}),
                                        FakeReply::envelope(0, "ok", bj::array{})});
    // The second reply pairs a refusal with a total that could not be read. Were its data looked
    // at, the result would be -1 and not the server's 3.
    f.backend.setRoute("GET", "/api/v1/message/media",
                       QList<FakeReply>{FakeReply::envelope(0, "ok", bj::object{{"list", bj::array{{{"id", 9}}}}, {"total", 41}}),
                                        FakeReply::envelope(3, "无权查看", bj::object{{"total", "x"}})});
    f.backend.setRoute("GET", "/api/v1/message/media/count", FakeReply::envelope(0, "ok"));

    const auto found = f.await(f.chat->searchMessages(heap("a/b"), heap("你 好")));
    QCOMPARE(found.message(), QStringLiteral("found"));
    QCOMPARE(found.data()->list.at(0).text(), QStringLiteral("你好"));
    QCOMPARE(*found.data()->list.at(0).senderAvatar, f.backend.baseUrl() + "/a.png");
    QCOMPARE(f.backend.requestsTo(searchPath).at(0).queryValue("keyword"), QStringLiteral("你 好"));
    // The next call repeats the same GET, and the REST client refuses a repeated read within its
    // window.
    f.clock.advance(300ms);
    // The second reply is an array where an object is due, so code 0 turns into -1 and no data is
    // handed over.
    const auto unreadable = f.await(f.chat->searchMessages(heap("a/b"), heap("你 好")));
    QCOMPARE(unreadable.code(), -1);
    QCOMPARE(unreadable.message(), QStringLiteral("发生未知错误"));
    QVERIFY(!unreadable.data());

    const auto media = f.await(f.chat->getChatMedia(heap("c1"), heap("file"), 2));
    QCOMPARE(media.data()->total, 41);
    QCOMPARE(media.data()->list.at(0).id, QStringLiteral("9"));
    // The limit of 20 is not passed by the test but added by the call.
    QCOMPARE(f.backend.requestsTo("/api/v1/message/media").at(0).query.query(),
             QStringLiteral("chat_id=c1&type=file&page=2&limit=20"));
    f.clock.advance(300ms);
    // A refusal keeps its code and message; its data is not read.
    const auto refused = f.await(f.chat->getChatMedia(heap("c1"), heap("file"), 2));
    QCOMPARE(refused.code(), 3);
    QCOMPARE(refused.message(), QStringLiteral("无权查看"));
    QVERIFY(!refused.data());

    const auto counts = f.await(f.chat->getChatMediaCounts(heap("c1")));
    QVERIFY(counts.isSuccess());
    // Code 0 without data is a success with nothing in it, so a caller must not take the counts as
    // given after isSuccess().
    QVERIFY(!counts.data());
    QCOMPARE(f.backend.requestsTo("/api/v1/message/media/count").at(0).queryValue("chat_id"), QStringLiteral("c1"));
}

QTEST_GUILESS_MAIN(TestChatServiceSearch)
#include "tst_chat_service_search.moc"
