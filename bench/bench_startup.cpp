// Cold start: the client (`lanmere`, offscreen) with a home that holds a remembered server node
// and a store and no session, against bench_empty_window, which shows an empty Qt Quick window.
// Both run on a session bus of the benchmark's own, as a desktop start has one (with no
// notifications server on it). Prints, from process start, the medians of ten runs each after
// one warm-up: the client's first frame (the window's background with the root view in it),
// its first frame that shows the splash's content (the logo decoded and the name drawn), the
// empty window's first frame, and the ratios. An optional argument names the folder with the
// client to run (by default the one built beside this benchmark).

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include "bench_process.h"
#include "bench_timing.h"
#include "core/platform/qsettings_preferences.h"

namespace {

using lanmere::bench::median;
using lanmere::bench::TracedProcess;

constexpr int kRuns = 10;

struct Start
{
    double firstFrame = -1;
    double content = -1;
};

// `splash`: also the first frame with the splash's content (the client's own trace).
Start start(const QString &program, const QProcessEnvironment &environment, bool splash)
{
    TracedProcess process(program, environment);
    Start times;
    times.firstFrame = process.waitFor("first frame");
    times.content = splash && times.firstFrame >= 0 ? process.waitFor("splash drawn") : times.firstFrame;
    return times;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    lanmere::bench::ProcessBench bench(argc, argv);
    if (!bench.start())
        return 1;
    QTemporaryDir home;
    const QProcessEnvironment environment = bench.environment(home.path());

    // A node found a minute ago (a closed local port: nothing waits on it before the first frame).
    {
        lanmere::QSettingsPreferences preferences(home.filePath(QStringLiteral(".config/Lanmere/Lanmere/preferences.ini")));
        preferences.setString(QStringLiteral("svc_disc_node"), QStringLiteral("http://127.0.0.1:9"));
        preferences.setInt(QStringLiteral("svc_disc_time"), QDateTime::currentMSecsSinceEpoch() - 60000);
    }
    // The warm-up runs leave the store behind and the files in the system's caches.
    // A client from before the splash reported its drawing gives its first frame alone.
    const Start warmUp = start(bench.client(), environment, true);
    if (warmUp.firstFrame < 0 || start(bench.baseline(), environment, false).firstFrame < 0) {
        std::fprintf(stderr, "no first frame: is lanmere built beside its data folder?\n");
        return 1;
    }
    const bool drawsSplash = warmUp.content >= 0;
    if (!QFileInfo::exists(home.filePath(QStringLiteral("Documents/default.isar"))))
        std::fprintf(stderr, "note: the warm-up left no store behind\n");

    std::vector<double> ours, oursContent, plain;
    for (int run = 0; run < kRuns; ++run) {
        const Start own = start(bench.client(), environment, drawsSplash);
        ours.push_back(own.firstFrame);
        oursContent.push_back(own.content);
        plain.push_back(start(bench.baseline(), environment, false).firstFrame);
    }
    const double plainMedian = median(plain);
    std::printf("start on a session bus, median of %d: empty Qt Quick window's first frame %.1f ms\n", kRuns, plainMedian);
    std::printf("  lanmere first frame        %.1f ms, ratio %.2f\n", median(ours), median(ours) / plainMedian);
    if (drawsSplash)
        std::printf("  lanmere splash content     %.1f ms, ratio %.2f\n", median(oursContent), median(oursContent) / plainMedian);
    else
        std::printf("  (this client does not report its splash drawn)\n");
    return 0;
}
