/*
 * Turns the chat list, folder, edit mode and selection state into what the chat screen shows, and
 * sends the user's actions back to those notifiers or to the router. attach() subscribes to the
 * feeds and builds the row model; from then on feed changes arrive as signals, and a replaced chat
 * list or folder notifier gets a new row model through showRows(). The ticked ids live here and
 * are copied into the row model whenever either of them changes. The embedded flag decides whether
 * an open goes to the desktop panels or becomes a pushed route.
 */
#include "features/chat/pages/chat_page/chat_page_view_model.h"

#include "core/router/app_locations.h"
#include "core/router/app_router.h"
#include "core/services/api/system_settings_providers.h"
#include "core/services/notification_sound_service/global_haptics.h"
#include "core/state/provider_container.h"
#include "features/chat/pages/chat_page/chat_page_sync.h"
#include "features/chat/pages/chat_page/chat_preview/chat_preview_view_model.h"
#include "features/chat/pages/chat_page/folder_tabs_model.h"
#include "features/chat/providers/chat_list_model.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/chat/providers/chat_row_display.h"
#include "features/chat/providers/folder_provider.h"
#include "features/chat/widgets/create_sheets/created_chat_selection.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

namespace {

// An absent list gives an empty set, so ids that have not arrived mark no row as official.
QSet<QString> idSet(const std::optional<QStringList> &ids)
{
    return ids ? QSet<QString>(ids->begin(), ids->end()) : QSet<QString>();
}

} // namespace

// The tabs model is made here because folderTabs is a CONSTANT property: the object stays the same
// for life and only its items change. The row model, in contrast, is replaced and has a notify
// signal.
ChatPageViewModel::ChatPageViewModel(QObject *parent)
    : ViewModel(parent), m_folderTabs(std::make_unique<FolderTabsModel>())
{
}

ChatPageViewModel::~ChatPageViewModel() = default;

void ChatPageViewModel::attach(ProviderContainer &container)
{
    m_container = &container;
    m_router = container.read(appRouterProvider);
    // Only built here; its loads wait for onFirstFrameShown().
    m_sync = std::make_unique<ChatPageSync>(container);
    connect(this, &ViewModel::embeddedChanged, this, &ChatPageViewModel::updateSelectedRow);

    const auto rebuild = [this] { Q_EMIT changed(); };
    const auto listChanged = [this] {
        rebuildTabs();
        Q_EMIT changed();
    };
    m_folders.follow(container, folderProvider, this, listChanged);
    m_chatList.follow(container, chatListProvider, this, listChanged);
    // A new user's list (or new folders): the rows follow the new notifier.
    m_chatList.onReplaced([this] { showRows(); });
    m_folders.onReplaced([this] { showRows(); });
    m_editMode.follow(container, chatEditModeProvider, this, rebuild);
    m_session.follow(container, authServiceProvider, this, rebuild);
    m_officialUsers.follow(container, officialUsersProvider, this, [this] { updateOfficial(); });
    m_officialChats.follow(container, officialChatsProvider, this, [this] { updateOfficial(); });
    m_selectedChatId.follow(container, selectedChatIdProvider, this, [this] { updateSelectedRow(); });

    // The first tabs are set directly, while later changes go through scheduleUpdate() in
    // rebuildTabs(). Both feeds are followed by now, which this line and showRows() need because
    // they use the notifiers without a null check.
    m_folderTabs->setItems(FolderTabsModel::tabsFor(m_folders->state(), m_chatList->state(), localizations()));
    showRows();
}

void ChatPageViewModel::onFirstFrameShown()
{
    m_sync->start();
}

void ChatPageViewModel::onLanguageChanged()
{
    rebuildTabs();
}

void ChatPageViewModel::rebuildTabs()
{
    // Tabs are made from folders and chats together, so nothing can be built until both feeds hold
    // a notifier.
    if (m_chatList.get() && m_folders.get())
        m_folderTabs->scheduleUpdate(FolderTabsModel::tabsFor(m_folders->state(), m_chatList->state(), localizations()));
}

// Swaps in a row model over the notifiers followed now. The order matters: the new model is in
// m_chats and fully wired before chatsChanged makes the view read chats() again, and the old one
// is still alive at that moment.
void ChatPageViewModel::showRows()
{
    // The view lets go of the old rows before they go.
    std::unique_ptr<ChatListModel> old = std::move(m_chats);
    m_chats = std::make_unique<ChatListModel>(*m_chatList.get(), m_folders.get().get());
    wireRows();
    updateOfficial();
    if (old) {
        Q_EMIT chatsChanged();
        // Deleted from the event loop, so code still on the stack that uses the old model can
        // finish first.
        old.release()->deleteLater();
    }
}

// Connects a new row model and gives it the state that lives outside it: the open conversation and
// the ticks. It must run for each new model, since the connections go with the old one.
void ChatPageViewModel::wireRows()
{
    // Row signals come for every insert and removal, but emptyChanged is sent only when the answer
    // flips. Going from 3 rows to 2 sends nothing; from 1 to 0 sends it once and stores true in
    // m_lastEmpty.
    const auto check = [this] {
        if (empty() != m_lastEmpty) {
            m_lastEmpty = empty();
            Q_EMIT emptyChanged();
        }
    };
    connect(m_chats.get(), &QAbstractItemModel::rowsInserted, this, check);
    connect(m_chats.get(), &QAbstractItemModel::rowsRemoved, this, check);
    connect(m_chats.get(), &QAbstractItemModel::modelReset, this, check);
    updateSelectedRow();
    m_chats->setCheckedIds(QSet<QString>(m_selectedChatIds.begin(), m_selectedChatIds.end()));
    // The swap itself can flip emptiness without a row signal, for example from a model with 3
    // rows to one with none, so it is checked once here.
    check();
}

ChatListNotifier *ChatPageViewModel::chatList() const
{
    return m_chatList.get().get();
}

QAbstractItemModel *ChatPageViewModel::chats() const
{
    return m_chats.get();
}

QAbstractItemModel *ChatPageViewModel::folderTabs() const
{
    return m_folderTabs.get();
}

bool ChatPageViewModel::empty() const
{
    return !m_chats || m_chats->rowCount() == 0;
}

QList<ChatItem> ChatPageViewModel::shownChats() const
{
    return m_chats ? m_chats->shownChats() : QList<ChatItem>();
}

// A silent refresh counts too, so the title also shows it when the app returns to the foreground.
bool ChatPageViewModel::refreshing() const
{
    return chatList() && (chatList()->state().isLoading || chatList()->state().isSilentLoading);
}

QString ChatPageViewModel::title() const
{
    // Edit mode wins over a running refresh. With 3 chats ticked the title is the selected_count
    // text, a space and 3.
    if (editMode()) {
        if (m_selectedChatIds.isEmpty())
            return QStringLiteral("选择聊天");
        return trId("selected_count") + QLatin1Char(' ') + QString::number(m_selectedChatIds.size());
    }
    return refreshing() ? trId("refreshing") : trId("tab_chat");
}

bool ChatPageViewModel::editMode() const
{
    return m_editMode.get() && m_editMode->state();
}

QString ChatPageViewModel::editButtonText() const
{
    return editMode() ? QStringLiteral("完成") : QStringLiteral("编辑");
}

QString ChatPageViewModel::selectAllText() const
{
    // Uses the same count test as selectAll(), so the label agrees with what the tap does: with 5
    // rows and 5 ticks it offers to deselect, with 4 ticks to select all.
    return m_selectedChatIds.size() == (m_chats ? m_chats->rowCount() : 0) ? trId("deselect_all") : trId("select_all");
}

QString ChatPageViewModel::deleteDialogTitle() const
{
    return QStringLiteral("删除 ") + QString::number(m_selectedChatIds.size()) + QStringLiteral(" 个聊天？");
}

// Called when either id feed changes and for each new row model. Both feeds must be there, as the
// two sets are handed over together.
void ChatPageViewModel::updateOfficial()
{
    if (!m_chats || !m_officialUsers.get() || !m_officialChats.get())
        return;
    m_chats->setOfficial(idSet(m_officialUsers->state()), idSet(m_officialChats->state()));
}

// Runs on a change of the selected chat, on a change of the embedded flag and for each new row
// model. Passing nullopt removes the mark when the page is not embedded.
void ChatPageViewModel::updateSelectedRow()
{
    if (!m_chats || !m_selectedChatId.get())
        return;
    // Only the desktop rows mark the conversation open beside them.
    m_chats->setSelectedChatId(embedded() ? m_selectedChatId->state() : std::nullopt);
}

QVariantList ChatPageViewModel::createOptions()
{
    // Titles and subtitles hold Chinese text and need UTF-8 decoding; glyph names and colours are
    // plain ASCII. The entries below stand in the order of CreateOption.
    const auto option = [](const char *title, const char *subtitle, const char *glyph, const char *colour) {
        return QVariantMap{{QStringLiteral("title"), QString::fromUtf8(title)},
                           {QStringLiteral("subtitle"), QString::fromUtf8(subtitle)},
                           {QStringLiteral("glyph"), QString::fromLatin1(glyph)},
                           {QStringLiteral("colour"), QString::fromLatin1(colour)}};
    };
    return {option("搜索用户", "搜索用户开始聊天", "search", "#6366F1"),
            option("新建群组", "创建一个群聊", "group", "#4CAF50"),
            option("新建频道", "创建一个频道发布消息", "campaign", "#FF9800"),
            option("扫描二维码", "扫码添加好友或群组", "qr_code", "#9C27B0")};
}

// Navigation

void ChatPageViewModel::push(const QString &location)
{
    if (m_router)
        m_router->push(location);
}

// Searches all chats, not just those of the folder shown, so an id from outside the current folder
// opens too. An id that is not in the list does nothing.
void ChatPageViewModel::openChat(const QString &chatId)
{
    if (!m_container || !chatList())
        return;
    const QList<ChatItem> rows = chatList()->state().allChats();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const ChatItem &item) { return item.id == chatId; });
    if (row != rows.end())
        open(*row);
}

void ChatPageViewModel::openPreviewedChat(ChatPreviewViewModel *preview)
{
    if (m_container && preview && preview->chat())
        open(*preview->chat());
}

// Embedded, the side panel is closed before the chat is selected, and no route is pushed.
// Otherwise the row's name, avatar and type travel with the route.
void ChatPageViewModel::open(const ChatItem &row)
{
    const ChatType type = chat_row_display::toChatType(row.type);
    if (embedded()) {
        m_container->read(desktopProfileProvider)->setState(DesktopProfileInfo::closed());
        selectCreatedChat(*m_container, row, type);
        return;
    }
    push(AppLocations::chat(row.id, {row.name, row.avatar, type, std::nullopt, std::nullopt}));
}

// Takes the actions of the rows and of the preview menu alike. Pin, mute and read are toggles, so
// the caller gives no target state; nothing happens before a chat list is followed.
void ChatPageViewModel::swipeAction(const QString &chatId, SwipeAction action)
{
    ChatListNotifier *list = chatList();
    if (!list)
        return;
    switch (action) {
    case SwipeAction::Pin:
        list->togglePin(chatId);
        return;
    case SwipeAction::Mute:
        list->toggleMute(chatId);
        return;
    case SwipeAction::Read:
        list->toggleUnread(chatId);
        return;
    case SwipeAction::Delete:
        deleteChat(chatId);
        return;
    }
}

// The id is taken by value because the coroutine goes on after the caller's reference may be gone.
// Members are used only before the await; after it the code touches just the local bar and the
// result, so it does not depend on this view model still existing.
QCoro::Task<> ChatPageViewModel::deleteChat(QString chatId)
{
    // The bar reports what the server did: a refused hide brings the chat back at the next
    // refresh, so "deleted" would be untrue.
    const std::shared_ptr<AppSnackBar> bar = m_container->read(appSnackBarProvider);
    QCoro::Task<std::pair<bool, std::optional<QString>>> request = chatList()->deleteChat(chatId);
    const auto [accepted, message] = co_await std::move(request);
    if (accepted)
        bar->success(QStringLiteral("已删除"));
    else
        bar->error(message && !message->isEmpty() ? *message : QStringLiteral("删除失败"));
}

void ChatPageViewModel::openSearch()
{
    if (embedded() && m_container)
        m_container->read(desktopProfileProvider)->setState(DesktopProfileInfo::shared(DesktopPanelType::search));
    else
        push(QStringLiteral("/search"));
}

void ChatPageViewModel::selectFolder(int index)
{
    if (!m_folders.get())
        return;
    GlobalHaptics::selection(m_container);
    m_folders->selectFolder(index);
}

// Only the user search has a desktop panel of its own; scanning pushes its route in both layouts.
// Group and channel creation end in a signal and leave the navigation alone.
void ChatPageViewModel::createOption(CreateOption option)
{
    switch (option) {
    case CreateOption::SearchUsers:
        if (embedded() && m_container)
            m_container->read(desktopProfileProvider)
                ->setState(DesktopProfileInfo::shared(DesktopPanelType::searchUsers));
        else
            push(QStringLiteral("/search-users"));
        return;
    case CreateOption::NewGroup:
        Q_EMIT createGroupRequested();
        return;
    case CreateOption::NewChannel:
        Q_EMIT createChannelRequested();
        return;
    case CreateOption::ScanQrCode:
        push(QStringLiteral("/scan"));
        return;
    }
}

// Edit mode

void ChatPageViewModel::setEditMode(bool on)
{
    if (m_editMode.get())
        m_editMode->setState(on);
    // The selection is emptied on entering as well as on leaving, so ticks never carry over from
    // one edit session to the next. Callers that still need the ids must use them before this
    // call.
    setSelection({});
}

// The one place that changes m_selectedChatIds. Going through it keeps the ticks in the row model,
// the count in the title and the select-all label in step.
void ChatPageViewModel::setSelection(QStringList chatIds)
{
    m_selectedChatIds = std::move(chatIds);
    if (m_chats)
        m_chats->setCheckedIds(QSet<QString>(m_selectedChatIds.begin(), m_selectedChatIds.end()));
    Q_EMIT changed();
}

void ChatPageViewModel::toggleEditMode()
{
    GlobalHaptics::selection(m_container);
    setEditMode(!editMode());
}

void ChatPageViewModel::toggleSelected(const QString &chatId)
{
    GlobalHaptics::selection(m_container);
    QStringList ids = m_selectedChatIds;
    // removeOne() returns false when the id was not ticked, and then it is appended. Ticking A, B,
    // then A again leaves just B; a further tap on A gives B, A.
    if (!ids.removeOne(chatId))
        ids.append(chatId);
    setSelection(std::move(ids));
}

void ChatPageViewModel::selectAll()
{
    GlobalHaptics::selection(m_container);
    const QList<ChatItem> rows = shownChats();
    // By count, as the title reads it: a selection made in another folder that happens to
    // be as large counts as all.
    if (m_selectedChatIds.size() == rows.size()) {
        setSelection({});
        return;
    }
    // Replaces the selection with the rows shown, in their order, so ids ticked in another folder
    // drop out.
    QStringList ids;
    ids.reserve(rows.size());
    for (const ChatItem &row : rows)
        ids.append(row.id);
    setSelection(std::move(ids));
}

void ChatPageViewModel::markSelectedAsRead()
{
    GlobalHaptics::medium(m_container);
    if (ChatListNotifier *list = chatList()) {
        // The rows are read once before any toggle, so each decision rests on the state at the
        // tap.
        const QList<ChatItem> rows = list->state().allChats();
        for (const QString &id : std::as_const(m_selectedChatIds)) {
            const auto row = std::find_if(rows.begin(), rows.end(), [&](const ChatItem &item) { return item.id == id; });
            // toggleUnread() flips the state, so a chat that is already read must be skipped or it
            // would turn unread. With A at 3 unread and B at 0, only A is toggled; an id no longer
            // in the list is skipped too.
            if (row != rows.end() && row->unreadCount > 0)
                list->toggleUnread(id);
        }
    }
    setEditMode(false);
}

void ChatPageViewModel::deleteSelected()
{
    // Without a selection there is neither a haptic nor a dialog. The deletion itself waits for
    // performDelete().
    if (m_selectedChatIds.isEmpty())
        return;
    GlobalHaptics::medium(m_container);
    Q_EMIT deleteConfirmationRequested();
}

void ChatPageViewModel::performDelete()
{
    if (ChatListNotifier *list = chatList()) {
        // All at once; each row leaves only when the server accepted its hide.
        for (const QString &id : std::as_const(m_selectedChatIds))
            list->hideChatFromServer(id);
    }
    // Must come after the loop, since leaving edit mode empties the list of ids it walks.
    setEditMode(false);
}

} // namespace lanmere
