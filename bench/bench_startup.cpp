// Cold start to the first frame: the client (`lanmere`, offscreen) with a home that holds a
// remembered server node and a store and no session, from process start to its "first frame"
// line, against bench_empty_window, which shows an empty Qt Quick window and prints the same
// line. Ten runs each after one warm-up; prints both medians and their ratio.

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_timing.h"
#include "core/platform/qsettings_preferences.h"

namespace {

using lanmere::bench::median;

constexpr int kRuns = 10;

// Milliseconds from starting `program` to its first-frame line; negative when it never came.
double msToFirstFrame(const QString &program, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    QByteArray output;
    double elapsed = -1;
    while (process.waitForReadyRead(30000)) {
        output += process.readAllStandardOutput();
        if (output.contains("lanmere: first frame")) {
            elapsed = double(clock.nsecsElapsed()) / 1e6;
            break;
        }
    }
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
    return elapsed;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QDir bin(QStringLiteral(LANMERE_BIN_DIR));
    const QString client = bin.filePath(QStringLiteral("lanmere"));
    const QString baseline = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_empty_window");

    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR",
                             "DBUS_SESSION_BUS_ADDRESS"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LANMERE_TRACE_STARTUP"), QStringLiteral("1"));

    // A node found a minute ago (a closed local port: nothing waits on it before the first frame).
    {
        lanmere::QSettingsPreferences preferences(home.filePath(QStringLiteral(".config/Lanmere/Lanmere/preferences.ini")));
        preferences.setString(QStringLiteral("svc_disc_node"), QStringLiteral("http://127.0.0.1:9"));
        preferences.setInt(QStringLiteral("svc_disc_time"), QDateTime::currentMSecsSinceEpoch() - 60000);
    }
    // The warm-up runs leave the store behind and the files in the system's caches.
    if (msToFirstFrame(client, environment) < 0 || msToFirstFrame(baseline, environment) < 0) {
        std::fprintf(stderr, "no first frame: is lanmere built beside its data folder?\n");
        return 1;
    }
    if (!QFileInfo::exists(home.filePath(QStringLiteral("Documents/default.isar"))))
        std::fprintf(stderr, "note: the warm-up left no store behind\n");

    std::vector<double> ours;
    std::vector<double> plain;
    for (int run = 0; run < kRuns; ++run) {
        ours.push_back(msToFirstFrame(client, environment));
        plain.push_back(msToFirstFrame(baseline, environment));
    }
    const double oursMedian = median(ours);
    const double plainMedian = median(plain);
    std::printf("start to first frame, median of %d: lanmere %.1f ms, empty Qt Quick window %.1f ms, ratio %.2f\n",
                kRuns, oursMedian, plainMedian, oursMedian / plainMedian);
    return 0;
}
