#pragma once

#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QHash>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "core/services/api/meeting_detail.h"
#include "core/ui/view_model.h"
#include "features/meeting/pages/meeting_page/meeting_detail_loads.h"
#include "features/meeting/pages/meeting_page/meeting_page_hooks.h"
#include "features/meeting/pages/meeting_page/meeting_page_layout.h"
#include "features/meeting/pages/meeting_page/meeting_page_rows.h"

namespace lanmere {

class AppDialogs;
class AppSnackBar;
class FrameClock;
class MeetingHostTools;
class MeetingJoinReview;
class MeetingRtcRoom;
class MeetingService;
class MeetingWsEvents;
class MemberPickerViewModel;
class MeetingSessionService;
class WebSocketService;

// The full screen of one group meeting: its detail, loaded at the start and again after
// every action (silently, keeping the screen), kept in step with the meeting session that the
// floating card shows; the user's stay in the media room while the meeting runs and the user
// is joined; join, leave, end (the host) and minimise; what others do to the meeting, live
// (MeetingWsEvents), the host's review of join requests and the host's tools. Closing the page clears the session
// unless it was minimised, and always leaves the room.
class MeetingPageViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // Inputs, fixed for the page's life; chatId and name may be absent (undefined).
    Q_PROPERTY(QString meetingId READ meetingId WRITE setMeetingId NOTIFY inputsChanged)
    Q_PROPERTY(QVariant chatId READ chatId WRITE setChatId NOTIFY inputsChanged)
    Q_PROPERTY(QVariant name READ name WRITE setName NOTIFY inputsChanged)
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY inputsChanged)
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY windowWidthChanged)

    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // A pull's silent reload runs.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(QString loadError READ loadError NOTIFY changed)
    Q_PROPERTY(bool hasDetail READ hasDetail NOTIFY changed)
    Q_PROPERTY(QString screenTitle READ screenTitle NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(bool active READ active NOTIFY changed)
    Q_PROPERTY(bool joined READ joined NOTIFY changed)
    Q_PROPERTY(bool host READ host NOTIFY changed)
    // The overview card.
    Q_PROPERTY(QString compactTitle READ compactTitle NOTIFY changed)
    Q_PROPERTY(bool voiceMeeting READ voiceMeeting NOTIFY changed)
    Q_PROPERTY(QString memberCount READ memberCount NOTIFY changed)
    Q_PROPERTY(QString rtcStateText READ rtcStateText NOTIFY changed)
    Q_PROPERTY(int remoteCount READ remoteCount NOTIFY changed)
    Q_PROPERTY(QString endReason READ endReason NOTIFY changed)
    // The RTC card.
    Q_PROPERTY(bool videoMeeting READ videoMeeting NOTIFY changed)
    Q_PROPERTY(bool rtcConnected READ rtcConnected NOTIFY changed)
    Q_PROPERTY(bool rtcConnecting READ rtcConnecting NOTIFY changed)
    Q_PROPERTY(QString rtcHint READ rtcHint NOTIFY changed)
    Q_PROPERTY(QString rtcNotice READ rtcNotice NOTIFY changed)
    Q_PROPERTY(QString hostMuteBanner READ hostMuteBanner NOTIFY changed)
    Q_PROPERTY(bool audioMuted READ audioMuted NOTIFY changed)
    Q_PROPERTY(bool videoOff READ videoOff NOTIFY changed)
    // The video grid: every tile, the local one first; its pages and the one shown.
    Q_PROPERTY(QVariantList videoTiles READ videoTiles NOTIFY changed)
    // Per page, its tiles filled up with empty ones.
    Q_PROPERTY(QVariantList videoPages READ videoPages NOTIFY changed)
    Q_PROPERTY(int gridColumns READ gridColumns NOTIFY windowWidthChanged)
    Q_PROPERTY(int videoPageCount READ videoPageCount NOTIFY changed)
    Q_PROPERTY(int videoPage READ videoPage WRITE setVideoPage NOTIFY videoPageChanged)
    Q_PROPERTY(QVariantList participants READ participants NOTIFY changed)
    Q_PROPERTY(bool wide READ wide NOTIFY windowWidthChanged)
    Q_PROPERTY(bool narrowRtcCard READ narrowRtcCard NOTIFY windowWidthChanged)
    // The host's invite picker of the showing under way (or of the last one).
    Q_PROPERTY(lanmere::MemberPickerViewModel *invitePicker READ invitePicker NOTIFY invitePickerChanged)

public:
    // The pause before the one retry of an end the client cancelled, and before the reload
    // after an end.
    static constexpr Scheduler::Duration kEndRetryAfter{300};
    static constexpr Scheduler::Duration kReloadAfterEnd{600};
    // A hidden window draws no frame: the grid's page moves back after this at the latest.
    static constexpr Scheduler::Duration kFrameLimit{200};

    explicit MeetingPageViewModel(QObject *parent = nullptr);
    ~MeetingPageViewModel() override;

    const QString &meetingId() const { return m_meetingId; }
    void setMeetingId(const QString &meetingId);
    QVariant chatId() const { return m_chatId ? QVariant(*m_chatId) : QVariant(); }
    void setChatId(const QVariant &chatId);
    QVariant name() const { return m_name ? QVariant(*m_name) : QVariant(); }
    void setName(const QVariant &name);
    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    double windowWidth() const { return m_windowWidth; }
    void setWindowWidth(double width);

    bool loading() const { return m_loading; }
    bool refreshing() const { return m_refreshing; }
    const QString &loadError() const { return m_loadError; }
    bool hasDetail() const { return m_detail.has_value(); }
    QString screenTitle() const;
    QString statusText() const;
    bool active() const;
    bool joined() const;
    bool host() const;
    QString compactTitle() const;
    bool voiceMeeting() const;
    QString memberCount() const;
    QString rtcStateText() const;
    int remoteCount() const;
    QString endReason() const;
    bool videoMeeting() const;
    bool rtcConnected() const;
    bool rtcConnecting() const;
    QString rtcHint() const;
    QString rtcNotice() const;
    QString hostMuteBanner() const;
    bool audioMuted() const;
    bool videoOff() const;
    QVariantList videoTiles() const;
    QVariantList videoPages() const;
    int gridColumns() const { return meeting_page_layout::gridColumns(m_windowWidth); }
    int videoPageCount() const;
    int videoPage() const { return m_videoPage; }
    void setVideoPage(int page);
    QVariantList participants() const;
    bool wide() const { return m_windowWidth >= meeting_page_layout::kWideFrom; }
    bool narrowRtcCard() const { return m_windowWidth < meeting_page_layout::kNarrowBelow; }

    // The tiles of one page of the grid, filled up with empty ones.
    QVariantList pageTiles(int page) const;
    Q_INVOKABLE lanmere::MeetingGridGeometry gridGeometry(double width, int columns) const;

    // The app bar's refresh and the error's "重试"; the pull asks silently.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void refreshSilently();
    Q_INVOKABLE void joinMeeting();
    Q_INVOKABLE void leaveMeeting();
    Q_INVOKABLE void endMeeting();
    Q_INVOKABLE void minimizeMeeting();
    Q_INVOKABLE void toggleMuteAudio();
    Q_INVOKABLE void toggleMuteVideo();
    Q_INVOKABLE void switchCamera();
    // The host's tools: an entry of a participant's menu, "改名" and "邀请".
    Q_INVOKABLE void chooseParticipantAction(const QString &userId, const QString &value);
    Q_INVOKABLE void editMeetingTitle();
    Q_INVOKABLE void inviteMembers();
    MemberPickerViewModel *invitePicker() const;

    // For tests: the stay in the media room.
    MeetingRtcRoom *rtcRoom() const { return m_room; }
    MeetingJoinReview *joinReview() const { return m_review; }

Q_SIGNALS:
    void inputsChanged();
    void windowWidthChanged();
    void changed();
    void videoPageChanged();
    void invitePickerChanged();
    // The invite picker's sheet should open.
    void invitePickerRequested();

protected:
    void attach(ProviderContainer &container) override;
    void onInputsReady() override;
    void onClosing() override;

private:
    bool isShown() const;
    const MeetingParticipant *myParticipant() const;
    bool isCurrentUserHost() const;
    QString chatIdForSession() const;
    void rebuild();
    void rebuildUidNameMap();
    void showBar(const QString &text);
    void keepVideoPageInRange();
    QCoro::Task<> loadDetail(bool silent);
    QCoro::Task<> applyDetail(MeetingDetail detail);
    QCoro::Task<> join();
    QCoro::Task<> leave();
    QCoro::Task<> end();
    void applyMeetingEndedLocally(const std::optional<QString> &reason);
    MeetingPageHooks hooks();
    // The root leaves this meeting's join requests to the page while its host has it open.
    void followJoinRequestReview();
    bool closeIfPoppable();
    void dispose();

    QString m_meetingId;
    std::optional<QString> m_chatId;
    std::optional<QString> m_name;
    QPointer<QQuickWindow> m_window;
    double m_windowWidth = 0;

    std::shared_ptr<WebSocketService> m_wsService;
    std::shared_ptr<MeetingService> m_meetingService;
    std::shared_ptr<MeetingSessionService> m_sessions;
    std::shared_ptr<AppSnackBar> m_bars;
    std::shared_ptr<AppDialogs> m_dialogs;
    std::shared_ptr<FrameClock> m_frames;
    Scheduler *m_scheduler = nullptr;
    QString m_currentUserId;

    std::optional<MeetingDetail> m_detail;
    bool m_loading = true;
    bool m_refreshing = false;
    QString m_loadError;
    MeetingDetailLoads m_loads;
    QHash<QString, QString> m_rtcUidNames;
    MeetingRtcRoom *m_room = nullptr;
    MeetingJoinReview *m_review = nullptr;
    MeetingWsEvents *m_events = nullptr;
    MeetingHostTools *m_tools = nullptr;
    int m_videoPage = 0;
    bool m_pageCheckWaits = false;
    bool m_closing = false;
    bool m_disposed = false;
    int m_confirmation = 0; // the open end question's id
};

} // namespace lanmere
