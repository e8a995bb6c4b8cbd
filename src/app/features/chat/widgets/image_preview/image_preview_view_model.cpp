/*
 * Turns an image reference and its local flag into a URL the viewer can load, and saves the same
 * picture. Both setters raise one signal, so the source is worked out again whichever input
 * changes. Saving announces its start on the snack bar, hands the work to a task and reports from
 * that task's callback.
 */
#include "features/chat/widgets/image_preview/image_preview_view_model.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/state/provider_container.h"
#include "shared/utils/media_save.h"
#include "shared/utils/safe_file_name.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/utils/web_file_download.h"
#include "shared/utils/web_image_url.h"

namespace lanmere {

namespace {

const QString kFailed = QStringLiteral("保存失败: ");

} // namespace

ImagePreviewViewModel::ImagePreviewViewModel(QObject *parent) : ViewModel(parent) {}

void ImagePreviewViewModel::setImageUrl(const QString &url)
{
    if (m_imageUrl == url)
        return;
    m_imageUrl = url;
    emit inputsChanged();
}

void ImagePreviewViewModel::setIsLocal(bool isLocal)
{
    if (m_isLocal == isLocal)
        return;
    m_isLocal = isLocal;
    emit inputsChanged();
}

QUrl ImagePreviewViewModel::pictureSource() const
{
    // A relative local path gives an empty URL rather than one resolved against some base.
    if (m_isLocal)
        return QDir::isAbsolutePath(m_imageUrl) ? QUrl::fromLocalFile(m_imageUrl) : QUrl();
    // Strict parsing leaves a malformed address invalid instead of repairing it.
    const QUrl url(m_imageUrl, QUrl::StrictMode);
    return isWebUrl(url) ? url : QUrl();
}

QString ImagePreviewViewModel::picturesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

QString ImagePreviewViewModel::savedName(const QString &reference)
{
    // For a web address only the path counts, so one ending in "/a/b.png?w=80" gives "b.png"; a
    // reference without a scheme is used whole.
    const QString path = QUrl(reference).isRelative() ? reference : QUrl(reference).path();
    QString name = safeFileName(path.section(u'/', -1));
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".jpg");
    return name;
}

void ImagePreviewViewModel::attach(ProviderContainer &) {}

AppSnackBar *ImagePreviewViewModel::snackBar() const
{
    return container() ? container()->read(appSnackBarProvider).get() : nullptr;
}

void ImagePreviewViewModel::save()
{
    if (!container())
        return;
    if (AppSnackBar *bar = snackBar())
        bar->plain(QStringLiteral("正在保存..."), AppSnackBar::kShortShownFor);
    // A second tap while saving starts a second save, as the user asked twice.
    run(saveMediaInto(m_imageUrl, m_isLocal, picturesFolder(), savedName(m_imageUrl)), [this](QString error) {
        // Looked up afresh, since the save ends later and snackBar gives null without a container.
        // An empty error means success.
        AppSnackBar *bar = snackBar();
        if (m_closed || !bar)
            return;
        if (error.isEmpty())
            bar->plainSuccess(QStringLiteral("已保存到相册"), AppSnackBar::kShortShownFor);
        else
            bar->plainFailure(kFailed, error, AppSnackBar::kShortShownFor);
    });
}

} // namespace lanmere
