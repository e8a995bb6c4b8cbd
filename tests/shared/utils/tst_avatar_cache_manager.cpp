/*
 * Runs the avatar cache against a fake backend and real files on disk, checking shared downloads,
 * expiry by age, the entry limit, lookup and removal. Before each test init() builds a new clock
 * and backend, points ApiConfig at that backend and deletes the cache directory, so a test starts
 * with nothing cached. Tests either plant backdated files with storeAged() or give the backend a
 * route and let a fetch fill the cache. They then compare file paths, file contents and the
 * backend's request counts.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtTest>

#include "core/services/api/api_config.h"
#include "shared/utils/avatar_cache_manager.h"
#include "support/fake_backend.h"
#include "support/heap_text.h"
#include "support/manual_scheduler.h"
#include "support/task_result.h"

using namespace lanmere;
using testing::FakeReply;
using testing::heapText;
using testing::started;

class TestAvatarCacheManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void viewsAndPrefetchesOfOneUrlShareOneDownload();
    void staleEntriesAreFetchedAgain_data();
    void staleEntriesAreFetchedAgain();
    void oldestEntryGoesBeyondTheLimit();
    void lookupNeverDownloads();
    void removeFileOfAnUnknownKeyDoesNothing();

private:
    // The absolute form of a server path. Tests fetch by path but look up files with filePathFor()
    // of this form, so both must lead to the same entry.
    QString urlOf(const QString &path) const { return m_backend->baseUrl() + path; }
    void storeAged(const QString &url, int ageDays, const QByteArray &bytes = "old");

    std::unique_ptr<testing::ManualScheduler> m_clock;
    std::unique_ptr<testing::FakeBackend> m_backend;
};

void TestAvatarCacheManager::initTestCase()
{
    // Has to run before the first cacheDirectory() call: init() and cleanup() delete that
    // directory recursively, and test mode moves Qt's writable locations away from the user's own.
    QStandardPaths::setTestModeEnabled(true);
}

void TestAvatarCacheManager::init()
{
    m_clock = std::make_unique<testing::ManualScheduler>();
    m_backend = std::make_unique<testing::FakeBackend>();
    ApiConfig::resetForTesting();
    // Each test has a new backend with its own base URL, and the server paths given to fetch() are
    // resolved against it.
    ApiConfig::updateServer(m_backend->baseUrl());
    QDir(AvatarCacheManager::cacheDirectory()).removeRecursively();
}

void TestAvatarCacheManager::cleanup()
{
    // prefetchUrls() hands back no task to wait for here, so the counter is polled. A prefetch
    // still running could otherwise outlive the directory and the backend it needs.
    QTRY_COMPARE(AvatarCacheManager::prefetchesInFlight(), 0);
    QDir(AvatarCacheManager::cacheDirectory()).removeRecursively();
    ApiConfig::resetForTesting();
    m_backend.reset();
    m_clock.reset();
}

void TestAvatarCacheManager::storeAged(const QString &url, int ageDays, const QByteArray &bytes)
{
    // init() removed the directory, and QFile creates no missing parents.
    QVERIFY(QDir().mkpath(AvatarCacheManager::cacheDirectory()));
    QFile file(AvatarCacheManager::filePathFor(url));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    QVERIFY(file.flush()); // else closing would stamp the file with the present time again
    // setFileTime() works only on an open file, so it comes before the destructor closes it.
    QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addDays(-ageDays), QFileDevice::FileModificationTime));
}

void TestAvatarCacheManager::viewsAndPrefetchesOfOneUrlShareOneDownload()
{
    // The delay keeps the reply pending until the clock is advanced, so the prefetch and both
    // fetches overlap one transfer.
    m_backend->setRoute("GET", QStringLiteral("/uploads/s.png"),
                        FakeReply::raw("picture", "image/png").after(std::chrono::milliseconds(500)));
    const QString url = urlOf(QStringLiteral("/uploads/s.png"));

    // Four references but one picture: with and without the leading slash name the same file, and
    // the empty and "null" ones must cause no request.
    AvatarCacheManager::prefetchUrls({heapText("/uploads/s.png"), QString(), heapText("null"), heapText("uploads/s.png")});
    auto first = started(AvatarCacheManager::fetch(heapText("/uploads/s.png")));
    auto second = started(AvatarCacheManager::fetch(url));
    // Counts requests for every path, so one sent for the empty or "null" reference would show
    // too.
    QTRY_COMPARE(m_backend->requests().size(), 1);
    m_clock->advance(std::chrono::milliseconds(500));
    QTRY_VERIFY(first->has_value() && second->has_value());
    QCOMPARE(**first, AvatarCacheManager::filePathFor(url));
    QCOMPARE(**second, **first);
    QTRY_COMPARE(AvatarCacheManager::prefetchesInFlight(), 0);
    // Checked again once all work is done, since a duplicate could have started late.
    QCOMPARE(m_backend->requests().size(), 1);

    // A failed download answers every caller with nothing, and the next ask tries again.
    m_backend->setRoute("GET", QStringLiteral("/uploads/f.png"), FakeReply::raw("oops", "text/plain", 500));
    auto failedA = started(AvatarCacheManager::fetch(heapText("/uploads/f.png")));
    auto failedB = started(AvatarCacheManager::fetch(heapText("/uploads/f.png")));
    QTRY_VERIFY(failedA->has_value() && failedB->has_value());
    QVERIFY((*failedA)->isEmpty() && (*failedB)->isEmpty());
    auto again = started(AvatarCacheManager::fetch(heapText("/uploads/f.png")));
    QTRY_VERIFY(again->has_value());
    // The two joint asks share one request and the retry adds the second. A remembered failure
    // would leave 1, unshared downloads would make 3.
    QCOMPARE(m_backend->requestCount(QStringLiteral("/uploads/f.png")), 2);
}

void TestAvatarCacheManager::staleEntriesAreFetchedAgain_data()
{
    QTest::addColumn<int>("ageDays");
    QTest::addColumn<bool>("fetchedAgain");
    // The rows lie a day or more either side of the limit, so the time the test takes cannot tip a
    // result.
    QTest::newRow("29 days") << 29 << false;
    QTest::newRow("31 days") << 31 << true;
}

void TestAvatarCacheManager::staleEntriesAreFetchedAgain()
{
    QFETCH(int, ageDays);
    QFETCH(bool, fetchedAgain);
    m_backend->setRoute("GET", QStringLiteral("/uploads/a.png"), FakeReply::raw("new", "image/png"));
    const QString url = urlOf(QStringLiteral("/uploads/a.png"));
    storeAged(url, ageDays);

    auto fetched = started(AvatarCacheManager::fetch(heapText("/uploads/a.png")));
    QTRY_VERIFY(fetched->has_value());
    QCOMPARE(**fetched, AvatarCacheManager::filePathFor(url));
    QCOMPARE(m_backend->requestCount(QStringLiteral("/uploads/a.png")), fetchedAgain ? 1 : 0);
    QFile file(**fetched);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Planted and served bytes differ, so the content tells which was kept. The path is the same
    // either way: a new download replaces the stale file.
    QCOMPARE(file.readAll(), fetchedAgain ? QByteArray("new") : QByteArray("old"));
}

// Ages of 20 and 10 days are both still fresh (29 is), so only the limit can remove an entry here.
void TestAvatarCacheManager::oldestEntryGoesBeyondTheLimit()
{
    // 500 entries, the first the oldest; the 501st download drops only that one.
    for (int i = 0; i < AvatarCacheManager::kMaxEntries; ++i)
        storeAged(urlOf(QStringLiteral("/uploads/%1.png").arg(i)), i == 0 ? 20 : 10);
    m_backend->setRoute("GET", QStringLiteral("/uploads/new.png"), FakeReply::raw("new", "image/png"));
    auto fetched = started(AvatarCacheManager::fetch(heapText("/uploads/new.png")));
    QTRY_VERIFY(fetched->has_value());

    QCOMPARE(QDir(AvatarCacheManager::cacheDirectory()).entryList(QDir::Files).size(), AvatarCacheManager::kMaxEntries);
    QVERIFY(!QFile::exists(AvatarCacheManager::filePathFor(urlOf(QStringLiteral("/uploads/0.png")))));
    // One of the many entries tied at 10 days; it must survive while the 20-day one goes.
    QVERIFY(QFile::exists(AvatarCacheManager::filePathFor(urlOf(QStringLiteral("/uploads/1.png")))));
    QVERIFY(QFile::exists(**fetched));
}

void TestAvatarCacheManager::lookupNeverDownloads()
{
    // The route would answer, so a download started by mistake would succeed and be counted at the
    // end.
    m_backend->setRoute("GET", QStringLiteral("/uploads/l.png"), FakeReply::raw("l", "image/png"));
    const QString url = urlOf(QStringLiteral("/uploads/l.png"));
    QVERIFY(AvatarCacheManager::cachedFile(url).isEmpty());
    QVERIFY(AvatarCacheManager::cachedFile(QString()).isEmpty());
    storeAged(url, 40); // stale entries are still what the cache holds
    QCOMPARE(AvatarCacheManager::cachedFile(heapText("") + url), AvatarCacheManager::filePathFor(url));
    QCOMPARE(m_backend->requests().size(), 0);
}

void TestAvatarCacheManager::removeFileOfAnUnknownKeyDoesNothing()
{
    const QString kept = urlOf(QStringLiteral("/uploads/k.png"));
    storeAged(kept, 1);
    auto removed = started(AvatarCacheManager::removeFile(urlOf(heapText("/uploads/unknown.png"))));
    // The task has to finish even though there is no file to remove.
    QTRY_VERIFY(removed->has_value());
    QVERIFY(QFile::exists(AvatarCacheManager::filePathFor(kept)));
}

QTEST_GUILESS_MAIN(TestAvatarCacheManager)
#include "tst_avatar_cache_manager.moc"
