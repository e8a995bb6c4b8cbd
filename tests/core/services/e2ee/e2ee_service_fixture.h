#pragma once

#include <QCoroTask>
#include <QString>
#include <QTest>

#include <boost/json.hpp>

#include <memory>
#include <optional>

#include "core/services/api/api_client.h"
#include "core/services/api/api_config.h"
#include "core/services/e2ee/e2ee_key_backup.h"
#include "core/services/e2ee/e2ee_service.h"
#include "e2ee_test_keys.h"
#include "support/fake_backend.h"
#include "support/fake_platform.h"
#include "support/heap_text.h"
#include "support/manual_scheduler.h"
#include "support/task_result.h"

namespace lanmere::testing {

inline const QString kBackupPath = QStringLiteral("/api/v1/user/e2ee/key-backup");
inline const QString kDeviceKeyPath = QStringLiteral("/api/v1/user/e2ee/device-key");
inline const QString kDeviceKeysPath = QStringLiteral("/api/v1/message/e2ee/device-keys");

// Virtual time, an in-memory secure store with "alice" signed in, and a fake backend that
// keeps one key backup (GET answers it, PUT replaces it) and accepts device keys.
struct E2EEServiceFixture
{
    struct PointApiConfig
    {
        explicit PointApiConfig(const FakeBackend &backend)
        {
            ApiConfig::resetForTesting();
            ApiConfig::updateServer(backend.baseUrl());
        }
        ~PointApiConfig() { ApiConfig::resetForTesting(); }
    };

    E2EEServiceFixture()
    {
        platform.secureStore.setEntry(QStringLiteral("user_id"), heapText("alice"));
        backend.setRoute("GET", kBackupPath, [this](const RecordedRequest &) {
            boost::json::object data;
            if (serverBackup)
                data["backup"] = serverBackup->toStdString();
            return FakeReply::envelope(0, "ok", data);
        });
        backend.setRoute("PUT", kBackupPath, [this](const RecordedRequest &request) {
            serverBackup = QString::fromStdString(std::string(request.json->at("backup").as_string()));
            return FakeReply::envelope(0, "ok");
        });
        backend.setRoute("PUT", kDeviceKeyPath, FakeReply::envelope(0, "ok"));
    }

    // A request still under way keeps the client alive past the fixture (its coroutine holds
    // a service that holds the client), with phase timers on `clock`. End its transfers now,
    // while the clock and the server still stand, so the connection the server's end closes
    // later reaches nothing of a gone clock.
    ~E2EEServiceFixture() { client->dispose(); }

    QString entry(const char *prefix, const QString &user = QStringLiteral("alice")) const
    {
        return platform.secureStore.entries().value(QLatin1String(prefix) + user);
    }

    void seedCurrentPair(int key, const QString &user = QStringLiteral("alice"))
    {
        platform.secureStore.setEntry("e2ee_public_key_" + user, e2eeTestKeys()[key].publicJwk);
        platform.secureStore.setEntry("e2ee_private_key_" + user, e2eeTestKeys()[key].privateJwk);
    }

    static E2EEKeyBackupMaterial material(int key)
    {
        return {e2eeTestKeys()[key].publicJwk, e2eeTestKeys()[key].privateJwk};
    }

    static QList<E2EEKeyBackupMaterial> materials(std::initializer_list<int> keys)
    {
        QList<E2EEKeyBackupMaterial> list;
        for (const int key : keys)
            list.append(material(key));
        return list;
    }

    void putServerBackup(const QList<E2EEKeyBackupMaterial> &pairs, const QString &password)
    {
        serverBackup = E2EEKeyBackupCodec::encode(E2EEKeyBackupCodec::encrypt(pairs, password).value());
    }

    std::optional<QList<E2EEKeyBackupMaterial>> openServerBackup(const QString &password) const
    {
        const auto entry = serverBackup ? E2EEKeyBackupCodec::parse(*serverBackup) : std::nullopt;
        return entry ? E2EEKeyBackupCodec::decrypt(*entry, password) : std::nullopt;
    }

    QString registeredPublicKey(int index = -1) const
    {
        const auto puts = backend.requestsTo(kDeviceKeyPath);
        const auto &request = puts.at(index < 0 ? puts.size() - 1 : index);
        return QString::fromStdString(std::string(request.json->at("public_key").as_string()));
    }

    template <typename T>
    T await(QCoro::Task<T> task)
    {
        return finished(std::move(task));
    }
    void await(QCoro::Task<> task) { finished(std::move(task)); }

    ManualScheduler clock;
    FakePlatform platform;
    FakeBackend backend;
    PointApiConfig pointApiConfig{backend};
    std::shared_ptr<ApiClient> client = std::make_shared<ApiClient>();
    QString deviceId = heapText("dev-1");
    // A copy: QCoro 0.8 moves from an lvalue co_returned as another type than the task's.
    E2EEService service{client, [this]() -> QCoro::Task<std::optional<QString>> { co_return std::optional(deviceId); }};
    std::optional<QString> serverBackup;
};

} // namespace lanmere::testing
