/*
 * Runs a group's announcement list and the dialogs that change it. attach() gathers the services
 * and installs the page loader, and onInputsReady() starts the first load. The footer of the
 * paging model is the shared state: the getters derive from it and the row count, and each change
 * passes through footerChanged(), which starts a waiting refresh or schedules a retry. Publishing,
 * editing and deleting are coroutines that wait for a dialog, then for the server, and finish with
 * refresh() instead of touching the rows themselves.
 */
#include "features/chat/pages/group_profile_page/group_announcements/group_announcements_view_model.h"

#include <QPointer>

#include "core/services/api/chat_service.h"
#include "core/services/api/chat_service_provider.h"
#include "core/services/api/websocket_service_provider.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "features/chat/pages/group_profile_page/group_announcements/announcement_draft.h"
#include "features/chat/pages/group_profile_page/group_announcements/announcement_live_refresh.h"
#include "features/chat/utils/group_failure_text.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

namespace {

const QUrl kEditorDialog(QStringLiteral("qrc:/Lanmere/Chat/pages/group_profile_page/group_announcements/AnnouncementEditorDialog.qml"));
// The only answer on which write() and erase() go on; in erase() it matches the delete button's
// position, counted from 0.
constexpr int kConfirmButton = 1;
constexpr std::int64_t kAdminRole = 2;

} // namespace

// The rows and their paging; a refresh starts the paging over, so the page after it is 2.
class GroupAnnouncementsViewModel::Pages final : public AnnouncementPages
{
public:
    using AnnouncementPages::AnnouncementPages;

    void reload()
    {
        restartPaging();
        refresh();
    }
};

GroupAnnouncementsViewModel::GroupAnnouncementsViewModel(QObject *parent)
    : ViewModel(parent),
      m_pages(std::make_unique<Pages>([](const AnnouncementRow &row) { return row.key; }, AnnouncementRow::roles())),
      m_draft(std::make_unique<AnnouncementDraft>())
{
    connect(m_pages.get(), &PagedListModelBase::footerChanged, this, &GroupAnnouncementsViewModel::footerChanged);
    // The getters depend on the row count as well as on the footer, so changes to the rows must
    // signal too.
    connect(m_pages.get(), &QAbstractItemModel::rowsInserted, this, &GroupAnnouncementsViewModel::pagingChanged);
    connect(m_pages.get(), &QAbstractItemModel::rowsRemoved, this, &GroupAnnouncementsViewModel::pagingChanged);
    connect(m_pages.get(), &QAbstractItemModel::modelReset, this, &GroupAnnouncementsViewModel::pagingChanged);
}

GroupAnnouncementsViewModel::~GroupAnnouncementsViewModel() = default;

void GroupAnnouncementsViewModel::setChatId(const QString &chatId)
{
    // attach() copies the id into the loader, the live refresh and the details feed, so it has to
    // be set before then.
    if (m_chatId == chatId)
        return;
    m_chatId = chatId;
    Q_EMIT chatIdChanged();
}

QAbstractItemModel *GroupAnnouncementsViewModel::items()
{
    return m_pages.get();
}

bool GroupAnnouncementsViewModel::loading() const
{
    return m_pages->rowCount() == 0 && fetching();
}

// Without rows, exactly one of loading() and empty() is true. A first page that failed therefore
// shows as empty.
bool GroupAnnouncementsViewModel::empty() const
{
    return m_pages->rowCount() == 0 && !fetching();
}

bool GroupAnnouncementsViewModel::hasMore() const
{
    // A failed footer still counts as more, which keeps the loading row in place while the retry
    // timer runs.
    return m_pages->rowCount() > 0 && m_pages->footer() != PagedListModelBase::Footer::End;
}

bool GroupAnnouncementsViewModel::fetching() const
{
    return m_pages->footer() == PagedListModelBase::Footer::Loading;
}

bool GroupAnnouncementsViewModel::canLoadMore() const
{
    // Only an idle footer qualifies: after a failure the next attempt belongs to the retry timer.
    return m_pages->rowCount() > 0 && m_pages->footer() == PagedListModelBase::Footer::Idle;
}

bool GroupAnnouncementsViewModel::canManage() const
{
    const auto details = m_details.get();
    // No details, no state yet and a state without a chat all mean no rights, so publish(), edit()
    // and remove() do nothing until the role is known.
    if (!details || !details->state() || !*details->state())
        return false;
    return (*details->state())->myRole >= kAdminRole;
}

void GroupAnnouncementsViewModel::attach(ProviderContainer &container)
{
    m_chats = container.read(chatServiceProvider);
    m_bars = container.read(appSnackBarProvider);
    m_dialogs = container.read(appDialogsProvider);
    m_retry = std::make_unique<SingleTimer>(container.scheduler());
    m_more = std::make_unique<SingleTimer>(container.scheduler());
    m_details.follow(container, chatDetailProvider(m_chatId), this, [this] { Q_EMIT canManageChanged(); });
    m_live = std::make_unique<AnnouncementLiveRefresh>(container.read(webSocketServiceProvider), m_chatId,
                                                       container.scheduler());
    connect(m_live.get(), &AnnouncementLiveRefresh::refreshRequested, this, &GroupAnnouncementsViewModel::refresh);

    using Page = AnnouncementPages::Page;
    // The loader keeps its own copies of the service and the chat id, so the request needs nothing
    // from the view model. m_chats must be read before this point, or the copy would be null.
    m_pages->setLoader([self = QPointer<GroupAnnouncementsViewModel>(this), chats = m_chats,
                        chatId = m_chatId](AnnouncementPages::PageRequest request) -> QCoro::Task<Page> {
        QCoro::Task<ApiResponse<AnnouncementListResult>> asking = chats->getAnnouncements(chatId, request.page, kPageSize);
        const ApiResponse<AnnouncementListResult> reply = co_await std::move(asking);
        // The view model may have gone during the wait; self is tested before its rows are
        // touched.
        if (!self)
            co_return Page::failed(QString());
        // A refusal, or a page the strict reader turned down: the rows stay as they were.
        if (!reply.isSuccess() || !reply.data())
            co_return Page::failed(reply.message());
        Page page;
        for (const AnnouncementItem &item : reply.data()->list)
            page.items.append(AnnouncementRow::of(item));
        // Page 1 replaces the rows, so it counts from 0; later pages add to those held. With a
        // total of 45, page 2 gives 20 + 20 = 40 and more follow, while page 3 gives 40 + 5 = 45
        // and is the last.
        const qsizetype held = request.page == 1 ? 0 : self->m_pages->rowCount();
        // An empty page ends the list whatever the total says; otherwise a total that is too high
        // would keep the paging asking.
        page.isLast = page.items.isEmpty() || held + page.items.size() >= reply.data()->total;
        // The first page is the list from now on, whatever was held before.
        if (request.page == 1)
            self->m_pages->setItems(page.items);
        co_return page;
    });
}

void GroupAnnouncementsViewModel::onInputsReady()
{
    m_pages->reload();
}

void GroupAnnouncementsViewModel::footerChanged()
{
    // Emitted before the early return, so that the start of a load reaches the bindings as well as
    // its end.
    Q_EMIT pagingChanged();
    if (fetching() || !container())
        return;
    // A waiting refresh goes before a retry, since it replaces the rows the failed page would have
    // followed. The flag is cleared before reload(), which moves the footer again.
    if (m_refreshWaiting) {
        m_refreshWaiting = false;
        m_pages->reload();
        return;
    }
    // A failure without rows is not retried; the list stays empty until a refresh is asked for.
    if (m_pages->footer() == PagedListModelBase::Footer::Failed && m_pages->rowCount() > 0) {
        m_retry->start(kRetryAfter, [this] {
            // The rows may have gone during the two seconds, so they are checked again.
            if (m_pages->rowCount() > 0)
                m_pages->retry();
        });
    }
}

void GroupAnnouncementsViewModel::refresh()
{
    if (!container())
        return;
    // Several requests during one load set the same flag and lead to a single reload.
    if (fetching()) {
        m_refreshWaiting = true;
        return;
    }
    // Without this, a retry left from a failed next page could still fire after the paging has
    // started over.
    m_retry->cancel();
    m_pages->reload();
}

void GroupAnnouncementsViewModel::loadMore()
{
    // Calls made before the timer fires share it, so they lead to one fetch.
    if (container())
        m_more->start(Scheduler::Duration::zero(), [this] { m_pages->fetchMore(); });
}

// The pointer leads into the model's own list and holds only until the rows change. edit() and
// remove() use it at once and pass the coroutine a copy.
const AnnouncementRow *GroupAnnouncementsViewModel::rowAt(int row) const
{
    if (row < 0 || row >= m_pages->rowCount())
        return nullptr;
    return &m_pages->items().at(row);
}

void GroupAnnouncementsViewModel::publish()
{
    if (canManage())
        startDetached(write(std::nullopt));
}

void GroupAnnouncementsViewModel::edit(int row)
{
    if (const AnnouncementRow *found = rowAt(row); found && canManage())
        startDetached(write(*found));
}

void GroupAnnouncementsViewModel::remove(int row)
{
    if (const AnnouncementRow *found = rowAt(row); found && canManage())
        startDetached(erase(*found));
}

// Without an existing row it creates an announcement, with one it updates that row's. The row is
// taken by value because the list may be replaced while the dialog is open.
QCoro::Task<> GroupAnnouncementsViewModel::write(std::optional<AnnouncementRow> existing)
{
    QPointer<GroupAnnouncementsViewModel> self(this);
    const std::shared_ptr<AppDialogs> dialogs = m_dialogs;
    const std::shared_ptr<ChatService> chats = m_chats;
    const QString chatId = m_chatId;
    // The one draft serves every opening of the dialog, so text left from the last one has to be
    // overwritten first.
    m_draft->setText(existing ? existing->content : QString());
    const int dialog = dialogs->open(
        kEditorDialog, {{QStringLiteral("title"), existing ? QStringLiteral("编辑公告") : QStringLiteral("发布公告")},
                        {QStringLiteral("draft"), QVariant::fromValue<QObject *>(m_draft.get())}});
    // Zero means that no dialog was opened, so there is no answer to wait for.
    if (dialog == 0)
        co_return;
    QCoro::Task<int> answering = dialogs->result(dialog);
    const int answer = co_await std::move(answering);
    // self is tested first because the draft belongs to the view model and goes with it.
    if (!self || answer != kConfirmButton || !m_draft->canPublish())
        co_return;
    // A draft of "  Hello " is sent as "Hello".
    const QString content = m_draft->text().trimmed();
    QCoro::Task<ApiResponse<>> sending = existing ? chats->updateAnnouncement(chatId, existing->id, content)
                                                  : chats->createAnnouncement(chatId, content);
    const ApiResponse<> reply = co_await std::move(sending);
    if (!self)
        co_return;
    if (!reply.isSuccess()) {
        failure(groupFailureText(reply, QStringLiteral("操作失败: ")));
        co_return;
    }
    success(existing ? QStringLiteral("公告已更新") : QStringLiteral("公告已发布"));
    refresh();
}

QCoro::Task<> GroupAnnouncementsViewModel::erase(AnnouncementRow row)
{
    QPointer<GroupAnnouncementsViewModel> self(this);
    const std::shared_ptr<AppDialogs> dialogs = m_dialogs;
    const std::shared_ptr<ChatService> chats = m_chats;
    const int dialog = dialogs->open(
        kAppDialogComponent,
        {{QStringLiteral("title"), QStringLiteral("删除公告")},
         {QStringLiteral("message"), QStringLiteral("确定要删除这条公告吗？")},
         {QStringLiteral("buttons"),
          QVariantList{appDialogButton(QStringLiteral("取消"), "reject", "announcementDeleteCancel"),
                       appDialogButton(QStringLiteral("删除"), "destructive", "announcementDeleteConfirm")}}});
    if (dialog == 0)
        co_return;
    QCoro::Task<int> answering = dialogs->result(dialog);
    const int answer = co_await std::move(answering);
    if (!self || answer != kConfirmButton)
        co_return;
    // The id comes from the copied row, so a refresh during the dialog cannot redirect the
    // deletion to another announcement.
    QCoro::Task<ApiResponse<>> deleting = chats->deleteAnnouncement(m_chatId, row.id);
    const ApiResponse<> reply = co_await std::move(deleting);
    if (!self)
        co_return;
    if (!reply.isSuccess()) {
        failure(groupFailureText(reply, QStringLiteral("删除失败: ")));
        co_return;
    }
    success(QStringLiteral("公告已删除"));
    refresh();
}

void GroupAnnouncementsViewModel::failure(const QString &text)
{
    m_bars->showPlain({text, PlainSnackBar::kDefaultTime, QColor::fromRgba(AppSnackBar::kFailureColour),
                       SnackBarForm::bottomEdge});
}

void GroupAnnouncementsViewModel::success(const QString &text)
{
    m_bars->showPlain({text, PlainSnackBar::kDefaultTime, QColor::fromRgba(AppSnackBar::kSuccessColour),
                       SnackBarForm::bottomEdge});
}

} // namespace lanmere
