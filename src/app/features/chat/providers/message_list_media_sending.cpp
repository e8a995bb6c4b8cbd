// The message list's media sends: each shows its item at once, uploads the local file the
// composer handed in (nothing else is ever read from disk), then sends the message.

#include "features/chat/providers/message_list_notifier.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>

#include <boost/json.hpp>

#include "core/services/api/api_client.h"
#include "core/services/api/api_config.h"
#include "core/services/api/api_response.h"
#include "core/services/upload_service.h"
#include "core/utils/client_temp_folder.h"
#include "core/utils/image_compress_util.h"
#include "core/utils/upload_mime.h"
#include "core/utils/video_thumbnailer.h"
#include "features/chat/providers/message_list_content.h"
#include "shared/utils/network_image_cache.h"

namespace lanmere {

using namespace message_list;

namespace {

// Milliseconds since the epoch as decimal text, used to tell upload names apart; two calls within
// the same millisecond give the same text.
QString millis()
{
    return QString::number(QDateTime::currentMSecsSinceEpoch());
}

// Describes a file to be read from disk: the bytes member stays empty and the path is set.
// sendImageFromBytes does the reverse, filling the bytes and leaving the path out.
MultipartFile filePart(QString fileName, QString contentType, QString path)
{
    return MultipartFile{QStringLiteral("file"), std::move(fileName), std::move(contentType), {}, std::move(path)};
}

MultipartForm formOf(MultipartFile file)
{
    MultipartForm form;
    form.files.append(std::move(file));
    return form;
}

// Expects an object that uploadForm returned, which has already proved "url" to be a non-empty
// string; at() throws when the key is missing, and get_string() requires a string.
QString urlOf(const boost::json::object &data)
{
    const boost::json::string &url = data.at("url").get_string();
    return ApiConfig::getMediaUrl(QString::fromUtf8(url.data(), qsizetype(url.size())));
}

} // namespace

// Shared upload step of the sends below. A failed request, a reply that is not an object and a
// missing or empty "url" all come back as nothing, so a caller has one failure to handle. The
// local id serves just the progress reports.
QCoro::Task<std::optional<boost::json::object>> MessageListNotifier::uploadForm(QString localId, ApiPath path,
                                                                                MultipartForm form, bool trackProgress)
{
    // The progress callback may outlive the notifier, so it holds a QPointer, which turns null
    // when the object is destroyed, rather than a bare this.
    const QPointer<MessageListNotifier> self(this);
    ApiClient::SendProgress progress;
    if (trackProgress) {
        progress = [self, localId](qint64 sent, qint64 total) {
            // An unknown or zero total is skipped, as it would give no usable fraction; 512 of
            // 2048 bytes reports 0.25.
            if (self && total > 0)
                self->updateUploadProgress(localId, double(sent) / double(total));
        };
    }
    // Holding a copy of the shared pointer keeps the client alive while the upload is suspended,
    // even if the notifier goes away or its member is replaced.
    const std::shared_ptr<ApiClient> client = m_apiClient;
    QCoro::Task<ApiResponse<>> request = client->upload(std::move(path), std::move(form), std::move(progress));
    const ApiResponse<> reply = co_await std::move(request);
    if (!reply.isSuccess() || !reply.data() || !reply.data()->is_object())
        co_return std::nullopt;
    const boost::json::object &data = reply.data()->get_object();
    const boost::json::value *url = data.if_contains("url");
    // No reference, no message: an empty media URL would be sent to every member.
    if (!url || !url->is_string() || url->get_string().empty())
        co_return std::nullopt;
    co_return data;
}

// Shows the item, compresses, uploads, then completes the send under the same local id. The width
// and height go out as the caller gave them and are not measured again after compression.
QCoro::Task<> MessageListNotifier::sendImageMessage(QString path, std::optional<QString> caption,
                                                    std::optional<std::int64_t> width, std::optional<std::int64_t> height)
{
    // Keeps the notifier alive across the co_awaits below, since members are used after each of
    // them.
    const auto self = shared_from_this();
    const QString text = caption.value_or(QString());
    MessageItem item = optimisticItem(MessageItemType::Image, text);
    item.mediaUrl = path;
    item.mediaWidth = width;
    item.mediaHeight = height;
    const QString localId = item.id;
    showOptimistic(item);

    QCoro::Task<QString> compressing = ImageCompressUtil::compressImage(path);
    const QString compressed = co_await std::move(compressing);
    const QFileInfo file(compressed);
    // The compressor's result is checked before use; if it names no file, the item's status is
    // updated and nothing is uploaded.
    if (!file.isFile()) {
        updateMessageStatus(localId);
        co_return;
    }
    const qint64 size = file.size();
    // Name and type follow the compressed file, not the original path, because compression may
    // have changed the format.
    const QString extension = extensionOf(compressed);
    const QString mimeType = getMimeType(extension);
    MultipartForm form = formOf(filePart(QStringLiteral("image_") + millis() + u'.' + extension, mimeType, compressed));
    QCoro::Task<std::optional<boost::json::object>> upload = uploadForm(localId, "/upload/image", std::move(form));
    const std::optional<boost::json::object> uploaded = co_await std::move(upload);
    // Runs before the result is checked, so the copy goes whether the upload worked or not. The
    // comparison protects the user's own file when the compressor handed back the path it was
    // given.
    if (compressed != path)
        QFile::remove(compressed); // our own temporary copy
    if (!uploaded) {
        updateMessageStatus(localId);
        co_return;
    }
    const QString url = urlOf(*uploaded);
    MessageContent content;
    if (!text.isEmpty())
        content.text = text;
    content.media = MediaInfo{url, std::nullopt, width, height, std::nullopt, size, mimeType};
    // Captures locals by reference. That holds because this coroutine awaits completeSend, so its
    // frame outlives the call; the function must not be stored for later.
    const std::function<void(MessageItem &)> apply = [&](MessageItem &done) {
        done.mediaUrl = url;
        done.mediaSize = size;
        done.content = text;
    };
    QCoro::Task<> completing = completeSend(localId, std::move(content), Message::Image, apply);
    co_await std::move(completing);
}

// Sends an image that has no file on disk. The bytes must already be PNG: the name, the MIME type
// and the data URL all say so, and nothing here checks or converts them.
QCoro::Task<> MessageListNotifier::sendImageFromBytes(QByteArray bytes)
{
    const auto self = shared_from_this();
    MessageItem item = optimisticItem(MessageItemType::Image, QString());
    // A data URL lets the item show the picture before any server address exists. The encoding has
    // to come before the bytes are moved into the form, and takes about a third more room: 3 bytes
    // become 4 characters.
    item.mediaUrl = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
    const QString localId = item.id;
    showOptimistic(item, false);

    // Read now, because the bytes are moved into the form just below and their size could not be
    // relied on afterwards.
    const qint64 size = bytes.size();
    const QString mimeType = QStringLiteral("image/png");
    MultipartForm form
        = formOf(MultipartFile{QStringLiteral("file"), QStringLiteral("paste_") + millis() + QStringLiteral(".png"), mimeType,
                               std::move(bytes)});
    QCoro::Task<std::optional<boost::json::object>> upload = uploadForm(localId, "/upload/image", std::move(form));
    const std::optional<boost::json::object> uploaded = co_await std::move(upload);
    if (!uploaded) {
        updateMessageStatus(localId);
        co_return;
    }
    const QString url = urlOf(*uploaded);
    // Drops what the cache may hold under this address before apply gives it to the item.
    NetworkImageCache::instance().evict(url);
    MessageContent content;
    content.media = MediaInfo{url, std::nullopt, std::nullopt, std::nullopt, std::nullopt, size, mimeType};
    const std::function<void(MessageItem &)> apply = [&](MessageItem &done) {
        done.mediaUrl = url;
        done.mediaSize = size;
        done.content.clear();
    };
    QCoro::Task<> completing = completeSend(localId, std::move(content), Message::Image, apply);
    co_await std::move(completing);
}

// The thumbnail is optional throughout: if making or uploading it fails, the video is still sent
// without one. The video goes up first, so a failed video upload never leads to a thumbnail
// upload.
QCoro::Task<> MessageListNotifier::sendVideoMessage(QString path)
{
    const auto self = shared_from_this();
    MessageItem item = optimisticItem(MessageItemType::Video, QString());
    item.mediaUrl = path;
    const QString localId = item.id;
    showOptimistic(item);

    VideoThumbnailer &thumbnailer = m_videoThumbnailer ? *m_videoThumbnailer : VideoThumbnailer::platform();
    QCoro::Task<std::optional<QString>> thumbnailing = thumbnailer.thumbnail(path, clientTempFolder(), VideoThumbnailer::kMessageWidth);
    const std::optional<QString> thumbnail = co_await std::move(thumbnailing);
    // The notifier may have been disposed while the thumbnail was made, and its state is then left
    // alone.
    if (thumbnail && !isDisposed()) {
        // The list is read afresh and searched by id, because messages may have arrived or moved
        // during the wait; an index taken earlier could point at another item.
        QList<MessageItem> items = state();
        for (MessageItem &held : items) {
            if (held.id == localId)
                held.thumbnail = *thumbnail;
        }
        setState(std::move(items));
    }

    const QFileInfo file(path);
    if (!file.isFile()) {
        updateMessageStatus(localId);
        co_return;
    }
    const qint64 size = file.size();
    const QString extension = extensionOf(path);
    const QString mimeType = uploadMimeTypeForFilename(extension);
    MultipartForm form = formOf(filePart(QStringLiteral("video_") + millis() + u'.' + extension, mimeType, path));
    // The one upload here that reports progress. The thumbnail's upload shares the local id, so
    // reporting there as well would send the fraction back towards 0.
    QCoro::Task<std::optional<boost::json::object>> upload = uploadForm(localId, "/upload/video", std::move(form), true);
    const std::optional<boost::json::object> uploaded = co_await std::move(upload);
    if (!uploaded) {
        updateMessageStatus(localId);
        co_return;
    }
    const QString url = urlOf(*uploaded);
    std::optional<QString> thumbnailUrl;
    if (thumbnail && QFileInfo(*thumbnail).isFile()) {
        MultipartForm thumbForm
            = formOf(filePart(QStringLiteral("thumb_") + millis() + QStringLiteral(".jpg"), QStringLiteral("image/jpeg"), *thumbnail));
        QCoro::Task<std::optional<boost::json::object>> thumbUpload = uploadForm(localId, "/upload/image", std::move(thumbForm));
        if (const std::optional<boost::json::object> thumbUploaded = co_await std::move(thumbUpload))
            thumbnailUrl = urlOf(*thumbUploaded);
    }
    MessageContent content;
    content.media = MediaInfo{url, thumbnailUrl, std::nullopt, std::nullopt, std::nullopt, size, mimeType};
    const std::function<void(MessageItem &)> apply = [&](MessageItem &done) {
        done.mediaUrl = url;
        // Without an uploaded thumbnail the item keeps the local one set earlier instead of losing
        // its preview.
        if (thumbnailUrl)
            done.thumbnail = thumbnailUrl;
        done.mediaSize = size;
    };
    QCoro::Task<> completing = completeSend(localId, std::move(content), Message::Video, apply);
    co_await std::move(completing);
}

QCoro::Task<> MessageListNotifier::sendVoiceMessage(QString path, std::int64_t durationMs)
{
    const auto self = shared_from_this();
    MessageItem item = optimisticItem(MessageItemType::Voice, QString());
    item.mediaUrl = path;
    item.mediaDuration = durationMs;
    const QString localId = item.id;
    showOptimistic(item);

    if (!QFileInfo(path).isFile()) {
        updateMessageStatus(localId);
        co_return;
    }
    // The part is named .m4a and typed audio/mp4 whatever the path's own extension, so the
    // recording must already be in that format.
    MultipartForm form = formOf(filePart(QStringLiteral("voice_") + millis() + QStringLiteral(".m4a"), QStringLiteral("audio/mp4"), path));
    form.fields.append({QStringLiteral("duration"), QString::number(durationMs)});
    QCoro::Task<std::optional<boost::json::object>> upload = uploadForm(localId, "/upload/voice", std::move(form));
    const std::optional<boost::json::object> uploaded = co_await std::move(upload);
    if (!uploaded) {
        updateMessageStatus(localId);
        co_return;
    }
    const QString url = urlOf(*uploaded);
    const boost::json::value *reportedSize = uploaded->if_contains("size");
    // A number such as 20480 is taken as it is; a missing size, text or a fraction counts as 0,
    // and the message is still sent.
    const std::int64_t size = reportedSize && reportedSize->is_int64() ? reportedSize->get_int64() : 0;
    MessageContent content;
    content.voice = VoiceInfo{url, durationMs, size, std::nullopt};
    const std::function<void(MessageItem &)> apply = [&](MessageItem &done) {
        done.mediaUrl = url;
        done.mediaSize = size;
    };
    QCoro::Task<> completing = completeSend(localId, std::move(content), Message::Voice, apply);
    co_await std::move(completing);
}

QCoro::Task<> MessageListNotifier::sendFileMessage(QString path, QString fileName)
{
    const auto self = shared_from_this();
    const QFileInfo file(path);
    // Read before the item is shown so that it carries its size from the start. QFileInfo caches
    // what it read, so the isFile check further down agrees with this one; a missing file shows as
    // 0 bytes and then stops.
    const qint64 size = file.isFile() ? file.size() : 0;
    MessageItem item = optimisticItem(MessageItemType::File, QString());
    item.mediaUrl = path;
    item.fileName = fileName;
    item.mediaSize = size;
    const QString localId = item.id;
    showOptimistic(item);

    if (!file.isFile()) {
        updateMessageStatus(localId);
        co_return;
    }
    // Only the name goes to the server, never a folder of the user's.
    const QString partName = UploadService::baseName(fileName);
    // MatchExtension decides by name alone, so the bare part name is enough and no content is
    // read. This type describes the upload part; the message's own comes from getMimeType and may
    // differ, as for Office files.
    const QMimeType partType = QMimeDatabase().mimeTypeForFile(partName, QMimeDatabase::MatchExtension);
    MultipartForm form = formOf(filePart(partName, partType.isDefault() ? QStringLiteral("application/octet-stream") : partType.name(), path));
    QCoro::Task<std::optional<boost::json::object>> upload = uploadForm(localId, "/upload/file", std::move(form));
    const std::optional<boost::json::object> uploaded = co_await std::move(upload);
    if (!uploaded) {
        updateMessageStatus(localId);
        co_return;
    }
    const QString url = urlOf(*uploaded);
    MessageContent content;
    content.file = FileInfo{url, fileName, size, getMimeType(extensionOf(fileName))};
    // Name and size were set when the item was shown, so just the local path is left to replace.
    const std::function<void(MessageItem &)> apply = [&](MessageItem &done) { done.mediaUrl = url; };
    QCoro::Task<> completing = completeSend(localId, std::move(content), Message::File, apply);
    co_await std::move(completing);
}

} // namespace lanmere
