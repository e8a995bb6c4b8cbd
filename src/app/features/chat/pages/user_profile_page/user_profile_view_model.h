#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "core/services/api/system_settings_notifier.h"
#include "core/services/call_service_state.h"
#include "core/ui/view_model.h"
#include "core/utils/scheduler.h"
#include "features/chat/pages/user_profile_page/user_profile_state.h"
#include "features/contacts/providers/contact_provider.h"

namespace lanmere {

class ApiClient;
class AuthService;
class ChatListNotifier;
class ChatService;
class WebSocketService;
struct ChatItem;

// One person's profile, routed or in the desktop shell's right panel. Opening checks the
// contact list, refreshes it quietly, loads the profile and the block state at once, follows
// the user's presence and profile frames, and 600 ms and 900 ms later loads the common groups
// and the private chat's media counts. The actions wait for the server before they change
// anything; every late answer after the page closed is dropped.
class UserProfileViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY inputsChanged)
    Q_PROPERTY(QVariant name READ name WRITE setName NOTIFY inputsChanged)
    Q_PROPERTY(QVariant avatar READ avatar WRITE setAvatar NOTIFY inputsChanged)
    Q_PROPERTY(QVariant chatId READ chatId WRITE setChatId NOTIFY inputsChanged)

    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY changed)
    Q_PROPERTY(QString nicknameColor READ nicknameColor NOTIFY changed)
    Q_PROPERTY(QString premiumType READ premiumType NOTIFY changed)
    Q_PROPERTY(QString emojiAvatar READ emojiAvatar NOTIFY changed)
    Q_PROPERTY(QString username READ username NOTIFY changed)
    // The bio, else the "no_bio" text.
    Q_PROPERTY(QString bioText READ bioText NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(bool isOnline READ isOnline NOTIFY changed)
    Q_PROPERTY(bool isOfficial READ isOfficial NOTIFY changed)
    Q_PROPERTY(bool isCurrentUser READ isCurrentUser NOTIFY changed)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY changed)
    Q_PROPERTY(bool isContact READ isContact NOTIFY changed)
    Q_PROPERTY(bool isMuted READ isMuted NOTIFY changed)
    Q_PROPERTY(bool isBlocked READ isBlocked NOTIFY changed)
    Q_PROPERTY(bool isLoadingBlockStatus READ isLoadingBlockStatus NOTIFY changed)
    // The remark as the remark dialog starts with it.
    Q_PROPERTY(QString remark READ remark NOTIFY changed)
    // The header band's colours, top to bottom (two or three).
    Q_PROPERTY(QVariantList gradient READ gradient NOTIFY changed)
    // A white ring round the avatar: only without a tier.
    Q_PROPERTY(bool avatarRing READ avatarRing NOTIFY changed)
    // "Premium Profile" for the yearly and quarterly tiers, else "Profile Snapshot".
    Q_PROPERTY(QString cardTitle READ cardTitle NOTIFY changed)
    Q_PROPERTY(bool isPremium READ isPremium NOTIFY changed)
    Q_PROPERTY(int mediaCount READ mediaCount NOTIFY changed)
    Q_PROPERTY(int linkCount READ linkCount NOTIFY changed)
    Q_PROPERTY(int fileCount READ fileCount NOTIFY changed)
    Q_PROPERTY(int voiceCount READ voiceCount NOTIFY changed)
    // "2 个": the common groups' number and the count suffix, in front of the row's title.
    Q_PROPERTY(QString commonGroupsLead READ commonGroupsLead NOTIFY changed)
    // The screen's texts in the current language, by key ("message", "block_user", …).
    Q_PROPERTY(QVariant texts READ texts NOTIFY changed)
    // "屏蔽 " + name + "？" and "清空与 " + name + " 的聊天记录？".
    Q_PROPERTY(QString blockQuestion READ blockQuestion NOTIFY inputsChanged)
    Q_PROPERTY(QString clearQuestion READ clearQuestion NOTIFY inputsChanged)
    // The card the share sheet shows and copies.
    Q_PROPERTY(QString shareText READ shareText NOTIFY changed)

public:
    static constexpr Scheduler::Duration kCommonGroupsDelay{600};
    static constexpr Scheduler::Duration kMediaCountsDelay{900};

    explicit UserProfileViewModel(QObject *parent = nullptr);
    ~UserProfileViewModel() override;

    QString userId() const { return m_inputs.userId; }
    void setUserId(const QString &userId);
    QVariant name() const;
    void setName(const QVariant &name);
    QVariant avatar() const;
    void setAvatar(const QVariant &avatar);
    QVariant chatId() const;
    void setChatId(const QVariant &chatId);

    const UserProfileState &state() const { return m_state; }
    const UserProfileInputs &inputs() const { return m_inputs; }

    QString displayName() const;
    QString avatarUrl() const;
    QString nicknameColor() const { return m_state.nicknameColor.value_or(QString()); }
    QString premiumType() const { return m_state.premiumType.value_or(QString()); }
    QString emojiAvatar() const { return m_state.emojiAvatar.value_or(QString()); }
    QString username() const { return m_state.username.value_or(QString()); }
    QString bioText() const;
    QString statusText() const;
    bool isOnline() const { return m_state.isOnline; }
    bool isOfficial() const;
    bool isCurrentUser() const;
    bool isBusy() const { return m_state.isBusy; }
    bool isContact() const { return m_state.isContact; }
    bool isMuted() const { return m_state.isMuted; }
    bool isBlocked() const { return m_state.isBlocked; }
    bool isLoadingBlockStatus() const { return m_state.isLoadingBlockStatus; }
    QString remark() const { return m_state.remark.value_or(QString()); }
    QVariantList gradient() const;
    bool avatarRing() const { return premiumType().isEmpty(); }
    bool isPremium() const;
    QString cardTitle() const;
    int mediaCount() const;
    int linkCount() const;
    int fileCount() const;
    int voiceCount() const;
    QString commonGroupsLead() const;
    QVariant texts() const;
    QString blockQuestion() const;
    QString clearQuestion() const;
    QString shareText() const;

    // Back: closes the panel, or pops the routed page.
    Q_INVOKABLE void back();
    // "编辑" on the own profile.
    Q_INVOKABLE void editOwnProfile();
    Q_INVOKABLE void startChat();
    Q_INVOKABLE void startVoiceCall() { startCall(CallType::Voice); }
    Q_INVOKABLE void startVideoCall() { startCall(CallType::Video); }
    Q_INVOKABLE void toggleMute();
    // Blocked: asks, then unblocks. Otherwise the view shows the block sheet, whose "屏蔽"
    // calls block().
    Q_INVOKABLE void unblock();
    Q_INVOKABLE void block();
    Q_INVOKABLE void copyToClipboard(const QString &text);
    // `origin`: the avatar's rectangle on the window.
    Q_INVOKABLE void showAvatarFullScreen(const QRectF &origin);
    Q_INVOKABLE void showMediaList(const QString &title, const QString &type);
    Q_INVOKABLE void showCommonGroups();
    Q_INVOKABLE void showReportPage();

    // The more-options sheet's actions.
    Q_INVOKABLE void toggleContact();
    // What the remark field keeps of `text`: at most 30 characters as the user sees them.
    Q_INVOKABLE QString limitRemark(const QString &text) const;
    // The remark dialog's "保存" with the field's text.
    Q_INVOKABLE void saveRemark(const QString &text);
    Q_INVOKABLE void copyShareText();
    // The friend chosen in the selector.
    Q_INVOKABLE void sendContactCard(const QString &friendId, const QString &friendName);
    Q_INVOKABLE void searchMessages();
    Q_INVOKABLE void clearChatHistory(bool forBoth);

Q_SIGNALS:
    void inputsChanged();
    void changed();

protected:
    void attach(ProviderContainer &container) override;
    void onInputsReady() override;

private:
    void setState(UserProfileState state);
    void checkIsContact();
    void loadUserInfo();
    void loadBlockStatus();
    void loadCommonGroups();
    void findPrivateChatAndLoadCounts();
    void loadMediaCounts();
    void loadMuteStatusFromChat(const QString &chatId);
    void onUserStatus(const boost::json::object &frame);
    void onUserProfile(const boost::json::object &frame);
    void onContactsChanged();
    void startCall(CallType type);
    void selectChat(const ChatItem &chat);
    void closePanel();
    void setMuted(bool muted);
    void showBar(const QString &text, quint32 colour = 0, Scheduler::Duration shownFor = {});
    void showFailure(const QString &text);
    void showSuccess(const QString &text);
    // The private chat with this user, created or found by the server.
    void clearFor(QString chatId, bool forBoth);
    void sendCardTo(QString chatUuid, QString friendName);
    static QCoro::Task<> runCall(QPointer<UserProfileViewModel> self, CallType type);

    UserProfileInputs m_inputs;
    UserProfileState m_state;
    std::shared_ptr<ApiClient> m_client;
    std::shared_ptr<WebSocketService> m_socket;
    std::shared_ptr<ChatService> m_chats;
    std::shared_ptr<ChatListNotifier> m_chatList;
    std::shared_ptr<AuthService> m_auth;
    StateFeed<ContactListNotifier> m_contacts;
    StateFeed<OfficialIdsNotifier> m_official;
    std::optional<QString> m_statusHandler;
    std::optional<QString> m_profileHandler;
    std::unique_ptr<SingleTimer> m_commonGroupsTimer;
    std::unique_ptr<SingleTimer> m_countsTimer;
    bool m_opened = false;
};

} // namespace lanmere
