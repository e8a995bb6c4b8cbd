// The conversation's timeline in the real list view and bubbles.
//
// (a) one new message at the newest end and (b) an older page of 30 at the oldest end of a
// 5,000-row timeline, each applied through the model's difference and, as the baseline,
// through a reset of the same rows; the time from the change until the view has settled
// (polish and the first frame that shows the change), 50 runs each, medians and their ratio.
// Under both lies a floor: a frame asked for with nothing changed. Where frames are swapped
// (under Xvfb) it is measured, and (a) and (b) are also given above it; offscreen no frame is
// swapped when nothing changed, so there is no floor to print. With the view scrolled away
// from the newest end, the message at the bottom of the view before and after each.
//
// (c) a steady flick through 1,000 mixed messages (texts, replies, reactions, pictures, files,
// calls, locations, stickers, contact cards, red packets), frame by frame, against the same list with
// plain one-line Text delegates of equal heights, each list drawn once row by row before its
// flick: median and 95th percentile frame times.
// Run it under Xvfb (xvfb-run -a) for the hardware path (llvmpipe); offscreen it measures the
// software renderer.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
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
#include "features/chat/pages/chat_detail_page/chat_timeline.h"
#include "features/chat/providers/message_list_model.h"
#include "features/chat/providers/message_list_notifier.h"
#include "features/chat/providers/message_list_provider.h"
#include "features/chat/utils/location_map.h"
#include "bench_paths.h"

using namespace lanmere;
using lanmere::bench::drawFrame;
using lanmere::bench::median;
using lanmere::bench::NextFrame;
using lanmere::bench::percentile;
using lanmere::bench::waitForIdleRenderer;

namespace {

constexpr int kRows = 5000;
constexpr int kPage = 30;
constexpr int kRuns = 50;
constexpr int kFlickRows = 1000;
const QString kChat = QStringLiteral("bench-chat");

const QStringList kTexts{
    QStringLiteral("好的，明天见"),
    QStringLiteral("这是一段比较长的消息，用来看看换行之后气泡的高度和时间戳的位置是否都还合适。"),
    QStringLiteral("看看这个 https://example.org/docs/page?id=42 里面写得很清楚"),
    QStringLiteral("😂"),
    QStringLiteral("👍 🎉"),
    QStringLiteral("今天真开心 😂 一起去吃饭吧 🎉"),
    QStringLiteral("ok"),
};

// The n-th message (0 is the oldest): mixed kinds, two senders in short runs, a minute apart.
MessageItem messageAt(int index)
{
    MessageItem item;
    item.id = QStringLiteral("m%1").arg(index);
    item.chatId = kChat;
    item.isOutgoing = (index / 3) % 2 == 0;
    item.senderId = item.isOutgoing ? QStringLiteral("me") : QStringLiteral("bob");
    item.senderName = item.isOutgoing ? QStringLiteral("我") : QStringLiteral("Bob");
    item.content = kTexts[index % kTexts.size()];
    item.status = MessageStatus::Read;
    item.seq = index + 1;
    item.createdAt = Timestamp::fromUsSinceEpoch(1'770'000'000'000'000LL + std::int64_t(index) * 60'000'000);
    if (index % 11 == 0)
        item.replyTo = chat::ReplyInfo{QStringLiteral("m%1").arg(index - 1), QStringLiteral("Bob"), kTexts[0]};
    if (index % 7 == 0)
        item.reactions = {{QStringLiteral("👍"), QStringLiteral("u1"), QStringLiteral("A"), item.createdAt},
                          {QStringLiteral("❤️"), QStringLiteral("u2"), QStringLiteral("B"), item.createdAt}};
    if (index % 13 == 0) {
        item.type = MessageItemType::Image;
        item.content = QString();
        // A closed local port: the picture fails at once, as a placeholder.
        item.mediaUrl = QStringLiteral("http://127.0.0.1:9/a.jpg");
        item.mediaWidth = 1200;
        item.mediaHeight = 900;
    }
    // The special kinds, each with its own bubble.
    if (index % 19 == 0) {
        item.type = MessageItemType::Call;
        item.content = index % 2 ? QStringLiteral("语音通话 0:00") : QStringLiteral("视频通话 3:12");
    }
    if (index % 23 == 0) {
        item.type = MessageItemType::Location;
        item.locationTitle = QStringLiteral("人民广场");
        item.address = QStringLiteral("黄浦区人民大道 120 号");
        item.latitude = 31.2304;
        item.longitude = 121.4737;
    }
    if (index % 29 == 0) {
        item.type = MessageItemType::Sticker;
        item.content = QStringLiteral("assets/emoji/lottie/joy.json");
    }
    if (index % 31 == 0) {
        item.type = MessageItemType::RedPacket;
        item.content = QStringLiteral("{\"id\":\"rp\",\"message\":\"新年快乐\"}");
    }
    if (index % 37 == 0) {
        item.type = MessageItemType::Contact;
        item.contactUserId = QStringLiteral("u-7");
        item.contactName = QStringLiteral("林小雨");
        item.contactUsername = QStringLiteral("lin");
    }
    if (index % 17 == 0) {
        item.type = MessageItemType::File;
        item.content = QString();
        item.fileName = QStringLiteral("报告.pdf");
    }
    return item;
}

// Messages from `first` to `last`, newest first.
QList<MessageItem> messagesBetween(int first, int last)
{
    QList<MessageItem> items;
    items.reserve(last - first + 1);
    for (int i = last; i >= first; --i)
        items.append(messageAt(i));
    return items;
}

// One conversation view in its own window: the client's engine, container and module.
class TimelineView
{
public:
    explicit TimelineView(QList<MessageItem> messages)
    {
        // Older pages are asked of a closed local port: they fail at once and end the paging.
        ApiConfig::updateServer(QStringLiteral("http://127.0.0.1:9"));
        installFeatureHooks(container);
        // No map preview is asked of a public service.
        container.overrideWithValue(locationMapProvider, std::make_shared<LocationMap>());
        list = container.read(messageListProvider(kChat));
        list->setState(std::move(messages));
        engine.addImportPath(lanmere::bench::dataDir());
        prepareAppEngine(engine, container);
        Motion::setEnabled(engine, false);
        timeline = std::make_unique<ChatTimeline>(container, kChat, ChatType::Group);
        window.resize(480, 800);
        QQmlComponent component(&engine);
        component.setData("import Lanmere.Core\nimport Lanmere.Kit\nimport Lanmere.Chat\nChatMessageList {}\n", QUrl::fromLocalFile(lanmere::bench::dataDir() + QStringLiteral("/bench.qml")));
        page.reset(qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{QStringLiteral("timeline"), QVariant::fromValue(timeline.get())}})));
        if (!page)
            qFatal("%s", qPrintable(component.errorString()));
        page->setParentItem(window.contentItem());
        page->setSize(window.size());
        window.show();
        settle();
        listView = page->findChild<QQuickItem *>(QStringLiteral("messageList"));
    }
    ~TimelineView()
    {
        page.reset();
        timeline.reset();
    }

    MessageListModel &model() const { return *timeline->timelineModel(); }

    // Applies what is due and draws one frame.
    void settle()
    {
        apply();
        drawFrame(window);
        waitForIdleRenderer(window);
    }
    void apply()
    {
        while (model().hasScheduledUpdate())
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // The message at the bottom of the view and its distance from the view's bottom edge.
    QString bottomMessage(qreal *fromBottom) const
    {
        const qreal contentY = listView->property("contentY").toReal();
        const qreal y = contentY + listView->height() - 13;
        int index = -1;
        QMetaObject::invokeMethod(listView, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, 20), Q_ARG(qreal, y));
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(listView, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, index));
        if (!item)
            return QStringLiteral("none");
        *fromBottom = contentY + listView->height() - (item->y() + item->height());
        return item->property("messageId").toString();
    }

    ProviderContainer container;
    QQmlEngine engine;
    QQuickWindow window;
    std::shared_ptr<MessageListNotifier> list;
    std::unique_ptr<ChatTimeline> timeline;
    std::unique_ptr<QQuickItem> page;
    QQuickItem *listView = nullptr;
};

struct Case
{
    const char *name;
    // Changes the list; undo puts it back (neither timed).
    std::function<void(MessageListNotifier &)> change;
    std::function<void(MessageListNotifier &)> undo;
};

void runCase(TimelineView &view, const Case &which)
{
    std::vector<double> diff;
    std::vector<double> reset;
    std::vector<double> diffModel;
    std::vector<double> resetModel;
    QString keptBefore;
    QString keptAfterDiff;
    QString keptAfterReset;
    qreal offsetBefore = 0;
    qreal offsetDiff = 0;
    qreal offsetReset = 0;
    std::vector<double> unchanged;
    bool floorSwapped = true;
    bool changesSwapped = true;
    for (int run = 0; run < kRuns; ++run) {
        {
            QMetaObject::invokeMethod(view.listView, "positionViewAtIndex", Q_ARG(int, 400), Q_ARG(int, 0));
            view.settle();
            NextFrame frame(view.window);
            QElapsedTimer clock;
            clock.start();
            floorSwapped = frame.wait() && floorSwapped;
            unchanged.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        for (const bool byReset : {false, true}) {
            QMetaObject::invokeMethod(view.listView, "positionViewAtIndex", Q_ARG(int, 400), Q_ARG(int, 0));
            view.settle();
            qreal offset = 0;
            const QString before = view.bottomMessage(&offset);
            NextFrame frame(view.window);
            QElapsedTimer clock;
            clock.start();
            which.change(*view.list);
            if (byReset)
                view.model().rebuildByReset();
            view.apply();
            (byReset ? resetModel : diffModel).push_back(double(clock.nsecsElapsed()) / 1e6);
            changesSwapped = frame.wait() && changesSwapped;
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            // Delegates a reset gave up are deleted by the event loop later, not in the frame.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            qreal offsetAfter = 0;
            const QString after = view.bottomMessage(&offsetAfter);
            (byReset ? reset : diff).push_back(ms);
            if (run == 0) {
                keptBefore = before;
                offsetBefore = offset;
                (byReset ? keptAfterReset : keptAfterDiff) = after;
                (byReset ? offsetReset : offsetDiff) = offsetAfter;
            }
            which.undo(*view.list);
            view.model().rebuildByReset();
            view.settle();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    const double d = median(diff);
    const double r = median(reset);
    std::printf("%s\n  diff %8.3f ms   reset %8.3f ms   ratio %.3f%s\n", which.name, d, r, d / r,
                changesSwapped ? "" : "   (some frames were not swapped: grabbed after the 1 s time-out)");
    std::printf("  of which the model: diff %.3f ms, reset %.3f ms\n", median(diffModel), median(resetModel));
    if (floorSwapped) {
        const double floor = median(unchanged);
        std::printf("  floor (a frame with nothing changed) %.3f ms; above it: diff %.3f ms, reset %.3f ms, ratio %.3f\n",
                    floor, d - floor, r - floor, (d - floor) / (r - floor));
    } else {
        std::printf("  floor: not measured here (no frame is swapped when nothing changed)\n");
    }
    std::printf("  bottom of view before: %s @ %.0f px; after diff: %s @ %.0f px; after reset: %s @ %.0f px\n",
                qPrintable(keptBefore), offsetBefore, qPrintable(keptAfterDiff), offsetDiff, qPrintable(keptAfterReset),
                offsetReset);
}

// Frame times of a steady flick over every row from the newest to the oldest.
std::vector<double> flickFrames(QQuickWindow &window, QQuickItem *listView)
{
    std::vector<double> frames;
    const qreal step = 24;
    QMetaObject::invokeMethod(listView, "positionViewAtBeginning");
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    for (;;) {
        const qreal contentY = listView->property("contentY").toReal();
        const qreal oldest = listView->property("originY").toReal() - listView->property("topMargin").toReal();
        if (contentY - step < oldest)
            break;
        NextFrame frame(window);
        clock.start();
        listView->setProperty("contentY", contentY - step);
        frame.wait();
        frames.push_back(double(clock.nsecsElapsed()) / 1e6);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return frames;
}

// Draws the list once row by row, as a warm-up before its flick; gives each row's height.
QList<int> drawEveryRow(QQuickWindow &window, QQuickItem *listView, int rows)
{
    QList<int> heights;
    for (int i = 0; i < rows; ++i) {
        QMetaObject::invokeMethod(listView, "positionViewAtIndex", Q_ARG(int, i), Q_ARG(int, 3));
        QCoreApplication::processEvents();
        window.grabWindow();
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(listView, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, i));
        heights.append(item ? int(item->height()) : 40);
    }
    return heights;
}

void runFlick()
{
    TimelineView view(messagesBetween(0, kFlickRows - 1));
    // The heights the rows (the messages' and the dividers') took, for the plain list.
    const int rows = view.model().rowCount();
    const QList<int> heights = drawEveryRow(view.window, view.listView, rows);
    const std::vector<double> ours = flickFrames(view.window, view.listView);

    QQuickWindow window;
    window.resize(view.window.size());
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\n"
                      "ListView {\n"
                      "    objectName: \"plainList\"\n"
                      "    verticalLayoutDirection: ListView.BottomToTop\n"
                      "    cacheBuffer: 400\n"
                      "    delegate: Text { required property int modelData; required property int index;\n"
                      "        width: ListView.view.width; height: modelData; text: \"message \" + index }\n"
                      "}\n",
                      QUrl());
    std::unique_ptr<QQuickItem> plain(qobject_cast<QQuickItem *>(
        component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(heights)}})));
    plain->setParentItem(window.contentItem());
    plain->setSize(window.size());
    window.show();
    QCoreApplication::processEvents();
    drawEveryRow(window, plain.get(), rows);
    const std::vector<double> baseline = flickFrames(window, plain.get());

    std::printf("(c) flick through %d mixed messages in %d rows (%zu frames; %zu plain)\n", kFlickRows, rows, ours.size(),
                baseline.size());
    std::printf("  bubbles  p50 %7.3f ms  p95 %7.3f ms\n", median(ours), percentile(ours, 0.95));
    std::printf("  plain    p50 %7.3f ms  p95 %7.3f ms\n", median(baseline), percentile(baseline, 0.95));
    std::printf("  p95 ratio %.2f\n", percentile(ours, 0.95) / percentile(baseline, 0.95));
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    {
        TimelineView view(messagesBetween(kPage, kRows + kPage - 1));
        const Case newest{"(a) one new message at the newest end",
                          [](MessageListNotifier &list) {
                              const MessageItem item = messageAt(kRows + kPage);
                              list.updateState([&item](QList<MessageItem> &items) { items.prepend(item); });
                          },
                          [](MessageListNotifier &list) {
                              list.updateState([](QList<MessageItem> &items) { items.removeFirst(); });
                          }};
        const Case older{"(b) an older page of 30 at the oldest end",
                         [](MessageListNotifier &list) {
                             const QList<MessageItem> page = messagesBetween(0, kPage - 1);
                             list.updateState([&page](QList<MessageItem> &items) { items.append(page); });
                         },
                         [](MessageListNotifier &list) {
                             list.updateState([](QList<MessageItem> &items) { items.resize(items.size() - kPage); });
                         }};
        runCase(view, newest);
        runCase(view, older);
    }
    runFlick();
    return 0;
}
