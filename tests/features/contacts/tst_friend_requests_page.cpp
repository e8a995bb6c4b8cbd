/*
 * Loads the friend requests page against a scripted backend and a manual clock, then checks what
 * its view model holds and what its items show. Two table tests call the filter and status
 * functions directly; the others go through RequestsScreen. There the routes must be set before
 * load, since the page asks for its list while loading, and load must have succeeded before the
 * model is used. Clicks then run through the view model to the backend, and settle or
 * settleThrottled lets the replies come back before the checks.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <boost/json.hpp>

#include <chrono>

#include "core/services/api/auth_service.h"
#include "features/contacts/pages/friend_requests_page/friend_request_filter.h"
#include "features/contacts/pages/friend_requests_page/friend_requests_view_model.h"
#include "shared/utils/snackbar_utils.h"
#include "support/mouse_drag.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

const QString kRequestsPath = QStringLiteral("/api/v1/contact/requests");
const QString kListPath = QStringLiteral("/api/v1/contact/list");

// A request as the server sends it: "id:direction:status", the other party named "Peer <id>".
bj::object requestJson(const QString &notation)
{
    // 7:incoming:pending gives id 7, that direction and status, and a peer called Peer 7 under
    // sender. Any direction other than incoming puts the peer under receiver, so an odd word such
    // as sideways does too. The notation must have its three parts, as they are read by index.
    const QStringList parts = notation.split(u':');
    const std::string id = parts[0].toStdString();
    const bj::object peer{{"id", id}, {"uuid", "u-" + id}, {"nickname", "Peer " + id}, {"username", "peer" + id}};
    bj::object request{{"id", id}, {"direction", parts[1].toStdString()}, {"status", parts[2].toStdString()}};
    request[parts[1] == u"incoming" ? "sender" : "receiver"] = peer;
    return request;
}

FakeReply requestsReply(const QStringList &notations)
{
    bj::array list;
    for (const QString &notation : notations)
        list.push_back(requestJson(notation));
    return FakeReply::envelope(0, "ok", bj::object{{"list", list}});
}

// Goes through fromJson instead of filling in the fields, so the words of the notation are
// normalised as those of a real reply are: approved becomes accepted.
FriendRequestItem item(const QString &notation)
{
    return FriendRequestItem::fromJson(requestJson(notation));
}

// model is a plain pointer to an object found in the loaded page: null until load has run, and not
// owned here.
struct RequestsScreen
{
    ScreenFixture screen;
    FriendRequestsViewModel *model = nullptr;
    std::shared_ptr<AppSnackBar> bars;

    RequestsScreen()
    {
        screen.waitForStartup();
        bars = screen.container.read(appSnackBarProvider);
        bars->addHost();
    }

    // Returns false when the page could not be loaded or its view model was not found, so callers
    // check it before cardIds, which dereferences the model. settle lets the page's first request
    // run, which is why a test's routes have to exist by now.
    bool load(bool closable = false)
    {
        if (!screen.load(QStringLiteral("Lanmere.Contacts"), QStringLiteral("FriendRequestsPage"),
                         {{QStringLiteral("closable"), closable}}))
            return false;
        model = screen.find<FriendRequestsViewModel>(QStringLiteral("friendRequestsViewModel"));
        screen.settle();
        return model != nullptr;
    }

    QStringList cardIds() const
    {
        QStringList ids;
        for (const FriendRequestCardView &card : model->cardList())
            ids.append(card.request.id);
        return ids;
    }

    // A missing parent, a missing child and a child that is not visible give the same marker.
    // isVisible is also false when an ancestor is hidden, so text in a hidden section is not
    // reported.
    QString textIn(const QString &parent, const QString &child) const
    {
        QQuickItem *owner = screen.find(parent);
        QQuickItem *item = owner ? owner->findChild<QQuickItem *>(child) : nullptr;
        return item && item->isVisible() ? item->property("text").toString() : QStringLiteral("<hidden>");
    }

    // Lets a reload run that waits out the client's window for repeating the same GET.
    void settleThrottled()
    {
        // The first settle lets the click or drag start its GET, the 300ms carry the clock past
        // the client's window, and the second settle lets the reply land.
        screen.settle();
        screen.clock.advance(300ms);
        screen.settle();
    }

    bool shown(const QString &objectName) const
    {
        QQuickItem *item = screen.find(objectName);
        return item && item->isVisible();
    }
};

} // namespace

class TestFriendRequestsPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void filterKeepsTheInputOrder_data();
    void filterKeepsTheInputOrder();
    void statusChip_data();
    void statusChip();
    void firstLoadShowsSummaryAndFilterAboveTheProgress();
    void anErrorWithoutRequestsOffersARetry();
    void aFailedPullKeepsTheCardsAndAddsTheInlineError();
    void cardsShowAnswersOrTheirStatus();
    void filtersAndTheirEmptyTexts_data();
    void filtersAndTheirEmptyTexts();
    void acceptingReloadsBothListsBeforeTheGreenBar();
    void aRefusedAnswerShowsTheServersTextOnRed();
    void thePanelsArrowAsksToClose();
};

void TestFriendRequestsPage::filterKeepsTheInputOrder_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("all") << int(FriendRequestFilter::all) << QStringList{"1", "2", "3", "4", "5", "6"};
    QTest::newRow("pending, either way") << int(FriendRequestFilter::pending) << QStringList{"1", "2"};
    // Handled means whatever is not pending: accepted and rejected, but also words such as expired
    // and 2.
    QTest::newRow("handled, unknown words too") << int(FriendRequestFilter::handled) << QStringList{"3", "4", "5", "6"};
}

void TestFriendRequestsPage::filterKeepsTheInputOrder()
{
    QFETCH(int, filter);
    const QList<FriendRequestItem> requests{item("1:incoming:pending"), item("2:outgoing:pending"),
                                            item("3:incoming:accepted"), item("4:outgoing:rejected"),
                                            item("5:incoming:expired"), item("6:incoming:2")};
    QStringList kept;
    for (const FriendRequestItem &request : filterFriendRequests(requests, FriendRequestFilter(filter)))
        kept.append(request.id);
    QTEST(kept, "kept");
}

void TestFriendRequestsPage::statusChip_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QColor>("color");
    // A pending request waits for the user when it is incoming and for the other side in any other
    // direction. approved and declined are taken as other words for the accepted and rejected
    // states, and expired falls back to the plain handled label.
    QTest::newRow("incoming pending") << "1:incoming:pending" << "待处理" << QColor(0xFF6366F1);
    QTest::newRow("sent, waiting") << "1:outgoing:pending" << "等待通过" << QColor(0xFFE99917);
    QTest::newRow("odd direction, waiting") << "1:sideways:pending" << "等待通过" << QColor(0xFFE99917);
    QTest::newRow("accepted") << "1:outgoing:approved" << "已通过" << QColor(0xFF4FAE4E);
    QTest::newRow("rejected") << "1:incoming:declined" << "已拒绝" << QColor(0xFF8A8A8A);
    QTest::newRow("expired") << "1:incoming:expired" << "已处理" << QColor(0xFF8A8A8A);
}

void TestFriendRequestsPage::statusChip()
{
    QFETCH(QString, request);
    const FriendRequestItem shown = item(request);
    QTEST(friendRequestStatusLabel(shown), "label");
    QTEST(friendRequestStatusColor(shown), "color");
}

void TestFriendRequestsPage::firstLoadShowsSummaryAndFilterAboveTheProgress()
{
    RequestsScreen s;
    // A reply that does not come on its own holds the page in its loading state, so the checks and
    // the grab are not racing a finished load.
    s.screen.backend.setRoute("GET", kRequestsPath, FakeReply::hung());
    QVERIFY(s.load());
    QVERIFY(s.screen.backend.waitForRequests(kRequestsPath));
    QVERIFY(s.shown("requestSummary"));
    QVERIFY(s.shown("requestFilter"));
    QVERIFY(s.shown("requestsLoading"));
    QVERIFY(!s.shown("requestsError"));
    QVERIFY(!s.shown("requestsEmpty"));
    QVERIFY(s.screen.find("requestFilter")->y() < s.screen.find("requestsLoading")->y());
    QCOMPARE(s.textIn("requestSummary", "summaryText"), QStringLiteral("这里会显示新的好友申请"));
    QCOMPARE(s.textIn("requestSummary", "summaryPending"), QStringLiteral("0"));
    s.screen.grabBothThemes(QStringLiteral("friend_requests_loading"));
    s.screen.backend.releaseHung();
}

void TestFriendRequestsPage::anErrorWithoutRequestsOffersARetry()
{
    RequestsScreen s;
    s.screen.backend.setRoute("GET", kRequestsPath, FakeReply::envelope(500, "服务器开小差了"));
    QVERIFY(s.load());
    // With no cards to keep, the failure takes the full error view and shows the server's text;
    // the inline error is for a list that has cards.
    QVERIFY(s.shown("requestsError"));
    QCOMPARE(s.textIn("requestsError", "requestsErrorText"), QStringLiteral("服务器开小差了"));
    QVERIFY(!s.shown("requestsInlineError"));
    QVERIFY(s.screen.findText(QStringLiteral("好友申请加载失败")));
    s.screen.grabBothThemes(QStringLiteral("friend_requests_error"));

    // The new route has to be in place before the click. The retry repeats a recent GET, so it
    // needs settleThrottled, and the count of 2 is the failed load plus this one.
    s.screen.backend.setRoute("GET", kRequestsPath, requestsReply({"1:incoming:pending"}));
    QVERIFY(s.screen.click(QStringLiteral("requestsRetry")));
    s.settleThrottled();
    QCOMPARE(s.screen.backend.requestCount(kRequestsPath), 2);
    QCOMPARE(s.cardIds(), QStringList{"1"});
    QVERIFY(!s.shown("requestsError"));
}

void TestFriendRequestsPage::aFailedPullKeepsTheCardsAndAddsTheInlineError()
{
    RequestsScreen s;
    s.screen.backend.setRoute("GET", kRequestsPath,
                              QList<FakeReply>{requestsReply({"1:incoming:pending", "2:outgoing:accepted"}),
                                               FakeReply::envelope(500, "网络不稳定")});
    QVERIFY(s.load());
    QCOMPARE(s.cardIds(), (QStringList{"1", "2"}));
    QVERIFY(!s.shown("requestsInlineError"));

    // A pull down at the top of the list reloads.
    QQuickItem *list = s.screen.find(QStringLiteral("friendRequestList"));
    {
        // Starts 40 below the top of the list, in the middle, and pulls 260 down. mapToScene is
        // needed because the drag works in window coordinates while the point is given in the
        // list's. The inner block ends the drag object before the screen settles.
        MouseDrag pull(s.screen.window(), list->mapToScene(QPointF(list->width() / 2, 40)).toPoint());
        pull.by(QPoint(0, 260), 20);
    }
    s.settleThrottled();
    QCOMPARE(s.screen.backend.requestCount(kRequestsPath), 2);
    QCOMPARE(s.cardIds(), (QStringList{"1", "2"}));
    QVERIFY(!s.shown("requestsError"));
    QCOMPARE(s.textIn("requestsInlineError", "inlineErrorText"), QStringLiteral("刷新失败：网络不稳定"));
    // y is relative to an item's parent, and a card may lie in a different one, so the card's
    // origin is mapped into the parent of the error before the two are compared.
    QVERIFY(s.screen.find("requestsInlineError")->y() > s.screen.find("requestCard_2")->mapToItem(
                s.screen.find("requestsInlineError")->parentItem(), QPointF(0, 0)).y());
    s.screen.grabBothThemes(QStringLiteral("friend_requests_inline_error"));
}

void TestFriendRequestsPage::cardsShowAnswersOrTheirStatus()
{
    RequestsScreen s;
    // Has an empty nickname and no username, to reach both fallback texts. The id of its sender is
    // a number where requestJson writes text.
    bj::object nameless{{"id", "9"}, {"direction", "incoming"}, {"status", "accepted"},
                        {"sender", bj::object{{"id", 9}, {"nickname", ""}}}};
    bj::array list{requestJson("1:incoming:pending"), requestJson("2:outgoing:pending"), requestJson("3:incoming:expired"),
                   nameless};
    s.screen.backend.setRoute("GET", kRequestsPath, FakeReply::envelope(0, "ok", bj::object{{"list", list}}));
    QVERIFY(s.load());
    QCOMPARE(s.cardIds(), (QStringList{"1", "2", "3", "9"}));
    QCOMPARE(s.textIn("requestSummary", "summaryText"), QStringLiteral("申请记录会一直保留，方便查找"));
    QCOMPARE(s.textIn("requestSummary", "summaryPending"), QStringLiteral("1"));

    QVERIFY(s.shown("requestCard_1"));
    QCOMPARE(s.textIn("requestCard_1", "acceptButton"), QStringLiteral("通过"));
    QCOMPARE(s.textIn("requestCard_1", "rejectButton"), QStringLiteral("拒绝"));
    // The answer buttons and the status pill take turns: card 1, incoming and pending, shows the
    // buttons and no pill, while card 2 shows the pill and no accept button.
    QCOMPARE(s.textIn("requestCard_1", "statusPillText"), QStringLiteral("<hidden>"));
    QCOMPARE(s.textIn("requestCard_1", "requestUsername"), QStringLiteral("@peer1"));

    QCOMPARE(s.textIn("requestCard_2", "acceptButton"), QStringLiteral("<hidden>"));
    QCOMPARE(s.textIn("requestCard_2", "statusPillText"), QStringLiteral("等待通过"));
    QCOMPARE(s.screen.find("requestCard_2")->findChild<QQuickItem *>("statusPillText")->property("color").value<QColor>(),
             QColor(0xFFE99917));
    QCOMPARE(s.textIn("requestCard_3", "statusPillText"), QStringLiteral("已处理"));
    QCOMPARE(s.textIn("requestCard_9", "requestName"), QStringLiteral("用户"));
    QCOMPARE(s.textIn("requestCard_9", "requestUsername"), QStringLiteral("暂无用户名"));
    QCOMPARE(s.screen.unnamedFocusables().join(u','), QString());
    QStringList order = s.screen.tabOrder(s.screen.find(QStringLiteral("filterSegment_0")));
    // The segments come first and then the buttons of card 1, reject before accept. mid(0, 5)
    // leaves the rest of the chain open.
    QCOMPARE(order.mid(0, 5), (QStringList{"filterSegment_0", "filterSegment_1", "filterSegment_2", "rejectButton", "acceptButton"}));
    s.screen.grabBothThemes(QStringLiteral("friend_requests_cards"));
}

void TestFriendRequestsPage::filtersAndTheirEmptyTexts_data()
{
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<int>("segment");
    QTest::addColumn<QStringList>("cards");
    QTest::addColumn<QString>("emptyTitle");
    // Segment 0 shows all requests, 1 the pending and 2 the handled ones. An empty title in the
    // last column means that the empty view has to be hidden. The two narrower filters have empty
    // titles of their own.
    QTest::newRow("none at all") << QStringList() << 0 << QStringList() << "暂无好友申请";
    QTest::newRow("handled lists an expired one") << QStringList{"1:incoming:expired", "2:incoming:pending"} << 2
                                                  << QStringList{"1"} << "";
    QTest::newRow("pending leaves it out") << QStringList{"1:incoming:expired", "2:outgoing:pending"} << 1
                                           << QStringList{"2"} << "";
    QTest::newRow("none pending") << QStringList{"1:incoming:expired"} << 1 << QStringList() << "暂无待处理申请";
    QTest::newRow("none handled") << QStringList{"1:incoming:pending"} << 2 << QStringList() << "暂无已处理记录";
}

void TestFriendRequestsPage::filtersAndTheirEmptyTexts()
{
    QFETCH(QStringList, requests);
    QFETCH(int, segment);
    QFETCH(QString, emptyTitle);
    RequestsScreen s;
    s.screen.backend.setRoute("GET", kRequestsPath, requestsReply(requests));
    QVERIFY(s.load());
    // Attached after the first load and before the click, so it watches the row changes the filter
    // makes; a breach of the model rules fails the test.
    QAbstractItemModelTester tester(s.model->cards(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(s.screen.click(QStringLiteral("filterSegment_") + QString::number(segment)));
    s.screen.settle();
    QCOMPARE(s.model->filter(), segment);
    QTEST(s.cardIds(), "cards");
    QCOMPARE(s.textIn("requestsEmpty", "requestsEmptyTitle"), emptyTitle.isEmpty() ? QStringLiteral("<hidden>") : emptyTitle);
    if (QTest::currentDataTag() == QLatin1String("none pending"))
        s.screen.grabBothThemes(QStringLiteral("friend_requests_empty_pending"));
}

void TestFriendRequestsPage::acceptingReloadsBothListsBeforeTheGreenBar()
{
    RequestsScreen s;
    s.screen.backend.setRoute("GET", kRequestsPath,
                              QList<FakeReply>{requestsReply({"7:incoming:pending"}), requestsReply({"7:incoming:accepted"})});
    s.screen.backend.setRoute("POST", QStringLiteral("/api/v1/contact/requests/7/accept"), FakeReply::envelope(0, "ok"));
    // Held for 1s, longer than the 300ms that settleThrottled moves the clock, so the moment after
    // the requests have reloaded and before the contact list arrives can be checked.
    s.screen.backend.setRoute("GET", kListPath, FakeReply::envelope(0, "ok", bj::object{{"list", bj::array{}}}).after(1s));
    QVERIFY(s.load());
    QVERIFY(s.screen.click(QStringLiteral("acceptButton")));
    s.settleThrottled();
    QCOMPARE(s.screen.backend.requestCount(kRequestsPath), 2);
    QVERIFY(s.screen.backend.requestCount(kListPath) >= 1);
    // The contact list is still on its way: no bar yet.
    QVERIFY(s.bars->state().isEmpty());
    s.screen.clock.advance(1s);
    s.screen.settle();
    QCOMPARE(s.bars->state().size(), 1);
    QCOMPARE(s.bars->state().constFirst().message, QStringLiteral("已通过好友申请"));
    QCOMPARE(s.bars->state().constFirst().colour, QColor(0xFF4FAE4E));
    QCOMPARE(s.textIn("requestCard_7", "statusPillText"), QStringLiteral("已通过"));
}

void TestFriendRequestsPage::aRefusedAnswerShowsTheServersTextOnRed()
{
    RequestsScreen s;
    s.screen.backend.setRoute("GET", kRequestsPath, requestsReply({"7:incoming:pending"}));
    s.screen.backend.setRoute("POST", QStringLiteral("/api/v1/contact/requests/7/reject"),
                              FakeReply::envelope(400, "申请已过期"));
    QVERIFY(s.load());
    QVERIFY(s.screen.click(QStringLiteral("rejectButton")));
    s.screen.settle();
    QCOMPARE(s.bars->state().size(), 1);
    QCOMPARE(s.bars->state().constFirst().message, QStringLiteral("申请已过期"));
    QCOMPARE(s.bars->state().constFirst().colour, QColor(0xFFE53935));
    // Still the first load alone: a refusal starts no reload, so a plain settle was enough above.
    QCOMPARE(s.screen.backend.requestCount(kRequestsPath), 1);
}

void TestFriendRequestsPage::thePanelsArrowAsksToClose()
{
    for (const bool closable : {false, true}) {
        // closable is given when the page is loaded, so each turn needs a screen of its own.
        RequestsScreen s;
        s.screen.backend.setRoute("GET", kRequestsPath, requestsReply({}));
        QVERIFY(s.load(closable));
        QCOMPARE(s.shown("friendRequestsClose"), closable);
        if (!closable)
            continue;
        // SIGNAL finds the signal by name at run time, so the test needs no C++ type that declares
        // it.
        QSignalSpy closing(s.screen.page(), SIGNAL(closeRequested()));
        QVERIFY(s.screen.click(QStringLiteral("friendRequestsClose")));
        QCOMPARE(closing.size(), 1);
        QCOMPARE(ScreenFixture::accessibleName(s.screen.find(QStringLiteral("friendRequestsClose"))), QStringLiteral("关闭"));
        s.screen.grab(QStringLiteral("friend_requests_panel_empty_light"));
    }
}

QTEST_MAIN(TestFriendRequestsPage)
#include "tst_friend_requests_page.moc"
