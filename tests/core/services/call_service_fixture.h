#pragma once

#include <QStringList>
#include <QTest>

#include <boost/json.hpp>

#include <memory>

#include "core/platform/keep_awake.h"
#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/api_test_helpers.h"
#include "core/services/api/websocket_service.h"
#include "core/services/api/websocket_service_provider.h"
#include "core/services/call_service.h"
#include "core/services/rtc/rtc_media_adapter_factory.h"
#include "core/state/provider_container.h"
#include "core/ui/frame_clock.h"
#include "core/utils/json/json_write.h"
#include "support/fake_keep_awake.h"
#include "support/fake_rtc_sdk.h"
#include "support/manual_frame_clock.h"
#include "support/socket_frames.h"

namespace lanmere::testing {

inline const QString kCallConfigPath = QStringLiteral("/api/v1/call/config");
inline const QString kCallCreatePath = QStringLiteral("/api/v1/call/create");
inline const QString kCallAcceptPath = QStringLiteral("/api/v1/call/accept");
inline const QString kCallRejectPath = QStringLiteral("/api/v1/call/reject");
inline const QString kCallEndPath = QStringLiteral("/api/v1/call/end");
inline const char kUserSig[] = "sig-SECRET-3f9a";

// The media credentials the server hands out for room `room`.
inline boost::json::object roomCredentials(const char *room)
{
    return {{"provider", "tencent"}, {"sdk_app_id", 1400}, {"user_sig", kUserSig}, {"rtc_user_id", "me"},
            {"room_id", room}};
}

// The server allows calls; "/call/create" gives call 7 in room "ch-7", "/call/accept" the
// room's credentials, and the other call endpoints answer success.
inline void scriptCallRoutes(FakeBackend &backend)
{
    boost::json::object created = roomCredentials("ch-7");
    created["call_id"] = 7;
    created["channel_name"] = "ch-7";
    backend.setRoute("GET", kCallConfigPath,
                     FakeReply::envelope(0, "ok", boost::json::object{{"enabled", true},
                                                                      {"provider", "tencent"},
                                                                      {"sdk_app_id", "1400"}}));
    backend.setRoute("POST", kCallCreatePath, FakeReply::envelope(0, "ok", created));
    backend.setRoute("POST", kCallAcceptPath, FakeReply::envelope(0, "ok", roomCredentials("ch-7")));
    for (const QString &path : {kCallRejectPath, kCallEndPath, QStringLiteral("/api/v1/call/7")})
        backend.setRoute(path.endsWith(QLatin1String("/7")) ? "DELETE" : "POST", path,
                         FakeReply::envelope(0, "ok", boost::json::object{}));
}

// "METHOD /path body" of every request to the call endpoints but the configuration.
inline QStringList callRequestsTo(const FakeBackend &backend)
{
    QStringList seen;
    for (const RecordedRequest &request : backend.requests()) {
        if (!request.path.startsWith(QLatin1String("/api/v1/call/")) || request.path == kCallConfigPath)
            continue;
        QString line = QString::fromLatin1(request.method) + u' ' + request.path.mid(7);
        if (request.json)
            line += u' ' + json::writeString(*request.json);
        seen.append(line);
    }
    return seen;
}

// A call service over the fake backend and a socket of its own, with the fake media SDK
// (or the production factory), a hand-stepped frame clock and a recording keep-awake. The
// server allows calls; "/call/create" gives call 7 in room "ch-7", "/call/accept" the
// room's credentials, and the other call endpoints answer success.
struct CallServiceFixture
{
    enum class Runtime { FakeSdk, Production };
    // Hand-stepped frames, or the windows' own clock (with no window: only its limit runs).
    enum class Frames { Manual, Windows };

    explicit CallServiceFixture(Runtime runtime = Runtime::FakeSdk, Frames clock = Frames::Manual)
    {
        // A rebuilt client is a new one, as in the application.
        container.overrideWith(apiClientProvider, [](ProviderContainer &) {
            auto client = std::make_shared<ApiClient>();
            client->setToken(QStringLiteral("token"));
            return client;
        });
        socket = std::make_shared<WebSocketService>(api.platform.connectivity, api.platform.appLifecycle);
        container.overrideWithValue(webSocketServiceProvider, socket);
        if (runtime == Runtime::FakeSdk)
            container.overrideWithValue(rtcMediaAdapterFactoryProvider, sdk.factory(api.clock));
        container.overrideWithValue<KeepAwake>(keepAwakeProvider, awake);
        if (clock == Frames::Manual)
            container.overrideWithValue<FrameClock>(frameClockProvider, frames);
        else
            container.overrideWithValue<FrameClock>(frameClockProvider, std::make_shared<WindowFrameClock>(api.clock));

        scriptCallRoutes(api.backend);

        socket->connect(QStringLiteral("socket-token"));
        if (!api.backend.waitForWebSockets(1)
            || !QTest::qWaitFor([&] { return socket->state() == WSConnectionState::Connected; }))
            qWarning("the call fixture's socket did not open");
        follow(container.read(callServiceProvider));
    }

    ~CallServiceFixture()
    {
        container.invalidate(callServiceProvider);
        container.invalidate(apiClientProvider);
        socket->dispose();
    }

    // Hears the service's three slots.
    void follow(std::shared_ptr<CallService> next)
    {
        service = std::move(next);
        service->setOnIncomingCall([this](const CallInfo &info) { callbacks.append(QStringLiteral("incoming ") + info.callerName); });
        service->setOnCallConnected([this] { callbacks.append(QStringLiteral("connected")); });
        service->setOnCallEnded([this](const QString &reason) { callbacks.append(QStringLiteral("ended ") + reason); });
    }

    // The server sends a call frame ({"type", "data"}) and every handler of its type has had it.
    bool deliver(const char *type, const boost::json::value &data)
    {
        const bool ok = deliverFrame(*socket, api.backend, type, boost::json::object{{"data", data}});
        settle();
        return ok;
    }
    bool deliverFrameData(const char *type, boost::json::object data) { return deliver(type, boost::json::value(std::move(data))); }

    // What was under way has finished: replies taken in, due timers run.
    void settle()
    {
        api.backend.waitIdle();
        api.clock.advance(std::chrono::milliseconds(0));
        api.backend.waitIdle();
    }

    QStringList callRequests() const { return callRequestsTo(api.backend); }
    void forget()
    {
        api.backend.clearRequests();
        sdk.calls.clear();
        callbacks.clear();
    }

    // The phases a test starts from.
    bool placeCall(CallType type = CallType::Voice)
    {
        const bool started = finished(service->startCall(QStringLiteral("u2"), QStringLiteral("Bob"),
                                                          QStringLiteral("https://x/b.png"), type));
        settle();
        return started && service->state().state == CallState::Outgoing;
    }
    bool ring(qint64 id = 7, const char *type = "voice")
    {
        return deliverFrameData("incoming_call", {{"call_id", id},
                                                  {"channel_name", "ch-7"},
                                                  {"caller_id", "u2"},
                                                  {"caller_name", "Bob"},
                                                  {"caller_avatar", "/uploads/b.png"},
                                                  {"call_type", type}})
               && service->state().state == CallState::Incoming;
    }
    bool answer()
    {
        const bool accepted = finished(service->acceptCall());
        settle();
        return accepted;
    }

    ApiFixture api;
    ProviderContainer container{api.clock};
    std::shared_ptr<WebSocketService> socket;
    FakeRtcSdk sdk;
    std::shared_ptr<FakeKeepAwake> awake = std::make_shared<FakeKeepAwake>();
    std::shared_ptr<ManualFrameClock> frames = std::make_shared<ManualFrameClock>();
    std::shared_ptr<CallService> service;
    QStringList callbacks;
};

} // namespace lanmere::testing
