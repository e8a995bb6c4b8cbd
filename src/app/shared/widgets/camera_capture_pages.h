#pragma once

#include <QSize>
#include <QString>

#include "core/state/provider.h"
#include "shared/widgets/root_dialog_requests.h"

namespace lanmere {

// What the capture page is opened for: a photo (a JPEG of `quality`, at most `maxSize`) or a
// video.
struct CameraCaptureRequest
{
    int id = 0;
    bool video = false;
    int quality = 80;
    QSize maxSize{1920, 1920};

    friend bool operator==(const CameraCaptureRequest &, const CameraCaptureRequest &) = default;
};

// The full-screen capture page over the root view (CameraCaptureLayer in the root view): one at
// a time; it ends with the file written or with nothing.
class CameraCapturePages final : public RootDialogRequests<CameraCaptureRequest>
{
public:
    CameraCapturePages();

    // Where photos and videos are written: the client's temporary folder unless changed.
    QString saveFolder() const { return m_saveFolder; }
    void setSaveFolder(QString folder) { m_saveFolder = std::move(folder); }

private:
    QString m_saveFolder;
};

extern const Provider<CameraCapturePages> cameraCapturePagesProvider;

} // namespace lanmere
