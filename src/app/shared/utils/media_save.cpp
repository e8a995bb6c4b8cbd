/*
 * Saves a media reference into a folder, by copying a local file or downloading a web URL, and
 * reports the outcome as text.
 */
#include "shared/utils/media_save.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "shared/utils/safe_file_name.h"
#include "shared/utils/web_file_download.h"
#include "shared/utils/web_image_url.h"

namespace lanmere {

// The parameters are taken by value so that they live in the coroutine's frame while the download
// is awaited.
QCoro::Task<QString> saveMediaInto(QString reference, bool isLocal, QString folder, QString name)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        co_return QStringLiteral("no folder to save into");
    const QString target = QDir(folder).filePath(name);
    if (isLocal) {
        if (!QDir::isAbsolutePath(reference) || !QFileInfo(reference).isFile())
            co_return QStringLiteral("file not found");
        // copyToUniquePath() sets this only when it fails, so a string left empty means success.
        QString error;
        copyToUniquePath(reference, target, &error);
        co_return error;
    }
    const QUrl url(reference, QUrl::StrictMode);
    if (!isWebUrl(url))
        co_return QStringLiteral("invalid address");
    QCoro::Task<WebFileDownloadResult> downloading
        = WebFileDownload::download(url, target, WebFileDownload::Target::UniqueName);
    const WebFileDownloadResult result = co_await std::move(downloading);
    co_return result.ok() ? QString() : result.error;
}

} // namespace lanmere
