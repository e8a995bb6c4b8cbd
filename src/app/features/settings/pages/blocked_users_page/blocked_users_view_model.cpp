/*
 * Loads the blocked users once the first frame is shown and lifts a block on request. Both jobs
 * are detached coroutines that hold the view model only through a QPointer, so each checks it
 * after a co_await before touching members again. m_rows is the single source for the list and for
 * the empty state; changed() must follow its updates because empty() is read from it.
 */
#include "features/settings/pages/blocked_users_page/blocked_users_view_model.h"

#include <boost/json/value.hpp>

#include "core/platform/haptics.h"
#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

namespace {

// The place of the "unblock" button in the list given to the dialog: cancel is 0, unblock is 1.
// Reordering the buttons means changing this too.
constexpr int kUnblockButton = 1;

} // namespace

BlockedUsersViewModel::BlockedUsersViewModel(QObject *parent)
    : ViewModel(parent), m_rows([](const BlockedUser &user) { return QString::number(user.position); }, BlockedUser::roles())
{
}

BlockedUsersViewModel::~BlockedUsersViewModel() = default;

void BlockedUsersViewModel::attach(ProviderContainer &container)
{
    m_api = container.read(apiClientProvider);
    m_dialogs = container.read(appDialogsProvider);
    m_bars = container.read(appSnackBarProvider);
}

void BlockedUsersViewModel::onFirstFrameShown()
{
    startDetached(load(this));
}

QVariant BlockedUsersViewModel::texts() const
{
    return trIds({"blocked_users", "no_blocked_users", "blocked_users_hint", "unblock"});
}

void BlockedUsersViewModel::bar(const QString &text)
{
    m_bars->showPlain({text, PlainSnackBar::kDefaultTime, {}, SnackBarForm::bottomEdge});
}

QCoro::Task<> BlockedUsersViewModel::load(Self self)
{
    // A local share keeps the client alive while the request is suspended, even if the view model
    // is destroyed meanwhile.
    const std::shared_ptr<ApiClient> api = self->m_api;
    const ApiResponse<> reply = co_await api->get("/user/blocked");
    if (!self)
        co_return;
    // A refusal or a list that does not read keeps what is shown (nothing, at first).
    if (reply.isSuccess() && reply.data() && !reply.data()->is_null()) {
        if (std::optional<QList<BlockedUser>> users = BlockedUser::listFromJson(*reply.data()))
            self->m_rows.setItems(std::move(*users));
    }
    // Reached on success and failure alike, so the loading state ends whatever the reply was.
    self->m_loading = false;
    Q_EMIT self->changed();
}

void BlockedUsersViewModel::unblock(int position)
{
    if (!container())
        return;
    const QList<BlockedUser> &users = m_rows.items();
    const auto found = std::find_if(users.cbegin(), users.cend(), [position](const BlockedUser &user) {
        return user.position == position;
    });
    // The entry is passed by value: the coroutine outlives this call, and a later setItems() could
    // leave a reference into the rows dangling.
    if (found != users.cend())
        startDetached(unblockUser(this, *found));
}

QCoro::Task<> BlockedUsersViewModel::unblockUser(Self self, BlockedUser user)
{
    Haptics::system().mediumImpact();
    const std::shared_ptr<AppDialogs> dialogs = self->m_dialogs;
    const QString message = self->trId("confirm_unblock") + QStringLiteral(" \"") + user.nickname + QStringLiteral("\" ")
                            + self->trId("unblock_suffix");
    const int dialog = dialogs->open(
        kAppDialogComponent, {{QStringLiteral("title"), self->trId("unblock")},
                              {QStringLiteral("message"), message},
                              {QStringLiteral("buttons"),
                               QVariantList{appDialogButton(self->trId("cancel"), "reject", "unblockCancel"),
                                            appDialogButton(self->trId("unblock"), "accept", "unblockConfirm")}}});
    QCoro::Task<int> answering = dialogs->result(dialog);
    const int answer = co_await std::move(answering);
    // Any answer but the confirm button counts as a refusal, and a page closed while the dialog
    // was open ends the job too.
    if (!self || answer != kUnblockButton)
        co_return;
    if (user.userId.isEmpty()) {
        // An empty id would name the whole list.
        self->bar(QStringLiteral("操作失败，请重试"));
        co_return;
    }
    const std::shared_ptr<ApiClient> api = self->m_api;
    // The id goes in as a path segment of its own, not joined into a string by hand.
    const ApiPath path{QStringLiteral("user"), QStringLiteral("blocked"), user.userId};
    const ApiResponse<> reply = co_await api->deleteRequest(path);
    if (!self)
        co_return;
    if (!reply.isSuccess()) {
        self->bar(reply.message());
        co_return;
    }
    // Copied after the reply, so rows changed during the wait are respected. Every entry with this
    // userId goes, and the rest keep their positions: removing 1 from 0, 1, 2 leaves keys 0 and 2,
    // so the remaining rows keep their identity in the model.
    QList<BlockedUser> kept = self->m_rows.items();
    kept.removeIf([&user](const BlockedUser &entry) { return entry.userId == user.userId; });
    self->m_rows.setItems(std::move(kept));
    Q_EMIT self->changed();
    self->bar(QStringLiteral("已解除对 \"") + user.nickname + QStringLiteral("\" 的屏蔽"));
}

} // namespace lanmere
