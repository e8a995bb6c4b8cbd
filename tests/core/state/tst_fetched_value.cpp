#include <QtTest>

#include "core/state/fetched_value.h"
#include "support/manual_scheduler.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

class TestFetchedValue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fetchesOnceAndAwaitersJoinIt();
    void readyValueFetchesNothing();
    void disposedHolderKeepsItsStateButAnswersItsAwaiters();
};

namespace {

// A fetch that answers `value` 100 ms after it starts, counting its starts.
FetchedValue<QString>::Fetch slowFetch(ManualScheduler &clock, int &starts, QString value)
{
    return [&clock, &starts, value]() -> QCoro::Task<QString> {
        ++starts;
        return [](ManualScheduler *scheduler, QString result) -> QCoro::Task<QString> {
            co_await sleepFor(*scheduler, 100ms);
            co_return result;
        }(&clock, value);
    };
}

} // namespace

void TestFetchedValue::fetchesOnceAndAwaitersJoinIt()
{
    ManualScheduler clock;
    int starts = 0;
    FetchedValue<QString> holder(slowFetch(clock, starts, QString::fromUtf8("v1")));
    QSignalSpy changes(&holder, &NotifierBase::stateChanged);
    QVERIFY(holder.isLoading());
    const auto first = started(holder.value());
    const auto second = started(holder.value());
    QCOMPARE(starts, 1);
    clock.advance(100ms);
    QCOMPARE(first->value(), QStringLiteral("v1"));
    QCOMPARE(second->value(), QStringLiteral("v1"));
    QCOMPARE(holder.state(), std::optional<QString>(QStringLiteral("v1")));
    QCOMPARE(changes.size(), 1);
    // Once there, the value is answered without fetching.
    const auto later = started(holder.value());
    QCOMPARE(later->value(), QStringLiteral("v1"));
    QCOMPARE(starts, 1);
}

void TestFetchedValue::readyValueFetchesNothing()
{
    const auto holder = FetchedValue<QList<int>>::ready({1, 2});
    QVERIFY(!holder->isLoading());
    const auto value = started(holder->value());
    QCOMPARE(value->value(), (QList<int>{1, 2}));
}

void TestFetchedValue::disposedHolderKeepsItsStateButAnswersItsAwaiters()
{
    ManualScheduler clock;
    int starts = 0;
    auto holder = std::make_shared<FetchedValue<QString>>(slowFetch(clock, starts, QString::fromUtf8("v2")));
    const auto waiting = started(holder->value());
    holder->dispose();
    holder.reset();
    clock.advance(100ms);
    QCOMPARE(waiting->value(), QStringLiteral("v2"));
}

QTEST_GUILESS_MAIN(TestFetchedValue)
#include "tst_fetched_value.moc"
