#include <QAbstractItemModelTester>
#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <QCoroSignal>

#include <map>
#include <memory>

#include "core/state/paged_list_model.h"
#include "support/manual_scheduler.h"
#include "support/model_mirror.h"

using lanmere::PagedListModel;
using lanmere::PagedListModelBase;
using lanmere::testing::ManualScheduler;
using lanmere::testing::ModelMirror;

namespace {

struct Entry
{
    QString id;
    QString title;
    bool operator==(const Entry &) const = default;
};

using Feed = PagedListModel<Entry>;

// Entries by id: "b!" is b with a new title.
QList<Entry> entries(const QStringList &notation)
{
    QList<Entry> list;
    for (const QString &entry : notation) {
        const bool changed = entry.endsWith(QLatin1Char('!'));
        const QString id = changed ? entry.chopped(1) : entry;
        list.append({id, changed ? "new " + id : "entry " + id});
    }
    return list;
}

QStringList idsOf(const Feed &feed)
{
    QStringList ids;
    for (const Entry &entry : feed.items())
        ids.append(entry.id);
    return ids;
}

QString footerName(PagedListModelBase::Footer footer)
{
    return QString::fromLatin1(QMetaEnum::fromType<PagedListModelBase::Footer>().valueToKey(int(footer)));
}

// A page as a step writes it: "ids", "ids | last" or "fail".
Feed::Page replyOf(const QString &notation)
{
    if (notation == "fail")
        return Feed::Page::failed("网络不可用");
    Feed::Page reply;
    reply.items = entries(notation.section('|', 0, 0).split(' ', Qt::SkipEmptyParts));
    reply.isLast = notation.contains("| last");
    return reply;
}

// The view's hold on every row before a step: after it, a row still held is the same row.
class Anchors
{
public:
    explicit Anchors(const Feed &feed) : m_feed(feed)
    {
        for (int row = 0; row < feed.rowCount(); ++row) {
            m_anchors.append(QPersistentModelIndex(feed.index(row)));
            m_ids.append(feed.items().at(row).id);
        }
    }
    // Empty when every anchored row is where it went or gone from the rows; else what is wrong.
    QString fault() const
    {
        for (int i = 0; i < m_anchors.size(); ++i) {
            if (m_anchors[i].isValid() && m_feed.items().at(m_anchors[i].row()).id != m_ids[i])
                return "row " + m_ids[i] + " lost its identity";
            if (!m_anchors[i].isValid() && idsOf(m_feed).contains(m_ids[i]))
                return "row " + m_ids[i] + " was removed and inserted again";
        }
        return {};
    }

private:
    const Feed &m_feed;
    QList<QPersistentModelIndex> m_anchors;
    QStringList m_ids;
};

// The feed's server: each page asked for waits until the test answers it.
class PageServer : public QObject
{
    Q_OBJECT
public:
    ~PageServer() override
    {
        // A page still waiting ends, so no load outlives the test.
        const QList<int> open = m_open.values();
        for (int page : open)
            answer(page, Feed::Page::failed("closed"));
    }

    Feed::Loader loader()
    {
        return [this](Feed::PageRequest request) -> QCoro::Task<Feed::Page> {
            const int page = request.page;
            asked.append(page);
            lastHeld.append(request.last ? request.last->id : QString());
            m_open.insert(page);
            while (!m_answers.contains(page))
                co_await qCoro(this, &PageServer::answered);
            co_return m_answers.take(page);
        };
    }

    bool isOpen(int page) const { return m_open.contains(page); }
    // Answers the open request for `page` and returns once the page has reached the model
    // (an awaited signal resumes its coroutine from the event loop).
    bool answer(int page, Feed::Page reply)
    {
        if (!m_open.remove(page))
            return false;
        m_answers.insert(page, std::move(reply));
        Q_EMIT answered();
        return QTest::qWaitFor([&] { return !m_answers.contains(page); }, 5000);
    }

    QList<int> asked;
    QStringList lastHeld; // the last held row's id each request carried

Q_SIGNALS:
    void answered();

private:
    QSet<int> m_open;
    QHash<int, Feed::Page> m_answers;
};

} // namespace

class TestPagedListModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pageSequences_data();
    void pageSequences();
    void anotherFeedDropsTheRowsAndThePageOnItsWay();
    void aSwitchedFeedReplacesTheRowsWhenItsFirstPageLands_data();
    void aSwitchedFeedReplacesTheRowsWhenItsFirstPageLands();
    void aListViewKeepsItsRowWhenAPageLandsAbove();
    void aRestartingRefreshTakesThePlaceOfEveryRow();
};

void TestPagedListModel::pageSequences_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("footer");
    QTest::addColumn<QList<int>>("asked");
    QTest::addColumn<QStringList>("changed"); // held rows that heard dataChanged
    QTest::addColumn<int>("refreshFailures");

    // "N: ids" answers the request for page N ("| last" marks the last page, "fail" fails
    // it); "refresh", "retry" and "prepend: ids" are what the view or the feature do. After
    // each step the view asks for more, as one showing the last row does.
    QTest::newRow("append")
        << QStringList{"1: a b c", "2: d e", "3: f | last"} << QStringList{"a", "b", "c", "d", "e", "f"} << "End"
        << QList<int>{1, 2, 3} << QStringList{} << 0;
    QTest::newRow("prepend with anchor")
        << QStringList{"1: c d", "prepend: a b", "2: | last"} << QStringList{"a", "b", "c", "d"} << "End"
        << QList<int>{1, 2} << QStringList{} << 0;
    QTest::newRow("duplicate ids across pages")
        << QStringList{"1: a b c", "2: c d b! e", "3: e f a | last"} << QStringList{"a", "b", "c", "d", "e", "f"}
        << "End" << QList<int>{1, 2, 3} << QStringList{"b"} << 0;
    QTest::newRow("a failed page, then retry")
        << QStringList{"1: a b", "2: fail", "retry", "2: c | last"} << QStringList{"a", "b", "c"} << "End"
        << QList<int>{1, 2, 2} << QStringList{} << 0;
    QTest::newRow("a page that fails stays failed until retried")
        << QStringList{"1: a b", "2: fail"} << QStringList{"a", "b"} << "Failed" << QList<int>{1, 2} << QStringList{} << 0;
    QTest::newRow("a failed first load, then retry")
        << QStringList{"1: fail", "retry", "1: a b"} << QStringList{"a", "b"} << "Loading" << QList<int>{1, 1, 2}
        << QStringList{} << 0;
    QTest::newRow("refresh: new rows above, a row pushed down stays, later pages stay")
        << QStringList{"1: a b c", "2: d e f", "refresh", "1: x a b!"} << QStringList{"x", "a", "b", "c", "d", "e", "f"}
        << "Loading" << QList<int>{1, 2, 3, 1} << QStringList{"b"} << 0;
    QTest::newRow("refresh: a row comes up to the top, the rows the page lacks stay below it")
        << QStringList{"1: a b c", "2: d e f", "refresh", "1: e a c"} << QStringList{"e", "a", "c", "b", "d", "f"}
        << "Loading" << QList<int>{1, 2, 3, 1} << QStringList{} << 0;
    QTest::newRow("refresh that finds the whole feed on the first page")
        << QStringList{"1: a b", "2: c d", "refresh", "1: a c | last"} << QStringList{"a", "c"} << "End"
        << QList<int>{1, 2, 3, 1} << QStringList{} << 0;
    QTest::newRow("a failed refresh keeps the rows")
        << QStringList{"1: a b", "refresh", "1: fail"} << QStringList{"a", "b"} << "Loading" << QList<int>{1, 2, 1}
        << QStringList{} << 1;
    QTest::newRow("refresh of a list that had ended asks for more again")
        << QStringList{"1: a b | last", "refresh", "1: z a b"} << QStringList{"z", "a", "b"} << "Loading"
        << QList<int>{1, 1, 2} << QStringList{} << 0;
    QTest::newRow("end of list: an empty page, then nothing more is asked")
        << QStringList{"1: a", "2: "} << QStringList{"a"} << "End" << QList<int>{1, 2} << QStringList{} << 0;
    QTest::newRow("a page of held rows only is followed by the next at once")
        << QStringList{"1: a b", "2: a b", "3: b c | last"} << QStringList{"a", "b", "c"} << "End"
        << QList<int>{1, 2, 3} << QStringList{} << 0;
}

// Each page sequence under the model tester, with the view's anchors (persistent indices on
// every held row) checked after each step: a held row keeps its identity, hears dataChanged
// only when its values changed, and the rows never reset.
void TestPagedListModel::pageSequences()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    QFETCH(QString, footer);
    QFETCH(QList<int>, asked);
    QFETCH(QStringList, changed);
    QFETCH(int, refreshFailures);
    ManualScheduler clock;
    PageServer server;
    Feed feed([](const Entry &entry) { return entry.id; },
              {{"entryId", [](const Entry &entry) { return QVariant(entry.id); }},
               {"title", [](const Entry &entry) { return QVariant(entry.title); }}},
              server.loader());
    QAbstractItemModelTester tester(&feed, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ModelMirror mirror(&feed);
    QStringList heard;
    QObject::connect(&feed, &QAbstractItemModel::dataChanged, [&](const QModelIndex &first, const QModelIndex &last) {
        for (int row = first.row(); row <= last.row(); ++row)
            heard.append(feed.items().at(row).id);
    });
    QSignalSpy refreshFailed(&feed, &PagedListModelBase::refreshFailed);

    feed.refresh();
    for (const QString &step : std::as_const(steps)) {
        const Anchors anchors(feed);
        const QString action = step.section(QLatin1Char(':'), 0, 0);
        const QString rest = step.section(QLatin1Char(':'), 1).trimmed();
        if (action == "refresh") {
            feed.refresh();
        } else if (action == "retry") {
            feed.retry();
        } else if (action == "prepend") {
            feed.prependPage(entries(rest.split(' ', Qt::SkipEmptyParts)));
        } else {
            const int page = action.toInt();
            QVERIFY2(server.isOpen(page), qPrintable(step));
            QVERIFY(server.answer(page, replyOf(rest)));
        }
        QVERIFY2(anchors.fault().isEmpty(), qPrintable(step + ": " + anchors.fault()));
        QCOMPARE(mirror.rows(), mirror.modelRows());
        feed.fetchMore(QModelIndex());
    }

    QCOMPARE(idsOf(feed), expected);
    QCOMPARE(footerName(feed.footer()), footer);
    QCOMPARE(feed.failure().isEmpty(), footer != "Failed");
    QCOMPARE(server.asked, asked);
    heard.sort();
    QCOMPARE(heard, changed);
    QCOMPARE(mirror.resets, 0);
    QCOMPARE(int(refreshFailed.size()), refreshFailures);
    // A next page asks after the last row held.
    for (int i = 0; i < server.asked.size(); ++i)
        QCOMPARE(server.lastHeld.at(i).isEmpty(), server.asked.at(i) == 1);
}

void TestPagedListModel::anotherFeedDropsTheRowsAndThePageOnItsWay()
{
    ManualScheduler clock;
    PageServer first;
    PageServer second;
    auto feed = std::make_unique<Feed>([](const Entry &entry) { return entry.id; },
                                       QList<Feed::Role>{{"entryId", [](const Entry &entry) { return QVariant(entry.id); }}},
                                       first.loader());
    feed->refresh();
    first.answer(1, {entries({"a", "b"}), false, std::nullopt});
    feed->fetchMore(QModelIndex());
    QVERIFY(first.isOpen(2));

    feed->setLoader(second.loader());
    QCOMPARE(feed->rowCount(), 0);
    QCOMPARE(feed->footer(), PagedListModelBase::Footer::Idle);
    first.answer(2, {entries({"c"}), false, std::nullopt});
    QCOMPARE(feed->rowCount(), 0);

    feed->refresh();
    QVERIFY(second.isOpen(1));
    second.answer(1, {entries({"x"}), true, std::nullopt});
    QCOMPARE(idsOf(*feed), QStringList{"x"});
    QCOMPARE(feed->footer(), PagedListModelBase::Footer::End);

    // A page that lands after the model is gone is dropped.
    feed->refresh();
    feed.reset();
    QVERIFY(second.answer(1, {entries({"y"}), true, std::nullopt}));
}

void TestPagedListModel::aSwitchedFeedReplacesTheRowsWhenItsFirstPageLands_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("footer");

    // Feeds A, B, C each have their own server. "A1: ids" answers feed A's page 1 ("| last",
    // "fail" as above); "switch B" switches the model to feed B; "= ids" checks the rows shown.
    QTest::newRow("the rows stay until the new first page, then change only where they differ")
        << QStringList{"A1: a b c", "fetch", "switch B", "= a b c", "A2: d", "= a b c", "B1: c b! x | last", "= c b x"}
        << "End";
    QTest::newRow("a newer feed overtakes one whose first page is on its way")
        << QStringList{"A1: a b | last", "switch B", "switch C", "B1: b y | last", "= a b", "C1: z", "= z"} << "Idle";
    QTest::newRow("a failed first page drops the other feed's rows; retry loads the new one")
        << QStringList{"A1: a b | last", "switch B", "B1: fail", "= ", "retry", "B1: x | last", "= x"} << "End";
    QTest::newRow("the new feed pages on after its first page")
        << QStringList{"A1: a | last", "switch B", "B1: a b", "fetch", "B2: c | last", "= a b c"} << "End";
}

// Under the model tester and a mirror of the signals: a held row keeps its identity across
// the switch, the rows never reset, and pages of a feed switched away from never land.
void TestPagedListModel::aSwitchedFeedReplacesTheRowsWhenItsFirstPageLands()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, footer);
    ManualScheduler clock;
    std::map<QString, std::unique_ptr<PageServer>> servers;
    for (const char *name : {"A", "B", "C"})
        servers[name] = std::make_unique<PageServer>();
    Feed feed([](const Entry &entry) { return entry.id; },
              {{"entryId", [](const Entry &entry) { return QVariant(entry.id); }},
               {"title", [](const Entry &entry) { return QVariant(entry.title); }}},
              servers["A"]->loader());
    QAbstractItemModelTester tester(&feed, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ModelMirror mirror(&feed);

    feed.refresh();
    for (const QString &step : std::as_const(steps)) {
        const Anchors anchors(feed);
        const QString action = step.section(QLatin1Char(':'), 0, 0);
        const QString rest = step.section(QLatin1Char(':'), 1).trimmed();
        if (step.startsWith("switch ")) {
            feed.switchLoader(servers[step.section(' ', 1)]->loader());
        } else if (step == "fetch") {
            feed.fetchMore(QModelIndex());
        } else if (step == "retry") {
            feed.retry();
        } else if (step.startsWith("=")) {
            QCOMPARE(idsOf(feed), step.mid(1).split(' ', Qt::SkipEmptyParts));
        } else {
            PageServer &server = *servers[action.left(1)];
            const int page = action.mid(1).toInt();
            QVERIFY2(server.isOpen(page), qPrintable(step));
            QVERIFY(server.answer(page, replyOf(rest)));
        }
        QVERIFY2(anchors.fault().isEmpty(), qPrintable(step + ": " + anchors.fault()));
        QCOMPARE(mirror.rows(), mirror.modelRows());
    }
    QCOMPARE(footerName(feed.footer()), footer);
    QCOMPARE(mirror.resets, 0);
}

// The rows a view shows stay where they are on the screen when a page lands above them.
void TestPagedListModel::aListViewKeepsItsRowWhenAPageLandsAbove()
{
    ManualScheduler clock;
    Feed feed([](const Entry &entry) { return entry.id; },
              {{"title", [](const Entry &entry) { return QVariant(entry.title); }}});
    QStringList ids;
    for (int i = 0; i < 40; ++i)
        ids.append(QString("r%1").arg(i));
    feed.appendPage(entries(ids));

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\n"
                      "ListView {\n"
                      "    width: 200; height: 200\n"
                      "    delegate: Text { required property string title; width: 200; height: 20; text: title }\n"
                      "}\n",
                      QUrl());
    std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem *>(
        component.createWithInitialProperties({{"model", QVariant::fromValue<QObject *>(&feed)}})));
    QVERIFY2(view, qPrintable(component.errorString()));
    QQuickWindow window;
    window.resize(200, 200);
    view->setParentItem(window.contentItem());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const auto shownAt = [&view](qreal y) {
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(view.get(), "itemAt", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(qreal, 10),
                                  Q_ARG(qreal, y + view->property("contentY").toReal()));
        return item ? item->property("text").toString() : QString();
    };
    view->setProperty("contentY", 5 * 20 + 7);
    QTRY_COMPARE(shownAt(0), QString("entry r5"));

    feed.prependPage(entries({"n1", "n2", "n3"}));
    QCoreApplication::processEvents();
    QTRY_COMPARE(shownAt(0), QString("entry r5"));
    QCOMPARE(shownAt(100), QString("entry r10"));
}

// A feed whose source restarts on its first page (the wallet's ledger): a refresh's page is
// the whole list, paging goes on from page 2, a next page still on its way is dropped, and a
// failed refresh keeps the rows.
void TestPagedListModel::aRestartingRefreshTakesThePlaceOfEveryRow()
{
    ManualScheduler clock;
    PageServer server;
    Feed feed([](const Entry &entry) { return entry.id; },
              {{"entryId", [](const Entry &entry) { return QVariant(entry.id); }}}, server.loader());
    QAbstractItemModelTester tester(&feed, QAbstractItemModelTester::FailureReportingMode::Fatal);
    feed.setRefreshRestarts(true);
    feed.refresh();
    QVERIFY(server.answer(1, replyOf("a b c")));
    feed.fetchMore(QModelIndex());
    QVERIFY(server.answer(2, replyOf("d e f")));
    feed.fetchMore(QModelIndex());
    QVERIFY(server.isOpen(3));

    feed.refresh();
    QVERIFY(server.answer(1, replyOf("x a")));
    QCOMPARE(idsOf(feed), (QStringList{"x", "a"}));
    QCOMPARE(feed.loadedPages(), 1);
    QCOMPARE(footerName(feed.footer()), QStringLiteral("Idle"));
    QVERIFY(server.answer(3, replyOf("g h")));
    QCOMPARE(idsOf(feed), (QStringList{"x", "a"}));
    feed.fetchMore(QModelIndex());
    QCOMPARE(server.asked.constLast(), 2);
    QVERIFY(server.answer(2, replyOf("b c | last")));
    QCOMPARE(idsOf(feed), (QStringList{"x", "a", "b", "c"}));
    QCOMPARE(footerName(feed.footer()), QStringLiteral("End"));

    feed.refresh();
    QVERIFY(server.answer(1, replyOf("fail")));
    QCOMPARE(idsOf(feed), (QStringList{"x", "a", "b", "c"}));
}

QTEST_MAIN(TestPagedListModel)
#include "tst_paged_list_model.moc"
