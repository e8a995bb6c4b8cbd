#pragma once

#include <QList>
#include <QStringList>
#include <QTest>

#include <QCoroTask>

#include <boost/json.hpp>

#include <chrono>
#include <memory>
#include <optional>

#include "core/services/api/api_config.h"
#include "core/services/api/api_test_helpers.h"
#include "core/services/api/websocket_service.h"
#include "core/utils/json/json_parse.h"
#include "support/fake_backend.h"
#include "support/fake_platform.h"
#include "support/heap_text.h"
#include "support/manual_scheduler.h"
#include "support/task_result.h"

namespace lanmere::testing {

// The JSON object of a frame text; an empty object when it is none.
inline boost::json::object frameObject(const QString &text)
{
    const auto parsed = json::parseText(text);
    return parsed && parsed->is_object() ? parsed->get_object() : boost::json::object();
}

inline QString frameType(const QString &text)
{
    const auto object = frameObject(text);
    const auto *type = object.if_contains("type");
    return type && type->is_string() ? QString::fromStdString(std::string(type->get_string())) : QString();
}

// Virtual time, platform doubles, a fake backend that ApiConfig points at, a node failover
// handler that counts its calls, and the service under test with a jitter the test sets.
struct SocketFixture
{
    explicit SocketFixture(int jitterSeconds = 0)
    {
        ApiConfig::resetForTesting();
        ApiConfig::updateServer(backend.baseUrl());
        ApiConfig::setFailoverHandler([counter = failovers](QString) -> QCoro::Task<std::optional<QString>> {
            ++*counter;
            co_return std::nullopt;
        });
        jitter = jitterSeconds;
        service = std::make_shared<WebSocketService>(
            platform.connectivity, platform.appLifecycle, WsReconnectPolicy([draws = jitterDraws, this](int) {
                ++*draws;
                return jitter;
            }));
        QObject::connect(&backend, &FakeBackend::requestReceived, &backend,
                         [this](const QByteArray &, const QString &path) {
                             if (path == QLatin1String(FakeBackend::webSocketPath))
                                 upgradeTimes.append(elapsed());
                         });
    }

    ~SocketFixture()
    {
        service->dispose();
        service.reset();
        ApiConfig::resetForTesting();
    }

    std::chrono::milliseconds elapsed() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(clock.now() - start);
    }

    // Connects with `token` and waits until the server has the socket.
    bool connectOpen(const QString &token = heapText("token-1"))
    {
        const int before = int(backend.webSockets().size());
        service->connect(token);
        return backend.waitForWebSockets(before + 1)
            && QTest::qWaitFor([&] { return service->state() == WSConnectionState::Connected; });
    }

    // The frames the server received on socket `id`, of one type (all types when empty).
    QStringList received(int id, const QString &type = {}) const
    {
        QStringList frames;
        for (const QString &frame : backend.webSocket(id).framesReceived) {
            if (type.isEmpty() || frameType(frame) == type)
                frames.append(frame);
        }
        return frames;
    }

    ManualScheduler clock;
    Scheduler::TimePoint start = clock.now();
    FakePlatform platform;
    FakeBackend backend;
    std::shared_ptr<int> failovers = std::make_shared<int>(0);
    std::shared_ptr<int> jitterDraws = std::make_shared<int>(0); // one per armed back-off
    int jitter = 0;
    QList<std::chrono::milliseconds> upgradeTimes; // virtual time of every upgrade request
    std::shared_ptr<WebSocketService> service;
};

} // namespace lanmere::testing
