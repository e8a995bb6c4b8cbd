#include "avatar_cache_manager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <memory>

#include "core/services/api/api_config.h"
#include "core/services/api/api_transfer.h"
#include "core/services/api/avatar_file_cache.h"
#include "core/services/api/session_hooks.h"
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

void store(const QString &url, const QByteArray &bytes)
{
    if (!QDir().mkpath(AvatarCacheManager::cacheDirectory()))
        return;
    QSaveFile file(AvatarCacheManager::filePathFor(url));
    if (!file.open(QIODevice::WriteOnly))
        return;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return;
    }
    file.commit();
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

QCoro::Task<> AvatarCacheManager::prefetch(QString mediaReference)
{
    const QString url = ApiConfig::getMediaUrl(mediaReference);
    const QUrl parsed(url, QUrl::StrictMode);
    if (url.isEmpty() || !isWebUrl(parsed) || QFile::exists(filePathFor(url)))
        co_return;

    ++inFlight;
    std::shared_ptr<ApiTransport> pool = transport();
    ApiTransferRequest request;
    request.method = "GET";
    request.url = parsed;
    request.timeouts = ApiTimeouts{kConnectTimeout, std::nullopt, kReceiveTimeout};
    const ApiTransferResult result = co_await pool->send(std::move(request));
    --inFlight;

    if (result.ok() && !result.body.isEmpty() && result.body.size() <= kMaxFileBytes)
        store(url, result.body);
}

void AvatarCacheManager::prefetchUrls(const QStringList &mediaReferences)
{
    QStringList urls;
    for (const QString &reference : mediaReferences) {
        const QString url = ApiConfig::getMediaUrl(reference);
        if (!url.isEmpty() && !urls.contains(url))
            urls.append(url);
    }
    for (const QString &url : std::as_const(urls))
        prefetch(url);
}

QCoro::Task<> AvatarCacheManager::removeFile(QString url)
{
    if (!url.isEmpty())
        QFile::remove(filePathFor(url));
    co_return;
}

int AvatarCacheManager::prefetchesInFlight()
{
    return inFlight;
}

} // namespace lanmere
