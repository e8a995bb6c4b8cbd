/*
 * Ties a tray icon to the window service. Once a tray is attached, initialization gives it the
 * icon, tooltip and menu, connects its signals and only then shows it. A left press hides or
 * restores the window depending on the window service's own flag, and a menu click comes back as
 * an index that is resolved to a key and then to an action. The tray must be attached before
 * initialization, and the tray pointer is checked because it can become null when the tray is
 * destroyed.
 */
#include "core/services/desktop/tray_service.h"

#include "core/platform/platform.h"
#include "core/services/desktop/cached_display_name.h"
#include "core/services/desktop/window_service.h"

namespace lanmere {

const QString TrayService::kIconPath = QStringLiteral(":/app/assets/logo.ico");

namespace {
const QString kShowKey = QStringLiteral("show");
const QString kMuteKey = QStringLiteral("mute");
const QString kAboutKey = QStringLiteral("about");
const QString kExitKey = QStringLiteral("exit");
} // namespace

TrayService &TrayService::instance()
{
    static TrayService service(Platform::preferences(), WindowService::instance());
    return service;
}

TrayService::TrayService(Preferences &preferences, WindowService &windowService)
    : m_preferences(preferences)
    , m_windowService(windowService)
{
}

TrayService::~TrayService()
{
    attachTray(nullptr);
}

void TrayService::attachTray(TrayFacility *tray)
{
    // The listener goes first: deleting it cuts the connections to the previous tray, whose
    // lambdas capture this service.
    m_listener.reset();
    m_tray = tray;
}

void TrayService::initialize()
{
    if (m_isInitialized)
        return;
    m_displayName = cachedDisplayName(m_preferences);
    // The name is read before this check, so displayName is right even without a tray. Returning
    // here leaves the service uninitialized, so a later call tries again.
    if (!m_tray || !m_tray->isAvailable()) {
        qDebug("Tray: no system tray here; the client runs without its icon");
        return;
    }
    if (!m_tray->setIcon(kIconPath))
        qDebug("Tray: the icon %s cannot be read; the tray goes on without it", qPrintable(kIconPath));
    m_tray->setToolTip(m_displayName);
    m_tray->setContextMenu(menuEntries());
    m_listener = std::make_unique<QObject>();
    QObject::connect(m_tray, &TrayFacility::leftMouseDown, m_listener.get(), [this] { toggleWindow(); });
    QObject::connect(m_tray, &TrayFacility::rightMouseDown, m_listener.get(), [this] { m_tray->popUpContextMenu(); });
    QObject::connect(m_tray, &TrayFacility::menuItemClicked, m_listener.get(),
                     [this](int index) { onMenuItemClicked(index); });
    m_tray->show();
    m_isInitialized = true;
}

void TrayService::updateUnreadCount(int count)
{
    if (!m_tray || !m_tray->isAvailable())
        return;
    // With the name "Lanmere", a count of 3 gives "Lanmere (3 条未读)", while 0 or a negative count
    // gives the bare name.
    m_tray->setToolTip(count <= 0 ? m_displayName
                                  : m_displayName + QStringLiteral(" (") + QString::number(count)
                                        + QStringLiteral(" 条未读)"));
}

QList<TrayMenuEntry> TrayService::menuEntries() const
{
    // The empty entries are dividers and take up an index too: show is 0, mute 2, about 4 and exit
    // 5. Reordering is harmless as clicks are resolved by key.
    return {
        {kShowKey, QStringLiteral("打开") + m_displayName},
        {},
        {kMuteKey, QStringLiteral("免打扰模式")},
        {},
        {kAboutKey, QStringLiteral("关于") + m_displayName},
        {kExitKey, QStringLiteral("退出")},
    };
}

void TrayService::onMenuItemClicked(int index)
{
    // The list is rebuilt rather than stored. Its order is fixed, so an index from the tray still
    // points at the same key; a divider has an empty key and matches no action.
    const QList<TrayMenuEntry> entries = menuEntries();
    if (index < 0 || index >= entries.size())
        return;
    const QString &key = entries.at(index).key;
    if (key == kShowKey || key == kAboutKey)
        onOpenClicked();
    else if (key == kExitKey)
        onExitClicked();
    // "mute" has no action yet.
}

void TrayService::toggleWindow()
{
    if (m_windowService.isMinimizedToTray())
        m_windowService.restoreFromTray();
    else
        m_windowService.minimizeToTray();
}

void TrayService::onOpenClicked()
{
    m_windowService.restoreFromTray();
}

void TrayService::onExitClicked()
{
    m_windowService.close();
}

} // namespace lanmere
