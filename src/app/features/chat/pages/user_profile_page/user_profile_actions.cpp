// The profile's direct actions: back, edit, chat, calls, mute, block, copy and what the
// profile opens.

#include <QClipboard>
#include <QGuiApplication>

#include "core/router/app_router.h"
#include "core/services/api/api_client.h"
#include "core/services/api/chat_service.h"
#include "core/services/call_service.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/call/widgets/desktop_camera_call_setup.h"
#include "features/chat/pages/media_list_page/media_list_page_opener.h"
#include "features/chat/pages/user_profile_page/report_page/report_page_opener.h"
#include "features/chat/pages/user_profile_page/user_profile_view_model.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/contacts/pages/common_groups_route.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"
#include "shared/widgets/avatar_full_screen.h"

namespace lanmere {

namespace {

const QString kProfileEditor = QStringLiteral("/settings/profile");
const QString kCallPage = QStringLiteral("CallPage");
const QString kCallRoute = QStringLiteral("/call");
// The confirming button's place in the dialog's button list, counted from 0; cancel is 0.
constexpr int kUnblockButton = 1;

} // namespace

// A colour of 0 and a duration of 0 both mean "not given" and leave PlainSnackBar's own values.
// The colour is read as 0xAARRGGBB, so its top byte is the opacity. Without a container nothing is
// shown, which lets callers such as copyToClipboard skip that check.
void UserProfileViewModel::showBar(const QString &text, quint32 colour, Scheduler::Duration shownFor)
{
    if (!container())
        return;
    PlainSnackBar bar;
    bar.text = text;
    if (colour != 0)
        bar.colour = QColor::fromRgba(colour);
    if (shownFor.count() > 0)
        bar.shownFor = shownFor;
    container()->read(appSnackBarProvider)->showPlain(bar);
}

void UserProfileViewModel::showFailure(const QString &text)
{
    showBar(text, AppSnackBar::kFailureColour);
}

void UserProfileViewModel::showSuccess(const QString &text)
{
    showBar(text, AppSnackBar::kSuccessColour);
}

// Uses the container unchecked, so callers make sure of it first, as back() does.
void UserProfileViewModel::closePanel()
{
    container()->read(desktopProfileProvider)->setState(DesktopProfileInfo::closed());
}

// An embedded profile is shown by the shell's panel state and not by a route of its own, so
// leaving it means resetting that state; a routed one closes its page.
void UserProfileViewModel::back()
{
    if (!container())
        return;
    if (m_inputs.embedded)
        closePanel();
    else
        close();
}

void UserProfileViewModel::editOwnProfile()
{
    if (!container())
        return;
    // Embedded, the editor takes the shell's right panel; routed, its page comes on top.
    if (m_inputs.embedded)
        container()->read(desktopProfileProvider)->setState(DesktopProfileInfo::shared(DesktopPanelType::settingsProfile));
    else
        startDetached(container()->read(appRouterProvider)->push(kProfileEditor));
}

// The id and the info live in two providers and have to name the same chat, so both are set before
// the panel closes. Name and avatar come from the profile's inputs, not from the chat item.
void UserProfileViewModel::selectChat(const ChatItem &chat)
{
    ProviderContainer &c = *container();
    c.read(selectedChatIdProvider)->setState(chat.id);
    c.read(selectedChatInfoProvider)
        ->setState(std::make_shared<const SelectedChatInfo>(
            SelectedChatInfo{chat.id, m_inputs.nameOrDefault(), m_inputs.avatar, ChatType::Private}));
    closePanel();
}

// Opens the private chat with this user. An embedded profile that was given a chat id only has to
// close its panel; otherwise the server is asked for the chat, and isBusy keeps a second press
// from asking again.
void UserProfileViewModel::startChat()
{
    if (!container() || m_state.isBusy)
        return;
    if (m_inputs.embedded && m_inputs.chatId) {
        closePanel();
        return;
    }
    UserProfileState busy = m_state;
    busy.isBusy = true;
    setState(std::move(busy));
    run(m_chatList->createPrivateChatFromServer(m_inputs.avatar, m_inputs.userId, m_inputs.nameOrDefault()),
        [this](std::optional<ChatItem> chat) {
            // Starts from the state as it is now. Reusing the copy made before the request would
            // undo whatever changed while it was running.
            UserProfileState next = m_state;
            next.isBusy = false;
            setState(std::move(next));
            if (chat)
                selectChat(*chat);
        });
}

void UserProfileViewModel::startCall(CallType type)
{
    if (container())
        startDetached(runCall(this, type));
}

// Runs detached and can outlive the profile, so it works through a QPointer and tests it again
// after each wait before touching the profile. The steps are camera preparation, the call itself,
// then the call page.
QCoro::Task<> UserProfileViewModel::runCall(QPointer<UserProfileViewModel> self, CallType type)
{
    ProviderContainer &container = *self->container();
    const std::shared_ptr<CallService> service = container.read(callServiceProvider);
    DesktopCameraCaller caller;
    caller.container = &container;
    caller.isShown = [self] { return !self.isNull(); };
    QCoro::Task<bool> prepare = prepareDesktopVideoCamera(std::move(caller), service, type);
    const bool prepared = co_await std::move(prepare);
    if (!prepared || !self)
        co_return;
    // Raised only once the camera step has succeeded, so the early return above has no flag to
    // lower.
    UserProfileState busy = self->m_state;
    busy.isBusy = true;
    self->setState(std::move(busy));
    // A copy in the coroutine's frame, so the call's arguments stay valid even if the profile goes
    // away during the wait.
    const UserProfileInputs inputs = self->m_inputs;
    QCoro::Task<bool> start = service->startCall(inputs.userId, inputs.nameOrDefault(), inputs.avatar, type);
    const bool started = co_await std::move(start);
    if (!self)
        co_return;
    // Lowered before the result is looked at, so the profile is usable again after a failed call
    // as well as after a started one.
    UserProfileState done = self->m_state;
    done.isBusy = false;
    self->setState(std::move(done));
    if (started) {
        startDetached(container.read(appRouterProvider)->pushPage(kCallPage, {}, PageKind::IOSPage, kCallRoute));
        co_return;
    }
    // A failure without a reason text ends quietly instead of showing an empty bar.
    if (const std::optional<QString> &reason = service->state().errorMessage; reason && !reason->isEmpty())
        self->showBar(*reason);
}

// Muting needs a chat id. The state's id is preferred, then the one the profile was opened with;
// if neither is known the private chat is created first, and the same lambda then mutes it.
void UserProfileViewModel::toggleMute()
{
    if (!container())
        return;
    const std::optional<QString> known = m_state.privateChatId ? m_state.privateChatId : m_inputs.chatId;
    auto mute = [this](const QString &chatId) {
        run(m_chats->toggleMuteChat(chatId), [this, chatId](ApiResponse<bool> reply) {
            if (!reply.isSuccess()) {
                showBar(reply.code() == -1 ? QStringLiteral("操作失败")
                                           : QStringLiteral("设置失败: ") + reply.message());
                return;
            }
            // The server's answer decides. Only when the reply carries no value is the present one
            // flipped: isMuted false then gives true.
            const bool muted = reply.data().value_or(!m_state.isMuted);
            setMuted(muted);
            // The list's row follows, so the chat stops (or starts) sounding at once.
            for (ChatItem row : m_chatList->state().allChats()) {
                if (row.id == chatId) {
                    // row is a copy, so the list learns of the change only through updateChat. The
                    // first match ends the loop.
                    row.isMuted = muted;
                    m_chatList->updateChat(row);
                    break;
                }
            }
            showBar(muted ? QStringLiteral("已静音") : QStringLiteral("已取消静音"), 0, AppSnackBar::kCopiedShownFor);
        });
    };
    if (known) {
        mute(*known);
        return;
    }
    run(m_chatList->createPrivateChatFromServer(m_inputs.avatar, m_inputs.userId, m_inputs.nameOrDefault()),
        [this, mute](std::optional<ChatItem> chat) {
            if (!chat || chat->id.isEmpty())
                return;
            // Remembered before muting, so the next toggle finds the id as `known` and does not
            // ask for a chat again.
            m_state.privateChatId = chat->id;
            mute(chat->id);
        });
}

// Waits twice, for the dialog's answer and then for the server; isBlocked changes only once the
// server has agreed. While the block status is still loading the press is ignored, as the flag is
// not settled yet.
void UserProfileViewModel::unblock()
{
    if (!container() || !m_state.isBlocked || m_state.isLoadingBlockStatus)
        return;
    const QString name = m_state.nickname ? *m_state.nickname : m_inputs.name.value_or(QStringLiteral("该用户"));
    const std::shared_ptr<AppDialogs> dialogs = container()->read(appDialogsProvider);
    const int dialog = dialogs->open(
        kAppDialogComponent,
        {{QStringLiteral("title"), QStringLiteral("取消屏蔽")},
         {QStringLiteral("message"), QStringLiteral("确定要取消对 \"") + name + QStringLiteral("\" 的屏蔽吗？")},
         {QStringLiteral("buttons"), QVariantList{appDialogButton(QStringLiteral("取消"), "reject", "unblockCancel"),
                                                  appDialogButton(QStringLiteral("取消屏蔽"), "accept", "unblockConfirm")}}});
    // With an id of 0 there is no dialog whose answer could be awaited.
    if (dialog == 0)
        return;
    run(dialogs->result(dialog), [this](int answer) {
        if (answer != kUnblockButton)
            return;
        const QString target = m_state.targetId(m_inputs);
        run(m_client->deleteRequest(ApiPath{QStringLiteral("user"), QStringLiteral("blocked"), target}),
            [this](ApiResponse<> reply) {
                // Code -1 is tested first, since it gets a fixed text; other refusals show the
                // server's message.
                if (reply.code() == -1) {
                    showBar(QStringLiteral("操作失败，请重试"));
                    return;
                }
                if (!reply.isSuccess()) {
                    showBar(reply.message());
                    return;
                }
                UserProfileState next = m_state;
                next.isBlocked = false;
                setState(std::move(next));
                showBar(QStringLiteral("已取消屏蔽"));
            });
    });
}

// Unlike unblock(), this asks for no confirmation and sends the request at once.
void UserProfileViewModel::block()
{
    if (!container() || m_state.isBlocked || m_state.isLoadingBlockStatus)
        return;
    boost::json::object body;
    body["user_id"] = m_state.targetId(m_inputs).toStdString();
    run(m_client->post("/user/blocked", boost::json::value(std::move(body))), [this](ApiResponse<> reply) {
        // A user who is blocked already is the wanted result, so this refusal counts as success.
        // It is recognised by its exact text, which therefore has to match the server's wording
        // character for character.
        const bool already = reply.message() == QStringLiteral("已经屏蔽该用户");
        if (!reply.isSuccess() && !already) {
            showBar(reply.code() == -1 ? QStringLiteral("屏蔽失败，请重试") : reply.message());
            return;
        }
        UserProfileState next = m_state;
        next.isBlocked = true;
        setState(std::move(next));
        showBar(QStringLiteral("已屏蔽"));
    });
}

void UserProfileViewModel::copyToClipboard(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    // The 0 keeps the bar's default colour; only the time it is shown differs.
    showBar(QStringLiteral("已复制"), 0, AppSnackBar::kCopiedShownFor);
}

void UserProfileViewModel::showAvatarFullScreen(const QRectF &origin)
{
    if (container())
        startDetached(openAvatarFullScreen(*container()->read(appRouterProvider), displayName(), avatarUrl(),
                                           m_inputs.userId, origin));
}

// Media are listed by chat, so without a private chat id in the state there is no page to open and
// a bar says so.
void UserProfileViewModel::showMediaList(const QString &title, const QString &type)
{
    if (!container())
        return;
    if (!m_state.privateChatId) {
        showBar(QStringLiteral("暂无聊天记录"));
        return;
    }
    startDetached(openMediaListPage(*container()->read(appRouterProvider), *m_state.privateChatId, title, type));
}

// Hands the page the groups already held in the state, so an empty list is answered here without
// opening it.
void UserProfileViewModel::showCommonGroups()
{
    if (!container())
        return;
    if (m_state.commonGroups.isEmpty()) {
        showBar(QStringLiteral("暂无共同群组"));
        return;
    }
    startDetached(openCommonGroupsPage(*container()->read(appRouterProvider), m_state.commonGroups,
                                       m_inputs.nameOrDefault()));
}

// The report's result is not awaited here: the report page shows its own message on success and
// failure.
void UserProfileViewModel::showReportPage()
{
    if (!container())
        return;
    startDetached(openReportPage(*container()->read(appRouterProvider), m_inputs.userId, QStringLiteral("user"),
                                 m_inputs.nameOrDefault()));
}

} // namespace lanmere
