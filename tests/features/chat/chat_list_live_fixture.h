#pragma once

#include <memory>

#include "core/services/api/websocket_service.h"
#include "core/services/api/websocket_service_provider.h"
#include "core/services/desktop_notification_service/desktop_notification_service.h"
#include "core/services/notification_sound_service/notification_sound_service.h"
#include "core/utils/json/json_write.h"
#include "features/chat/chat_list_fixture.h"
#include "support/fake_alert_tone_player.h"
#include "support/recording_toast_facility.h"

namespace lanmere::testing {

inline const QString kPushSettingsPath = QStringLiteral("/api/v1/user/push-settings");

// The chat list of a signed-in "u-alice" with its socket open to the fake backend, a tone
// player and a toast facility that record, and rows loaded by the test.
struct ChatListLiveFixture : ChatListFixture
{
    ChatListLiveFixture() : toastService(toasts, api.platform.preferences, api.clock)
    {
        auto player = std::make_unique<FakeAlertTonePlayer>();
        tones = player.get();
        sounds = std::make_shared<NotificationSoundService>(client, std::move(player));
        container.overrideWithValue(notificationSoundServiceProvider, sounds);
        api.backend.setRoute("PUT", kPushSettingsPath, FakeReply::envelope(0, "ok"));
        await(toastService.initialize());
        DesktopNotificationService::setInstanceForTesting(&toastService);
        socket = container.read(webSocketServiceProvider);
        socket->registerHandler(heapText("probe"), [this](const boost::json::object &) { ++probes; });
        if (!api.backend.waitForWebSockets(1)
            || !waitFor([&] { return socket->state() == WSConnectionState::Connected; }))
            qFatal("socket not connected");
    }
    ~ChatListLiveFixture() { DesktopNotificationService::setInstanceForTesting(nullptr); }

    // Sends the frames and waits until the socket has handled them (a probe frame sent after
    // them has arrived).
    bool push(std::initializer_list<boost::json::object> frames)
    {
        const int before = probes;
        for (const boost::json::object &frame : frames)
            api.backend.sendTextToAll(json::writeString(frame));
        api.backend.sendTextToAll(QStringLiteral("{\"type\":\"probe\"}"));
        return QTest::qWaitFor([&] { return probes > before; });
    }
    bool push(const boost::json::object &frame) { return push({frame}); }

    static boost::json::object frame(const char *type, boost::json::object fields = {})
    {
        fields["type"] = type;
        return fields;
    }

    // A pushed message in the chat, by "bob" ("Bob") unless said otherwise.
    boost::json::object message(const std::string &msgId, const std::string &chatId, boost::json::object fields = {}) const
    {
        boost::json::object json{{"id", 1},
                                 {"msg_id", msgId},
                                 {"chat_id", chatId},
                                 {"seq", 50},
                                 {"sender_id", "u-bob"},
                                 {"sender_name", "Bob"},
                                 {"type", 1},
                                 {"content", boost::json::object{{"text", "text " + msgId}}},
                                 {"created_at", now().toIso8601Utc()}};
        for (const auto &member : fields)
            json[member.key()] = member.value();
        return json;
    }
    boost::json::object newMessage(const std::string &msgId, const std::string &chatId,
                                   boost::json::object fields = {}) const
    {
        return frame("new_message", {{"message", message(msgId, chatId, std::move(fields))}});
    }

    // The list loaded from these server rows.
    void loadRows(boost::json::array rows)
    {
        answerList(std::move(rows));
        load();
    }

    void setShowPreview(bool show)
    {
        NotificationSoundSettings settings = sounds->state();
        settings.showPreview = show;
        sounds->saveSettings(settings);
    }
    // Lets the next tone play (a tone that comes while another plays is dropped).
    void endTone() { tones->finish(); }

    FakeAlertTonePlayer *tones = nullptr;
    std::shared_ptr<NotificationSoundService> sounds;
    RecordingToastFacility toasts;
    DesktopNotificationService toastService;
    std::shared_ptr<WebSocketService> socket;
    int probes = 0;
};

} // namespace lanmere::testing
