/*
 * Checks reading, decoding and saving avatar pictures through AvatarCropIo against real files in
 * temporary folders. Pictures are painted in code and encoded in memory, so the tests need no
 * sample files. Reads and saves are asynchronous: a test either waits for the outcome with
 * finished(), or starts the work with started() and looks at the optional that fills in later. The
 * save test also occupies the global thread pool to show which thread does the writing.
 */
#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThreadPool>
#include <QTemporaryDir>
#include <QtTest>

#include "shared/widgets/avatar_crop_io.h"
#include "support/heap_text.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

QByteArray encoded(const QImage &image, const char *format,
                   QImageIOHandler::Transformations transformation = QImageIOHandler::TransformationNone)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setTransformation(transformation);
    writer.write(image);
    return bytes;
}

QImage filled(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

} // namespace

class TestAvatarCropIo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsBytesOrNothing();
    void decodesWithOrientationAndRefusesGarbage();
    void savesJpegsUnderNewNamesOnly();
    void unusableFolderGivesAnErrorText();
};

void TestAvatarCropIo::readsBytesOrNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(heapText("picked.png"));
    const QByteArray png = encoded(filled(4, 4), "png");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(png);
    file.close();
    QCOMPARE(finished(AvatarCropIo::readFileBytes(path)), std::optional<QByteArray>(png));
    QVERIFY(!finished(AvatarCropIo::readFileBytes(dir.filePath(heapText("gone.png")))));
}

void TestAvatarCropIo::decodesWithOrientationAndRefusesGarbage()
{
    // A camera's picture stored sideways with its EXIF turn: shown upright.
    const QImage turned = AvatarCropIo::decode(encoded(filled(40, 20), "jpeg", QImageIOHandler::TransformationRotate90));
    // The stored pixels are 40 wide and 20 high; a quarter turn swaps the sides, so 20 × 40 proves
    // the turn was applied.
    QCOMPARE(turned.size(), QSize(20, 40));
    QVERIFY(AvatarCropIo::decode(QByteArray("not a picture")).isNull());
    QVERIFY(AvatarCropIo::decode(QByteArray()).isNull());
    // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so a cut at 40 leaves the size
    // readable but no whole picture data.
    QVERIFY(AvatarCropIo::decode(encoded(filled(40, 20), "png").left(40)).isNull());
}

void TestAvatarCropIo::savesJpegsUnderNewNamesOnly()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(heapText("client"));
    // Every worker of the pool held: a save done on the UI thread would still finish.
    QThreadPool &pool = *QThreadPool::globalInstance();
    const int workers = pool.maxThreadCount();
    QSemaphore holding;
    QSemaphore letGo;
    for (int i = 0; i < workers; ++i) {
        pool.start([&] {
            holding.release();
            letGo.acquire();
        });
    }
    // Returns once each blocker is running on its own worker; without this wait a save could still
    // find a free thread.
    holding.acquire(workers);
    bool held = true;
    // Releases the workers at most once: the exchange clears the flag, so the scope guard does
    // nothing after the explicit call below.
    const auto letAllGo = [&] {
        if (std::exchange(held, false))
            letGo.release(workers);
    };
    // A failed check returns early from the test; the guard then frees the workers, which would
    // otherwise stay blocked on semaphores that are going away.
    const auto onFailure = qScopeGuard(letAllGo);
    const auto first = started(AvatarCropIo::saveCroppedFile(filled(64, 64), folder));
    const auto second = started(AvatarCropIo::saveCroppedFile(filled(64, 64), folder));
    QCoreApplication::processEvents();
    QVERIFY(!first->has_value() && !second->has_value());
    // Written off the UI thread once a worker is free; the results come back through the loop.
    letAllGo();
    QTRY_VERIFY(first->has_value() && second->has_value());
    const QString a = (*first)->path.value_or(QString());
    const QString b = (*second)->path.value_or(QString());
    QVERIFY(!a.isEmpty() && !b.isEmpty());
    QVERIFY(a != b);
    static const QRegularExpression name(QStringLiteral("/cropped_avatar_[^/]+\\.jpg$"));
    for (const QString &path : {a, b}) {
        QVERIFY2(name.match(path).hasMatch(), qPrintable(path));
        // The test never creates this folder, so the save has to do it.
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(folder).absoluteFilePath());
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        // The format is judged by content, so a PNG named .jpg would fail here.
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.read().size(), QSize(64, 64));
    }
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);
}

void TestAvatarCropIo::unusableFolderGivesAnErrorText()
{
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath(heapText("file"));
    QFile file(notAFolder);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const AvatarCropIo::Saved saved = finished(AvatarCropIo::saveCroppedFile(filled(8, 8), notAFolder));
    QVERIFY(!saved.path);
    QVERIFY(!saved.error.isEmpty());
    // The folder is usable this time; the null image alone makes the save fail.
    QVERIFY(!finished(AvatarCropIo::saveCroppedFile(QImage(), dir.path())).path);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1); // nothing written beside it
}

QTEST_MAIN(TestAvatarCropIo)
#include "tst_avatar_crop_io.moc"
