/*
 * Makes a JPEG copy of the picked image, uploads that copy and deletes it. The parameters are
 * taken by value because the coroutine outlives the caller's expression.
 */
#include "features/wallet/pages/recharge_proof_upload.h"

#include <QFile>

#include <limits>

#include "core/services/upload_service.h"
#include "core/utils/client_temp_folder.h"
#include "shared/utils/picked_image_scaler.h"

namespace lanmere {

namespace {
constexpr int kProofQuality = 80;
}

QCoro::Task<std::optional<QString>> uploadProofImage(std::shared_ptr<UploadService> uploads, QString pickedPath)
{
    PickedImageOutput output;
    // The largest int as the side limit means that no picture is scaled down.
    output.maxSide = std::numeric_limits<int>::max();
    output.jpegQuality = kProofQuality;
    output.reencode = true;
    QCoro::Task<std::optional<QString>> encoding = PickedImageScaler::scaleToFile(pickedPath, output, clientTempFolder());
    const std::optional<QString> copy = co_await std::move(encoding);
    if (!copy)
        co_return std::nullopt;
    QCoro::Task<std::optional<QString>> uploading
        = uploads->uploadImage(PickedFile{*copy, UploadService::baseName(*copy), QStringLiteral("image/jpeg")});
    std::optional<QString> reference = co_await std::move(uploading);
    // Only after the upload has been awaited, as it needs the file; this runs whether or not a
    // reference came back.
    QFile::remove(*copy);
    co_return reference;
}

} // namespace lanmere
