/*
 * Checks what the chat list does with frames that arrive over the socket. Each test loads the rows
 * of eventRows() into a live fixture, sends frames from the fake server, waits through push()
 * until they have been handled, and then compares the list's state, the stored rows or the count
 * of list requests. InvalidationProbe adds the per-chat providers to that picture. Time is
 * virtual, so delayed work such as store writes runs when a test advances the clock.
 */
#include <QtTest>

#include "core/services/api/api_config.h"
#include "core/utils/json/json_parse.h"
#include "features/chat/chat_list_live_fixture.h"
#include "features/chat/providers/chat_detail_providers.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// A text row of each kind with last message seq 50 and 3 unread, a photo row, a chat without
// unread, and Bob's second private row (pinned, under his numeric id).
boost::json::array eventRows()
{
    // Common fields of the rows. The seq of 50 is what edit and recall frames are matched against,
    // and the 3 unread give the read and clear events something to change.
    const boost::json::object shown{{"last_msg_text", "old"}, {"last_msg_type", 1}, {"last_msg_seq", 50},
                                    {"unread_count", 3}};
    // Copies the common fields and then lays the row's own over them, so a row can replace a
    // value: the photo row turns type 1 into 2 and swaps the text, and the read row sets unread to
    // 0.
    const auto with = [&](boost::json::object fields) {
        boost::json::object merged = shown;
        for (const auto &member : fields)
            merged[member.key()] = member.value();
        return merged;
    };
    // p1 and pb both name u-bob by uuid, but only pb has the numeric id 42. A frame about u-bob
    // can therefore concern two rows, and one about user 42 a single row.
    return {ChatListFixture::row("p1", 1, with({{"type", 1}, {"target_uuid", "u-bob"}})),
            ChatListFixture::row("g1", 2, with({{"type", 2}})),
            ChatListFixture::row("ch1", 3, with({{"type", 3}})),
            ChatListFixture::row("photo", 4, with({{"type", 2}, {"last_msg_type", 2}, {"last_msg_text", "[图片]"}})),
            ChatListFixture::row("read", 5, with({{"type", 2}, {"unread_count", 0}})),
            ChatListFixture::row("pb", 6, with({{"type", 1}, {"is_pinned", true}, {"target_id", "42"},
                                                {"target_uuid", "u-bob"}}))};
}

// Watches per-chat providers and records, in order, which ones a frame invalidates.
struct InvalidationProbe
{
    explicit InvalidationProbe(ProviderContainer &container)
    {
        // The labels tell the providers apart in the expected lists. Their order there is the
        // order of invalidation, not the order in which they are watched here.
        for (const char *chat : {"g1", "p1", "pb"})
            watch(container, QStringLiteral("detail:") + chat, chatDetailProvider(heapText(chat)));
        watch(container, QStringLiteral("members:g1"), chatMembersProvider(heapText("g1")));
        watch(container, QStringLiteral("mute:g1/u-bob"), myMuteStatusProvider({heapText("g1"), heapText("u-bob")}));
    }
    // A template, because each provider has its own value type; the subscriptions then share one
    // vector through their common base class.
    template<typename T, typename Key>
    void watch(ProviderContainer &container, const QString &label, const FamilyMember<T, Key> &member)
    {
        auto subscription = std::make_unique<ProviderSubscription<T>>(container.watch(member));
        subscription->setOnInvalidated([this, label] { invalidated.append(label); });
        // The subscription has to be kept: if it went out of scope here, the watch would end with
        // it.
        m_subscriptions.push_back(std::move(subscription));
    }

    // Gets one entry per callback, so a provider invalidated twice by one frame would appear twice
    // and fail the comparison.
    QStringList invalidated;

private:
    // Declared after the list of labels and so destroyed before it, which leaves the callbacks a
    // live list to append to until the last subscription is gone.
    std::vector<std::unique_ptr<ProviderSubscriptionBase>> m_subscriptions;
};

} // namespace

// Every frame type is tested through the socket instead of by calling handlers, so parsing,
// dispatch and the change of state are covered together.
class TestChatListEvents : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void edits_data();
    void edits();
    void recalls_data();
    void recalls();
    void historyClears_data();
    void historyClears();
    void newChats_data();
    void newChats();
    void readEvents();
    void removals_data();
    void removals();
    void profileChangesOfPrivateRows();
    void profileOfTheOpenChat_data();
    void profileOfTheOpenChat();
    void ownProfileChangeRefreshes();
    void invalidations_data();
    void invalidations();
    void wrongKindsChangeNothing_data();
    void wrongKindsChangeNothing();
    void handlersAreRegisteredOnceAndRemovedOnDisposal();
};

// An edit arrives either as a full message object or as flat fields with new_content. In both
// forms it changes the preview only if the row shows a text and the seq is 50, is 0 or is absent.
void TestChatListEvents::edits_data()
{
    QTest::addColumn<QString>("chatId");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("preview"); // "" for unchanged
    // The placeholders are chat id, seq and message type, filled in that order by the chained
    // arg() calls.
    const QString shown = QStringLiteral(
        R"({"type":"message_edited","message":{"msg_id":"m","chat_id":"%1","seq":%2,"sender_id":"u-bob",)"
        R"("type":%3,"content":{"text":"new text"},"created_at":"2026-03-01T07:00:00Z"}})");
    QTest::newRow("shown message") << "g1" << shown.arg("g1").arg(50).arg(1) << "new text";
    // The row shows message 50, so an edit of message 49 must leave the preview alone.
    QTest::newRow("older message") << "g1" << shown.arg("g1").arg(49).arg(1) << "";
    // A seq of 0 counts as unknown and is applied to the shown message.
    QTest::newRow("message without seq") << "g1" << shown.arg("g1").arg(0).arg(1) << "new text";
    // For type 5 the preview is the label of the kind, although the content still carries a text.
    QTest::newRow("edited into a file") << "g1" << shown.arg("g1").arg(50).arg(5) << "[文件]";
    // The seq matches, but the row shows a photo label, which a text edit does not replace.
    QTest::newRow("over a photo preview") << "photo" << shown.arg("photo").arg(50).arg(1) << "";
    QTest::newRow("fields, seq 0") << "g1" << R"({"type":"message_edited","chat_id":"g1","new_content":"b","seq":0})"
                                   << "b";
    QTest::newRow("fields, no seq") << "g1" << R"({"type":"message_edited","chat_id":"g1","new_content":"b"})" << "b";
    QTest::newRow("fields, other seq") << "g1"
                                       << R"({"type":"message_edited","chat_id":"g1","new_content":"b","seq":51})" << "";
    // A number is accepted as content and turned into text, unlike the seq given as text further
    // down, which drops the whole frame.
    QTest::newRow("fields, numeric text") << "g1" << R"({"type":"message_edited","chat_id":"g1","new_content":42})"
                                          << "42";
    QTest::newRow("fields, over a photo") << "photo"
                                          << R"({"type":"message_edited","chat_id":"photo","new_content":"b"})" << "";
    // The seq of x makes the message object unreadable, so the flat fields beside it are used;
    // they have no seq and therefore apply.
    QTest::newRow("message that does not read, fields used")
        << "g1" << R"({"type":"message_edited","message":{"chat_id":"g1","seq":"x"},"chat_id":"g1","new_content":"b"})"
        << "b";
    QTest::newRow("fields, seq a text") << "g1"
                                        << R"({"type":"message_edited","chat_id":"g1","new_content":"b","seq":"50"})"
                                        << "";
    QTest::newRow("fields without content") << "g1" << R"({"type":"message_edited","chat_id":"g1"})" << "";
    // The frame names a chat that is not listed. The chat id column only picks the row to look at,
    // and the unchanged case compares the whole state anyway.
    QTest::newRow("unknown chat") << "g1" << R"({"type":"message_edited","chat_id":"zz","new_content":"b"})" << "";
}

void TestChatListEvents::edits()
{
    QFETCH(QString, chatId);
    QFETCH(QString, frame);
    QFETCH(QString, preview);
    ChatListLiveFixture f;
    f.loadRows(eventRows());
    // Taken before the frame is sent, to serve as the reference for both the unchanged and the
    // changed case.
    const ChatListState before = f.list->state();
    const ChatItem row = f.chat(chatId);
    f.api.backend.sendTextToAll(frame);
    // Pushes no frame of its own; the state is compared right after it, so this call is what makes
    // the text sent above count as handled.
    QVERIFY(f.push({}));
    if (preview.isEmpty()) {
        QCOMPARE(f.list->state(), before);
        return;
    }
    const ChatItem edited = f.chat(chatId);
    QCOMPARE(edited.lastMessage.value_or(QString()), preview);
    QCOMPARE(edited.unreadCount, row.unreadCount);
    QCOMPARE(edited.lastMessageTime, row.lastMessageTime);
    QCOMPARE(f.regularIds(), f.ids(before.regularChats)); // an edit moves nothing
    // A step of zero length runs the work already due on the virtual clock. The stored row is read
    // only after it, since the write does not happen inside the handler.
    f.api.clock.advance(0ms);
    QCOMPARE(f.stored(chatId)->lastMessage.value_or(QString()), preview);
}

void TestChatListEvents::recalls_data()
{
    QTest::addColumn<QString>("chatId");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("preview"); // "" for unchanged
    // The fixture's user is u-alice, and her own recalls read the same in a group and in a private
    // chat.
    QTest::newRow("by me") << "g1" << R"("revoker_id":"u-alice","msg_seq":50)" << "你撤回了一条消息";
    QTest::newRow("by me, private") << "p1" << R"("revoker_id":"u-alice")" << "你撤回了一条消息";
    // For somebody else the wording depends on the chat: groups and channels say someone, private
    // chats say the other side.
    QTest::newRow("group") << "g1" << R"("revoker_id":"u-bob","msg_seq":50)" << "有人撤回了一条消息";
    QTest::newRow("channel") << "ch1" << R"("revoker_id":"u-bob")" << "有人撤回了一条消息";
    QTest::newRow("private") << "p1" << R"("revoker_id":"u-bob","msg_seq":50)" << "对方撤回了一条消息";
    // Without a revoker the recall is treated as made by the other side.
    QTest::newRow("private, nobody named") << "p1" << "" << "对方撤回了一条消息";
    QTest::newRow("msg_seq 0") << "g1" << R"("revoker_id":"u-bob","msg_seq":0)" << "有人撤回了一条消息";
    // As with edits, a seq other than the shown 50 leaves the preview alone, while 0 or none
    // applies.
    QTest::newRow("another seq") << "g1" << R"("revoker_id":"u-bob","msg_seq":49)" << "";
    // A revoker of the wrong kind drops the frame; it is not treated like a missing one.
    QTest::newRow("revoker not a text") << "g1" << R"("revoker_id":7)" << "";
}

void TestChatListEvents::recalls()
{
    QFETCH(QString, chatId);
    QFETCH(QString, fields);
    QFETCH(QString, preview);
    ChatListLiveFixture f;
    f.loadRows(eventRows());
    const ChatListState before = f.list->state();
    QString frame = QStringLiteral(R"({"type":"message_revoked","chat_id":"%1")").arg(chatId);
    // The comma is added only when fields follow, because a trailing comma would make the frame
    // invalid JSON.
    if (!fields.isEmpty())
        frame += QLatin1Char(',') + fields;
    f.api.backend.sendTextToAll(frame + QLatin1Char('}'));
    QVERIFY(f.push({}));
    if (preview.isEmpty()) {
        QCOMPARE(f.list->state(), before);
        return;
    }
    QCOMPARE(f.chat(chatId).lastMessage.value_or(QString()), preview);
    // The recalled message stays the last one of the row, so only its preview changes and the seq
    // does not fall back to 49.
    QCOMPARE(f.chat(chatId).lastMessageSeq, 50);
}

void TestChatListEvents::historyClears_data()
{
    QTest::addColumn<QString>("chatId");
    QTest::addColumn<QString>("clearedAt"); // "-" for none
    QTest::addColumn<QString>("time"); // ISO-8601 instant; "now" for the clock's time
    QTest::newRow("UTC time") << "g1" << "2026-02-01T10:00:00Z" << "2026-02-01T10:00:00Z";
    // 18:00 at +08:00 is 10:00 UTC, the same instant as in the row above.
    QTest::newRow("time with offset") << "g1" << "2026-02-01T18:00:00+08:00" << "2026-02-01T10:00:00Z";
    // A missing, empty or unreadable time falls back to the clock's present instead of dropping
    // the frame.
    QTest::newRow("none") << "g1" << "-" << "now";
    QTest::newRow("empty") << "g1" << "" << "now";
    QTest::newRow("not a time") << "g1" << "yesterday" << "now";
}

void TestChatListEvents::historyClears()
{
    QFETCH(QString, chatId);
    QFETCH(QString, clearedAt);
    QFETCH(QString, time);
    ChatListLiveFixture f;
    f.loadRows(eventRows());
    // Sets a typing line first, so the check at the end that clearing removes it has something to
    // remove.
    QVERIFY(f.push(f.frame("typing", {{"chat_id", "g1"}, {"user_id", "u-bob"}})));
    boost::json::object fields{{"chat_id", chatId.toStdString()}};
    // The dash leaves the field out altogether, whereas an empty string is sent as it is; the two
    // are separate cases.
    if (clearedAt != QLatin1String("-"))
        fields["cleared_at"] = clearedAt.toStdString();
    // Moves the present away from the time of loading, so a row that wrongly kept its load time
    // would not pass as now.
    f.api.clock.advance(3s);
    QVERIFY(f.push(f.frame("chat_history_cleared", std::move(fields))));
    const ChatItem row = f.chat(chatId);
    // The preview is present but empty, which differs from a row that has no preview at all.
    QCOMPARE(row.lastMessage, std::optional<QString>(QString()));
    QCOMPARE(row.unreadCount, 0);
    QCOMPARE(row.lastMessageType, std::optional<MessageContentType>(MessageContentType::Text));
    // The virtual clock stands still between the push and this line, so now() is the very time the
    // handler saw.
    const Timestamp expected = time == QLatin1String("now") ? f.now() : *Timestamp::parseIso8601(time.toStdString());
    QCOMPARE(row.lastMessageTime.value_or(Timestamp()).toUsSinceEpoch(), expected.toUsSinceEpoch());
    QVERIFY(f.list->state().typingByChat.isEmpty());

    // A chat id in any form names the chat; an unknown or empty one changes nothing.
    const ChatListState before = f.list->state();
    QVERIFY(f.push({f.frame("chat_history_cleared", {{"chat_id", "zz"}}), f.frame("chat_history_cleared", {{"chat_id", ""}}),
                    f.frame("chat_history_cleared", {})}));
    QCOMPARE(f.list->state(), before);
}

// Type 1 or none gives a private chat and 2 a group; the other numbers tried, 0, 3 and 7, give a
// channel. A missing name becomes a fixed placeholder.
void TestChatListEvents::newChats_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("type"); // -1: no row
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("avatar"); // as sent ("-" for none); a reference becomes its URL
    QTest::newRow("private") << R"({"id":"n1","type":1,"name":"Bob"})" << int(ChatItemType::Private) << "Bob" << "-";
    QTest::newRow("type absent") << R"({"id":"n1"})" << int(ChatItemType::Private) << "未知" << "-";
    QTest::newRow("group") << R"({"id":"n1","type":2,"name":"G","avatar":"a/g.png"})" << int(ChatItemType::Group) << "G"
                           << "a/g.png";
    QTest::newRow("type 3") << R"({"id":"n1","type":3})" << int(ChatItemType::Channel) << "未知" << "-";
    QTest::newRow("type 0") << R"({"id":"n1","type":0})" << int(ChatItemType::Channel) << "未知" << "-";
    QTest::newRow("type 7") << R"({"id":"n1","type":7})" << int(ChatItemType::Channel) << "未知" << "-";
    // An empty avatar is kept as an empty value, whereas a missing one leaves the field unset,
    // shown as a dash in this column.
    QTest::newRow("empty avatar") << R"({"id":"n1","avatar":""})" << int(ChatItemType::Private) << "未知" << "";
    // The frame disagrees with the listed row on type and name, and the row still wins.
    QTest::newRow("listed already") << R"({"id":"g1","type":1,"name":"X"})" << -1 << "" << "-";
    QTest::newRow("no id") << R"({"type":1,"name":"X"})" << -1 << "" << "-";
    // The number must be a JSON number: a type sent as the text 2 drops the frame instead of
    // giving a group.
    QTest::newRow("type a text") << R"({"id":"n1","type":"2"})" << -1 << "" << "-";
    QTest::newRow("id a number") << R"({"id":5})" << -1 << "" << "-";
}

void TestChatListEvents::newChats()
{
    QFETCH(QString, message);
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, avatar);
    ChatListLiveFixture f;
    f.loadRows(eventRows());
    const ChatListState before = f.list->state();
    const QString frame = QStringLiteral(R"({"type":"new_chat","message":%1})").arg(message);
    // A repeat of the frame changes nothing more.
    f.api.backend.sendTextToAll(frame);
    f.api.backend.sendTextToAll(frame);
    QVERIFY(f.push({}));
    if (type < 0) {
        QCOMPARE(f.list->state(), before);
        return;
    }
    // The new row stands first among the regular ones, exactly once although the frame came twice,
    // and the others keep their order.
    QCOMPARE(f.regularIds(), QStringList{QStringLiteral("n1")} + f.ids(before.regularChats));
    const ChatItem row = f.chat(heapText("n1"));
    QCOMPARE(int(row.type), type);
    QCOMPARE(row.name, name);
    const bool reference = avatar.startsWith(QLatin1String("a/"));
    QCOMPARE(row.avatar.value_or(QStringLiteral("-")), reference ? ApiConfig::getMediaUrl(avatar) : avatar);
    // The comparison above uses getMediaUrl() on both sides of the reasoning, so it would also
    // hold if that function returned its input; this line requires a real URL.
    QVERIFY(!reference || row.avatar->startsWith(QLatin1String("http")));
    QVERIFY(!row.lastMessage && !row.lastMessageTime);
    QCOMPARE(row.unreadCount, 0);
    f.api.clock.advance(0ms);
    QVERIFY(!f.stored(heapText("n1"))); // neither stored nor subscribed
}

void TestChatListEvents::readEvents()
{
    ChatListLiveFixture f;
    f.loadRows(eventRows());
    // Lets the writes left over from loading finish, so that the updatedAt noted below is final
    // and a later change means a new write.
    f.api.clock.advance(0ms);
    QSignalSpy changes(f.list.get(), &NotifierBase::stateChanged);
    const std::optional<ChatModel> storedRead = f.stored(heapText("read"));
    // Three frames without effect: read leaves g1 at 3 unread, the row named read is at 0 already,
    // and zz is not listed.
    QVERIFY(f.push({f.frame("read", {{"chat_id", "g1"}}), f.frame("read_sync", {{"chat_id", "read"}}),
                    f.frame("read_sync", {{"chat_id", "zz"}})}));
    // Gives any delayed write or signal the time to show itself before the counts are checked.
    f.api.clock.advance(1s);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(f.stored(heapText("read"))->updatedAt, storedRead->updatedAt); // not written again

    // Of the two similar events it is read_sync, not read, that clears the unread count, in the
    // list and then in the store.
    QVERIFY(f.push(f.frame("read_sync", {{"chat_id", "g1"}})));
    QCOMPARE(f.chat(heapText("g1")).unreadCount, 0);
    f.api.clock.advance(0ms);
    QCOMPARE(f.stored(heapText("g1"))->unreadCount, 0);
}

void TestChatListEvents::removals_data()
{
    QTest::addColumn<QString>("event");
    QTest::newRow("hidden") << "chat_hidden";
    QTest::newRow("deleted") << "chat_deleted";
    QTest::newRow("left") << "chat_left";
}

// Hiding, deleting and leaving share one expectation: the row goes from the list, whether it is
// regular (g1) or pinned (pb), and the rest keep their order.
void TestChatListEvents::removals()
{
    QFETCH(QString, event);
    ChatListLiveFixture f;
    f.loadRows(eventRows());
    QVERIFY(f.push({f.frame(event.toUtf8().constData(), {{"chat_id", "g1"}}),
                    f.frame(event.toUtf8().constData(), {{"chat_id", "pb"}})}));
    QCOMPARE(f.regularIds(), (QStringList{"p1", "ch1", "photo", "read"}));
    QVERIFY(f.pinnedIds().isEmpty());
    f.api.clock.advance(0ms);
    QVERIFY(f.stored(heapText("g1"))); // the store keeps it until the next load
}

void TestChatListEvents::profileChangesOfPrivateRows()
{
    ChatListLiveFixture f;
    f.loadRows(eventRows());
    // Both names are sent to show that the nickname wins over the name. The premium type goes out
    // as the number 2 and is kept as text.
    QVERIFY(f.push(f.frame("user_profile", {{"user_id", "u-bob"}, {"nickname", "Bobby"}, {"name", "Robert"},
                                           {"avatar", "a/bob.png"}, {"nickname_color", "c3"}, {"emoji_avatar", "😀"},
                                           {"premium_type", 2}})));
    // One frame updates both rows, since p1 and pb have the same peer.
    for (const char *id : {"p1", "pb"}) {
        const ChatItem row = f.chat(heapText(id));
        QCOMPARE(row.name, QStringLiteral("Bobby"));
        QCOMPARE(row.avatar.value_or(QString()), ApiConfig::getMediaUrl(QStringLiteral("a/bob.png")));
        QCOMPARE(row.nicknameColor.value_or(QString()), QStringLiteral("c3"));
        QCOMPARE(row.emojiAvatar.value_or(QString()), QStringLiteral("😀"));
        QCOMPARE(row.premiumType.value_or(QString()), QStringLiteral("2"));
    }
    // Groups are not renamed by a user's profile.
    QCOMPARE(f.chat(heapText("g1")).name, QStringLiteral("chat g1"));
    f.api.clock.advance(0ms);
    QCOMPARE(f.stored(heapText("p1"))->name, QStringLiteral("Bobby"));

    // By numeric id; "name" stands in for a missing nickname; an empty avatar empties it.
    QVERIFY(f.push(f.frame("user_profile", {{"user_id", 42}, {"name", "Rob"}, {"avatar", ""}})));
    QCOMPARE(f.chat(heapText("pb")).name, QStringLiteral("Rob"));
    QCOMPARE(f.chat(heapText("pb")).avatar, std::optional<QString>(QString()));
    QCOMPARE(f.chat(heapText("pb")).nicknameColor.value_or(QString()), QStringLiteral("c3"));
    QCOMPARE(f.chat(heapText("p1")).name, QStringLiteral("Bobby"));

    // An empty name keeps the row's; no user changes nothing.
    const ChatListState before = f.list->state();
    QVERIFY(f.push({f.frame("user_profile", {{"user_id", "u-nobody"}, {"nickname", "X"}}),
                    f.frame("user_profile", {{"nickname", "X"}})}));
    QCOMPARE(f.list->state(), before);
    // The user matches this time, so it is the empty nickname alone that is ignored.
    QVERIFY(f.push(f.frame("user_profile", {{"user_id", "u-bob"}, {"nickname", ""}})));
    QCOMPARE(f.chat(heapText("p1")).name, QStringLiteral("Bobby"));
}

// A profile frame invalidates the detail of the open chat, and of no other, when the frame names
// that chat or its user is the peer of that private chat.
void TestChatListEvents::profileOfTheOpenChat_data()
{
    QTest::addColumn<QString>("openChat");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QStringList>("invalidated");
    QTest::newRow("the open chat named") << "g1" << R"("user_id":"u-x","chat_id":"g1")" << QStringList{"detail:g1"};
    // pb has the same peer, but it is not open and so does not appear in the expected list.
    QTest::newRow("the open private chat's peer") << "p1" << R"("user_id":"u-bob")" << QStringList{"detail:p1"};
    QTest::newRow("by numeric id") << "pb" << R"("user_id":42)" << QStringList{"detail:pb"};
    // For a group the user is no peer, so without a chat id in the frame nothing is invalidated.
    QTest::newRow("a group open") << "g1" << R"("user_id":"u-bob")" << QStringList{};
    // Naming a chat is not enough when that chat is not open.
    QTest::newRow("nothing open") << "" << R"("user_id":"u-bob","chat_id":"g1")" << QStringList{};
}

void TestChatListEvents::profileOfTheOpenChat()
{
    QFETCH(QString, openChat);
    QFETCH(QString, fields);
    QFETCH(QStringList, invalidated);
    ChatListLiveFixture f;
    f.loadRows(eventRows());
    if (!openChat.isEmpty())
        f.list->activeChatId = openChat;
    // Built after loading, so the list holds only what the frame itself causes.
    const InvalidationProbe probe(f.container);
    f.api.backend.sendTextToAll(QStringLiteral(R"({"type":"user_profile",%1})").arg(fields));
    QVERIFY(f.push({}));
    QCOMPARE(probe.invalidated, invalidated);
}

void TestChatListEvents::ownProfileChangeRefreshes()
{
    ChatListLiveFixture f;
    f.loadRows(eventRows());
    // Loading has already made requests of both kinds, so the test counts from here and not from
    // zero.
    const int users = f.api.backend.requestCount(kUserMePath);
    const int lists = f.listRequests();
    f.api.clock.advance(400ms); // inside the load's debounce window, which this refresh skips
    QVERIFY(f.push(f.frame("profile_updated")));
    // The two requests are awaited one by one, which leaves their order open.
    QVERIFY(QTest::qWaitFor([&] { return f.listRequests() == lists + 1; }));
    QVERIFY(QTest::qWaitFor([&] { return f.api.backend.requestCount(kUserMePath) == users + 1; }));
}

// The last column tells whether the frame also makes the list load again, which is independent of
// the providers it invalidates.
void TestChatListEvents::invalidations_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QStringList>("invalidated");
    QTest::addColumn<bool>("loads");
    QTest::newRow("join approved") << R"({"type":"join_approved","chat_id":"g1","name":"G"})"
                                   << QStringList{"detail:g1"} << true;
    // Without a chat there is no provider to invalidate, but the list is loaded all the same.
    QTest::newRow("join approved, no chat") << R"({"type":"join_approved"})" << QStringList{} << true;
    // A rejection changes the chat's detail but not which chats the user has, so no load is
    // expected.
    QTest::newRow("join rejected") << R"({"type":"join_rejected","chat_id":"g1","name":"G"})"
                                   << QStringList{"detail:g1"} << false;
    QTest::newRow("chat update") << R"({"type":"chat_update","chat_id":"g1"})"
                                 << QStringList{"detail:g1", "members:g1"} << true;
    QTest::newRow("chat update, no chat") << R"({"type":"chat_update"})" << QStringList{} << true;
    // Only p1 is expected, although pb names u-bob by uuid as well; pb is the row that also has a
    // numeric id.
    QTest::newRow("user status") << R"({"type":"user_status","user_id":"u-bob","is_online":true})"
                                 << QStringList{"detail:p1"} << false;
    QTest::newRow("user status, nobody's") << R"({"type":"user_status","user_id":"u-x"})" << QStringList{} << false;
    QTest::newRow("mute status") << R"({"type":"member_mute_status_changed","chat_id":"g1","user_id":"u-bob"})"
                                 << QStringList{"mute:g1/u-bob", "members:g1"} << false;
    // The ids inside the message take precedence: the outer zz is passed over in favour of g1.
    QTest::newRow("mute status in the message")
        << R"({"type":"member_mute_status_changed","chat_id":"zz","message":{"chat_id":"g1","user_id":"u-bob"}})"
        << QStringList{"mute:g1/u-bob", "members:g1"} << false;
    // The mute status is kept per chat and user, and without a user not even the member list is
    // invalidated.
    QTest::newRow("mute status without user")
        << R"({"type":"member_mute_status_changed","chat_id":"g1"})" << QStringList{} << false;
    // p1 is watched too, so using the outer id by mistake would show up as detail:p1.
    QTest::newRow("permissions in the message")
        << R"({"type":"chat_permissions_updated","chat_id":"p1","message":{"chat_id":"g1"}})"
        << QStringList{"detail:g1"} << false;
    // The message has no chat id of its own, so the one of the frame is used.
    QTest::newRow("permissions of the frame")
        << R"({"type":"chat_permissions_updated","chat_id":"g1","message":{"x":1}})" << QStringList{"detail:g1"}
        << false;
}

void TestChatListEvents::invalidations()
{
    QFETCH(QString, frame);
    QFETCH(QStringList, invalidated);
    QFETCH(bool, loads);
    ChatListLiveFixture f;
    f.loadRows(eventRows());
    const InvalidationProbe probe(f.container);
    // Takes the clock past the debounce window of the first load; inside it an ordinary refresh
    // could be held back and the row would seem not to load.
    f.api.clock.advance(1s);
    const int lists = f.listRequests();
    f.api.backend.sendTextToAll(frame);
    QVERIFY(f.push({}));
    QCOMPARE(probe.invalidated, invalidated);
    if (loads)
        QVERIFY(QTest::qWaitFor([&] { return f.listRequests() == lists + 1; }));
    // A second look after more time: it catches a repeated load where one is expected and a late
    // one where none is.
    f.api.clock.advance(1s);
    QVERIFY(f.api.backend.waitIdle());
    QCOMPARE(f.listRequests(), lists + (loads ? 1 : 0));
}

// Each frame has one value of the wrong JSON kind. The frame must then be dropped as a whole,
// without applying the parts that do read.
void TestChatListEvents::wrongKindsChangeNothing_data()
{
    QTest::addColumn<QString>("frame");
    QTest::newRow("read_sync") << R"({"type":"read_sync","chat_id":5})";
    QTest::newRow("chat_deleted") << R"({"type":"chat_deleted","chat_id":["g1"]})";
    QTest::newRow("chat_hidden") << R"({"type":"chat_hidden","chat_id":{"id":"g1"}})";
    QTest::newRow("chat_left") << R"({"type":"chat_left","chat_id":true})";
    // The nickname is fine and the user matches two rows, yet the bad avatar keeps the name from
    // changing.
    QTest::newRow("user_profile avatar") << R"({"type":"user_profile","user_id":"u-bob","nickname":"X","avatar":1})";
    // A name that is a number stops the reload as well, which an approval without a chat would
    // still cause.
    QTest::newRow("join_approved name") << R"({"type":"join_approved","chat_id":"g1","name":5})";
    QTest::newRow("join_rejected chat") << R"({"type":"join_rejected","chat_id":5})";
    QTest::newRow("chat_update chat") << R"({"type":"chat_update","chat_id":5})";
    QTest::newRow("user_status online") << R"({"type":"user_status","user_id":"u-bob","is_online":"yes"})";
    // The text 50 is not converted to the seq 50, so the recall does not apply.
    QTest::newRow("message_revoked seq") << R"({"type":"message_revoked","chat_id":"g1","msg_seq":"50"})";
    QTest::newRow("mute user") << R"({"type":"member_mute_status_changed","chat_id":"g1","user_id":7})";
    QTest::newRow("permissions chat") << R"({"type":"chat_permissions_updated","message":{"chat_id":7}})";
    QTest::newRow("new_chat name") << R"({"type":"new_chat","message":{"id":"n1","name":3}})";
    QTest::newRow("new_message not an object") << R"({"type":"new_message","message":"m1"})";
    QTest::newRow("new_message that does not read")
        << R"({"type":"new_message","message":{"msg_id":"m1","chat_id":"g1","seq":"many"}})";
}

void TestChatListEvents::wrongKindsChangeNothing()
{
    QFETCH(QString, frame);
    ChatListLiveFixture f;
    f.loadRows(eventRows());
    const InvalidationProbe probe(f.container);
    f.api.clock.advance(1s);
    const int lists = f.listRequests();
    const ChatListState before = f.list->state();
    // Copied into a std::string because the parsed value is a temporary that ends with this
    // statement.
    const std::string type = json::parseText(frame)->as_object().at("type").as_string().c_str();
    int nextHandlerRuns = 0;
    // Registered after the list's own handler for the same type. Its single run shows that a frame
    // the list refuses still reaches the handlers behind it.
    f.socket->registerHandler(QString::fromStdString(type), [&](const boost::json::object &) { ++nextHandlerRuns; });
    f.api.backend.sendTextToAll(frame);
    QVERIFY(f.push({}));
    QCOMPARE(nextHandlerRuns, 1);
    QCOMPARE(f.list->state(), before);
    QVERIFY(probe.invalidated.isEmpty());
    // Proving that no load follows needs time to pass and the server to fall idle; comparing at
    // once would miss a delayed request.
    f.api.clock.advance(1s);
    QVERIFY(f.api.backend.waitIdle());
    QCOMPARE(f.listRequests(), lists);
}

void TestChatListEvents::handlersAreRegisteredOnceAndRemovedOnDisposal()
{
    ChatListLiveFixture f;
    // The full set of types the list listens to. A new handler in the list needs its type added
    // here, or its removal goes unchecked.
    const QStringList types{"new_message", "typing", "new_chat", "reconnected", "read", "read_sync", "chat_deleted",
                            "chat_hidden", "chat_history_cleared", "chat_left", "profile_updated", "user_profile",
                            "join_approved", "join_rejected", "chat_update", "user_status", "message_edited",
                            "message_revoked", "member_mute_status_changed", "chat_permissions_updated"};
    QHash<QString, int> counts;
    // Other objects may listen to the same types, so the counts are noted before disposal and each
    // must fall by exactly one. A type the list never registered fails too, and so does one
    // registered twice.
    for (const QString &type : types)
        counts.insert(type, f.socket->handlerCount(type));
    f.list->dispose();
    for (const QString &type : types)
        QCOMPARE(f.socket->handlerCount(type), counts.value(type) - 1);
}

QTEST_GUILESS_MAIN(TestChatListEvents)
#include "tst_chat_list_events.moc"
