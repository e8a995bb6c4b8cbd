/*
 * Checks the upload body that joins in-memory bytes and files into one readable, seekable device,
 * first directly and then through ApiClient uploads to a fake backend. The direct tests append
 * pieces, open the device and compare what comes out byte for byte. The upload tests build a form,
 * send it and inspect the parts the backend recorded. Files are named by path, so they must exist
 * when the upload starts and are opened anew for each upload.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "core/services/api/api_client.h"
#include "core/services/api/api_multipart.h"
#include "core/services/api/api_test_helpers.h"
#include "core/services/api/multipart_stream.h"

using namespace lanmere;
using namespace lanmere::testing;
namespace json = boost::json;

namespace {

// The file is closed when the function returns, so its contents are on disk before a stream opens
// it. The caller's QTemporaryDir must outlive the returned path.
QString writeFile(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        qFatal("cannot write the file");
    return path;
}

// Bytes that differ along the file, so a piece read from the wrong place shows.
QByteArray pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // i * 7 alone repeats every 256 bytes. Adding i / 251 breaks that: byte 0 is 0, while byte 256
    // is 1792 + 1, which is 1 after masking.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

} // namespace

class TestMultipartStream : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsPiecesInOrderFromAnywhere();
    void shrunkFileFailsTheRead();
    void formStreamsFilesAndOpensThemPerUpload();
    void redirectSendsTheWholeFileAgain();
    void fileRemovedBeforeSendingSendsNothing();
};

void TestMultipartStream::readsPiecesInOrderFromAnywhere()
{
    QTemporaryDir dir;
    const QByteArray file = pattern(100'000);
    MultipartStream stream;
    stream.append("head-");
    QVERIFY(stream.appendFile(writeFile(dir, "a.bin", file)));
    // An empty piece in the middle must neither end the read early nor add to the size.
    stream.append(QByteArray());
    stream.append("-tail");
    // A missing file is refused at once and adds nothing, as the size check below confirms: 5 +
    // 100,000 + 5 bytes.
    QVERIFY(!stream.appendFile(dir.filePath(QStringLiteral("missing"))));
    QVERIFY(stream.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    const QByteArray whole = "head-" + file + "-tail";
    QCOMPARE(stream.size(), whole.size());

    // The first read takes the 5 bytes of "head-" and 4,088 bytes of the file; the last one runs
    // from the file into "-tail".
    QByteArray read;
    while (!stream.atEnd())
        read += stream.read(4093); // pieces that straddle the boundaries
    QCOMPARE(read, whole);
    QVERIFY(stream.seek(70'000));
    // Only 30,010 bytes remain after position 70,000, so both sides stop at the end of the body.
    QCOMPARE(stream.read(40'000), whole.mid(70'000, 40'000));
    QVERIFY(stream.reset());
    QCOMPARE(stream.readAll(), whole);
    QVERIFY(!stream.seek(whole.size() + 1));
}

void TestMultipartStream::shrunkFileFailsTheRead()
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "a.bin", pattern(10'000));
    MultipartStream stream;
    stream.append("head");
    QVERIFY(stream.appendFile(path));
    // Unbuffered keeps QIODevice from reading ahead, so each read below asks the stream for just
    // the bytes named.
    QVERIFY(stream.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    // The stream counted 10,000 bytes when the file was appended, and now only half of them exist.
    QVERIFY(QFile::resize(path, 5000));
    QCOMPARE(stream.read(4), QByteArray("head"));
    // The bytes that are still there are delivered; the failure comes only with the next read.
    QCOMPARE(stream.read(5000).size(), 5000);
    QVERIFY(stream.read(5000).isEmpty()); // never a short body passed off as whole
}

void TestMultipartStream::formStreamsFilesAndOpensThemPerUpload()
{
    ApiFixture f;
    QTemporaryDir dir;
    const QByteArray big = pattern(6 * 1024 * 1024);
    f.backend.setRoute("POST", "/api/v1/upload/file", FakeReply::envelope(0, "ok", json::object{{"url", "/u"}}));
    MultipartForm form;
    form.fields.append({QStringLiteral("duration"), QStringLiteral("800")});
    form.files.append(MultipartFile{QStringLiteral("file"), QStringLiteral("big.bin"), QStringLiteral("application/octet-stream"), {},
                                    writeFile(dir, "big.bin", big)});
    // This part has no path and carries its bytes inline, so one form mixes both kinds.
    form.files.append(MultipartFile{QStringLiteral("extra"), QStringLiteral("e.txt"), QStringLiteral("text/plain"), "inline"});
    ApiClient client;
    qint64 lastSent = 0;
    qint64 lastTotal = 0;
    // The callback writes to locals by reference, which is sound because waitFor returns only once
    // the upload has finished.
    const ApiResponse<> first = QCoro::waitFor(client.upload("/upload/file", form, [&](qint64 sent, qint64 total) {
        lastSent = sent;
        lastTotal = total;
    }));
    QVERIFY2(first.isSuccess(), qPrintable(first.message()));
    // The same form again opens the file again.
    QVERIFY(QCoro::waitFor(client.upload("/upload/file", form)).isSuccess());
    QCOMPARE(f.backend.requestCount("/api/v1/upload/file"), 2);
    for (const RecordedRequest &request : f.backend.requestsTo("/api/v1/upload/file")) {
        QCOMPARE(request.parts.size(), 3);
        QCOMPARE(request.parts[0].data, QByteArray("800"));
        QCOMPARE(request.parts[1].fileName, QByteArray("big.bin"));
        QVERIFY(request.parts[1].data == big);
        QCOMPARE(request.parts[2].data, QByteArray("inline"));
    }
    // The total covers the whole body, including part headers and boundaries, so it exceeds the
    // file alone.
    QVERIFY(lastTotal > big.size());
    QCOMPARE(lastSent, lastTotal);
}

void TestMultipartStream::redirectSendsTheWholeFileAgain()
{
    ApiFixture f;
    QTemporaryDir dir;
    const QByteArray bytes = pattern(700'000);
    // A 307 redirect keeps the method and the body, so the client has to send the form a second
    // time from its first byte.
    f.backend.setRoute("POST", "/api/v1/old", FakeReply::raw({}, {}, 307).withHeader("Location", "/api/v1/new"));
    f.backend.setRoute("POST", "/api/v1/new", FakeReply::envelope(0, "moved"));
    MultipartForm form;
    form.files.append(MultipartFile{QStringLiteral("file"), QStringLiteral("a.bin"), {}, {}, writeFile(dir, "a.bin", bytes)});
    ApiClient client;
    const ApiResponse<> response = QCoro::waitFor(client.upload("/old", form));
    QVERIFY2(response.isSuccess(), qPrintable(response.message()));
    const QList<RecordedRequest> there = f.backend.requestsTo("/api/v1/new");
    QCOMPARE(there.size(), 1);
    QCOMPARE(there[0].parts.size(), 1);
    QVERIFY(there[0].parts[0].data == bytes);
}

// The path was never created, so the upload fails locally with code -1 and a general message
// before a connection is made.
void TestMultipartStream::fileRemovedBeforeSendingSendsNothing()
{
    ApiFixture f;
    QTemporaryDir dir;
    MultipartForm form;
    form.files.append(MultipartFile{QStringLiteral("file"), QStringLiteral("a.bin"), {}, {}, dir.filePath(QStringLiteral("gone"))});
    ApiClient client;
    const ApiResponse<> response = QCoro::waitFor(client.upload("/upload/file", form));
    QCOMPARE(response.code(), -1);
    QCOMPARE(response.message(), QStringLiteral("发生未知错误"));
    QVERIFY(f.backend.requests().isEmpty());
}

QTEST_GUILESS_MAIN(TestMultipartStream)
#include "tst_multipart_stream.moc"
