/*
 * Takes a picked picture through to a cropped file. cropPickedAvatar() scales it first and passes
 * the bytes to showAvatarCropDialog(), whose coroutine decodes them and waits for the dialog's
 * answer. Each step that fails ends the chain with nullopt, so callers cannot tell a cancelled
 * crop from an unreadable picture.
 */
#include "shared/widgets/avatar_crop_page.h"

#include <QFile>

#include "core/state/provider_container.h"
#include "core/utils/client_temp_folder.h"
#include "shared/widgets/avatar_crop_io.h"

namespace lanmere {

namespace {

QCoro::Task<std::optional<QString>> cropPicked(std::shared_ptr<AvatarCropDialogs> dialogs, QString path, QString title,
                                               std::optional<QByteArray> imageBytes)
{
    std::optional<QByteArray> bytes = std::move(imageBytes);
    // The path is read only when no bytes came along; bytes that are given win even if the file
    // has changed since.
    if (!bytes)
        bytes = co_await AvatarCropIo::readFileBytes(std::move(path));
    if (!bytes)
        co_return std::nullopt;
    QImage image = AvatarCropIo::decode(*bytes);
    if (image.isNull())
        co_return std::nullopt;
    co_return co_await dialogs->show(std::move(title), std::move(image));
}

} // namespace

AvatarCropDialogs::AvatarCropDialogs() : m_saveFolder(clientTempFolder()) {}

const Provider<AvatarCropDialogs> avatarCropDialogsProvider{"avatarCropDialogs", [](ProviderContainer &) {
    return std::make_shared<AvatarCropDialogs>();
}};

QCoro::Task<std::optional<QString>> showAvatarCropDialog(ProviderContainer &container, QString path, QString title,
                                                         std::optional<QByteArray> imageBytes)
{
    // Not a coroutine itself: the provider is read at once and the coroutine holds the service, so
    // the container need not outlive the crop.
    return cropPicked(container.read(avatarCropDialogsProvider), std::move(path), std::move(title),
                      std::move(imageBytes));
}

QCoro::Task<std::optional<QString>> cropPickedAvatar(ProviderContainer &container, QPointer<QObject> owner,
                                                     QString path, QString title, PickedImageOutput output)
{
    QCoro::Task<std::optional<QByteArray>> scaling = PickedImageScaler::scale(path, output);
    std::optional<QByteArray> bytes = co_await std::move(scaling);
    // The owner may have gone while scaling ran; stopping here keeps a dialog from opening for a
    // closed page. The container is a reference used after this await, so it must live as long as
    // the owner does.
    if (!owner || !bytes)
        co_return std::nullopt;
    QCoro::Task<std::optional<QString>> crop = showAvatarCropDialog(container, std::move(path), std::move(title),
                                                                    std::move(bytes));
    std::optional<QString> cropped = co_await std::move(crop);
    // Checked again because the user may take any time over the crop. If the owner is gone, no one
    // receives the path, so the file has to be deleted here.
    if (cropped && !owner) {
        // Written for a page that is gone: nobody's file.
        QFile::remove(*cropped);
        co_return std::nullopt;
    }
    co_return cropped;
}

} // namespace lanmere
