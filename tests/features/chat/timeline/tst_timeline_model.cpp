#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <functional>

#include "features/chat/message_list_fixture.h"
#include "features/chat/providers/message_list_model.h"
#include "features/chat/timeline/timeline_items.h"
#include "features/chat/timeline/timeline_row_fields.h"
#include "support/model_mirror.h"
#include "support/zone_scope.h"

Q_DECLARE_METATYPE(QList<lanmere::MessageItem>)

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// A list of chat "c1" whose messages the test sets directly, and its timeline model checked
// by QAbstractItemModelTester, with spies on every change it signals. A view's copy of the
// rows tells which fields of a changed row's typed value each change touched.
struct ModelFixture : MessageListFixture
{
    explicit ModelFixture(QList<MessageItem> held)
    {
        list->setState(std::move(held));
        model = std::make_unique<MessageListModel>(*list);
        tester = std::make_unique<QAbstractItemModelTester>(model.get(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        inserts.emplace(model.get(), &QAbstractItemModel::rowsInserted);
        removals.emplace(model.get(), &QAbstractItemModel::rowsRemoved);
        resets.emplace(model.get(), &QAbstractItemModel::modelReset);
        changes.emplace(model.get(), &QAbstractItemModel::dataChanged);
        // Before the view's copy takes the change: it still holds the row as it was.
        QObject::connect(model.get(), &QAbstractItemModel::dataChanged, model.get(),
                         [this](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
                             fieldChanges.append(fieldsChanged(topLeft.row(), bottomRight.row(), roles));
                         });
        view.emplace(model.get());
    }

    // The fields of the typed row that the one dataChanged signal changed, by name.
    QStringList changedRoles(int signal = 0) const
    {
        // The spy may have been cleared since: its signals are the last ones recorded.
        return fieldChanges.at(fieldChanges.size() - changes->size() + signal);
    }
    int changedFirst(int signal = 0) const { return changes->at(signal).at(0).toModelIndex().row(); }
    int changedLast(int signal = 0) const { return changes->at(signal).at(1).toModelIndex().row(); }
    QVariant role(int row, const char *name) const { return rowField(*model, row, name); }

    // Every field that differs in any row of the range. A change signalled on a role other
    // than the row and its kind is named as such, so it shows in the comparison.
    QStringList fieldsChanged(int first, int last, const QList<int> &roles) const
    {
        const QHash<int, QByteArray> roleNames = model->roleNames();
        const int rowRole = roleNames.key("row");
        QStringList names;
        for (int role : roles) {
            if (role != rowRole && roleNames.value(role) != "kind")
                names.append(QStringLiteral("role ") + QString::fromUtf8(roleNames.value(role)));
        }
        if (!roles.contains(rowRole))
            return names;
        // The view's copy holds the roles in the order of their numbers.
        QList<int> sortedRoles = roleNames.keys();
        std::sort(sortedRoles.begin(), sortedRoles.end());
        const int rowColumn = int(sortedRoles.indexOf(rowRole));
        for (int row = first; row <= last; ++row) {
            for (const QString &name : differingFields(view->rows().at(row).at(rowColumn), rowValue(*model, row))) {
                if (!names.contains(name))
                    names.append(name);
            }
        }
        names.sort();
        return names;
    }

    void prepend(const MessageItem &item)
    {
        list->updateState([&item](QList<MessageItem> &items) { items.prepend(item); });
    }

    ZoneScope zone{"Asia/Shanghai"};
    std::unique_ptr<MessageListModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::optional<QSignalSpy> inserts;
    std::optional<QSignalSpy> removals;
    std::optional<QSignalSpy> resets;
    std::optional<QSignalSpy> changes;
    QList<QStringList> fieldChanges;
    std::optional<ModelMirror> view;
};

Timestamp minutesBefore(const Timestamp &time, int minutes)
{
    return time - std::chrono::minutes(minutes);
}

// A row as the tests name it: a message by its id, a divider by its kind (and day).
QString rowName(const QAbstractItemModel &model, int row)
{
    const TimelineRow typed = rowValue(model, row).value<TimelineRow>();
    switch (typed.kind) {
    case TimelineKind::DayDivider:
        return QStringLiteral("day ") + typed.date.toString(QStringLiteral("M-d"));
    case TimelineKind::UnreadDivider:
        return QStringLiteral("unread");
    default:
        return typed.messageId();
    }
}

QStringList rowNames(const QAbstractItemModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(rowName(model, row));
    return names;
}

// The rows each structural signal of the model names, as "+row" (inserted), "-row" (removed)
// and "~row" (moved), in the order signalled; and every row a dataChanged names.
struct RowEvents
{
    explicit RowEvents(QAbstractItemModel &model)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &context,
                         [this, &model](const QModelIndex &, int first, int last) {
                             for (int row = first; row <= last; ++row)
                                 structural.append(QStringLiteral("+") + rowName(model, row));
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, &context,
                         [this, &model](const QModelIndex &, int first, int last) {
                             for (int row = first; row <= last; ++row)
                                 structural.append(QStringLiteral("-") + rowName(model, row));
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeMoved, &context,
                         [this, &model](const QModelIndex &, int first, int last) {
                             for (int row = first; row <= last; ++row)
                                 structural.append(QStringLiteral("~") + rowName(model, row));
                         });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &context,
                         [this, &model](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                             for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                                 changed.append(rowName(model, row));
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &context, [this] { structural.append("reset"); });
    }

    QObject context;
    QStringList structural;
    QStringList changed;
};

} // namespace

class TimelineModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A new message is one insert; the message before it changes only where its run ends,
    // and only when the new one continues that run.
    void newMessageTouchesItsNeighbourOnly_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QStringList>("neighbourRoles");
        QTest::newRow("same sender") << "bob" << QStringList{"isLastInGroup"};
        QTest::newRow("other sender") << "carol" << QStringList{};
    }
    void newMessageTouchesItsNeighbourOnly()
    {
        QFETCH(QString, sender);
        QFETCH(QStringList, neighbourRoles);
        const Timestamp now = MessageListFixture::fixedNow();
        ModelFixture f({timelineItem("m2", "bob", minutesBefore(now, 2)), timelineItem("m1", "bob", minutesBefore(now, 3))});
        QCOMPARE(f.model->rowCount(), 3); // and the day's divider above them

        f.prepend(timelineItem("m3", sender.toUtf8().constData(), minutesBefore(now, 1)));
        QCOMPARE(f.inserts->size(), 0); // applied with the next pass
        f.clock.runDue();

        QCOMPARE(f.inserts->size(), 1);
        QCOMPARE(f.inserts->first().at(1).toInt(), 0);
        QCOMPARE(f.inserts->first().at(2).toInt(), 0);
        QCOMPARE(f.resets->size(), 0);
        if (neighbourRoles.isEmpty()) {
            QCOMPARE(f.changes->size(), 0);
        } else {
            QCOMPARE(f.changes->size(), 1);
            QCOMPARE(f.changedFirst(), 1);
            QCOMPARE(f.changedLast(), 1);
            QCOMPARE(f.changedRoles(), neighbourRoles);
            QCOMPARE(f.role(1, "isLastInGroup").toBool(), false);
        }
        QCOMPARE(f.role(0, "messageId").toString(), "m3");
    }

    // A reconnect's catch-up changes the list many times in one pass: the view gets one
    // insert of all of them.
    void catchUpIsOneDiff()
    {
        const Timestamp now = MessageListFixture::fixedNow();
        ModelFixture f({timelineItem("m0", "bob", minutesBefore(now, 100))});
        for (int i = 1; i <= 40; ++i)
            f.prepend(timelineItem(qPrintable(QStringLiteral("n%1").arg(i)), "bob", minutesBefore(now, 100 - i)));
        f.clock.runDue();
        QCOMPARE(f.model->rowCount(), 42); // and the day's divider
        QCOMPARE(f.inserts->size(), 1);
        QCOMPARE(f.inserts->first().at(2).toInt(), 39);
        QCOMPARE(f.changes->size(), 1); // the old message's run now goes on
        QCOMPARE(f.changedFirst(), 40);
        QCOMPARE(f.resets->size(), 0);
    }

    // An older page joins at the oldest end; the message that was oldest loses its divider
    // and its run start, nothing else changes.
    void olderPageTouchesTheFormerOldest()
    {
        const Timestamp now = MessageListFixture::fixedNow();
        ModelFixture f({timelineItem("m31", "bob", minutesBefore(now, 1))});
        QCOMPARE(f.role(0, "dividerText").toString(), "今天");
        QList<MessageItem> page;
        for (int i = 30; i >= 1; --i)
            page.append(timelineItem(qPrintable(QStringLiteral("m%1").arg(i)), "bob", minutesBefore(now, 32 - i)));
        f.list->updateState([&page](QList<MessageItem> &items) { items.append(page); });
        f.clock.runDue();
        QCOMPARE(f.inserts->size(), 1);
        QCOMPARE(f.inserts->first().at(1).toInt(), 1);
        QCOMPARE(f.inserts->first().at(2).toInt(), 30);
        QCOMPARE(f.changes->size(), 1);
        QCOMPARE(f.changedFirst(), 0);
        QCOMPARE(f.changedRoles(), QStringList({"dividerText", "isFirstInGroup"}));
        QCOMPARE(f.role(30, "dividerText").toString(), "今天");
    }

    // A message changed in place (delivered, then read) changes its own row's status and the
    // mark its bubble draws, nothing else; the values kept from before are not reused for it.
    void messageChangedInPlace()
    {
        const Timestamp now = MessageListFixture::fixedNow();
        MessageItem own = timelineItem("m2", "alice", minutesBefore(now, 1), true);
        ModelFixture f({own, timelineItem("m1", "bob", minutesBefore(now, 2))});
        const StatusIcon sentMark = f.role(0, "statusIcon").value<StatusIcon>();
        f.list->updateState([](QList<MessageItem> &items) { items.first().status = MessageStatus::Read; });
        f.clock.runDue();
        QCOMPARE(f.changes->size(), 1);
        QCOMPARE(f.changedFirst(), 0);
        QCOMPARE(f.changedLast(), 0);
        QCOMPARE(f.changedRoles(), QStringList({"status", "statusIcon"}));
        QVERIFY(f.role(0, "statusIcon").value<StatusIcon>() != sentMark);
        QCOMPARE(f.role(0, "status").toString(), "read");
    }

    // The server's reply to an own picture being sent (the local file becomes the server's
    // URL, the status sent) changes that row's picture and mark only; the picture is no
    // longer read from the disk.
    void sentPictureChangesItsOwnRow()
    {
        const Timestamp now = MessageListFixture::fixedNow();
        MessageItem own = timelineItem("m2", "alice", minutesBefore(now, 1), true);
        own.type = MessageItemType::Image;
        own.status = MessageStatus::Sending;
        own.mediaUrl = QStringLiteral("/home/alice/Pictures/cat.png");
        ModelFixture f({own, timelineItem("m1", "bob", minutesBefore(now, 2))});
        QVERIFY(f.role(0, "image").value<ImageBubble>().isLocal);
        f.list->updateState([](QList<MessageItem> &items) {
            items.first().mediaUrl = QStringLiteral("/uploads/cat.png");
            items.first().status = MessageStatus::Sent;
        });
        f.clock.runDue();
        QCOMPARE(f.changes->size(), 1);
        QCOMPARE(f.changedFirst(), 0);
        QCOMPARE(f.changedLast(), 0);
        QCOMPARE(f.changedRoles(), QStringList({"image", "status", "statusIcon"}));
        const ImageBubble sent = f.role(0, "image").value<ImageBubble>();
        QVERIFY(!sent.isLocal);
        QVERIFY(sent.viewerReference.endsWith(QStringLiteral("/uploads/cat.png")));
        QCOMPARE(f.inserts->size() + f.removals->size() + f.resets->size(), 0);
    }

    // The conversation's inputs change only the roles that follow from them.
    void inputsChangeOnlyTheirRoles()
    {
        const Timestamp now = MessageListFixture::fixedNow();
        ModelFixture f({timelineItem("m3", "carol", minutesBefore(now, 1)), timelineItem("m2", "bob", minutesBefore(now, 2)),
                        timelineItem("m1", "bob", minutesBefore(now, 3))});

        TimelineInputs inputs = f.model->inputs();
        inputs.highlightedMessageId = heap("m2");
        f.model->setInputs(inputs);
        f.clock.runDue();
        QCOMPARE(f.changes->size(), 1);
        QCOMPARE(f.changedFirst(), 1);
        QCOMPARE(f.changedLast(), 1);
        QCOMPARE(f.changedRoles(), QStringList{"isHighlighted"});

        f.changes->clear();
        inputs.contactNames.insert(heap("bob"), heap("Bobby"));
        f.model->setInputs(inputs);
        f.clock.runDue();
        QCOMPARE(f.changes->size(), 1);
        QCOMPARE(f.changedFirst(), 1);
        QCOMPARE(f.changedLast(), 2);
        QCOMPARE(f.changedRoles(), QStringList{"senderName"});
        QCOMPARE(f.role(2, "senderName").toString(), "Bobby");

        f.changes->clear();
        inputs.selectionMode = true;
        inputs.selectedMessageIds = {heap("m1")};
        f.model->setInputs(inputs);
        f.model->setInputs(inputs); // the same again is nothing
        f.clock.runDue();
        // One run of changed rows: the mode on each, the mark on m1's alone.
        QCOMPARE(f.changes->size(), 1);
        QCOMPARE(f.changedFirst(), 0);
        QCOMPARE(f.changedLast(), 2);
        QCOMPARE(f.changedRoles(), QStringList({"isSelected", "selectionMode"}));
        for (int row = 0; row < 3; ++row) {
            QVERIFY(f.role(row, "selectionMode").toBool());
            QCOMPARE(f.role(row, "isSelected").toBool(), row == 2);
        }
        QCOMPARE(f.inserts->size(), 0);
        QCOMPARE(f.removals->size(), 0);
    }

    // However a change is applied (one short run derived on its own, or every row again when
    // the change is wide, reorders a lot or comes with new inputs), a view that follows the
    // signals ends up with what a model built afresh holds.
    void updatesMatchAFreshModel()
    {
        const Timestamp now = MessageListFixture::fixedNow();
        QList<MessageItem> held;
        for (int i = 100; i >= 1; --i)
            held.append(timelineItem(qPrintable(QStringLiteral("m%1").arg(i)), i % 7 < 4 ? "bob" : "carol",
                                     minutesBefore(now, 2000 - i * (i % 5 == 0 ? 7 : 2))));
        ModelFixture f(held);
        ModelMirror view(f.model.get());
        const auto check = [&f, &view](const char *step) {
            f.clock.runDue();
            MessageListModel fresh(*f.list);
            fresh.setInputs(f.model->inputs());
            fresh.rebuildNow();
            QVERIFY2(view.rows() == ModelMirror(&fresh).modelRows(), step);
            QVERIFY2(view.rows() == view.modelRows(), step);
        };
        const auto update = [&f](const std::function<void(QList<MessageItem> &)> &change) { f.list->updateState(change); };

        update([&](QList<MessageItem> &items) { items.prepend(timelineItem("n1", "carol", minutesBefore(now, 1))); });
        check("a new message");
        update([&](QList<MessageItem> &items) { items.prepend(timelineItem("n2", "carol", minutesBefore(now, 0))); });
        check("a new message going on with the run");
        update([&](QList<MessageItem> &items) {
            for (int i = 0; i < 30; ++i)
                items.append(timelineItem(qPrintable(QStringLiteral("o%1").arg(i)), "bob", minutesBefore(now, 3000 + i)));
        });
        check("an older page");
        update([](QList<MessageItem> &items) { items[50].content = QString::fromUtf8("edited"); });
        check("an edit in the middle");
        update([](QList<MessageItem> &items) { items[51].isDeleted = true; });
        check("a recall in the middle");
        update([](QList<MessageItem> &items) { items.removeAt(60); });
        check("a removal in the middle");
        update([&](QList<MessageItem> &items) { items.insert(40, timelineItem("late", "dave", items[40].createdAt)); });
        check("a late message in the middle");
        update([](QList<MessageItem> &items) {
            items[0].status = MessageStatus::Read;
            items.last().content = QString::fromUtf8("edited too");
        });
        check("changes at both ends");
        update([](QList<MessageItem> &items) { std::reverse(items.begin(), items.end()); });
        check("everything reordered");
        TimelineInputs inputs = f.model->inputs();
        inputs.chatType = ChatType::Group;
        inputs.highlightedMessageId = heap("m40");
        f.model->setInputs(inputs);
        update([&](QList<MessageItem> &items) { items.prepend(timelineItem("n3", "bob", now)); });
        check("new inputs with a new message");
        update([](QList<MessageItem> &items) { items.clear(); });
        check("every message gone");
    }

    // The dividers are rows of their own, keyed by their day (the unread one by itself): a
    // change inserts, removes or moves only the divider rows that come, go or move, never
    // touches a divider row whose text stays, and a view that follows the signals holds what
    // a model built afresh holds.
    void dividerRowsChangeOnlyWhereDividersDo_data()
    {
        ZoneScope zone("Asia/Shanghai");
        QTest::addColumn<QList<MessageItem>>("added");
        QTest::addColumn<bool>("older");
        QTest::addColumn<QString>("unreadBefore");
        QTest::addColumn<QString>("unreadAfter");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("events");
        const QString none;
        const QStringList held{"m2", "m1", "day 3-1", "m0", "day 2-28"};
        QTest::newRow("nothing changes") << QList<MessageItem>{} << false << none << none << held << QStringList{};
        QTest::newRow("a new message of the newest day")
            << QList<MessageItem>{timelineItem("m3", "bob", localTime(2026, 3, 1, 16, 59))} << false << none << none
            << QStringList{"m3", "m2", "m1", "day 3-1", "m0", "day 2-28"} << QStringList{"+m3"};
        QTest::newRow("a new message opening a day")
            << QList<MessageItem>{timelineItem("m3", "bob", localTime(2026, 3, 2, 8))} << false << none << none
            << QStringList{"m3", "day 3-2", "m2", "m1", "day 3-1", "m0", "day 2-28"}
            << QStringList{"+m3", "+day 3-2"};
        QTest::newRow("an older page of the oldest day")
            << QList<MessageItem>{timelineItem("o1", "bob", localTime(2026, 2, 28, 9)),
                                  timelineItem("o2", "bob", localTime(2026, 2, 28, 8))}
            << true << none << none << QStringList{"m2", "m1", "day 3-1", "m0", "o1", "o2", "day 2-28"}
            << QStringList{"+o1", "+o2"};
        QTest::newRow("an older page of older days")
            << QList<MessageItem>{timelineItem("o1", "bob", localTime(2026, 2, 27, 9)),
                                  timelineItem("o2", "bob", localTime(2026, 2, 26, 9))}
            << true << none << none << held + QStringList{"o1", "day 2-27", "o2", "day 2-26"}
            << QStringList{"+o1", "+day 2-27", "+o2", "+day 2-26"};
        QTest::newRow("a read marker set") << QList<MessageItem>{} << false << none << "m2"
                                           << QStringList{"m2", "unread", "m1", "day 3-1", "m0", "day 2-28"}
                                           << QStringList{"+unread"};
        QTest::newRow("a read marker moving to a newer message")
            << QList<MessageItem>{} << false << "m1" << "m2"
            << QStringList{"m2", "unread", "m1", "day 3-1", "m0", "day 2-28"} << QStringList{"~unread"};
        QTest::newRow("a read marker moving across a day")
            << QList<MessageItem>{} << false << "m0" << "m1"
            << QStringList{"m2", "m1", "unread", "day 3-1", "m0", "day 2-28"} << QStringList{"~unread"};
        QTest::newRow("a read marker cleared") << QList<MessageItem>{} << false << "m0" << none << held
                                               << QStringList{"-unread"};
        QTest::newRow("a new message under a read marker")
            << QList<MessageItem>{timelineItem("m3", "bob", localTime(2026, 3, 1, 16, 59))} << false << "m2" << "m2"
            << QStringList{"m3", "m2", "unread", "m1", "day 3-1", "m0", "day 2-28"} << QStringList{"+m3"};
        QTest::newRow("an older page under a read marker on the oldest")
            << QList<MessageItem>{timelineItem("o1", "bob", localTime(2026, 2, 27, 9))} << true << "m0" << "m0"
            << QStringList{"m2", "m1", "day 3-1", "m0", "unread", "day 2-28", "o1", "day 2-27"}
            << QStringList{"+o1", "+day 2-27"};
    }
    void dividerRowsChangeOnlyWhereDividersDo()
    {
        QFETCH(QList<MessageItem>, added);
        QFETCH(bool, older);
        QFETCH(QString, unreadBefore);
        QFETCH(QString, unreadAfter);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, events);
        ZoneScope zone("Asia/Shanghai");
        ModelFixture f({timelineItem("m2", "bob", localTime(2026, 3, 1, 16, 58)),
                        timelineItem("m1", "carol", localTime(2026, 3, 1, 16, 50)),
                        timelineItem("m0", "bob", localTime(2026, 2, 28, 10))});
        TimelineInputs inputs = f.model->inputs();
        inputs.firstUnreadMessageId = unreadBefore;
        f.model->setInputs(inputs);
        f.clock.runDue();
        RowEvents seen(*f.model);

        inputs.firstUnreadMessageId = unreadAfter;
        f.model->setInputs(inputs);
        f.list->updateState([&](QList<MessageItem> &items) {
            if (older)
                items.append(added);
            else
                items = added + items;
        });
        f.clock.runDue();

        QCOMPARE(rowNames(*f.model), rows);
        QCOMPARE(seen.structural, events);
        for (const QString &changed : seen.changed)
            QVERIFY2(!changed.startsWith("day") && changed != "unread", qPrintable(changed));
        QVERIFY(f.view->rows() == f.view->modelRows());
        MessageListModel fresh(*f.list);
        fresh.setInputs(inputs);
        fresh.rebuildNow();
        QCOMPARE(rowNames(fresh), rows);
        QVERIFY(f.view->rows() == ModelMirror(&fresh).modelRows());
    }

    // What finds a message's row (the jump to a message, the jump to the first unread) lands
    // on the message, whatever dividers stand between it and the newest end; a sender's run
    // goes on across a divider row between two of its messages.
    void positionsSkipDividerRows()
    {
        ZoneScope zone("Asia/Shanghai");
        ModelFixture f({timelineItem("m4", "bob", localTime(2026, 3, 2, 0, 2)),
                        timelineItem("m3", "bob", localTime(2026, 3, 2, 0, 1)),
                        timelineItem("m2", "bob", localTime(2026, 3, 1, 23, 59)),
                        timelineItem("m1", "carol", localTime(2026, 3, 1, 23, 50))});
        TimelineInputs inputs = f.model->inputs();
        inputs.firstUnreadMessageId = heap("m4");
        f.model->setInputs(inputs);
        f.clock.runDue();
        QCOMPARE(rowNames(*f.model), QStringList({"m4", "unread", "m3", "day 3-2", "m2", "m1", "day 3-1"}));

        for (const char *id : {"m4", "m3", "m2", "m1"}) {
            const int row = f.model->rowOf(heap(id));
            QCOMPARE(f.role(row, "messageId").toString(), id);
        }
        QCOMPARE(f.model->rowOf(heap("unread")), -1);
        // The first unread message's row, with its divider right above it in the view.
        const int firstUnread = f.model->rowOf(inputs.firstUnreadMessageId);
        QCOMPARE(firstUnread, 0);
        QCOMPARE(rowName(*f.model, firstUnread + 1), "unread");

        // Runs: m2 to m4 are one run across both dividers; m1 is its own.
        const auto runOf = [&f](const char *id) {
            const int row = f.model->rowOf(heap(id));
            QString run;
            if (f.role(row, "isFirstInGroup").toBool())
                run += QLatin1String("first");
            if (f.role(row, "isLastInGroup").toBool())
                run += QLatin1String("last");
            return run;
        };
        QCOMPARE(runOf("m4"), "last");
        QCOMPARE(runOf("m3"), "");
        QCOMPARE(runOf("m2"), "first");
        QCOMPARE(runOf("m1"), "firstlast");
    }

    // At local midnight the dividers follow the new day without any other change, and the
    // timer is set again for the next midnight.
    void dividersFollowMidnight()
    {
        ZoneScope zone("Asia/Shanghai");
        MessageListFixture base;
        base.clock.setNow(localTime(2026, 3, 9, 23, 58).toSchedulerTime());
        const Timestamp now = Timestamp::fromSchedulerTime(base.clock.now());
        base.list->setState({timelineItem("m2", "bob", minutesBefore(now, 1)), timelineItem("m1", "bob", localTime(2026, 3, 8, 9))});
        MessageListModel model(*base.list);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        const int rowRole = model.roleNames().key("row");
        const auto divider = [&](const char *messageId) {
            return rowField(model, model.rowOf(heap(messageId)), "dividerText").toString();
        };
        QCOMPARE(divider("m2"), "今天");
        QCOMPARE(divider("m1"), "昨天");
        // Each message and the divider row above it.
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(rowField(model, 1, "dividerText").toString(), "今天");
        QCOMPARE(rowField(model, 3, "dividerText").toString(), "昨天");
        const QList<QVariant> before{rowValue(model, 0), rowValue(model, 1), rowValue(model, 2), rowValue(model, 3)};

        base.clock.advance(1min + 59s);
        QCOMPARE(changes.size(), 0);
        base.clock.advance(1s);
        QCOMPARE(model.today(), QDate(2026, 3, 10));
        QCOMPARE(divider("m2"), "昨天");
        QCOMPARE(divider("m1"), "3月8日");
        QCOMPARE(rowField(model, 1, "dividerText").toString(), "昨天");
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().at(2).value<QList<int>>(), QList<int>{rowRole});
        for (int row = 0; row < 4; ++row)
            QCOMPARE(differingFields(before.at(row), rowValue(model, row)), QStringList{"dividerText"});

        base.clock.advance(24h);
        QCOMPARE(divider("m2"), "3月9日");
    }
};

QTEST_GUILESS_MAIN(TimelineModelTest)
#include "tst_timeline_model.moc"
