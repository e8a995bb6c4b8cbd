#pragma once

#include <memory>
#include <optional>

#include <QCoroTask>
#include <QList>
#include <QString>

#include "core/services/e2ee/e2ee_key_backup.h"
#include "core/services/e2ee/e2ee_result.h"

namespace lanmere {

class SecureStore;

namespace crypto {
class RsaKey;
}

// A device key pair in memory: its JWK texts and the private key parsed from them, tagged
// with the device id it was loaded or made for (never stored with it).
struct E2EEStoredKeyPair
{
    QString deviceId;
    QString publicJwk;
    QString privateJwk;
    std::shared_ptr<const crypto::RsaKey> privateKey;

    E2EEKeyBackupMaterial material() const { return {publicJwk, privateJwk}; }
    // No value when either text is empty or does not parse as its key.
    static std::optional<E2EEStoredKeyPair> fromMaterial(const E2EEKeyBackupMaterial &material,
                                                         const QString &deviceId);
};

// The end-to-end entries of one user in the secure credential store:
//   "e2ee_public_key_" / "e2ee_private_key_" + user id   the current pair's JWK texts
//   "e2ee_restored_key_pairs_" + user id                 JSON list of {"public_jwk","private_jwk"}
//   "e2ee_registered_device_" + user id                  the registration marker
// The user id is the signed-in user's, unchanged, or "anonymous". Entries outlive sign-out.
// A failing store fails the operation with E2EEKeyStore::kStoreUnavailable; the object must
// outlive the calls.
class E2EEKeyStore
{
public:
    E2EEKeyStore(SecureStore &store, const std::optional<QString> &userId);

    static const QString kStoreUnavailable; // "本机密钥存储不可用"

    static QString entryKey(const QString &prefix, const std::optional<QString> &userId);

    // No value when either text is absent or empty, or does not parse.
    QCoro::Task<E2EEResult<std::optional<E2EEStoredKeyPair>>> loadCurrentKeyPair(QString deviceId);
    // The current pair, or a new RSA-2048 pair written over whatever unreadable texts were there.
    QCoro::Task<E2EEResult<E2EEStoredKeyPair>> loadOrCreateKeyPair(QString deviceId);
    // Writes the public text, then the private one.
    QCoro::Task<E2EEStatus> saveCurrentKeyPair(E2EEStoredKeyPair pair);

    // The stored restored pairs that parse, first occurrence of each public key; an absent
    // or unreadable entry is an empty list.
    QCoro::Task<E2EEResult<QList<E2EEStoredKeyPair>>> loadRestoredKeyPairs(QString deviceId);
    QCoro::Task<E2EEStatus> saveRestoredKeyPairs(QList<E2EEKeyBackupMaterial> materials);

    QCoro::Task<E2EEResult<std::optional<QString>>> readRegistrationMarker();
    QCoro::Task<E2EEStatus> writeRegistrationMarker(QString marker);

private:
    QCoro::Task<E2EEResult<std::optional<QString>>> read(QString key);
    QCoro::Task<E2EEStatus> write(QString key, QString value);

    SecureStore *m_store;
    QString m_publicKeyEntry;
    QString m_privateKeyEntry;
    QString m_restoredEntry;
    QString m_markerEntry;
};

} // namespace lanmere
