/*
 * Turns the text of a search field into server searches and acts on the rows that come back.
 * setQuery(), submit() and clear() lead to search(), which numbers each request and starts
 * runSearch(); the reply returns through applySearch(), which fills the list or sets the error
 * text. body() is worked out from the query, the rows and the busy and error state, so bodyChanged
 * has to follow when these change. Row actions go by list index, ask the server where needed and
 * report through the snack bar. attach() supplies the services they use, and the entry points
 * check container() before touching them.
 */
#include "features/contacts/pages/new_contact_page/new_contact_view_model.h"

#include <boost/json.hpp>

#include "core/router/app_locations.h"
#include "core/router/app_router.h"
#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/chat_service.h"
#include "core/services/api/chat_service_provider.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/contacts/pages/new_contact_page/search_result_tile_view.h"
#include "features/contacts/providers/contact_provider.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

namespace {

const QString kSearchFailed = QStringLiteral("搜索失败，请重试");
const QString kOpenChatFailed = QStringLiteral("打开聊天失败，请重试");
const QString kAddFailed = QStringLiteral("添加失败，请重试");
const QString kNotAContact = QStringLiteral("请先发送好友申请，等待对方通过后再聊天");
// Compared with the server's message in addContact() and not shown, so it has to match that text
// character for character.
const QString kAlreadyAContact = QStringLiteral("已经是联系人");

// The rows of a search reply's data: a missing or non-list "list" is no rows; a row that does
// not read fails them all.
std::optional<QList<SearchResult>> rowsOf(const boost::json::value &data)
{
    // Data that is not an object counts as a failure, not as an empty result, so the page shows
    // the error instead of the empty state.
    const boost::json::object *object = data.if_object();
    if (!object)
        return std::nullopt;
    const boost::json::value *list = object->if_contains("list");
    if (!list || !list->is_array())
        return QList<SearchResult>();
    return SearchResult::listFromJson(list->get_array());
}

// Absent data, data that is not an object and a missing or non-string uuid all give nullopt, which
// leaves startChat() one failure to handle.
std::optional<QString> uuidOf(const std::optional<boost::json::value> &data)
{
    const boost::json::object *object = data ? data->if_object() : nullptr;
    const boost::json::value *uuid = object ? object->if_contains("uuid") : nullptr;
    if (!uuid || !uuid->is_string())
        return std::nullopt;
    return QString::fromUtf8(uuid->get_string().data(), qsizetype(uuid->get_string().size()));
}

} // namespace

NewContactViewModel::NewContactViewModel(QObject *parent)
    : ViewModel(parent),
      // A user and a group may share an id.
      m_results([](const SearchResult &result) { return result.type + u':' + result.id; },
                {{"view", [](const SearchResult &result) {
                      // This page offers adding, so a user who is neither a contact nor pending
                      // gets the add button.
                      return QVariant::fromValue(SearchResultTileView::of(result, true));
                  }}})
{
}

NewContactViewModel::~NewContactViewModel() = default;

void NewContactViewModel::attach(ProviderContainer &container)
{
    m_api = container.read(apiClientProvider);
    m_chats = container.read(chatServiceProvider);
    m_chatList = container.read(chatListProvider);
    m_contacts = container.read(contactListProvider);
    m_router = container.read(appRouterProvider);
    m_bars = container.read(appSnackBarProvider);
}

void NewContactViewModel::onFirstFrameShown()
{
    Q_EMIT focusRequested();
}

QString NewContactViewModel::keywordOf(const QString &text)
{
    // Trimmed again after the "@": "@ alice" is a search for "alice", not " alice".
    const QString trimmed = text.trimmed();
    // Only one "@" goes: "@@bob" is searched as "@bob", while "@" alone gives an empty keyword,
    // which search() treats like an emptied field.
    return trimmed.startsWith(u'@') ? trimmed.mid(1).trimmed() : trimmed;
}

void NewContactViewModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    Q_EMIT queryChanged();
    // body() reads m_query, so the page can change before a search starts: the first typed
    // character already ends the introduction.
    Q_EMIT bodyChanged();
    if (!container())
        return;
    // Each change waits on its own; an earlier wait finds another text and does nothing.
    const QPointer<NewContactViewModel> self(this);
    // With "al" typed at 0 ms and "ali" at 200 ms, the wait ending at 500 ms finds "ali" and
    // stops, and the one ending at 700 ms searches. The weak pointer covers a model destroyed
    // during the wait.
    container()->scheduler().schedule(kSearchDelay, [self, query] {
        if (self && self->m_query == query)
            self->search(query);
    });
}

// Does not end a wait that is already running; if the text stays the same, that wait searches
// again and its newer number is the one that counts.
void NewContactViewModel::submit()
{
    search(m_query);
}

void NewContactViewModel::clear()
{
    if (!m_query.isEmpty()) {
        m_query.clear();
        Q_EMIT queryChanged();
    }
    // Called directly, without the typing delay, and even when the field was empty already: the
    // empty keyword is what drops the rows, the error and a search under way.
    search(m_query);
}

NewContactViewModel::Body NewContactViewModel::body() const
{
    const bool noResults = m_results.items().isEmpty();
    // Comes before the busy check, so deleting the text during a first search brings back the
    // introduction and not the progress.
    if (m_query.isEmpty() && noResults)
        return Body::Intro;
    if (busy())
        return Body::Loading;
    if (!error().isEmpty())
        return Body::Failed;
    if (!m_query.isEmpty())
        return noResults ? Body::Empty : Body::Results;
    // Reached when the field is empty but earlier rows are still held, as in the 500 ms after the
    // text is deleted by hand; the search that follows empties the list and the introduction
    // returns.
    return Body::Nothing;
}

QVariant NewContactViewModel::texts() const
{
    return trIds({"search", "search_user_group_channel", "search_user_to_chat", "no_need_add_friend",
                  "also_search_public_groups"});
}

// Call it last, after the rows and the error are set: bodyChanged makes the view read body()
// again, which depends on both.
void NewContactViewModel::setLoading(bool loading)
{
    setBusy(loading);
    Q_EMIT bodyChanged();
}

void NewContactViewModel::search(const QString &text)
{
    if (!container())
        return;
    // Taken before the keyword is checked, so emptying the field outdates a running search too:
    // with search 4 under way, an empty text makes the number 5 and reply 4 is dropped.
    const quint64 number = ++m_searchNumber;
    const QString keyword = keywordOf(text);
    if (keyword.isEmpty()) {
        // Nothing to search: any search still on its way is stale now, so nothing is loading.
        m_results.setItems({});
        setError(QString());
        setLoading(false);
        return;
    }
    // The earlier rows stay in the model while the new search runs; body() reports the progress
    // ahead of them.
    setError(QString());
    setLoading(true);
    startDetached(runSearch(keyword, number));
}

// The keyword is taken by value because the coroutine outlives the call: a reference to search()'s
// local string would dangle after the first suspension.
QCoro::Task<> NewContactViewModel::runSearch(QString keyword, quint64 number)
{
    const QPointer<NewContactViewModel> self(this);
    // A copy of its own keeps the client alive until the reply is in, even if the model is
    // destroyed meanwhile.
    const std::shared_ptr<ApiClient> api = m_api;
    ApiPath path("/user/search-all");
    QueryParameters query{{QStringLiteral("keyword"), keyword}, {QStringLiteral("type"), QStringLiteral("all")}};
    QCoro::Task<ApiResponse<>> asking = api->get(std::move(path), std::move(query), GetThrottle::WaitOut);
    const ApiResponse<> reply = co_await std::move(asking);
    if (!self)
        co_return;
    // A success without data, or with a JSON null, is handled as a failure too and passes on the
    // reply's own message; kSearchFailed is for data whose rows cannot be read.
    if (!reply.isSuccess() || !reply.data() || reply.data()->is_null()) {
        self->applySearch(number, std::nullopt, reply.message());
        co_return;
    }
    std::optional<QList<SearchResult>> rows = rowsOf(*reply.data());
    self->applySearch(number, std::move(rows), kSearchFailed);
}

void NewContactViewModel::applySearch(quint64 number, std::optional<QList<SearchResult>> rows, const QString &error)
{
    // An outdated reply must not touch the loading state either, since that now belongs to the
    // newer search.
    if (number != m_searchNumber)
        return;
    // An empty list is a success and replaces the rows; only nullopt sets the error, and the old
    // rows then stay in the model behind it.
    if (rows)
        m_results.setItems(std::move(*rows));
    else
        setError(error);
    setLoading(false);
}

void NewContactViewModel::openResult(int row)
{
    if (!container() || row < 0 || row >= m_results.items().size())
        return;
    const SearchResult result = m_results.items().at(row);
    if (result.isUser()) {
        startChat(result);
        return;
    }
    // A group's or channel's id serves as the chat id directly, whereas a user's chat id comes
    // from the server in startChat(). A type other than "user" or "group" opens as a channel.
    openChat(result.id, result, result.isGroup() ? ChatType::Group : ChatType::Channel);
}

void NewContactViewModel::openChat(const QString &chatId, const SearchResult &result, ChatType type)
{
    AppLocations::ChatQuery query;
    query.name = result.name;
    query.avatar = result.avatar;
    query.type = type;
    startDetached(m_router->push(AppLocations::chat(chatId, query)));
}

void NewContactViewModel::startChat(const SearchResult &result)
{
    // Goes by the flag in the row: a request just sent sets only the pending flag, so such a user
    // is still turned away here.
    if (!result.isContact) {
        showFailure(kNotAContact, kFailureShownFor);
        return;
    }
    // The callback holds its own copy of the row, because a later search may have replaced the
    // list before the reply arrives.
    run(m_chats->createPrivateChat(result.id), [this, result](ApiResponse<> reply) {
        if (!reply.isSuccess()) {
            showFailure(reply.message(), AppSnackBar::kPlainShownFor);
            return;
        }
        const std::optional<QString> uuid = uuidOf(reply.data());
        if (!uuid) {
            showFailure(kOpenChatFailed, kFailureShownFor);
            return;
        }
        // Started but not awaited, so opening the chat does not wait for the list.
        startDetached(m_chatList->refresh());
        openChat(*uuid, result, ChatType::Private);
    });
}

void NewContactViewModel::addContact(int row)
{
    if (!container() || row < 0 || row >= m_results.items().size())
        return;
    const SearchResult result = m_results.items().at(row);
    if (!result.isUser())
        return;
    ApiPath path("/contact/add");
    boost::json::value body = boost::json::object{{"user_id", result.id.toStdString()}};
    run(m_api->post(std::move(path), std::move(body)), [this, result](ApiResponse<> reply) {
        if (reply.isSuccess()) {
            markResult(result.id, false);
            m_bars->plainSuccess(QStringLiteral("已向 ") + result.name + QStringLiteral(" 发送好友申请，等待对方通过"));
            return;
        }
        // An existing contact arrives as a failed reply recognised by its message alone. It is
        // treated as a good outcome: the row gets the contact mark and the contact list is told to
        // load.
        if (reply.message() == kAlreadyAContact) {
            markResult(result.id, true);
            startDetached(m_contacts->loadFromServer(false));
            m_bars->plainSuccess(result.name + QStringLiteral(" 已在联系人中"));
            return;
        }
        showFailure(reply.message().isEmpty() ? kAddFailed : reply.message(), AppSnackBar::kPlainShownFor);
    });
}

void NewContactViewModel::markResult(const QString &userId, bool contact)
{
    QList<SearchResult> marked = m_results.items();
    for (SearchResult &result : marked) {
        // False for `contact` means "request pending", not "no contact": it sets hasPendingRequest
        // and leaves isContact as it was. If a newer search no longer lists the user, no row
        // changes.
        if (result.id == userId)
            result = contact ? result.copyWith(true, std::nullopt) : result.copyWith(std::nullopt, true);
    }
    m_results.setItems(std::move(marked));
}

void NewContactViewModel::showFailure(const QString &text, Scheduler::Duration shownFor)
{
    m_bars->plain(text, shownFor, QColor::fromRgba(AppSnackBar::kFailureColour));
}

void NewContactViewModel::closePanel()
{
    if (container())
        container()->read(desktopProfileProvider)->setState(DesktopProfileInfo::closed());
}

} // namespace lanmere
