#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "core/services/api/chat_type.h"
#include "core/state/paged_list_model.h"
#include "core/ui/view_model.h"
#include "core/utils/scheduler.h"
#include "features/contacts/pages/new_contact_page/search_result.h"

namespace lanmere {

class ApiClient;
class AppRouter;
class AppSnackBar;
class ChatListNotifier;
class ChatService;
class ContactListNotifier;

// Finds users, groups and channels by a keyword, opens them, starts a private chat with a
// contact and sends friend requests. Routed as a full-screen modal page, or embedded in the
// desktop shell's right panel.
//
// A typed text is searched 500 ms later if the field still holds it; Enter searches at once.
// Each search takes a number and only the newest one's reply is applied, so the list never
// shows the results of a keyword the field no longer holds.
class NewContactViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // Role "view": a SearchResultTileView.
    Q_PROPERTY(QAbstractItemModel *results READ results CONSTANT)
    Q_PROPERTY(Body body READ body NOTIFY bodyChanged)
    // The localized texts by key: "search", "search_user_group_channel", "search_user_to_chat",
    // "no_need_add_friend", "also_search_public_groups".
    Q_PROPERTY(QVariant texts READ texts NOTIFY textsChanged)

public:
    // What the body shows, checked in this order: the introduction (empty field, no results),
    // the progress, the error, the rows or the empty state (non-empty field); else nothing.
    enum class Body { Intro, Loading, Failed, Results, Empty, Nothing };
    Q_ENUM(Body)

    static constexpr Scheduler::Duration kSearchDelay{500};
    static constexpr Scheduler::Duration kFailureShownFor{4000};

    explicit NewContactViewModel(QObject *parent = nullptr);
    ~NewContactViewModel() override;

    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QAbstractItemModel *results() { return &m_results; }
    const QList<SearchResult> &resultList() const { return m_results.items(); }
    Body body() const;
    QVariant texts() const;

    // The keyword a typed text is searched with: trimmed, one leading "@" dropped.
    static QString keywordOf(const QString &text);

    // Enter in the field.
    Q_INVOKABLE void submit();
    // The field's clear button.
    Q_INVOKABLE void clear();
    Q_INVOKABLE void openResult(int row);
    Q_INVOKABLE void addContact(int row);
    // The embedded page's back arrow: closes the right panel.
    Q_INVOKABLE void closePanel();

Q_SIGNALS:
    void queryChanged();
    void bodyChanged();
    void textsChanged();
    // After the first frame: the view gives the field the keyboard focus.
    void focusRequested();

protected:
    void attach(ProviderContainer &container) override;
    void onFirstFrameShown() override;

private:
    void search(const QString &text);
    QCoro::Task<> runSearch(QString keyword, quint64 number);
    void applySearch(quint64 number, std::optional<QList<SearchResult>> rows, const QString &error);
    void startChat(const SearchResult &result);
    void openChat(const QString &chatId, const SearchResult &result, ChatType type);
    void markResult(const QString &userId, bool contact);
    void showFailure(const QString &text, Scheduler::Duration shownFor);
    void setLoading(bool loading);

    QString m_query;
    quint64 m_searchNumber = 0;
    PagedListModel<SearchResult> m_results;
    std::shared_ptr<ApiClient> m_api;
    std::shared_ptr<ChatService> m_chats;
    std::shared_ptr<ChatListNotifier> m_chatList;
    std::shared_ptr<ContactListNotifier> m_contacts;
    std::shared_ptr<AppRouter> m_router;
    std::shared_ptr<AppSnackBar> m_bars;
};

} // namespace lanmere
