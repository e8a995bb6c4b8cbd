// Whether an index serves the stored-message search faster at 100,000 messages. The search
// (content contains the query ignoring case, newest first, at most 50) walking createdAt's
// index: rows newest first, each checked with the store's folding contains until 50 are found;
// beside it the table read in its stored order with the newest 50 sorted out (what the store
// falls back to when the newest rows hold fewer than 50 hits). Against the same search served by an FTS5 trigram index (SQLite 3.40; only
// for queries of three characters or more, so one- and two-character queries scan anyway):
// the index gives the rows that hold the query's trigrams, the same folding contains checks
// them, then newest first and 50; and a mixed plan that counts the index's rows first and
// scans when there are more than 2,000. Then what the index costs: building it over the
// stored messages, writing a page of 50 messages with the triggers that keep it, and its size.

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench_search_common.h"
#include "bench_timing.h"
#include "core/services/storage/isar.h"
#include "core/services/storage/sqlite_statement.h"
#include "core/services/storage/store_connection.h"

using namespace lanmere;
using namespace lanmere::bench;

namespace {

constexpr int kRounds = 7;
constexpr int kPage = 50;
constexpr int kMixedLimit = 2000;

const QString kScan = QStringLiteral("SELECT \"id\" FROM \"MessageModel\" WHERE lm_folded_contains(\"content\", ?1) "
                                     "ORDER BY \"createdAt\" DESC LIMIT 50");
// The same search over the table in its stored order (no index walk: the row's key is a hash,
// so walking createdAt's index reads the table's pages in random order), newest 50 sorted out.
const QString kTableOrder = QStringLiteral("SELECT \"id\" FROM \"MessageModel\" NOT INDEXED WHERE "
                                           "lm_folded_contains(\"content\", ?1) ORDER BY \"createdAt\" DESC LIMIT 50");
const QString kIndexed = QStringLiteral(
    "SELECT \"id\" FROM \"MessageModel\" WHERE \"isarId\" IN (SELECT rowid FROM \"MessageFts\" WHERE "
    "\"MessageFts\" MATCH ?2) AND lm_folded_contains(\"content\", ?1) ORDER BY \"createdAt\" DESC LIMIT 50");
const QString kCandidates = QStringLiteral(
    "SELECT count(*) FROM (SELECT rowid FROM \"MessageFts\" WHERE \"MessageFts\" MATCH ?1 LIMIT %1)")
                                .arg(kMixedLimit + 1);

const QStringList kIndexStatements{
    QStringLiteral("CREATE VIRTUAL TABLE \"MessageFts\" USING fts5(\"content\", content='MessageModel', "
                   "content_rowid='isarId', tokenize='trigram')"),
    // A write replaces the row of its key: the old text leaves the index first.
    QStringLiteral("CREATE TRIGGER \"MessageFts_replace\" BEFORE INSERT ON \"MessageModel\" BEGIN "
                   "INSERT INTO \"MessageFts\"(\"MessageFts\", rowid, \"content\") SELECT 'delete', \"isarId\", "
                   "\"content\" FROM \"MessageModel\" WHERE \"isarId\" = new.\"isarId\"; END"),
    QStringLiteral("CREATE TRIGGER \"MessageFts_insert\" AFTER INSERT ON \"MessageModel\" BEGIN "
                   "INSERT INTO \"MessageFts\"(rowid, \"content\") VALUES (new.\"isarId\", new.\"content\"); END"),
    QStringLiteral("CREATE TRIGGER \"MessageFts_delete\" AFTER DELETE ON \"MessageModel\" BEGIN "
                   "INSERT INTO \"MessageFts\"(\"MessageFts\", rowid, \"content\") VALUES ('delete', old.\"isarId\", "
                   "old.\"content\"); END"),
};

// The query as one FTS5 phrase.
QString phraseOf(const QString &query)
{
    QString escaped = query;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

QStringList idsOf(StoreConnection &connection, const QString &sql, const QString &query)
{
    SqliteStatement *statement = connection.statement(sql);
    if (!statement)
        return {QStringLiteral("<error: %1>").arg(connection.lastError())};
    const QString phrase = phraseOf(query);
    statement->bindText(0, query);
    if (sql.contains(QStringLiteral("?2")))
        statement->bindText(1, phrase);
    QStringList ids;
    connection.forEachRow(*statement, [&](const SqliteStatement &row) { ids.append(row.textAt(0)); });
    return ids;
}

qint64 candidatesOf(StoreConnection &connection, const QString &query)
{
    SqliteStatement *statement = connection.statement(kCandidates);
    const QString phrase = phraseOf(query);
    statement->bindText(0, phrase);
    qint64 count = 0;
    connection.forEachRow(*statement, [&](const SqliteStatement &row) { count = row.int64At(0); });
    return count;
}

qint64 fileSize(const QString &directory)
{
    qint64 size = 0;
    for (const QString &path : Isar::dataFilePaths(directory))
        size += QFileInfo(path).size();
    return size;
}

QList<MessageModel> pageOf(const QList<MessageModel> &messages, int from)
{
    QList<MessageModel> page = messages.mid(0, kPage);
    for (int i = 0; i < page.size(); ++i) {
        page[i].id = QStringLiteral("new-%1").arg(from + i);
        page[i].createdAt = Timestamp::fromUsSinceEpoch(1'800'000'000'000'000LL + std::int64_t(from + i) * 1'000);
    }
    return page;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir plainFolder;
    QTemporaryDir indexedFolder;
    const QList<MessageModel> messages = makeMessages();
    std::unique_ptr<Isar> plain = Isar::open(plainFolder.path());
    std::unique_ptr<Isar> indexed = Isar::open(indexedFolder.path());
    if (!plain || !indexed || !plain->messageModels().putAll(messages) || !indexed->messageModels().putAll(messages)) {
        std::fprintf(stderr, "cannot fill the stores\n");
        return 1;
    }
    StoreConnection &withIndex = indexed->connection();
    bool built = true;
    const double buildMs = millisecondsOf([&] {
        built = indexed->writeTxn([&] {
            for (const QString &statement : kIndexStatements)
                withIndex.execute(statement);
            withIndex.execute(QStringLiteral("INSERT INTO \"MessageFts\"(\"MessageFts\") VALUES ('rebuild')"));
        });
    });
    if (!built) {
        std::fprintf(stderr, "no FTS5 trigram index: %s\n", qPrintable(withIndex.lastError()));
        return 1;
    }
    plain->connection().execute(QStringLiteral("VACUUM"));
    withIndex.execute(QStringLiteral("VACUUM"));
    std::printf("%d stored messages; the index built in %.1f ms; store %.1f MB, with the index %.1f MB\n", kMessages,
                buildMs, double(fileSize(plainFolder.path())) / 1e6, double(fileSize(indexedFolder.path())) / 1e6);

    const struct
    {
        const char *label;
        QString query;
    } searches[] = {
        {"common word", QStringLiteral("HELLO")},
        {"Chinese, three characters", QString::fromUtf16(u"明天见")},
        {"a rare number", QStringLiteral("#12345")},
        {"absent word", QStringLiteral("nowhere")},
        {"in a sixth of the texts", QStringLiteral("station")},
    };
    std::printf("%-28s %10s %13s %10s %10s %8s %11s\n", "query", "scan", "table order", "index", "mixed", "ratio",
                "candidates");
    for (const auto &search : searches) {
        std::vector<double> scan;
        std::vector<double> tableOrder;
        std::vector<double> index;
        std::vector<double> mixed;
        QStringList scanIds;
        QStringList tableOrderIds;
        QStringList indexIds;
        QStringList mixedIds;
        qint64 candidates = 0;
        for (int round = 0; round < kRounds; ++round) {
            scan.push_back(millisecondsOf([&] { scanIds = idsOf(plain->connection(), kScan, search.query); }));
            tableOrder.push_back(
                millisecondsOf([&] { tableOrderIds = idsOf(plain->connection(), kTableOrder, search.query); }));
            index.push_back(millisecondsOf([&] { indexIds = idsOf(withIndex, kIndexed, search.query); }));
            mixed.push_back(millisecondsOf([&] {
                candidates = candidatesOf(withIndex, search.query);
                mixedIds = idsOf(withIndex, candidates > kMixedLimit ? kScan : kIndexed, search.query);
            }));
        }
        const bool same = scanIds == indexIds && scanIds == mixedIds && scanIds == tableOrderIds;
        std::printf("%-28s %7.3f ms %10.3f ms %7.3f ms %7.3f ms %8.3f %11lld%s\n", search.label, median(scan),
                    median(tableOrder), median(index),
                    median(mixed), median(mixed) / median(scan), qlonglong(candidates),
                    same ? "" : "  (hits differ)");
    }

    std::vector<double> writePlain;
    std::vector<double> writeIndexed;
    for (int round = 0; round < kRounds; ++round) {
        const QList<MessageModel> page = pageOf(messages, round * kPage);
        writePlain.push_back(millisecondsOf([&] { plain->messageModels().putAll(page); }));
        writeIndexed.push_back(millisecondsOf([&] { indexed->messageModels().putAll(page); }));
    }
    std::printf("a page of %d messages written: %.3f ms, with the index %.3f ms, ratio %.2f\n", kPage,
                median(writePlain), median(writeIndexed), median(writeIndexed) / median(writePlain));
    return 0;
}
