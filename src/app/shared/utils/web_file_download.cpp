/*
 * Fetches a web file into a temporary part file beside its destination and renames it once the
 * content is complete. download() is a coroutine that suspends until the reply finishes; meanwhile
 * handlers on the reply write arriving bytes, report progress and restart the stall timer, using
 * locals of the suspended frame. A failure returns early and leaves the QTemporaryFile to delete
 * itself, which is why auto-removal is switched off only after the rename. Running downloads share
 * a set of part paths, from which removeUnfinishedParts() works when no destructors will run.
 */
#include "shared/utils/web_file_download.h"

#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSet>
#include <QTemporaryFile>

#include <memory>

#include "shared/utils/safe_file_name.h"
#include "shared/utils/web_image_url.h"
#include "shared/utils/web_only_network_access_manager.h"

namespace lanmere {

namespace {

// QTemporaryFile creates its file for the owner alone, so wider rights must be set explicitly:
// read and write for the owner, read for everyone else (0644 on Unix).
constexpr QFileDevice::Permissions kFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
    | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// The part files of the downloads under way (all on the UI thread).
QSet<QString> &unfinishedParts()
{
    static QSet<QString> parts;
    return parts;
}

// Counts a part file as unfinished for as long as its download runs.
class UnfinishedPart
{
public:
    explicit UnfinishedPart(QString path)
        : m_path(std::move(path))
    {
        unfinishedParts().insert(m_path);
    }
    ~UnfinishedPart() { unfinishedParts().remove(m_path); }
    UnfinishedPart(const UnfinishedPart &) = delete;
    UnfinishedPart &operator=(const UnfinishedPart &) = delete;

private:
    QString m_path;
};

WebFileDownloadResult failed(QString error)
{
    return WebFileDownloadResult{QString(), std::move(error)};
}

// Moves the finished part file to its place; the final path, or empty with `error` set.
QString moveIntoPlace(const QString &partPath, const QString &path, WebFileDownload::Target target, QString *error)
{
    // QFile::rename() refuses to overwrite, so an existing file has to be removed first.
    if (target == WebFileDownload::Target::Replace) {
        QFile existing(path);
        if (existing.exists() && !existing.remove()) {
            *error = existing.errorString();
            return QString();
        }
        QFile part(partPath);
        if (!part.rename(path)) {
            *error = part.errorString();
            return QString();
        }
        return path;
    }
    // Another writer may take a free name between the look and the rename: look again then.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = uniqueFilePath(path);
        QFile part(partPath);
        if (part.rename(candidate))
            return candidate;
        // If the name is still free, the rename failed for some other reason and trying again
        // wouldn't help. If it is now taken, another writer was faster and the next round looks
        // for a new name.
        if (!QFileInfo::exists(candidate)) {
            *error = part.errorString();
            return QString();
        }
    }
    *error = QStringLiteral("no free file name");
    return QString();
}

} // namespace

QCoro::Task<WebFileDownloadResult> WebFileDownload::download(QUrl url, QString path, Target target, Progress progress)
{
    if (!isWebUrl(url))
        co_return failed(QStringLiteral("Unsupported URL: %1").arg(url.toDisplayString()));
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        co_return failed(QStringLiteral("Cannot create folder %1").arg(info.absolutePath()));

    // A short stem keeps the part file's name within the file system's limit.
    auto part = std::make_unique<QTemporaryFile>(info.absolutePath() + u'/' + info.fileName().left(40)
                                                 + QStringLiteral(".XXXXXX.part"));
    if (!part->open())
        co_return failed(part->errorString());
    // The random part of the name is settled only by open(), so the path can't be registered
    // earlier.
    const UnfinishedPart unfinished(part->fileName());

    auto manager = std::make_unique<WebOnlyNetworkAccessManager>();
    QNetworkRequest request(url);
    // Redirects are followed, except from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Declared after the manager so that it is destroyed first; the manager is the reply's parent
    // and would otherwise delete it too.
    const std::unique_ptr<QNetworkReply> reply(manager->get(request));
    QPointer<QNetworkReply> watched(reply.get());

    QString writeError;
    SingleTimer stall;
    // The limit is on silence, not on total time: a chunk arriving at 29 s moves the deadline to
    // 59 s. The QPointer turns a late timeout into a no-op once the reply is gone.
    const auto rearm = [&stall, watched] {
        stall.start(kStallTimeout, [watched] {
            if (watched)
                watched->abort();
        });
    };
    // Armed before any byte arrives, so a server that never answers times out as well.
    rearm();
    QTemporaryFile *file = part.get();
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [&, file] {
        rearm();
        const QByteArray bytes = watched->readAll();
        if (file->write(bytes) != bytes.size()) {
            // Recorded before abort(), because the abort ends the reply with the same error code
            // as a stall; the check of writeError after the wait therefore comes first.
            writeError = file->errorString();
            watched->abort();
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                     [progress](qint64 received, qint64 total) {
                         if (progress && received > 0)
                             progress(received, total);
                     });

    auto finished = qCoro(reply.get(), &QNetworkReply::finished);
    co_await std::move(finished);
    stall.cancel();
    // The handlers hold references to locals of this coroutine, so they are cut off before the
    // result is worked out.
    QObject::disconnect(reply.get(), nullptr, nullptr, nullptr);

    if (!writeError.isEmpty())
        co_return failed(writeError);
    if (reply->error() != QNetworkReply::NoError) {
        // The stall timer's abort() shows up as a cancelled operation, which gets a clearer text
        // than Qt's own.
        const bool stalled = reply->error() == QNetworkReply::OperationCanceledError;
        co_return failed(stalled ? QStringLiteral("Download stalled") : reply->errorString());
    }
    // Picks up bytes still buffered in the reply. The flush makes a write error, such as a full
    // disk, show here and not after the file has been put in place.
    const QByteArray rest = reply->readAll();
    if (file->write(rest) != rest.size() || !file->flush())
        co_return failed(file->errorString());
    if (!file->setPermissions(kFilePermissions))
        co_return failed(file->errorString());
    // Closed before the rename, since Windows may refuse to rename an open file.
    file->close();

    QString renameError;
    const QString placed = moveIntoPlace(file->fileName(), path, target, &renameError);
    if (placed.isEmpty())
        co_return failed(renameError);
    part->setAutoRemove(false);
    co_return WebFileDownloadResult{placed, QString()};
}

void WebFileDownload::removeUnfinishedParts()
{
    // The entries stay in the set; each is removed by the UnfinishedPart that added it.
    for (const QString &path : std::as_const(unfinishedParts()))
        QFile::remove(path);
}

} // namespace lanmere
