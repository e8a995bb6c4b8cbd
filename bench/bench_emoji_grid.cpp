// The emoji panel's emoji tab at 380 × 360 while its grid scrolls, every cell in view playing
// its animation, against the same grid of the same cells drawing each emoji as a still glyph.
// Each scrolls for 10 s, one step per frame: the median and 95th percentile of the frame times
// and the process's CPU time over that run. Then the panel is hidden and the process left idle
// for 3 s: with no cell on screen no animation runs, so its CPU time should be near zero.
// Run under Xvfb (xvfb-run -a -s '-screen 0 1400x900x24'); offscreen it measures the software
// renderer.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "app_engine.h"
#include "bench_timing.h"
#include "bench_window_frames.h"
#include "core/services/api/api_config.h"
#include "core/state/provider_container.h"
#include "core/ui/motion.h"
#include "feature_hooks.h"
#include "shared/widgets/emoji_picker/emoji_picker_panel_model.h"
#include "bench_paths.h"

using namespace lanmere;
using lanmere::bench::NextFrame;
using lanmere::bench::median;
using lanmere::bench::percentile;

namespace {

constexpr qint64 kScrollMs = 10'000;
constexpr qint64 kIdleMs = 3'000;
constexpr qreal kStep = 4; // pixels per frame

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop, asleep while nothing is due.
void runEvents(qint64 ms)
{
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds(ms), &loop, &QEventLoop::quit);
    loop.exec();
}

struct Run
{
    std::vector<double> frames;
    // Split by whether the step brought a new row of cells into view (delegates created, their
    // animations loaded) or only moved the cells already shown.
    std::vector<double> rowEntered;
    std::vector<double> steady;
    double cpu = 0;
    int timedOut = 0;
};

// Scrolls the grid down and up again, one step per frame, for kScrollMs.
Run scroll(QQuickWindow &window, QQuickItem &grid)
{
    Run run;
    qreal direction = 1;
    const double cpuStart = cpuSeconds();
    QElapsedTimer total;
    total.start();
    while (total.elapsed() < kScrollMs) {
        const qreal end = grid.property("contentHeight").toReal() - grid.height();
        qreal y = grid.property("contentY").toReal() + direction * kStep;
        if (y >= end || y <= 0) {
            direction = -direction;
            y = qBound<qreal>(0, y, end);
        }
        const qreal cell = grid.property("cellHeight").toReal();
        const qreal before = grid.property("contentY").toReal();
        const bool entering = cell > 0
                              && (std::floor(before / cell) != std::floor(y / cell)
                                  || std::floor((before + grid.height()) / cell)
                                         != std::floor((y + grid.height()) / cell));
        QElapsedTimer frame;
        frame.start();
        NextFrame next(window);
        grid.setProperty("contentY", y);
        if (!next.wait())
            ++run.timedOut;
        const double ms = double(frame.nsecsElapsed()) / 1e6;
        run.frames.push_back(ms);
        (entering ? run.rowEntered : run.steady).push_back(ms);
    }
    run.cpu = cpuSeconds() - cpuStart;
    return run;
}

// Delegates are children of their views' content items, not of the panel as objects.
QQuickItem *findItem(QQuickItem *root, const char *name)
{
    if (root->objectName() == QLatin1String(name))
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

void report(const char *what, const Run &run)
{
    std::printf("%-34s median %7.2f ms   p95 %7.2f ms   frames %5zu   CPU %6.2f s%s\n", what, median(run.frames),
                percentile(run.frames, 0.95), run.frames.size(), run.cpu,
                run.timedOut ? qPrintable(QStringLiteral("   (%1 frames timed out)").arg(run.timedOut)) : "");
    std::printf("    a row entering view: p95 %7.2f ms over %zu frames; cells only moving: p95 %7.2f ms over %zu\n",
                percentile(run.rowEntered, 0.95), run.rowEntered.size(), percentile(run.steady, 0.95),
                run.steady.size());
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    ApiConfig::updateServer(QStringLiteral("http://127.0.0.1:9"));
    ProviderContainer container;
    installFeatureHooks(container);
    QQmlEngine engine;
    engine.addImportPath(lanmere::bench::dataDir());
    prepareAppEngine(engine, container);
    Motion::setEnabled(engine, true);

    QQuickWindow window;
    window.resize(380, 360);
    window.show();

    QQmlComponent panelComponent(&engine);
    panelComponent.setData("import QtQuick\nimport Lanmere.Core\nimport Lanmere.Kit\nEmojiPickerPanel {}\n",
                           QUrl::fromLocalFile(lanmere::bench::dataDir() + QStringLiteral("/bench_emoji_panel.qml")));
    std::unique_ptr<QQuickItem> panel(qobject_cast<QQuickItem *>(panelComponent.create()));
    if (!panel)
        qFatal("%s", qPrintable(panelComponent.errorString()));
    panel->setParentItem(window.contentItem());
    panel->setSize(window.size());
    auto *model = panel->findChild<EmojiPickerPanelModel *>();
    QElapsedTimer loading;
    loading.start();
    while (!model->loaded() && loading.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    runEvents(500);
    QQuickItem *grid = findItem(panel.get(), "emojiPage0");
    if (!grid)
        qFatal("no emoji grid");

    // The same grid and cells, each emoji a still glyph.
    QQmlComponent plainComponent(&engine);
    plainComponent.setData("import QtQuick\n"
                           "GridView {\n"
                           "    cellWidth: Math.floor(width / 6); cellHeight: cellWidth; clip: true\n"
                           "    delegate: Item {\n"
                           "        required property string emoji\n"
                           "        width: GridView.view.cellWidth; height: GridView.view.cellHeight\n"
                           "        Text { anchors.centerIn: parent; text: parent.emoji; font.pixelSize: 36 }\n"
                           "    }\n"
                           "}\n",
                           QUrl::fromLocalFile(lanmere::bench::dataDir() + QStringLiteral("/bench_emoji_plain.qml")));

    double start = cpuSeconds();
    runEvents(kIdleMs);
    const double firstShownCpu = cpuSeconds() - start;
    const Run ours = scroll(window, *grid);

    const QRectF area = grid->mapRectToItem(window.contentItem(), QRectF(0, 0, grid->width(), grid->height()));
    panel->setVisible(false);
    std::unique_ptr<QQuickItem> plain(qobject_cast<QQuickItem *>(plainComponent.createWithInitialProperties(
        {{QStringLiteral("model"), QVariant::fromValue<QObject *>(model->tabList().constFirst().cells)}})));
    if (!plain)
        qFatal("%s", qPrintable(plainComponent.errorString()));
    plain->setParentItem(window.contentItem());
    plain->setPosition(area.topLeft());
    plain->setSize(area.size());
    runEvents(500);
    const Run still = scroll(window, *plain);
    plain.reset();

    report("animated emoji tab (ours)", ours);
    report("still glyphs (plain)", still);
    std::printf("p95 ratio %.2f (target <= 3)   CPU ratio %.2f\n", percentile(ours.frames, 0.95) /
                percentile(still.frames, 0.95), ours.cpu / still.cpu);

    // Shown but not scrolling, then hidden: what the animations cost, and that they stop.
    // The frames drawn show whether the cells still animate: a frozen player draws none.
    int swapped = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&swapped] { ++swapped; });
    runEvents(500);
    panel->setVisible(true);
    runEvents(500);
    start = cpuSeconds();
    swapped = 0;
    runEvents(kIdleMs);
    const double shownCpu = cpuSeconds() - start;
    const int shownFrames = swapped;
    panel->setVisible(false);
    runEvents(500);
    start = cpuSeconds();
    swapped = 0;
    runEvents(kIdleMs);
    const double hiddenCpu = cpuSeconds() - start;
    std::printf("idle %llds: panel first shown %.3f s CPU, shown again %.3f s CPU and %d frames, hidden %.3f s CPU "
                "and %d frames\n",
                kIdleMs / 1000, firstShownCpu, shownCpu, shownFrames, hiddenCpu, swapped);
    return 0;
}
