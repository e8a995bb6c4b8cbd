/*
 * Tests the state holder behind the moments feed without a user interface: loading, paging, likes,
 * removals, socket events and sign-out. A test sets the backend's routes, takes the notifier from
 * MomentsFixture and runs its tasks, through finished() when only the outcome matters, or through
 * started() when the state has to be looked at midway. A reply made with after() is held until the
 * fake clock is moved on. The clock is also moved before the same GET is repeated, because the
 * REST client holds back a quick repeat. State, request counts and socket handlers are then
 * compared.
 */
#include <QtTest>

#include "core/services/api/api_client_provider.h"
#include "core/services/api/session_hooks.h"
#include "features/moments/moments_fixture.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// Takes what follows "/moment/", so path("m1/like") is the address for liking m1.
QString path(const QString &tail)
{
    return RestFixture::api(QStringLiteral("/moment/") + tail);
}

// Serves "/moment/list" page by page from `pages` (page n is pages[n - 1]; later ones empty).
void servePages(FakeBackend &backend, QList<FakeReply> pages)
{
    // The handler keeps its own copy of the pages, because it runs long after this function has
    // returned. Setting the route again replaces them, which the paging test uses to mend a failed
    // page.
    backend.setRoute("GET", kListPath, [pages](const RecordedRequest &request) {
        // A missing or unreadable number becomes 0, which the range check below turns into an
        // empty page, so at() is never given a bad index.
        const int page = request.queryValue(QStringLiteral("page")).toInt();
        return page >= 1 && page <= pages.size() ? pages.at(page - 1) : feedReply({});
    });
}

} // namespace

// Tests with a "_data" slot run once for each of its rows. Each run makes its own fixture, so
// feed, clock and socket start fresh.
class TestMomentNotifier : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstPage_data();
    void firstPage();
    void failedFirstPageKeepsTheFeed_data();
    void failedFirstPageKeepsTheFeed();
    void initializeLoadsOnceWithTopics();
    void paging();
    void pagingRefusedWhileLoading();
    void secondTapWhileLikingIsDropped();
    void refusedLikeUndoesOnTheCountAsItStands();
    void likeOutsideTheFeedFollowsTheServer_data();
    void likeOutsideTheFeedFollowsTheServer();
    void removals_data();
    void removals();
    void refusedOrBlankActionsChangeNothing_data();
    void refusedOrBlankActionsChangeNothing();
    void socketEventsCountAndPlay();
    void signOutStartsOver();
    void newClientGivesANewHolder();
    void workingWithoutASocket();
};

void TestMomentNotifier::firstPage_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("hasMore");
    // A page holds 20 moments. With 19 the page is not full, so nothing more is expected; with
    // exactly 20 there may be another page.
    QTest::newRow("19 moments") << 19 << false;
    QTest::newRow("20 moments") << 20 << true;
    // Stands for a reply whose data has no list at all, which must read as an empty feed and not
    // as an error.
    QTest::newRow("no list") << -1 << false;
}

void TestMomentNotifier::firstPage()
{
    QFETCH(int, count);
    QFETCH(bool, hasMore);
    MomentsFixture f;
    f.backend.setRoute("GET", kListPath,
                       count < 0 ? FakeReply::envelope(0, "ok", boost::json::object{}) : feedReply(momentRange(1, count)));
    const auto moments = f.moments();
    auto done = started(moments->loadMoments());
    // Checked before the event loop gets to deliver the reply, so the flag has to be set as soon
    // as the task starts.
    QVERIFY(moments->state().isLoading);
    QTRY_VERIFY(done->has_value());

    const MomentState &state = moments->state();
    // For the row with -1 this expects 0 moments.
    QCOMPARE(state.moments.size(), std::max(count, 0));
    QCOMPARE(state.hasMore, hasMore);
    QVERIFY(state.isInitialized);
    QVERIFY(!state.isLoading);
    QCOMPARE(state.error, std::nullopt);
    const RecordedRequest sent = f.backend.requestsTo(kListPath).constFirst();
    QCOMPARE(sent.queryValue(QStringLiteral("page")), QStringLiteral("1"));
    QCOMPARE(sent.queryValue(QStringLiteral("page_size")), QStringLiteral("20"));
}

void TestMomentNotifier::failedFirstPageKeepsTheFeed_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("error");
    QTest::newRow("refused") << FakeReply::envelope(500, "服务器繁忙") << "服务器繁忙";
    // The first moment is good and the second is not. The whole page is rejected, so m5 must not
    // appear, and the error names the bad one by its index from 0.
    QTest::newRow("malformed moment") << feedReply({momentJson(5), momentJson(6, 1, {{"like_count", "3"}})})
                                      << "list[1].like_count: expected integer";
    // The marker "<any>" means that some error must be set but its wording is left open.
    QTest::newRow("data not an object") << FakeReply::envelope(0, "ok", boost::json::array{1}) << "<any>";
}

void TestMomentNotifier::failedFirstPageKeepsTheFeed()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, error);
    MomentsFixture f;
    // The replies are used up in order: the first load gets the three moments, the refresh gets
    // the failure.
    f.backend.setRoute("GET", kListPath, QList<FakeReply>{feedReply(momentRange(1, 3)), reply});
    const auto moments = f.moments();
    finished(moments->loadMoments());
    QCOMPARE(f.feedIds(), (QStringList{"m1", "m2", "m3"}));

    // Carries the refresh past the window for a repeated GET, so that it really reaches the second
    // reply.
    f.clock.advance(1s);
    finished(moments->refresh());
    QCOMPARE(f.feedIds(), (QStringList{"m1", "m2", "m3"}));
    // A failed refresh does not undo the first success: the feed still counts as loaded, now with
    // an error beside it.
    QVERIFY(moments->state().isInitialized);
    QVERIFY(!moments->state().isLoading);
    QVERIFY(moments->state().error.has_value());
    if (error != QLatin1String("<any>"))
        QCOMPARE(*moments->state().error, error);
}

void TestMomentNotifier::initializeLoadsOnceWithTopics()
{
    MomentsFixture f;
    f.backend.setRoute("GET", kListPath, feedReply(momentRange(1, 2)));
    // The topic's id is sent as the number 1 and is expected below as the string "1".
    f.backend.setRoute("GET", kTopicsPath,
                       FakeReply::envelope(0, "ok", boost::json::object{{"list", {{{"id", 1}, {"name", "#tea"}, {"post_count", 5}, {"is_hot", true}}}}}));
    const auto moments = f.moments();
    finished(moments->initialize());
    QCOMPARE(f.feedIds(), (QStringList{"m1", "m2"}));
    QCOMPARE(moments->state().hotTopics, (QList<Topic>{{QStringLiteral("1"), QStringLiteral("#tea"), 5, true}}));

    // The first call left the holder initialized, so this one must send nothing; both request
    // counts stay at 1.
    finished(moments->initialize());
    QCOMPARE(f.backend.requestCount(kListPath), 1);
    QCOMPARE(f.backend.requestCount(kTopicsPath), 1);
}

void TestMomentNotifier::paging()
{
    MomentsFixture f;
    // These are m21 to m39, 19 moments. The copy of m3 added next makes 20, a full page, so more
    // pages are still expected after it.
    boost::json::array second = momentRange(21, 19);
    second.push_back(momentJson(3)); // pushed down by newer posts: the state keeps both copies
    servePages(f.backend, {feedReply(momentRange(1, 20)), FakeReply::envelope(500, "busy"), feedReply({})});
    const auto moments = f.moments();
    finished(moments->loadMoments());

    // A failed page is asked for again.
    finished(moments->loadMoreMoments());
    // The page number moves on only after a success, so the next call asks for page 2 again.
    QCOMPARE(moments->page(), 1);
    QVERIFY(moments->state().hasMore);
    QVERIFY(!moments->state().isLoadingMore);
    QCOMPARE(moments->state().moments.size(), 20);

    // Page 2 now answers. The moments already loaded stay in the state, so page 1 is not asked for
    // again.
    servePages(f.backend, {feedReply(momentRange(1, 20)), feedReply(second), feedReply({})});
    f.clock.advance(1s);
    finished(moments->loadMoreMoments());
    QCOMPARE(moments->page(), 2);
    // 20 from the first page and 20 from the second, with m3 counted twice.
    QCOMPARE(moments->state().moments.size(), 40);
    QCOMPARE(moments->state().moments.constLast().id, QStringLiteral("m3"));
    QVERIFY(moments->state().hasMore);

    // An empty page ends the paging.
    f.clock.advance(1s);
    finished(moments->loadMoreMoments());
    // The empty page still counts as loaded, so the number moves on to 3 while hasMore becomes
    // false.
    QCOMPARE(moments->page(), 3);
    QVERIFY(!moments->state().hasMore);
    const QList<RecordedRequest> sent = f.backend.requestsTo(kListPath);
    QStringList pages;
    for (const RecordedRequest &request : sent)
        pages.append(request.queryValue(QStringLiteral("page")));
    // The 2 appears twice: once for the failed request and once for its repeat.
    QCOMPARE(pages, (QStringList{"1", "2", "2", "3"}));

    // With hasMore false the call ends without a request, so the total stays at 4.
    finished(moments->loadMoreMoments());
    QCOMPARE(f.backend.requestCount(kListPath), 4);
}

void TestMomentNotifier::pagingRefusedWhileLoading()
{
    MomentsFixture f;
    // The second load is held for a second, which leaves time to try paging while it runs.
    f.backend.setRoute("GET", kListPath, QList<FakeReply>{feedReply(momentRange(1, 20)), feedReply(momentRange(1, 20)).after(1s)});
    const auto moments = f.moments();
    finished(moments->loadMoments());
    f.clock.advance(1s);
    const auto loading = started(moments->loadMoments());
    QVERIFY(moments->state().isLoading);
    // Finishes at once although the load is still waiting: the call is turned away, not queued.
    finished(moments->loadMoreMoments());
    // The delayed reply is due a second after its request, so the request must have arrived before
    // the clock moves.
    QVERIFY(f.backend.waitForRequests(kListPath, 2));
    f.clock.advance(1s);
    QTRY_VERIFY(loading->has_value());
    // Two loads of page 1 and nothing else; a request for page 2 would have made it 3.
    QCOMPARE(f.backend.requestCount(kListPath), 2);
    QCOMPARE(moments->page(), 1);
}

void TestMomentNotifier::secondTapWhileLikingIsDropped()
{
    MomentsFixture f;
    f.backend.setRoute("GET", kListPath, feedReply(momentRange(1, 2)));
    // Held for a second, so the second tap falls while the first like is still on its way.
    f.backend.setRoute("POST", path("m1/like"), FakeReply::envelope(0, "ok").after(1s));
    f.backend.setRoute("POST", path("m1/unlike"), FakeReply::envelope(0, "ok"));
    const auto moments = f.moments();
    finished(moments->loadMoments());

    const auto first = started(moments->toggleLike(QStringLiteral("m1")));
    // The heart and the count change before the server has answered: the count goes from 2 to 3 at
    // once.
    QVERIFY(moments->state().moments.at(0).isLiked);
    QCOMPARE(moments->state().moments.at(0).likeCount, 3);
    QVERIFY(moments->likesInFlight().contains(QStringLiteral("m1")));
    // Since m1 is already in flight, this tap does nothing. It neither takes the like back nor
    // sends an unlike.
    finished(moments->toggleLike(QStringLiteral("m1")));
    // Waits for the backend to fall quiet, so that a request sent by mistake would already be
    // counted.
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(f.backend.requestCount(path("m1/like")), 1);
    QVERIFY(f.backend.expectNoRequest(path("m1/unlike")));

    f.clock.advance(1s);
    QTRY_VERIFY(first->has_value());
    QVERIFY(moments->likesInFlight().isEmpty());
    QVERIFY(moments->state().moments.at(0).isLiked);

    // After the answer the moment is free again, and since it is liked now, this tap sends the
    // unlike and the count returns from 3 to 2.
    finished(moments->toggleLike(QStringLiteral("m1")));
    QCOMPARE(f.backend.requestCount(path("m1/unlike")), 1);
    QVERIFY(!moments->state().moments.at(0).isLiked);
    QCOMPARE(moments->state().moments.at(0).likeCount, 2);
}

void TestMomentNotifier::refusedLikeUndoesOnTheCountAsItStands()
{
    MomentsFixture f;
    // The second reply is for the refresh. It shows m1 with 10 likes, its own among them, while
    // the like request is still waiting.
    f.backend.setRoute("GET", kListPath, QList<FakeReply>{feedReply(momentRange(1, 2)),
                                                          feedReply({momentJson(1, 1, {{"like_count", 10}, {"is_liked", true}}),
                                                                     momentJson(2)})});
    f.backend.setRoute("POST", path("m1/like"), FakeReply::envelope(403, "refused").after(2s));
    const auto moments = f.moments();
    finished(moments->loadMoments());

    const auto like = started(moments->toggleLike(QStringLiteral("m1")));
    QCOMPARE(moments->state().moments.at(0).likeCount, 3);
    // The refusal is timed from the arrival of this request, so the clock may move only after it.
    QVERIFY(f.backend.waitForRequests(path("m1/like")));
    // Meanwhile a refresh brings others' likes.
    f.clock.advance(1s);
    finished(moments->refresh());
    QCOMPARE(moments->state().moments.at(0).likeCount, 10);

    f.clock.advance(1s);
    QTRY_VERIFY(like->has_value());
    // The refusal takes one off the current count, 10 - 1 = 9. Putting back the 2 from before the
    // tap would lose the likes that the refresh brought.
    QCOMPARE(moments->state().moments.at(0).likeCount, 9);
    QVERIFY(!moments->state().moments.at(0).isLiked);
    // The undo touches only m1; its neighbour keeps its count of 2.
    QCOMPARE(moments->state().moments.at(1).likeCount, 2);
    QVERIFY(moments->likesInFlight().isEmpty());
}

// For a moment that is not in the feed, the notifier cannot know whether it is liked, so it asks
// the server and sends the opposite. A missing "is_liked" counts as not liked, and when the
// question is refused nothing is sent.
void TestMomentNotifier::likeOutsideTheFeedFollowsTheServer_data()
{
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("sent"); // "" for nothing
    QTest::newRow("liked: unlike") << R"({"code":0,"data":{"id":"x9","is_liked":true}})" << "x9/unlike";
    QTest::newRow("not liked: like") << R"({"code":0,"data":{"id":"x9","is_liked":false}})" << "x9/like";
    QTest::newRow("absent: like") << R"({"code":0,"data":{"id":"x9"}})" << "x9/like";
    QTest::newRow("refused: nothing") << R"({"code":404,"message":"gone"})" << "";
}

void TestMomentNotifier::likeOutsideTheFeedFollowsTheServer()
{
    QFETCH(QString, detail);
    QFETCH(QString, sent);
    MomentsFixture f;
    f.backend.setRoute("GET", kListPath, feedReply(momentRange(1, 1)));
    f.backend.setRoute("GET", path("x9"), FakeReply::jsonText(detail.toStdString()));
    f.backend.setRoute("POST", path("x9/like"), FakeReply::envelope(0, "ok"));
    f.backend.setRoute("POST", path("x9/unlike"), FakeReply::envelope(0, "ok"));
    const auto moments = f.moments();
    finished(moments->loadMoments());
    // A copy, not a reference, so the later comparison covers the whole state as it was before the
    // tap.
    const MomentState before = moments->state();

    finished(moments->toggleLike(QStringLiteral("x9")));
    QVERIFY(f.backend.waitIdle());
    // Both addresses are checked in each row: the one in `sent` gets exactly one request and the
    // other none. An empty `sent` matches neither.
    for (const QString &tail : {QStringLiteral("x9/like"), QStringLiteral("x9/unlike")})
        QCOMPARE(f.backend.requestCount(path(tail)), tail == sent ? 1 : 0);
    QCOMPARE(moments->state(), before);
    QVERIFY(moments->likesInFlight().isEmpty());
}

void TestMomentNotifier::removals_data()
{
    // Each row names the call to make, its argument, the request expected for it, and which of m1
    // to m4 are left in the feed afterwards.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("sentTo");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("feed");

    // The feed: m1, m2 by u1; m3 by u2 on the first page, m4 by u2 on the second.
    QTest::newRow("block the author everywhere") << "blockUser" << "u2" << QByteArray("POST") << "block-user/u2"
                                                 << "<none>" << QStringList{"m1", "m2"};
    QTest::newRow("hide one") << "blockMoment" << "m2" << QByteArray("POST") << "m2/block" << "<none>"
                              << QStringList{"m1", "m3", "m4"};
    QTest::newRow("delete") << "deleteMoment" << "m1" << QByteArray("DELETE") << "m1" << "<none>"
                            << QStringList{"m2", "m3", "m4"};
    // Making a moment private changes it in place, so it stays in the feed, unlike in the rows
    // above.
    QTest::newRow("make private") << "setPrivate" << "m3" << QByteArray("PUT") << "m3" << R"({"visibility":4})"
                                  << QStringList{"m1", "m2", "m3", "m4"};
    // An id that the feed does not hold is still sent to the server, and the feed stays as it is.
    QTest::newRow("make private outside the feed") << "setPrivate" << "z7" << QByteArray("PUT") << "z7"
                                                   << R"({"visibility":4})" << QStringList{"m1", "m2", "m3", "m4"};
}

void TestMomentNotifier::removals()
{
    QFETCH(QString, action);
    QFETCH(QString, argument);
    QFETCH(QByteArray, method);
    QFETCH(QString, sentTo);
    QFETCH(QString, body);
    QFETCH(QStringList, feed);
    MomentsFixture f;
    boost::json::array first{momentJson(1, 1), momentJson(2, 1), momentJson(3, 2)};
    // Adds m10 to m26, 17 fillers by u1. With m1 to m3 they make a full page of 20; a shorter page
    // would end the paging and m4 would never be loaded.
    for (int n = 10; n < 27; ++n)
        first.push_back(momentJson(n, 1));
    servePages(f.backend, {feedReply(first), feedReply({momentJson(4, 2)})});
    // Only the method and address of this row are made to succeed, so a call that goes elsewhere
    // does not get this reply.
    f.backend.setRoute(method, path(sentTo), FakeReply::envelope(0, "ok"));
    const auto moments = f.moments();
    finished(moments->loadMoments());
    finished(moments->loadMoreMoments());

    bool ok = false;
    if (action == QLatin1String("blockUser"))
        ok = finished(moments->blockUser(argument));
    else if (action == QLatin1String("blockMoment"))
        ok = finished(moments->blockMoment(argument));
    else if (action == QLatin1String("deleteMoment"))
        ok = finished(moments->deleteMoment(argument));
    else
        ok = finished(moments->setPrivate(argument));
    QVERIFY(ok);
    QCOMPARE(f.onlyBodyTo(path(sentTo)), body);
    QStringList shown = f.feedIds();
    // Drops the fillers, so the rows need to list only the four moments that matter.
    shown.removeIf([](const QString &id) { return !QStringList{"m1", "m2", "m3", "m4"}.contains(id); });
    QCOMPARE(shown, feed);
    // Checks that the copy in the feed changed as well. Index 2 is m3, the third moment of the
    // first page.
    if (action == QLatin1String("setPrivate") && argument == QLatin1String("m3"))
        QCOMPARE(moments->state().moments.at(2).visibility, MomentVisibility::private_);
}

void TestMomentNotifier::refusedOrBlankActionsChangeNothing_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("sends");
    QTest::newRow("refused") << "m1" << true;
    // A blank id would leave its path segment empty, and ".." would step up a level in the path,
    // so both are turned away before a request is made.
    QTest::newRow("blank id") << " " << false;
    QTest::newRow("dot-dot id") << ".." << false;
}

void TestMomentNotifier::refusedOrBlankActionsChangeNothing()
{
    QFETCH(QString, id);
    QFETCH(bool, sends);
    MomentsFixture f;
    f.backend.setRoute("GET", kListPath, feedReply(momentRange(1, 2)));
    f.backend.setRoute("POST", path("m1/block"), FakeReply::envelope(403, "no"));
    f.backend.setRoute("DELETE", path("m1"), FakeReply::envelope(403, "no"));
    f.backend.setRoute("PUT", path("m1"), FakeReply::envelope(403, "no"));
    // The same id is passed to all four calls, so here "m1" stands in for a user as well.
    f.backend.setRoute("POST", path("block-user/m1"), FakeReply::envelope(403, "no"));
    const auto moments = f.moments();
    finished(moments->loadMoments());
    const MomentState before = moments->state();

    QVERIFY(!finished(moments->blockMoment(id)));
    QVERIFY(!finished(moments->deleteMoment(id)));
    QVERIFY(!finished(moments->setPrivate(id)));
    QVERIFY(!finished(moments->blockUser(id)));
    QCOMPARE(moments->state(), before);
    // Lets stray requests arrive before the total is taken.
    QVERIFY(f.backend.waitIdle());
    // Besides the feed itself, only the refused requests went out.
    QCOMPARE(f.backend.requests().size(), 1 + (sends ? 4 : 0));
}

void TestMomentNotifier::socketEventsCountAndPlay()
{
    MomentsFixture f;
    QVERIFY(f.connectSocket());
    const auto moments = f.moments();
    // Building the notifier registers one handler for each of the three event types. A second one
    // would count each event twice.
    for (const char *type : {"moment_like", "moment_comment", "moment_reply"})
        QCOMPARE(f.socket->handlerCount(QString::fromLatin1(type)), 1);

    // Tracks both the unread count and the tones asked for, since each event is to raise each of
    // them by one.
    int expected = 0;
    for (const char *type : {"moment_like", "moment_comment", "moment_reply"}) {
        QVERIFY(deliverFrame(*f.socket, f.backend, type, {{"data", {{"moment_id", "m1"}}}}));
        ++expected;
        QCOMPARE(moments->state().unreadCount, expected);
        QCOMPARE(f.tones->asked.size(), expected);
        // Ends the tone just asked for, so that the next event does not arrive while one is still
        // playing.
        f.tones->finish();
    }
    moments->clearUnreadCount();
    QCOMPARE(moments->state().unreadCount, 0);

    // Disposing has to take the handlers off the socket, which goes on delivering frames. The
    // frame sent below must then change neither the count nor the tones.
    moments->dispose();
    for (const char *type : {"moment_like", "moment_comment", "moment_reply"})
        QCOMPARE(f.socket->handlerCount(QString::fromLatin1(type)), 0);
    QVERIFY(deliverFrame(*f.socket, f.backend, "moment_like", {}));
    QCOMPARE(moments->state().unreadCount, 0);
    QCOMPARE(f.tones->asked.size(), expected);
}

void TestMomentNotifier::signOutStartsOver()
{
    MomentsFixture f;
    QVERIFY(f.connectSocket());
    f.backend.setRoute("GET", kListPath, feedReply(momentRange(1, 3)));
    SessionHooks hooks;
    // Registers what the notifier does at sign-out. The hook is given the container when it runs,
    // so it can be set up before the notifier exists.
    MomentNotifier::hookIntoSession(hooks);
    const auto moments = f.moments();
    finished(moments->initialize());
    QVERIFY(deliverFrame(*f.socket, f.backend, "moment_comment", {}));
    QVERIFY(deliverFrame(*f.socket, f.backend, "moment_comment", {}));
    // No tone was finished between the two frames, yet both are counted: counting does not wait
    // for the sound.
    QCOMPARE(moments->state().unreadCount, 2);

    hooks.runSignOutHooks(*f.container);
    // The whole state returns to its default: feed, topics, unread count and the initialized flag.
    QCOMPARE(moments->state(), MomentState{});
    f.tones->finish();
    QVERIFY(deliverFrame(*f.socket, f.backend, "moment_like", {}));
    // The holder still listens after sign-out, and the count starts again from 0.
    QCOMPARE(moments->state().unreadCount, 1);

    f.clock.advance(1s);
    finished(moments->initialize());
    // With the initialized flag reset, initialize() loads again, so the list has been requested
    // twice in all.
    QCOMPARE(f.backend.requestCount(kListPath), 2);
    QCOMPARE(f.feedIds(), (QStringList{"m1", "m2", "m3"}));
}

void TestMomentNotifier::newClientGivesANewHolder()
{
    MomentsFixture f;
    // The delay keeps the load unfinished while its API client is being replaced.
    f.backend.setRoute("GET", kListPath, feedReply(momentRange(1, 2)).after(1s));
    const auto old = f.moments();
    const auto loading = started(old->loadMoments());
    QVERIFY(f.backend.waitForRequests(kListPath));

    // The notifier depends on the API client, so dropping the client disposes the notifier and
    // takes its handlers off the socket.
    f.container->invalidate(apiClientProvider);
    QVERIFY(old->isDisposed());
    QCOMPARE(f.socket->handlerCount(QStringLiteral("moment_like")), 0);
    // Releases the late reply. The old task must still come to an end, but without writing the two
    // moments into the disposed holder.
    f.clock.advance(1s);
    QTRY_VERIFY(loading->has_value());
    QVERIFY(old->state().moments.isEmpty());

    const auto rebuilt = f.moments();
    QVERIFY(rebuilt != old);
    QCOMPARE(rebuilt->state(), MomentState{});
    // One handler and not two, so the old holder's registration did not linger beside the new one.
    QCOMPARE(f.socket->handlerCount(QStringLiteral("moment_like")), 1);
}

void TestMomentNotifier::workingWithoutASocket()
{
    MomentsFixture f;
    // Must come before f.moments(), so that the notifier is built with a null service and has no
    // handlers to register.
    f.container->overrideWithValue(webSocketServiceProvider, std::shared_ptr<WebSocketService>());
    f.backend.setRoute("GET", kListPath, feedReply(momentRange(1, 2)));
    const auto moments = f.moments();
    finished(moments->loadMoments());
    QCOMPARE(f.feedIds(), (QStringList{"m1", "m2"}));
    moments->incrementUnreadCount();
    QCOMPARE(moments->state().unreadCount, 1);
    // Disposing has to cope with the missing socket too, since there is nothing to unregister
    // from.
    moments->dispose();
}

// The notifier needs an event loop but no windows, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestMomentNotifier)
#include "tst_moment_notifier.moc"
