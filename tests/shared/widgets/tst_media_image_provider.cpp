/*
 * Loads pictures through the image provider from a fake backend and checks what is shown and what
 * is left on disk. The usual path is a route on the fixture's backend, its URL turned into a
 * provider id by idOf, then load, which waits for the response and gives back the image and error
 * text. MediaImageStore is one instance for the whole process, so init empties it before each
 * test. The network cache is shared as well, and the tests use different paths on the backend.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QQuickImageResponse>
#include <QQuickTextureFactory>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "shared/utils/media_image_store.h"
#include "shared/utils/network_image_cache.h"
#include "shared/widgets/media_image_provider.h"
#include "support/png_bytes.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;

// The message pictures' pipeline: fetched from the web once, kept as a copy of at most
// 800 x 800 named by the URL's hash, decoded at the size the view asks, never from anything
// but the web, and emptied by the storage page's clear.
class TestMediaImageProvider : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void keepsABoundedCopyAndDecodesAtTheAskedSize();
    void theCopyServesLaterLoadsUntilCleared();
    void failuresKeepNothing_data();
    void failuresKeepNothing();
    void cornersAreCutAsTheyShow();
    void onlyWebAddressesAreLoaded_data();
    void onlyWebAddressesAreLoaded();
    void evictingAPictureDropsItsCopy();
};

namespace {

// On success the error is empty. On failure the image is null and the error says why.
struct Loaded
{
    QImage image;
    QString error;
};

// One load through the provider as an Image element would ask it.
Loaded load(ScreenFixture &screen, const QString &id, QSize requested)
{
    // Declared before the response, so it is destroyed after it. The caller owns the response, as
    // the QML engine would, and the unique_ptr deletes it.
    MediaImageProvider provider;
    std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(id, requested));
    // The spy can be attached only once the response exists, so this relies on finished being
    // emitted later, while settle runs, and not inside requestImageResponse.
    QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
    screen.settle();
    if (finished.isEmpty())
        return {QImage(), QStringLiteral("<unfinished>")};
    // The caller owns the factory too. It may be null after a failed load, which becomes a null
    // image.
    std::unique_ptr<QQuickTextureFactory> texture(response->textureFactory());
    return {texture ? texture->image() : QImage(), response->errorString()};
}

// The engine hands a provider the id without scheme and provider name, so the same prefix is cut
// off here. An empty source gives an empty id.
QString idOf(const QUrl &url)
{
    return MediaImageProvider::sourceOf(url).toString().mid(QStringLiteral("image://media/").size());
}

} // namespace

void TestMediaImageProvider::init()
{
    MediaImageStore::instance().clear();
}

void TestMediaImageProvider::keepsABoundedCopyAndDecodesAtTheAskedSize()
{
    ScreenFixture screen;
    screen.backend.setRoute("GET", "/uploads/big.png", FakeReply::raw(pngBytes(Qt::red, QSize(2000, 1000)), "image/png"));
    const QUrl url = screen.backend.url("/uploads/big.png");
    // The picture is fitted into the asked box with its shape kept: 560/2000 = 0.28 is the smaller
    // factor against 420/1000 = 0.42, so 2000 x 1000 becomes 560 x 280.
    const Loaded shown = load(screen, idOf(url), QSize(560, 420));
    QCOMPARE(shown.error, QString());
    QCOMPARE(shown.image.size(), QSize(560, 280));

    const QString copy = MediaImageStore::instance().copyPath(url.toString());
    QCOMPARE(QFileInfo(copy).fileName(),
             QString::fromLatin1(QCryptographicHash::hash(url.toString().toUtf8(), QCryptographicHash::Sha256).toHex()));
    QCOMPARE(QFileInfo(copy).absolutePath(), MediaImageStore::instance().directory());
    // The copy is bounded by 800 whatever size was asked: 2000 x 1000 times 0.4 is 800 x 400. Its
    // name has no extension, so the reader finds the format from the contents.
    QCOMPARE(QImageReader(copy).size(), QSize(800, 400));
    QVERIFY(MediaImageStore::instance().directory().endsWith(QStringLiteral("/mediaImageCache")));
}

void TestMediaImageProvider::theCopyServesLaterLoadsUntilCleared()
{
    ScreenFixture screen;
    screen.backend.setRoute("GET", "/uploads/a.png", FakeReply::raw(pngBytes(Qt::blue, QSize(300, 300)), "image/png"));
    const QUrl url = screen.backend.url("/uploads/a.png");
    QCOMPARE(load(screen, idOf(url), QSize(200, 200)).image.size(), QSize(200, 200));
    // Forgets the first fetch, so that the check below sees only what the second load asked for.
    screen.backend.clearRequests();
    // Never enlarged past the picture.
    QCOMPARE(load(screen, idOf(url), QSize(560, 560)).image.size(), QSize(300, 300));
    QVERIFY(screen.backend.expectNoRequest("/uploads/a.png"));

    MediaImageStore::instance().clear();
    // clear removes the directory itself, so the next load has to create it again before it can
    // keep a copy.
    QVERIFY(!QFileInfo::exists(MediaImageStore::instance().directory()));
    QCOMPARE(MediaImageStore::instance().keptCopy(url.toString()), QString());
    // The network cache may still answer; either way the copy is made again.
    QCOMPARE(load(screen, idOf(url), QSize(200, 200)).image.size(), QSize(200, 200));
    QVERIFY(QFileInfo::exists(MediaImageStore::instance().copyPath(url.toString())));
}

void TestMediaImageProvider::failuresKeepNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // The body is a good picture, so the failure has to come from the status and not from
    // decoding.
    QTest::newRow("not found") << "/uploads/gone.png" << 404 << pngBytes(Qt::red);
    // Sent as image/png with status 200: neither is enough to keep a body that doesn't decode.
    QTest::newRow("not a picture") << "/uploads/text.png" << 200 << QByteArray("<html>nope</html>");
    QTest::newRow("dropped") << "/uploads/cut.png" << -1 << pngBytes(Qt::red, QSize(400, 400));
}

void TestMediaImageProvider::failuresKeepNothing()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    ScreenFixture screen;
    const FakeReply reply = FakeReply::raw(body, "image/png", status < 0 ? 200 : status);
    // A status of -1 is never sent. It marks the row whose reply starts as a 200 and is then cut
    // off.
    screen.backend.setRoute("GET", path, status < 0 ? reply.droppedAfter(100) : reply);
    const QUrl url = screen.backend.url(path);
    const Loaded shown = load(screen, idOf(url), QSize(200, 200));
    QVERIFY(shown.image.isNull());
    QVERIFY(!shown.error.isEmpty());
    // copyPath gives the path whether or not a file is there, so existence is checked apart.
    QVERIFY(!QFileInfo::exists(MediaImageStore::instance().copyPath(url.toString())));
}

void TestMediaImageProvider::cornersAreCutAsTheyShow()
{
    ScreenFixture screen;
    screen.backend.setRoute("GET", "/uploads/sq.png", FakeReply::raw(pngBytes(Qt::red, QSize(400, 200)), "image/png"));
    // Going by the pixels below, the radii stand for top left, top right, bottom left and bottom
    // right, in units of the box and not of the decoded picture.
    const QString id = idOf(screen.backend.url("/uploads/sq.png")) + "?corners=18,18,4,0&box=200x100";
    const QImage image = load(screen, id, QSize(400, 400)).image;
    QCOMPARE(image.size(), QSize(400, 200));
    // At twice the box, a radius of 18 is 36 pixels: its corner is cut, a joined one is not.
    QCOMPARE(qAlpha(image.pixel(1, 1)), 0);
    QCOMPARE(qAlpha(image.pixel(398, 1)), 0);
    QCOMPARE(qAlpha(image.pixel(399, 199)), 255);
    QCOMPARE(qAlpha(image.pixel(200, 100)), 255);
    // A radius of 4 is 8 pixels here, so this pixel lies in the cut. Less than opaque is enough,
    // and the next one, 12 pixels in, is past the curve.
    QVERIFY(qAlpha(image.pixel(1, 198)) < 255);
    QVERIFY(qAlpha(image.pixel(12, 187)) == 255);
}

void TestMediaImageProvider::onlyWebAddressesAreLoaded_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("a local file") << "file:///etc/hostname";
    QTest::newRow("a resource") << "qrc:/app/assets/logo.png";
    // The scheme is a web one, but without a host the address is still refused.
    QTest::newRow("no host") << "http:///x.png";
    QTest::newRow("nothing") << "";
}

void TestMediaImageProvider::onlyWebAddressesAreLoaded()
{
    QFETCH(QString, address);
    ScreenFixture screen;
    // A refused address gives an empty source. The id below is therefore built by hand, to reach
    // the provider without passing sourceOf.
    QVERIFY(MediaImageProvider::sourceOf(QUrl(address)).isEmpty());
    // Even asked directly, nothing is read.
    const Loaded shown = load(screen, QString::fromLatin1(QUrl::toPercentEncoding(address)), QSize(200, 200));
    QVERIFY(shown.image.isNull());
    QVERIFY(!shown.error.isEmpty());
    QCOMPARE(QDir(MediaImageStore::instance().directory()).entryList(QDir::Files), QStringList());
}

void TestMediaImageProvider::evictingAPictureDropsItsCopy()
{
    ScreenFixture screen;
    screen.backend.setRoute("GET", "/uploads/e.png", FakeReply::raw(pngBytes(Qt::red, QSize(50, 50)), "image/png"));
    const QUrl url = screen.backend.url("/uploads/e.png");
    QVERIFY(!load(screen, idOf(url), QSize(200, 200)).image.isNull());
    QVERIFY(QFileInfo::exists(MediaImageStore::instance().copyPath(url.toString())));
    // Evicting from the network cache must take the store's copy along, or the old picture would
    // still be served from disk.
    NetworkImageCache::shared().evict(url.toString());
    QVERIFY(!QFileInfo::exists(MediaImageStore::instance().copyPath(url.toString())));
    screen.backend.clearRequests();
    QVERIFY(!load(screen, idOf(url), QSize(200, 200)).image.isNull());
    // Exactly one new request shows that neither the cache nor a kept copy answered.
    QCOMPARE(screen.backend.requestCount("/uploads/e.png"), 1);
}

QTEST_MAIN(TestMediaImageProvider)
#include "tst_media_image_provider.moc"
