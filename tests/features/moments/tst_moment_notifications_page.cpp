/*
 * Drives the moment notifications page as a loaded Qt Quick screen against a fake REST backend,
 * and checks its three tabs, its reloads, the actions on an item, clearing and going back. A test
 * builds a NotificationsScreen, sets the routes that are to answer, and then calls open(), which
 * loads the page and fills `model`; what reads the model has to come after that. Clicks and direct
 * calls to the view model then start work that settleLoads() carries to its end on a fake clock.
 * The mark left by clearing is kept in the fake platform's preferences, so it outlasts the page.
 */
#include <QtTest>

#include <boost/json/parse.hpp>

#include "core/services/api/auth_service.h"
#include "features/moments/moment_pages_screen.h"
#include "features/moments/pages/moments_page/notifications/moment_notifications_view_model.h"
#include "shared/widgets/page_transitions.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// Requests to this path are what loads() counts, so a change here changes what the tests take for
// one load of the page.
const QString kMyMomentsPath = RestFixture::api(QStringLiteral("/moment/my/moments"));
const QString kMyLikesPath = RestFixture::api(QStringLiteral("/moment/my/likes"));
// Taken from the view model, so the tests read the same preference the page writes even when the
// key changes.
const QString kClearedAt = QString::fromLatin1(MomentNotificationsViewModel::kClearedAtKey);

// A received comment or like by "<name>".
boost::json::object received(const char *name, const char *createdAt, boost::json::object fields = {})
{
    // The name serves as the id too, so items with different names also have different ids.
    boost::json::object item{{"id", name}, {"user_name", name}, {"content", "hi"}};
    // A null date leaves the key out altogether instead of sending a JSON null. The undated "Cy"
    // items are made this way.
    if (createdAt)
        item["created_at"] = createdAt;
    // These are copied last, so a field that shares a key with a default replaces it, and any
    // other field is added.
    for (const auto &field : fields)
        item[field.key()] = field.value();
    return item;
}

// Adds the two moment lists and the page's own lookups to the shared screen fixture. A new one
// starts with routes already set, so a test names just the replies it cares about.
struct NotificationsScreen : MomentPagesScreen
{
    // Null until open() finds it. receivedNames() and the tests use it without a check, so open()
    // must have returned true first.
    MomentNotificationsViewModel *model = nullptr;

    NotificationsScreen()
    {
        // One moment of mine and one liked moment by default, which is where the counts of 1 in
        // the tests come from. A test that needs other lists calls answerLists() again.
        answerLists({momentJson(1, 1)}, {momentJson(2, 3)});
    }

    // Changes only what later requests get. Lists the page has already loaded stay as they are
    // until its next load.
    void answerLists(boost::json::array mine, boost::json::array liked)
    {
        screen.backend.setRoute("GET", kMyMomentsPath, feedReply(std::move(mine)));
        screen.backend.setRoute("GET", kMyLikesPath, feedReply(std::move(liked)));
    }

    // Returns false when either the page or its view model is missing, so QVERIFY(open()) guards
    // each later use of `model`. It puts no entry on the router: pages() is still 1 afterwards.
    bool open(bool isDesktop = false)
    {
        QQuickItem *page = loadPage("MomentNotificationsPage", {{QStringLiteral("isDesktop"), isDesktop}});
        model = screen.find<MomentNotificationsViewModel>(QStringLiteral("momentNotificationsViewModel"));
        return page && model;
    }
    // The names the received tab lists, in order.
    QStringList receivedNames() const
    {
        QStringList names;
        QAbstractItemModel *rows = model->notifications();
        // The role is looked up by its name, so the test does not depend on the number the model
        // gives it.
        const int tileRole = rows->roleNames().key("tile");
        for (int i = 0; i < rows->rowCount(); ++i)
            names.append(rows->data(rows->index(i, 0), tileRole).value<NotificationTile>().name);
        return names;
    }
    bool showTab(int index)
    {
        // The result tells whether the click landed; settling comes afterwards in either case, so
        // the new tab is in place when the caller looks at it.
        const bool clicked = screen.click(QStringLiteral("notificationsTab") + QString::number(index));
        screen.settle();
        return clicked;
    }
    // The lists number their tiles from 0 alike, so "notificationTile0" alone would be ambiguous.
    // The search is therefore kept inside the list named by the caller, and gives null when there
    // is no such tile.
    QQuickItem *tileOf(const char *list, int index) const
    {
        const QList<QQuickItem *> found = screen.findAll(QStringLiteral("notificationTile") + QString::number(index),
                                                         screen.find(QString::fromLatin1(list)));
        return found.isEmpty() ? nullptr : found.constFirst();
    }
    // The button has the same name in each tile, so it is searched for inside one tile of "my
    // moments". A missing tile gives null at once, without a search from a null root.
    QQuickItem *moreOf(int index) const
    {
        QQuickItem *tile = tileOf("notificationsMine", index);
        const QList<QQuickItem *> found = tile ? screen.findAll(QStringLiteral("momentTileMore"), tile) : QList<QQuickItem *>();
        return found.isEmpty() ? nullptr : found.constFirst();
    }
    // Settles past the REST client's 300 ms window for a repeated GET, which a reload waits out.
    void settleLoads()
    {
        // The first settle lets a new load get as far as its wait, the clock then ends that wait,
        // and the second settle takes in the replies. Moving the clock first could leave the wait
        // still to begin.
        screen.settle();
        screen.clock.advance(std::chrono::milliseconds(300));
        screen.settle();
    }
    // A running total that includes the load at opening, so it reads 1 after open() and 2 after
    // one reload.
    int loads() const { return screen.backend.requestCount(kMyMomentsPath); }
    bool clickText(const QString &text) { return screen.clickItem(screen.findText(text)); }
};

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in "_data" supplies the rows for the
// one it is named after. Each test builds its own screen, so nothing carries over between them.
class TestMomentNotificationsPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadsTheThreeTabsAndClearsTheUnreadCount();
    void theClearButtonShowsOnEveryTabWhileAnythingWasReceived_data();
    void theClearButtonShowsOnEveryTabWhileAnythingWasReceived();
    void receivedItemsSortNewestFirstAndUndatedLast();
    void aFailedListShowsWhatTheOthersBrought();
    void aReplyOfTheWrongShapeStopsTheLoadWhereItWas();
    void aReceivedItemOpensItsMomentAndTheListsReload();
    void myMomentsChangeVisibility_data();
    void myMomentsChangeVisibility();
    void deletingAMomentReloadsAndRefreshesTheFeed();
    void clearedItemsStayGoneUntilANewerOneComes();
    void backFollowsTheMode();
};

void TestMomentNotificationsPage::loadsTheThreeTabsAndClearsTheUnreadCount()
{
    NotificationsScreen s;
    // Raised to 1 before the page opens, so that the 0 checked below shows the page itself resets
    // the count.
    s.moments()->incrementUnreadCount();
    // Ann comes from the comments and Bo from the likes. Bo is a day newer, so the merged list
    // must read Bo, Ann.
    s.answerNotifications({received("Ann", "2024-03-01T10:00:00Z", {{"type", "received_comment"}, {"moment_id", "m1"}})},
                          {received("Bo", "2024-03-02T10:00:00Z", {{"type", "like"}})});
    QVERIFY(s.open());
    QCOMPARE(s.moments()->state().unreadCount, 0);
    QVERIFY(!s.model->isLoading());
    // One load at opening, of each of the four lists.
    for (const char *path : {"/api/v1/moment/my/moments", "/api/v1/moment/my/likes", "/api/v1/moment/my/comments",
                             "/api/v1/moment/my/received-likes"})
        QVERIFY2(s.screen.backend.requestCount(QString::fromLatin1(path)) == 1, path);
    QVERIFY(s.screen.findText(QStringLiteral("动态通知")));
    QCOMPARE(s.model->myMomentCount(), 1);
    QCOMPARE(s.model->likedMomentCount(), 1);
    QCOMPARE(s.receivedNames(), (QStringList{QStringLiteral("Bo"), QStringLiteral("Ann")}));
    QVERIFY(s.tileOf("notificationsMine", 0));
    s.checkKeyboardReach(QStringLiteral("notificationsTab0"), {QStringLiteral("notificationsTab2"), QStringLiteral("notificationsClear")});
    // A pointer left resting on an item could show up as a hover effect in the pictures.
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("moment_notifications_mine"));
    QVERIFY(s.showTab(1));
    // Visibility is checked, not just presence, because a tile can exist inside a tab that is not
    // being shown.
    QVERIFY(s.tileOf("notificationsLiked", 0)->isVisible());
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("moment_notifications_liked"));
    QVERIFY(s.showTab(2));
    QVERIFY(s.tileOf("notificationsReceived", 0)->isVisible());
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("moment_notifications_received"));
}

void TestMomentNotificationsPage::theClearButtonShowsOnEveryTabWhileAnythingWasReceived_data()
{
    QTest::addColumn<bool>("anything");
    QTest::newRow("nothing received") << false;
    QTest::newRow("one received") << true;
}

void TestMomentNotificationsPage::theClearButtonShowsOnEveryTabWhileAnythingWasReceived()
{
    QFETCH(bool, anything);
    NotificationsScreen s;
    // With a like received, the default moments stay. In the other row both moment lists are
    // emptied as well, so all three tabs can be checked for their empty texts.
    if (anything)
        s.answerNotifications({}, {received("Bo", "2024-03-02T10:00:00Z", {{"type", "like"}})});
    else
        s.answerLists({}, {});
    QVERIFY(s.open());
    // The button concerns received items alone, yet it has to show on all three tabs. The loop
    // ends on tab 2, the received one, and the checks after it rely on that.
    for (int tab = 0; tab < 3; ++tab) {
        QVERIFY(s.showTab(tab));
        QCOMPARE(s.shows(QStringLiteral("notificationsClear")), anything);
    }
    // An empty tab offers no pull to refresh.
    const QList<QQuickItem *> pull = s.screen.findAll(QStringLiteral("notificationsPull"), s.screen.find(QStringLiteral("notificationsReceived")));
    // The size is checked first because constFirst() needs a list that is not empty.
    QCOMPARE(pull.size(), 1);
    QCOMPARE(pull.constFirst()->isEnabled(), anything);
    if (!anything) {
        QVERIFY(s.screen.findText(QStringLiteral("暂无通知")));
        QVERIFY(s.showTab(0));
        QVERIFY(s.screen.findText(QStringLiteral("暂无动态")));
        s.screen.movePointerAway();
        s.screen.grabBothThemes(QStringLiteral("moment_notifications_empty"));
        QVERIFY(s.showTab(1));
        QVERIFY(s.screen.findText(QStringLiteral("暂无点赞")));
    }
}

void TestMomentNotificationsPage::receivedItemsSortNewestFirstAndUndatedLast()
{
    NotificationsScreen s;
    // Ann and Cy are comments, Bo and Dee are likes. By date the order is Bo (2 March), Ann (1
    // March), Dee (1 February), then the undated Cy, so a like has to land between two comments;
    // joining the two lists end to end would fail.
    s.answerNotifications({received("Ann", "2024-03-01T10:00:00Z"), received("Cy", nullptr)},
                          {received("Bo", "2024-03-02T10:00:00Z", {{"type", "like"}}), received("Dee", "2024-02-01T00:00:00Z")});
    QVERIFY(s.open());
    QCOMPARE(s.receivedNames(), (QStringList{QStringLiteral("Bo"), QStringLiteral("Ann"), QStringLiteral("Dee"), QStringLiteral("Cy")}));
}

void TestMomentNotificationsPage::aFailedListShowsWhatTheOthersBrought()
{
    NotificationsScreen s;
    s.answerNotifications({}, {received("Bo", "2024-03-02T10:00:00Z", {{"type", "like"}})});
    // Only the comments are refused. Bo's like must still be listed, and no message bar may
    // appear, since one failed list does not count as a failed page.
    s.screen.backend.setRoute("GET", kMyCommentsPath, FakeReply::envelope(500, "busy"));
    QVERIFY(s.open());
    QCOMPARE(s.receivedNames(), QStringList{QStringLiteral("Bo")});
    QCOMPARE(s.model->myMomentCount(), 1);
    QCOMPARE(s.bars(), QStringList());

    // A refused "my moments" keeps the list it had.
    s.screen.backend.setRoute("GET", kMyMomentsPath, FakeReply::envelope(401, "no"));
    s.model->reload();
    s.settleLoads();
    QCOMPARE(s.model->myMomentCount(), 1);
    QCOMPARE(s.bars(), QStringList());
}

void TestMomentNotificationsPage::aReplyOfTheWrongShapeStopsTheLoadWhereItWas()
{
    NotificationsScreen s;
    s.answerNotifications({received("Ann", "2024-03-01T10:00:00Z")}, {});
    QVERIFY(s.open());
    QCOMPARE(s.receivedNames(), QStringList{QStringLiteral("Ann")});
    s.answerLists({momentJson(5), momentJson(6)}, {});
    // The envelope reports success, but "list" holds a string, so this is a fault in reading the
    // reply and not a refusal. Unlike a refusal, it ends the whole load.
    s.screen.backend.setRoute("GET", kMyLikesPath,
                              FakeReply::json(boost::json::object{{"code", 0}, {"data", {{"list", "not a list"}}}}));
    s.answerNotifications({}, {});
    s.model->reload();
    s.settleLoads();
    // "My moments" came before the fault; the likes and the received items stay as they were.
    QCOMPARE(s.model->myMomentCount(), 2);
    // Still the one liked moment from opening, although the reload had already replaced "my
    // moments" with two.
    QCOMPARE(s.model->likedMomentCount(), 1);
    QCOMPARE(s.receivedNames(), QStringList{QStringLiteral("Ann")});
    QVERIFY(!s.model->isLoading());
    // The one request dates from opening. The comments are asked for after the likes, so the fault
    // in the likes kept the reload from reaching them.
    QCOMPARE(s.screen.backend.requestCount(kMyCommentsPath), 1);
}

void TestMomentNotificationsPage::aReceivedItemOpensItsMomentAndTheListsReload()
{
    NotificationsScreen s;
    // Ann is newer and so becomes tile 0, with a moment to open; Cy becomes tile 1 and has none.
    s.answerNotifications({received("Ann", "2024-03-02T10:00:00Z", {{"moment_id", 9}}), received("Cy", "2024-03-01T10:00:00Z")},
                          {});
    const QString detailPath = RestFixture::api(QStringLiteral("/moment/9/detail"));
    s.screen.backend.setRoute("GET", detailPath,
                              FakeReply::json(boost::json::object{{"code", 0}, {"data", momentJson(9, 4)}}));
    QVERIFY(s.open());
    QVERIFY(s.showTab(2));
    QCOMPARE(s.loads(), 1);

    // Without "moment_id" nothing opens, and the lists still reload.
    QVERIFY(s.screen.clickItem(s.tileOf("notificationsReceived", 1)));
    s.settleLoads();
    // One page on the router means that nothing was pushed.
    QCOMPARE(s.pages(), 1);
    QCOMPARE(s.loads(), 2);

    QVERIFY(s.screen.clickItem(s.tileOf("notificationsReceived", 0)));
    s.settleLoads();
    QCOMPARE(s.screen.backend.requestCount(detailPath), 1);
    QCOMPARE(s.topPage().route.page, QStringLiteral("MomentDetailPage"));
    QCOMPARE(s.topPage().route.inputs.value(QStringLiteral("showComments")).toBool(), true);
    // The item carried the number 9, which went into the request path; "m9" is the id in the
    // reply. The detail page is thus given the moment that was fetched.
    QCOMPARE(s.topPage().route.inputs.value(QStringLiteral("moment")).value<Moment>().id, QStringLiteral("m9"));
    // No reload happens while the detail page is open. It starts once that page is popped, which
    // takes the count from 2 to 3.
    QCOMPARE(s.loads(), 2);
    s.router()->pop();
    s.settleLoads();
    QCOMPARE(s.loads(), 3);

    // A moment that does not read opens nothing; the lists reload all the same.
    s.screen.backend.setRoute("GET", detailPath,
                              FakeReply::json(boost::json::object{{"code", 0}, {"data", "not a moment"}}));
    QVERIFY(s.screen.clickItem(s.tileOf("notificationsReceived", 0)));
    s.settleLoads();
    QCOMPARE(s.pages(), 1);
    QCOMPARE(s.loads(), 4);

    // One of my moments opens without the comments.
    QVERIFY(s.showTab(0));
    QVERIFY(s.screen.clickItem(s.tileOf("notificationsMine", 0)));
    s.settleLoads();
    QCOMPARE(s.topPage().route.inputs.value(QStringLiteral("showComments")).toBool(), false);
    QCOMPARE(s.topPage().route.inputs.value(QStringLiteral("moment")).value<Moment>().id, QStringLiteral("m1"));
}

// An empty `visibility` means the field is left out of the moment, `row` is the sheet entry to
// click, `sent` the number expected in the PUT, and `bar` the start of the message shown.
void TestMomentNotificationsPage::myMomentsChangeVisibility_data()
{
    QTest::addColumn<QString>("visibility");
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("sent");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("bar");
    QTest::newRow("no visibility is public") << "" << "设为私密" << 4 << "ok" << "已设为私密";
    // Of the values used here only 4 offers making the moment public, which sends 1. A missing
    // value and 2 both offer making it private, which sends 4.
    QTest::newRow("private") << "4" << "设为公开" << 1 << "ok" << "已设为公开";
    QTest::newRow("refused") << "2" << "设为私密" << 4 << "refused" << "不能修改";
    // Only the fixed start of the message is given, which is why the test compares with
    // startsWith().
    QTest::newRow("unreadable") << "" << "设为私密" << 4 << "unreadable" << "操作失败: ";
}

void TestMomentNotificationsPage::myMomentsChangeVisibility()
{
    QFETCH(QString, visibility);
    QFETCH(QString, row);
    QFETCH(int, sent);
    QFETCH(QString, reply);
    QFETCH(QString, bar);
    NotificationsScreen s;
    boost::json::object mine = momentJson(1, 1);
    if (!visibility.isEmpty())
        mine["visibility"] = visibility.toInt();
    s.answerLists({mine}, {});
    const QString path = RestFixture::api(QStringLiteral("/moment/m1"));
    // The last branch serves the "unreadable" row: a body that is not JSON, so the reply cannot be
    // read as an envelope at all.
    s.screen.backend.setRoute("PUT", path,
                              reply == u"ok"        ? FakeReply::envelope(0, "ok")
                              : reply == u"refused" ? FakeReply::envelope(403, "不能修改")
                                                    : FakeReply::raw("<html>", "text/html"));
    QVERIFY(s.open());
    QVERIFY(s.screen.clickItem(s.moreOf(0)));
    s.settleLoads();
    // The sheet opens over the page without adding an entry to the router.
    QCOMPARE(s.pages(), 1);
    QVERIFY(s.screen.findText(QStringLiteral("删除动态")));
    // One row is enough for the picture; the others would produce it again under the same name.
    if (visibility.isEmpty() && reply == u"ok") {
        s.screen.movePointerAway();
        s.screen.grabBothThemes(QStringLiteral("moment_notifications_sheet"));
    }
    QVERIFY(s.clickText(row));
    s.settleLoads();
    // Holds all recorded requests, the page's GETs included, so the PUT has to be searched for.
    // Keeping the list in a variable also keeps the iterator valid for the checks below.
    const QList<RecordedRequest> puts = s.screen.backend.requests();
    const auto put = std::find_if(puts.cbegin(), puts.cend(), [&](const RecordedRequest &r) { return r.method == "PUT"; });
    QVERIFY(put != puts.cend());
    QCOMPARE(put->path, path);
    // The body may be absent, so this has to hold before it is dereferenced.
    QVERIFY(put->json);
    QCOMPARE(*put->json, boost::json::value(boost::json::object{{"visibility", sent}}));
    QCOMPARE(s.bars().size(), 1);
    QVERIFY2(s.bars().constFirst().startsWith(bar), qPrintable(s.bars().constFirst()));
    // Only an accepted change loads the lists again. After a refusal or an unreadable reply the
    // count stays at the 1 from opening.
    QCOMPARE(s.loads(), reply == u"ok" ? 2 : 1);
}

void TestMomentNotificationsPage::deletingAMomentReloadsAndRefreshesTheFeed()
{
    NotificationsScreen s;
    s.screen.backend.setRoute("DELETE", RestFixture::api(QStringLiteral("/moment/m1")), FakeReply::envelope(0, "ok"));
    QVERIFY(s.open());
    QVERIFY(s.screen.clickItem(s.moreOf(0)));
    s.settleLoads();
    QVERIFY(s.clickText(QStringLiteral("删除动态")));
    s.settleLoads();
    QVERIFY(s.screen.findText(QStringLiteral("删除后无法恢复，确定要删除吗？")));
    QVERIFY(s.screen.click(QStringLiteral("momentDeleteCancel")));
    s.settleLoads();
    // Cancelling must not reach the server, even though the DELETE route is ready to answer.
    QVERIFY(s.screen.backend.expectNoRequest(RestFixture::api(QStringLiteral("/moment/m1"))));

    QVERIFY(s.screen.clickItem(s.moreOf(0)));
    s.settleLoads();
    QVERIFY(s.clickText(QStringLiteral("删除动态")));
    s.settleLoads();
    // Taken as a starting point just before the deletion, so the check below counts only the feed
    // request that the deletion causes.
    const int feedLoads = s.screen.backend.requestCount(kListPath);
    // Set before confirming, so the reload finds the moment gone. The count of 0 checked below
    // fits this new reply.
    s.answerLists({}, {});
    QVERIFY(s.screen.click(QStringLiteral("momentDeleteConfirm")));
    s.settleLoads();
    QCOMPARE(s.bars(), QStringList{QStringLiteral("删除成功")});
    QCOMPARE(s.loads(), 2);
    QCOMPARE(s.model->myMomentCount(), 0);
    QCOMPARE(s.screen.backend.requestCount(kListPath), feedLoads + 1);
    QVERIFY(s.screen.findText(QStringLiteral("暂无动态")));
}

void TestMomentNotificationsPage::clearedItemsStayGoneUntilANewerOneComes()
{
    NotificationsScreen s;
    s.answerNotifications({received("Ann", "2024-03-01T10:00:00Z"), received("Cy", nullptr)},
                          {received("Bo", "2024-03-02T10:00:00Z", {{"type", "like"}})});
    QVERIFY(s.open());
    QVERIFY(s.showTab(2));
    QVERIFY(s.screen.click(QStringLiteral("notificationsClear")));
    s.settleLoads();
    QVERIFY(s.screen.findText(QStringLiteral("清除全部通知")));
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("moment_notifications_clear_dialog"));
    QVERIFY(s.screen.click(QStringLiteral("clearNotificationsCancel")));
    s.settleLoads();
    // Cancelling keeps all three: the two dated items and the undated one.
    QCOMPARE(s.model->notificationCount(), 3);

    QVERIFY(s.screen.click(QStringLiteral("notificationsClear")));
    s.settleLoads();
    QVERIFY(s.screen.click(QStringLiteral("clearNotificationsConfirm")));
    s.settleLoads();
    QVERIFY(s.screen.findText(QStringLiteral("暂无通知")));
    QVERIFY(!s.shows(QStringLiteral("notificationsClear")));
    // Clearing is kept on this machine; the server is not told.
    QVERIFY(s.screen.backend.expectNoRequest(RestFixture::api(QStringLiteral("/moment/my/comments/clear"))));
    // The newest one cleared marks the rest, whatever this machine's clock says.
    QCOMPARE(s.screen.platform.preferences.getInt(kClearedAt),
             std::optional<qint64>(Timestamp::parseIso8601("2024-03-02T10:00:00Z")->toMsSinceEpoch()));

    s.model->reload();
    s.settleLoads();
    // The backend still serves all three, so the page has to filter them out. Bo, dated exactly at
    // the mark, is hidden as well, and so is Cy, who has no date to compare.
    QCOMPARE(s.receivedNames(), QStringList());

    // After a restart, too; a newer item comes through alone.
    s.screen.unload();
    s.answerNotifications({received("Ann", "2024-03-01T10:00:00Z"), received("Eve", "2024-03-03T08:00:00Z")},
                          {received("Bo", "2024-03-02T10:00:00Z", {{"type", "like"}})});
    // Opening finds a new view model, since the earlier one went with the unloaded page. Only the
    // preference links the two: Ann and Bo are not later than the mark, while Eve, a day newer,
    // is.
    QVERIFY(s.open());
    QCOMPARE(s.receivedNames(), QStringList{QStringLiteral("Eve")});

    // Signing out forgets the mark.
    finished(s.screen.container.read(authServiceProvider)->logout());
    // The entry is removed, not set to 0.
    QCOMPARE(s.screen.platform.preferences.getInt(kClearedAt), std::nullopt);
}

void TestMomentNotificationsPage::backFollowsTheMode()
{
    {
        // Has a scope of its own, so this screen is destroyed before the second one is built.
        NotificationsScreen s;
        // The panel is put on the notifications first, so that `none` after the click can only
        // come from going back.
        s.screen.container.read(desktopProfileProvider)->setState(DesktopProfileInfo::shared(DesktopPanelType::momentNotifications));
        QVERIFY(s.open(true));
        QVERIFY(s.screen.click(QStringLiteral("notificationsBack")));
        s.settleLoads();
        QCOMPARE(s.panel()->desktopPanelType, DesktopPanelType::none);
    }
    NotificationsScreen s;
    // Pushes an entry for the back button to pop and keeps its pending result. open() adds none of
    // its own, which is why two pages are expected below.
    auto closed = started(createPageRoute(*s.router(), QStringLiteral("MomentNotificationsPage"), {{QStringLiteral("isDesktop"), false}}));
    QVERIFY(s.open(false));
    QCOMPARE(s.pages(), 2);
    QVERIFY(s.screen.click(QStringLiteral("notificationsBack")));
    s.settleLoads();
    QCOMPARE(s.pages(), 1);
    // Popping the entry also completes the task of whoever pushed it.
    QVERIFY(closed->has_value());
}

// Creates a GUI application, which the Qt Quick items need. The moc include below is required
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestMomentNotificationsPage)
#include "tst_moment_notifications_page.moc"
