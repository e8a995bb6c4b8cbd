#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <memory>

#include "core/state/paged_list_model.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "features/chat/pages/search_page/message_search.h"
#include "features/chat/pages/search_page/search_name_index.h"
#include "features/chat/pages/search_page/search_result_row.h"
#include "features/chat/providers/chat_list_notifier.h"

namespace lanmere {

class AppRouter;
class ReadCancellation;

// The global search page: finds chats and contacts in the watched lists on every change of
// the query or of those lists, and stored messages through the local store, and opens what
// the user picks, in the desktop shell's panes (embedded) or by route.
//
// The query is taken exactly as typed. A message search runs once per query on the store's
// reader thread, so a scan of every stored message never holds up typing; a newer query stops
// the one before, and hits land only if their query is still the one typed then. Until they
// land the earlier hits stay, highlighted against the current query. Names are matched the same
// way on the name index's worker (SearchNameIndex): the newest query wins, and the chats and
// contacts shown stay until its matches land.
class SearchViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // Roles: rowId, title, avatar, colorKey, nicknameColor, premiumType, emojiStatus, subtitle,
    // timeLabel, senderPrefix, textBefore, textMatch, textAfter.
    Q_PROPERTY(QAbstractItemModel *chats READ chats CONSTANT)
    Q_PROPERTY(QAbstractItemModel *contacts READ contacts CONSTANT)
    Q_PROPERTY(QAbstractItemModel *messages READ messages CONSTANT)
    Q_PROPERTY(int chatCount READ chatCount NOTIFY resultsChanged)
    Q_PROPERTY(int contactCount READ contactCount NOTIFY resultsChanged)
    Q_PROPERTY(int messageCount READ messageCount NOTIFY resultsChanged)
    Q_PROPERTY(bool noResults READ noResults NOTIFY resultsChanged)
public:
    explicit SearchViewModel(QObject *parent = nullptr);
    ~SearchViewModel() override;

    QString query() const { return m_query; }
    void setQuery(const QString &query);

    QAbstractItemModel *chats() { return &m_chatRows; }
    QAbstractItemModel *contacts() { return &m_contactRows; }
    QAbstractItemModel *messages() { return &m_messageRows; }
    int chatCount() const { return m_chatRows.rowCount(); }
    int contactCount() const { return m_contactRows.rowCount(); }
    int messageCount() const { return m_messageRows.rowCount(); }
    // A query that finds nothing in any section.
    bool noResults() const;
    QString lastSearchedQuery() const { return m_lastSearchedQuery; }
    // A message search is under way whose hits may still land.
    bool messageSearchRunning() const { return m_messageRows.footer() == PagedListModelBase::Footer::Loading; }
    // The chats and contacts of the query typed have yet to land.
    bool nameSearchRunning() const { return m_nameSearchRunning; }

    // The clear button: empties the query, the hits and the remembered search.
    Q_INVOKABLE void clear();
    Q_INVOKABLE void openChat(int row);
    Q_INVOKABLE void openContact(int row);
    Q_INVOKABLE void openMessage(int row);
    // "取消": closes the panel, or leaves the page.
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void queryChanged();
    void resultsChanged();

protected:
    void attach(ProviderContainer &container) override;

private:
    void rebuildSections();
    void matchNames();
    void showNames(QList<ChatItem> chats, QList<ContactItem> contacts);
    void rebuildMessageRows();
    void searchMessages();
    void stopMessageSearch();
    // The message section's feed for the current query: one page, from the store's reader.
    PagedListModel<SearchResultRow>::Loader messageLoader();
    void openConversation(const QString &id, const QString &name, const QString &avatar, ChatItemType type,
                          const QString &jumpTo);
    void closePanel();

    QString m_query;
    QString m_lastSearchedQuery;
    QList<ChatItem> m_chatMatches;
    QList<ContactItem> m_contactMatches;
    std::shared_ptr<std::atomic<quint64>> m_nameRound = std::make_shared<std::atomic<quint64>>(0);
    bool m_nameSearchRunning = false;
    QList<MessageSearchHit> m_messageHits;
    std::shared_ptr<ReadCancellation> m_messageSearch;
    PagedListModel<SearchResultRow> m_chatRows;
    PagedListModel<SearchResultRow> m_contactRows;
    // A newer query switches its feed: the rows shown stay until the new ones land.
    PagedListModel<SearchResultRow> m_messageRows;
    StateFeed<ChatListNotifier> m_chatList;
    std::shared_ptr<SearchNameIndex> m_names;
    std::shared_ptr<AppRouter> m_router;
};

} // namespace lanmere
