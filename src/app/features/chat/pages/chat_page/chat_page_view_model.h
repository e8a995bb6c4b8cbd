#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

#include "core/services/api/auth_service.h"
#include "core/services/api/system_settings_notifier.h"
#include "core/state/notifier.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/chat/providers/folder_notifier.h"

namespace lanmere {

class AppRouter;
class ChatListModel;
class ChatPageSync;
class ChatPreviewViewModel;
class FolderTabsModel;

// The conversation list: its rows by folder, the title, the search box, edit mode with its
// selection (kept in the order it was made), the row actions and the create options. It keeps
// nothing else: every change goes through the chat list, the folder tabs and, embedded in the
// desktop shell, the shell's selection providers.
class ChatPageViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("features/chat/pages/chat_page/chat_preview/chat_preview_view_model.h")
    Q_PROPERTY(QAbstractItemModel *chats READ chats NOTIFY chatsChanged)
    Q_PROPERTY(QAbstractItemModel *folderTabs READ folderTabs CONSTANT)
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool editMode READ editMode NOTIFY changed)
    Q_PROPERTY(QString editButtonText READ editButtonText NOTIFY changed)
    Q_PROPERTY(QString selectAllText READ selectAllText NOTIFY changed)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
    Q_PROPERTY(QString markAsReadText READ markAsReadText NOTIFY changed)
    Q_PROPERTY(QString deleteDialogTitle READ deleteDialogTitle NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QString startChatText READ startChatText NOTIFY changed)
    Q_PROPERTY(QVariantList createOptions READ createOptions CONSTANT)
public:
    // The row actions, in the order the touch strip and the menus list them.
    enum class SwipeAction { Pin, Mute, Read, Delete };
    Q_ENUM(SwipeAction)
    // The create options, in the sheet's order.
    enum class CreateOption { SearchUsers, NewGroup, NewChannel, ScanQrCode };
    Q_ENUM(CreateOption)

    explicit ChatPageViewModel(QObject *parent = nullptr);
    ~ChatPageViewModel() override;

    QAbstractItemModel *chats() const;
    QAbstractItemModel *folderTabs() const;
    bool empty() const;
    bool refreshing() const;
    QString title() const;
    bool editMode() const;
    QString editButtonText() const;
    QString selectAllText() const;
    int selectedCount() const { return int(m_selectedChatIds.size()); }
    QStringList selectedChatIds() const { return m_selectedChatIds; }
    QString markAsReadText() const { return trId("mark_as_read"); }
    QString deleteDialogTitle() const;
    QString searchText() const { return QStringLiteral("搜索"); }
    QString emptyText() const { return trId("no_chats"); }
    QString startChatText() const { return trId("start_new_chat"); }
    // The create sheet's rows in order: title, subtitle, glyph and colour.
    static QVariantList createOptions();
    // The rows shown now, pinned first.
    QList<ChatItem> shownChats() const;

    Q_INVOKABLE void openChat(const QString &chatId);
    // The chat a preview showed, as it was when the preview opened (it may have left the
    // list since, deleted from that same preview).
    Q_INVOKABLE void openPreviewedChat(lanmere::ChatPreviewViewModel *preview);
    Q_INVOKABLE void swipeAction(const QString &chatId, lanmere::ChatPageViewModel::SwipeAction action);
    Q_INVOKABLE void openSearch();
    Q_INVOKABLE void selectFolder(int index);
    // Runs an option of the create sheet; the group and channel sheets are opened by the view
    // when this signals them.
    Q_INVOKABLE void createOption(lanmere::ChatPageViewModel::CreateOption option);

    Q_INVOKABLE void toggleEditMode();
    Q_INVOKABLE void toggleSelected(const QString &chatId);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void markSelectedAsRead();
    // The haptic before the confirmation the view shows.
    Q_INVOKABLE void deleteSelected();
    Q_INVOKABLE void performDelete();

Q_SIGNALS:
    void chatsChanged();
    void changed();
    void emptyChanged();
    void createGroupRequested();
    void createChannelRequested();
    void deleteConfirmationRequested();

protected:
    void attach(ProviderContainer &container) override;
    // The first loads start once the list is on screen.
    void onFirstFrameShown() override;
    void onLanguageChanged() override;

private:
    ChatListNotifier *chatList() const;
    void setEditMode(bool on);
    void setSelection(QStringList chatIds);
    void updateOfficial();
    void updateSelectedRow();
    void rebuildTabs();
    // Rows over the list and folders followed now.
    void showRows();
    void wireRows();
    void push(const QString &location);
    void open(const ChatItem &row);
    QCoro::Task<> deleteChat(QString chatId);

    QStringList m_selectedChatIds; // in the order they were ticked
    bool m_lastEmpty = true;
    ProviderContainer *m_container = nullptr;
    StateFeed<ChatListNotifier> m_chatList;
    StateFeed<FolderNotifier> m_folders;
    StateFeed<AuthService> m_session;
    StateFeed<OfficialIdsNotifier> m_officialUsers;
    StateFeed<OfficialIdsNotifier> m_officialChats;
    StateFeed<Notifier<bool>> m_editMode;
    StateFeed<Notifier<std::optional<QString>>> m_selectedChatId;
    std::unique_ptr<ChatListModel> m_chats;
    std::unique_ptr<FolderTabsModel> m_folderTabs;
    std::unique_ptr<ChatPageSync> m_sync;
    std::shared_ptr<AppRouter> m_router;
};

} // namespace lanmere
