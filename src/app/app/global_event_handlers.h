#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include <boost/json/fwd.hpp>

namespace lanmere {

class ProviderContainer;
class WebSocketService;

// The socket events that concern the whole application rather than one screen: forced
// sign-out, friend requests, system announcements, meeting invitations and join requests, the
// end and renaming of the user's meeting, and changes of the discover entries. Each set-up
// registers its handlers once (running it again adds nothing); they stay registered, whatever
// the session, until dispose(). Dialogs go over whatever screen is open and are dropped while
// no root view shows them. The same invitation or join request is shown at most once per run.
class GlobalEventHandlers final : public QObject
{
    Q_OBJECT
public:
    // The chat open in the conversation screen, nothing when none.
    using ActiveChatId = std::function<std::optional<QString>()>;

    static const QString kFallbackSystemName; // "Lanmere"

    // The container must outlive the handlers' registrations (dispose() ends them).
    GlobalEventHandlers(ProviderContainer &container, ActiveChatId activeChatId);
    ~GlobalEventHandlers() override;

    void setupDiscoverSync();
    // Also loads the friend requests at once when signed in.
    void setupFriendRequestHandler();
    void setupAnnouncementHandler();
    void setupMeetingInviteHandler();
    void setupMeetingJoinRequestHandler();
    void setupMeetingStateHandlers();
    void setupForceLogoutHandler();

    // Unregisters every handler; a later set-up registers again.
    void dispose();

    // A dialog only the button "我知道了" closes.
    QCoro::Task<> showAnnouncementDialog(QString title, QString content);

private:
    // In the order dispose() removes them.
    enum Event {
        DiscoverItemsUpdated,
        SystemAnnouncement,
        MeetingInvite,
        MeetingJoinRequest,
        MeetingEnded,
        MeetingTitleUpdated,
        ForceLogout,
        FriendRequest,
        Reconnected,
        EventCount
    };

    using Handler = void (GlobalEventHandlers::*)(const boost::json::object &frame);
    void registerOnce(Event event, Handler handler);

    void onDiscoverItemsUpdated(const boost::json::object &frame);
    void onFriendRequest(const boost::json::object &frame);
    void onAnnouncement(const boost::json::object &frame);
    void onMeetingInvite(const boost::json::object &frame);
    void onMeetingJoinRequest(const boost::json::object &frame);
    void onMeetingEnded(const boost::json::object &frame);
    void onMeetingTitleUpdated(const boost::json::object &frame);
    void onForceLogout(const boost::json::object &frame);

    // Whether the frame names a meeting outside the open chat; such frames are not recorded.
    bool concernsAnotherChat(const QString &meetingId, const QString &chatId) const;
    QString systemName() const;
    void loadFriendRequests();

    QCoro::Task<> inviteDialog(QString meetingId, QString text);
    QCoro::Task<> joinRequestDialog(QString meetingId, QString requesterId, QString text);
    QCoro::Task<> forceLogout(boost::json::object frame);

    ProviderContainer &m_container;
    ActiveChatId m_activeChatId;
    std::shared_ptr<WebSocketService> m_socket;
    std::array<std::optional<QString>, EventCount> m_handlerIds;
    QSet<QString> m_seenInviteKeys;
    QSet<QString> m_seenJoinRequestKeys;
};

} // namespace lanmere
