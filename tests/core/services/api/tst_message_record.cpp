/*
 * Checks how a chat message, its content parts and its quoted reply are read from JSON and written
 * back. JSON text is parsed, handed to the fromJson readers, and the result is compared as a
 * record, as displayed text or as rewritten JSON. Three rules are kept apart: absent or null
 * members take defaults, a wrongly typed strict field fails the whole message, and a few lenient
 * fields are converted instead. Tests that read a record create a RecordFixture first, since the
 * expected default times and resolved avatar addresses depend on the clock and server in force.
 */
#include <QtTest>

#include <boost/json/object.hpp>

#include "core/services/api/message.h"
#include "core/services/api/record_test_support.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// The optional is empty when a strict field is wrong, so callers check it before they look inside.
std::optional<Message> readMessage(const QByteArray &json)
{
    return Message::fromJson(parsedJson(json));
}

// A part written and read back through JSON text.
template<class Part>
std::optional<Part> throughText(const Part &part)
{
    // Going through bytes, rather than passing the JSON value straight to the reader, also covers
    // escaping, UTF-8 and number formatting.
    return Part::fromJson(parsedJson(json::writeBytes(part.toJson())));
}

// Fills every part at once so that one round trip covers the whole content. The quotes, newline,
// Chinese text and emoji are there to catch damage on the way through text.
MessageContent fullContent()
{
    MessageContent content;
    content.text = "看这里 \"quoted\"\n";
    // The initialisers are positional: url, thumbnail, width, height, duration, size, mime type. A
    // reordered field in the struct would silently shift these values.
    content.media = MediaInfo{"/uploads/i.jpg", "/uploads/t.jpg", 640, 480, 12000, 123456, "image/jpeg"};
    content.voice = VoiceInfo{"/uploads/v.m4a", 3500, 2048, "你好"};
    content.file = FileInfo{"/uploads/f.pdf", "报告.pdf", 99, "application/pdf"};
    content.location = LocationInfo{31.2304, -121.4737, "外滩", "上海"};
    // The avatar is already absolute because the reader resolves a relative one against the
    // server; a relative value would come back different from what was written.
    content.contact = ContactCardInfo{"u-1", "Amy", "amy", kRecordServer + "/a.png", "bio", "#fff", "🔥", "gold"};
    content.sticker = StickerInfo{"12", "7", "https://cdn/s.webp", "😀"};
    return content;
}

} // namespace

// Qt Test fills a table from each slot ending in _data and then runs the slot of the same name
// once per row, so a failing row does not hide the others.
class TestMessageRecord : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void emptyObjectGivesATextMessage();
    void readsEveryField();
    void failsAsAWhole_data();
    void failsAsAWhole();
    void burnAfterReadOnlyForLiteralTrue_data();
    void burnAfterReadOnlyForLiteralTrue();
    void lenientPartFields_data();
    void lenientPartFields();
    void writers_data();
    void writers();
    void contentRoundTrip();
};

// An empty object is a valid message. It reads as a text message with status 1, empty content, no
// reply, no reactions and the current time as its creation time.
void TestMessageRecord::emptyObjectGivesATextMessage()
{
    RecordFixture f;
    const std::optional<Message> message = readMessage("{}");
    QVERIFY(message);
    Message expected;
    // The equality below can only hold if the clock stands still between the read and this call;
    // the comparison with kNowLocal further down confirms the fixed time.
    expected.createdAt = Timestamp::now();
    QVERIFY(*message == expected);
    QCOMPARE(message->type, Message::Text);
    QCOMPARE(message->status, 1);
    QVERIFY(message->content == MessageContent{});
    QVERIFY(!message->replyTo && message->reactions.empty());
    QCOMPARE(shown(message->createdAt), kNowLocal);

    // An explicit null counts as absent for these members, so a nullable object or list does not
    // fail the message.
    const std::optional<Message> nulls = readMessage(R"({"content":null,"reply_to":null,"reactions":null,"mentions":null})");
    QVERIFY(nulls && *nulls == expected);
}

// Gives the fields distinct values, so two fields swapped in the reader would show. The unknown
// "extra" member must be passed over without failing the read.
void TestMessageRecord::readsEveryField()
{
    RecordFixture f;
    const std::optional<Message> message = readMessage(R"({
        "id": 9007199254740993, "msg_id": "m-1", "chat_id": "c-1", "seq": 41, "sender_id": "u-1",
        "sender_name": "Amy", "sender_avatar": "uploads/a.png", "sender_nickname_color": "#f00",
        "sender_premium_type": "gold", "sender_emoji_avatar": "🔥", "type": 2,
        "content": {"text": "caption", "media": {"url": "/uploads/i.jpg", "width": 10, "size": 5, "mime_type": "image/png"}},
        "reply_to": {"msg_id": "m-0", "sender_id": "u-2", "sender_name": "Bo", "content": "hi"},
        "reactions": [{"emoji": "👍", "user_id": "u-2", "user_name": "Bo", "created_at": "2024-03-01T10:00:00Z"},
                      {"emoji": "❤"}],
        "status": 3, "is_revoked": true, "revoked_by": "u-1", "is_edited": true, "burn_after_read": true,
        "burn_after_seconds": 30, "created_at": "2024-03-01T10:00:00.000001Z", "edited_at": "2024-03-01 19:00",
        "mentions": ["u-2"], "extra": {"ignored": true}})");
    QVERIFY(message);
    // The id is 2^53 + 1, which a double cannot hold: read through one it would end in 992. The
    // exact digits show that a numeric id becomes text without that detour.
    QCOMPARE(message->id, QStringLiteral("9007199254740993"));
    QCOMPARE(message->msgId, QStringLiteral("m-1"));
    QCOMPARE(message->chatId, QStringLiteral("c-1"));
    QCOMPARE(message->seq, 41);
    QCOMPARE(message->senderId, QStringLiteral("u-1"));
    QCOMPARE(message->senderName, QStringLiteral("Amy"));
    // Sent as "uploads/a.png" with no leading slash; the reader puts the server and a slash in
    // front.
    QCOMPARE(shown(message->senderAvatar), QStringLiteral("https://im.example.com/uploads/a.png"));
    QCOMPARE(shown(message->senderNicknameColor), QStringLiteral("#f00"));
    QCOMPARE(shown(message->senderPremiumType), QStringLiteral("gold"));
    QCOMPARE(shown(message->senderEmojiAvatar), QStringLiteral("🔥"));
    QCOMPARE(message->type, Message::Image);
    QCOMPARE(shown(message->content.text), QStringLiteral("caption"));
    // Media URLs stay as received.
    QVERIFY(message->content.media == (MediaInfo{"/uploads/i.jpg", std::nullopt, 10, std::nullopt, std::nullopt, 5, "image/png"}));
    // The quoted message carries its content as plain text, not as a content object like the
    // message itself.
    QVERIFY(message->replyTo == (ReplyInfo{"m-0", "u-2", "Bo", "hi"}));
    QCOMPARE(message->reactions.size(), std::size_t(2));
    QCOMPARE(message->reactions[0].emoji, QStringLiteral("👍"));
    // 10:00 with a Z is UTC and shows as 18:00 in the fixture's zone, eight hours ahead.
    QCOMPARE(shown(message->reactions[0].createdAt), QStringLiteral("2024-03-01T18:00:00.000"));
    // The second reaction has only an emoji, so its missing time falls back to the current one, as
    // for a message.
    QCOMPARE(shown(message->reactions[1].createdAt), kNowLocal);
    QCOMPARE(message->status, 3);
    QVERIFY(message->isRevoked && message->isEdited && message->burnAfterRead);
    QCOMPARE(shown(message->revokedBy), QStringLiteral("u-1"));
    QCOMPARE(message->burnAfterSeconds, 30);
    // The microsecond survives, so the reader does not round times to milliseconds.
    QCOMPARE(shown(message->createdAt), QStringLiteral("2024-03-01T18:00:00.000001"));
    // A time without an offset is taken as local: 19:00 stays 19:00, where a UTC reading would
    // give 03:00 on the next day.
    QCOMPARE(shown(message->editedAt), QStringLiteral("2024-03-01T19:00:00.000"));

    QCOMPARE(shown(readMessage(R"({"sender_avatar":""})")->senderAvatar), QString());
    QCOMPARE(readMessage(R"({"type":7})")->type, 7); // kept; the readers treat it as text
}

// Each row breaks one thing and leaves the rest out. Absent members are allowed, so the broken one
// must be the cause of the failure.
void TestMessageRecord::failsAsAWhole_data()
{
    QTest::addColumn<QByteArray>("json");

    QTest::newRow("msg id number") << QByteArray(R"({"msg_id":1})");
    QTest::newRow("seq text") << QByteArray(R"({"seq":"41"})");
    // A number written with a fraction is a real in the parsed JSON, and integer fields refuse it
    // even when its value is whole.
    QTest::newRow("seq real") << QByteArray(R"({"seq":41.0})");
    QTest::newRow("type text") << QByteArray(R"({"type":"1"})");
    QTest::newRow("sender avatar number") << QByteArray(R"({"sender_avatar":0})");
    // Unlike burn_after_read, which reads 1 as false, this flag fails the message on anything but
    // a boolean or null-like absence.
    QTest::newRow("is revoked as 1") << QByteArray(R"({"is_revoked":1})");
    QTest::newRow("status huge") << QByteArray(R"({"status":1e30})");
    QTest::newRow("content text") << QByteArray(R"({"content":"hello"})");
    QTest::newRow("content list") << QByteArray(R"({"content":[]})");
    QTest::newRow("content text number") << QByteArray(R"({"content":{"text":5}})");
    QTest::newRow("media not object") << QByteArray(R"({"content":{"media":"x"}})");
    QTest::newRow("media size text") << QByteArray(R"({"content":{"media":{"size":"5"}}})");
    QTest::newRow("media width real") << QByteArray(R"({"content":{"media":{"width":1.5}}})");
    QTest::newRow("voice duration text") << QByteArray(R"({"content":{"voice":{"duration":"3"}}})");
    QTest::newRow("file name number") << QByteArray(R"({"content":{"file":{"name":1}}})");
    QTest::newRow("contact user id number") << QByteArray(R"({"content":{"contact":{"user_id":1}}})");
    QTest::newRow("location not object") << QByteArray(R"({"content":{"location":[31,121]}})");
    QTest::newRow("sticker not object") << QByteArray(R"({"content":{"sticker":true}})");
    QTest::newRow("reply not object") << QByteArray(R"({"reply_to":"m-0"})");
    QTest::newRow("reply field number") << QByteArray(R"({"reply_to":{"msg_id":3}})");
    QTest::newRow("reactions not list") << QByteArray(R"({"reactions":{}})");
    // The first reaction is valid. The list is not trimmed to its good entries; a single bad one
    // fails the message.
    QTest::newRow("one reaction not object") << QByteArray(R"({"reactions":[{"emoji":"👍"},"❤"]})");
    QTest::newRow("reaction bad time") << QByteArray(R"({"reactions":[{"created_at":"now"}]})");
    QTest::newRow("mentions not list") << QByteArray(R"({"mentions":"u-1"})");
    QTest::newRow("mention not text") << QByteArray(R"({"mentions":["u-1",2]})");
    QTest::newRow("created at malformed") << QByteArray(R"({"created_at":"2024-03-01T25:00:00"})");
    // Empty text is not the same as an absent time, which would default to now.
    QTest::newRow("created at empty") << QByteArray(R"({"created_at":""})");
    QTest::newRow("edited at number") << QByteArray(R"({"edited_at":1709287200})");
    // Null is accepted as a member's value but not as the message itself.
    QTest::newRow("root null") << QByteArray("null");
}

void TestMessageRecord::failsAsAWhole()
{
    QFETCH(QByteArray, json);
    RecordFixture f;
    QVERIFY(!readMessage(json));
}

// A burn flag of the wrong type neither burns the message nor fails it, so the expected value is
// false while the message still reads.
void TestMessageRecord::burnAfterReadOnlyForLiteralTrue_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("burns");

    QTest::newRow("true") << QByteArray("true") << true;
    QTest::newRow("false") << QByteArray("false") << false;
    QTest::newRow("1") << QByteArray("1") << false;
    QTest::newRow("text true") << QByteArray(R"("true")") << false;
    QTest::newRow("object") << QByteArray(R"({"on":true})") << false;
    QTest::newRow("null") << QByteArray("null") << false;
}

void TestMessageRecord::burnAfterReadOnlyForLiteralTrue()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, burns);

    RecordFixture f;
    // The value is spliced in as raw JSON, so the row 1 gives {"burn_after_read":1} and the quoted
    // row gives a string.
    const std::optional<Message> message = readMessage(R"({"burn_after_read":)" + value + "}");
    QVERIFY(message);
    QCOMPARE(message->burnAfterRead, burns);
}

// These fields convert or replace an odd value instead of failing the content. Expected results
// are exact JSON text, which also fixes key order and the form of numbers.
void TestMessageRecord::lenientPartFields_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("written"); // the content read, as its writer gives it

    // Text coordinates are parsed after trimming, so " -121.5 " becomes the number -121.5.
    QTest::newRow("coordinates as texts") << QByteArray(R"({"location":{"latitude":"31.23","longitude":" -121.5 "}})")
                                          << R"({"location":{"latitude":31.23,"longitude":-121.5}})";
    // Neither "abc" nor true gives a number, and both coordinates fall back to 0.0.
    QTest::newRow("coordinate not a number") << QByteArray(R"({"location":{"latitude":"abc","longitude":true}})")
                                             << R"({"location":{"latitude":0.0,"longitude":0.0}})";
    // The integer 31 is written as 31.0 because coordinates are held as reals.
    QTest::newRow("coordinate absent") << QByteArray(R"({"location":{"latitude":31}})")
                                       << R"({"location":{"latitude":31.0,"longitude":0.0}})";
    QTest::newRow("location texts in text form") << QByteArray(R"({"location":{"title":12,"address":false}})")
                                                 << R"({"location":{"latitude":0.0,"longitude":0.0,"title":"12","address":"false"}})";
    // A null url reads as empty text, and the writer still emits it because a sticker's url is not
    // optional.
    QTest::newRow("sticker ids as numbers") << QByteArray(R"({"sticker":{"pack_id":12,"sticker_id":3.5,"url":null,"emoji":7}})")
                                            << R"({"sticker":{"pack_id":"12","sticker_id":"3.5","url":"","emoji":"7"}})";
    QTest::newRow("contact avatar relative") << QByteArray(R"({"contact":{"avatar":"a.png"}})")
                                             << R"({"contact":{"user_id":"","nickname":"","avatar":"https://im.example.com/a.png"}})";
    QTest::newRow("contact avatar empty") << QByteArray(R"({"contact":{"avatar":""}})")
                                          << R"({"contact":{"user_id":"","nickname":""}})";
    // The literal text "null" counts as no avatar; otherwise it would be resolved into an address
    // on the server.
    QTest::newRow("contact avatar null text") << QByteArray(R"({"contact":{"avatar":"null"}})")
                                              << R"({"contact":{"user_id":"","nickname":""}})";
    // The raw string holds a JSON escape, so the value contains one backslash. Spaces and
    // backslash both stay, in contrast to the contact avatar, which is resolved.
    QTest::newRow("media url kept as received") << QByteArray(R"({"media":{"url":" uploads\\x.png "}})")
                                                << R"({"media":{"url":" uploads\\x.png ","size":0,"mime_type":""}})";
}

void TestMessageRecord::lenientPartFields()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, written);

    RecordFixture f;
    const std::optional<MessageContent> read = MessageContent::fromJson(parsedJson(content));
    QVERIFY(read);
    QCOMPARE(jsonText(read->toJson()), written);
}

// The JSON is produced while the table is built, so each row already holds finished text and the
// test slot only compares two strings.
void TestMessageRecord::writers_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty content") << jsonText(MessageContent{}.toJson()) << "{}";
    QTest::newRow("text only") << jsonText(MessageContent{"hi", {}, {}, {}, {}, {}, {}}.toJson()) << R"({"text":"hi"})";
    QTest::newRow("media without optionals")
        << jsonText(MediaInfo{"u", {}, {}, {}, {}, 0, ""}.toJson()) << R"({"url":"u","size":0,"mime_type":""})";
    // A thumbnail that is present but empty is still written. Only an unset optional is left out
    // here.
    QTest::newRow("media with optionals")
        << jsonText(MediaInfo{"u", "", 1, 2, 3, 4, "m"}.toJson())
        << R"({"url":"u","thumbnail":"","width":1,"height":2,"duration":3,"size":4,"mime_type":"m"})";
    // For a voice transcript, empty text is dropped just like an unset one, unlike the media
    // thumbnail above.
    QTest::newRow("voice empty transcript") << jsonText(VoiceInfo{"u", 1, 2, ""}.toJson())
                                            << R"({"url":"u","duration":1,"size":2})";
    QTest::newRow("voice transcript") << jsonText(VoiceInfo{"u", 1, 2, "t"}.toJson())
                                      << R"({"url":"u","duration":1,"size":2,"transcript":"t"})";
    QTest::newRow("file always whole") << jsonText(FileInfo{}.toJson()) << R"({"url":"","name":"","size":0,"mime_type":""})";
    // The empty title is omitted while the address stays.
    QTest::newRow("location empty title") << jsonText(LocationInfo{1, 2.5, "", "addr"}.toJson())
                                          << R"({"latitude":1.0,"longitude":2.5,"address":"addr"})";
    // The empty username is written because it is set; the unset fields around it leave no key.
    QTest::newRow("contact present optionals")
        << jsonText(ContactCardInfo{"u", "n", "", {}, {}, "#000", {}, {}}.toJson())
        << R"({"user_id":"u","nickname":"n","username":"","nickname_color":"#000"})";
    QTest::newRow("sticker without emoji") << jsonText(StickerInfo{"p", "s", "u", {}}.toJson())
                                           << R"({"pack_id":"p","sticker_id":"s","url":"u"})";
    QTest::newRow("reply always whole") << jsonText(ReplyInfo{}.toJson())
                                        << R"({"msg_id":"","sender_id":"","sender_name":"","content":""})";
    // Unset parts leave no key at all, and the parts that remain keep the declaration order.
    QTest::newRow("content key order")
        << jsonText(MessageContent{{}, {}, {}, {}, LocationInfo{}, {}, StickerInfo{}}.toJson())
        << R"({"location":{"latitude":0.0,"longitude":0.0},"sticker":{"pack_id":"","sticker_id":"","url":""}})";
}

void TestMessageRecord::writers()
{
    QFETCH(QString, written);
    QFETCH(QString, expected);
    QCOMPARE(written, expected);
}

void TestMessageRecord::contentRoundTrip()
{
    RecordFixture f;
    const MessageContent content = fullContent();
    const std::optional<MessageContent> back = throughText(content);
    QVERIFY(back);
    // Comparing the text first gives a readable difference on failure; the record comparison after
    // it catches anything the writer leaves out.
    QCOMPARE(jsonText(back->toJson()), jsonText(content.toJson()));
    QVERIFY(*back == content);

    // Each part on its own, and the quoted message.
    QVERIFY(throughText(*content.media) == content.media);
    QVERIFY(throughText(*content.voice) == content.voice);
    QVERIFY(throughText(*content.file) == content.file);
    QVERIFY(throughText(*content.location) == content.location);
    QVERIFY(throughText(*content.contact) == content.contact);
    QVERIFY(throughText(*content.sticker) == content.sticker);
    const ReplyInfo reply{"m-1", "u-1", "Amy", "原文"};
    // An empty optional never equals a record, so this also fails when the reply cannot be read.
    QVERIFY(throughText(reply) == reply);

    // Coordinates keep every bit through the text.
    const LocationInfo precise{0.1 + 0.2, -179.99999999999997, {}, {}};
    // 0.1 + 0.2 is 0.30000000000000004 as a double, so a writer that printed fewer digits would
    // read back a different number.
    QVERIFY(throughText(precise) == precise);
}

QTEST_GUILESS_MAIN(TestMessageRecord)
#include "tst_message_record.moc"
