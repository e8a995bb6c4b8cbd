// The keyed, paged list model.
//
// (a) a page of 50 appended to a feed of 10,000 rows through fetchMore() and the feed's
//     loader, against a reset of the model to the same 10,050 rows; the change signals the
//     held rows heard (none expected). Model only: a view would add to the reset alone.
// (b) where moves stop paying: a reorder of k rows of a list of n in a list view, applied as
//     moves and as one reset, each until the view has drawn it; medians, and the smallest k
//     at which the moves cost as much as the reset (DiffListModelBase::movesBeforeReset).
// Offscreen it measures the software renderer; run it under Xvfb for the hardware path.

#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench_timing.h"
#include "bench_window_frames.h"
#include "core/state/paged_list_model.h"

using namespace lanmere;
using lanmere::bench::drawFrame;
using lanmere::bench::median;

namespace {

constexpr int kHeld = 10000;
constexpr int kPage = 50;
constexpr int kRuns = 15;

struct Entry
{
    QString id;
    QString title;
    QString note;
    qint64 cents = 0;
    qint64 atMs = 0;
    bool unread = false;

    bool operator==(const Entry &) const = default;
};

using Feed = PagedListModel<Entry>;

Entry entryAt(int index)
{
    return {QStringLiteral("e-%1").arg(index, 8, 10, QLatin1Char('0')), QStringLiteral("转账给 用户 %1").arg(index % 97),
            QStringLiteral("note %1").arg(index), qint64(index) * 137 % 100000, 1'700'000'000'000 - qint64(index) * 60'000,
            index % 5 == 0};
}

QList<Entry> entries(int first, int count)
{
    QList<Entry> list;
    list.reserve(count);
    for (int i = first; i < first + count; ++i)
        list.append(entryAt(i));
    return list;
}

// A feed row's roles, with the formatting a ledger or notification row does.
QList<Feed::Role> roles()
{
    return {
        {"rowId", [](const Entry &e) { return QVariant(e.id); }},
        {"title", [](const Entry &e) { return QVariant(e.title); }},
        {"subtitle", [](const Entry &e) { return QVariant(e.note); }},
        {"amount", [](const Entry &e) { return QVariant(QStringLiteral("%1.%2").arg(e.cents / 100).arg(e.cents % 100, 2, 10, QLatin1Char('0'))); }},
        {"time", [](const Entry &e) { return QVariant(QDateTime::fromMSecsSinceEpoch(e.atMs).toString(QStringLiteral("MM-dd HH:mm"))); }},
        {"unread", [](const Entry &e) { return QVariant(e.unread); }},
    };
}

QString idOf(const Entry &e)
{
    return e.id;
}

// Pages straight from memory: page 1 is the held rows, page 2 the new ones.
QCoro::Task<Feed::Page> servePage(Feed::PageRequest request)
{
    if (request.page == 1)
        co_return Feed::Page{entries(0, kHeld), false, std::nullopt};
    co_return Feed::Page{entries(kHeld, kPage), false, std::nullopt};
}

void runAppend()
{
    std::vector<double> ours;
    std::vector<double> reset;
    int heldChanges = 0;
    int inserts = 0;
    const QList<Entry> all = entries(0, kHeld + kPage);
    for (int run = 0; run <= kRuns; ++run) {
        {
            Feed feed(idOf, roles(), servePage);
            feed.refresh();
            int changes = 0;
            int inserted = 0;
            QObject::connect(&feed, &QAbstractItemModel::dataChanged, [&changes] { ++changes; });
            QObject::connect(&feed, &QAbstractItemModel::rowsInserted, [&inserted] { ++inserted; });
            QElapsedTimer clock;
            clock.start();
            feed.fetchMore(QModelIndex());
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            if (feed.rowCount() != kHeld + kPage)
                std::printf("the page did not land\n");
            if (run > 0) {
                ours.push_back(ms);
                heldChanges += changes;
                inserts += inserted;
            }
        }
        {
            Feed feed(idOf, roles());
            feed.resetItems(entries(0, kHeld));
            QList<Entry> rows = all; // copied outside the clock
            QElapsedTimer clock;
            clock.start();
            feed.resetItems(std::move(rows));
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            if (run > 0)
                reset.push_back(ms);
        }
    }
    std::printf("(a) a page of %d appended to %d rows (fetchMore, the loader, the keyed append)\n", kPage, kHeld);
    std::printf("  ours %8.3f ms   reset to the same rows %8.3f ms   ratio %.3f   (target <= 0.1)\n", median(ours),
                median(reset), median(ours) / median(reset));
    std::printf("  over %d runs: %d insert signal(s), %d change signal(s) on held rows (target 0)\n", kRuns, inserts,
                heldChanges);
}

// The list view the reorders are drawn in.
class Screen
{
public:
    Screen()
    {
        component.setData("import QtQuick\n"
                          "ListView {\n"
                          "    delegate: Column {\n"
                          "        required property string title\n"
                          "        required property string amount\n"
                          "        width: ListView.view.width\n"
                          "        Text { text: parent.title }\n"
                          "        Text { text: parent.amount }\n"
                          "    }\n"
                          "}\n",
                          QUrl());
        window.resize(400, 800);
        window.show();
        drawFrame(window);
    }

    std::unique_ptr<QQuickItem> showList(QAbstractItemModel *model)
    {
        return bench::showListView(component, window, model);
    }

    QQmlEngine engine;
    QQmlComponent component{&engine};
    QQuickWindow window;
};

// `rows` with `count` rows taken out at random and put back at random places.
QList<Entry> reordered(QList<Entry> rows, int count, QRandomGenerator &random)
{
    for (int i = 0; i < count; ++i) {
        const int from = random.bounded(int(rows.size()));
        Entry moved = rows.takeAt(from);
        rows.insert(random.bounded(int(rows.size()) + 1), std::move(moved));
    }
    return rows;
}

void runCrossover(Screen &screen, int size)
{
    QRandomGenerator random(20261215);
    Feed model(idOf, roles());
    model.resetItems(entries(0, size));
    std::unique_ptr<QQuickItem> view = screen.showList(&model);
    int moves = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsMoved, [&moves] { ++moves; });
    std::printf("  %6d rows:", size);
    int crossover = -1;
    for (int count : {4, 8, 16, 32, 64, 128, 256, 512, 1024}) {
        std::vector<double> asMoves;
        std::vector<double> asReset;
        int applied = 0;
        for (int run = 0; run < 5; ++run) {
            const QList<Entry> first = reordered(model.items(), count, random);
            moves = 0;
            QElapsedTimer clock;
            clock.start();
            model.replaceRange(0, int(model.rowCount()), first);
            drawFrame(screen.window);
            asMoves.push_back(double(clock.nsecsElapsed()) / 1e6);
            applied = std::max(applied, moves);
            const QList<Entry> second = reordered(model.items(), count, random);
            clock.start();
            model.resetItems(second);
            drawFrame(screen.window);
            asReset.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        const double m = median(asMoves);
        const double r = median(asReset);
        std::printf("  k=%d %.2f/%.2f", applied, m, r);
        if (crossover < 0 && m >= r)
            crossover = applied;
        if (m >= 2 * r)
            break;
    }
    std::printf("\n    moves cost as much as a reset from about %d moved rows (%s)\n", crossover,
                crossover < 0 ? "not reached" : "moves/reset ms above");
    view.reset();
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    runAppend();
    std::printf("(b) a reorder of k rows drawn in a list view: moves / one reset, ms (medians of 5)\n");
    Screen screen;
    for (int size : {100, 1000, 10000})
        runCrossover(screen, size);
    return 0;
}
