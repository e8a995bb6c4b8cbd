/*
 * Feeds a searchable subscriber list from a followed member provider. New members rebuild the full
 * row set, new search text changes only the lower-cased query, and both end in applyFilter, which
 * settles the rows shown and the body state. The channel id has to be set before onInputsReady,
 * since the provider is chosen there.
 */
#include "features/chat/pages/channel_profile_page/subscriber_list/subscriber_list_view_model.h"

#include "core/router/app_locations.h"
#include "core/router/app_router.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/providers/chat_detail_providers.h"

namespace lanmere {

SubscriberListViewModel::SubscriberListViewModel(QObject *parent)
    : ViewModel(parent),
      m_rows([](const SubscriberRow &row) { return row.userId; },
             {
                 {"userId", [](const SubscriberRow &row) { return QVariant(row.userId); }},
                 {"nickname", [](const SubscriberRow &row) { return QVariant(row.nickname); }},
                 {"avatar", [](const SubscriberRow &row) { return QVariant(row.avatar); }},
                 {"handle", [](const SubscriberRow &row) { return QVariant(row.handle()); }},
                 {"tag", [](const SubscriberRow &row) { return QVariant(row.tag()); }},
             },
             {}, this)
{
}

SubscriberListViewModel::~SubscriberListViewModel() = default;

void SubscriberListViewModel::setChannelId(const QString &channelId)
{
    // Once the feed follows a provider the id is frozen; a later one would name another channel
    // than the rows shown.
    if (m_opened || channelId == m_channelId)
        return;
    m_channelId = channelId;
    Q_EMIT inputsChanged();
}

void SubscriberListViewModel::attach(ProviderContainer &) {}

void SubscriberListViewModel::onInputsReady()
{
    m_opened = true;
    m_members.follow(*container(), chatMembersProvider(m_channelId), this, [this] { onMembersChanged(); });
    // Called once by hand, so a value the feed already holds is shown without waiting for a
    // change.
    onMembersChanged();
}

void SubscriberListViewModel::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    m_query = text.toLower();
    Q_EMIT searchTextChanged();
    applyFilter();
}

void SubscriberListViewModel::onMembersChanged()
{
    const std::shared_ptr<MembersValue> members = m_members.get();
    if (!members)
        return;
    if (const std::optional<QList<ChatMember>> &list = members->state())
        m_all = subscriber_list::rowsOf(*list);
    else
        m_all.clear();
    // Without the reset, applyQuery could take its narrowing path and keep showing rows of the old
    // member list.
    m_shownQuery.reset();
    applyFilter();
}

void SubscriberListViewModel::applyFilter()
{
    const std::shared_ptr<MembersValue> members = m_members.get();
    Body body = Body::Loading;
    if (members && members->isFailed()) {
        body = Body::Failed;
        m_rows.setItems({});
    } else if (members && members->state()) {
        applyQuery();
        body = m_rows.rowCount() > 0 ? Body::Rows : Body::Empty;
    }
    // Empty is announced even when it was Empty before, because stateText also depends on the
    // query: in a channel without members, typing "a" changes the text but not the body.
    if (body != m_body || body == Body::Empty) {
        m_body = body;
        Q_EMIT bodyChanged();
    }
}

// The provider's list is the one page; a keystroke applies its difference to the rows shown.
void SubscriberListViewModel::applyQuery()
{
    // Going from "an" to "ann" narrows the rows shown; going back to "a" filters m_all again,
    // since rows may have to return.
    if (m_shownQuery && m_query.contains(*m_shownQuery)) {
        // A longer query finds only rows already shown: it can only take rows away.
        QList<QString> gone;
        // The ids are gathered first and removed after the loop, so the list is not changed while
        // it is walked.
        for (const SubscriberRow &row : m_rows.items()) {
            if (!subscriber_list::matches(row, m_query))
                gone.append(row.userId);
        }
        m_rows.removeIds(gone);
    } else {
        m_rows.setItems(subscriber_list::filter(m_all, m_query));
    }
    m_shownQuery = m_query;
}

QString SubscriberListViewModel::stateText() const
{
    switch (m_body) {
    case Body::Failed:
        return QStringLiteral("加载失败");
    case Body::Empty:
        return m_query.isEmpty() ? QStringLiteral("暂无订阅者") : QStringLiteral("未找到匹配的订阅者");
    case Body::Loading:
    case Body::Rows:
        break;
    }
    return {};
}

void SubscriberListViewModel::openProfile(const QString &userId)
{
    // The lookup covers only the rows shown, so an id filtered out meanwhile opens nothing.
    const int row = m_rows.rowOfId(userId);
    if (!container() || row < 0)
        return;
    const SubscriberRow &subscriber = m_rows.items().at(row);
    startDetached(container()->read(appRouterProvider)->push(AppLocations::userProfile(subscriber.userId, subscriber.nickname)));
}

} // namespace lanmere
