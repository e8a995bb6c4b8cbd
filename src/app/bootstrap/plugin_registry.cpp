#include "bootstrap/plugin_registry.h"

#include "core/platform/connectivity.h"
#include "core/platform/platform.h"
#include "core/platform/secure_store.h"

namespace lanmere {

namespace {

template<typename Facility, typename Factory>
Facility *make(const Factory &factory, QQuickView &window)
{
    return factory ? factory(window) : nullptr;
}

} // namespace

PluginRegistry::PluginRegistry() = default;

PluginRegistry::~PluginRegistry()
{
    // The services leave with the registry: Platform goes back to its own.
    if (m_connectivity)
        Platform::setConnectivity(nullptr);
    if (m_secureStore)
        Platform::setSecureStore(nullptr);
    if (m_installedUrlLauncher)
        Platform::setUrlLauncher(nullptr);
}

void PluginRegistry::beginPlugin(const char *) {}

void PluginRegistry::installConnectivity(std::unique_ptr<Connectivity> connectivity)
{
    m_connectivity = std::move(connectivity);
    Platform::setConnectivity(m_connectivity.get());
}

void PluginRegistry::installSecureStore(std::unique_ptr<SecureStore> secureStore)
{
    m_secureStore = std::move(secureStore);
    Platform::setSecureStore(m_secureStore.get());
}

void PluginRegistry::installUrlLauncher(UrlLauncher &launcher)
{
    m_installedUrlLauncher = true;
    Platform::setUrlLauncher(&launcher);
}

void PluginRegistry::installWindowFacility(WindowFactory factory)
{
    m_windowFactory = std::move(factory);
}

void PluginRegistry::installTrayFacility(TrayFactory factory)
{
    m_trayFactory = std::move(factory);
}

void PluginRegistry::installHotkeyFacility(HotkeyFactory factory)
{
    m_hotkeyFactory = std::move(factory);
}

void PluginRegistry::addContainerHook(ContainerHook hook)
{
    m_containerHooks.push_back(std::move(hook));
}

WindowFacility *PluginRegistry::makeWindowFacility(QQuickView &window) const
{
    return make<WindowFacility>(m_windowFactory, window);
}

TrayFacility *PluginRegistry::makeTrayFacility(QQuickView &window) const
{
    return make<TrayFacility>(m_trayFactory, window);
}

GlobalHotkeyFacility *PluginRegistry::makeHotkeyFacility(QQuickView &window) const
{
    return make<GlobalHotkeyFacility>(m_hotkeyFactory, window);
}

void PluginRegistry::runContainerHooks(ProviderContainer &container) const
{
    for (const ContainerHook &hook : m_containerHooks)
        hook(container);
}

} // namespace lanmere
