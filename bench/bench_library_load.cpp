// What each library the client binds late would cost a start if it were linked normally: the
// time to load it and bind all its symbols (what the dynamic loader does before main() for a
// linked library), in a fresh process that has the app library and Qt loaded already, as the
// client has. Each figure is the median of 21 fresh processes; the baseline is the same call on
// a library that is already loaded. Prints each against the half millisecond below which a
// library is linked normally rather than bound late.

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <dlfcn.h>

#include "bench_timing.h"

namespace {

constexpr int kRuns = 21;
constexpr double kLinkBelowMs = 0.5;

// In the child: one load, timed, printed in milliseconds.
int loadOnce(const char *soname)
{
    double ms = 0;
    void *library = nullptr;
    ms = lanmere::bench::millisecondsOf([&] { library = dlopen(soname, RTLD_NOW | RTLD_GLOBAL); });
    if (!library) {
        std::fprintf(stderr, "%s: %s\n", soname, dlerror());
        return 1;
    }
    std::printf("%.4f\n", ms);
    return 0;
}

struct Load
{
    double median = -1;
    double least = -1;
};

Load timeLoad(const QString &self, const QString &soname)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QProcess child;
        child.start(self, {QStringLiteral("--load"), soname});
        if (!child.waitForFinished(30000) || child.exitCode() != 0) {
            std::fprintf(stderr, "%s: %s", qPrintable(soname), child.readAllStandardError().constData());
            return {};
        }
        times.push_back(child.readAllStandardOutput().trimmed().toDouble());
    }
    return {lanmere::bench::median(times), *std::min_element(times.begin(), times.end())};
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && QByteArray(argv[1]) == "--load")
        return loadOnce(argv[2]);
    QCoreApplication application(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const Load baseline = timeLoad(self, QStringLiteral("libQt6Core.so.6"));
    std::printf("load and bind all symbols, median (least) of %d fresh processes; an already loaded library: "
                "%.3f (%.3f) ms\n",
                kRuns, baseline.median, baseline.least);
    const QStringList libraries{QStringLiteral("libcrypto.so.3"), QStringLiteral("libsqlite3.so.0"),
                                QStringLiteral("libqrencode.so.4"), QStringLiteral("libopencc.so.1.1")};
    for (const QString &soname : libraries) {
        const Load load = timeLoad(self, soname);
        if (load.median < 0)
            return 1;
        std::printf("  %-18s %7.3f (%.3f) ms, %5.2f of the %.1f ms bar: %s\n", qPrintable(soname), load.median,
                    load.least, load.median / kLinkBelowMs, kLinkBelowMs,
                    load.median < kLinkBelowMs ? "link normally" : "bind late");
    }
    return 0;
}
