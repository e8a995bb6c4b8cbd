/*
 * Checks which rows a chat message's context menu offers, where the menu is placed in the window,
 * and how it closes. The row tests build a message and a chat context against one fixed time, turn
 * them into callbacks and then rows, and compare the action names in order. The placement tests
 * pass a window size and a pointer position to a plain function. The closing tests drive the menu
 * state with a manual clock, so nothing waits for real time and signals can be checked just before
 * and just after a deadline.
 */
#include <QSignalSpy>
#include <QtTest>

#include "core/services/api/chat.h"
#include "features/chat/providers/message_item.h"
#include "features/chat/widgets/message_context_menu/message_context_menu_state.h"
#include "features/chat/widgets/message_context_menu/message_menu_rules.h"
#include "support/manual_scheduler.h"

using namespace lanmere;
using namespace std::chrono_literals;

namespace {

// Both the message ages and the context's current time come from this value, so an age such as
// 119s is exact and the boundary cases cannot drift with the wall clock.
const Timestamp kNow = *Timestamp::parseIso8601("2026-03-01T09:00:00Z");

// The defaults describe a message that can be favorited: status Sent and a non-zero seq. A row
// that changes one of them therefore tests that condition alone. The age is subtracted from kNow,
// so 0s means created at this very moment.
MessageItem message(MessageItemType type, bool outgoing, std::chrono::seconds age = 10s,
                    MessageStatus status = MessageStatus::Sent, std::int64_t seq = 5)
{
    MessageItem item;
    item.id = QStringLiteral("m1");
    item.chatId = QStringLiteral("c1");
    item.type = type;
    item.isOutgoing = outgoing;
    item.status = status;
    item.seq = seq;
    item.createdAt = kNow - age;
    return item;
}

// Roles in the table are 1 for a member, 2 for an admin and 3 for an owner. The result is already
// an optional, so it fits the chat column next to the empty value that stands for details not
// loaded.
std::optional<Chat> details(std::int64_t role, bool canPin = false)
{
    Chat chat;
    chat.myRole = role;
    chat.canPinMessages = canPin;
    return chat;
}

// Runs the two production steps in sequence: the item and context decide which callbacks exist,
// and the callbacks decide which rows appear. The row order is kept, so the tests pin the order as
// well as the set.
QStringList actionsOf(const MessageItem &item, const MessageMenuContext &context)
{
    QStringList actions;
    for (const MessageMenuRow &row : messageMenuRows(item, messageMenuCallbacks(item, context)))
        actions.append(row.action);
    return actions;
}

} // namespace

class TestMessageContextMenu : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests and pairs a slot with its table through the _data
    // suffix, so the two names must change together.
    void rowsFollowTheMessageAndTheChat_data();
    void rowsFollowTheMessageAndTheChat();
    void linesHaveNoMenu();
    void placementKeepsTheMenuInsideTheWindow_data();
    void placementKeepsTheMenuInsideTheWindow();
    void closingRunsOnceAndRowsWaitForIt();
    void theReactionPanelRunsBackBeforeClosing();
};

// Each streamed value must have exactly the type of its column. That is why the chat types are
// cast to int, and why the two-minute limit and the missing chat are typed constants instead of a
// bare 2 or nullopt.
void TestMessageContextMenu::rowsFollowTheMessageAndTheChat_data()
{
    using Minutes = std::optional<std::int64_t>;
    QTest::addColumn<MessageItem>("item");
    QTest::addColumn<int>("chatType");
    QTest::addColumn<Minutes>("revokeMinutes");
    QTest::addColumn<std::optional<Chat>>("chat");
    QTest::addColumn<QStringList>("actions");

    const auto group = int(ChatType::Group);
    const auto channel = int(ChatType::Channel);
    const auto priv = int(ChatType::Private);
    const Minutes two = 2;
    const std::optional<Chat> none;

    QTest::newRow("received text, private, nothing loaded")
        << message(MessageItemType::Text, false) << priv << Minutes() << none
        << QStringList{"reply", "copy", "forward", "favorite", "select", "delete"};
    // The recall window is exclusive at its end: with a limit of 2 minutes, 119s still gives
    // revoke, while 120s in the next row does not. Edit stays in both, so it does not depend on
    // this limit.
    QTest::newRow("own text 1:59 old: recall and edit")
        << message(MessageItemType::Text, true, 119s) << priv << two << none
        << QStringList{"reply", "copy", "forward", "favorite", "edit", "revoke", "select", "delete"};
    QTest::newRow("own text 2:00 old: no recall")
        << message(MessageItemType::Text, true, 120s) << priv << two << none
        << QStringList{"reply", "copy", "forward", "favorite", "edit", "select", "delete"};
    QTest::newRow("absent settings give two minutes")
        << message(MessageItemType::Text, true, 119s) << priv << Minutes() << none
        << QStringList{"reply", "copy", "forward", "favorite", "edit", "revoke", "select", "delete"};
    // 600s is past the default two minutes but inside 15 minutes (900s), so revoke can only come
    // from the configured value.
    QTest::newRow("a longer window from the settings")
        << message(MessageItemType::Text, true, 600s) << priv << Minutes(15) << none
        << QStringList{"reply", "copy", "forward", "favorite", "edit", "revoke", "select", "delete"};
    // The seq is still 5 here, so the missing favorite is due to the status alone. The seq 0 row
    // below does the reverse, with status Sent.
    QTest::newRow("sending: no favourite")
        << message(MessageItemType::Text, true, 0s, MessageStatus::Sending) << priv << two << none
        << QStringList{"reply", "copy", "forward", "edit", "revoke", "select", "delete"};
    QTest::newRow("failed: no favourite")
        << message(MessageItemType::Text, true, 0s, MessageStatus::Failed) << priv << two << none
        << QStringList{"reply", "copy", "forward", "edit", "revoke", "select", "delete"};
    QTest::newRow("seq 0: no favourite")
        << message(MessageItemType::Text, false, 0s, MessageStatus::Sent, 0) << priv << two << none
        << QStringList{"reply", "copy", "forward", "select", "delete"};
    // At 3600s the message is far outside the two-minute window and is not the user's own, so
    // revoke here rests on the role in the group alone.
    QTest::newRow("group admin recalls anyone's old message and pins")
        << message(MessageItemType::Text, false, 3600s) << group << two << details(2)
        << QStringList{"reply", "copy", "forward", "favorite", "revoke", "pin", "select", "delete"};
    QTest::newRow("group owner")
        << message(MessageItemType::Text, false, 3600s) << group << two << details(3)
        << QStringList{"reply", "copy", "forward", "favorite", "revoke", "pin", "select", "delete"};
    QTest::newRow("group member: neither")
        << message(MessageItemType::Text, false, 3600s) << group << two << details(1)
        << QStringList{"reply", "copy", "forward", "favorite", "select", "delete"};
    QTest::newRow("group member where all may pin")
        << message(MessageItemType::Text, false) << group << two << details(1, true)
        << QStringList{"reply", "copy", "forward", "favorite", "pin", "select", "delete"};
    // The message is only 30s old, so age is not what withholds revoke: in a channel the admin
    // role gives pin but no recall of other people's messages. The next row shows that an own
    // message still follows the time window.
    QTest::newRow("channel admin: no recall of others'")
        << message(MessageItemType::Text, false, 30s) << channel << two << details(2)
        << QStringList{"reply", "copy", "forward", "favorite", "pin", "select", "delete"};
    QTest::newRow("channel admin: own recent message")
        << message(MessageItemType::Text, true, 30s) << channel << two << details(2)
        << QStringList{"reply", "copy", "forward", "favorite", "edit", "revoke", "pin", "select", "delete"};
    QTest::newRow("channel member with pinning for all")
        << message(MessageItemType::Text, false) << channel << two << details(1, true)
        << QStringList{"reply", "copy", "forward", "favorite", "pin", "select", "delete"};
    QTest::newRow("channel, details absent: role 0")
        << message(MessageItemType::Text, false) << channel << two << none
        << QStringList{"reply", "copy", "forward", "favorite", "select", "delete"};
    // Role 3 and canPin are both set, the strongest case for pinning, so the chat type alone must
    // suppress the row.
    QTest::newRow("private chat never pins, whatever the details")
        << message(MessageItemType::Text, false) << priv << two << details(3, true)
        << QStringList{"reply", "copy", "forward", "favorite", "select", "delete"};
    // The file rows sit between favorite and edit. The age of 600s removes revoke but leaves edit.
    QTest::newRow("own image: edit offered, save and reveal")
        << message(MessageItemType::Image, true, 600s) << priv << two << none
        << QStringList{"reply", "copy", "forward", "favorite", "saveAs", "showInFolder", "edit", "select", "delete"};
    QTest::newRow("video")
        << message(MessageItemType::Video, false) << priv << two << none
        << QStringList{"reply", "copy", "forward", "favorite", "saveAs", "showInFolder", "select", "delete"};
    QTest::newRow("voice")
        << message(MessageItemType::Voice, false) << priv << two << none
        << QStringList{"reply", "copy", "forward", "favorite", "saveAs", "showInFolder", "select", "delete"};
    // Only the file type adds openFile; image, video and voice stop at saveAs and showInFolder.
    QTest::newRow("file: all three")
        << message(MessageItemType::File, false) << priv << two << none
        << QStringList{"reply", "copy", "forward", "favorite", "saveAs", "showInFolder", "openFile", "select", "delete"};
    QTest::newRow("sticker: no file rows")
        << message(MessageItemType::Sticker, false) << priv << two << none
        << QStringList{"reply", "copy", "forward", "favorite", "select", "delete"};
    QTest::newRow("location")
        << message(MessageItemType::Location, false) << priv << two << none
        << QStringList{"reply", "copy", "forward", "favorite", "select", "delete"};
    QTest::newRow("contact")
        << message(MessageItemType::Contact, false) << priv << two << none
        << QStringList{"reply", "copy", "forward", "favorite", "select", "delete"};
    // Revoke is absent because of the 600s age, so this row says nothing about recalling a fresh
    // one.
    QTest::newRow("own red packet: neither edit nor copy")
        << message(MessageItemType::RedPacket, true, 600s) << priv << two << none
        << QStringList{"reply", "forward", "favorite", "select", "delete"};
    QTest::newRow("own transfer: neither edit nor copy")
        << message(MessageItemType::Transfer, true, 600s) << priv << two << none
        << QStringList{"reply", "forward", "favorite", "select", "delete"};
}

void TestMessageContextMenu::rowsFollowTheMessageAndTheChat()
{
    QFETCH(MessageItem, item);
    QFETCH(int, chatType);
    QFETCH(std::optional<std::int64_t>, revokeMinutes);
    QFETCH(std::optional<Chat>, chat);
    QFETCH(QStringList, actions);
    const MessageMenuContext context = MessageMenuContext::from(ChatType(chatType), revokeMinutes, chat, kNow);
    QCOMPARE(actionsOf(item, context), actions);
}

void TestMessageContextMenu::linesHaveNoMenu()
{
    // The ordinary text message is the control: without it, a function that refused everything
    // would pass the two checks below.
    QVERIFY(opensMessageMenu(message(MessageItemType::Text, false)));
    QVERIFY(!opensMessageMenu(message(MessageItemType::System, false)));
    MessageItem recalled = message(MessageItemType::Text, true);
    recalled.isDeleted = true;
    QVERIFY(!opensMessageMenu(recalled));

    // The only red row is the delete row.
    const QList<MessageMenuRow> rows = messageMenuRows(message(MessageItemType::Text, false), {});
    QCOMPARE(rows.constLast().text, QStringLiteral("删除"));
    QVERIFY(rows.constLast().destructive);
    // The range stops one short of the end to leave out the delete row checked just above.
    QVERIFY(std::none_of(rows.cbegin(), rows.cend() - 1, [](const MessageMenuRow &row) { return row.destructive; }));
}

void TestMessageContextMenu::placementKeepsTheMenuInsideTheWindow_data()
{
    QTest::addColumn<QSizeF>("window");
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<QPointF>("corner");
    QTest::newRow("room to spare") << QSizeF(800, 600) << QPointF(100, 100) << QPointF(100, 100);
    // The corner is capped at the window size minus 240 across and 340 down: 800 - 240 = 560 and
    // 600 - 340 = 260.
    QTest::newRow("bottom right corner") << QSizeF(800, 600) << QPointF(790, 590) << QPointF(560, 260);
    QTest::newRow("just fits") << QSizeF(800, 600) << QPointF(560, 260) << QPointF(560, 260);
    QTest::newRow("one pixel over") << QSizeF(800, 600) << QPointF(561, 261) << QPointF(560, 260);
    QTest::newRow("top left edge") << QSizeF(800, 600) << QPointF(3, 5) << QPointF(20, 20);
    // The lower bound of 20 wins over the cap: 250 - 240 = 10 would be too close to the edge, so x
    // becomes 20. In the short window 300 - 340 = -40 likewise becomes 20.
    QTest::newRow("narrow window") << QSizeF(250, 600) << QPointF(100, 100) << QPointF(20, 100);
    QTest::newRow("short window") << QSizeF(800, 300) << QPointF(100, 200) << QPointF(100, 20);
}

void TestMessageContextMenu::placementKeepsTheMenuInsideTheWindow()
{
    QFETCH(QSizeF, window);
    QFETCH(QPointF, pointer);
    QFETCH(QPointF, corner);
    QCOMPARE(messageMenuPlacement(window, pointer), corner);
}

void TestMessageContextMenu::closingRunsOnceAndRowsWaitForIt()
{
    // Declared before the menus so that it is destroyed after them.
    testing::ManualScheduler clock;
    const QList<MessageMenuRow> rows = messageMenuRows(message(MessageItemType::Text, false), {});
    MessageContextMenuState menu(rows, {}, nullptr, clock);
    QSignalSpy reactions(&menu, &MessageContextMenuState::reactionChosen);
    QSignalSpy chosen(&menu, &MessageContextMenuState::rowChosen);
    QSignalSpy closed(&menu, &MessageContextMenuState::closed);
    QCOMPARE(menu.reactions().size(), 6);
    QVERIFY(menu.isShown());

    // A row the menu lacks does nothing; a real one closes first and runs after.
    menu.chooseRow(QStringLiteral("pin"));
    QVERIFY(menu.isShown());
    menu.chooseRow(QStringLiteral("reply"));
    QVERIFY(!menu.isShown());
    // The menu is already closing, so these three calls must neither replace the pending reply nor
    // restart the timer.
    menu.dismiss();
    menu.chooseReaction(QStringLiteral("👍"));
    menu.chooseRow(QStringLiteral("delete"));
    // Closing takes kOpenDuration too. One millisecond before the end nothing has been emitted;
    // the next one delivers both rowChosen and closed.
    clock.advance(MessageContextMenuState::kOpenDuration - 1ms);
    QCOMPARE(chosen.size(), 0);
    clock.advance(1ms);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("reply"));
    QCOMPARE(closed.size(), 1);
    QCOMPARE(reactions.size(), 0);
    clock.advance(1s);
    QCOMPARE(closed.size(), 1);

    // A reaction goes out before the closing starts; two backdrop clicks close once.
    MessageContextMenuState second(rows, {}, nullptr, clock);
    QSignalSpy secondReactions(&second, &MessageContextMenuState::reactionChosen);
    QSignalSpy secondClosed(&second, &MessageContextMenuState::closed);
    // The connection is direct, so the lambda runs inside chooseReaction and sees the state at the
    // moment of emission. A failing QVERIFY returns from the lambda only, but the test is still
    // recorded as failed.
    QObject::connect(&second, &MessageContextMenuState::reactionChosen, &second,
                     [&second] { QVERIFY(second.isShown()); });
    second.chooseReaction(QStringLiteral("❤️"));
    QCOMPARE(secondReactions.size(), 1);
    QCOMPARE(secondReactions.at(0).at(0).toString(), QStringLiteral("❤️"));
    second.dismiss();
    second.dismiss();
    clock.advance(1s);
    QCOMPARE(secondClosed.size(), 1);
}

void TestMessageContextMenu::theReactionPanelRunsBackBeforeClosing()
{
    testing::ManualScheduler clock;
    MessageContextMenuState menu({}, {}, nullptr, clock);
    // The clock does not move between the toggles, so the open flag must flip at once instead of
    // after the animation.
    menu.toggleEmojiPanel();
    menu.toggleEmojiPanel();
    QVERIFY(!menu.isEmojiPanelOpen());

    menu.toggleEmojiPanel();
    QVERIFY(menu.isEmojiPanelOpen());
    QSignalSpy closed(&menu, &MessageContextMenuState::closed);
    // With the panel open, dismissing has two stages: the panel flag drops immediately while the
    // menu stays shown for kPanelDuration, then the menu hides and closed follows after a further
    // kOpenDuration.
    menu.dismiss();
    QVERIFY(!menu.isEmojiPanelOpen());
    QVERIFY(menu.isShown());
    clock.advance(MessageContextMenuState::kPanelDuration);
    QVERIFY(!menu.isShown());
    QCOMPARE(closed.size(), 0);
    clock.advance(MessageContextMenuState::kOpenDuration);
    QCOMPARE(closed.size(), 1);
}

// Starts a QCoreApplication, which is enough because the tests create state objects and no
// widgets. The moc include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestMessageContextMenu)
#include "tst_message_context_menu.moc"
