#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include "shared/utils/picked_image_scaler.h"
#include "support/heap_text.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

QByteArray encoded(QSize size, const char *format, bool transparent = false)
{
    QImage image(size, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(transparent ? QColor(Qt::transparent) : QColor(Qt::darkCyan));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

class TestPickedImageScaler : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void scalesWithin800_data();
    void scalesWithin800();
    void unreadableGivesNothing_data();
    void unreadableGivesNothing();
    void transparentPartsTurnWhite();
    void scalesOffTheUiThread();
};

void TestPickedImageScaler::scalesWithin800_data()
{
    QTest::addColumn<QSize>("picked");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("handed"); // invalid: the file's own bytes
    QTest::newRow("small png untouched") << QSize(300, 200) << QByteArray("png") << QSize();
    QTest::newRow("exactly 800 untouched") << QSize(800, 800) << QByteArray("jpeg") << QSize();
    QTest::newRow("wide") << QSize(1600, 400) << QByteArray("png") << QSize(800, 200);
    QTest::newRow("tall") << QSize(500, 2000) << QByteArray("jpeg") << QSize(200, 800);
    QTest::newRow("one side over") << QSize(801, 600) << QByteArray("bmp") << QSize(800, 599);
}

void TestPickedImageScaler::scalesWithin800()
{
    QFETCH(QSize, picked);
    QFETCH(QByteArray, format);
    QFETCH(QSize, handed);
    QTemporaryDir dir;
    const QString path = dir.filePath(heapText("picked.") + QString::fromLatin1(format));
    const QByteArray original = encoded(picked, format.constData());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(original);
    file.close();

    const std::optional<QByteArray> bytes = PickedImageScaler::scaledBytes(path);
    QVERIFY(bytes);
    if (!handed.isValid()) {
        QCOMPARE(*bytes, original);
        return;
    }
    QBuffer buffer;
    buffer.setData(*bytes);
    QImageReader reader(&buffer);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QCOMPARE(reader.read().size(), handed);
}

void TestPickedImageScaler::unreadableGivesNothing_data()
{
    QTest::addColumn<QByteArray>("content"); // "-": no file at all
    QTest::newRow("missing") << QByteArray("-");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a picture") << QByteArray("GIF89a but not really");
    QTest::newRow("cut short") << encoded(QSize(1000, 1000), "png").left(60);
}

void TestPickedImageScaler::unreadableGivesNothing()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(heapText("picked.png"));
    if (content != "-") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QVERIFY(!PickedImageScaler::scaledBytes(path));
}

void TestPickedImageScaler::transparentPartsTurnWhite()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(heapText("clear.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(encoded(QSize(1200, 1200), "png", true));
    file.close();
    const std::optional<QByteArray> bytes = PickedImageScaler::scaledBytes(path);
    QVERIFY(bytes);
    const QImage shown = QImage::fromData(*bytes);
    QCOMPARE(shown.size(), QSize(800, 800));
    QVERIFY(qGray(shown.pixel(400, 400)) > 240);
}

void TestPickedImageScaler::scalesOffTheUiThread()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(heapText("wide.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(encoded(QSize(1600, 400), "png"));
    file.close();
    const auto result = started(PickedImageScaler::scale(path));
    // Nothing is decoded on the calling thread: the bytes come back through its event loop.
    QVERIFY(!result->has_value());
    QTRY_VERIFY(result->has_value());
    QCOMPARE(**result, PickedImageScaler::scaledBytes(path));
}

QTEST_MAIN(TestPickedImageScaler)
#include "tst_picked_image_scaler.moc"
