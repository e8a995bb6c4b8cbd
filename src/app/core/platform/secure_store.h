#pragma once

#include <QCoroTask>
#include <QString>

namespace lanmere {

// The outcome of one secure store operation. A failure is never reported as an absent
// entry, so a caller can tell "not signed in" from "keyring unavailable".
class SecureStoreResult
{
public:
    enum class Status { Ok, NotFound, Error };

    // An error until set: a result nobody filled in never passes for success.
    SecureStoreResult();

    static SecureStoreResult ok(QString value = {});
    static SecureStoreResult notFound();
    static SecureStoreResult error(QString message);

    Status status() const { return m_status; }
    bool isOk() const { return m_status == Status::Ok; }
    bool isNotFound() const { return m_status == Status::NotFound; }
    bool isError() const { return m_status == Status::Error; }
    // The value read; empty for every other outcome.
    const QString &value() const { return m_value; }
    // Why it failed, for logs: never contains a stored value.
    const QString &errorMessage() const { return m_errorMessage; }

private:
    SecureStoreResult(Status status, QString value, QString errorMessage);

    Status m_status;
    QString m_value;
    QString m_errorMessage;
};

// The platform's store for secrets (tokens, keys), text values by key. Every operation is
// asynchronous and ends, with an error if need be; none of them blocks the event loop, and
// none falls back to storing in the clear.
class SecureStore
{
public:
    virtual ~SecureStore() = default;

    // Ok with the value, NotFound, or Error.
    virtual QCoro::Task<SecureStoreResult> read(QString key) = 0;
    // Ok or Error.
    virtual QCoro::Task<SecureStoreResult> write(QString key, QString value) = 0;
    // Ok (also when there was no such entry) or Error.
    virtual QCoro::Task<SecureStoreResult> remove(QString key) = 0;
};

} // namespace lanmere
