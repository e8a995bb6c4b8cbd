/*
 * Decides at each request which object answers for a service: the installed replacement, or else a
 * real one that is built then and kept until exit. The URL launcher differs, as its real object
 * comes from a registered function; that registration must come before the first request unless a
 * replacement is installed.
 */
#include "platform.h"

#include <QtGlobal>

#include "core/platform/keychain_secure_store.h"
#include "core/platform/qsettings_preferences.h"
#include "core/platform/qt_app_lifecycle.h"
#include "core/platform/qt_connectivity.h"

namespace lanmere {

namespace {

struct Installed
{
    Preferences *preferences = nullptr;
    SecureStore *secureStore = nullptr;
    Connectivity *connectivity = nullptr;
    AppLifecycle *appLifecycle = nullptr;
    UrlLauncher *urlLauncher = nullptr;
    // A function rather than an object, so registering the launcher does not build it.
    UrlLauncher &(*desktopUrlLauncher)() = nullptr;
};

Installed installed;

// The installed source, else the real one of type Real, made on first use.
template <typename Real, typename Source>
Source &installedOr(Source *source)
{
    if (source)
        return *source;
    // Each service has its own instance, since each pair of types instantiates the template
    // separately. It is built only when this line is reached: a replacement installed from the
    // start keeps the real one from being made, and removing it later gives the same real object
    // on every call.
    static Real real;
    return real;
}

} // namespace

Preferences &Platform::preferences()
{
    return installedOr<QSettingsPreferences>(installed.preferences);
}

SecureStore &Platform::secureStore()
{
    return installedOr<KeychainSecureStore>(installed.secureStore);
}

Connectivity &Platform::connectivity()
{
    return installedOr<QtConnectivity>(installed.connectivity);
}

AppLifecycle &Platform::appLifecycle()
{
    return installedOr<QtAppLifecycle>(installed.appLifecycle);
}

UrlLauncher &Platform::urlLauncher()
{
    if (installed.urlLauncher)
        return *installed.urlLauncher;
    // qFatal() ends the process, so the call below never goes through a null pointer.
    if (!installed.desktopUrlLauncher)
        qFatal("no URL launcher: the start-up registers the desktop one before any view");
    return installed.desktopUrlLauncher();
}

void Platform::setPreferences(Preferences *preferences)
{
    installed.preferences = preferences;
}

void Platform::setSecureStore(SecureStore *secureStore)
{
    installed.secureStore = secureStore;
}

void Platform::setConnectivity(Connectivity *connectivity)
{
    installed.connectivity = connectivity;
}

void Platform::setAppLifecycle(AppLifecycle *appLifecycle)
{
    installed.appLifecycle = appLifecycle;
}

void Platform::setUrlLauncher(UrlLauncher *urlLauncher)
{
    installed.urlLauncher = urlLauncher;
}

void Platform::setDesktopUrlLauncher(UrlLauncher &(*desktop)())
{
    installed.desktopUrlLauncher = desktop;
}

} // namespace lanmere
