/*
 * Keeps avatars as files named by a hash of their URL. fetch() resolves a reference, returns a
 * fresh file at once, or joins or starts the one download for that URL; download() sends the
 * request through a shared transport, and store() writes the body and trims the folder. The table
 * of running downloads, the transport and the in-flight counter are process-wide state without
 * locks, so the fetching calls belong on one thread.
 */
#include "avatar_cache_manager.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <memory>

#include "core/services/api/api_config.h"
#include "core/services/api/api_transfer.h"
#include "core/services/api/avatar_file_cache.h"
#include "core/services/api/session_hooks.h"
#include "core/state/single_flight.h"
#include "shared/utils/web_image_url.h"

namespace lanmere {

namespace {

constexpr Scheduler::Duration kConnectTimeout{30000};
constexpr Scheduler::Duration kReceiveTimeout{30000};

int inFlight = 0;

// One connection pool for all prefetches under way; it goes when the last one ends, so it
// never outlives the scheduler it was made with.
std::weak_ptr<ApiTransport> sharedTransport;

std::shared_ptr<ApiTransport> transport()
{
    std::shared_ptr<ApiTransport> current = sharedTransport.lock();
    if (!current) {
        current = std::make_shared<ApiTransport>(Scheduler::global());
        sharedTransport = current;
    }
    return current;
}

// Downloads under way by URL, so that views and prefetches of one URL share one transfer.
QHash<QString, std::shared_ptr<SingleFlight<QString>>> &downloads()
{
    static QHash<QString, std::shared_ptr<SingleFlight<QString>>> running;
    return running;
}

bool isFresh(const QString &path)
{
    const QFileInfo info(path);
    // The age must be below the limit of 2,592,000 seconds (30 days), so a file exactly that old
    // is stale. A modification time in the future gives a negative age and counts as fresh.
    return info.exists()
        && info.lastModified().secsTo(QDateTime::currentDateTimeUtc()) < AvatarCacheManager::kStalePeriodSeconds;
}

void dropOldestBeyondLimit()
{
    // Sorted newest first, so whatever lies past the limit is the oldest.
    const QFileInfoList files = QDir(AvatarCacheManager::cacheDirectory()).entryInfoList(QDir::Files, QDir::Time);
    // With 503 files, indexes 500 to 502 are removed; at 500 or fewer the loop does nothing.
    for (qsizetype i = AvatarCacheManager::kMaxEntries; i < files.size(); ++i)
        QFile::remove(files.at(i).absoluteFilePath());
}

bool store(const QString &url, const QByteArray &bytes)
{
    if (!QDir().mkpath(AvatarCacheManager::cacheDirectory()))
        return false;
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a reader
    // never meets half an avatar and a failed write leaves the earlier file in place.
    QSaveFile file(AvatarCacheManager::filePathFor(url));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    dropOldestBeyondLimit();
    return true;
}

QCoro::Task<QString> download(QString url)
{
    ++inFlight;
    // This strong reference keeps the pool alive across the co_await; sharedTransport alone would
    // let it go.
    std::shared_ptr<ApiTransport> pool = transport();
    ApiTransferRequest request;
    request.method = "GET";
    request.url = QUrl(url, QUrl::StrictMode);
    request.timeouts = ApiTimeouts{kConnectTimeout, std::nullopt, kReceiveTimeout};
    const ApiTransferResult result = co_await pool->send(std::move(request));
    --inFlight;

    // An empty body is refused and a body of exactly kMaxFileBytes is accepted. On failure a stale
    // file stays on disk, where cachedFile() still finds it, although this call returns empty.
    if (result.ok() && !result.body.isEmpty() && result.body.size() <= AvatarCacheManager::kMaxFileBytes
        && store(url, result.body))
        co_return AvatarCacheManager::filePathFor(url);
    co_return QString();
}

class SessionAvatarCache final : public AvatarFileCache
{
public:
    void prefetch(QString mediaReference) override { AvatarCacheManager::prefetch(std::move(mediaReference)); }
    QCoro::Task<> removeFile(QString url) override { return AvatarCacheManager::removeFile(std::move(url)); }
};

} // namespace

void AvatarCacheManager::hookIntoSession(SessionHooks &hooks)
{
    hooks.setAvatarCache(std::make_shared<SessionAvatarCache>());
}

QString AvatarCacheManager::cacheDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/avatarCache");
}

QString AvatarCacheManager::filePathFor(const QString &url)
{
    const QByteArray digest = QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex();
    return cacheDirectory() + u'/' + QString::fromLatin1(digest);
}

QString AvatarCacheManager::cachedFile(const QString &url)
{
    if (url.isEmpty())
        return QString();
    const QString path = filePathFor(url);
    return QFile::exists(path) ? path : QString();
}

QCoro::Task<QString> AvatarCacheManager::fetch(QString mediaReference)
{
    const QString url = ApiConfig::getMediaUrl(mediaReference);
    // Parsed in strict mode, as download() does, so the URL checked here is the one requested.
    if (url.isEmpty() || !isWebUrl(QUrl(url, QUrl::StrictMode)))
        co_return QString();
    const QString path = filePathFor(url);
    if (isFresh(path))
        co_return path;

    // For a new URL, operator[] inserts a null pointer that is filled in just below. The reference
    // must not be used after the co_await, since another fetch() may insert and rehash the table.
    std::shared_ptr<SingleFlight<QString>> &slot = downloads()[url];
    if (!slot)
        slot = std::make_shared<SingleFlight<QString>>();
    // Held here so the flight outlives its removal from the table by whoever ends first.
    const std::shared_ptr<SingleFlight<QString>> flight = slot;
    SingleFlight<QString>::Work work = [url]() { return download(url); };
    QCoro::Task<QString> joined = flight->run(std::move(work));
    const QString stored = co_await std::move(joined);
    // Looked up again because the table may have changed during the wait: another caller may have
    // removed the entry, or a later fetch() may have put a new flight under this URL. Only this
    // flight's own entry goes, and only once it is idle.
    const auto it = downloads().constFind(url);
    if (it != downloads().cend() && it->get() == flight.get() && !flight->isRunning())
        downloads().erase(it);
    co_return stored;
}

QCoro::Task<> AvatarCacheManager::prefetch(QString mediaReference)
{
    QCoro::Task<QString> fetching = fetch(std::move(mediaReference));
    co_await std::move(fetching);
}

void AvatarCacheManager::prefetchUrls(const QStringList &mediaReferences)
{
    QStringList urls;
    for (const QString &reference : mediaReferences) {
        const QString url = ApiConfig::getMediaUrl(reference);
        // Compared after resolving, so two references that lead to one URL start one prefetch.
        if (!url.isEmpty() && !urls.contains(url))
            urls.append(url);
    }
    // The tasks are dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    for (const QString &url : std::as_const(urls))
        prefetch(url);
}

QCoro::Task<> AvatarCacheManager::removeFile(QString url)
{
    if (!url.isEmpty())
        QFile::remove(filePathFor(url));
    co_return;
}

void AvatarCacheManager::clear()
{
    // A download under way recreates the folder for its file.
    QDir(cacheDirectory()).removeRecursively();
}

int AvatarCacheManager::prefetchesInFlight()
{
    return inFlight;
}

} // namespace lanmere
