/*
 * Holds at most one media adapter and drives it through entering, failing, reconnecting and
 * leaving. follow() leads to joinByToken(), which fetches credentials for join(); the adapter's
 * onJoined callback, not join(), marks the room connected. Failures end in scheduleReconnect(),
 * whose timer runs reconnect(): a teardown that keeps retrying on, then a new token. m_joining and
 * m_tearingDown turn away overlapping work, and m_generation silences callbacks of an adapter
 * already let go. The room can be destroyed while a coroutine is suspended, hence the QPointer
 * taken before waiting.
 */
#include "features/meeting/pages/meeting_page/meeting_rtc_room.h"

#include <algorithm>
#include <utility>

#include "core/platform/keep_awake.h"
#include "core/services/api/meeting_detail.h"
#include "core/services/api/meeting_service.h"
#include "core/services/rtc/rtc_media_adapter_factory.h"
#include "core/services/rtc/rtc_video_view.h"
#include "core/utils/detached_task.h"
#include "features/meeting/pages/meeting_page/meeting_error_text.h"

namespace lanmere {

namespace {

// Lower case matters: normalizeJoinData() compares lower-cased text with these, and isVideo()
// tests m_mediaType for exactly "video".
const QString kVoice = QStringLiteral("voice");
const QString kVideo = QStringLiteral("video");

// The room left after the page has gone: nothing of the page is touched any more.
QCoro::Task<> leaveInBackground(std::shared_ptr<RtcMediaAdapter> adapter, std::shared_ptr<KeepAwake> keepAwake)
{
    // The parameters live in the coroutine's own frame, so adapter and keepAwake last until the
    // leave is done even though the room is destroyed.
    co_await adapter->leave();
    if (keepAwake)
        keepAwake->disable();
}

} // namespace

// The scheduler must not be null, as both timers dereference it here. They read it from m_env,
// which therefore has to stay declared before them in the class.
MeetingRtcRoom::MeetingRtcRoom(Environment environment, QObject *parent)
    : QObject(parent),
      m_env(std::move(environment)),
      m_reconnectTimer(*m_env.scheduler),
      m_joinRetry(*m_env.scheduler)
{
}

MeetingRtcRoom::~MeetingRtcRoom()
{
    dispose();
}

Scheduler::Duration MeetingRtcRoom::reconnectDelay(int attempt)
{
    // Zero or a negative attempt also waits one second. Attempt 4 fails the first two tests and
    // gets 4000 ms; from attempt 7 on the delay stays at 8000 ms.
    if (attempt <= 1)
        return Scheduler::Duration(1000);
    if (attempt <= 3)
        return Scheduler::Duration(2000);
    if (attempt <= 6)
        return Scheduler::Duration(4000);
    return Scheduler::Duration(8000);
}

std::optional<MeetingJoinResult> MeetingRtcRoom::normalizeJoinData(const MeetingJoinResult &result,
                                                                   const MeetingDetail *detail)
{
    QString channel = result.channelName.trimmed();
    if (channel.isEmpty() && detail)
        channel = detail->channelName.trimmed();
    if (!result.credentials || !result.credentials->isValid() || channel.isEmpty())
        return std::nullopt;
    const QString type = result.meetingType.trimmed().toLower();
    const QString detailType = detail ? detail->meetingType.trimmed().toLower() : QString();
    // The reply's type wins over the detail's: " Voice " gives voice, an empty type with a "voice"
    // detail gives voice, "video" with a "voice" detail gives video. An unknown type counts as
    // video.
    const bool voice = type == kVoice || (type.isEmpty() && detailType == kVoice);
    MeetingJoinResult normalized;
    normalized.meetingId = result.meetingId;
    normalized.credentials = result.credentials;
    normalized.approvalRequired = result.approvalRequired;
    normalized.channelName = channel;
    normalized.meetingType = voice ? kVoice : kVideo;
    return normalized;
}

bool MeetingRtcRoom::hasMediaRuntime() const
{
    return m_env.adapters && m_env.adapters->hasMediaRuntime();
}

QStringList MeetingRtcRoom::remoteUserIds() const
{
    QStringList ids(m_remoteRtcUserIds.cbegin(), m_remoteRtcUserIds.cend());
    // QSet iterates in no stable order; sorting keeps the list from reshuffling between calls.
    std::sort(ids.begin(), ids.end());
    return ids;
}

void MeetingRtcRoom::changed()
{
    // After dispose() isShown() is false without asking the page, so its callbacks are no longer
    // called from here.
    if (isShown() && m_env.changed)
        m_env.changed();
}

void MeetingRtcRoom::setNotice(const QString &notice)
{
    m_notice = notice;
    changed();
}

// Can be called with the same verdict again and again: a room already connected, connecting or
// joining is not entered twice, and one that is in none of these states is not torn down.
QCoro::Task<> MeetingRtcRoom::follow(bool activeAndJoined)
{
    if (!activeAndJoined) {
        m_autoReconnect = false;
        m_reconnectTimer.cancel();
        setNotice({});
        if (m_connected || m_connecting || m_joining)
            co_await teardown();
        co_return;
    }
    if (!hasMediaRuntime()) {
        // Nothing can ever be entered on this build: no credentials asked, no retry.
        setNotice(kEngineFailedText);
        co_return;
    }
    m_autoReconnect = true;
    if (!m_connected && !m_connecting && !m_joining)
        co_await joinByToken();
}

QCoro::Task<> MeetingRtcRoom::joinByToken()
{
    if (!isShown() || m_tearingDown)
        co_return;
    const QPointer<MeetingRtcRoom> self(this);
    // A reference of the coroutine's own keeps the service alive through the request, even if the
    // room and its m_env go meanwhile.
    const std::shared_ptr<MeetingService> meetings = m_env.meetings;
    const ApiResponse<MeetingJoinResult> reply = co_await meetings->getMeetingToken(m_env.meetingId);
    if (!self || !isShown())
        co_return;
    if (!reply.isSuccess() || !reply.data()) {
        m_connecting = false;
        setNotice(meeting_error_text::friendly(reply.message(), meeting_error_text::kTokenFailed));
        // Does nothing once m_autoReconnect is off. When a retry is booked, its countdown text
        // replaces the notice just set.
        scheduleReconnect();
        co_return;
    }
    if (const std::optional<MeetingJoinResult> normalized = normalizeJoinData(*reply.data(), m_env.detail())) {
        co_await join(*normalized);
        co_return;
    }
    m_connecting = false;
    setNotice(kMissingParametersText);
    scheduleReconnect();
}

// The result true means the adapter accepted the request; m_connecting stays set until onJoined or
// onError reports back. Credentials are checked before any state changes, so a refused call leaves
// a running join alone.
QCoro::Task<bool> MeetingRtcRoom::join(MeetingJoinResult result)
{
    if (m_joining || m_tearingDown || !isShown())
        co_return false;
    if (!hasMediaRuntime()) {
        m_connecting = false;
        setNotice(kEngineFailedText);
        co_return false;
    }
    // joinByToken() has normalised its result already; a second pass changes nothing, because the
    // channel is trimmed and the type is settled. It is needed for callers that bring a raw reply.
    const std::optional<MeetingJoinResult> normalized = normalizeJoinData(result, m_env.detail());
    if (!normalized) {
        m_connecting = false;
        setNotice(kMissingParametersText);
        co_return false;
    }
    // Set before the first co_await, so that a second join() arriving during the suspension is
    // turned away at the top.
    m_joining = true;
    m_autoReconnect = true;
    m_mediaType = normalized->meetingType;
    m_connecting = true;
    changed();
    // The desktop has no microphone or camera permission to ask for: both count as granted.
    const QPointer<MeetingRtcRoom> self(this);
    const bool initialised = co_await ensureAdapter(*normalized->credentials);
    if (!self)
        co_return false;
    if (!initialised) {
        joinFailed();
        co_return false;
    }
    // ensureAdapter() can succeed without storing an adapter. A teardown that found none to leave
    // has already finished by now: m_tearingDown is false again, but the raised generation kept
    // the new adapter out.
    if (!m_adapter || m_tearingDown || !isShown()) {
        m_connecting = false;
        // After a leave the missing room is no failure worth a word.
        if (m_autoReconnect)
            m_notice = kEngineFailedText;
        changed();
        m_joining = false;
        co_return false;
    }
    // remoteView() builds nothing while this is empty, so remote tiles become possible from here
    // on.
    m_roomId = normalized->credentials->roomId;
    m_videoOff = !isVideo();
    // teardown() may empty m_adapter during the waits below; this reference keeps the adapter
    // alive until they return.
    const std::shared_ptr<RtcMediaAdapter> adapter = m_adapter;
    // m_audioMuted outlives adapters: after a reconnect the new one learns the user's choice
    // before it enters the room.
    co_await adapter->setMuted(m_audioMuted);
    if (isVideo() && self)
        co_await adapter->setVideoEnabled(true);
    if (!self)
        co_return false;
    const RtcOutcome outcome = co_await adapter->join(isVideo() ? RTCMediaMode::Video : RTCMediaMode::Voice);
    if (!self)
        co_return false;
    // A set outcome is an error; an empty one is success.
    if (outcome) {
        joinFailed();
        co_return false;
    }
    // The back-off starts over: the next failure waits 1 second again.
    m_reconnectAttempts = 0;
    m_notice.clear();
    if (m_env.keepAwake)
        m_env.keepAwake->enable();
    m_joining = false;
    changed();
    co_return true;
}

void MeetingRtcRoom::joinFailed()
{
    m_connecting = false;
    m_notice = kJoinFailedText;
    // Must be cleared before the retry fires, since scheduleReconnect() refuses while a join is
    // running.
    m_joining = false;
    changed();
    // This timer only books the reconnect; the back-off comes on top. After a first failure the
    // new attempt starts about 100 + 1000 ms later.
    m_joinRetry.start(kRetryAfterJoinFailure, [this] {
        if (isShown())
            scheduleReconnect();
    });
}

// False means that initialising failed or the room is gone. True does not promise an adapter in
// m_adapter, so join() checks it again.
QCoro::Task<bool> MeetingRtcRoom::ensureAdapter(RTCCredentials credentials)
{
    if (m_adapter)
        co_return true;
    const QPointer<MeetingRtcRoom> self(this);
    // Taken before the adapter exists. If it is 3 here and a teardown raises m_generation to 4,
    // live() returns null for the old callbacks from then on.
    const quint64 generation = m_generation;
    // Each callback belongs to this adapter only: one left behind by a teardown stays silent.
    const auto live = [self, generation]() -> MeetingRtcRoom * {
        return self && self->m_generation == generation && self->isShown() ? self.data() : nullptr;
    };
    RtcMediaCallbacks callbacks;
    callbacks.onJoined = [live] {
        if (MeetingRtcRoom *room = live()) {
            room->m_connected = true;
            room->m_connecting = false;
            room->m_reconnectAttempts = 0;
            // A reconnect still waiting would otherwise tear down the room just entered.
            room->m_reconnectTimer.cancel();
            room->setNotice({});
        }
    };
    callbacks.onRemoteUserJoined = [live](const QString &id) {
        if (MeetingRtcRoom *room = live()) {
            room->m_remoteRtcUserIds.insert(id);
            room->changed();
        }
    };
    callbacks.onRemoteUserLeft = [live](const QString &id) {
        if (MeetingRtcRoom *room = live()) {
            room->m_remoteRtcUserIds.remove(id);
            room->changed();
        }
    };
    callbacks.onRemoteVideoAvailable = [live](const QString &, bool) {
        if (MeetingRtcRoom *room = live())
            room->changed();
    };
    // The adapter stays in place for now; reconnect() tears it down before asking for a new token.
    callbacks.onError = [live](const RtcError &) {
        if (MeetingRtcRoom *room = live()) {
            room->m_connected = false;
            room->m_connecting = false;
            room->setNotice(kNetworkText);
            room->scheduleReconnect();
        }
    };
    const std::shared_ptr<RtcMediaAdapter> adapter = m_env.adapters->createRtcMediaAdapter(std::move(callbacks));
    const RtcOutcome outcome = co_await adapter->initialize(std::move(credentials));
    if (!self || outcome)
        co_return false;
    // A teardown that began meanwhile, or a page that went, keeps no adapter.
    if (!m_tearingDown && isShown() && m_generation == generation)
        m_adapter = adapter;
    co_return true;
}

void MeetingRtcRoom::scheduleReconnect()
{
    // A burst of errors counts as one attempt, because a waiting timer blocks further bookings.
    // During a join the request is dropped as well; a failing join books its own through
    // joinFailed().
    if (!m_autoReconnect || m_tearingDown || m_joining || m_reconnectTimer.isActive())
        return;
    const int attempt = ++m_reconnectAttempts;
    const Scheduler::Duration delay = reconnectDelay(attempt);
    // The delay counts milliseconds: attempt 4 has 4000, shown as 4 seconds.
    m_notice = QStringLiteral("网络波动，%1 秒后第 %2 次重连").arg(delay.count() / 1000).arg(attempt);
    changed();
    m_reconnectTimer.start(delay, [this] {
        if (m_autoReconnect && !m_tearingDown)
            startDetached(reconnect());
    });
}

QCoro::Task<> MeetingRtcRoom::reconnect()
{
    if (!m_autoReconnect || m_tearingDown || m_joining)
        co_return;
    const QPointer<MeetingRtcRoom> self(this);
    // Passing false keeps m_autoReconnect and the countdown notice. With the default, a failed
    // token request afterwards could not book another attempt.
    co_await teardown(false);
    if (self)
        co_await joinByToken();
}

QCoro::Task<> MeetingRtcRoom::teardown(bool disableAutoReconnect)
{
    // A second caller returns at once and does not wait for the leave under way; its
    // disableAutoReconnect is not applied either.
    if (m_tearingDown)
        co_return;
    m_tearingDown = true;
    // An adapter still starting belongs to the stay that ends here.
    ++m_generation;
    if (disableAutoReconnect) {
        stopReconnecting();
        m_notice.clear();
    }
    // Nothing to leave. A join still waiting for its adapter finds the generation changed and
    // clears its own flags.
    if (!m_adapter) {
        m_tearingDown = false;
        changed();
        co_return;
    }
    // Emptied before the wait, so that views and toggles find no adapter while it is leaving.
    const std::shared_ptr<RtcMediaAdapter> adapter = std::exchange(m_adapter, nullptr);
    const std::shared_ptr<KeepAwake> keepAwake = m_env.keepAwake;
    // The views are the adapter's: the tiles let go of them before it goes.
    dropViews();
    m_remoteRtcUserIds.clear();
    m_connected = false;
    m_connecting = false;
    changed();
    const QPointer<MeetingRtcRoom> self(this);
    co_await adapter->leave();
    if (self) {
        m_roomId.clear();
        m_connected = false;
        m_connecting = false;
        m_joining = false;
        m_remoteRtcUserIds.clear();
        // Lowered only after leave() has returned: until then join() and joinByToken() refuse, and
        // no new adapter is started beside the departing one.
        m_tearingDown = false;
        changed();
    }
    // Outside the check on self: the screen lock is released even if the room was destroyed during
    // the leave.
    if (keepAwake)
        keepAwake->disable();
}

void MeetingRtcRoom::stopReconnecting()
{
    m_autoReconnect = false;
    m_reconnectTimer.cancel();
    m_joinRetry.cancel();
}

void MeetingRtcRoom::applyServerMuteState(const MeetingParticipant *mine)
{
    // Without a participant entry for the user no lock can apply; the user's own mute choices stay
    // as they are.
    if (!mine) {
        m_hostMutedAudio = false;
        m_hostMutedVideo = false;
        return;
    }
    m_hostMutedAudio = mine->mutedAudio;
    m_hostMutedVideo = mine->mutedVideo;
    // A lifted lock only lifts the lock: the user turns the microphone or camera on again.
    if (mine->mutedAudio)
        m_audioMuted = true;
    if (isVideo() && mine->mutedVideo)
        m_videoOff = true;
    // Without a connection only the flags change; a later join() hands m_audioMuted to the
    // adapter.
    if (m_adapter && m_connected) {
        if (mine->mutedAudio)
            startDetached(m_adapter->setMuted(true));
        if (isVideo() && mine->mutedVideo)
            startDetached(m_adapter->setVideoEnabled(false));
    }
}

// Both flags are taken as the full new state: (false, true) in a video meeting opens the
// microphone and shuts the camera. In a voice meeting the video lock is noted, but m_videoOff
// stays untouched.
void MeetingRtcRoom::applyHostMuteEvent(bool mutedAudio, bool mutedVideo)
{
    if (isShown()) {
        m_hostMutedAudio = mutedAudio;
        m_hostMutedVideo = mutedVideo;
        m_audioMuted = mutedAudio;
        if (isVideo())
            m_videoOff = mutedVideo;
        changed();
    }
    if (m_adapter && m_connected) {
        startDetached(m_adapter->setMuted(mutedAudio));
        if (isVideo())
            startDetached(m_adapter->setVideoEnabled(!mutedVideo));
    }
}

// Only the locks go. A muted user stays muted until toggling, which no lock stops now.
void MeetingRtcRoom::clearHostLocks()
{
    m_hostMutedAudio = false;
    m_hostMutedVideo = false;
    changed();
}

QCoro::Task<> MeetingRtcRoom::toggleMuteAudio(bool isHost)
{
    if (!m_adapter || !m_connected)
        co_return;
    const bool muted = !m_audioMuted;
    // The lock stops only unmuting, and never the host. With m_audioMuted and m_hostMutedAudio
    // both true, a member's toggle asks for muted = false and gets the message instead.
    if (!muted && m_hostMutedAudio && !isHost) {
        m_env.message(QStringLiteral("你已被主持人静音，暂时不能自行解除"));
        co_return;
    }
    const QPointer<MeetingRtcRoom> self(this);
    const std::shared_ptr<RtcMediaAdapter> adapter = m_adapter;
    co_await adapter->setMuted(muted);
    if (!self || !isShown())
        co_return;
    // Set after the adapter has finished, so the page does not show the change early.
    m_audioMuted = muted;
    changed();
}

QCoro::Task<> MeetingRtcRoom::toggleMuteVideo(bool isHost)
{
    if (!isVideo() || !m_adapter || !m_connected)
        co_return;
    // "Off" is the inverse of what the adapter takes: off = true becomes setVideoEnabled(false).
    const bool off = !m_videoOff;
    if (!off && m_hostMutedVideo && !isHost) {
        m_env.message(QStringLiteral("你已被主持人关闭视频，暂时不能自行开启"));
        co_return;
    }
    const QPointer<MeetingRtcRoom> self(this);
    const std::shared_ptr<RtcMediaAdapter> adapter = m_adapter;
    co_await adapter->setVideoEnabled(!off);
    if (!self || !isShown())
        co_return;
    m_videoOff = off;
    changed();
}

QCoro::Task<> MeetingRtcRoom::switchCamera()
{
    if (!m_adapter || !m_connected || !isVideo())
        co_return;
    const std::shared_ptr<RtcMediaAdapter> adapter = m_adapter;
    co_await adapter->switchCamera();
}

RtcVideoView *MeetingRtcRoom::localView()
{
    if (!m_adapter || !m_connected || m_videoOff || !isVideo())
        return nullptr;
    // The pointer clears itself when the view is destroyed, and the next call builds a new one.
    // Switching the camera off hides the view but keeps it for reuse.
    if (!m_localView)
        m_localView = m_adapter->buildLocalView();
    return m_localView;
}

RtcVideoView *MeetingRtcRoom::remoteView(const QString &rtcUserId)
{
    if (!m_adapter || m_roomId.isEmpty())
        return nullptr;
    // Creates an empty entry for an unknown id, which is then filled; later calls return the same
    // view while it lives.
    QPointer<RtcVideoView> &view = m_remoteViews[rtcUserId];
    if (!view)
        view = m_adapter->buildRemoteView(rtcUserId);
    return view;
}

void MeetingRtcRoom::dropViews()
{
    // Only forgets the pointers and deletes nothing, as the views belong to the adapter.
    m_localView.clear();
    m_remoteViews.clear();
}

void MeetingRtcRoom::dispose()
{
    if (m_disposed)
        return;
    // Set first, so that isShown() is false for whatever resumes later. An adapter still
    // initialising is then not stored by ensureAdapter().
    m_disposed = true;
    stopReconnecting();
    // A teardown under way finishes on its own; otherwise the room is left in the background.
    if (m_adapter && !m_tearingDown) {
        ++m_generation;
        dropViews();
        startDetached(leaveInBackground(std::exchange(m_adapter, nullptr), m_env.keepAwake));
    }
}

} // namespace lanmere
