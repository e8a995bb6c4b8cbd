/*
 * Builds the outcomes of a store operation through one private constructor. Each factory fixes
 * which texts are filled: a value goes only with Ok, a message only with Error, and NotFound
 * carries neither.
 */
#include "secure_store.h"

namespace lanmere {

SecureStoreResult::SecureStoreResult(Status status, QString value, QString errorMessage)
    : m_status(status), m_value(std::move(value)), m_errorMessage(std::move(errorMessage))
{
}

SecureStoreResult::SecureStoreResult() : SecureStoreResult(Status::Error, {}, QStringLiteral("no result")) {}

SecureStoreResult SecureStoreResult::ok(QString value)
{
    return SecureStoreResult(Status::Ok, std::move(value), {});
}

SecureStoreResult SecureStoreResult::notFound()
{
    return SecureStoreResult(Status::NotFound, {}, {});
}

SecureStoreResult SecureStoreResult::error(QString message)
{
    return SecureStoreResult(Status::Error, {}, std::move(message));
}

} // namespace lanmere
