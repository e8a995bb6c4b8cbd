/*
 * Checks how ImageCompressUtil::compressImage chooses between the source and a compressed copy.
 * The size rules run against a fake compressor that writes a chosen number of filler bytes, while
 * two further tests send drawn pictures through QtImageCompressor. In each case the path that
 * comes back tells the outcome: the source's own path, or a new file in the folder passed in.
 * Sources and results live in temporary directories that go away with the test function.
 */
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

#include "core/utils/image_compress_util.h"
#include "core/utils/image_compressor.h"
#include "core/utils/qt_image_compressor.h"

using namespace lanmere;

namespace {

// Writes `outputBytes` bytes to the target, or nothing when negative; counts its calls.
struct FakeCompressor final : ImageCompressor
{
    qint64 outputBytes = 0;
    int calls = 0;

    bool compressToJpeg(const QString &, const QString &target) override
    {
        ++calls;
        // Returning before the file is opened leaves nothing at the target, so this row covers a
        // compressor that fails cleanly.
        if (outputBytes < 0)
            return false;
        // QFile creates a file but not its directory, and sizeRules never creates its folder, so
        // compressImage must have made it before this call.
        QFile out(target);
        return out.open(QIODevice::WriteOnly) && out.write(QByteArray(outputBytes, 'j')) == outputBytes;
    }
};

QString writeBytes(const QTemporaryDir &dir, const char *name, qint64 size)
{
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile out(path);
    // A helper that returns a value cannot use QVERIFY, which returns nothing, so a failed or
    // short write ends the run.
    if (!out.open(QIODevice::WriteOnly) || out.write(QByteArray(size, 's')) != size)
        qFatal("cannot write the source");
    return path;
}

// A noisy photo-like picture large enough to be over the threshold as a PNG.
QImage noisyPhoto(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The fixed seed gives the same picture on every run; the random blue channel keeps PNG from
    // packing it small.
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x * 255) / width, (y * 255) / height, int(random.bounded(256)));
    }
    return image;
}

// A folder that does not exist gives an empty list, so callers need not check whether it was
// created.
QStringList compressedFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("compressed_*")}, QDir::Files);
}

} // namespace

class TestImageCompressUtil : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sizeRules_data();
    void sizeRules();
    void largePhotoBecomesASmallerJpeg();
    void transparentImageIsLeftAsItIs();
};

void TestImageCompressUtil::sizeRules_data()
{
    QTest::addColumn<qint64>("sourceBytes"); // negative: no file
    QTest::addColumn<qint64>("outputBytes"); // negative: the compressor writes nothing
    QTest::addColumn<bool>("compressed");
    QTest::addColumn<int>("calls");
    QTest::newRow("900 KB") << qint64(900 * 1024) << qint64(10) << false << 0;
    // One byte below 1 MiB (1048576). The 10-byte output would win on size, so zero calls shows
    // that the source size alone decided.
    QTest::newRow("just under 1 MiB") << qint64(1048575) << qint64(10) << false << 0;
    QTest::newRow("missing") << qint64(-1) << qint64(10) << false << 0;
    QTest::newRow("2 MB, smaller output") << qint64(2'000'000) << qint64(300'000) << true << 1;
    QTest::newRow("2 MB, larger output") << qint64(2'000'000) << qint64(2'500'000) << false << 1;
    // An output must be strictly smaller to be used; a tie keeps the source.
    QTest::newRow("2 MB, equal output") << qint64(2'000'000) << qint64(2'000'000) << false << 1;
    QTest::newRow("2 MB, no output") << qint64(2'000'000) << qint64(-1) << false << 1;
}

void TestImageCompressUtil::sizeRules()
{
    QFETCH(qint64, sourceBytes);
    QFETCH(qint64, outputBytes);
    QFETCH(bool, compressed);
    QFETCH(int, calls);
    QTemporaryDir sources;
    QTemporaryDir temp;
    const QString folder = temp.filePath(QStringLiteral("own"));
    const QString source = sourceBytes < 0 ? sources.filePath(QStringLiteral("none.jpg"))
                                           : writeBytes(sources, "photo.jpg", sourceBytes);
    FakeCompressor compressor;
    compressor.outputBytes = outputBytes;

    const QString result = QCoro::waitFor(ImageCompressUtil::compressImage(QString::fromUtf8(source.toUtf8()), compressor, folder));
    // Checked before the second compression below, which raises the count again.
    QCOMPARE(compressor.calls, calls);
    if (!compressed) {
        QCOMPARE(result, source);
        // A larger output is not left behind.
        QVERIFY(compressedFiles(folder).isEmpty());
        return;
    }
    QCOMPARE(QFileInfo(result).dir(), QDir(folder));
    QVERIFY(QFileInfo(result).fileName().startsWith(QLatin1String("compressed_")));
    QVERIFY(result.endsWith(QLatin1String(".jpg")));
    QCOMPARE(QFileInfo(result).size(), outputBytes);
    // Two compressions never share a target.
    const QString second = QCoro::waitFor(ImageCompressUtil::compressImage(source, compressor, folder));
    QVERIFY(second != result);
    QCOMPARE(compressedFiles(folder).size(), 2);
}

void TestImageCompressUtil::largePhotoBecomesASmallerJpeg()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("photo.png"));
    // Scaling the longest side from 3000 to 2560 takes the height from 1200 to 1200 * 2560 / 3000
    // = 1024, the size expected below.
    QVERIFY(noisyPhoto(3000, 1200).save(source, "PNG"));
    QVERIFY(QFileInfo(source).size() >= ImageCompressUtil::kMinimumBytes);
    QtImageCompressor compressor;
    const QString result = QCoro::waitFor(ImageCompressUtil::compressImage(source, compressor, dir.filePath(QStringLiteral("t"))));
    QVERIFY(result != source);
    QVERIFY(QFileInfo(result).size() < QFileInfo(source).size());
    QImageReader reader(result);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    // Shrunk to the longest side, the shape kept.
    QCOMPARE(reader.size(), QSize(2560, 1024));
}

void TestImageCompressUtil::transparentImageIsLeftAsItIs()
{
    QTemporaryDir dir;
    QImage image = noisyPhoto(1400, 1000).convertToFormat(QImage::Format_ARGB32);
    // RGB32 has no alpha, hence the conversion above. One clear pixel among 1,400,000 must be
    // enough to keep the source.
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    const QString source = dir.filePath(QStringLiteral("sticker.png"));
    QVERIFY(image.save(source, "PNG"));
    // Without this check a picture under the threshold would come back unchanged because of its
    // size, and the test would prove nothing about transparency.
    QVERIFY(QFileInfo(source).size() >= ImageCompressUtil::kMinimumBytes);
    QtImageCompressor compressor;
    const QString folder = dir.filePath(QStringLiteral("t"));
    QCOMPARE(QCoro::waitFor(ImageCompressUtil::compressImage(source, compressor, folder)), source);
    QVERIFY(compressedFiles(folder).isEmpty());
}

QTEST_GUILESS_MAIN(TestImageCompressUtil)
#include "tst_image_compress_util.moc"
