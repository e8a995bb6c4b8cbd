/*
 * Runs one open conversation from set-up to tear-down. attach() leads to initState(), which builds
 * the parts, joins them through m_hooks and sets m_mounted last; onFirstFrameShown() then
 * registers the socket handlers, marks the chat open and starts the loads. Later events, such as a
 * resume, an account change, a paste or a pop of the route, are checked against m_mounted before
 * they touch the parts. Leaving goes through cleanupOnExit(), while dispose() stops timers,
 * handlers and parts and also covers pages that go away without a pop.
 */
#include "features/chat/pages/chat_detail_page/chat_detail_page_state.h"

#include "core/platform/platform.h"
#include "core/router/app_router.h"
#include "core/services/api/auth_service.h"
#include "core/services/api/chat_service_provider.h"
#include "core/services/api/websocket_service.h"
#include "core/services/api/websocket_service_provider.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/pages/chat_detail_page/active_chat_mark.h"
#include "features/chat/pages/chat_detail_page/chat_announcement_strip.h"
#include "features/chat/pages/chat_detail_page/chat_pinned_strip.h"
#include "features/chat/pages/chat_detail_page/chat_typing_users.h"
#include "features/chat/pages/chat_detail_page/paste_key_watch.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/chat/providers/message_list_provider.h"
#include "features/contacts/providers/contact_provider.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

namespace {

const QString kChatDetailRoute = QStringLiteral("chatDetail");

// An invalid or null value becomes nullopt, while an empty string still counts as a value. Other
// types go through toString(), so the number 5 becomes "5".
std::optional<QString> optionalText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

// Anything not recognised falls back to Private, so bad input never yields a value outside the
// enum.
ChatType chatTypeOf(const QVariant &value)
{
    // Text is matched by exact name only: the string "2" gives Private, while the number 2 gives
    // Channel.
    if (value.typeId() == QMetaType::QString) {
        const QString name = value.toString();
        if (name == QLatin1String("group"))
            return ChatType::Group;
        if (name == QLatin1String("channel"))
            return ChatType::Channel;
        return ChatType::Private;
    }
    bool ok = false;
    const int position = value.toInt(&ok);
    // The range is tested before the cast: 1 gives Group, 3 falls through to Private. An
    // unconvertible value leaves ok false.
    if (ok && position >= int(ChatType::Private) && position <= int(ChatType::Channel))
        return ChatType(position);
    return ChatType::Private;
}

} // namespace

ChatDetailPageState::ChatDetailPageState(QObject *parent) : ViewModel(parent) {}

// Tears down while the members are still intact; after an earlier dispose() this returns at once.
ChatDetailPageState::~ChatDetailPageState()
{
    dispose();
}

// A change after set-up updates only the property and its signal: the parts were built with the
// old id, and initState() does not run twice.
void ChatDetailPageState::setChatId(const QString &chatId)
{
    if (chatId == m_chatId)
        return;
    m_chatId = chatId;
    Q_EMIT inputsChanged();
}

void ChatDetailPageState::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    Q_EMIT inputsChanged();
}

QVariant ChatDetailPageState::avatarValue() const
{
    return m_avatar ? QVariant(*m_avatar) : QVariant();
}

void ChatDetailPageState::setAvatar(const QVariant &avatar)
{
    m_avatar = optionalText(avatar);
    Q_EMIT inputsChanged();
}

void ChatDetailPageState::setChatType(const QVariant &type)
{
    m_chatType = chatTypeOf(type);
    Q_EMIT inputsChanged();
}

QVariant ChatDetailPageState::actionValue() const
{
    return m_action ? QVariant(*m_action) : QVariant();
}

void ChatDetailPageState::setAction(const QVariant &action)
{
    m_action = optionalText(action);
    Q_EMIT inputsChanged();
}

void ChatDetailPageState::attach(ProviderContainer &)
{
    initState();
}

// The order of the steps matters, since each part is handed those built before it: the header
// takes m_typing, the message actions take the composer and the pinned strip, and the attachments
// take the header and the timeline.
void ChatDetailPageState::initState()
{
    ProviderContainer *container = this->container();
    // A page without a chat (a pane between two selections) stays inert.
    if (!container || m_mounted || m_disposed || m_chatId.isEmpty())
        return;
    Scheduler &scheduler = container->scheduler();
    const std::shared_ptr<ChatService> chatService = container->read(chatServiceProvider);
    m_typing = new ChatTypingUsers(scheduler, this);
    m_pinned = new ChatPinnedStrip(m_chatId, chatService, container->read(appSnackBarProvider), this);
    m_announcement = new ChatAnnouncementStrip(m_chatId, isPrivate(), chatService, this);
    m_actionTimer = std::make_unique<SingleTimer>(scheduler);
    m_accountRepeat = std::make_unique<SingleTimer>(scheduler);
    m_timeline = new ChatTimeline(*container, m_chatId, m_chatType, this);
    attachComposer();
    m_meeting = new ChatMeeting(*container, {m_chatId, m_chatType, [this] { return m_name; }, [this] { return m_mounted; }},
                                this);
    m_meeting->attachHooks(m_hooks);
    attachHeader();
    attachMessageActions();
    attachAttachments();

    m_lifecycle = connect(&Platform::appLifecycle(), &AppLifecycle::stateChanged, this,
                          [this](AppLifecycle::State state) { didChangeAppLifecycleState(state); });
    m_pasteWatch = std::make_unique<PasteKeyWatch>([this] { onPaste(); });
    m_session.follow(*container, authServiceProvider, this, [this] { onSessionChanged(); });
    // Read after follow(), because ownUuid() goes through m_session. It is the baseline
    // onSessionChanged() compares with.
    m_lastUuid = ownUuid();
    // An embedded page has no route of its own to watch; its exit is handled in dispose().
    if (!embedded()) {
        m_router = container->read(appRouterProvider);
        // This chat's route, wherever it lies; none leaves the back button without a page to pop.
        std::optional<quint64> entry;
        const QList<PageEntry> &pages = m_router->pages();
        // Searches from the end of the list and stops at the first match. With this chat at
        // entries 4 and 9, in that order, the page takes 9.
        for (auto page = pages.crbegin(); page != pages.crend() && !entry; ++page) {
            if (page->route.name == kChatDetailRoute && page->route.inputs.value(QStringLiteral("chatId")) == m_chatId)
                entry = page->id;
        }
        setRouteEntry(entry);
        m_routerConnection = connect(m_router.get(), &AppRouter::stackChanged, this,
                                     [this](const StackChange &change) { onRouterChanged(change); });
    }
    // Set only when every part exists, so other methods can take it as proof that the part
    // pointers are set. The signal follows, so its listeners see the finished page.
    m_mounted = true;
    Q_EMIT partsChanged();
}

void ChatDetailPageState::attachComposer()
{
    ProviderContainer &container = *this->container();
    m_composer = new ChatComposer(*this, container, this);
    // The contact is looked up at each call, so contacts or details that arrive after set-up are
    // taken into account.
    m_inputArea = new ChatInputArea(container,
                                    {m_chatId, m_chatType, [this] { return m_mounted; },
                                     [this] { return _findPrivateContact().has_value(); }},
                                    this);
    m_hooks.inputHasFocus = [this] { return m_composer->focus()->hasFocus(); };
    m_hooks.handlePasteImage = [this] { startDetached(m_composer->_handlePasteImage()); };
    m_hooks.stopTyping = [this] { m_composer->_stopTyping(); };
    m_hooks.dismissKeyboardAndEmoji = [this] { m_composer->dismissKeyboardAndEmoji(); };
}

std::optional<ChatItem> ChatDetailPageState::_findCurrentChatItem() const
{
    if (!container())
        return std::nullopt;
    return findCurrentChatItem(container()->read(chatListProvider)->state().allChats(), m_chatId);
}

// Gives nullopt for groups and channels without reading any provider.
std::optional<ContactItem> ChatDetailPageState::_findPrivateContact() const
{
    ProviderContainer *container = this->container();
    if (!container || !isPrivate())
        return std::nullopt;
    const std::shared_ptr<FetchedValue<std::optional<Chat>>> details = container->read(chatDetailProvider(m_chatId));
    std::optional<Chat> chat;
    // With no fetched details yet, chat stays empty and the lookup has only the list row and the
    // chat id to go by.
    if (details->state())
        chat = *details->state();
    return findPrivateContact(m_chatType, chat, _findCurrentChatItem(), m_chatId,
                              container->read(contactListProvider)->state());
}

void ChatDetailPageState::onFirstFrameShown()
{
    if (!m_mounted)
        return;
    m_firstFrameDone = true;
    // Comes before markOpenAndLoad(), which subscribes the chat through the m_webSocketService set
    // here.
    setupTypingListener();
    markOpenAndLoad();
    m_pinned->loadPinnedMessage();
    m_announcement->loadLatestAnnouncement();
    if (m_chatType == ChatType::Group && m_hooks.loadActiveMeeting)
        m_hooks.loadActiveMeeting();
    scheduleAction();
}

// Runs after the first frame and again when the account changes, so every step must bear
// repeating.
void ChatDetailPageState::markOpenAndLoad()
{
    ProviderContainer &container = *this->container();
    const std::shared_ptr<ChatListNotifier> chatList = container.read(chatListProvider);
    chatList->activeChatId = m_chatId;
    // The id alone cannot tell two pages of the same chat apart; this mark can, and dispose()
    // checks it before clearing the id.
    container.read(activeChatMarkProvider)->mark(this);
    if (m_webSocketService)
        m_webSocketService->subscribeChats({m_chatId});
    startDetached(container.read(contactListProvider)->initialize());
    startDetached(messageList()->initialize());
    chatList->markAsRead(m_chatId);
}

// Only "call" and "video" start something. An unset action compares unequal to both, so no timer
// starts.
void ChatDetailPageState::scheduleAction()
{
    std::optional<CallType> kind;
    if (m_action == QLatin1String("call"))
        kind = CallType::Voice;
    else if (m_action == QLatin1String("video"))
        kind = CallType::Video;
    if (!kind)
        return;
    // The page and the hook are tested when the timer fires, as either may be gone by then.
    m_actionTimer->start(kActionDelay, [this, call = *kind] {
        if (m_mounted && m_hooks.startCall)
            m_hooks.startCall(call);
    });
}

void ChatDetailPageState::onSessionChanged()
{
    const QString uuid = ownUuid();
    // The new uuid is stored even when the method returns below. A direct change from A to B
    // repeats the loads; A, signed out, then B does not, since each of those steps has an empty
    // side.
    const QString previous = std::exchange(m_lastUuid, uuid);
    if (previous.isEmpty() || uuid.isEmpty() || previous == uuid || !m_mounted)
        return;
    // After the frame the new account's state is built in.
    m_accountRepeat->start(Scheduler::Duration::zero(), [this] {
        if (m_mounted)
            markOpenAndLoad();
    });
}

QString ChatDetailPageState::ownUuid() const
{
    const std::shared_ptr<AuthService> session = m_session.get();
    if (!session || !session->state().user)
        return {};
    return session->state().user->uuid;
}

std::shared_ptr<MessageListNotifier> ChatDetailPageState::messageList() const
{
    return container()->read(messageListProvider(m_chatId));
}

// Acts on a resume only. While the camera flag is set the reloads are skipped, but the chat
// details are still invalidated.
void ChatDetailPageState::didChangeAppLifecycleState(AppLifecycle::State state)
{
    if (state != AppLifecycle::State::Resumed || !m_mounted)
        return;
    if (!m_isCapturingFromCamera) {
        const std::shared_ptr<MessageListNotifier> list = messageList();
        // Switched off first, so that the next call is a real change even if the list was active
        // already.
        list->setActive(false);
        list->setActive(true);
        startDetached(list->loadMessages());
        m_pinned->loadPinnedMessage();
        if (m_chatType == ChatType::Group && m_hooks.loadActiveMeeting)
            m_hooks.loadActiveMeeting();
    }
    container()->invalidate(chatDetailProvider(m_chatId));
}

// The key watch reports to the page, so the focus test here keeps a paste meant for another field
// out of the composer.
void ChatDetailPageState::onPaste()
{
    if (m_mounted && m_hooks.inputHasFocus && m_hooks.inputHasFocus() && m_hooks.handlePasteImage)
        m_hooks.handlePasteImage();
}

void ChatDetailPageState::openPinnedMessage()
{
    // m_mounted is tested first because m_pinned is null until set-up. An empty id means there is
    // no message to scroll to.
    if (m_mounted && !m_pinned->messageId().isEmpty())
        m_timeline->_scrollToMessage(m_pinned->messageId());
}

void ChatDetailPageState::dismissKeyboardAndEmoji()
{
    if (m_mounted && m_hooks.dismissKeyboardAndEmoji)
        m_hooks.dismissKeyboardAndEmoji();
}

// Looks for a pop that took this page away. Going from three pages to two keeps 2 of 2 and passes
// the test; a push from two to three keeps 2 of 3 and returns.
void ChatDetailPageState::onRouterChanged(const StackChange &change)
{
    const std::optional<quint64> entry = routeEntry();
    if (!entry || change.kept != m_router->pages().size())
        return; // pages came in: not a pop
    // Still on the stack means that another page was popped, so this one stays open.
    for (const PageEntry &page : m_router->pages()) {
        if (page.id == *entry)
            return;
    }
    cleanupOnExit();
    // With no entry left, later stack changes return at the first test.
    setRouteEntry(std::nullopt);
}

// Both closing and the pop of the route lead here, so the flag lets only the first one through.
void ChatDetailPageState::cleanupOnExit()
{
    if (m_hasCleanedUp || !m_mounted)
        return;
    m_hasCleanedUp = true;
    messageList()->setActive(false);
    const std::shared_ptr<ChatListNotifier> chatList = container()->read(chatListProvider);
    chatList->activeChatId.reset();
    // Marks the chat read once more, for messages that came in while it was open.
    chatList->markAsRead(m_chatId);
}

// Takes the page down in a fixed order. The parts are tested for null because a page that never
// got past the start of initState() has none.
void ChatDetailPageState::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    // Cleared before anything else, so callbacks that ask whether the page is mounted get false
    // during the tear-down. The old value is kept for the steps that apply only to a page that was
    // set up.
    const bool wasMounted = std::exchange(m_mounted, false);
    disconnect(m_lifecycle);
    disconnect(m_routerConnection);
    // Comes before the composer's own dispose(), as the hook calls into the composer.
    if (wasMounted && m_hooks.stopTyping)
        m_hooks.stopTyping();
    if (m_composer)
        m_composer->dispose();
    // Destroying the timers here keeps a delayed call or account reload from outliving the page's
    // tear-down.
    m_actionTimer.reset();
    m_accountRepeat.reset();
    if (m_typing)
        m_typing->clear();
    removeSocketHandlers();
    m_webSocketService.reset();
    if (m_pinned)
        m_pinned->dispose();
    if (m_announcement)
        m_announcement->dispose();
    if (m_meeting)
        m_meeting->dispose();
    if (m_topToasts)
        m_topToasts->dispose();
    if (m_messageActions)
        m_messageActions->dispose();
    if (m_attachments)
        m_attachments->dispose();
    if (m_voiceRecord)
        m_voiceRecord->dispose();
    m_pasteWatch.reset();
    // The shell replaces an embedded page without a pop: the chat must not stay marked open,
    // unless a newer page (of this chat or another) has marked its own meanwhile. Left marked,
    // a chat nobody looks at would take new messages as read: no unread count, no badge.
    if (wasMounted) {
        if (ProviderContainer *container = this->container()) {
            const std::shared_ptr<ChatListNotifier> chatList = container->read(chatListProvider);
            // If a second page of the same chat has opened, the ids are equal but the mark is no
            // longer this page's, so the id stays set.
            if (chatList->activeChatId == m_chatId
                && container->read(activeChatMarkProvider)->isMarkedBy(this))
                chatList->activeChatId.reset();
        }
    }
    // Emptied last, since stopTyping was needed above. The callbacks that capture this page go
    // with it.
    m_hooks = {};
}

} // namespace lanmere
