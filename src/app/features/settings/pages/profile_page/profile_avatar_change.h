#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <memory>

namespace lanmere {

class AppSnackBar;
class AuthService;
class CameraCapture;
class ProviderContainer;
class SessionHooks;
class UploadService;

// The own avatar's sheet actions: a picture from the file dialog or the camera, brought within
// 1200 px a side (JPEG quality 85), cropped by the user, uploaded and set at once; or the avatar
// removed. Each action marks the editor busy while it runs (busyChanged); the actions do not
// wait for each other, so the first to end clears the mark.
class ProfileAvatarChange final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLargestSide = 1200;
    static constexpr int kJpegQuality = 85;

    explicit ProfileAvatarChange(ProviderContainer &container, QObject *parent = nullptr);
    ~ProfileAvatarChange() override;

    // A file the user picked in the file dialog; anything but a local file is ignored.
    void pickAvatarFromGallery(const QUrl &file);
    void pickAvatarFromCamera();
    void deleteAvatar();

Q_SIGNALS:
    void busyChanged(bool busy);

private:
    QCoro::Task<> fromCamera();
    QCoro::Task<> cropAndUploadAvatar(QString path);
    QCoro::Task<> uploadAvatar(QString croppedPath);
    QCoro::Task<> removeAvatar();

    ProviderContainer &m_container;
    std::shared_ptr<UploadService> m_uploads;
    std::shared_ptr<CameraCapture> m_camera;
    std::shared_ptr<AppSnackBar> m_bars;
    std::shared_ptr<AuthService> m_auth;
    std::shared_ptr<SessionHooks> m_hooks;
};

} // namespace lanmere
