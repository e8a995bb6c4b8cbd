// Local store: our message writes, paging and search against the same operations in raw
// SQLite (prepared statements, one transaction) on the same data and the same schema.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QTemporaryDir>

#include <sqlite3.h>

#include "bench_timing.h"
#include "core/services/storage/isar.h"
#include "core/services/storage/sqlite_native.h"
#include "core/services/storage/store_schema.h"

using namespace lanmere;

namespace {

// 100,000 messages over 1,000 chats gives 100 rows per chat, so a page of 50 is always full. The
// 2,000 page runs visit every chat twice in a round. Changing one constant shifts these relations
// and what the printed times mean.
constexpr int kChats = 1000;
constexpr int kMessages = 100000;
constexpr int kPageRuns = 2000;
constexpr int kSearchRuns = 20;
constexpr int kRounds = 3;

using bench::millisecondsOf;

// Pads to four digits, so index 7 gives "chat-0007". The rows and the page queries both build
// their ids here, which is what makes the queries find rows.
QString chatIdOf(int index)
{
    return QStringLiteral("chat-%1").arg(index, 4, 10, QLatin1Char('0'));
}

// Builds the same rows on every run, with no randomness, so both stores get identical input. Row i
// goes to chat i % 1000 with sequence i / 1000 + 1: row 1234 is the second message of chat-0234.
QList<MessageModel> makeMessages()
{
    static const QString words[] = {
        QStringLiteral("see you at the station"), QStringLiteral("好的，明天见"), QStringLiteral("Lunch today?"),
        QStringLiteral("the report is attached"), QStringLiteral("哈哈哈 太好了"), QStringLiteral("call me later"),
    };
    QList<MessageModel> rows;
    rows.reserve(kMessages);
    for (int i = 0; i < kMessages; ++i) {
        MessageModel m;
        // The zero-padded row number makes each id unique, so the INSERT OR REPLACE of the
        // baseline adds a row for each message instead of overwriting one.
        m.id = QStringLiteral("7f3c2a10-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'));
        m.chatId = chatIdOf(i % kChats);
        m.senderId = QStringLiteral("user-%1").arg(i % 37);
        m.senderName = QStringLiteral("Sender %1").arg(i % 37);
        m.senderAvatar = QStringLiteral("https://cdn.example/avatars/%1.png").arg(i % 37);
        m.type = MsgType::Text;
        // The row number makes each text distinct, while the phrase repeats every six rows. The
        // searches below rely on these phrases: "Lunch" comes from rows with i % 6 == 2 and "明天"
        // from rows with i % 6 == 1.
        m.content = words[i % 6] + QStringLiteral(" #%1").arg(i);
        m.seq = i / kChats + 1;
        m.isOutgoing = i % 3 == 0;
        m.status = MsgStatus::Read;
        m.isRead = true;
        // Rows are one second apart, so row 10 is ten seconds after row 0. No two rows share a
        // time, which leaves the newest-first order without ties.
        m.createdAt = Timestamp::fromUsSinceEpoch(1'700'000'000'000'000LL + std::int64_t(i) * 1'000'000);
        // Because 10 divides the number of chats, the reactions gather in the chats whose index
        // ends in 0: all messages there carry them, and the other chats have none.
        if (i % 10 == 0)
            m.reactions = QStringLiteral(R"([{"emoji":"👍","user_id":"u1"}])");
        rows.append(m);
    }
    return rows;
}

// The baseline: the same schema and pragmas, driven through the C API directly. It opens its
// connection as Qt's SQLite driver opens the store's: without a per-connection mutex and with
// a private cache (the default serialised mode would lock around every call and make the
// store look faster than it is), and with the store's busy time-out.
class RawStore
{
public:
    explicit RawStore(const QString &path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_PRIVATECACHE,
                        nullptr);
        applyStoreBusyTimeout(m_db);
        // WAL mode is recorded in the database file, while the synchronous setting belongs to this
        // connection. Under WAL, NORMAL does not sync the log at each commit, so the timed COMMIT
        // depends on both lines.
        exec("PRAGMA journal_mode = WAL");
        exec("PRAGMA synchronous = NORMAL");
        for (const QString &statement : storeschema::currentStatements())
            exec(statement.toUtf8().constData());
    }
    // Statements go before the connection: sqlite3_close refuses to close while a prepared
    // statement is still open, and the connection would stay behind. as_const keeps the loop from
    // detaching the hash.
    ~RawStore()
    {
        for (sqlite3_stmt *stmt : std::as_const(m_selects))
            sqlite3_finalize(stmt);
        sqlite3_close(m_db);
    }

    void exec(const char *sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

    // Prepares one statement and reuses it for every row inside one transaction. Text is bound
    // without a copy, so `rows` must stay unchanged until the statement is finalised at the end.
    void insertAll(const QList<MessageModel> &rows)
    {
        // The 35 names, the placeholders and the bind calls below must agree in number and order.
        // The names also follow the order of kColumns, which select() reads by position. A new
        // column has to be added in all of these places.
        static const char *sql =
            "INSERT OR REPLACE INTO \"MessageModel\" (\"isarId\", \"burnAfterRead\", \"burnAfterSeconds\", \"chatId\", "
            "\"contactAvatar\", \"contactName\", \"contactUserId\", \"contactUsername\", \"content\", \"createdAt\", "
            "\"editedAt\", \"fileName\", \"forwardFrom\", \"id\", \"isDeleted\", \"isOutgoing\", \"isRead\", "
            "\"localPath\", \"mediaDuration\", \"mediaHeight\", \"mediaSize\", \"mediaWidth\", \"reactions\", "
            "\"remoteUrl\", \"replyToId\", \"replyToPreview\", \"senderAvatar\", \"senderEmojiAvatar\", \"senderId\", "
            "\"senderName\", \"senderNicknameColor\", \"seq\", \"status\", \"thumbnail\", \"type\") VALUES "
            "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
        // Without an explicit transaction, SQLite would commit after every single insert, and the
        // figure would measure 100,000 commits instead of the writes.
        exec("BEGIN");
        for (const MessageModel &m : rows) {
            // SQLite numbers parameters from 1, hence the increment before each use. Every bind
            // advances the counter exactly once, including the null ones.
            int i = 0;
            sqlite3_bind_int64(stmt, ++i, m.isarId());
            sqlite3_bind_int64(stmt, ++i, m.burnAfterRead);
            sqlite3_bind_int64(stmt, ++i, m.burnAfterSeconds);
            text(stmt, ++i, m.chatId);
            text(stmt, ++i, m.contactAvatar);
            text(stmt, ++i, m.contactName);
            text(stmt, ++i, m.contactUserId);
            text(stmt, ++i, m.contactUsername);
            text(stmt, ++i, m.content);
            sqlite3_bind_int64(stmt, ++i, m.createdAt.toUsSinceEpoch());
            // Both branches take a parameter number. Null has to be bound explicitly, because a
            // reset keeps the old bindings and the previous row's edit time would otherwise carry
            // over.
            if (m.editedAt)
                sqlite3_bind_int64(stmt, ++i, m.editedAt->toUsSinceEpoch());
            else
                sqlite3_bind_null(stmt, ++i);
            text(stmt, ++i, m.fileName);
            text(stmt, ++i, m.forwardFrom);
            text(stmt, ++i, m.id);
            sqlite3_bind_int64(stmt, ++i, m.isDeleted);
            sqlite3_bind_int64(stmt, ++i, m.isOutgoing);
            sqlite3_bind_int64(stmt, ++i, m.isRead);
            text(stmt, ++i, m.localPath);
            integer(stmt, ++i, m.mediaDuration);
            integer(stmt, ++i, m.mediaHeight);
            integer(stmt, ++i, m.mediaSize);
            integer(stmt, ++i, m.mediaWidth);
            text(stmt, ++i, m.reactions);
            text(stmt, ++i, m.remoteUrl);
            text(stmt, ++i, m.replyToId);
            text(stmt, ++i, m.replyToPreview);
            text(stmt, ++i, m.senderAvatar);
            text(stmt, ++i, m.senderEmojiAvatar);
            text(stmt, ++i, m.senderId);
            text(stmt, ++i, m.senderName);
            text(stmt, ++i, m.senderNicknameColor);
            sqlite3_bind_int64(stmt, ++i, m.seq);
            sqlite3_bind_int64(stmt, ++i, int(m.status));
            text(stmt, ++i, m.thumbnail);
            sqlite3_bind_int64(stmt, ++i, int(m.type));
            sqlite3_step(stmt);
            // Makes the statement ready for new bindings; SQLite rejects a bind on a statement
            // that has been stepped and not reset.
            sqlite3_reset(stmt);
        }
        exec("COMMIT");
        sqlite3_finalize(stmt);
    }

    // The same rows read into the same structs.
    QList<MessageModel> select(const char *sql, const QString &value)
    {
        // A reference into the hash: a new text inserts a null entry, which the prepare call then
        // fills in place. The key is a copy of the SQL text, so each query is prepared once,
        // during its first timed run, and reused in later rounds.
        sqlite3_stmt *&stmt = m_selects[QByteArray(sql)];
        if (!stmt)
            sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
        // Bound without a copy, so `value` must live until the last step. The pointer stays in the
        // cached statement after the return, but the next call binds a new one before it steps.
        sqlite3_bind_text16(stmt, 1, value.utf16(), int(value.size() * 2), SQLITE_STATIC);
        QList<MessageModel> rows;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            MessageModel m;
            // Result columns count from 0, unlike parameters. Incrementing first makes the first
            // read column 1, which passes over "isarId" at column 0; that value is fetched by the
            // query but not stored in the struct.
            int c = 0;
            m.burnAfterRead = sqlite3_column_int64(stmt, ++c);
            m.burnAfterSeconds = sqlite3_column_int64(stmt, ++c);
            m.chatId = columnText(stmt, ++c);
            columnText(stmt, ++c, m.contactAvatar);
            columnText(stmt, ++c, m.contactName);
            columnText(stmt, ++c, m.contactUserId);
            columnText(stmt, ++c, m.contactUsername);
            m.content = columnText(stmt, ++c);
            m.createdAt = Timestamp::fromUsSinceEpoch(sqlite3_column_int64(stmt, ++c));
            // The condition moves on to the column and the body reads the same one, so it uses `c`
            // without another increment. A null leaves the edit time absent.
            if (sqlite3_column_type(stmt, ++c) != SQLITE_NULL)
                m.editedAt = Timestamp::fromUsSinceEpoch(sqlite3_column_int64(stmt, c));
            columnText(stmt, ++c, m.fileName);
            columnText(stmt, ++c, m.forwardFrom);
            m.id = columnText(stmt, ++c);
            m.isDeleted = sqlite3_column_int64(stmt, ++c);
            m.isOutgoing = sqlite3_column_int64(stmt, ++c);
            m.isRead = sqlite3_column_int64(stmt, ++c);
            columnText(stmt, ++c, m.localPath);
            m.mediaDuration = columnInteger(stmt, ++c);
            m.mediaHeight = columnInteger(stmt, ++c);
            m.mediaSize = columnInteger(stmt, ++c);
            m.mediaWidth = columnInteger(stmt, ++c);
            columnText(stmt, ++c, m.reactions);
            columnText(stmt, ++c, m.remoteUrl);
            columnText(stmt, ++c, m.replyToId);
            columnText(stmt, ++c, m.replyToPreview);
            columnText(stmt, ++c, m.senderAvatar);
            columnText(stmt, ++c, m.senderEmojiAvatar);
            m.senderId = columnText(stmt, ++c);
            m.senderName = columnText(stmt, ++c);
            columnText(stmt, ++c, m.senderNicknameColor);
            m.seq = sqlite3_column_int64(stmt, ++c);
            m.status = MsgStatus(sqlite3_column_int64(stmt, ++c));
            columnText(stmt, ++c, m.thumbnail);
            m.type = MsgType(sqlite3_column_int64(stmt, ++c));
            rows.append(m);
        }
        // Ends the read and lets the cached statement take its next binding.
        sqlite3_reset(stmt);
        return rows;
    }

private:
    static void text(sqlite3_stmt *stmt, int i, const QString &value)
    {
        // SQLite wants the length in bytes, and a UTF-16 unit has two: "chat-0007" has 9 units and
        // is passed as 18.
        sqlite3_bind_text16(stmt, i, value.utf16(), int(value.size() * 2), SQLITE_STATIC);
    }
    static void text(sqlite3_stmt *stmt, int i, const std::optional<QString> &value)
    {
        // An absent text becomes NULL, while a present but empty one goes through the overload
        // above, so the two stay distinct.
        if (value)
            text(stmt, i, *value);
        else
            sqlite3_bind_null(stmt, i);
    }
    static void integer(sqlite3_stmt *stmt, int i, const std::optional<std::int64_t> &value)
    {
        if (value)
            sqlite3_bind_int64(stmt, i, *value);
        else
            sqlite3_bind_null(stmt, i);
    }
    static QString columnText(sqlite3_stmt *stmt, int c)
    {
        // The text call comes first because it may convert the value to UTF-16, and the byte count
        // then refers to that form. SQLite owns the buffer only until the next step or reset, so
        // the string is copied out: 18 bytes become 9 units.
        const auto *data = static_cast<const char16_t *>(sqlite3_column_text16(stmt, c));
        return QString::fromUtf16(data, sqlite3_column_bytes16(stmt, c) / 2);
    }
    // Into a new record, whose optional texts start absent.
    static void columnText(sqlite3_stmt *stmt, int c, std::optional<QString> &out)
    {
        // The type is asked before the text is fetched, since SQLite leaves it undefined once a
        // conversion has taken place.
        if (sqlite3_column_type(stmt, c) != SQLITE_NULL)
            out.emplace(columnText(stmt, c));
    }
    static std::optional<std::int64_t> columnInteger(sqlite3_stmt *stmt, int c)
    {
        // sqlite3_column_int64 gives 0 for NULL, so without this test an absent size could not be
        // told from a size of zero.
        if (sqlite3_column_type(stmt, c) == SQLITE_NULL)
            return std::nullopt;
        return sqlite3_column_int64(stmt, c);
    }

    sqlite3 *m_db = nullptr;
    // Owns the prepared statements, keyed by their SQL text; the destructor finalises them.
    QHash<QByteArray, sqlite3_stmt *> m_selects;
};

// The select list for both the page and the search query. select() reads by position, so a name
// moved here would put values into the wrong fields without an error.
constexpr const char *kColumns =
    "\"isarId\", \"burnAfterRead\", \"burnAfterSeconds\", \"chatId\", \"contactAvatar\", \"contactName\", "
    "\"contactUserId\", \"contactUsername\", \"content\", \"createdAt\", \"editedAt\", \"fileName\", \"forwardFrom\", "
    "\"id\", \"isDeleted\", \"isOutgoing\", \"isRead\", \"localPath\", \"mediaDuration\", \"mediaHeight\", "
    "\"mediaSize\", \"mediaWidth\", \"reactions\", \"remoteUrl\", \"replyToId\", \"replyToPreview\", "
    "\"senderAvatar\", \"senderEmojiAvatar\", \"senderId\", \"senderName\", \"senderNicknameColor\", \"seq\", "
    "\"status\", \"thumbnail\", \"type\"";

// `ours` and `raw` are totals in the given unit, and the divisor turns them into a time per
// operation: 400 ms over 2,000 pages prints as 0.200. The ratio needs no divisor, and below 1
// means ours was faster.
void report(const char *what, double ours, double raw, const char *unit, int divisor)
{
    std::printf("%-38s ours %9.3f %s   raw %9.3f %s   ratio %.2f\n", what, ours / divisor, unit, raw / divisor, unit,
                ours / raw);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QList<MessageModel> rows = makeMessages();
    std::printf("%d messages across %d chats; best of %d runs each\n", kMessages, kChats, kRounds);

    // Each round writes into new files, ours and the baseline in turn; the last round's stores
    // serve the reads.
    std::unique_ptr<QTemporaryDir> oursDir;
    std::unique_ptr<QTemporaryDir> rawDir;
    // Declared after the folders, so on return the stores are destroyed first and their files are
    // closed before the folders are deleted.
    std::unique_ptr<Isar> isar;
    std::unique_ptr<RawStore> raw;
    // Larger than any real time, so the first round's result always replaces it.
    double writeOurs = 1e300;
    double writeRaw = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        // Closes the last round's stores before the assignments below delete the folders that hold
        // their files.
        isar.reset();
        raw.reset();
        oursDir = std::make_unique<QTemporaryDir>();
        rawDir = std::make_unique<QTemporaryDir>();
        isar = Isar::open(oursDir->path());
        if (!isar) {
            std::fprintf(stderr, "cannot open the store\n");
            return 1;
        }
        // Opening the database and creating its schema happen outside the timed calls, for both
        // stores.
        raw = std::make_unique<RawStore>(QDir(rawDir->path()).filePath(QStringLiteral("raw.sqlite")));
        writeOurs = std::min(writeOurs, millisecondsOf([&] { isar->messageModels().putAll(rows); }));
        writeRaw = std::min(writeRaw, millisecondsOf([&] { raw->insertAll(rows); }));
    }
    report("write all in one transaction", writeOurs, writeRaw, "ms", 1);

    // Column for column what select() expects. The limit and order match the query built through
    // the filter below, so both sides return 50 of a chat's 100 rows.
    const QByteArray pageSql = QStringLiteral("SELECT %1 FROM \"MessageModel\" WHERE \"chatId\" = ? "
                                              "ORDER BY \"createdAt\" DESC LIMIT 50")
                                   .arg(QLatin1String(kColumns))
                                   .toUtf8();
    double pageOurs = 1e300;
    double pageRaw = 1e300;
    // Summed over all rounds: 3 × 2,000 × 50 gives 300,000 on each side when every page is full.
    qsizetype pagedOurs = 0;
    qsizetype pagedRaw = 0;
    for (int round = 0; round < kRounds; ++round) {
        pageOurs = std::min(pageOurs, millisecondsOf([&] {
            for (int i = 0; i < kPageRuns; ++i)
                pagedOurs += isar->messageModels()
                                 .filter()
                                 .chatIdEqualTo(chatIdOf(i % kChats))
                                 .sortByCreatedAtDesc()
                                 .limit(50)
                                 .findAll()
                                 .size();
        }));
        // The chat id is built inside the timed loop here as well, so its cost falls on both sides
        // alike.
        pageRaw = std::min(pageRaw, millisecondsOf([&] {
            for (int i = 0; i < kPageRuns; ++i)
                pagedRaw += raw->select(pageSql.constData(), chatIdOf(i % kChats)).size();
        }));
    }
    report("newest 50 of one chat, per page", pageOurs, pageRaw, "ms", kPageRuns);
    // Compares only the number of rows, not which rows came back or in what order.
    if (pagedOurs != pagedRaw)
        std::printf("  (paged rows differ: ours %lld, raw %lld)\n", qlonglong(pagedOurs), qlonglong(pagedRaw));

    // A word in one message of six (the scan stops at 50 hits), a Chinese one, and one in no
    // message (a full scan). The baseline's LIKE folds ASCII only and treats % and _ as
    // wildcards; ours folds all of Unicode and matches literally.
    const struct
    {
        const char *label;
        QString needle;
    } searches[] = {{"search common word, 50 newest", QStringLiteral("LUNCH")},
                    {"search Chinese word, 50 newest", QStringLiteral("明天")},
                    {"search absent word (full scan)", QStringLiteral("NOWHERE")}};
    // arg() replaces only a percent sign followed by a digit, so the quoted '%' wildcards stay in
    // the SQL. The needle is a bound parameter joined between them, which lets one cached
    // statement serve all three searches.
    const QByteArray searchSql = QStringLiteral("SELECT %1 FROM \"MessageModel\" WHERE \"content\" LIKE '%' || ? || '%' "
                                                "ORDER BY \"createdAt\" DESC LIMIT 50")
                                     .arg(QLatin1String(kColumns))
                                     .toUtf8();
    // The minima and hit counts start afresh for each needle. The two present words should each
    // total 3 × 20 × 50 = 3,000 hits per side, the absent one 0.
    for (const auto &search : searches) {
        double ours = 1e300;
        double base = 1e300;
        qsizetype hitsOurs = 0;
        qsizetype hitsRaw = 0;
        for (int round = 0; round < kRounds; ++round) {
            ours = std::min(ours, millisecondsOf([&] {
                for (int i = 0; i < kSearchRuns; ++i)
                    hitsOurs += isar->messageModels()
                                    .filter()
                                    .contentContains(search.needle)
                                    .sortByCreatedAtDesc()
                                    .limit(50)
                                    .findAll()
                                    .size();
            }));
            base = std::min(base, millisecondsOf([&] {
                for (int i = 0; i < kSearchRuns; ++i)
                    hitsRaw += raw->select(searchSql.constData(), search.needle).size();
            }));
        }
        report(search.label, ours, base, "ms", kSearchRuns);
        // A difference is only noted and does not change the exit code, because the two sides
        // match text by different rules.
        if (hitsOurs != hitsRaw)
            std::printf("  (hits differ: ours %lld, raw %lld)\n", qlonglong(hitsOurs), qlonglong(hitsRaw));
    }
    return 0;
}
