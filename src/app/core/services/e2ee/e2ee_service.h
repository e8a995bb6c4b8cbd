#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include "core/services/e2ee/e2ee_key_backup.h"
#include "core/services/e2ee/e2ee_models.h"
#include "core/services/e2ee/e2ee_result.h"
#include "core/state/single_flight.h"

namespace lanmere {

class ApiClient;
class E2EEKeyStore;
struct E2EEStoredKeyPair;

// The device's end-to-end encryption: its RSA key pair (made once per user and
// installation, kept in the secure credential store, published as this device's key),
// the password-encrypted key backup on the server, and sealing and opening message bodies.
//
// Every operation reports through its result and never throws. Texts of failures are the
// ones the chat service maps to its user messages. Nothing here logs keys, passwords or
// plaintexts.
class E2EEService : public QObject
{
public:
    // This installation's device id (DeviceService::getDeviceId); no value when it cannot
    // be read.
    using DeviceIdSource = std::function<QCoro::Task<std::optional<QString>>()>;

    static constexpr int kMaxBackupPairs = 8;

    // The signed-in user comes from TokenStorage, the entries live in Platform::secureStore().
    E2EEService(std::shared_ptr<ApiClient> apiClient, DeviceIdSource deviceId, QObject *parent = nullptr);
    ~E2EEService() override;

    // Brings the key pair, the restored pairs, the server backup (with a password) and the
    // device-key registration into a consistent state. Single flight: while a run is under
    // way every call joins it, whatever password it passes. An empty password is none.
    QCoro::Task<E2EEStatus> ensureDeviceKeyRegistered(std::optional<QString> password = std::nullopt);

    // Re-encrypts the backup under a new password (after a password change or reset): this
    // device's pair, then the restored ones, at most 8. Does nothing without a password or
    // a signed-in user; never fails.
    QCoro::Task<> refreshKeyBackup(QString newPassword);

    // Seals a message for every registered device of the chat's members. No value for types
    // that are not sealed (all but 1–6 and 10), before any key or network work.
    QCoro::Task<E2EEResult<std::optional<E2EEEncryptResult>>>
    encryptMessage(QString chatId, boost::json::object content, int type,
                   std::optional<boost::json::object> replyTo = std::nullopt, QStringList mentions = {});

    // Opens a payload with this device's key and the restored ones. No value when nothing
    // opens; fails only when the keys cannot be made ready.
    QCoro::Task<E2EEResult<std::optional<E2EEDecryptResult>>> decryptPayload(E2EEPayload payload);

    static bool isSealedType(int type);

private:
    enum class BackupStatus { Found, Absent, FetchFailed };
    struct FetchedBackup
    {
        BackupStatus status;
        std::optional<E2EEKeyBackupEntry> entry;
    };
    struct KeyContext;
    struct ReadyKeys;

    QCoro::Task<E2EEStatus> runRegistration(std::optional<QString> password);
    QCoro::Task<E2EEResult<KeyContext>> keyContext();
    QCoro::Task<E2EEResult<ReadyKeys>> readyKeys();
    QCoro::Task<FetchedBackup> fetchKeyBackup();
    QCoro::Task<> saveKeyBackup(QString password, QList<E2EEKeyBackupMaterial> materials);
    QCoro::Task<E2EEResult<ChatDeviceKeyBundle>> fetchChatDeviceKeys(QString chatId);
    QCoro::Task<E2EEStatus> registerDeviceKey(QString publicJwk);

    std::shared_ptr<ApiClient> m_apiClient;
    DeviceIdSource m_deviceId;
    SingleFlight<E2EEStatus> m_registration;
};

// "<device id, trimmed>:<SHA-256 of the public JWK text, 64 lower-case hex digits>".
QString buildE2EERegistrationMarker(const QString &deviceId, const QString &publicJwk);
// True only for a stored marker that is not blank and equals the expected one exactly.
bool isE2EERegistrationCurrent(const QString &deviceId, const QString &publicJwk,
                               const std::optional<QString> &storedMarker);

} // namespace lanmere
