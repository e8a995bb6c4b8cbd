// Decoding a message picture: a generated 4000 x 3000 JPEG (quality 90) decoded 20 times in
// full and 20 times the way a bubble asks for it (scaled while decoding to fit 560 x 420, the
// largest box a bubble decodes for); the median times, the decoded pixel counts and their
// ratios, and the size of the copy the media images keep (at most 800 x 800).
// Targets: the bounded decode at most a third of the full one's time and at most 1/40 of its
// pixels.

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QStandardPaths>

#include <cstdio>
#include <vector>

#include "bench_timing.h"
#include "shared/utils/media_image_store.h"

using namespace lanmere;
using lanmere::bench::median;
using lanmere::bench::millisecondsOf;

namespace {

constexpr int kRuns = 20;
const QSize kPhoto(4000, 3000);
const QSize kBubbleBound(560, 420);

// A photo-like picture: gradients and shapes, so the JPEG is of a realistic size.
QByteArray generatedJpeg()
{
    QImage image(kPhoto, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, kPhoto.height());
    sky.setColorAt(0, QColor(0x4a, 0x90, 0xd9));
    sky.setColorAt(1, QColor(0xf5, 0xd0, 0x8a));
    painter.fillRect(image.rect(), sky);
    for (int i = 0; i < 400; ++i) {
        painter.setBrush(QColor::fromHsv((i * 37) % 360, 120 + i % 100, 120 + (i * 7) % 120));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPoint((i * 977) % kPhoto.width(), (i * 613) % kPhoto.height()), 30 + i % 90, 20 + i % 70);
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

QImage decodeFull(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.read();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QByteArray jpeg = generatedJpeg();

    std::vector<double> full;
    std::vector<double> bounded;
    qint64 fullPixels = 0;
    qint64 boundedPixels = 0;
    for (int run = 0; run < kRuns; ++run) {
        full.push_back(millisecondsOf([&] {
            const QImage image = decodeFull(jpeg);
            fullPixels = qint64(image.width()) * image.height();
        }));
        bounded.push_back(millisecondsOf([&] {
            const QImage image = MediaImageStore::decodeBounded(jpeg, kBubbleBound);
            boundedPixels = qint64(image.width()) * image.height();
        }));
    }
    const double fullMs = median(full);
    const double boundedMs = median(bounded);

    MediaImageStore &store = MediaImageStore::instance();
    const QString url = QStringLiteral("https://bench.example/photo.jpg");
    const QImage copy = store.keep(url, jpeg);
    const qint64 copyBytes = QFileInfo(store.copyPath(url)).size();
    store.clear();

    std::printf("JPEG %dx%d, %lld bytes, %d runs each\n", kPhoto.width(), kPhoto.height(), qint64(jpeg.size()), kRuns);
    std::printf("full decode:    %8.2f ms  %lld pixels\n", fullMs, fullPixels);
    std::printf("bounded decode: %8.2f ms  %lld pixels (to fit %dx%d)\n", boundedMs, boundedPixels,
                kBubbleBound.width(), kBubbleBound.height());
    std::printf("time ratio %.3f (target <= 0.333), pixel ratio 1/%.1f (target >= 1/40)\n",
                fullMs > 0 ? boundedMs / fullMs : 0.0, boundedPixels > 0 ? double(fullPixels) / boundedPixels : 0.0);
    std::printf("kept copy: %dx%d, %lld bytes (target <= 800x800)\n", copy.width(), copy.height(), copyBytes);
    const bool met = boundedMs * 3 <= fullMs && boundedPixels * 40 <= fullPixels && copy.width() <= 800
                     && copy.height() <= 800;
    return met ? 0 : 1;
}
