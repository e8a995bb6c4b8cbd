/*
 * Drives the message menu, the selection bar, the delete dialog and the forward sheet on a real
 * chat page with a fake backend. Each test creates a Screen and must get a state from open()
 * before doing anything else, because open() shows the page and seeds its messages and chats.
 * Input then goes through clicks, keys or the page's own methods, and results are read from the
 * item tree, the page state and the recorded requests. Closing the menu depends on the fixture's
 * clock, so tests advance it before they expect the menu to be gone or its action to have run.
 */
#include <QClipboard>
#include <QQuickItem>
#include <QtTest>

#include "core/services/api/system_settings_notifier.h"
#include "features/chat/pages/bob_message.h"
#include "features/chat/pages/chat_detail_page/chat_forward.h"
#include "features/chat/pages/chat_detail_page/chat_message_actions.h"
#include "features/chat/pages/chat_detail_page/chat_message_menu.h"
#include "features/chat/pages/chat_detail_page/chat_selection.h"
#include "features/chat/pages/chat_detail_screen_fixture.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/chat/providers/message_list_notifier.h"
#include "features/chat/providers/message_list_provider.h"
#include "shared/widgets/app_dialogs.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QString kReactionAdd = QStringLiteral("/api/v1/message/reaction/add");

// The chat id must match the routes and the provider key used in Screen, otherwise the seeded
// messages belong to another conversation.
QVariantMap inputs()
{
    return {{QStringLiteral("chatId"), QStringLiteral("c1")}, {QStringLiteral("name"), QStringLiteral("周末徒步群")},
            {QStringLiteral("avatar"), QVariant()},           {QStringLiteral("chatType"), int(ChatType::Group)},
            {QStringLiteral("action"), QVariant()},           {QStringLiteral("embedded"), true}};
}

MessageItem received(const char *id, const QString &text, int minutesAgo)
{
    return bobMessage(id, MessageItemType::Text, std::chrono::minutes(minutesAgo), text);
}

// The group "c1" on screen holding three messages from Bob, the chat list "c1" and "c2".
struct Screen : ChatDetailScreenFixture
{
    // Registers the replies before open() shows the page, so that requests made while it opens
    // already have an answer.
    Screen()
    {
        screen.backend.setRoute("GET", QStringLiteral("/api/v1/chat/c1"),
                                FakeReply::envelope(0, "ok", boost::json::object{{"name", "周末徒步群"}, {"my_role", 2}}));
        screen.backend.setRoute("GET", QStringLiteral("/api/v1/chat/c1/mute-status"),
                                FakeReply::envelope(0, "ok", boost::json::object{{"is_muted", false}}));
        screen.backend.setRoute("POST", kReactionAdd, FakeReply::envelope(0, "ok"));
    }

    // The conversation as the shell's content area shows it, with the root dialog host.
    ChatDetailPageState *open()
    {
        // Both pointers are kept for the tests. A null result means no state was found for the
        // page, so each test verifies the return value before it goes on.
        page = openEmbeddedWithDialogs(inputs());
        state = shownState(page);
        if (!state)
            return nullptr;
        // Lets the work started by opening the page run first, so the messages set next are
        // applied to a settled page.
        screen.settle();
        // The list is ordered newest first: m3 is one minute old, m1 three. The keyboard test
        // relies on this when it moves up from the newest row to m2.
        screen.container.read(messageListProvider(QStringLiteral("c1")))
            ->setState({received("m3", QStringLiteral("最新的一条"), 1), received("m2", QStringLiteral("第二条"), 2),
                        received("m1", QStringLiteral("第一条消息"), 3)});
        // The chat list the forward sheet offers.
        ChatItem open;
        open.id = QStringLiteral("c1");
        open.name = QStringLiteral("周末徒步群");
        open.type = ChatItemType::Group;
        ChatItem bob;
        bob.id = QStringLiteral("c2");
        bob.name = QStringLiteral("Bob");
        ChatListState chats;
        // Contains the open conversation too, so that the forward test can show that it is left
        // out of the targets.
        chats.regularChats = {open, bob};
        screen.container.read(chatListProvider)->setState(chats);
        screen.settle();
        return state;
    }

    // A right click on the message's bubble.
    bool rightClick(const QString &messageId)
    {
        for (QQuickItem *row : screen.findAll(QStringLiteral("timelineRow"))) {
            if (row->property("messageId").toString() != messageId)
                continue;
            // Searches inside the matching row only; a search over the whole screen could return
            // another message's bubble.
            const QList<QQuickItem *> gestures = screen.findAll(QStringLiteral("bubbleGestures"), row);
            return !gestures.isEmpty() && screen.clickItem(gestures.constFirst(), Qt::RightButton);
        }
        return false;
    }

    // The menu's items go with it (they are deleted on a later pass of the loop).
    bool menuGone()
    {
        screen.settle();
        // Objects passed to deleteLater() stay in the tree until their deletion event is
        // delivered. Sending those events here, for all receivers, keeps the lookup below from
        // finding a menu that is already closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !state->messageMenu()->menu() && !screen.findObject(QStringLiteral("messageContextMenu"));
    }

    // Both are null until open() has run, and menuGone() dereferences the state without a test.
    QQuickItem *page = nullptr;
    ChatDetailPageState *state = nullptr;
};

} // namespace

class TestMessageMenuScreen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rightClickOpensTheMenuAndARowRunsAfterItCloses();
    void theBackdropClosesOnceAndReactionsGoOut();
    void keyboardAndNames();
    void keysOpenTheMenuOfTheCurrentRow();
    void selectionBarAndDeleteDialog();
    void forwardSheet();
};

void TestMessageMenuScreen::rightClickOpensTheMenuAndARowRunsAfterItCloses()
{
    Screen f;
    QVERIFY(f.open());
    QVERIFY(f.rightClick(QStringLiteral("m1")));
    f.screen.settle();
    QVERIFY(f.state->messageMenu()->menu());
    QVERIFY(f.screen.find(QStringLiteral("messageMenu_reply")));
    QVERIFY(f.screen.find(QStringLiteral("messageMenu_pin")));
    QVERIFY(f.screen.find(QStringLiteral("messageMenu_revoke")));
    // The message is Bob's, and it offers no edit entry although pinning and revoking are there.
    QVERIFY(!f.screen.find(QStringLiteral("messageMenu_edit")));
    f.screen.grabBothThemes(QStringLiteral("message_context_menu"));

    QVERIFY(f.screen.click(QStringLiteral("messageMenu_select")));
    f.screen.settle();
    // The click alone must not start the selection. The action waits for the menu to close, which
    // takes time on the fixture's clock, so only the check after the 250 ms advance finds it
    // active.
    QVERIFY(!f.state->selection()->isActive());
    f.screen.clock.advance(250ms);
    f.screen.settle();
    QVERIFY(f.state->selection()->isActive());
    QVERIFY(f.menuGone());
}

void TestMessageMenuScreen::theBackdropClosesOnceAndReactionsGoOut()
{
    Screen f;
    QVERIFY(f.open());
    // Near the bottom right corner the menu keeps inside the window.
    f.state->messageMenu()->_showMessageOptions(QStringLiteral("m3"), QPointF(1270, 710), QSizeF(1280, 720));
    f.screen.settle();
    MessageContextMenuState *menu = f.state->messageMenu()->menu();
    QVERIFY(menu);
    // The menu opens 230 px to the left of the requested point and 330 px above it, since from
    // (1270, 710) it could not extend right or down within 1280 × 720.
    QCOMPARE(QPointF(menu->left(), menu->top()), QPointF(1040, 380));
    f.screen.grab(QStringLiteral("message_context_menu_corner_light"));

    // Well away from the menu, whose left edge is at 1040, so both clicks hit the backdrop.
    const QPoint beside(100, 100);
    QTest::mouseClick(&f.screen.window(), Qt::LeftButton, {}, beside);
    // The clock has not moved since the first click, so this one arrives before the closing has
    // run its time. It must not close anything further, which the checks on the page and the
    // selection confirm.
    QTest::mouseClick(&f.screen.window(), Qt::LeftButton, {}, beside);
    f.screen.clock.advance(1s);
    QVERIFY(f.menuGone());
    QVERIFY(f.page->isVisible());
    QVERIFY(!f.state->selection()->isActive());

    // Opens a second menu on another message, which also shows that the double click left the page
    // usable.
    QVERIFY(f.rightClick(QStringLiteral("m2")));
    f.screen.settle();
    QVERIFY(f.screen.click(QStringLiteral("menuReaction0")));
    // Must succeed before the recorded request is read below, because constFirst() needs a list
    // that is not empty.
    QVERIFY(f.screen.backend.waitForRequests(kReactionAdd));
    f.screen.clock.advance(1s);
    QVERIFY(f.menuGone());
    const RecordedRequest request = f.screen.backend.requestsTo(kReactionAdd).constFirst();
    QCOMPARE(QString::fromUtf8(request.json->at("emoji").as_string().c_str()), QStringLiteral("👍"));
}

void TestMessageMenuScreen::keyboardAndNames()
{
    Screen f;
    QVERIFY(f.open());
    QVERIFY(f.rightClick(QStringLiteral("m1")));
    f.screen.settle();
    // Lists the focusable items that have no name, so a failure prints which ones they are.
    QVERIFY2(f.screen.unnamedFocusables().isEmpty(), qPrintable(f.screen.unnamedFocusables().join(u',')));
    // Arrows walk the entries; Esc closes.
    f.screen.key(Qt::Key_Down);
    // Sent after the arrow key, so it shows that Esc still closes the menu once the focus has
    // moved to an entry.
    f.screen.key(Qt::Key_Escape);
    f.screen.clock.advance(1s);
    QVERIFY(f.menuGone());

    // Enters selection directly, as the way there through the menu has its own test.
    f.state->selection()->_enterSelectionMode(QStringLiteral("m1"));
    f.screen.settle();
    QVERIFY2(f.screen.unnamedFocusables().isEmpty(), qPrintable(f.screen.unnamedFocusables().join(u',')));
    const QStringList order = f.screen.tabOrder(f.screen.find(QStringLiteral("selectionCancel")));
    // indexOf() gives -1 for a missing name. With strict comparisons, first against cancel and
    // then against forward, the forward and delete buttons must therefore both be in the tab
    // order, not just in the right sequence.
    QVERIFY2(order.indexOf(QStringLiteral("selectionForward")) > order.indexOf(QStringLiteral("selectionCancel")),
             qPrintable(order.join(u',')));
    QVERIFY(order.indexOf(QStringLiteral("selectionDelete")) > order.indexOf(QStringLiteral("selectionForward")));
}

void TestMessageMenuScreen::keysOpenTheMenuOfTheCurrentRow()
{
    Screen f;
    QVERIFY(f.open());
    QQuickItem *list = f.screen.find(QStringLiteral("messageList"));
    QVERIFY(list);
    // The reason matters: focus is given as if by the Tab key, and the ring around the current row
    // is expected to show for it.
    list->forceActiveFocus(Qt::TabFocusReason);
    f.screen.settle();
    QVERIFY(list->hasActiveFocus());
    const QQuickItem *ring = f.screen.find(QStringLiteral("currentRowRing"));
    QVERIFY(ring && ring->isVisible());
    // Focus lands on the newest row shown; Up walks to the one above it. Each menu's copy
    // shows whose menu it was.
    const struct
    {
        // The key pressed before opening the menu; 0 means staying on the current row.
        int walk;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString copied;
    } steps[] = {{0, Qt::Key_F10, Qt::ShiftModifier, QStringLiteral("最新的一条")},
                 {Qt::Key_Up, Qt::Key_Menu, Qt::NoModifier, QStringLiteral("第二条")}};
    for (const auto &step : steps) {
        if (step.walk)
            f.screen.key(step.walk);
        f.screen.key(step.key, step.modifiers);
        f.screen.settle();
        QVERIFY(f.state->messageMenu()->menu());
        QVERIFY(f.screen.click(QStringLiteral("messageMenu_copy")));
        // Copying runs only after the menu has closed, so the clipboard is read after this
        // advance.
        f.screen.clock.advance(250ms);
        QVERIFY(f.menuGone());
        QCOMPARE(QGuiApplication::clipboard()->text(), step.copied);
        // Gives the keyboard back to the list, since the next step's keys go to whichever item has
        // the focus.
        list->forceActiveFocus(Qt::TabFocusReason);
    }
    f.screen.grabBothThemes(QStringLiteral("message_list_keyboard_row"));
}

void TestMessageMenuScreen::selectionBarAndDeleteDialog()
{
    Screen f;
    QVERIFY(f.open());
    ChatSelection *selection = f.state->selection();
    // Entering the mode selects m1 itself, so two toggles make the count three.
    selection->_enterSelectionMode(QStringLiteral("m1"));
    selection->_toggleMessageSelection(QStringLiteral("m2"));
    selection->_toggleMessageSelection(QStringLiteral("m3"));
    f.screen.settle();
    QVERIFY(f.screen.find(QStringLiteral("selectionBar")));
    QQuickItem *composer = f.screen.find(QStringLiteral("composerField"));
    // Either way of taking the composer away is accepted: removing the item or hiding it.
    QVERIFY(!composer || !composer->isVisible());
    QCOMPARE(f.screen.find(QStringLiteral("selectionCount"))->property("text").toString(), QStringLiteral("已选择 3 条消息"));
    f.screen.grabBothThemes(QStringLiteral("message_selection_bar"));

    QVERIFY(f.screen.click(QStringLiteral("selectionDelete")));
    f.screen.settle();
    QVERIFY(f.screen.findText(QStringLiteral("删除 3 条消息")));
    QVERIFY(f.screen.findText(QStringLiteral("这些消息将从您的聊天记录中删除，且无法恢复")));
    // "取消" has the keyboard; the bin never does.
    const QQuickItem *focused = f.screen.window().activeFocusItem();
    QVERIFY(focused);
    QCOMPARE(focused->objectName(), QStringLiteral("deleteMessagesCancel"));
    QVERIFY(focused->isVisible());
    QVERIFY2(f.screen.unnamedFocusables().isEmpty(), qPrintable(f.screen.unnamedFocusables().join(u',')));
    // Where shader effects are drawn, the screens under the dialog layer blur by 8 behind the
    // backdrop and by 30 behind the card, rounded like it; elsewhere no blur is made.
    const bool shaders = f.screen.window().rendererInterface()->graphicsApi() != QSGRendererInterface::Software;
    for (const auto &[name, sigma, corner] : {std::tuple{"deleteMessagesBackdropBlur", 8.0, 0.0},
                                              std::tuple{"deleteMessagesCardBlur", 30.0, 20.0}}) {
        const QQuickItem *blur = f.screen.find(QLatin1String(name));
        // The blur item has to exist with either renderer. Without shaders it is only invisible,
        // and its properties are then not checked.
        QVERIFY2(blur, name);
        QCOMPARE(blur->isVisible(), shaders);
        if (!shaders)
            continue;
        QCOMPARE(blur->property("sigma").toReal(), sigma);
        QCOMPARE(blur->property("cornerRadius").toReal(), corner);
        QCOMPARE(blur->property("source").value<QQuickItem *>(), f.screen.find(QStringLiteral("chatContent")));
    }
    f.screen.grabBothThemes(QStringLiteral("message_delete_dialog"));
    QVERIFY(f.screen.click(QStringLiteral("deleteMessagesCancel")));
    f.screen.settle();
    // Cancelling must leave the selection as it was, so the dialog can be opened again below for
    // the same three messages.
    QCOMPARE(selection->count(), 3);

    QVERIFY(f.screen.click(QStringLiteral("selectionDelete")));
    f.screen.settle();
    QVERIFY(f.screen.click(QStringLiteral("deleteMessagesConfirm")));
    f.screen.settle();
    QVERIFY(!selection->isActive());
    // The selection covered all the seeded messages, so confirming must empty the list as well as
    // end the selection.
    QVERIFY(f.screen.container.read(messageListProvider(QStringLiteral("c1")))->state().isEmpty());
    QVERIFY(f.screen.find(QStringLiteral("composerField")));
}

void TestMessageMenuScreen::forwardSheet()
{
    Screen f;
    QVERIFY(f.open());
    // Opens the sheet directly for m1, without going through the menu.
    f.state->forward()->_showForwardDialog(QStringLiteral("m1"));
    f.screen.settle();
    QObject *sheet = f.screen.findObject(QStringLiteral("forwardSheet"));
    // Looked up as a plain QObject, with its visibility read as a property, so the test does not
    // require the sheet itself to be a QQuickItem.
    QVERIFY(sheet && sheet->property("visible").toBool());
    QVERIFY(f.screen.find(QStringLiteral("forwardTarget_c2")));
    // The conversation the message comes from is not offered, although the seeded chat list
    // contains it.
    QVERIFY(!f.screen.find(QStringLiteral("forwardTarget_c1")));
    QCOMPARE(f.screen.find(QStringLiteral("forwardSheetTitle"))->property("text").toString(), QStringLiteral("转发到..."));
    f.screen.grabBothThemes(QStringLiteral("message_forward_sheet"));
    f.screen.key(Qt::Key_Escape);
    f.screen.settle();
    // Checks the page's own flag after Esc, which must follow the sheet when it is closed by key.
    QVERIFY(!f.state->forward()->isSheetOpen());
}

// Needs a GUI application, unlike tests that only compare values: the page is shown in a window
// and the copied text is read from the clipboard.
QTEST_MAIN(TestMessageMenuScreen)
#include "tst_message_menu_screen.moc"
