/*
 * Drives the page of one meeting: it loads the meeting's detail, derives the texts, tiles and rows
 * the page draws from it, and carries out joining, leaving, ending and minimising. attach() reads
 * the services and builds the helpers for the media room, join review, live events and host tools,
 * which reach back through callbacks; onInputsReady() then binds the events and starts the first
 * load. A reply accepted by loadDetail() goes to applyDetail(), which stores it in m_detail,
 * redraws, and then brings the shared session and the media room into line. The coroutines check
 * after a wait whether the page still exists, since it can close meanwhile, and tickets from
 * m_loads decide whether a late answer may still be applied. dispose() undoes the page's part in
 * the session and stops the helpers.
 */
#include "features/meeting/pages/meeting_page/meeting_page_view_model.h"

#include <boost/json.hpp>

#include <algorithm>

#include "core/platform/keep_awake.h"
#include "core/router/app_router.h"
#include "core/services/api/current_user_uuid.h"
#include "core/services/api/meeting_service.h"
#include "core/services/api/websocket_service.h"
#include "core/services/api/websocket_service_provider.h"
#include "core/services/meeting_session_service.h"
#include "core/services/rtc/rtc_media_adapter_factory.h"
#include "core/state/provider_container.h"
#include "core/ui/frame_clock.h"
#include "core/utils/detached_task.h"
#include "features/meeting/pages/meeting_page/meeting_error_text.h"
#include "features/meeting/pages/meeting_page/meeting_host_tools.h"
#include "features/meeting/pages/meeting_page/meeting_invite_picker.h"
#include "features/meeting/pages/meeting_page/meeting_join_review.h"
#include "features/meeting/pages/meeting_page/meeting_rtc_room.h"
#include "features/meeting/pages/meeting_page/meeting_ws_events.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

namespace {

const QString kActive = QStringLiteral("active");
const QString kJoined = QStringLiteral("joined");
const QString kHost = QStringLiteral("host");
// The answer end() takes as consent. It matches the place of the end button in that dialog's
// button list, where cancel is 0, so reordering the buttons means changing this too.
constexpr int kEndButton = 1;

// The server's reason for an end as text, empty when there is no data, no such key or a JSON null.
QString endReasonText(const std::optional<boost::json::object> &data)
{
    const boost::json::value *reason = data ? data->if_contains("end_reason") : nullptr;
    if (!reason || reason->is_null())
        return {};
    if (reason->is_string())
        return QString::fromUtf8(reason->get_string().data(), qsizetype(reason->get_string().size()));
    // Any other JSON type is shown in its serialised form, so the number 5 becomes "5".
    return QString::fromStdString(boost::json::serialize(*reason));
}

} // namespace

MeetingPageViewModel::MeetingPageViewModel(QObject *parent) : ViewModel(parent) {}

MeetingPageViewModel::~MeetingPageViewModel()
{
    // The destructor covers a page that goes away however it was closed; dispose() runs its work
    // at most once.
    dispose();
}

void MeetingPageViewModel::setMeetingId(const QString &meetingId)
{
    if (meetingId == m_meetingId)
        return;
    m_meetingId = meetingId;
    Q_EMIT inputsChanged();
}

// A null or undefined value means "not given" and leaves the optional empty. An empty string
// counts as given, and chatIdForSession() then returns it instead of the detail's chat id.
void MeetingPageViewModel::setChatId(const QVariant &chatId)
{
    m_chatId = chatId.isNull() ? std::nullopt : std::optional<QString>(chatId.toString());
    Q_EMIT inputsChanged();
}

void MeetingPageViewModel::setName(const QVariant &name)
{
    m_name = name.isNull() ? std::nullopt : std::optional<QString>(name.toString());
    Q_EMIT inputsChanged();
}

void MeetingPageViewModel::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    m_window = window;
    Q_EMIT inputsChanged();
}

void MeetingPageViewModel::setWindowWidth(double width)
{
    // qFuzzyCompare matches 0 only with exactly 0, so the first real width always gets past the
    // initial m_windowWidth of 0.
    if (qFuzzyCompare(width, m_windowWidth))
        return;
    // Taken before the new width is stored, because gridColumns() reads m_windowWidth and the old
    // count is needed for the comparison below.
    const int columns = gridColumns();
    m_windowWidth = width;
    Q_EMIT windowWidthChanged();
    // The tiles' split into pages depends on the column count alone, so a resize within the same
    // count spares the page a full changed(). More columns can mean fewer pages, which is why the
    // shown page is checked as well.
    if (columns != gridColumns()) {
        Q_EMIT changed();
        keepVideoPageInRange();
    }
}

// The order matters: the services and the user id must be set before the helpers are built,
// because hooks() and the room's arguments copy them at that moment.
void MeetingPageViewModel::attach(ProviderContainer &container)
{
    m_wsService = container.read(webSocketServiceProvider);
    m_meetingService = container.read(meetingServiceProvider);
    m_currentUserId = container.read(currentUserUuidProvider)->value();
    m_sessions = container.read(meetingSessionProvider);
    m_bars = container.read(appSnackBarProvider);
    m_dialogs = container.read(appDialogsProvider);
    m_frames = container.read(frameClockProvider);
    m_scheduler = &container.scheduler();
    // The room reads the detail through a callback, so it sees each newly applied one; its pointer
    // is null until the first detail arrives and must not be kept across a reload.
    m_room = new MeetingRtcRoom({.scheduler = m_scheduler,
                                 .adapters = container.read(rtcMediaAdapterFactoryProvider),
                                 .keepAwake = container.read(keepAwakeProvider),
                                 .meetings = m_meetingService,
                                 .meetingId = m_meetingId,
                                 .isShown = [this] { return isShown(); },
                                 .detail = [this] { return m_detail ? &*m_detail : nullptr; },
                                 .changed = [this] { rebuild(); },
                                 .message = [this](const QString &text) { showBar(text); }},
                                this);
    m_review = new MeetingJoinReview(hooks(), this);
    // Built after the room and the review because it receives both pointers by value; built
    // earlier, it would hold nulls.
    m_events = new MeetingWsEvents({.hooks = hooks(),
                                    .socket = m_wsService,
                                    .sessions = m_sessions,
                                    .room = m_room,
                                    .review = m_review,
                                    .closePage = [this] { return closeIfPoppable(); },
                                    .outdateLoads = [this] { m_loads.outdateStarted(); }},
                                   this);
    m_tools = new MeetingHostTools({.hooks = hooks(),
                                    .container = &container,
                                    .pageChatId = [this] { return m_chatId; },
                                    .busy = [this] { return busy(); },
                                    .setBusy = [this](bool busy) { setBusy(busy); }},
                                   this);
    connect(m_tools->invitePicker(), &MeetingInvitePicker::pickerChanged, this, &MeetingPageViewModel::invitePickerChanged);
    connect(m_tools->invitePicker(), &MeetingInvitePicker::pickerRequested, this,
            &MeetingPageViewModel::invitePickerRequested);
}

// Services, meeting id and user id are copied when this is called, while host, detail and
// visibility are asked afresh through the callbacks. The callbacks capture this page, so the
// helpers that get them are its children.
MeetingPageHooks MeetingPageViewModel::hooks()
{
    return {.meetings = m_meetingService,
            .dialogs = m_dialogs,
            .scheduler = m_scheduler,
            .meetingId = m_meetingId,
            .currentUserId = m_currentUserId,
            .isShown = [this] { return isShown(); },
            .isHost = [this] { return host(); },
            .detail = [this] { return m_detail ? &*m_detail : nullptr; },
            .message = [this](const QString &text) { showBar(text); },
            .silentLoad = [this] { return loadDetail(true); }};
}

// Closes the page and returns true only where that is possible. An embedded page needs no route; a
// routed one must be the topmost entry of a router that can pop, otherwise the close could hit a
// page lying above it.
bool MeetingPageViewModel::closeIfPoppable()
{
    const std::shared_ptr<AppRouter> router = container()->read(appRouterProvider);
    const std::optional<quint64> entry = routeEntry();
    if (!embedded() && (!entry || router->pages().isEmpty() || !router->canPop() || router->pages().constLast().id != *entry))
        return false;
    close();
    return true;
}

// Claims the meeting's join requests for this page while the user is host and the page is shown,
// and gives the claim up otherwise. A claim held for another meeting is left alone.
void MeetingPageViewModel::followJoinRequestReview()
{
    if (host() && isShown())
        m_sessions->setReviewingMeetingId(m_meetingId);
    else if (m_sessions->reviewingMeetingId() == m_meetingId)
        m_sessions->setReviewingMeetingId(QString());
}

void MeetingPageViewModel::onInputsReady()
{
    // Bound before the first load starts, so a change that arrives while the request is under way
    // is not missed.
    m_events->_bindMeetingWsEvents();
    startDetached(loadDetail(false));
}

void MeetingPageViewModel::onClosing()
{
    // Set before the call below: isShown() turns false through it, which makes
    // followJoinRequestReview() release the claim instead of renewing it.
    m_closing = true;
    followJoinRequestReview();
}

// Whether the page still counts as open. It need not be on top: its entry anywhere in the router's
// stack is enough, and a page without a route entry counts as shown until it closes.
bool MeetingPageViewModel::isShown() const
{
    if (!container() || m_closing || m_disposed)
        return false;
    const std::optional<quint64> entry = routeEntry();
    if (!entry)
        return true;
    const QList<PageEntry> &pages = container()->read(appRouterProvider)->pages();
    return std::any_of(pages.cbegin(), pages.cend(), [&](const PageEntry &page) { return page.id == *entry; });
}

void MeetingPageViewModel::rebuild()
{
    // The getters compute from the current state, so one signal renews them all; a smaller set of
    // tiles can also leave the shown page past the end.
    Q_EMIT changed();
    keepVideoPageInRange();
}

void MeetingPageViewModel::showBar(const QString &text)
{
    if (m_bars)
        m_bars->plain(text);
}

// ---- the detail ------------------------------------------------------------------------

const MeetingParticipant *MeetingPageViewModel::myParticipant() const
{
    if (!m_detail)
        return nullptr;
    // Ids compared as the texts the server sent.
    const auto mine = std::find_if(m_detail->participants.cbegin(), m_detail->participants.cend(),
                                   [&](const MeetingParticipant &p) { return p.userId == m_currentUserId; });
    // Points into m_detail, so it is valid only until the next detail is stored.
    return mine == m_detail->participants.cend() ? nullptr : &*mine;
}

bool MeetingPageViewModel::isCurrentUserHost() const
{
    const MeetingParticipant *mine = myParticipant();
    return mine && mine->role == kHost;
}

bool MeetingPageViewModel::active() const
{
    return m_detail && m_detail->status == kActive;
}

bool MeetingPageViewModel::joined() const
{
    const MeetingParticipant *mine = myParticipant();
    return mine && mine->status == kJoined;
}

bool MeetingPageViewModel::host() const
{
    return isCurrentUserHost();
}

QString MeetingPageViewModel::chatIdForSession() const
{
    // The chat id given to the page wins over the one in the detail; with neither, the session
    // gets an empty string.
    if (m_chatId)
        return *m_chatId;
    return m_detail && m_detail->chatId ? *m_detail->chatId : QString();
}

// Needs m_detail to be set. Maps media-room ids to display names for videoTiles(); participants
// without such an id are left out, and for a repeated id the last one wins.
void MeetingPageViewModel::rebuildUidNameMap()
{
    m_rtcUidNames.clear();
    for (const MeetingParticipant &p : m_detail->participants) {
        if (!p.rtcUserId.isEmpty())
            m_rtcUidNames.insert(p.rtcUserId, p.userName.isEmpty() ? p.userId : p.userName);
    }
}

void MeetingPageViewModel::reload()
{
    startDetached(loadDetail(false));
}

void MeetingPageViewModel::refreshSilently()
{
    // A second pull during a running one is dropped, so one completion resets the flag that one
    // start has set.
    if (m_refreshing)
        return;
    m_refreshing = true;
    Q_EMIT changed();
    run(loadDetail(true), [this] {
        m_refreshing = false;
        Q_EMIT changed();
    });
}

// Fetches the detail and applies it if it is still wanted. A loud load shows the loading state and
// reports failure; a silent one leaves the screen as it is unless a new detail is applied.
QCoro::Task<> MeetingPageViewModel::loadDetail(bool silent)
{
    if (!container())
        co_return;
    // Drawn before the request goes out, so that the answer can be judged by when it was asked and
    // not by when it arrives.
    const MeetingDetailLoads::Ticket ticket = m_loads.begin();
    if (!silent) {
        m_loading = true;
        m_loadError.clear();
        Q_EMIT changed();
    }
    // The coroutine can outlive the page. The guarded pointer tells when that happened, and the
    // local shared pointer keeps the service alive through the wait.
    const QPointer<MeetingPageViewModel> self(this);
    const std::shared_ptr<MeetingService> meetings = m_meetingService;
    ApiResponse<MeetingDetail> reply = co_await meetings->getMeetingDetail(m_meetingId);
    if (!self || !isShown())
        co_return;
    const bool current = m_loads.mayApply(ticket);
    if (reply.isSuccess() && reply.data() && current) {
        m_loads.applied(ticket);
        co_await applyDetail(*reply.data());
        co_return;
    }
    if (silent)
        co_return; // the screen stays as it was
    // A loud load whose answer came too late also ends here: the loading state stops and the
    // detail already held stays.
    m_loading = false;
    // A newer answer already stands: an older failure does not hide it. A success without a
    // detail is no failure: the page says the meeting does not exist.
    if (current && !reply.isSuccess())
        m_loadError = meeting_error_text::friendly(reply.message(), meeting_error_text::kLoadFailed);
    Q_EMIT changed();
}

// The one place where a server detail becomes the page's state. Names, mute state and flags are
// brought up to date before rebuild(), so the redraw does not mix old and new values.
QCoro::Task<> MeetingPageViewModel::applyDetail(MeetingDetail detail)
{
    m_detail = std::move(detail);
    rebuildUidNameMap();
    m_room->applyServerMuteState(myParticipant());
    m_loading = false;
    m_loadError.clear();
    followJoinRequestReview();
    rebuild();
    // Read once, so the session and the room work from the same answer.
    const bool isJoined = joined();
    m_sessions->syncFromDetail(*m_detail, chatIdForSession(), m_name.value_or(QString()), host(), isJoined);
    // The user belongs in the room only while the meeting is active and they have joined; a detail
    // with the status "ended" gives false even for a joined participant.
    co_await m_room->follow(active() && isJoined);
}

// ---- the user's actions ---------------------------------------------------------------

void MeetingPageViewModel::joinMeeting()
{
    if (!busy() && container())
        startDetached(join());
}

// Asks the server first and enters the media room only with the result it grants. When approval is
// required the room is not touched.
QCoro::Task<> MeetingPageViewModel::join()
{
    setBusy(true);
    const QPointer<MeetingPageViewModel> self(this);
    const std::shared_ptr<MeetingService> meetings = m_meetingService;
    const ApiResponse<MeetingJoinResult> reply = co_await meetings->joinMeeting(m_meetingId);
    if (!self || !isShown())
        co_return;
    setBusy(false);
    if (!reply.isSuccess() || !reply.data()) {
        showBar(meeting_error_text::friendly(reply.message(), meeting_error_text::kJoinFailed));
        co_return;
    }
    if (reply.data()->approvalRequired) {
        showBar(QStringLiteral("已提交申请，等待主持人确认"));
    } else {
        // A false result does not undo the join: the server has accepted the user, so only the
        // message differs.
        const bool entered = co_await m_room->join(*reply.data());
        if (!self || !isShown())
            co_return;
        showBar(entered ? QStringLiteral("已加入会议") : QStringLiteral("已加入会议（RTC 连接中）"));
    }
    // Both outcomes change what the server holds about the user, so the page takes the new state
    // from there.
    co_await loadDetail(true);
}

void MeetingPageViewModel::leaveMeeting()
{
    if (!busy() && container())
        startDetached(leave());
}

QCoro::Task<> MeetingPageViewModel::leave()
{
    setBusy(true);
    const QPointer<MeetingPageViewModel> self(this);
    // The media room is left before the server is told, so sound and picture do not wait for the
    // reply.
    co_await m_room->teardown();
    // Only the page's existence is checked here, not whether it is shown: the server must still
    // hear of the leave when the page closes during the teardown.
    if (!self)
        co_return;
    const std::shared_ptr<MeetingService> meetings = m_meetingService;
    const MeetingService::Reply reply = co_await meetings->leaveMeeting(m_meetingId);
    if (!self || !isShown())
        co_return;
    setBusy(false);
    if (!reply.isSuccess()) {
        showBar(meeting_error_text::friendly(reply.message(), meeting_error_text::kLeaveFailed));
        co_return;
    }
    // A load asked before the leave may still list the user as joined; applying it would send them
    // back into the room.
    m_loads.outdateStarted();
    m_sessions->clear();
    showBar(QStringLiteral("已离开会议"));
    co_await loadDetail(true);
}

void MeetingPageViewModel::endMeeting()
{
    // A non-zero m_confirmation means the question is already open, so a second press does not
    // stack another.
    if (!busy() && m_confirmation == 0 && container())
        startDetached(end());
}

QCoro::Task<> MeetingPageViewModel::end()
{
    const QPointer<MeetingPageViewModel> self(this);
    const std::shared_ptr<AppDialogs> dialogs = m_dialogs;
    // The id is kept in a member so that dispose() can close the question together with the page.
    m_confirmation = dialogs->open(
        kAppDialogComponent,
        {{QStringLiteral("title"), QStringLiteral("结束会议")},
         {QStringLiteral("message"), QStringLiteral("确认结束当前会议吗？")},
         {QStringLiteral("buttons"), QVariantList{appDialogButton(QStringLiteral("取消"), "reject", "meetingEndCancel"),
                                                  appDialogButton(QStringLiteral("结束"), "destructive", "meetingEndConfirm")}}});
    if (m_confirmation == 0)
        co_return;
    const int answer = co_await dialogs->result(m_confirmation);
    if (!self)
        co_return;
    // Reset before the answer is looked at, so that a refusal leaves the question free to be asked
    // again.
    m_confirmation = 0;
    // Busy is checked again because another action may have started while the question was open.
    if (answer != kEndButton || busy() || !isShown())
        co_return;

    setBusy(true);
    const std::shared_ptr<MeetingService> meetings = m_meetingService;
    // The scheduler and the meeting id are taken into locals so that the steps after a wait do not
    // have to reach through the page for them.
    Scheduler &scheduler = *m_scheduler;
    const QString meetingId = m_meetingId;
    MeetingService::Reply reply = co_await meetings->endMeeting(meetingId);
    if (!self || !isShown())
        co_return;
    const QString firstMessage = reply.message();
    // The client's own cancellation is worth one more try; the button stays busy meanwhile.
    if (!reply.isSuccess() && firstMessage.contains(QStringLiteral("请求已取消"))) {
        co_await sleepFor(scheduler, kEndRetryAfter);
        if (!self || !isShown())
            co_return;
        reply = co_await meetings->endMeeting(meetingId);
        if (!self || !isShown())
            co_return;
    }
    setBusy(false);
    if (!reply.isSuccess()) {
        showBar(meeting_error_text::friendly(firstMessage, meeting_error_text::kEndFailed));
        co_return;
    }
    const QString reason = endReasonText(reply.data());
    // An empty reason is passed as absent, so the one already in the detail is kept instead of
    // being blanked.
    applyMeetingEndedLocally(reason.isEmpty() ? std::nullopt : std::optional<QString>(reason));
    m_sessions->clear();
    co_await m_room->teardown();
    if (!self || !isShown())
        co_return;
    showBar(QStringLiteral("会议已结束"));
    // The ended state is already on screen from the local change; the later reload replaces it
    // with the server's own detail.
    co_await sleepFor(scheduler, kReloadAfterEnd);
    if (self && isShown())
        co_await loadDetail(true);
}

// Shows the meeting as ended without waiting for a reload. Older loads are outdated even when
// there is no detail yet, since their answers could still bring back an active meeting.
void MeetingPageViewModel::applyMeetingEndedLocally(const std::optional<QString> &reason)
{
    // Whatever was asked before this answers for a meeting that still ran.
    m_loads.outdateStarted();
    if (!m_detail)
        return;
    m_detail->status = QStringLiteral("ended");
    // Without a new reason the old one stays; either way the outer blanks go, so " timeout "
    // becomes "timeout".
    m_detail->endReason = reason.value_or(m_detail->endReason).trimmed();
    m_loading = false;
    m_loadError.clear();
    rebuild();
}

void MeetingPageViewModel::minimizeMeeting()
{
    if (busy() || !active() || !m_sessions)
        return;
    // Must come before close(): dispose() clears the session of this meeting unless it is already
    // marked as minimised.
    m_sessions->setMinimized(true);
    close();
}

void MeetingPageViewModel::toggleMuteAudio()
{
    // The host flag is taken at the moment of the press, so a host role gained or lost since the
    // last one counts.
    if (m_room)
        startDetached(m_room->toggleMuteAudio(host()));
}

void MeetingPageViewModel::toggleMuteVideo()
{
    if (m_room)
        startDetached(m_room->toggleMuteVideo(host()));
}

void MeetingPageViewModel::switchCamera()
{
    if (m_room)
        startDetached(m_room->switchCamera());
}

void MeetingPageViewModel::chooseParticipantAction(const QString &userId, const QString &value)
{
    // A menu can still be open when the meeting ends, so the state is checked again at the choice.
    if (m_tools && active())
        m_tools->choose(userId, value);
}

void MeetingPageViewModel::editMeetingTitle()
{
    if (m_tools)
        m_tools->editMeetingTitle();
}

void MeetingPageViewModel::inviteMembers()
{
    if (m_tools && host() && active())
        m_tools->inviteMembers();
}

MemberPickerViewModel *MeetingPageViewModel::invitePicker() const
{
    return m_tools ? m_tools->invitePicker()->picker() : nullptr;
}

// Releases what the page holds outside itself, once. m_disposed is set first, so isShown() is
// already false for any callback or coroutine that the steps below wake.
void MeetingPageViewModel::dispose()
{
    if (m_disposed || !container())
        return;
    m_disposed = true;
    // The id is zeroed before close() runs, so nothing that close() triggers finds the question
    // still marked as open.
    if (m_confirmation != 0)
        m_dialogs->close(std::exchange(m_confirmation, 0));
    const MeetingSessionState &session = m_sessions->state();
    // A minimised session lives on for the floating card, and a session of another meeting is not
    // this page's to clear.
    if (session.meetingId == m_meetingId && !session.isMinimized)
        m_sessions->clear();
    if (m_sessions->reviewingMeetingId() == m_meetingId)
        m_sessions->setReviewingMeetingId(QString());
    // The events go first because they hold pointers to the review and the room, which are
    // disposed after them.
    m_events->dispose();
    m_review->dispose();
    m_tools->dispose();
    m_room->dispose();
}

// ---- what the page shows ----------------------------------------------------------------

QString MeetingPageViewModel::screenTitle() const
{
    // An empty title counts as missing, as does an empty name, so the heading falls through to the
    // generic text and is never blank.
    if (m_detail && !m_detail->title.isEmpty())
        return m_detail->title;
    if (m_name && !m_name->isEmpty())
        return *m_name;
    return QStringLiteral("群会议");
}

QString MeetingPageViewModel::statusText() const
{
    return m_detail ? meeting_page_layout::meetingStatusText(m_detail->status) : QString();
}

QString MeetingPageViewModel::compactTitle() const
{
    // Unlike screenTitle(), this does not fall back to the name given to the page.
    const QString title = m_detail ? meeting_page_layout::compactMeetingTitle(m_detail->title) : QString();
    return title.isEmpty() ? QStringLiteral("群会议") : title;
}

bool MeetingPageViewModel::voiceMeeting() const
{
    return m_detail && m_detail->meetingType == QLatin1String("voice");
}

bool MeetingPageViewModel::videoMeeting() const
{
    return m_detail && m_detail->meetingType == QLatin1String("video");
}

QString MeetingPageViewModel::memberCount() const
{
    if (!m_detail)
        return {};
    // Counts every participant in the detail whatever their status, so 3 entries with a limit of
    // 50 read "3/50".
    return QString::number(m_detail->participants.size()) + QLatin1Char('/') + QString::number(m_detail->maxParticipants);
}

bool MeetingPageViewModel::rtcConnected() const
{
    return m_room && m_room->connected();
}

bool MeetingPageViewModel::rtcConnecting() const
{
    return m_room && m_room->connecting();
}

QString MeetingPageViewModel::rtcStateText() const
{
    if (rtcConnected())
        return QStringLiteral("已连接");
    return rtcConnecting() ? QStringLiteral("连接中") : QStringLiteral("未连接");
}

int MeetingPageViewModel::remoteCount() const
{
    return m_room ? int(m_room->remoteUserIds().size()) : 0;
}

QString MeetingPageViewModel::endReason() const
{
    return m_detail ? m_detail->endReason : QString();
}

// The first matching case wins: someone who has not joined is told so before any connection state.
// Once connected the hint is empty.
QString MeetingPageViewModel::rtcHint() const
{
    if (!joined())
        return QStringLiteral("你尚未加入会议，加入后将自动连接音视频。");
    if (rtcConnecting())
        return QStringLiteral("正在连接音视频...");
    // Without a media runtime no retry comes: promising one would be untrue.
    if (!rtcConnected() && m_room && m_room->hasMediaRuntime())
        return QStringLiteral("音视频未连接，将自动重试。");
    return {};
}

QString MeetingPageViewModel::rtcNotice() const
{
    return m_room ? m_room->notice() : QString();
}

QString MeetingPageViewModel::hostMuteBanner() const
{
    if (!m_room || host())
        return {};
    const bool audio = m_room->hostMutedAudio();
    // A video lock matters only where the room carries video; with both locks set in a voice
    // meeting, the audio text alone is shown.
    const bool video = m_room->hostMutedVideo() && m_room->isVideo();
    if (audio && video)
        return QStringLiteral("主持人已限制你的音视频");
    if (audio)
        return QStringLiteral("主持人已将你音频静音");
    return video ? QStringLiteral("主持人已关闭你的视频") : QString();
}

bool MeetingPageViewModel::audioMuted() const
{
    return m_room && m_room->audioMuted();
}

bool MeetingPageViewModel::videoOff() const
{
    return m_room && m_room->videoOff();
}

// The local tile comes first and is there even without remote users, so with a room the list is
// never empty.
QVariantList MeetingPageViewModel::videoTiles() const
{
    QVariantList tiles;
    if (!m_room)
        return tiles;
    tiles.append(QVariant::fromValue(MeetingVideoTile{QStringLiteral("local"), QStringLiteral("本人"), m_room->localView()}));
    // A remote id that no participant in the detail carries is shown as the id itself, for
    // instance when someone enters the room before the next reload.
    for (const QString &id : m_room->remoteUserIds())
        tiles.append(QVariant::fromValue(MeetingVideoTile{QStringLiteral("remote"), m_rtcUidNames.value(id, id),
                                                          m_room->remoteView(id)}));
    return tiles;
}

int MeetingPageViewModel::videoPageCount() const
{
    return meeting_page_layout::pageCount(int(videoTiles().size()), gridColumns());
}

// Cuts one page out of the tiles and pads it to full size, so the grid keeps its shape. With 8
// tiles and a page size of 6, page 1 takes the tiles at 6 and 7 and gets four empty ones; a page
// past the end is all empty.
QVariantList MeetingPageViewModel::pageTiles(int page) const
{
    const QVariantList all = videoTiles();
    const int size = meeting_page_layout::pageSize(gridColumns());
    QVariantList tiles = all.mid(qsizetype(page) * size, size);
    while (tiles.size() < size)
        tiles.append(QVariant::fromValue(MeetingVideoTile{QStringLiteral("empty"), {}, nullptr}));
    return tiles;
}

QVariantList MeetingPageViewModel::videoPages() const
{
    QVariantList pages;
    // The explicit QVariant makes each page a single nested element; appending the bare list would
    // join its tiles onto the outer list.
    for (int page = 0; page < videoPageCount(); ++page)
        pages.append(QVariant(pageTiles(page)));
    return pages;
}

MeetingGridGeometry MeetingPageViewModel::gridGeometry(double width, int columns) const
{
    return meeting_page_layout::gridGeometry(width, columns);
}

void MeetingPageViewModel::setVideoPage(int page)
{
    // std::clamp needs a lower bound no greater than the upper one, which holds because the page
    // count is at least 1. With 3 pages, a request for 5 gives 2.
    const int bounded = std::clamp(page, 0, videoPageCount() - 1);
    if (bounded == m_videoPage)
        return;
    m_videoPage = bounded;
    Q_EMIT videoPageChanged();
}

// Moves the shown page back when tiles leave or columns are added. The move waits for a frame, and
// while one check is pending further calls return, because that check looks at the newest state
// anyway.
void MeetingPageViewModel::keepVideoPageInRange()
{
    if (m_pageCheckWaits || m_videoPage < videoPageCount() || !m_frames)
        return;
    // Moved only once the frame without the departed tiles has been drawn.
    m_pageCheckWaits = true;
    m_frames->afterNextFrame(m_window, this, [this] {
        m_pageCheckWaits = false;
        // Counted again here: tiles may have come back during the wait, and then the page stays
        // where it is. If the count fell from 3 to 1 while page 2 was shown, the page becomes 0.
        const int last = videoPageCount() - 1;
        if (!isShown() || m_videoPage <= last)
            return;
        m_videoPage = last;
        Q_EMIT videoPageChanged();
    }, kFrameLimit);
}

QVariantList MeetingPageViewModel::participants() const
{
    QVariantList rows;
    if (!m_detail)
        return rows;
    // Menus are built only for a host in a running meeting; every other viewer gets rows with an
    // empty menu.
    const bool tools = host() && active();
    for (const MeetingParticipant &p : m_detail->participants) {
        rows.append(QVariant::fromValue(MeetingParticipantRow{
            p.userId, p.userName.isEmpty() ? p.userId : p.userName, p.avatar.value_or(QString()),
            meeting_page_layout::participantStatusText(p), p.role == kHost,
            tools ? MeetingHostTools::participantMenu(p, m_currentUserId, videoMeeting()) : QVariantList()}));
    }
    return rows;
}

} // namespace lanmere
