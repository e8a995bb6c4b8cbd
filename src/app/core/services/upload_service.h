#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "core/services/api/api_path.h"

namespace lanmere {

class ApiClient;
struct MultipartFile;

// A file the user picked, as the picker reports it.
struct PickedFile
{
    QString path;
    QString name;
    std::optional<QString> mimeType;
};

// Uploads a picked avatar, image or video, or raw image bytes, as the one "file" part of a
// multipart POST, and gives the media reference the server stored (its reply's "url", as
// stored; readers pass it through ApiConfig::getMediaUrl), or nothing on any failure. The
// file streams from disk at each attempt and is named by its base name only, so no folder
// of the user's reaches the server.
class UploadService : public std::enable_shared_from_this<UploadService>
{
public:
    explicit UploadService(std::shared_ptr<ApiClient> apiClient);

    // "/upload/avatar".
    QCoro::Task<std::optional<QString>> uploadAvatar(PickedFile file);
    // "/upload/image"; nothing at once once disposed or while the same file uploads.
    QCoro::Task<std::optional<QString>> uploadImage(PickedFile file);
    // "/upload/video".
    QCoro::Task<std::optional<QString>> uploadVideo(PickedFile file);
    // "/upload/image" as "video_thumb.jpg", "image/jpeg".
    QCoro::Task<std::optional<QString>> uploadImageData(QByteArray bytes);

    // Only uploadImage looks at it; the others still run.
    void dispose();
    bool isDisposed() const { return m_disposed; }

    // The text after the last "/" or "\\" of a path.
    static QString baseName(const QString &path);
    // The part of a picked file: its own MIME type unless absent, empty or
    // "application/octet-stream", else the type of its base name; nothing when the type it
    // reports is malformed.
    static std::optional<MultipartFile> filePart(const PickedFile &file);

private:
    QCoro::Task<std::optional<QString>> upload(ApiPath path, std::optional<MultipartFile> part);

    std::shared_ptr<ApiClient> m_apiClient;
    bool m_disposed = false;
    QSet<QString> m_uploadingImages;
};

} // namespace lanmere
