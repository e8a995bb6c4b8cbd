/*
 * Runs the message search behind a query field and keeps its hits in a paged list model. A changed
 * query goes through search(), which waits for a pause in typing for a group or channel, but goes
 * straight to searchNow() for a user. Both end in startSearch(), which gives the model a loader
 * bound to that query and refreshes it. The model's footer signal then reports the end of the
 * request and turns the ring off. m_requestRunning tells that signal apart from footer changes
 * caused by dropping hits or swapping loaders.
 */
#include "features/chat/pages/search_messages_page/search_messages_view_model.h"

#include <QPointer>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/chat_service.h"
#include "core/services/api/chat_service_provider.h"
#include "core/state/provider_container.h"

namespace lanmere {

SearchMessagesViewModel::SearchMessagesViewModel(QObject *parent)
    : ViewModel(parent), m_hits([](const SearchHitRow &row) { return row.key; }, SearchHitRow::roles())
{
    // The newest query's answer has landed (or failed): the ring gives way to it.
    connect(&m_hits, &PagedListModelBase::footerChanged, this, [this] {
        // The footer also changes when loading begins and may change when a loader is swapped;
        // neither is an answer.
        if (!m_requestRunning || m_hits.footer() == PagedListModelBase::Footer::Loading)
            return;
        m_requestRunning = false;
        // startSearch() had set the ring, so this is a real change and sends resultsChanged, which
        // also makes the view read hasHits again.
        setSearching(false);
    });
}

SearchMessagesViewModel::~SearchMessagesViewModel() = default;

void SearchMessagesViewModel::setChatId(const QString &chatId)
{
    if (m_chatId == chatId)
        return;
    m_chatId = chatId;
    Q_EMIT inputsChanged();
}

void SearchMessagesViewModel::setChatName(const QString &chatName)
{
    if (m_chatName == chatName)
        return;
    m_chatName = chatName;
    Q_EMIT inputsChanged();
}

void SearchMessagesViewModel::setKind(const QString &kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    Q_EMIT inputsChanged();
}

QString SearchMessagesViewModel::hint() const
{
    if (isUserSearch())
        return QStringLiteral("在与 ") + (m_chatName.isEmpty() ? QStringLiteral("用户") : m_chatName)
               + QStringLiteral(" 的对话中搜索");
    const QString fallback = m_kind == QLatin1String("channel") ? QStringLiteral("频道") : QStringLiteral("群组");
    return QStringLiteral("在 ") + (m_chatName.isEmpty() ? fallback : m_chatName) + QStringLiteral(" 中搜索");
}

QString SearchMessagesViewModel::emptyText() const
{
    return m_query.isEmpty() ? QStringLiteral("输入关键词搜索消息") : QStringLiteral("未找到相关消息");
}

void SearchMessagesViewModel::attach(ProviderContainer &container)
{
    m_chats = container.read(chatServiceProvider);
    m_client = container.read(apiClientProvider);
    m_wait = std::make_unique<SingleTimer>(container.scheduler());
}

// For a user search m_chatId holds the user's id, while the search request needs the private
// chat's, so that is fetched here first. If the reply fails or has no usable "uuid",
// m_privateChatId stays unset and later queries find nothing.
void SearchMessagesViewModel::onInputsReady()
{
    if (!isUserSearch())
        return;
    run(m_chats->createPrivateChat(m_chatId), [this](ApiResponse<> reply) {
        if (!reply.isSuccess() || !reply.data() || !reply.data()->is_object())
            return;
        const boost::json::value *uuid = reply.data()->get_object().if_contains("uuid");
        if (!uuid || !uuid->is_string() || uuid->get_string().empty())
            return;
        m_privateChatId = QString::fromStdString(std::string(uuid->get_string()));
        // What was typed meanwhile is searched now.
        if (!m_query.isEmpty())
            searchNow();
    });
}

void SearchMessagesViewModel::setQuery(const QString &query)
{
    // Setting the same text again neither restarts the wait nor repeats the request.
    if (m_query == query)
        return;
    m_query = query;
    Q_EMIT queryChanged();
    search();
}

void SearchMessagesViewModel::search()
{
    // The timer exists only after attach(); a query set earlier is stored and announced but starts
    // no search here.
    if (!m_wait)
        return;
    if (m_query.isEmpty()) {
        m_lastQuery.clear();
        // Stops a search still waiting for its pause, which would otherwise be left to fire after
        // the field was emptied.
        m_wait->cancel();
        dropHits();
        setSearching(false);
        // Sent even when the ring was already off: emptyText depends on the query and hasHits on
        // the dropped hits, and both are announced by this signal.
        Q_EMIT resultsChanged();
        return;
    }
    if (isUserSearch()) {
        searchNow();
        return;
    }
    m_lastQuery = m_query;
    // The answer to an older query could only be dropped: it goes now. The ring, if it shows,
    // stays until the newest query's answer.
    if (m_requestRunning)
        dropHits();
    // With "a" typed at 0 ms and "ab" at 200 ms, one search runs, for "ab", at 500 ms. The
    // callback holds its own copy of the query and compares it with the newest one. If no request
    // was running, the previous hits stay listed during the wait.
    m_wait->start(kWait, [this, query = m_query] {
        if (query == m_lastQuery)
            startSearch(query);
    });
    Q_EMIT resultsChanged();
}

// The user search's path, without a pause. Until the private chat's id is known it only records
// the query and keeps the ring off; onInputsReady() calls it again once the id arrives.
void SearchMessagesViewModel::searchNow()
{
    m_lastQuery = m_query;
    dropHits();
    if (m_privateChatId)
        startSearch(m_query);
    else
        setSearching(false);
    Q_EMIT resultsChanged();
}

void SearchMessagesViewModel::startSearch(const QString &query)
{
    setSearching(true);
    // The order matters: the loader is set while m_requestRunning is still false, so a footer
    // change from the swap is not taken for an answer. The flag is raised before refresh(), so
    // that even an immediate end of loading is noticed.
    m_hits.setLoader(isUserSearch() ? privateChatLoader(query) : loader(query));
    m_requestRunning = true;
    m_hits.refresh();
}

void SearchMessagesViewModel::dropHits()
{
    // Lowered first, so a footer change from clearing the model is ignored. The ring is left as it
    // is, and the caller decides whether it goes.
    m_requestRunning = false;
    m_hits.setLoader({});
}

void SearchMessagesViewModel::setSearching(bool searching)
{
    if (m_searching == searching)
        return;
    m_searching = searching;
    Q_EMIT resultsChanged();
}

PagedListModel<SearchHitRow>::Loader SearchMessagesViewModel::loader(const QString &query)
{
    using Page = PagedListModel<SearchHitRow>::Page;
    // The id and the query are copied into the loader, so later typing does not alter a request
    // already made.
    return [chats = m_chats, chatId = m_chatId, query,
            scheduler = &container()->scheduler()](PagedListModel<SearchHitRow>::PageRequest) -> QCoro::Task<Page> {
        QCoro::Task<ApiResponse<SearchMessageResult>> asking = chats->searchMessages(chatId, query);
        const ApiResponse<SearchMessageResult> reply = co_await std::move(asking);
        // A refused answer carries no hits, and one the strict reader turned down counts as
        // failed: either way nothing was found.
        if (!reply.isSuccess() || !reply.data())
            co_return Page::failed(reply.message());
        const Timestamp now = Timestamp::fromSchedulerTime(scheduler->now());
        Page page;
        // The whole reply is one page, which is why the page request is ignored and no further
        // page is announced.
        page.isLast = true;
        const QList<SearchMessageItem> &list = reply.data()->list;
        for (qsizetype i = 0; i < list.size(); ++i)
            page.items.append(SearchHitRow::of(list.at(i), QString::number(i), now));
        co_return page;
    };
}

PagedListModel<SearchHitRow>::Loader SearchMessagesViewModel::privateChatLoader(const QString &query)
{
    using Page = PagedListModel<SearchHitRow>::Page;
    // Dereferences m_privateChatId, so the id must be known by now; searchNow() checks that before
    // it calls startSearch().
    return [client = m_client, chatId = *m_privateChatId, query,
            scheduler = &container()->scheduler()](PagedListModel<SearchHitRow>::PageRequest) -> QCoro::Task<Page> {
        QCoro::Task<ApiResponse<>> asking =
            client->get(ApiPath{QStringLiteral("chat"), chatId, QStringLiteral("search")},
                        {{QStringLiteral("keyword"), query}}, GetThrottle::WaitOut);
        const ApiResponse<> reply = co_await std::move(asking);
        if (!reply.isSuccess() || !reply.data() || !reply.data()->is_object())
            co_return Page::failed(reply.message());
        const Timestamp now = Timestamp::fromSchedulerTime(scheduler->now());
        Page page;
        page.isLast = true;
        // A successful reply whose "list" is missing or not an array gives an empty last page, not
        // a failure.
        const boost::json::value *list = reply.data()->get_object().if_contains("list");
        if (list && list->is_array()) {
            int index = 0;
            for (const boost::json::value &entry : list->get_array()) {
                if (entry.is_object())
                    page.items.append(SearchHitRow::ofEntry(entry.get_object(), QString::number(index), now));
                // Counts skipped entries too, so a key is the entry's place in the reply: an
                // object, a number and an object give the keys "0" and "2".
                ++index;
            }
        }
        co_return page;
    };
}

} // namespace lanmere
