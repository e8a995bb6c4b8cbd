/*
 * Turns frames pushed over the socket into app-wide effects: dialogs for announcements, meeting
 * invitations and join requests, reloads of discover entries and friend requests, changes to the
 * current meeting session, and a forced sign-out. The setup methods register their handlers
 * through registerOnce(), which files them by Event, and dispose() takes them off again. Handlers
 * that ask the user something start a coroutine and return while the dialog is open, so the answer
 * may arrive when this object is gone. Sets of seen keys keep a repeated invitation or join
 * request from asking twice.
 */
#include "app/global_event_handlers.h"

#include <QPointer>

#include <boost/json.hpp>

#include <chrono>
#include <stdexcept>

#include "core/router/app_locations.h"
#include "core/router/app_router.h"
#include "core/services/api/api_response.h"
#include "core/services/api/auth_service.h"
#include "core/services/api/force_logout_policy.h"
#include "core/services/api/meeting_service.h"
#include "core/services/api/system_settings_notifier.h"
#include "core/services/api/system_settings_providers.h"
#include "core/services/api/websocket_service.h"
#include "core/services/api/websocket_service_provider.h"
#include "core/services/device_service.h"
#include "core/services/meeting_session_service.h"
#include "core/state/provider_container.h"
#include "core/utils/json/json_fields.h"
#include "features/contacts/providers/friend_request_provider.h"
#include "features/discover/providers/discover_entries_provider.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

const QString GlobalEventHandlers::kFallbackSystemName = QStringLiteral("Lanmere");

namespace {

constexpr std::chrono::milliseconds kJoinDelay{200};

// Indexed by Event, so the order here must match the enumerators: a name out of place would send
// its frames to another event's handler.
const char *const kEventTypes[] = {"discover_items_updated", "system_announcement", "meeting_invite",
                                   "meeting_join_request", "meeting_ended", "meeting_title_updated",
                                   "force_logout", "friend_request", "reconnected"};

// A field as text: a number as its decimal text, absent (or null) as the empty text.
QString textOf(const json::JsonFields &fields, std::string_view key)
{
    return QString::fromStdString(fields.textForm(key));
}

// The fallback stands in only where optionalTextForm() gives no value at all.
QString textOr(const json::JsonFields &fields, std::string_view key, const QString &fallback)
{
    const std::optional<std::string> text = fields.optionalTextForm(key);
    return text ? QString::fromStdString(*text) : fallback;
}

} // namespace

GlobalEventHandlers::GlobalEventHandlers(ProviderContainer &container, ActiveChatId activeChatId)
    : m_container(container), m_activeChatId(std::move(activeChatId))
{
}

GlobalEventHandlers::~GlobalEventHandlers() = default;

// A filled slot in m_handlerIds means the event is registered, which makes repeated setup calls
// harmless. The socket service is read on first use and kept, so dispose() unregisters from the
// same service that issued the ids.
void GlobalEventHandlers::registerOnce(Event event, Handler handler)
{
    if (m_handlerIds[event])
        return;
    if (!m_socket)
        m_socket = m_container.read(webSocketServiceProvider);
    // The registry calls a copy of its list, so a handler may still run once after dispose().
    QPointer<GlobalEventHandlers> self(this);
    m_handlerIds[event] = m_socket->registerHandler(QString::fromLatin1(kEventTypes[event]),
                                                    [self, handler](const boost::json::object &frame) {
                                                        if (self)
                                                            (self.data()->*handler)(frame);
                                                    });
}

// The defaulted destructor does not unregister anything, so this is the call that ends the
// registrations.
void GlobalEventHandlers::dispose()
{
    for (std::optional<QString> &id : m_handlerIds) {
        if (id && m_socket)
            m_socket->unregisterHandler(*id);
        // An emptied slot lets a later setup call register the event again. The seen keys are
        // kept, so old invitations stay answered for.
        id.reset();
    }
}

void GlobalEventHandlers::setupDiscoverSync()
{
    registerOnce(DiscoverItemsUpdated, &GlobalEventHandlers::onDiscoverItemsUpdated);
}

void GlobalEventHandlers::setupFriendRequestHandler()
{
    registerOnce(FriendRequest, &GlobalEventHandlers::onFriendRequest);
    // A reconnect reloads the list too, because a request pushed while the socket was down may not
    // have reached this client.
    registerOnce(Reconnected, &GlobalEventHandlers::onFriendRequest);
    // Loads at once when somebody is signed in already, rather than waiting for the first frame.
    // Calling this method again registers nothing twice but does ask for another load.
    if (m_container.read(authServiceProvider)->state().isAuthenticated())
        loadFriendRequests();
}

void GlobalEventHandlers::setupAnnouncementHandler()
{
    registerOnce(SystemAnnouncement, &GlobalEventHandlers::onAnnouncement);
}

void GlobalEventHandlers::setupMeetingInviteHandler()
{
    registerOnce(MeetingInvite, &GlobalEventHandlers::onMeetingInvite);
}

void GlobalEventHandlers::setupMeetingJoinRequestHandler()
{
    registerOnce(MeetingJoinRequest, &GlobalEventHandlers::onMeetingJoinRequest);
}

void GlobalEventHandlers::setupMeetingStateHandlers()
{
    registerOnce(MeetingEnded, &GlobalEventHandlers::onMeetingEnded);
    registerOnce(MeetingTitleUpdated, &GlobalEventHandlers::onMeetingTitleUpdated);
}

void GlobalEventHandlers::setupForceLogoutHandler()
{
    registerOnce(ForceLogout, &GlobalEventHandlers::onForceLogout);
}

void GlobalEventHandlers::onDiscoverItemsUpdated(const boost::json::object &)
{
    refreshDiscoverEntries(m_container);
}

void GlobalEventHandlers::onFriendRequest(const boost::json::object &)
{
    loadFriendRequests();
}

void GlobalEventHandlers::loadFriendRequests()
{
    // A load under way absorbs this one, so the notifier's own handler and this one load once.
    m_container.read(friendRequestProvider)->load();
}

QString GlobalEventHandlers::systemName() const
{
    const SystemSettingsState &settings = m_container.read(systemSettingsProvider)->state();
    if (!settings.settings)
        return kFallbackSystemName;
    // A name of nothing but spaces counts as missing, and so gives the fallback.
    const QString name = settings.settings->systemName.trimmed();
    return name.isEmpty() ? kFallbackSystemName : name;
}

// An absent title becomes the system name plus a suffix, "Lanmere 系统公告" with the fallback name,
// and absent content becomes an empty text.
void GlobalEventHandlers::onAnnouncement(const boost::json::object &frame)
{
    json::JsonFields fields(frame);
    const std::optional<std::string> title = fields.optionalText("title");
    const std::optional<std::string> content = fields.optionalText("content");
    // Tested after both reads, since fields gathers the errors of each; a field of the wrong type
    // throws here, before any dialog opens.
    if (!fields.ok())
        throw std::invalid_argument("system_announcement: title and content must be texts");
    showAnnouncementDialog(title ? QString::fromStdString(*title) : systemName() + QStringLiteral(" 系统公告"),
                           QString::fromStdString(content.value_or(std::string())));
}

// The texts are taken by value because the coroutine outlives the handler that starts it; the
// local shared pointer likewise keeps the dialogs alive until the user answers.
QCoro::Task<> GlobalEventHandlers::showAnnouncementDialog(QString title, QString content)
{
    const std::shared_ptr<AppDialogs> dialogs = m_container.read(appDialogsProvider);
    const QStringList buttons{QStringLiteral("我知道了")};
    co_await dialogs->show(std::move(title), std::move(content), buttons, false);
}

// With chat "c1" open, a frame for "c1" gives false and one for "c2" gives true. A frame that
// names no chat, or a missing m_activeChatId callback, also gives true, so the user is asked when
// in doubt.
bool GlobalEventHandlers::concernsAnotherChat(const QString &meetingId, const QString &chatId) const
{
    if (meetingId.isEmpty())
        return false;
    // The user already sees that chat, and its meeting there.
    return chatId.isEmpty() || !m_activeChatId || m_activeChatId() != chatId;
}

void GlobalEventHandlers::onMeetingInvite(const boost::json::object &frame)
{
    const json::JsonFields fields(frame);
    const QString meetingId = textOf(fields, "meeting_id");
    if (!concernsAnotherChat(meetingId, textOf(fields, "chat_id")))
        return;
    // Recorded before the dialog test: an invitation dropped there is not shown later either.
    const QString key = meetingId + QLatin1Char(':') + textOf(fields, "inviter_id");
    // The key joins meeting and inviter, such as "m1:u7": the same person inviting again is
    // ignored, while another inviter to the same meeting is shown. An invitation skipped by the
    // chat test above is not recorded, so a repeat can still appear once the user has left that
    // chat.
    if (m_seenInviteKeys.contains(key))
        return;
    m_seenInviteKeys.insert(key);
    if (!m_container.read(appDialogsProvider)->hasHost())
        return;

    const QString inviter = textOr(fields, "inviter_name", QStringLiteral("成员"));
    // Any type other than "voice", an absent one included, reads as a video meeting.
    const QString kind = textOf(fields, "meeting_type") == QLatin1String("voice") ? QStringLiteral("语音群会议")
                                                                                   : QStringLiteral("视频群会议");
    // The title is only tested trimmed and is shown as sent: inviter "Ann", type "voice" and title
    // "Plan" give "Ann 邀请你加入语音群会议：Plan".
    const QString title = textOf(fields, "title");
    QString text = inviter + QStringLiteral(" 邀请你加入") + kind;
    if (!title.trimmed().isEmpty())
        text += QStringLiteral("：") + title;
    inviteDialog(meetingId, text);
}

QCoro::Task<> GlobalEventHandlers::inviteDialog(QString meetingId, QString text)
{
    // Taken before the dialog suspends the coroutine, because this object may be destroyed while
    // it is open.
    const QPointer<GlobalEventHandlers> self(this);
    const std::shared_ptr<AppDialogs> dialogs = m_container.read(appDialogsProvider);
    const QStringList buttons{QStringLiteral("稍后"), QStringLiteral("加入")};
    const int chosen = co_await dialogs->show(QStringLiteral("群会议邀请"), std::move(text), buttons);
    // The result is an index into buttons, so 1 is 加入 and anything else leaves the invitation
    // alone. The self test must come before m_container is used below, as that is a member access.
    if (!self || chosen != 1)
        co_return;
    // The wait of 200 ms is another gap in which this object can go away, hence the second test of
    // self inside the callback.
    m_container.scheduler().schedule(kJoinDelay, [self, meetingId] {
        // The id came from the socket: it stays one segment of the meeting's location.
        if (self)
            self->m_container.read(appRouterProvider)->push(AppLocations::meeting(meetingId));
    });
}

void GlobalEventHandlers::onMeetingJoinRequest(const boost::json::object &frame)
{
    const json::JsonFields fields(frame);
    const QString meetingId = textOf(fields, "meeting_id");
    if (!concernsAnotherChat(meetingId, textOf(fields, "chat_id")))
        return;
    // The host's open meeting page reviews it: a second dialog would send a second answer.
    if (m_container.read(meetingSessionProvider)->reviewingMeetingId() == meetingId)
        return;
    const QString requesterId = textOf(fields, "request_user_id");
    const QString key = meetingId + QLatin1Char(':') + requesterId;
    // Here the key joins meeting and requester, so a person's repeated request for the same
    // meeting opens no second dialog, even after 稍后 was chosen.
    if (m_seenJoinRequestKeys.contains(key))
        return;
    m_seenJoinRequestKeys.insert(key);
    if (!m_container.read(appDialogsProvider)->hasHost())
        return;
    const QString requester = textOr(fields, "request_name", QStringLiteral("成员"));
    joinRequestDialog(meetingId, requesterId, requester + QStringLiteral(" 申请加入群会议，是否同意？"));
}

QCoro::Task<> GlobalEventHandlers::joinRequestDialog(QString meetingId, QString requesterId, QString text)
{
    const QPointer<GlobalEventHandlers> self(this);
    // Read before the dialog opens: the answer goes through the service of that moment.
    const std::shared_ptr<MeetingService> meetings = m_container.read(meetingServiceProvider);
    const std::shared_ptr<AppDialogs> dialogs = m_container.read(appDialogsProvider);
    const QStringList buttons{QStringLiteral("稍后"), QStringLiteral("拒绝"), QStringLiteral("同意")};
    const int chosen = co_await dialogs->show(QStringLiteral("入会申请"), std::move(text), buttons);
    // Index 1 is 拒绝 and 2 is 同意; 稍后 (0) sends no answer. Without a requester id there is nobody to
    // answer about.
    if (!self || (chosen != 1 && chosen != 2) || requesterId.isEmpty())
        co_return;
    // The choice becomes the approval flag: 2 gives true, 1 gives false. Only locals and
    // parameters are used from here on, so the object may go away during the request.
    co_await meetings->reviewJoinRequest(chosen == 2, meetingId, requesterId);
}

void GlobalEventHandlers::onMeetingEnded(const boost::json::object &frame)
{
    const QString meetingId = textOf(json::JsonFields(frame), "meeting_id");
    const std::shared_ptr<MeetingSessionService> session = m_container.read(meetingSessionProvider);
    // Only the end of the session's own meeting clears it. The empty test keeps a frame without an
    // id from matching a session whose id is empty.
    if (!meetingId.isEmpty() && session->state().meetingId == meetingId)
        session->clear();
}

void GlobalEventHandlers::onMeetingTitleUpdated(const boost::json::object &frame)
{
    const json::JsonFields fields(frame);
    const QString meetingId = textOf(fields, "meeting_id");
    const QString title = textOf(fields, "title");
    // A blank title is dropped, so it cannot wipe the one being shown; a usable title is passed on
    // untrimmed, along with the meeting it belongs to.
    if (!meetingId.isEmpty() && !title.trimmed().isEmpty())
        m_container.read(meetingSessionProvider)->updateTitle(meetingId, title);
}

void GlobalEventHandlers::onForceLogout(const boost::json::object &frame)
{
    forceLogout(frame);
}

// Takes a copy of the frame, since the handler's reference need not last beyond the first
// suspension. Nothing awaits this task, so a failure is caught here, whether it comes from the
// device lookup, the policy or the sign-out itself.
QCoro::Task<> GlobalEventHandlers::forceLogout(boost::json::object frame)
{
    try {
        const std::optional<QString> deviceId = DeviceService::getDeviceId();
        // A device without an id cannot be matched against the frame, so it stays signed in, as
        // does one the policy does not select.
        if (!deviceId || !shouldForceLogoutForDevice(frame, *deviceId))
            co_return;
        const std::shared_ptr<AuthService> auth = m_container.read(authServiceProvider);
        co_await auth->forceLogout(forceLogoutReason(frame));
    } catch (...) {
        // A sign-out that fails leaves nothing else to do.
    }
}

} // namespace lanmere
