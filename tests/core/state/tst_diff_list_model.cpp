/*
 * Checks that a keyed list model ends up holding exactly the rows it is given and announces the
 * change to its views in few, narrow signals. A test typically loads rows into a RowModel, applies
 * a change, and compares the outcome with a list it built itself: the model's own items, and a
 * mirror attached to the model that also counts moves and resets. Where signals are counted by a
 * spy or a handler, these are attached after the first load, so that load stays out of the counts.
 * Scheduled updates land when the test runs its manual clock.
 */
#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include "core/state/diff_list_model.h"
#include "support/manual_scheduler.h"
#include "support/model_mirror.h"

using lanmere::DiffListModel;
using lanmere::DiffListModelBase;
using lanmere::testing::ManualScheduler;
using lanmere::testing::ModelMirror;

namespace {

// Equality covers the note as well, so comparing items() with a target list notices a lost note,
// which a comparison of role values cannot.
struct Row
{
    QString id;
    QString title;
    int unread = 0;
    bool pinned = false;
    QString note; // not shown: changing it alone must signal nothing
    bool operator==(const Row &) const = default;
};

// The order must match the role list in RowModel's constructor, because role() turns an index into
// a role number by adding it to FirstRole.
enum RoleIndex { IdRole, TitleRole, UnreadRole, PinnedRole, RoleCount };

class RowModel : public DiffListModel<Row>
{
public:
    // The first argument yields the key that identifies a row across updates, the second the named
    // roles in RoleIndex order. The note has no getter here, so a change to it alters no role
    // value.
    RowModel()
        : DiffListModel([](const Row &row) { return row.id; },
                        {{"rowId", [](const Row &row) { return QVariant(row.id); }},
                         {"title", [](const Row &row) { return QVariant(row.title); }},
                         {"unread", [](const Row &row) { return QVariant(row.unread); }},
                         {"pinned", [](const Row &row) { return QVariant(row.pinned); }}})
    {
    }
};

// UnreadRole, for example, becomes FirstRole + 2, the number views and dataChanged use.
int role(RoleIndex index)
{
    return DiffListModelBase::FirstRole + index;
}

// Same values in the same order as RowModel's getters; a role added there has to be added here
// too, or the comparisons with the mirror fail.
QVariantList valuesOf(const Row &row)
{
    return {row.id, row.title, row.unread, row.pinned};
}

// The shared mirror, and a row keeps its id: a changed id means a row landed in the wrong place.
struct Mirror : ModelMirror
{
    explicit Mirror(QAbstractItemModel *model) : ModelMirror(model)
    {
        // A failing QVERIFY inside the lambda leaves just the lambda and marks the test as failed;
        // the test function itself runs on.
        QObject::connect(model, &QAbstractItemModel::dataChanged,
                         [](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                             QVERIFY(!roles.contains(DiffListModelBase::FirstRole + IdRole));
                         });
    }
};

QList<QVariantList> expected(const QList<Row> &rows)
{
    QList<QVariantList> values;
    for (const Row &row : rows)
        values.append(valuesOf(row));
    return values;
}

// Ids run from "0" to count - 1, so in a fresh list a row's id equals its position.
QList<Row> numbered(int count)
{
    QList<Row> rows;
    for (int i = 0; i < count; ++i)
        rows.append({QString::number(i), QString("chat %1").arg(i), 0, false, {}});
    return rows;
}

// One random step of the kind a chat list sees: rows leave, arrive, move and change.
QList<Row> edit(QList<Row> rows, QRandomGenerator &random, int &nextId)
{
    // One call makes 1 to 6 edits, each working on the result of the one before.
    const int steps = 1 + random.bounded(6);
    for (int s = 0; s < steps; ++s) {
        const int size = int(rows.size());
        // Moves own two of the six cases, so they come up twice as often as each other kind of
        // edit.
        switch (random.bounded(6)) {
        case 0:
            if (size > 0) {
                const int at = random.bounded(size);
                // Takes 1 to 3 rows, cut off at the end of the list: with 10 rows and at = 9, just
                // one row goes.
                rows.remove(at, qMin(size - at, 1 + int(random.bounded(3))));
            }
            break;
        case 1: {
            // The extra position allows an insert behind the last row, and also into an empty
            // list, where at is 0.
            const int at = random.bounded(size + 1);
            const int count = 1 + random.bounded(4);
            // Each row goes in at the same position, so a batch ends up in reverse order of
            // creation. The size taken before the loop stays a valid bound for picking an existing
            // id, because the list just grows here. Fresh ids carry an "n" and a counter shared
            // between calls, so they collide neither with numbered() nor with earlier rounds.
            for (int i = 0; i < count; ++i) {
                // Now and then an id that is already present: duplicates must still map one to one.
                const QString id = (size > 0 && random.bounded(10) == 0) ? rows[random.bounded(size)].id
                                                                          : QString("n%1").arg(nextId++);
                rows.insert(at, {id, "new " + id, int(random.bounded(3)), false, {}});
            }
            break;
        }
        case 2:
        case 3:
            // Both positions may come out equal, which leaves the list as it was.
            if (size > 1)
                rows.move(random.bounded(size), random.bounded(size));
            break;
        case 4:
            if (size > 0) {
                // A reference, so the change lands in the list that is returned.
                Row &row = rows[random.bounded(size)];
                switch (random.bounded(4)) {
                case 0: row.title += "!"; break;
                case 1: row.unread += 1; break;
                case 2: row.pinned = !row.pinned; break;
                default: row.note += "n"; break;
                }
            }
            break;
        default:
            if (size > 0)
                rows.remove(random.bounded(size));
            break;
        }
    }
    return rows;
}

// Applies `target` as a change of the one range between the rows that stay equal at either
// end, the way a caller that knows where its list changed does.
void replaceChangedRange(RowModel &model, const QList<Row> &target)
{
    const QList<Row> &current = model.items();
    // Neither scan may run past the end of the shorter list.
    const qsizetype shorter = std::min(current.size(), target.size());
    qsizetype front = 0;
    while (front < shorter && current[front] == target[front])
        ++front;
    qsizetype back = 0;
    // Rows already counted at the front are off limits, or the two ends would overlap when rows
    // repeat. Going from two equal rows to three gives front = 2 and back = 0, hence one row
    // inserted at 2 rather than a negative count.
    while (back < shorter - front && current[current.size() - 1 - back] == target[target.size() - 1 - back])
        ++back;
    // What lies between the two ends is replaced. For equal lists this is an empty range at the
    // end, replaced by nothing.
    model.replaceRange(int(front), int(current.size() - front - back), target.mid(front, target.size() - front - back));
}

// Rows by id for the keyed operations: "c!" is the held row c with a new title.
QList<Row> given(const QStringList &notation)
{
    QList<Row> rows;
    for (const QString &entry : notation) {
        // "c!" gives id "c" with title "renamed c", plain "c" gives "chat c". Since the title
        // follows from the id, a held row given without the mark equals the one in the model.
        const bool changed = entry.endsWith(QLatin1Char('!'));
        const QString id = changed ? entry.chopped(1) : entry;
        rows.append({id, changed ? "renamed " + id : "chat " + id, 0, false, {}});
    }
    return rows;
}

QStringList idsOf(const QList<Row> &rows)
{
    QStringList ids;
    for (const Row &row : rows)
        ids.append(row.id);
    return ids;
}

} // namespace

class TestDiffListModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void randomEditsKeepTheModelExact();
    void dataChangedCarriesOnlyChangedRoles();
    void singleMovesStayMoves_data();
    void singleMovesStayMoves();
    void scheduledUpdatesCoalesceIntoOne();
    void largeReorderResets();
    void rangeChangeStaysInItsRange();
    void keyedOperationsTouchOnlyTheirRows_data();
    void keyedOperationsTouchOnlyTheirRows();
    void rolesReadingTheContextAreRefreshedByRow();
};

void TestDiffListModel::randomEditsKeepTheModelExact()
{
    ManualScheduler clock;
    RowModel model;
    // In Fatal mode a breach of the item model contract, such as a row count that disagrees with
    // the signals, aborts the run on the spot.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Attached while the model is still empty, so the mirror hears of the first load too.
    Mirror mirror(&model);
    // The fixed seed repeats the same edits on each run, so a round reported as diverged can be
    // reproduced.
    QRandomGenerator random(20260301);
    int nextId = 0;

    QList<Row> target = numbered(40);
    model.setItems(target);
    QCOMPARE(mirror.rows(), expected(target));

    for (int round = 0; round < 600; ++round) {
        target = edit(target, random, nextId);
        // Every few rounds through the batched path or as a change of one range, the rest
        // applied at once.
        if (round % 5 == 0) {
            model.scheduleUpdate(target);
            // The scheduled list is not in the model until the clock runs, so this has to come
            // before the comparisons below.
            clock.runDue();
        } else if (round % 5 == 1) {
            replaceChangedRange(model, target);
        } else {
            model.setItems(target);
        }
        // Compares whole rows including the note; the next check compares the role values as the
        // mirror has them.
        QCOMPARE(model.items(), target);
        QCOMPARE(mirror.rows(), expected(target));
        // A failed comparison above has already left the function. This catches failures recorded
        // inside the mirror's dataChanged handler, which could not end the test themselves.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QString("diverged at round %1").arg(round)));
    }
    // Edits this small must be expressible without a reset, and the count of moves proves that the
    // rounds did exercise moving. Checked before the list is emptied, so the way that is signalled
    // stays open.
    QCOMPARE(mirror.resets, 0);
    QVERIFY(mirror.moves > 0);

    // And back to nothing.
    model.setItems({});
    // An empty target must leave neither rows in the model nor values in the mirror.
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(mirror.rows(), expected({}));
}

void TestDiffListModel::dataChangedCarriesOnlyChangedRoles()
{
    ManualScheduler clock;
    RowModel model;
    QList<Row> rows = numbered(8);
    model.setItems(rows);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy structure(&model, &QAbstractItemModel::layoutChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    // Rows 2 to 6 are chosen so that each shows one rule: a single role, two neighbours with the
    // same role, a change to no role, and two roles at once.
    rows[2].title = "renamed";
    rows[3].unread = 5;
    rows[4].unread = 7;
    rows[5].note = "not a role";
    rows[6].unread = 1;
    rows[6].pinned = true;
    model.setItems(rows);

    // Five edited rows make three signals: row 2 alone, rows 3 and 4 merged because they are
    // adjacent and changed the same role, none for row 5, and row 6 alone.
    QCOMPARE(changed.size(), 3);
    auto check = [&](int signal, int first, int last, QList<int> roles) {
        const auto arguments = changed.at(signal);
        QCOMPARE(arguments.at(0).toModelIndex().row(), first);
        QCOMPARE(arguments.at(1).toModelIndex().row(), last);
        // The comparison depends on order, so the roles have to arrive in ascending order, as with
        // unread before pinned in the third signal.
        QCOMPARE(arguments.at(2).value<QList<int>>(), roles);
    };
    check(0, 2, 2, {role(TitleRole)});
    check(1, 3, 4, {role(UnreadRole)});
    check(2, 6, 6, {role(UnreadRole), role(PinnedRole)});
    // Nothing was added, removed or reordered, so no structural signal may appear.
    QCOMPARE(structure.size() + inserted.size() + removed.size() + moved.size() + reset.size(), 0);
    // The unshown field is still taken over.
    QCOMPARE(model.items().at(5).note, QString("not a role"));

    // Giving the model the list it already holds must stay silent.
    changed.clear();
    model.setItems(rows);
    QCOMPARE(changed.size(), 0);
}

void TestDiffListModel::singleMovesStayMoves_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // The columns are the row's position before and after the move, in a list of 2000 rows.
    QTest::newRow("a chat with a new message goes to the top") << 730 << 0;
    QTest::newRow("the first row goes to the end") << 0 << 1999;
    QTest::newRow("one step down") << 10 << 11;
}

void TestDiffListModel::singleMovesStayMoves()
{
    QFETCH(int, from);
    QFETCH(int, to);
    ManualScheduler clock;
    RowModel model;
    Mirror mirror(&model);
    QList<Row> rows = numbered(2000);
    model.setItems(rows);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    rows.move(from, to);
    // After the move, position `to` holds the moved row itself, so the model has to report a move
    // and a change for the same row.
    rows[to].unread = 1;
    model.setItems(rows);
    // One move, not a shift of all the rows in between: 730 to 0 displaces 730 other rows, which
    // must hear nothing.
    QCOMPARE(mirror.moves, 1);
    QCOMPARE(mirror.resets, 0);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(model.items(), rows);
}

void TestDiffListModel::scheduledUpdatesCoalesceIntoOne()
{
    ManualScheduler clock;
    RowModel model;
    QList<Row> rows = numbered(5);
    model.setItems(rows);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Forty lists are scheduled before the clock runs, each with a higher unread count on the
    // first row.
    for (int i = 1; i <= 40; ++i) {
        rows[0].unread = i;
        model.scheduleUpdate(rows);
    }
    QVERIFY(model.hasScheduledUpdate());
    // Scheduling alone must not touch the model, so it still has the count from the first load.
    QCOMPARE(model.items().at(0).unread, 0);
    clock.runDue();
    // One signal for forty requests, and the row then shows the last count, 40, without any value
    // in between.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(model.items(), rows);

    // A direct update is newer than a scheduled one, which is then dropped.
    QList<Row> older = rows;
    older[1].title = "stale";
    model.scheduleUpdate(older);
    rows[2].title = "fresh";
    model.setItems(rows);
    clock.runDue();
    // `rows` still has the original title at position 1, so a late arrival of the older list would
    // show up here as "stale".
    QCOMPARE(model.items(), rows);
}

void TestDiffListModel::largeReorderResets()
{
    ManualScheduler clock;
    RowModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Mirror mirror(&model);
    QList<Row> rows = numbered(1000);
    model.setItems(rows);
    // In a full reversal at most one row can keep its place, so 999 of the 1000 would have to move
    // one by one.
    std::reverse(rows.begin(), rows.end());
    model.setItems(rows);
    // Exactly one reset over both calls, which means that the first load into the empty model did
    // not reset either.
    QCOMPARE(mirror.resets, 1);
    QCOMPARE(mirror.moves, 0);
    QCOMPARE(mirror.rows(), expected(rows));

    rows.removeLast();
    // Dropping the last row would fit in a single removal, yet resetItems() must reset regardless.
    model.resetItems(rows);
    QCOMPARE(mirror.resets, 2);
    QCOMPARE(mirror.rows(), expected(rows));
}

// A range is changed by its own difference, however much it reorders: no reset, and no
// signal names a row outside it.
void TestDiffListModel::rangeChangeStaysInItsRange()
{
    ManualScheduler clock;
    RowModel model;
    QList<Row> rows = numbered(2000);
    model.setItems(rows);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Mirror mirror(&model);
    QList<int> touched;
    // The ends of a span are enough, since the test looks just at the smallest and largest row
    // named.
    const auto note = [&touched](int first, int last) {
        touched.append(first);
        touched.append(last);
    };
    QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                     [&note](const QModelIndex &, int first, int last) { note(first, last); });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                     [&note](const QModelIndex &, int first, int last) { note(first, last); });
    QObject::connect(&model, &QAbstractItemModel::rowsMoved,
                     [&note](const QModelIndex &, int first, int last, const QModelIndex &, int to) {
                         // For a move both the source span and the destination count. The
                         // destination is the row in front of which the moved rows land, so it can
                         // be one past the last row of the range.
                         note(first, last);
                         note(to, to);
                     });
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&note](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                         note(topLeft.row(), bottomRight.row());
                     });

    // Reverses rows 1000 to 1099, then mixes in a change, an insert and a removal. The removal
    // drops id "1000", last after the reversal, so the range keeps 100 rows and the rows behind it
    // their positions.
    QList<Row> range = rows.mid(1000, 100);
    std::reverse(range.begin(), range.end());
    range[50].unread = 3;
    range.insert(20, {"new", "new chat", 0, false, {}});
    range.removeLast();
    model.replaceRange(1000, 100, range);
    // The expected list is put together by hand, independent of the model's own work.
    rows.remove(1000, 100);
    for (int i = 0; i < range.size(); ++i)
        rows.insert(1000 + i, range[i]);

    QCOMPARE(model.items(), rows);
    QCOMPARE(mirror.rows(), expected(rows));
    QCOMPARE(mirror.resets, 0);
    // Shows that the reversal really went out as single moves, instead of the reset that a full
    // reversal through setItems() causes.
    QVERIFY(mirror.moves > 64);
    QVERIFY(!touched.isEmpty());
    QVERIFY(*std::min_element(touched.begin(), touched.end()) >= 1000);
    // 1100 is allowed although the range ends at 1099, because a move or an insert may name the
    // position just behind it.
    QVERIFY(*std::max_element(touched.begin(), touched.end()) <= 1100);
}

void TestDiffListModel::keyedOperationsTouchOnlyTheirRows_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("changed"); // rows that hear dataChanged, by id
    // Counts signals, not rows: two adjacent changed rows make one signal.
    QTest::addColumn<int>("changeSignals");
    QTest::addColumn<int>("inserts");
    QTest::addColumn<int>("removals");

    // The rows the model starts with, as loaded at the top of the test function.
    const QStringList held{"a", "b", "c", "d", "e"};
    QTest::newRow("upsert: a held row changes in place, a new one goes to the end")
        << "upsert" << QStringList{"c!", "x"} << QStringList{"a", "b", "c", "d", "e", "x"} << QStringList{"c"} << 1 << 1 << 0;
    QTest::newRow("upsert: a held row given unchanged signals nothing")
        << "upsert" << QStringList{"b", "d"} << held << QStringList{} << 0 << 0 << 0;
    // Given as c, b but expected as b, c, because the ids heard are sorted before they are
    // compared.
    QTest::newRow("upsert: adjacent changed rows share one signal")
        << "upsert" << QStringList{"c!", "b!"} << held << QStringList{"b", "c"} << 1 << 0 << 0;
    // b and c are neighbours and go in one removal, e in a second one.
    QTest::newRow("remove: one removal per run of rows, unknown ids ignored")
        << "remove" << QStringList{"b", "c", "e", "zz"} << QStringList{"a", "d"} << QStringList{} << 0 << 0 << 2;
    // f and g arrive in a single insert. The second f is dropped, d changes where it stands, and a
    // is given unchanged, so it stays silent.
    QTest::newRow("append a page: held copies change in place, an id given twice counts once")
        << "append" << QStringList{"f", "d!", "g", "f", "a"} << QStringList{"a", "b", "c", "d", "e", "f", "g"}
        << QStringList{"d"} << 1 << 1 << 0;
    QTest::newRow("append a page of held rows only: nothing inserted")
        << "append" << QStringList{"a", "e"} << held << QStringList{} << 0 << 0 << 0;
    QTest::newRow("prepend a page: one insert above the held rows")
        << "prepend" << QStringList{"y", "z", "a!"} << QStringList{"y", "z", "a", "b", "c", "d", "e"} << QStringList{"a"}
        << 1 << 1 << 0;
}

// Each keyed operation reaches the view as the smallest signals: the held rows it does not
// name hear nothing and keep their identity (a view's anchor on one of them stays valid).
void TestDiffListModel::keyedOperationsTouchOnlyTheirRows()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, items);
    // This local hides the helper expected(), which is why the mirror is compared with modelRows()
    // further down.
    QFETCH(QStringList, expected);
    QFETCH(QStringList, changed);
    QFETCH(int, changeSignals);
    QFETCH(int, inserts);
    QFETCH(int, removals);
    ManualScheduler clock;
    RowModel model;
    model.setItems(given({"a", "b", "c", "d", "e"}));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Mirror mirror(&model);
    // One persistent index per starting row; Qt moves these along with their rows and invalidates
    // them when the rows are removed.
    QList<QPersistentModelIndex> anchors;
    for (int row = 0; row < model.rowCount(); ++row)
        anchors.append(QPersistentModelIndex(model.index(row)));
    QStringList heard;
    int signalled = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&](const QModelIndex &first, const QModelIndex &last) {
        ++signalled;
        // Spreads a signal's span into ids. The items are read during the signal, so the model
        // must already hold the new rows when it emits.
        for (int row = first.row(); row <= last.row(); ++row)
            heard.append(model.items().at(row).id);
    });
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    const QList<Row> rows = given(items);
    // Stays -1 for upsert and remove, where no count is taken from the call.
    int added = -1;
    if (operation == "upsert")
        model.upsert(rows);
    else if (operation == "remove")
        model.removeIds(items);
    else if (operation == "append")
        added = model.appendPage(rows);
    else
        added = model.prependPage(rows);

    QCOMPARE(idsOf(model.items()), expected);
    QCOMPARE(mirror.rows(), mirror.modelRows());
    heard.sort();
    QCOMPARE(heard, changed);
    QCOMPARE(signalled, changeSignals);
    QCOMPARE(int(inserted.size()), inserts);
    QCOMPARE(int(removed.size()), removals);
    QCOMPARE(mirror.moves, 0);
    QCOMPARE(mirror.resets, 0);
    // The page calls return how many rows were really added: appending f, d!, g, f, a to five rows
    // leaves seven, so 2.
    if (added >= 0)
        QCOMPARE(added, int(expected.size()) - 5);
    // Anchor i belongs to the id 'a' + i. After removing b, c and e, the anchors of a and d remain
    // valid, and d's now points at row 1.
    for (int i = 0; i < anchors.size(); ++i) {
        const QString id = QString(QChar('a' + i));
        QCOMPARE(anchors[i].isValid(), expected.contains(id));
        if (anchors[i].isValid())
            QCOMPARE(model.items().at(anchors[i].row()).id, id);
    }
    // The kept values follow the rows: a changed row shows its new title.
    for (int row = 0; row < model.rowCount(); ++row)
        QCOMPARE(model.data(model.index(row), role(TitleRole)), QVariant(model.items().at(row).title));
}

// A role that reads something besides the item (a selection, a typing line) is computed again
// for the rows named, and only a row whose value changed hears of it.
void TestDiffListModel::rolesReadingTheContextAreRefreshedByRow()
{
    ManualScheduler clock;
    // Shared with the role getter and changed behind the model's back, so the model learns of a
    // change just through the refresh calls.
    auto marked = std::make_shared<QSet<QString>>();
    // The using declarations make the two refresh methods callable from the test.
    class MarkedModel : public DiffListModel<Row>
    {
    public:
        explicit MarkedModel(std::shared_ptr<QSet<QString>> marked)
            : DiffListModel([](const Row &row) { return row.id; },
                            {{"rowId", [](const Row &row) { return QVariant(row.id); }},
                             {"marked", [marked](const Row &row) { return QVariant(marked->contains(row.id)); }}})
        {
        }
        using DiffListModel::refreshRole;
        using DiffListModel::refreshRoleEverywhere;
    } model(marked);
    model.setItems(numbered(6));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Mirror mirror(&model);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    *marked = {"2", "3"};
    // The refresh takes the plain position in the role list, while the signal carries FirstRole +
    // 1. Row 5 is named too, but its value stays false, so just rows 2 and 3 are signalled, as one
    // span.
    model.refreshRole(1, {"2", "3", "5"});
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 2);
    QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 3);
    QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int>{DiffListModelBase::FirstRole + 1});

    // Every row computed again; only the ones that differ are signalled.
    *marked = {"3", "0"};
    changed.clear();
    model.refreshRoleEverywhere(1);
    // Going from {2, 3} to {3, 0} turns row 0 on and row 2 off, while row 3 stays on. The two
    // changed rows are not adjacent, so they need a signal each.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.at(1).at(0).toModelIndex().row(), 2);
    QCOMPARE(mirror.rows(), mirror.modelRows());
}

// Runs the tests with a core application, so no display is needed. The moc include after it is
// required because the class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestDiffListModel)
#include "tst_diff_list_model.moc"
