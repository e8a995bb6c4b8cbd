#pragma once

#include <QString>

#include "core/platform/secure_store.h"
#include "core/utils/scheduler.h"

namespace lanmere {

// The secure store over the desktop's keyring (Secret Service, Windows Credential Manager,
// macOS Keychain) through QtKeychain. Without a working keyring every operation fails;
// nothing is ever kept in the clear instead. Each operation gives up after `timeout`, so a
// keyring that does not answer cannot hold up the start.
class KeychainSecureStore final : public SecureStore
{
public:
    static constexpr Scheduler::Duration defaultTimeout = std::chrono::seconds(5);

    // `scheduler` null: the global scheduler at the time of each operation.
    explicit KeychainSecureStore(QString service = QStringLiteral("Lanmere"),
                                 Scheduler::Duration timeout = defaultTimeout,
                                 Scheduler *scheduler = nullptr);

    QCoro::Task<SecureStoreResult> read(QString key) override;
    QCoro::Task<SecureStoreResult> write(QString key, QString value) override;
    QCoro::Task<SecureStoreResult> remove(QString key) override;

private:
    Scheduler &scheduler() const;

    QString m_service;
    Scheduler::Duration m_timeout;
    Scheduler *m_scheduler;
};

} // namespace lanmere
