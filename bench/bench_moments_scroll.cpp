// The moments square scrolled from top to bottom: the real feed (the masonry of waterfall
// cards) of 500 moments whose covers are 1600 × 1200 JPEGs from a loopback server, three cover
// kinds mixed, against the same masonry of plain delegates (a rectangle and one line of text)
// of the same heights. 100 equal steps, each timed to its drawn frame (NextFrame).
//
// Prints the median and 95th-percentile frame times of both and their ratios (targets: median
// within 1.5×, 95th percentile within 2×), and the largest decoded cover and the decoded cover
// pixels in all (target: none beyond 320 × 400).
//
//     bench_moments_scroll [moments]      (500 by default; a smaller count for a quick check)
// Offscreen it measures the software renderer; run it under Xvfb for the hardware path.

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdio>
#include <memory>
#include <vector>

#include "app_engine.h"
#include "bench_timing.h"
#include "bench_window_frames.h"
#include "core/services/api/api_config.h"
#include "core/state/provider_container.h"
#include "core/ui/motion.h"
#include "features/moments/pages/moments_page/masonry_layout.h"
#include "features/moments/pages/moments_page/moment_feed.h"
#include "features/moments/providers/moment_notifier.h"
#include "bench_paths.h"

using namespace lanmere;
using lanmere::bench::median;
using lanmere::bench::NextFrame;
using lanmere::bench::percentile;

namespace {

constexpr int kSteps = 100;
constexpr int kPictures = 12; // distinct covers on the server
constexpr int kCoverWait = 20'000; // ms, for every cover to end loading

QByteArray jpegOf(int n)
{
    QImage picture(1600, 1200, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv((n * 29) % 360, 140, 200));
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::white, 24));
    painter.drawEllipse(QRect(300 + n * 40, 200, 700, 700));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 85);
    return bytes;
}

QString pictureRef(int n)
{
    return QStringLiteral("/uploads/cover%1.jpg").arg(n % kPictures);
}

// Every third moment a video, a picture or three pictures; text of several lengths.
Moment momentAt(int n)
{
    Moment moment;
    moment.id = QStringLiteral("m%1").arg(n);
    moment.userId = QStringLiteral("u%1").arg(n % 37);
    moment.userName = QStringLiteral("用户 %1").arg(n % 37);
    moment.content = n % 5 == 0 ? QString() : QStringLiteral("第 %1 条动态 ").arg(n).repeated(1 + n % 4);
    moment.likeCount = (n * 137) % 20000;
    switch (n % 3) {
    case 0:
        moment.contentType = MomentContentType::video;
        moment.mediaUrls = {QStringLiteral("/uploads/v%1.mp4").arg(n)};
        moment.videoThumbnail = ApiConfig::getMediaUrl(pictureRef(n));
        break;
    case 1:
        moment.contentType = MomentContentType::image;
        moment.mediaUrls = {ApiConfig::getMediaUrl(pictureRef(n))};
        break;
    default:
        moment.contentType = MomentContentType::image;
        moment.mediaUrls = {ApiConfig::getMediaUrl(pictureRef(n)), ApiConfig::getMediaUrl(pictureRef(n + 1)),
                            ApiConfig::getMediaUrl(pictureRef(n + 2))};
        break;
    }
    return moment;
}

const char *const kRealQml = R"(import QtQuick
import Lanmere.Moments
Flickable {
    id: feed
    required property var cards
    property alias layout: layout
    property alias repeater: repeater
    contentHeight: layout.contentHeight
    MasonryLayout { id: layout; model: feed.cards; idRole: "momentId"; columns: 2; spacing: 8; width: feed.width - 24 }
    Item {
        x: 12
        Repeater {
            id: repeater
            model: feed.cards
            WaterfallMomentCard {
                id: card
                required property string momentId
                width: layout.columnWidth
                shownTop: feed.contentY - feed.height
                shownBottom: feed.contentY + 2 * feed.height
                Component.onCompleted: layout.add(card.momentId, card)
                Component.onDestruction: layout.remove(card)
            }
        }
    }
}
)";

// The same masonry; each plain delegate as high as the real card of its moment.
const char *const kPlainQml = R"(import QtQuick
import Lanmere.Moments
Flickable {
    id: feed
    required property var cards
    required property var heights
    property alias layout: layout
    contentHeight: layout.contentHeight
    MasonryLayout { id: layout; model: feed.cards; idRole: "momentId"; columns: 2; spacing: 8; width: feed.width - 24 }
    Item {
        x: 12
        Repeater {
            model: feed.cards
            Rectangle {
                id: plain
                required property string momentId
                required property int index
                width: layout.columnWidth
                height: feed.heights[plain.momentId]
                radius: 12
                color: "#f2f3f7"
                Text { x: 8; y: 8; text: "第 " + plain.index + " 条动态" }
                Component.onCompleted: layout.add(plain.momentId, plain)
                Component.onDestruction: layout.remove(plain)
            }
        }
    }
}
)";

struct Scroll
{
    std::vector<double> frameMs;
    int timedOut = 0;
};

std::unique_ptr<QQuickItem> create(QQmlComponent &component, QQuickWindow &window, const QVariantMap &properties)
{
    std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties)));
    if (!view)
        qFatal("%s", qPrintable(component.errorString()));
    view->setParentItem(window.contentItem());
    view->setSize(window.size());
    QCoreApplication::processEvents();
    view->property("layout").value<MasonryLayout *>()->layoutNow();
    bench::drawFrame(window);
    return view;
}

// Top to bottom in equal steps, each step timed until its frame was drawn.
Scroll scroll(QQuickItem &view, QQuickWindow &window)
{
    Scroll out;
    const qreal end = std::max<qreal>(0, view.property("contentHeight").toReal() - view.height());
    bench::waitForIdleRenderer(window);
    for (int step = 1; step <= kSteps; ++step) {
        QElapsedTimer timer;
        timer.start();
        NextFrame frame(window);
        view.setProperty("contentY", end * step / kSteps);
        if (!frame.wait())
            ++out.timedOut;
        out.frameMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return out;
}

// Items made by a Repeater are children of the scene, not of the QObject tree.
void collect(QQuickItem *item, const QString &objectName, QList<QQuickItem *> &out)
{
    if (item->objectName() == objectName)
        out.append(item);
    for (QQuickItem *child : item->childItems())
        collect(child, objectName, out);
}

QList<QQuickItem *> covers(QQuickItem &view)
{
    QList<QQuickItem *> out;
    collect(&view, QStringLiteral("momentCoverImage"), out);
    return out;
}

// Waits (bounded) until no cover is still loading; says what it waited for when it gives up.
void waitForCovers(QQuickItem &view)
{
    QElapsedTimer waited;
    waited.start();
    int loading = 0;
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        loading = 0;
        for (QQuickItem *cover : covers(view))
            loading += cover->property("status").toInt() == 2 ? 1 : 0; // Image.Loading
    } while (loading > 0 && waited.elapsed() < kCoverWait);
    if (loading > 0)
        std::printf("  gave up after %d ms waiting for %d covers to end loading\n", kCoverWait, loading);
}

void report(const char *what, const Scroll &run)
{
    std::printf("  %-16s median %8.3f ms   p95 %8.3f ms   frames timed out %d\n", what, median(run.frameMs),
                percentile(run.frameMs, 0.95), run.timedOut);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 500;

    QHttpServer server;
    std::vector<QByteArray> jpegs;
    for (int n = 0; n < kPictures; ++n)
        jpegs.push_back(jpegOf(n));
    server.route("/uploads/cover<arg>.jpg", [&jpegs](int n) {
        if (n < 0 || n >= int(jpegs.size()))
            return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
        return QHttpServerResponse("image/jpeg", jpegs[std::size_t(n)]);
    });
    const quint16 port = server.listen(QHostAddress::LocalHost);
    if (port == 0)
        qFatal("the loopback server did not start");
    ApiConfig::updateServer(QStringLiteral("http://127.0.0.1:%1").arg(port));

    ProviderContainer container;
    QQmlEngine engine;
    engine.addImportPath(lanmere::bench::dataDir());
    prepareAppEngine(engine, container);
    Motion::setEnabled(engine, false);
    QQuickWindow window;
    window.resize(420, 900);
    window.show();
    bench::drawFrame(window);

    auto notifier = std::make_shared<MomentNotifier>();
    MomentState state;
    for (int n = 0; n < count; ++n)
        state.moments.append(momentAt(n));
    notifier->setState(state);

    // The real feed, then the plain one at the heights the real cards took.
    QVariantMap heights;
    Scroll real;
    QSize largest(0, 0);
    qint64 pixels = 0;
    int decoded = 0;
    {
        MomentFeed feed(notifier);
        QQmlComponent component(&engine);
        component.setData(kRealQml, QUrl::fromLocalFile(lanmere::bench::dataDir() + QStringLiteral("/bench_moments_scroll.qml")));
        const auto view = create(component, window, {{QStringLiteral("cards"), QVariant::fromValue<QObject *>(&feed.cards())}});
        real = scroll(*view, window);
        waitForCovers(*view);
        for (QQuickItem *cover : covers(*view)) {
            const QSize size(int(cover->property("loadedWidth").toReal()), int(cover->property("loadedHeight").toReal()));
            if (size.isEmpty())
                continue;
            ++decoded;
            pixels += qint64(size.width()) * size.height();
            if (qint64(size.width()) * size.height() > qint64(largest.width()) * largest.height())
                largest = size;
        }
        auto *repeater = view->property("repeater").value<QQuickItem *>();
        for (int i = 0; i < count; ++i) {
            QQuickItem *card = nullptr;
            QMetaObject::invokeMethod(repeater, "itemAt", Q_RETURN_ARG(QQuickItem *, card), Q_ARG(int, i));
            if (card)
                heights.insert(card->property("momentId").toString(), card->height());
        }
        if (heights.size() != count)
            std::printf("  only %lld of %d cards were made\n", static_cast<long long>(heights.size()), count);
    }
    Scroll plain;
    {
        MomentFeed feed(notifier);
        QQmlComponent component(&engine);
        component.setData(kPlainQml, QUrl::fromLocalFile(lanmere::bench::dataDir() + QStringLiteral("/bench_moments_scroll_plain.qml")));
        const auto view = create(component, window,
                                 {{QStringLiteral("cards"), QVariant::fromValue<QObject *>(&feed.cards())},
                                  {QStringLiteral("heights"), heights}});
        plain = scroll(*view, window);
    }

    std::printf("bench_moments_scroll: %d moments, %d steps, %s\n", count, kSteps, qPrintable(QGuiApplication::platformName()));
    report("real feed", real);
    report("plain delegates", plain);
    std::printf("  ratio median %.3f (target <= 1.5)   ratio p95 %.3f (target <= 2)\n",
                median(real.frameMs) / median(plain.frameMs),
                percentile(real.frameMs, 0.95) / percentile(plain.frameMs, 0.95));
    std::printf("  covers decoded %d   largest %d x %d (target <= 320 x 400)   pixels in all %lld\n", decoded,
                largest.width(), largest.height(), static_cast<long long>(pixels));
    // Printed before a sanitizer's exit report, which ends the process without flushing.
    std::fflush(stdout);
    return 0;
}
