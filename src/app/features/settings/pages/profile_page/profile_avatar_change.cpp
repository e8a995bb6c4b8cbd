/*
 * Changes or removes the user's avatar. A gallery file or a camera photo is cropped, uploaded and
 * then set in the profile; a removal is a profile update alone. The public methods start detached
 * coroutines and return at once, so results reach the page through busyChanged and the message
 * bars. This object may be destroyed during any wait, so the coroutines test a QPointer to it and
 * keep their own references to the services they use later.
 */
#include "features/settings/pages/profile_page/profile_avatar_change.h"

#include <QFile>
#include <QPointer>

#include "core/services/api/api_config.h"
#include "core/services/api/auth_service.h"
#include "core/services/api/avatar_file_cache.h"
#include "core/services/api/session_hooks.h"
#include "core/services/upload_service.h"
#include "core/services/upload_service_provider.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/services/camera_capture.h"
#include "features/settings/pages/profile_page/profile_bars.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/avatar_crop_page.h"

namespace lanmere {

ProfileAvatarChange::ProfileAvatarChange(ProviderContainer &container, QObject *parent)
    : QObject(parent),
      m_container(container),
      m_uploads(container.read(uploadServiceProvider)),
      m_camera(container.read(cameraCaptureProvider)),
      m_bars(container.read(appSnackBarProvider)),
      m_auth(container.read(authServiceProvider)),
      m_hooks(container.read(sessionHooksProvider))
{
}

ProfileAvatarChange::~ProfileAvatarChange() = default;

void ProfileAvatarChange::pickAvatarFromGallery(const QUrl &file)
{
    // Only what the file dialog returned is read.
    if (!file.isLocalFile() || file.toLocalFile().isEmpty())
        return;
    startDetached(cropAndUploadAvatar(file.toLocalFile()));
}

void ProfileAvatarChange::pickAvatarFromCamera()
{
    startDetached(fromCamera());
}

void ProfileAvatarChange::deleteAvatar()
{
    startDetached(removeAvatar());
}

QCoro::Task<> ProfileAvatarChange::fromCamera()
{
    QPointer<ProfileAvatarChange> self(this);
    const std::shared_ptr<CameraCapture> camera = m_camera;
    // The photo is asked for with the same side limit and quality as the crop's output below.
    QCoro::Task<std::optional<QString>> taking = camera->takePhoto(kJpegQuality, QSize(kLargestSide, kLargestSide));
    const std::optional<QString> photo = co_await std::move(taking);
    // No photo ends the flow quietly: nothing has been announced as busy yet.
    if (!self || !photo)
        co_return;
    // A member coroutine is started here, which is why `self` had to be tested first.
    QCoro::Task<> cropping = cropAndUploadAvatar(*photo);
    co_await std::move(cropping);
}

QCoro::Task<> ProfileAvatarChange::cropAndUploadAvatar(QString path)
{
    QPointer<ProfileAvatarChange> self(this);
    PickedImageOutput output;
    output.maxSide = kLargestSide;
    output.jpegQuality = kJpegQuality;
    QCoro::Task<std::optional<QString>> crop =
        cropPickedAvatar(m_container, self.get(), std::move(path), QStringLiteral("裁剪头像"), output);
    const std::optional<QString> cropped = co_await std::move(crop);
    // Without a cropped picture the flow stops before busyChanged(true), so there is nothing to
    // undo.
    if (!self || !cropped)
        co_return;
    QCoro::Task<> uploading = uploadAvatar(*cropped);
    co_await std::move(uploading);
}

// Once the picture is on the server it becomes the avatar even if the editor closed meanwhile:
// the user chose it. Only what the page shows is skipped then.
QCoro::Task<> ProfileAvatarChange::uploadAvatar(QString croppedPath)
{
    QPointer<ProfileAvatarChange> self(this);
    // These copies live in the coroutine's frame. The upload goes on after this object is gone, so
    // below the first wait the members must not be used, only these.
    const std::shared_ptr<UploadService> uploads = m_uploads;
    const std::shared_ptr<AuthService> auth = m_auth;
    const std::shared_ptr<AppSnackBar> bars = m_bars;
    // May be null, so both uses below test it.
    const std::shared_ptr<AvatarFileCache> cache = m_hooks->avatarCache();
    Q_EMIT busyChanged(true);
    // Read before the profile update, after which the state may name the new picture. Without a
    // user or an avatar it is empty, and no cached file is removed.
    const QString old = auth->state().user ? auth->state().user->avatar.value_or(QString()) : QString();
    QCoro::Task<std::optional<QString>> sending =
        uploads->uploadAvatar(PickedFile{croppedPath, UploadService::baseName(croppedPath), std::nullopt});
    const std::optional<QString> url = co_await std::move(sending);
    // The crop lies in the client's temporary folder; once sent it is of no further use.
    QFile::remove(croppedPath);
    // On failure the profile is left as it was, and the bar shows only while this object exists.
    if (!url) {
        if (self)
            profile_bars::failure(*bars, QStringLiteral("上传头像失败"));
    } else {
        if (!old.isEmpty() && cache) {
            QCoro::Task<> removing = cache->removeFile(old);
            co_await std::move(removing);
        }
        ProfileUpdate update;
        update.avatar = *url;
        QCoro::Task<ApiResponse<>> updating = auth->updateProfile(std::move(update));
        const ApiResponse<> reply = co_await std::move(updating);
        if (!reply.isSuccess()) {
            // The update has been tried either way; only the message depends on this object still
            // being there.
            if (self)
                profile_bars::failure(*bars, reply.message());
        } else if (cache) {
            // Fetches the new picture ahead of its first display. The profile takes the url as the
            // upload returned it, while the cache is given the address getMediaUrl() makes of it.
            cache->prefetch(ApiConfig::getMediaUrl(*url));
        }
    }
    // Success and both failures all come through here, so a surviving page always leaves its busy
    // state.
    if (self)
        Q_EMIT busyChanged(false);
}

QCoro::Task<> ProfileAvatarChange::removeAvatar()
{
    QPointer<ProfileAvatarChange> self(this);
    const std::shared_ptr<AuthService> auth = m_auth;
    const std::shared_ptr<AppSnackBar> bars = m_bars;
    Q_EMIT busyChanged(true);
    ProfileUpdate update;
    // The empty string stands for having no avatar, as it does for `old` in uploadAvatar().
    update.avatar = QString();
    QCoro::Task<ApiResponse<>> updating = auth->updateProfile(std::move(update));
    const ApiResponse<> reply = co_await std::move(updating);
    // Unlike in uploadAvatar(), what remains concerns only the page, so it can stop here; the
    // update itself has already been answered.
    if (!self)
        co_return;
    // A refusal shows nothing: the avatar simply stays.
    if (reply.isSuccess())
        bars->plain(QStringLiteral("头像已删除"), AppSnackBar::kCopiedShownFor);
    Q_EMIT busyChanged(false);
}

} // namespace lanmere
