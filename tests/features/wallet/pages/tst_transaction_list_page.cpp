/*
 * Opens the transaction list page in a test window against a scripted backend and checks both what
 * the rows show and which pages get requested. A test sets page sizes and failures on the fixture,
 * opens the page at a size that decides how many rows fit, moves the list, then compares the
 * recorded page numbers with the row count. Replies are looked up when a request is answered, so a
 * route or a size has to be in place before the action that needs it. A held request is answered
 * from the route set by the time it is released.
 */
#include <QtTest>

#include <QDateTime>

#include "features/wallet/pages/transaction_list_view_model.h"
#include "features/wallet/pages/wallet_page_fixture.h"
#include "support/mouse_drag.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const char *kTransactions = "/wallet/transactions";

// The ledger over a scripted server: each page holds the number of entries set for it (ids
// counting on across pages); a page may fail instead.
struct LedgerFixture : WalletPageFixture
{
    LedgerFixture()
    {
        // The handler reads the fixture's sizes and failures at each request, so a test can change
        // the server's answers while the page is open. A page without a size gets a successful
        // empty list, not an error.
        screen.backend.setRoute("GET", api(kTransactions), [this](const RecordedRequest &request) {
            const int page = request.query.queryItemValue(QStringLiteral("page")).toInt();
            if (failing.contains(page))
                return FakeReply::envelope(500, "服务器错误");
            boost::json::array list;
            // Twenty entries make a full page here: page 2 starts at (2 - 1) * 20 = 20, so its
            // first id is 21.
            const int first = (page - 1) * 20;
            for (int i = 0; i < sizes.value(page, 0); ++i)
                list.push_back(boost::json::object{{"id", first + i + 1}, {"type", "recharge"}, {"amount", 1},
                                                   {"created_at", "2026-03-01T08:00:00Z"}});
            return FakeReply::envelope(0, "ok", std::move(list));
        });
    }

    bool open(QSize window)
    {
        // The size comes before the load because a view with room to spare asks for further pages
        // without any scroll.
        screen.window().resize(window);
        if (!WalletPageFixture::open("TransactionListPage", {}))
            return false;
        model = screen.find<TransactionListViewModel>(QStringLiteral("transactionListViewModel"));
        return model != nullptr;
    }
    QQuickItem *list() const { return screen.find(QStringLiteral("transactionList")); }
    // Scrolls the list to `fromEnd` pixels above its end. The list knows its length better as
    // it builds the rows near the end, so the position is set again until it holds.
    void scrollToEnd(qreal fromEnd = 0)
    {
        QQuickItem *view = list();
        for (int attempt = 0; attempt < 4; ++attempt) {
            // With originY 0, a contentHeight of 1400 and a height of 600 the end is at 800, so a
            // `fromEnd` of 50 gives 750. Content shorter than the view ends at originY.
            const qreal end = view->property("originY").toReal()
                              + std::max<qreal>(0, view->property("contentHeight").toReal() - view->height());
            // The first pass sets the position unconditionally. If that loads a page, the content
            // grows and the next pass follows the new end, which can bring yet another page into
            // reach.
            if (attempt > 0 && qAbs(view->property("contentY").toReal() - (end - fromEnd)) < 1)
                break;
            view->setProperty("contentY", end - fromEnd);
            settleReloads();
        }
    }
    QStringList pagesAsked() const
    {
        // A request that is still held counts as asked, and a page asked for twice appears twice.
        QStringList pages;
        for (const RecordedRequest &request : screen.backend.requestsTo(api(kTransactions)))
            pages.append(request.query.queryItemValue(QStringLiteral("page")));
        return pages;
    }
    int rows() const { return model->rows()->rowCount(); }

    QHash<int, int> sizes;
    QSet<int> failing;
    TransactionListViewModel *model = nullptr;
};

QString clockOf(const QDateTime &time)
{
    return time.toUTC().toString(QStringLiteral("HH:mm"));
}

} // namespace

class TestTransactionListPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowsByTypeAndTime();
    void emptyAndLoading();
    void pagesWithinReachOfTheEnd();
    void aScrollWhileAPageLoadsAsksNothing();
    void aFirstPageThatFitsLoadsTheNext();
    void failedAndEmptyPages();
    void pullLoadsTheFirstPageAgain();
};

void TestTransactionListPage::rowsByTypeAndTime()
{
    LedgerFixture f;
    // One reading of the clock serves both the entries sent and the texts expected, so the two
    // cannot drift apart.
    const QDateTime now = Timestamp::now().toQDateTime();
    const auto at = [&](std::chrono::hours ago) {
        return now.addSecs(-std::chrono::seconds(ago).count()).toUTC().toString(Qt::ISODate).toStdString();
    };
    boost::json::array entries{
        boost::json::object{{"id", 1}, {"type", "recharge"}, {"amount", 50}, {"created_at", at(0h)}, {"remark", ""}},
        boost::json::object{{"id", 2}, {"type", "withdraw"}, {"amount", -50}, {"created_at", at(30h)},
                            {"remark", "提现到招商银行储蓄卡尾号 8888，预计两个工作日内到账，如有疑问请联系客服"}},
        boost::json::object{{"id", 3}, {"type", "red_packet_receive"}, {"amount", 0.88}, {"created_at", at(72h)}},
        boost::json::object{{"id", 4}, {"type", "lottery"}, {"amount", 1}, {"created_at", at(8 * 24h)}},
    };
    // This fixed reply takes the place of the fixture's handler. Four entries are fewer than a
    // full page, so no second request follows.
    f.screen.backend.setRoute("GET", f.api(kTransactions), FakeReply::envelope(0, "ok", entries));
    QVERIFY(f.open(QSize(700, 900)));
    QCOMPARE(f.pagesAsked(), QStringList{"1"});
    QCOMPARE(f.rows(), 4);
    QCOMPARE(f.shown("transactionAmount0"), QStringLiteral("+50.00"));
    QCOMPARE(f.screen.find(QStringLiteral("transactionAmount0"))->property("color").value<QColor>(), QColor(0xFF07C160));
    QCOMPARE(f.shown("transactionAmount1"), QStringLiteral("-50.00"));
    QVERIFY(f.screen.find(QStringLiteral("transactionAmount1"))->property("color").value<QColor>() != QColor(0xFF07C160));
    QCOMPARE(f.shown("transactionTime0"), clockOf(now));
    QCOMPARE(f.shown("transactionTime1"), QStringLiteral("昨天 ") + clockOf(now.addSecs(-30 * 3600)));
    QCOMPARE(f.shown("transactionTime2"), QStringLiteral("3天前"));
    // Month and day carry no leading zeros: eight days before 9 March gives "3/1".
    const QDate eightDays = now.addDays(-8).toUTC().date();
    QCOMPARE(f.shown("transactionTime3"), QStringLiteral("%1/%2").arg(eightDays.month()).arg(eightDays.day()));
    // An entry whose type has no label of its own, here "lottery", keeps its row and gets the
    // fallback text.
    QVERIFY(f.screen.findText(QStringLiteral("未知类型")));
    QVERIFY(f.screen.findText(QStringLiteral("收到红包")));
    QVERIFY(f.screen.unnamedFocusables().isEmpty());
    QVERIFY(!f.screen.tabOrder(f.screen.find(QStringLiteral("transactionRow0"))).isEmpty());
    f.screen.grabBothThemes(QStringLiteral("transaction_list"));
}

void TestTransactionListPage::emptyAndLoading()
{
    LedgerFixture f;
    f.screen.backend.setRoute("GET", f.api(kTransactions), FakeReply::hung());
    QVERIFY(f.open(QSize(700, 900)));
    QVERIFY(f.visible("transactionsLoading"));
    QVERIFY(!f.visible("transactionsEmpty"));
    // The route has to change before the release, since the held request is answered from whatever
    // is set at that moment.
    f.screen.backend.setRoute("GET", f.api(kTransactions), FakeReply::envelope(0, "ok", boost::json::array{}));
    f.screen.backend.releaseHung();
    f.settleReloads();
    QVERIFY(!f.visible("transactionsLoading"));
    QVERIFY(f.visible("transactionsEmpty"));
    QVERIFY(f.screen.findText(QStringLiteral("暂无交易记录")));
    f.screen.grabBothThemes(QStringLiteral("transaction_list_empty"));
}

void TestTransactionListPage::pagesWithinReachOfTheEnd()
{
    LedgerFixture f;
    // Page 1 is full, so more may follow; page 2 is one short of 20.
    f.sizes = {{1, 20}, {2, 19}};
    QVERIFY(f.open(QSize(700, 600)));
    QCOMPARE(f.rows(), 20);
    // More than 200 px from the end: nothing.
    f.scrollToEnd(TransactionListViewModel::kReach + 50);
    QCOMPARE(f.pagesAsked(), QStringList{"1"});
    // Ten pixels inside the reach are enough to load page 2. The helper then follows the longer
    // list to its new end, again within reach, and page 3 is still not asked for.
    f.scrollToEnd(TransactionListViewModel::kReach - 10);
    QCOMPARE(f.pagesAsked(), (QStringList{"1", "2"}));
    QCOMPARE(f.rows(), 39);
    // A short page was the last.
    f.scrollToEnd();
    // A different position makes contentY change once more; setting the value it already has would
    // be no scroll.
    f.scrollToEnd(5);
    QCOMPARE(f.pagesAsked(), (QStringList{"1", "2"}));
}

void TestTransactionListPage::aScrollWhileAPageLoadsAsksNothing()
{
    LedgerFixture f;
    f.sizes = {{1, 20}, {2, 20}, {3, 3}};
    QVERIFY(f.open(QSize(700, 600)));
    // Page 1 has already arrived, so it is the request for page 2 that hangs.
    f.screen.backend.setRoute("GET", f.api(kTransactions), FakeReply::hung());
    f.scrollToEnd();
    QVERIFY(f.screen.backend.waitForRequests(f.api(kTransactions), 2));
    QVERIFY(f.visible("transactionsMore"));
    f.screen.grabBothThemes(QStringLiteral("transaction_list_loading_more"));
    f.scrollToEnd(10);
    f.scrollToEnd();
    QCOMPARE(f.pagesAsked(), (QStringList{"1", "2"}));
    // Once it has arrived, the next scroll in reach asks for the following page.
    f.screen.backend.setRoute("GET", f.api(kTransactions), [&f](const RecordedRequest &request) {
        // The hung route replaced the fixture's handler, so a new one is needed. Its ids, 200 to
        // 219 and 300 to 302, stay clear of the 1 to 20 already in the list.
        const int page = request.query.queryItemValue(QStringLiteral("page")).toInt();
        boost::json::array list;
        for (int i = 0; i < f.sizes.value(page); ++i)
            list.push_back(boost::json::object{{"id", page * 100 + i}, {"type", "refund"}, {"amount", 1}});
        return FakeReply::envelope(0, "ok", std::move(list));
    });
    f.screen.backend.releaseHung();
    f.settleReloads();
    QCOMPARE(f.rows(), 40);
    f.scrollToEnd();
    QCOMPARE(f.pagesAsked(), (QStringList{"1", "2", "3"}));
    QCOMPARE(f.rows(), 43);
}

void TestTransactionListPage::aFirstPageThatFitsLoadsTheNext()
{
    LedgerFixture f;
    f.sizes = {{1, 20}, {2, 20}, {3, 2}};
    // Taller than two pages of rows: every page loads without a scroll, then it stops.
    QVERIFY(f.open(QSize(700, 3200)));
    // Page 3 is asked for because 40 rows still leave the end within reach; its 2 rows are fewer
    // than 20, so page 4 is not.
    QCOMPARE(f.pagesAsked(), (QStringList{"1", "2", "3"}));
    QCOMPARE(f.rows(), 42);
}

void TestTransactionListPage::failedAndEmptyPages()
{
    LedgerFixture f;
    f.sizes = {{1, 20}};
    f.failing = {2};
    QVERIFY(f.open(QSize(700, 600)));
    f.scrollToEnd();
    QCOMPARE(f.pagesAsked(), (QStringList{"1", "2"}));
    // The page counter stays at the last page that arrived, which is why the retry below asks for
    // 2 and not 3.
    QCOMPARE(f.screen.container.read(walletProvider)->state().transactionPage, 1);
    QVERIFY(!f.visible("transactionsMore"));
    QVERIFY(f.shownBars.isEmpty());
    // The next scroll asks for the same page again; an empty one ends the list.
    f.failing.clear();
    // Page 2 no longer fails but has no size, so it comes back empty. The offset of 20 moves the
    // list from where it rests and so counts as a new scroll.
    f.scrollToEnd(20);
    QCOMPARE(f.pagesAsked(), (QStringList{"1", "2", "2"}));
    QCOMPARE(f.rows(), 20);
    f.scrollToEnd();
    f.scrollToEnd(10);
    QCOMPARE(f.pagesAsked(), (QStringList{"1", "2", "2"}));
}

void TestTransactionListPage::pullLoadsTheFirstPageAgain()
{
    LedgerFixture f;
    f.sizes = {{1, 20}, {2, 20}};
    QVERIFY(f.open(QSize(700, 600)));
    f.scrollToEnd();
    QCOMPARE(f.rows(), 40);
    // Five rows tell a replacement from an append, which would leave 45.
    f.sizes = {{1, 5}};
    // The pull has to start from the top of the list, and in a ListView that is originY, which
    // need not be 0.
    f.list()->setProperty("contentY", f.list()->property("originY"));
    f.settleReloads();
    QQuickItem *list = f.list();
    MouseDrag(f.screen.window(), list->mapToScene(QPointF(list->width() / 2, 40)).toPoint()).by(QPoint(0, 300));
    f.settleReloads();
    QCOMPARE(f.pagesAsked().constLast(), QStringLiteral("1"));
    // The first page takes the place of the list.
    QCOMPARE(f.rows(), 5);
    QVERIFY(!f.visible("pullToRefreshIndicator"));
}

QTEST_MAIN(TestTransactionListPage)
#include "tst_transaction_list_page.moc"
