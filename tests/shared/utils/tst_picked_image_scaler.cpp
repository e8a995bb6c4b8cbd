/*
 * Checks how a picked picture becomes the bytes or file to hand on: unchanged when it fits,
 * otherwise scaled within a bound and encoded as JPEG or, where asked for, PNG. The helpers build
 * pictures in memory and tests write them to a temporary directory for PickedImageScaler to read.
 * scaledBytes() is called directly to check results, while scale() and scaleToFile() run as tasks
 * whose results arrive through the event loop. Unreadable input has to end in an empty optional,
 * with no file left behind.
 */
#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include "shared/utils/picked_image_scaler.h"
#include "support/heap_text.h"
#include "support/log_capture.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;

// Lets the type be a QTest data column. The macro specialises a Qt template, so it stands at
// global scope, ahead of the first use.
Q_DECLARE_METATYPE(lanmere::PickedImageOutput)

namespace {

QByteArray encoded(QSize size, const char *format, bool transparent = false)
{
    QImage image(size, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Qt::transparent is black with zero alpha, so dropping the alpha without a white backing
    // would show up as black.
    image.fill(transparent ? QColor(Qt::transparent) : QColor(Qt::darkCyan));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A GIF of `frames` one-pixel frames on a canvas of `size` (Qt writes no GIFs).
QByteArray gif(QSize size, int frames)
{
    QByteArray bytes("GIF89a");
    // Appends 16 bits, low byte first, as GIF stores its sizes: 3000 is 0x0BB8 and becomes B8 0B.
    const auto word = [&bytes](int value) {
        bytes.append(char(value & 0xff));
        bytes.append(char((value >> 8) & 0xff));
    };
    word(size.width());
    word(size.height());
    // The length is given because the zero bytes would otherwise end the string early.
    bytes.append("\x80\x00\x00", 3);                  // a global table of two colours
    bytes.append("\xff\xff\xff\x00\x00\x00", 6);
    // Each round appends the same blocks, so the count alone decides between a still picture (1)
    // and an animation (2).
    for (int frame = 0; frame < frames; ++frame) {
        bytes.append("\x21\xf9\x04\x00\x0a\x00\x00\x00", 8); // 100 ms per frame
        bytes.append("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
        bytes.append("\x02\x02\x44\x01\x00", 5);
    }
    bytes.append(';');
    return bytes;
}

// Writes the bytes under the given name and returns the full path, or an empty string if opening
// fails or not all bytes are written. The file is closed on return, so the scaler can read it at
// once.
QString writePicked(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(heapText(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// The emoji store's output: PNGs stay PNGs, animations go as they are.
PickedImageOutput emojiOutput()
{
    // The longer side is bound to 1024: a 2000x1000 picture comes out as 1024x512.
    return PickedImageOutput{1024, 85, true, true};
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
    void outputChosenByTheCaller_data();
    void outputChosenByTheCaller();
    void scaledFileIsNewAndUnique();
    void unreadableFileGivesNoFileAndIsLogged();
};

void TestPickedImageScaler::scalesWithin800_data()
{
    QTest::addColumn<QSize>("picked");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("handed"); // invalid: the file's own bytes
    QTest::newRow("small png untouched") << QSize(300, 200) << QByteArray("png") << QSize();
    // The bound is inclusive. A JPEG shows this well, as encoding it again would change its bytes.
    QTest::newRow("exactly 800 untouched") << QSize(800, 800) << QByteArray("jpeg") << QSize();
    QTest::newRow("wide") << QSize(1600, 400) << QByteArray("png") << QSize(800, 200);
    // The longer side sets the factor: 800 / 2000 is 0.4, and 500 * 0.4 gives 200.
    QTest::newRow("tall") << QSize(500, 2000) << QByteArray("jpeg") << QSize(200, 800);
    // One pixel over on one side is enough to scale. 600 * 800 / 801 is 599.25, which comes out as
    // 599.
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
    // Writes are buffered; closing puts them on disk before the scaler opens the path itself.
    file.close();

    const std::optional<QByteArray> bytes = PickedImageScaler::scaledBytes(path);
    QVERIFY(bytes);
    if (!handed.isValid()) {
        // Byte for byte, so a picture that fits was not decoded and encoded again.
        QCOMPARE(*bytes, original);
        return;
    }
    QBuffer buffer;
    buffer.setData(*bytes);
    QImageReader reader(&buffer);
    // PNG and BMP input end up as JPEG too when no output is chosen.
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QCOMPARE(reader.read().size(), handed);
}

void TestPickedImageScaler::unreadableGivesNothing_data()
{
    QTest::addColumn<QByteArray>("content"); // "-": no file at all
    QTest::newRow("missing") << QByteArray("-");
    QTest::newRow("empty") << QByteArray();
    // Starts with a valid GIF signature, so looking at the first bytes alone would accept it.
    QTest::newRow("not a picture") << QByteArray("GIF89a but not really");
    // 60 bytes keep the PNG signature and header, 33 bytes together, so the size can still be read
    // but the pixels cannot. At 1000x1000 it is over the bound and has to be decoded.
    QTest::newRow("cut short") << encoded(QSize(1000, 1000), "png").left(60);
}

void TestPickedImageScaler::unreadableGivesNothing()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(heapText("picked.png"));
    // An empty array still creates a file, of zero bytes; only "-" skips it. The file closes at
    // the end of this block.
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
    // JPEG has no alpha, so clear parts need a white backing. The threshold is below 255 because
    // JPEG is lossy.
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
    // The direct call serves as the reference: the task has to deliver the same bytes.
    QCOMPARE(**result, PickedImageScaler::scaledBytes(path));
}

void TestPickedImageScaler::outputChosenByTheCaller_data()
{
    QTest::addColumn<QByteArray>("picked");
    QTest::addColumn<PickedImageOutput>("output");
    QTest::addColumn<QByteArray>("format"); // empty: the file's own bytes
    QTest::addColumn<QSize>("handed");
    // The default output is the avatar's: within 800, as JPEG, with animations flattened to a
    // still.
    const PickedImageOutput avatar;
    const PickedImageOutput emoji = emojiOutput();
    QTest::newRow("emoji: large png stays png") << encoded(QSize(2000, 1000), "png") << emoji << QByteArray("png")
                                                 << QSize(1024, 512);
    QTest::newRow("emoji: transparent png keeps its alpha")
        << encoded(QSize(1200, 1200), "png", true) << emoji << QByteArray("png") << QSize(1024, 1024);
    QTest::newRow("avatar: transparent png on white")
        << encoded(QSize(1200, 1200), "png", true) << avatar << QByteArray("jpeg") << QSize(800, 800);
    // 1000 * 1024 / 3000 is 341.3, which comes out as 341.
    QTest::newRow("emoji: large bmp becomes jpeg") << encoded(QSize(1000, 3000), "bmp") << emoji << QByteArray("jpeg")
                                                   << QSize(341, 1024);
    QTest::newRow("emoji: large jpeg stays jpeg, scaled") << encoded(QSize(1500, 1500), "jpeg") << emoji
                                                          << QByteArray("jpeg") << QSize(1024, 1024);
    QTest::newRow("emoji: 1024 exactly untouched") << encoded(QSize(1024, 700), "png") << emoji << QByteArray()
                                                   << QSize(1024, 700);
    // Far wider than 1024 yet handed on as it is, because it has two frames and scaling would lose
    // the animation.
    QTest::newRow("emoji: animated gif untouched") << gif(QSize(3000, 20), 2) << emoji << QByteArray()
                                                   << QSize(3000, 20);
    // The same kind of file with one frame is no animation, so it is scaled: 30 * 1024 / 3000 is
    // 10.24, giving 10.
    QTest::newRow("emoji: still gif scaled to jpeg") << gif(QSize(3000, 30), 1) << emoji << QByteArray("jpeg")
                                                     << QSize(1024, 10);
    QTest::newRow("avatar: png becomes jpeg") << encoded(QSize(2000, 1000), "png") << avatar << QByteArray("jpeg")
                                              << QSize(800, 400);
    // Two frames again, but this output does not let animations through: 1600x16 is halved to
    // 800x8.
    QTest::newRow("avatar: animated gif becomes jpeg") << gif(QSize(1600, 16), 2) << avatar << QByteArray("jpeg")
                                                       << QSize(800, 8);
    QTest::newRow("another bound") << encoded(QSize(400, 100), "png") << PickedImageOutput{200, 50, false, false}
                                   << QByteArray("jpeg") << QSize(200, 50);
    // The last flag asks for encoding even when the picture fits: 300x120 keeps its size within
    // 800 but still comes out as JPEG.
    const PickedImageOutput anew{800, 80, false, false, true};
    QTest::newRow("re-encoded within the bound") << encoded(QSize(300, 120), "png", true) << anew << QByteArray("jpeg")
                                                 << QSize(300, 120);
    QTest::newRow("re-encoded and scaled") << encoded(QSize(1600, 400), "bmp") << anew << QByteArray("jpeg")
                                           << QSize(800, 200);
}

void TestPickedImageScaler::outputChosenByTheCaller()
{
    QFETCH(QByteArray, picked);
    QFETCH(PickedImageOutput, output);
    QFETCH(QByteArray, format);
    QFETCH(QSize, handed);
    QTemporaryDir dir;
    // The extension names no picture format, so the format has to be found from the content.
    const QString path = writePicked(dir, "picked.img", picked);
    QVERIFY(!path.isEmpty());

    const std::optional<QByteArray> bytes = PickedImageScaler::scaledBytes(path, output);
    QVERIFY(bytes);
    // The input's own bytes are expected, so the size column is not looked at for these rows.
    if (format.isEmpty()) {
        QCOMPARE(*bytes, picked);
        return;
    }
    QBuffer buffer;
    buffer.setData(*bytes);
    QImageReader reader(&buffer);
    QCOMPARE(reader.format(), format);
    const QImage image = reader.read();
    QCOMPARE(image.size(), handed);
    // A kept PNG keeps its transparency; a JPEG was flattened onto white.
    const bool wasClear = qAlpha(QImage::fromData(picked).pixel(0, 0)) == 0;
    // Compared in both directions: a clear PNG must stay clear, and nothing else may come out
    // transparent.
    QCOMPARE(qAlpha(image.pixel(0, 0)) == 0, wasClear && format == "png");
    if (wasClear && format == "jpeg")
        QVERIFY(qGray(image.pixel(0, 0)) > 240);
}

void TestPickedImageScaler::scaledFileIsNewAndUnique()
{
    QTemporaryDir dir;
    const QString large = writePicked(dir, "large.png", encoded(QSize(2000, 1000), "png"));
    const QString small = writePicked(dir, "small.png", encoded(QSize(100, 50), "png"));
    const QString folder = dir.filePath(heapText("temp/lanmere"));

    // Fitting already: the picked file itself, nothing written.
    std::optional<std::optional<QString>> handed;
    {
        // Two optionals are nested here: the outer one says that the task has finished, the inner
        // one whether there is a file.
        auto result = started(PickedImageScaler::scaleToFile(small, emojiOutput(), folder));
        QTRY_VERIFY(result->has_value());
        handed = **result;
    }
    QCOMPARE(*handed, std::optional<QString>(small));
    // Either state will do, as the folder need not be created when nothing is written.
    QVERIFY(!QDir(folder).exists() || QDir(folder).isEmpty());

    // Too large, twice: two new files side by side, the picked one untouched.
    QStringList written;
    // The first file is still there in the second round, so a fixed name would overwrite it.
    for (int pick = 0; pick < 2; ++pick) {
        auto result = started(PickedImageScaler::scaleToFile(large, emojiOutput(), folder));
        QTRY_VERIFY(result->has_value());
        const std::optional<QString> path = **result;
        QVERIFY(path);
        // The folder did not exist before, so the scaler has to create it, including its parent,
        // and write directly into it.
        QCOMPARE(QFileInfo(*path).absolutePath(), QFileInfo(folder).absoluteFilePath());
        QVERIFY(QFileInfo(*path).fileName().startsWith(QStringLiteral("picked_")));
        QVERIFY(path->endsWith(QStringLiteral(".png")));
        QCOMPARE(QImage(*path).size(), QSize(1024, 512));
        written.append(*path);
    }
    QVERIFY(written.at(0) != written.at(1));
    // Read back from disk to show that the source was not scaled in place.
    QCOMPARE(QImage(large).size(), QSize(2000, 1000));
}

void TestPickedImageScaler::unreadableFileGivesNoFileAndIsLogged()
{
    QTemporaryDir dir;
    // Begins like a PNG but has no header behind it, so reading it must fail.
    const QString path = writePicked(dir, "broken.png", QByteArray("\x89PNG but cut"));
    const QString folder = dir.filePath(heapText("out"));
    // Starts before the task, so that a message logged at any point of the work is captured.
    LogCapture log;
    auto result = started(PickedImageScaler::scaleToFile(path, emojiOutput(), folder));
    QTRY_VERIFY(result->has_value());
    // The task did finish; its result is an empty optional rather than an empty path.
    QCOMPARE(**result, std::optional<QString>());
    log.stop();
    QVERIFY(!QDir(folder).exists() || QDir(folder).isEmpty());
    // Exactly one line has to carry both the log category and the file's name; the captured lines
    // are printed on failure.
    QVERIFY2(log.lines().filter(QStringLiteral("lanmere.pickedimage")).filter(QStringLiteral("broken.png")).size() == 1,
             qPrintable(log.lines().join(u'\n')));
}

QTEST_MAIN(TestPickedImageScaler)
#include "tst_picked_image_scaler.moc"
