#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

#include "core/services/api/chat.h"
#include "core/state/fetched_value.h"
#include "core/ui/view_model.h"
#include "core/utils/scheduler.h"
#include "features/chat/pages/group_profile_page/group_announcements/announcement_row.h"

namespace lanmere {

class AnnouncementDraft;
class AnnouncementLiveRefresh;
class AppDialogs;
class AppSnackBar;
class ChatService;

// A group's announcements, 20 a page in the server's order, with publishing, editing and
// deleting for its administrators (role 2 or more, as the chat's details say, following them).
// A refresh replaces the rows with the first page once it is in; a failed load leaves the rows
// as they were, silently. One load runs at a time: a refresh asked for meanwhile (a pull, an
// event, a finished edit) runs once it ends; a next page is only asked for when none runs.
// After a next page fails, the loading row asks for it again every 2 s.
class GroupAnnouncementsViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString chatId READ chatId WRITE setChatId NOTIFY chatIdChanged)
    // One role, "row": an AnnouncementRow.
    Q_PROPERTY(QAbstractItemModel *items READ items CONSTANT)
    // Nothing to show yet while the first page is on its way.
    Q_PROPERTY(bool loading READ loading NOTIFY pagingChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY pagingChanged)
    // The trailing loading row: more rows are on the server.
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY pagingChanged)
    Q_PROPERTY(bool fetching READ fetching NOTIFY pagingChanged)
    // The loading row may ask for the next page: rows are shown and no load runs or waits.
    Q_PROPERTY(bool canLoadMore READ canLoadMore NOTIFY pagingChanged)
    Q_PROPERTY(bool canManage READ canManage NOTIFY canManageChanged)
public:
    static constexpr int kPageSize = 20;
    static constexpr Scheduler::Duration kRetryAfter{2000};

    explicit GroupAnnouncementsViewModel(QObject *parent = nullptr);
    ~GroupAnnouncementsViewModel() override;

    QString chatId() const { return m_chatId; }
    void setChatId(const QString &chatId);

    QAbstractItemModel *items();
    bool loading() const;
    bool empty() const;
    bool hasMore() const;
    bool fetching() const;
    bool canLoadMore() const;
    bool canManage() const;

    // The pull: the first page again (after the load under way, if any).
    Q_INVOKABLE void refresh();
    // The loading row is drawn: right after the current frame, the next page, unless a load
    // runs or a failed one waits.
    Q_INVOKABLE void loadMore();
    // The dialogs: publishing a new announcement, editing or deleting the one of that row.
    Q_INVOKABLE void publish();
    Q_INVOKABLE void edit(int row);
    Q_INVOKABLE void remove(int row);

Q_SIGNALS:
    void chatIdChanged();
    void pagingChanged();
    void canManageChanged();

protected:
    void attach(ProviderContainer &container) override;
    void onInputsReady() override;

private:
    class Pages;

    void footerChanged();
    const AnnouncementRow *rowAt(int row) const;
    QCoro::Task<> write(std::optional<AnnouncementRow> existing);
    QCoro::Task<> erase(AnnouncementRow row);
    void failure(const QString &text);
    void success(const QString &text);

    QString m_chatId;
    std::unique_ptr<Pages> m_pages;
    bool m_refreshWaiting = false;
    std::unique_ptr<SingleTimer> m_retry;
    std::unique_ptr<SingleTimer> m_more;
    std::unique_ptr<AnnouncementLiveRefresh> m_live;
    std::unique_ptr<AnnouncementDraft> m_draft;
    StateFeed<FetchedValue<std::optional<Chat>>> m_details;
    std::shared_ptr<ChatService> m_chats;
    std::shared_ptr<AppSnackBar> m_bars;
    std::shared_ptr<AppDialogs> m_dialogs;
};

} // namespace lanmere
