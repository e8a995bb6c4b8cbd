#include <QtTest>

#include <boost/json/object.hpp>

#include "core/services/api/record_test_support.h"
#include "features/contacts/contact_test_support.h"
#include "features/contacts/providers/contact_item.h"
#include "features/contacts/providers/contact_socket_patch.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// The failure mark cannot be mistaken for a contact, because a description starts with "id=".
QString readRow(const QByteArray &json)
{
    const std::optional<ContactItem> item = ContactItem::fromJson(parsedJson(json));
    return item ? describe(*item) : QStringLiteral("<fails>");
}

// The other fields keep their defaults, so a description shows nothing beyond id and name until a
// test sets more.
ContactItem contact(QString id, QString name)
{
    ContactItem c;
    c.id = std::move(id);
    c.name = std::move(name);
    return c;
}

// Three rows: "42" (uuid "u-42", remark "老王"), "7" (uuid "u-7") and "8" (no uuid).
QList<ContactItem> patchTarget()
{
    ContactItem wang = contact(QStringLiteral("42"), QStringLiteral("老王"));
    wang.uuid = QStringLiteral("u-42");
    wang.remark = QStringLiteral("老王");
    wang.avatar = QStringLiteral("https://im.example.com/old.png");
    // Starts online and with a known time, so that going offline changes both and a patch that
    // should leave them alone can be checked.
    wang.isOnline = true;
    // In UTC this is 2023-11-14 22:13:20, the "old" time in the tables below.
    wang.lastSeen = Timestamp::fromMsSinceEpoch(1'700'000'000'000);
    ContactItem amy = contact(QStringLiteral("7"), QStringLiteral("Amy"));
    amy.uuid = QStringLiteral("u-7");
    amy.avatar = QStringLiteral("https://im.example.com/amy.png");
    amy.bio = QStringLiteral("hi");
    return {wang, amy, contact(QStringLiteral("8"), QStringLiteral("Bob"))};
}

// as_object() throws when the JSON is not an object, so the frames in the tables have to be
// objects.
boost::json::object frame(const QByteArray &json)
{
    return parsedJson(json).as_object();
}

} // namespace

class TestContactItem : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and again before each row of a table, so a
    // clock or setting changed by one row does not reach the next.
    void init() { m_fixture = std::make_unique<RecordFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void reads_data();
    void reads();
    void copyWithKeepsIdentity();
    void matchesQuery_data();
    void matchesQuery();
    void userStatusPatch_data();
    void userStatusPatch();
    void userProfilePatch_data();
    void userProfilePatch();

private:
    std::unique_ptr<RecordFixture> m_fixture;
};

// The fields differ in strictness. id, uuid and remark take a number or a bool and keep it as
// text, whereas name, nickname, username and premium_type have to be text or null. A value of the
// wrong kind there refuses the whole contact, not just the field.
void TestContactItem::reads_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("row");

    const QString fails = QStringLiteral("<fails>");
    QTest::newRow("empty object") << QByteArray("{}") << "id= name=";
    QTest::newRow("scalars as text") << QByteArray(R"({"id":42,"uuid":7.5,"remark":true,"name":"Amy"})")
                                     << "id=42 uuid=7.5 name=Amy remark=true";
    QTest::newRow("nickname when no name") << QByteArray(R"({"id":"1","name":null,"nickname":"艾米"})")
                                           << "id=1 name=艾米";
    // The nickname steps in for a missing or null name; an empty name counts as present.
    QTest::newRow("empty name stays") << QByteArray(R"({"id":"1","name":"","nickname":"艾米"})") << "id=1 name=";
    // A numeric nickname would refuse the contact if it were read, as "nickname not text" below
    // shows. Here the name is enough, so it is not looked at.
    QTest::newRow("nickname unread beside a name") << QByteArray(R"({"id":"1","name":"Amy","nickname":5})")
                                                   << "id=1 name=Amy";
    // The relative avatar "a/b.png" comes out with the server's address in front of it.
    QTest::newRow("all texts") << QByteArray(R"({"id":"1","username":"amy","avatar":"a/b.png","phone":"138",)"
                                             R"("bio":"hi","emoji_avatar":"🔥","nickname_color":"#f00","premium_type":"2"})")
                               << "id=1 name= username=amy avatar=https://im.example.com/a/b.png phone=138 bio=hi "
                                  "emoji=🔥 color=#f00 premium=2";
    // No address is put in front of an empty avatar, which would otherwise point at the bare
    // server.
    QTest::newRow("empty avatar stays empty") << QByteArray(R"({"avatar":""})") << "id= name= avatar=";
    QTest::newRow("nulls are absent") << QByteArray(R"({"username":null,"is_online":null,"last_seen":null})")
                                      << "id= name=";
    QTest::newRow("online and last seen") << QByteArray(R"({"is_online":true,"last_seen":"2026-03-01T08:00:00Z"})")
                                          << "id= name= online lastSeen=2026-03-01T08:00:00.000Z";
    QTest::newRow("name not text") << QByteArray(R"({"name":1})") << fails;
    QTest::newRow("nickname not text") << QByteArray(R"({"nickname":["a"]})") << fails;
    QTest::newRow("username not text") << QByteArray(R"({"username":5})") << fails;
    QTest::newRow("premium type not text") << QByteArray(R"({"premium_type":2})") << fails;
    QTest::newRow("is_online as text") << QByteArray(R"({"is_online":"yes"})") << fails;
    QTest::newRow("last_seen unparsable") << QByteArray(R"({"last_seen":"yesterday"})") << fails;
    // Seconds since 1970 would be a plausible time, but a number is refused: last_seen has to be
    // text that parses as a date.
    QTest::newRow("last_seen as number") << QByteArray(R"({"last_seen":1700000000})") << fails;
    QTest::newRow("not an object") << QByteArray(R"([1])") << fails;
}

void TestContactItem::reads()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, row);
    QCOMPARE(readRow(json), row);
}

void TestContactItem::copyWithKeepsIdentity()
{
    ContactItem c = contact(QStringLiteral("1"), QStringLiteral("Amy"));
    c.uuid = QStringLiteral("u-1");
    c.phone = QStringLiteral("138");
    c.remark = QStringLiteral("同事");
    c.bio = QStringLiteral("hi");

    // No field is given, so each one keeps its old value.
    const ContactItem unchanged = c.copyWith({});
    QCOMPARE(describe(unchanged), describe(c));

    // A field left out of the braces keeps its value, while one that is given replaces it even
    // when empty. So the remark 同事 becomes "remark=", and phone and bio stay. The designators have
    // to follow the order in which the fields are declared.
    const ContactItem changed = c.copyWith({.name = QStringLiteral("A"), .remark = QString(), .isOnline = true});
    QCOMPARE(describe(changed), QStringLiteral("id=1 uuid=u-1 name=A remark= phone=138 bio=hi online"));
}

void TestContactItem::matchesQuery_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("matches");

    QTest::newRow("empty") << QString() << true;
    QTest::newRow("blank") << QStringLiteral(" \t ") << true;
    // Trimmed and lowercased to "lic", which is found inside "alice".
    QTest::newRow("capitals with blanks") << QStringLiteral("  LIC ") << true;
    // Becomes "丽 ali", which spans the end of the name and the start of the username. It matches
    // because the fields are joined by one space.
    QTest::newRow("across the joining space") << QStringLiteral("丽 ALI") << true;
    QTest::newRow("phone") << QStringLiteral("1380") << true;
    QTest::newRow("chinese characters") << QStringLiteral("丽") << true;
    QTest::newRow("two blanks do not join") << QStringLiteral("alice  ali") << false;
    QTest::newRow("absent field") << QStringLiteral("bio") << false;
}

void TestContactItem::matchesQuery()
{
    QFETCH(QString, query);
    QFETCH(bool, matches);

    // The outer blanks and the capitals are there to be removed: this name enters the search text
    // as "alice 丽".
    ContactItem c = contact(QStringLiteral("1"), QStringLiteral("  Alice 丽 "));
    c.username = QStringLiteral("ALIce_w");
    c.phone = QStringLiteral("13800");
    c.remark = QStringLiteral("   "); // blank: left out, no double space
    // Checked ahead of the query, so a wrong search text is reported as such and not as a wrong
    // match.
    QCOMPARE(c.searchText(), QStringLiteral("alice 丽 alice_w 13800"));
    QCOMPARE(c.matchesQuery(query), matches);
}

void TestContactItem::userStatusPatch_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QStringList>("rows"); // <none> when the frame changes nothing

    // The time on the fixture's clock, which a contact that goes offline receives as its last seen
    // time.
    const QString now = QStringLiteral("2026-03-01T08:00:00.000Z");
    const QString old = QStringLiteral("2023-11-14T22:13:20.000Z");
    const QStringList none{QStringLiteral("<none>")};
    const QString amy = QStringLiteral("id=7 uuid=u-7 name=Amy avatar=https://im.example.com/amy.png bio=hi");
    const QString bob = QStringLiteral("id=8 name=Bob");
    // Leaves out the online mark and the last seen time, which the rows below append because they
    // differ from case to case.
    const QString wang = QStringLiteral("id=42 uuid=u-42 name=老王 remark=老王 avatar=https://im.example.com/old.png");

    // The numeric 42 finds the contact whose id is the text "42". Going offline removes the online
    // mark and replaces the old time with now.
    QTest::newRow("offline by numeric id") << QByteArray(R"({"user_id":42,"is_online":false})")
                                           << QStringList{wang + " lastSeen=" + now, amy, bob};
    QTest::newRow("online keeps last seen") << QByteArray(R"({"user_id":"42","is_online":true})")
                                            << QStringList{wang + " online lastSeen=" + old, amy, bob};
    // The user id is compared with the uuid as well as the id. A null is_online counts as false,
    // so Amy gets a last seen time although she had none before.
    QTest::newRow("by uuid, null is offline") << QByteArray(R"({"user_id":"u-7","is_online":null})")
                                              << QStringList{wang + " online lastSeen=" + old, amy + " lastSeen=" + now, bob};
    // An unknown user is not the same as an unusable frame: the list comes back with its rows
    // unchanged, while the frames below give no list at all.
    QTest::newRow("no match keeps all") << QByteArray(R"({"user_id":"9","is_online":true})")
                                        << QStringList{wang + " online lastSeen=" + old, amy, bob};
    QTest::newRow("without user id") << QByteArray(R"({"is_online":false})") << none;
    QTest::newRow("null user id") << QByteArray(R"({"user_id":null,"is_online":false})") << none;
    QTest::newRow("is_online not a bool") << QByteArray(R"({"user_id":42,"is_online":"no"})") << none;
}

void TestContactItem::userStatusPatch()
{
    QFETCH(QByteArray, frame);
    QFETCH(QStringList, rows);
    // The local variable from QFETCH hides the helper of the same name, so the helper is called
    // with a leading "::".
    const auto patched = ContactSocketPatch::userStatus(patchTarget(), ::frame(frame),
                                                        Timestamp::fromSchedulerTime(m_fixture->clock.now()));
    // The missing result is turned into a list of one line, so both outcomes go through one
    // comparison.
    QCOMPARE(patched ? describe(*patched) : QStringList{QStringLiteral("<none>")}, rows);
}

void TestContactItem::userProfilePatch_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("first"); // row "42" afterwards, <none> when nothing changed
    QTest::addColumn<QString>("second"); // row "7" afterwards

    // A profile frame does not touch the online state, so this ending stays the same in each
    // expected row of the first contact.
    const QString old = QStringLiteral(" online lastSeen=2023-11-14T22:13:20.000Z");
    const QString wang = QStringLiteral("id=42 uuid=u-42 name=老王 remark=老王 avatar=https://im.example.com/old.png")
        + old;
    const QString amy = QStringLiteral("id=7 uuid=u-7 name=Amy avatar=https://im.example.com/amy.png bio=hi");

    // This contact has a remark, so the nickname "Wang" does not replace its name. The avatar and
    // the bio of the same frame still apply.
    QTest::newRow("a remark keeps the name") << QByteArray(R"({"user_id":42,"nickname":"Wang","avatar":"n.png","bio":"new"})")
                                             << "id=42 uuid=u-42 name=老王 remark=老王 avatar=https://im.example.com/n.png bio=new"
                                                    + old
                                             << amy;
    QTest::newRow("nickname renames") << QByteArray(R"({"user_id":"u-7","nickname":"Amy W","name":"x"})") << wang
                                      << "id=7 uuid=u-7 name=Amy W avatar=https://im.example.com/amy.png bio=hi";
    QTest::newRow("name when no nickname") << QByteArray(R"({"user_id":"7","name":"A2"})") << wang
                                           << "id=7 uuid=u-7 name=A2 avatar=https://im.example.com/amy.png bio=hi";
    // The empty nickname counts as given, so the name "A2" is not used in its place, and being
    // empty it does not rename the contact either.
    QTest::newRow("empty nickname keeps the name") << QByteArray(R"({"user_id":"7","nickname":"","name":"A2"})")
                                                   << wang << amy;
    // Empty text replaces the avatar, whereas the null avatar in the next case leaves the old one.
    QTest::newRow("empty avatar clears it") << QByteArray(R"({"user_id":"7","avatar":""})") << wang
                                            << "id=7 uuid=u-7 name=Amy avatar= bio=hi";
    // A numeric premium_type becomes the text "3" here, although the same kind of value refuses a
    // contact read from JSON.
    QTest::newRow("other fields as text") << QByteArray(R"({"user_id":"7","username":"amy","nickname_color":"#0f0",)"
                                                        R"("emoji_avatar":"⭐","premium_type":3,"avatar":null})")
                                          << wang
                                          << "id=7 uuid=u-7 name=Amy username=amy avatar=https://im.example.com/amy.png "
                                             "bio=hi emoji=⭐ color=#0f0 premium=3";
    QTest::newRow("without user id") << QByteArray(R"({"nickname":"x"})") << "<none>" << QString();
}

void TestContactItem::userProfilePatch()
{
    QFETCH(QByteArray, frame);
    QFETCH(QString, first);
    QFETCH(QString, second);
    const auto patched = ContactSocketPatch::userProfile(patchTarget(), ::frame(frame));
    if (!patched) {
        QCOMPARE(QStringLiteral("<none>"), first);
        return;
    }
    // Has to come before the at() calls: a failed QCOMPARE leaves the function, so a shorter list
    // is not indexed past its end.
    QCOMPARE(patched->size(), 3);
    QCOMPARE(describe(patched->at(0)), first);
    QCOMPARE(describe(patched->at(1)), second);
    // No frame in the table is meant for Bob, so his row has to come through unchanged each time.
    QCOMPARE(describe(patched->at(2)), QStringLiteral("id=8 name=Bob"));
}

// These tests show no windows, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestContactItem)
#include "tst_contact_item.moc"
