/*
 * Runs a message list's actions (edit, delete, forward, recall and react) against a fake server
 * and checks what each leaves behind. A test puts messages into the list, sets the server's reply
 * for a path, awaits the action and then looks at its result, the list, the request body and, for
 * delete and recall, the copies kept on the device. Replies have to be set before the action
 * starts, and setting a path again replaces its earlier reply. Failed actions must return false
 * and leave the list as it was.
 */
#include <QtTest>

#include "core/platform/platform.h"
#include "core/platform/preferences.h"
#include "features/chat/message_send_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

const QString kForwardPath = QStringLiteral("/api/v1/message/forward");
const QString kRevokePath = QStringLiteral("/api/v1/message/revoke");
const QString kReactionAddPath = QStringLiteral("/api/v1/message/reaction/add");
const QString kReactionRemovePath = QStringLiteral("/api/v1/message/reaction/remove");

// The item always has the id m1, which is the id the tests pass to the actions. Type and content
// are set over a stored message's fields.
MessageItem itemOf(MessageItemType type, const char *content = "")
{
    MessageItem item = MessageListFixture::stored("m1", 5, 60s);
    item.type = type;
    item.content = heap(content);
    return item;
}

} // namespace

// Each slot builds its own fixture, and the table tests build one per row, so a list or reply set
// for one case does not carry over to the next.
class TestMessageListActions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void edit_data();
    void edit();
    void deleteOnThisDevice();
    void deleteOfAnUnloadedMessage();
    void forward_data();
    void forward();
    void forwardWhoseResendDoesNotReadFails();
    void recall();
    void reactions();
};

// A refusal is a reply with a nonzero code, and a dropped request has no reply at all. Both must
// look the same to the caller: false and no change.
void TestMessageListActions::edit_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted") << FakeReply::envelope(0, "ok") << true;
    QTest::newRow("refused") << FakeReply::envelope(403, "超过可编辑时间") << false;
    QTest::newRow("dropped") << FakeReply::dropped() << false;
}

void TestMessageListActions::edit()
{
    QFETCH(FakeReply, reply);
    QFETCH(bool, accepted);
    MessageSendFixture f;
    const MessageItem held = itemOf(MessageItemType::Text, "old");
    f.list->setState({held});
    f.backend.setRoute("POST", kEditPath, reply);
    QCOMPARE(f.await(f.list->editMessage(heap("m1"), heap("new"))), accepted);
    QCOMPARE(textAt(f.body(kEditPath), "msg_id"), QStringLiteral("m1"));
    // The whole item is compared, so a failed edit may not leave even an edit mark or time behind.
    if (!accepted) {
        QCOMPARE(f.list->state(), QList<MessageItem>{held});
        return;
    }
    const MessageItem item = f.only();
    QCOMPARE(item.content, QStringLiteral("new"));
    QVERIFY(item.isEdited);
    // The edit time is the fixture's current time; the accepted reply carries none.
    QCOMPARE(item.editedAt, std::optional<Timestamp>(f.now()));
}

// Deleting is local: the id is remembered in the preferences, the stored row goes, and no request
// is made.
void TestMessageListActions::deleteOnThisDevice()
{
    MessageSendFixture f;
    const MessageItem held = itemOf(MessageItemType::Text, "bye");
    // The second message is stored but never deleted. It shows that only the row of the given id
    // is removed.
    persistMessageItemsToIsarCache({held, MessageListFixture::stored("m2", 6, 30s)});
    f.list->setState({held});
    Preferences &preferences = Platform::preferences();
    // m1 is the only entry in this burn state, so deleting the message must remove the whole key
    // instead of leaving an empty object.
    preferences.setString(heap("burn_state_c1"), heap(R"({"m1":{"locked":true}})"));
    // An id deleted earlier, which has to stay in the list in front of the new one.
    preferences.setStringList(heap("deleted_messages_c1"), {heap("m0")});

    // The second call must do no harm: the remembered ids are then m0 and m1, with m1 listed once.
    f.await(f.list->deleteMessage(heap("m1")));
    f.await(f.list->deleteMessage(heap("m1")));
    QVERIFY(f.list->state().isEmpty());
    QCOMPARE(preferences.getStringList(heap("deleted_messages_c1")), std::optional<QStringList>(QStringList{"m0", "m1"}));
    QVERIFY(f.list->preferences().deletedMessageIds().contains(QStringLiteral("m1")));
    QCOMPARE(preferences.getString(heap("burn_state_c1")), std::nullopt);
    QVERIFY(!message_list::storedMessageItem(heap("m1")));
    QVERIFY(message_list::storedMessageItem(heap("m2")));
    // The server is not told.
    QVERIFY(f.backend.requests().isEmpty());
}

// The message is in storage but not in the list. Deleting it must still record its id and remove
// its row.
void TestMessageListActions::deleteOfAnUnloadedMessage()
{
    MessageSendFixture f;
    persistMessageItemsToIsarCache({MessageListFixture::stored("far", 1, 24h)});
    f.await(f.list->deleteMessage(heap("far")));
    QCOMPARE(Platform::preferences().getStringList(heap("deleted_messages_c1")), std::optional<QStringList>(QStringList{"far"}));
    QCOMPARE(f.storedCount(), 0);
}

// A message the list holds complete is sent again by the client as a new one. Rows with empty
// content are those where this is not possible and the server is asked to forward instead; their
// type of 0 is not checked.
void TestMessageListActions::forward_data()
{
    QTest::addColumn<MessageItem>("item"); // held in the list unless its id is "none"
    QTest::addColumn<QString>("content");  // the re-sent content as JSON; empty: the server forwards
    QTest::addColumn<int>("type");

    QTest::newRow("text") << itemOf(MessageItemType::Text, "hi") << R"({"text":"hi"})" << 1;
    // A caption goes along as text beside the media; without one, as for the gif, the text key is
    // left out. Width, height and duration are likewise sent only when known.
    MessageItem image = itemOf(MessageItemType::Image, "看");
    image.mediaUrl = heap("https://cdn.example/a.jpg");
    image.mediaWidth = 4;
    image.mediaHeight = 3;
    image.mediaSize = 99;
    QTest::newRow("image with a caption")
        << image << R"({"text":"看","media":{"url":"https://cdn.example/a.jpg","width":4,"height":3,"size":99,"mime_type":"image/jpeg"}})" << 2;
    MessageItem gif = itemOf(MessageItemType::Image);
    // The MIME type comes from the file extension, ignoring case and the query: "x.GIF?v=1" gives
    // image/gif. An unknown size is sent as 0.
    gif.mediaUrl = heap("https://cdn.example/x.GIF?v=1");
    QTest::newRow("gif") << gif << R"({"media":{"url":"https://cdn.example/x.GIF?v=1","size":0,"mime_type":"image/gif"}})" << 2;
    MessageItem webm = itemOf(MessageItemType::Video);
    webm.mediaUrl = heap("/uploads/v.webm");
    webm.mediaDuration = 3000;
    QTest::newRow("webm video") << webm << R"({"media":{"url":"/uploads/v.webm","duration":3000,"size":0,"mime_type":"video/webm"}})" << 3;
    // Without an extension to go by, a video is taken to be MP4.
    MessageItem unnamedVideo = itemOf(MessageItemType::Video);
    unnamedVideo.mediaUrl = heap("/uploads/v");
    QTest::newRow("video without extension") << unnamedVideo << R"({"media":{"url":"/uploads/v","size":0,"mime_type":"video/mp4"}})" << 3;
    // A voice item's content is its transcript, so it is sent inside the voice part and not as
    // text.
    MessageItem voice = itemOf(MessageItemType::Voice, "转写");
    voice.mediaUrl = heap("/uploads/v.m4a");
    voice.mediaDuration = 800;
    QTest::newRow("voice with transcript")
        << voice << R"({"voice":{"url":"/uploads/v.m4a","duration":800,"size":0,"transcript":"转写"}})" << 4;
    // A file needs a name and a MIME type when it is sent, so "file" and the general binary type
    // stand in for the missing ones.
    MessageItem file = itemOf(MessageItemType::File);
    file.mediaUrl = heap("/uploads/f");
    QTest::newRow("file without a name") << file << R"({"file":{"url":"/uploads/f","name":"file","size":0,"mime_type":"application/octet-stream"}})" << 5;
    MessageItem contact = itemOf(MessageItemType::Contact);
    contact.contactUserId = heap("u9");
    contact.contactName = heap("Carol");
    contact.contactUsername = heap("carol");
    QTest::newRow("contact") << contact << R"({"contact":{"user_id":"u9","nickname":"Carol","username":"carol"}})" << 10;
    MessageItem location = itemOf(MessageItemType::Location);
    location.latitude = 1.5;
    location.longitude = 2.5;
    location.locationTitle = heap("这里");
    QTest::newRow("location") << location << R"({"location":{"latitude":1.5,"longitude":2.5,"title":"这里"}})" << 6;

    // Stickers, red packets and system messages are left to the server, as are an image without an
    // address and a contact without a name.
    QTest::newRow("sticker") << itemOf(MessageItemType::Sticker) << "" << 0;
    QTest::newRow("red packet") << itemOf(MessageItemType::RedPacket, R"({"id":"rp"})") << "" << 0;
    QTest::newRow("system") << itemOf(MessageItemType::System, "{}") << "" << 0;
    QTest::newRow("image without url") << itemOf(MessageItemType::Image) << "" << 0;
    MessageItem halfContact = itemOf(MessageItemType::Contact);
    halfContact.contactUserId = heap("u9");
    QTest::newRow("contact without name") << halfContact << "" << 0;
    // The id "none" tells the test to leave the list empty; the request still asks for m1, which
    // is then not found there.
    MessageItem unloaded = itemOf(MessageItemType::Text, "hi");
    unloaded.id = heap("none");
    QTest::newRow("not loaded") << unloaded << "" << 0;
}

// Exactly one of the two paths may be used, so each branch also checks that the other received
// nothing.
void TestMessageListActions::forward()
{
    QFETCH(MessageItem, item);
    QFETCH(QString, content);
    QFETCH(int, type);
    MessageSendFixture f;
    if (item.id != QLatin1String("none"))
        f.list->setState({item});
    f.backend.setRoute("POST", kForwardPath, FakeReply::envelope(0, "ok", serverMessage("F1", {{"text", "x"}})));
    QVERIFY(f.await(f.list->forwardMessage(heap("m1"), heap("c2"))));
    if (content.isEmpty()) {
        QCOMPARE(f.backend.requestCount(kSendPath), 0);
        QCOMPARE(f.body(kForwardPath), (bj::object{{"source_chat_id", "c1"}, {"source_msg_id", "m1"}, {"target_chat_id", "c2"}}));
    } else {
        QCOMPARE(f.backend.requestCount(kForwardPath), 0);
        const bj::object sent = f.body(kSendPath);
        QCOMPARE(textAt(sent, "chat_id"), QStringLiteral("c2"));
        // The re-sent message is a new one, so it must not carry the id of the original.
        QVERIFY(!sent.contains("msg_id"));
        QCOMPARE(sent.at("type"), bj::value(type));
        // Compared as parsed JSON, so the order of the keys does not matter.
        QCOMPARE(sent.at("content"), bj::parse(content.toStdString()));
    }
    // The source list is not changed.
    QCOMPARE(f.list->state().size(), item.id == QLatin1String("none") ? 0 : 1);
}

void TestMessageListActions::forwardWhoseResendDoesNotReadFails()
{
    MessageSendFixture f;
    f.list->setState({itemOf(MessageItemType::Text, "hi")});
    bj::object unreadable = serverMessage("F1", {});
    // The reply reports success, but its seq is text instead of a number, so the message in it
    // cannot be read. The forward then counts as failed.
    unreadable["seq"] = "x";
    f.backend.setRoute("POST", kSendPath, FakeReply::envelope(0, "ok", unreadable));
    QVERIFY(!f.await(f.list->forwardMessage(heap("m1"), heap("c2"))));
    // A refused server forward is false as well.
    f.backend.setRoute("POST", kForwardPath, FakeReply::envelope(403, "不允许转发"));
    // This id is not in the list, so the request goes straight to the server's forward. It
    // accounts for the single request counted below.
    QVERIFY(!f.await(f.list->forwardMessage(heap("gone"), heap("c2"))));
    // and never falls back from a failed re-send.
    QCOMPARE(f.backend.requestCount(kForwardPath), 1);
}

// The refusal comes first, while the original text is still there to be checked; the second reply
// then lets the same recall through.
void TestMessageListActions::recall()
{
    MessageSendFixture f;
    const MessageItem held = itemOf(MessageItemType::Text, "secret");
    persistMessageItemsToIsarCache({held});
    f.list->setState({held});
    f.backend.setRoute("POST", kRevokePath, FakeReply::envelope(403, "超过撤回时间"));
    QVERIFY(!f.await(f.list->revokeMessage(heap("m1"))));
    QCOMPARE(f.only().content, QStringLiteral("secret"));

    f.backend.setRoute("POST", kRevokePath, FakeReply::envelope(0, "ok"));
    QVERIFY(f.await(f.list->revokeMessage(heap("m1"))));
    QCOMPARE(f.only().content, QStringLiteral("此消息已撤回"));
    QVERIFY(f.only().isDeleted);
    // The stored copy is overwritten too, so the original text does not return when the message is
    // read from storage.
    QCOMPARE(message_list::storedMessageItem(heap("m1"))->content, QStringLiteral("此消息已撤回"));
    QCOMPARE(f.body(kRevokePath), (bj::object{{"chat_id", "c1"}, {"msg_id", "m1"}}));
}

void TestMessageListActions::reactions()
{
    MessageSendFixture f;
    MessageItem held = itemOf(MessageItemType::Text, "hi");
    // The reaction belongs to alice, the same user the list adds reactions for, so the first add
    // below is a repeat.
    held.reactions = {{heap("👍"), heap("alice"), heap("Alice"), f.now()}};
    f.list->setState({held});
    f.backend.setRoute("POST", kReactionAddPath, FakeReply::envelope(0, "ok"));
    f.backend.setRoute("POST", kReactionRemovePath, FakeReply::envelope(0, "ok"));

    // Adding the same emoji twice as one user succeeds but leaves a single reaction. A different
    // emoji from that user is a second one.
    QVERIFY(f.await(f.list->addReaction(heap("m1"), heap("👍"), heap("Alice"))));
    QCOMPARE(f.only().reactions.size(), 1);
    QVERIFY(f.await(f.list->addReaction(heap("m1"), heap("❤"), heap("Alice"))));
    QCOMPARE(f.only().reactions.size(), 2);
    QCOMPARE(f.only().reactions.last().userId, QStringLiteral("alice"));
    QVERIFY(f.await(f.list->removeReaction(heap("m1"), heap("👍"))));
    QCOMPARE(f.only().reactions.size(), 1);
    QCOMPARE(f.only().reactions.first().emoji, QStringLiteral("❤"));

    // When the server fails, the reaction stays in the list, as removing it there would no longer
    // match the server.
    f.backend.setRoute("POST", kReactionRemovePath, FakeReply::envelope(500, "x"));
    QVERIFY(!f.await(f.list->removeReaction(heap("m1"), heap("❤"))));
    QCOMPARE(f.only().reactions.size(), 1);
    // The body names the chat, the message and the emoji, but not the user.
    QCOMPARE(f.body(kReactionAddPath), (bj::object{{"chat_id", "c1"}, {"msg_id", "m1"}, {"emoji", "❤"}}));
}

QTEST_GUILESS_MAIN(TestMessageListActions)
#include "tst_message_list_actions.moc"
