/*
 * Checks how User reads and writes JSON by passing input through User::fromJson and comparing what
 * toJson gives back. The table rows name just the fields that differ from a default record;
 * defaultsWith expands them to a full record, and readBack produces the actual text or a failure
 * marker. The second test starts from filled User objects instead and sends them through
 * serialized bytes. Both tests create a RecordFixture before reading or writing any record.
 */
#include <QtTest>

#include <boost/json/object.hpp>

#include "core/services/api/record_test_support.h"
#include "core/services/api/user.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// The record as its writer gives it, or "<fails>".
QString readBack(const QByteArray &json)
{
    const std::optional<User> user = User::fromJson(parsedJson(json));
    return user ? jsonText(user->toJson()) : QStringLiteral("<fails>");
}

// The writer's output for a record whose fields are at their defaults but for `changed`.
QString defaultsWith(const QByteArray &changed)
{
    // Plain text fields default to an empty string, optional ones to null, and status to 1.
    boost::json::object out = parsedJson(R"({"id":"","uuid":"","username":"","nickname":"","phone":null,)"
                                         R"("avatar":null,"bio":null,"status":1,"emoji_avatar":null,)"
                                         R"("nickname_color":null,"premium_type":null,"last_seen":null})")
                                  .as_object();
    // A missing or null created_at is expected to read as the current time, unlike last_seen,
    // which stays null.
    out["created_at"] = kNowLocal.toStdString();
    return withChanges(std::move(out), changed);
}

} // namespace

class TestUserRecord : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void reads_data();
    void reads();
    void roundTripKeepsEveryField();
};

void TestUserRecord::reads_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("record"); // the fields that differ from the defaults, or "<fails>"

    const QString fails = QStringLiteral("<fails>");
    // An expected "{}" means no field differs from the defaults, so the next row demands that null
    // reads the same as a missing field.
    QTest::newRow("empty object") << QByteArray("{}") << "{}";
    QTest::newRow("all null") << QByteArray(R"({"id":null,"uuid":null,"status":null,"avatar":null,"created_at":null})")
                              << "{}";
    // Numeric ids are turned into text, while a number in uuid makes the whole record fail further
    // down.
    QTest::newRow("numeric id") << QByteArray(R"({"id":7})") << R"({"id":"7"})";
    QTest::newRow("real id") << QByteArray(R"({"id":7.5})") << R"({"id":"7.5"})";
    QTest::newRow("texts") << QByteArray(R"({"uuid":"u-1","username":"amy","nickname":"艾米","phone":"138","bio":"hi"})")
                           << R"({"uuid":"u-1","username":"amy","nickname":"艾米","phone":"138","bio":"hi"})";
    // An empty avatar must neither become null nor be joined to the server address as the relative
    // path below is.
    QTest::newRow("empty avatar stays empty") << QByteArray(R"({"avatar":""})") << R"({"avatar":""})";
    QTest::newRow("relative avatar") << QByteArray(R"({"avatar":"uploads/a.png"})")
                                     << R"({"avatar":"https://im.example.com/uploads/a.png"})";
    QTest::newRow("identity fields") << QByteArray(R"({"emoji_avatar":"🔥","nickname_color":"#ff0000","premium_type":"gold"})")
                                     << R"({"emoji_avatar":"🔥","nickname_color":"#ff0000","premium_type":"gold"})";
    // Zero has to be kept and not mistaken for a missing status, which would give 1.
    QTest::newRow("status") << QByteArray(R"({"status":0})") << R"({"status":0})";
    // Times: a zone gives that instant in Shanghai time, no zone is local already.
    QTest::newRow("time with Z") << QByteArray(R"({"created_at":"2024-03-01T10:00:00Z"})")
                                 << R"({"created_at":"2024-03-01T18:00:00.000"})";
    QTest::newRow("time without zone") << QByteArray(R"({"created_at":"2024-03-01 18:00:00"})")
                                       << R"({"created_at":"2024-03-01T18:00:00.000"})";
    // 10:00 at +05:30 is 04:30 UTC, and Shanghai is eight hours ahead of that, giving 12:30.
    QTest::newRow("offset") << QByteArray(R"({"created_at":"2024-03-01T10:00:00+05:30"})")
                            << R"({"created_at":"2024-03-01T12:30:00.000"})";
    QTest::newRow("compact") << QByteArray(R"({"created_at":"20240301T100000Z"})")
                             << R"({"created_at":"2024-03-01T18:00:00.000"})";
    // A comma is accepted as the decimal mark, and 25 hundredths are written as 250 milliseconds.
    QTest::newRow("comma fraction") << QByteArray(R"({"created_at":"2024-03-01T10:00:00,25Z"})")
                                    << R"({"created_at":"2024-03-01T18:00:00.250"})";
    // Six digits are written when there are microseconds to keep; the other rows show three.
    QTest::newRow("microseconds") << QByteArray(R"({"last_seen":"2024-03-01T10:00:00.123456Z"})")
                                  << R"({"last_seen":"2024-03-01T18:00:00.123456"})";
    QTest::newRow("date only") << QByteArray(R"({"last_seen":"2024-03-01"})") << R"({"last_seen":"2024-03-01T00:00:00.000"})";

    QTest::newRow("status as text") << QByteArray(R"({"status":"1"})") << fails;
    QTest::newRow("status as real") << QByteArray(R"({"status":1.0})") << fails;
    // This is 2^64 - 1, which fits an unsigned 64-bit number but not a signed one, so it must fail
    // and not wrap to -1.
    QTest::newRow("status beyond int64") << QByteArray(R"({"status":18446744073709551615})") << fails;
    QTest::newRow("uuid as number") << QByteArray(R"({"uuid":5})") << fails;
    QTest::newRow("nickname as list") << QByteArray(R"({"nickname":["a"]})") << fails;
    QTest::newRow("phone as boolean") << QByteArray(R"({"phone":true})") << fails;
    QTest::newRow("avatar as number") << QByteArray(R"({"avatar":1})") << fails;
    QTest::newRow("premium type as object") << QByteArray(R"({"premium_type":{}})") << fails;
    // Null means never set, but an empty string is a malformed time.
    QTest::newRow("empty last seen") << QByteArray(R"({"last_seen":""})") << fails;
    // Month 13 must fail the record and not fall back to the current time as a missing value does.
    QTest::newRow("malformed created at") << QByteArray(R"({"created_at":"2024-13-01T00:00:00Z"})") << fails;
    QTest::newRow("created at as epoch ms") << QByteArray(R"({"created_at":1709287200000})") << fails;
    QTest::newRow("not an object") << QByteArray(R"([{"id":1}])") << fails;
}

void TestUserRecord::reads()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, record);

    RecordFixture f;
    // The failure marker is not JSON, so it is compared as it stands and kept away from
    // defaultsWith, which parses its argument.
    QCOMPARE(readBack(json), record == QStringLiteral("<fails>") ? record : defaultsWith(record.toUtf8()));
}

void TestUserRecord::roundTripKeepsEveryField()
{
    RecordFixture f;
    User full;
    full.id = "42";
    full.uuid = "u-42";
    full.username = "amy";
    // The quotes check escaping alongside non-ASCII text.
    full.nickname = "艾米 \"A\"";
    full.phone = "+86 138";
    // Already absolute, so it must come back unchanged, with %20 neither decoded nor escaped
    // again.
    full.avatar = kRecordServer + "/uploads/a%20b.png?v=2";
    // Set but empty, which has to stay distinct from absent.
    full.bio = "";
    full.status = -3;
    full.lastSeen = Timestamp::fromUsSinceEpoch(1709287200123456);
    // The final microsecond would be lost if times were rounded to milliseconds.
    full.createdAt = Timestamp::fromUsSinceEpoch(1609459200000001);
    full.emojiAvatar = "🔥";
    full.nicknameColor = "#00ff00";
    full.premiumType = "gold";
    User bare;
    bare.id = "1";
    // This instant is 10:00 UTC on 1 March 2024, a whole second, so it covers the three-digit form
    // while full covers six digits.
    bare.createdAt = Timestamp::fromMsSinceEpoch(1709287200000);

    for (const User &user : {full, bare}) {
        // Through the stored text, as the session keeps the signed-in user.
        const std::optional<User> back = User::fromJson(parsedJson(json::writeBytes(user.toJson())));
        QVERIFY(back);
        // Compared as text first, so a mismatch shows both records; the equality check after it
        // also covers differences the writer would not show.
        QCOMPARE(jsonText(back->toJson()), jsonText(user.toJson()));
        QVERIFY(*back == user);
    }
    QCOMPARE(shown(User::fromJson(parsedJson(json::writeBytes(bare.toJson())))->phone), QStringLiteral("<absent>"));
}

QTEST_GUILESS_MAIN(TestUserRecord)
#include "tst_user_record.moc"
