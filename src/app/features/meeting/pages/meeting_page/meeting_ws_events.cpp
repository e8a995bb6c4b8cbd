/*
 * Routes the socket's meeting events to the parts of the page that act on them. Each frame is
 * reduced to a type and a payload and dropped unless it names this meeting; then it goes to the
 * join review, the media room or the removal handling, or just triggers a silent reload. The list
 * of handler ids doubles as the sign that the object is bound: once dispose() has emptied it, late
 * events are ignored. Work that waits runs detached and checks that object and page are still
 * there.
 */
#include "features/meeting/pages/meeting_page/meeting_ws_events.h"

#include <QPointer>

#include "core/services/api/websocket_service.h"
#include "core/services/meeting_session_service.h"
#include "core/utils/detached_task.h"
#include "features/meeting/pages/meeting_page/meeting_join_review.h"
#include "features/meeting/pages/meeting_page/meeting_payload.h"
#include "features/meeting/pages/meeting_page/meeting_rtc_room.h"

namespace lanmere {

using meeting_payload::Fields;

// Used both to register handlers and as the last filter in _onMeetingWsEvent(). A type without a
// branch of its own, such as "meeting_title_updated", reloads the page just by being listed.
const QStringList MeetingWsEvents::kMeetingEventTypes{
    QStringLiteral("meeting_invite"),        QStringLiteral("meeting_member_joined"),
    QStringLiteral("meeting_member_left"),   QStringLiteral("meeting_ended"),
    QStringLiteral("meeting_member_muted"),  QStringLiteral("meeting_member_kicked"),
    QStringLiteral("meeting_host_changed"),  QStringLiteral("meeting_title_updated"),
    QStringLiteral("meeting_join_request"),  QStringLiteral("meeting_join_request_reviewed")};

MeetingWsEvents::MeetingWsEvents(Environment environment, QObject *parent)
    : QObject(parent), m_env(std::move(environment)), m_closeTimer(*m_env.hooks.scheduler)
{
}

MeetingWsEvents::~MeetingWsEvents()
{
    dispose();
}

void MeetingWsEvents::_bindMeetingWsEvents()
{
    // A second call while bound does nothing, which prevents double handling of events.
    if (!m_socketHandlerIds.isEmpty() || !m_env.socket)
        return;
    // The socket calls a copy of its list: a handler may still run once after dispose().
    const QPointer<MeetingWsEvents> self(this);
    for (const QString &type : kMeetingEventTypes) {
        m_socketHandlerIds.append(m_env.socket->registerHandler(type, [self](const boost::json::object &frame) {
            if (self)
                self->_onMeetingWsEvent(frame);
        }));
    }
    m_socketHandlerIds.append(m_env.socket->registerHandler(QStringLiteral("reconnected"), [self](const boost::json::object &) {
        if (self)
            self->_onWsReconnected();
    }));
}

void MeetingWsEvents::dispose()
{
    m_closeTimer.cancel();
    // Ids exist only if there was a socket to register with, so the loop never reaches a null one.
    for (const QString &id : std::as_const(m_socketHandlerIds))
        m_env.socket->unregisterHandler(id);
    m_socketHandlerIds.clear();
}

void MeetingWsEvents::startSilentLoad()
{
    if (m_env.hooks.isShown())
        startDetached(m_env.hooks.silentLoad());
}

void MeetingWsEvents::_onWsReconnected()
{
    // Events may have been missed while the connection was down; a reload catches up.
    if (!m_socketHandlerIds.isEmpty())
        startSilentLoad();
}

bool MeetingWsEvents::concernsMe(const QString &userId) const
{
    // An unknown current user matches nobody, not even an event with an empty id.
    return !m_env.hooks.currentUserId.isEmpty() && userId == m_env.hooks.currentUserId;
}

void MeetingWsEvents::_onMeetingWsEvent(const boost::json::object &frame)
{
    if (m_socketHandlerIds.isEmpty())
        return;
    const boost::json::value whole(frame);
    const QString type = meeting_payload::_extractEventType(whole);
    const Fields payload(meeting_payload::_extractPayload(whole));
    // The second test matters for a page without an id: a frame lacking "meeting_id" reads as
    // empty too and would otherwise match.
    if (payload.text("meeting_id") != m_env.hooks.meetingId || m_env.hooks.meetingId.isEmpty())
        return;

    if (type == u"meeting_join_request") {
        if (m_env.review)
            m_env.review->_enqueueMeetingJoinRequest(payload.object());
    } else if (type == u"meeting_join_request_reviewed") {
        startDetached(_handleJoinRequestReviewed(payload.object()));
    } else if (type == u"meeting_member_kicked") {
        // A removal naming nobody is addressed to the page that receives it.
        const QString target = payload.firstText({"target_user_id", "user_id"});
        // For user 7, a target of 7 or none means removal, while 8 only reloads the list. With no
        // known current user it is a reload in either case.
        if (!m_env.hooks.currentUserId.isEmpty() && (target.isEmpty() || concernsMe(target)))
            _handleSelfKickedEvent();
        else
            startSilentLoad();
    } else if (type == u"meeting_member_muted") {
        // Applied straight from the event, so the microphone does not wait for the reload that
        // follows.
        _applySelfMuteStatus(payload.object());
        startSilentLoad();
    } else if (type == u"meeting_host_changed") {
        if (concernsMe(payload.text("target_user_id")) && m_env.hooks.isShown())
            m_env.room->clearHostLocks();
        startSilentLoad();
    } else if (kMeetingEventTypes.contains(type)) {
        startSilentLoad();
    }
}

void MeetingWsEvents::_applySelfMuteStatus(const boost::json::object &payload)
{
    const Fields fields(payload);
    if (!concernsMe(fields.text("target_user_id")))
        return;
    // A flag that is missing or not the JSON true reads as false, which the room takes as a
    // release.
    m_env.room->applyHostMuteEvent(fields.isTrue("muted_audio"), fields.isTrue("muted_video"));
}

void MeetingWsEvents::_handleSelfKickedEvent()
{
    m_env.sessions->clear();
    // A load already on its way still lists the user: it must not bring the room back.
    if (m_env.outdateLoads)
        m_env.outdateLoads();
    // teardown() would do this too, but returns early if another teardown is running; a reconnect
    // in progress must not keep retrying.
    m_env.room->stopReconnecting();
    startDetached(m_env.room->teardown());
    // Session and room are given up even for a hidden page; only the message and the closing need
    // one that is shown.
    if (!m_env.hooks.isShown())
        return;
    m_env.hooks.message(QStringLiteral("你已被主持人移出会议"));
    const QPointer<MeetingWsEvents> self(this);
    m_closeTimer.start(kCloseAfterKick, [self] {
        if (!self || !self->m_env.hooks.isShown())
            return;
        // A page that could not be closed reloads instead, to show the state after the removal.
        if (!self->m_env.closePage())
            self->startSilentLoad();
    });
}

// Takes the payload by value because it runs detached: the caller's object is gone by the time the
// wait below ends.
QCoro::Task<> MeetingWsEvents::_handleJoinRequestReviewed(boost::json::object payload)
{
    const QPointer<MeetingWsEvents> self(this);
    if (!m_env.hooks.isShown())
        co_return;
    const Fields fields(std::move(payload));
    if (!concernsMe(fields.firstText({"target_user_id", "request_user_id"})))
        co_return;
    if (fields.isTrue("approved")) {
        m_env.hooks.message(QStringLiteral("主持人已同意，正在加入会议"));
        co_await sleepFor(*m_env.hooks.scheduler, kLoadAfterApproval);
        // The page may have closed during the wait; self is tested first because m_env belongs to
        // this object.
        if (!self || !m_env.hooks.isShown())
            co_return;
    } else {
        // A reason of blanks only counts as none and gives the standard text. A refusal goes on to
        // the reload too, without the wait.
        const QString reason = fields.text("reason").trimmed();
        m_env.hooks.message(reason.isEmpty() ? QStringLiteral("主持人已拒绝你的入会申请") : reason);
    }
    // Listed as joined now, the load enters the room.
    QCoro::Task<> loading = m_env.hooks.silentLoad();
    co_await std::move(loading);
}

} // namespace lanmere
