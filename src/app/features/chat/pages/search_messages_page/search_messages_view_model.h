#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

#include "core/state/paged_list_model.h"
#include "core/ui/view_model.h"
#include "core/utils/scheduler.h"
#include "features/chat/pages/search_messages_page/search_hit_row.h"

namespace lanmere {

class ApiClient;
class ChatService;

// The search in one conversation's messages, as a profile opens it: a group's or a channel's
// (`kind` "group" or "channel", `chatId` the conversation), or the private chat with a user
// (`kind` "user", `chatId` the user's id).
//
// A group or channel: 300 ms after the last change of the query the server's search runs for
// it. A user: the private chat's id is asked for once at opening, then every change searches at
// once; text typed before the id arrived is searched when it does. Either way only the newest
// query's answer is shown (an older one is dropped); a ring while it runs. Emptying the query
// empties the hits and ends a search under way at once, so the prompt shows and its late answer
// is dropped. A refused or failed search finds nothing. A hit's card does nothing when tapped.
class SearchMessagesViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString chatId READ chatId WRITE setChatId NOTIFY inputsChanged)
    Q_PROPERTY(QString chatName READ chatName WRITE setChatName NOTIFY inputsChanged)
    // "group" (the default), "channel" or "user".
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY inputsChanged)
    Q_PROPERTY(bool isUser READ isUserSearch NOTIFY inputsChanged)
    // "在 " + the group's or channel's name (else "群组" or "频道") + " 中搜索"; for a user
    // "在与 " + the name (else "用户") + " 的对话中搜索".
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
    QString kind() const { return m_kind; }
    void setKind(const QString &kind);
    bool isUserSearch() const { return m_kind == QLatin1String("user"); }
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
    void onInputsReady() override;

private:
    void search();
    void searchNow();
    void startSearch(const QString &query);
    // Drops the hits and any answer on its way.
    void dropHits();
    void setSearching(bool searching);
    PagedListModel<SearchHitRow>::Loader loader(const QString &query);
    // The user search's: the private chat's own search, its entries read leniently.
    PagedListModel<SearchHitRow>::Loader privateChatLoader(const QString &query);

    QString m_chatId;
    QString m_chatName;
    QString m_kind = QStringLiteral("group");
    std::optional<QString> m_privateChatId; // the user search's chat, once known
    QString m_query;
    QString m_lastQuery; // the newest query typed; "" once emptied
    bool m_searching = false;
    bool m_requestRunning = false; // the newest query's request is on its way
    PagedListModel<SearchHitRow> m_hits;
    std::unique_ptr<SingleTimer> m_wait;
    std::shared_ptr<ChatService> m_chats;
    std::shared_ptr<ApiClient> m_client;
};

} // namespace lanmere
