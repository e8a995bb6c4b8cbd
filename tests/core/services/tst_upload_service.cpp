/*
 * Checks the upload service against a fake HTTP backend: what goes into the multipart request,
 * which replies count as a URL, and when an upload is refused. Each test builds its own fixture,
 * whose default routes answer with a fixed URL, and replaces a route where it needs another reply.
 * Files are written to a temporary folder, the service's coroutine is run to its end, and the
 * recorded requests are then inspected. Delayed replies follow the fixture's clock, so such an
 * upload has to be started without waiting, then released by advancing the clock.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/api_test_helpers.h"
#include "core/services/upload_service.h"
#include "core/services/upload_service_provider.h"
#include "core/state/provider_container.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

const QString kImagePath = QStringLiteral("/api/v1/upload/image");
const QString kAvatarPath = QStringLiteral("/api/v1/upload/avatar");
const QString kVideoPath = QStringLiteral("/api/v1/upload/video");

// Both conversions copy the characters, so the string owns its buffer, unlike a QStringLiteral,
// whose data is static.
QString heapText(const char *text)
{
    return QString::fromUtf8(QByteArray(text));
}

struct UploadFixture : ApiFixture
{
    // The base class is constructed first, so the backend is there to take routes. A test's later
    // setRoute for the same path replaces the default.
    UploadFixture()
    {
        for (const QString &path : {kImagePath, kAvatarPath, kVideoPath})
            backend.setRoute("POST", path, FakeReply::envelope(0, "ok", bj::object{{"url", "/uploads/x.bin"}}));
    }

    // A file of `bytes` in the temporary folder, under `name`.
    QString file(const char *name, const QByteArray &bytes = QByteArray("content"))
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile out(path);
        // An existing file is truncated. Buffered bytes reach the disk when `out` is destroyed on
        // return, so callers see the complete file.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            qFatal("cannot write the test file");
        return path;
    }

    // Spins the event loop until the task ends, which lets the fake backend answer on this same
    // thread.
    template <typename T>
    T await(QCoro::Task<T> task)
    {
        return QCoro::waitFor(std::move(task));
    }

    MultipartPart onlyPart(const QString &path)
    {
        // With no recorded request, value(0) yields an empty default, so the size check below
        // reports it instead of an out-of-range access.
        const QList<MultipartPart> parts = backend.requestsTo(path).value(0).parts;
        if (parts.size() != 1)
            qFatal("expected one part");
        return parts.first();
    }

    QTemporaryDir dir;
    // Declaration order matters: the service is built from the client, so the client must be
    // initialised first.
    std::shared_ptr<ApiClient> client = std::make_shared<ApiClient>();
    std::shared_ptr<UploadService> uploads = std::make_shared<UploadService>(client);
};

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake.
class TestUploadService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void partOfAPickedFile_data();
    void partOfAPickedFile();
    void replyWithoutATextUrlGivesNothing_data();
    void replyWithoutATextUrlGivesNothing();
    void sameImageOnceAtATime();
    void disposedRefusesImagesOnly();
    void imageBytesGoAsAVideoThumbnail();
    void unreadableFileSendsNothing();
    void providerFollowsTheClient();
};

void TestUploadService::partOfAPickedFile_data()
{
    QTest::addColumn<QString>("name");      // the file's name on disk
    QTest::addColumn<QString>("subfolder"); // where it lies under the temporary folder
    QTest::addColumn<QString>("reported");  // the picker's MIME type; "-" for none
    QTest::addColumn<QString>("type");
    // A generic type counts as unknown and gives way to the extension, while a specific one wins
    // even over .bin, as the "own type kept" row shows.
    QTest::newRow("octet-stream by extension") << "clip.webm" << "" << "application/octet-stream" << "video/webm";
    QTest::newRow("none by extension") << "photo.PNG" << "" << "-" << "image/png";
    QTest::newRow("empty by extension") << "a.heic" << "" << "" << "image/heic";
    QTest::newRow("own type kept") << "a.bin" << "" << "image/avif" << "image/avif";
    QTest::newRow("base name only") << "家.jpg" << "私人 folder" << "-" << "image/jpeg";
}

void TestUploadService::partOfAPickedFile()
{
    QFETCH(QString, name);
    QFETCH(QString, subfolder);
    QFETCH(QString, reported);
    QFETCH(QString, type);
    UploadFixture f;
    // The folder has to exist before file() runs, because opening a file for writing does not
    // create its parents.
    QVERIFY(subfolder.isEmpty() || QDir(f.dir.path()).mkpath(subfolder));
    const QByteArray bytes(70 * 1024, 'v');
    const QString path = f.file((subfolder.isEmpty() ? name : subfolder + u'/' + name).toUtf8().constData(), bytes);
    // The second field deliberately differs from the name on disk and has no extension, so the
    // expected file name and type can only come from the path.
    PickedFile picked{QString::fromUtf8(path.toUtf8()), heapText("picked"), std::nullopt};
    // "-" leaves the type unset, whereas an empty string is set but empty; both must fall back to
    // the extension.
    if (reported != QLatin1String("-"))
        picked.mimeType = QString::fromUtf8(reported.toUtf8());

    QCOMPARE(f.await(f.uploads->uploadAvatar(picked)), std::optional<QString>(QStringLiteral("/uploads/x.bin")));
    const MultipartPart part = f.onlyPart(kAvatarPath);
    QCOMPARE(part.name, QByteArray("file"));
    // The folders of the user never reach the server.
    QCOMPARE(QString::fromUtf8(part.fileName), name);
    QCOMPARE(QString::fromUtf8(part.contentType), type);
    QCOMPARE(part.data, bytes);
}

void TestUploadService::replyWithoutATextUrlGivesNothing_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::newRow("code 0 without url") << FakeReply::envelope(0, "ok", bj::object{{"size", 3}});
    QTest::newRow("url not a text") << FakeReply::envelope(0, "ok", bj::object{{"url", 5}});
    QTest::newRow("empty url") << FakeReply::envelope(0, "ok", bj::object{{"url", ""}});
    QTest::newRow("no data") << FakeReply::envelope(0, "ok");
    QTest::newRow("data not an object") << FakeReply::envelope(0, "ok", bj::value("/uploads/x"));
    // The URL here is usable, so only the non-zero code can make the result empty.
    QTest::newRow("error code") << FakeReply::envelope(413, "文件过大", bj::object{{"url", "/uploads/x"}});
    QTest::newRow("server error") << FakeReply::raw("down", "text/plain", 500);
    QTest::newRow("malformed") << FakeReply::jsonText("{\"code\":0,");
}

void TestUploadService::replyWithoutATextUrlGivesNothing()
{
    QFETCH(FakeReply, reply);
    UploadFixture f;
    f.backend.setRoute("POST", kVideoPath, reply);
    const PickedFile picked{f.file("v.mp4"), heapText("v.mp4"), std::nullopt};
    QCOMPARE(f.await(f.uploads->uploadVideo(picked)), std::nullopt);
    // Exactly one request means that a failed reply, the 500 included, is not retried.
    QCOMPARE(f.backend.requestCount(kVideoPath), 1);
}

void TestUploadService::sameImageOnceAtATime()
{
    UploadFixture f;
    f.backend.setRoute("POST", kImagePath, FakeReply::envelope(0, "ok", bj::object{{"url", "/uploads/i.png"}}).after(1s));
    const PickedFile picked{f.file("i.png"), heapText("i.png"), std::nullopt};
    const auto first = started(f.uploads->uploadImage(picked));
    // The first upload must be in flight before the second call, or there would be nothing to
    // clash with.
    QVERIFY(f.backend.waitForRequests(kImagePath));
    // The same file again is refused at once; another file is not.
    QCOMPARE(f.await(f.uploads->uploadImage(picked)), std::nullopt);
    const auto other = started(f.uploads->uploadImage({f.file("j.png"), heapText("j.png"), std::nullopt}));
    QVERIFY(f.backend.waitForRequests(kImagePath, 2));
    // The clock has not moved since either request, so one second releases both delayed replies.
    f.clock.advance(1s);
    QTRY_VERIFY(first->has_value() && other->has_value());
    QCOMPARE(**first, std::optional<QString>(QStringLiteral("/uploads/i.png")));
    // Two requests are i.png and j.png; the refused repeat added none.
    QCOMPARE(f.backend.requestCount(kImagePath), 2);

    // Once it ended, the file may go again.
    f.backend.setRoute("POST", kImagePath, FakeReply::envelope(0, "ok", bj::object{{"url", "/uploads/i2.png"}}));
    QCOMPARE(f.await(f.uploads->uploadImage(picked)), std::optional<QString>(QStringLiteral("/uploads/i2.png")));
}

void TestUploadService::disposedRefusesImagesOnly()
{
    UploadFixture f;
    const PickedFile picked{f.file("i.png"), heapText("i.png"), std::nullopt};
    f.uploads->dispose();
    QCOMPARE(f.await(f.uploads->uploadImage(picked)), std::nullopt);
    QCOMPARE(f.backend.requestCount(kImagePath), 0);
    QCOMPARE(f.await(f.uploads->uploadAvatar(picked)), std::optional<QString>(QStringLiteral("/uploads/x.bin")));
    // Raw image bytes still go through after disposal, though they use the same route as
    // uploadImage.
    QCOMPARE(f.await(f.uploads->uploadImageData(QByteArray("jpeg"))), std::optional<QString>(QStringLiteral("/uploads/x.bin")));
}

void TestUploadService::imageBytesGoAsAVideoThumbnail()
{
    UploadFixture f;
    // The zeros are appended by count because a C string would end at the first one; the 5013
    // bytes must arrive uncut.
    const QByteArray bytes = QByteArray("\xff\xd8 thumbnail ") + QByteArray(5000, '\0');
    QCOMPARE(f.await(f.uploads->uploadImageData(bytes)), std::optional<QString>(QStringLiteral("/uploads/x.bin")));
    const MultipartPart part = f.onlyPart(kImagePath);
    QCOMPARE(part.fileName, QByteArray("video_thumb.jpg"));
    QCOMPARE(part.contentType, QByteArray("image/jpeg"));
    QCOMPARE(part.data, bytes);
}

void TestUploadService::unreadableFileSendsNothing()
{
    UploadFixture f;
    const PickedFile missing{f.dir.filePath(heapText("gone.png")), heapText("gone.png"), std::nullopt};
    QCOMPARE(f.await(f.uploads->uploadAvatar(missing)), std::nullopt);
    // A line break inside the reported type makes the upload give nothing before any request is
    // sent.
    const PickedFile badType{f.file("a.png"), heapText("a.png"), heapText("image/png\r\nX-Evil: 1")};
    QCOMPARE(f.await(f.uploads->uploadAvatar(badType)), std::nullopt);
    QCOMPARE(f.backend.requestCount(kAvatarPath), 0);
    // Nothing under way is left behind: the same image may be tried again.
    QCOMPARE(f.await(f.uploads->uploadImage(missing)), std::nullopt);
    // QFile::copy refuses to overwrite, so its success also shows that the path was still missing
    // until now.
    QVERIFY(QFile::copy(f.file("b.png"), missing.path));
    QCOMPARE(f.await(f.uploads->uploadImage(missing)), std::optional<QString>(QStringLiteral("/uploads/x.bin")));
}

void TestUploadService::providerFollowsTheClient()
{
    UploadFixture f;
    ProviderContainer container;
    const std::shared_ptr<UploadService> first = container.read(uploadServiceProvider);
    QVERIFY(!first->isDisposed());
    container.invalidate(apiClientProvider);
    // Invalidating the client disposes the dependent service at once, before anyone reads the
    // provider again.
    QVERIFY(first->isDisposed());
    const std::shared_ptr<UploadService> second = container.read(uploadServiceProvider);
    // Holding `first` keeps the old object alive, so its address cannot be reused and the
    // comparison is meaningful.
    QVERIFY(second != first);
    QVERIFY(!second->isDisposed());
}

// Provides an application object without a GUI, whose event loop the waits above rely on.
QTEST_GUILESS_MAIN(TestUploadService)
#include "tst_upload_service.moc"
