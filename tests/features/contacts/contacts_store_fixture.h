#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "core/services/api/api_config.h"
#include "core/services/api/websocket_service.h"
#include "core/services/api/websocket_service_provider.h"
#include "core/services/storage/isar.h"
#include "core/services/storage/isar_service.h"
#include "core/state/provider_container.h"
#include "shared/utils/avatar_cache_manager.h"
#include "support/fake_backend.h"
#include "support/fake_platform.h"
#include "support/manual_scheduler.h"
#include "support/task_result.h"

namespace lanmere::testing {

// Virtual time, platform doubles, a fake backend that ApiConfig points at, the local store
// in a temporary folder (or none), a socket the container hands out, and a container of
// our own.
struct ContactsFixture
{
    enum class Store { Open, None };

    explicit ContactsFixture(Store store = Store::Open)
    {
        QStandardPaths::setTestModeEnabled(true);
        ApiConfig::resetForTesting();
        ApiConfig::updateServer(backend.baseUrl());
        IsarService::instance().resetForTesting();
        if (store == Store::Open)
            IsarService::instance().setIsar(Isar::open(storeDir.path()));
        socket = std::make_shared<WebSocketService>(platform.connectivity, platform.appLifecycle);
        container = std::make_unique<ProviderContainer>(clock);
        container->overrideWithValue(webSocketServiceProvider, socket);
    }

    ~ContactsFixture()
    {
        if (!QTest::qWaitFor([] { return AvatarCacheManager::prefetchesInFlight() == 0; }))
            qWarning("avatar prefetches still running at the end of the test");
        container.reset();
        socket->dispose();
        socket.reset();
        IsarService::instance().resetForTesting();
        ApiConfig::resetForTesting();
    }

    // Opens the socket to the fake backend.
    bool connectSocket()
    {
        const QString token = QStringLiteral("token-") + QString::number(42);
        socket->connect(token);
        return backend.waitForWebSockets(1)
            && QTest::qWaitFor([&] { return socket->state() == WSConnectionState::Connected; });
    }

    // Sends a frame from the server and waits until the socket has handed it out: a probe
    // handler registered last for the type hears it after everyone else.
    bool deliver(const QString &type, boost::json::object frame)
    {
        frame["type"] = type.toStdString();
        auto heard = std::make_shared<bool>(false);
        const QString probe = socket->registerHandler(type, [heard](const boost::json::object &) { *heard = true; });
        const bool sent = backend.sendTextToAll(QString::fromStdString(boost::json::serialize(frame))) == 1;
        const bool ok = sent && QTest::qWaitFor([&] { return *heard; });
        socket->unregisterHandler(probe);
        return ok;
    }

    // Lets the work under way finish and moves virtual time on by `step`, until `done` holds
    // (false after 30 s of virtual time at the default step).
    bool runUntil(const std::function<bool()> &done, std::chrono::milliseconds step = std::chrono::milliseconds(10))
    {
        return clock.advanceUntil(done, step, 3000);
    }

    QStringList listQueries() const
    {
        QStringList queries;
        for (const RecordedRequest &request : backend.requestsTo(QStringLiteral("/api/v1/contact/list")))
            queries.append(request.query.toString());
        return queries;
    }

    ManualScheduler clock;
    FakePlatform platform;
    FakeBackend backend;
    QTemporaryDir storeDir;
    std::shared_ptr<WebSocketService> socket;
    std::unique_ptr<ProviderContainer> container;
};

// Contact rows as the server sends them: ids from..from+count-1, uuid "u<id>", name "User <id>".
inline boost::json::array contactRows(int from, int count)
{
    boost::json::array rows;
    for (int id = from; id < from + count; ++id)
        rows.push_back(boost::json::object{{"id", id}, {"uuid", "u" + std::to_string(id)},
                                           {"name", "User " + std::to_string(id)}});
    return rows;
}

inline FakeReply listReply(boost::json::array rows, std::optional<int> total = std::nullopt)
{
    boost::json::object data{{"list", std::move(rows)}};
    if (total)
        data["total"] = *total;
    return FakeReply::envelope(0, "ok", data);
}

} // namespace lanmere::testing
