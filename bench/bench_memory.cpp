// Memory and quitting of the whole client (`lanmere`, offscreen, on a session bus of the
// benchmark's own) against bench_empty_window in the same run, each with a fresh home:
// - the peak resident memory (VmHWM) 3 s after the sign-in page is reached, and 3 s after the
//   empty window's first frame;
// - the same signed in (a session restored from the keyring against an in-process fake
//   backend that serves 10,000 chats, with 100,000 messages in the store), 5 s after the
//   home page is reached;
// - the time from SIGTERM to the process's end after each.
// Five runs of each, alternating; prints the medians and the differences. An optional argument
// names the folder with the client to run (by default the one built beside this benchmark).

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <boost/json.hpp>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench_process.h"
#include "bench_timing.h"
#include "core/platform/qsettings_preferences.h"
#include "core/services/storage/isar.h"
#include "core/utils/json/json_write.h"
#include "support/fake_backend.h"

using namespace lanmere;
using bench::median;
using bench::TracedProcess;
using testing::FakeBackend;
using testing::FakeReply;

namespace {

constexpr int kRuns = 5;
constexpr int kChats = 10000;
constexpr int kMessages = 100000;
const QString kUserUuid = QStringLiteral("5e0c3d2a-0000-4000-8000-000000000001");

struct Figures
{
    std::vector<double> peakMiB;
    std::vector<double> quitMs;
};

QString chatId(int index)
{
    return QStringLiteral("2b6f0c1e-0000-4000-8000-%1").arg(index, 12, 10, QLatin1Char('0'));
}

// A home with a node found a minute ago and, when signed in, the session's token and user in
// the preferences (the client moves them to the keyring at start) and the store filled.
std::unique_ptr<QTemporaryDir> makeHome(const QString &node, bool signedIn)
{
    auto home = std::make_unique<QTemporaryDir>();
    QSettingsPreferences preferences(home->filePath(QStringLiteral(".config/Lanmere/Lanmere/preferences.ini")));
    preferences.setString(QStringLiteral("svc_disc_node"), node);
    preferences.setInt(QStringLiteral("svc_disc_time"), QDateTime::currentMSecsSinceEpoch() - 60000);
    if (!signedIn)
        return home;
    preferences.setString(QStringLiteral("auth_token"), QStringLiteral("bench-token"));
    preferences.setString(QStringLiteral("user_id"), kUserUuid);
    preferences.setString(QStringLiteral("session_data_owner"), kUserUuid);

    QDir(home->path()).mkpath(QStringLiteral("Documents"));
    std::unique_ptr<Isar> isar = Isar::open(home->filePath(QStringLiteral("Documents")));
    QList<MessageModel> messages;
    messages.reserve(kMessages);
    for (int i = 0; i < kMessages; ++i) {
        MessageModel m;
        m.id = QStringLiteral("message-%1").arg(i);
        m.chatId = chatId(i % kChats);
        m.senderName = QStringLiteral("Sender %1").arg(i % 37);
        m.content = (i % 2 ? QStringLiteral("好的，明天见 #%1") : QStringLiteral("see you at the station #%1")).arg(i);
        m.createdAt = Timestamp::fromUsSinceEpoch(1'700'000'000'000'000LL + std::int64_t(i) * 1'000'000);
        messages.append(m);
    }
    if (!isar || !isar->messageModels().putAll(messages)) {
        std::fprintf(stderr, "bench_memory: the store could not be filled\n");
        std::exit(1);
    }
    return home;
}

void serveSignedIn(FakeBackend &backend)
{
    const boost::json::object user{{"id", "1"},           {"uuid", kUserUuid.toStdString()},
                                   {"username", "bench"}, {"nickname", "Bench"},
                                   {"status", 1},         {"created_at", "2024-01-01T00:00:00Z"}};
    backend.setRoute("GET", "/api/v1/user/me", FakeReply::envelope(0, "ok", user));
    backend.setRoute("GET", "/api/v1/ping", FakeReply::envelope(0, "pong"));
    backend.setRoute("GET", "/api/v1/chat/list", [](const testing::RecordedRequest &request) {
        const int page = request.queryValue(QStringLiteral("page")).toInt();
        const int size = request.queryValue(QStringLiteral("page_size")).toInt();
        boost::json::array list;
        for (int i = (page - 1) * size; page > 0 && i < kChats && i < page * size; ++i) {
            list.push_back(boost::json::object{
                {"id", i + 1},
                {"chat_id", chatId(i).toStdString()},
                {"name", QStringLiteral("Chat %1").arg(i).toStdString()},
                {"type", i % 3 == 0 ? 2 : 1},
                {"last_msg_text", QStringLiteral("last message of chat %1").arg(i).toStdString()},
                {"last_msg_time", Timestamp::fromUsSinceEpoch(1'800'000'000'000'000LL - std::int64_t(i) * 60'000'000).toIso8601Utc()},
                {"unread_count", i % 4},
                {"is_pinned", i < 5}});
        }
        return FakeReply::envelope(0, "ok", boost::json::object{{"list", list}});
    });
}

// One run: peak memory `settleMs` after `event`, then the time to quit. False when the event
// never came (the process is ended on the way out).
bool measure(const QString &program, const QProcessEnvironment &environment, const QByteArray &event, int settleMs,
             Figures &into)
{
    TracedProcess process(program, environment);
    if (process.waitFor(event) < 0) {
        std::fprintf(stderr, "bench_memory: %s never reported \"%s\", only: %s\n", qPrintable(program), event.constData(),
                     process.events().join(", ").constData());
        return false;
    }
    process.idle(settleMs);
    into.peakMiB.push_back(process.statusMiB("VmHWM"));
    into.quitMs.push_back(process.quit());
    return true;
}

void print(const char *what, const Figures &ours, const Figures &plain)
{
    const double peak = median(ours.peakMiB);
    const double plainPeak = median(plain.peakMiB);
    const double quit = median(ours.quitMs);
    const double plainQuit = median(plain.quitMs);
    std::printf("%s: peak resident %.1f MiB, empty window %.1f MiB, +%.1f MiB; quitting %.1f ms, empty window %.1f ms, "
                "ratio %.2f\n",
                what, peak, plainPeak, peak - plainPeak, quit, plainQuit, quit / plainQuit);
}

// The secrets part of a keyring daemon on the bus at `busAddress`, with an unlocked login keyring in `home`.
bool startKeyring(QProcess &daemon, const QString &busAddress, const QString &home)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (program.isEmpty())
        return false;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home); // for its control socket
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    daemon.setProcessEnvironment(environment);
    daemon.start(program, {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
    if (!daemon.waitForStarted())
        return false;
    daemon.write("bench\n");
    daemon.closeWriteChannel();
    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();
    return daemon.state() == QProcess::Running;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    bench::ProcessBench bench(argc, argv);
    if (!bench.start())
        return 1;
    const QString &client = bench.client();
    const QString &baseline = bench.baseline();
    const auto withHome = [&bench](const QTemporaryDir &home) { return bench.environment(home.path()); };

    // One keyring for the whole run, keeping one home for its own files (each run has a home of
    // its own); both halves read the session from it at start.
    QTemporaryDir keyringHome;
    QProcess keyring;
    const bool haveKeyring = startKeyring(keyring, bench.busAddress(), keyringHome.path());

    // The sign-in page: no session, a node where nothing listens.
    Figures signInOurs, signInPlain;
    for (int run = 0; run < kRuns; ++run) {
        const auto home = makeHome(QStringLiteral("http://127.0.0.1:9"), false);
        if (!measure(client, withHome(*home), "location /login", 3000, signInOurs)
            || !measure(baseline, withHome(*home), "first frame", 3000, signInPlain))
            return 1;
    }
    print("sign-in page", signInOurs, signInPlain);

    if (!haveKeyring) {
        std::printf("signed in: not measured (no keyring daemon)\n");
        return 0;
    }
    FakeBackend backend;
    serveSignedIn(backend);
    Figures signedInOurs, signedInPlain;
    for (int run = 0; run < kRuns; ++run) {
        const auto home = makeHome(backend.baseUrl(), true);
        if (!measure(client, withHome(*home), "location /home", 5000, signedInOurs)
            || !measure(baseline, withHome(*home), "first frame", 5000, signedInPlain))
            return 1;
    }
    print("signed in, 10,000 chats, 100,000 stored messages", signedInOurs, signedInPlain);
    if (backend.requestCount(QStringLiteral("/api/v1/chat/list")) == 0)
        std::printf("  note: the client never asked for the chat list\n");
    keyring.terminate();
    keyring.waitForFinished();
    return 0;
}
