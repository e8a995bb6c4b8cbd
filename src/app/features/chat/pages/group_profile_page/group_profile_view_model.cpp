/*
 * Holds the state of one group's profile and turns provider answers into what the view shows.
 * attach connects what doesn't depend on the group; onInputsReady then freezes the inputs and
 * follows the details and members by group id. Details pass through onDetailsChanged into m_chat
 * and the role gate, which the texts and buttons read. Member answers, from the full list or a
 * search, meet in onMembersChanged, which fills the row model and picks the state. Typing reaches
 * the search feed only through the pause timer and applySearchQuery.
 */
#include "features/chat/pages/group_profile_page/group_profile_view_model.h"

#include "core/services/api/api_client_provider.h"
#include "core/services/api/chat_service.h"
#include "core/services/api/chat_service_provider.h"
#include "core/services/api/system_settings_providers.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "features/chat/providers/chat_list_provider.h"

namespace lanmere {

namespace {

// Values cross between the two pairs of enums as plain ints, so both lists must keep the same
// order. These checks compare the last entry only, which catches an entry added on one side but
// not two swapped ones.
static_assert(int(GroupProfileViewModel::BottomAction::None) == int(group_profile::BottomAction::None));
static_assert(int(GroupProfileViewModel::MemberAction::Remove) == int(group_profile::MemberAction::Remove));

const QString kDefaultGroupName = QStringLiteral("群组");
const QString kUnnamedGroup = QStringLiteral("该群组");

std::optional<QString> optionalInput(const QVariant &value)
{
    // Null or undefined means the input wasn't given, while an empty string counts as given.
    // headerName therefore shows "群组" for the first and an empty header for the second.
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    return value.toString();
}

QVariant inputVariant(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

GroupProfileViewModel::GroupProfileViewModel(QObject *parent)
    : ViewModel(parent),
      m_members([](const ChatMember &member) { return member.userId; },
                {
                    {"userId", [](const ChatMember &m) { return QVariant(m.userId); }},
                    {"name", [](const ChatMember &m) { return QVariant(m.displayName()); }},
                    {"avatar", [](const ChatMember &m) { return QVariant(m.avatar); }},
                    {"nicknameColor", [](const ChatMember &m) { return QVariant(m.nicknameColor.value_or(QString())); }},
                    {"emojiAvatar", [](const ChatMember &m) { return QVariant(m.emojiAvatar.value_or(QString())); }},
                    {"online", [](const ChatMember &m) { return QVariant(m.isOnline); }},
                    {"roleTag", [](const ChatMember &m) { return QVariant(ChatMember::rowRoleLabel(m.role)); }},
                    {"roleTagAdmin", [](const ChatMember &m) { return QVariant(m.role == 2); }},
                    {"muted", [](const ChatMember &m) { return QVariant(m.isMuted); }},
                    {"muteText", [this](const ChatMember &m) { return QVariant(m.muteStatusText(now())); }},
                },
                {}, this)
{
    // The dot and the menu count are computed from m_pendingCount on each read, so its changes
    // have to be passed on as changed for the view to read them again.
    connect(&m_pendingCount, &JoinRequestCount::countChanged, this, &GroupProfileViewModel::changed);
}

GroupProfileViewModel::~GroupProfileViewModel() = default;

void GroupProfileViewModel::setGroupId(const QString &groupId)
{
    // The feeds are keyed by the id once the page has opened. A later change would leave them on
    // the old group, so it is ignored, as it is for the name and avatar.
    if (m_opened || groupId == m_groupId)
        return;
    m_groupId = groupId;
    Q_EMIT inputsChanged();
}

QVariant GroupProfileViewModel::name() const
{
    return inputVariant(m_name);
}

void GroupProfileViewModel::setName(const QVariant &name)
{
    if (m_opened)
        return;
    m_name = optionalInput(name);
    Q_EMIT inputsChanged();
}

QVariant GroupProfileViewModel::avatar() const
{
    return inputVariant(m_avatar);
}

void GroupProfileViewModel::setAvatar(const QVariant &avatar)
{
    if (m_opened)
        return;
    m_avatar = optionalInput(avatar);
    Q_EMIT inputsChanged();
}

void GroupProfileViewModel::attach(ProviderContainer &container)
{
    m_client = container.read(apiClientProvider);
    m_chats = container.read(chatServiceProvider);
    // The timer uses the container's scheduler, the same clock that now() reads. Until attach has
    // run there is no timer, which is why the search methods test for it.
    m_searchPause = std::make_unique<SingleTimer>(container.scheduler());
    m_chatList.follow(container, chatListProvider, this, [this] { Q_EMIT changed(); });
    m_official.follow(container, officialChatsProvider, this, [this] { Q_EMIT changed(); });
}

void GroupProfileViewModel::onInputsReady()
{
    // Set before the id is used below, so that no setter can change it between one feed and the
    // next.
    m_opened = true;
    ProviderContainer &c = *container();
    // Has to come before onDetailsChanged, which may refresh the count at once.
    m_pendingCount.setSource(m_chats, m_groupId);
    m_details.follow(c, chatDetailProvider(m_groupId), this, [this] { onDetailsChanged(); });
    m_memberList.follow(c, chatMembersProvider(m_groupId), this, [this] { onMembersChanged(); });
    // Both handlers are run once by hand, so an answer the providers already hold is shown without
    // waiting for a change.
    onDetailsChanged();
    onMembersChanged();
    loadMediaCounts();
}

Timestamp GroupProfileViewModel::now() const
{
    return container() ? Timestamp::fromSchedulerTime(container()->scheduler().now()) : Timestamp::now();
}

// --- The group ------------------------------------------------------------------------------

void GroupProfileViewModel::onDetailsChanged()
{
    const std::shared_ptr<FetchedValue<std::optional<Chat>>> details = m_details.get();
    if (!details)
        return;
    const std::optional<std::optional<Chat>> &value = details->state();
    // There are two layers: the outer optional is empty before any answer, the inner one when the
    // answer holds no chat. Only a real chat counts as delivered.
    const bool delivered = value && value->has_value();
    // Another chat (or the first): the pending count may have changed with it.
    const bool arrived = delivered && **value != m_cachedChat;
    if (arrived)
        m_cachedChat = **value;
    // While a reload has no chat to give, the last one stays in use.
    m_chat = delivered ? **value : m_cachedChat;
    // Reads m_chat, so it must follow the assignment, and it must precede the test of
    // m_gate.joinRequests below.
    updateGate();
    // Asked for with the details (back from the requests page), or a new chat.
    const bool countDue = delivered && (arrived || std::exchange(m_countWithDetails, false));
    // An equal chat delivered again asks for the count only if m_countWithDetails was set. Without
    // the joinRequests flag nothing is asked, so plain members cause no request.
    if (countDue && m_gate.joinRequests)
        m_pendingCount.refresh();
    Q_EMIT changed();
}

void GroupProfileViewModel::updateGate()
{
    const std::shared_ptr<FetchedValue<std::optional<Chat>>> details = m_details.get();
    // With no details feed yet, the page counts as not loading.
    m_gate = group_profile::roleGate(details && details->isLoading(), m_chat);
}

QString GroupProfileViewModel::headerName() const
{
    return m_name.value_or(kDefaultGroupName);
}

QString GroupProfileViewModel::subtitle() const
{
    // A known chat wins over the loading text, so a reload doesn't make the subtitle flicker.
    if (m_chat)
        return QString::number(m_chat->memberCount) + QStringLiteral(" 位成员");
    const std::shared_ptr<FetchedValue<std::optional<Chat>>> details = m_details.get();
    if (details && details->isLoading())
        return QStringLiteral("加载中...");
    return kDefaultGroupName;
}

QString GroupProfileViewModel::onlineText() const
{
    if (!m_chat || m_chat->onlineCount <= 0)
        return {};
    return QString::number(m_chat->onlineCount) + QStringLiteral(" 人在线");
}

bool GroupProfileViewModel::isOfficial() const
{
    const std::shared_ptr<OfficialIdsNotifier> official = m_official.get();
    // Answers false until the official ids have loaded, so the mark can appear late but isn't
    // shown on a guess.
    return official && official->state() && official->state()->contains(m_groupId);
}

bool GroupProfileViewModel::isMuted() const
{
    const std::shared_ptr<ChatListNotifier> list = m_chatList.get();
    if (!list)
        return false;
    // A group that isn't in the chat list, such as one not joined, has no row and reads as not
    // muted.
    const std::optional<ChatItem> row = list->state().chatById(m_groupId);
    return row && row->isMuted;
}

QString GroupProfileViewModel::description() const
{
    if (m_chat)
        return m_chat->description && !m_chat->description->isEmpty() ? *m_chat->description
                                                                       : QStringLiteral("暂无简介");
    const std::shared_ptr<FetchedValue<std::optional<Chat>>> details = m_details.get();
    return details && details->isLoading() ? QStringLiteral("加载中...") : QStringLiteral("暂无简介");
}

QString GroupProfileViewModel::handle() const
{
    if (!m_chat || !m_chat->username || m_chat->username->isEmpty())
        return {};
    return u'@' + *m_chat->username;
}

bool GroupProfileViewModel::qrRowShown() const
{
    // Trimmed, so a link made only of spaces hides the row. showGroupQrCode relies on this test
    // before it dereferences the link.
    return m_chat && m_chat->inviteLink && !m_chat->inviteLink->trimmed().isEmpty();
}

QString GroupProfileViewModel::menuCountText() const
{
    return group_profile::menuCountText(m_pendingCount.count());
}

QString GroupProfileViewModel::leaveTitle() const
{
    return QStringLiteral("退出「") + m_name.value_or(kUnnamedGroup) + QStringLiteral("」？");
}

QString GroupProfileViewModel::dissolveTitle() const
{
    return QStringLiteral("解散「") + m_name.value_or(kUnnamedGroup) + QStringLiteral("」？");
}

void GroupProfileViewModel::loadMediaCounts()
{
    run(m_chats->getChatMediaCounts(m_groupId), [this](ApiResponse<ChatMediaCounts> reply) {
        // On failure the counts stay unset, and their getters then give 0.
        if (!reply.isSuccess() || !reply.data())
            return;
        m_mediaCounts = reply.data();
        Q_EMIT changed();
    });
}

// --- Members --------------------------------------------------------------------------------

void GroupProfileViewModel::setMemberSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    Q_EMIT searchChanged();
    if (!m_searchPause)
        return;
    // The field shows m_searchText at once, but the list follows only when the pause ends. The
    // text is captured by value, so the query applied is the one that started this pause.
    m_searchPause->start(kSearchPause, [this, text] { applySearchQuery(text); });
}

void GroupProfileViewModel::applySearchQuery(const QString &query)
{
    // Compared trimmed: going from "li" to "li " keeps the running feed. The untrimmed query is
    // still stored, because clearShown tests it.
    const bool sameFeed = query.trimmed() == m_searchQuery.trimmed();
    m_searchQuery = query;
    Q_EMIT searchChanged();
    if (!sameFeed)
        followMembers();
}

void GroupProfileViewModel::toggleMemberSearch()
{
    m_searchShown = !m_searchShown;
    if (!m_searchShown) {
        // Cancelled first, or a pause still running would bring the old text back as the query
        // after the search has closed.
        if (m_searchPause)
            m_searchPause->cancel();
        m_searchText.clear();
        applySearchQuery(QString());
    }
    Q_EMIT searchChanged();
}

void GroupProfileViewModel::clearMemberSearch()
{
    if (m_searchPause)
        m_searchPause->cancel();
    // Unlike toggleMemberSearch, this leaves the search field open and only empties it.
    m_searchText.clear();
    applySearchQuery(QString());
}

void GroupProfileViewModel::followMembers()
{
    const QString keyword = m_searchQuery.trimmed();
    if (keyword.isEmpty()) {
        // m_memberList is followed all the while, so dropping the search feed brings the full list
        // back without a new request.
        m_memberSearch.reset();
    } else if (container()) {
        // Each keyword gets a new feed. Replacing the old one also ends its callbacks, so an
        // answer to an earlier keyword can't overwrite the rows of the current one.
        m_memberSearch = std::make_unique<StateFeed<MembersValue>>();
        m_memberSearch->follow(*container(), chatMemberSearchProvider(ChatMemberSearchKey{m_groupId, keyword}), this,
                               [this] { onMembersChanged(); });
    }
    onMembersChanged();
}

void GroupProfileViewModel::onMembersChanged()
{
    // The search feed takes precedence for as long as it exists. A change of the full list during
    // a search therefore runs this method but reads the search result again.
    const std::shared_ptr<MembersValue> holder = m_memberSearch ? m_memberSearch->get() : m_memberList.get();
    if (!holder)
        return;
    const QString keyword = m_searchQuery.trimmed();
    // Starts from the present state, so a reload under the same keyword changes nothing until it
    // answers.
    MemberState state = m_memberState;
    if (holder->isFailed()) {
        m_members.setLoader({});
        // With no query on record, the next load differs from any keyword and shows Loading
        // instead of staying on Failed.
        m_rowsQuery.reset();
        state = MemberState::Failed;
    } else if (const std::optional<QList<ChatMember>> &list = holder->state()) {
        // The loader keeps its own copy, so it doesn't depend on the holder's value, which the
        // next reload may replace.
        const QList<ChatMember> page = *list;
        // The server sends the whole list at once: it is the one page.
        m_members.switchLoader([page](MemberList::PageRequest) -> QCoro::Task<MemberList::Page> {
            co_return MemberList::Page{page, true, std::nullopt};
        });
        // Records which query the rows answer. With rows for "" shown and "li" typed, the two
        // differ and the state turns to Loading; a reload of "li" itself finds them equal and
        // keeps the rows.
        m_rowsQuery = keyword;
        if (!page.isEmpty())
            state = MemberState::Rows;
        else
            state = keyword.isEmpty() ? MemberState::Empty : MemberState::NoMatch;
    } else if (m_rowsQuery != keyword) {
        // A reload of the rows shown keeps them until its answer.
        state = MemberState::Loading;
    }
    m_memberState = state;
    Q_EMIT membersChanged();
}

QString GroupProfileViewModel::memberCountText() const
{
    if (m_memberState == MemberState::Loading || m_memberState == MemberState::Failed)
        return {};
    const std::shared_ptr<MembersValue> holder = m_memberSearch ? m_memberSearch->get() : m_memberList.get();
    // If the holder has no value during a reload, the rows still in the model are counted, so the
    // number agrees with what is on screen.
    const qsizetype shown = holder && holder->state() ? holder->state()->size() : m_members.rowCount();
    return QString::number(shown);
}

std::optional<ChatMember> GroupProfileViewModel::memberById(const QString &userId) const
{
    // The row is found by the userId key given to m_members in the constructor. During a search
    // only the matches can be found.
    const int row = m_members.rowOfId(userId);
    if (row < 0)
        return std::nullopt;
    return m_members.items().at(row);
}

QVariantList GroupProfileViewModel::muteOptions() const
{
    QVariantList options;
    for (const int minutes : group_profile::muteDurations()) {
        // Only the endless mute, 0 minutes, is marked destructive.
        options.append(QVariantMap{{QStringLiteral("minutes"), minutes},
                                   {QStringLiteral("label"), group_profile::muteDurationLabel(minutes)},
                                   {QStringLiteral("destructive"), minutes == 0}});
    }
    return options;
}

QString GroupProfileViewModel::sheetSubtitle() const
{
    return m_sheetMember ? ChatMember::sheetRoleLabel(m_sheetMember->role) : QString();
}

QVariantList GroupProfileViewModel::sheetItems() const
{
    QVariantList items;
    if (!m_sheetMember)
        return items;
    // Built from the copy taken at the tap, so the choice between Mute and Unmute reflects the
    // member as tapped.
    for (const group_profile::MemberAction action :
         group_profile::memberActions(m_gate.role, m_sheetMember->role, m_sheetMember->isMuted)) {
        items.append(QVariantMap{{QStringLiteral("action"), int(action)},
                                 {QStringLiteral("label"), group_profile::memberActionLabel(action)},
                                 {QStringLiteral("destructive"), action == group_profile::MemberAction::Remove}});
    }
    return items;
}

QString GroupProfileViewModel::muteSheetTitle() const
{
    return QStringLiteral("禁言 ") + sheetTitle();
}

} // namespace lanmere
