/*
 * Checks web addresses and local paths before the subclass's launch() receives them, so a refused
 * one returns false without reaching the system.
 */
#include "shared/utils/url_launcher.h"

#include <QDir>
#include <QFileInfo>

#include "shared/utils/web_image_url.h"

namespace lanmere {

UrlLauncher::~UrlLauncher() = default;

bool UrlLauncher::openWebUrl(const QUrl &url)
{
    return isWebUrl(url) && launch(url);
}

bool UrlLauncher::openLocalFile(const QString &path)
{
    // A relative path is refused, not resolved against the working directory.
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    const QFileInfo file(path);
    return file.isFile() && launch(QUrl::fromLocalFile(file.absoluteFilePath()));
}

} // namespace lanmere
