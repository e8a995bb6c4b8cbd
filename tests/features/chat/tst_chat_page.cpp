#include <QtTest>

#include "chat_page_fixture.h"
#include "features/home/models/desktop_profile_info.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

// The chat list screen as the desktop shell and the router show it: its rows, what a click
// opens, the folder tabs and the empty view.
class TestChatPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void embeddedClickSelectsTheChat_data();
    void embeddedClickSelectsTheChat();
    void foldersFilterTheRows();
    void emptyFolderOffersTheCreateOptions();
    void grabs_data();
    void grabs();
};

void TestChatPage::embeddedClickSelectsTheChat_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("chatType");
    QTest::newRow("private") << int(ChatItemType::Private) << int(ChatType::Private);
    QTest::newRow("group") << int(ChatItemType::Group) << int(ChatType::Group);
    QTest::newRow("channel") << int(ChatItemType::Channel) << int(ChatType::Channel);
}

void TestChatPage::embeddedClickSelectsTheChat()
{
    QFETCH(int, type);
    ChatPageFixture f;
    ChatItem target = ChatPageFixture::chat("c2", ChatItemType(type));
    target.avatar = QString(); // present though empty
    f.setChats({ChatPageFixture::chat("c1")}, {target, ChatPageFixture::chat("c3")});
    QVERIFY(f.load(true));
    QCOMPARE(f.rowIds(), (QStringList{"c1", "c2", "c3"}));
    // A panel open beside the list closes when a chat opens.
    f.screen.container.read(desktopProfileProvider)->setState(DesktopProfileInfo::shared(DesktopPanelType::search));

    QVERIFY(f.screen.click(QStringLiteral("chatRow_c2")));
    QCOMPARE(f.screen.container.read(selectedChatIdProvider)->state(), std::optional<QString>(QStringLiteral("c2")));
    const SelectedChatInfoRef info = f.screen.container.read(selectedChatInfoProvider)->state();
    QVERIFY(info);
    QCOMPARE(info->id, QStringLiteral("c2"));
    QCOMPARE(info->chatName, QStringLiteral("Chat c2"));
    QCOMPARE(info->chatAvatar, std::optional<QString>(QString()));
    QTEST(int(info->chatType), "chatType");
    QCOMPARE(f.screen.container.read(desktopProfileProvider)->state(), DesktopProfileInfo::closed());

    // The open chat's row is marked, and only it.
    f.screen.settle();
    const QAbstractItemModel *model = f.viewModel->chats();
    const int selectedRole = model->roleNames().key("selected");
    for (int row = 0; row < model->rowCount(); ++row)
        QCOMPARE(model->index(row, 0).data(selectedRole).toBool(), row == 1);
    // Embedded: no edit button.
    QVERIFY(!f.screen.find(QStringLiteral("editButton"))->isVisible());
}

void TestChatPage::foldersFilterTheRows()
{
    ChatPageFixture f;
    f.setChats({ChatPageFixture::chat("g1", ChatItemType::Group, 3)},
               {ChatPageFixture::chat("p1", ChatItemType::Private, 120), ChatPageFixture::chat("k1", ChatItemType::Channel)});
    QVERIFY(f.load(true));
    QCOMPARE(f.rowIds(), (QStringList{"g1", "p1", "k1"}));

    QVERIFY(f.screen.click(QStringLiteral("folderTab_2"))); // groups
    QCOMPARE(f.screen.container.read(folderProvider)->state().selectedIndex, 2);
    QCOMPARE(f.rowIds(), (QStringList{"g1"}));
    QVERIFY(f.screen.click(QStringLiteral("folderTab_1"))); // contacts
    QCOMPARE(f.rowIds(), (QStringList{"p1"}));
    // A new chat of the folder's kind joins it; one of another kind does not.
    f.setChats({ChatPageFixture::chat("g1", ChatItemType::Group, 3)},
               {ChatPageFixture::chat("p2"), ChatPageFixture::chat("p1", ChatItemType::Private, 120),
                ChatPageFixture::chat("k1", ChatItemType::Channel)});
    QCOMPARE(f.rowIds(), (QStringList{"p2", "p1"}));
}

void TestChatPage::emptyFolderOffersTheCreateOptions()
{
    ChatPageFixture f;
    f.setChats({}, {ChatPageFixture::chat("p1")});
    QVERIFY(f.load(true));
    QVERIFY(!f.screen.find(QStringLiteral("emptyView"))->isVisible());
    QVERIFY(f.screen.click(QStringLiteral("folderTab_3"))); // channels: none
    QVERIFY(f.screen.find(QStringLiteral("emptyView"))->isVisible());
    QVERIFY(f.screen.findText(QStringLiteral("暂无聊天")));
    QVERIFY(f.screen.click(QStringLiteral("startChatButton")));
    QVERIFY(f.screen.find(QStringLiteral("createOption_0")));
    QVERIFY(f.screen.findText(QStringLiteral("扫码添加好友或群组")));
}

void TestChatPage::grabs_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("empty");
    QTest::newRow("light") << false << false;
    QTest::newRow("dark") << true << false;
    QTest::newRow("empty light") << false << true;
    QTest::newRow("empty dark") << true << true;
}

void TestChatPage::grabs()
{
    QFETCH(bool, dark);
    QFETCH(bool, empty);
    ChatPageFixture f;
    if (!empty) {
        ChatItem longName = ChatPageFixture::chat("c2", ChatItemType::Group, 1550);
        longName.name = heapText("一个名字非常非常长的群组，长到一行放不下它的全部文字也还没有完");
        longName.lastMessage = heapText("今晚七点开会，记得带上电脑和充电器，还有上次的资料");
        longName.lastMessageSender = heapText("阿明");
        ChatItem noName = ChatPageFixture::chat("c3");
        noName.name = QString();
        ChatItem pinned = ChatPageFixture::chat("c1", ChatItemType::Channel);
        pinned.isPinned = true;
        pinned.lastMessage = heapText("Welcome");
        f.setChats({pinned}, {longName, noName, ChatPageFixture::chat("c4", ChatItemType::Private, 5)},
                   {{QStringLiteral("c4"), QStringLiteral("对方正在输入...")}});
    } else {
        f.setChats({}, {});
    }
    QVERIFY(f.load(true));
    f.screen.container.read(selectedChatIdProvider)->setState(heapText("c2"));
    f.screen.setDarkTheme(dark);
    f.screen.settle();
    f.screen.grab(QStringLiteral("chat_page_") + (empty ? QStringLiteral("empty_") : QString())
                  + (dark ? QStringLiteral("dark") : QStringLiteral("light")));
}

QTEST_MAIN(TestChatPage)
#include "tst_chat_page.moc"
