/*
 * Points five Platform services at this object's members while it lives, then resets them to null.
 */
#include "fake_platform.h"

#include "core/platform/platform.h"

namespace lanmere::testing {

FakePlatform::FakePlatform() : preferences(folder.filePath(QStringLiteral("preferences.ini")))
{
    Platform::setPreferences(&preferences);
    Platform::setSecureStore(&secureStore);
    Platform::setConnectivity(&connectivity);
    Platform::setAppLifecycle(&appLifecycle);
    Platform::setUrlLauncher(&urlLauncher);
}

FakePlatform::~FakePlatform()
{
    // Members are destroyed after this body, so the pointers are cleared while their targets still
    // exist.
    Platform::setPreferences(nullptr);
    Platform::setSecureStore(nullptr);
    Platform::setConnectivity(nullptr);
    Platform::setAppLifecycle(nullptr);
    Platform::setUrlLauncher(nullptr);
}

} // namespace lanmere::testing
