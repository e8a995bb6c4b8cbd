/*
 * Runs the join requests page against a fake server and a clock the test moves, and checks the
 * list, its failures and the decisions on a request. Replies are set as routes first, then the
 * page is opened or clicked, then answer() or advance() lets the reply arrive before anything is
 * read. The recorded requests are cleared just before a decision, so what is counted afterwards
 * comes from that decision alone.
 */
#include <QtTest>

#include "features/chat/providers/chat_detail_providers.h"
#include "group_profile_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// Builds one row of the server's list, its age counted back from the given time: at 12:00:00 an
// age of 61min gives 10:59:00. A null username leaves the key out, while "" sends it empty, which
// are two separate cases for the page.
boost::json::object requestJson(int id, const char *nickname, std::chrono::seconds ago, const Timestamp &now,
                                const char *username = nullptr)
{
    boost::json::object row{{"id", id}, {"nickname", nickname}, {"created_at", (now - ago).toIso8601Utc()}};
    if (username)
        row["username"] = username;
    return row;
}

struct RequestsScreen : GroupProfileScreen
{
    RequestsScreen() : GroupProfileScreen(3, true) {}
    // The first load is answered before this returns, so a reply meant for it has to be set
    // beforehand.
    bool openPage(bool channel = false)
    {
        if (!loadQml(pageUnderDialogsQml("Lanmere.Chat", "JoinRequestsPage", {"chatId", "isChannel"}),
                     {{QStringLiteral("chatId"), QStringLiteral("g1")}, {QStringLiteral("isChannel"), channel}}))
            return false;
        answer();
        return true;
    }
    // Taken from the screen's clock and not the system's, so the ages on the cards do not depend
    // on when the test runs.
    Timestamp now() const { return Timestamp::fromSchedulerTime(clock.now()); }
    // Replaces the reply for later loads only; a page that is already open shows the new list
    // after it loads again.
    void serve(boost::json::array list)
    {
        backend.setRoute("GET", kRequestsPath, FakeReply::envelope(0, "ok", boost::json::object{{"list", std::move(list)}}));
    }
    QStringList cards() { return visibleLabels("joinRequestName", "text"); }
};

} // namespace

// The join requests page: its four states, the cards, the decisions and the reload after them.
class TestJoinRequestsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statesAndCards()
    {
        RequestsScreen s;
        QVERIFY(s.openPage());
        QCOMPARE(s.find("page")->property("title").toString(), "加入请求");
        QVERIFY(s.shows("joinRequestsEmpty"));

        // The ages fall in four different forms: just now, whole hours (61min is 1), days, and
        // past a week the date. The usernames are present, absent, empty and absent, and only the
        // first gives a handle.
        s.serve({requestJson(1, "Ann", 30s, s.now(), "ann"), requestJson(2, "Bo", 61min, s.now()),
                 requestJson(3, "Cy", 6 * 24h, s.now(), ""), requestJson(4, "", 8 * 24h, s.now())});
        // The page has already loaded its empty list, so the load is started again by name, which
        // needs no view model type here.
        QMetaObject::invokeMethod(s.find("page")->property("viewModel").value<QObject *>(), "load");
        s.advance(1s);
        QCOMPARE(s.cards(), (QStringList{"Ann", "Bo", "Cy", ""}));
        QCOMPARE(s.visibleLabels("joinRequestHandle", "text"), QStringList{"@ann"});
        // The expected date is worked out in local time, as month and day without leading zeros,
        // so it holds in any time zone: 10 March gives "3月2日".
        const QString eightDaysAgo = QString::number((s.now() - 8 * 24h).toLocal().month) + "月"
                                     + QString::number((s.now() - 8 * 24h).toLocal().day) + "日";
        QCOMPARE(s.visibleLabels("joinRequestAge", "text"), (QStringList{"刚刚", "1小时前", "6天前", eightDaysAgo}));
        QVERIFY2(s.unnamedFocusables().isEmpty(), qPrintable(s.unnamedFocusables().join(u',')));

        RequestsScreen channel;
        QVERIFY(channel.openPage(true));
        QCOMPARE(channel.find("page")->property("title").toString(), "订阅请求");
    }

    void failures()
    {
        RequestsScreen s;
        // The envelope says ok but the row has no id and a number for a nickname. Such a reply
        // counts as a failure with the general text, not as an empty list.
        s.backend.setRoute("GET", kRequestsPath,
                           FakeReply::envelope(0, "ok", boost::json::object{{"list", boost::json::array{
                                                                                          boost::json::object{{"nickname", 5}}}}}));
        QVERIFY(s.openPage());
        QVERIFY(s.shows("joinRequestsError"));
        QCOMPARE(s.text("joinRequestsErrorText"), "加载失败");

        // A refusal shows the server's own message in place of the general one.
        s.backend.setRoute("GET", kRequestsPath, FakeReply::envelope(403, "无权查看"));
        QVERIFY(s.click("joinRequestsRetry"));
        s.advance(1s);
        QCOMPARE(s.text("joinRequestsErrorText"), "无权查看");

        s.serve({requestJson(1, "Ann", 30s, s.now())});
        QVERIFY(s.click("joinRequestsRetry"));
        s.advance(1s);
        QCOMPARE(s.cards(), QStringList{"Ann"});
    }

    void review()
    {
        const QString approvePath = QStringLiteral("/api/v1/chat/g1/join-requests/1/review");
        RequestsScreen s;
        s.serve({requestJson(1, "Ann", 30s, s.now())});
        // The replies are used in turn: the first click is refused with 409, the second accepted.
        s.backend.setRoute("POST", approvePath,
                           QList<FakeReply>{FakeReply::envelope(409, "请求已处理"), FakeReply::envelope(0, "ok")});
        QVERIFY(s.openPage());
        s.backend.clearRequests();
        QVERIFY(s.click("joinRequestApprove"));
        s.answer();
        QCOMPARE(s.shown->texts, QStringList{"请求已处理"});
        QCOMPARE(s.cards(), QStringList{"Ann"});
        // A refused decision must not load the list again.
        QVERIFY(s.backend.expectNoRequest(kRequestsPath));

        // Set before the click, because the accepted decision loads the list again and has to find
        // the request gone.
        s.serve({});
        QVERIFY(s.click("joinRequestApprove"));
        // The reload waits out the client's repeat window; the bar before it leaves.
        s.advance(AppSnackBar::kPlainShownFor + AppSnackBar::kExitDuration);
        QCOMPARE(bodyText(s.backend.requestsTo(approvePath).constLast()), R"({"approve":true})");
        QCOMPARE(s.shown->texts.constLast(), "已通过申请");
        QVERIFY(s.cards().isEmpty());
        QVERIFY(s.shows("joinRequestsEmpty"));
    }

    // The group's profile and header beside the page, and the list row's pending pill, follow a
    // decision at once; a refused one changes nothing.
    void reviewRefreshesTheChatsOtherViews()
    {
        // Approving and rejecting post to the same path; the body's "approve" value tells them
        // apart.
        const QString rejectPath = QStringLiteral("/api/v1/chat/g1/join-requests/1/review");
        RequestsScreen s;
        s.serve({requestJson(1, "Ann", 30s, s.now())});
        s.backend.setRoute("POST", rejectPath,
                           QList<FakeReply>{FakeReply::envelope(409, "请求已处理"), FakeReply::envelope(0, "ok")});
        QVERIFY(s.openPage());
        // The detail held now is the measure for both clicks: a refusal must leave it equal, an
        // accepted decision must change it.
        const auto shown = s.container.read(chatDetailProvider(QStringLiteral("g1")));
        s.answer();
        s.advance(1s);
        s.backend.clearRequests();
        QVERIFY(s.click("joinRequestReject"));
        s.answer();
        QCOMPARE(s.container.read(chatDetailProvider(QStringLiteral("g1"))), shown);
        QVERIFY(s.backend.expectNoRequest(QStringLiteral("/api/v1/chat/list")));

        QVERIFY(s.click("joinRequestReject"));
        s.answer();
        QVERIFY(s.container.read(chatDetailProvider(QStringLiteral("g1"))) != shown);
        s.advance(1s);
        // The group is read again exactly once, while the chat list may be asked more than once.
        QCOMPARE(s.requestsOf("GET", kGroupPath), 1);
        QVERIFY(s.requestsOf("GET", QStringLiteral("/api/v1/chat/list")) >= 1);
    }
};

QTEST_MAIN(TestJoinRequestsPage)
#include "tst_join_requests_page.moc"
