#pragma once

#include <QString>
#include <QStringList>

#include <QCoroTask>

namespace lanmere {

class SessionHooks;

// The process-wide avatar file cache, "avatarCache" under the application's cache folder.
// Each file is named by the SHA-256 of its URL, never by anything the server chose, so a
// URL cannot steer where a file lands. Failures are never reported: a missing avatar file is
// fetched again by whoever shows it.
class AvatarCacheManager
{
public:
    static constexpr qint64 kMaxFileBytes = 10 * 1024 * 1024;

    static QString cacheDirectory();
    // Where the file of that URL is (or would be) kept.
    static QString filePathFor(const QString &url);

    // Fetches the avatar of a media reference (made absolute with ApiConfig::getMediaUrl)
    // into the cache unless it is there already. Only http(s) URLs are fetched.
    static QCoro::Task<> prefetch(QString mediaReference);
    // Starts prefetch() once for each distinct non-empty reference.
    static void prefetchUrls(const QStringList &mediaReferences);
    // Removes the cached file of that URL.
    static QCoro::Task<> removeFile(QString url);

    // Lets the session warm and prune this cache.
    static void hookIntoSession(SessionHooks &hooks);

    // Prefetches under way.
    static int prefetchesInFlight();
};

} // namespace lanmere
