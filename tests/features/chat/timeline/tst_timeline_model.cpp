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
        QCOMPARE(f.model->rowCount(), 2);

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
        QCOMPARE(f.model->rowCount(), 41);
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
        const auto divider = [&](int row) { return rowField(model, row, "dividerText").toString(); };
        QCOMPARE(divider(0), "今天");
        QCOMPARE(divider(1), "昨天");
        const QList<QVariant> before{rowValue(model, 0), rowValue(model, 1)};

        base.clock.advance(1min + 59s);
        QCOMPARE(changes.size(), 0);
        base.clock.advance(1s);
        QCOMPARE(model.today(), QDate(2026, 3, 10));
        QCOMPARE(divider(0), "昨天");
        QCOMPARE(divider(1), "3月8日");
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().at(2).value<QList<int>>(), QList<int>{rowRole});
        for (int row : {0, 1})
            QCOMPARE(differingFields(before.at(row), rowValue(model, row)), QStringList{"dividerText"});

        base.clock.advance(24h);
        QCOMPARE(divider(0), "3月9日");
    }
};

QTEST_GUILESS_MAIN(TimelineModelTest)
#include "tst_timeline_model.moc"
