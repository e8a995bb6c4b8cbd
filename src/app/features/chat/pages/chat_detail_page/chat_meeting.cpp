/*
 * Keeps a group conversation's meeting state for its page: it loads the running meeting for the
 * banner, leads a new start from type to invitees to the created meeting, and opens the meeting
 * screen. The start flow is a chain of coroutines that wait for answers from the start sheet, the
 * member picker and the services, and after a wait they check that the object still exists and is
 * mounted before going on. The load and the start both publish through setActiveMeeting, so the
 * banner has one source. Disposal sets a flag that the other entry points read through mounted().
 */
#include "features/chat/pages/chat_detail_page/chat_meeting.h"

#include <QColor>
#include <QVariantMap>

#include <utility>

#include "core/router/app_locations.h"
#include "core/router/app_router.h"
#include "core/services/api/auth_service.h"
#include "core/services/api/meeting_service.h"
#include "core/state/fetched_value.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/pages/chat_detail_page/chat_detail_hooks.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

// The container is held by reference and must outlive this object. The functions `mounted` and
// `chatName` are called without a check for an empty function, so both must be set.
ChatMeeting::ChatMeeting(ProviderContainer &container, Inputs inputs, QObject *parent)
    : QObject(parent), m_container(container), m_inputs(std::move(inputs))
{
}

ChatMeeting::~ChatMeeting()
{
    // A QPointer to this object is cleared only later, in ~QObject, so a flow resumed from here
    // still sees a non-null `self`. The disposed flag is what stops it.
    dispose();
}

void ChatMeeting::dispose()
{
    // The flag is set before anything is released, so a resumed flow already sees it, and the
    // destructor's call after an explicit dispose() does nothing.
    if (std::exchange(m_disposed, true))
        return;
    // The flow waiting on a sheet resumes here, finds the meeting disposed and ends.
    if (const std::shared_ptr<OneShot<std::optional<MeetingType>>> choice = std::exchange(m_startChoice, nullptr))
        choice->complete(std::nullopt);
    // The QPointer is null when no picker was made or it is already gone, and deleting null does
    // nothing.
    delete m_picker.data();
    m_prompts.clear();
}

QString ChatMeeting::_compactMeetingTitle(const QString &text, int maximum)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() <= maximum)
        return trimmed;
    // The dots come on top of the maximum: with 16, a title of 20 code units becomes 19.
    return trimmed.left(maximum) + QStringLiteral("...");
}

void ChatMeeting::attachHooks(ChatDetailHooks &hooks)
{
    // Both hooks hold a bare `this`, so they must not be called once the meeting is destroyed.
    // After dispose() alone they do nothing, because both methods check mounted() first.
    hooks.loadActiveMeeting = [this] { _loadActiveMeeting(); };
    hooks.handleMeetingEvent = [this](const boost::json::object &frame) { _handleMeetingWsChanged(frame); };
}

void ChatMeeting::setWindow(QQuickWindow *window)
{
    if (window == m_window)
        return;
    m_window = window;
    Q_EMIT windowChanged();
}

// The banner

QString ChatMeeting::bannerTitle() const
{
    if (!m_activeMeeting)
        return {};
    const QString title = m_activeMeeting->title.trimmed();
    // A title of blanks only is empty after trimming and gets the fixed text as well.
    return _compactMeetingTitle(title.isEmpty() ? QStringLiteral("群会议进行中") : title, kBannerTitleLength);
}

QString ChatMeeting::bannerSubtitle() const
{
    if (!m_activeMeeting)
        return {};
    const QString host = m_activeMeeting->hostName.trimmed();
    return host.isEmpty() ? QStringLiteral("点击可直接进入") : QStringLiteral("主持人：") + host;
}

void ChatMeeting::enterActiveMeeting()
{
    if (mounted() && m_activeMeeting && !m_activeMeeting->meetingId.isEmpty())
        openMeetingScreen(m_activeMeeting->meetingId);
}

void ChatMeeting::setActiveMeeting(std::optional<MeetingActiveInfo> meeting)
{
    // A load that brings back the same meeting emits nothing, so the three banner properties are
    // not read again for it.
    if (meeting == m_activeMeeting)
        return;
    m_activeMeeting = std::move(meeting);
    Q_EMIT activeMeetingChanged();
}

void ChatMeeting::_loadActiveMeeting()
{
    if (!mounted() || m_inputs.chatType != ChatType::Group || m_isLoadingActiveMeeting)
        return;
    // Set before the task starts, so a second call made during the request is dropped by the check
    // above.
    m_isLoadingActiveMeeting = true;
    startDetached(fetchActiveMeeting(this, m_container.read(meetingServiceProvider), m_inputs.chatId));
}

// Static, with its parameters held by value in the coroutine frame: the service and the chat id
// last through the request even if the meeting is destroyed meanwhile.
QCoro::Task<> ChatMeeting::fetchActiveMeeting(QPointer<ChatMeeting> self, std::shared_ptr<MeetingService> service,
                                              QString chatId)
{
    QCoro::Task<ApiResponse<MeetingActiveInfo>> request = service->getActiveMeeting(std::move(chatId));
    const ApiResponse<MeetingActiveInfo> reply = co_await std::move(request);
    if (!self)
        co_return;
    // Cleared before the mounted check and for failed replies too, otherwise one early return
    // would block every later load.
    self->m_isLoadingActiveMeeting = false;
    if (!self->mounted())
        co_return;
    // A refusal, or a success without a meeting in it, says that none runs.
    std::optional<MeetingActiveInfo> active;
    if (reply.isSuccess() && reply.data() && reply.data()->hasActive)
        active = *reply.data();
    self->setActiveMeeting(std::move(active));
}

// Opening the meeting

void ChatMeeting::openMeetingScreen(const QString &meetingId)
{
    // The id may come from the socket: it stays one segment of the meeting's location.
    startDetached(m_container.read(appRouterProvider)
                      ->push(AppLocations::meeting(meetingId, m_inputs.chatId, m_inputs.chatName())));
}

void ChatMeeting::showFailure(const QString &text, bool atBottomEdge)
{
    PlainSnackBar bar;
    bar.text = text;
    bar.form = atBottomEdge ? SnackBarForm::bottomEdge : SnackBarForm::floating;
    m_container.read(appSnackBarProvider)->showPlain(std::move(bar));
}

// Starting a meeting

QVariantList ChatMeeting::startOptions() const
{
    // The colours are 0xAARRGGBB: 0xFF1E9E66 is opaque, with red 1E, green 9E and blue 66. `type`
    // is the number the sheet hands back to chooseMeetingType().
    const auto option = [](MeetingType type, const char *title, const char *subtitle, const char *glyph,
                           quint32 colour) {
        return QVariantMap{{QStringLiteral("type"), int(type)},
                           {QStringLiteral("title"), QString::fromUtf8(title)},
                           {QStringLiteral("subtitle"), QString::fromUtf8(subtitle)},
                           {QStringLiteral("glyph"), QString::fromLatin1(glyph)},
                           {QStringLiteral("colour"), QColor::fromRgba(colour)}};
    };
    return {option(MeetingType::Voice, "语音会议", "轻量沟通，快速加入", "call", 0xFF1E9E66),
            option(MeetingType::Video, "视频会议", "支持九宫格展示", "videocam", 0xFF2E5BFF)};
}

void ChatMeeting::showMeetingStartOptions()
{
    startDetached(_showMeetingStartOptionsCompact());
}

void ChatMeeting::chooseMeetingType(int type)
{
    // The local copy keeps the one-shot alive while complete() runs, since the flow it resumes
    // resets the member.
    const std::shared_ptr<OneShot<std::optional<MeetingType>>> choice = m_startChoice;
    if (!choice)
        return;
    // Any number that is neither type, such as -1, leaves this empty, which ends the start.
    std::optional<MeetingType> chosen;
    if (type == int(MeetingType::Voice) || type == int(MeetingType::Video))
        chosen = MeetingType(type);
    choice->complete(chosen);
}

QCoro::Task<> ChatMeeting::_showMeetingStartOptionsCompact()
{
    // One start at a time: the sheet of the first is still open.
    if (!mounted() || m_inputs.chatType == ChatType::Private || m_startChoice)
        co_return;
    const QPointer<ChatMeeting> self(this);
    const std::shared_ptr<OneShot<std::optional<MeetingType>>> choice = OneShot<std::optional<MeetingType>>::create();
    // Stored before the signal, so that an answer given while the signal is still being handled
    // finds it.
    m_startChoice = choice;
    Q_EMIT startOptionsRequested();
    const std::optional<MeetingType> type = co_await *choice;
    if (!self || self->m_disposed)
        co_return;
    // Reset before the mounted check, so an unmounted page does not leave the guard above closed
    // for good.
    m_startChoice.reset();
    if (!type || !mounted())
        co_return;
    QCoro::Task<std::optional<QStringList>> picking = _showMeetingInvitePickerCompact();
    const std::optional<QStringList> invitees = co_await std::move(picking);
    // No value ends the start, while an empty list goes on and creates the meeting without
    // invitees.
    if (!alive(self) || !invitees)
        co_return;
    QCoro::Task<> starting = _startMeeting(*type, *invitees);
    co_await std::move(starting);
}

// Gives no value when the start must end: the page went away, the members failed to load or the
// picker gave none.
QCoro::Task<std::optional<QStringList>> ChatMeeting::_showMeetingInvitePickerCompact()
{
    const QPointer<ChatMeeting> self(this);
    // Watched while awaited, so the list is not dropped half-way.
    const ProviderSubscription<FetchedValue<QList<ChatMember>>> watched =
        m_container.watch(chatMembersProvider(m_inputs.chatId));
    const std::shared_ptr<FetchedValue<QList<ChatMember>>> members = watched.get();
    // A list that failed before is asked for again.
    members->retry();
    QCoro::Task<Fetched<QList<ChatMember>>> fetching = members->result();
    const Fetched<QList<ChatMember>> fetched = co_await std::move(fetching);
    if (!alive(self))
        co_return std::nullopt;
    if (fetched.failed()) {
        showFailure(QStringLiteral("加载群成员失败"), true);
        co_return std::nullopt;
    }
    const std::shared_ptr<AuthService> session = m_container.read(authServiceProvider);
    const QString ownUuid = session->state().user ? session->state().user->uuid : QString();
    QList<ChatMember> candidates = MemberPickerViewModel::candidatesOf(*fetched.value, ownUuid);
    // With nobody to pick there is no sheet to show, and the start goes straight on with an empty
    // list.
    if (candidates.isEmpty())
        co_return QStringList();

    // Deleted from the event loop, after pickerChanged has told bindings about the new picker.
    if (m_picker)
        m_picker->deleteLater();
    m_picker = new MemberPickerViewModel(std::move(candidates),
                                         {QStringLiteral("邀请群成员"), QStringLiteral("从群成员里选择需要加入的人"),
                                          QStringLiteral("发起")},
                                         this);
    Q_EMIT pickerChanged();
    // The answer is asked for before the sheet is requested, so the wait is in place when the user
    // can reply.
    QCoro::Task<std::optional<QStringList>> answer = m_picker->result();
    Q_EMIT invitePickerRequested();
    std::optional<QStringList> chosen = co_await std::move(answer);
    if (!alive(self))
        co_return std::nullopt;
    co_return chosen;
}

QCoro::Task<> ChatMeeting::_startMeeting(MeetingType type, QStringList inviteeUserIds)
{
    const QPointer<ChatMeeting> self(this);
    const std::shared_ptr<MeetingService> service = m_container.read(meetingServiceProvider);
    QCoro::Task<ApiResponse<MeetingCreateResult>> creating =
        service->createMeeting(m_inputs.chatId, std::move(inviteeUserIds), type, m_inputs.chatName());
    const ApiResponse<MeetingCreateResult> reply = co_await std::move(creating);
    if (!alive(self))
        co_return;
    // A success that carries no data counts as a failure, since there would be no meeting id to
    // open.
    if (!reply.isSuccess() || !reply.data()) {
        showFailure(reply.message().isEmpty() ? QStringLiteral("发起会议失败") : reply.message(), false);
        co_return;
    }
    const std::shared_ptr<AuthService> session = m_container.read(authServiceProvider);
    MeetingActiveInfo started;
    started.hasActive = true;
    started.meetingId = reply.data()->meetingId;
    started.title = reply.data()->title;
    // Without a signed-in user the host stays empty, and bannerSubtitle() falls back to its fixed
    // text.
    started.hostName = session->state().user ? session->state().user->nickname : QString();
    // Shown at once; the next load brings the server's own.
    setActiveMeeting(started);
    openMeetingScreen(started.meetingId);
}

} // namespace lanmere
