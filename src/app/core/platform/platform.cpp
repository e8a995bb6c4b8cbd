#include "platform.h"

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
};

Installed installed;

} // namespace

Preferences &Platform::preferences()
{
    if (installed.preferences)
        return *installed.preferences;
    static QSettingsPreferences real;
    return real;
}

SecureStore &Platform::secureStore()
{
    if (installed.secureStore)
        return *installed.secureStore;
    static KeychainSecureStore real;
    return real;
}

Connectivity &Platform::connectivity()
{
    if (installed.connectivity)
        return *installed.connectivity;
    static QtConnectivity real;
    return real;
}

AppLifecycle &Platform::appLifecycle()
{
    if (installed.appLifecycle)
        return *installed.appLifecycle;
    static QtAppLifecycle real;
    return real;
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

} // namespace lanmere
