/*
 * Checks a holder that loads one value asynchronously and shares the result with whoever awaits
 * it. Except where the value is ready from the start, a test gives the holder a fake fetch that
 * takes 100 ms of virtual time and counts its starts, begins some awaits, then advances the manual
 * clock to let the fetch finish. From there it compares the awaited results, the holder's state,
 * the number of fetches and the number of state changes.
 */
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
    void failedFetchHoldsItsErrorUntilARetry();
};

namespace {

// A fetch that answers `value` 100 ms after it starts, counting its starts.
FetchedValue<QString>::Fetch slowFetch(ManualScheduler &clock, int &starts, QString value)
{
    // Clock and counter are held by reference and must outlive the holder. This outer lambda is no
    // coroutine itself, so a start is counted as soon as it is called.
    return [&clock, &starts, value]() -> QCoro::Task<QString> {
        ++starts;
        // Everything the coroutine needs comes in as a parameter, because parameters are copied
        // into its frame. Captures would live in the lambda object, which is gone by the time the
        // sleep ends.
        return [](ManualScheduler *scheduler, QString result) -> QCoro::Task<QString> {
            co_await sleepFor(*scheduler, 100ms);
            co_return result;
        }(&clock, value);
    };
}

// A fetch that fails while `failing` holds (100 ms after it starts), else gives `value`.
FetchedValue<QList<int>>::FallibleFetch flakyFetch(ManualScheduler &clock, int &starts, const bool &failing)
{
    return [&clock, &starts, &failing]() -> QCoro::Task<Fetched<QList<int>>> {
        ++starts;
        // The flag is read when the fetch starts and passed by value, so flipping it during the
        // 100 ms does not alter a fetch under way.
        return [](ManualScheduler *scheduler, bool fail) -> QCoro::Task<Fetched<QList<int>>> {
            co_await sleepFor(*scheduler, 100ms);
            if (fail)
                co_return Fetched<QList<int>>::failure(QStringLiteral("网络连接失败，请检查网络设置"));
            co_return Fetched<QList<int>>::success({7});
        }(&clock, failing);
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
    // The second await joins the fetch already running.
    QCOMPARE(starts, 1);
    clock.advance(100ms);
    QCOMPARE(first->value(), QStringLiteral("v1"));
    QCOMPARE(second->value(), QStringLiteral("v1"));
    QCOMPARE(holder.state(), std::optional<QString>(QStringLiteral("v1")));
    QCOMPARE(changes.size(), 1);
    // Once there, the value is answered without fetching.
    const auto later = started(holder.value());
    // The clock has not moved since this await began, so the answer came at once.
    QCOMPARE(later->value(), QStringLiteral("v1"));
    QCOMPARE(starts, 1);
}

void TestFetchedValue::readyValueFetchesNothing()
{
    // No fetch and no clock are involved; the holder has its value from the start.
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
    // Gives up the test's own reference while the fetch is still asleep, so the waiter has to be
    // answered after the holder was disposed and let go.
    holder.reset();
    clock.advance(100ms);
    QCOMPARE(waiting->value(), QStringLiteral("v2"));
}

void TestFetchedValue::failedFetchHoldsItsErrorUntilARetry()
{
    ManualScheduler clock;
    int starts = 0;
    bool failing = true;
    FetchedValue<QList<int>> holder(flakyFetch(clock, starts, failing));
    QSignalSpy changes(&holder, &NotifierBase::stateChanged);
    const auto awaited = started(holder.result());
    QVERIFY(holder.isLoading() && !holder.isFailed());
    clock.advance(100ms);

    // Failed: neither loading nor a value (not even an empty one), with the error.
    QVERIFY(!holder.isLoading());
    QVERIFY(holder.isFailed());
    // No value at all, which differs from a successful fetch that found an empty list.
    QCOMPARE(holder.state(), std::nullopt);
    QCOMPARE(holder.error(), QStringLiteral("网络连接失败，请检查网络设置"));
    QCOMPARE(changes.size(), 1);
    // The first part says that the await has finished, the second that it finished with a failure.
    QVERIFY(awaited->has_value() && (*awaited)->failed());
    QCOMPARE((*awaited)->error, holder.error());
    // Awaiting it again answers the failure without fetching; the plain value reads as none.
    const auto again = started(holder.result());
    const auto value = started(holder.value());
    QVERIFY(again->has_value() && (*again)->failed());
    // value() has no way to report an error, so a failed load reads as an empty list here.
    QCOMPARE(value->value(), QList<int>());
    QCOMPARE(starts, 1);

    // A retry loads again, and this time gets the value.
    failing = false;
    // The flag has to be cleared before this call, since the fetch reads it on starting.
    holder.retry();
    QVERIFY(holder.isLoading() && !holder.isFailed());
    // The failure was the first change, the return to loading is the second.
    QCOMPARE(changes.size(), 2);
    const auto retried = started(holder.value());
    holder.retry(); // nothing while loading
    clock.advance(100ms);
    // Two starts in total: the failed fetch and one retry. The retry made while loading added
    // none.
    QCOMPARE(starts, 2);
    QCOMPARE(holder.state(), std::optional<QList<int>>(QList<int>{7}));
    QVERIFY(!holder.isFailed() && holder.error().isEmpty());
    QCOMPARE(retried->value(), QList<int>{7});
    // Failure, loading again, value: one change for each.
    QCOMPARE(changes.size(), 3);
    holder.retry(); // nothing once it has its value
    QCOMPARE(starts, 2);
}

QTEST_GUILESS_MAIN(TestFetchedValue)
#include "tst_fetched_value.moc"
