/*
 * Checks how a chat message is converted between the server's JSON record, the item the chat works
 * with and the stored row. The wire tests build JSON, parse it into a record and turn that into an
 * item from the point of view of a given user, or of no user. The stored tests turn items into
 * rows and rows back into items, including rows whose text is damaged or incomplete. Table tests
 * come in pairs: the method ending in _data fills the rows, and Qt Test runs the method of the
 * same name once for each row.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "core/services/api/message.h"
#include "core/services/api/record_test_support.h"
#include "core/services/storage/models/message_model.h"
#include "features/chat/providers/message_item.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;
namespace bj = boost::json;

// Test tables carry their columns through Qt's meta-type system, which is what these declarations
// make the enums known to. The macro has to stand at global scope, hence the full names here,
// outside any namespace.
Q_DECLARE_METATYPE(lanmere::MessageItemType)
Q_DECLARE_METATYPE(lanmere::MessageStatus)
Q_DECLARE_METATYPE(lanmere::MsgType)
Q_DECLARE_METATYPE(lanmere::MsgStatus)

namespace QTest {
// QCOMPARE calls these overloads to print the two values when a comparison fails. Without them a
// failure would not show the enum's name.
template <>
char *toString(const lanmere::MessageItemType &type)
{
    // The UTF-8 buffer is a temporary that dies with this statement, so the text has to be copied.
    // Qt Test frees the result with delete[], which matches the allocation qstrdup makes.
    return qstrdup(lanmere::messageItemTypeText(type).toUtf8().constData());
}
// Same ownership rule as above: the caller receives a copy of its own and frees it.
template <>
char *toString(const lanmere::MessageStatus &status)
{
    return qstrdup(lanmere::messageStatusText(status).toUtf8().constData());
}
} // namespace QTest

namespace {

// A server message with the given type and content over a few fixed fields.
Message wire(std::int64_t type, const QByteArray &content = R"({"text":"消息"})", const QByteArray &extra = "{}")
{
    // These fields are the base of each server message in the tests. The sender is u1, so a test
    // that passes u1 as the current user looks at its own message.
    bj::object json{{"msg_id", "m1"}, {"chat_id", "c1"}, {"sender_id", "u1"}, {"sender_name", "Alice"},
                    {"type", type},   {"content", parsedJson(content)}};
    // The extra fields are merged last and by key, so they can add to the base or replace a part
    // of it.
    const bj::value more = parsedJson(extra);
    for (const auto &[key, value] : more.as_object())
        json[key] = value;
    // Parsing can fail and then yields no value. That would mean the test's own input is wrong, so
    // the run is aborted rather than continued with an empty message.
    std::optional<Message> message = Message::fromJson(json);
    if (!message)
        qFatal("test message does not read");
    return *message;
}

// Keeps an absent value apart from an empty one in the tables: no value prints as "-", an empty
// string as "".
QString orDash(const std::optional<QString> &value)
{
    return value ? *value : QStringLiteral("-");
}

// Only these four fields are set; the others keep the row's defaults, and a test fills in what it
// needs before converting.
MessageModel storedRow(MsgType type, const QString &content)
{
    MessageModel row;
    row.id = QStringLiteral("m1");
    row.chatId = QStringLiteral("c1");
    row.type = type;
    row.content = content;
    return row;
}

} // namespace

// Covers both directions of the conversion. The slots do not depend on one another, since each
// builds the messages and rows it needs.
class TestMessageItem : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wireTypes_data();
    void wireTypes();
    void wireStatuses_data();
    void wireStatuses();
    void wireKinds_data();
    void wireKinds();
    void wireFieldsAndDirection();
    void namesAndTextForms();
    void storedKindsAndStatusesGoNameForName();
    void storedRowRoundTrip();
    void storedReactions_data();
    void storedReactions();
    void storedLocations_data();
    void storedLocations();
    void storedReply();
};

// Codes without a kind of their own read as text instead of failing. That covers zero, negatives,
// gaps such as 7 and 9, and the neighbours of known codes: 14 follows 13, while 98 and 100
// surround 99.
void TestMessageItem::wireTypes_data()
{
    QTest::addColumn<qint64>("code");
    QTest::addColumn<MessageItemType>("type");
    for (const qint64 code : {qint64(0), qint64(-3), qint64(1), qint64(7), qint64(9), qint64(14), qint64(98), qint64(100)})
        QTest::addRow("%lld", code) << code << MessageItemType::Text;
    QTest::newRow("11") << qint64(11) << MessageItemType::Call;
    QTest::newRow("12") << qint64(12) << MessageItemType::RedPacket;
    QTest::newRow("13") << qint64(13) << MessageItemType::Transfer;
    QTest::newRow("99") << qint64(99) << MessageItemType::System;
}

// The content is the same plain text for each code, so this also shows that calls, red packets,
// transfers and system messages take the text over unchanged.
void TestMessageItem::wireTypes()
{
    QFETCH(qint64, code);
    QFETCH(MessageItemType, type);
    RecordFixture f;
    const MessageItem item = MessageItem::fromApiMessage(wire(code), QStringLiteral("u1"));
    QCOMPARE(item.type, type);
    QCOMPARE(item.content, QStringLiteral("消息"));
}

// Several codes share a status: 0 and 1 are both sent, 3 and 4 both read. Only the read ones set
// isRead; delivered (2) does not.
void TestMessageItem::wireStatuses_data()
{
    QTest::addColumn<qint64>("wireStatus");
    QTest::addColumn<MessageStatus>("status");
    QTest::addColumn<bool>("isRead");
    QTest::newRow("0") << qint64(0) << MessageStatus::Sent << false;
    QTest::newRow("1") << qint64(1) << MessageStatus::Sent << false;
    QTest::newRow("2") << qint64(2) << MessageStatus::Delivered << false;
    QTest::newRow("3") << qint64(3) << MessageStatus::Read << true;
    QTest::newRow("4") << qint64(4) << MessageStatus::Read << true;
}

void TestMessageItem::wireStatuses()
{
    QFETCH(qint64, wireStatus);
    QFETCH(MessageStatus, status);
    QFETCH(bool, isRead);
    RecordFixture f;
    Message message = wire(1);
    // The status is set on the parsed record, so the JSON needs no status field and only the
    // conversion is under test.
    message.status = wireStatus;
    const MessageItem item = MessageItem::fromApiMessage(message, std::nullopt);
    QCOMPARE(item.status, status);
    QCOMPARE(item.isRead, isRead);
}

// Each row gives a type code, the content part and the expected text, media address and thumbnail,
// where "-" means absent. Server paths beginning with a slash come out with the server's address
// in front, so "/a.png" is expected as the server followed by "/a.png".
void TestMessageItem::wireKinds_data()
{
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mediaUrl");
    QTest::addColumn<QString>("thumbnail");
    const QString server = kRecordServer;
    QTest::newRow("image") << qint64(2) << QByteArray(R"({"text":"图","media":{"url":"/a.png","width":4,"size":9}})")
                           << "图" << server + "/a.png" << "";
    // With a media part that names no thumbnail, the thumbnail is empty, as in the row above. With
    // no media part at all, both the address and the thumbnail are absent.
    QTest::newRow("image without media") << qint64(2) << QByteArray(R"({"text":"图"})") << "图" << "-" << "-";
    QTest::newRow("video") << qint64(3) << QByteArray(R"({"media":{"url":"/v.mp4","thumbnail":"/v.jpg","duration":7}})")
                           << "" << server + "/v.mp4" << server + "/v.jpg";
    // A voice message shows its transcript and nothing else: the "t" in the text field is dropped
    // even though there is no transcript to replace it. The text field counts only when the voice
    // part itself is missing, as two rows below.
    QTest::newRow("voice without transcript") << qint64(4) << QByteArray(R"({"text":"t","voice":{"url":"/v.m4a"}})")
                                              << "" << server + "/v.m4a" << "-";
    QTest::newRow("voice with transcript") << qint64(4) << QByteArray(R"({"voice":{"url":"/v","transcript":"你好"}})")
                                           << "你好" << server + "/v" << "-";
    QTest::newRow("voice without a voice part") << qint64(4) << QByteArray(R"({"text":"语音"})") << "语音" << "-" << "-";
    QTest::newRow("file") << qint64(5) << QByteArray(R"({"file":{"url":"/f.pdf","name":"f.pdf","size":3}})") << ""
                          << server + "/f.pdf" << "-";
    // A location's text is its title, then its address, then the fixed word "位置". Empty strings
    // count as missing, so this row falls through both to the fixed word.
    QTest::newRow("location, empty title and address")
        << qint64(6) << QByteArray(R"({"location":{"latitude":1,"longitude":2,"title":"","address":""}})") << "位置" << "-" << "-";
    QTest::newRow("location, address only") << qint64(6) << QByteArray(R"({"location":{"address":"人民路 1 号"}})")
                                            << "人民路 1 号" << "-" << "-";
    QTest::newRow("location, titled") << qint64(6) << QByteArray(R"({"location":{"title":"外滩","address":"中山路"}})")
                                      << "外滩" << "-" << "-";
    QTest::newRow("location without a part") << qint64(6) << QByteArray(R"({"text":"在这"})") << "在这" << "-" << "-";
    // The sticker's address is trimmed first. One under assets/ stays as the content and gives no
    // media address, while the server path further down gives both: the bare path as content and
    // the full address as media.
    QTest::newRow("sticker from the assets") << qint64(8) << QByteArray(R"({"sticker":{"url":"  assets/s/1.png "}})")
                                             << "assets/s/1.png" << "-" << "-";
    // A blank address is empty once trimmed, so the emoji is used instead. With neither, the
    // content is empty rather than an error.
    QTest::newRow("sticker by emoji") << qint64(8) << QByteArray(R"({"sticker":{"url":" ","emoji":"😀"}})") << "😀" << "-"
                                      << "-";
    QTest::newRow("sticker with neither") << qint64(8) << QByteArray(R"({"sticker":{}})") << "" << "-" << "-";
    QTest::newRow("sticker from the server") << qint64(8) << QByteArray(R"({"sticker":{"url":" /s/2.webp"}})")
                                             << "/s/2.webp" << server + "/s/2.webp" << "-";
    // The text is the nickname on the card, and the message's text field when there is no card.
    QTest::newRow("contact card") << qint64(10) << QByteArray(R"({"contact":{"user_id":"u9","nickname":"小明"}})") << "小明"
                                  << "-" << "-";
    QTest::newRow("contact without a card") << qint64(10) << QByteArray(R"({"text":"名片"})") << "名片" << "-" << "-";
}

// No user is given, because the text and the media addresses do not depend on who is looking.
void TestMessageItem::wireKinds()
{
    QFETCH(qint64, code);
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    QFETCH(QString, mediaUrl);
    QFETCH(QString, thumbnail);
    RecordFixture f;
    const MessageItem item = MessageItem::fromApiMessage(wire(code, content), std::nullopt);
    QCOMPARE(item.content, text);
    QCOMPARE(orDash(item.mediaUrl), mediaUrl);
    QCOMPARE(orDash(item.thumbnail), thumbnail);
}

// Uses one message with nearly all optional fields set, so that a field dropped or mixed up in the
// conversion shows. The numbers differ from each other for the same reason.
void TestMessageItem::wireFieldsAndDirection()
{
    RecordFixture f;
    const Message message = wire(3, R"({"media":{"url":"/v","width":640,"height":360,"duration":12,"size":99}})",
                                 R"({"seq":41,"status":2,"is_revoked":true,"revoked_by":"u1","is_edited":true,
                                     "edited_at":"2026-03-01T09:00:00Z","burn_after_read":true,"burn_after_seconds":30,
                                     "sender_premium_type":"gold",
                                     "reply_to":{"msg_id":"m0","sender_id":"u2","sender_name":"Bob","content":"上一条"},
                                     "reactions":[{"emoji":"👍","user_id":"u2","user_name":"Bob","created_at":"2026-03-01T08:30:00Z"}]})");
    // A message is outgoing when its sender, here u1, is the given user. Another user, or no user
    // at all, makes it incoming.
    const MessageItem mine = MessageItem::fromApiMessage(message, QStringLiteral("u1"));
    QVERIFY(mine.isOutgoing);
    QVERIFY(!MessageItem::fromApiMessage(message, QStringLiteral("u2")).isOutgoing);
    QVERIFY(!MessageItem::fromApiMessage(message, std::nullopt).isOutgoing);

    QCOMPARE(mine.id, QStringLiteral("m1"));
    QCOMPARE(mine.seq, 41);
    // Compared as one list, so a swap such as width with height fails too. The inner parentheses
    // keep the commas in the braces from splitting the macro's arguments.
    QCOMPARE((QList<std::optional<qint64>>{mine.mediaWidth, mine.mediaHeight, mine.mediaDuration, mine.mediaSize}),
             (QList<std::optional<qint64>>{640, 360, 12, 99}));
    // A message revoked on the server is marked as deleted in the item; revokedBy keeps who did
    // it.
    QVERIFY(mine.isDeleted && mine.isEdited);
    QCOMPARE(*mine.revokedBy, QStringLiteral("u1"));
    QCOMPARE(*mine.editedAt, *Timestamp::parseIso8601("2026-03-01T09:00:00Z"));
    QCOMPARE(*mine.senderPremiumType, QStringLiteral("gold"));
    QCOMPARE(*mine.replyTo, (chat::ReplyInfo{"m0", "Bob", "上一条"}));
    QCOMPARE(mine.reactions.size(), 1);
    QCOMPARE(mine.reactions[0].emoji, QStringLiteral("👍"));
    QCOMPARE(mine.reactions[0].createdAt, *Timestamp::parseIso8601("2026-03-01T08:30:00Z"));
    // Burn-after-reading is never carried over.
    QVERIFY(!mine.burnAfterRead && mine.burnAfterSeconds == 0 && !mine.burnLocked && !mine.burnCountdownSeconds);
    QVERIFY(!mine.uploadProgress && !mine.fileName && !mine.latitude);
}

// The text form carries the enum's name in front, the plain name does not, and only the plain name
// can be read back.
void TestMessageItem::namesAndTextForms()
{
    QCOMPARE(messageItemTypeText(MessageItemType::RedPacket), QStringLiteral("MessageItemType.redPacket"));
    QCOMPARE(messageItemTypeName(MessageItemType::RedPacket), QStringLiteral("redPacket"));
    QCOMPARE(messageItemTypeName(MessageItemType::Gif), QStringLiteral("gif"));
    QCOMPARE(messageStatusText(MessageStatus::Delivered), QStringLiteral("MessageStatus.delivered"));
    // Goes through the values by number from 0 to Transfer. A kind declared after Transfer would
    // not be covered until this bound is moved.
    for (int i = 0; i <= int(MessageItemType::Transfer); ++i)
        QCOMPARE(messageItemTypeFromName(messageItemTypeName(MessageItemType(i))), MessageItemType(i));
    // Names match by exact case, and an unknown or empty name gives no value instead of a default
    // kind.
    QCOMPARE(messageItemTypeFromName(QStringLiteral("RedPacket")), std::nullopt);
    QCOMPARE(messageItemTypeFromName(QString()), std::nullopt);
}

// The pairs are written out by name, so the test fails if a conversion goes by number and the two
// enums differ in order.
void TestMessageItem::storedKindsAndStatusesGoNameForName()
{
    const QList<std::pair<MessageItemType, MsgType>> kinds{
        {MessageItemType::Text, MsgType::Text},         {MessageItemType::Image, MsgType::Image},
        {MessageItemType::Video, MsgType::Video},       {MessageItemType::Audio, MsgType::Audio},
        {MessageItemType::Voice, MsgType::Voice},       {MessageItemType::File, MsgType::File},
        {MessageItemType::Sticker, MsgType::Sticker},   {MessageItemType::Gif, MsgType::Gif},
        {MessageItemType::Location, MsgType::Location}, {MessageItemType::Contact, MsgType::Contact},
        {MessageItemType::Poll, MsgType::Poll},         {MessageItemType::System, MsgType::System},
        {MessageItemType::Call, MsgType::Call},         {MessageItemType::RedPacket, MsgType::RedPacket},
        {MessageItemType::Transfer, MsgType::Transfer}};
    // Both directions are checked for each pair, since the two conversions could disagree with
    // each other.
    for (const auto &[itemType, storedType] : kinds) {
        MessageItem item;
        item.type = itemType;
        QCOMPARE(item.toMessageModel().type, storedType);
        QCOMPARE(MessageItem::fromMessageModel(storedRow(storedType, {})).type, itemType);
    }
    const QList<std::pair<MessageStatus, MsgStatus>> statuses{
        {MessageStatus::Sending, MsgStatus::Sending}, {MessageStatus::Sent, MsgStatus::Sent},
        {MessageStatus::Delivered, MsgStatus::Delivered}, {MessageStatus::Read, MsgStatus::Read},
        {MessageStatus::Failed, MsgStatus::Failed}};
    for (const auto &[itemStatus, storedStatus] : statuses) {
        MessageItem item;
        item.status = itemStatus;
        QCOMPARE(item.toMessageModel().status, storedStatus);
        MessageModel row = storedRow(MsgType::Text, {});
        row.status = storedStatus;
        QCOMPARE(MessageItem::fromMessageModel(row).status, itemStatus);
    }
}

// Fills an item, stores it and reads it back. What is expected is a copy of the item changed only
// in the fields that storage alters or drops, so any other loss fails the comparison.
void TestMessageItem::storedRowRoundTrip()
{
    RecordFixture f;
    MessageItem item;
    item.id = QStringLiteral("m1");
    item.chatId = QStringLiteral("c1");
    item.senderId = QStringLiteral("u1");
    item.senderName = QStringLiteral("我");
    item.senderAvatar = QStringLiteral("https://im.example.com/a.png");
    item.senderPremiumType = QStringLiteral("gold"); // not stored
    item.type = MessageItemType::Location;
    item.content = QStringLiteral("人民路");
    item.isOutgoing = true;
    item.status = MessageStatus::Sent;
    item.isRead = true;
    // The odd microseconds, here and in the first reaction, must survive: a store that rounded to
    // milliseconds would fail the comparison below.
    item.createdAt = Timestamp::now() + 1234us;
    item.editedAt = Timestamp::now();
    item.isEdited = true;
    item.seq = 8;
    item.latitude = 31.25;
    item.longitude = 121.5;
    item.address = QStringLiteral("人民路");
    item.reactions = {{"👍", "u2", "Bob", Timestamp::now() + 5us}, {"❤️", "u3", "Carol", Timestamp::now()}};
    item.replyTo = chat::ReplyInfo{"m0", "Bob", "上一条"};
    item.burnCountdownSeconds = 5;

    const MessageModel row = item.toMessageModel();
    // A location's coordinates travel inside the content, which replaces the original text. No
    // title was set, so its key is left out rather than written empty.
    QCOMPARE(row.content, QStringLiteral(R"({"latitude":31.25,"longitude":121.5,"address":"人民路"})"));
    QCOMPARE(*row.replyToId, QStringLiteral("m0"));
    QCOMPARE(*row.replyToPreview, QStringLiteral("上一条"));
    QVERIFY(!row.localPath && !row.forwardFrom && !row.burnAfterRead && row.burnAfterSeconds == 0);
    // The row's numeric id is computed from the message id alone.
    QCOMPARE(row.isarId(), fastHash(QStringLiteral("m1")));

    const MessageItem back = MessageItem::fromMessageModel(row);
    MessageItem expected = item;
    expected.content = row.content; // a location keeps its JSON as content
    expected.senderPremiumType.reset();
    expected.replyTo->senderName.clear(); // the reply's sender is not stored
    expected.burnCountdownSeconds.reset();
    QCOMPARE(back, expected);

    // Without reactions or a reply nothing is stored for them; a plain kind keeps its content.
    MessageItem plain = item;
    // The coordinates are still set on this copy, but a text row has no place for them, so they
    // are gone when it is read back.
    plain.type = MessageItemType::Text;
    plain.reactions.clear();
    plain.replyTo.reset();
    // isEdited stays true on this copy. It still reads back as false, because a row marks an edit
    // only by its edit time.
    plain.editedAt.reset();
    const MessageModel plainRow = plain.toMessageModel();
    QCOMPARE(plainRow.content, QStringLiteral("人民路"));
    QVERIFY(!plainRow.reactions && !plainRow.replyToId && !plainRow.replyToPreview);
    QVERIFY(!MessageItem::fromMessageModel(plainRow).isEdited);
    QVERIFY(!MessageItem::fromMessageModel(plainRow).latitude);
}

// The list is taken whole or not at all: one element that is no object, or one value that is no
// text, loses the valid reaction before it as well. Missing keys and nulls are accepted, so the
// row with two bare elements still gives two reactions.
void TestMessageItem::storedReactions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("not JSON") << "👍" << 0;
    QTest::newRow("empty list") << "[]" << 0;
    QTest::newRow("an object") << R"({"emoji":"x"})" << 0;
    QTest::newRow("element no object") << R"([{"emoji":"x"},1])" << 0;
    QTest::newRow("value no text") << R"([{"emoji":"x"},{"emoji":1}])" << 0;
    QTest::newRow("keys missing") << R"([{},{"emoji":null}])" << 2;
    QTest::newRow("bad time") << R"([{"emoji":"x","created_at":"yesterday"}])" << 1;
}

// Damaged reactions must not cost the message itself, so the content is checked in each case.
void TestMessageItem::storedReactions()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    RecordFixture f;
    MessageModel row = storedRow(MsgType::Text, QStringLiteral("hi"));
    row.reactions = text;
    const MessageItem item = MessageItem::fromMessageModel(row);
    QCOMPARE(item.reactions.size(), count);
    // The equality needs a clock that stands still between the conversion and this check. Rows
    // that expect no reactions skip the loop.
    for (const MessageReaction &reaction : item.reactions)
        QCOMPARE(reaction.createdAt, Timestamp::now()); // a missing or bad time reads as now
    QCOMPARE(item.content, QStringLiteral("hi"));
}

// The fields are joined by spaces in a fixed order. Numbers and text are read leniently: the
// longitude "121.25" is taken from a string, and the address 7 becomes the text "7".
void TestMessageItem::storedLocations_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("fields"); // latitude, longitude, title, address; "-" for absent
    QTest::newRow("full") << R"({"latitude":31.5,"longitude":"121.25","title":"外滩","address":7})"
                          << "31.5 121.25 外滩 7";
    // Title and address count only when both coordinates are there, so the title is dropped here
    // while the latitude is kept.
    QTest::newRow("no longitude") << R"({"latitude":31.5,"title":"外滩"})" << "31.5 - - -";
    QTest::newRow("null coordinates") << R"({"latitude":null,"longitude":null})" << "- - - -";
    // An unreadable latitude drops the longitude too, although 1 is valid.
    QTest::newRow("latitude not a number") << R"({"latitude":"north","longitude":1})" << "- - - -";
    QTest::newRow("no title key") << R"({"latitude":1,"longitude":2,"address":"中山路"})" << "1 2 - 中山路";
    QTest::newRow("not JSON") << "在这" << "- - - -";
    QTest::newRow("a list") << "[1,2]" << "- - - -";
}

// The content is kept as stored even when nothing could be read from it, so unreadable text such
// as "在这" is not lost.
void TestMessageItem::storedLocations()
{
    QFETCH(QString, content);
    QFETCH(QString, fields);
    const MessageItem item = MessageItem::fromMessageModel(storedRow(MsgType::Location, content));
    // QString::number keeps six significant digits by default, so coordinates in the table have to
    // be short enough to print unrounded.
    const auto number = [](const std::optional<double> &value) {
        return value ? QString::number(*value) : QStringLiteral("-");
    };
    const QStringList read{number(item.latitude), number(item.longitude), orDash(item.locationTitle), orDash(item.address)};
    QCOMPARE(read.join(u' '), fields);
    QCOMPARE(item.content, content);
    // Only location rows are read for coordinates.
    QVERIFY(!MessageItem::fromMessageModel(storedRow(MsgType::Text, content)).latitude);
}

// The reply id decides whether there is a reply. An empty id means none, even with a preview
// present; an id without a preview gives a reply with empty texts.
void TestMessageItem::storedReply()
{
    MessageModel row = storedRow(MsgType::Text, QStringLiteral("x"));
    row.replyToId = QString();
    row.replyToPreview = QStringLiteral("ignored");
    QVERIFY(!MessageItem::fromMessageModel(row).replyTo);
    row.replyToId = QStringLiteral("m0");
    row.replyToPreview.reset();
    QCOMPARE(*MessageItem::fromMessageModel(row).replyTo, (chat::ReplyInfo{"m0", "", ""}));
}

// Runs without a GUI application, as only data is converted. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestMessageItem)
#include "tst_message_item.moc"
