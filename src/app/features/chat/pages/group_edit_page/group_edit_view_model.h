#pragma once

#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

#include "core/services/api/chat.h"
#include "core/state/fetched_value.h"
#include "core/ui/view_model.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/chat/providers/chat_provider.h"
#include "features/chat/pages/group_edit_page/group_edit_texts.h"

namespace lanmere {

class AppDialogs;
class AppRouter;
class AppSnackBar;
class ChatListNotifier;
class ChatService;
class GroupAvatarChange;
class GroupHandleCheck;

// The settings of a group or channel as its administrators edit them: name, description,
// avatar, public or private, handle, join approval, the members' permissions (groups only),
// and deleting it. The chat-list row says whether it is a channel. The form is filled once,
// from the chat's details: until they are in, the page loads; when there are none (a
// refusal, an unreadable reply) or the chat is not listed, it says the chat does not exist,
// so a save can never send defaults over the group's real settings. A save sends every field.
class GroupEditViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString chatId READ chatId WRITE setChatId NOTIFY chatIdChanged)
    // "loading", "notFound" or "edit".
    Q_PROPERTY(QString screen READ screen NOTIFY formChanged)
    Q_PROPERTY(QString title READ title NOTIFY formChanged)
    Q_PROPERTY(bool isChannel READ isChannel NOTIFY formChanged)
    Q_PROPERTY(lanmere::GroupEditTexts texts READ texts NOTIFY formChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY formChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QString descriptionCounter READ descriptionCounter NOTIFY descriptionChanged)
    Q_PROPERTY(QString handle READ handle WRITE setHandle NOTIFY handleChanged)
    Q_PROPERTY(bool handleChecking READ handleChecking NOTIFY handleChanged)
    Q_PROPERTY(bool handleValid READ handleValid NOTIFY handleChanged)
    Q_PROPERTY(QString handleError READ handleError NOTIFY handleChanged)
    // The handle as the link row shows and copies it; empty when no link row shows.
    Q_PROPERTY(QString handleLink READ handleLink NOTIFY handleChanged)
    Q_PROPERTY(bool isPublic MEMBER m_isPublic NOTIFY formChanged)
    Q_PROPERTY(bool joinApproval MEMBER m_joinApproval NOTIFY formChanged)
    Q_PROPERTY(bool canSendMessage MEMBER m_canSendMessage NOTIFY formChanged)
    // "全员禁言": the inverse of canSendMessage.
    Q_PROPERTY(bool allMuted READ allMuted WRITE setAllMuted NOTIFY formChanged)
    Q_PROPERTY(bool canSendMedia MEMBER m_canSendMedia NOTIFY formChanged)
    Q_PROPERTY(bool canSendLinks MEMBER m_canSendLinks NOTIFY formChanged)
    Q_PROPERTY(bool canAddMembers MEMBER m_canAddMembers NOTIFY formChanged)
    Q_PROPERTY(bool canPinMessages MEMBER m_canPinMessages NOTIFY formChanged)
    Q_PROPERTY(bool memberProtection MEMBER m_memberProtection NOTIFY formChanged)
    // The header's picture, its letter and colour key.
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY avatarChanged)
    Q_PROPERTY(QString avatarName READ avatarName NOTIFY formChanged)
    Q_PROPERTY(bool canRemoveAvatar READ canRemoveAvatar NOTIFY avatarChanged)
    // A save or an avatar upload runs.
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
public:
    static constexpr int kDescriptionLimit = 255;
    static constexpr Scheduler::Duration kSavedShownFor{1000};

    explicit GroupEditViewModel(QObject *parent = nullptr);
    ~GroupEditViewModel() override;

    QString chatId() const { return m_chatId; }
    void setChatId(const QString &chatId);

    QString screen() const;
    QString title() const;
    bool isChannel() const;
    GroupEditTexts texts() const { return GroupEditTexts::of(isChannel()); }
    QString name() const { return m_name; }
    void setName(const QString &name);
    QString description() const { return m_description; }
    void setDescription(const QString &typed);
    QString descriptionCounter() const;
    QString handle() const;
    void setHandle(const QString &typed);
    bool handleChecking() const;
    bool handleValid() const;
    QString handleError() const;
    QString handleLink() const;
    bool allMuted() const { return !m_canSendMessage; }
    void setAllMuted(bool muted);
    QString avatarUrl() const;
    QString avatarName() const { return m_row ? m_row->name : QString(); }
    bool canRemoveAvatar() const;
    bool saving() const;
    // The pending avatar: absent, empty (remove) or an uploaded reference.
    std::optional<QString> pendingAvatar() const;

    // The description as the field keeps it: at most 255 characters, never half of one.
    static QString limitDescription(const QString &typed);

    Q_INVOKABLE void save();
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void copyLink();
    // Opening the avatar sheet: a selection tick, then avatarSheetRequested.
    Q_INVOKABLE void changeAvatar();
    Q_INVOKABLE void pickAvatar(const QUrl &file);
    Q_INVOKABLE void takePhoto();
    Q_INVOKABLE void removeAvatar();

Q_SIGNALS:
    void chatIdChanged();
    void formChanged();
    void descriptionChanged();
    void handleChanged();
    void avatarChanged();
    void savingChanged();
    void avatarSheetRequested();

protected:
    void attach(ProviderContainer &container) override;

private:
    enum class Screen { Loading, NotFound, Edit };

    void update();
    void fill(const Chat &chat);
    std::optional<ChatItem> findRow() const;
    QCoro::Task<> saveChanges();
    void deleteChat();
    void setSavingFlag(bool saving);

    QString m_chatId;
    Screen m_screen = Screen::Loading;
    bool m_initialized = false;
    std::optional<ChatItem> m_row;
    QString m_name;
    QString m_description;
    bool m_isPublic = false;
    bool m_joinApproval = false;
    bool m_canSendMessage = true;
    bool m_canSendMedia = true;
    bool m_canSendLinks = true;
    bool m_canAddMembers = false;
    bool m_canPinMessages = false;
    bool m_memberProtection = false;
    bool m_saving = false;

    StateFeed<FetchedValue<std::optional<Chat>>> m_details;
    StateFeed<ChatListNotifier> m_chatList;
    std::unique_ptr<GroupHandleCheck> m_handle;
    std::unique_ptr<GroupAvatarChange> m_avatar;
    std::shared_ptr<ChatService> m_chats;
    std::shared_ptr<AppSnackBar> m_bars;
    std::shared_ptr<AppDialogs> m_dialogs;
    std::shared_ptr<AppRouter> m_router;
};

} // namespace lanmere
