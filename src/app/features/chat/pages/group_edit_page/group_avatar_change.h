#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace lanmere {

class AppSnackBar;
class CameraCapture;
class ProviderContainer;
class UploadService;

// The avatar a group or channel editor is about to save. Absent: unchanged; an empty text:
// remove the avatar; else the reference of a picture already uploaded, which the chat takes
// only when the editor saves. A picture (from the file dialog or the camera) is scaled to
// at most 1200 px a side, cropped by the user and uploaded at once.
class GroupAvatarChange final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLargestSide = 1200;
    static constexpr int kJpegQuality = 85;

    // `cropTitle` is read when a picture is picked (the chat's kind may be known only by then).
    GroupAvatarChange(ProviderContainer &container, std::function<QString()> cropTitle, QObject *parent = nullptr);
    ~GroupAvatarChange() override;

    const std::optional<QString> &pending() const { return m_pending; }
    bool uploading() const { return m_uploading; }

    // A file the user picked; anything but a local file is ignored.
    void pickFile(const QUrl &file);
    // A photo from the camera; none on this build, and then nothing happens.
    void takePhoto();
    void remove();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> fromCamera();
    QCoro::Task<> cropAndUpload(QString path);
    QCoro::Task<> upload(QString croppedPath);
    void setUploading(bool uploading);

    ProviderContainer &m_container;
    std::function<QString()> m_cropTitle;
    std::shared_ptr<UploadService> m_uploads;
    std::shared_ptr<CameraCapture> m_camera;
    std::shared_ptr<AppSnackBar> m_bars;
    std::optional<QString> m_pending;
    bool m_uploading = false;
};

} // namespace lanmere
