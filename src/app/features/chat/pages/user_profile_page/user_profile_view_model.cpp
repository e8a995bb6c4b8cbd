/*
 * Loads one user's profile and keeps it current for QML. attach() gathers the services, and
 * onInputsReady() freezes the inputs, starts the requests, registers the socket handlers and arms
 * two timers. Replies, frames and contact changes mostly take the same path: copy m_state, change
 * the copy, hand it to setState(), which emits changed(). The copy is taken when the answer
 * arrives, not when the request starts, so answers may come in any order without undoing each
 * other's fields.
 */
#include "features/chat/pages/user_profile_page/user_profile_view_model.h"

#include <QMetaObject>

#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/auth_service.h"
#include "core/services/api/chat_service.h"
#include "core/services/api/chat_service_provider.h"
#include "core/services/api/system_settings_notifier.h"
#include "core/services/api/system_settings_providers.h"
#include "core/services/api/websocket_service.h"
#include "core/services/api/websocket_service_provider.h"
#include "core/state/provider_container.h"
#include "features/chat/pages/user_profile_page/user_profile_record.h"
#include "features/chat/pages/user_profile_page/user_profile_rules.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/contacts/pages/common_groups_fetch.h"
#include "features/contacts/providers/contact_provider.h"

namespace lanmere {

namespace {

// A null or invalid variant becomes an absent value, which stays distinct from a given empty text;
// nameOrDefault() depends on that difference.
std::optional<QString> optionalText(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    return value.toString();
}

// An absent value becomes an invalid QVariant, which QML reads as undefined.
QVariant variantOf(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// The first private row of the chat list (pinned ones first) with this peer.
std::optional<ChatItem> privateChatWith(const ChatListState &chats, const QString &userId)
{
    // The whole list is searched by peer id before it is searched by peer uuid, so a later row
    // with the right id wins over an earlier one with the right uuid.
    const QList<ChatItem> rows = chats.allChats();
    for (const auto pick : {&ChatItem::peerUserId, &ChatItem::peerUuid}) {
        for (const ChatItem &row : rows) {
            if (row.type == ChatItemType::Private && row.*pick && *(row.*pick) == userId)
                return row;
        }
    }
    // The last resort compares the chat's own id with the user's.
    for (const ChatItem &row : rows) {
        if (row.type == ChatItemType::Private && row.id == userId)
            return row;
    }
    return std::nullopt;
}

} // namespace

UserProfileViewModel::UserProfileViewModel(QObject *parent) : ViewModel(parent) {}

// The handlers capture a bare `this`, so they must be gone before the object is. A page that was
// never attached has no socket, and one that was never opened has no handlers.
UserProfileViewModel::~UserProfileViewModel()
{
    // Only this page's two handlers go: others of the same types stay.
    if (m_socket) {
        if (m_statusHandler)
            m_socket->unregisterHandler(*m_statusHandler);
        if (m_profileHandler)
            m_socket->unregisterHandler(*m_profileHandler);
    }
}

void UserProfileViewModel::setUserId(const QString &userId)
{
    // The inputs are frozen once opened, because requests, frame matching and contact lookups keep
    // using them.
    if (m_opened || m_inputs.userId == userId)
        return;
    m_inputs.userId = userId;
    Q_EMIT inputsChanged();
}

QVariant UserProfileViewModel::name() const
{
    return variantOf(m_inputs.name);
}

void UserProfileViewModel::setName(const QVariant &name)
{
    if (m_opened)
        return;
    m_inputs.name = optionalText(name);
    Q_EMIT inputsChanged();
}

QVariant UserProfileViewModel::avatar() const
{
    return variantOf(m_inputs.avatar);
}

void UserProfileViewModel::setAvatar(const QVariant &avatar)
{
    if (m_opened)
        return;
    m_inputs.avatar = optionalText(avatar);
    Q_EMIT inputsChanged();
}

QVariant UserProfileViewModel::chatId() const
{
    return variantOf(m_inputs.chatId);
}

void UserProfileViewModel::setChatId(const QVariant &chatId)
{
    if (m_opened)
        return;
    m_inputs.chatId = optionalText(chatId);
    Q_EMIT inputsChanged();
}

// Nothing is requested here, and the timers are created but not started. The contact feed is
// followed from now on, so it may report before the page has opened; onContactsChanged() checks
// for that.
void UserProfileViewModel::attach(ProviderContainer &container)
{
    m_client = container.read(apiClientProvider);
    m_socket = container.read(webSocketServiceProvider);
    m_chats = container.read(chatServiceProvider);
    m_chatList = container.read(chatListProvider);
    m_auth = container.read(authServiceProvider);
    m_commonGroupsTimer = std::make_unique<SingleTimer>(container.scheduler());
    m_countsTimer = std::make_unique<SingleTimer>(container.scheduler());
    m_contacts.follow(container, contactListProvider, this, [this] { onContactsChanged(); });
    // isOfficial() looks the id up on each read, so a new list needs only the signal and no state
    // change.
    m_official.follow(container, officialUsersProvider, this, [this] { Q_EMIT changed(); });
}

void UserProfileViewModel::onInputsReady()
{
    // Set first: from here the setters refuse changes and contact updates are let through.
    m_opened = true;
    m_inputs.embedded = embedded();
    // Uses the contact list already at hand, so the contact flag and the remark are there before a
    // reply is.
    checkIsContact();
    // Right after opening, before any timer: the list may have changed since it was loaded.
    QMetaObject::invokeMethod(
        this, [contacts = m_contacts.get()] { contacts->silentRefresh(); }, Qt::QueuedConnection);
    loadUserInfo();
    loadBlockStatus();
    // The returned handles are kept for the destructor, which removes exactly these two
    // registrations.
    m_statusHandler = m_socket->registerHandler(QStringLiteral("user_status"),
                                                [this](const boost::json::object &frame) { onUserStatus(frame); });
    m_profileHandler = m_socket->registerHandler(QStringLiteral("user_profile"),
                                                 [this](const boost::json::object &frame) { onUserProfile(frame); });
    // Gives the mute state early from the chat list; findPrivateChatAndLoadCounts() reads it again
    // when its timer fires.
    if (m_inputs.chatId)
        loadMuteStatusFromChat(*m_inputs.chatId);
    m_commonGroupsTimer->start(kCommonGroupsDelay, [this] { loadCommonGroups(); });
    m_countsTimer->start(kMediaCountsDelay, [this] { findPrivateChatAndLoadCounts(); });
}

// Emits even when nothing differs, and the one signal makes QML read every state property again. A
// caller that wants to stay quiet must compare first, as onContactsChanged() does.
void UserProfileViewModel::setState(UserProfileState state)
{
    m_state = std::move(state);
    Q_EMIT changed();
}

void UserProfileViewModel::checkIsContact()
{
    const ContactItem *row = user_profile::findContact(m_contacts->state(), m_inputs.userId);
    UserProfileState next = m_state;
    next.isContact = row != nullptr;
    // The row's own remark is taken, not derivedRemark(): no nickname has loaded yet, and without
    // one any named row would seem to carry a remark.
    next.remark = row ? row->remark : std::nullopt;
    setState(std::move(next));
}

void UserProfileViewModel::loadUserInfo()
{
    run(m_client->get(ApiPath{QStringLiteral("user"), m_inputs.userId}), [this](ApiResponse<> reply) {
        UserProfileState next = m_state;
        // Ends the loading on failure too; otherwise the status text would stay at "加载中...".
        next.isLoading = false;
        // A failed reply, a missing body and a body that fromJson() rejects all end as no record,
        // and the other fields then keep their values.
        const std::optional<UserProfileRecord> record =
            reply.isSuccess() && reply.data() ? UserProfileRecord::fromJson(*reply.data()) : std::nullopt;
        if (record) {
            record->applyTo(next);
            // The nickname is now known, so the row's name can be told from it: a row "Bob"
            // without a remark and the nickname "Robert" give the remark "Bob".
            next.remark = user_profile::derivedRemark(
                user_profile::findContact(m_contacts->state(), m_inputs.userId), record->nickname);
        }
        setState(std::move(next));
    });
}

void UserProfileViewModel::loadBlockStatus()
{
    const QueryParameters query{{QStringLiteral("user_id"), m_state.targetId(m_inputs)}};
    run(m_client->get(ApiPath{QStringLiteral("user"), QStringLiteral("blocked"), QStringLiteral("check")}, query),
        [this](ApiResponse<> reply) {
            UserProfileState next = m_state;
            if (reply.isSuccess() && reply.data() && reply.data()->is_object()) {
                const boost::json::value *blocked = reply.data()->get_object().if_contains("is_blocked");
                // Only a true boolean counts as blocked; a missing key or another kind reads as
                // not blocked. A failed reply skips this and leaves the flag as it was.
                next.isBlocked = blocked && blocked->is_bool() && blocked->get_bool();
            }
            // Cleared whatever the answer, so the view does not wait on a failed check.
            next.isLoadingBlockStatus = false;
            setState(std::move(next));
        });
}

void UserProfileViewModel::loadCommonGroups()
{
    run(fetchCommonGroups(m_client, m_inputs.userId), [this](ApiResponse<QList<CommonGroup>> reply) {
        UserProfileState next = m_state;
        // A failure keeps the groups already in the state.
        if (reply.isSuccess() && reply.data())
            next.commonGroups = *reply.data();
        setState(std::move(next));
    });
}

void UserProfileViewModel::findPrivateChatAndLoadCounts()
{
    // An empty chat id counts as none here and leads to the search by user. The id must be in the
    // state before loadMediaCounts() runs, as that reads it from there.
    if (m_inputs.chatId && !m_inputs.chatId->isEmpty()) {
        m_state.privateChatId = m_inputs.chatId;
        loadMediaCounts();
        loadMuteStatusFromChat(*m_inputs.chatId);
        return;
    }
    // The row found supplies both the chat id and the mute state, so no second lookup is needed.
    if (const std::optional<ChatItem> row = privateChatWith(m_chatList->state(), m_inputs.userId)) {
        UserProfileState next = m_state;
        next.privateChatId = row->id;
        next.isMuted = row->isMuted;
        setState(std::move(next));
    }
    // Called without a match as well; it returns at once while no chat id is known.
    loadMediaCounts();
}

void UserProfileViewModel::loadMediaCounts()
{
    if (!m_state.privateChatId)
        return;
    run(m_chats->getChatMediaCounts(*m_state.privateChatId), [this](ApiResponse<ChatMediaCounts> reply) {
        // On failure the counts stay absent, which the count getters show as 0.
        if (!reply.isSuccess() || !reply.data())
            return;
        UserProfileState next = m_state;
        next.mediaCounts = reply.data();
        setState(std::move(next));
    });
}

// A chat that is not in the list leaves the mute state unchanged.
void UserProfileViewModel::loadMuteStatusFromChat(const QString &chatId)
{
    if (const std::optional<ChatItem> row = m_chatList->state().chatById(chatId))
        setMuted(row->isMuted);
}

void UserProfileViewModel::setMuted(bool muted)
{
    UserProfileState next = m_state;
    next.isMuted = muted;
    setState(std::move(next));
}

void UserProfileViewModel::onUserStatus(const boost::json::object &frame)
{
    const std::optional<UserStatusFrame> status = UserStatusFrame::read(frame);
    // The handler receives frames about other users too; only one that names the opener's id or
    // the loaded id goes further.
    if (!status || !m_state.isAbout(status->userId, m_inputs))
        return;
    UserProfileState next = m_state;
    next.isOnline = status->isOnline;
    // Going offline is stamped with the scheduler's clock, the same one statusText() measures
    // against. Coming online leaves the old time in place, which onlineStatusText() ignores while
    // the user is online.
    if (!status->isOnline)
        next.lastSeen = Timestamp::fromSchedulerTime(container()->scheduler().now());
    setState(std::move(next));
}

void UserProfileViewModel::onUserProfile(const boost::json::object &frame)
{
    const std::optional<UserProfileFrame> profile = UserProfileFrame::read(frame);
    if (!profile || !m_state.isAbout(profile->userId, m_inputs))
        return;
    UserProfileState next = m_state;
    // All fields of the frame go into one copy, so QML sees them change together with a single
    // signal.
    profile->applyTo(next);
    setState(std::move(next));
}

void UserProfileViewModel::onContactsChanged()
{
    if (!m_opened)
        return;
    const QList<ContactItem> &contacts = m_contacts->state();
    const ContactItem *row = user_profile::findContact(contacts, m_inputs.userId);
    UserProfileState next = m_state;
    next.isContact = row != nullptr;
    // Without a row only the contact flag changes; the remark and the profile fields stay as they
    // were.
    if (row) {
        // A row with a remark carries the remark as its name: the nickname stays.
        const bool remarked = row->remark && !row->remark->trimmed().isEmpty();
        next.nickname = remarked ? m_state.nickname : std::optional<QString>(row->name);
        next.avatar = row->avatar;
        next.nicknameColor = row->nicknameColor;
        next.premiumType = row->premiumType;
        next.emojiAvatar = row->emojiAvatar;
        next.remark = row->remark;
    }
    // Compares every field that may have been set above. A field added there must be added here
    // too, or a change to it alone would be dropped.
    const bool same = next.isContact == m_state.isContact && next.nickname == m_state.nickname
                      && next.avatar == m_state.avatar && next.nicknameColor == m_state.nicknameColor
                      && next.premiumType == m_state.premiumType && next.emojiAvatar == m_state.emojiAvatar
                      && next.remark == m_state.remark;
    if (!same)
        setState(std::move(next));
}

QString UserProfileViewModel::displayName() const
{
    return user_profile::displayName(m_state, m_inputs);
}

QString UserProfileViewModel::avatarUrl() const
{
    // An empty avatar in the state wins over the opener's; only an absent one falls back.
    return m_state.avatar.value_or(m_inputs.avatar.value_or(QString()));
}

QString UserProfileViewModel::bioText() const
{
    // An empty bio counts as missing, so both cases show the placeholder.
    return m_state.bio && !m_state.bio->isEmpty() ? *m_state.bio : trId("no_bio");
}

QString UserProfileViewModel::statusText() const
{
    // Before attach() there is no scheduler, so the system time is used. The age is worked out at
    // each read and not stored.
    if (!container())
        return user_profile::onlineStatusText(m_state, Timestamp::now());
    return user_profile::onlineStatusText(m_state, Timestamp::fromSchedulerTime(container()->scheduler().now()));
}

bool UserProfileViewModel::isOfficial() const
{
    const std::shared_ptr<OfficialIdsNotifier> official = m_official.get();
    // False until the official ids have loaded. The loaded id is looked up once known, the
    // opener's until then.
    return official && official->state() && official->state()->contains(m_state.targetId(m_inputs));
}

bool UserProfileViewModel::isCurrentUser() const
{
    // False before attach(), when there is no auth service to ask.
    return m_auth && user_profile::isCurrentUser(m_auth->state().user, m_inputs, m_state.loadedUserId);
}

QVariantList UserProfileViewModel::gradient() const
{
    QVariantList out;
    // The opener's id picks the fallback colours, so they do not shift when the server's id
    // arrives.
    for (const QColor &colour :
         user_profile::backgroundGradient(m_state.premiumType, m_state.nicknameColor, m_inputs.userId))
        out.append(colour);
    return out;
}

bool UserProfileViewModel::isPremium() const
{
    const QString tier = premiumType();
    // Narrower than having a tier: another non-empty tier still gets a tier gradient and no avatar
    // ring, but is not premium here.
    return tier == QLatin1String("yearly") || tier == QLatin1String("quarterly");
}

QString UserProfileViewModel::cardTitle() const
{
    return isPremium() ? QStringLiteral("Premium Profile") : QStringLiteral("Profile Snapshot");
}

int UserProfileViewModel::mediaCount() const
{
    // 0 stands both for no media and for counts that have not loaded.
    return m_state.mediaCounts ? int(m_state.mediaCounts->media) : 0;
}

int UserProfileViewModel::linkCount() const
{
    return m_state.mediaCounts ? int(m_state.mediaCounts->link) : 0;
}

int UserProfileViewModel::fileCount() const
{
    return m_state.mediaCounts ? int(m_state.mediaCounts->file) : 0;
}

int UserProfileViewModel::voiceCount() const
{
    return m_state.mediaCounts ? int(m_state.mediaCounts->voice) : 0;
}

QString UserProfileViewModel::commonGroupsLead() const
{
    const QString suffix = trId("count_suffix");
    const QString count = QString::number(m_state.commonGroups.size());
    // The space belongs to the suffix: 2 groups give "2 个", or plain "2" when the suffix is empty.
    return suffix.isEmpty() ? count : count + u' ' + suffix;
}

QVariant UserProfileViewModel::texts() const
{
    // The texts are looked up at each read, so a language change shows after the next changed().
    return trIds({"message", "call", "video", "mute", "unmute", "no_bio", "username", "bio", "photos_and_videos",
                  "shared_links", "files", "voice_messages", "common_groups", "count_suffix", "block_user",
                  "unblock_user", "report"});
}

QString UserProfileViewModel::blockQuestion() const
{
    // Built from the opener's name, not displayName(), so it depends on the inputs alone and its
    // property notifies through inputsChanged. Only an absent name becomes "该用户"; an empty one
    // stays empty.
    return QStringLiteral("屏蔽 ") + m_inputs.name.value_or(QStringLiteral("该用户")) + QStringLiteral("？");
}

QString UserProfileViewModel::clearQuestion() const
{
    return QStringLiteral("清空与 ") + m_inputs.name.value_or(QStringLiteral("该用户")) + QStringLiteral(" 的聊天记录？");
}

QString UserProfileViewModel::shareText() const
{
    return user_profile::shareText(m_state, m_inputs);
}

} // namespace lanmere
