#pragma once

#include "shared/utils/url_launcher.h"

namespace lanmere {

// The launcher of the desktop: QDesktopServices, which asks the system's handlers. Making one
// loads nothing.
class DesktopUrlLauncher final : public UrlLauncher
{
public:
    // The process's one, made on the first call (registered with Platform at start-up).
    static UrlLauncher &instance();

protected:
    bool launch(const QUrl &url) override;
};

} // namespace lanmere
