#pragma once

#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace lanmere {

class UploadService;

// Uploads the payment screenshot the user picked: decoded off the UI thread (orientation
// applied, within the image reader's allocation limit), written anew without scaling as a
// JPEG of quality 80 under a unique name in the client's temp folder, uploaded, and that copy
// removed. The media reference, or nothing when the picture does not decode (then nothing is
// sent) or the upload fails. Only the picked file is read.
QCoro::Task<std::optional<QString>> uploadProofImage(std::shared_ptr<UploadService> uploads, QString pickedPath);

} // namespace lanmere
