#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/state/paged_list_model.h"
#include "core/ui/view_model.h"
#include "core/utils/scheduler.h"
#include "features/chat/pages/search_messages_page/search_hit_row.h"

namespace lanmere {

class ChatService;

// The search in one group's messages, as its profile opens it: 300 ms after the last change of
// the query the server's search runs for it, and only the newest query's answer is shown (an
// older one is dropped); a ring while it runs. Emptying the query empties the hits and ends a
// search under way at once, so the prompt shows and its late answer is dropped. A refused or
// failed search finds nothing. A hit's card does nothing when tapped.
class SearchMessagesViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString chatId READ chatId WRITE setChatId NOTIFY inputsChanged)
    Q_PROPERTY(QString chatName READ chatName WRITE setChatName NOTIFY inputsChanged)
    // "在 " + the group's name (else "群组") + " 中搜索".
    Q_PROPERTY(QString hint READ hint NOTIFY inputsChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY resultsChanged)
    // SearchHitRow's roles: the newest answer's hits, one page per search.
    Q_PROPERTY(QAbstractItemModel *hits READ hits CONSTANT)
    Q_PROPERTY(bool hasHits READ hasHits NOTIFY resultsChanged)
    // Under the search icon when there are no hits: "未找到相关消息" for a query, else the prompt.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY resultsChanged)
public:
    static constexpr Scheduler::Duration kWait{300};

    explicit SearchMessagesViewModel(QObject *parent = nullptr);
    ~SearchMessagesViewModel() override;

    QString chatId() const { return m_chatId; }
    void setChatId(const QString &chatId);
    QString chatName() const { return m_chatName; }
    void setChatName(const QString &chatName);
    QString hint() const;
    QString query() const { return m_query; }
    // Every change of the field; the clear button sets the empty text.
    void setQuery(const QString &query);
    bool searching() const { return m_searching; }
    QAbstractItemModel *hits() { return &m_hits; }
    const QList<SearchHitRow> &shownHits() const { return m_hits.items(); }
    bool hasHits() const { return m_hits.rowCount() > 0; }
    QString emptyText() const;

Q_SIGNALS:
    void inputsChanged();
    void queryChanged();
    void resultsChanged();

protected:
    void attach(ProviderContainer &container) override;

private:
    void search();
    void startSearch(const QString &query);
    // Drops the hits and any answer on its way.
    void dropHits();
    void setSearching(bool searching);
    PagedListModel<SearchHitRow>::Loader loader(const QString &query);

    QString m_chatId;
    QString m_chatName;
    QString m_query;
    QString m_lastQuery; // the newest query typed; "" once emptied
    bool m_searching = false;
    bool m_requestRunning = false; // the newest query's request is on its way
    PagedListModel<SearchHitRow> m_hits;
    std::unique_ptr<SingleTimer> m_wait;
    std::shared_ptr<ChatService> m_chats;
};

} // namespace lanmere
