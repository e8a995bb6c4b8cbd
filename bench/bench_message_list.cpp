// Message list: the stored page and a server page merged into a list of 5,000 items, and an
// older page added to it, each with the list model following; against the plain rebuild
// (every item made again from its row, the whole list sorted, its rows built anew, the model reset).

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

void print(const char *what, const Figures &f)
{
    std::printf("%-44s ours %8.3f ms  rebuild %8.3f ms  ratio %.3f\n", what, f.ours, f.baseline, f.ours / f.baseline);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    IsarService::instance().setIsar(Isar::open(dir.path()));
    // 5,000 stored: seqs 1..5000; the list holds 5,000 too: seqs 31..5030 before the server
    // page (5001..5030) is stored as well.
    persistMessageItemsToIsarCache(itemsBetween(0, kStored - 1));
    const QList<MessageItem> serverPage = itemsBetween(kStored, kStored + kPage - 1);
    const QList<MessageItem> olderPage = itemsBetween(0, kPage - 1);

    double storePage = 1e9;
    Figures first;
    Figures older;
    int resets = 0;
    int olderInserts = 0;
    int olderChanges = 0;
    for (int round = 0; round < kRounds; ++round) {
        MessageListNotifier list(kChat, nullptr, nullptr, nullptr, QStringLiteral("user-0"));
        MessageListModel model(list);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        list.setState(itemsBetween(kPage, kStored + kPage - 1));
        flush(model);

        QList<MessageItem> stored;
        storePage = std::min(storePage, millisecondsOf([&] {
                                 stored = message_list::loadStoredMessageItems(kChat, MessageListNotifier::kStoredPageSize);
                             }));
        first.ours = std::min(first.ours, millisecondsOf([&] {
                                  list.setState(message_list::mergeLoadedMessages(
                                      list.state(), message_list::dedupeWalletMessages(stored)));
                                  list.setState(message_list::mergeLoadedMessages(list.state(), serverPage));
                                  flush(model);
                              }));
        // Back to 5,000 held for the older page.
        list.setState(itemsBetween(kPage, kStored + kPage - 1));
        flush(model);
        reset.clear();
        inserted.clear();
        changed.clear();
        older.ours = std::min(older.ours, millisecondsOf([&] {
                                  const QList<MessageItem> added
                                      = message_list::olderPageItemsNotHeld(list.state(), olderPage);
                                  list.updateState([&added](QList<MessageItem> &items) {
                                      message_list::insertNewestFirst(items, added);
                                  });
                                  flush(model);
                              }));
        resets += int(reset.size());
        olderInserts = int(inserted.size());
        olderChanges = int(changed.size());

        // The plain rebuild: every item made again from its row or message, all sorted, reset.
        const QList<MessageModel> rows
            = IsarService::instance().tryIsar()->messageModels().filter().chatIdEqualTo(kChat).findAll();
        const auto rebuild = [&](const QList<MessageItem> &extra) {
            QList<MessageItem> items;
            items.reserve(rows.size() + extra.size());
            for (const MessageModel &row : rows)
                items.append(MessageItem::fromMessageModel(row));
            for (const MessageItem &item : extra)
                items.append(MessageItem::fromMessageModel(item.toMessageModel()));
            message_list::sortNewestFirst(items);
            model.resetItems(buildTimelineRows(items, model.inputs(), QDate::currentDate()));
        };
        first.baseline = std::min(first.baseline, millisecondsOf([&] { rebuild(serverPage); }));
        older.baseline = std::min(older.baseline, millisecondsOf([&] { rebuild(olderPage); }));
    }
    std::printf("store page (50 rows of 5,000)              %8.3f ms\n", storePage);
    print("store page + 30-message server page merge", first);
    print("older page of 30 (loadMoreMessages merge)", older);
    std::printf("model resets from our merges: %d; older page: %d insert(s), %d change signal(s)\n", resets,
                olderInserts, olderChanges);
    IsarService::instance().resetForTesting();
    return 0;
}
