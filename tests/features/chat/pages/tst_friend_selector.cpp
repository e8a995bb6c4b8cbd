/*
 * Tests the list of people a message can be sent to, first as plain data and then in the sheet
 * that shows it. The merge table turns short notations into contacts and chats, builds the entries
 * and compares them as text. The sheet tests put the same kinds of items into the container's
 * contact and chat lists, open the sheet inside a small QML frame and read back the choices that
 * frame has recorded. Lists may change before or after opening, since the sheet follows both.
 */
#include <QSignalSpy>
#include <QtTest>

#include "features/chat/pages/user_profile_page/friend_selector_entries.h"
#include "features/chat/pages/user_profile_page/friend_selector_view_model.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/contacts/providers/contact_provider.h"
#include "support/heap_text.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// Compact notations for the merge table. A contact "id/uuid:name@username" (uuid and username
// optional); a chat "kind:peerUserId/peerUuid:name" with kind p (private), g (group) or
// c (channel), and "-" for an absent peer user id.
ContactItem contactOf(const QString &notation)
{
    // Splits at the first colon, so "7/u7:Amy@amy" gives id 7, uuid u7, name Amy and username amy.
    // "9/:Cy" sets an empty uuid, which is not the same as leaving it out, and the table checks
    // that both fall back to the id.
    const QString head = notation.section(u':', 0, 0);
    const QString tail = notation.section(u':', 1);
    ContactItem contact;
    contact.id = head.section(u'/', 0, 0);
    if (head.contains(u'/'))
        contact.uuid = head.section(u'/', 1);
    contact.name = tail.section(u'@', 0, 0);
    if (tail.contains(u'@'))
        contact.username = tail.section(u'@', 1);
    return contact;
}

// The index makes the chat's id and has no other use. The notation must have all three parts,
// because they are read without a check.
ChatItem chatOf(const QString &notation, int index)
{
    const QStringList parts = notation.split(u':');
    ChatItem chat;
    chat.id = QStringLiteral("chat-%1").arg(index);
    chat.type = parts[0] == u"g" ? ChatItemType::Group : parts[0] == u"c" ? ChatItemType::Channel : ChatItemType::Private;
    // A "-" leaves the peer unset, while "p::Blank" sets an empty one; the merge must treat the
    // two alike. A slash in the peer part adds the uuid: "7/u7" gives user id 7 and uuid u7.
    if (parts[1] != u"-") {
        chat.peerUserId = parts[1].section(u'/', 0, 0);
        if (parts[1].contains(u'/'))
            chat.peerUuid = parts[1].section(u'/', 1);
    }
    chat.name = parts[2];
    return chat;
}

ChatListState chatsOf(const QStringList &pinned, const QStringList &regular)
{
    ChatListState state;
    // Runs on from the pinned chats into the regular ones, so ids stay distinct: one pinned and
    // one regular chat become chat-0 and chat-1.
    int index = 0;
    for (const QString &notation : pinned)
        state.pinnedChats.append(chatOf(notation, index++));
    for (const QString &notation : regular)
        state.regularChats.append(chatOf(notation, index++));
    return state;
}

// Entries as "id:name@username" ("@" only with a username).
QStringList describe(const QList<FriendEntry> &entries)
{
    QStringList lines;
    for (const FriendEntry &entry : entries)
        lines.append(entry.id + u':' + entry.name + (entry.username ? u'@' + *entry.username : QString()));
    return lines;
}

// The sheet over scripted contact and chat lists, opened in a frame that records the choices.
const QByteArray kFrame = R"(
import QtQuick
import Lanmere.Core
import Lanmere.Chat
Rectangle {
    id: frame
    property var chosen: []
    color: Theme.colors.background
    FriendSelectorSheet {
        id: sheet
        objectName: "selector"
        onSelected: (id, name) => frame.chosen = frame.chosen.concat([id + ":" + name])
    }
    function open() { sheet.open() }
}
)";

// Holds the container and window of one test. Contacts and chats may be set before open() or while
// the sheet is up, after which the page needs settling before it is read.
struct SelectorScreen
{
    ScreenFixture screen{QSize(480, 800)};

    void setContacts(QList<ContactItem> contacts)
    {
        screen.container.read(contactListProvider)->setState(contacts);
    }
    void setChats(const ChatListState &chats)
    {
        const auto list = screen.container.read(chatListProvider);
        // Starts from the provider's present state and swaps just the two chat lists, so the other
        // fields of the state keep their values.
        ChatListState state = list->state();
        state.pinnedChats = chats.pinnedChats;
        state.regularChats = chats.regularChats;
        list->setState(state);
    }
    QQuickItem *open()
    {
        QQuickItem *frame = screen.loadQml(kFrame);
        if (!frame)
            return nullptr;
        // The frame loads with the sheet closed; its own open function is called by name, and
        // settling lets the sheet finish opening. A null result means the QML did not load, which
        // callers check first.
        QMetaObject::invokeMethod(frame, "open");
        screen.settle();
        return frame;
    }
    bool sheetOpen() const { return screen.findObject(QStringLiteral("selector"))->property("visible").toBool(); }
    // The frame adds each choice as "id:name", in order and without dropping repeats, so the list
    // shows how often and for whom the sheet has called back.
    QStringList chosen(QQuickItem *frame) const { return frame->property("chosen").toStringList(); }
};

} // namespace

class TestFriendSelector : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void entriesMergeContactsAndPrivateChats_data();
    void entriesMergeContactsAndPrivateChats();
    void listFollowsBothListsWhileOpen();
    void aRowHandsItsPersonBackAndLeavesTheSheetOpen();
    void closingWithoutAChoiceCallsNothing_data();
    void closingWithoutAChoiceCallsNothing();
    void nobodyToSendToShowsTheEmptyText();
};

void TestFriendSelector::entriesMergeContactsAndPrivateChats_data()
{
    QTest::addColumn<QStringList>("contacts");
    QTest::addColumn<QStringList>("pinned");
    QTest::addColumn<QStringList>("regular");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("contacts in order, by uuid else id")
        << QStringList{"7/u7:Amy@amy", "8:Bo", "9/:Cy"} << QStringList() << QStringList()
        << QStringList{"u7:Amy@amy", "8:Bo", "9:Cy"};
    // The ids 7 and 70 differ but the uuid is the same, which makes it one person. The first entry
    // wins, so the later name is not taken over.
    QTest::newRow("the same contact twice is listed once")
        << QStringList{"7/u7:Amy@amy", "70/u7:Amy again"} << QStringList() << QStringList() << QStringList{"u7:Amy@amy"};
    // A shared name does not merge contacts with each other. It matters only for chats, as the
    // rows after this one show.
    QTest::newRow("two different contacts of one name are both listed")
        << QStringList{"1/u1:张伟@zw1", "2/u2:张伟@zw2"} << QStringList() << QStringList()
        << QStringList{"u1:张伟@zw1", "u2:张伟@zw2"};
    // The chat bears another name, "Amy (chat)", so it can be matched only through its peer. The
    // contact's entry stays, with its username.
    QTest::newRow("a chat whose peer is an earlier contact stands behind it")
        << QStringList{"7/u7:Amy@amy"} << QStringList() << QStringList{"p:7/u7:Amy (chat)"} << QStringList{"u7:Amy@amy"};
    // Here the peer u5 is unknown and the name alone matches; that is enough to leave the chat
    // out.
    QTest::newRow("a chat whose name an earlier contact bears stands behind it")
        << QStringList{"7/u7:Amy@amy"} << QStringList() << QStringList{"p:5/u5:Amy"} << QStringList{"u7:Amy@amy"};
    // Chats are also checked against chats. The pinned one comes first, so Dan is listed as 5 and
    // the regular chat with peer 6 is dropped.
    QTest::newRow("a chat whose name an earlier chat bears")
        << QStringList() << QStringList{"p:5:Dan"} << QStringList{"p:6:Dan"} << QStringList{"5:Dan"};
    QTest::newRow("pinned chats before the others, no username")
        << QStringList{"1:Ann"} << QStringList{"p:3/u3:Pinned"} << QStringList{"p:4/u4:Regular"}
        << QStringList{"1:Ann", "u3:Pinned", "u4:Regular"};
    QTest::newRow("a chat without peer uuid is listed under the peer user id")
        << QStringList() << QStringList() << QStringList{"p:42:Eve"} << QStringList{"42:Eve"};
    // The group and the channel do have peers, so it is their kind that keeps them out. Nobody is
    // a private chat but has no one to send to, which leaves Real.
    QTest::newRow("group and channel chats, and private ones without a peer, never appear")
        << QStringList() << QStringList{"g:1/u1:Team"} << QStringList{"c:2/u2:News", "p:-:Nobody", "p:3:Real"}
        << QStringList{"3:Real"};
    QTest::newRow("an empty peer user id counts as none")
        << QStringList() << QStringList() << QStringList{"p::Blank"} << QStringList();
    QTest::newRow("nothing at all") << QStringList() << QStringList() << QStringList() << QStringList();
}

void TestFriendSelector::entriesMergeContactsAndPrivateChats()
{
    QFETCH(QStringList, contacts);
    QFETCH(QStringList, pinned);
    QFETCH(QStringList, regular);
    QFETCH(QStringList, expected);
    QList<ContactItem> contactItems;
    for (const QString &notation : contacts)
        contactItems.append(contactOf(notation));
    // Needs no screen: the merge is a function of the two lists, and its result is compared as
    // text, order included.
    QCOMPARE(describe(buildFriendEntries(contactItems, chatsOf(pinned, regular))), expected);
}

void TestFriendSelector::listFollowsBothListsWhileOpen()
{
    SelectorScreen s;
    s.setContacts({contactOf(heapText("1/u1:Ann@ann"))});
    QQuickItem *frame = s.open();
    QVERIFY(frame);
    auto *selector = s.screen.page()->findChild<FriendSelectorViewModel *>();
    QVERIFY(selector);
    // Watches the entries from here on, so the additions and the removal below must also be
    // announced in a consistent way.
    QAbstractItemModelTester tester(selector->entries(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(describe(selector->entryList()), QStringList{"u1:Ann@ann"});
    QVERIFY(s.screen.find(QStringLiteral("friendRow_u1")));

    // A contact added while the sheet is open shows up in it, and a chat with a new peer too.
    s.setContacts({contactOf(heapText("1/u1:Ann@ann")), contactOf(heapText("2/u2:Bo@bo"))});
    // Cy is new and is added after the contacts. Bo's chat has the peer u2, already listed as a
    // contact, so Bo appears once and keeps the username.
    s.setChats(chatsOf({}, {heapText("p:9/u9:Cy"), heapText("p:2/u2:Bo")}));
    s.screen.settle();
    QCOMPARE(describe(selector->entryList()), (QStringList{"u1:Ann@ann", "u2:Bo@bo", "u9:Cy"}));
    QVERIFY(s.screen.find(QStringLiteral("friendRow_u2")));
    QVERIFY(s.screen.find(QStringLiteral("friendRow_u9")));
    QCOMPARE(s.screen.find(QStringLiteral("friendRow_u2"))->findChild<QQuickItem *>(QStringLiteral("friendUsername"))
                 ->property("text").toString(),
             QStringLiteral("@bo"));
    // Cy comes from a chat and so has no username; the row still has the label, but hidden.
    QVERIFY(!s.screen.find(QStringLiteral("friendRow_u9"))->findChild<QQuickItem *>(QStringLiteral("friendUsername"))
                 ->isVisible());
    s.screen.grabBothThemes(QStringLiteral("friend_selector"));

    // A contact removed leaves; its chat, no longer behind a contact, takes its place.
    s.setContacts({contactOf(heapText("1/u1:Ann@ann"))});
    s.screen.settle();
    // Without the contact, Bo is listed from the chat: after Cy, in the order of the chats, and
    // with no username.
    QCOMPARE(describe(selector->entryList()), (QStringList{"u1:Ann@ann", "u9:Cy", "u2:Bo"}));
}

void TestFriendSelector::aRowHandsItsPersonBackAndLeavesTheSheetOpen()
{
    SelectorScreen s;
    s.setContacts({contactOf(heapText("1/u1:Ann@ann")), contactOf(heapText("2:Bo"))});
    QQuickItem *frame = s.open();
    QVERIFY(frame);
    // This contact has no uuid, so its row is named after the id 2, and the choice carries the
    // same id.
    QVERIFY(s.screen.click(QStringLiteral("friendRow_2")));
    QCOMPARE(s.chosen(frame), QStringList{"2:Bo"});
    // The sheet reports a choice without closing itself, so a second person can be chosen from it,
    // as happens next.
    QVERIFY(s.sheetOpen());

    // From the keyboard as well; every control is named.
    QVERIFY(s.screen.unnamedFocusables().isEmpty());
    // Focus is given as if by Tab, so Return goes to the row and must do the same as a click.
    s.screen.find(QStringLiteral("friendRow_u1"))->forceActiveFocus(Qt::TabFocusReason);
    s.screen.key(Qt::Key_Return);
    QCOMPARE(s.chosen(frame), (QStringList{"2:Bo", "u1:Ann"}));
    // Tab moves from the close button to the rows in the order they are listed.
    QCOMPARE(s.screen.tabOrder(s.screen.find(QStringLiteral("friendSelectorClose"))),
             (QStringList{"friendSelectorClose", "friendRow_u1", "friendRow_2"}));
}

void TestFriendSelector::closingWithoutAChoiceCallsNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("close button") << "button";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("a click beside it") << "outside";
}

void TestFriendSelector::closingWithoutAChoiceCallsNothing()
{
    QFETCH(QString, how);
    SelectorScreen s;
    s.setContacts({contactOf(heapText("1/u1:Ann@ann"))});
    QQuickItem *frame = s.open();
    QVERIFY(frame);
    QVERIFY(s.sheetOpen());
    if (how == u"button") {
        QVERIFY(s.screen.click(QStringLiteral("friendSelectorClose")));
    } else if (how == u"escape") {
        s.screen.key(Qt::Key_Escape);
    } else {
        // A point near the top of the 480x800 window, centred across it and above the sheet, so
        // the click falls outside.
        QTest::mouseClick(&s.screen.window(), Qt::LeftButton, Qt::NoModifier, QPoint(240, 20));
    }
    s.screen.settle();
    QVERIFY(!s.sheetOpen());
    // Checked after the sheet has closed and settled, so a choice reported while it was closing
    // would be caught too.
    QCOMPARE(s.chosen(frame), QStringList());
}

void TestFriendSelector::nobodyToSendToShowsTheEmptyText()
{
    SelectorScreen s;
    // There are chats, but a group and a private one without a peer give no entries. The empty
    // text therefore depends on the merged list and not on whether chats exist.
    s.setChats(chatsOf({}, {heapText("g:1:Team"), heapText("p:-:Nobody")}));
    QVERIFY(s.open());
    QVERIFY(s.screen.find(QStringLiteral("friendSelectorEmpty"))->isVisible());
    QVERIFY(s.screen.findText(QStringLiteral("暂无可发送的好友")));
    QVERIFY(!s.screen.find(QStringLiteral("friendSelectorList"))->isVisible());
    // The sheet's title stays in place when there is nobody to list.
    QVERIFY(s.screen.findText(QStringLiteral("选择好友")));
    s.screen.grabBothThemes(QStringLiteral("friend_selector_empty"));
}

// Provides main and runs the slots of the class. The moc output follows because the class with
// Q_OBJECT is declared in this source file.
QTEST_MAIN(TestFriendSelector)
#include "tst_friend_selector.moc"
