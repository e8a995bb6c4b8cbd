// The photo library over a pictures folder of 5,000 JPEGs (640 x 480): the picker's first page
// (the albums, then the album's first 2000 assets) and a scroll through 200 tiles asking for
// their 300 x 300 thumbnails, 40 at a time as a grid shows them. Ours runs the listing and the
// decoding on the library's pool; the plain baseline does the same reads on the UI thread. A
// 1 ms timer on the UI thread measures its longest stall in each. Prints both first pages, both
// stalls and the ratios. Target: no stall of the UI thread longer than a frame (16 ms).

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <QCoroTask>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "bench_timing.h"
#include "features/moments/pages/moments_page/media_picker/folder_photo_library.h"
#include "features/moments/pages/moments_page/media_picker/media_folder_scan.h"

using namespace lanmere;
using lanmere::bench::millisecondsOf;

namespace {

constexpr int kFiles = 5000;
constexpr int kPage = 2000;
constexpr int kScrolled = 200;
constexpr int kWindow = 40;
const QSize kTile(300, 300);

QByteArray samplePicture()
{
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 640, 480);
    sky.setColorAt(0, QColor(0x4a, 0x90, 0xd9));
    sky.setColorAt(1, QColor(0xf5, 0xd0, 0x8a));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(0x10, 0xB9, 0x81));
    painter.drawEllipse(QPoint(320, 240), 120, 90);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

// The longest gap between two ticks of a 1 ms timer on the UI thread.
class StallMeter
{
public:
    StallMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_clock.nsecsElapsed() / 1e6);
            m_clock.restart();
        });
    }
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_timer.start();
    }
    double stop()
    {
        m_timer.stop();
        return std::max(m_longest, m_clock.nsecsElapsed() / 1e6);
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_longest = 0;
};

QByteArray plainThumbnail(const QString &path)
{
    QImageReader reader(path);
    const QSize full = reader.size();
    const double scale = std::min(1.0, std::max(300.0 / full.width(), 300.0 / full.height()));
    reader.setScaledSize(full * scale);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    reader.read().save(&buffer, "JPEG", 85);
    return bytes;
}

struct Figures
{
    double firstPageMs = 0;
    double scrollMs = 0;
    double stallMs = 0;
};

// Runs the task on the event loop to its end.
template <typename T>
T runToEnd(QCoro::Task<T> task)
{
    auto result = std::make_shared<std::optional<T>>();
    [](QCoro::Task<T> running, std::shared_ptr<std::optional<T>> into) -> QCoro::Task<> {
        *into = co_await running;
    }(std::move(task), result);
    while (!result->has_value())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return std::move(**result);
}

QCoro::Task<int> scroll(std::shared_ptr<FolderPhotoLibrary> library, QList<PhotoAsset> assets)
{
    int made = 0;
    for (int start = 0; start < kScrolled; start += kWindow) {
        // A window of tiles asks at once; the next window once these came.
        std::vector<QCoro::Task<std::optional<QByteArray>>> asked;
        for (int i = start; i < start + kWindow; ++i)
            asked.push_back(library->thumbnail(assets.at(i), kTile, 85));
        for (QCoro::Task<std::optional<QByteArray>> &one : asked) {
            const std::optional<QByteArray> bytes = co_await std::move(one);
            made += bytes ? 1 : 0;
        }
    }
    co_return made;
}

Figures ours(const QString &folder)
{
    Figures figures;
    StallMeter meter;
    const auto library = std::make_shared<FolderPhotoLibrary>(QStringList{folder}, nullptr);
    meter.start();
    QList<PhotoAsset> assets;
    figures.firstPageMs = millisecondsOf([&] {
        const PhotoLibraryResult<QList<PhotoAlbum>> albums = runToEnd(library->albums(PhotoLibrary::MediaKind::images));
        assets = *runToEnd(library->assets(albums.value->constFirst(), 0, kPage)).value;
    });
    int made = 0;
    figures.scrollMs = millisecondsOf([&] { made = runToEnd(scroll(library, assets)); });
    figures.stallMs = meter.stop();
    if (assets.size() != kPage || made != kScrolled)
        std::printf("ours: %lld assets, %d thumbnails (expected %d, %d)\n", qlonglong(assets.size()), made, kPage, kScrolled);
    return figures;
}

Figures plain(const QString &folder)
{
    Figures figures;
    StallMeter meter;
    meter.start();
    QList<PhotoAsset> assets;
    figures.firstPageMs = millisecondsOf([&] {
        media_folder_scan::albums({folder}, PhotoLibrary::MediaKind::images);
        assets = media_folder_scan::assets(folder, PhotoLibrary::MediaKind::images).mid(0, kPage);
    });
    QCoreApplication::processEvents();
    figures.scrollMs = millisecondsOf([&] {
        for (int start = 0; start < kScrolled; start += kWindow) {
            for (int i = start; i < start + kWindow; ++i)
                plainThumbnail(assets.at(i).id);
            QCoreApplication::processEvents();
        }
    });
    figures.stallMs = meter.stop();
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Pictures"));
    QDir().mkpath(folder);
    const QByteArray picture = samplePicture();
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < kFiles; ++i) {
        QFile file(QStringLiteral("%1/IMG_%2.jpg").arg(folder).arg(i, 5, 10, QLatin1Char('0')));
        file.open(QIODevice::WriteOnly);
        file.write(picture);
        file.setFileTime(now.addSecs(-i), QFileDevice::FileModificationTime);
    }
    // Each a second time, so both read a warm disk cache.
    plain(folder);
    const Figures baseline = plain(folder);
    ours(folder);
    const Figures measured = ours(folder);

    std::printf("photo library, %d pictures, first page of %d, %d thumbnails of %dx%d\n", kFiles, kPage, kScrolled,
                kTile.width(), kTile.height());
    std::printf("  first page:   ours %8.1f ms   plain %8.1f ms   ratio %.2f\n", measured.firstPageMs,
                baseline.firstPageMs, measured.firstPageMs / baseline.firstPageMs);
    std::printf("  scroll:       ours %8.1f ms   plain %8.1f ms   ratio %.2f\n", measured.scrollMs, baseline.scrollMs,
                measured.scrollMs / baseline.scrollMs);
    std::printf("  longest UI stall: ours %6.1f ms   plain %8.1f ms   ratio %.3f (target: ours under 16 ms)\n",
                measured.stallMs, baseline.stallMs, measured.stallMs / baseline.stallMs);
    return 0;
}
