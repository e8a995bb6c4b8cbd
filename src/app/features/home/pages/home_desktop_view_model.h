/*
 * Declares the object the desktop shell's QML binds to. Properties are read-only and computed from
 * followed provider states, while the invokable methods write to those states, so a click, a
 * hotkey and a change made elsewhere all reach the screen by the same route. Three signals divide
 * the properties by how often they change: the connection dot, the divider's width, and everything
 * else. attach() has to run before the actions have an effect.
 */
#pragma once

#include <QColor>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

#include "core/services/api/auth_service.h"
#include "core/services/api/current_user_uuid.h"
#include "core/services/api/system_settings_notifier.h"
#include "core/services/api/websocket_service.h"
#include "core/state/notifier.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "core/utils/scheduler.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/home/models/desktop_profile_info.h"
#include "features/home/models/selected_chat_info.h"
#include "features/home/pages/connection_indicator.h"
#include "features/home/pages/desktop_profile_panel.h"

namespace lanmere {

// Declared only, as the class holds them through shared_ptr; code that calls them needs the full
// headers.
class HotkeyService;
class WindowService;

// The desktop home shell: rail, sidebar by section, the divider's width, and the content area
// (the open conversation, the right panel beside it or alone, or the section's placeholder),
// all read from the selection and panel providers. While it lives it fills the six hotkey
// slots, and a sign-out clears the selection.
class HomeDesktopViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int navIndex READ navIndex NOTIFY changed)
    Q_PROPERTY(bool hasUser READ hasUser NOTIFY changed)
    Q_PROPERTY(QString userNickname READ userNickname NOTIFY changed)
    Q_PROPERTY(QString userAvatar READ userAvatar NOTIFY changed)
    Q_PROPERTY(QString chatLabel READ chatLabel NOTIFY changed)
    Q_PROPERTY(QString contactsLabel READ contactsLabel NOTIFY changed)
    Q_PROPERTY(QString discoverLabel READ discoverLabel NOTIFY changed)
    Q_PROPERTY(QString meLabel READ meLabel NOTIFY changed)
    Q_PROPERTY(QString unreadBadge READ unreadBadge NOTIFY changed)
    Q_PROPERTY(bool portalVisible READ portalVisible NOTIFY changed)
    Q_PROPERTY(QString portalTitle READ portalTitle NOTIFY changed)
    Q_PROPERTY(QString portalIconUrl READ portalIconUrl NOTIFY changed)
    Q_PROPERTY(QString sidebarPage READ sidebarPage NOTIFY changed)
    Q_PROPERTY(QVariantMap sidebarInputs READ sidebarInputs NOTIFY changed)
    Q_PROPERTY(qreal sidebarWidth READ sidebarWidth NOTIFY sidebarWidthChanged)
    Q_PROPERTY(ContentMode contentMode READ contentMode NOTIFY changed)
    Q_PROPERTY(QString chatKey READ chatKey NOTIFY changed)
    Q_PROPERTY(QString chatPage READ chatPage CONSTANT)
    Q_PROPERTY(QVariantMap chatInputs READ chatInputs NOTIFY changed)
    Q_PROPERTY(QVariantMap emptyState READ emptyState NOTIFY changed)
    Q_PROPERTY(QString panelPage READ panelPage NOTIFY changed)
    Q_PROPERTY(QVariantMap panelInputs READ panelInputs NOTIFY changed)
    Q_PROPERTY(QString panelKey READ panelKey NOTIFY changed)
    Q_PROPERTY(QString panelTitle READ panelTitle NOTIFY changed)
    Q_PROPERTY(QString panelContentPage READ panelContentPage NOTIFY changed)
    Q_PROPERTY(QVariantMap panelContentInputs READ panelContentInputs NOTIFY changed)
    Q_PROPERTY(QVariantMap panelEmptyState READ panelEmptyState CONSTANT)
    Q_PROPERTY(bool connected READ connected NOTIFY connectionChanged)
    Q_PROPERTY(QString latencyText READ latencyText NOTIFY connectionChanged)
    Q_PROPERTY(QColor connectionColor READ connectionColor NOTIFY connectionChanged)
    Q_PROPERTY(QString connectionTooltip READ connectionTooltip NOTIFY connectionChanged)
public:
    // The four combinations of a conversation being shown or not and the right panel being open or
    // not.
    enum class ContentMode { Placeholder, Chat, ChatWithPanel, Panel };
    Q_ENUM(ContentMode)

    static constexpr qreal kMinSidebarWidth = 260;
    // The two limits bind dragging only; a width loaded from the preferences may lie outside them.
    static constexpr qreal kMaxSidebarWidth = 450;
    // The pause between the end of a drag and the write to the preferences.
    static constexpr Scheduler::Duration kSaveWidthDelay{500};

    explicit HomeDesktopViewModel(QObject *parent = nullptr);
    ~HomeDesktopViewModel() override;

    // Getters that read a feed test it first, so a binding evaluated before attach() gets a
    // neutral value: section 0, no user, no badge, a disconnected dot.
    int navIndex() const;
    bool hasUser() const;
    QString userNickname() const;
    QString userAvatar() const;
    QString chatLabel() const;
    QString contactsLabel() const;
    QString discoverLabel() const;
    QString meLabel() const;
    // "" (no badge), "1".."99" or "99+": messages unread in pinned and regular chats.
    QString unreadBadge() const;
    bool portalVisible() const;
    QString portalTitle() const;
    QString portalIconUrl() const; // http(s) only; empty shows the globe
    QString sidebarPage() const;
    QVariantMap sidebarInputs() const;
    // Kept here and not in a provider, so dragging touches no shared state until the delayed save.
    qreal sidebarWidth() const { return m_sidebarWidth; }
    ContentMode contentMode() const;
    QString chatKey() const;
    QString chatPage() const;
    QVariantMap chatInputs() const;
    QVariantMap emptyState() const;
    // The panel getters read the copy built from the latest request. Before the first build its
    // page is empty, which stands for the placeholder.
    QString panelPage() const { return m_panel.page; }
    QVariantMap panelInputs() const { return m_panel.inputs; }
    QString panelKey() const { return m_panel.key; }
    QString panelTitle() const { return m_panel.title; }
    // The page the panel area creates: panelPage, or the settings frame holding it.
    QString panelContentPage() const { return m_panel.content().page; }
    // Each read builds the pane again from m_panel, so page and inputs agree as long as m_panel is
    // not replaced between them.
    QVariantMap panelContentInputs() const { return m_panel.content().inputs; }
    QVariantMap panelEmptyState() const;
    bool connected() const;
    // Text, colour and tooltip each derive a new indicator from the socket's state and latency, so
    // there is no cached value to keep up to date.
    QString latencyText() const { return indicator().text; }
    QColor connectionColor() const { return indicator().color; }
    QString connectionTooltip() const { return indicator().tooltip; }

    // Actions that write provider state return without effect until attach() has run.
    Q_INVOKABLE void switchNavIndex(int index);
    Q_INVOKABLE void closePanel();
    // dx is the movement since the previous call, not since the drag began: from 320, two calls
    // with 10 give 340.
    Q_INVOKABLE void dragDivider(qreal dx);
    Q_INVOKABLE void endDividerDrag();
    Q_INVOKABLE void handleNewChat();
    Q_INVOKABLE void handleSearch();
    // Goes through switchNavIndex(), so coming from another section it also closes the panel and
    // the conversation.
    Q_INVOKABLE void openSettings() { switchNavIndex(5); }
    Q_INVOKABLE void navigateToNextChat();
    Q_INVOKABLE void navigateToPrevChat();
    Q_INVOKABLE void closeCurrentChat();

Q_SIGNALS:
    // Covers all properties without a signal of their own, so a new property computed from a
    // followed state can use it as long as that feed's callback emits it.
    void changed();
    void sidebarWidthChanged();
    void connectionChanged();

protected:
    void attach(ProviderContainer &container) override;

private:
    void loadSidebarWidth();
    void setupHotkeyCallbacks();
    void cleanupHotkeyCallbacks();
    void onSessionChanged();
    // Clears the id alone; callers that need the header data gone reset it themselves. Needs an
    // attached model.
    void clearChatId();
    // Closes the conversation once its chat leaves the list.
    void followOpenChatInList();
    void onPanelChanged();
    // Must run whenever the section or the settings change, since either can leave the rail on a
    // portal that is switched off.
    void checkPortal();
    void selectChatAt(int offset);
    std::optional<SystemSettings> settings() const;
    ConnectionIndicator indicator() const;

    // Serves as the sign that attach() has run; the actions test it before they touch a feed.
    ProviderContainer *m_container = nullptr;
    StateFeed<Notifier<std::optional<QString>>> m_chatId;
    StateFeed<Notifier<SelectedChatInfoRef>> m_chatInfo;
    StateFeed<Notifier<int>> m_navIndex;
    StateFeed<Notifier<DesktopProfileRef>> m_panelRequest;
    StateFeed<AuthService> m_session;
    // May hold no user object, so its value is tested before use.
    ProviderSubscription<CurrentUserUuid> m_uuid;
    StateFeed<SystemSettingsNotifier> m_settings;
    StateFeed<ChatListNotifier> m_chatList;
    std::optional<QString> m_listedOpenChat; // the open chat, while the list holds it
    StateFeed<WebSocketService> m_socket;
    // The one live latency connection, kept so it can be cut when the socket service is replaced.
    QMetaObject::Connection m_latencyConnection;
    std::shared_ptr<WindowService> m_windowService;
    std::shared_ptr<HotkeyService> m_hotkeys;
    DesktopProfilePanel m_panel;
    // The status at the last notification, needed to tell a sign-out from being signed out.
    AuthStatus m_lastStatus = AuthStatus::Initial;
    // Holds until loadSidebarWidth() replaces it during attach().
    qreal m_sidebarWidth = 320;
    // Both timers run callbacks that capture this, so they must not outlive the object. They are
    // null before attach().
    std::unique_ptr<SingleTimer> m_saveWidthTimer;
    std::unique_ptr<SingleTimer> m_portalFallback;
};

} // namespace lanmere
