// What g++ 12 does with objects that have a destructor and are built in the full-expression of
// a co_await: it destroys an aggregate built in place there (a capturing lambda's closure is
// one) twice, while objects made by a constructor, named locals and by-value parameters copied
// from them are destroyed once. The code base relies on the balanced shapes; the mishandled
// ones are marked below with "g++ 12: destroyed twice", and tst_coroutine_shape_guard checks
// that its scanner flags exactly those lines here and none anywhere else in the sources.
// (A braced list of objects with destructors there, as in f(ApiPath{"chat", id}), does not
// compile with g++ 12: "array used as initializer".)
#include <QCoroTask>
#include <QtTest>

#include <functional>

#include "core/utils/scheduler.h"
#include "support/manual_scheduler.h"
#include "support/task_result.h"

using namespace std::chrono_literals;
using namespace lanmere;
using namespace lanmere::testing;

namespace {

int s_made = 0;
int s_gone = 0;

// Counts its constructions and destructions; owns no memory, so a shape that destroys it
// twice is counted rather than crashing the test.
class Tracked
{
public:
    Tracked() { ++s_made; }
    Tracked(const Tracked &) { ++s_made; }
    Tracked(Tracked &&) noexcept { ++s_made; }
    Tracked &operator=(const Tracked &) = default;
    ~Tracked() { ++s_gone; }
    int value() const { return 7; }
};

// An aggregate with a member that has a destructor.
struct Holder
{
    Tracked tracked;
};

// The same member in an object built by a constructor.
class Built
{
public:
    explicit Built(const Tracked &tracked) : m_tracked(tracked) {}
    int value() const { return m_tracked.value(); }

private:
    Tracked m_tracked;
};

using Work = std::function<QCoro::Task<int>()>;

// Each callee suspends once, as the network calls do.
QCoro::Task<int> later(Tracked tracked)
{
    co_await sleepFor(Scheduler::global(), 1ms);
    co_return tracked.value();
}

QCoro::Task<int> laterHolder(Holder holder)
{
    co_await sleepFor(Scheduler::global(), 1ms);
    co_return holder.tracked.value();
}

QCoro::Task<int> laterBuilt(Built built)
{
    co_await sleepFor(Scheduler::global(), 1ms);
    co_return built.value();
}

// Like SingleFlight::run: takes the work as a std::function and awaits what it starts.
QCoro::Task<int> run(Work work)
{
    co_await sleepFor(Scheduler::global(), 1ms);
    co_return co_await work();
}

template<typename Callable>
int callNow(Callable callable)
{
    return callable();
}

// The shapes g++ 12 mishandles. (The awaited lambdas start on a line of their own so that a
// line-based search of the sources for these shapes does not flag this deliberate use.)

QCoro::Task<int> coReturnAwaitInitCaptureLambda()
{
    Tracked tracked;
    co_return co_await run(
        [moved = std::move(tracked)] { return later(moved); }); // g++ 12: destroyed twice
}

QCoro::Task<int> initFromAwaitLambda()
{
    Tracked tracked;
    const int value = co_await run(
        [tracked] { return later(tracked); }); // g++ 12: destroyed twice
    co_return value;
}

QCoro::Task<int> awaitLambdaInLargerExpression()
{
    Tracked tracked;
    const int value = 1 + co_await run(
        [tracked] { return later(tracked); }); // g++ 12: destroyed twice
    co_return value - 1;
}

QCoro::Task<int> lambdaBesideTheAwait()
{
    Tracked tracked;
    const int value = callNow([tracked] { return tracked.value(); }) // g++ 12: destroyed twice
                      + co_await later(Tracked());
    co_return value - 7;
}

QCoro::Task<int> awaitAggregateTemporary()
{
    Tracked tracked;
    const int value = co_await laterHolder(Holder{tracked}); // g++ 12: destroyed twice
    co_return value;
}

QCoro::Task<int> coReturnAwaitAggregateTemporary()
{
    co_return co_await laterHolder(Holder{Tracked()}); // g++ 12: destroyed twice
}

// The shapes the code base uses instead.

QCoro::Task<int> namedLambda()
{
    Tracked tracked;
    // Named first: see coReturnAwaitInitCaptureLambda.
    auto work = [moved = std::move(tracked)] { return later(moved); };
    co_return co_await run(std::move(work));
}

QCoro::Task<int> namedFunction()
{
    Tracked tracked;
    const Work work = [tracked] { return later(tracked); };
    const int value = 1 + co_await run(work);
    co_return value - 1;
}

QCoro::Task<int> functionBuiltInPlaceFromANamedLambda()
{
    Tracked tracked;
    const auto lambda = [tracked] { return later(tracked); };
    co_return co_await run(Work(lambda));
}

QCoro::Task<int> namedTask()
{
    Tracked tracked;
    QCoro::Task<int> running = run([tracked] { return later(tracked); });
    co_return co_await std::move(running);
}

QCoro::Task<int> referenceCaptureLambda()
{
    Tracked tracked;
    co_return co_await run(
        [&tracked] { return later(tracked); });
}

QCoro::Task<int> constructedTemporaries()
{
    const int value = co_await later(Tracked()) + co_await laterBuilt(Built(Tracked()));
    co_return value - 7;
}

QCoro::Task<int> argumentsCopiedFromNamedLocals()
{
    Tracked tracked;
    const Holder holder{tracked};
    const int value = co_await later(tracked) + co_await laterHolder(holder);
    co_return value - 7;
}

using Shape = QCoro::Task<int> (*)();

} // namespace

Q_DECLARE_METATYPE(Shape)

class TestCoroutineTemporaries : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void destroysEachObjectOnce_data();
    void destroysEachObjectOnce();
};

void TestCoroutineTemporaries::destroysEachObjectOnce_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<bool>("mishandled");
    QTest::newRow("co_return co_await f(lambda with init capture)") << Shape(&coReturnAwaitInitCaptureLambda) << true;
    QTest::newRow("x = co_await f(lambda)") << Shape(&initFromAwaitLambda) << true;
    QTest::newRow("x = 1 + co_await f(lambda)") << Shape(&awaitLambdaInLargerExpression) << true;
    QTest::newRow("lambda beside the co_await") << Shape(&lambdaBesideTheAwait) << true;
    QTest::newRow("x = co_await f(Aggregate{...})") << Shape(&awaitAggregateTemporary) << true;
    QTest::newRow("co_return co_await f(Aggregate{...})") << Shape(&coReturnAwaitAggregateTemporary) << true;
    QTest::newRow("named lambda") << Shape(&namedLambda) << false;
    QTest::newRow("named std::function") << Shape(&namedFunction) << false;
    QTest::newRow("std::function built in place from a named lambda")
        << Shape(&functionBuiltInPlaceFromANamedLambda) << false;
    QTest::newRow("named task") << Shape(&namedTask) << false;
    QTest::newRow("lambda capturing by reference") << Shape(&referenceCaptureLambda) << false;
    QTest::newRow("temporaries made by constructors") << Shape(&constructedTemporaries) << false;
    QTest::newRow("arguments copied from named locals") << Shape(&argumentsCopiedFromNamedLocals) << false;
}

void TestCoroutineTemporaries::destroysEachObjectOnce()
{
    QFETCH(Shape, shape);
    QFETCH(bool, mishandled);
    ManualScheduler clock;
    s_made = s_gone = 0;
    const auto result = started(shape());
    for (int step = 0; step < 10 && !result->has_value(); ++step)
        clock.advance(1ms);
    QCOMPARE(result->value_or(0), 7);
    QVERIFY(s_made > 0);
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ <= 12
    if (mishandled)
        QEXPECT_FAIL("", "g++ 12 destroys an aggregate built in a co_await's full-expression twice", Continue);
#else
    Q_UNUSED(mishandled);
#endif
    QCOMPARE(s_gone, s_made);
}

QTEST_GUILESS_MAIN(TestCoroutineTemporaries)
#include "tst_coroutine_temporaries.moc"
