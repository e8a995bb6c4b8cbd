/*
 * Checks the avatar file cache, the in-app browser's address handling, and the clearing of moment
 * and push state. Before each test init() makes a manual clock and a fake backend, points
 * ApiConfig at that backend and empties the avatar folder; cleanup() undoes this once no prefetch
 * is running. The calls under test are coroutines, so runToEnd() keeps the event loop going until
 * they finish, and the tests then look at the files, the request counts or the state left behind.
 */
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtTest>

#include "core/services/api/api_config.h"
#include "core/services/push_notification_service.h"
#include "core/state/provider_container.h"
#include "features/moments/providers/moment_notifier.h"
#include "shared/utils/avatar_cache_manager.h"
#include "shared/widgets/in_app_browser/in_app_browser.h"
#include "support/fake_backend.h"
#include "support/heap_text.h"
#include "support/manual_scheduler.h"

using namespace lanmere;
using testing::FakeReply;
using testing::heapText;

namespace {

// Runs a task to its end on the real event loop (the fake backend answers through it).
bool runToEnd(QCoro::Task<> task, int timeoutMs = 5000)
{
    // Shared between this function and the coroutine, since a task that outlasts the limit may
    // still set the flag after this function has returned false.
    auto done = std::make_shared<bool>(false);
    // The task and the flag are passed as parameters because these are kept in the coroutine
    // frame. Captures would live in the temporary lambda, which is gone after this statement.
    [](QCoro::Task<> running, std::shared_ptr<bool> flag) -> QCoro::Task<> {
        co_await running;
        *flag = true;
    }(std::move(task), done);
    return QTest::qWaitFor([&] { return *done; }, timeoutMs);
}

// Puts the service into the registered state directly through the base class's members, so that
// clearToken() has something to clear without a real registration.
class CountingPush final : public PushNotificationService
{
public:
    void arrange(QString token)
    {
        m_token = std::move(token);
        m_registered = true;
    }
};

// Sets values that setState() does not cover, the page and the likes under way, so that reset()
// can be seen to clear them too.
class ArrangedMoments final : public MomentNotifier
{
public:
    void arrange()
    {
        m_page = 4;
        m_likesInFlight.insert(QStringLiteral("moment-1"));
    }
};

} // namespace

class TestSessionNeighbours : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void avatarPrefetchStoresUnderHashedName();
    void avatarPrefetchIgnoresFailures_data();
    void avatarPrefetchIgnoresFailures();
    void avatarPrefetchUrlsDropsRepeats();
    void avatarRemoveFile();

    void inAppBrowserNormalisesAndWaitsForThePage();
    void momentResetAndPushClear();

private:
    std::unique_ptr<testing::ManualScheduler> m_clock;
    std::unique_ptr<testing::FakeBackend> m_backend;
};

void TestSessionNeighbours::initTestCase()
{
    // Sends QStandardPaths to separate test locations. It must come before the first use of the
    // cache folder, because init() and cleanup() delete that folder with all its content.
    QStandardPaths::setTestModeEnabled(true);
}

void TestSessionNeighbours::init()
{
    m_clock = std::make_unique<testing::ManualScheduler>();
    m_backend = std::make_unique<testing::FakeBackend>();
    ApiConfig::resetForTesting();
    // Has to follow the reset, which would otherwise discard the address. Relative avatar
    // references are resolved against it.
    ApiConfig::updateServer(m_backend->baseUrl());
    QDir(AvatarCacheManager::cacheDirectory()).removeRecursively();
}

void TestSessionNeighbours::cleanup()
{
    // A prefetch still running could write into the folder after it was emptied, or call on a
    // backend that is already gone.
    QTRY_COMPARE(AvatarCacheManager::prefetchesInFlight(), 0);
    QDir(AvatarCacheManager::cacheDirectory()).removeRecursively();
    ApiConfig::resetForTesting();
    m_backend.reset();
    m_clock.reset();
}

void TestSessionNeighbours::avatarPrefetchStoresUnderHashedName()
{
    const QByteArray png("\x89PNG\r\n\x1a\nfake-image", 18);
    m_backend->setRoute("GET", QStringLiteral("/uploads/../../avatar.png"), FakeReply::raw(png, "image/png"));
    m_backend->setRoute("GET", QStringLiteral("/uploads/a.png"), FakeReply::raw(png, "image/png"));

    // A relative reference with backslashes is made absolute first.
    QVERIFY(runToEnd(AvatarCacheManager::prefetch(heapText(" uploads\\a.png "))));
    // Files are filed under the absolute URL. The reference above loses its spaces, its backslash
    // becomes a slash, and the server address goes in front, so both spellings lead to the same
    // file.
    const QString url = m_backend->baseUrl() + QStringLiteral("/uploads/a.png");
    const QString path = AvatarCacheManager::filePathFor(url);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), png);
    QCOMPARE(QFileInfo(path).absolutePath(), QDir(AvatarCacheManager::cacheDirectory()).absolutePath());
    // The name is 64 hex digits, the length of a 256-bit hash. It holds no slash or dot, so no
    // text from the URL can lead out of the folder.
    QCOMPARE(QFileInfo(path).fileName().size(), 64);

    // Cached: no second transfer.
    QVERIFY(runToEnd(AvatarCacheManager::prefetch(url)));
    QCOMPARE(m_backend->requestCount(QStringLiteral("/uploads/a.png")), 1);

    // Whatever the URL says, the file lands inside the cache folder.
    const QStringList before = QDir(AvatarCacheManager::cacheDirectory()).entryList(QDir::Files);
    QCOMPARE(before.size(), 1);
    QVERIFY(runToEnd(AvatarCacheManager::prefetch(m_backend->baseUrl() + heapText("/uploads/%2E%2E/x/..%2F..%2Favatar.png"))));
    for (const QString &name : QDir(AvatarCacheManager::cacheDirectory()).entryList(QDir::Files))
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(name).hasMatch());
}

// Each reply must leave no file behind, while prefetch() itself still ends normally. An empty body
// counts as a failure in spite of its status 200, and in the last row only 100 of 4096 bytes
// arrive, so a partial file must not be kept as a finished one.
void TestSessionNeighbours::avatarPrefetchIgnoresFailures_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::newRow("not found") << FakeReply::envelope(404, "missing", 404);
    QTest::newRow("server error") << FakeReply::raw("oops", "text/plain", 500);
    QTest::newRow("empty body") << FakeReply::raw(QByteArray(), "image/png");
    QTest::newRow("dropped") << FakeReply::dropped();
    QTest::newRow("cut short") << FakeReply::raw(QByteArray(4096, 'x'), "image/png").droppedAfter(100);
}

void TestSessionNeighbours::avatarPrefetchIgnoresFailures()
{
    QFETCH(FakeReply, reply);
    m_backend->setRoute("GET", QStringLiteral("/uploads/b.png"), reply);
    QVERIFY(runToEnd(AvatarCacheManager::prefetch(heapText("/uploads/b.png"))));
    QVERIFY(!QFile::exists(AvatarCacheManager::filePathFor(m_backend->baseUrl() + QStringLiteral("/uploads/b.png"))));

    // Nothing to fetch for no reference at all.
    QVERIFY(runToEnd(AvatarCacheManager::prefetch(heapText("null"))));
    QVERIFY(runToEnd(AvatarCacheManager::prefetch(QString())));
    // The total equals the count for b.png, so the two calls without a reference sent nothing. The
    // text "null" is treated like a missing reference.
    QCOMPARE(m_backend->requests().size(), m_backend->requestCount(QStringLiteral("/uploads/b.png")));
}

void TestSessionNeighbours::avatarPrefetchUrlsDropsRepeats()
{
    m_backend->setRoute("GET", QStringLiteral("/uploads/c.png"), FakeReply::raw("c", "image/png"));
    // Three of the five entries are spellings of one URL and the other two are no reference, so a
    // single request is due. Repeats can only be found after the addresses are made absolute.
    AvatarCacheManager::prefetchUrls({QStringLiteral("/uploads/c.png"), QStringLiteral("uploads/c.png"),
                                      QString(), QStringLiteral("undefined"),
                                      m_backend->baseUrl() + QStringLiteral("/uploads/c.png")});
    // prefetchUrls() gives no task to wait for, so its end is read from the counter.
    QTRY_COMPARE(AvatarCacheManager::prefetchesInFlight(), 0);
    QCOMPARE(m_backend->requestCount(QStringLiteral("/uploads/c.png")), 1);
    QVERIFY(QFile::exists(AvatarCacheManager::filePathFor(m_backend->baseUrl() + QStringLiteral("/uploads/c.png"))));
}

void TestSessionNeighbours::avatarRemoveFile()
{
    m_backend->setRoute("GET", QStringLiteral("/uploads/d.png"), FakeReply::raw("d", "image/png"));
    m_backend->setRoute("GET", QStringLiteral("/uploads/e.png"), FakeReply::raw("e", "image/png"));
    const QString d = m_backend->baseUrl() + QStringLiteral("/uploads/d.png");
    const QString e = m_backend->baseUrl() + QStringLiteral("/uploads/e.png");
    QVERIFY(runToEnd(AvatarCacheManager::prefetch(d)));
    QVERIFY(runToEnd(AvatarCacheManager::prefetch(e)));
    QVERIFY(runToEnd(AvatarCacheManager::removeFile(d)));
    QVERIFY(!QFile::exists(AvatarCacheManager::filePathFor(d)));
    QVERIFY(QFile::exists(AvatarCacheManager::filePathFor(e)));
    QVERIFY(runToEnd(AvatarCacheManager::removeFile(d))); // already gone: still completes
}

void TestSessionNeighbours::inAppBrowserNormalisesAndWaitsForThePage()
{
    // Without a UI nothing is shown and the call still ends.
    InAppBrowser::setPresenter({});
    QVERIFY(runToEnd(InAppBrowser::open(this, heapText("example.com"))));

    QStringList shown;
    // The presenter stands in for the page: open() passes it the finished address and waits for
    // its task.
    InAppBrowser::setPresenter([&shown](QObject *, QString url) -> QCoro::Task<> {
        shown.append(url);
        co_return;
    });
    QVERIFY(runToEnd(InAppBrowser::open(this, heapText("example.com/a?b=1"))));
    QVERIFY(runToEnd(InAppBrowser::open(this, heapText("http://example.com"))));
    QVERIFY(runToEnd(InAppBrowser::open(this, heapText("HTTPS://example.com"))));
    QVERIFY(runToEnd(InAppBrowser::open(this, heapText("javascript:alert(1)"))));
    // The presenter refers to the local list, so it must be removed before that list goes out of
    // scope.
    InAppBrowser::setPresenter({});
    // The scheme counts in any letter case; what is then no http(s) address with a host is
    // never shown.
    QCOMPARE(shown, QStringList({"https://example.com/a?b=1", "http://example.com", "https://example.com"}));
}

void TestSessionNeighbours::momentResetAndPushClear()
{
    ProviderContainer container(*m_clock);
    // The override must be in place before the first read, which creates the notifier; the cast
    // below is valid only because of it.
    container.overrideWith(momentProvider, [](ProviderContainer &) { return std::make_shared<ArrangedMoments>(); });
    auto moments = container.read(momentProvider);
    static_cast<ArrangedMoments &>(*moments).arrange();
    // Each field is given a value that shows whether reset() restores the defaults.
    moments->setState(MomentState{.isLoading = true, .hasMore = false, .isInitialized = true, .unreadCount = 7});
    moments->reset();
    QCOMPARE(moments->state(), MomentState{});
    QCOMPARE(moments->page(), 1);
    QVERIFY(moments->likesInFlight().isEmpty());

    CountingPush push;
    push.arrange(QStringLiteral("push-token"));
    QVERIFY(runToEnd(push.clearToken()));
    QVERIFY(!push.token());
    QVERIFY(!push.isRegistered());
}

QTEST_GUILESS_MAIN(TestSessionNeighbours)
#include "tst_session_neighbours.moc"
