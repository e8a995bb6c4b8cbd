#pragma once

namespace lanmere {

class AppLifecycle;
class Connectivity;
class Preferences;
class SecureStore;
class UrlLauncher;

// The process's platform services. Services take them in their constructors; this is the
// one place that hands out the real ones, each created on first use, and where a test puts
// its doubles instead (see testing::FakePlatform).
class Platform
{
public:
    static Preferences &preferences();
    static SecureStore &secureStore();
    static Connectivity &connectivity();
    static AppLifecycle &appLifecycle();
    static UrlLauncher &urlLauncher();

    // Installs a replacement; nullptr brings back the real one. The caller keeps ownership.
    static void setPreferences(Preferences *preferences);
    static void setSecureStore(SecureStore *secureStore);
    static void setConnectivity(Connectivity *connectivity);
    static void setAppLifecycle(AppLifecycle *appLifecycle);
    static void setUrlLauncher(UrlLauncher *urlLauncher);
    // The real launcher lives with the views' utilities, which register it at start-up; it is
    // made on its first use.
    static void setDesktopUrlLauncher(UrlLauncher &(*desktop)());
};

} // namespace lanmere
