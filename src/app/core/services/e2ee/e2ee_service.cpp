/*
 * Registers this device's key, keeps a password-encrypted key backup on the server, and seals and
 * opens messages for the signed-in user. Sealing and opening both start in readyKeys, which
 * settles the registration before it loads the key pair. Key texts come from E2EEKeyStore, while
 * E2EEMessageCipher and E2EEKeyBackupCodec do the cryptography without touching the network. The
 * service can be destroyed while a coroutine waits, so several methods hold a QPointer and end
 * early once it has become null.
 */
#include "e2ee_service.h"

#include <QPointer>
#include <QSet>

#include <boost/json.hpp>

#include "core/platform/platform.h"
#include "core/services/api/api_client.h"
#include "core/services/api/token_storage.h"
#include "core/services/e2ee/crypto_primitives.h"
#include "core/services/e2ee/e2ee_key_store.h"
#include "core/services/e2ee/e2ee_message_cipher.h"
#include "core/services/e2ee/rsa_key.h"
#include "core/utils/json/json_fields.h"
#include "core/utils/scheduler.h"

namespace lanmere {

using namespace std::chrono_literals;

namespace {

const QString kRegistrationFailed = QStringLiteral("注册设备密钥失败");
const QString kBundleFetchFailed = QStringLiteral("读取会话密钥失败");
const QString kNoDevices = QStringLiteral("当前会话没有可用的加密设备");
const QString kMemberNotUpgraded = QStringLiteral("会话内仍有设备未升级到加密版本，请先更新客户端后再发送");
const QString kSealingFailed = QStringLiteral("加密封装失败，请稍后重试");
const QString kServiceGone = QStringLiteral("客户端已释放");
const QString kNoDeviceId = QStringLiteral("读取设备标识失败");
// The REST client refuses a GET repeated within this window with code -1 and this text.
const QString kThrottledMessage = QStringLiteral("请求已取消");
// Must not be shorter than the REST client's own window, or the repeated request in
// fetchChatDeviceKeys would be refused as well.
constexpr auto kGetThrottleWindow = 300ms;

constexpr char kKeyBackupPath[] = "/user/e2ee/key-backup";

// The pairs a backup holds: in the given order, complete ones only, one per public key, at
// most eight.
QList<E2EEKeyBackupMaterial> backupMaterials(const QList<E2EEKeyBackupMaterial> &ordered)
{
    QList<E2EEKeyBackupMaterial> materials;
    QSet<QString> seen;
    for (const auto &material : ordered) {
        if (!material.isValid() || seen.contains(material.publicJwk))
            continue;
        seen.insert(material.publicJwk);
        materials.append(material);
        // Repeats and incomplete pairs do not use up the limit: of ten elements, two of them
        // repeats, eight remain. Beyond the limit the later pairs are lost, so the caller's order
        // decides which are kept.
        if (materials.size() == E2EEService::kMaxBackupPairs)
            break;
    }
    return materials;
}

// The server's own message goes first; the fallback only fills in for an empty one.
QString failureText(const ApiResponse<> &reply, const QString &fallback)
{
    return reply.message().isEmpty() ? fallback : reply.message();
}

} // namespace

// What one operation works on, captured when it begins, so that an account change during a later
// wait does not move it to another user's entries.
struct E2EEService::KeyContext
{
    std::optional<QString> userId; // as stored: the entry suffix uses it unchanged
    QString deviceId;
    E2EEKeyStore keys;
};

// The key store travels along with the pair because decryptPayload still has to load the restored
// pairs from it.
struct E2EEService::ReadyKeys
{
    KeyContext context;
    E2EEStoredKeyPair ownPair;
};

E2EEService::E2EEService(std::shared_ptr<ApiClient> apiClient, DeviceIdSource deviceId, QObject *parent)
    : QObject(parent), m_apiClient(std::move(apiClient)), m_deviceId(std::move(deviceId))
{
}

E2EEService::~E2EEService() = default;

// Types 1 to 6 and 10 are sealed, so 0, 7 and 11 are not. For those encryptMessage returns a
// success without a value and needs no keys.
bool E2EEService::isSealedType(int type)
{
    return (type >= 1 && type <= 6) || type == 10;
}

QCoro::Task<E2EEResult<E2EEService::KeyContext>> E2EEService::keyContext()
{
    using Result = E2EEResult<KeyContext>;
    QPointer<E2EEService> self(this);
    const auto userId = co_await TokenStorage::getUserId();
    if (!self)
        co_return Result::failure(kServiceGone);
    // A failed read must not pass for an absent user id: that would select the "anonymous" entries
    // and could create a key pair there. A user id that is merely absent is accepted.
    if (userId.failed)
        co_return Result::failure(E2EEKeyStore::kStoreUnavailable);
    const auto deviceId = co_await m_deviceId();
    if (!self)
        co_return Result::failure(kServiceGone);
    if (!deviceId)
        co_return Result::failure(kNoDeviceId);
    co_return KeyContext{userId.value, *deviceId, E2EEKeyStore(Platform::secureStore(), userId.value)};
}

// What sealing and opening both start from: the registration settled, then the key store of
// the signed-in user and this device's pair.
QCoro::Task<E2EEResult<E2EEService::ReadyKeys>> E2EEService::readyKeys()
{
    using Result = E2EEResult<ReadyKeys>;
    QPointer<E2EEService> self(this);
    const auto ready = co_await ensureDeviceKeyRegistered();
    if (!self)
        co_return Result::failure(kServiceGone);
    if (!ready)
        co_return Result::failure(ready.error());
    auto context = co_await keyContext();
    if (!context)
        co_return Result::failure(context.error());
    // Normally this just loads what the registration stored; a pair is created only if the entries
    // have become unusable since.
    auto ownPair = co_await context.value().keys.loadOrCreateKeyPair(context.value().deviceId);
    if (!self)
        co_return Result::failure(kServiceGone);
    if (!ownPair)
        co_return Result::failure(ownPair.error());
    co_return ReadyKeys{std::move(context).value(), std::move(ownPair).value()};
}

QCoro::Task<E2EEStatus> E2EEService::ensureDeviceKeyRegistered(std::optional<QString> password)
{
    // The callable is named before the co_await: g++ 12 destroys a lambda built inside the
    // awaited expression twice, which released the caller's password once too often.
    SingleFlight<E2EEStatus>::Work work = [this, password = std::move(password)] { return runRegistration(password); };
    co_return co_await m_registration.run(std::move(work));
}

// Loads the local pair, consults the backup, creates a pair only if there is still none, uploads
// the backup, and registers the key if the marker differs. Creating a pair before looking at the
// backup would give a new installation its own key in place of the user's. Without a password the
// backup is neither read nor written.
QCoro::Task<E2EEStatus> E2EEService::runRegistration(std::optional<QString> password)
{
    QPointer<E2EEService> self(this);
    // An empty password counts as none, since no backup can be encrypted with it.
    if (password && password->isEmpty())
        password.reset();

    auto context = co_await keyContext();
    if (!context)
        co_return E2EEStatus::failure(context.error());
    E2EEKeyStore &keys = context.value().keys;
    const QString deviceId = context.value().deviceId;

    auto loaded = co_await keys.loadCurrentKeyPair(deviceId);
    if (!self)
        co_return E2EEStatus::failure(kServiceGone);
    if (!loaded)
        co_return E2EEStatus::failure(loaded.error());
    std::optional<E2EEStoredKeyPair> pair = std::move(loaded).value();

    QList<E2EEKeyBackupMaterial> restored;
    // A backup that could not be fetched, or that does not open with this password, is
    // never replaced: only a readable answer saying there is none, or one we opened.
    bool uploadBackup = false;
    if (password) {
        const FetchedBackup backup = co_await fetchKeyBackup();
        if (!self)
            co_return E2EEStatus::failure(kServiceGone);
        if (backup.status == BackupStatus::Absent) {
            uploadBackup = true;
        } else if (backup.status == BackupStatus::Found) {
            if (auto opened = E2EEKeyBackupCodec::decrypt(*backup.entry, *password)) {
                uploadBackup = true;
                restored = std::move(*opened);
                // The opened pairs replace the locally stored list, from which decryptPayload
                // takes them to open messages sealed for earlier keys. If they cannot be stored,
                // the registration stops before anything is uploaded.
                const auto saved = co_await keys.saveRestoredKeyPairs(restored);
                if (!self)
                    co_return E2EEStatus::failure(kServiceGone);
                if (!saved)
                    co_return saved;
                // An existing local pair is kept. An opened backup holds at least one pair, so
                // first() has an element; if that one does not parse, no pair is set and the
                // creation below takes over.
                if (!pair) {
                    // A new installation carries the user's key over from the backup.
                    pair = E2EEStoredKeyPair::fromMaterial(restored.first(), deviceId);
                    if (pair) {
                        const auto adopted = co_await keys.saveCurrentKeyPair(*pair);
                        if (!self)
                            co_return E2EEStatus::failure(kServiceGone);
                        if (!adopted)
                            co_return adopted;
                    }
                }
            }
        }
    }

    if (!pair) {
        auto created = co_await keys.loadOrCreateKeyPair(deviceId);
        if (!self)
            co_return E2EEStatus::failure(kServiceGone);
        if (!created)
            co_return E2EEStatus::failure(created.error());
        pair = std::move(created).value();
    }

    if (uploadBackup) {
        // Restored pairs keep their place at the front, because a new installation adopts the
        // first one. Restored A and B with own pair A give A, B, as the repeat is dropped; with
        // own pair C they give A, B, C.
        QList<E2EEKeyBackupMaterial> ordered = restored;
        ordered.append(pair->material());
        // The upload reports no outcome, so a failure there does not keep the device from being
        // registered.
        co_await saveKeyBackup(*password, backupMaterials(ordered));
        if (!self)
            co_return E2EEStatus::failure(kServiceGone);
    }

    const auto marker = co_await keys.readRegistrationMarker();
    if (!self)
        co_return E2EEStatus::failure(kServiceGone);
    if (!marker)
        co_return E2EEStatus::failure(marker.error());
    // The marker covers the device id and the public key, so a change of either leads to a new
    // registration, while an unchanged pair causes no request.
    if (isE2EERegistrationCurrent(pair->deviceId, pair->publicJwk, marker.value()))
        co_return E2EESuccess{};

    const auto registered = co_await registerDeviceKey(pair->publicJwk);
    if (!self)
        co_return E2EEStatus::failure(kServiceGone);
    if (!registered)
        co_return registered;
    // Written only after the server has accepted the key. When the request fails the old marker
    // stays, and the next run tries again.
    co_return co_await keys.writeRegistrationMarker(buildE2EERegistrationMarker(pair->deviceId, pair->publicJwk));
}

QCoro::Task<E2EEStatus> E2EEService::registerDeviceKey(QString publicJwk)
{
    // Built before the co_await: g++ 12 does not compile a braced list inside one.
    boost::json::object body{{"public_key", publicJwk.toStdString()}, {"algo", ChatDeviceKey::kDefaultAlgo.toStdString()}};
    const auto client = m_apiClient; // outlives this service if it goes meanwhile
    const auto reply = co_await client->put("/user/e2ee/device-key", std::move(body));
    if (!reply.isSuccess())
        co_return E2EEStatus::failure(failureText(reply, kRegistrationFailed));
    co_return E2EESuccess{};
}

// Encrypts the locally stored pairs under the new password and uploads them without reading the
// server's present backup. Nothing is reported to the caller: each failure just ends the refresh.
QCoro::Task<> E2EEService::refreshKeyBackup(QString newPassword)
{
    if (newPassword.isEmpty())
        co_return;
    QPointer<E2EEService> self(this);
    auto context = co_await keyContext();
    // A password reset happens signed out: there is no backup of ours to write then.
    if (!context || !context.value().userId)
        co_return;
    E2EEKeyStore &keys = context.value().keys;
    const auto pair = co_await keys.loadOrCreateKeyPair(context.value().deviceId);
    if (!self || !pair)
        co_return;
    const auto restored = co_await keys.loadRestoredKeyPairs(context.value().deviceId);
    if (!self || !restored)
        co_return;
    // The own pair goes first, so the size limit cannot drop it and a new installation will adopt
    // it.
    QList<E2EEKeyBackupMaterial> ordered{pair.value().material()};
    for (const auto &restoredPair : restored.value())
        ordered.append(restoredPair.material());
    co_await saveKeyBackup(newPassword, backupMaterials(ordered));
}

QCoro::Task<E2EEService::FetchedBackup> E2EEService::fetchKeyBackup()
{
    const auto client = m_apiClient;
    const auto reply = co_await client->get(kKeyBackupPath);
    // Kept apart from Absent, because runRegistration answers Absent by uploading a backup.
    if (!reply.isSuccess())
        co_return FetchedBackup{BackupStatus::FetchFailed, std::nullopt};
    std::optional<E2EEKeyBackupEntry> entry;
    if (reply.data() && reply.data()->is_object()) {
        const json::JsonFields data(reply.data()->as_object());
        entry = E2EEKeyBackupCodec::parse(QString::fromStdString(data.textForm("backup")));
    }
    // A successful reply counts as Absent when its data is no object, or when the backup text is
    // missing or does not parse as a valid entry.
    co_return entry ? FetchedBackup{BackupStatus::Found, std::move(entry)}
                    : FetchedBackup{BackupStatus::Absent, std::nullopt};
}

// An empty list or a failed encryption sends nothing, so what the server holds stays as it is. The
// reply to the upload is not looked at.
QCoro::Task<> E2EEService::saveKeyBackup(QString password, QList<E2EEKeyBackupMaterial> materials)
{
    if (materials.isEmpty())
        co_return;
    const auto entry = E2EEKeyBackupCodec::encrypt(materials, password);
    if (!entry)
        co_return;
    boost::json::object body{{"backup", E2EEKeyBackupCodec::encode(entry.value()).toStdString()}};
    const auto client = m_apiClient;
    co_await client->put(kKeyBackupPath, std::move(body));
}

QCoro::Task<E2EEResult<ChatDeviceKeyBundle>> E2EEService::fetchChatDeviceKeys(QString chatId)
{
    using Result = E2EEResult<ChatDeviceKeyBundle>;
    QPointer<E2EEService> self(this);
    const QueryParameters query{{QStringLiteral("chat_id"), chatId}};
    const auto client = m_apiClient;
    auto reply = co_await client->get("/message/e2ee/device-keys", query);
    // Sending twice in one chat within the REST client's GET window would otherwise fail
    // the second message: wait the window out and ask once more.
    if (self && reply.code() == -1 && reply.message() == kThrottledMessage) {
        // There is one repeat only; if that is refused too, its message is returned like that of
        // any other failed request. The service may go during the pause, hence the test before
        // asking again.
        co_await sleepFor(Scheduler::global(), kGetThrottleWindow);
        if (self)
            reply = co_await client->get("/message/e2ee/device-keys", query);
    }
    if (!self)
        co_return Result::failure(kServiceGone);
    // A success without data, or with null, is an error too, unlike data of another shape, which
    // becomes an empty bundle below.
    if (!reply.isSuccess() || !reply.data() || reply.data()->is_null())
        co_return Result::failure(failureText(reply, kBundleFetchFailed));
    // Data of another shape is an empty bundle, which then has no devices to seal for.
    std::optional<ChatDeviceKeyBundle> bundle;
    if (reply.data()->is_object())
        bundle = ChatDeviceKeyBundle::fromJson(reply.data()->as_object());
    co_return bundle.value_or(ChatDeviceKeyBundle{});
}

// The result has three outcomes: an error when sealing was due but failed, a success without a
// value for a type that is not sealed, and the payload. The caller can thus tell a message that
// needs no sealing from one that could not be sealed.
QCoro::Task<E2EEResult<std::optional<E2EEEncryptResult>>>
E2EEService::encryptMessage(QString chatId, boost::json::object content, int type,
                            std::optional<boost::json::object> replyTo, QStringList mentions)
{
    using Result = E2EEResult<std::optional<E2EEEncryptResult>>;
    if (!isSealedType(type))
        co_return std::optional<E2EEEncryptResult>();

    const auto keys = co_await readyKeys();
    if (!keys)
        co_return Result::failure(keys.error());

    const auto bundle = co_await fetchChatDeviceKeys(chatId);
    if (!bundle)
        co_return Result::failure(bundle.error());
    if (bundle.value().devices.isEmpty())
        co_return Result::failure(kNoDevices);

    const auto payload = E2EEMessageCipher::seal(E2EEDecryptResult::plaintextDocument(content, replyTo, mentions),
                                                 bundle.value().devices);
    if (!payload)
        co_return Result::failure(kSealingFailed);
    // Sealing silently leaves out devices it cannot use, so the envelopes themselves show who was
    // reached. With members "1" and "2" and envelopes only for "1", the message is refused rather
    // than sent unreadable for "2".
    QSet<QString> sealedUsers;
    bool sealedForThisDevice = false;
    for (const auto &envelope : payload->envelopes) {
        sealedUsers.insert(envelope.userId);
        sealedForThisDevice = sealedForThisDevice || envelope.deviceId == keys.value().ownPair.deviceId;
    }
    for (const auto &member : bundle.value().members) {
        if (!sealedUsers.contains(member))
            co_return Result::failure(kMemberNotUpgraded);
    }
    // Without an envelope for this device its own key could not open the message just sent.
    if (!sealedForThisDevice)
        co_return Result::failure(kSealingFailed);
    co_return std::optional(E2EEEncryptResult{*payload});
}

// No value means the payload cannot be opened with the keys at hand or is incomplete; an error
// means the keys themselves could not be made ready. An incomplete payload returns before any
// registration or store access.
QCoro::Task<E2EEResult<std::optional<E2EEDecryptResult>>> E2EEService::decryptPayload(E2EEPayload payload)
{
    using Result = E2EEResult<std::optional<E2EEDecryptResult>>;
    if (!payload.isValid())
        co_return std::optional<E2EEDecryptResult>();
    QPointer<E2EEService> self(this);

    auto keys = co_await readyKeys();
    if (!keys)
        co_return Result::failure(keys.error());
    KeyContext &context = keys.value().context;
    // Trimmed for comparison with the envelopes, which must match exactly; the store entries keep
    // using the unchanged id. Without a user id no envelope can be ours.
    const QString userId = context.userId.value_or(QString()).trimmed();
    if (userId.isEmpty())
        co_return std::optional<E2EEDecryptResult>();
    const auto restored = co_await context.keys.loadRestoredKeyPairs(context.deviceId);
    if (!self)
        co_return Result::failure(kServiceGone);
    if (!restored)
        co_return Result::failure(restored.error());

    // This device's key is tried first, then the restored ones in stored order. The pointers are
    // borrowed from keys and restored, which both live until open has returned.
    QList<const crypto::RsaKey *> candidates{keys.value().ownPair.privateKey.get()};
    for (const auto &pair : restored.value())
        candidates.append(pair.privateKey.get());
    co_return E2EEMessageCipher::open(payload, userId, candidates);
}

// Device id "dev1" gives "dev1:" followed by the 64 hex digits of the SHA-256 of the key text. A
// changed format would match no stored marker, so each device would register once more.
QString buildE2EERegistrationMarker(const QString &deviceId, const QString &publicJwk)
{
    return deviceId.trimmed() + QLatin1Char(':') + QString::fromLatin1(crypto::sha256(publicJwk.toUtf8()).toHex());
}

// Trimming serves only to rule out a blank marker; the comparison takes the stored text as it is,
// so stray spaces in it lead to a new registration.
bool isE2EERegistrationCurrent(const QString &deviceId, const QString &publicJwk,
                               const std::optional<QString> &storedMarker)
{
    return storedMarker && !storedMarker->trimmed().isEmpty()
        && *storedMarker == buildE2EERegistrationMarker(deviceId, publicJwk);
}

} // namespace lanmere
