/*
 * Checks what readImageFromClipboard() gives for a raw image, for ready-made PNG bytes and for a
 * clipboard with no picture. A test fills the application's one clipboard and then either runs the
 * read to its end with finished() or looks at it right after started(). That clipboard is shared
 * state, so cleanup() empties it after every test.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QtTest>

#include "core/utils/clipboard_image.h"
#include "support/png_bytes.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;

class TestClipboardImage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { QGuiApplication::clipboard()->clear(); }
    void imageComesBackAsPng();
    void offeredPngIsHandedOnAsItIs();
    void textOrNothingGivesNoImage_data();
    void textOrNothingGivesNoImage();
};

void TestClipboardImage::imageComesBackAsPng()
{
    // A screenshot as a screen tool puts it there: an image, no file.
    QImage shot(640, 360, QImage::Format_RGB32);
    shot.fill(QColor(0x22, 0x88, 0xCC));
    // The far corner has its own colour, so a cropped, flipped or scaled picture fails below. PNG
    // is lossless, which allows exact colour checks.
    shot.setPixelColor(639, 359, Qt::red);
    QGuiApplication::clipboard()->setImage(shot);

    const std::optional<QByteArray> png = finished(readImageFromClipboard());
    QVERIFY(png);
    QVERIFY(png->startsWith("\x89PNG"));
    const QImage read = QImage::fromData(*png, "PNG");
    QCOMPARE(read.size(), shot.size());
    QCOMPARE(read.pixelColor(0, 0), QColor(0x22, 0x88, 0xCC));
    QCOMPARE(read.pixelColor(639, 359), QColor(Qt::red));
}

void TestClipboardImage::offeredPngIsHandedOnAsItIs()
{
    const QByteArray offered = pngBytes(QColor(0x10B981), QSize(5, 3));
    // setMimeData() takes ownership of this object.
    auto *data = new QMimeData;
    data->setData(QStringLiteral("image/png"), offered);
    // Text offered beside the picture must not win over it.
    data->setText(QStringLiteral("截图"));
    QGuiApplication::clipboard()->setMimeData(data);

    const std::optional<QByteArray> png = finished(readImageFromClipboard());
    // Compares bytes, not pixels: decoding and encoding again could change them.
    QCOMPARE(png, std::optional<QByteArray>(offered));
}

void TestClipboardImage::textOrNothingGivesNoImage_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("text") << QStringLiteral("只有文字 https://a.cn/x.png");
    QTest::newRow("empty") << QString();
}

void TestClipboardImage::textOrNothingGivesNoImage()
{
    QFETCH(QString, text);
    if (text.isEmpty())
        QGuiApplication::clipboard()->clear();
    else
        QGuiApplication::clipboard()->setText(text);
    const auto image = started(readImageFromClipboard());
    QVERIFY(image->has_value()); // no turn of the event loop: nothing was encoded
    // The outer optional says the task ended, the inner one that it found no image.
    QVERIFY(!image->value());
}

QTEST_MAIN(TestClipboardImage)
#include "tst_clipboard_image.moc"
