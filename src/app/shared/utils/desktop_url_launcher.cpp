/*
 * Passes URLs to QDesktopServices through one process-wide launcher, a local static built on first
 * use.
 */
#include "shared/utils/desktop_url_launcher.h"

#include <QDesktopServices>

namespace lanmere {

bool DesktopUrlLauncher::launch(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

UrlLauncher &DesktopUrlLauncher::instance()
{
    static DesktopUrlLauncher launcher;
    return launcher;
}

} // namespace lanmere
