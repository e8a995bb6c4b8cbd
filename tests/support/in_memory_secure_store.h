#pragma once

#include <QFlags>
#include <QHash>

#include "core/platform/secure_store.h"
#include "core/utils/scheduler.h"

namespace lanmere::testing {

// A secure store in memory. It can be told to fail chosen operations (leaving the entries
// untouched) and to answer only after a latency on the global scheduler, so overlapping
// operations can be tested; without a latency every operation completes at once.
class InMemorySecureStore final : public SecureStore
{
public:
    enum class Operation { Read = 0x1, Write = 0x2, Remove = 0x4 };
    Q_DECLARE_FLAGS(Operations, Operation)

    QCoro::Task<SecureStoreResult> read(QString key) override;
    QCoro::Task<SecureStoreResult> write(QString key, QString value) override;
    QCoro::Task<SecureStoreResult> remove(QString key) override;

    void setFailing(Operations operations) { m_failing = operations; }
    void setLatency(Scheduler::Duration latency) { m_latency = latency; }

    // Direct access for arranging and checking a test.
    const QHash<QString, QString> &entries() const { return m_entries; }
    void setEntry(const QString &key, const QString &value) { m_entries.insert(key, value); }

private:
    QCoro::Task<bool> settle(Operation operation);

    QHash<QString, QString> m_entries;
    Operations m_failing;
    Scheduler::Duration m_latency{0};
};

Q_DECLARE_OPERATORS_FOR_FLAGS(InMemorySecureStore::Operations)

} // namespace lanmere::testing
