#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "core/services/api/meeting_join_result.h"
#include "core/utils/scheduler.h"

namespace lanmere {

class KeepAwake;
class MeetingService;
class RtcMediaAdapter;
class RtcMediaAdapterFactory;
class RtcVideoView;
struct MeetingDetail;
struct MeetingParticipant;

// The meeting page's stay in the meeting's media room: entering it with the server's
// credentials, reconnecting after failures on a growing back-off (1, 2, 2, 4, 4, 4, 8 … s,
// without end), leaving it, the host's locks on the user's microphone and camera, and the
// local controls. Without a media runtime it asks for no credentials and enters nothing.
class MeetingRtcRoom final : public QObject
{
    Q_OBJECT
public:
    struct Environment
    {
        Scheduler *scheduler = nullptr;
        std::shared_ptr<RtcMediaAdapterFactory> adapters;
        std::shared_ptr<KeepAwake> keepAwake;
        std::shared_ptr<MeetingService> meetings;
        QString meetingId;
        // The page is still there to be changed.
        std::function<bool()> isShown;
        // The page's last detail, for the channel and type a reply leaves out; null without one.
        std::function<const MeetingDetail *()> detail;
        // Anything shown changed.
        std::function<void()> changed;
        // A plain bar for the user.
        std::function<void(const QString &)> message;
    };

    static constexpr Scheduler::Duration kRetryAfterJoinFailure{100};

    static inline const QString kEngineFailedText = QStringLiteral("音视频引擎初始化失败");
    static inline const QString kMissingParametersText = QStringLiteral("音视频参数缺失，请稍后重试");
    static inline const QString kJoinFailedText = QStringLiteral("音视频连接失败，正在重试");
    static inline const QString kNetworkText = QStringLiteral("网络波动，音视频重连中");

    explicit MeetingRtcRoom(Environment environment, QObject *parent = nullptr);
    ~MeetingRtcRoom() override;

    // The delay before reconnect attempt `n` (from 1).
    static Scheduler::Duration reconnectDelay(int attempt);
    // Usable credentials and a channel (the reply's, else the detail's), the type lower-cased
    // ("voice" only when the reply or, without a type of its own, the detail says so); none
    // otherwise.
    static std::optional<MeetingJoinResult> normalizeJoinData(const MeetingJoinResult &result, const MeetingDetail *detail);

    bool hasMediaRuntime() const;
    bool connected() const { return m_connected; }
    bool connecting() const { return m_connecting; }
    bool joining() const { return m_joining; }
    bool autoReconnect() const { return m_autoReconnect; }
    bool reconnectPending() const { return m_reconnectTimer.isActive(); }
    int reconnectAttempts() const { return m_reconnectAttempts; }
    bool hasAdapter() const { return bool(m_adapter); }
    const QString &roomId() const { return m_roomId; }
    const QString &mediaType() const { return m_mediaType; }
    bool isVideo() const { return m_mediaType == QLatin1String("video"); }
    const QString &notice() const { return m_notice; }
    bool audioMuted() const { return m_audioMuted; }
    bool videoOff() const { return m_videoOff; }
    bool hostMutedAudio() const { return m_hostMutedAudio; }
    bool hostMutedVideo() const { return m_hostMutedVideo; }
    // Ascending text order.
    QStringList remoteUserIds() const;

    // The detail's verdict: in the room while the meeting runs and the user is joined,
    // out of it otherwise.
    QCoro::Task<> follow(bool activeAndJoined);
    QCoro::Task<> joinByToken();
    // True when the room was asked to let the user in.
    QCoro::Task<bool> join(MeetingJoinResult result);
    void scheduleReconnect();
    QCoro::Task<> teardown(bool disableAutoReconnect = true);
    // Leaving or ending: no reconnection from now on.
    void stopReconnecting();
    void applyServerMuteState(const MeetingParticipant *mine);
    // The host's mute event addressed to the user: unlike the detail's state it also releases,
    // turning the microphone (and in a video meeting the camera) back on at once.
    void applyHostMuteEvent(bool mutedAudio, bool mutedVideo);
    // The user became the host: no lock holds any more.
    void clearHostLocks();

    QCoro::Task<> toggleMuteAudio(bool isHost);
    QCoro::Task<> toggleMuteVideo(bool isHost);
    QCoro::Task<> switchCamera();

    // The adapter's views, asked once each while the adapter lasts; null where none is drawn.
    RtcVideoView *localView();
    RtcVideoView *remoteView(const QString &rtcUserId);

    // The page goes: no timer stays behind, and the room is left in the background.
    void dispose();

private:
    bool isShown() const { return !m_disposed && m_env.isShown && m_env.isShown(); }
    void changed();
    void setNotice(const QString &notice);
    QCoro::Task<bool> ensureAdapter(RTCCredentials credentials);
    QCoro::Task<> reconnect();
    // A join that failed on the way: the notice, and a retry shortly after.
    void joinFailed();
    void dropViews();

    Environment m_env;
    std::shared_ptr<RtcMediaAdapter> m_adapter;
    QSet<QString> m_remoteRtcUserIds;
    QString m_roomId;
    QString m_mediaType = QStringLiteral("video");
    bool m_connecting = false;
    bool m_connected = false;
    bool m_joining = false;
    bool m_audioMuted = false;
    bool m_videoOff = false;
    bool m_autoReconnect = false;
    bool m_tearingDown = false;
    bool m_disposed = false;
    int m_reconnectAttempts = 0;
    // Counts the adapters: callbacks of one that was let go are ignored.
    quint64 m_generation = 0;
    SingleTimer m_reconnectTimer;
    SingleTimer m_joinRetry;
    QString m_notice;
    bool m_hostMutedAudio = false;
    bool m_hostMutedVideo = false;
    QPointer<RtcVideoView> m_localView;
    std::map<QString, QPointer<RtcVideoView>> m_remoteViews;
};

} // namespace lanmere
