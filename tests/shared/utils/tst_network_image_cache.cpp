/*
 * Checks the disk cache that prefetches and QML images share: what may be fetched, what is stored
 * and when a view goes back to the server. The tests that draw give a ScreenFixture's backend a
 * route, prefetch or load a one-image page, then compare request counts, image status and cache
 * metadata. The others check how references become URLs, that non-HTTP requests fail, and that a
 * RecordingImageCache replaces the shared cache while it lives. Prefetching is asynchronous, so
 * tests wait for the request and poll for the stored entry.
 */
#include <QBuffer>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QtTest>

#include "core/services/api/api_config.h"
#include "shared/utils/app_network_access_factory.h"
#include "shared/utils/network_image_cache.h"
#include "shared/utils/web_image_url.h"
#include "support/png_bytes.h"
#include "support/recording_image_cache.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

bool isCached(const QUrl &url)
{
    bool cached = false;
    // An unknown URL gives invalid metadata, so no request is needed to find out. The result is
    // written through a reference, which relies on the lambda having run when withDiskCache()
    // returns.
    NetworkImageCache::shared().withDiskCache([&](QNetworkDiskCache &disk) { cached = disk.metaData(url).isValid(); });
    return cached;
}

QByteArray imagePage(const QUrl &url)
{
    // "cache: false" turns off QML's in-memory pixmap cache. With it on, a second page could show
    // the picture without asking the disk cache, and request counts would prove nothing. The
    // encoded URL cannot contain a quote that ends the QML string.
    return "import QtQuick\nImage { objectName: \"image\"; cache: false; source: \"" + url.toEncoded() + "\" }\n";
}

} // namespace

class TestNetworkImageCache : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void webImageUrlKeepsOnlyHttp_data();
    void webImageUrlKeepsOnlyHttp();
    void viewsLoadWhatWasPrefetchedFromTheOneCache();
    void onlyHttpIsFetched_data();
    void onlyHttpIsFetched();
    void aFailedFetchLeavesNothingCached();
    void theServersOwnLifetimeIsKept();
    void testsCanStandInForTheCache();
};

void TestNetworkImageCache::webImageUrlKeepsOnlyHttp_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("url");
    QTest::newRow("server path") << "/uploads/a.png" << "https://media.example/uploads/a.png";
    QTest::newRow("absolute https") << "https://cdn.example/x.png" << "https://cdn.example/x.png";
    QTest::newRow("protocol-relative") << "//cdn.example/x.png" << "https://cdn.example/x.png";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("null") << "null" << "";
    // Other schemes never become a URL a view loads.
    QTest::newRow("file") << "file:///etc/passwd" << "https://media.example/file:///etc/passwd";
    // An accepted scheme is not enough; without a host there is nothing to load.
    QTest::newRow("bare host") << "https://" << "";
}

void TestNetworkImageCache::webImageUrlKeepsOnlyHttp()
{
    QFETCH(QString, reference);
    QFETCH(QString, url);
    ApiConfig::resetForTesting();
    ApiConfig::updateServer(QStringLiteral("https://media.example"));
    const QUrl result = webImageUrl(reference);
    // Reset before comparing: a failed QCOMPARE returns at once and would leave this server set
    // for later tests.
    ApiConfig::resetForTesting();
    QCOMPARE(result.toString(), url);
    QVERIFY(result.isEmpty() || isWebUrl(result));
}

void TestNetworkImageCache::viewsLoadWhatWasPrefetchedFromTheOneCache()
{
    ScreenFixture screen(QSize(200, 200));
    const QString path = QStringLiteral("/uploads/") + QString::number(1) + QStringLiteral("-prefetched.png");
    screen.backend.setRoute("GET", path, FakeReply::raw(pngBytes(Qt::red), "image/png"));
    const QUrl url = screen.backend.url(path);

    NetworkImageCache::instance().prefetch(url.toString());
    QVERIFY(screen.backend.waitForRequests(path, 1));
    // The request reaching the backend does not mean that the reply is stored yet, hence the
    // polling.
    QTRY_VERIFY(isCached(url));

    // The view's own manager, on the image loader's thread, reads the same cache: no request.
    QQuickItem *page = screen.loadQml(imagePage(url));
    QVERIFY(page);
    QTRY_COMPARE(page->property("status").toInt(), 1); // Image.Ready
    QCOMPARE(screen.grab(QStringLiteral("network_image_cached")).pixelColor(100, 100), QColor(Qt::red));
    // Still the prefetch's own request; the view added none.
    QCOMPARE(screen.backend.requestCount(path), 1);

    // Evicted, the next view fetches it again.
    NetworkImageCache::instance().evict(url.toString());
    // Not polled: eviction has to be complete when evict() returns.
    QVERIFY(!isCached(url));
    page = screen.loadQml(imagePage(url));
    QTRY_COMPARE(page->property("status").toInt(), 1);
    QCOMPARE(screen.backend.requestCount(path), 2);
    // A view's own download fills the shared cache too, not just a prefetch.
    QTRY_VERIFY(isCached(url));
}

void TestNetworkImageCache::onlyHttpIsFetched_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("file") << "file:///etc/hostname";
    QTest::newRow("qrc") << "qrc:/Lanmere/App/TovikIMApp.qml";
    QTest::newRow("data") << "data:text/plain,secret";
    QTest::newRow("ftp") << "ftp://127.0.0.1/x.png";
    // The scheme is allowed here, so this row fails only on the missing host.
    QTest::newRow("no host") << "http:///x.png";
}

void TestNetworkImageCache::onlyHttpIsFetched()
{
    QFETCH(QString, url);
    AppNetworkAccessFactory factory;
    // Created without a parent, so the pointer owns it. Declared before the reply, it is also
    // destroyed after it.
    std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
    std::unique_ptr<QNetworkReply> reply(manager->get(QNetworkRequest(QUrl(url))));
    QTRY_VERIFY(reply->isFinished());
    QVERIFY(reply->error() != QNetworkReply::NoError);
    QVERIFY(reply->readAll().isEmpty());

    // The same rule has to hold on the prefetch path.
    NetworkImageCache::instance().prefetch(url);
    QVERIFY(!isCached(QUrl(url)));
}

void TestNetworkImageCache::aFailedFetchLeavesNothingCached()
{
    ScreenFixture screen(QSize(200, 200));
    const QString path = QStringLiteral("/uploads/missing.png");
    screen.backend.setRoute("GET", path, FakeReply::raw("gone", "text/plain", 404));
    const QUrl url = screen.backend.url(path);
    NetworkImageCache::instance().prefetch(url.toString());
    QVERIFY(screen.backend.waitForRequests(path, 1));
    // Only after the 404 has been fully answered does an absent entry mean that it was not stored.
    QVERIFY(screen.backend.waitIdle());
    QVERIFY(!isCached(url));

    // Has to be set before the page loads. QTest also fails the test if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Error transferring"));
    QQuickItem *page = screen.loadQml(imagePage(url));
    QTRY_COMPARE(page->property("status").toInt(), 3); // Image.Error: no crash, nothing shown
}

void TestNetworkImageCache::theServersOwnLifetimeIsKept()
{
    ScreenFixture screen(QSize(200, 200));
    const QString path = QStringLiteral("/uploads/short-lived.png");
    // The expiry date is long past, so the stored picture is stale on arrival and the second page
    // must ask again: two requests, where reuse would leave one.
    screen.backend.setRoute("GET", path,
                            FakeReply::raw(pngBytes(Qt::blue), "image/png").withHeader("Expires", "Thu, 01 Jan 2015 00:00:00 GMT"));
    const QUrl url = screen.backend.url(path);
    QQuickItem *page = screen.loadQml(imagePage(url));
    QTRY_COMPARE(page->property("status").toInt(), 1);
    page = screen.loadQml(imagePage(url));
    QTRY_COMPARE(page->property("status").toInt(), 1);
    QCOMPARE(screen.backend.requestCount(path), 2);
}

void TestNetworkImageCache::testsCanStandInForTheCache()
{
    const QString url = QStringLiteral("https://cdn.example/") + QString::number(42) + QStringLiteral(".png");
    {
        // Constructing the recorder is enough to make instance() return it; the enclosing block
        // ends its life.
        RecordingImageCache recorder;
        QCOMPARE(&NetworkImageCache::instance(), static_cast<ImageCache *>(&recorder));
        NetworkImageCache::instance().prefetch(url);
        NetworkImageCache::instance().evict(url);
        // Whole lists are compared, so a repeated or extra call fails as well.
        QCOMPARE(recorder.prefetched, QStringList{url});
        QCOMPARE(recorder.evicted, QStringList{url});
    }
    // With the recorder gone, instance() must be the shared cache again and not a dangling
    // reference.
    QCOMPARE(&NetworkImageCache::instance(), static_cast<ImageCache *>(&NetworkImageCache::shared()));
}

QTEST_MAIN(TestNetworkImageCache)
#include "tst_network_image_cache.moc"
