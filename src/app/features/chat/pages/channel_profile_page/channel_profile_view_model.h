#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

#include "core/services/api/chat.h"
#include "core/services/api/chat_media.h"
#include "core/services/api/system_settings_notifier.h"
#include "core/state/fetched_value.h"
#include "core/ui/view_model.h"
#include "features/chat/pages/channel_profile_page/channel_profile_rules.h"
#include "features/chat/pages/group_profile_page/join_requests/join_request_count.h"
#include "features/chat/providers/chat_list_notifier.h"

namespace lanmere {

class ApiClient;
class AppSnackBar;
class ChatService;
class ReportService;

// One channel's profile, routed ("/channel/<id>/profile") or in the shell's right panel: the
// details (the last chat they gave kept while they reload), the mute state of the chat list,
// the shared-media counts (loaded once) and the pending subscription requests; what shows
// follows the own role (channel_profile::roleGate). Subscribing, leaving, disbanding and
// reporting (channel_profile_actions.cpp) wait for the server; answers that come after the
// page closed are dropped.
class ChannelProfileViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY inputsChanged)
    Q_PROPERTY(QVariant name READ name WRITE setName NOTIFY inputsChanged)
    Q_PROPERTY(QVariant avatar READ avatar WRITE setAvatar NOTIFY inputsChanged)

    // The header: the name input (or "频道") and its avatar, never the loaded chat's.
    Q_PROPERTY(QString headerName READ headerName NOTIFY inputsChanged)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY inputsChanged)
    // The subscriber count, "加载中..." or "频道".
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString subscriberCountText READ subscriberCountText NOTIFY changed)
    Q_PROPERTY(bool isOfficial READ isOfficial NOTIFY changed)
    Q_PROPERTY(bool isMuted READ isMuted NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    // "@" + the handle; empty without one.
    Q_PROPERTY(QString handle READ handle NOTIFY changed)
    Q_PROPERTY(int mediaCount READ mediaCount NOTIFY changed)
    Q_PROPERTY(int fileCount READ fileCount NOTIFY changed)
    Q_PROPERTY(int linkCount READ linkCount NOTIFY changed)
    Q_PROPERTY(int voiceCount READ voiceCount NOTIFY changed)
    // "分享频道" has something to copy.
    Q_PROPERTY(bool canShare READ canShare NOTIFY changed)

    // The role gate.
    Q_PROPERTY(bool moreShown READ moreShown NOTIFY changed)
    Q_PROPERTY(bool moreDot READ moreDot NOTIFY changed)
    Q_PROPERTY(bool adminSectionShown READ adminSectionShown NOTIFY changed)
    Q_PROPERTY(bool joinRequestsShown READ joinRequestsShown NOTIFY changed)
    Q_PROPERTY(bool subscribeShown READ subscribeShown NOTIFY changed)
    Q_PROPERTY(bool menuLeave READ menuLeave NOTIFY changed)
    Q_PROPERTY(bool menuDisband READ menuDisband NOTIFY changed)
    // "（n）" beside the menu's "订阅请求"; empty below 1.
    Q_PROPERTY(QString menuCountText READ menuCountText NOTIFY changed)
    Q_PROPERTY(lanmere::JoinRequestCount *pendingCount READ pendingCount CONSTANT)
    // "取消订阅「name」？" and "解散「name」？" ("该频道" without a name).
    Q_PROPERTY(QString leaveTitle READ leaveTitle NOTIFY inputsChanged)
    Q_PROPERTY(QString disbandTitle READ disbandTitle NOTIFY inputsChanged)
    Q_PROPERTY(QStringList reportReasons READ reportReasons CONSTANT)

public:
    explicit ChannelProfileViewModel(QObject *parent = nullptr);
    ~ChannelProfileViewModel() override;

    QString channelId() const { return m_channelId; }
    void setChannelId(const QString &channelId);
    QVariant name() const;
    void setName(const QVariant &name);
    QVariant avatar() const;
    void setAvatar(const QVariant &avatar);

    QString headerName() const;
    QString avatarUrl() const { return m_avatar.value_or(QString()); }
    QString subtitle() const;
    QString subscriberCountText() const;
    bool isOfficial() const;
    bool isMuted() const;
    QString description() const;
    QString handle() const;
    int mediaCount() const { return m_mediaCounts ? int(m_mediaCounts->media) : 0; }
    int fileCount() const { return m_mediaCounts ? int(m_mediaCounts->file) : 0; }
    int linkCount() const { return m_mediaCounts ? int(m_mediaCounts->link) : 0; }
    int voiceCount() const { return m_mediaCounts ? int(m_mediaCounts->voice) : 0; }
    bool canShare() const;

    const channel_profile::RoleGate &gate() const { return m_gate; }
    bool moreShown() const { return m_gate.moreButton; }
    bool moreDot() const { return m_gate.joinRequests && m_pendingCount.knownCount() > 0; }
    bool adminSectionShown() const { return m_gate.adminSection; }
    bool joinRequestsShown() const { return m_gate.joinRequests; }
    bool subscribeShown() const { return m_gate.subscribeSection; }
    bool menuLeave() const { return m_gate.menuLeave; }
    bool menuDisband() const { return m_gate.menuDisband; }
    QString menuCountText() const;
    JoinRequestCount *pendingCount() { return &m_pendingCount; }
    QString leaveTitle() const;
    QString disbandTitle() const;
    static QStringList reportReasons() { return channel_profile::reportReasons(); }

    // The prefix of short channel links; the deployment's setting unless a test sets another.
    void setLinkPrefix(const QString &prefix)
    {
        m_linkPrefix = prefix;
        Q_EMIT changed();
    }

    Q_INVOKABLE void back();
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void searchMessages();
    Q_INVOKABLE void copyHandle();
    Q_INVOKABLE void showMediaList(const QString &title, const QString &type);
    Q_INVOKABLE void showSubscribers();
    Q_INVOKABLE void showJoinRequests();
    // The more button: fetches the pending count again; false when no item applies.
    Q_INVOKABLE bool openMoreMenu();
    Q_INVOKABLE void share();
    // A reason of the report sheet, by its label.
    Q_INVOKABLE void report(const QString &reason);
    Q_INVOKABLE void subscribe();
    Q_INVOKABLE void leave();
    Q_INVOKABLE void disband();

Q_SIGNALS:
    void inputsChanged();
    void changed();

protected:
    void attach(ProviderContainer &container) override;
    void onInputsReady() override;

private:
    using DetailsValue = FetchedValue<std::optional<Chat>>;

    void onDetailsChanged();
    channel_profile::Details detailsState() const;
    void loadMediaCounts();
    void reloadDetails();
    AppSnackBar &bars() const;

    QString m_channelId;
    std::optional<QString> m_name;
    std::optional<QString> m_avatar;
    bool m_opened = false;
    QString m_linkPrefix;

    std::shared_ptr<ApiClient> m_client;
    std::shared_ptr<ChatService> m_chats;
    std::shared_ptr<ReportService> m_reports;
    StateFeed<DetailsValue> m_details;
    StateFeed<ChatListNotifier> m_chatList;
    StateFeed<OfficialIdsNotifier> m_official;

    // The details' chat, kept while they reload (after subscribing or reviewing requests).
    std::optional<Chat> m_chat;
    bool m_answered = false;
    channel_profile::RoleGate m_gate;
    std::optional<ChatMediaCounts> m_mediaCounts;
    JoinRequestCount m_pendingCount;
    bool m_countWithDetails = false;
};

} // namespace lanmere
