#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <map>
#include <memory>
#include <optional>

#include "core/state/provider.h"
#include "shared/utils/picked_image_scaler.h"
#include "shared/widgets/root_dialog_requests.h"

namespace lanmere {

class ProviderContainer;

// The picture the crop dialog shows now.
struct AvatarCropRequest
{
    int id = 0;
    QString title; // shown as plain text
    QImage image;

    friend bool operator==(const AvatarCropRequest &, const AvatarCropRequest &) = default;
};

// The full-screen avatar crop dialog over the root view (AvatarCropLayer in the root view):
// one at a time; it ends with the cropped file's path or with nothing.
class AvatarCropDialogs final : public RootDialogRequests<AvatarCropRequest>
{
public:
    AvatarCropDialogs();

    // Nothing at once without a root view or while another crop is open.
    QCoro::Task<std::optional<QString>> show(QString title, QImage image)
    {
        return open(AvatarCropRequest{0, std::move(title), std::move(image)});
    }

    // Where crops are written: the client's temporary folder unless changed.
    QString saveFolder() const { return m_saveFolder; }
    void setSaveFolder(QString folder) { m_saveFolder = std::move(folder); }

private:
    QString m_saveFolder;
};

extern const Provider<AvatarCropDialogs> avatarCropDialogsProvider;

// Lets the user fit a picked picture into a square avatar: `imageBytes` when given, else the
// file at `path`. A picture that cannot be read or decoded gives nothing at once, without a
// dialog; otherwise the cropped JPEG's path, or nothing when cancelled.
QCoro::Task<std::optional<QString>> showAvatarCropDialog(ProviderContainer &container, QString path, QString title,
                                                         std::optional<QByteArray> imageBytes = std::nullopt);

// A picture the user picked, brought within `output` (PickedImageScaler) and then cropped by
// the user: the cropped file, or nothing when the picture cannot be read or decoded, the crop
// was cancelled, or `owner` went meanwhile (a crop written for it is removed then).
QCoro::Task<std::optional<QString>> cropPickedAvatar(ProviderContainer &container, QPointer<QObject> owner,
                                                     QString path, QString title, PickedImageOutput output);

} // namespace lanmere
