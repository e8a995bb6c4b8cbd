#pragma once

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json.hpp>

#include <functional>
#include <memory>

#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/api_test_helpers.h"
#include "core/services/api/auth_service.h"
#include "core/services/device_service.h"
#include "core/services/e2ee/e2ee_test_keys.h"
#include "core/services/offline_message_queue.h"
#include "core/services/storage/isar.h"
#include "core/services/storage/isar_service.h"
#include "core/state/provider_container.h"
#include "core/utils/json/json_write.h"
#include "feature_hooks.h"
#include "shared/utils/avatar_cache_manager.h"

namespace lanmere::testing {

inline const QString kUserMePath = QStringLiteral("/api/v1/user/me");
inline const QString kSettingsPath = QStringLiteral("/api/v1/app/settings");
inline const QString kRefreshPath = QStringLiteral("/api/v1/auth/refresh");
inline const QString kLoginPath = QStringLiteral("/api/v1/auth/login");
inline const QString kDeviceKeyPutPath = QStringLiteral("/api/v1/user/e2ee/device-key");
inline const QString kKeyBackupPath = QStringLiteral("/api/v1/user/e2ee/key-backup");

inline boost::json::object userJson(const QString &uuid, const QString &avatar = {})
{
    boost::json::object user{{"id", 7},
                             {"uuid", uuid.toStdString()},
                             {"username", (uuid + QStringLiteral("_name")).toStdString()},
                             {"nickname", "小明"},
                             {"premium_type", "gold"},
                             {"created_at", "2024-03-01T10:00:00Z"}};
    if (!avatar.isEmpty())
        user["avatar"] = avatar.toStdString();
    return user;
}

inline QString jsonText(const boost::json::value &value)
{
    return json::writeString(value);
}

// A session service over the fake backend, with virtual time, the platform doubles, an open
// local store in a temporary folder, its own offline queue and provider container. The
// server's settings are plain unless a test says otherwise; the encryption endpoints accept
// everything, and the test key pairs stand in for key generation.
struct AuthFixture
{
    ApiFixture api;
    QTemporaryDir storeDir;
    ProviderContainer container{api.clock};
    OfflineMessageQueue queue{api.platform.preferences, api.platform.connectivity, api.clock};
    std::shared_ptr<ApiClient> client;
    std::shared_ptr<AuthService> auth;

    AuthFixture()
    {
        QStandardPaths::setTestModeEnabled(true);
        IsarService::instance().resetForTesting();
        IsarService::instance().setIsar(Isar::open(storeDir.path()));
        DeviceService::resetForTesting();
        installFeatureHooks(container);
        client = std::make_shared<ApiClient>();
        container.overrideWithValue(apiClientProvider, client);
        setCryptoMode("plain");
        api.backend.setRoute("GET", kKeyBackupPath, FakeReply::envelope(0, "ok", boost::json::object{}));
        api.backend.setRoute("PUT", kKeyBackupPath, FakeReply::envelope(0, "ok"));
        api.backend.setRoute("PUT", kDeviceKeyPutPath, FakeReply::envelope(0, "ok"));
    }

    ~AuthFixture()
    {
        if (!QTest::qWaitFor([] { return AvatarCacheManager::prefetchesInFlight() == 0; }, 5000))
            qWarning("avatar prefetches still under way");
        // As in the E2EE fixture: a request still under way would keep the client, and its
        // phase timers on the virtual clock, alive past the clock and the server.
        client->dispose();
        auth.reset();
        IsarService::instance().resetForTesting();
    }

    void setCryptoMode(const char *mode)
    {
        api.backend.setRoute("GET", kSettingsPath,
                             FakeReply::envelope(0, "ok", boost::json::object{{"message_crypto_mode", mode}}));
    }

    void replyUser(const QString &uuid, const QString &avatar = {})
    {
        api.backend.setRoute("GET", kUserMePath, FakeReply::envelope(0, "ok", userJson(uuid, avatar)));
    }

    // A key pair already kept for that account, so registering needs no key generation.
    void giveKeyPair(const QString &uuid)
    {
        api.platform.secureStore.setEntry(QStringLiteral("e2ee_public_key_") + uuid, e2eeTestKeys().at(0).publicJwk);
        api.platform.secureStore.setEntry(QStringLiteral("e2ee_private_key_") + uuid, e2eeTestKeys().at(0).privateJwk);
    }

    // What an earlier signed-in run of that account left in the credential store.
    void rememberSession(const QString &uuid, bool withRecord = true, bool withUserId = true)
    {
        api.platform.secureStore.setEntry(QStringLiteral("auth_token"), QStringLiteral("tok-") + uuid);
        if (withUserId)
            api.platform.secureStore.setEntry(QStringLiteral("user_id"), uuid);
        if (withRecord)
            api.platform.secureStore.setEntry(QStringLiteral("auth_user_data"), jsonText(userJson(uuid)));
    }

    // The account's local data: a contact in the store, a queued text, its own preferences.
    void keepLocalData(const QString &owner)
    {
        api.platform.preferences.setString(AuthService::kDataOwnerKey, owner);
        api.platform.preferences.setString(QStringLiteral("recent_emojis"), QStringLiteral("[\"😀\"]"));
        UserModel contact;
        contact.id = QStringLiteral("contact-of-") + owner;
        contact.username = QStringLiteral("friend");
        IsarService::instance().isar().userModels().put(contact);
        OfflineMessage text;
        text.id = QStringLiteral("queued-") + owner;
        text.chatId = QStringLiteral("chat-1");
        text.content = QStringLiteral("unsent");
        queue.enqueue(text);
    }

    int storedContacts() const { return int(IsarService::instance().isar().userModels().where().findAll().size()); }
    bool keepsLocalData() const
    {
        return storedContacts() > 0 && !queue.messages().isEmpty();
    }
    bool keepsNoLocalData() const
    {
        return storedContacts() == 0 && queue.messages().isEmpty()
               && !api.platform.preferences.contains(QStringLiteral("recent_emojis"));
    }

    void start() { auth = std::make_shared<AuthService>(client, container, queue); }

    const AuthState &state() const { return auth->state(); }
    QString secure(const char *key) const
    {
        return api.platform.secureStore.entries().value(QString::fromLatin1(key));
    }

    // Lets the work under way finish and moves virtual time on, so retries and pauses pass,
    // until `done`.
    bool settle(const std::function<bool()> &done, std::chrono::milliseconds step = std::chrono::milliseconds(250))
    {
        return api.clock.advanceUntil(done, step);
    }
    bool waitFor(const std::function<bool()> &done) { return QTest::qWaitFor(done, 5000); }
    // Lets the throttle of repeated GETs pass.
    void later() { api.clock.advance(std::chrono::seconds(1)); }
};

} // namespace lanmere::testing
