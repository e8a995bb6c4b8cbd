#include "keychain_secure_store.h"

#include <QCoreApplication>
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <qt6keychain/keychain.h>

namespace lanmere {

namespace {

// One keychain job's outcome, delivered once: by the job or by the time-out, whichever
// comes first. Shared, so that a job finishing after the time-out finds it and does nothing.
struct PendingOutcome
{
    std::optional<SecureStoreResult> result;
    std::coroutine_handle<> waiter;

    void deliver(SecureStoreResult outcome)
    {
        if (result)
            return;
        result = std::move(outcome);
        if (waiter)
            std::exchange(waiter, {}).resume();
    }
};

// Holds a plain pointer: the awaiting coroutine keeps the outcome alive. Built in place in a
// co_await, it must gain no member with a destructor (g++ 12 would destroy it twice).
struct OutcomeAwaiter
{
    PendingOutcome *pending;

    bool await_ready() const noexcept { return pending->result.has_value(); }
    void await_suspend(std::coroutine_handle<> handle) noexcept { pending->waiter = handle; }
    SecureStoreResult await_resume() { return std::move(*pending->result); }
};

using Interpret = std::function<SecureStoreResult(const QKeychain::Job &)>;

QString describe(const QKeychain::Job &job)
{
    return QStringLiteral("keychain error %1: %2").arg(int(job.error())).arg(job.errorString());
}

template<typename JobType>
JobType *newJob(const QString &service, const QString &key)
{
    // Parented to the application so a job still running at exit is freed with it; a job
    // must not be deleted earlier, since the keyring back end may still call into it.
    auto *job = new JobType(service, QCoreApplication::instance());
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

QCoro::Task<SecureStoreResult> run(QKeychain::Job *job, Scheduler *scheduler, Scheduler::Duration timeout,
                                   Interpret interpret)
{
    auto pending = std::make_shared<PendingOutcome>();
    const Scheduler::TimerId timer = scheduler->schedule(timeout, [pending] {
        pending->deliver(SecureStoreResult::error(QStringLiteral("keychain did not answer in time")));
    });
    QObject::connect(job, &QKeychain::Job::finished, job, [pending, interpret](QKeychain::Job *finished) {
        pending->deliver(interpret(*finished));
    });
    job->start();
    SecureStoreResult result = co_await OutcomeAwaiter{pending.get()};
    scheduler->cancel(timer);
    co_return result;
}

} // namespace

KeychainSecureStore::KeychainSecureStore(QString service, Scheduler::Duration timeout, Scheduler *scheduler)
    : m_service(std::move(service)), m_timeout(timeout), m_scheduler(scheduler)
{
}

Scheduler &KeychainSecureStore::scheduler() const
{
    return m_scheduler ? *m_scheduler : Scheduler::global();
}

QCoro::Task<SecureStoreResult> KeychainSecureStore::read(QString key)
{
    auto *job = newJob<QKeychain::ReadPasswordJob>(m_service, key);
    return run(job, &scheduler(), m_timeout, [](const QKeychain::Job &finished) {
        switch (finished.error()) {
        case QKeychain::NoError:
            return SecureStoreResult::ok(static_cast<const QKeychain::ReadPasswordJob &>(finished).textData());
        case QKeychain::EntryNotFound:
            return SecureStoreResult::notFound();
        default:
            return SecureStoreResult::error(describe(finished));
        }
    });
}

QCoro::Task<SecureStoreResult> KeychainSecureStore::write(QString key, QString value)
{
    auto *job = newJob<QKeychain::WritePasswordJob>(m_service, key);
    job->setTextData(value);
    return run(job, &scheduler(), m_timeout, [](const QKeychain::Job &finished) {
        return finished.error() == QKeychain::NoError ? SecureStoreResult::ok()
                                                      : SecureStoreResult::error(describe(finished));
    });
}

QCoro::Task<SecureStoreResult> KeychainSecureStore::remove(QString key)
{
    auto *job = newJob<QKeychain::DeletePasswordJob>(m_service, key);
    return run(job, &scheduler(), m_timeout, [](const QKeychain::Job &finished) {
        switch (finished.error()) {
        case QKeychain::NoError:
        case QKeychain::EntryNotFound:
            return SecureStoreResult::ok();
        default:
            return SecureStoreResult::error(describe(finished));
        }
    });
}

} // namespace lanmere
