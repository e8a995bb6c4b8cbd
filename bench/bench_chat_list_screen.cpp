// The chat list screen over 10,000 chats with names, previews (some with animated emoji),
// unread counts and times, in a list view of the real rows (ChatListItem).
//
// (a) first frame: filling ChatListModel from the chat list and drawing the first screen of
//     a new list view, against the same list view and rows over a plain QAbstractListModel
//     reset with every role's value computed beforehand.
// (b) scrolling: the model's share of one full scroll, data() for every role of every row as
//     it comes into view, on a freshly filled model, against the plain model.
// (c) one pushed message moving a chat from the middle of the list to the top, with the view
//     showing the first screen: the chat list's own work on the message and the model's
//     update (one move and one dataChanged expected) against a reset of the plain model to the
//     same new list, the view's own rebuild of its rows included as a reset makes it; then the
//     model's update alone, and both until the view has settled.
// Medians of several runs and their ratios. Offscreen it measures the software renderer; run it
// under Xvfb for the hardware path (llvmpipe).

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdio>
#include <memory>
#include <vector>

#include "app_engine.h"
#include "bench_timing.h"
#include "bench_window_frames.h"
#include "core/services/api/api_config.h"
#include "core/state/provider_container.h"
#include "core/ui/motion.h"
#include "feature_hooks.h"
#include "features/chat/providers/chat_list_model.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/chat/providers/chat_list_provider.h"
#include "bench_paths.h"

using namespace lanmere;
using lanmere::bench::drawFrame;
using lanmere::bench::median;
using lanmere::bench::millisecondsOf;

namespace {

constexpr int kChats = 10000;
constexpr int kPinned = 3;
constexpr int kRuns = 15;
constexpr int kPushedRow = 5000;

const QStringList kPreviews{
    QStringLiteral("好的，明天见"),
    QStringLiteral("这是一段比较长的消息预览，长到一行放不下，要在行尾用省略号截断才行"),
    QStringLiteral("See you at the station at seven, bring the tickets"),
    QStringLiteral("\U0001F602"),
    QStringLiteral("今天真开心 \U0001F602 一起去吃饭吧"),
    QStringLiteral("ok"),
    QStringLiteral("收到 \U0001F44D"),
    QString(),
};

ChatItem chatAt(int index, qint64 nowUs)
{
    ChatItem item;
    item.id = QStringLiteral("2b6f0c1e-0000-4000-8000-%1").arg(index, 12, 10, QLatin1Char('0'));
    item.name = index % 5 == 0 ? QStringLiteral("项目讨论组 %1").arg(index) : QStringLiteral("Contact %1").arg(index);
    item.type = index % 5 == 0 ? ChatItemType::Group : (index % 17 == 0 ? ChatItemType::Channel : ChatItemType::Private);
    item.isPinned = index < kPinned;
    item.isMuted = index % 11 == 0;
    item.unreadCount = index % 7 == 0 ? index % 1500 : 0;
    const QString preview = kPreviews[index % kPreviews.size()];
    if (!preview.isEmpty())
        item.lastMessage = preview;
    else
        item.lastMessageType = MessageContentType::Photo;
    if (item.type == ChatItemType::Group)
        item.lastMessageSender = QStringLiteral("成员%1").arg(index % 13);
    item.lastMessageTime = Timestamp::fromUsSinceEpoch(nowUs - qint64(index) * 97'000'000);
    if (item.type == ChatItemType::Private)
        item.peerUserId = QStringLiteral("u-%1").arg(index);
    return item;
}

ChatListState listOf(qint64 nowUs)
{
    ChatListState state;
    for (int i = 0; i < kChats; ++i) {
        const ChatItem item = chatAt(i, nowUs);
        (item.isPinned ? state.pinnedChats : state.regularChats).append(item);
    }
    state.isInitialized = true;
    return state;
}

// The baseline: every role's value of every row held ready; a new list replaces them all.
class PlainRowModel : public QAbstractListModel
{
public:
    explicit PlainRowModel(QHash<int, QByteArray> names) : m_names(std::move(names)) {}

    void resetRows(std::vector<QList<QVariant>> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const int column = role - DiffListModelBase::FirstRole;
        if (!index.isValid() || column < 0 || column >= m_names.size())
            return {};
        return m_rows[std::size_t(index.row())][column];
    }
    QHash<int, QByteArray> roleNames() const override { return m_names; }

private:
    QHash<int, QByteArray> m_names;
    std::vector<QList<QVariant>> m_rows;
};

// Every role's value of every row, as the model gives it.
std::vector<QList<QVariant>> valuesOf(const QAbstractItemModel &model)
{
    const int roles = int(model.roleNames().size());
    std::vector<QList<QVariant>> rows(std::size_t(model.rowCount()));
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex at = model.index(row, 0);
        for (int role = 0; role < roles; ++role)
            rows[std::size_t(row)].append(model.data(at, DiffListModelBase::FirstRole + role));
    }
    return rows;
}

// data() for every role of every row, top to bottom; returns a checksum so none is skipped.
qsizetype readEveryRole(const QAbstractItemModel &model)
{
    const int roles = int(model.roleNames().size());
    qsizetype sum = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex at = model.index(row, 0);
        for (int role = 0; role < roles; ++role)
            sum += model.data(at, DiffListModelBase::FirstRole + role).isValid() ? 1 : 0;
    }
    return sum;
}

void dropDeleted()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The client's engine and module, a window the size of the sidebar and the chat list.
class Screen
{
public:
    Screen()
    {
        ApiConfig::updateServer(QStringLiteral("http://127.0.0.1:9"));
        installFeatureHooks(container);
        list = container.read(chatListProvider);
        engine.addImportPath(lanmere::bench::dataDir());
        prepareAppEngine(engine, container);
        Motion::setEnabled(engine, false);
        component.setData("import QtQuick\nimport Lanmere.Core\nimport Lanmere.Kit\nimport Lanmere.Chat\n"
                          "ListView { delegate: ChatListItem { width: ListView.view.width } }\n",
                          QUrl::fromLocalFile(lanmere::bench::dataDir() + QStringLiteral("/bench_chat_list.qml")));
        window.resize(400, 860);
        window.show();
        drawFrame(window);
    }
    ~Screen() { list->dispose(); }

    // A new list view over the model, drawn once.
    std::unique_ptr<QQuickItem> showList(QAbstractItemModel *model)
    {
        return bench::showListView(component, window, model);
    }

    ProviderContainer container;
    std::shared_ptr<ChatListNotifier> list;
    QQmlEngine engine;
    QQmlComponent component{&engine};
    QQuickWindow window;
};

void report(const char *what, const std::vector<double> &ours, const std::vector<double> &plain, const char *target)
{
    const double o = median(ours);
    const double p = median(plain);
    std::printf("%s\n  ours %9.3f ms   plain %9.3f ms   ratio %.3f   (target %s)\n", what, o, p, o / p, target);
}

void runFirstFrame(Screen &screen, const ChatListState &state, const std::vector<QList<QVariant>> &values,
                   const QHash<int, QByteArray> &names)
{
    std::vector<double> ours;
    std::vector<double> plain;
    std::vector<double> oursFill;
    for (int run = 0; run <= kRuns; ++run) {
        screen.list->setState(state);
        {
            QElapsedTimer clock;
            clock.start();
            ChatListModel model(*screen.list);
            const double fill = double(clock.nsecsElapsed()) / 1e6;
            std::unique_ptr<QQuickItem> view = screen.showList(&model);
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            if (run > 0) { // the first run of each warms the caches
                ours.push_back(ms);
                oursFill.push_back(fill);
            }
            view.reset();
        }
        dropDeleted();
        {
            PlainRowModel model(names);
            std::vector<QList<QVariant>> rows = values; // copied outside the clock
            QElapsedTimer clock;
            clock.start();
            model.resetRows(std::move(rows));
            std::unique_ptr<QQuickItem> view = screen.showList(&model);
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            if (run > 0)
                plain.push_back(ms);
            view.reset();
        }
        dropDeleted();
    }
    report("(a) first frame: fill the model, draw the first screen of a new list view", ours, plain, "<= 1.3");
    std::printf("  of which filling ChatListModel %.3f ms\n", median(oursFill));
}

void runScroll(Screen &screen, const ChatListState &state, const std::vector<QList<QVariant>> &values,
               const QHash<int, QByteArray> &names)
{
    std::vector<double> ours;
    std::vector<double> plain;
    qsizetype oursSum = 0;
    qsizetype plainSum = 0;
    for (int run = 0; run <= kRuns; ++run) {
        screen.list->setState(state);
        ChatListModel model(*screen.list);
        PlainRowModel baseline(names);
        baseline.resetRows(values);
        // The two models share the texts' data, so the one read second finds it in the cache:
        // each goes first in every other run.
        double oursMs = 0;
        double plainMs = 0;
        const auto readOurs = [&] { oursMs = millisecondsOf([&] { oursSum = readEveryRole(model); }); };
        const auto readPlain = [&] { plainMs = millisecondsOf([&] { plainSum = readEveryRole(baseline); }); };
        if (run % 2 == 0) {
            readOurs();
            readPlain();
        } else {
            readPlain();
            readOurs();
        }
        if (run > 0) {
            ours.push_back(oursMs);
            plain.push_back(plainMs);
        }
    }
    report("(b) one full scroll: data() for every role of every row", ours, plain, "<= 1.3");
    std::printf("  %d rows x %lld roles; values read: ours %lld, plain %lld\n", kChats, qlonglong(names.size()),
                qlonglong(oursSum), qlonglong(plainSum));
}

struct Signals
{
    int moves = 0;
    int changes = 0;
    int inserts = 0;
    int removals = 0;
    int resets = 0;
    int layouts = 0;
};

void count(QAbstractItemModel &model, Signals &seen)
{
    QObject::connect(&model, &QAbstractItemModel::rowsMoved, [&seen] { ++seen.moves; });
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&seen] { ++seen.changes; });
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&seen] { ++seen.inserts; });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&seen] { ++seen.removals; });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&seen] { ++seen.resets; });
    QObject::connect(&model, &QAbstractItemModel::layoutChanged, [&seen] { ++seen.layouts; });
}

// The chat list model, timing the updates it applies from its schedule.
class TimedChatListModel : public ChatListModel
{
public:
    using ChatListModel::ChatListModel;
    double appliedMs = 0;

protected:
    void applyScheduled() override
    {
        QElapsedTimer clock;
        clock.start();
        ChatListModel::applyScheduled();
        appliedMs += double(clock.nsecsElapsed()) / 1e6;
    }
};

void runPushedMessage(Screen &screen, const ChatListState &state, const std::vector<QList<QVariant>> &values,
                      const QHash<int, QByteArray> &names)
{
    std::vector<double> ours;
    std::vector<double> oursModel;
    std::vector<double> oursNotifier;
    std::vector<double> oursApply;
    std::vector<double> plain;
    std::vector<double> plainModel;
    Signals seen;
    screen.list->setState(state);
    TimedChatListModel model(*screen.list);
    std::unique_ptr<QQuickItem> view = screen.showList(&model);
    count(model, seen);
    for (int run = 0; run <= kRuns; ++run) {
        // Each run pushes to another chat of the middle, so every one is a real move.
        const QString chatId = state.regularChats.at(kPushedRow + run).id;
        const Signals before = seen;
        const QString text = QStringLiteral("刚收到的新消息 %1").arg(run);
        model.appliedMs = 0;
        QElapsedTimer clock;
        clock.start();
        screen.list->updateLastMessage(chatId, text, MessageContentType::Text);
        const double notifierMs = double(clock.nsecsElapsed()) / 1e6;
        while (model.hasScheduledUpdate())
            QCoreApplication::processEvents();
        const double modelMs = notifierMs + model.appliedMs;
        drawFrame(screen.window);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        if (run > 0) {
            ours.push_back(ms);
            oursModel.push_back(modelMs);
            oursNotifier.push_back(notifierMs);
            oursApply.push_back(model.appliedMs);
        }
        if (run == kRuns)
            std::printf("  last push: %d move(s), %d dataChanged, %d insert(s), %d removal(s), %d reset(s), %d layout "
                        "change(s); top row now %s\n",
                        seen.moves - before.moves, seen.changes - before.changes, seen.inserts - before.inserts,
                        seen.removals - before.removals, seen.resets - before.resets, seen.layouts - before.layouts,
                        qPrintable(model.data(model.index(kPinned), DiffListModelBase::FirstRole).toString() == chatId
                                       ? QStringLiteral("the pushed chat")
                                       : QStringLiteral("another chat")));
    }
    view.reset();
    dropDeleted();

    // The baseline: the plain model reset to the list with a chat of the middle on top.
    PlainRowModel baseline(names);
    baseline.resetRows(values);
    view = screen.showList(&baseline);
    for (int run = 0; run <= kRuns; ++run) {
        std::vector<QList<QVariant>> rows = values;
        const std::size_t from = std::size_t(kPinned + kPushedRow + run);
        QList<QVariant> moved = std::move(rows[from]);
        rows.erase(rows.begin() + std::ptrdiff_t(from));
        rows.insert(rows.begin() + kPinned, std::move(moved));
        QElapsedTimer clock;
        clock.start();
        baseline.resetRows(std::move(rows));
        const double modelMs = double(clock.nsecsElapsed()) / 1e6;
        drawFrame(screen.window);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        dropDeleted();
        if (run > 0) {
            plain.push_back(ms);
            plainModel.push_back(modelMs);
        }
    }
    view.reset();
    dropDeleted();
    std::printf("(c) one pushed message moves a chat to the top\n");
    std::printf("  the chat list's work and the model's update: ours %9.3f ms   plain reset %9.3f ms   ratio %.3f   "
                "(target <= 0.05)\n",
                median(oursModel), median(plainModel), median(oursModel) / median(plainModel));
    std::printf("  of which the chat list's own work %.3f ms and the model's update %.3f ms (ratio %.3f)\n",
                median(oursNotifier), median(oursApply), median(oursApply) / median(plainModel));
    std::printf("  until the view has settled: ours %.3f ms, plain reset %.3f ms, ratio %.3f\n", median(ours),
                median(plain), median(ours) / median(plain));
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    std::printf("platform %s, %d chats\n", qPrintable(QGuiApplication::platformName()), kChats);
    Screen screen;
    const ChatListState state = listOf(Timestamp::now().toUsSinceEpoch());
    screen.list->setState(state);
    std::vector<QList<QVariant>> values;
    QHash<int, QByteArray> names;
    {
        ChatListModel model(*screen.list);
        values = valuesOf(model);
        names = model.roleNames();
    }
    runFirstFrame(screen, state, values, names);
    runScroll(screen, state, values, names);
    runPushedMessage(screen, state, values, names);
    return 0;
}
