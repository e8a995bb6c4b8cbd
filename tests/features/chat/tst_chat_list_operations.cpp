/*
 * Covers what a user can do to a loaded chat list: read, pin, mute, delete, hide, leave, join,
 * create and rename. The tests start from the rows of LoadedList, script a reply for a path, call
 * the notifier and compare the state, the store and the requests made. Pinning and the toggles
 * change the row first and restore it on refusal; hiding and leaving wait for consent; deleting
 * removes first and does not restore. Store writes are deferred, so a 0 ms advance comes before
 * several of the store checks.
 */
#include <QtTest>

#include "core/services/storage/models/message_model.h"
#include "features/chat/chat_list_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

// chatPath("r1", "pin") gives "/api/v1/chat/r1/pin"; without a suffix the path is that of the chat
// itself, as used for its details after joining.
QString chatPath(const char *chatId, const char *suffix = nullptr)
{
    QString path = QStringLiteral("/api/v1/chat/") + heapText(chatId);
    if (suffix)
        path += QLatin1Char('/') + QLatin1String(suffix);
    return path;
}

// Private chats, groups and channels are all created through this one path; the bodies checked
// below differ in their type, 1 for a private chat and 3 for a channel.
const QString kCreatePath = QStringLiteral("/api/v1/chat/create");

// Carries a numeric id and a uuid; the created rows are expected under the uuid and never under
// 77. The name is left out when null, so that the fallback to the caller's own name can be tested.
bj::object chatJson(const char *uuid, int type, const char *name = nullptr)
{
    bj::object chat{{"id", 77}, {"uuid", uuid}, {"type", type}, {"created_at", "2026-02-01T00:00:00Z"}};
    if (name)
        chat["name"] = name;
    return chat;
}

} // namespace

// A list of pinned "p" and regular "r1" (5 unread), "r2" (Bob's message in a group), "peer"
// (private with Bob: numeric id 42, uuid "u-bob") and "peer2" (private with Bob as well).
struct LoadedList : ChatListFixture
{
    LoadedList()
    {
        // Ages 1 to 4 give the regular order r1, r2, peer, peer2. "p" is the oldest and leads only
        // because it is pinned.
        answerList(bj::array{
            row("p", 10, {{"is_pinned", true}}),
            row("r1", 1, {{"unread_count", 5}}),
            row("r2", 2, {{"type", 2}, {"last_msg_sender", "Bob"}}),
            row("peer", 3, {{"type", 1}, {"target_id", "42"}, {"target_uuid", "u-bob"}, {"name", "Bob"}}),
            row("peer2", 4, {{"type", 1}, {"target_uuid", "u-bob"}, {"name", "Bobby"}}),
        });
        // Loading in the constructor means that a test can act on the rows right after declaring
        // the fixture.
        load();
    }
};

class TestChatListOperations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listOnlyOperations();
    void pinMovesAtOnceAndRollsBackOnRefusal_data();
    void pinMovesAtOnceAndRollsBackOnRefusal();
    void unreadAndMuteToggles();
    void deleteChatRemovesLocallyFirst_data();
    void deleteChatRemovesLocallyFirst();
    void hideAndLeaveKeepTheRowWhenRefused();
    void joiningAddsTheRowUnlessApprovalIsNeeded();
    void privateChatIsFoundOrCreated_data();
    void privateChatIsFoundOrCreated();
    void groupsAndChannels();
    void privateRenames();
    void disposedListIsLeftAlone();
};

void TestChatListOperations::listOnlyOperations()
{
    LoadedList f;
    f.list->markAsRead(heapText("r1"));
    QCOMPARE(f.chat("r1").unreadCount, 0);

    // The text is the user's own, so the sender "Bob" is cleared and the time becomes now, which
    // lifts "r2" above "r1".
    f.list->updateLastMessage(heapText("r2"), heapText("my text"), MessageContentType::Photo);
    QCOMPARE(f.regularIds().first(), QStringLiteral("r2"));
    const ChatItem r2 = f.chat("r2");
    QCOMPARE(r2.lastMessage, QStringLiteral("my text"));
    QCOMPARE(r2.lastMessageSender, std::nullopt);
    QCOMPARE(r2.lastMessageType, MessageContentType::Photo);
    QCOMPARE(r2.lastMessageTime, f.now());
    f.api.clock.advance(0ms);
    QCOMPARE(ChatListFixture::stored("r2")->lastMessage, QStringLiteral("my text"));

    // A row that is not listed leaves the sections alone but reaches the store.
    const ChatListState before = f.list->state();
    ChatItem unlisted = r2;
    unlisted.id = heapText("elsewhere");
    f.list->updateChat(unlisted);
    QCOMPARE(f.list->state(), before);
    f.api.clock.advance(0ms);
    QVERIFY(ChatListFixture::stored("elsewhere"));

    // Removes from the list only. The advance below gives a deferred deletion the chance to run,
    // so finding the row in the store afterwards means something.
    f.list->removeChat(heapText("r1"));
    QVERIFY(!f.regularIds().contains("r1"));
    f.api.clock.advance(0ms);
    QVERIFY(ChatListFixture::stored("r1")); // the store keeps it
}

// The third row sends an empty message: the user must still get a text, so a fixed one takes its
// place.
void TestChatListOperations::pinMovesAtOnceAndRollsBackOnRefusal_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("error"); // empty: accepted
    QTest::newRow("accepted") << 0 << "ok" << "";
    QTest::newRow("refused") << 3 << "不能置顶" << "不能置顶";
    QTest::newRow("refused without a text") << 3 << "" << "置顶操作失败";
}

void TestChatListOperations::pinMovesAtOnceAndRollsBackOnRefusal()
{
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(QString, error);
    LoadedList f;
    // The data says is_pinned true in the refused cases as well, so the result code has to decide
    // and not the data.
    f.api.backend.setRoute("POST", chatPath("r2", "pin"),
                           FakeReply::envelope(code, message.toStdString(), bj::object{{"is_pinned", true}}).after(1s));
    const auto running = started(f.list->togglePin(heapText("r2")));
    // Checked while the reply is held back: the row has moved already, to the front of the pinned
    // section.
    QCOMPARE(f.pinnedIds(), (QStringList{"r2", "p"}));
    QVERIFY(f.chat("r2").isPinned);
    QVERIFY(!f.regularIds().contains("r2"));
    QVERIFY(f.api.backend.waitForRequests(chatPath("r2", "pin")));
    f.api.clock.advance(1s);
    QTRY_VERIFY(running->has_value());

    // The first star reaches the optional and the second its value; the wait above has made sure
    // that there is one.
    const ChatOperationResult result = **running;
    QCOMPARE(result.isSuccess(), error.isEmpty());
    if (error.isEmpty()) {
        QCOMPARE(f.pinnedIds(), (QStringList{"r2", "p"}));
        return;
    }
    QCOMPARE(result.error, error);
    QCOMPARE(result.errorDescription(), QStringLiteral("Exception: ") + error);
    // Back first in its old section, not at its old place.
    QCOMPARE(f.pinnedIds(), QStringList{"p"});
    // "r2" stands before "r1" although its message is a minute older, so the rollback puts the row
    // in front without sorting.
    QCOMPARE(f.regularIds(), (QStringList{"r2", "r1", "peer", "peer2"}));
    QVERIFY(!f.chat("r2").isPinned);
}

void TestChatListOperations::unreadAndMuteToggles()
{
    LoadedList f;
    f.api.backend.setRoute("POST", chatPath("r1", "toggle-unread"), FakeReply::envelope(0, "ok"));
    // The toggle goes from 5 to 0 and then to 1: marking as unread does not bring the old count
    // back.
    f.await(f.list->toggleUnread(heapText("r1")));
    QCOMPARE(f.chat("r1").unreadCount, 0);
    f.await(f.list->toggleUnread(heapText("r1")));
    QCOMPARE(f.chat("r1").unreadCount, 1);
    QCOMPARE(f.api.backend.requestCount(chatPath("r1", "toggle-unread")), 2);

    // Refused: the captured row comes back, over whatever changed meanwhile.
    f.api.backend.setRoute("POST", chatPath("r1", "toggle-unread"), FakeReply::envelope(5, "no").after(1s));
    const auto running = started(f.list->toggleUnread(heapText("r1")));
    QCOMPARE(f.chat("r1").unreadCount, 0);
    // A change made while the request is open. The refusal restores the row as it was before the
    // toggle, so this name is lost again.
    ChatItem renamed = f.chat("r1");
    renamed.name = heapText("renamed meanwhile");
    f.list->updateChat(renamed);
    // The backend counts all requests to the path, and two were made above, so the third is the
    // one to wait for.
    QVERIFY(f.api.backend.waitForRequests(chatPath("r1", "toggle-unread"), 3));
    f.api.clock.advance(1s);
    QTRY_VERIFY(running->has_value());
    QCOMPARE(f.chat("r1").unreadCount, 1);
    QCOMPARE(f.chat("r1").name, QStringLiteral("chat r1"));

    f.api.backend.setRoute("POST", chatPath("r2", "mute-chat"), FakeReply::envelope(0, "ok", bj::object{{"is_muted", true}}));
    f.await(f.list->toggleMute(heapText("r2")));
    QVERIFY(f.chat("r2").isMuted);
    // A connection that breaks off counts like a refusal: the chat stays muted, in the list and in
    // the store.
    f.api.backend.setRoute("POST", chatPath("r2", "mute-chat"), FakeReply::dropped());
    f.await(f.list->toggleMute(heapText("r2")));
    QVERIFY(f.chat("r2").isMuted);
    f.api.clock.advance(0ms);
    QCOMPARE(ChatListFixture::stored("r2")->isMuted, true);
}

void TestChatListOperations::deleteChatRemovesLocallyFirst_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted") << true;
    QTest::newRow("refused") << false;
}

void TestChatListOperations::deleteChatRemovesLocallyFirst()
{
    QFETCH(bool, accepted);
    LoadedList f;
    // One message belongs to the deleted chat and one to "r2", so that deleting too much would
    // show as well.
    MessageModel message;
    message.id = heapText("m1");
    message.chatId = heapText("r1");
    MessageModel other = message;
    other.id = heapText("m2");
    other.chatId = heapText("r2");
    ChatListFixture::store().messageModels().putAll({message, other});

    // When the server is asked, the chat and its messages are gone from the store already.
    bool storeEmptiedFirst = false;
    // The reply is a function so that the store is examined at the moment the request arrives;
    // checking after the call could not tell which came first.
    f.api.backend.setRoute("POST", chatPath("r1", "hide"), [&](const RecordedRequest &) {
        storeEmptiedFirst = !ChatListFixture::stored("r1")
                            && ChatListFixture::store().messageModels().filter().chatIdEqualTo("r1").findAll().isEmpty();
        return accepted ? FakeReply::envelope(0, "ok") : FakeReply::envelope(500, "x", 500);
    });
    const auto [deleted, refusal] = f.await(f.list->deleteChat(heapText("r1")));
    QCOMPARE(deleted, accepted);
    // A refusal carries the server's text for the user.
    QCOMPARE(refusal, accepted ? std::nullopt : std::optional<QString>(QStringLiteral("x")));
    QVERIFY(storeEmptiedFirst);
    // Holds for the refused case too: unlike a refused pin, a refused deletion does not bring the
    // row back.
    QVERIFY(!f.regularIds().contains("r1"));
    // Only "m2" of "r2" is left.
    QCOMPARE(ChatListFixture::store().messageModels().where().findAll().size(), 1);
    QVERIFY(ChatListFixture::stored("r2"));
}

// The counterpart to deleting: the row leaves the list only after the server has agreed, and its
// stored copy stays.
void TestChatListOperations::hideAndLeaveKeepTheRowWhenRefused()
{
    LoadedList f;
    f.api.backend.setRoute("POST", chatPath("r1", "hide"), FakeReply::envelope(4, "不行"));
    QVERIFY(!f.await(f.list->hideChatFromServer(heapText("r1"))));
    QVERIFY(f.regularIds().contains("r1"));
    f.api.backend.setRoute("POST", chatPath("r1", "hide"), FakeReply::envelope(0, "ok"));
    QVERIFY(f.await(f.list->hideChatFromServer(heapText("r1"))));
    QVERIFY(!f.regularIds().contains("r1"));
    f.api.clock.advance(0ms);
    QVERIFY(ChatListFixture::stored("r1"));

    using Left = std::pair<bool, std::optional<QString>>;
    // A refused leave hands back the server's text, where hiding tells no more than false.
    f.api.backend.setRoute("POST", chatPath("r2", "leave"), FakeReply::envelope(4, "群主不能退出"));
    QCOMPARE(f.await(f.list->leaveChatFromServer(heapText("r2"))), (Left{false, QStringLiteral("群主不能退出")}));
    QVERIFY(f.regularIds().contains("r2"));
    f.api.backend.setRoute("POST", chatPath("r2", "leave"), FakeReply::envelope(0, "ok"));
    QCOMPARE(f.await(f.list->leaveChatFromServer(heapText("r2"))), (Left{true, std::nullopt}));
    QVERIFY(!f.regularIds().contains("r2"));
}

void TestChatListOperations::joiningAddsTheRowUnlessApprovalIsNeeded()
{
    LoadedList f;
    // Needing approval is a success without membership: the result carries the server's text, the
    // chat's details are not requested and no row is added.
    f.api.backend.setRoute("POST", chatPath("g9", "join"),
                           FakeReply::envelope(0, "ok", bj::object{{"requires_approval", true}, {"message", "已申请"}}));
    QCOMPARE(f.await(f.list->joinChatFromServer(heapText("g9"))),
             (JoinChatResult{true, std::nullopt, true, QStringLiteral("已申请")}));
    QCOMPARE(f.api.backend.requestCount(chatPath("g9")), 0);
    QVERIFY(!f.regularIds().contains("g9"));

    f.api.backend.setRoute("POST", chatPath("g9", "join"), FakeReply::envelope(3, "群已满"));
    QCOMPARE(f.await(f.list->joinChatFromServer(heapText("g9"))),
             (JoinChatResult{false, QStringLiteral("群已满"), false, std::nullopt}));

    // Joined: the chat is listed first under the id joined with, then the list reloads.
    f.api.backend.setRoute("POST", chatPath("g9", "join"), FakeReply::envelope(0, "ok", bj::object{{"requires_approval", "yes"}}));
    // The details name another uuid, "other-id", but the row must be listed under "g9". The join
    // reply before it holds "yes" where a boolean is expected, and that counts as no approval
    // needed.
    f.api.backend.setRoute("GET", chatPath("g9"), FakeReply::envelope(0, "ok", chatJson("other-id", 2, "新群")));
    // Requests add up over the test, so the reload is recognised as one more than were made up to
    // here.
    const int loadsBefore = f.listRequests();
    f.api.clock.advance(1s);
    QCOMPARE(f.await(f.list->joinChatFromServer(heapText("g9"))), (JoinChatResult{true, std::nullopt, false, std::nullopt}));
    // Checked as soon as the call returns; the reload it triggers is waited for separately at the
    // end.
    QCOMPARE(f.regularIds().first(), QStringLiteral("g9"));
    const ChatItem joined = f.chat("g9");
    QCOMPARE(joined.name, QStringLiteral("新群"));
    QCOMPARE(joined.type, ChatItemType::Group);
    QCOMPARE(joined.createdAt, *Timestamp::parseIso8601("2026-02-01T00:00:00Z"));
    QVERIFY(f.api.backend.waitForRequests(kChatListPath, loadsBefore + 1));
}

// Bob can be found by his numeric id or his uuid. "u-bob" fits both "peer" and "peer2", and the
// first row in the list is taken.
void TestChatListOperations::privateChatIsFoundOrCreated_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("found"); // empty: created
    QTest::newRow("by numeric id") << "42" << "peer";
    QTest::newRow("by uuid, the first row") << "u-bob" << "peer";
    QTest::newRow("new uuid") << "u-carol" << "";
    QTest::newRow("new numeric id") << "43" << "";
}

void TestChatListOperations::privateChatIsFoundOrCreated()
{
    QFETCH(QString, target);
    QFETCH(QString, found);
    LoadedList f;
    // Scripted for the found cases too, so that a needless creation would show up in the request
    // count.
    f.api.backend.setRoute("POST", kCreatePath, FakeReply::envelope(0, "ok", chatJson("new-chat", 1)));
    const std::optional<ChatItem> row
        = f.await(f.list->createPrivateChatFromServer(heapText("/a.png"), target, heapText("Carol")));
    QVERIFY(row);
    if (!found.isEmpty()) {
        QCOMPARE(row->id, found);
        QCOMPARE(f.api.backend.requestCount(kCreatePath), 0);
        return;
    }
    const boost::json::object body = f.api.backend.requestsTo(kCreatePath).constLast().json->as_object();
    QCOMPARE(body.at("type").as_int64(), 1);
    // The target is sent as a string even when it is numeric, as with "43".
    QCOMPARE(body.at("member_ids").as_array(), (bj::array{bj::string(target.toStdString())}));
    QCOMPARE(row->id, QStringLiteral("new-chat"));
    // The reply has no name, so name and avatar come from the call.
    QCOMPARE(row->name, QStringLiteral("Carol"));
    QCOMPARE(row->avatar, QStringLiteral("/a.png"));
    QCOMPARE(row->lastMessage, std::nullopt);
    QCOMPARE(row->lastMessageTime, std::nullopt);
    // A hyphen decides which field takes the target: "u-carol" becomes the uuid and "43" the user
    // id. The repeated call below relies on this to find the row.
    QCOMPARE(row->peerUuid, target.contains('-') ? std::optional(target) : std::nullopt);
    QCOMPARE(row->peerUserId, target.contains('-') ? std::nullopt : std::optional(target));
    // The row has no time and would sort last, so being first shows that it was put in front.
    QCOMPARE(f.regularIds().first(), QStringLiteral("new-chat"));
    f.api.clock.advance(0ms);
    QVERIFY(ChatListFixture::stored("new-chat"));

    // The same target again finds the row it made.
    QCOMPARE(f.await(f.list->createPrivateChatFromServer(std::nullopt, target, heapText("x")))->id,
             QStringLiteral("new-chat"));
    // Still one request: the second call found the row and did not create another.
    QCOMPARE(f.api.backend.requestCount(kCreatePath), 1);
}

void TestChatListOperations::groupsAndChannels()
{
    LoadedList f;
    f.api.backend.setRoute("POST", kCreatePath, FakeReply::envelope(0, "ok", chatJson("ch-1", 3)));
    // Nobody else is invited, so the count of 1 is the creator alone. The row gets a fixed first
    // text and, as the reply has no name, the name from the call.
    const ChatOperationResult channel
        = f.await(f.list->createChannelFromServer(std::nullopt, heapText("about"), true, heapText("频道名")));
    QVERIFY(channel.isSuccess());
    QCOMPARE(channel.chat->memberCount(), 1);
    QCOMPARE(channel.chat->lastMessage, QStringLiteral("频道已创建"));
    QCOMPARE(channel.chat->name, QStringLiteral("频道名"));
    QCOMPARE(channel.chat->description, QStringLiteral("about"));
    QCOMPARE(channel.chat->type, ChatItemType::Channel);
    QCOMPARE(f.regularIds().first(), QStringLiteral("ch-1"));
    const boost::json::object body = f.api.backend.requestsTo(kCreatePath).constLast().json->as_object();
    // Comparing the serialized text fixes the order of the fields too, and shows that nothing
    // else, such as an empty member list, is sent.
    QCOMPARE(QString::fromStdString(bj::serialize(body)),
             QString::fromUtf8(R"({"type":3,"name":"频道名","description":"about","is_public":true})"));

    // This reply does have a name, and it wins over the one passed in.
    f.api.backend.setRoute("POST", kCreatePath, FakeReply::envelope(0, "ok", chatJson("g-1", 2, "服务器名")));
    const ChatOperationResult group = f.await(
        f.list->createGroupFromServer(std::nullopt, false, {heapText("u1"), heapText("u2")}, heapText("我的群")));
    QCOMPARE(group.chat->name, QStringLiteral("服务器名"));
    QCOMPARE(group.chat->lastMessage, QStringLiteral("群组已创建"));
    // The count equals the number of invited ids; the creator is not added.
    QCOMPARE(group.chat->memberCount(), 2);
    QCOMPARE(f.regularIds().first(), QStringLiteral("g-1"));

    // The empty message brings up the fixed texts, one for groups and one for channels; the last
    // case shows that a text from the server goes before them.
    f.api.backend.setRoute("POST", kCreatePath, FakeReply::envelope(8, ""));
    const ChatOperationResult refusedGroup
        = f.await(f.list->createGroupFromServer(std::nullopt, false, {}, heapText("x")));
    QCOMPARE(refusedGroup.error, QStringLiteral("创建群组失败"));
    QCOMPARE(refusedGroup.errorDescription(), QStringLiteral("Exception: 创建群组失败"));
    const ChatOperationResult refusedChannel
        = f.await(f.list->createChannelFromServer(std::nullopt, std::nullopt, false, heapText("x")));
    QCOMPARE(refusedChannel.error, QStringLiteral("创建频道失败"));
    f.api.backend.setRoute("POST", kCreatePath, FakeReply::envelope(8, "名称重复"));
    QCOMPARE(f.await(f.list->createGroupFromServer(std::nullopt, false, {}, heapText("x"))).error,
             QStringLiteral("名称重复"));
}

void TestChatListOperations::privateRenames()
{
    LoadedList f;
    // Neither a name of nothing but blanks nor an empty user id may change anything.
    f.list->updatePrivateChatDisplayName(heapText("  \t "), heapText("u-bob"));
    f.list->updatePrivateChatDisplayName(heapText("Robert"), QString());
    QCOMPARE(f.chat("peer").name, QStringLiteral("Bob"));

    // The name is trimmed and goes to each private chat with this uuid, "peer" and "peer2". The
    // group "r2" keeps its name although Bob wrote there.
    f.list->updatePrivateChatDisplayName(heapText("  Robert "), heapText("u-bob"));
    QCOMPARE(f.chat("peer").name, QStringLiteral("Robert"));
    QCOMPARE(f.chat("peer2").name, QStringLiteral("Robert"));
    QCOMPARE(f.chat("r2").name, QStringLiteral("chat r2"));
    f.api.clock.advance(0ms);
    QCOMPARE(ChatListFixture::stored("peer2")->name, QStringLiteral("Robert"));
}

void TestChatListOperations::disposedListIsLeftAlone()
{
    LoadedList f;
    const ChatListState before = f.list->state();
    // The reply is an acceptance but arrives after the list was disposed, so the false below comes
    // from the disposal and not from the server.
    f.api.backend.setRoute("POST", chatPath("r1", "hide"), FakeReply::envelope(0, "ok").after(1s));
    const auto hiding = started(f.list->hideChatFromServer(heapText("r1")));
    QVERIFY(f.api.backend.waitForRequests(chatPath("r1", "hide")));
    f.list->dispose();
    f.api.clock.advance(1s);
    QTRY_VERIFY(hiding->has_value());
    QVERIFY(!**hiding);

    f.list->markAsRead(heapText("r1"));
    f.list->removeChat(heapText("r2"));
    // Deleting reports false and leaves the stored row in place, as the last check shows.
    QVERIFY(!f.await(f.list->deleteChat(heapText("r1"))).first);
    // A pin on a disposed list reports success although it does nothing: no request is made and
    // the state stays the same. Callers cannot take this result as proof of a change.
    QVERIFY(f.await(f.list->togglePin(heapText("r1"))).isSuccess());
    QCOMPARE(f.list->state(), before);
    QCOMPARE(f.api.backend.requestCount(chatPath("r1", "pin")), 0);
    QVERIFY(ChatListFixture::stored("r1"));
}

QTEST_GUILESS_MAIN(TestChatListOperations)
#include "tst_chat_list_operations.moc"
