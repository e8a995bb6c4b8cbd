/*
 * Keeps one user's key texts in the secure store, under entry names fixed at construction. Every
 * operation ends in read or write, which turn any store error into one user-facing text and treat
 * an empty entry as an absent one. Stored texts become usable keys only through fromMaterial, so a
 * pair that does not parse looks like a missing one. The current pair takes two entries, while the
 * restored pairs share one JSON list.
 */
#include "e2ee_key_store.h"

#include <QSet>

#include <boost/json.hpp>

#include "core/platform/secure_store.h"
#include "core/services/e2ee/rsa_jwk.h"
#include "core/services/e2ee/rsa_key.h"
#include "core/utils/json/json_parse.h"
#include "core/utils/json/json_write.h"

namespace lanmere {

namespace {

const QString kAnonymous = QStringLiteral("anonymous");
// Shown when no key pair could be made; the chat service maps it to its registration text.
const QString kKeyCreationFailed = QStringLiteral("注册设备密钥失败");

} // namespace

// The keyring's own error stays out of what the user sees.
const QString E2EEKeyStore::kStoreUnavailable = QStringLiteral("本机密钥存储不可用");

// The public text is parsed only to prove that it can be read, and that result is dropped. The
// private key is kept under shared ownership, so copies of the pair share one parsed key.
std::optional<E2EEStoredKeyPair> E2EEStoredKeyPair::fromMaterial(const E2EEKeyBackupMaterial &material,
                                                                 const QString &deviceId)
{
    if (!material.isValid() || !crypto::rsaPublicKeyFromJwk(material.publicJwk))
        return std::nullopt;
    auto privateKey = crypto::rsaPrivateKeyFromJwk(material.privateJwk);
    if (!privateKey)
        return std::nullopt;
    return E2EEStoredKeyPair{deviceId, material.publicJwk, material.privateJwk,
                             std::make_shared<const crypto::RsaKey>(std::move(*privateKey))};
}

// The store is borrowed, not owned. All entry names are computed here, so the object stays bound
// to this user even if another account signs in while one of its calls waits.
E2EEKeyStore::E2EEKeyStore(SecureStore &store, const std::optional<QString> &userId)
    : m_store(&store),
      m_publicKeyEntry(entryKey(QStringLiteral("e2ee_public_key_"), userId)),
      m_privateKeyEntry(entryKey(QStringLiteral("e2ee_private_key_"), userId)),
      m_restoredEntry(entryKey(QStringLiteral("e2ee_restored_key_pairs_"), userId)),
      m_markerEntry(entryKey(QStringLiteral("e2ee_registered_device_"), userId))
{
}

// With prefix "e2ee_public_key_" and user id "42" the name is "e2ee_public_key_42"; without a user
// id it is "e2ee_public_key_anonymous". A changed prefix or suffix would leave existing entries
// unfound.
QString E2EEKeyStore::entryKey(const QString &prefix, const std::optional<QString> &userId)
{
    return prefix + userId.value_or(kAnonymous);
}

// Both entries are read before either is judged, so a store error on the private one fails the
// call even when the public one is absent.
QCoro::Task<E2EEResult<std::optional<E2EEStoredKeyPair>>> E2EEKeyStore::loadCurrentKeyPair(QString deviceId)
{
    using Result = E2EEResult<std::optional<E2EEStoredKeyPair>>;
    const auto publicJwk = co_await read(m_publicKeyEntry);
    if (!publicJwk)
        co_return Result::failure(publicJwk.error());
    const auto privateJwk = co_await read(m_privateKeyEntry);
    if (!privateJwk)
        co_return Result::failure(privateJwk.error());
    // One text without the other counts as no pair at all, not as an error.
    if (!publicJwk.value() || !privateJwk.value())
        co_return std::optional<E2EEStoredKeyPair>();
    const E2EEKeyBackupMaterial material{*publicJwk.value(), *privateJwk.value()};
    co_return E2EEStoredKeyPair::fromMaterial(material, deviceId);
}

QCoro::Task<E2EEResult<E2EEStoredKeyPair>> E2EEKeyStore::loadOrCreateKeyPair(QString deviceId)
{
    using Result = E2EEResult<E2EEStoredKeyPair>;
    auto current = co_await loadCurrentKeyPair(deviceId);
    if (!current)
        co_return Result::failure(current.error());
    if (current.value())
        co_return *std::move(current).value();

    // Reached only when the store answered and held no usable pair. A store error has returned
    // above, so a passing failure does not lead to a new key being written over an existing one.
    auto generated = crypto::RsaKey::generate();
    if (!generated)
        co_return Result::failure(kKeyCreationFailed);
    // Braced members are evaluated in order, so both texts are exported before the key is moved
    // into the shared pointer.
    E2EEStoredKeyPair pair{deviceId, crypto::rsaPublicJwk(*generated), crypto::rsaPrivateJwk(*generated),
                           std::make_shared<const crypto::RsaKey>(std::move(*generated))};
    if (pair.publicJwk.isEmpty() || pair.privateJwk.isEmpty())
        co_return Result::failure(kKeyCreationFailed);
    // The pair is given out only once it is stored; otherwise the next load would not find it, and
    // what was sealed for it could no longer be opened.
    const auto saved = co_await saveCurrentKeyPair(pair);
    if (!saved)
        co_return Result::failure(saved.error());
    co_return pair;
}

QCoro::Task<E2EEStatus> E2EEKeyStore::saveCurrentKeyPair(E2EEStoredKeyPair pair)
{
    const auto publicWritten = co_await write(m_publicKeyEntry, pair.publicJwk);
    // A failed public write ends the save with the private entry untouched.
    if (!publicWritten)
        co_return publicWritten;
    co_return co_await write(m_privateKeyEntry, pair.privateJwk);
}

QCoro::Task<E2EEResult<QList<E2EEStoredKeyPair>>> E2EEKeyStore::loadRestoredKeyPairs(QString deviceId)
{
    using Result = E2EEResult<QList<E2EEStoredKeyPair>>;
    const auto stored = co_await read(m_restoredEntry);
    if (!stored)
        co_return Result::failure(stored.error());
    QList<E2EEStoredKeyPair> pairs;
    if (!stored.value() || stored.value()->trimmed().isEmpty())
        co_return pairs;
    const auto document = json::parseText(*stored.value());
    if (!document || !document->is_array())
        co_return pairs;
    QSet<QString> seen;
    for (const auto &element : document->as_array()) {
        if (!element.is_object())
            continue;
        const auto material = E2EEKeyBackupMaterial::fromJson(element.as_object());
        if (!material.isValid() || seen.contains(material.publicJwk))
            continue;
        // Marked before the keys are parsed, so the first complete element with a public text
        // decides, and a later repeat is skipped either way.
        seen.insert(material.publicJwk);
        if (auto pair = E2EEStoredKeyPair::fromMaterial(material, deviceId))
            pairs.append(std::move(*pair));
    }
    co_return pairs;
}

// Replaces the whole list. Nothing is filtered here, as loadRestoredKeyPairs drops what it cannot
// use; an empty list is stored as "[]" and loads as no pairs.
QCoro::Task<E2EEStatus> E2EEKeyStore::saveRestoredKeyPairs(QList<E2EEKeyBackupMaterial> materials)
{
    boost::json::array list;
    for (const auto &material : materials)
        list.emplace_back(material.toJson());
    co_return co_await write(m_restoredEntry, json::writeString(list));
}

QCoro::Task<E2EEResult<std::optional<QString>>> E2EEKeyStore::readRegistrationMarker()
{
    co_return co_await read(m_markerEntry);
}

QCoro::Task<E2EEStatus> E2EEKeyStore::writeRegistrationMarker(QString marker)
{
    co_return co_await write(m_markerEntry, std::move(marker));
}

QCoro::Task<E2EEResult<std::optional<QString>>> E2EEKeyStore::read(QString key)
{
    using Result = E2EEResult<std::optional<QString>>;
    const SecureStoreResult result = co_await m_store->read(std::move(key));
    if (result.isError())
        co_return Result::failure(kStoreUnavailable);
    // An empty text is reported as absent, so callers that get a value can rely on it having
    // content.
    if (result.isNotFound() || result.value().isEmpty())
        co_return std::optional<QString>();
    co_return std::optional(result.value());
}

QCoro::Task<E2EEStatus> E2EEKeyStore::write(QString key, QString value)
{
    const SecureStoreResult result = co_await m_store->write(std::move(key), std::move(value));
    if (!result.isOk())
        co_return E2EEStatus::failure(kStoreUnavailable);
    co_return E2EESuccess{};
}

} // namespace lanmere
