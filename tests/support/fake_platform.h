#pragma once

#include <QTemporaryDir>

#include "core/platform/qsettings_preferences.h"
#include "support/fake_app_lifecycle.h"
#include "support/fake_connectivity.h"
#include "support/in_memory_secure_store.h"
#include "support/recording_url_launcher.h"

namespace lanmere::testing {

// Every platform service as a test double, installed in Platform for this object's lifetime:
// the real INI preferences on a file in a fresh temporary folder, an in-memory secure store,
// connectivity and lifecycle the test sets, and a launcher that only records what it opens.
class FakePlatform
{
public:
    FakePlatform();
    ~FakePlatform();
    FakePlatform(const FakePlatform &) = delete;
    FakePlatform &operator=(const FakePlatform &) = delete;

    QTemporaryDir folder;
    QSettingsPreferences preferences;
    InMemorySecureStore secureStore;
    FakeConnectivity connectivity;
    FakeAppLifecycle appLifecycle;
    RecordingUrlLauncher urlLauncher;
};

} // namespace lanmere::testing
