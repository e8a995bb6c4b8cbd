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
    // A file older than this (by its modification time) is fetched again by fetch().
    static constexpr qint64 kStalePeriodSeconds = 30LL * 24 * 60 * 60;
    // Beyond this many files the oldest go.
    static constexpr int kMaxEntries = 500;

    static QString cacheDirectory();
    // Where the file of that URL is (or would be) kept.
    static QString filePathFor(const QString &url);

    // The cached file of a normalised URL whatever its age, or empty; never downloads.
    static QString cachedFile(const QString &url);
    // The cached file of a media reference when fresh, else downloads it into the cache;
    // empty when there is nothing to fetch or the download failed. Callers asking for one URL
    // while its download runs join that download.
    static QCoro::Task<QString> fetch(QString mediaReference);

    // Fetches the avatar of a media reference (made absolute with ApiConfig::getMediaUrl)
    // into the cache unless it is there already. Only http(s) URLs are fetched.
    static QCoro::Task<> prefetch(QString mediaReference);
    // Starts prefetch() once for each distinct non-empty reference.
    static void prefetchUrls(const QStringList &mediaReferences);
    // Removes the cached file of that URL.
    static QCoro::Task<> removeFile(QString url);
    // Removes every cached file; an avatar shown later is fetched again. Safe on any thread.
    static void clear();

    // Lets the session warm and prune this cache.
    static void hookIntoSession(SessionHooks &hooks);

    // Prefetches under way.
    static int prefetchesInFlight();
};

} // namespace lanmere
