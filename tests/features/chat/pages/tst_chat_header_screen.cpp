/*
 * Opens the chat page against a fake backend and checks its top bar as shown, then clicks through
 * what hangs on it: search, profile, menu, leave sheet and top toast. A test builds its own
 * Screen, sets the backend's answers and the chat list before opening the page, and settles after
 * each action before it looks items up by object name. Results are read from the items, the
 * router's page stack, the desktop profile provider and the backend's record of requests. Grabs in
 * both themes are taken along the way, with the pointer moved off the bar where it would show.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "core/router/app_locations.h"
#include "features/chat/pages/chat_detail_page/chat_header.h"
#include "features/chat/pages/chat_detail_page/chat_header_actions.h"
#include "features/chat/pages/chat_detail_page/chat_top_toasts.h"
#include "features/chat/pages/chat_detail_screen_fixture.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/home/pages/desktop_selection_providers.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// Adds to the shared fixture the answers the bar depends on, the two ways to open chat "c1", and
// lookups by object name. The answers are set before open(), because the page loads its details
// when it opens.
struct Screen : ChatDetailScreenFixture
{
    void answerDetails(boost::json::object details)
    {
        screen.backend.setRoute("GET", QStringLiteral("/api/v1/chat/c1"), FakeReply::envelope(0, "ok", details));
    }
    // Other chats with unread messages behind the back button.
    void unreadElsewhere(qint64 unread)
    {
        // An id other than "c1" makes this chat count towards the back badge, which leaves out the
        // open chat.
        ChatItem other;
        other.id = QStringLiteral("c2");
        other.name = QStringLiteral("其他");
        other.unreadCount = unread;
        ChatListState state;
        state.regularChats = {other};
        screen.container.read(chatListProvider)->setState(state);
    }
    // Routed, the chat's name and type go through a location built by AppLocations; embedded, they
    // are handed over directly as the page's properties. Both use chat id "c1", the one
    // answerDetails() sets the answer for.
    QQuickItem *open(ChatType type, bool route, const QString &name)
    {
        if (route) {
            AppLocations::ChatQuery query;
            query.name = name;
            query.type = type;
            return openRoute(AppLocations::chat(QStringLiteral("c1"), query));
        }
        // Avatar and action are passed as null variants, so the page gets the properties but no
        // values.
        return openEmbedded({{QStringLiteral("chatId"), QStringLiteral("c1")},
                             {QStringLiteral("name"), name},
                             {QStringLiteral("avatar"), QVariant()},
                             {QStringLiteral("chatType"), int(type)},
                             {QStringLiteral("action"), QVariant()},
                             {QStringLiteral("embedded"), true}});
    }
    // The pointer away from the bar, so no hover or tooltip shows in a grab.
    void calm() { screen.hover(QStringLiteral("messageArea")); }
    // False both for a hidden item and for one that does not exist. A test that must tell these
    // apart calls find() itself.
    bool shown(const char *objectName) const
    {
        const QQuickItem *item = screen.find(QString::fromLatin1(objectName));
        return item && item->isVisible();
    }
    // A missing item gives an empty string, the same as an item with no text, so callers can join
    // the two subtitle parts without checking that both exist. The title is read through its
    // "name" property instead of "text".
    QString text(const char *objectName, const char *property = "text") const
    {
        const QQuickItem *item = screen.find(QString::fromLatin1(objectName));
        return item ? item->property(property).toString() : QString();
    }
};

// The spelling used in locations, so it serves both for the image names and for the expected
// profile path.
QString typeName(ChatType type)
{
    return AppLocations::chatTypeName(type);
}

} // namespace

// The conversation's top bar on screen: what it shows in each kind of chat, routed and
// embedded, its menu, the leave sheet and the top toast.
class TestChatHeaderScreen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void barByChatKind_data();
    void barByChatKind();
    void longAndEmptyTexts();
    void menuAndLeaveSheet();
    void topToast();
};

void TestChatHeaderScreen::barByChatKind_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("route");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("subtitle");

    const QString group = QStringLiteral(R"({"name":"周末徒步群","member_count":12,"online_count":3,"my_role":2})");
    const QString channel = QStringLiteral(R"({"name":"产品公告","member_count":12345})");
    // The online count of 1 gives "在线", and "u7" is the id that the profile location is checked
    // for at the end of the test.
    const QString peer = QStringLiteral(R"({"name":"Robert","target_user_id":"u7","online_count":1})");
    // Three kinds of chat, routed and embedded, make six rows; a kind's expected subtitle is the
    // same in both.
    for (const bool route : {true, false}) {
        const char *where = route ? "route" : "embedded";
        QTest::addRow("private, %s", where) << int(ChatType::Private) << route << peer << "在线";
        QTest::addRow("group, %s", where) << int(ChatType::Group) << route << group << "12 位成员，3 位在线";
        QTest::addRow("channel, %s", where) << int(ChatType::Channel) << route << channel << "1.2万订阅者";
    }
}

void TestChatHeaderScreen::barByChatKind()
{
    QFETCH(int, type);
    QFETCH(bool, route);
    QFETCH(QString, details);
    QFETCH(QString, subtitle);
    Screen f;
    f.answerDetails(boost::json::parse(details.toStdString()).as_object());
    // 120 is past the badge's limit of 99, for the routed page that shows the badge; the embedded
    // page has no back button to carry one.
    f.unreadElsewhere(route ? 120 : 5);
    QQuickItem *page = f.open(ChatType(type), route, QStringLiteral("页面名"));
    QVERIFY(page);
    f.screen.settle();
    const bool isPrivate = ChatType(type) == ChatType::Private;

    // The expected title is the name from the details, not the "页面名" given on opening, so this
    // also shows that the loaded name replaces the page's.
    const std::string title(boost::json::parse(details.toStdString()).at("name").as_string());
    QCOMPARE(f.text("chatTitle", "name"), QString::fromStdString(title));
    // The subtitle is drawn by two items, and which of them has text depends on the chat: "在线" is
    // highlight alone, the subscriber count is plain text alone, and a group uses both.
    QCOMPARE(f.text("chatSubtitleText") + f.text("chatSubtitleHighlight"), subtitle);
    QCOMPARE(f.shown("chatBack"), route);
    if (route)
        QVERIFY(f.shown("backBadge"));
    // A private chat has the two call buttons where a group or channel has search and more.
    QCOMPARE(f.shown("chatVideoCall"), isPrivate);
    QCOMPARE(f.shown("chatVoiceCall"), isPrivate);
    QCOMPARE(f.shown("chatSearch"), !isPrivate);
    QCOMPARE(f.shown("chatMore"), !isPrivate);
    // Routed, the bar is see-through over the page; embedded, opaque.
    const QColor fill = f.screen.find(QStringLiteral("chatTopBarFill"))->property("color").value<QColor>();
    QCOMPARE(fill.alpha() < 255, route);
    QCOMPARE(f.screen.find(QStringLiteral("chatTopBar"))->height(), 56.0);

    f.calm();
    f.screen.grabBothThemes(QStringLiteral("chat_header_%1_%2").arg(typeName(ChatType(type)),
                                                                   route ? QStringLiteral("route") : QStringLiteral("embedded")));

    // Every control has a name, and Tab walks the bar in order.
    QCOMPARE(f.screen.unnamedFocusables(), QStringList());
    const QStringList order = f.screen.tabOrder(f.screen.find(QStringLiteral("chatIdentity")));
    // The last control checked depends on the kind too, as the buttons at the right end differ.
    const QString last = QString::fromLatin1(isPrivate ? "chatVoiceCall" : "chatMore");
    QVERIFY2(order.indexOf(QStringLiteral("chatIdentity")) < order.indexOf(last), qPrintable(order.join(u',')));

    // The search button opens the search in this chat's messages, as its profile does.
    if (!isPrivate) {
        // Kept to show that the click pushes exactly one page, and that the pop further down leads
        // back to the chat.
        const qsizetype pages = f.router->pages().size();
        QVERIFY(f.screen.click(QStringLiteral("chatSearch")));
        f.screen.settle();
        QCOMPARE(f.router->pages().size(), pages + 1);
        const RoutePage &search = f.router->pages().constLast().route;
        QCOMPARE(search.page, QStringLiteral("SearchMessagesPage"));
        QCOMPARE(search.inputs.value(QStringLiteral("chatId")).toString(), QStringLiteral("c1"));
        QCOMPARE(search.inputs.value(QStringLiteral("chatName")).toString(), QString::fromStdString(title));
        // The kind is passed for a channel alone; for a group the missing input reads as an empty
        // string.
        QCOMPARE(search.inputs.value(QStringLiteral("kind")).toString(),
                 ChatType(type) == ChatType::Channel ? QStringLiteral("channel") : QString());
        // Back to the chat, since the click on the name below needs its bar on screen.
        f.router->pop();
        f.screen.settle();
        QCOMPARE(f.router->pages().size(), pages);
    }

    // A tap on the name opens the chat's profile: in the right panel, or on the router.
    QVERIFY(f.screen.click(QStringLiteral("chatIdentity")));
    f.screen.settle();
    if (route) {
        // A private chat leads to the peer's user page, by the target user id and not the chat id;
        // the others lead to /group/c1/profile or /channel/c1/profile, provided those are their
        // type names. The prefix is compared because a query follows.
        QVERIFY2(f.router->location().startsWith(isPrivate ? QStringLiteral("/user/u7?")
                                                           : QStringLiteral("/%1/c1/profile?").arg(typeName(ChatType(type)))),
                 qPrintable(f.router->location()));
    } else {
        // Embedded, the result is read from the provider behind the right panel instead of the
        // router's location.
        const DesktopProfileInfo &info = *f.screen.container.read(desktopProfileProvider)->state();
        QCOMPARE(desktopPanelTypeName(info.desktopPanelType),
                 isPrivate ? QStringLiteral("user") : typeName(ChatType(type)));
    }

}

void TestChatHeaderScreen::longAndEmptyTexts()
{
    // Two screens are used in turn: a group whose name is too long for the bar, then a private
    // chat with no usable name at all.
    Screen f;
    f.answerDetails({{"name", "一个名字非常非常长的群聊，用来检查标题在顶栏里会不会正确省略而不挤掉右侧的按钮"},
                     {"member_count", 123456},
                     {"online_count", 9876}});
    f.unreadElsewhere(7);
    QVERIFY(f.open(ChatType::Group, true, QString()));
    f.screen.settle();
    const QQuickItem *title = f.screen.find(QStringLiteral("chatTitle"));
    const QQuickItem *more = f.screen.find(QStringLiteral("chatMore"));
    // Both points are mapped to the scene, so they can be compared although the items may have
    // different parents: the title's right edge must not pass the left edge of the more button.
    QVERIFY(title->mapToItem(nullptr, QPointF(title->width(), 0)).x() <= more->mapToItem(nullptr, QPointF(0, 0)).x());
    f.calm();
    f.screen.grabBothThemes(QStringLiteral("chat_header_long_title"));
    // The first page is taken down before the second opens, as the first Screen object itself
    // lives until the end of the function.
    f.screen.unload();

    // Nothing usable anywhere: "聊天", and no subtitle after a failed load.
    Screen empty;
    // JSON that is cut off can't be parsed, so loading the details fails instead of giving empty
    // details.
    empty.screen.backend.setRoute("GET", QStringLiteral("/api/v1/chat/c1"), FakeReply::jsonText("{\"code\":"));
    QVERIFY(empty.open(ChatType::Private, false, QStringLiteral("  ")));
    empty.screen.settle();
    QCOMPARE(empty.text("chatTitle", "name"), QStringLiteral("聊天"));
    QVERIFY(!empty.shown("chatSubtitle"));
    empty.calm();
    empty.screen.grabBothThemes(QStringLiteral("chat_header_empty"));
}

void TestChatHeaderScreen::menuAndLeaveSheet()
{
    Screen f;
    // With role 1 the menu must come without its manage entry, which is checked below.
    f.answerDetails({{"name", "周末徒步群"}, {"member_count", 12}, {"my_role", 1}});
    // Answered from the start, although the first pass through the sheet is cancelled and must not
    // send this request.
    f.screen.backend.setRoute("POST", QStringLiteral("/api/v1/chat/c1/leave"), FakeReply::envelope(0, "ok"));
    QQuickItem *page = f.open(ChatType::Group, true, QStringLiteral("周末徒步群"));
    QVERIFY(page);
    f.screen.settle();

    QVERIFY(f.screen.click(QStringLiteral("chatMore")));
    f.screen.settle();
    QVERIFY(f.shown("chatMenu_favorites"));
    QVERIFY(f.shown("chatMenu_search"));
    QVERIFY(f.shown("chatMenu_leave"));
    // Looked up with find() because the entry must not exist at all; shown() would also accept a
    // hidden one.
    QVERIFY(!f.screen.find(QStringLiteral("chatMenu_manage")));
    // Right-aligned on the button, 50 px below its top.
    const QQuickItem *more = f.screen.find(QStringLiteral("chatMore"));
    const QQuickItem *search = f.screen.find(QStringLiteral("chatMenu_search"));
    QVERIFY(search->mapToItem(nullptr, QPointF(0, 0)).y() >= more->mapToItem(nullptr, QPointF(0, 50)).y());
    QCOMPARE(f.screen.unnamedFocusables(), QStringList());
    f.screen.grabBothThemes(QStringLiteral("chat_header_menu"));
    // "搜索" closes the menu and opens the search in this group's messages.
    const qsizetype pages = f.router->pages().size();
    QVERIFY(f.screen.click(QStringLiteral("chatMenu_search")));
    f.screen.settle();
    QVERIFY(!f.shown("chatMenu_search"));
    // Checks that picking search did not open the leave sheet as well. The sheet is looked up as a
    // plain QObject, so its visibility is read as a property.
    QVERIFY(!f.screen.find<QObject>(QStringLiteral("leaveChatSheet"))->property("visible").toBool());
    QCOMPARE(f.router->pages().size(), pages + 1);
    QCOMPARE(f.router->pages().constLast().route.page, QStringLiteral("SearchMessagesPage"));
    QCOMPARE(f.router->pages().constLast().route.inputs.value(QStringLiteral("chatId")).toString(), QStringLiteral("c1"));
    // Leaves the search page, so that the more button can be clicked again.
    f.router->pop();
    f.screen.settle();

    QVERIFY(f.screen.click(QStringLiteral("chatMore")));
    f.screen.settle();
    QVERIFY(f.screen.click(QStringLiteral("chatMenu_leave")));
    f.screen.settle();
    // The question carries the group's name, which shows that the sheet was filled for this chat.
    QVERIFY(f.screen.findText(QStringLiteral("退出「周末徒步群」？")));
    QVERIFY(f.screen.findText(QStringLiteral("退出后将不再接收此群组的消息")));
    QCOMPARE(f.screen.unnamedFocusables(), QStringList());
    f.screen.grabBothThemes(QStringLiteral("chat_header_leave_sheet"));
    QVERIFY(f.screen.click(QStringLiteral("profileSheetCancel")));
    f.screen.settle();
    QVERIFY(f.screen.backend.expectNoRequest(QStringLiteral("/api/v1/chat/c1/leave")));

    // Walks the same path again from the button, this time to confirm. It also shows that a
    // cancelled sheet can be opened once more.
    QVERIFY(f.screen.click(QStringLiteral("chatMore")));
    f.screen.settle();
    QVERIFY(f.screen.click(QStringLiteral("chatMenu_leave")));
    f.screen.settle();
    QVERIFY(f.screen.click(QStringLiteral("leaveChatAction")));
    f.screen.settle();
    // One request over both passes: the cancelled one sent none, and the confirmed one did not
    // send it twice.
    QCOMPARE(f.screen.backend.requestCount(QStringLiteral("/api/v1/chat/c1/leave")), 1);
    QCOMPARE(f.router->location(), QStringLiteral("/home"));
}

void TestChatHeaderScreen::topToast()
{
    Screen f;
    f.answerDetails({{"name", "周末徒步群"}, {"member_count", 12}});
    // Embedded, so the toast's position is measured against the page item further down and not
    // against the window.
    QQuickItem *page = f.open(ChatType::Group, false, QStringLiteral("周末徒步群"));
    ChatDetailPageState *state = ChatDetailScreenFixture::stateOf(page);
    QVERIFY(state);
    f.screen.settle();
    // Called directly on the page's toasts, so the test needs no real forward to get the message.
    state->topToasts()->_showTopToast(QStringLiteral("已转发给 周末徒步群"));
    f.screen.settle();
    QVERIFY(f.shown("topToast"));
    QCOMPARE(f.text("topToastText"), QStringLiteral("已转发给 周末徒步群"));
    const QQuickItem *toast = f.screen.find(QStringLiteral("topToast"));
    // 16 px from the page's left edge and 60 px from its top. With the bar 56 px high, that leaves
    // 4 px between them when the bar starts at the top of the page.
    QCOMPARE(toast->mapToItem(page, QPointF(0, 0)), QPointF(16, 60));
    QCOMPARE(f.screen.unnamedFocusables(), QStringList());
    f.screen.grabBothThemes(QStringLiteral("chat_header_top_toast"));
    // The toast goes away by time, so the test's clock is moved on instead of waiting. Afterwards
    // the item must be gone, not just hidden.
    f.screen.clock.advance(2300ms);
    f.screen.settle();
    QVERIFY(!f.screen.find(QStringLiteral("topToast")));
}

// Needs a GUI application, unlike the tests of the plain rules, because it shows and grabs Qt
// Quick items.
QTEST_MAIN(TestChatHeaderScreen)
#include "tst_chat_header_screen.moc"
