#pragma once

#include "shared/utils/url_launcher.h"

namespace lanmere {

// The launcher of the desktop: QDesktopServices, which asks the system's handlers. Making one
// loads nothing.
class DesktopUrlLauncher final : public UrlLauncher
{
protected:
    bool launch(const QUrl &url) override;
};

} // namespace lanmere
