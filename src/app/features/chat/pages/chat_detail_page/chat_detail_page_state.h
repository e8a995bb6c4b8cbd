#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <memory>
#include <optional>

#include "core/platform/app_lifecycle.h"
#include "core/services/api/auth_service.h"
#include "core/services/api/chat_type.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "core/utils/scheduler.h"
#include "features/chat/pages/chat_detail_page/chat_announcement_strip.h"
#include "features/chat/pages/chat_detail_page/chat_attachments.h"
#include "features/chat/pages/chat_detail_page/chat_call_start.h"
#include "features/chat/pages/chat_detail_page/chat_composer.h"
#include "features/chat/pages/chat_detail_page/chat_detail_hooks.h"
#include "features/chat/pages/chat_detail_page/chat_header.h"
#include "features/chat/pages/chat_detail_page/chat_header_actions.h"
#include "features/chat/pages/chat_detail_page/chat_forward.h"
#include "features/chat/pages/chat_detail_page/chat_input_area.h"
#include "features/chat/pages/chat_detail_page/chat_location_send.h"
#include "features/chat/pages/chat_detail_page/chat_meeting.h"
#include "features/chat/pages/chat_detail_page/chat_message_actions.h"
#include "features/chat/pages/chat_detail_page/chat_message_menu.h"
#include "features/chat/pages/chat_detail_page/chat_pinned_strip.h"
#include "features/chat/pages/chat_detail_page/chat_selection.h"
#include "features/chat/pages/chat_detail_page/chat_timeline.h"
#include "features/chat/pages/chat_detail_page/chat_top_toasts.h"
#include "features/chat/pages/chat_detail_page/chat_typing_users.h"
#include "features/chat/pages/chat_detail_page/chat_voice_record.h"
#include "features/chat/pages/chat_detail_page/chat_wallet_sends.h"
#include "features/chat/providers/message_list_notifier.h"

namespace lanmere {

class AppRouter;
class PasteKeyWatch;
class WebSocketService;
struct StackChange;

// The open conversation's page object, one per page instance (another chat or account gets
// a new one). It holds the page's inputs, marks the chat open, follows the chat's socket
// frames, the pinned and announcement strips and the typists, refreshes on resume and cleans
// up on leaving. The conversation's other parts attach their own objects to it and plug in
// through hooks().
//
// Lifecycle: set-up once its inputs are set (attach); the first loads after the page's first
// frame (firstFrameShown()); the exit clean-up on the back button or a pop of its route; the
// tear-down when it is destroyed (or dispose()).
class ChatDetailPageState : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // Inputs, set before the component completes.
    Q_PROPERTY(QString chatId READ chatId WRITE setChatId NOTIFY inputsChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY inputsChanged)
    Q_PROPERTY(QVariant avatar READ avatarValue WRITE setAvatar NOTIFY inputsChanged)
    // A ChatType position (0..2) or its name ("private", "group", "channel"); else private.
    Q_PROPERTY(QVariant chatType READ chatTypeValue WRITE setChatType NOTIFY inputsChanged)
    Q_PROPERTY(QVariant action READ actionValue WRITE setAction NOTIFY inputsChanged)

    Q_PROPERTY(bool isPrivate READ isPrivate NOTIFY inputsChanged)
    Q_PROPERTY(lanmere::ChatTypingUsers *typing READ typing NOTIFY partsChanged)
    Q_PROPERTY(lanmere::ChatPinnedStrip *pinned READ pinned NOTIFY partsChanged)
    Q_PROPERTY(lanmere::ChatAnnouncementStrip *announcement READ announcement NOTIFY partsChanged)
    Q_PROPERTY(lanmere::ChatTimeline *timeline READ timeline NOTIFY partsChanged)
    Q_PROPERTY(lanmere::ChatComposer *composer READ composer NOTIFY partsChanged)
    Q_PROPERTY(lanmere::ChatInputArea *inputArea READ inputArea NOTIFY partsChanged)
    Q_PROPERTY(lanmere::ChatMeeting *meeting READ meeting NOTIFY partsChanged)
    // The top bar, its actions and the toasts under it.
    Q_PROPERTY(lanmere::ChatHeader *header READ header NOTIFY partsChanged)
    Q_PROPERTY(lanmere::ChatHeaderActions *headerActions READ headerActions NOTIFY partsChanged)
    Q_PROPERTY(lanmere::ChatCallStart *calls READ calls NOTIFY partsChanged)
    Q_PROPERTY(lanmere::ChatTopToasts *topToasts READ topToasts NOTIFY partsChanged)
    // The message menu, its actions, the forward sheet and the selection mode.
    Q_PROPERTY(lanmere::ChatMessageMenu *messageMenu READ messageMenu NOTIFY partsChanged)
    Q_PROPERTY(lanmere::ChatMessageActions *messageActions READ messageActions NOTIFY partsChanged)
    Q_PROPERTY(lanmere::ChatForward *forward READ forward NOTIFY partsChanged)
    Q_PROPERTY(lanmere::ChatSelection *selection READ selection NOTIFY partsChanged)
    // The attachment sheet and its sends, and the voice recording bar.
    Q_PROPERTY(lanmere::ChatAttachments *attachments READ attachments NOTIFY partsChanged)
    Q_PROPERTY(lanmere::ChatVoiceRecord *voiceRecord READ voiceRecord NOTIFY partsChanged)
public:
    static constexpr Scheduler::Duration kActionDelay{500};
    static constexpr int kHandlerCount = 11;

    explicit ChatDetailPageState(QObject *parent = nullptr);
    ~ChatDetailPageState() override;

    const QString &chatId() const { return m_chatId; }
    void setChatId(const QString &chatId);
    const QString &name() const { return m_name; }
    void setName(const QString &name);
    const std::optional<QString> &avatar() const { return m_avatar; }
    QVariant avatarValue() const;
    void setAvatar(const QVariant &avatar);
    ChatType chatType() const { return m_chatType; }
    QVariant chatTypeValue() const { return int(m_chatType); }
    void setChatType(const QVariant &type);
    const std::optional<QString> &action() const { return m_action; }
    QVariant actionValue() const;
    void setAction(const QVariant &action);
    bool isPrivate() const { return m_chatType == ChatType::Private; }

    bool isMounted() const { return m_mounted; }
    bool isAwaitingFirstFrame() const { return m_mounted && !m_firstFrameDone; }
    bool hasCleanedUp() const { return m_hasCleanedUp; }
    ChatTypingUsers *typing() const { return m_typing; }
    ChatPinnedStrip *pinned() const { return m_pinned; }
    ChatAnnouncementStrip *announcement() const { return m_announcement; }
    ChatTimeline *timeline() const { return m_timeline; }
    ChatComposer *composer() const { return m_composer; }
    ChatInputArea *inputArea() const { return m_inputArea; }
    ChatMeeting *meeting() const { return m_meeting; }
    ChatHeader *header() const { return m_header; }
    ChatHeaderActions *headerActions() const { return m_headerActions; }
    ChatCallStart *calls() const { return m_calls; }
    ChatTopToasts *topToasts() const { return m_topToasts; }
    ChatMessageMenu *messageMenu() const { return m_messageMenu; }
    ChatMessageActions *messageActions() const { return m_messageActions; }
    ChatForward *forward() const { return m_forward; }
    ChatSelection *selection() const { return m_selection; }
    ChatAttachments *attachments() const { return m_attachments; }
    ChatLocationSend *locationSend() const { return m_locationSend; }
    ChatWalletSends *walletSends() const { return m_walletSends; }
    ChatVoiceRecord *voiceRecord() const { return m_voiceRecord; }
    // The socket service from the first frame until the tear-down; none outside that time.
    std::shared_ptr<WebSocketService> webSocketService() const { return m_webSocketService; }
    // The signed-in user's uuid; empty when nobody is signed in.
    QString ownUuid() const;
    // The chat's row in the chat list, if it has one.
    std::optional<ChatItem> _findCurrentChatItem() const;
    // A private chat's peer among the contacts (by the details, the row, then the chat id).
    std::optional<ContactItem> _findPrivateContact() const;
    ChatDetailHooks &hooks() { return m_hooks; }
    // Set by the camera capture while it runs and until 3 s after it ends.
    void setCapturingFromCamera(bool capturing) { m_isCapturingFromCamera = capturing; }
    bool isCapturingFromCamera() const { return m_isCapturingFromCamera; }
    // The socket handler ids registered now, in registration order.
    QStringList handlerIds() const;

    // The back button: the exit clean-up, then this page's route leaves (once).
    void handleBackButton() { close(); }
    // The pinned strip's tap: to the pinned message.
    Q_INVOKABLE void openPinnedMessage();
    // A tap on the message area.
    Q_INVOKABLE void dismissKeyboardAndEmoji();
    void cleanupOnExit();
    void didChangeAppLifecycleState(AppLifecycle::State state);
    // The tear-down; the destructor runs it when nobody did.
    void dispose();

Q_SIGNALS:
    void inputsChanged();
    void partsChanged();

protected:
    void attach(ProviderContainer &container) override;
    // The first-frame steps; nothing once unmounted.
    void onFirstFrameShown() override;
    void onClosing() override { cleanupOnExit(); }

private:
    // Set-up and first frame (chat_detail_page_state.cpp).
    void initState();
    void markOpenAndLoad();
    void scheduleAction();
    void onSessionChanged();
    void onRouterChanged(const StackChange &change);
    void onPaste();
    void attachComposer();
    void attachHeader(); // chat_detail_page_header.cpp
    void attachMessageActions(); // chat_detail_page_messages.cpp
    void attachAttachments(); // chat_detail_page_attachments.cpp
    std::shared_ptr<MessageListNotifier> messageList() const;
    // Socket (chat_detail_page_socket.cpp).
    void setupTypingListener();
    void removeSocketHandlers();
    void onReconnected();

    QString m_chatId;
    QString m_name;
    std::optional<QString> m_avatar;
    ChatType m_chatType = ChatType::Private;
    std::optional<QString> m_action;

    bool m_mounted = false;
    bool m_firstFrameDone = false;
    bool m_hasCleanedUp = false;
    bool m_isCapturingFromCamera = false;
    bool m_disposed = false;
    QString m_lastUuid;

    ChatDetailHooks m_hooks;
    StateFeed<AuthService> m_session;
    std::shared_ptr<AppRouter> m_router;
    std::shared_ptr<WebSocketService> m_webSocketService;
    std::array<std::optional<QString>, kHandlerCount> m_handlerIds;
    ChatTypingUsers *m_typing = nullptr;
    ChatPinnedStrip *m_pinned = nullptr;
    ChatAnnouncementStrip *m_announcement = nullptr;
    ChatTimeline *m_timeline = nullptr;
    ChatComposer *m_composer = nullptr;
    ChatInputArea *m_inputArea = nullptr;
    ChatMeeting *m_meeting = nullptr;
    ChatHeader *m_header = nullptr;
    ChatHeaderActions *m_headerActions = nullptr;
    ChatCallStart *m_calls = nullptr;
    ChatTopToasts *m_topToasts = nullptr;
    ChatMessageMenu *m_messageMenu = nullptr;
    ChatMessageActions *m_messageActions = nullptr;
    ChatForward *m_forward = nullptr;
    ChatSelection *m_selection = nullptr;
    ChatAttachments *m_attachments = nullptr;
    ChatLocationSend *m_locationSend = nullptr;
    ChatWalletSends *m_walletSends = nullptr;
    ChatVoiceRecord *m_voiceRecord = nullptr;
    std::unique_ptr<PasteKeyWatch> m_pasteWatch;
    std::unique_ptr<SingleTimer> m_actionTimer;
    std::unique_ptr<SingleTimer> m_accountRepeat;
    QMetaObject::Connection m_lifecycle;
    QMetaObject::Connection m_routerConnection;
};

} // namespace lanmere
