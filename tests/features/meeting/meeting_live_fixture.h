#pragma once

#include <QStringList>

#include <boost/json.hpp>

#include <memory>

#include "core/services/api/websocket_service.h"
#include "core/services/api/websocket_service_provider.h"
#include "features/meeting/meeting_screen_fixture.h"
#include "features/meeting/pages/meeting_page/meeting_rtc_room.h"
#include "support/snack_bar_texts.h"
#include "support/socket_frames.h"

namespace lanmere::testing {

inline const QString kReviewPath = QStringLiteral("/api/v1/meeting/join-request/review");
inline const QString kKickPath = QStringLiteral("/api/v1/meeting/member/kick");
inline const QString kMutePath = QStringLiteral("/api/v1/meeting/member/mute");
inline const QString kTransferPath = QStringLiteral("/api/v1/meeting/host/transfer");
inline const QString kTitlePath = QStringLiteral("/api/v1/meeting/title");
inline const QString kInvitePath = QStringLiteral("/api/v1/meeting/invite");

inline QString bodyOf(const RecordedRequest &request)
{
    return request.json ? QString::fromStdString(boost::json::serialize(*request.json)) : QString();
}

// The meeting page as MeetingScreen opens it, with a socket of its own connected to the fake
// backend, so the server's frames reach it; the meeting given is what the detail answers.
struct LiveMeetingScreen : MeetingScreen
{
    explicit LiveMeetingScreen(const Meeting &meeting = Meeting{}, QSize window = QSize(1280, 1300))
        : MeetingScreen(Runtime::FakeSdk, window)
    {
        socket = std::make_shared<WebSocketService>(screen.platform.connectivity, screen.platform.appLifecycle);
        screen.container.overrideWithValue(webSocketServiceProvider, socket);
        shownBars = std::make_unique<ShownBars>(screen.container.read(appSnackBarProvider));
        answer(meeting);
    }
    ~LiveMeetingScreen()
    {
        screen.unload();
        socket->dispose();
    }

    // Opens the page with the socket connected and, when the user is joined, in the room.
    bool openLive(const std::optional<QString> &chatId = QStringLiteral("g1"))
    {
        socket->connect(QStringLiteral("token-1"));
        if (!screen.backend.waitForWebSockets(1)
            || !QTest::qWaitFor([&] { return socket->state() == WSConnectionState::Connected; }))
            return false;
        if (!open(chatId))
            return false;
        if (sdk.inRoom)
            entered();
        pass();
        screen.backend.clearRequests();
        return true;
    }
    void answer(const Meeting &meeting) { screen.backend.setRoute("GET", kDetailPath, meeting.reply()); }
    // The server's frame, handled, and what it started answered.
    bool frame(const char *type, boost::json::object fields)
    {
        const bool heard = deliverFrame(*socket, screen.backend, type, std::move(fields));
        pass();
        return heard;
    }
    // Its meeting's frame: "meeting_id" m1 and these fields.
    bool event(const char *type, boost::json::object fields = {})
    {
        fields.emplace("meeting_id", "m1");
        return frame(type, std::move(fields));
    }

    // A host's lock on the user's microphone or camera holds.
    bool rtcRoomLocked() const { return model()->rtcRoom()->hostMutedAudio() || model()->rtcRoom()->hostMutedVideo(); }

    std::shared_ptr<AppDialogs> dialogs() { return screen.container.read(appDialogsProvider); }
    // The open dialogs as "title|message", the kit's own and those made from a component.
    QStringList dialogTexts()
    {
        QStringList texts;
        for (const AppDialogEntry &entry : dialogs()->state()) {
            if (entry.component.isEmpty())
                texts.append(entry.title + u'|' + entry.text);
            else
                texts.append(entry.properties.value(QStringLiteral("title")).toString() + u'|'
                             + entry.properties.value(QStringLiteral("message")).toString());
        }
        return texts;
    }
    // Every bar shown since the page opened, in order.
    QString bars() const { return shownBars->texts.join(u'|'); }
    QStringList bodies(const QString &path) const
    {
        QStringList texts;
        for (const RecordedRequest &request : screen.backend.requestsTo(path))
            texts.append(bodyOf(request));
        return texts;
    }
    // A button of the shown dialog, by its objectName, and what it started answered.
    bool press(const char *button)
    {
        const bool clicked = screen.click(QString::fromLatin1(button));
        pass();
        return clicked;
    }

    std::shared_ptr<WebSocketService> socket;
    std::unique_ptr<ShownBars> shownBars;
};

} // namespace lanmere::testing
