#pragma once

#include <functional>
#include <memory>
#include <vector>

class QQuickView;

namespace lanmere {

class Connectivity;
class GlobalHotkeyFacility;
class ProviderContainer;
class SecureStore;
class TrayFacility;
class UrlLauncher;
class WindowFacility;

// The platform facilities the host's plug-ins install before the first frame, each where its
// service takes it: a process-wide service through Platform, the window, tray and hotkey
// facilities that start-up attaches, or a hook run on every new provider container. Installing
// loads nothing: a factory runs, and a hook's providers are built, only when start-up or a
// screen first needs them. The host fills it once and hands it to AppEntry::start; it must
// outlive the window.
class PluginRegistry
{
public:
    using WindowFactory = std::function<WindowFacility *(QQuickView &window)>;
    using TrayFactory = std::function<TrayFacility *(QQuickView &window)>;
    using HotkeyFactory = std::function<GlobalHotkeyFacility *(QQuickView &window)>;
    using ContainerHook = std::function<void(ProviderContainer &container)>;

    PluginRegistry();
    virtual ~PluginRegistry();
    PluginRegistry(const PluginRegistry &) = delete;
    PluginRegistry &operator=(const PluginRegistry &) = delete;

    // The plug-in `name` registers next; what it installs follows.
    virtual void beginPlugin(const char *name);

    // Made Platform's for the life of the registry.
    virtual void installConnectivity(std::unique_ptr<Connectivity> connectivity);
    virtual void installSecureStore(std::unique_ptr<SecureStore> secureStore);
    virtual void installUrlLauncher(UrlLauncher &launcher);
    // Each facility is made with the window as its parent.
    virtual void installWindowFacility(WindowFactory factory);
    virtual void installTrayFacility(TrayFactory factory);
    virtual void installHotkeyFacility(HotkeyFactory factory);
    virtual void addContainerHook(ContainerHook hook);

    // What start-up takes: a new facility (nullptr where no plug-in installed one).
    WindowFacility *makeWindowFacility(QQuickView &window) const;
    TrayFacility *makeTrayFacility(QQuickView &window) const;
    GlobalHotkeyFacility *makeHotkeyFacility(QQuickView &window) const;
    void runContainerHooks(ProviderContainer &container) const;

private:
    std::unique_ptr<Connectivity> m_connectivity;
    std::unique_ptr<SecureStore> m_secureStore;
    bool m_installedUrlLauncher = false;
    WindowFactory m_windowFactory;
    TrayFactory m_trayFactory;
    HotkeyFactory m_hotkeyFactory;
    std::vector<ContainerHook> m_containerHooks;
};

} // namespace lanmere
