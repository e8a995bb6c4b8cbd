/*
 * Uploads picked files and in-memory image data as multipart forms through the API client and
 * gives back the URL string from the reply. Picked files pass through filePart(), which settles
 * the content type or gives nothing. Each upload ends in upload(), where a missing part, an
 * unsuccessful reply and a reply without a usable URL all become nullopt. Image files are also
 * tracked by key while they run, so a second call for the same path gives nullopt until the first
 * ends.
 */
#include "core/services/upload_service.h"

#include <QRegularExpression>

#include "core/services/api/api_client.h"
#include "core/services/api/api_multipart.h"
#include "core/utils/upload_mime.h"

namespace lanmere {

namespace {

const QString kOctetStream = QStringLiteral("application/octet-stream");

bool isWellFormedMimeType(const QString &type)
{
    // One slash between two non-empty parts, without parameters: "image/png" matches, "image" and
    // "image/png; q=1" do not.
    static const QRegularExpression kForm(QStringLiteral("^[A-Za-z0-9!#$&^_.+-]+/[A-Za-z0-9!#$&^_.+-]+$"));
    return kForm.match(type).hasMatch();
}

} // namespace

UploadService::UploadService(std::shared_ptr<ApiClient> apiClient) : m_apiClient(std::move(apiClient)) {}

QString UploadService::baseName(const QString &path)
{
    // Both separators count, whatever the platform. "a/b\c.png" gives cut 3 and "c.png"; without a
    // separator cut is -1, and the whole text is the name.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

std::optional<MultipartFile> UploadService::filePart(const PickedFile &file)
{
    const QString name = baseName(file.path);
    QString type = file.mimeType.value_or(QString());
    // A type the picker left out, or gave only as the generic one, is worked out from the file
    // name; a specific type is kept.
    if (type.isEmpty() || type == kOctetStream)
        type = uploadMimeTypeForFilename(name);
    if (!isWellFormedMimeType(type))
        return std::nullopt;
    MultipartFile part;
    part.fieldName = QStringLiteral("file");
    part.fileName = name;
    part.contentType = type;
    part.path = file.path;
    return part;
}

QCoro::Task<std::optional<QString>> UploadService::uploadAvatar(PickedFile file)
{
    QCoro::Task<std::optional<QString>> upload = this->upload("/upload/avatar", filePart(file));
    co_return co_await std::move(upload);
}

QCoro::Task<std::optional<QString>> UploadService::uploadImage(PickedFile file)
{
    // The full path is part of the key, so files of the same name in different folders can upload
    // side by side.
    const QString key = QStringLiteral("image:") + baseName(file.path) + QLatin1Char(':') + file.path;
    if (m_disposed || m_uploadingImages.contains(key))
        co_return std::nullopt;
    // Keeps the service alive across the await, since m_uploadingImages is used again afterwards.
    // The service must therefore be owned by a shared_ptr.
    const auto self = shared_from_this();
    m_uploadingImages.insert(key);
    QCoro::Task<std::optional<QString>> upload = this->upload("/upload/image", filePart(file));
    const std::optional<QString> reference = co_await std::move(upload);
    // Does nothing when dispose() has emptied the set in the meantime.
    m_uploadingImages.remove(key);
    co_return reference;
}

QCoro::Task<std::optional<QString>> UploadService::uploadVideo(PickedFile file)
{
    QCoro::Task<std::optional<QString>> upload = this->upload("/upload/video", filePart(file));
    co_return co_await std::move(upload);
}

QCoro::Task<std::optional<QString>> UploadService::uploadImageData(QByteArray bytes)
{
    // The bytes come without a path, so this fixed name also decides the content type.
    const QString name = QStringLiteral("video_thumb.jpg");
    MultipartFile part{QStringLiteral("file"), name, uploadMimeTypeForFilename(name), std::move(bytes), {}};
    QCoro::Task<std::optional<QString>> upload = this->upload("/upload/image", std::move(part));
    co_return co_await std::move(upload);
}

void UploadService::dispose()
{
    // Later uploadImage() calls give nullopt, while an upload already running still delivers its
    // result.
    m_disposed = true;
    m_uploadingImages.clear();
}

QCoro::Task<std::optional<QString>> UploadService::upload(ApiPath path, std::optional<MultipartFile> part)
{
    if (!part)
        co_return std::nullopt;
    // The client is held for the whole upload: a rebuilt provider must not free it under us.
    const std::shared_ptr<ApiClient> client = m_apiClient;
    MultipartForm form;
    form.files.append(std::move(*part));
    QCoro::Task<ApiResponse<>> request = client->upload(std::move(path), std::move(form));
    const ApiResponse<> reply = co_await std::move(request);
    if (!reply.isSuccess() || !reply.data() || !reply.data()->is_object())
        co_return std::nullopt;
    // if_contains() gives nullptr for an absent key, and the kind is tested before get_string()
    // reads the value.
    const boost::json::value *url = reply.data()->get_object().if_contains("url");
    if (!url || !url->is_string() || url->get_string().empty())
        co_return std::nullopt;
    co_return QString::fromUtf8(url->get_string().data(), qsizetype(url->get_string().size()));
}

} // namespace lanmere
