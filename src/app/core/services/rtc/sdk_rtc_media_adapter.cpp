/*
 * Drives one media room through the real-time SDK and keeps its video views in step with it.
 * initialize stores the credentials and registers the listener, join asks to enter, and the SDK's
 * answer comes back through Listener to enterRoomResult, which marks the room as joined. A stream
 * starts only when the room is joined and the view's native id is known, so each event that may be
 * the last one missing calls a start...IfReady method. leave undoes this, waiting a limited time
 * for the exit notice, and initialize must run again before the next join to hear from the SDK.
 */
#include "core/services/rtc/sdk_rtc_media_adapter.h"

#include "core/utils/with_deadline.h"

namespace lanmere {

class SdkRtcMediaAdapter::Listener final : public RtcSdkListener
{
public:
    explicit Listener(SdkRtcMediaAdapter &adapter) : m_adapter(adapter) {}

    void onError(int code, const QString &message) override
    {
        // A callback may be unset, and calling an empty std::function throws, so each one is
        // tested before use.
        if (const auto &report = m_adapter.callbacks().onError)
            report(RtcError{RtcError::Kind::Sdk, QStringLiteral("TRTC error %1: %2").arg(code).arg(message)});
    }
    void onEnterRoom(qint64 result) override { m_adapter.enterRoomResult(result); }
    void onExitRoom(int) override { m_adapter.exitRoom(); }
    void onRemoteUserEnterRoom(const QString &userId) override
    {
        if (const auto &report = m_adapter.callbacks().onRemoteUserJoined)
            report(userId);
    }
    void onRemoteUserLeaveRoom(const QString &userId, int) override
    {
        if (const auto &report = m_adapter.callbacks().onRemoteUserLeft)
            report(userId);
    }
    void onUserVideoAvailable(const QString &userId, bool available) override
    {
        m_adapter.userVideoAvailable(userId, available);
    }
    void onUserAudioAvailable(const QString &userId, bool available) override
    {
        if (const auto &report = m_adapter.callbacks().onRemoteAudioAvailable)
            report(userId, available);
    }

private:
    SdkRtcMediaAdapter &m_adapter;
};

SdkRtcMediaAdapter::SdkRtcMediaAdapter(RtcMediaCallbacks callbacks, RtcSdkInstance instance, Scheduler &scheduler)
    : RtcMediaAdapter(std::move(callbacks)), m_instance(std::move(instance)), m_scheduler(scheduler)
{
}

// leave() clears m_listenerRegistered when it removes the listener, so after a leave nothing is
// removed here a second time.
SdkRtcMediaAdapter::~SdkRtcMediaAdapter()
{
    // The SDK outlives the adapter: it must not keep calling into a listener that is gone.
    if (m_cloud && m_listenerRegistered)
        m_cloud->removeListener(m_listener.get());
}

// Gives the SDK, fetched on first need and then kept; null when there is no instance source or the
// source gave null.
QCoro::Task<RtcSdk *> SdkRtcMediaAdapter::cloud()
{
    if (!m_cloud && m_instance) {
        QCoro::Task<RtcSdk *> fetching = m_instance();
        RtcSdk *instance = co_await std::move(fetching);
        // Another caller may have filled m_cloud while this one was waiting; the first instance
        // stays, so all work goes to the same one.
        if (!m_cloud)
            m_cloud = instance;
    }
    co_return m_cloud;
}

// An empty outcome means success. It is also given when no SDK could be fetched; join() then
// answers NotInitialized because m_cloud is still null.
QCoro::Task<RtcOutcome> SdkRtcMediaAdapter::initialize(RTCCredentials credentials)
{
    if (!credentials.isValid())
        co_return RtcError{RtcError::Kind::InvalidCredentials, kMissingCredentialsText};
    m_credentials = std::move(credentials);
    RtcSdk *sdk = co_await cloud();
    if (!m_listener)
        m_listener = std::make_unique<Listener>(*this);
    // The flag keeps a repeated initialize from adding the same listener twice, and lets one after
    // leave() register it again.
    if (sdk && !m_listenerRegistered) {
        sdk->addListener(m_listener.get());
        m_listenerRegistered = true;
    }
    co_return std::nullopt;
}

// Returns once the request to enter is made, not once the room is entered; that result arrives
// later in enterRoomResult().
QCoro::Task<RtcOutcome> SdkRtcMediaAdapter::join(RTCMediaMode mode)
{
    if (!m_cloud || !m_credentials)
        co_return RtcError{RtcError::Kind::NotInitialized, kNotInitializedText};
    if (m_inRoom)
        co_return RtcError{RtcError::Kind::Establishing, kEstablishingText};
    m_videoMode = mode == RTCMediaMode::Video;
    const RTCReceiveMode receive =
        rtcReceiveModeFor(m_videoMode ? RTCReceiveCallMode::Video : RTCReceiveCallMode::Voice);
    // The receive mode applies to the room about to be entered, so it is set before enterRoom().
    m_cloud->setDefaultStreamRecvMode(receive.receiveAudio, receive.receiveVideo);

    // Set before the call, since enterRoomResult() drops any result that comes while this is
    // false.
    m_inRoom = true;
    RtcEnterRoomParams params;
    params.sdkAppId = m_credentials->sdkAppId;
    params.userId = m_credentials->rtcUserId;
    params.userSig = m_credentials->userSig;
    params.strRoomId = m_credentials->roomId;
    m_cloud->enterRoom(params, m_videoMode ? RtcEnterRoomParams::Scene::VideoCall
                                           : RtcEnterRoomParams::Scene::AudioCall);
    m_cloud->startLocalAudio();
    // Does nothing until m_joined is set; normally the preview is started from enterRoomResult()
    // instead.
    if (m_videoMode && m_localVideoEnabled)
        startLocalViewIfReady();
    co_return std::nullopt;
}

void SdkRtcMediaAdapter::enterRoomResult(qint64 result)
{
    // A result that comes after leave() has begun is ignored, so it cannot mark a room as joined
    // that is being left.
    if (!m_inRoom)
        return;
    // Zero counts as a failure as well: 0 and -1 are reported as errors, 1 goes on as joined.
    if (result < 1) {
        if (const auto &report = callbacks().onError)
            report(RtcError{RtcError::Kind::EnterRoomFailed, QStringLiteral("TRTC enter room failed: %1").arg(result)});
        return;
    }
    // Must come before startPendingViews(), as both start methods return early while it is false.
    m_joined = true;
    if (const auto &joined = callbacks().onJoined)
        joined();
    startPendingViews();
}

void SdkRtcMediaAdapter::exitRoom()
{
    // The completer is taken out before it is completed, so a second notice finds none and does
    // nothing, as does one that no leave() is waiting for.
    if (const std::shared_ptr<OneShot<bool>> waiting = std::exchange(m_exitCompleter, nullptr))
        waiting->complete(true);
}

void SdkRtcMediaAdapter::userVideoAvailable(const QString &userId, bool available)
{
    // Reported first, so that the receiver can build the user's view before the start below is
    // tried. If its native id is not there yet, the view's own callback starts the stream later.
    if (const auto &report = callbacks().onRemoteVideoAvailable)
        report(userId, available);
    if (available) {
        startRemoteViewIfReady(userId);
    } else if (m_cloud) {
        // The view's id stays in m_remoteViewIds, so the stream can start again when the video
        // comes back.
        m_cloud->stopRemoteViewBigStream(userId);
        if (const auto view = m_remoteViews.find(userId); view != m_remoteViews.end())
            view->second->setStreaming(false);
    }
}

void SdkRtcMediaAdapter::startLocalViewIfReady()
{
    // The conditions can come true in any order; the caller that meets the last one gets past this
    // line.
    if (!m_joined || !m_videoMode || !m_localVideoEnabled || !m_localViewId || !m_cloud)
        return;
    m_cloud->startLocalPreview(true, *m_localViewId);
    if (m_localView)
        m_localView->setStreaming(true);
}

void SdkRtcMediaAdapter::startRemoteViewIfReady(const QString &userId)
{
    const auto id = m_remoteViewIds.find(userId);
    if (!m_joined || id == m_remoteViewIds.end() || !m_cloud)
        return;
    m_cloud->startRemoteViewBigStream(userId, id->second);
    if (const auto view = m_remoteViews.find(userId); view != m_remoteViews.end())
        view->second->setStreaming(true);
}

void SdkRtcMediaAdapter::startPendingViews()
{
    startLocalViewIfReady();
    // A copy: starting a view may not change the map, but a listener callback might.
    const std::map<QString, qint64> remote = m_remoteViewIds;
    for (const auto &[userId, viewId] : remote)
        startRemoteViewIfReady(userId);
}

RtcVideoView *SdkRtcMediaAdapter::buildLocalView()
{
    // Capturing `this` is fine because m_views owns the view, so the callback cannot outlive the
    // adapter. The caller gets a plain pointer and must not delete it.
    auto view = std::make_unique<RtcVideoView>(QString(), true, [this](qint64 id) {
        m_localViewId = id;
        startLocalViewIfReady();
    });
    m_localView = view.get();
    m_views.push_back(std::move(view));
    return m_localView;
}

RtcVideoView *SdkRtcMediaAdapter::buildRemoteView(QString rtcUserId)
{
    auto view = std::make_unique<RtcVideoView>(rtcUserId, false, [this, rtcUserId](qint64 id) {
        m_remoteViewIds[rtcUserId] = id;
        startRemoteViewIfReady(rtcUserId);
    });
    RtcVideoView *built = view.get();
    // A second view for the same user takes over this entry, and the earlier one stays alive in
    // m_views.
    m_remoteViews[rtcUserId] = built;
    m_views.push_back(std::move(view));
    return built;
}

QCoro::Task<> SdkRtcMediaAdapter::setMuted(bool muted)
{
    if (m_cloud)
        m_cloud->muteLocalAudio(muted);
    co_return;
}

QCoro::Task<> SdkRtcMediaAdapter::setVideoEnabled(bool enabled)
{
    // Both flags are set because startLocalViewIfReady() asks for both; this is how a room joined
    // for voice can turn to video.
    m_localVideoEnabled = enabled;
    m_videoMode = enabled;
    if (m_cloud)
        m_cloud->muteLocalVideoBigStream(!enabled);
    if (enabled)
        startLocalViewIfReady();
    co_return;
}

QCoro::Task<> SdkRtcMediaAdapter::switchCamera()
{
    if (m_cloud) {
        const bool front = m_cloud->isFrontCamera();
        m_cloud->switchCamera(!front);
    }
    co_return;
}

// Nothing means the cameras could not be listed, which differs from an empty list. It fetches the
// SDK itself, so it works before initialize().
QCoro::Task<std::optional<QList<RtcCameraDevice>>> SdkRtcMediaAdapter::getCameraDevices()
{
    RtcSdk *sdk = co_await cloud();
    if (!sdk)
        co_return std::nullopt;
    QList<RtcSdkCamera> cameras;
    try {
        QCoro::Task<QList<RtcSdkCamera>> listing = sdk->cameraDevices();
        cameras = co_await std::move(listing);
    } catch (...) {
        co_return std::nullopt;
    }
    co_return listedCameras(cameras);
}

QCoro::Task<bool> SdkRtcMediaAdapter::selectCamera(RtcCameraSelection selection)
{
    // Kept even without a room: join() reads it to decide on the local preview.
    m_localVideoEnabled = !selection.disableVideo;
    if (selection == RtcCameraSelection::noCamera())
        co_return true;
    if (!selection.deviceId || selection.deviceId->isEmpty())
        co_return false;
    RtcSdk *sdk = co_await cloud();
    // The SDK answers 0 for success.
    co_return sdk && sdk->setCurrentCameraDevice(*selection.deviceId) == 0;
}

QCoro::Task<> SdkRtcMediaAdapter::leave()
{
    // Keeps the adapter alive until leaving ends, even if its owner lets go meanwhile. The adapter
    // must therefore be held by a shared_ptr, or shared_from_this() throws.
    std::shared_ptr<SdkRtcMediaAdapter> self = shared_from_this();
    SingleFlight<void>::Work work = [self] { return leaveInternal(self); };
    QCoro::Task<> leaving = m_leave.run(std::move(work));
    co_await std::move(leaving);
}

// Static with `self` as a parameter, because a coroutine keeps its parameters in its own frame
// while it is suspended.
QCoro::Task<> SdkRtcMediaAdapter::leaveInternal(std::shared_ptr<SdkRtcMediaAdapter> self)
{
    RtcSdk *sdk = self->m_cloud;
    if (!sdk)
        co_return;
    if (self->m_inRoom) {
        self->m_inRoom = false;
        auto exit = OneShot<bool>::create();
        // Put in place before exitRoom() below, so that a notice arriving during that call still
        // finds it.
        self->m_exitCompleter = exit;
        sdk->stopLocalAudio();
        if (self->m_videoMode)
            sdk->stopLocalPreview();
        sdk->exitRoom();
        QCoro::Task<bool> waiting = waitAtMost(exit, kExitNoticeLimit, self->m_scheduler);
        co_await std::move(waiting);
        exit->complete(false); // given up: the wait on it ends too, instead of hanging forever
        if (self->m_exitCompleter == exit)
            self->m_exitCompleter.reset();
    }
    // Only after the wait: the exit notice comes through this listener.
    if (self->m_listenerRegistered) {
        sdk->removeListener(self->m_listener.get());
        self->m_listenerRegistered = false;
    }
    self->m_joined = false;
    self->m_videoMode = false;
    self->m_localViewId.reset();
    self->m_remoteViewIds.clear();
    // Goes over m_views rather than the lookup maps, so views that were replaced by newer ones are
    // reset too.
    for (const std::unique_ptr<RtcVideoView> &view : self->m_views)
        view->setStreaming(false);
}

} // namespace lanmere
