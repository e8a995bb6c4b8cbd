// The wallet status cache's own store against the main INI preferences, each holding the same
// 20,000 cached statuses: one more write, and a cold read of one entry after reopening.

#include <cstdio>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "bench_timing.h"
#include "core/platform/qsettings_preferences.h"
#include "core/utils/json/json_write.h"
#include "features/wallet/models/red_packet_info.h"
#include "core/platform/sqlite_preferences.h"
#include "features/wallet/services/wallet_status_cache.h"

using namespace lanmere;

namespace {

constexpr int kEntries = 20000;
constexpr int kRounds = 5;

using bench::median;
using bench::millisecondsOf;

RedPacketInfo packetOf(int index)
{
    RedPacketInfo info;
    info.id = QStringLiteral("rp-%1").arg(index, 8, 10, QLatin1Char('0'));
    info.senderName = QStringLiteral("发送者 %1").arg(index % 97);
    info.totalAmount = Money::fromHundredths(100 + index);
    info.totalCount = 5;
    info.remainingCount = index % 5;
    info.status = index % 3 == 0 ? RedPacketStatus::Finished : RedPacketStatus::Active;
    return info;
}

QString keyOf(const RedPacketInfo &info)
{
    return QStringLiteral("rp_status_") + info.id;
}

void fill(Preferences &store)
{
    for (int i = 0; i < kEntries; ++i) {
        const RedPacketInfo info = packetOf(i);
        store.setString(keyOf(info), json::writeString(info.toJson()));
    }
}

// The INI file one write at a time would take minutes (each write rewrites the file): the
// first entry goes through the preferences to learn its stored form, the rest in one sync.
// These keys need no escaping.
void fillIni(const QString &path)
{
    const RedPacketInfo first = packetOf(0);
    {
        QSettingsPreferences store(path);
        store.setString(keyOf(first), json::writeString(first.toJson()));
    }
    QSettings raw(path, QSettings::IniFormat);
    const QString stored = raw.value(keyOf(first)).toString();
    const QString tag = stored.left(stored.size() - json::writeString(first.toJson()).size());
    for (int i = 1; i < kEntries; ++i) {
        const RedPacketInfo info = packetOf(i);
        raw.setValue(keyOf(info), tag + json::writeString(info.toJson()));
    }
    raw.sync();
}

// The cache's read through to its store (it completes at once).
std::optional<RedPacketInfo> readThrough(WalletStatusCache &cache, const QString &id)
{
    std::optional<RedPacketInfo> read;
    [](WalletStatusCache &c, QString key, std::optional<RedPacketInfo> &into) -> QCoro::Task<> {
        into = co_await c.getCachedRedPacketAsync(key);
    }(cache, id, read);
    return read;
}

struct Figures
{
    double writeMs = 0;
    double readMs = 0;
};

// One cache write of a changed status into an open store, and one cold read through a
// freshly opened store.
template<typename Open>
Figures measure(Open open)
{
    std::vector<double> writes;
    std::vector<double> reads;
    for (int round = 0; round < kRounds; ++round) {
        {
            std::unique_ptr<Preferences> store = open();
            WalletStatusCache cache(store.get());
            // A store in use, as in a conversation whose cards have looked up their status.
            readThrough(cache, packetOf(kEntries / 2 + round).id);
            RedPacketInfo changed = packetOf(round * 7);
            changed.remainingCount = 0;
            changed.status = round % 2 == 0 ? RedPacketStatus::Expired : RedPacketStatus::Finished;
            writes.push_back(millisecondsOf([&] { cache.cacheRedPacket(changed); }));
        }
        reads.push_back(millisecondsOf([&] {
            std::unique_ptr<Preferences> store = open();
            WalletStatusCache cache(store.get());
            if (!readThrough(cache, packetOf(kEntries - 1 - round).id))
                std::fprintf(stderr, "cold read found nothing\n");
        }));
    }
    return {median(writes), median(reads)};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString sqlitePath = folder.filePath(QStringLiteral("wallet_status.sqlite"));
    const QString iniPath = folder.filePath(QStringLiteral("preferences.ini"));
    {
        SqlitePreferences store(sqlitePath);
        fill(store);
    }
    fillIni(iniPath);
    const Figures ours = measure([&] { return std::make_unique<SqlitePreferences>(sqlitePath); });
    const Figures ini = measure([&] { return std::make_unique<QSettingsPreferences>(iniPath); });
    std::printf("wallet status cache, %d entries, median of %d\n", kEntries, kRounds);
    std::printf("  write:     own store %8.3f ms   INI preferences %9.3f ms   ratio %6.1fx\n", ours.writeMs, ini.writeMs,
                ini.writeMs / ours.writeMs);
    std::printf("  cold read: own store %8.3f ms   INI preferences %9.3f ms   ratio %6.1fx\n", ours.readMs, ini.readMs,
                ini.readMs / ours.readMs);
    return 0;
}
