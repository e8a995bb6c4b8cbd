// The moments square's waterfall: 1,000 moments in the real masonry with the feed's cards.
//
// (a) one like: from the state change to the drawn frame through the feed's difference,
//     against the same change applied as a model reset; the cards made again (0 expected).
// (b) a page of 20 appended: the same measure, and whether the 1,000 cards already placed
//     kept their places (expected).
// Offscreen it measures the software renderer; run it under Xvfb for the hardware path.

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
#include "features/moments/pages/moments_page/masonry_layout.h"
#include "features/moments/pages/moments_page/moment_feed.h"
#include "features/moments/providers/moment_notifier.h"
#include "bench_paths.h"

using namespace lanmere;
using lanmere::bench::drawFrame;
using lanmere::bench::median;

namespace {

constexpr int kHeld = 1000;
constexpr int kPage = 20;
// Recorded runs. The loop in main makes one more, run 0, whose times and counts are left out as
// warm-up.
constexpr int kRuns = 9;

// Depends on n alone, so building the same n twice gives equal moments. The text is repeated 1 to
// 7 times to give cards of differing length: n = 500 gives user u19, the text four times and 0
// likes.
Moment momentAt(int n)
{
    Moment moment;
    moment.id = QStringLiteral("m%1").arg(n);
    moment.userId = QStringLiteral("u%1").arg(n % 37);
    moment.userName = QStringLiteral("用户 %1").arg(n % 37);
    moment.content = QStringLiteral("第 %1 条动态 ").arg(n).repeated(1 + n % 7);
    moment.likeCount = n % 50;
    return moment;
}

QList<Moment> momentsTo(int count)
{
    QList<Moment> list;
    for (int n = 0; n < count; ++n)
        list.append(momentAt(n));
    return list;
}

// The waterfall under test. Each card adds itself to the layout once completed and removes itself
// when destroyed, so a card made again shows up as a further registration; the counts in main rest
// on this. The aliases let the C++ side reach the layout and the repeater by property name.
const char *const kFeedQml = R"(import QtQuick
import Lanmere.Moments
Flickable {
    id: feed
    required property var cards
    property alias layout: layout
    property alias repeater: repeater
    contentHeight: layout.contentHeight
    MasonryLayout { id: layout; model: feed.cards; idRole: "momentId"; spacing: 8; width: feed.width - 24 }
    Item {
        x: 12
        Repeater {
            id: repeater
            model: feed.cards
            WaterfallMomentCard {
                id: card
                required property string momentId
                width: layout.columnWidth
                Component.onCompleted: layout.add(card.momentId, card)
                Component.onDestruction: layout.remove(card)
            }
        }
    }
}
)";

// One populated feed on screen, built afresh for each run so that no run starts from the changes
// of the one before. Member order matters: the view is destroyed first, while the card model it is
// bound to, owned by the feed, still exists. The two raw pointers refer to objects inside the view
// and are valid only as long as it is.
struct Feed
{
    std::shared_ptr<MomentNotifier> notifier = std::make_shared<MomentNotifier>();
    std::unique_ptr<MomentFeed> feed;
    std::unique_ptr<QQuickItem> view;
    MasonryLayout *layout = nullptr;
    QQuickItem *repeater = nullptr;

    Feed(QQmlComponent &component, QQuickWindow &window)
    {
        MomentState state;
        state.moments = momentsTo(kHeld);
        notifier->setState(state);
        feed = std::make_unique<MomentFeed>(notifier);
        // "cards" is a required property, so it has to be supplied at creation. Errors in the QML
        // text also surface here, as a null view, and end the program.
        view.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{QStringLiteral("cards"), QVariant::fromValue<QObject *>(&feed->cards())}})));
        if (!view)
            qFatal("%s", qPrintable(component.errorString()));
        // Sets the visual parent only, which puts the view in the window's scene; the unique_ptr
        // still owns it.
        view->setParentItem(window.contentItem());
        view->setSize(window.size());
        layout = view->property("layout").value<MasonryLayout *>();
        repeater = view->property("repeater").value<QQuickItem *>();
        settle(window);
    }

    // Brings a change all the way to the screen: posted events run first, then the masonry is laid
    // out at once, then a frame is drawn. Both the difference and the reset are timed through this
    // same path, so its cost is in both figures.
    void settle(QQuickWindow &window)
    {
        QCoreApplication::processEvents();
        layout->layoutNow();
        drawFrame(window);
    }

    // Places of the first `count` cards in model order. The repeater's itemAt is called by name
    // through the meta-object, and an index without a card yields (-1, -1).
    std::vector<QPointF> positions(int count) const
    {
        std::vector<QPointF> out;
        for (int i = 0; i < count; ++i) {
            QQuickItem *card = nullptr;
            QMetaObject::invokeMethod(repeater, "itemAt", Q_RETURN_ARG(QQuickItem *, card), Q_ARG(int, i));
            out.push_back(card ? card->position() : QPointF(-1, -1));
        }
        return out;
    }
};

// Prints medians and their ratio, where below 1 means the difference was faster. The target is
// only printed next to it: a missed one does not change the exit code.
void report(const char *what, const std::vector<double> &ours, const std::vector<double> &reset, const char *target)
{
    const double o = median(ours);
    const double r = median(reset);
    std::printf("%s\n  diff %9.3f ms   reset %9.3f ms   ratio %.3f   (target %s)\n", what, o, r, o / r, target);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    ApiConfig::updateServer(QStringLiteral("http://127.0.0.1:9"));
    // Declared before the engine, so it is destroyed after it.
    ProviderContainer container;
    QQmlEngine engine;
    engine.addImportPath(lanmere::bench::dataDir());
    prepareAppEngine(engine, container);
    Motion::setEnabled(engine, false);
    QQmlComponent component(&engine);
    // The URL serves as the base for relative references and as the name in error messages; the
    // QML itself comes from the string.
    component.setData(kFeedQml, QUrl::fromLocalFile(lanmere::bench::dataDir() + QStringLiteral("/bench_moments_feed.qml")));
    QQuickWindow window;
    window.resize(420, 900);
    window.show();
    // Draws one frame before any feed exists, which keeps the window's first-frame setup out of
    // the timings.
    drawFrame(window);

    std::vector<double> likeDiff, likeReset, appendDiff, appendReset;
    int madeAgainOnLike = 0;
    int madeAgainOnAppend = 0;
    bool placesKept = true;
    for (int run = 0; run <= kRuns; ++run) {
        Feed feed(component, window);
        // A different card in each run, 500 to 509, well inside the 1,000 held.
        const int row = 500 + run;

        // (a) one like, through the feed's difference, then the same as a reset.
        const int before = feed.layout->registrations();
        // Changes a copy, so the new state is prepared outside the timed part. Row 500, for
        // example, goes from 0 likes to 1.
        MomentState liked = feed.notifier->state();
        liked.moments[row] = liked.moments[row].copyWith({.isLiked = true, .likeCount = liked.moments[row].likeCount + 1});
        double ms = bench::millisecondsOf([&] {
            feed.notifier->setState(liked);
            feed.settle(window);
        });
        if (run > 0) {
            likeDiff.push_back(ms);
            // Read before the reset below, which would add registrations of its own. The total
            // runs over all recorded runs.
            madeAgainOnLike += feed.layout->registrations() - before;
        }
        // Flips the like back so that the reset also carries a changed row. It goes straight to
        // the card model; the notifier keeps the liked state, and the append below starts from
        // that.
        liked.moments[row] = liked.moments[row].copyWith({.isLiked = false});
        ms = bench::millisecondsOf([&] {
            feed.feed->cards().resetItems(liked.moments);
            feed.settle(window);
        });
        if (run > 0)
            likeReset.push_back(ms);

        // (b) a page appended below, through the difference, then the same as a reset.
        const std::vector<QPointF> placed = feed.positions(kHeld);
        // Taken after the reset has settled, so the cards it made are not charged to the append.
        const int beforeAppend = feed.layout->registrations();
        MomentState appended = feed.notifier->state();
        // Ids continue past the held ones and differ per run: run 0 appends m1000 to m1019, run 3
        // m1060 to m1079. None repeats an id already in the list.
        for (int n = kHeld + run * kPage; n < kHeld + (run + 1) * kPage; ++n)
            appended.moments.append(momentAt(n));
        ms = bench::millisecondsOf([&] {
            feed.notifier->setState(appended);
            feed.settle(window);
        });
        if (run > 0) {
            appendDiff.push_back(ms);
            // The 20 new cards register too, so they are subtracted; what remains is cards that
            // were already there and were made again.
            madeAgainOnAppend += feed.layout->registrations() - beforeAppend - kPage;
            // Compares only the 1,000 earlier cards, before the reset lays them out anew. One run
            // with a moved card turns the result to "NO" for good.
            placesKept = placesKept && feed.positions(kHeld) == placed;
        }
        ms = bench::millisecondsOf([&] {
            feed.feed->cards().resetItems(appended.moments);
            feed.settle(window);
        });
        if (run > 0)
            appendReset.push_back(ms);
    }

    std::printf("bench_moments_feed: %d moments, %d runs, %s\n", kHeld, kRuns, qPrintable(QGuiApplication::platformName()));
    report("(a) one like to the drawn frame", likeDiff, likeReset, "<= 0.1");
    std::printf("  cards made again by the likes: %d (expected 0)\n", madeAgainOnLike);
    report("(b) a page of 20 appended to the drawn frame", appendDiff, appendReset, "<= 0.2");
    std::printf("  cards made again by the pages: %d (expected 0); placed cards kept their places: %s\n",
                madeAgainOnAppend, placesKept ? "yes" : "NO");
    return 0;
}
