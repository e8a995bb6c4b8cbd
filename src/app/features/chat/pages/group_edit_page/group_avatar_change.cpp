/*
 * Carries a picked or photographed picture through cropping and upload, and leaves the result in
 * m_pending for the editor to read when it saves. The camera path joins the file path at
 * cropAndUpload, which hands the cropped file to upload. Each step is a coroutine that may outlive
 * this object, so it watches itself through a QPointer and checks that before touching members
 * after a wait. A step that yields nothing ends the chain and leaves the earlier pending avatar as
 * it was.
 */
#include "features/chat/pages/group_edit_page/group_avatar_change.h"

#include <QFile>
#include <QPointer>

#include "core/services/upload_service.h"
#include "core/services/upload_service_provider.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/services/camera_capture.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/avatar_crop_page.h"

namespace lanmere {

GroupAvatarChange::GroupAvatarChange(ProviderContainer &container, std::function<QString()> cropTitle, QObject *parent)
    : QObject(parent),
      m_container(container),
      m_cropTitle(std::move(cropTitle)),
      m_uploads(container.read(uploadServiceProvider)),
      m_camera(container.read(cameraCaptureProvider)),
      m_bars(container.read(appSnackBarProvider))
{
}

GroupAvatarChange::~GroupAvatarChange() = default;

void GroupAvatarChange::pickFile(const QUrl &file)
{
    if (!file.isLocalFile() || file.toLocalFile().isEmpty())
        return;
    startDetached(cropAndUpload(file.toLocalFile()));
}

void GroupAvatarChange::takePhoto()
{
    startDetached(fromCamera());
}

void GroupAvatarChange::remove()
{
    // An empty text is a set value, which means removal; resetting the optional instead would mean
    // that the avatar is unchanged.
    m_pending = QString();
    Q_EMIT changed();
}

QCoro::Task<> GroupAvatarChange::fromCamera()
{
    QPointer<GroupAvatarChange> self(this);
    // The local copy keeps the service alive in the coroutine's frame even if this object goes
    // during the wait.
    const std::shared_ptr<CameraCapture> camera = m_camera;
    QCoro::Task<std::optional<QString>> taking = camera->takePhoto(kJpegQuality, QSize(kLargestSide, kLargestSide));
    const std::optional<QString> photo = co_await std::move(taking);
    if (!self || !photo)
        co_return;
    QCoro::Task<> cropping = cropAndUpload(*photo);
    co_await std::move(cropping);
}

QCoro::Task<> GroupAvatarChange::cropAndUpload(QString path)
{
    QPointer<GroupAvatarChange> self(this);
    PickedImageOutput output;
    output.maxSide = kLargestSide;
    output.jpegQuality = kJpegQuality;
    QCoro::Task<std::optional<QString>> crop = cropPickedAvatar(m_container, self.get(), std::move(path), m_cropTitle(),
                                                                output);
    const std::optional<QString> cropped = co_await std::move(crop);
    if (!self || !cropped)
        co_return;
    QCoro::Task<> uploading = upload(*cropped);
    co_await std::move(uploading);
}

QCoro::Task<> GroupAvatarChange::upload(QString croppedPath)
{
    QPointer<GroupAvatarChange> self(this);
    const std::shared_ptr<UploadService> uploads = m_uploads;
    const std::shared_ptr<AppSnackBar> bars = m_bars;
    setUploading(true);
    QCoro::Task<std::optional<QString>> sending =
        uploads->uploadAvatar(PickedFile{croppedPath, UploadService::baseName(croppedPath), std::nullopt});
    // The file is deleted before the check of self, so it goes after a failed upload too, and when
    // the editor was closed meanwhile.
    const std::optional<QString> reference = co_await std::move(sending);
    // The crop lies in the client's temporary folder; once sent it is of no further use.
    QFile::remove(croppedPath);
    if (!self)
        co_return;
    if (reference) {
        m_pending = *reference;
        bars->plain(QStringLiteral("头像已上传，请保存以生效"), AppSnackBar::kShortShownFor);
    } else {
        bars->plainFailure(QStringLiteral("上传头像失败"), QString());
    }
    // Comes after m_pending is set, so the one changed() it emits announces both the new avatar
    // and the end of the upload.
    setUploading(false);
}

void GroupAvatarChange::setUploading(bool uploading)
{
    m_uploading = uploading;
    Q_EMIT changed();
}

} // namespace lanmere
