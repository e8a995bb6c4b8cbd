/*
 * Tests how notification JSON becomes tile data and how that data looks in QML. Pure functions
 * cover age texts and picture addresses; NotificationTile::read then combines keys, defaults, the
 * current time and an accent colour into one tile, and the last test draws seven such tiles. Most
 * tests pass a fixed time, so ages do not depend on the clock. The server address is set once for
 * the whole class, because relative upload paths are made absolute against it.
 */
#include <QtTest>

#include <boost/json/parse.hpp>

#include "core/services/api/api_config.h"
#include "core/theme/app_colors.h"
#include "features/moments/moment_pages_screen.h"
#include "features/moments/pages/moments_page/notifications/notification_tile.h"
#include "support/zone_scope.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// fromRgba keeps the alpha of the value. This colour goes into read() and comes back as the tag
// colour for comment types without one of their own.
const QColor kAccent = QColor::fromRgba(AppColors::accent);

// The parsed value is taken without a check, so this is for literals known to be valid. Texts that
// may fail to parse go straight to the function under test.
Timestamp at(const char *iso)
{
    return *Timestamp::parseIso8601(iso);
}

// Reads a tile at a fixed noon UTC on 15 March 2024, with the server from initTestCase() in
// effect. Malformed JSON makes parse() throw, so inputs must be valid JSON even where their shape
// is unexpected.
NotificationTile tileOf(const char *json, NotificationTile::Kind kind)
{
    return NotificationTile::read(boost::json::parse(json), kind, at("2024-03-15T12:00:00Z"), kAccent);
}

QString iso(const Timestamp &time)
{
    return QString::fromStdString(time.toIso8601Utc());
}

} // namespace

// QtTest calls initTestCase() before the first test and cleanupTestCase() after the last, so the
// server address holds for all of them.
class TestMomentNotificationTiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { ApiConfig::updateServer(QStringLiteral("https://srv.example")); }
    // The address is static state in ApiConfig, so it is put back when the tests are done.
    void cleanupTestCase() { ApiConfig::resetForTesting(); }
    void timesReadAsAges_data();
    void timesReadAsAges();
    void pictureUrlsAreCheckedAndRebased_data();
    void pictureUrlsAreCheckedAndRebased();
    void tilesReadTheirKeysWithDefaults();
    void unexpectedKindsFailNothing();
    void theTilesInBothThemes();
};

void TestMomentNotificationTiles::timesReadAsAges_data()
{
    // Must be the same instant that timesReadAsAges() passes as the current time; otherwise the
    // ages below would no longer match their texts.
    const Timestamp now = at("2024-03-15T12:00:00Z");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("30 s") << iso(now - 30s) << "刚刚";
    // 59 minutes, 23 hours and 6 days each sit just below the point where the next larger unit
    // could take over.
    QTest::newRow("59 min") << iso(now - 59min) << "59分钟前";
    QTest::newRow("23 h") << iso(now - 23h) << "23小时前";
    QTest::newRow("6 d") << iso(now - 6 * 24h) << "6天前";
    // 8 days before 20:00 in Shanghai on 15 March.
    QTest::newRow("8 d") << iso(now - 8 * 24h) << "3-7";
    // A time in the future, as from a server whose clock runs ahead, reads as "just now" and not
    // as a negative age.
    QTest::newRow("10 min ahead") << iso(now + 10min) << "刚刚";
    // Ten days old, so the date is shown, with month and day unpadded. Without a zone the text is
    // read as local time.
    QTest::newRow("no zone is local") << "2024-03-05T08:00:00" << "3-5";
    // Text that is no time is shown as it came, so the tile has something to show and the read
    // does not fail.
    QTest::newRow("not a time") << "x" << "x";
    QTest::newRow("empty") << "" << "";
}

void TestMomentNotificationTiles::timesReadAsAges()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // Holds the local zone for this scope. Dates depend on it: noon UTC is 20:00 in Shanghai, and
    // near midnight another zone could give another day.
    ZoneScope zone;
    QCOMPARE(notificationTimeText(text, at("2024-03-15T12:00:00Z")), shown);
}

void TestMomentNotificationTiles::pictureUrlsAreCheckedAndRebased_data()
{
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<QString>("devPrefix");
    QTest::addColumn<QStringList>("valid");
    QTest::newRow("short and empty drop") << QStringList{"abcd", "", "https://a.b/c.jpg"} << ""
                                          << QStringList{"https://a.b/c.jpg"};
    // Paths with and without the leading slash give the same form, with exactly one slash after
    // the host.
    QTest::newRow("upload paths") << QStringList{"uploads/x.jpg", "/uploads/y.jpg"} << ""
                                  << QStringList{"https://srv/uploads/x.jpg", "https://srv/uploads/y.jpg"};
    // The given development prefix is swapped for the server address, while an address on another
    // host is left alone.
    QTest::newRow("development server") << QStringList{"http://10.0.0.5:8080/uploads/z.jpg", "https://a.b/c.jpg"}
                                        << "http://10.0.0.5:8080"
                                        << QStringList{"https://srv/uploads/z.jpg", "https://a.b/c.jpg"};
    QTest::newRow("no development server set") << QStringList{"http://10.0.0.5:8080/uploads/z.jpg"} << ""
                                               << QStringList{"http://10.0.0.5:8080/uploads/z.jpg"};
}

void TestMomentNotificationTiles::pictureUrlsAreCheckedAndRebased()
{
    QFETCH(QStringList, urls);
    QFETCH(QString, devPrefix);
    QFETCH(QStringList, valid);
    // The server is handed in as an argument here, so these rows do not depend on the one set in
    // initTestCase().
    QCOMPARE(validMediaUrls(urls, QStringLiteral("https://srv"), devPrefix), valid);
}

void TestMomentNotificationTiles::tilesReadTheirKeysWithDefaults()
{
    using Kind = NotificationTile::Kind;
    const NotificationTile bare = tileOf("{}", Kind::moment);
    QCOMPARE(bare.name, QStringLiteral("用户"));
    QCOMPARE(bare.likeCount, QStringLiteral("0"));
    QCOMPARE(bare.commentCount, QStringLiteral("0"));
    QVERIFY(!bare.isPrivate && !bare.showsVideo && bare.thumbnails.isEmpty());
    QCOMPARE(tileOf("{}", Kind::like).name, QString());
    QCOMPARE(tileOf("{}", Kind::comment).name, QString());

    QVERIFY(tileOf(R"({"visibility": 4})", Kind::moment).isPrivate);
    QVERIFY(!tileOf(R"({"visibility": 2})", Kind::moment).isPrivate);

    // A video with an address but no thumbnail still shows its box, just without a picture. The
    // video address must not end up among the picture thumbnails.
    const NotificationTile darkBox = tileOf(R"({"content_type": 3, "media_urls": ["/uploads/v.mp4"]})", Kind::moment);
    QVERIFY(darkBox.showsVideo);
    QVERIFY(darkBox.videoThumbnail.isEmpty());
    QVERIFY(darkBox.thumbnails.isEmpty());
    // Either a media address or a thumbnail is enough for the video box; the bare content type
    // further down is not.
    const NotificationTile thumbnailed = tileOf(R"({"content_type": 3, "video_thumbnail": "/uploads/t.jpg"})", Kind::moment);
    QVERIFY(thumbnailed.showsVideo);
    QVERIFY(thumbnailed.videoThumbnail.toString().startsWith(QStringLiteral("image://media/")));
    QVERIFY(!tileOf(R"({"content_type": 3})", Kind::moment).showsVideo);

    const NotificationTile five = tileOf(R"({"media_urls": ["uploads/1.jpg", "uploads/2.jpg", "uploads/3.jpg",
                                                           "uploads/4.jpg", "uploads/5.jpg"]})", Kind::moment);
    // Five pictures are given and the first three are kept.
    QCOMPARE(five.thumbnails.size(), 3);
    // The real address is percent-encoded inside the image provider's URL, so it is decoded before
    // the search.
    QVERIFY(QUrl::fromPercentEncoding(five.thumbnails.constFirst().toEncoded()).contains(QStringLiteral("https://srv.example/uploads/1.jpg")));

    const NotificationTile comment = tileOf(R"({"type": "received_comment", "user_name": "Ann", "moment_brief": "b"})", Kind::comment);
    QCOMPARE(comment.tagText, QStringLiteral("评论了你的动态"));
    // QColor built from a plain number ignores the alpha bits and is opaque, so six hex digits are
    // enough here.
    QCOMPARE(comment.tagColor, QColor(0x34C759));
    QCOMPARE(comment.brief, QStringLiteral("b"));
    const NotificationTile reply = tileOf(R"({"type": "received_reply"})", Kind::comment);
    QCOMPARE(reply.tagText, QStringLiteral("回复了你"));
    QCOMPARE(reply.tagColor, QColor(0x5856D6));
    // An unknown type gives an empty text with the accent colour rather than a failed read.
    const NotificationTile other = tileOf(R"({"type": "mention"})", Kind::comment);
    QCOMPARE(other.tagText, QString());
    QCOMPARE(other.tagColor, kAccent);

    const NotificationTile avatar = tileOf(R"({"user_avatar": "/uploads/a.png", "user_id": 42})", Kind::like);
    QCOMPARE(avatar.avatarUrl, QStringLiteral("https://srv.example/uploads/a.png"));
    // The id comes as a number and is kept as text, so 42 becomes "42".
    QCOMPARE(avatar.userId, QStringLiteral("42"));
}

// Feeds values of the wrong JSON kind to the reader. Scalars turn into text, objects and lists
// give nothing where text is expected, and no case may throw.
void TestMomentNotificationTiles::unexpectedKindsFailNothing()
{
    using Kind = NotificationTile::Kind;
    QCOMPARE(tileOf(R"({"user_name": 12345})", Kind::like).name, QStringLiteral("12345"));
    QCOMPARE(tileOf(R"({"content": {"a": 1}})", Kind::comment).content, QString());
    QCOMPARE(tileOf(R"({"content": [1, 2]})", Kind::moment).content, QString());
    QVERIFY(tileOf(R"({"media_urls": {"a": "uploads/x.jpg"}})", Kind::moment).thumbnails.isEmpty());
    // Bad entries are dropped one by one: null and the object go, and the one string still gives a
    // thumbnail.
    QVERIFY(tileOf(R"({"media_urls": [null, {"u": 1}, "uploads/x.jpg"]})", Kind::moment).thumbnails.size() == 1);
    // A null counts as a missing key, so the default name applies.
    QCOMPARE(tileOf(R"({"user_name": null})", Kind::moment).name, QStringLiteral("用户"));
    QCOMPARE(tileOf(R"({"like_count": true})", Kind::moment).likeCount, QStringLiteral("true"));
    // Here the whole document is a list and not an object, so there are no keys to find and the
    // fields stay empty.
    QCOMPARE(tileOf(R"([1, 2])", Kind::comment).content, QString());
    // The number becomes the text "5", which is no time, and so it is shown unchanged.
    QCOMPARE(tileOf(R"({"created_at": 5})", Kind::like).timeText, QStringLiteral("5"));
}

void TestMomentNotificationTiles::theTilesInBothThemes()
{
    using Kind = NotificationTile::Kind;
    ZoneScope zone;
    MomentPagesScreen s;
    // One reading of the clock serves for both the JSON times and the reader, so "5 minutes ago"
    // holds however long the page takes to load.
    const Timestamp now = Timestamp::now();
    const QString recent = iso(now - 5min);
    const QStringList pictures = servedPictures(s.screen, 4);
    const auto make = [&](const QString &json, Kind kind) {
        return QVariant::fromValue(NotificationTile::read(boost::json::parse(json.toStdString()), kind, now, kAccent));
    };
    // The order matters: the QML below picks its tiles by index, 0 to 3 in the left column and 4
    // to 6 in the right.
    const QVariantList tiles{
        make(QStringLiteral(R"({"user_name": "Ann", "content": "私密的一条动态，文字很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长，超过三行就会被截断。", "visibility": 4, "like_count": 3, "comment_count": 1, "created_at": "%1", "media_urls": ["%2", "%3", "%4", "%5"]})").arg(recent, pictures.at(0), pictures.at(1), pictures.at(2), pictures.at(3)), Kind::moment),
        make(QStringLiteral(R"({"content": "视频动态", "content_type": 3, "media_urls": ["uploads/v.mp4"], "created_at": "2020-01-02T03:04:05Z"})"), Kind::moment),
        make(QStringLiteral(R"({"user_name": "Bo", "moment_brief": "我的动态摘要", "created_at": "%1"})").arg(recent), Kind::like),
        make(QStringLiteral(R"({"created_at": "x"})"), Kind::like),
        make(QStringLiteral(R"({"user_name": "Cy", "type": "received_comment", "content": "说得好", "moment_brief": "被评论的动态", "created_at": "%1"})").arg(recent), Kind::comment),
        make(QStringLiteral(R"({"user_name": "Dee", "type": "received_reply", "content": "回复内容"})"), Kind::comment),
        make(QStringLiteral(R"({"user_name": "Eve", "type": "other"})"), Kind::comment),
    };
    // A tile's parent is the Column and the Column's parent the Rectangle, so parent.parent.tiles
    // reaches the list; another wrapper around a tile would break that. The left column ends at 16
    // + 520 = 536, and the right one starts 16 further on, at 552.
    static const QByteArray qml =
        "import QtQuick\nimport Lanmere.Core\nimport Lanmere.Moments\n"
        "Rectangle {\n    required property var tiles\n    color: Theme.momentPages.pageFill\n"
        "    Column { x: 16; y: 8; width: 520; spacing: 8\n"
        "        NotificationMomentTile { objectName: \"mine\"; width: parent.width; tile: parent.parent.tiles[0]; isMyMoments: true }\n"
        "        NotificationMomentTile { objectName: \"video\"; width: parent.width; tile: parent.parent.tiles[1] }\n"
        "        NotificationLikeTile { objectName: \"like\"; width: parent.width; tile: parent.parent.tiles[2] }\n"
        "        NotificationLikeTile { objectName: \"nameless\"; width: parent.width; tile: parent.parent.tiles[3] } }\n"
        "    Column { x: 552; y: 8; width: 520; spacing: 8\n"
        "        NotificationCommentTile { objectName: \"comment\"; width: parent.width; tile: parent.parent.tiles[4] }\n"
        "        NotificationCommentTile { objectName: \"reply\"; width: parent.width; tile: parent.parent.tiles[5] }\n"
        "        NotificationCommentTile { objectName: \"other\"; width: parent.width; tile: parent.parent.tiles[6] } }\n}\n";
    // The root declares tiles as a required property, so it must be given at creation or the
    // component cannot be created.
    QVERIFY(s.screen.loadQml(qml, {{QStringLiteral("tiles"), tiles}}));
    s.screen.settle();
    // Child names such as "tileName" occur in several tiles, so the search is kept within one. The
    // tile's name must exist, as the found item is used directly.
    const auto inTile = [&](const char *tile, const char *child) {
        return s.screen.find(QString::fromLatin1(tile))->findChild<QQuickItem *>(QString::fromLatin1(child));
    };
    QVERIFY(inTile("mine", "privateTag")->isVisible());
    QVERIFY(inTile("mine", "momentTileMore")->isVisible());
    // The menu button depends on isMyMoments, which only the first tile sets.
    QVERIFY(!inTile("video", "momentTileMore")->isVisible());
    // Four pictures went in and three are drawn, so the limit from the reader reaches the screen.
    QCOMPARE(s.screen.findAll(QStringLiteral("momentTileThumbnail"), s.screen.find(QStringLiteral("mine"))).size(), 3);
    QVERIFY(inTile("video", "momentTileVideo")->isVisible());
    QVERIFY(s.screen.findText(QStringLiteral("视频")));
    QCOMPARE(inTile("nameless", "tileName")->property("text").toString(), QString());
    QCOMPARE(inTile("nameless", "tileTime")->property("text").toString(), QStringLiteral("x"));
    QCOMPARE(inTile("like", "tileTime")->property("text").toString(), QStringLiteral("5分钟前"));
    QQuickItem *tag = inTile("other", "commentTag");
    // The tag stays visible for a type without a tag text and takes the accent colour passed to
    // read().
    QVERIFY(tag->isVisible());
    QCOMPARE(tag->property("color").value<QColor>(), kAccent);
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("moment_notification_tiles"));
}

QTEST_MAIN(TestMomentNotificationTiles)
#include "tst_moment_notification_tiles.moc"
