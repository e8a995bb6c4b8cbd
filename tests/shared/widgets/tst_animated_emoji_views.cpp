/*
 * Checks the emoji animations at three levels: the play state and visibility tracker as bare C++
 * objects, the shipped JSON files, and the QML items drawn in a ScreenFixture window. An item
 * plays once its file has loaded and enough of it shows, so the screen tests scroll, hide and show
 * items and read the playing flag, then look at the pictures drawn. A file that cannot be played
 * leads to the fallback face instead. The text tests feed strings to AnimatedEmojiText and compare
 * the pieces it lays out. Qt Test runs the slots in the order they are declared, which the first
 * one depends on.
 */
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "core/constants/emoji_animations.h"
#include "core/ui/motion.h"
#include "shared/widgets/visibility_tracker.h"
#include "shared/widgets/visible_lottie.h"
#include "support/heap_text.h"
#include "support/log_capture.h"
#include "support/screen_fixture.h"
#include "support/shown_pictures.h"

using namespace lanmere;
using testing::heapText;
using testing::ScreenFixture;

// The emoji animations on screen: the shipped files, when an animation plays (loaded and a
// tenth of it showing), how much of an item shows, and texts with inline animations.
class TestAnimatedEmojiViews : public QObject
{
    Q_OBJECT
private slots:
    // First: the keys count the animations made in the process.
    void keysCountTheAnimationsOfTheProcess();
    void playsOnlyWhenLoadedAndShowing();
    void everyNamedFileIsAShapeAnimationThatLoads();
    void visibleFractionFollowsWindowClipsAndScrolls();
    void animationFreezesWhenScrolledAway();
    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // for each row. Renaming one without the other leaves the test without its rows.
    void animationKeepsDrawingWhenShownAgain_data();
    void animationKeepsDrawingWhenShownAgain();
    void singlePlayEndsAndLoopsWhenAsked();
    void missingFileShowsTheFallback();
    void onlyAnimationFilesReachThePlayer_data();
    void onlyAnimationFilesReachThePlayer();
    void textPieces_data();
    void textPieces();
    void oneLineEndsInAnEllipsis();
    void gallery();
};

namespace {

// The files of the table and the three the chat list's preview names.
QStringList namedFiles()
{
    // Duplicates are kept, so the 120 files expected further down are 117 table rows plus the
    // three names added here. A new row in the table means raising that number in both places
    // where it is compared.
    QStringList files;
    for (const AnimatedEmoji &row : EmojiAnimations::table())
        files.append(row.file);
    files << QStringLiteral("waving_hand.json") << QStringLiteral("grinning_face.json") << QStringLiteral("sad.json");
    return files;
}

// Forty looping animations down a list.
constexpr char kEmojiList[] = R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
ListView {
    model: 40
    delegate: VisibleLottie {
        required property int index
        objectName: "emoji" + index
        asset: "assets/emoji/lottie/fire.json"
        width: 40; height: 40
    }
}
)";

// The shown items of that name under `root`, left to right.
QList<QQuickItem *> shownNamed(const ScreenFixture &screen, QQuickItem *root, const QString &objectName)
{
    // The search also finds items that exist but are hidden. isVisible() is false as well when a
    // parent is hidden, so what is left is what the layout in use really shows.
    QList<QQuickItem *> found = screen.findAll(objectName, root);
    found.removeIf([](QQuickItem *item) { return !item->isVisible(); });
    // Only the x position in the scene counts, so the order is meaningful for items on one line,
    // not for wrapped text.
    std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->mapToScene(QPointF()).x() < b->mapToScene(QPointF()).x();
    });
    return found;
}

} // namespace

void TestAnimatedEmojiViews::keysCountTheAnimationsOfTheProcess()
{
    // The numbers 1 and 2 hold only while no other state object has been made in this process. A
    // slot that builds one and is declared before this one would shift both keys.
    VisibleLottieState first;
    VisibleLottieState second;
    QCOMPARE(first.visibilityKey(), QStringLiteral("visible_lottie_1"));
    QCOMPARE(second.visibilityKey(), QStringLiteral("visible_lottie_2"));
}

void TestAnimatedEmojiViews::playsOnlyWhenLoadedAndShowing()
{
    // Showing before it loaded: plays as soon as it loads.
    VisibleLottieState early;
    // The spy is attached before anything changes, so the single signal counted at the end belongs
    // to setLoaded(). Becoming visible without a loaded file must not announce a change of
    // playing.
    QSignalSpy earlyPlaying(&early, &VisibleLottieState::playingChanged);
    early.setVisibleFraction(1);
    QVERIFY(early.isVisible());
    QVERIFY(!early.isPlaying());
    early.setLoaded(true);
    QVERIFY(early.isPlaying());
    QCOMPARE(earlyPlaying.size(), 1);

    // Loaded while hidden: still until a tenth of it shows; stops again when it goes.
    VisibleLottieState late;
    late.setLoaded(true);
    QVERIFY(!late.isPlaying());
    late.setVisibleFraction(0.09);
    QVERIFY(!late.isVisible());
    QVERIFY(!late.isPlaying());
    // The limit itself counts as showing: 0.09 keeps the animation still, exactly 0.1 starts it.
    late.setVisibleFraction(0.1);
    QVERIFY(late.isPlaying());
    late.setVisibleFraction(0.5);
    QVERIFY(late.isPlaying());
    late.setVisibleFraction(0);
    QVERIFY(!late.isPlaying());

    late.setAsset(heapText("assets/emoji/lottie/fire.json"));
    // The asset is a path relative to the app's resources, and the source is that path behind
    // qrc:/app/.
    QCOMPARE(late.source(), QUrl(QStringLiteral("qrc:/app/assets/emoji/lottie/fire.json")));
    QVERIFY(late.hasSource());
    // Emptied, it has no source, and the player keeps its file rather than an empty source.
    late.setAsset(QString());
    // After emptying, source() still names the old file, so only hasSource() tells whether there
    // is something to show.
    QVERIFY(!late.hasSource());
    QCOMPARE(late.source(), QUrl(QStringLiteral("qrc:/app/assets/emoji/lottie/fire.json")));
}

void TestAnimatedEmojiViews::everyNamedFileIsAShapeAnimationThatLoads()
{
    const QStringList files = namedFiles();
    QCOMPARE(files.size(), 120);
    for (const QString &file : files) {
        // QFile wants the resource path as ":/app/", while the player's URL for the same file
        // begins with "qrc:/app/".
        QFile asset(QStringLiteral(":/app/") + EmojiAnimations::getPath(file));
        QVERIFY2(asset.open(QIODevice::ReadOnly), qPrintable(file));
        const QJsonObject document = QJsonDocument::fromJson(asset.readAll()).object();
        // In a Lottie file ip and op are the first and the end frame. Broken JSON gives an empty
        // object where both read as 0, and 0 > 0 fails, so this line also catches files that do
        // not parse.
        QVERIFY2(document.value(u"op").toDouble() > document.value(u"ip").toDouble(), qPrintable(file));
        // The assets array of a Lottie file holds images and precomposed layers. With it empty, a
        // file needs nothing beside itself to be drawn.
        QVERIFY2(document.value(u"assets").toArray().isEmpty(), qPrintable(file));
        const QJsonArray layers = document.value(u"layers").toArray();
        QVERIFY2(!layers.isEmpty(), qPrintable(file));
        // A layer without a type reads as 0 and fails like any other kind that is not a shape.
        for (const QJsonValue &layer : layers)
            QVERIFY2(layer.toObject().value(u"ty").toInt() == 4, qPrintable(file)); // shape layers only
    }

    // The player itself reads each of them.
    ScreenFixture screen(QSize(640, 540));
    QStringList assets;
    for (const QString &file : files)
        assets.append(EmojiAnimations::getPath(file));
    // The window is sized so that all the animations show at once. Twelve items of 48 pixels with
    // gaps of 4 take 620 of the 624 pixels, so 120 files make ten rows, which end at 8 + 516 = 524
    // of the 540 pixels of height. More files than that need a taller window, or the last row is
    // cut off.
    QVERIFY(screen.loadQml(R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Rectangle {
    property var assets
    color: Theme.pageBackground
    Flow {
        x: 8; y: 8; width: 624; spacing: 4
        Repeater {
            model: assets
            VisibleLottie { required property string modelData; asset: modelData; width: 48; height: 48 }
        }
    }
}
)", {{"assets", assets}}));
    const QList<QQuickItem *> players = screen.findAll(QStringLiteral("lottieAnimation"));
    // The count comes first because the loop below would pass without checking anything if no
    // player were found.
    QCOMPARE(players.size(), 120);
    for (QQuickItem *player : players)
        QTRY_COMPARE(player->property("status").toInt(), 2); // Ready
    screen.settle();
    screen.grab(QStringLiteral("animated_emoji_all"));
}

void TestAnimatedEmojiViews::visibleFractionFollowsWindowClipsAndScrolls()
{
    ScreenFixture screen(QSize(300, 300));
    QVERIFY(screen.loadQml(R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Item {
    Flickable {
        objectName: "list"
        width: 200; height: 200
        contentHeight: 1000
        Rectangle { objectName: "box"; y: 150; width: 100; height: 100 }
    }
    Item {
        x: 250; width: 40; height: 40; clip: true
        Rectangle { objectName: "halfClipped"; x: 20; width: 40; height: 40 }
    }
    Rectangle { objectName: "offWindow"; x: 280; y: 100; width: 40; height: 10 }
}
)"));
    QQuickItem *box = screen.find(QStringLiteral("box"));
    VisibilityTracker tracker;
    tracker.setTarget(box);
    // The Flickable does not set clip, and the box ends at 250, well inside the 300-pixel window.
    // The half is therefore due to the flickable's edge alone: a tracker that looked only at clip
    // and the window would report 1.0.
    QCOMPARE(tracker.visibleFraction(), 0.5); // half of it below the flickable's edge
    // Attached after the first measurement, so the starting 0.5 is not among the changes counted
    // below.
    QSignalSpy changes(&tracker, &VisibilityTracker::visibleFractionChanged);

    QQuickItem *list = screen.find(QStringLiteral("list"));
    // The box lies at 150 to 250 in the content, so scrolling by 100 puts it at 50 to 150 of the
    // 200-pixel view. At 240 only its last 10 of 100 pixels are left, and at 400 it is above the
    // view altogether. Each value is read straight after the scroll, with no waiting, so the
    // tracker has to follow at once.
    list->setProperty("contentY", 100);
    QCOMPARE(tracker.visibleFraction(), 1.0);
    list->setProperty("contentY", 240);
    QCOMPARE(tracker.visibleFraction(), 0.1);
    list->setProperty("contentY", 400);
    QCOMPARE(tracker.visibleFraction(), 0.0);
    list->setProperty("contentY", 100);
    box->setVisible(false);
    QCOMPARE(tracker.visibleFraction(), 0.0);
    // The five changes are 1.0, 0.1, 0.0, then 1.0 on scrolling back and 0.0 on hiding. The scroll
    // back counts although no line above compares its value.
    QCOMPARE(changes.size(), 5);

    // measure() works without a tracker or target. This item starts at 20 in a clip 40 wide, so 20
    // of its 40 pixels show; the next one starts at 280 in a window 300 wide and shows 20 of 40 as
    // well.
    QCOMPARE(VisibilityTracker::measure(screen.find(QStringLiteral("halfClipped"))), 0.5);
    QCOMPARE(VisibilityTracker::measure(screen.find(QStringLiteral("offWindow"))), 0.5);
    // Nothing in the item tree changes here, yet an item in a hidden window counts as not showing
    // at all.
    screen.window().hide();
    QCOMPARE(VisibilityTracker::measure(screen.find(QStringLiteral("halfClipped"))), 0.0);
}

void TestAnimatedEmojiViews::animationFreezesWhenScrolledAway()
{
    ScreenFixture screen(QSize(200, 200));
    QVERIFY(screen.loadQml(kEmojiList));
    QQuickItem *first = screen.find(QStringLiteral("emoji0"));
    QVERIFY(first);
    // Loading takes a moment, so the first start is waited for. The checks after each scroll are
    // not, since playing must change together with the scroll position.
    QTRY_VERIFY(first->property("playing").toBool());
    QQuickItem *list = screen.page();
    list->setProperty("contentY", 36); // 4 of its 40 pixels still show
    QVERIFY(first->property("playing").toBool());
    // One pixel further leaves 3 of 40, which is 0.075 and under the tenth.
    list->setProperty("contentY", 37);
    QVERIFY(!first->property("playing").toBool());
    list->setProperty("contentY", 0);
    QVERIFY(first->property("playing").toBool());
}

namespace {

// Enough different pictures that the animation has gone well past the two frames its player
// caches ahead.
constexpr int kMoving = 8;

} // namespace

void TestAnimatedEmojiViews::animationKeepsDrawingWhenShownAgain_data()
{
    QTest::addColumn<QString>("away"); // how it stops showing between two plays
    QTest::newRow("first show only") << QString();
    QTest::newRow("scrolled away and back") << QStringLiteral("scroll");
    QTest::newRow("hidden and shown") << QStringLiteral("hide");
}

// Every play keeps drawing new frames, also after the animation stopped on the way: the
// player's render thread must not be left holding frames the item has already passed.
void TestAnimatedEmojiViews::animationKeepsDrawingWhenShownAgain()
{
    QFETCH(QString, away);
    ScreenFixture screen(QSize(200, 200));
    // The tests that count drawn pictures switch motion on first; the ones that only read the
    // playing flag leave the setting alone.
    Motion::setEnabled(screen.engine, true);
    QVERIFY(screen.loadQml(kEmojiList));
    QQuickItem *first = screen.find(QStringLiteral("emoji0"));
    QVERIFY(first);
    QTRY_VERIFY(first->property("playing").toBool());
    QCOMPARE(testing::shownPictures(screen, first, kMoving), kMoving);
    // The first row has no way of going away, so it ends after the first play and shows whether
    // plain playing works before the other rows add stops.
    if (away.isEmpty())
        return;

    // Stopping and starting is done three times, with new pictures demanded after each, so a
    // player that gets stuck only after a later stop is caught too. Looking at the playing flag
    // would not be enough, because it can be true while the picture stands still.
    for (int round = 0; round < 3; ++round) {
        // Scrolling by 200 moves row 0 to -200 to -160, out of the 200-pixel view. The pointer to
        // it is used again after the scroll back, so the list must keep the delegate alive
        // meanwhile; a much longer scroll could make ListView drop it.
        if (away == u"scroll")
            screen.page()->setProperty("contentY", 200);
        else
            first->setVisible(false);
        QVERIFY(!first->property("playing").toBool());
        if (away == u"scroll")
            screen.page()->setProperty("contentY", 0);
        else
            first->setVisible(true);
        QVERIFY(first->property("playing").toBool());
        QCOMPARE(testing::shownPictures(screen, first, kMoving), kMoving);
    }
}

// A single play runs through once and ends; asked to loop, it starts again.
void TestAnimatedEmojiViews::singlePlayEndsAndLoopsWhenAsked()
{
    ScreenFixture screen(QSize(200, 200));
    Motion::setEnabled(screen.engine, true);
    QVERIFY(screen.loadQml(R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Item {
    VisibleLottie { objectName: "emoji"; asset: "assets/emoji/lottie/fire.json"; repeat: false; width: 40; height: 40 }
}
)"));
    QQuickItem *emoji = screen.find(QStringLiteral("emoji"));
    // value(0) gives null for an empty list instead of reading past its end, so a missing player
    // is reported by the check below.
    QObject *player = screen.findAll(QStringLiteral("lottieAnimation"), emoji).value(0);
    QVERIFY(player);
    // The player is known here only as a QObject, so the spy takes the signal by its text
    // signature. It is set up before the wait for playing so that an early end would be counted as
    // well.
    QSignalSpy ended(player, SIGNAL(finished()));
    QTRY_VERIFY(emoji->property("playing").toBool());
    QCOMPARE(testing::shownPictures(screen, emoji, kMoving), kMoving);
    // The animation runs in real time to its last frame, which can take longer than the default
    // wait of QTRY_VERIFY.
    QTRY_VERIFY_WITH_TIMEOUT(ended.size() == 1, 30000);

    // Turning repeat on after the end has to restart the player by itself, with no new asset or
    // visibility change. The finished count stays at 1 through the new pictures.
    emoji->setProperty("repeat", true);
    QCOMPARE(testing::shownPictures(screen, emoji, kMoving), kMoving);
    QCOMPARE(ended.size(), 1);
}

void TestAnimatedEmojiViews::missingFileShowsTheFallback()
{
    ScreenFixture screen;
    QVERIFY(screen.loadQml(R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Item {
    VisibleLottie { objectName: "missing"; asset: "assets/emoji/lottie/no_such.json"; width: 40; height: 40 }
}
)"));
    QQuickItem *missing = screen.find(QStringLiteral("missing"));
    QTRY_VERIFY(missing->property("failed").toBool());
    QVERIFY(!missing->property("playing").toBool());
    QQuickItem *fallback = screen.findAll(QStringLiteral("lottieFallback"), missing).value(0);
    QVERIFY(fallback && fallback->isVisible());
    QCOMPARE(fallback->property("text").toString(), QStringLiteral("🙂"));
    // The fallback face is sized to the item: 24 pixels are six tenths of its 40.
    QCOMPARE(fallback->property("font").value<QFont>().pixelSize(), 24);
}

void TestAnimatedEmojiViews::onlyAnimationFilesReachThePlayer_data()
{
    QTest::addColumn<QString>("asset");
    // Each row fails in its own way: no path, a resource outside the assets, an asset that is not
    // JSON, a .json name that is not a local path, a path that begins with assets/ but climbs out
    // of it, and a well-formed path with no file behind it. Checking the beginning or the ending
    // alone would let some of them through.
    QTest::newRow("emptied") << "";
    QTest::newRow("a page of the app") << "shared/widgets/VisibleLottie.qml";
    QTest::newRow("a picture") << "assets/logo.png";
    QTest::newRow("a web address") << "https://example.com/a.json";
    QTest::newRow("outside the assets") << "assets/../shared/widgets/VisibleLottie.qml";
    QTest::newRow("missing") << "assets/emoji/lottie/not_here.json";
}

// The player is given animation files only; what is not one shows the fallback and is logged
// once with its path, however often it comes.
void TestAnimatedEmojiViews::onlyAnimationFilesReachThePlayer()
{
    QFETCH(QString, asset);
    // Capturing starts before the page loads, so a message from loading the good file would be
    // counted too.
    testing::LogCapture log;
    ScreenFixture screen;
    QVERIFY(screen.loadQml(R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Item {
    VisibleLottie { objectName: "emoji"; asset: "assets/emoji/lottie/eyes.json"; width: 40; height: 40 }
}
)"));
    QQuickItem *emoji = screen.find(QStringLiteral("emoji"));
    // The good animation has to be ready first, so that each bad asset replaces one that works.
    QTRY_COMPARE(screen.findAll(QStringLiteral("lottieAnimation"), emoji).value(0)->property("status").toInt(), 2);
    // The second round brings the same bad asset again after a good one. It must fail again on
    // screen, but add no second log line.
    for (int round = 0; round < 2; ++round) {
        emoji->setProperty("asset", asset);
        screen.settle();
        QTRY_VERIFY(emoji->property("failed").toBool());
        QVERIFY(screen.findAll(QStringLiteral("lottieFallback"), emoji).value(0)->isVisible());
        emoji->setProperty("asset", QStringLiteral("assets/emoji/lottie/eyes.json"));
        screen.settle();
        QTRY_VERIFY(!emoji->property("failed").toBool());
    }
    log.stop();
    // A parse error in the log would mean that the player had been handed the file after all.
    QVERIFY2(log.lines().filter(QStringLiteral("parse error")).isEmpty(), qPrintable(log.lines().join(u'\n')));
    // An empty asset shows the fallback but counts as nothing to report, hence 0 lines. Every
    // other row gives 1 line over both rounds.
    QCOMPARE(log.lines().filter(QStringLiteral("lanmere.lottie")).size(), asset.isEmpty() ? 0 : 1);
    if (!asset.isEmpty())
        QVERIFY(log.lines().filter(QStringLiteral("lanmere.lottie")).first().contains(asset));
}

void TestAnimatedEmojiViews::textPieces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces"); // "text:<run>" or "animation:<file>"
    QTest::newRow("letters, joy, mark") << QStringLiteral("ab 😂!")
                                        << QStringList{"text:ab ", "animation:joy.json", "text:!"};
    QTest::newRow("heart stays text") << QStringLiteral("I ❤️ it")
                                      << QStringList{"text:I ", "emoji:❤", "text:\uFE0F it"};
    // With no letters around, each selector forms a text piece of its own, so two emoji give four
    // pieces.
    QTest::newRow("snowflake, v sign") << QStringLiteral("❄️✌️")
                                       << QStringList{"emoji:❄", "text:\uFE0F", "emoji:✌", "text:\uFE0F"};
    QTest::newRow("fire animates") << QStringLiteral("hot🔥") << QStringList{"text:hot", "animation:fire.json"};
    QTest::newRow("pizza as text") << QStringLiteral("🍕") << QStringList{"emoji:🍕"};
}

void TestAnimatedEmojiViews::textPieces()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    ScreenFixture screen;
    QVERIFY(screen.loadQml(R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Item {
    AnimatedEmojiText { objectName: "text"; emojiSize: 30 }
}
)"));
    QQuickItem *view = screen.find(QStringLiteral("text"));
    // The round trip through UTF-8 gives the view a string with its own buffer instead of the
    // static data behind the literal.
    view->setProperty("text", QString::fromUtf8(text.toUtf8()));
    screen.settle();
    // Without maxLines the text wraps in a flow; a limit gives "line", and an empty text gives
    // "plain", as the next test shows.
    QCOMPARE(view->property("layout").toString(), QStringLiteral("flow"));

    QQuickItem *flow = screen.find(QStringLiteral("emojiTextFlow"));
    QList<QQuickItem *> shown = flow->childItems();
    // Pieces are matched by position below, so a child that is not a piece would shift all that
    // follow it.
    shown.removeIf([](QQuickItem *piece) { return !piece->property("run").isValid(); }); // the repeater
    QCOMPARE(shown.size(), pieces.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        QQuickItem *piece = shown.at(i);
        const QVariantMap run = piece->property("run").toMap();
        const QString expected = pieces.at(i);
        if (expected.startsWith(u"animation:")) {
            // "animation:" has 10 characters, so mid(10) leaves the file name.
            QCOMPARE(run.value("asset").toString(), EmojiAnimations::getPath(expected.mid(10)));
            QQuickItem *player = screen.findAll(QStringLiteral("lottieAnimation"), piece).value(0);
            QVERIFY(player);
            QTRY_COMPARE(player->property("status").toInt(), 2);
            QCOMPARE(piece->width(), 30.0);
            QCOMPARE(piece->height(), 30.0);
            continue;
        }
        QQuickItem *label = screen.findAll(QStringLiteral("emojiTextRun"), piece).value(0);
        // section(':', 1) returns everything after the first colon, so a colon within the text
        // itself would survive.
        QCOMPARE(label->property("text").toString(), expected.section(u':', 1));
        const int size = label->property("font").value<QFont>().pixelSize();
        QCOMPARE(size, expected.startsWith(u"emoji:") ? 24 : 16); // 0.8 × the emoji size, or the style's
    }
}

void TestAnimatedEmojiViews::oneLineEndsInAnEllipsis()
{
    ScreenFixture screen;
    QVERIFY(screen.loadQml(R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Column {
    AnimatedEmojiText { objectName: "wide"; text: "ab 😂!"; emojiSize: 20; maxLines: 2 }
    AnimatedEmojiText { objectName: "narrow"; text: "a long line of words 😂 and more"; emojiSize: 20; maxLines: 2; width: 60 }
    AnimatedEmojiText { objectName: "cutAtEmoji"; text: "ab😂😂😂"; emojiSize: 20; maxLines: 1; width: 50 }
    AnimatedEmojiText { objectName: "empty"; text: ""; maxLines: 1 }
}
)"));
    screen.settle();
    QQuickItem *wide = screen.find(QStringLiteral("wide"));
    // A limit of two lines still gives the one-line layout.
    QCOMPARE(wide->property("layout").toString(), QStringLiteral("line"));
    QCOMPARE(shownNamed(screen, wide, QStringLiteral("emojiTextAnimation")).size(), 1);
    // The animation sits inline, centred on the line.
    QQuickItem *animation = shownNamed(screen, wide, QStringLiteral("emojiTextAnimation")).first();
    // The animation is 20 pixels high, so y = 10 is its middle, which has to fall on half the
    // height of the line.
    QCOMPARE(animation->mapToItem(wide, QPointF(0, 10)).y(), wide->height() / 2);

    QQuickItem *narrow = screen.find(QStringLiteral("narrow"));
    const QList<QQuickItem *> narrowRuns = shownNamed(screen, narrow, QStringLiteral("emojiTextRun"));
    // The first run already fills the 60 pixels and is cut there, so neither the animation nor the
    // words behind it may show.
    QCOMPARE(narrowRuns.size(), 1);
    QVERIFY(narrowRuns.first()->property("truncated").toBool());
    QVERIFY(narrowRuns.first()->width() <= 60);
    QVERIFY(shownNamed(screen, narrow, QStringLiteral("emojiTextAnimation")).isEmpty());

    // "ab" and one animation fit in 50 pixels; the next gives way to an ellipsis.
    QQuickItem *cut = screen.find(QStringLiteral("cutAtEmoji"));
    QCOMPARE(shownNamed(screen, cut, QStringLiteral("emojiTextAnimation")).size(), 1);
    QVERIFY(screen.findText(QStringLiteral("…")));

    QQuickItem *empty = screen.find(QStringLiteral("empty"));
    // An empty text takes the plain layout even though maxLines is set.
    QCOMPARE(empty->property("layout").toString(), QStringLiteral("plain"));
    QCOMPARE(screen.findAll(QStringLiteral("emojiTextPlain"), empty).value(0)->property("text").toString(), QString());
}

void TestAnimatedEmojiViews::gallery()
{
    ScreenFixture screen(QSize(520, 360));
    QVERIFY(screen.loadQml(R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Rectangle {
    color: Theme.pageBackground
    Column {
        x: 16; y: 16; spacing: 12; width: 488
        Flow {
            width: parent.width; spacing: 6
            VisibleLottie { asset: "assets/emoji/lottie/sparkling_heart.json"; width: 104; height: 104 }
            Repeater {
                model: ["joy", "heart_eyes", "thinking", "cat", "octopus", "fire", "heart", "rocket", "thumbs_up",
                        "clap", "v_sign", "rainbow", "coffee", "trophy", "party", "ghost"]
                VisibleLottie { required property string modelData; asset: "assets/emoji/lottie/" + modelData + ".json"
                                width: 48; height: 48 }
            }
        }
        AnimatedEmojiText { width: parent.width; emojiSize: 22
            text: "今天天气真好 😂 我们去吃火锅吧 🔥🔥 还有 ❤️ 和 🍕，走起！A long mixed line that has to wrap onto the next line 👍" }
        AnimatedEmojiText { width: 240; emojiSize: 20; maxLines: 1
            text: "One line only 😂 with a cut at the end of it 🎉" }
        AnimatedEmojiText { width: parent.width; emojiSize: 20; text: "" }
    }
}
)"));
    // Grabbing before a player is ready could leave its place empty in the picture. The search
    // covers the whole page, including animations inside the texts.
    for (QQuickItem *player : screen.findAll(QStringLiteral("lottieAnimation")))
        QTRY_COMPARE(player->property("status").toInt(), 2);
    screen.settle();
    const QImage light = screen.grab(QStringLiteral("animated_emoji_light"));
    screen.setDarkTheme(true);
    const QImage dark = screen.grab(QStringLiteral("animated_emoji_dark"));
    // The two pictures are compared only with each other, so this catches a theme change that does
    // nothing, not a change in layout.
    QVERIFY(light != dark);
}

QTEST_MAIN(TestAnimatedEmojiViews)
#include "tst_animated_emoji_views.moc"
