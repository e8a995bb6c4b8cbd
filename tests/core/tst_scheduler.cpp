/*
 * Checks timer behaviour on two clocks: a manual one, where time moves only when a test advances
 * it, and a real one driven by the Qt event loop. The manual tests compare firing order and
 * virtual times exactly, and drive SingleTimer and sleepFor() through the same clock. The
 * real-time tests let milliseconds pass, so they check lower bounds and final counts instead of
 * exact times.
 */
#include <QCoroTask>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>

#include "core/utils/qtimer_scheduler.h"
#include "support/manual_scheduler.h"

using namespace std::chrono_literals;
using lanmere::Scheduler;
using lanmere::SingleTimer;
using lanmere::testing::ManualScheduler;

class TestScheduler : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void manualFiresInDueOrderAndSetsNow();
    void cancelledTimersNeverFire();
    void timersScheduledByCallbacksFireWithinTheStep();
    void singleTimerKeepsOnlyTheLatest();
    void sleepResumesAtTheVirtualDeadline();
    void realSchedulerFiresAndCancels();
    void realSchedulerWaitsLongerThanOneTimerCanCount();
};

void TestScheduler::manualFiresInDueOrderAndSetsNow()
{
    ManualScheduler clock;
    const auto start = clock.now();
    QList<std::pair<QString, qint64>> fired;
    auto record = [&](const char *name) {
        // The name is captured by value because it is a parameter of record and is gone when the
        // timer fires; the other captures are locals that outlive the callbacks.
        return [&, name] { fired.append({QString::fromLatin1(name), (clock.now() - start) / 1ms}); };
    };
    clock.schedule(300ms, record("c"));
    clock.schedule(100ms, record("a"));
    clock.schedule(100ms, record("b")); // same due time: scheduling order
    // A negative delay counts as due now: it is recorded at 0, not -5, and comes first although it
    // was scheduled last.
    clock.schedule(-5ms, record("now"));

    clock.advance(99ms);
    QCOMPARE(fired, (QList<std::pair<QString, qint64>>{{"now", 0}}));
    // 99 + 250 = 349, so the clock must end at the full step and not at the last timer, 300.
    clock.advance(250ms);
    QCOMPARE(fired, (QList<std::pair<QString, qint64>>{{"now", 0}, {"a", 100}, {"b", 100}, {"c", 300}}));
    QCOMPARE((clock.now() - start) / 1ms, 349);
}

void TestScheduler::cancelledTimersNeverFire()
{
    ManualScheduler clock;
    int fired = 0;
    const auto id = clock.schedule(10ms, [&] { ++fired; });
    QVERIFY(clock.isPending(id));
    clock.cancel(id);
    // Cancelling twice, or with an id that matches no pending timer, must have no effect.
    clock.cancel(id);
    clock.cancel(12345);
    QVERIFY(!clock.isPending(id));
    clock.advance(1h);
    QCOMPARE(fired, 0);
    QVERIFY(!clock.advanceToNext());
}

void TestScheduler::timersScheduledByCallbacksFireWithinTheStep()
{
    ManualScheduler clock;
    QList<qint64> at;
    const auto start = clock.now();
    // A named std::function lets the callback reschedule itself. It stops once four times are
    // recorded.
    std::function<void()> tick = [&] {
        at.append((clock.now() - start) / 1ms);
        if (at.size() < 4)
            clock.schedule(30ms, tick);
    };
    clock.schedule(30ms, tick);
    // One step runs the chain at 30, 60 and 90; the next link is due at 120 and waits for the
    // following step.
    clock.advance(100ms);
    QCOMPARE(at, (QList<qint64>{30, 60, 90}));
    clock.advance(20ms);
    QCOMPARE(at, (QList<qint64>{30, 60, 90, 120}));
}

void TestScheduler::singleTimerKeepsOnlyTheLatest()
{
    ManualScheduler clock;
    QStringList fired;
    {
        SingleTimer timer(clock);
        timer.start(50ms, [&] { fired << "first"; });
        timer.start(80ms, [&] { fired << "second"; });
        QVERIFY(timer.isActive());
        // At 60 ms the replaced 50 ms timer would have fired, while the second is due at 80.
        clock.advance(60ms);
        QVERIFY(fired.isEmpty());
        clock.advance(20ms);
        QCOMPARE(fired, QStringList{"second"});
        QVERIFY(!timer.isActive());
        timer.start(10ms, [&] { fired << "dropped"; });
    } // destroyed while pending
    clock.advance(1s);
    QCOMPARE(fired, QStringList{"second"});
}

void TestScheduler::sleepResumesAtTheVirtualDeadline()
{
    ManualScheduler clock;
    bool done = false;
    // Scheduler and flag are parameters, not captures: parameters live in the coroutine frame,
    // whereas this temporary closure is gone before the first sleep ends.
    auto task = [](Scheduler &s, bool &flag) -> QCoro::Task<> {
        co_await lanmere::sleepFor(s, 500ms);
        co_await lanmere::sleepFor(s, 1000ms);
        flag = true;
    }(clock, done);
    // The second sleep starts where the first ended, so the deadline is 500 + 1000 = 1500.
    clock.advance(1499ms);
    QVERIFY(!done);
    clock.advance(1ms);
    QVERIFY(done);
}

void TestScheduler::realSchedulerFiresAndCancels()
{
    lanmere::QTimerScheduler real;
    int fired = 0;
    const auto before = real.now();
    real.schedule(5ms, [&] { ++fired; });
    // Adding 100 tells a cancelled callback that ran apart from the other one running twice.
    const auto cancelled = real.schedule(5ms, [&] { fired += 100; });
    real.cancel(cancelled);
    QTRY_COMPARE(fired, 1);
    QVERIFY(real.now() - before >= 5ms);
    QTest::qWait(20); // real time is what this scheduler runs on: the cancelled timer's moment passes
    QCOMPARE(fired, 1);
}

void TestScheduler::realSchedulerWaitsLongerThanOneTimerCanCount()
{
    {
        // A month is past QTimer's int range: it must still be armed, silently.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        lanmere::QTimerScheduler real;
        // 30 days are 2,592,000,000 ms, above the int maximum of 2,147,483,647.
        const auto id = real.schedule(std::chrono::days(30), [] { QFAIL("a month has not passed"); });
        QCoreApplication::processEvents();
        QVERIFY(real.isPending(id));
    }

    // Short hops stand in for the int limit: a wait spans several and fires once, at its end.
    lanmere::QTimerScheduler hopping(10ms);
    int fired = 0;
    QElapsedTimer clock;
    clock.start();
    qint64 firedAfterMs = -1;
    hopping.schedule(35ms, [&] {
        ++fired;
        firedAfterMs = clock.elapsed();
    });
    const auto cancelled = hopping.schedule(40ms, [&] { fired += 100; });
    QTest::qWait(15); // past the first hop of both
    QVERIFY(hopping.isPending(cancelled));
    hopping.cancel(cancelled);
    QTRY_COMPARE(fired, 1);
    // The stopwatch started before scheduling, so 35 is a sound lower bound; a busy machine may
    // fire later.
    QVERIFY2(firedAfterMs >= 35, qPrintable(QString::number(firedAfterMs)));
    QTest::qWait(20);
    QCOMPARE(fired, 1);
}

QTEST_GUILESS_MAIN(TestScheduler)
#include "tst_scheduler.moc"
