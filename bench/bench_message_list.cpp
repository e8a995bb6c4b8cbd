// Message list: the list model following the message list's merges, against the plain
// rebuild of the same result (every item made again from its row, the whole list sorted, its
// rows built anew, the model reset), both from the same 5,000 rows shown.
//
// (a) the chat's stored page (its 50 newest of 5,000 stored messages), then a server page of
//     30 newer messages, merged into 5,000 held items: each merge keeps only the held items
//     newer than its page, so 30 items remain and the model drops the rest.
// (b) an older page of 30 merged into the 5,000 held items: 5,030 items.
// The store page's read is timed on its own.

#include <algorithm>
#include <cstdio>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "bench_timing.h"
#include "core/services/storage/isar.h"
#include "core/services/storage/isar_service.h"
#include "features/chat/providers/message_list_merge.h"
#include "features/chat/providers/message_list_model.h"
#include "features/chat/providers/message_list_notifier.h"
#include "features/chat/providers/message_list_store.h"

using namespace lanmere;

namespace {

constexpr int kStored = 5000;
constexpr int kPage = 30;
constexpr int kRounds = 5;
const QString kChat = QStringLiteral("chat-1");

using bench::millisecondsOf;

MessageItem itemAt(int index)
{
    MessageItem item;
    item.id = QStringLiteral("7f3c2a10-0000-4000-8000-%1").arg(index, 12, 10, QLatin1Char('0'));
    item.chatId = kChat;
    item.senderId = QStringLiteral("user-%1").arg(index % 7);
    item.senderName = QStringLiteral("Sender %1").arg(index % 7);
    item.content = QStringLiteral("message number %1, with some text to carry").arg(index);
    item.seq = index + 1;
    item.isOutgoing = index % 3 == 0;
    item.status = MessageStatus::Read;
    item.isRead = true;
    item.createdAt = Timestamp::fromUsSinceEpoch(1'700'000'000'000'000LL + std::int64_t(index) * 1'000'000);
    if (index % 10 == 0)
        item.reactions.append({QStringLiteral("👍"), QStringLiteral("user-1"), QStringLiteral("U"), item.createdAt});
    return item;
}

// Items from `first` to `last` (seq order), newest first.
QList<MessageItem> itemsBetween(int first, int last)
{
    QList<MessageItem> items;
    for (int i = last; i >= first; --i)
        items.append(itemAt(i));
    return items;
}

void flush(MessageListModel &model)
{
    while (model.hasScheduledUpdate())
        QCoreApplication::processEvents();
}

struct Figures
{
    double ours = 1e9;
    double baseline = 1e9;
};

// What the model told its views during one step.
struct Signals
{
    explicit Signals(QAbstractItemModel &model)
        : resets(&model, &QAbstractItemModel::modelReset), inserts(&model, &QAbstractItemModel::rowsInserted),
          removals(&model, &QAbstractItemModel::rowsRemoved), moves(&model, &QAbstractItemModel::rowsMoved),
          changes(&model, &QAbstractItemModel::dataChanged)
    {
    }
    void clear()
    {
        for (QSignalSpy *spy : {&resets, &inserts, &removals, &moves, &changes})
            spy->clear();
    }
    QString text() const
    {
        return QStringLiteral("%1 reset(s), %2 insert(s), %3 removal(s), %4 move(s), %5 change signal(s)")
            .arg(resets.size())
            .arg(inserts.size())
            .arg(removals.size())
            .arg(moves.size())
            .arg(changes.size());
    }

    QSignalSpy resets;
    QSignalSpy inserts;
    QSignalSpy removals;
    QSignalSpy moves;
    QSignalSpy changes;
};

void print(const Figures &f, qsizetype items, const QString &seen)
{
    std::printf("  ours (merge, the model follows by difference) %8.3f ms\n", f.ours);
    std::printf("  plain rebuild of the same %lld items and reset %8.3f ms   ratio %.3f\n", qlonglong(items), f.baseline,
                f.ours / f.baseline);
    std::printf("  model signals from our merge: %s\n", qPrintable(seen));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    IsarService::instance().setIsar(Isar::open(dir.path()));
    // 5,000 stored: seqs 1..5000; the list holds 5,000 too: seqs 31..5030, the server page
    // (5001..5030) among them.
    persistMessageItemsToIsarCache(itemsBetween(0, kStored - 1));
    const QList<MessageItem> serverPage = itemsBetween(kStored, kStored + kPage - 1);
    const QList<MessageItem> olderPage = itemsBetween(0, kPage - 1);
    const QList<MessageItem> held = itemsBetween(kPage, kStored + kPage - 1);

    double storePage = 1e9;
    qsizetype storedRows = 0;
    Figures first;
    Figures older;
    qsizetype firstItems = 0;
    qsizetype olderItems = 0;
    QString firstSeen;
    QString olderSeen;
    for (int round = 0; round < kRounds; ++round) {
        MessageListNotifier list(kChat, nullptr, nullptr, nullptr, QStringLiteral("user-0"));
        MessageListModel model(list);
        Signals seen(model);
        const auto showHeld = [&] {
            list.setState(held);
            flush(model);
        };
        // The baseline's own model, showing the same 5,000 rows before each rebuild.
        MessageListNotifier plainList(kChat, nullptr, nullptr, nullptr, QStringLiteral("user-0"));
        MessageListModel plainModel(plainList);
        const auto plainShowsHeld = [&] {
            plainModel.resetItems(buildTimelineRows(held, plainModel.inputs(), QDate::currentDate()));
        };
        // The plain rebuild of exactly `items`: each made again from its row, all sorted, the
        // rows built anew and the model reset.
        const auto rebuild = [&](const QList<MessageModel> &rows) {
            QList<MessageItem> items;
            items.reserve(rows.size());
            for (const MessageModel &row : rows)
                items.append(MessageItem::fromMessageModel(row));
            message_list::sortNewestFirst(items);
            plainModel.resetItems(buildTimelineRows(items, plainModel.inputs(), QDate::currentDate()));
        };
        const auto rowsOf = [](const QList<MessageItem> &items) {
            QList<MessageModel> rows;
            rows.reserve(items.size());
            for (const MessageItem &item : items)
                rows.append(item.toMessageModel());
            return rows;
        };

        QList<MessageItem> stored;
        storePage = std::min(storePage, millisecondsOf([&] {
                                 stored = message_list::loadStoredMessageItems(kChat, MessageListNotifier::kStoredPageSize);
                             }));
        storedRows = stored.size();

        showHeld();
        seen.clear();
        first.ours = std::min(first.ours, millisecondsOf([&] {
                                  list.setState(message_list::mergeLoadedMessages(
                                      list.state(), message_list::dedupeWalletMessages(stored)));
                                  list.setState(message_list::mergeLoadedMessages(list.state(), serverPage));
                                  flush(model);
                              }));
        firstSeen = seen.text();
        const QList<MessageModel> firstRows = rowsOf(list.state());
        firstItems = firstRows.size();
        plainShowsHeld();
        first.baseline = std::min(first.baseline, millisecondsOf([&] { rebuild(firstRows); }));

        showHeld();
        seen.clear();
        older.ours = std::min(older.ours, millisecondsOf([&] {
                                  const QList<MessageItem> added
                                      = message_list::olderPageItemsNotHeld(list.state(), olderPage);
                                  list.updateState([&added](QList<MessageItem> &items) {
                                      message_list::insertNewestFirst(items, added);
                                  });
                                  flush(model);
                              }));
        olderSeen = seen.text();
        const QList<MessageModel> olderRows = rowsOf(list.state());
        olderItems = olderRows.size();
        plainShowsHeld();
        older.baseline = std::min(older.baseline, millisecondsOf([&] { rebuild(olderRows); }));
    }
    std::printf("store page: the %lld newest of %d stored messages read  %8.3f ms\n", qlonglong(storedRows), kStored,
                storePage);
    std::printf("(a) the store page, then a %d-message server page, merged into %lld held items: %lld remain\n", kPage,
                qlonglong(held.size()), qlonglong(firstItems));
    print(first, firstItems, firstSeen);
    std::printf("(b) an older page of %d merged into %lld held items: %lld\n", kPage, qlonglong(held.size()),
                qlonglong(olderItems));
    print(older, olderItems, olderSeen);
    IsarService::instance().resetForTesting();
    return 0;
}
