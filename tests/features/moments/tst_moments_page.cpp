/*
 * Runs the moments page against a fake backend and a stepped clock and checks its feed, its
 * notification count and where its buttons lead. Replies are set before the load or the click that
 * asks for them, and the page is settled before anything is compared. The last-read time lives in
 * the preferences and outlasts an unload, so some tests load the page again to see what a new
 * start counts. In the desktop layout entries fill the right panel, while in the routed one they
 * push pages.
 */
#include <QtTest>

#include "core/services/api/auth_service.h"
#include "features/moments/moments_screen.h"
#include "support/png_bytes.h"
#include "support/recording_haptics.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// A notification entry created `minutesAgo` before now; < 0 leaves the time out.
boost::json::object entry(int minutesAgo)
{
    // The id is the number of minutes itself, so a negative argument gives an entry with a
    // negative id and no `created_at`. The time is worked out when the function is called: after
    // advancing the clock, entries must be built anew to be recent.
    boost::json::object json{{"id", minutesAgo}};
    if (minutesAgo >= 0)
        json["created_at"] = (Timestamp::now() - std::chrono::minutes(minutesAgo)).toIso8601Utc();
    return json;
}

// Treats a missing request as type none, so tests can compare without a null check. Once a
// comparison with another type has passed, the request is known to exist and its fields can be
// read.
DesktopPanelType typeOf(const DesktopProfileRef &request)
{
    return request ? request->desktopPanelType : DesktopPanelType::none;
}

} // namespace

// Each slot builds its own MomentsScreen, and the `_data` slot supplies the rows for the first
// test.
class TestMomentsPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstLoadShowsTheGridThenItsOutcome_data();
    void firstLoadShowsTheGridThenItsOutcome();
    void nothingLoadsWhileSignedOut();
    void closingAFilledSquareLogsNothing();
    void theDotCountsWhatIsNew();
    void theBellMarksEverythingRead();
    void desktopEntriesFillTheRightPanel();
    void closedPublishingOpensNothing();
    void routedEntriesPushPages();
    void nearingTheEndLoadsTheNextPageOnce();
    void pullToRefreshReloads();
    void aLikeChangesOneCard();
    void keyboardAndNames();
};

void TestMomentsPage::firstLoadShowsTheGridThenItsOutcome_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("end");
    // With no moments the empty view stands alone, so the end line is not expected as well.
    QTest::newRow("nothing") << 0 << true << false;
    QTest::newRow("a short last page") << 3 << false << true;
    // Twenty moments fill a page, so more may follow and the end must not be announced yet; three
    // show that the list is over.
    QTest::newRow("a full page") << 20 << false << false;
}

void TestMomentsPage::firstLoadShowsTheGridThenItsOutcome()
{
    QFETCH(int, count);
    QFETCH(bool, empty);
    QFETCH(bool, end);
    MomentsScreen s;
    boost::json::array list = momentRange(1, count);
    // The texts go into the list before the reply is built from it. The long runs of letters have
    // no place to break, and the second moment has no content at all.
    if (count == 3) {
        // Long and empty texts, as people write them.
        list[0].as_object()["content"] = std::string(12, 'w') + " " + std::string(40 * 3, 'x') + " 很长很长的动态内容";
        list[0].as_object()["user_name"] = "一个名字非常非常非常非常非常长的用户 with a long name";
        list[1].as_object()["content"] = "";
    }
    // Held back for a second, so the state before the answer can be looked at.
    s.screen.backend.setRoute("GET", kListPath, feedReply(list).after(1s));
    QVERIFY(s.load());
    QVERIFY(s.screen.backend.waitForRequests(kListPath));
    // While the answer is outstanding the grid is up, and neither outcome may show: an unanswered
    // request is not yet an empty square.
    QVERIFY(s.shows(QStringLiteral("momentsGrid")));
    QVERIFY(!s.shows(QStringLiteral("momentsEmpty")));
    QVERIFY(!s.shows(QStringLiteral("momentsEnd")));
    // The loading view does not depend on the count, so one row is enough for its pictures.
    if (count == 0)
        s.screen.grabBothThemes(QStringLiteral("moments_loading"));

    s.screen.clock.advance(1s);
    s.screen.settle();
    QCOMPARE(s.shows(QStringLiteral("momentsEmpty")), empty);
    QCOMPARE(s.shows(QStringLiteral("momentsGrid")), !empty);
    QCOMPARE(s.shows(QStringLiteral("momentsEnd")), end);
    QCOMPARE(s.model->cards()->rowCount(), count);
    if (count > 0) {
        QVERIFY(s.card(QStringLiteral("m1")));
        QVERIFY(s.card(QStringLiteral("m1"))->isVisible());
    }
    // The row's expectations pick the name, so the three outcomes get separate pictures.
    s.screen.grabBothThemes(QString::fromLatin1(empty ? "moments_empty" : end ? "moments_end" : "moments_filled"));
}

void TestMomentsPage::nothingLoadsWhileSignedOut()
{
    // False starts the screen signed out.
    MomentsScreen s(false);
    QVERIFY(s.load());
    QVERIFY(s.screen.backend.expectNoRequest(kListPath));
    QVERIFY(s.screen.backend.expectNoRequest(kMyCommentsPath));
    // Not having asked is different from having got nothing, so the empty view stays away too.
    QVERIFY(!s.shows(QStringLiteral("momentsEmpty")));
}

// The cards may go after their layout (a page torn down in any order): no view warns then.
void TestMomentsPage::closingAFilledSquareLogsNothing()
{
    MomentsScreen s;
    s.screen.backend.setRoute("GET", kListPath, feedReply(momentRange(1, 9)));
    QVERIFY(s.load());
    QVERIFY(s.screen.backend.waitForRequests(kListPath));
    s.screen.settle();
    QCOMPARE(s.model->cards()->rowCount(), 9);
    QVERIFY(s.card(QStringLiteral("m9")));
    s.screen.unload();
    // Objects released with deleteLater() would otherwise wait for the event loop; this destroys
    // them now, while the screen is still alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    s.screen.settle();
}

void TestMomentsPage::theDotCountsWhatIsNew()
{
    MomentsScreen s;
    // Without a last-read time everything counts, a comment without a time included.
    s.answerNotifications({entry(5), entry(-1)}, {entry(600)});
    QVERIFY(s.load());
    // Two comments and one like. The like is ten hours old, but without a last-read time age does
    // not matter.
    QCOMPARE(s.model->notificationCount(), 3);
    QVERIFY(s.shows(QStringLiteral("momentsDot")));
    QCOMPARE(s.screen.backend.requestsTo(kMyCommentsPath).constFirst().queryValue(QStringLiteral("type")),
             QStringLiteral("all"));

    // Read an hour ago: only the newer entries with a time count.
    s.screen.unload();
    // Written while the page is unloaded, so the next load starts with it. Against a mark one hour
    // back, the entry of 5 minutes counts, while the one of 600 minutes and the one without a time
    // do not.
    Platform::preferences().setInt(QString::fromLatin1(MomentsViewModel::kLastReadKey),
                                   (Timestamp::now() - 60min).toMsSinceEpoch());
    s.screen.clock.advance(1s);
    QVERIFY(s.load());
    QCOMPARE(s.model->notificationCount(), 1);

    // Failing lists count as empty.
    s.screen.unload();
    // One list fails with an error code and the other by a lost connection; neither may keep the
    // earlier count of 1 alive.
    s.screen.backend.setRoute("GET", kMyCommentsPath, FakeReply::envelope(500, "busy"));
    s.screen.backend.setRoute("GET", kReceivedLikesPath, FakeReply::dropped());
    s.screen.clock.advance(1s);
    QVERIFY(s.load());
    QCOMPARE(s.model->notificationCount(), 0);
    QVERIFY(!s.shows(QStringLiteral("momentsDot")));
}

void TestMomentsPage::theBellMarksEverythingRead()
{
    MomentsScreen s;
    s.answerNotifications({entry(5)}, {entry(10)});
    QVERIFY(s.load());
    QVERIFY(s.shows(QStringLiteral("momentsDot")));

    // Moves the clock away from the load time, so the stored mark can only match if it was taken
    // at the click.
    s.screen.clock.advance(1min);
    // Read before the click. The clock stands still until then, so the stored value must be equal
    // to the millisecond.
    const qint64 at = Timestamp::now().toMsSinceEpoch();
    QVERIFY(s.screen.click(QStringLiteral("momentsBell")));
    s.screen.settle();
    QCOMPARE(Platform::preferences().getInt(QString::fromLatin1(MomentsViewModel::kLastReadKey)), at);
    QVERIFY(!s.shows(QStringLiteral("momentsDot")));
    QCOMPARE(typeOf(s.panel()), DesktopPanelType::momentNotifications);

    // The next start counts only what came after.
    s.screen.unload();
    s.screen.clock.advance(1min);
    // Built a minute after the bell was clicked: the first entry lies 4 minutes before the mark
    // and the second 1 minute after it, so one counts.
    s.answerNotifications({entry(5), entry(0)}, {});
    QVERIFY(s.load());
    QCOMPARE(s.model->notificationCount(), 1);
}

void TestMomentsPage::desktopEntriesFillTheRightPanel()
{
    // Declared before the screen, so it is destroyed after it and can record for as long as the
    // page lives.
    RecordingHaptics haptics;
    MomentsScreen s;
    s.screen.backend.setRoute("GET", kListPath, feedReply(momentRange(1, 4)));
    s.screen.backend.setRoute("GET", kSettingsPath, FakeReply::envelope(0, "ok", boost::json::object{{"enable_moment_post", true}}));
    QVERIFY(s.load());
    // Remembered so that the end of the test can show that the entries pushed no page.
    const int pages = s.pages();

    QVERIFY(s.screen.clickItem(s.card(QStringLiteral("m2"))));
    s.screen.settle();
    QCOMPARE(typeOf(s.panel()), DesktopPanelType::momentDetail);
    QCOMPARE(s.panel()->id, QStringLiteral("m2"));
    // The request carries the moment itself besides its id, so the panel has the content the feed
    // already loaded.
    QVERIFY(s.panel()->moment);
    QCOMPARE(s.panel()->moment->content, QStringLiteral("moment 2"));

    QVERIFY(s.screen.click(QStringLiteral("momentsPublish")));
    s.screen.settle();
    QCOMPARE(typeOf(s.panel()), DesktopPanelType::momentPublish);
    QCOMPARE(s.panel()->id, QStringLiteral("publish"));

    QVERIFY(s.screen.click(QStringLiteral("momentsSearch")));
    s.screen.settle();
    QCOMPARE(typeOf(s.panel()), DesktopPanelType::momentSearch);
    QCOMPARE(s.panel()->id, QStringLiteral("search"));

    QVERIFY(s.screen.click(QStringLiteral("momentsBell")));
    s.screen.settle();
    QCOMPARE(typeOf(s.panel()), DesktopPanelType::momentNotifications);
    QCOMPARE(s.panel()->id, QStringLiteral("notifications"));

    QCOMPARE(s.pages(), pages);
    // Four entries were clicked, and each gave exactly one feedback of this kind.
    QCOMPARE(haptics.calls, QStringList(4, QStringLiteral("selection")));
}

void TestMomentsPage::closedPublishingOpensNothing()
{
    MomentsScreen s;
    s.screen.backend.setRoute("GET", kSettingsPath, FakeReply::envelope(0, "ok", boost::json::object{{"enable_moment_post", false}}));
    QVERIFY(s.load());
    QVERIFY(s.screen.click(QStringLiteral("momentsPublish")));
    s.screen.settle();
    // The load and the click together ask for the settings once; the answer then turns the click
    // into a message and leaves the panel empty.
    QCOMPARE(s.screen.backend.requestCount(kSettingsPath), 1);
    QCOMPARE(s.bars(), QStringList{QStringLiteral("广场发布功能已关闭，仅支持浏览")});
    QCOMPARE(typeOf(s.panel()), DesktopPanelType::none);
}

void TestMomentsPage::routedEntriesPushPages()
{
    MomentsScreen s;
    s.screen.backend.setRoute("GET", kListPath, feedReply(momentRange(1, 2)));
    s.screen.backend.setRoute("GET", kSettingsPath, FakeReply::envelope(0, "ok", boost::json::object{{"enable_moment_post", true}}));
    s.answerNotifications({entry(3)}, {});
    // False selects the routed layout, in which the page also shows its own back button.
    QVERIFY(s.load(false));
    QVERIFY(s.shows(QStringLiteral("pageBack")));
    const auto router = s.screen.container.read(appRouterProvider);

    QVERIFY(s.screen.clickItem(s.card(QStringLiteral("m1"))));
    s.screen.settle();
    QCOMPARE(router->pages().constLast().route.page, QStringLiteral("MomentDetailPage"));
    // A copy, so the values do not depend on the route that is popped below.
    const QVariantMap inputs = router->pages().constLast().route.inputs;
    QCOMPARE(inputs.value(QStringLiteral("moment")).value<Moment>().id, QStringLiteral("m1"));
    QCOMPARE(inputs.value(QStringLiteral("showComments")), QVariant(false));
    QCOMPARE(inputs.value(QStringLiteral("isDesktop")), QVariant(false));
    // Returns to the moments page, so the next entry is clicked from there.
    router->pop();
    s.screen.settle();

    QVERIFY(s.screen.click(QStringLiteral("momentsPublish")));
    s.screen.settle();
    QCOMPARE(router->pages().constLast().route.page, QStringLiteral("MomentPublishPage"));
    QCOMPARE(router->pages().constLast().route.inputs.value(QStringLiteral("isDark")), QVariant(false));
    router->pop();
    s.screen.settle();

    // The count is asked again once the routed notifications page closes.
    QVERIFY(s.screen.click(QStringLiteral("momentsBell")));
    s.screen.settle();
    QCOMPARE(router->pages().constLast().route.page, QStringLiteral("MomentNotificationsPage"));
    // Opening the notifications does not ask for the count again; the single request comes from
    // the load.
    QCOMPARE(s.screen.backend.requestCount(kMyCommentsPath), 1);
    s.screen.clock.advance(1min);
    // Set before the pop, since closing the page is what sends the request. The entry is a minute
    // newer than the mark left by the bell, so it counts as new.
    s.answerNotifications({entry(0)}, {});
    router->pop();
    s.screen.settle();
    QCOMPARE(s.screen.backend.requestCount(kMyCommentsPath), 2);
    QCOMPARE(s.model->notificationCount(), 1);

    QVERIFY(s.screen.click(QStringLiteral("momentsSearch")));
    s.screen.settle();
    QCOMPARE(router->pages().constLast().route.page, QStringLiteral("MomentSearchPage"));
    // Nothing in this layout, from the first click to the last, may have touched the desktop
    // panel.
    QCOMPARE(typeOf(s.panel()), DesktopPanelType::none);
}

void TestMomentsPage::nearingTheEndLoadsTheNextPageOnce()
{
    MomentsScreen s;
    // Picture moments: their 4:3 boxes make the feed far taller than the window.
    s.screen.backend.setRoute("GET", QStringLiteral("/uploads/pic.png"),
                              FakeReply::raw(pngBytes(Qt::darkCyan, QSize(40, 30)), "image/png"));
    boost::json::array first;
    for (int n = 1; n <= 20; ++n)
        first.push_back(momentJson(n, 1, {{"content_type", 2}, {"media_urls", {"/uploads/pic.png"}}}));
    boost::json::array second = momentRange(21, 5);
    second.push_back(momentJson(2)); // pushed down a page by a newer post
    // The first page comes at once and the second after a second, so the scrolls that follow all
    // happen while it is still loading.
    s.screen.backend.setRoute("GET", kListPath, [first, second](const RecordedRequest &request) {
        return request.queryValue(QStringLiteral("page")) == QLatin1String("1") ? feedReply(first)
                                                                                : feedReply(second).after(1s);
    });
    QVERIFY(s.load());
    QQuickItem *feed = s.screen.find(QStringLiteral("momentsFeed"));
    // Places the view so that `distanceToEnd` pixels remain below it. With a content height of
    // 5000 and a feed height of 700, a distance of 10 gives a contentY of 4290.
    const auto scrollTo = [&](qreal distanceToEnd) {
        feed->setProperty("contentY", feed->property("contentHeight").toReal() - feed->height() - distanceToEnd);
        s.screen.settle();
    };
    // Guards the setup: in a feed with little to scroll, the start could already count as near the
    // end.
    QVERIFY(feed->property("contentHeight").toReal() > feed->height() + 1000);
    QCOMPARE(s.screen.backend.requestCount(kListPath), 1);

    // One pixel outside the paging distance must not load anything; the next scroll, well inside
    // it, must.
    scrollTo(MomentsViewModel::kPagingDistance + 1);
    QCOMPARE(s.screen.backend.requestCount(kListPath), 1);

    // Three positions within the distance, but one request in all, as the first is still
    // unanswered.
    scrollTo(MomentsViewModel::kPagingDistance - 100);
    scrollTo(10);
    scrollTo(0);
    QCOMPARE(s.screen.backend.requestCount(kListPath), 2);
    QVERIFY(s.shows(QStringLiteral("momentsLoadingMore")));

    s.screen.clock.advance(1s);
    s.screen.settle();
    // The state keeps everything received, 20 and 6 moments, while the cards leave out the second
    // m2 and come to 25.
    QCOMPARE(s.moments()->state().moments.size(), 26);
    QCOMPARE(s.model->cards()->rowCount(), 25);
    QCOMPARE(s.screen.findAll(QStringLiteral("momentCard_m2")).size(), 1);
    // The new page made the content longer, so the end has to be sought again. Six moments do not
    // fill a page, so this is the last one and no third request goes out.
    scrollTo(0);
    QVERIFY(s.shows(QStringLiteral("momentsEnd")));
    QCOMPARE(s.screen.backend.requestCount(kListPath), 2);
}

void TestMomentsPage::pullToRefreshReloads()
{
    RecordingHaptics haptics;
    MomentsScreen s;
    // The replies are used in turn: the load gets m1 and m2, the refresh gets m5 to m7.
    s.screen.backend.setRoute("GET", kListPath,
                              QList<FakeReply>{feedReply(momentRange(1, 2)), feedReply(momentRange(5, 3))});
    QVERIFY(s.load());
    s.screen.clock.advance(1s);
    // Calls the model directly, in place of the pull gesture.
    s.model->pullRefresh();
    s.screen.settle();
    QCOMPARE(haptics.calls, QStringList{QStringLiteral("medium")});
    QCOMPARE(s.screen.backend.requestCount(kListPath), 2);
    QVERIFY(!s.model->refreshing());
    QVERIFY(s.card(QStringLiteral("m5")));
    // A refresh replaces the feed; appending would have left m1 in place.
    QVERIFY(!s.card(QStringLiteral("m1")));
}

void TestMomentsPage::aLikeChangesOneCard()
{
    MomentsScreen s;
    s.screen.backend.setRoute("GET", kListPath, feedReply(momentRange(1, 3)));
    s.screen.backend.setRoute("POST", RestFixture::api(QStringLiteral("/moment/m2/like")), FakeReply::envelope(0, "ok"));
    QVERIFY(s.load());
    // Kept from before the like, to compare with the items found afterwards. A rebuilt feed would
    // show the right numbers too, but on other items.
    QQuickItem *first = s.card(QStringLiteral("m1"));
    QQuickItem *liked = s.card(QStringLiteral("m2"));
    // The button's name is the same on the cards, so it is looked up inside the one for m2.
    QVERIFY(s.screen.clickItem(liked->findChild<QQuickItem *>(QStringLiteral("momentLike"))));
    s.screen.settle();
    QCOMPARE(s.screen.backend.requestCount(RestFixture::api(QStringLiteral("/moment/m2/like"))), 1);
    // Only the liked moment gains one; its neighbour keeps the number it had.
    QCOMPARE(s.likesOf(QStringLiteral("m2")), QStringLiteral("3"));
    QCOMPARE(s.likesOf(QStringLiteral("m1")), QStringLiteral("2"));
    // The same cards, not new ones.
    QCOMPARE(s.card(QStringLiteral("m1")), first);
    QCOMPARE(s.card(QStringLiteral("m2")), liked);
}

void TestMomentsPage::keyboardAndNames()
{
    MomentsScreen s;
    s.screen.backend.setRoute("GET", kListPath, feedReply(momentRange(1, 2)));
    QVERIFY(s.load());
    // Lists the items that take focus but have no name, so an empty list is the aim.
    QCOMPARE(s.screen.unnamedFocusables(), QStringList());
    const QStringList order = s.screen.tabOrder(s.screen.find(QStringLiteral("momentsPublish")));
    // An index of 0 would be the starting item and -1 a bell that Tab never reaches, so both fail.
    // The whole order is printed on failure.
    QVERIFY2(order.indexOf(QStringLiteral("momentsBell")) > 0 && order.contains(QStringLiteral("momentCard_m1")),
             qPrintable(order.join(u',')));
}

QTEST_MAIN(TestMomentsPage)
#include "tst_moments_page.moc"
