/*
 * Extends the message list fixture for sending: it gives the list an offline queue, scripts
 * successful replies for sends and the four upload routes, and offers readers for what was sent. A
 * test typically writes a file, sends it through the list, then checks the one item held, the
 * uploaded part and the sent content.
 */
#pragma once

#include <QFile>
#include <QTemporaryDir>

#include "core/services/offline_message_queue.h"
#include "features/chat/message_list_fixture.h"
#include "support/recording_image_cache.h"
#include "support/task_result.h"

namespace lanmere::testing {

inline const QString kUploadImagePath = QStringLiteral("/api/v1/upload/image");
inline const QString kUploadVideoPath = QStringLiteral("/api/v1/upload/video");
inline const QString kUploadVoicePath = QStringLiteral("/api/v1/upload/voice");
inline const QString kUploadFilePath = QStringLiteral("/api/v1/upload/file");

// The message list fixture with its own offline queue (no sender: nothing is resent), a
// recording image cache, a folder for picked files and the server answering sends with
// "S1" (seq 12) and uploads with "/uploads/u.bin".
struct MessageSendFixture : MessageListFixture
{
    MessageSendFixture()
    {
        list->setOfflineMessageQueue(queue);
        answerSend("S1");
        // The four routes give the same url, so the request path, not the reply, shows which kind
        // of upload was made.
        for (const QString &path : {kUploadImagePath, kUploadVideoPath, kUploadVoicePath, kUploadFilePath})
            backend.setRoute("POST", path, FakeReply::envelope(0, "ok", boost::json::object{{"url", "/uploads/u.bin"}}));
    }

    void answerSend(const char *msgId, std::int64_t type = 1)
    {
        backend.setRoute("POST", kSendPath, FakeReply::envelope(0, "ok", serverMessage(msgId, {{"text", "x"}}, type)));
    }

    QString file(const char *name, const QByteArray &bytes = QByteArray(2048, 'f'))
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        // Opening for write truncates, so reusing a name replaces the earlier file. `out` closes
        // on return, before the caller uses the path.
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            qFatal("cannot write the picked file");
        return path;
    }

    const MessageItem &only() const
    {
        if (list->state().size() != 1)
            qFatal("expected one item, held %d", int(list->state().size()));
        return list->state().first();
    }

    // The one part of the only upload to `path`.
    MultipartPart uploadedPart(const QString &path) const
    {
        const QList<RecordedRequest> sent = backend.requestsTo(path);
        // value(0) is an empty request when nothing was uploaded, so that case also ends in the
        // qFatal below. Parts without a file name are passed over.
        for (const MultipartPart &part : sent.value(0).parts) {
            if (!part.fileName.isEmpty())
                return part;
        }
        qFatal("no file part");
    }

    boost::json::object sentContent() const { return body(kSendPath).at("content").as_object(); }

    QString mediaUrl(const char *path) const { return backend.baseUrl() + QLatin1String(path); }

    // Initialised after the base, whose platform and clock it takes, and before the constructor
    // body that hands it to the list.
    OfflineMessageQueue queue{platform.preferences, platform.connectivity, clock};
    RecordingImageCache images;
    // Removed with its files when the fixture is destroyed.
    QTemporaryDir dir;
};

} // namespace lanmere::testing
