/*
 * Fills the editor's form from the chat's details and its chat-list row, holds what the user
 * changes, and sends it back on save. attach() follows both sources and update() runs on each
 * change until both are present; then fill() copies them once and the form is cut loose from them.
 * Handle checks and avatar uploads are left to two owned helpers, whose signals are passed on as
 * this object's own. Results of a save go to the server first and reach the chat list only after
 * success.
 */
#include "features/chat/pages/group_edit_page/group_edit_view_model.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include "core/platform/haptics.h"
#include "core/router/app_router.h"
#include "core/services/api/api_config.h"
#include "core/services/api/chat_service.h"
#include "core/services/api/chat_service_provider.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/chat/pages/group_edit_page/group_avatar_change.h"
#include "features/chat/pages/group_edit_page/group_handle_check.h"
#include "features/chat/utils/group_failure_text.h"
#include "features/home/models/desktop_profile_info.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

namespace {

// Matches the place of the delete button in the list confirmDelete() passes: cancel is 0, delete
// is 1.
constexpr int kDeleteButton = 1;

} // namespace

GroupEditViewModel::GroupEditViewModel(QObject *parent) : ViewModel(parent) {}

GroupEditViewModel::~GroupEditViewModel() = default;

void GroupEditViewModel::setChatId(const QString &chatId)
{
    if (m_chatId == chatId)
        return;
    m_chatId = chatId;
    Q_EMIT chatIdChanged();
}

// The details are followed for the chat id held at this moment, and setChatId() does not follow
// again, so the id has to be set before this runs.
void GroupEditViewModel::attach(ProviderContainer &container)
{
    m_chats = container.read(chatServiceProvider);
    m_bars = container.read(appSnackBarProvider);
    m_dialogs = container.read(appDialogsProvider);
    m_router = container.read(appRouterProvider);
    // Both helpers must exist before update() below, since data already at hand makes it call
    // fill(), which loads the handle.
    m_handle = std::make_unique<GroupHandleCheck>(container.scheduler());
    connect(m_handle.get(), &GroupHandleCheck::changed, this, &GroupEditViewModel::handleChanged);
    m_avatar = std::make_unique<GroupAvatarChange>(container, [this] { return texts().cropTitle; });
    // The helper has one signal for a new picture and for the start or end of an upload, so the
    // picture and the saving state are both announced.
    connect(m_avatar.get(), &GroupAvatarChange::changed, this, [this] {
        Q_EMIT avatarChanged();
        Q_EMIT savingChanged();
    });
    const auto changed = [this] { update(); };
    m_details.follow(container, chatDetailProvider(m_chatId), this, changed);
    m_chatList.follow(container, chatListProvider, this, changed);
    update();
}

// Until the form is filled the screen follows the details and the chat list; afterwards
// nothing of theirs reaches the fields the user may have typed in.
void GroupEditViewModel::update()
{
    if (m_initialized)
        return;
    const auto details = m_details.get();
    Screen screen = Screen::Loading;
    // Missing or still loading details leave the screen at Loading. A NotFound is not final: if
    // the details arrive before the chat list, a later list change runs this again and can still
    // reach Edit.
    if (details && !details->isLoading()) {
        const std::optional<Chat> chat = details->state() ? *details->state() : std::nullopt;
        m_row = findRow();
        if (chat && m_row) {
            fill(*chat);
            screen = Screen::Edit;
        } else {
            screen = Screen::NotFound;
        }
    }
    // Repeated changes that leave the page loading or not found are not announced again.
    if (screen == m_screen && screen != Screen::Edit)
        return;
    m_screen = screen;
    Q_EMIT formChanged();
    Q_EMIT descriptionChanged();
    Q_EMIT avatarChanged();
}

// Looks through the pinned chats, then the regular ones, and returns a copy of the row, or nothing
// when the list is absent or lacks the chat.
std::optional<ChatItem> GroupEditViewModel::findRow() const
{
    const auto list = m_chatList.get();
    if (!list)
        return std::nullopt;
    for (const QList<ChatItem> *section : {&list->state().pinnedChats, &list->state().regularChats}) {
        for (const ChatItem &item : *section) {
            if (item.id == m_chatId)
                return item;
        }
    }
    return std::nullopt;
}

void GroupEditViewModel::fill(const Chat &chat)
{
    // From here on update() returns at once, which protects the user's edits from later changes of
    // the details or the list.
    m_initialized = true;
    // m_row must be set before this call: details without a name fall back to the row's name.
    m_name = chat.name.value_or(m_row->name);
    m_description = limitDescription(chat.description.value_or(QString()));
    // load() emits the helper's changed(), which is passed on as handleChanged; that is why
    // update() does not emit it itself.
    m_handle->load(chat.username.value_or(QString()));
    m_canSendMessage = chat.canSendMessage;
    m_canSendMedia = chat.canSendMedia;
    m_canSendLinks = chat.canSendLinks;
    m_canAddMembers = chat.canAddMembers;
    m_canPinMessages = chat.canPinMessages;
    m_memberProtection = chat.memberProtection;
    m_isPublic = chat.isPublic;
    m_joinApproval = chat.joinApproval;
}

QString GroupEditViewModel::screen() const
{
    switch (m_screen) {
    case Screen::Loading:
        return QStringLiteral("loading");
    case Screen::NotFound:
        return QStringLiteral("notFound");
    case Screen::Edit:
        break;
    }
    return QStringLiteral("edit");
}

QString GroupEditViewModel::title() const
{
    switch (m_screen) {
    case Screen::Loading:
        return QStringLiteral("加载中...");
    case Screen::NotFound:
        return QStringLiteral("编辑");
    case Screen::Edit:
        break;
    }
    return texts().title;
}

bool GroupEditViewModel::isChannel() const
{
    return m_row && m_row->type == ChatItemType::Channel;
}

void GroupEditViewModel::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    Q_EMIT formChanged();
}

QString GroupEditViewModel::limitDescription(const QString &typed)
{
    int characters = 0;
    qsizetype end = 0;
    while (end < typed.size() && characters < kDescriptionLimit) {
        // A surrogate pair advances by two units but counts as one character, so the cut cannot
        // split it. For "a😀b" the end moves 0, 1, 3, 4 while the count reaches 3.
        end += typed.at(end).isHighSurrogate() && end + 1 < typed.size() && typed.at(end + 1).isLowSurrogate() ? 2 : 1;
        ++characters;
    }
    return typed.left(end);
}

void GroupEditViewModel::setDescription(const QString &typed)
{
    setField(m_description, typed, limitDescription(typed), &GroupEditViewModel::descriptionChanged);
}

QString GroupEditViewModel::descriptionCounter() const
{
    // Counts code points, as limitDescription() does, so "a😀" shows 2/255 although it takes three
    // UTF-16 units.
    return QStringLiteral("%1/%2").arg(m_description.toUcs4().size()).arg(kDescriptionLimit);
}

QString GroupEditViewModel::handle() const
{
    return m_handle ? m_handle->text() : QString();
}

void GroupEditViewModel::setHandle(const QString &typed)
{
    if (m_handle && m_handle->edit(typed))
        Q_EMIT handleChanged();
}

bool GroupEditViewModel::handleChecking() const
{
    return m_handle && m_handle->checking();
}

bool GroupEditViewModel::handleValid() const
{
    // Before attach() there is no helper, and the field counts as valid so that no error shows.
    return !m_handle || m_handle->valid();
}

QString GroupEditViewModel::handleError() const
{
    return m_handle ? m_handle->error().value_or(QString()) : QString();
}

QString GroupEditViewModel::handleLink() const
{
    // An empty or invalid handle gives no link. While the reserved-word check is pending, the link
    // depends on the last settled result.
    if (!m_handle || m_handle->text().isEmpty() || !m_handle->valid())
        return QString();
    return u'@' + m_handle->text();
}

void GroupEditViewModel::setAllMuted(bool muted)
{
    // The flag is stored inverted: muted while sending is already off means no change, and so no
    // signal.
    if (m_canSendMessage == !muted)
        return;
    m_canSendMessage = !muted;
    Q_EMIT formChanged();
}

std::optional<QString> GroupEditViewModel::pendingAvatar() const
{
    return m_avatar ? m_avatar->pending() : std::nullopt;
}

QString GroupEditViewModel::avatarUrl() const
{
    const std::optional<QString> pending = pendingAvatar();
    if (pending && !pending->isEmpty())
        return ApiConfig::getMediaUrl(pending);
    return m_row ? m_row->avatar.value_or(QString()) : QString();
}

bool GroupEditViewModel::canRemoveAvatar() const
{
    return (m_row && m_row->avatar && !m_row->avatar->isEmpty()) || pendingAvatar().has_value();
}

bool GroupEditViewModel::saving() const
{
    // Covers the upload too, so save() cannot run while the new avatar's reference is still on its
    // way.
    return m_saving || (m_avatar && m_avatar->uploading());
}

void GroupEditViewModel::setSavingFlag(bool saving)
{
    m_saving = saving;
    Q_EMIT savingChanged();
}

void GroupEditViewModel::save()
{
    // Refuses until the form is filled, then rejects a name of nothing but spaces, then a second
    // save while one runs.
    if (m_screen != Screen::Edit || !m_bars)
        return;
    if (m_name.trimmed().isEmpty()) {
        m_bars->plain(QStringLiteral("名称不能为空"));
        return;
    }
    if (saving())
        return;
    startDetached(saveChanges());
}

QCoro::Task<> GroupEditViewModel::saveChanges()
{
    QPointer<GroupEditViewModel> self(this);
    // Set before the first wait, so another save() is turned away while the request is out.
    setSavingFlag(true);
    ChatService::GroupSettings settings;
    settings.name = m_name.trimmed();
    settings.description = m_description.trimmed();
    settings.avatar = pendingAvatar();
    if (!m_handle->text().trimmed().isEmpty())
        settings.username = m_handle->text().trimmed();
    settings.isPublic = m_isPublic;
    settings.joinApproval = m_joinApproval;
    settings.canSendMessage = m_canSendMessage;
    settings.canSendMedia = m_canSendMedia;
    settings.canSendLinks = m_canSendLinks;
    settings.canAddMembers = m_canAddMembers;
    settings.canPinMessages = m_canPinMessages;
    settings.memberProtection = m_memberProtection;
    // Held locally so that the service outlives this object if the page closes during the request.
    const std::shared_ptr<ChatService> chats = m_chats;
    QCoro::Task<ApiResponse<Chat>> saving = chats->updateChat(m_chatId, settings);
    const ApiResponse<Chat> reply = co_await std::move(saving);
    if (!self)
        co_return;
    // A failed save keeps the page open with the user's edits and frees the form for another try.
    if (!reply.isSuccess()) {
        m_bars->plain(groupFailureText(reply, QStringLiteral("保存失败: ")));
        setSavingFlag(false);
        co_return;
    }
    ChatItem::Changes changes;
    changes.name = settings.name;
    // Three cases: an absent avatar leaves the row's picture alone, an empty one clears it, and a
    // reference becomes a full media URL.
    if (settings.avatar)
        changes.avatar = settings.avatar->isEmpty() ? QString() : ApiConfig::getMediaUrl(settings.avatar);
    if (!settings.description.isEmpty())
        changes.description = settings.description;
    // The row as the list holds it now: its unread count and preview may have moved on.
    if (m_chatList.get())
        m_chatList->updateChat(findRow().value_or(*m_row).copyWith(changes));
    // The cached details predate the save. Any change this brings does not touch the form, as
    // update() stops once it is filled.
    container()->invalidate(chatDetailProvider(m_chatId));
    Haptics::system().mediumImpact();
    // Taken before the page is closed below, which may destroy this object; the closing message
    // then uses the local copy and no member.
    const std::shared_ptr<AppSnackBar> bars = m_bars;
    setSavingFlag(false);
    // Inside the desktop layout the editor is a profile pane and is closed through that state;
    // elsewhere it is a page and closes itself.
    if (embedded())
        container()->read(desktopProfileProvider)->setState(DesktopProfileInfo::closed());
    else
        close();
    bars->plain(QStringLiteral("已保存"), kSavedShownFor);
}

void GroupEditViewModel::confirmDelete()
{
    if (m_screen != Screen::Edit || !m_dialogs)
        return;
    const GroupEditTexts words = texts();
    const int dialog = m_dialogs->open(
        kAppDialogComponent,
        {{QStringLiteral("title"), words.deleteTitle},
         {QStringLiteral("message"), words.deleteText},
         {QStringLiteral("buttons"), QVariantList{appDialogButton(QStringLiteral("取消"), "reject", "groupDeleteCancel"),
                                                  appDialogButton(QStringLiteral("删除"), "destructive", "groupDeleteConfirm")}}});
    // A zero id means there is no dialog whose answer could be awaited.
    if (dialog == 0)
        return;
    // Any answer other than the delete button leaves the chat as it is.
    run(m_dialogs->result(dialog), [this](int answer) {
        if (answer == kDeleteButton)
            deleteChat();
    });
}

// The chat leaves this user's lists and the server hides it for them; the group itself and
// its other members are left alone.
void GroupEditViewModel::deleteChat()
{
    // Started without waiting: the move to the home page below happens at once, and the outcome of
    // the deletion is not looked at here.
    if (const auto list = m_chatList.get())
        startDetached(list->deleteChat(m_chatId));
    m_router->go(QStringLiteral("/home"));
}

void GroupEditViewModel::copyLink()
{
    const QString link = handleLink();
    // An empty link leaves the clipboard untouched.
    if (link.isEmpty() || !m_bars)
        return;
    QGuiApplication::clipboard()->setText(link);
    Haptics::system().mediumImpact();
    m_bars->plain(QStringLiteral("链接已复制"), AppSnackBar::kShortShownFor);
}

void GroupEditViewModel::changeAvatar()
{
    // Before the form is filled there is nothing to edit, so no sheet is requested; the three
    // avatar actions below hold to the same rule.
    if (m_screen != Screen::Edit)
        return;
    Haptics::system().selectionClick();
    Q_EMIT avatarSheetRequested();
}

void GroupEditViewModel::pickAvatar(const QUrl &file)
{
    if (m_avatar && m_screen == Screen::Edit)
        m_avatar->pickFile(file);
}

void GroupEditViewModel::takePhoto()
{
    if (m_avatar && m_screen == Screen::Edit)
        m_avatar->takePhoto();
}

void GroupEditViewModel::removeAvatar()
{
    if (m_avatar && m_screen == Screen::Edit)
        m_avatar->remove();
}

} // namespace lanmere
