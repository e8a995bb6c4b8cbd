/*
 * Runs callbacks in virtual time, only when a test advances the clock. m_queue orders them by due
 * time and then id, while m_dueById leads from an id to its queue key, so both maps must change
 * together.
 */
#include "manual_scheduler.h"

#include <QCoreApplication>
#include <QTest>

#include "support/idle_probe.h"

namespace lanmere::testing {

using namespace std::chrono;

ManualScheduler::ManualScheduler()
    // A fixed, ordinary moment: 2026-03-01 08:00:00 UTC.
    : m_now(sys_days{year{2026} / March / 1} + hours{8})
{
    Scheduler::setGlobal(this);
}

ManualScheduler::~ManualScheduler()
{
    // Leaves the global scheduler alone if another one has been installed since.
    if (&Scheduler::global() == this)
        Scheduler::setGlobal(nullptr);
}

Scheduler::TimerId ManualScheduler::schedule(Duration delay, Callback callback)
{
    const TimerId id = m_nextId++;
    // A negative delay counts as zero; even then the callback waits for the next advance.
    const TimePoint due = m_now + std::max(Duration::zero(), delay);
    m_queue.emplace(Key{due, id}, std::move(callback));
    m_dueById.emplace(id, due);
    return id;
}

void ManualScheduler::cancel(TimerId id)
{
    auto it = m_dueById.find(id);
    if (it == m_dueById.end())
        return;
    m_queue.erase(Key{it->second, id});
    m_dueById.erase(it);
}

bool ManualScheduler::isPending(TimerId id) const
{
    return m_dueById.contains(id);
}

void ManualScheduler::advance(Duration step)
{
    const TimePoint target = m_now + std::max(Duration::zero(), step);
    // Real events (network replies, queued signals) may be waiting too; let them in first.
    letWorkUnderWayFinish();
    // The head is looked up anew each turn: in an advance of 10, a timer at 4 that schedules
    // another 3 later sees that one fire at 7.
    while (!m_queue.empty() && m_queue.begin()->first.first <= target) {
        // Taken out of both maps before it runs, so the callback may schedule or cancel freely,
        // and its own id is no longer pending.
        auto node = m_queue.extract(m_queue.begin());
        m_dueById.erase(node.key().second);
        m_now = node.key().first;
        node.mapped()();
        letWorkUnderWayFinish();
    }
    m_now = target;
}

void ManualScheduler::letWorkUnderWayFinish()
{
    if (!IdleProbe::loopbackInUse()) {
        QCoreApplication::processEvents();
        return;
    }
    QString busy;
    if (!IdleProbe::waitIdle(IdleProbe::patience, &busy)) {
        const QByteArray message = "virtual time waited " + QByteArray::number(qint64(IdleProbe::patience.count()))
                                   + " s for work under way: " + busy.toUtf8();
        QTest::qFail(message.constData(), __FILE__, __LINE__);
    }
}

bool ManualScheduler::advanceToNext()
{
    if (m_queue.empty())
        return false;
    const TimePoint due = m_queue.begin()->first.first;
    // Other timers due at the same moment fire in this call too.
    advance(duration_cast<Duration>(std::max(due - m_now, TimePoint::duration::zero())));
    return true;
}

bool ManualScheduler::advanceUntil(const std::function<bool()> &done, Duration step, int steps)
{
    for (int i = 0; i < steps; ++i) {
        letWorkUnderWayFinish();
        if (done())
            return true;
        advance(step);
    }
    // Checks once more, since the last advance may have fulfilled the condition.
    return done();
}

} // namespace lanmere::testing
