/*
 * Checks the input-side rules of a chat page as plain function calls: which bar replaces the
 * composer, which contact a private chat belongs to, how mentions and backspace edit the text,
 * where the emoji popup sits and how messages are previewed. Most tests are table driven: a slot
 * ending in _data declares columns and rows, and Qt Test then runs the slot of the same name once
 * per row. The rules take their whole state as arguments, the current time included, so the rows
 * share nothing and can run in any order.
 */
#include <QtTest>

#include "features/chat/pages/chat_detail_page/chat_input_gate.h"
#include "features/chat/pages/chat_detail_page/chat_list_preview.h"
#include "features/chat/pages/chat_detail_page/chat_mentions.h"
#include "features/chat/widgets/chat_input_bar/chat_input_bar_rules.h"

using namespace lanmere;
using namespace std::chrono_literals;

namespace {

// One fixed instant stands for the current time in every gate row, so the remaining mute times in
// the expected texts do not depend on when the test runs.
const Scheduler::TimePoint kNow = Timestamp::fromMsSinceEpoch(1772352000000).toSchedulerTime();

ChatMember member(const char *userId, const char *nickname, const char *username = "")
{
    ChatMember m;
    m.userId = QString::fromUtf8(userId);
    m.nickname = QString::fromUtf8(nickname);
    m.username = QString::fromUtf8(username);
    return m;
}

// Reduces members to their ids, so that one QCOMPARE checks both which members were chosen and
// their order.
QStringList ids(const QList<ChatMember> &members)
{
    QStringList result;
    for (const ChatMember &m : members)
        result.append(m.userId);
    return result;
}

ContactItem contact(const char *id, const char *uuid)
{
    ContactItem item;
    item.id = QString::fromUtf8(id);
    // An empty argument leaves uuid as a new ContactItem has it instead of assigning an empty
    // string. The contact c9 relies on this to stand for a contact without a uuid.
    if (*uuid)
        item.uuid = QString::fromUtf8(uuid);
    return item;
}

} // namespace

// Qt Test finds these slots by name: x_data feeds x, so renaming one without the other cuts the
// test off from its rows. QFETCH likewise looks a column up by its name and type, so both must
// match the addColumn call.
class TestChatInputRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void gate_data();
    void gate();
    void peerContact_data();
    void peerContact();
    void mentionQuery_data();
    void mentionQuery();
    void mentionCandidates_data();
    void mentionCandidates();
    void mentionInsertKeepsTheTextAfterTheCursor();
    void backspace_data();
    void backspace();
    void emojiPopupGeometry_data();
    void emojiPopupGeometry();
    void messagePreview_data();
    void messagePreview();
    void imagesPreviewCountsFromTwo();
};

// Enum values travel through the table as int and are cast back in gate(). In the rows, role 0 is
// a non-member, 1 a plain member or subscriber, 2 an admin and 3 the owner.
void TestChatInputRules::gate_data()
{
    QTest::addColumn<int>("chatType");
    QTest::addColumn<int>("detailsState");
    QTest::addColumn<bool>("hasDetails");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<bool>("canSend");
    QTest::addColumn<bool>("peer");
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<bool>("muted");
    QTest::addColumn<qint64>("muteEndsInSeconds"); // < -1000000: no end
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");

    const int priv = int(ChatType::Private), group = int(ChatType::Group), channel = int(ChatType::Channel);
    const int loading = int(DetailsState::Loading), failed = int(DetailsState::Failed),
              loaded = int(DetailsState::Loaded);
    const int composer = int(InputGateKind::Composer), muted = int(InputGateKind::MutedBar),
              join = int(InputGateKind::JoinButton), pending = int(InputGateKind::PendingRequestBar),
              friendOnly = int(InputGateKind::FriendOnlyNotice);
    const QString u = QStringLiteral("u-alice");
    // Any value at or below -1000000 makes gate() leave the end time unset. The cut-off lies far
    // from zero so that a small negative number, such as the -1 of the "mute passed" row, can
    // still mean an end in the past.
    const qint64 open = -2000000;

    // For a private chat the contact alone decides between this row and the next: loaded details
    // do not open the composer here, and details that are still loading do not close it there.
    QTest::newRow("private without the peer's contact") << priv << loaded << true << 0 << false << true << false << u
                                                        << false << open << friendOnly
                                                        << QStringLiteral("成为好友后才能发送消息");
    QTest::newRow("private with the peer's contact")
        << priv << loading << false << 0 << false << true << true << u << false << open << composer << QString();
    // While the details load the composer stays, since role 0 is not yet a known answer. Once
    // loading has failed, the "details failed, channel" row expects the join button instead.
    QTest::newRow("channel loading") << channel << loading << false << 0 << false << true << false << u << false
                                     << open << composer << QString();
    // The subscriber is stopped by role even though canSend is true. The next row differs only in
    // role 2 and gets the composer.
    QTest::newRow("channel subscriber") << channel << loaded << true << 1 << false << true << false << u << false
                                        << open << muted << QStringLiteral("仅管理员可发布内容");
    QTest::newRow("channel admin")
        << channel << loaded << true << 2 << false << true << false << u << false << open << composer << QString();
    // Here canSend is false and the user's own mute flag is off, so the text speaks of the whole
    // group. The two rows below show that roles 2 and 3 write regardless.
    QTest::newRow("group all muted, member") << group << loaded << true << 1 << false << false << false << u << false
                                             << open << muted << QStringLiteral("全员禁言中");
    QTest::newRow("group all muted, admin")
        << group << loaded << true << 2 << false << false << false << u << false << open << composer << QString();
    QTest::newRow("group all muted, owner")
        << group << loaded << true << 3 << false << false << false << u << false << open << composer << QString();
    QTest::newRow("muted without end") << group << loaded << true << 1 << false << true << false << u << true << open
                                       << muted << QStringLiteral("您已被禁言");
    // The remaining time is cut down to whole units, not rounded: 59 s is 0 full minutes, and the
    // bar still shows because the end has not come.
    QTest::newRow("muted 59 s left") << group << loaded << true << 1 << false << true << false << u << true
                                     << qint64(59) << muted << QStringLiteral("您已被禁言，剩余 0 分钟");
    // 3 * 3600 - 60 = 10740 s, which is 2 h 59 min. The largest unit that fits is hours, cut down
    // to 2.
    QTest::newRow("muted 2 h 59 min left") << group << loaded << true << 1 << false << true << false << u << true
                                           << qint64(3 * 3600 - 60) << muted << QStringLiteral("您已被禁言，剩余 2 小时");
    // 47 h is one full day and 23 h; from a day upwards only the days are named, so the text says
    // 1.
    QTest::newRow("muted 1 day 23 h left") << group << loaded << true << 1 << false << true << false << u << true
                                           << qint64(47 * 3600) << muted << QStringLiteral("您已被禁言，剩余 1 天");
    // The flag still says muted, but the end lies one second before now. The end time wins, so the
    // composer returns without waiting for a fresh mute status.
    QTest::newRow("mute passed") << group << loaded << true << 1 << false << true << false << u << true << qint64(-1)
                                 << composer << QString();
    // A mute does not wait for the details: with the details still loading and none present, the
    // bar already shows.
    QTest::newRow("details loading, muted") << group << loading << false << 0 << false << true << false << u << true
                                            << open << muted << QStringLiteral("您已被禁言");
    // Apart from the mute, this is the "channel subscriber" row with an empty uuid. The composer
    // is expected, so without the user's own uuid neither the personal mute nor the admins-only
    // bar applies.
    QTest::newRow("no uuid: no mute gate") << channel << loaded << true << 1 << false << true << false << QString()
                                           << true << open << composer << QString();
    // The pending flag takes the place of the join button; the next row has the same non-member
    // without a request and gets the button.
    QTest::newRow("non-member with a pending request")
        << group << loaded << true << 0 << true << true << false << u << false << open << pending
        << QStringLiteral("已提交申请，等待审批");
    QTest::newRow("non-member group") << group << loaded << true << 0 << false << true << false << u << false << open
                                      << join << QStringLiteral("加入群组");
    QTest::newRow("details failed, channel") << channel << failed << false << 0 << false << true << false << u
                                             << false << open << join << QStringLiteral("加入频道");
    // Loaded without any details is a state of its own, and it is treated like a non-member: the
    // join button, with the label chosen by the chat type.
    QTest::newRow("details loaded as none") << group << loaded << false << 0 << false << true << false << u << false
                                            << open << join << QStringLiteral("加入群组");
}

void TestChatInputRules::gate()
{
    QFETCH(int, chatType);
    QFETCH(int, detailsState);
    QFETCH(bool, hasDetails);
    QFETCH(int, role);
    QFETCH(bool, pending);
    QFETCH(bool, canSend);
    QFETCH(bool, peer);
    QFETCH(QString, uuid);
    QFETCH(bool, muted);
    QFETCH(qint64, muteEndsInSeconds);
    QFETCH(int, kind);
    QFETCH(QString, text);

    InputGateSources sources;
    sources.chatType = ChatType(chatType);
    sources.detailsState = DetailsState(detailsState);
    // sources.details is set only for rows that have details. Otherwise it stays as constructed,
    // which keeps "no details" apart from a Chat whose fields all hold defaults.
    if (hasDetails) {
        Chat chat;
        chat.myRole = role;
        chat.pendingRequest = pending;
        chat.canSendMessage = canSend;
        sources.details = chat;
    }
    sources.hasPeerContact = peer;
    sources.ownUuid = uuid;
    MuteStatus mute;
    mute.isMuted = muted;
    // The end is counted from kNow, the same instant passed as sources.now below, so a row's
    // seconds are exactly the time left.
    if (muteEndsInSeconds > -1000000)
        mute.muteEndTime = Timestamp::fromSchedulerTime(kNow + std::chrono::seconds(muteEndsInSeconds));
    sources.mute = mute;
    sources.now = kNow;

    const InputGate gate = chooseInputGate(sources);
    QCOMPARE(int(gate.kind), kind);
    QCOMPARE(gate.text, text);
}

void TestChatInputRules::peerContact_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("peerUuid");
    QTest::addColumn<QString>("peerUserId");
    QTest::addColumn<QString>("expected"); // the found contact's id, empty for none

    // Contacts in list order: k1 (uuid u-1), k2 (uuid u-2), c9 (no uuid).
    QTest::newRow("by the details' target uuid") << "u-2" << "" << "" << "k2";
    QTest::newRow("by the row's peer uuid before the details") << "" << "u-1" << "" << "k1";
    QTest::newRow("by the row's peer user id as a contact id") << "" << "" << "k2" << "k2";
    // The target uuid fits k2 and the row's peer uuid fits k1. Only one can be returned, and k1
    // stands earlier in the list.
    QTest::newRow("first in list order when several match") << "u-2" << "u-1" << "" << "k1";
    QTest::newRow("by the chat id") << "" << "" << "" << "c9";
    // u-7 is nobody's uuid, x is nobody's id, and the chat id used for this row is not a contact
    // id either, so every way of matching fails.
    QTest::newRow("none") << "u-7" << "" << "x" << "";
}

// Runs the lookup for a private chat, then repeats it with the same inputs as a group, where no
// contact may be found whatever matches.
void TestChatInputRules::peerContact()
{
    QFETCH(QString, target);
    QFETCH(QString, peerUuid);
    QFETCH(QString, peerUserId);
    QFETCH(QString, expected);
    const QList<ContactItem> contacts{contact("k1", "u-1"), contact("k2", "u-2"), contact("c9", "")};
    Chat details;
    if (!target.isEmpty())
        details.targetUserId = target;
    ChatItem row;
    row.id = QStringLiteral("c-private");
    if (!peerUuid.isEmpty())
        row.peerUuid = peerUuid;
    if (!peerUserId.isEmpty())
        row.peerUserId = peerUserId;
    // Only the "by the chat id" row opens the chat under a contact's own id. The others use
    // c-private, which matches no contact, so a hit there must come from the column under test.
    const QString chatId = expected == QLatin1String("c9") ? QStringLiteral("c9") : QStringLiteral("c-private");

    const std::optional<ContactItem> found = findPrivateContact(ChatType::Private, details, row, chatId, contacts);
    QCOMPARE(found ? found->id : QString(), expected);
    QVERIFY(!findPrivateContact(ChatType::Group, details, row, chatId, contacts));
}

// start is the index of the at sign and query the text between it and the cursor: in "hi @bo" with
// the cursor at 6, start is 3 and query is characters 4 and 5.
void TestChatInputRules::mentionQuery_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("start"); // -1: no query
    QTest::addColumn<QString>("query");

    const QString thirty(30, QLatin1Char('x'));
    QTest::newRow("at sign right before the cursor") << "hi @" << 4 << 3 << "";
    QTest::newRow("two letters") << "hi @bo" << 6 << 3 << "bo";
    QTest::newRow("inside a word") << "mail@bo" << 7 << 4 << "bo";
    QTest::newRow("the last at sign counts") << "@a @b" << 5 << 3 << "b";
    QTest::newRow("a space ends it") << "@bo " << 4 << -1 << "";
    QTest::newRow("a line break ends it") << "@bo\nx" << 5 << -1 << "";
    // The cursor at 31 is one at sign plus 30 characters, the longest query that still counts. The
    // next row has one more and yields none.
    QTest::newRow("30 characters keep it") << "@" + thirty << 31 << 0 << thirty;
    QTest::newRow("the 31st ends it") << "@" + thirty + "y" << 32 << -1 << "";
    // With the cursor at 2 only "@b" is looked at. The space after "bob" would end the query, but
    // it lies behind the cursor.
    QTest::newRow("only the text before the cursor") << "@bob smith" << 2 << 0 << "b";
    QTest::newRow("no at sign") << "hello" << 5 << -1 << "";
}

void TestChatInputRules::mentionQuery()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, start);
    QFETCH(QString, query);
    const std::optional<MentionQuery> found = mentions::detectQuery(text, cursor);
    if (start < 0) {
        // Rows without a query end here, because the checks below read through the optional.
        QVERIFY(!found);
        return;
    }
    QVERIFY(found);
    QCOMPARE(found->start, start);
    QCOMPARE(found->query, query);
}

void TestChatInputRules::mentionCandidates_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("empty query: everyone but the user") << "" << QStringList{"u1", "u2", "u3", "u4"};
    // u1 matches by nickname, u3 by its username since its nickname is empty. The username alibob
    // also contains the letters, but it belongs to the user, who is left out.
    QTest::newRow("nickname in any case") << "BO" << QStringList{"u1", "u3"};
    QTest::newRow("username only") << "zed" << QStringList{"u4"};
    // Both names of u-alice begin with these letters, so an empty result shows that the exclusion
    // holds for a match as well, not just for the empty query.
    QTest::newRow("the user never") << "ali" << QStringList{};
}

void TestChatInputRules::mentionCandidates()
{
    QFETCH(QString, query);
    QFETCH(QStringList, expected);
    const QList<ChatMember> members{member("u1", "Bob"), member("u-alice", "Alice", "alibob"), member("u2", "Carol"),
                                    member("u3", "", "bobby"), member("u4", "Dan", "zed")};
    QCOMPARE(ids(mentions::candidates(members, query, QStringLiteral("u-alice"))), expected);

    // At most eight, in the list's order.
    QList<ChatMember> many;
    // Twelve members all match. The temporary byte array lives until the whole statement ends, and
    // member() has copied its characters into a QString by then.
    for (int i = 0; i < 12; ++i)
        many.append(member(QByteArray("m" + QByteArray::number(i)).constData(), "Bo"));
    const QStringList first = ids(mentions::candidates(many, QStringLiteral("bo"), QString()));
    QCOMPARE(first, (QStringList{"m0", "m1", "m2", "m3", "m4", "m5", "m6", "m7"}));
}

void TestChatInputRules::mentionInsertKeepsTheTextAfterTheCursor()
{
    // "hi @bo| there": the at sign and "bo" go, " there" stays, the cursor after the space.
    const ComposerEdit edit = mentions::insert(QStringLiteral("hi @bo there"), 6, 3, QStringLiteral("Bob"));
    // Two spaces follow the name: one comes with the inserted mention, the other opened the kept
    // text.
    QCOMPARE(edit.text, QStringLiteral("hi @Bob  there"));
    // The mention starts at 3 and "@Bob " is five characters long, so the cursor lands at 8,
    // between the two spaces.
    QCOMPARE(edit.cursor, 8);
    // Role 1 gets no badge at all, while role 4 further down gets the general member label.
    QCOMPARE(mentions::badge(1), QString());
    QCOMPARE(mentions::badge(2), QStringLiteral("管理员"));
    QCOMPARE(mentions::badge(3), QStringLiteral("群主"));
    QCOMPARE(mentions::badge(4), QStringLiteral("成员"));
}

// Cursor positions count UTF-16 code units, while one backspace has to remove a whole visible
// character.
void TestChatInputRules::backspace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCursor");

    // Four emoji of two units each, held together by three joiners, make 11 units. With "a" in
    // front the cursor stands at 12 and must drop to 1 in one step.
    const QString family = QStringLiteral("👨‍👩‍👧‍👦");
    // A flag is a pair of regional indicator characters, four units in all; removing just one of
    // them would leave a stray letter symbol.
    const QString flag = QStringLiteral("🇨🇳");
    QTest::newRow("empty text") << QString() << 0 << false << QString() << 0;
    QTest::newRow("cursor at the start") << "ab" << 0 << false << QString() << 0;
    QTest::newRow("plain letter") << "abc" << 2 << true << "ac" << 1;
    QTest::newRow("family before the cursor") << "a" + family + "b" << int(1 + family.size()) << true << "ab" << 1;
    QTest::newRow("flag at the end") << "x" + flag << int(1 + flag.size()) << true << "x" << 1;
    // The cursor at 6 has four units of flag and two of thumb before it. Only the flag may go, so
    // the expected cursor is 2.
    QTest::newRow("flag right after another emoji")
        << QStringLiteral("👍") + flag << int(2 + flag.size()) << true << QStringLiteral("👍") << 2;
}

void TestChatInputRules::backspace()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(bool, changes);
    QFETCH(QString, expected);
    QFETCH(int, expectedCursor);
    const std::optional<ComposerEdit> edit = removeCharacterBefore(text, cursor);
    // This comes before the value is read: when the row and the result disagree on whether
    // anything changes, QCOMPARE leaves the slot, and the empty optional is not dereferenced.
    QCOMPARE(edit.has_value(), changes);
    if (changes)
        QCOMPARE(*edit, (ComposerEdit{expected, expectedCursor}));
}

void TestChatInputRules::emojiPopupGeometry_data()
{
    QTest::addColumn<QPointF>("button");
    QTest::addColumn<QSizeF>("window");
    QTest::addColumn<qreal>("left");
    // In the rows this equals window height minus button y plus 10, for example 900 - 800 + 10 =
    // 110.
    QTest::addColumn<qreal>("bottom");

    // Button 44 wide: left = x - 380 + 44 + 20.
    QTest::newRow("room on both sides") << QPointF(700, 800) << QSizeF(1400, 900) << qreal(384) << qreal(110);
    // The formula gives 60 - 316 = -256, which would leave the window, so left is held at a margin
    // of 10.
    QTest::newRow("near the left edge") << QPointF(60, 500) << QSizeF(1400, 900) << qreal(10) << qreal(410);
    // The formula gives 380 - 316 = 64, and a popup 380 wide would then end at 444 in a window of
    // 400. The right margin pulls it back to 400 - 380 - 10 = 10.
    QTest::newRow("near the right edge of a narrow window")
        << QPointF(380, 600) << QSizeF(400, 700) << qreal(400 - 380 - 10) << qreal(110);
}

void TestChatInputRules::emojiPopupGeometry()
{
    QFETCH(QPointF, button);
    QFETCH(QSizeF, window);
    QFETCH(qreal, left);
    QFETCH(qreal, bottom);
    const EmojiPopupGeometry geometry = EmojiPopupGeometry::from(button, 44, window);
    QCOMPARE(geometry.left, left);
    QCOMPARE(geometry.bottom, bottom);
}

void TestChatInputRules::messagePreview_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("expected");

    QTest::newRow("image") << int(MessageItemType::Image) << "" << "📷 图片";
    QTest::newRow("video") << int(MessageItemType::Video) << "" << "🎬 视频";
    QTest::newRow("voice") << int(MessageItemType::Voice) << "" << "🎤 语音消息";
    // A file shows its name when it has one and falls back to a general label in the next row;
    // both keep the same icon.
    QTest::newRow("file with name") << int(MessageItemType::File) << "a.pdf" << "📎 a.pdf";
    QTest::newRow("file without name") << int(MessageItemType::File) << "" << "📎 文件";
    QTest::newRow("sticker") << int(MessageItemType::Sticker) << "" << "😀 表情";
    QTest::newRow("gif") << int(MessageItemType::Gif) << "" << "😀 表情";
    QTest::newRow("text") << int(MessageItemType::Text) << "" << "the content";
    QTest::newRow("call") << int(MessageItemType::Call) << "" << "the content";
    // Sound behaviour kept over showing the content: these kinds' content is a JSON body.
    QTest::newRow("red packet: its label") << int(MessageItemType::RedPacket) << "" << "[红包]";
    QTest::newRow("transfer: its label") << int(MessageItemType::Transfer) << "" << "[转账]";
    QTest::newRow("contact card: its label") << int(MessageItemType::Contact) << "" << "[联系人名片]";
    QTest::newRow("location: its label") << int(MessageItemType::Location) << "" << "[位置]";
}

void TestChatInputRules::messagePreview()
{
    QFETCH(int, type);
    QFETCH(QString, fileName);
    QFETCH(QString, expected);
    MessageItem item;
    item.type = MessageItemType(type);
    item.content = QStringLiteral("the content");
    // These two kinds get a JSON body in place of the plain text, so a preview that passed the
    // content through would show up as raw JSON.
    if (item.type == MessageItemType::RedPacket || item.type == MessageItemType::Transfer)
        item.content = QStringLiteral(R"({"id":"p1","total_amount":6.66,"greeting":"恭喜发财"})");
    if (!fileName.isEmpty())
        item.fileName = fileName;
    QCOMPARE(composerMessagePreview(item), expected);
}

// A single image has no number in its label; from two on the count is written into it. The first
// check compares the whole preview, including its Photo type, the others only the text.
void TestChatInputRules::imagesPreviewCountsFromTwo()
{
    QCOMPARE(ChatListPreview::images(1), (ChatListPreview{QStringLiteral("[图片]"), MessageContentType::Photo}));
    QCOMPARE(ChatListPreview::images(2).text, QStringLiteral("[2张图片]"));
    QCOMPARE(ChatListPreview::images(9).text, QStringLiteral("[9张图片]"));
}

// No window is needed for these rules, so a core application without a GUI is enough. The moc
// include below must stay, because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestChatInputRules)
#include "tst_chat_input_rules.moc"
