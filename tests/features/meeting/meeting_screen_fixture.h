#pragma once

#include <QStringList>

#include <boost/json.hpp>

#include <memory>
#include <vector>

#include "core/platform/keep_awake.h"
#include "core/router/app_locations.h"
#include "core/services/meeting_session_service.h"
#include "core/services/rtc/rtc_media_adapter_factory.h"
#include "features/call/call_screen_fixture.h"
#include "features/meeting/meeting_root_qml.h"
#include "features/meeting/pages/meeting_page/meeting_page_view_model.h"
#include "features/meeting/pages/meeting_page/meeting_rtc_room.h"
#include "support/signed_in.h"

namespace lanmere::testing {

inline const QString kDetailPath = QStringLiteral("/api/v1/meeting/detail");
inline const QString kTokenPath = QStringLiteral("/api/v1/meeting/token");
inline const QString kJoinPath = QStringLiteral("/api/v1/meeting/join");
inline const QString kLeavePath = QStringLiteral("/api/v1/meeting/leave");
inline const QString kEndPath = QStringLiteral("/api/v1/meeting/end");

// The signed-in user's own id in every meeting here.
inline const char *const kMe = "me";

// One entry of a meeting's participants.
struct Person
{
    const char *id = kMe;
    const char *name = "Ada";
    const char *role = "member";
    const char *status = "joined";
    bool mutedAudio = false;
    bool mutedVideo = false;
    const char *rtcId = nullptr; // "r-" + id unless given
};

// A meeting as "/meeting/detail" reports it.
struct Meeting
{
    const char *status = "active";
    const char *type = "video";
    const char *title = "周会";
    const char *channel = "ch-1";
    const char *reason = "";
    const char *chat = "g-detail";
    int limit = 16;
    std::vector<Person> people{Person{}};

    boost::json::object json() const
    {
        boost::json::array participants;
        for (const Person &p : people) {
            const std::string rtc = p.rtcId ? std::string(p.rtcId) : std::string("r-") + p.id;
            participants.push_back(boost::json::object{{"user_id", p.id},
                                                       {"rtc_user_id", rtc},
                                                       {"user_name", p.name},
                                                       {"role", p.role},
                                                       {"status", p.status},
                                                       {"muted_audio", p.mutedAudio},
                                                       {"muted_video", p.mutedVideo}});
        }
        return {{"meeting_id", "m1"},  {"chat_id", chat}, {"title", title},
                {"meeting_type", type}, {"status", status},      {"channel_name", channel},
                {"max_participants", limit}, {"end_reason", reason}, {"participants", participants}};
    }
    FakeReply reply() const { return FakeReply::envelope(0, "ok", json()); }
};

// What "/meeting/token" and "/meeting/join" answer: the room and its credentials.
inline FakeReply roomReply(const char *type = "video", bool valid = true, bool approval = false)
{
    boost::json::object data{{"meeting_id", "m1"},   {"channel_name", "ch-1"},     {"meeting_type", type},
                             {"provider", "tencent"}, {"sdk_app_id", valid ? 1400 : 0}, {"user_sig", "sig"},
                             {"rtc_user_id", "r-me"}, {"room_id", "room-1"},          {"approval_required", approval}};
    return FakeReply::envelope(0, "ok", data);
}

inline FakeReply failure(const char *message, int code = 500)
{
    return FakeReply::envelope(code, message);
}

// The meeting page on the root stack over the call screens' root view (the meeting card's
// wrapper included), signed in as kMe, with the meeting routes scripted, the fake media SDK
// (or the production factory with no runtime) and hand-drawn frames.
struct MeetingScreen : CallScreenFixture
{
    explicit MeetingScreen(Runtime runtime = Runtime::FakeSdk, QSize window = QSize(1280, 1300))
        : CallScreenFixture(runtime)
    {
        screen.window().resize(window);
        signIn(screen.container, QStringLiteral("1"), QString::fromLatin1(kMe));
        if (runtime == Runtime::FakeSdk)
            screen.container.overrideWithValue(rtcMediaAdapterFactoryProvider, sdk.factory(screen.clock));
        screen.container.overrideWithValue<KeepAwake>(keepAwakeProvider, awake);
        sessions = screen.container.read(meetingSessionProvider);
        screen.backend.setRoute("GET", kDetailPath, Meeting{}.reply());
        screen.backend.setRoute("GET", kTokenPath, roomReply());
        screen.backend.setRoute("POST", kJoinPath, roomReply());
        screen.backend.setRoute("POST", kLeavePath, FakeReply::envelope(0, "ok"));
        screen.backend.setRoute("POST", kEndPath,
                                FakeReply::envelope(0, "ok", boost::json::object{{"end_reason", "主持人结束"}}));
    }

    // The meeting page over a stand-in page; false when it did not open.
    bool open(const std::optional<QString> &chatId = QStringLiteral("g1"),
              const std::optional<QString> &name = QStringLiteral("产品群"))
    {
        if (!load(QStringLiteral("/wallet"), kMeetingRootQml))
            return false;
        startDetached(router->push(AppLocations::meeting(QStringLiteral("m1"), chatId, name)));
        showTop();
        return model() != nullptr;
    }
    // The room's first entry under way: the adapter reports it entered.
    void entered()
    {
        sdk.fireEnterRoom(1);
        screen.settle();
    }

    MeetingPageViewModel *model() const
    {
        QQuickItem *page = top();
        return page ? page->findChild<MeetingPageViewModel *>() : nullptr;
    }
    QString notice() const { return model() ? model()->rtcNotice() : QString(); }
    bool shows(const QString &name) const
    {
        QQuickItem *item = inTop(name);
        return item && item->isVisible();
    }
    bool enabled(const QString &name) const
    {
        QQuickItem *item = inTop(name);
        return item && item->isVisible() && item->isEnabled();
    }
    bool tap(const QString &name)
    {
        const bool clicked = clickInTop(name);
        screen.settle();
        return clicked;
    }
    // The chips of the overview card, as shown.
    QStringList chips() const
    {
        QStringList texts;
        for (QQuickItem *chip : screen.findAll(QStringLiteral("meetingChipText"), top()))
            texts.append(chip->property("text").toString());
        return texts;
    }
    // Every notice the RTC card showed, in order, from now on.
    void recordNotices()
    {
        QObject::connect(model(), &MeetingPageViewModel::changed, model(), [this] {
            const QString now = model()->rtcNotice();
            if (notices.isEmpty() || notices.constLast() != now)
                notices.append(now);
        });
    }
    int requests(const QString &path) const { return screen.backend.requestCount(path); }
    // Time on, and what falls due in it done: by default the REST client's window within which
    // the same detail is asked for again only once it has passed.
    void pass(std::chrono::milliseconds step = std::chrono::milliseconds(300))
    {
        screen.clock.advance(step);
        screen.settle();
    }
    // A pull's silent reload, answered.
    void reload()
    {
        model()->refreshSilently();
        pass();
    }

    std::shared_ptr<MeetingSessionService> sessions;
    QStringList notices;
};

} // namespace lanmere::testing
