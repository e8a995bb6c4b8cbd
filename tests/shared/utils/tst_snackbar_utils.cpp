/*
 * Posts messages through the object behind appSnackBarProvider and checks both sides of the
 * result: the entries in state() and the items that SnackBarLayer draws for them. Most tests load
 * a page holding such a layer, post, call settle() and then look up the drawn bar by its number.
 * Time comes from a manual clock, so a bar's stay and its exit can be stepped to 1 ms before a
 * change and then onto it. A page with the layer has to be loaded before posting, because without
 * one a post leaves the state empty.
 */
#include <QtTest>

#include "shared/utils/snackbar_utils.h"
#include "support/heap_text.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

// QTest::addColumn needs a metatype for this type. The macro has to stand at global scope, outside
// any namespace, hence the full name.
Q_DECLARE_METATYPE(lanmere::PlainSnackBar)

namespace {

// A screen under the root feedback-bar host, as in the root view.
const QByteArray kRoot = R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Rectangle {
    color: Theme.pageBackground
    AppText { x: 24; y: 24; text: "页面内容"; font: Theme.titleLarge.font }
    SnackBarLayer { anchors.fill: parent }
}
)";

// Builds the bar that a test hands to showPlain; the text is left for the test to fill in. A
// radius of -1 means none was asked for, and the row that relies on it expects 8.
PlainSnackBar callersBar(QColor colour, SnackBarForm form = SnackBarForm::floating, double radius = -1)
{
    PlainSnackBar bar;
    bar.colour = colour;
    bar.form = form;
    bar.radius = radius;
    return bar;
}

// An item that exists but is hidden or fully transparent counts as not shown and gives null.
// Numbers start at 1 in a new fixture and go up with each post.
QQuickItem *shownBar(const ScreenFixture &screen, int id)
{
    QQuickItem *bar = screen.find(QStringLiteral("snackBar") + QString::number(id));
    return bar && bar->isVisible() && bar->opacity() > 0 ? bar : nullptr;
}

} // namespace

// The test slots build their own fixtures in their bodies, so numbering, clock and state start
// afresh for each test and for each data row.
class TestSnackBarUtils : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void withoutHostNothingIsShown();
    void eachTypeHasItsColourAndIcon_data();
    void eachTypeHasItsColourAndIcon();
    void aNewBarSendsTheShownOneAwayAtOnce();
    void longMessageWrapsInsideTheBar();
    void plainFormsLookAsAsked_data();
    void plainFormsLookAsAsked();
    void plainAndTypedBarsEachStayForTheirOwnTime();
    void barOutlivesThePageThatShowedIt();
};

void TestSnackBarUtils::withoutHostNothingIsShown()
{
    // The container is built on the clock, so the clock is declared first and destroyed last.
    ManualScheduler clock;
    ProviderContainer container(clock);
    auto bars = container.read(appSnackBarProvider);
    bars->error(heapText("发送失败"));
    bars->plain(heapText("已复制"), AppSnackBar::kCopiedShownFor);
    bars->plainFailure(heapText("保存失败："), heapText("网络错误"));
    QVERIFY(bars->state().isEmpty());
    // No pending timer means that the calls were dropped, not put aside for a host that may come
    // later.
    QCOMPARE(clock.pendingCount(), 0);

    // A host that went away takes its bars with it; a later call shows nothing.
    ScreenFixture screen;
    QVERIFY(screen.loadQml(kRoot));
    auto screenBars = screen.container.read(appSnackBarProvider);
    screenBars->success(heapText("已收藏"));
    QCOMPARE(screenBars->state().size(), 1);
    // The object read before the swap is used again after it, so one and the same object must
    // first drop its entry and then refuse a new one.
    QVERIFY(screen.loadQml("import QtQuick\nItem {}\n"));
    QVERIFY(screenBars->state().isEmpty());
    screenBars->warning(heapText("再试一次"));
    QVERIFY(screenBars->state().isEmpty());
}

void TestSnackBarUtils::eachTypeHasItsColourAndIcon_data()
{
    // The enum travels as an int, which needs no metatype of its own, and the test casts it back.
    QTest::addColumn<int>("type");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<QString>("name");
    // The colours are QRgb values in ARGB order: 0xFF2196F3 is opaque with red 0x21, green 0x96
    // and blue 0xF3.
    QTest::newRow("info") << int(SnackBarType::info) << QColor(0xFF2196F3) << "info_outline" << "snackbar_info";
    QTest::newRow("success") << int(SnackBarType::success) << QColor(0xFF4CAF50) << "check_circle_outline"
                             << "snackbar_success";
    QTest::newRow("warning") << int(SnackBarType::warning) << QColor(0xFFFFA726) << "warning_outline"
                             << "snackbar_warning";
    QTest::newRow("error") << int(SnackBarType::error) << QColor(0xFFE53935) << "error_outline" << "snackbar_error";
}

void TestSnackBarUtils::eachTypeHasItsColourAndIcon()
{
    QFETCH(int, type);
    QFETCH(QColor, colour);
    QFETCH(QString, glyph);
    QFETCH(QString, name);
    ScreenFixture screen(QSize(640, 400));
    QVERIFY(screen.loadQml(kRoot));
    auto bars = screen.container.read(appSnackBarProvider);
    const QString message = heapText("位置发送失败，请稍后重试");
    // Info goes through show() with its type, while the other three rows also test that their
    // short call picks the right type.
    if (SnackBarType(type) == SnackBarType::info)
        bars->show(message, SnackBarType::info);
    else if (SnackBarType(type) == SnackBarType::success)
        bars->success(message);
    else if (SnackBarType(type) == SnackBarType::warning)
        bars->warning(message);
    else
        bars->error(message);
    screen.settle();

    QQuickItem *bar = shownBar(screen, 1);
    QVERIFY(bar);
    QCOMPARE(bar->property("color").value<QColor>(), colour);
    QCOMPARE(bar->property("radius").toReal(), 8.0);
    QCOMPARE(bar->x(), 16.0);
    // A floating bar keeps 16 from the left, right and bottom edges: on a page 640 wide and 400
    // high it is 608 wide and ends at y 384.
    QCOMPARE(bar->y() + bar->height(), screen.page()->height() - 16);
    QCOMPARE(bar->width(), screen.page()->width() - 32);
    QQuickItem *icon = nullptr;
    // The icon is found by the glyph it shows, so a wrong glyph for the type leaves icon null and
    // fails the check below.
    for (QQuickItem *child : bar->childItems().first()->childItems()) {
        if (child->property("glyph").toString() == glyph)
            icon = child;
    }
    QVERIFY(icon);
    QCOMPARE(icon->width(), 20.0);
    QQuickItem *text = screen.findText(message);
    QVERIFY(text);
    QCOMPARE(text->property("color").value<QColor>(), QColor(Qt::white));
    // The gap from the icon's right edge to the text. The two x values can be subtracted only
    // while both items sit in the same parent.
    QCOMPARE(text->x() - (icon->x() + icon->width()), 12.0);
    screen.grab(name + QStringLiteral("_light"));
    screen.setDarkTheme(true);
    screen.grab(name + QStringLiteral("_dark"));
}

void TestSnackBarUtils::aNewBarSendsTheShownOneAwayAtOnce()
{
    ScreenFixture screen;
    QVERIFY(screen.loadQml(kRoot));
    auto bars = screen.container.read(appSnackBarProvider);
    // Turns the state into one string per entry, in list order, so a single comparison covers
    // order, texts and leaving marks. It reads the live state at each call.
    const auto shown = [&] {
        QStringList messages;
        for (const SnackBarEntry &bar : bars->state())
            messages.append(bar.message + (bar.leaving ? QStringLiteral(" (leaving)") : QString()));
        return messages;
    };
    bars->error(heapText("第一条"));
    // Puts the two posts at different times, so their timers do not fall due together.
    screen.clock.advance(500ms);
    bars->success(heapText("第二条"));
    screen.settle();

    // The second shows at once over the first, which plays its exit.
    QCOMPARE(shown(), (QStringList{heapText("第一条 (leaving)"), heapText("第二条")}));
    QVERIFY(shownBar(screen, 2));
    screen.clock.advance(AppSnackBar::kExitDuration);
    screen.settle();
    QCOMPARE(shown(), QStringList{heapText("第二条")});
    // Uses find() and not shownBar(), because the old item must be gone altogether and not merely
    // hidden.
    QVERIFY(!screen.find(QStringLiteral("snackBar1")));

    // Three quick results: the last shows at once, with its full 2 s.
    bars->warning(heapText("第三条"));
    // The third bar is replaced before the page could settle, yet it goes through the leaving
    // stage like the second and stays listed until its exit ends.
    bars->plain(heapText("第四条"), AppSnackBar::kShortShownFor);
    screen.settle();
    QCOMPARE(shown(), (QStringList{heapText("第二条 (leaving)"), heapText("第三条 (leaving)"), heapText("第四条")}));
    screen.clock.advance(AppSnackBar::kExitDuration);
    QCOMPARE(shown(), QStringList{heapText("第四条")});
    // The stay counts from the post, not from the end of the older bars' exits. One kExitDuration
    // of the 2 s is already spent, so this stops 1 ms before the rest has run out.
    screen.clock.advance(AppSnackBar::kShortShownFor - AppSnackBar::kExitDuration - 1ms);
    QCOMPARE(shown(), QStringList{heapText("第四条")});
    screen.clock.advance(1ms);
    QCOMPARE(shown(), QStringList{heapText("第四条 (leaving)")});
    screen.clock.advance(AppSnackBar::kExitDuration);
    screen.settle();
    QVERIFY(bars->state().isEmpty());
    // The timers of the bars sent away early fire into nothing.
    screen.clock.advance(5s);
    QVERIFY(bars->state().isEmpty());

    // With the host gone, the bars go too.
    bars->error(heapText("第五条"));
    QVERIFY(screen.loadQml("import QtQuick\nItem {}\n"));
    QVERIFY(bars->state().isEmpty());
    // Longer than any stay used here, so a timer left over from the fifth bar would have fired by
    // now; it must not bring an entry back.
    screen.clock.advance(10s);
    QVERIFY(bars->state().isEmpty());
}

void TestSnackBarUtils::longMessageWrapsInsideTheBar()
{
    ScreenFixture screen(QSize(480, 400));
    QVERIFY(screen.loadQml(kRoot));
    auto bars = screen.container.read(appSnackBarProvider);
    // The sentences can wrap at ordinary places, but the address ends in 120 letters without a
    // break. On a page 480 wide the bar is 448 wide, so one line could hold them only at under 4
    // px a letter: the text has to break inside a word.
    const QString message = heapText("消息发送失败：网络连接不稳定，请检查网络设置后重试。").repeated(4)
                            + QStringLiteral("https://example.com/") + QString(120, u'a');
    bars->warning(message);
    screen.settle();
    QQuickItem *bar = shownBar(screen, 1);
    QQuickItem *text = screen.findText(message);
    QVERIFY(bar && text);
    QVERIFY(text->property("lineCount").toInt() > 2);
    // When a word will not break, contentWidth grows past the item's own width, which the line
    // count alone would not show.
    QVERIFY(text->property("contentWidth").toReal() <= text->width());
    // Mapped into the bar's coordinates, so the items nested between the text and the bar do not
    // matter.
    const QRectF inBar = text->mapRectToItem(bar, QRectF(0, 0, text->width(), text->height()));
    QVERIFY(QRectF(0, 0, bar->width(), bar->height()).contains(inBar));
    screen.grab(QStringLiteral("snackbar_long"));

    // An empty message still shows a bar of one line's height.
    bars->show(QString(), SnackBarType::info);
    // Lets the long bar finish its exit, so the picture holds the empty bar alone.
    screen.clock.advance(AppSnackBar::kExitDuration);
    screen.settle();
    QVERIFY(shownBar(screen, 2));
    QVERIFY(shownBar(screen, 2)->height() >= 40);
    screen.grab(QStringLiteral("snackbar_empty"));
}

void TestSnackBarUtils::plainFormsLookAsAsked_data()
{
    QTest::addColumn<int>("form"); // 0 plain, 1 failure, 2 success, 3 the caller's bar
    QTest::addColumn<PlainSnackBar>("callers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<qreal>("radius");
    QTest::addColumn<bool>("atEdge");
    QTest::addColumn<QString>("name");

    // Fills the column in the rows that do not call showPlain, since a row needs a value for each
    // column.
    const PlainSnackBar none;
    // A default QColor is invalid, which is how a caller leaves the colour open: the two rows that
    // pass it expect the same 0xFF0D0D0D as the plain row.
    const QColor theme;
    QTest::newRow("theme's bar") << 0 << none << "已转发" << QColor(0xFF0D0D0D) << 8.0 << false
                                 << "snackbar_plain";
    QTest::newRow("failure") << 1 << none << "保存失败：网络不可用" << QColor(0xFFE53935) << 8.0 << false
                             << "snackbar_plain_failure";
    // This green is not the typed success colour (0xFF4FAE4E here, 0xFF4CAF50 there), whereas
    // failure shares its red with the typed error.
    QTest::newRow("success") << 2 << none << "已保存到相册" << QColor(0xFF4FAE4E) << 8.0 << false
                             << "snackbar_plain_success";
    QTest::newRow("caller's colour")
        << 3 << callersBar(QColor(0xFF7E57C2)) << "已置顶" << QColor(0xFF7E57C2) << 8.0 << false
        << "snackbar_plain_colour";
    QTest::newRow("caller's radius") << 3 << callersBar(theme, SnackBarForm::floating, 10) << "已置顶" << QColor(0xFF0D0D0D) << 10.0
                                     << false << "snackbar_plain_radius10";
    // At the bottom edge the bar has square corners and no margin, so the radius of 10 asked for
    // here must have no effect.
    QTest::newRow("bottom edge") << 3 << callersBar(theme, SnackBarForm::bottomEdge, 10)
                                 << "加载群成员失败" << QColor(0xFF0D0D0D) << 0.0 << true << "snackbar_plain_edge";
}

void TestSnackBarUtils::plainFormsLookAsAsked()
{
    QFETCH(int, form);
    QFETCH(PlainSnackBar, callers);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    QFETCH(qreal, radius);
    QFETCH(bool, atEdge);
    QFETCH(QString, name);
    ScreenFixture screen(QSize(640, 400));
    QVERIFY(screen.loadQml(kRoot));
    auto bars = screen.container.read(appSnackBarProvider);
    if (form == 0) {
        bars->plain(text);
    } else if (form == 1) {
        // Splits just after the full-width colon: in "保存失败：网络不可用" it is at index 4, so cut is 5.
        // The two halves must be shown joined again, as the label is looked up by the whole text.
        const qsizetype cut = text.indexOf(u'：') + 1;
        bars->plainFailure(text.left(cut), text.mid(cut));
    } else if (form == 2) {
        bars->plainSuccess(text);
    } else {
        // QFETCH made a local copy, so filling in the text leaves the table's row as it was.
        callers.text = text;
        bars->showPlain(callers);
    }
    screen.settle();

    // One set of expected values serves both passes: a plain bar keeps its colours when the theme
    // changes while it is shown.
    for (const bool dark : {false, true}) {
        screen.setDarkTheme(dark);
        screen.settle();
        QQuickItem *bar = shownBar(screen, 1);
        QVERIFY(bar);
        QCOMPARE(bar->property("color").value<QColor>(), colour);
        QCOMPARE(bar->property("radius").toReal(), radius);
        // The same margin gives the left edge, the width and the lower edge: 16 makes the bar 608
        // wide on a page of 640, and 0 makes it fill the width.
        const qreal margin = atEdge ? 0 : 16;
        QCOMPARE(bar->x(), margin);
        QCOMPARE(bar->width(), screen.page()->width() - 2 * margin);
        QCOMPARE(bar->y() + bar->height(), screen.page()->height() - margin);
        QQuickItem *label = screen.findText(text);
        QVERIFY(label);
        QCOMPARE(label->property("color").value<QColor>(), QColor(Qt::white));
        QCOMPARE(label->property("font").value<QFont>().pixelSize(), 16);
        // A plain bar has its text only: no icon takes room before it.
        QCOMPARE(label->mapToItem(bar, QPointF(0, 0)).x(), 16.0);
        screen.grab(name + (dark ? QStringLiteral("_dark") : QStringLiteral("_light")));
    }
}

void TestSnackBarUtils::plainAndTypedBarsEachStayForTheirOwnTime()
{
    using namespace std::chrono;
    ScreenFixture screen;
    QVERIFY(screen.loadQml(kRoot));
    auto bars = screen.container.read(appSnackBarProvider);

    // The expected times are written out instead of being taken from AppSnackBar's constants, so
    // changing a constant or a default shows up here.
    struct Turn
    {
        const char *text;
        milliseconds shownFor; // 0: the call's default
        milliseconds expected;
        bool plain;
    };
    // The two zero rows pin the defaults, 4 s for a plain bar and 2 s for a typed one.
    const Turn turns[] = {
        {"默认", 0ms, 4s, true},
        {"短的", AppSnackBar::kShortShownFor, 2s, true},
        {"有类型的", 0ms, 2s, false},
        {"已复制", AppSnackBar::kCopiedShownFor, 1s, true},
        {"三秒", 3s, 3s, true},
    };
    int id = 1;
    for (const Turn &turn : turns) {
        const QString text = QString::fromUtf8(turn.text);
        if (!turn.plain)
            bars->warning(text);
        else if (turn.shownFor == 0ms)
            bars->plain(text);
        else
            bars->plain(text, turn.shownFor);
        screen.settle();
        QCOMPARE(bars->state().size(), 1);
        // A copy of the entry, which the later clock steps cannot change. The size check before it
        // keeps constFirst() off an empty list.
        const SnackBarEntry bar = bars->state().constFirst();
        QCOMPARE(bar.message, text);
        QCOMPARE(bar.plain, turn.plain);
        QVERIFY(shownBar(screen, id));
        screen.clock.advance(turn.expected - 1ms);
        QVERIFY2(!bars->state().constFirst().leaving, turn.text);
        screen.clock.advance(1ms);
        // At the very moment its time is up the bar must still be listed, now as leaving; it goes
        // only after the exit.
        QVERIFY2(bars->state().constFirst().leaving, turn.text);
        screen.clock.advance(AppSnackBar::kExitDuration);
        QVERIFY(bars->state().isEmpty());
        // The turns share one fixture, so the numbers go on counting although the state is empty
        // between turns.
        ++id;
    }
}

// The layer is a sibling of the page, not part of it, so unloading the page right after the post
// must not end the message.
void TestSnackBarUtils::barOutlivesThePageThatShowedIt()
{
    ScreenFixture screen;
    QVERIFY(screen.loadQml(R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Item {
    Loader {
        objectName: "pageLoader"
        anchors.fill: parent
        sourceComponent: Rectangle { objectName: "shownPage"; color: Theme.pageBackground }
    }
    SnackBarLayer { anchors.fill: parent }
}
)"));
    auto bars = screen.container.read(appSnackBarProvider);
    QVERIFY(screen.find(QStringLiteral("shownPage")));
    bars->plain(heapText("已删除"));
    // An inactive Loader releases the page it made; the null item checked after settling proves
    // that the page is gone before the bar's stay is measured.
    screen.find(QStringLiteral("pageLoader"))->setProperty("active", false);
    screen.settle();
    QVERIFY(!screen.find(QStringLiteral("pageLoader"))->property("item").value<QObject *>());
    screen.clock.advance(AppSnackBar::kPlainShownFor - std::chrono::milliseconds(1));
    screen.settle();
    QVERIFY(shownBar(screen, 1));
    QVERIFY(screen.findText(heapText("已删除")));
    // One advance covers the last millisecond of the stay and the whole exit, so both stages have
    // to complete in order within it.
    screen.clock.advance(std::chrono::milliseconds(1) + AppSnackBar::kExitDuration);
    screen.settle();
    QVERIFY(bars->state().isEmpty());
}

// QML pages need a GUI application, which this main creates. The .moc include is needed because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestSnackBarUtils)
#include "tst_snackbar_utils.moc"
