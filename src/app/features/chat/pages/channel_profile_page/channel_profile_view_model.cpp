/*
 * Holds the state behind one channel's profile and derives its texts and flags from it on each
 * read. attach() collects the services and follows the chat list and official ids, then
 * onInputsReady() fixes the inputs and starts what depends on the channel id: details, pending
 * count and media counts. Answers to the details pass through onDetailsChanged(), which updates
 * the held chat and then the role gate. Nearly everything beyond the inputs is announced by the
 * single changed() signal, so a new derived property needs no signal of its own.
 */
#include "features/chat/pages/channel_profile_page/channel_profile_view_model.h"

#include <utility>

#include "core/services/api/api_client_provider.h"
#include "core/services/api/chat_service.h"
#include "core/services/api/chat_service_provider.h"
#include "core/services/api/report_service.h"
#include "core/services/api/system_settings_providers.h"
#include "core/state/provider_container.h"
#include "features/chat/pages/group_profile_page/group_profile_rules.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "features/chat/providers/chat_list_provider.h"
#include "lanmere_build_config.h"
#include "core/ui/optional_input.h"

namespace lanmere {

namespace {

const QString kDefaultChannelName = QStringLiteral("频道");
const QString kUnnamedChannel = QStringLiteral("该频道");
const QString kNoDescription = QStringLiteral("暂无简介");
const QString kLoading = QStringLiteral("加载中...");

} // namespace

ChannelProfileViewModel::ChannelProfileViewModel(QObject *parent)
    : ViewModel(parent), m_linkPrefix(QString::fromUtf8(build::channelLinkPrefix))
{
    // The more button's dot and the menu's count text are computed from this count, so they have
    // to be read again when it changes.
    connect(&m_pendingCount, &JoinRequestCount::countChanged, this, &ChannelProfileViewModel::changed);
}

ChannelProfileViewModel::~ChannelProfileViewModel() = default;

// Ignored once the page is open, since the details, the pending count and the media counts were
// all requested for the first id.
void ChannelProfileViewModel::setChannelId(const QString &channelId)
{
    if (m_opened || channelId == m_channelId)
        return;
    m_channelId = channelId;
    Q_EMIT inputsChanged();
}

QVariant ChannelProfileViewModel::name() const
{
    return inputVariant(m_name);
}

void ChannelProfileViewModel::setName(const QVariant &name)
{
    if (m_opened)
        return;
    m_name = optionalInput(name);
    Q_EMIT inputsChanged();
}

QVariant ChannelProfileViewModel::avatar() const
{
    return inputVariant(m_avatar);
}

void ChannelProfileViewModel::setAvatar(const QVariant &avatar)
{
    if (m_opened)
        return;
    m_avatar = optionalInput(avatar);
    Q_EMIT inputsChanged();
}

// Has to run before onInputsReady(), which uses m_chats. Only sources that do not depend on the
// channel id are followed here.
void ChannelProfileViewModel::attach(ProviderContainer &container)
{
    m_client = container.read(apiClientProvider);
    m_chats = container.read(chatServiceProvider);
    m_reports = container.read(reportServiceProvider);
    m_chatList.follow(container, chatListProvider, this, [this] { Q_EMIT changed(); });
    m_official.follow(container, officialChatsProvider, this, [this] { Q_EMIT changed(); });
}

void ChannelProfileViewModel::onInputsReady()
{
    // Set first, so that the id, name and avatar can no longer change under the requests started
    // below.
    m_opened = true;
    // The count needs its source before the details are followed, because onDetailsChanged() may
    // refresh it.
    m_pendingCount.setSource(m_chats, m_channelId);
    m_details.follow(*container(), chatDetailProvider(m_channelId), this, [this] { onDetailsChanged(); });
    // Takes in whatever the provider already holds, such as details fetched earlier, without
    // waiting for its next change.
    onDetailsChanged();
    loadMediaCounts();
}

// The state is a nested optional: the outer one says whether an answer came, the inner one whether
// it held a chat. With the outer one empty and no failure, the details are on their way and m_chat
// and m_answered stay as they were.
void ChannelProfileViewModel::onDetailsChanged()
{
    const std::shared_ptr<DetailsValue> details = m_details.get();
    if (!details)
        return;
    bool arrived = false;
    if (const std::optional<std::optional<Chat>> &value = details->state()) {
        // The m_answered test matters for a first answer without a chat: it equals the empty
        // m_chat, and comparing alone would not see it as new.
        arrived = !m_answered || *value != m_chat;
        m_chat = *value;
        m_answered = true;
    } else if (details->isFailed()) {
        // A failure drops the held chat as well, so the gate below closes and the page does not
        // offer actions for a role it can no longer confirm.
        m_chat.reset();
        m_answered = false;
    }
    // A reload keeps the chat it had until its answer.
    m_gate = channel_profile::roleGate(detailsState(), m_chat);
    // An answer equal to the held chat asks for no new count unless the join requests page has
    // just been visited, since reviewing requests can leave the chat itself unchanged.
    const bool countDue = details->state() && (arrived || std::exchange(m_countWithDetails, false));
    // Reads the gate computed just above from the new chat, so a user who may not see requests
    // does not ask for their number.
    if (countDue && m_gate.joinRequests)
        m_pendingCount.refresh();
    Q_EMIT changed();
}

// An earlier answer wins over a reload in progress, which keeps the page from falling back to
// "加载中...". A feed that has no value yet counts as loading.
channel_profile::Details ChannelProfileViewModel::detailsState() const
{
    if (m_answered)
        return channel_profile::Details::Answered;
    const std::shared_ptr<DetailsValue> details = m_details.get();
    return details && details->isFailed() ? channel_profile::Details::Failed : channel_profile::Details::Loading;
}

QString ChannelProfileViewModel::headerName() const
{
    return m_name.value_or(kDefaultChannelName);
}

QString ChannelProfileViewModel::subtitle() const
{
    switch (detailsState()) {
    case channel_profile::Details::Loading:
        return kLoading;
    case channel_profile::Details::Failed:
        return kDefaultChannelName;
    case channel_profile::Details::Answered:
        break;
    }
    // Reached only with an answer; a refused one has no chat and reads "0".
    return subscriberCountText();
}

QString ChannelProfileViewModel::subscriberCountText() const
{
    return channel_profile::formatSubscriberCount(m_chat ? m_chat->memberCount : 0);
}

bool ChannelProfileViewModel::isOfficial() const
{
    const std::shared_ptr<OfficialIdsNotifier> official = m_official.get();
    // False until the list of official ids has arrived; the feed then emits changed() and the mark
    // is read again.
    return official && official->state() && official->state()->contains(m_channelId);
}

bool ChannelProfileViewModel::isMuted() const
{
    const std::shared_ptr<ChatListNotifier> list = m_chatList.get();
    if (!list)
        return false;
    // A channel that is not in the chat list, for instance one not subscribed to, has no row and
    // reads as not muted.
    const std::optional<ChatItem> row = list->state().chatById(m_channelId);
    return row && row->isMuted;
}

QString ChannelProfileViewModel::description() const
{
    if (detailsState() == channel_profile::Details::Loading)
        return kLoading;
    // After a failure m_chat is empty, so failed details show the same "暂无简介" as a channel without
    // a description.
    if (m_chat && m_chat->description && !m_chat->description->isEmpty())
        return *m_chat->description;
    return kNoDescription;
}

QString ChannelProfileViewModel::handle() const
{
    if (!m_chat || !m_chat->username || m_chat->username->isEmpty())
        return {};
    return u'@' + *m_chat->username;
}

// Asks the same function as share() with the same arguments, so the row is enabled exactly when
// there is a text to copy.
bool ChannelProfileViewModel::canShare() const
{
    return channel_profile::shareText(m_chat, m_linkPrefix).has_value();
}

QString ChannelProfileViewModel::menuCountText() const
{
    return group_profile::menuCountText(m_pendingCount.count());
}

// Uses its own fallback and not headerName(), so a missing name reads "取消订阅「该频道」？".
QString ChannelProfileViewModel::leaveTitle() const
{
    return QStringLiteral("取消订阅「") + m_name.value_or(kUnnamedChannel) + QStringLiteral("」？");
}

QString ChannelProfileViewModel::disbandTitle() const
{
    return QStringLiteral("解散「") + m_name.value_or(kUnnamedChannel) + QStringLiteral("」？");
}

void ChannelProfileViewModel::loadMediaCounts()
{
    run(m_chats->getChatMediaCounts(m_channelId), [this](ApiResponse<ChatMediaCounts> reply) {
        // A successful reply may still carry no data. In both cases m_mediaCounts stays empty and
        // the four counts read 0.
        if (!reply.isSuccess() || !reply.data())
            return;
        m_mediaCounts = reply.data();
        Q_EMIT changed();
    });
}

} // namespace lanmere
