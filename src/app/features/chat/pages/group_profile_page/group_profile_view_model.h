#pragma once

#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

#include "core/services/api/chat.h"
#include "core/services/api/chat_media.h"
#include "core/services/api/chat_member.h"
#include "core/services/api/system_settings_notifier.h"
#include "core/state/fetched_value.h"
#include "core/state/paged_list_model.h"
#include "core/ui/view_model.h"
#include "core/utils/scheduler.h"
#include "features/chat/pages/group_profile_page/group_profile_rules.h"
#include "features/chat/pages/group_profile_page/join_requests/join_request_count.h"
#include "features/chat/providers/chat_list_notifier.h"

namespace lanmere {

class ApiClient;
class AppSnackBar;
class ChatService;

// One group's profile, routed ("/group/<id>/profile") or in the shell's right panel: the
// details (with the last chat they gave kept while they reload), the member list or the
// member search, the mute state of the chat list, the shared-media counts (loaded once) and
// the pending join requests; what shows follows the own role (group_profile::roleGate). The
// member administration (group_member_admin.cpp) and the leaving, joining and dissolving
// (group_profile_actions.cpp) wait for the server before they change anything; answers that
// come after the page closed are dropped.
class GroupProfileViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString groupId READ groupId WRITE setGroupId NOTIFY inputsChanged)
    Q_PROPERTY(QVariant name READ name WRITE setName NOTIFY inputsChanged)
    Q_PROPERTY(QVariant avatar READ avatar WRITE setAvatar NOTIFY inputsChanged)

    // The header: the name input (or "群组") and its avatar, never the loaded chat's.
    Q_PROPERTY(QString headerName READ headerName NOTIFY inputsChanged)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY inputsChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // "N 人在线"; empty at 0.
    Q_PROPERTY(QString onlineText READ onlineText NOTIFY changed)
    Q_PROPERTY(bool isOfficial READ isOfficial NOTIFY changed)
    Q_PROPERTY(bool isMuted READ isMuted NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    // "@" + the handle; empty without one.
    Q_PROPERTY(QString handle READ handle NOTIFY changed)
    Q_PROPERTY(int mediaCount READ mediaCount NOTIFY changed)
    Q_PROPERTY(int fileCount READ fileCount NOTIFY changed)
    Q_PROPERTY(int linkCount READ linkCount NOTIFY changed)
    Q_PROPERTY(int voiceCount READ voiceCount NOTIFY changed)
    Q_PROPERTY(bool qrRowShown READ qrRowShown NOTIFY changed)

    // The role gate.
    Q_PROPERTY(bool moreShown READ moreShown NOTIFY changed)
    Q_PROPERTY(bool moreDot READ moreDot NOTIFY changed)
    Q_PROPERTY(bool addMemberShown READ addMemberShown NOTIFY changed)
    Q_PROPERTY(bool joinRequestsShown READ joinRequestsShown NOTIFY changed)
    Q_PROPERTY(BottomAction bottomAction READ bottomAction NOTIFY changed)
    Q_PROPERTY(bool menuEdit READ menuEdit NOTIFY changed)
    Q_PROPERTY(bool menuLeave READ menuLeave NOTIFY changed)
    Q_PROPERTY(bool menuDissolve READ menuDissolve NOTIFY changed)
    // "（n）" beside the menu's "加入请求"; empty below 1.
    Q_PROPERTY(QString menuCountText READ menuCountText NOTIFY changed)
    Q_PROPERTY(lanmere::JoinRequestCount *pendingCount READ pendingCount CONSTANT)
    // "退出「name」？" and "解散「name」？" ("该群组" without a name).
    Q_PROPERTY(QString leaveTitle READ leaveTitle NOTIFY inputsChanged)
    Q_PROPERTY(QString dissolveTitle READ dissolveTitle NOTIFY inputsChanged)

    // The members: the full list, or the search result while the trimmed query is not empty.
    // Roles: userId, name, avatar, nicknameColor, emojiAvatar, online, roleTag, roleTagAdmin,
    // muted, muteText.
    Q_PROPERTY(QAbstractItemModel *members READ members CONSTANT)
    Q_PROPERTY(MemberState memberState READ memberState NOTIFY membersChanged)
    // The number of members shown; empty while loading or failed.
    Q_PROPERTY(QString memberCountText READ memberCountText NOTIFY membersChanged)
    Q_PROPERTY(bool memberSearchShown READ memberSearchShown NOTIFY searchChanged)
    // The field's text as typed.
    Q_PROPERTY(QString memberSearchText READ memberSearchText WRITE setMemberSearchText NOTIFY searchChanged)
    // The clear button: once the typing pause has passed a non-empty text.
    Q_PROPERTY(bool clearShown READ clearShown NOTIFY searchChanged)

    // The member the action sheets are about.
    Q_PROPERTY(QString sheetTitle READ sheetTitle NOTIFY sheetChanged)
    Q_PROPERTY(QString sheetSubtitle READ sheetSubtitle NOTIFY sheetChanged)
    // [{action, label, destructive}], in order.
    Q_PROPERTY(QVariantList sheetItems READ sheetItems NOTIFY sheetChanged)
    // "禁言 " + the member's name.
    Q_PROPERTY(QString muteSheetTitle READ muteSheetTitle NOTIFY sheetChanged)
    // [{minutes, label, destructive}], in order.
    Q_PROPERTY(QVariantList muteOptions READ muteOptions CONSTANT)

public:
    enum class BottomAction { Join, Leave, Dissolve, None };
    Q_ENUM(BottomAction)
    enum class MemberState { Loading, Failed, NoMatch, Empty, Rows };
    Q_ENUM(MemberState)
    enum class MemberAction { ViewProfile, MakeAdmin, RemoveAdmin, Mute, Unmute, Remove };
    Q_ENUM(MemberAction)

    static constexpr Scheduler::Duration kSearchPause{400};

    explicit GroupProfileViewModel(QObject *parent = nullptr);
    ~GroupProfileViewModel() override;

    QString groupId() const { return m_groupId; }
    void setGroupId(const QString &groupId);
    QVariant name() const;
    void setName(const QVariant &name);
    QVariant avatar() const;
    void setAvatar(const QVariant &avatar);

    QString headerName() const;
    QString avatarUrl() const { return m_avatar.value_or(QString()); }
    QString subtitle() const;
    QString onlineText() const;
    bool isOfficial() const;
    bool isMuted() const;
    QString description() const;
    QString handle() const;
    int mediaCount() const { return m_mediaCounts ? int(m_mediaCounts->media) : 0; }
    int fileCount() const { return m_mediaCounts ? int(m_mediaCounts->file) : 0; }
    int linkCount() const { return m_mediaCounts ? int(m_mediaCounts->link) : 0; }
    int voiceCount() const { return m_mediaCounts ? int(m_mediaCounts->voice) : 0; }
    bool qrRowShown() const;

    const group_profile::RoleGate &gate() const { return m_gate; }
    bool moreShown() const { return m_gate.moreButton; }
    bool moreDot() const { return m_gate.joinRequests && m_pendingCount.knownCount() > 0; }
    bool addMemberShown() const { return m_gate.addMemberRow; }
    bool joinRequestsShown() const { return m_gate.joinRequests; }
    BottomAction bottomAction() const { return BottomAction(int(m_gate.bottom)); }
    bool menuEdit() const { return m_gate.menuEdit; }
    bool menuLeave() const { return m_gate.menuLeave; }
    bool menuDissolve() const { return m_gate.menuDissolve; }
    QString menuCountText() const;
    JoinRequestCount *pendingCount() { return &m_pendingCount; }
    QString leaveTitle() const;
    QString dissolveTitle() const;

    QAbstractItemModel *members() { return &m_members; }
    MemberState memberState() const { return m_memberState; }
    QString memberCountText() const;
    bool memberSearchShown() const { return m_searchShown; }
    QString memberSearchText() const { return m_searchText; }
    void setMemberSearchText(const QString &text);
    bool clearShown() const { return !m_searchQuery.isEmpty(); }
    // The query the list follows (after the pause, untrimmed).
    QString memberSearchQuery() const { return m_searchQuery; }

    QString sheetTitle() const { return m_sheetMember ? m_sheetMember->displayName() : QString(); }
    QString sheetSubtitle() const;
    QVariantList sheetItems() const;
    QString muteSheetTitle() const;
    QVariantList muteOptions() const;

    // The chat the page goes by: the details' value, else the one cached.
    const std::optional<Chat> &chat() const { return m_chat; }

    Q_INVOKABLE void back();
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void searchMessages();
    Q_INVOKABLE void openAnnouncements();
    Q_INVOKABLE void copyHandle();
    Q_INVOKABLE void showMediaList(const QString &title, const QString &type);
    Q_INVOKABLE void showGroupQrCode();
    Q_INVOKABLE void toggleMemberSearch();
    Q_INVOKABLE void clearMemberSearch();
    // A member row's tap: the administration (menuRequested-like `memberSheetRequested`) or
    // the member's profile.
    Q_INVOKABLE void tapMember(const QString &userId);
    // The more button: fetches the pending count again; false when no item applies.
    Q_INVOKABLE bool openMoreMenu();
    Q_INVOKABLE void editGroup();
    Q_INVOKABLE void showJoinRequests();
    // The add-member sheet's after-add action.
    Q_INVOKABLE void membersAdded();
    Q_INVOKABLE void joinGroup();
    Q_INVOKABLE void leaveGroup();
    Q_INVOKABLE void dissolveGroup();

    // The member action sheet's item (the duration sheet opens from the view for Mute).
    Q_INVOKABLE void chooseMemberAction(int action);
    Q_INVOKABLE void muteMember(int minutes);

Q_SIGNALS:
    void inputsChanged();
    void changed();
    void membersChanged();
    void searchChanged();
    void sheetChanged();
    // Opens the member action sheet for the member now in sheetTitle.
    void memberSheetRequested();

protected:
    void attach(ProviderContainer &container) override;
    void onInputsReady() override;

private:
    using MemberList = PagedListModel<ChatMember>;
    using MembersValue = FetchedValue<QList<ChatMember>>;

    void onDetailsChanged();
    void updateGate();
    void followMembers();
    void onMembersChanged();
    void loadMediaCounts();
    void applySearchQuery(const QString &query);
    void openProfile(const ChatMember &member);
    std::optional<ChatMember> memberById(const QString &userId) const;
    Timestamp now() const;
    void goHome();
    AppSnackBar &bars() const;
    void showFailure(const QString &text);
    void showSuccess(const QString &text);
    void reloadMembers();
    void reloadDetails();

    // group_member_admin.cpp
    void setMemberRole(const ChatMember &member, int roleValue);
    void unmuteMember(const ChatMember &member);
    void removeMember(const ChatMember &member);

    QString m_groupId;
    std::optional<QString> m_name;
    std::optional<QString> m_avatar;
    bool m_opened = false;

    std::shared_ptr<ApiClient> m_client;
    std::shared_ptr<ChatService> m_chats;
    StateFeed<FetchedValue<std::optional<Chat>>> m_details;
    StateFeed<MembersValue> m_memberList;
    std::unique_ptr<StateFeed<MembersValue>> m_memberSearch;
    StateFeed<ChatListNotifier> m_chatList;
    StateFeed<OfficialIdsNotifier> m_official;

    std::optional<Chat> m_cachedChat;
    std::optional<Chat> m_chat;
    group_profile::RoleGate m_gate;
    std::optional<ChatMediaCounts> m_mediaCounts;
    JoinRequestCount m_pendingCount;

    MemberList m_members;
    MemberState m_memberState = MemberState::Loading;
    // The search query the rows belong to ("" for the full list); none before any landed.
    std::optional<QString> m_rowsQuery;
    bool m_searchShown = false;
    QString m_searchText;
    QString m_searchQuery;
    std::unique_ptr<SingleTimer> m_searchPause;

    std::optional<ChatMember> m_sheetMember;
    bool m_countWithDetails = false;
};

} // namespace lanmere
