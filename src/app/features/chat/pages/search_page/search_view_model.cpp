/*
 * Drives the search page: a changed query is matched against names on the index's worker and
 * against stored messages through a loader, and both answers come back later as rows. Each side
 * has its own guard against late answers, a round number for names and a cancellation object for
 * messages. Beside the row models the view model keeps the matched chats, contacts and hits in the
 * same order, because the open methods look a row number up in them. Picking a result then either
 * sets the desktop providers or replaces the page through the router.
 */
#include "features/chat/pages/search_page/search_view_model.h"

#include <QCoroFuture>
#include <QPointer>
#include <QTimer>

#include "core/router/app_locations.h"
#include "core/router/app_router.h"
#include "core/services/api/auth_service.h"
#include "core/state/provider_container.h"
#include "core/services/storage/store_reader.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/chat/providers/chat_row_display.h"
#include "features/home/pages/desktop_selection_providers.h"

namespace lanmere {

namespace {

PagedListModel<SearchResultRow>::IdOf rowId()
{
    return [](const SearchResultRow &row) { return row.id; };
}

} // namespace

SearchViewModel::SearchViewModel(QObject *parent)
    : ViewModel(parent), m_chatRows(rowId(), SearchResultRow::roles()), m_contactRows(rowId(), SearchResultRow::roles()),
      m_messageRows(rowId(), SearchResultRow::roles())
{
    // The hits have landed (or the section was emptied) once its feed stops loading.
    connect(&m_messageRows, &PagedListModelBase::footerChanged, this, [this] {
        // The footer also changes when loading begins; the counts are worth reading again only
        // once it is over.
        if (!messageSearchRunning())
            Q_EMIT resultsChanged();
    });
}

SearchViewModel::~SearchViewModel()
{
    // Stops the reads only: the view still bound to this object hears nothing more.
    if (m_messageSearch)
        m_messageSearch->cancel();
    // Outdates the last number handed out, so a match still queued is skipped by the worker.
    ++*m_nameRound;
}

void SearchViewModel::attach(ProviderContainer &container)
{
    m_names = container.read(searchNameIndexProvider);
    m_router = container.read(appRouterProvider);
    // Read for the message hits' chat names when a search starts.
    m_chatList.follow(container, chatListProvider, this, {});
    // Changed lists only rerun the name matching; the message search is left as it is.
    connect(m_names.get(), &SearchNameIndex::listsChanged, this, &SearchViewModel::matchNames);
    // A query set before this point found no name index and showed no names; it is matched now.
    rebuildSections();
}

void SearchViewModel::setQuery(const QString &query)
{
    // Compared as written: a case change or a blank is another query.
    if (m_query == query)
        return;
    // Stored before anything else runs, since the signal's listeners and both searches read
    // m_query. The hits on hand are then highlighted anew before the new message search starts.
    m_query = query;
    Q_EMIT queryChanged();
    rebuildSections();
    searchMessages();
}

bool SearchViewModel::noResults() const
{
    return !m_query.isEmpty() && chatCount() == 0 && contactCount() == 0 && messageCount() == 0;
}

void SearchViewModel::rebuildSections()
{
    matchNames();
    rebuildMessageRows();
}

void SearchViewModel::matchNames()
{
    // Raised even for an empty query, so a match asked for earlier cannot fill the sections again
    // after they were emptied.
    const quint64 round = ++*m_nameRound;
    if (m_query.isEmpty() || !m_names) {
        m_nameSearchRunning = false;
        showNames({}, {});
        return;
    }
    m_nameSearchRunning = true;
    // Shown on a later pass of the event loop even when the worker answered before this call
    // returned, so the rows on screen always stay until then; by that pass a newer query may
    // have taken its place.
    m_names->match(m_query, m_nameRound, round)
        .then(this, [self = QPointer<SearchViewModel>(this), round](std::optional<SearchNameIndex::Matches> matches) {
            // No matches means the round was overtaken. The running flag stays set, because it now
            // belongs to the newer round.
            if (!self || !matches)
                return;
            QTimer::singleShot(0, self, [self, round, matches = std::move(*matches)]() mutable {
                // Checked again because typing may have come in between: if round 4 waits here
                // while a keystroke starts round 5, round 4 is dropped and round 5 clears the
                // flag.
                if (round != self->m_nameRound->load())
                    return;
                self->m_nameSearchRunning = false;
                self->showNames(std::move(matches.chats), std::move(matches.contacts));
            });
        });
}

// Replaces matches and rows together and in the same order, so row n of a model is entry n of the
// list that openChat() or openContact() reads.
void SearchViewModel::showNames(QList<ChatItem> chats, QList<ContactItem> contacts)
{
    m_chatMatches = std::move(chats);
    m_contactMatches = std::move(contacts);
    QList<SearchResultRow> chatRows;
    for (const ChatItem &chat : std::as_const(m_chatMatches))
        chatRows.append(SearchResultRow::fromChat(chat));
    QList<SearchResultRow> contactRows;
    for (const ContactItem &contact : std::as_const(m_contactMatches))
        contactRows.append(SearchResultRow::fromContact(contact));
    m_chatRows.setItems(std::move(chatRows));
    m_contactRows.setItems(std::move(contactRows));
    Q_EMIT resultsChanged();
}

// Works from the hits already held, without asking the store, so the highlight follows the typing
// at once. One `now` serves all rows, so they agree on which day is today.
void SearchViewModel::rebuildMessageRows()
{
    const Timestamp now = Timestamp::now();
    QList<SearchResultRow> rows;
    rows.reserve(m_messageHits.size());
    for (const MessageSearchHit &hit : std::as_const(m_messageHits))
        rows.append(SearchResultRow::fromHit(hit, m_query, now));
    m_messageRows.setItems(std::move(rows));
    Q_EMIT resultsChanged();
}

void SearchViewModel::searchMessages()
{
    if (m_query.isEmpty()) {
        // The feed is detached before the hits are cleared, and the rows are rebuilt last, from
        // the then empty list.
        stopMessageSearch();
        m_messageHits.clear();
        // Forgotten too, so typing the same query again after emptying the box starts a new
        // search.
        m_lastSearchedQuery.clear();
        rebuildMessageRows();
        return;
    }
    if (m_query == m_lastSearchedQuery)
        return;
    m_lastSearchedQuery = m_query;
    // Its hits could never land once the query changed: the newer search takes its place.
    if (m_messageSearch)
        m_messageSearch->cancel();
    // Must be in place before messageLoader() runs, which captures it; otherwise the new search
    // would carry the cancelled object of the old one.
    m_messageSearch = std::make_shared<ReadCancellation>();
    m_messageRows.switchLoader(messageLoader());
}

// Takes the query, the chat list and the user's uuid as they are now, so one search works from one
// snapshot even if they change while it runs.
PagedListModel<SearchResultRow>::Loader SearchViewModel::messageLoader()
{
    using Page = PagedListModel<SearchResultRow>::Page;
    ChatListState chats;
    if (const auto list = m_chatList.get())
        chats = list->state();
    // System messages read as the signed-in user sees them in the conversation.
    std::optional<QString> me;
    if (ProviderContainer *container = this->container()) {
        if (const std::optional<User> &user = container->read(authServiceProvider)->state().user)
            me = user->uuid;
    }
    return [self = QPointer<SearchViewModel>(this), query = m_query, chats = std::move(chats), me = std::move(me),
            cancellation = m_messageSearch](PagedListModel<SearchResultRow>::PageRequest) -> QCoro::Task<Page> {
        QFuture<std::optional<QList<MessageSearchHit>>> searching
            = message_search::searchLocalMessagesOffThread(query, chats, me, cancellation, self.data());
        std::optional<QList<MessageSearchHit>> hits = co_await searching;
        // Overtaken by a newer query (even with its hits on the way): the feed it was for has
        // gone, and this page with it.
        if (!self || !hits || cancellation->isCanceled())
            co_return Page::failed(QString());
        // Kept beside the rows: rebuildMessageRows() highlights them again for a later query, and
        // openMessage() finds the chat and message in them.
        self->m_messageHits = std::move(*hits);
        const Timestamp now = Timestamp::now();
        Page page;
        // The search returns all its hits at once, so the page request is ignored and no second
        // page follows.
        page.isLast = true;
        for (const MessageSearchHit &hit : std::as_const(self->m_messageHits))
            page.items.append(SearchResultRow::fromHit(hit, query, now));
        co_return page;
    };
}

void SearchViewModel::stopMessageSearch()
{
    if (m_messageSearch)
        m_messageSearch->cancel();
    m_messageSearch.reset();
    m_messageRows.setLoader({});
}

void SearchViewModel::clear()
{
    // Search and hits go first, so that rebuildSections() below finds nothing left to show in the
    // message section.
    stopMessageSearch();
    m_lastSearchedQuery.clear();
    m_messageHits.clear();
    // The query does not change here, so queryChanged is not sent; only the message rows are
    // refreshed.
    if (m_query.isEmpty()) {
        rebuildMessageRows();
        return;
    }
    m_query.clear();
    Q_EMIT queryChanged();
    rebuildSections();
}

void SearchViewModel::closePanel()
{
    if (ProviderContainer *container = this->container())
        container->read(desktopProfileProvider)->setState(DesktopProfileInfo::closed());
}

void SearchViewModel::openConversation(const QString &id, const QString &name, const QString &avatar,
                                       ChatItemType type, const QString &jumpTo)
{
    ProviderContainer *container = this->container();
    if (!container)
        return;
    if (embedded()) {
        closePanel();
        // An empty avatar is passed on as absent, not as an empty picture.
        std::optional<QString> picture;
        if (!avatar.isEmpty())
            picture = avatar;
        const SelectedChatInfo info{id, name, picture, chat_row_display::toChatType(type)};
        // The info is set before the id, so whoever reacts to the new id finds the matching name
        // and picture in place.
        container->read(selectedChatInfoProvider)->setState(std::make_shared<const SelectedChatInfo>(info));
        container->read(selectedChatIdProvider)->setState(id);
        return;
    }
    AppLocations::ChatQuery query;
    query.name = name;
    query.type = chat_row_display::toChatType(type);
    if (!jumpTo.isEmpty())
        query.jumpTo = jumpTo;
    const QString location = AppLocations::chat(id, query);
    // Popping may take this page (and this object) down: only locals from here on.
    const std::shared_ptr<AppRouter> router = m_router;
    router->pop();
    router->push(location);
}

void SearchViewModel::openChat(int row)
{
    // The view may still send a row that a newer result has just removed; such a click does
    // nothing.
    if (row < 0 || row >= m_chatMatches.size())
        return;
    // A copy, because openConversation() takes references to its fields and may close the page
    // that owns the list.
    const ChatItem chat = m_chatMatches.at(row);
    openConversation(chat.id, chat.name, chat.avatar.value_or(QString()), chat.type, QString());
}

void SearchViewModel::openMessage(int row)
{
    if (row < 0 || row >= m_messageHits.size())
        return;
    const MessageSearchHit hit = m_messageHits.at(row);
    // The conversation opened is the hit's chat; the message id goes along as the place to jump
    // to.
    openConversation(hit.chatUuid, hit.chatName, hit.chatAvatar, hit.chatType, hit.messageId);
}

void SearchViewModel::openContact(int row)
{
    ProviderContainer *container = this->container();
    if (!container || row < 0 || row >= m_contactMatches.size())
        return;
    const ContactItem contact = m_contactMatches.at(row);
    // The uuid is preferred, and the contact's own id stands in when the uuid is absent or empty.
    const QString userId = contact.uuid && !contact.uuid->isEmpty() ? *contact.uuid : contact.id;
    if (embedded()) {
        DesktopProfileInfo info;
        info.desktopPanelType = DesktopPanelType::user;
        info.id = userId;
        info.name = contact.name;
        info.avatar = contact.avatar;
        container->read(desktopProfileProvider)->setState(DesktopProfileInfo::make(std::move(info)));
        return;
    }
    const QString location = AppLocations::userProfile(userId);
    const std::shared_ptr<AppRouter> router = m_router;
    // Popped first, so the profile takes the search page's place instead of lying on top of it.
    // The location and the router are held in locals because this object may be gone after the
    // pop.
    router->pop();
    router->push(location);
}

void SearchViewModel::cancel()
{
    if (embedded()) {
        closePanel();
        return;
    }
    // The local copy keeps the router alive through the pop, even if that destroys this object;
    // before attach() there is none and nothing happens.
    if (const std::shared_ptr<AppRouter> router = m_router)
        router->pop();
}

} // namespace lanmere
