/*
 * Pins down how moments, comments and topics are read from JSON, how a moment is written back, and
 * how ages are worded. Each test runs under a stopped clock, a fixed time zone and a known server
 * address, set in init() and undone in cleanup(), so defaults such as "created now" can be
 * compared exactly. Reading has two outcomes that the tables keep apart: a missing or unknown
 * value takes a default, while a value of the wrong JSON kind mostly refuses the whole record.
 */
#include <QtTest>

#include <boost/json/parse.hpp>

#include "core/services/api/api_config.h"
#include "core/utils/json/json_write.h"
#include "features/moments/models/comment.h"
#include "features/moments/models/moment.h"
#include "features/moments/models/topic.h"
#include "support/manual_scheduler.h"
#include "support/zone_scope.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// Relative media addresses are expected to come back with this in front.
const QString kServer = QStringLiteral("https://moments.example");

// An empty result means that fromJson refused the record; text that is not JSON at all makes parse
// throw instead.
std::optional<Moment> read(const char *json)
{
    return Moment::fromJson(boost::json::parse(json));
}

// Compared as text, so that the order of the keys and explicit nulls count too.
QString written(const Moment &moment)
{
    return QString::fromStdString(json::write(boost::json::value(moment.toJson())));
}

} // namespace

class TestMoment : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void leastMomentTakesTheDefaults();
    void readingRules_data();
    void readingRules();
    void wrongKindsFailTheRecord_data();
    void wrongKindsFailTheRecord();
    void writesBackInItsOrder();
    void ages_data();
    void ages();
    void copyWithChangesOnlyWhatItNames();
    void commentAndTopic();

private:
    // While this lives, Timestamp::now() stands still at the time set in init().
    std::unique_ptr<ManualScheduler> m_clock;
    std::unique_ptr<ZoneScope> m_zone;
};

void TestMoment::init()
{
    m_zone = std::make_unique<ZoneScope>("Asia/Shanghai");
    m_clock = std::make_unique<ManualScheduler>();
    // 2024-05-20 12:00 in Shanghai.
    m_clock->setNow(Timestamp::parseIso8601("2024-05-20T12:00:00+08:00")->toSchedulerTime());
    // The server address is static state shared by the tests, so it is cleared before it is set
    // and again in cleanup().
    ApiConfig::resetForTesting();
    ApiConfig::updateServer(kServer);
}

void TestMoment::cleanup()
{
    ApiConfig::resetForTesting();
    // Taken down in the reverse order of init().
    m_clock.reset();
    m_zone.reset();
}

void TestMoment::leastMomentTakesTheDefaults()
{
    // A numeric id is read as text, and the relative media path is completed with the server's
    // address.
    const std::optional<Moment> moment = read(R"({"id":7,"content_type":2,"media_urls":["/uploads/a.jpg"]})");
    QVERIFY(moment);
    QCOMPARE(moment->id, QStringLiteral("7"));
    QCOMPARE(moment->contentType, MomentContentType::image);
    QCOMPARE(moment->mediaUrls, QStringList{ApiConfig::getMediaUrl(QStringLiteral("/uploads/a.jpg"))});
    QVERIFY(moment->mediaUrls.first().startsWith(kServer));
    QCOMPARE(moment->userName, QString());
    QCOMPARE(moment->content, QString());
    QCOMPARE(moment->visibility, MomentVisibility::public_);
    QCOMPARE(moment->status, 1);
    QCOMPARE(moment->likeCount, 0);
    QCOMPARE(moment->commentCount, 0);
    QCOMPARE(moment->shareCount, 0);
    QCOMPARE(moment->isLiked, false);
    QCOMPARE(moment->userAvatar, std::nullopt);
    QCOMPARE(moment->selectedContacts, std::nullopt);
    // A missing date becomes the current time; the two calls agree only because the clock is
    // stopped.
    QCOMPARE(moment->createdAt, Timestamp::now());
    QCOMPARE(moment->timeAgo(), QStringLiteral("刚刚"));
    QCOMPARE(moment->coverUrl(), moment->mediaUrls.first());
}

void TestMoment::readingRules_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("contentType");
    QTest::addColumn<int>("visibility");
    // The marker lets the table tell a missing avatar from an empty one, which is a value of its
    // own.
    QTest::addColumn<QString>("avatar"); // "<absent>" for none

    // A content type given as text is not converted but falls back to plain text. Visibility is
    // stricter: given as text it refuses the record, as the wrongKindsFailTheRecord table shows.
    QTest::newRow("kind as text is text") << R"({"content_type":"2"})" << int(MomentContentType::text)
                                          << int(MomentVisibility::public_) << "<absent>";
    QTest::newRow("kind 3 is video") << R"({"content_type":3})" << int(MomentContentType::video)
                                     << int(MomentVisibility::public_) << "<absent>";
    // Numbers outside the known range take the default, here as for visibility 0 and 5 below.
    QTest::newRow("kind 9 is text") << R"({"content_type":9})" << int(MomentContentType::text)
                                    << int(MomentVisibility::public_) << "<absent>";
    QTest::newRow("visibility 0 is public") << R"({"visibility":0})" << int(MomentContentType::text)
                                            << int(MomentVisibility::public_) << "<absent>";
    QTest::newRow("visibility 5 is public") << R"({"visibility":5})" << int(MomentContentType::text)
                                            << int(MomentVisibility::public_) << "<absent>";
    QTest::newRow("visibility 3 is selected") << R"({"visibility":3})" << int(MomentContentType::text)
                                              << int(MomentVisibility::selected) << "<absent>";
    QTest::newRow("empty avatar stays empty") << R"({"user_avatar":""})" << int(MomentContentType::text)
                                              << int(MomentVisibility::public_) << "";
    QTest::newRow("null avatar is absent") << R"({"user_avatar":null})" << int(MomentContentType::text)
                                           << int(MomentVisibility::public_) << "<absent>";
    QTest::newRow("avatar made absolute") << R"({"user_avatar":"/uploads/me.png"})" << int(MomentContentType::text)
                                          << int(MomentVisibility::public_) << kServer + "/uploads/me.png";
}

void TestMoment::readingRules()
{
    QFETCH(QString, json);
    QFETCH(int, contentType);
    QFETCH(int, visibility);
    QFETCH(QString, avatar);
    const std::optional<Moment> moment = Moment::fromJson(boost::json::parse(json.toStdString()));
    QVERIFY(moment);
    // Enums are compared as int because the table's columns hold them that way.
    QCOMPARE(int(moment->contentType), contentType);
    QCOMPARE(int(moment->visibility), visibility);
    QCOMPARE(moment->userAvatar.value_or(QStringLiteral("<absent>")), avatar);
}

void TestMoment::wrongKindsFailTheRecord_data()
{
    // The rows are all well-formed JSON, so parse succeeds and the refusal comes from fromJson.
    // One wrong element inside a list is enough to lose the whole record.
    QTest::addColumn<QString>("json");
    QTest::newRow("like count as text") << R"({"id":1,"like_count":"3"})";
    QTest::newRow("number among media") << R"({"id":1,"media_urls":["/a.png",4]})";
    QTest::newRow("number among topics") << R"({"id":1,"topics":[1]})";
    QTest::newRow("liked as number") << R"({"id":1,"is_liked":1})";
    QTest::newRow("visibility as text") << R"({"id":1,"visibility":"1"})";
    QTest::newRow("name as number") << R"({"id":1,"user_name":5})";
    // Unlike a missing date, one that cannot be read is not replaced by the current time.
    QTest::newRow("malformed date") << R"({"id":1,"created_at":"yesterday"})";
    QTest::newRow("not an object") << R"([1,2])";
}

void TestMoment::wrongKindsFailTheRecord()
{
    QFETCH(QString, json);
    QCOMPARE(Moment::fromJson(boost::json::parse(json.toStdString())), std::nullopt);
}

void TestMoment::writesBackInItsOrder()
{
    // The absolute address and the empty one both have to survive reading unchanged, with no
    // server put in front.
    const std::optional<Moment> selected = read(
        R"({"id":1,"content":"hi","content_type":2,"media_urls":["https://cdn.example/a.jpg",""],)"
        R"("topics":["#tea"],"visibility":3,"selected_contacts":["5","6"],"like_count":4})");
    QVERIFY(selected);
    // id and like_count were read but are not written, while the missing thumbnail is written as
    // an explicit null.
    QCOMPARE(written(*selected),
             QStringLiteral(R"({"content":"hi","content_type":2,"media_urls":["https://cdn.example/a.jpg",""],)"
                            R"("video_thumbnail":null,"topics":["#tea"],"visibility":3,"selected_contacts":["5","6"]})"));

    const std::optional<Moment> nullContacts = read(R"({"id":2,"selected_contacts":null})");
    QVERIFY(nullContacts);
    QCOMPARE(nullContacts->selectedContacts, std::nullopt);
    // The contacts are the last key, and null is written out rather than the key left off.
    QVERIFY(written(*nullContacts).endsWith(QStringLiteral(R"("visibility":1,"selected_contacts":null})")));
}

void TestMoment::ages_data()
{
    // Moments and comments share the wording up to days. From 7 days on a comment shows its date,
    // while a moment counts weeks until day 29 (29 / 7 = 4) and turns to a date at day 30.
    QTest::addColumn<qint64>("minutesAgo");
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("comment");

    // Now is 2024-05-20 12:00 local.
    QTest::newRow("in the future") << qint64(-5) << "刚刚" << "刚刚";
    QTest::newRow("59 minutes") << qint64(59) << "59分钟前" << "59分钟前";
    QTest::newRow("60 minutes") << qint64(60) << "1小时前" << "1小时前";
    QTest::newRow("24 hours") << qint64(24 * 60) << "1天前" << "1天前";
    QTest::newRow("7 days") << qint64(7 * 24 * 60) << "1周前" << "5月13日";
    // 29 days before 20 May is 21 April in the fixed zone; one more day gives the 20 April of the
    // next row.
    QTest::newRow("29 days") << qint64(29 * 24 * 60) << "4周前" << "4月21日";
    QTest::newRow("30 days") << qint64(30 * 24 * 60) << "4月20日" << "4月20日";
}

void TestMoment::ages()
{
    QFETCH(qint64, minutesAgo);
    QFETCH(QString, moment);
    QFETCH(QString, comment);
    // A negative minutesAgo moves the creation time ahead of now.
    const Timestamp created = Timestamp::now() - std::chrono::minutes(minutesAgo);
    Moment post;
    post.createdAt = created;
    Comment reply;
    reply.createdAt = created;
    QCOMPARE(post.timeAgo(), moment);
    QCOMPARE(reply.timeAgo(), comment);
}

void TestMoment::copyWithChangesOnlyWhatItNames()
{
    std::optional<Moment> liked = read(R"({"id":"m1","user_id":9,"user_name":"Ann","content":"x","content_type":2,)"
                                       R"("media_urls":["/a.png"],"created_at":"2024-05-01T08:00:00Z",)"
                                       R"("like_count":1,"is_liked":true,"comment_count":3,"visibility":2})");
    QVERIFY(liked);
    // false and 0 have to count as changes, not as "left out". Designated initializers must also
    // keep the order in which the fields are declared.
    const Moment unliked = liked->copyWith({.isLiked = false, .likeCount = 0});
    Moment expected = *liked;
    expected.isLiked = false;
    expected.likeCount = 0;
    // Comparing whole records also catches a change in a field that was not named.
    QCOMPARE(unliked, expected);
    QCOMPARE(unliked.createdAt, liked->createdAt);
    QCOMPARE(unliked.mediaUrls, liked->mediaUrls);

    const Moment others = liked->copyWith({.commentCount = 4, .visibility = MomentVisibility::private_});
    QCOMPARE(others.commentCount, 4);
    QCOMPARE(others.visibility, MomentVisibility::private_);
    // The likes stay as read, since this second copy is made from the original and not from the
    // unliked one.
    QCOMPARE(others.isLiked, true);
    QCOMPARE(others.likeCount, 1);
}

void TestMoment::commentAndTopic()
{
    // The unknown "extra" key is ignored, whatever its kind.
    const std::optional<Comment> comment = Comment::fromJson(boost::json::parse(
        R"({"id":12,"user_id":5,"user_name":"Bo","user_avatar":"/uploads/b.png","content":"nice","like_count":2,)"
        R"("created_at":"2024-05-20T03:30:00Z","extra":[1]})"));
    QVERIFY(comment);
    QCOMPARE(comment->id, QStringLiteral("12"));
    QCOMPARE(comment->userId, QStringLiteral("5"));
    QCOMPARE(comment->userAvatar, std::optional<QString>(kServer + "/uploads/b.png"));
    QCOMPARE(comment->likeCount, 2);
    // 03:30 UTC is 11:30 in Shanghai, half an hour before the stopped clock.
    QCOMPARE(comment->timeAgo(), QStringLiteral("30分钟前"));
    const std::optional<Comment> bare = Comment::fromJson(boost::json::parse("{}"));
    QVERIFY(bare);
    QCOMPARE(bare->userAvatar, std::nullopt);
    QCOMPARE(bare->createdAt, Timestamp::now());

    const std::optional<Topic> topic =
        Topic::fromJson(boost::json::parse(R"({"id":3,"name":"#tea","post_count":40,"is_hot":true})"));
    QVERIFY(topic);
    QCOMPARE(*topic, (Topic{QStringLiteral("3"), QStringLiteral("#tea"), 40, true}));
    // A count given as text refuses a topic, just as it does a moment.
    QCOMPARE(Topic::fromJson(boost::json::parse(R"({"post_count":"40"})")), std::nullopt);
}

// These are plain value types, so a QCoreApplication without a GUI is enough.
QTEST_GUILESS_MAIN(TestMoment)
#include "tst_moment.moc"
