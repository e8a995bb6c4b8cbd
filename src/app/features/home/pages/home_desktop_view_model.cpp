/*
 * Turns the shared selection, panel, session, settings, chat list and socket states into the
 * properties the shell's QML binds to. attach() follows each state; a change first updates what is
 * derived from it and then emits a signal, on which the bindings read the getters again. Actions
 * and hotkeys go the other way: they write the provider states and let the feeds bring the result
 * back, so the selection has no second copy here. Only the panel's built page, the sidebar width
 * and a few markers for noticing transitions are kept locally.
 */
#include "features/home/pages/home_desktop_view_model.h"

#include <QUrl>

#include <algorithm>
#include <cmath>

#include "core/i18n/app_localizations.h"
#include "core/services/api/system_settings_providers.h"
#include "core/services/api/websocket_service_provider.h"
#include "core/state/provider_container.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/chat/providers/chat_row_display.h"
#include "features/home/pages/connection_indicator.h"
#include "features/home/pages/desktop_pane.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "features/home/pages/home_desktop_services.h"
#include "features/home/pages/home_empty_state.h"

namespace lanmere {

namespace {

// Readers look these keys up as strings, so renaming one breaks them without a compile error.
QVariantMap toMap(const HomeEmptyState &state)
{
    return {{QStringLiteral("animation"), state.animation},
            {QStringLiteral("title"), state.title},
            {QStringLiteral("hint"), state.hint}};
}

} // namespace

HomeDesktopViewModel::HomeDesktopViewModel(QObject *parent) : ViewModel(parent) {}

HomeDesktopViewModel::~HomeDesktopViewModel()
{
    // A drag that ended less than 500 ms ago is not saved.
    m_saveWidthTimer.reset();
    // Both the feeds and the hotkey service are shared with other code, so what was hooked up by
    // hand is undone by hand.
    QObject::disconnect(m_latencyConnection);
    // The slots hold lambdas over a raw this, and the default hotkey service is a process-wide
    // instance that outlives this object; a slot left filled would call into freed memory.
    cleanupHotkeyCallbacks();
}

void HomeDesktopViewModel::attach(ProviderContainer &container)
{
    // Everything below may be used once this is set: the actions test only m_container and then
    // dereference the feeds without further checks.
    m_container = &container;
    // The timers are created before any feed is followed, because checkPortal(), which the feed
    // callbacks run, uses m_portalFallback without a null check.
    m_saveWidthTimer = std::make_unique<SingleTimer>(container.scheduler());
    m_portalFallback = std::make_unique<SingleTimer>(container.scheduler());
    m_windowService = container.read(shellWindowServiceProvider);
    m_hotkeys = container.read(shellHotkeyServiceProvider);

    const auto rebuild = [this] { Q_EMIT changed(); };
    // The list check comes before the signal, so bindings that read the selection again see the
    // state after a possible close.
    m_chatId.follow(container, selectedChatIdProvider, this, [this] {
        followOpenChatInList();
        Q_EMIT changed();
    });
    m_chatInfo.follow(container, selectedChatInfoProvider, this, rebuild);
    m_navIndex.follow(container, desktopNavIndexProvider, this, [this] {
        checkPortal();
        Q_EMIT changed();
    });
    m_panelRequest.follow(container, desktopProfileProvider, this, [this] { onPanelChanged(); });
    m_session.follow(container, authServiceProvider, this, [this] { onSessionChanged(); });
    // The conversation's key follows the user its message list belongs to.
    m_uuid = container.watch(currentUserUuidProvider);
    // This is a plain subscription and not a feed, so its invalidation is tied to changed() by
    // hand; chatKey() then picks up the new user.
    m_uuid.setOnInvalidated(rebuild);
    m_settings.follow(container, systemSettingsProvider, this, [this] {
        checkPortal();
        Q_EMIT changed();
    });
    m_chatList.follow(container, chatListProvider, this, [this] {
        followOpenChatInList();
        Q_EMIT changed();
    });
    // The dot has its own signal, so a pong or a reconnect repaints only the dot.
    m_socket.follow(container, webSocketServiceProvider, this, [this] {
        // The feed may now hold another service object. The old connection is dropped first, so
        // that one pong never reaches the dot through two connections.
        QObject::disconnect(m_latencyConnection);
        m_latencyConnection = connect(m_socket.get().get(), &WebSocketService::latencyChanged, this,
                                      &HomeDesktopViewModel::connectionChanged);
        Q_EMIT connectionChanged();
    });
    // Hooks up the service held at this moment; the callback above later replaces the connection
    // through the same handle.
    m_latencyConnection = connect(m_socket.get().get(), &WebSocketService::latencyChanged, this,
                                  &HomeDesktopViewModel::connectionChanged);

    // Seeded from the present status, so a session that is already signed out at this point is not
    // mistaken for a sign-out on its next notification.
    m_lastStatus = m_session->state().status;
    followOpenChatInList();
    // Built once by hand, so a panel request made before the shell existed is shown as well.
    m_panel = DesktopProfilePanel::build(*m_panelRequest->state());
    loadSidebarWidth();
    setupHotkeyCallbacks();
    checkPortal();
}

// Rail

int HomeDesktopViewModel::navIndex() const
{
    // Falls back to the first section while the feed is empty, which lets bindings be evaluated
    // before attach().
    return m_navIndex.get() ? m_navIndex->state() : 0;
}

bool HomeDesktopViewModel::hasUser() const
{
    return m_session.get() && m_session->state().user.has_value();
}

QString HomeDesktopViewModel::userNickname() const
{
    return hasUser() ? m_session->state().user->nickname : QString();
}

QString HomeDesktopViewModel::userAvatar() const
{
    return hasUser() ? m_session->state().user->avatar.value_or(QString()) : QString();
}

QString HomeDesktopViewModel::chatLabel() const
{
    return trId("tab_chat");
}

QString HomeDesktopViewModel::contactsLabel() const
{
    return trId("tab_contacts");
}

QString HomeDesktopViewModel::discoverLabel() const
{
    return trId("tab_discover");
}

QString HomeDesktopViewModel::meLabel() const
{
    return trId("tab_me");
}

// Negative counts are taken as 0, so they cannot hide unread messages of other chats: rows with 3,
// -1 and 98 add up to 101 and give "99+". A total of 99 is still written out, and 0 gives no
// badge. The sum is 64-bit, so many large counts do not overflow an int.
QString HomeDesktopViewModel::unreadBadge() const
{
    if (!m_chatList.get())
        return {};
    std::int64_t total = 0;
    const ChatListState &list = m_chatList->state();
    for (const QList<ChatItem> *rows : {&list.pinnedChats, &list.regularChats}) {
        for (const ChatItem &row : *rows)
            total += std::max<std::int64_t>(row.unreadCount, 0);
    }
    if (total <= 0)
        return {};
    return total < 100 ? QString::number(total) : QStringLiteral("99+");
}

// Empty both before attach() and while the state holds no settings; callers treat the two alike.
std::optional<SystemSettings> HomeDesktopViewModel::settings() const
{
    return m_settings.get() ? m_settings->state().settings : std::nullopt;
}

bool HomeDesktopViewModel::portalVisible() const
{
    const std::optional<SystemSettings> loaded = settings();
    return loaded && loaded->hasCustomPortal();
}

// The translated label stands in until settings are there; from then on the title is whatever the
// settings return.
QString HomeDesktopViewModel::portalTitle() const
{
    const std::optional<SystemSettings> loaded = settings();
    return loaded ? loaded->portalTitle() : trId("tab_portal");
}

QString HomeDesktopViewModel::portalIconUrl() const
{
    const std::optional<SystemSettings> loaded = settings();
    const std::optional<QString> icon = loaded ? loaded->portalIconUrl() : std::nullopt;
    if (!icon)
        return {};
    // A server-configured address: only a web picture is loaded.
    const QUrl url(*icon);
    // An address without a scheme, such as "icons/a.png", yields an empty scheme and is turned
    // down just like a file: address.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) ? *icon
                                                                                                    : QString();
}

// Sidebar

QString HomeDesktopViewModel::sidebarPage() const
{
    return DesktopPane::sidebar(navIndex(), portalVisible()).page;
}

// The pane is built anew for each read, here and in sidebarPage(). Both use the same section and
// portal flag, so page and inputs match as long as neither changes between the two reads.
QVariantMap HomeDesktopViewModel::sidebarInputs() const
{
    return DesktopPane::sidebar(navIndex(), portalVisible()).inputs;
}

void HomeDesktopViewModel::loadSidebarWidth()
{
    const double stored = m_windowService->getSidebarWidth();
    // A stored width is used as stored; only nonsense counts as none.
    m_sidebarWidth = std::isfinite(stored) && stored > 0 ? stored : WindowService::kDefaultSidebarWidth;
    Q_EMIT sidebarWidthChanged();
}

// The limits apply to the result, not to the step: at 440 a dx of 30 gives 470 and is held at 450,
// and a further 30 changes nothing and emits nothing. A stored width outside the limits comes into
// range with the first drag: 600 with a dx of -10 becomes 450.
void HomeDesktopViewModel::dragDivider(qreal dx)
{
    const qreal width = std::clamp(m_sidebarWidth + dx, kMinSidebarWidth, kMaxSidebarWidth);
    if (width == m_sidebarWidth)
        return;
    m_sidebarWidth = width;
    Q_EMIT sidebarWidthChanged();
}

void HomeDesktopViewModel::endDividerDrag()
{
    if (!m_saveWidthTimer)
        return;
    // The width is read when the timer fires, not when the drag ends, so the value saved is the
    // one on screen at that time.
    m_saveWidthTimer->start(kSaveWidthDelay, [this] { m_windowService->saveSidebarWidth(m_sidebarWidth); });
}

// Content

HomeDesktopViewModel::ContentMode HomeDesktopViewModel::contentMode() const
{
    const bool panelOpen = !m_panelRequest.get() ? false : m_panelRequest->state()->isOpen();
    const int index = navIndex();
    // A conversation is drawn only in sections 0 and 1. With a chat selected and the panel open,
    // section 1 gives ChatWithPanel, while section 4 gives Panel.
    const bool chatShown = m_chatId.get() && m_chatId->state().has_value() && (index == 0 || index == 1);
    if (!chatShown)
        return panelOpen ? ContentMode::Panel : ContentMode::Placeholder;
    return panelOpen ? ContentMode::ChatWithPanel : ContentMode::Chat;
}

// Joins chat and user, so "7" opened by user "u1" gives "chat_7_u1", and another user gets another
// key for the same chat. Without a user object the last part stays empty; without a chat the whole
// key is empty.
QString HomeDesktopViewModel::chatKey() const
{
    if (!m_chatId.get() || !m_chatId->state())
        return {};
    const std::shared_ptr<CurrentUserUuid> uuid = m_uuid.get();
    return QStringLiteral("chat_") + *m_chatId->state() + QLatin1Char('_') + (uuid ? uuid->value() : QString());
}

// Built with an empty chat just to read the page name. The property is CONSTANT, so the page must
// not come to depend on the chat.
QString HomeDesktopViewModel::chatPage() const
{
    return DesktopPane::chat(QString(), nullptr).page;
}

QVariantMap HomeDesktopViewModel::chatInputs() const
{
    if (!m_chatId.get() || !m_chatId->state())
        return {};
    // The header data may be null here: id and header are separate states, and a chat can be
    // selected by its id alone.
    return DesktopPane::chat(*m_chatId->state(), m_chatInfo->state().get()).inputs;
}

QVariantMap HomeDesktopViewModel::emptyState() const
{
    return toMap(HomeEmptyState::of(navIndex(), localizations().language()));
}

// Passes neither section nor language, which is why the property can be CONSTANT while emptyState
// cannot.
QVariantMap HomeDesktopViewModel::panelEmptyState() const
{
    return toMap(HomeEmptyState::of());
}

void HomeDesktopViewModel::onPanelChanged()
{
    // Rebuilt before the signal, because the panel getters read m_panel and not the request.
    m_panel = DesktopProfilePanel::build(*m_panelRequest->state());
    Q_EMIT changed();
}

// Connection dot

ConnectionIndicator HomeDesktopViewModel::indicator() const
{
    // Without a socket service the dot reads as disconnected.
    if (!m_socket.get())
        return ConnectionIndicator::of(WSConnectionState::Disconnected, 0);
    return ConnectionIndicator::of(m_socket->state(), m_socket->latencyMs());
}

bool HomeDesktopViewModel::connected() const
{
    return m_socket.get() && m_socket->state() == WSConnectionState::Connected;
}

// Actions

void HomeDesktopViewModel::switchNavIndex(int index)
{
    if (!m_container)
        return;
    // Only a real change of section drops the panel and the conversation, even between 0 and 1,
    // which both show chats; choosing the current section again keeps them. They are cleared
    // before the index is written, so the new section does not appear with the old selection. The
    // header data stays behind, but chatInputs() ignores it without an id.
    if (index != navIndex()) {
        m_panelRequest->setState(DesktopProfileInfo::closed());
        clearChatId();
    }
    m_navIndex->setState(index);
}

void HomeDesktopViewModel::closePanel()
{
    if (m_container)
        m_panelRequest->setState(DesktopProfileInfo::closed());
}

void HomeDesktopViewModel::handleNewChat()
{
    if (!m_container)
        return;
    // The order matters: switching to contacts closes the panel when the section changes, so the
    // search request has to be written afterwards.
    switchNavIndex(1);
    m_panelRequest->setState(DesktopProfileInfo::shared(DesktopPanelType::searchUsers));
}

void HomeDesktopViewModel::handleSearch()
{
    if (m_container)
        m_panelRequest->setState(DesktopProfileInfo::shared(DesktopPanelType::search));
}

void HomeDesktopViewModel::navigateToNextChat()
{
    selectChatAt(1);
}

void HomeDesktopViewModel::navigateToPrevChat()
{
    selectChatAt(-1);
}

// Only the sign of offset counts, and the selection wraps around. With three rows, next from row 2
// goes to row 0 and previous from row 0 goes to row 2. With nothing selected, or a chat the list
// does not hold, next takes row 0 and previous takes row 2.
void HomeDesktopViewModel::selectChatAt(int offset)
{
    if (!m_container)
        return;
    // A local list, so the row picked below stays valid even if the writes at the end lead to a
    // new chat list.
    const QList<ChatItem> rows = m_chatList->state().allChats();
    if (rows.isEmpty())
        return;
    const std::optional<QString> &selected = m_chatId->state();
    qsizetype current = -1;
    if (selected) {
        const auto found = std::find_if(rows.cbegin(), rows.cend(), [&](const ChatItem &row) { return row.id == *selected; });
        current = found == rows.cend() ? -1 : found - rows.cbegin();
    }
    qsizetype target = 0;
    if (offset > 0)
        target = current >= 0 && current < rows.size() - 1 ? current + 1 : 0;
    else
        target = current >= 1 ? current - 1 : rows.size() - 1;
    const ChatItem &row = rows.at(target);
    m_chatId->setState(row.id);
    m_chatInfo->setState(std::make_shared<const SelectedChatInfo>(
        SelectedChatInfo{row.id, row.name, row.avatar, chat_row_display::toChatType(row.type)}));
}

void HomeDesktopViewModel::closeCurrentChat()
{
    if (!m_container)
        return;
    clearChatId();
    m_chatInfo->setState(nullptr);
    m_panelRequest->setState(DesktopProfileInfo::closed());
}

// Resets the held id in place: a moved-in empty optional trips g++'s uninitialised-use analysis.
void HomeDesktopViewModel::clearChatId()
{
    // Skips the write when nothing is selected.
    if (m_chatId->state())
        m_chatId->updateState([](std::optional<QString> &id) { id.reset(); });
}

// Deleted from its row menu or removed by the server, the chat closes as Ctrl+W closes it, the
// panel aside. A chat opened before the list holds it (a new chat, a search hit) stays open.
void HomeDesktopViewModel::followOpenChatInList()
{
    if (!m_chatId.get() || !m_chatList.get())
        return;
    // Copied, since the state it comes from may be reset further down.
    const std::optional<QString> open = m_chatId->state();
    bool listed = false;
    if (open) {
        const ChatListState &list = m_chatList->state();
        const auto sameId = [&](const ChatItem &row) { return row.id == *open; };
        listed = std::any_of(list.pinnedChats.cbegin(), list.pinnedChats.cend(), sameId)
                 || std::any_of(list.regularChats.cbegin(), list.regularChats.cend(), sameId);
    }
    // Only a chat that was seen in the list earlier is closed. If "a" is open and listed, the mark
    // is "a", and losing its row closes it. If "b" is then opened without a row, the mark is still
    // "a", so "b" stays open until it has been listed once.
    if (open && !listed && m_listedOpenChat == open) {
        // Clearing the id changes a state this method follows, so it may run again from inside; by
        // then no chat is open and the inner run closes nothing.
        m_listedOpenChat.reset();
        clearChatId();
        m_chatInfo->setState(nullptr);
        return;
    }
    m_listedOpenChat = listed ? open : std::nullopt;
}

void HomeDesktopViewModel::onSessionChanged()
{
    const AuthStatus status = m_session->state().status;
    // Only the step into Unauthenticated counts. Further notifications in that status, or a
    // changed nickname while signed in, just refresh the bindings.
    const bool signedOut = status == AuthStatus::Unauthenticated && m_lastStatus != AuthStatus::Unauthenticated;
    // Stored before the writes below, so anything they trigger already sees the new status.
    m_lastStatus = status;
    if (signedOut) {
        clearChatId();
        m_chatInfo->setState(nullptr);
        m_panelRequest->setState(DesktopProfileInfo::closed());
        m_navIndex->setState(0);
    }
    Q_EMIT changed();
}

// The server switched the portal off while its section is open: move to discover once the
// current frame is done, if nothing else moved the rail meanwhile.
void HomeDesktopViewModel::checkPortal()
{
    // Settings that are not loaded do not count as a portal switched off, so section 2 stays open
    // while they are awaited. A fallback already waiting is not started twice.
    const std::optional<SystemSettings> loaded = settings();
    if (!loaded || loaded->hasCustomPortal() || navIndex() != 2 || m_portalFallback->isActive())
        return;
    m_portalFallback->start(Scheduler::Duration::zero(), [this] {
        const std::optional<SystemSettings> now = settings();
        if (navIndex() == 2 && now && !now->hasCustomPortal())
            switchNavIndex(3);
    });
}

// Hotkeys fire system-wide; they only change the selection and the panel.
void HomeDesktopViewModel::setupHotkeyCallbacks()
{
    // Each slot holds a single callback, so one shell at a time can own them.
    m_hotkeys->onNewChat = [this] { handleNewChat(); };
    m_hotkeys->onSearch = [this] { handleSearch(); };
    m_hotkeys->onSettings = [this] { openSettings(); };
    m_hotkeys->onNextChat = [this] { navigateToNextChat(); };
    m_hotkeys->onPrevChat = [this] { navigateToPrevChat(); };
    m_hotkeys->onCloseChat = [this] { closeCurrentChat(); };
}

void HomeDesktopViewModel::cleanupHotkeyCallbacks()
{
    // Null if attach() never ran, in which case there is nothing to release.
    if (!m_hotkeys)
        return;
    m_hotkeys->onNewChat = nullptr;
    m_hotkeys->onSearch = nullptr;
    m_hotkeys->onSettings = nullptr;
    m_hotkeys->onNextChat = nullptr;
    m_hotkeys->onPrevChat = nullptr;
    m_hotkeys->onCloseChat = nullptr;
}

} // namespace lanmere
