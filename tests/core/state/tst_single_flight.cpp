/*
 * Checks that callers overlapping on one SingleFlight share a single run of the work, and that its
 * outcome, value or exception, reaches each of them. Time comes from a ManualScheduler, so a run
 * stays suspended in sleepFor until the test advances the clock. The collect helpers start at once
 * and their returned tasks are dropped; they write through pointers to the test's locals, which
 * must outlive the clock step that resumes them.
 */
#include <optional>
#include <stdexcept>

#include <QtTest>

#include "core/state/single_flight.h"
#include "support/manual_scheduler.h"

using namespace std::chrono_literals;
using lanmere::SingleFlight;
using lanmere::testing::ManualScheduler;

namespace {

template<typename T>
QCoro::Task<> collect(SingleFlight<T> *flight, typename SingleFlight<T>::Work work, std::optional<T> *out)
{
    *out = co_await flight->run(std::move(work));
}

QCoro::Task<> collectError(SingleFlight<void> *flight, SingleFlight<void>::Work work, QString *out)
{
    try {
        co_await flight->run(std::move(work));
        *out = "ok";
    } catch (const std::runtime_error &error) {
        *out = QString::fromUtf8(error.what());
    }
}

} // namespace

class TestSingleFlight : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void concurrentCallersShareOneRun();
    void ownerDestroyedMidRunStillAnswers();
    void failureReachesEveryCaller();
};

void TestSingleFlight::concurrentCallersShareOneRun()
{
    ManualScheduler clock;
    SingleFlight<int> flight;
    int runs = 0;
    auto work = [&]() -> QCoro::Task<int> {
        // Taken before the suspension, so the result names its run: 10 comes from the first, 20
        // from the second.
        const int run = ++runs;
        co_await lanmere::sleepFor(clock, 100ms);
        co_return run * 10;
    };

    std::optional<int> a, b, c;
    collect<int>(&flight, work, &a);
    // The other two callers join halfway. The run still ends at 100 ms, so joining neither
    // restarts the sleep nor extends it.
    clock.advance(50ms);
    collect<int>(&flight, work, &b);
    collect<int>(&flight, work, &c);
    QCOMPARE(runs, 1);
    QVERIFY(flight.isRunning());
    QVERIFY(!a && !b && !c);

    clock.advance(50ms);
    QCOMPARE(a, 10);
    QCOMPARE(b, 10);
    QCOMPARE(c, 10);
    QVERIFY(!flight.isRunning());

    // After the end, the next caller starts a new run.
    std::optional<int> d;
    collect<int>(&flight, work, &d);
    QCOMPARE(runs, 2);
    clock.advance(100ms);
    QCOMPARE(d, 20);
}

void TestSingleFlight::ownerDestroyedMidRunStillAnswers()
{
    ManualScheduler clock;
    auto flight = std::make_unique<SingleFlight<QString>>();
    auto work = [&clock]() -> QCoro::Task<QString> {
        co_await lanmere::sleepFor(clock, 1s);
        co_return QStringLiteral("token");
    };
    std::optional<QString> a, b;
    collect<QString>(flight.get(), work, &a);
    collect<QString>(flight.get(), work, &b);
    // Both callers are suspended in the 1 s sleep here, so their answers have to arrive without
    // the SingleFlight object.
    flight.reset();
    clock.advance(1s);
    QCOMPARE(a, QString("token"));
    QCOMPARE(b, QString("token"));
}

void TestSingleFlight::failureReachesEveryCaller()
{
    ManualScheduler clock;
    SingleFlight<void> flight;
    int runs = 0;
    auto work = [&]() -> QCoro::Task<> {
        ++runs;
        co_await lanmere::sleepFor(clock, 10ms);
        // The first run throws while runs is still 1; the later call raises it to 2 and completes,
        // showing that a failure is not kept for new callers.
        if (runs == 1)
            throw std::runtime_error("refused");
    };
    QString a, b, c;
    collectError(&flight, work, &a);
    collectError(&flight, work, &b);
    clock.advance(10ms);
    QCOMPARE(a, QString("refused"));
    QCOMPARE(b, QString("refused"));

    collectError(&flight, work, &c);
    clock.advance(10ms);
    QCOMPARE(runs, 2);
    QCOMPARE(c, QString("ok"));
}

QTEST_GUILESS_MAIN(TestSingleFlight)
#include "tst_single_flight.moc"
