#pragma once

#include <QList>
#include <QStringList>

#include <memory>

#include "core/router/app_router.h"
#include "core/services/api/meeting_service.h"
#include "core/ui/frame_clock.h"
#include "features/chat/pages/chat_detail_page/chat_meeting.h"
#include "features/chat/pages/chat_detail_page_fixture.h"
#include "shared/utils/snackbar_utils.h"
#include "support/manual_frame_clock.h"

namespace lanmere::testing {

inline const QString kActiveMeetingPath = QStringLiteral("/api/v1/meeting/active");

inline MeetingCreateResult createdMeeting(const char *meetingId, const char *title)
{
    MeetingCreateResult created;
    created.meetingId = QString::fromUtf8(meetingId);
    created.title = QString::fromUtf8(title);
    return created;
}

// A meeting service whose creation the test scripts; it records what it was asked.
class ScriptedMeetingService final : public MeetingService
{
public:
    struct Creation
    {
        QString chatId;
        QStringList invitees;
        MeetingType type = MeetingType::Video;
        QString title;
    };

    using MeetingService::MeetingService;

    QCoro::Task<ApiResponse<MeetingCreateResult>> createMeeting(QString chatId, QStringList inviteeUserIds,
                                                                MeetingType type, QString title) override
    {
        creations.append({chatId, inviteeUserIds, type, title});
        co_return reply;
    }

    ApiResponse<MeetingCreateResult> reply{0, QStringLiteral("ok"), createdMeeting("m9", "周会")};
    QList<Creation> creations;
};

// The conversation page of "u-alice" (nickname "小明") with its own meeting object plugged in,
// frames drawn by hand, bars with a host, no meeting running and four members in "c1": Bob,
// the user, bobby and Carol. With `scriptedCreation` the meeting service's creation is the
// test's; without it, the server's through the fake backend.
struct ChatMeetingFixture : ChatDetailPageFixture
{
    explicit ChatMeetingFixture(bool scriptedCreation = true)
    {
        container.overrideWithValue(frameClockProvider, std::static_pointer_cast<FrameClock>(frames));
        if (scriptedCreation) {
            meetings = std::make_shared<ScriptedMeetingService>(client);
            container.overrideWithValue(meetingServiceProvider, std::static_pointer_cast<MeetingService>(meetings));
        }
        answerActive(FakeReply::envelope(0, "ok", boost::json::object{{"has_active", false}}));
        answerMembers(FakeReply::envelope(
            0, "ok",
            boost::json::array{member("u-bob", "Bob", "bob"), member("u-alice", "小明", "alice"),
                               member("u-bobby", "", "bobby"), member("u-carol", "Carol", "cc")}));
        bars = container.read(appSnackBarProvider);
        bars->addHost();
        router = container.read(appRouterProvider);
    }
    ~ChatMeetingFixture() { bars->removeHost(); }

    static boost::json::object member(const char *id, const char *nickname, const char *username)
    {
        return {{"user_id", id}, {"nickname", nickname}, {"username", username}, {"role", 1}};
    }
    static FakeReply running(const char *id, const char *title, const char *host)
    {
        return FakeReply::envelope(
            0, "ok", boost::json::object{{"has_active", true}, {"meeting_id", id}, {"title", title}, {"host_name", host}});
    }
    void answerActive(FakeReply reply) { api.backend.setRoute("GET", kActiveMeetingPath, std::move(reply)); }
    void answerMembers(FakeReply reply) { api.backend.setRoute("GET", chatPath("c1", "members"), std::move(reply)); }
    int activeLoads() const { return api.backend.requestCount(kActiveMeetingPath); }

    // The page past its first frame, its first loads answered.
    ChatMeeting &shownMeeting(ChatType type = ChatType::Group)
    {
        ChatDetailPageState &state = open(type);
        state.meeting()->attachHooks(state.hooks());
        const int pins = pinRequests();
        state.firstFrameShown();
        if (!api.backend.waitForRequests(chatPath("c1", "pin-message"), pins + 1))
            qWarning("no pinned-message request");
        settleReplies();
        return *state.meeting();
    }
    ChatMeeting &meeting() { return *page->meeting(); }

    // A reload asked for by `trigger`, past the client's guard against repeated GETs, answered.
    void reload(const std::function<void()> &trigger)
    {
        later();
        const int before = activeLoads();
        trigger();
        if (!api.backend.waitForRequests(kActiveMeetingPath, before + 1))
            qWarning("no active-meeting request");
        settleReplies();
    }

    QString lastBar() const { return bars->state().isEmpty() ? QString() : bars->state().last().message; }
    QString location() const { return router->location(); }

    std::shared_ptr<ManualFrameClock> frames = std::make_shared<ManualFrameClock>();
    std::shared_ptr<ScriptedMeetingService> meetings;
    std::shared_ptr<AppSnackBar> bars;
    std::shared_ptr<AppRouter> router;
};

} // namespace lanmere::testing
