// The channel screens over large inputs.
//
// (a) the subscriber list of 20,000 subscribers: one filter step per keystroke of a
//     six-keystroke query (the field's text lower-cased, the hits applied to the page's model
//     as a diff), against a plain loop of QString::contains over the same pre-lowered names.
// (b) the official announcement channel with 2,000 messages: from the message list's value to
//     the first frame drawn with the cards, against a plain ListView of 2,000 Text delegates
//     over the same texts.
// Arguments (all optional): subscribers, messages, runs. Offscreen it measures the software
// renderer; run it under Xvfb for the hardware path.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringListModel>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app_engine.h"
#include "bench_timing.h"
#include "bench_window_frames.h"
#include "core/services/api/api_config.h"
#include "core/state/provider_container.h"
#include "core/ui/motion.h"
#include "feature_hooks.h"
#include "features/chat/pages/channel_profile_page/subscriber_list/subscriber_list_view_model.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "features/chat/providers/message_list_provider.h"
#include "bench_paths.h"

using namespace lanmere;
using lanmere::bench::drawFrame;
using lanmere::bench::median;

namespace {

const QString kChannel = QStringLiteral("c-bench");
constexpr qint64 kDeadlineMs = 30000;

struct Sizes
{
    int subscribers = 20000;
    int messages = 2000;
    int runs = 5;
};

Sizes sizesFrom(int argc, char **argv)
{
    Sizes sizes;
    // Maps argument positions to fields: "5000 100" sets subscribers and messages and leaves runs
    // at 5. Text that is not a number reads as 0 and is raised to 1, which also guarantees one
    // timed run for the medians.
    int *fields[] = {&sizes.subscribers, &sizes.messages, &sizes.runs};
    for (int i = 1; i < argc && i <= 3; ++i)
        *fields[i - 1] = std::max(1, std::atoi(argv[i]));
    return sizes;
}

[[noreturn]] void giveUp(const char *waitingFor)
{
    std::fprintf(stderr, "gave up after %lld ms waiting for %s\n", qlonglong(kDeadlineMs), waitingFor);
    std::exit(1);
}

// The visual items named `name` under `root`, at any depth (list delegates are visual
// children of the list's content item, not its QObject children).
int countItems(QQuickItem *root, const QString &name)
{
    int n = root->objectName() == name ? 1 : 0;
    for (QQuickItem *child : root->childItems())
        n += countItems(child, name);
    return n;
}

void dropDeleted()
{
    // processEvents() called outside a running event loop does not carry out deleteLater(), so
    // those deletions are sent explicitly. Otherwise leftovers of one measurement would still be
    // alive during the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QList<ChatMember> subscribers(int count)
{
    QList<ChatMember> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        ChatMember m;
        m.userId = QStringLiteral("u-%1").arg(i);
        // Odd indexes get "Alpha" and even ones "Beta", so with 20,000 names the query "alpha"
        // keeps exactly 10,000.
        m.nickname = i % 2 ? QStringLiteral("订阅者 Alpha%1").arg(i) : QStringLiteral("Reader Beta%1").arg(i);
        m.username = QStringLiteral("reader_%1").arg(i);
        // One role 3 at index 0, then role 2 at each further multiple of 500: 39 of them among
        // 20,000.
        m.role = i == 0 ? 3 : i % 500 == 0 ? 2 : 1;
        list.append(m);
    }
    return list;
}

void runFilter(const Sizes &sizes)
{
    ProviderContainer container;
    installFeatureHooks(container);
    const QList<ChatMember> list = subscribers(sizes.subscribers);
    QStringList nicknames;
    QStringList usernames;
    for (const ChatMember &m : list) {
        nicknames.append(m.nickname.toLower());
        usernames.append(m.username.toLower());
    }
    // The list is put in place before the page gets the container, so the rows are there as soon
    // as inputsReady() returns; the check below reads them without turning the event loop.
    container.overrideWithValue(chatMembersProvider(kChannel), FetchedValue<QList<ChatMember>>::ready(list));
    SubscriberListViewModel page;
    page.setChannelId(kChannel);
    page.setContainer(container);
    page.inputsReady();
    if (page.rows().rowCount() != sizes.subscribers)
        giveUp("the subscriber rows");
    // Upper case, so lower-casing matters. Over 20,000 names the plain loop finds 20,000 for "a",
    // 10,000 from "al" to "alpha", and 5,556 for "alpha1": the odd numbers that begin with 1 (1 +
    // 5 + 50 + 500 + 5,000).
    const QString query = QStringLiteral("ALPHA1");
    std::vector<double> ours;
    std::vector<double> plain;
    qsizetype matches = 0;
    for (int run = 0; run <= sizes.runs; ++run) {
        // Clears the query outside the clock, so each run's first keystroke starts from the full
        // list.
        page.setSearchText(QString());
        for (int keys = 1; keys <= query.size(); ++keys) {
            const QString typed = query.left(keys);
            QElapsedTimer clock;
            clock.start();
            page.setSearchText(typed);
            const double oursMs = double(clock.nsecsElapsed()) / 1e6;
            clock.start();
            // The baseline lower-cases the typed text inside its time too, as the page has to.
            const QString lowered = typed.toLower();
            qsizetype found = 0;
            for (qsizetype i = 0; i < nicknames.size(); ++i)
                found += nicknames.at(i).contains(lowered) || usernames.at(i).contains(lowered) ? 1 : 0;
            const double plainMs = double(clock.nsecsElapsed()) / 1e6;
            // Ends up as the last keystroke's count, printed beside the page's row count so the
            // two can be compared.
            matches = found;
            // Run 0 only warms up. Five timed runs of six keystrokes give 30 samples a side.
            if (run > 0) {
                ours.push_back(oursMs);
                plain.push_back(plainMs);
            }
        }
    }
    std::printf("(a) one filter step per keystroke of \"%s\" over %d subscribers\n"
                "  ours %9.3f ms   plain %9.3f ms   ratio %.3f   (target <= 2); last step: %d rows, %lld names match\n",
                qPrintable(query), sizes.subscribers, median(ours), median(plain), median(ours) / median(plain),
                page.rows().rowCount(), qlonglong(matches));
}

struct Screen
{
    Screen()
    {
        // A loopback address, so requests made by the page stay on this machine.
        ApiConfig::updateServer(QStringLiteral("http://127.0.0.1:9"));
        installFeatureHooks(container);
        engine.addImportPath(lanmere::bench::dataDir());
        prepareAppEngine(engine, container);
        Motion::setEnabled(engine, false);
        window.resize(480, 900);
        window.show();
        // Draws once here, so the cost of the window's very first frame is not charged to a
        // measurement.
        drawFrame(window);
    }

    // Members are destroyed in reverse order: the window goes first, then the engine, and the
    // container last, since the engine was prepared with it.
    ProviderContainer container;
    QQmlEngine engine;
    QQuickWindow window;
};

QList<MessageItem> announcements(int count)
{
    QList<MessageItem> list;
    list.reserve(count);
    // Read once, so the spacing between the messages is exact.
    const Timestamp now = Timestamp::now();
    // Newest first, as the message list holds them: a few a day.
    for (int i = 0; i < count; ++i) {
        MessageItem item;
        item.id = QStringLiteral("a-%1").arg(i);
        item.chatId = kChannel;
        item.content = QStringLiteral("公告 %1：系统维护、版本更新与活动安排，请留意。").arg(i);
        // 37 minutes apart, about 39 a day. The last of 2,000 lies 37 * 1999 = 73,963 minutes
        // back, about 51 days, so the list spans many dates.
        item.createdAt = now - std::chrono::minutes(37 * i);
        list.append(item);
    }
    return list;
}

std::unique_ptr<QQuickItem> showPage(Screen &screen)
{
    QQmlComponent component(&screen.engine);
    // The channelId written here must equal kChannel, or the page would follow a different list
    // from the one the benchmark fills. The URL only gives the inline text a base for resolving
    // relative names.
    component.setData("import QtQuick\nimport Lanmere.Chat\n"
                      "OfficialAnnouncementPage { channelId: \"c-bench\"; name: \"官方公告\" }\n",
                      QUrl::fromLocalFile(lanmere::bench::dataDir() + QStringLiteral("/bench_official_page.qml")));
    std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem *>(component.create()));
    if (!page) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        std::exit(1);
    }
    // This sets the visual parent only. The unique_ptr still owns the page and removes it from the
    // window when it goes out of scope.
    page->setParentItem(screen.window.contentItem());
    page->setSize(screen.window.size());
    drawFrame(screen.window);
    return page;
}

void runOfficialPage(Screen &screen, const Sizes &sizes)
{
    const QList<MessageItem> messages = announcements(sizes.messages);
    QStringList texts;
    for (const MessageItem &item : messages)
        texts.append(item.content);
    std::vector<double> ours;
    std::vector<double> plain;
    int cards = 0;
    for (int run = 0; run <= sizes.runs; ++run) {
        {
            const std::shared_ptr<MessageListNotifier> list = screen.container.read(messageListProvider(kChannel));
            // Empties the list left by the previous run, so that the count below can only rise
            // from this run's messages.
            list->setState({});
            // The page is created and drawn empty before the clock starts; its construction is not
            // part of our time.
            std::unique_ptr<QQuickItem> page = showPage(screen);
            QQuickItem *view = page->findChild<QQuickItem *>(QStringLiteral("officialList"));
            if (!view)
                giveUp("the official page's list");
            QElapsedTimer clock;
            clock.start();
            list->setState(messages);
            QElapsedTimer limit;
            limit.start();
            // The rows may take several passes of the event loop to arrive. The separate limit
            // clock keeps a page that does not fill from hanging the benchmark.
            while (view->property("count").toInt() < sizes.messages && limit.elapsed() < kDeadlineMs)
                QCoreApplication::processEvents();
            if (view->property("count").toInt() < sizes.messages)
                giveUp("the announcement cards");
            drawFrame(screen.window);
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            // Counted after the time is taken. It covers only the delegates that exist, which can
            // be far fewer than the messages.
            cards = countItems(page.get(), QStringLiteral("officialCard"));
            if (run > 0)
                ours.push_back(ms);
        }
        // The page went out of scope with the block above; its deferred deletions are finished
        // here, before the plain list is timed.
        dropDeleted();
        {
            // Declared before the view, so it is destroyed after it and the view does not lose its
            // model while alive.
            QStringListModel model;
            QQmlComponent component(&screen.engine);
            component.setData("import QtQuick\nListView { delegate: Text { required property string display; text: display } }\n",
                              QUrl::fromLocalFile(lanmere::bench::dataDir() + QStringLiteral("/bench_official_plain.qml")));
            QElapsedTimer clock;
            // The component already has its QML by now, so this time covers filling the model and
            // showing the view.
            clock.start();
            model.setStringList(texts);
            std::unique_ptr<QQuickItem> view = bench::showListView(component, screen.window, &model);
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            if (run > 0)
                plain.push_back(ms);
        }
        dropDeleted();
    }
    std::printf("(b) %d announcements from the list's value to the first frame with the cards\n"
                "  ours %9.3f ms   plain %9.3f ms   ratio %.3f   (target <= 3); cards made: %d (built as they scroll in)\n",
                sizes.messages, median(ours), median(plain), median(ours) / median(plain), cards);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // Unbuffered, so the result of (a) is visible at once, even when (b) later gives up or
    // crashes.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const Sizes sizes = sizesFrom(argc, argv);
    runFilter(sizes);
    {
        // Made only after the filter part has finished and released its own container.
        Screen screen;
        runOfficialPage(screen, sizes);
    }
    return 0;
}
