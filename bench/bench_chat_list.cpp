// Chat list: a burst of 41 list changes in one event-loop pass (a row dropped, as a reconnect's
// refresh does, and 40 chats moved to the top with their new last message) over a list of
// 1,000 rows, with the list model and a sorting proxy as the view's stand-in and the store
// open. Ours: the chat list notifier with its model applying the last state of the pass and
// its row writes sharing one transaction. Baseline: the same changes with the model updated
// at every change and every row written in a transaction of its own.

#include <cstdio>

#include <QCoreApplication>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <boost/json.hpp>

#include <sqlite3.h>

#include "bench_timing.h"
#include "core/platform/platform.h"
#include "core/services/api/api_client.h"
#include "core/services/api/api_config.h"
#include "core/services/api/auth_service.h"
#include "core/services/api/chat_service.h"
#include "core/services/api/websocket_service.h"
#include "core/services/storage/isar.h"
#include "core/services/storage/isar_service.h"
#include "core/services/storage/store_connection.h"
#include "core/utils/json/json_write.h"
#include "core/state/provider_container.h"
#include "features/chat/providers/chat_list_model.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/chat/providers/chat_list_store.h"

using namespace lanmere;

namespace {

constexpr int kRows = 1000;
constexpr int kPushed = 40;
constexpr int kRounds = 5;

using bench::millisecondsOf;

int commits = 0;

int countCommit(void *)
{
    ++commits;
    return 0;
}

QString chatId(int index)
{
    return QStringLiteral("2b6f0c1e-0000-4000-8000-%1").arg(index, 12, 10, QLatin1Char('0'));
}

ChatItem rowAt(int index)
{
    ChatItem item;
    item.id = chatId(index);
    item.name = QStringLiteral("Chat %1").arg(index);
    item.type = index % 3 == 0 ? ChatItemType::Group : ChatItemType::Private;
    item.isPinned = index < 5;
    item.lastMessage = QStringLiteral("last message of chat %1").arg(index);
    item.lastMessageTime = Timestamp::fromUsSinceEpoch(1'700'000'000'000'000LL - std::int64_t(index) * 60'000'000);
    item.unreadCount = index % 4;
    return item;
}

// The server's chat list: pages of 100 rows of `rows`, by the "page" query.
QByteArray chatListPage(const QList<ChatItem> &rows, int page)
{
    boost::json::array list;
    for (int i = (page - 1) * 100; i >= 0 && i < rows.size() && i < page * 100; ++i) {
        const ChatItem &row = rows[i];
        list.push_back(boost::json::object{{"id", i + 1},
                                           {"chat_id", row.id.toStdString()},
                                           {"name", row.name.toStdString()},
                                           {"type", row.type == ChatItemType::Group ? 2 : 1},
                                           {"last_msg_text", row.lastMessage->toStdString()},
                                           {"last_msg_time", row.lastMessageTime->toIso8601Utc()},
                                           {"unread_count", row.unreadCount},
                                           {"is_pinned", row.isPinned}});
    }
    const boost::json::object reply{{"code", 0}, {"message", "ok"}, {"data", boost::json::object{{"list", list}}}};
    return json::writeBytes(reply);
}

QList<DiffListModel<ChatItem>::Role> roles()
{
    return {{"chatId", [](const ChatItem &item) { return QVariant(item.id); }},
            {"isPinned", [](const ChatItem &item) { return QVariant(item.isPinned); }}};
}

// The view's stand-in: sorted by chat id, following every change.
void attachProxy(QSortFilterProxyModel &proxy, QAbstractItemModel &model)
{
    proxy.setSourceModel(&model);
    proxy.setSortRole(DiffListModelBase::FirstRole);
    proxy.setDynamicSortFilter(true);
    proxy.sort(0);
}

// The chat list model, counting the updates it applies.
class CountingChatListModel : public ChatListModel
{
public:
    using ChatListModel::ChatListModel;
    int updates = 0;

protected:
    // Runs once for each update the model applies from its schedule.
    void applyScheduled() override
    {
        ++updates;
        ChatListModel::applyScheduled();
    }
};

void runPass(const std::function<bool()> &done)
{
    for (int i = 0; i < 1000 && !done(); ++i)
        QCoreApplication::processEvents();
}

// The chats a round changes: 40 regular rows spread over the list, and one to drop.
struct Round
{
    QList<int> pushed;
    int dropped = 0;
};

Round roundAt(int round)
{
    Round r;
    for (int i = 0; i < kPushed; ++i)
        r.pushed.append(10 + i * 24 + round);
    r.dropped = 990 - round;
    return r;
}

struct Figures
{
    double ms = 1e9;
    int updates = 0;
    int commits = 0;
};

Figures runOurs(const QList<ChatItem> &rows)
{
    chat_list::storeChatItems(rows, true);
    ProviderContainer container;
    container.overrideWithValue(authServiceProvider, std::shared_ptr<AuthService>());
    auto socket = std::make_shared<WebSocketService>(Platform::connectivity(), Platform::appLifecycle());
    auto chats = std::make_shared<ChatService>(std::make_shared<ApiClient>(), nullptr, nullptr);
    auto list = std::make_shared<ChatListNotifier>(chats, socket, container);
    list->loadFromServer();
    for (int i = 0; i < 100000 && (list->state().allChats().size() != kRows || list->state().isLoading); ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    if (list->state().allChats().size() != kRows)
        std::printf("ours: the list did not load\n");
    CountingChatListModel model(*list);
    QSortFilterProxyModel proxy;
    attachProxy(proxy, model);

    Figures best;
    for (int round = 0; round < kRounds; ++round) {
        const Round r = roundAt(round);
        model.updates = 0;
        const int commitsBefore = commits;
        const int expectedRows = list->state().allChats().size() - 1;
        const double ms = millisecondsOf([&] {
            list->removeChat(chatId(r.dropped));
            for (int index : r.pushed)
                list->updateLastMessage(chatId(index), QStringLiteral("pushed %1").arg(index), MessageContentType::Text);
            runPass([&] { return !model.hasScheduledUpdate() && commits > commitsBefore; });
        });
        if (model.rowCount() != expectedRows || proxy.rowCount() != expectedRows)
            std::printf("ours: the model did not follow the list\n");
        if (ms < best.ms)
            best = {ms, model.updates, commits - commitsBefore};
    }
    list->dispose();
    socket->dispose();
    return best;
}

// The same changes on a plain state holder, the model set at every change and each row
// written in a transaction of its own.
Figures runBaseline(const QList<ChatItem> &rows)
{
    chat_list::storeChatItems(rows, true);
    Notifier<ChatListState> list;
    ChatListState start;
    for (const ChatItem &row : rows)
        (row.isPinned ? start.pinnedChats : start.regularChats).append(row);
    list.setState(start);
    DiffListModel<ChatItem> model([](const ChatItem &item) { return item.id; }, roles());
    model.setItems(list.state().allChats());
    int updates = 0;
    QObject::connect(&list, &NotifierBase::stateChanged, &model, [&] {
        ++updates;
        model.setItems(list.state().allChats());
    });
    QSortFilterProxyModel proxy;
    attachProxy(proxy, model);

    Figures best;
    for (int round = 0; round < kRounds; ++round) {
        const Round r = roundAt(round);
        updates = 0;
        const int commitsBefore = commits;
        const double ms = millisecondsOf([&] {
            ChatListState next = list.state();
            next.regularChats.removeIf([&](const ChatItem &row) { return row.id == chatId(r.dropped); });
            list.setState(next);
            for (int index : r.pushed) {
                ChatListState moved = list.state();
                const QString id = chatId(index);
                const auto found = std::find_if(moved.regularChats.begin(), moved.regularChats.end(),
                                                [&](const ChatItem &row) { return row.id == id; });
                ChatItem::Changes sent;
                sent.lastMessage = QStringLiteral("pushed %1").arg(index);
                sent.lastMessageTime = Timestamp::now();
                sent.clearLastMessageSender = true;
                sent.lastMessageType = MessageContentType::Text;
                const ChatItem row = found->copyWith(sent);
                moved.regularChats.erase(found);
                moved.regularChats.prepend(row);
                list.setState(moved);
                chat_list::storeChatItems({row}, false);
            }
            QCoreApplication::processEvents();
        });
        if (ms < best.ms)
            best = {ms, updates, commits - commitsBefore};
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QList<ChatItem> rows;
    for (int i = 0; i < kRows; ++i)
        rows.append(rowAt(i));
    // The server the chat list loads its rows from.
    QHttpServer server;
    server.route("/api/v1/chat/list", [&rows](const QHttpServerRequest &request) {
        const int page = QUrlQuery(request.url()).queryItemValue(QStringLiteral("page")).toInt();
        return QHttpServerResponse("application/json", chatListPage(rows, page));
    });
    const quint16 port = server.listen(QHostAddress::LocalHost);
    ApiConfig::updateServer(QStringLiteral("http://127.0.0.1:%1").arg(port));
    QTemporaryDir dir;
    IsarService::instance().setIsar(Isar::open(dir.path()));
    sqlite3_commit_hook(IsarService::instance().isar().connection().handle(), countCommit, nullptr);

    const Figures baseline = runBaseline(rows);
    const Figures ours = runOurs(rows);
    std::printf("chat list burst: %d rows, 1 dropped and %d moved in one pass (best of %d)\n", kRows, kPushed, kRounds);
    std::printf("  ours      %8.3f ms  model updates %3d  commits %3d\n", ours.ms, ours.updates, ours.commits);
    std::printf("  baseline  %8.3f ms  model updates %3d  commits %3d\n", baseline.ms, baseline.updates,
                baseline.commits);
    std::printf("  ratio (ours / baseline) %.3f\n", ours.ms / baseline.ms);
    return 0;
}
