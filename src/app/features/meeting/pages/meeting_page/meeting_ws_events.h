#pragma once

#include <QObject>
#include <QStringList>

#include <boost/json/object.hpp>

#include <functional>
#include <memory>

#include "core/utils/scheduler.h"
#include "features/meeting/pages/meeting_page/meeting_page_hooks.h"

namespace lanmere {

class MeetingJoinReview;
class MeetingRtcRoom;
class MeetingSessionService;
class WebSocketService;

// How an open meeting page follows what others do to the meeting: the socket's meeting events
// of this meeting reload the page silently, and those addressed to the user act at once (the
// host's removal leaves the room and closes the page, the host's mute locks or releases the
// microphone and camera, the host's answer to the user's join request). Join requests go to
// the host's review. Frames of other meetings, or without a meeting, change nothing.
class MeetingWsEvents final : public QObject
{
    Q_OBJECT
public:
    struct Environment
    {
        MeetingPageHooks hooks;
        std::shared_ptr<WebSocketService> socket;
        std::shared_ptr<MeetingSessionService> sessions;
        MeetingRtcRoom *room = nullptr;
        MeetingJoinReview *review = nullptr;
        // Closes the page when the navigator can pop it; false when it cannot.
        std::function<bool()> closePage;
        // Every detail load under way answers for a state that no longer holds.
        std::function<void()> outdateLoads;
    };

    // After a removal, the time the user has to read why before the page goes.
    static constexpr Scheduler::Duration kCloseAfterKick{250};
    // After an approval, before the reload that enters the meeting.
    static constexpr Scheduler::Duration kLoadAfterApproval{250};

    // The meeting events, in the order they are registered; "reconnected" comes after them.
    static const QStringList kMeetingEventTypes;

    explicit MeetingWsEvents(Environment environment, QObject *parent = nullptr);
    ~MeetingWsEvents() override;

    // Registers the handlers (once).
    void _bindMeetingWsEvents();
    const QStringList &handlerIds() const { return m_socketHandlerIds; }
    // Unregisters them: no later frame reaches the page.
    void dispose();

    void _onMeetingWsEvent(const boost::json::object &frame);
    void _onWsReconnected();

private:
    bool concernsMe(const QString &userId) const;
    void startSilentLoad();
    void _applySelfMuteStatus(const boost::json::object &payload);
    void _handleSelfKickedEvent();
    QCoro::Task<> _handleJoinRequestReviewed(boost::json::object payload);

    Environment m_env;
    QStringList m_socketHandlerIds;
    SingleTimer m_closeTimer;
};

} // namespace lanmere
