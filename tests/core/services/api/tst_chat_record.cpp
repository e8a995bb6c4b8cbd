/*
 * Checks how Chat::fromJson turns server JSON into a Chat: the defaults for absent or null keys,
 * the mapping of the type number, the JSON kinds that refuse a record, and the fallback for
 * creation times. Qt Test runs a function such as type() once for each row that type_data() adds,
 * and the columns are fetched by name. A RecordFixture is built before reading, and the expected
 * values assume a fixed current time, a server address for relative avatars and a local zone eight
 * hours ahead of UTC.
 */
#include <QtTest>

#include "core/services/api/chat.h"
#include "core/services/api/record_test_support.h"

using namespace lanmere;
using namespace lanmere::testing;

// Lets ChatType travel as a test data column. The macro belongs at global scope, hence the
// qualified name.
Q_DECLARE_METATYPE(lanmere::ChatType)

namespace {

// An empty result means the record as a whole was refused, not that a single field was missing.
std::optional<Chat> read(const QByteArray &json)
{
    return Chat::fromJson(parsedJson(json));
}

} // namespace

class TestChatRecord : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void emptyObjectGivesDefaults();
    void readsEveryField();
    void type_data();
    void type();
    void wrongKindsFail_data();
    void wrongKindsFail();
    void createdAtIsLenient_data();
    void createdAtIsLenient();
};

void TestChatRecord::emptyObjectGivesDefaults()
{
    RecordFixture f;
    // An explicit null has to count as an absent key: can_send_links stays true here, where
    // reading null as false would break it.
    for (const QByteArray &json : {QByteArray("{}"), QByteArray(R"({"type":null,"can_send_links":null,"my_role":null})")}) {
        const std::optional<Chat> chat = read(json);
        QVERIFY(chat);
        Chat expected;
        // A missing created_at is stamped with the current time, so the expected Chat needs the
        // same stamp. The comparison holds only while the clock stands still between the read and
        // this line.
        expected.createdAt = Timestamp::now();
        QVERIFY(*chat == expected);
        // Comparing against a default-built Chat would still pass if a default changed, so the
        // important ones are pinned by value.
        QCOMPARE(chat->type, ChatType::Private);
        QVERIFY(chat->canSendMessage && chat->canSendMedia && chat->canSendLinks);
        QVERIFY(!chat->canAddMembers && !chat->canPinMessages && !chat->pendingRequest && !chat->joinApproval);
        QCOMPARE(chat->myRole, 0);
        QCOMPARE(shown(chat->createdAt), kNowLocal);
    }
}

void TestChatRecord::readsEveryField()
{
    RecordFixture f;
    // The send, add and pin flags are set against their defaults, so a key that is never read
    // shows up as a failure. The id arrives as a number but is kept as text, and the unknown key
    // must not refuse the record.
    const std::optional<Chat> chat = read(R"({
        "id": 1001, "uuid": "c-1", "type": 2, "name": "读书会", "avatar": "/g.png", "description": "d",
        "member_count": 12, "online_count": 3, "my_role": 3, "pending_request": true, "is_public": true,
        "invite_link": "https://x/i", "username": "books", "target_user_id": "u-9", "emoji_avatar": "📚",
        "nickname_color": "#123456", "premium_type": "vip", "can_send_message": false, "can_send_media": false,
        "can_send_links": false, "can_add_members": true, "can_pin_messages": true, "member_protection": true,
        "join_approval": true, "created_at": "2024-03-01T10:00:00.5Z", "unknown_key": [1]})");
    QVERIFY(chat);
    QCOMPARE(chat->id, QStringLiteral("1001"));
    QCOMPARE(chat->uuid, QStringLiteral("c-1"));
    QCOMPARE(chat->type, ChatType::Group);
    QCOMPARE(shown(chat->name), QStringLiteral("读书会"));
    // Only the path came from the server; the reader puts the server address in front of it.
    QCOMPARE(shown(chat->avatar), QStringLiteral("https://im.example.com/g.png"));
    QCOMPARE(shown(chat->description), QStringLiteral("d"));
    QCOMPARE(chat->memberCount, 12);
    QCOMPARE(chat->onlineCount, 3);
    QCOMPARE(chat->myRole, 3);
    QVERIFY(chat->pendingRequest && chat->isPublic);
    QCOMPARE(shown(chat->inviteLink), QStringLiteral("https://x/i"));
    QCOMPARE(shown(chat->username), QStringLiteral("books"));
    QCOMPARE(shown(chat->targetUserId), QStringLiteral("u-9"));
    QCOMPARE(shown(chat->emojiAvatar), QStringLiteral("📚"));
    QCOMPARE(shown(chat->nicknameColor), QStringLiteral("#123456"));
    QCOMPARE(shown(chat->premiumType), QStringLiteral("vip"));
    QVERIFY(!chat->canSendMessage && !chat->canSendMedia && !chat->canSendLinks);
    QVERIFY(chat->canAddMembers && chat->canPinMessages && chat->memberProtection && chat->joinApproval);
    // 10:00:00.5 in UTC is 18:00:00.500 in the local zone, with the fraction padded to three
    // digits.
    QCOMPARE(shown(chat->createdAt), QStringLiteral("2024-03-01T18:00:00.500"));

    // An empty avatar must stay empty instead of becoming the bare server address.
    QCOMPARE(shown(read(R"({"avatar":""})")->avatar), QString());
}

void TestChatRecord::type_data()
{
    QTest::addColumn<QByteArray>("json");
    // When this is false the record is refused, and the type given in that row is a filler that is
    // not compared.
    QTest::addColumn<bool>("reads");
    QTest::addColumn<ChatType>("type");

    QTest::newRow("absent") << QByteArray("{}") << true << ChatType::Private;
    QTest::newRow("1") << QByteArray(R"({"type":1})") << true << ChatType::Private;
    QTest::newRow("2") << QByteArray(R"({"type":2})") << true << ChatType::Group;
    QTest::newRow("3") << QByteArray(R"({"type":3})") << true << ChatType::Channel;
    // Integers outside 1 to 3 do not refuse the chat; they fall back to Private.
    QTest::newRow("0") << QByteArray(R"({"type":0})") << true << ChatType::Private;
    QTest::newRow("4") << QByteArray(R"({"type":4})") << true << ChatType::Private;
    QTest::newRow("-5") << QByteArray(R"({"type":-5})") << true << ChatType::Private;
    QTest::newRow("99") << QByteArray(R"({"type":99})") << true << ChatType::Private;
    // This is 2^64 - 1, which fits only an unsigned 64-bit integer. It has to take the same
    // fallback as 99 and not fail on its size.
    QTest::newRow("beyond int64") << QByteArray(R"({"type":18446744073709551615})") << true << ChatType::Private;
    // A real that looks like a kind is refused; any other real is a private chat.
    QTest::newRow("2.0") << QByteArray(R"({"type":2.0})") << false << ChatType::Private;
    QTest::newRow("1.0") << QByteArray(R"({"type":1.0})") << false << ChatType::Private;
    // The whole part decides: 3.99 gives 3, which is a kind, so it is refused, while 0.5 gives 0
    // and 4.0 gives 4, which are none.
    QTest::newRow("3.99") << QByteArray(R"({"type":3.99})") << false << ChatType::Private;
    QTest::newRow("4.0") << QByteArray(R"({"type":4.0})") << true << ChatType::Private;
    QTest::newRow("0.5") << QByteArray(R"({"type":0.5})") << true << ChatType::Private;
    // Far too large for an integer type, so it has to be handled without a plain conversion.
    QTest::newRow("1e300") << QByteArray(R"({"type":1e300})") << true << ChatType::Private;
    QTest::newRow("text") << QByteArray(R"({"type":"2"})") << false << ChatType::Private;
    QTest::newRow("boolean") << QByteArray(R"({"type":true})") << false << ChatType::Private;
    QTest::newRow("object") << QByteArray(R"({"type":{}})") << false << ChatType::Private;
}

void TestChatRecord::type()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, reads);
    QFETCH(ChatType, type);

    RecordFixture f;
    const std::optional<Chat> chat = read(json);
    QCOMPARE(chat.has_value(), reads);
    if (chat)
        QCOMPARE(chat->type, type);
}

void TestChatRecord::wrongKindsFail_data()
{
    QTest::addColumn<QByteArray>("json");

    QTest::newRow("uuid number") << QByteArray(R"({"uuid":1})");
    QTest::newRow("name number") << QByteArray(R"({"name":1})");
    QTest::newRow("avatar boolean") << QByteArray(R"({"avatar":false})");
    // Text fields take no numbers, unlike id, which readsEveryField passes as 1001.
    QTest::newRow("target user id number") << QByteArray(R"({"target_user_id":42})");
    QTest::newRow("member count text") << QByteArray(R"({"member_count":"12"})");
    QTest::newRow("online count real") << QByteArray(R"({"online_count":1.5})");
    // A real is refused for an integer field even when it is whole, so 3.0 does not count as 3.
    QTest::newRow("my role real") << QByteArray(R"({"my_role":3.0})");
    QTest::newRow("is public as 1") << QByteArray(R"({"is_public":1})");
    QTest::newRow("can send message as text") << QByteArray(R"({"can_send_message":"true"})");
    QTest::newRow("join approval as list") << QByteArray(R"({"join_approval":[]})");
    QTest::newRow("root list") << QByteArray("[]");
    QTest::newRow("root text") << QByteArray(R"("chat")");
}

void TestChatRecord::wrongKindsFail()
{
    QFETCH(QByteArray, json);
    RecordFixture f;
    // One field of the wrong kind costs the whole record; no partly filled Chat comes back.
    QVERIFY(!read(json));
}

void TestChatRecord::createdAtIsLenient_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("createdAt");

    QTest::newRow("zone") << QByteArray(R"({"created_at":"2024-03-01T10:00:00Z"})") << "2024-03-01T18:00:00.000";
    // The blanks around the text are ignored, and a time without a zone is taken as local, so
    // 18:00 stays 18:00. The microseconds survive.
    QTest::newRow("local with blanks") << QByteArray(R"({"created_at":"  2024-03-01 18:00:00.000001 "})")
                                       << "2024-03-01T18:00:00.000001";
    QTest::newRow("compact") << QByteArray(R"({"created_at":"20240301T1000Z"})") << "2024-03-01T18:00:00.000";
    // Nothing that does not read as a time fails the chat: it gets the current time.
    QTest::newRow("year 1") << QByteArray(R"({"created_at":"0001-01-01T00:00:00Z"})") << kNowLocal;
    QTest::newRow("empty") << QByteArray(R"({"created_at":""})") << kNowLocal;
    QTest::newRow("blank") << QByteArray(R"({"created_at":"   "})") << kNowLocal;
    QTest::newRow("not a time") << QByteArray(R"({"created_at":"yesterday"})") << kNowLocal;
    // February 2024 has 29 days. The date is treated as unreadable and does not roll over into
    // March.
    QTest::newRow("out of range") << QByteArray(R"({"created_at":"2024-02-30T00:00:00Z"})") << kNowLocal;
    // Even a wrong JSON kind is tolerated here, while the same value in a text field such as
    // avatar refuses the chat.
    QTest::newRow("boolean") << QByteArray(R"({"created_at":true})") << kNowLocal;
    QTest::newRow("object") << QByteArray(R"({"created_at":{"t":1}})") << kNowLocal;
    QTest::newRow("null") << QByteArray(R"({"created_at":null})") << kNowLocal;
}

void TestChatRecord::createdAtIsLenient()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, createdAt);

    // Has to exist before the read, because the fallback rows take the current time during it.
    RecordFixture f;
    const std::optional<Chat> chat = read(json);
    QVERIFY(chat);
    QCOMPARE(shown(chat->createdAt), createdAt);
}

// Runs on a core application without a GUI. The moc output is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(TestChatRecord)
#include "tst_chat_record.moc"
