/*
 * Runs file downloads keyed by message id and reports their state to whoever asks. Starting one
 * enters it in the running map and launches a detached coroutine, which updates the progress
 * there, then removes the entry and, on success, adds the path to the shared record. Status is
 * derived from those two places, and the changed signal tells listeners to ask again.
 */
#include "features/chat/services/message_file_downloads.h"

#include <QDir>
#include <QPointer>
#include <QUrl>

#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/services/downloaded_files.h"
#include "features/chat/utils/message_file_cache.h"
#include "features/chat/widgets/message_bubble/file_bubble.h"
#include "shared/utils/safe_file_name.h"
#include "shared/utils/web_file_download.h"

namespace lanmere {

MessageFileDownloads::MessageFileDownloads(std::shared_ptr<DownloadedFiles> record, Scheduler &scheduler)
    : m_record(std::move(record)), m_scheduler(scheduler)
{
}

MessageFileDownloads::Status MessageFileDownloads::status(const QString &messageId) const
{
    // The running map is asked first, so a message being downloaded again shows its progress and
    // not its earlier file.
    if (const auto running = m_running.constFind(messageId); running != m_running.cend())
        return Status{State::Downloading, *running, QString()};
    if (const std::optional<QString> path = m_record->pathOf(messageId))
        return Status{State::Downloaded, 1, *path};
    return Status{};
}

QString MessageFileDownloads::targetName(const QString &fileName, std::int64_t nowMs)
{
    const QString safe = safeFileNameOrEmpty(fileName);
    return safe.isEmpty() ? QStringLiteral("file_") + QString::number(nowMs) : safe;
}

void MessageFileDownloads::start(const FileBubble &file)
{
    if (file.messageId.isEmpty() || file.mediaUrl.isEmpty() || m_running.contains(file.messageId))
        return;
    const QString path =
        QDir(m_record->documentsFolder()).filePath(targetName(file.fileName, m_scheduler.nowMs()));
    // Entered before the coroutine starts, so a second start for the same message is turned away
    // at the check above.
    m_running.insert(file.messageId, 0);
    Q_EMIT changed(file.messageId);
    startDetached(download(file.messageId, file.mediaUrl, path));
}

QCoro::Task<> MessageFileDownloads::download(QString messageId, QString mediaUrl, QString path)
{
    // The coroutine is detached and may outlast this object, so each resumption checks the guarded
    // pointer before touching a member.
    QPointer<MessageFileDownloads> self(this);
    const QUrl url(message_file_cache::fullMediaUrl(mediaUrl), QUrl::StrictMode);
    // An unknown total keeps the last value shown.
    WebFileDownload::Progress progress = [self, messageId](qint64 received, qint64 total) {
        if (!self || total <= 0)
            return;
        // For example, 50 of 200 bytes gives 0.25; the clamp holds the value at 1 if more arrives
        // than was announced.
        self->m_running.insert(messageId, std::clamp(double(received) / double(total), 0.0, 1.0));
        Q_EMIT self->changed(messageId);
    };
    QCoro::Task<WebFileDownloadResult> downloading =
        WebFileDownload::download(url, path, WebFileDownload::Target::UniqueName, std::move(progress));
    const WebFileDownloadResult result = co_await std::move(downloading);
    if (!self)
        co_return;
    // The map and the record are both settled before changed is emitted, because listeners that
    // call status in response must no longer see Downloading.
    self->m_running.remove(messageId);
    if (result.ok())
        self->m_record->add(messageId, result.path);
    Q_EMIT self->changed(messageId);
    if (!result.ok())
        Q_EMIT self->failed(messageId, result.error);
}

const Provider<MessageFileDownloads> messageFileDownloadsProvider{
    "messageFileDownloads", [](ProviderContainer &container) {
        return std::make_shared<MessageFileDownloads>(container.read(downloadedFilesProvider), container.scheduler());
    }};

} // namespace lanmere
