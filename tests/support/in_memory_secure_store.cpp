/*
 * Serves the secure store's calls from a hash. Each operation awaits settle() first and touches
 * the entries only afterwards, so with a latency, overlapping calls take effect in the order their
 * waits end.
 */
#include "in_memory_secure_store.h"

namespace lanmere::testing {

namespace {
const QString failureMessage = QStringLiteral("secure store failure (test)");
}

// Waits out the latency, then tells whether this operation is to fail.
QCoro::Task<bool> InMemorySecureStore::settle(Operation operation)
{
    if (m_latency > Scheduler::Duration::zero())
        co_await sleepFor(Scheduler::global(), m_latency);
    // Read after the wait, so a setFailing() made during the latency also decides operations
    // already under way.
    co_return !m_failing.testFlag(operation);
}

QCoro::Task<SecureStoreResult> InMemorySecureStore::read(QString key)
{
    const bool succeeds = co_await settle(Operation::Read);
    if (!succeeds)
        co_return SecureStoreResult::error(failureMessage);
    const auto it = m_entries.constFind(key);
    co_return it == m_entries.cend() ? SecureStoreResult::notFound() : SecureStoreResult::ok(*it);
}

// Key and value are taken by value because the caller's strings may be gone when the wait ends.
QCoro::Task<SecureStoreResult> InMemorySecureStore::write(QString key, QString value)
{
    const bool succeeds = co_await settle(Operation::Write);
    if (!succeeds)
        co_return SecureStoreResult::error(failureMessage);
    m_entries.insert(key, value);
    co_return SecureStoreResult::ok();
}

QCoro::Task<SecureStoreResult> InMemorySecureStore::remove(QString key)
{
    const bool succeeds = co_await settle(Operation::Remove);
    if (!succeeds)
        co_return SecureStoreResult::error(failureMessage);
    // Removing a key that is absent also reports success.
    m_entries.remove(key);
    co_return SecureStoreResult::ok();
}

} // namespace lanmere::testing
