#include <QStringList>
#include <QtTest>

#include <memory>

#include "core/services/api/one_shot.h"
#include "core/utils/task_slots.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// Holds a slot from taking it until `done` comes, writing down when it got in and left.
QCoro::Task<> holder(TaskSlots *gate, QString name, std::shared_ptr<OneShot<bool>> done, QStringList *log)
{
    const TaskSlots::Held slot = co_await gate->take();
    log->append(name + QStringLiteral(" in"));
    co_await *done;
    log->append(name + QStringLiteral(" out"));
}

} // namespace

// At most so many holders at once; the others get in as slots are handed on, in the order
// they came.
class TestTaskSlots : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void waitersGetInInTheOrderTheyCame();
};

void TestTaskSlots::waitersGetInInTheOrderTheyCame()
{
    TaskSlots gate(2);
    QStringList log;
    QList<std::shared_ptr<OneShot<bool>>> done;
    QList<std::shared_ptr<std::optional<bool>>> ended;
    for (const QString name : {"a", "b", "c", "d"}) {
        done.append(OneShot<bool>::create());
        ended.append(started(holder(&gate, name, done.last(), &log)));
    }
    QCOMPARE(log, (QStringList{"a in", "b in"}));
    QCOMPARE(gate.freeCount(), 0);
    // The second to leave hands its slot to the first waiter, not to a later one.
    done[1]->complete(true);
    QCOMPARE(log, (QStringList{"a in", "b in", "b out", "c in"}));
    done[0]->complete(true);
    QCOMPARE(log.mid(4), (QStringList{"a out", "d in"}));
    QCOMPARE(gate.freeCount(), 0);
    done[3]->complete(true);
    done[2]->complete(true);
    QCOMPARE(log.mid(6), (QStringList{"d out", "c out"}));
    for (const auto &one : ended)
        QVERIFY(one->has_value());
    // Every slot came free again, and a new holder gets in at once.
    QCOMPARE(gate.freeCount(), 2);
    auto last = OneShot<bool>::create();
    const auto e = started(holder(&gate, QStringLiteral("e"), last, &log));
    QCOMPARE(log.constLast(), QStringLiteral("e in"));
    last->complete(true);
    QVERIFY(e->has_value());
}

QTEST_MAIN(TestTaskSlots)
#include "tst_task_slots.moc"
