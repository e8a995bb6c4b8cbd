/*
 * Checks the moment detail page at two levels. The emoji editing and the heart curve are called as
 * plain functions with rows of inputs, while the other tests load the QML page and look up its
 * items and view model by object name. A page test builds its own DetailScreen, calls open()
 * first, then acts through clicks, properties or model calls and lets the screen settle before it
 * reads the result. The levels meet in the composer and the heart overlay, where values from the
 * rows, such as scale 0.5 at t 0.5, are seen again on the page.
 */
#include <QtTest>

#include "features/moments/moment_pages_screen.h"
#include "features/moments/pages/moments_page/moment_detail/emoji_edit.h"
#include "features/moments/pages/moments_page/moment_detail/heart_overlay_curve.h"
#include "features/moments/pages/moments_page/moment_detail/moment_detail_view_model.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// A family of four: man, woman, girl, boy joined by zero-width joiners (11 UTF-16 units).
const QString kFamily = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"
                                          "\xE2\x80\x8D\xF0\x9F\x91\xA6");

// Holds one loaded page for one test. The model pointer stays null until open() has found it, and
// the helpers look items up afresh at each call, so they need a loaded page too.
struct DetailScreen : MomentPagesScreen
{
    MomentDetailViewModel *model = nullptr;

    // Comments are switched off, so the page under test is the moment and its composer. False
    // means that the page or its view model was not found; callers wrap the call in QVERIFY, which
    // ends the test before a null model is used.
    bool open(bool isDesktop)
    {
        QQuickItem *page = loadPage("MomentDetailPage", {{QStringLiteral("moment"), QVariant::fromValue(sampleMoment(1))},
                                                         {QStringLiteral("showComments"), false},
                                                         {QStringLiteral("isDesktop"), isDesktop}});
        model = screen.find<MomentDetailViewModel>(QStringLiteral("momentDetailViewModel"));
        return page && model;
    }
    QQuickItem *field() const { return screen.find(QStringLiteral("momentCommentField")); }
    // Reads the height of the area around the panel, not of the panel itself, so a closed panel
    // can be measured as 0. The item is used as soon as it is found, so open() must have
    // succeeded.
    qreal panelHeight() const { return screen.find(QStringLiteral("momentEmojiPanelArea"))->height(); }
};

} // namespace

// QtTest runs the private slots as tests, and a slot ending in _data fills the rows for the slot
// of the same name. The page tests keep their screen in a local variable, so no page state passes
// from one to the next.
class TestMomentDetailPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void emojiCodesEditTheField_data();
    void emojiCodesEditTheField();
    void theHeartSpringsAndFades_data();
    void theHeartSpringsAndFades();
    void routedItHasItsBarAndDesktopNone_data();
    void routedItHasItsBarAndDesktopNone();
    void theEmojiToggleOpensThePanelAndTheFieldOrBodyCloseIt();
    void aPickGoesIntoTheFieldAsTheFieldStands();
    void theOverlayFollowsTheCurveAndPlaysOnce();
    void theCardLikesThroughTheFeed();
};

void TestMomentDetailPage::emojiCodesEditTheField_data()
{
    QTest::addColumn<QString>("text");
    // The three positions are UTF-16 offsets: start and end bound the selection, and base is the
    // end it was begun from. With a plain caret all three are equal, and -1 stands for a field
    // that has had no selection yet.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("cursor");
    // The caret stands at 2 + 11 = 13. One backspace must take all 11 units of the joined family,
    // because removing a single unit would leave a broken character; the caret lands at 2.
    QTest::newRow("backspace after a family") << "hi" + kFamily << 13 << 13 << 13 << "BACKSPACE" << "hi" << 2;
    QTest::newRow("backspace inside the text") << "ab" + kFamily + "cd" << 13 << 13 << 13 << "BACKSPACE" << "abcd" << 2;
    QTest::newRow("backspace at 0 with text after") << "abc" << 0 << 0 << 0 << "BACKSPACE" << "abc" << 0;
    QTest::newRow("backspace on an empty field") << "" << 0 << 0 << 0 << "BACKSPACE" << "" << 0;
    // Backspace works from base and ignores the selected range. With base 3 the character before
    // it is "c", so "abcd" becomes "abd" and the caret moves to 2.
    QTest::newRow("backspace keeps a selection, removes before its base") << "abcd" << 1 << 3 << 3 << "BACKSPACE" << "abd" << 2;
    // The same range with base 1 removes "a" instead, which shows that base alone decides what
    // goes.
    QTest::newRow("backspace from a backward selection's base") << "abcd" << 1 << 3 << 1 << "BACKSPACE" << "bcd" << 0;
    // The emoji takes two UTF-16 units, so appending it to three letters puts the caret at 5, not
    // 4.
    QTest::newRow("never selected: appended") << "abc" << -1 << -1 << -1 << "😀" << "abc😀" << 5;
    QTest::newRow("caret at 0 inserts there") << "abc" << 0 << 0 << 0 << "😀" << "😀abc" << 2;
    // Units 1 to 3 ("bc") give way to the two units of the emoji, so the caret ends at 1 + 2 = 3.
    QTest::newRow("a selection is replaced") << "abcd" << 1 << 3 << 1 << "😀" << "a😀d" << 3;
    // A custom emoji goes in as its whole code. The code is 36 units long (21 for the prefix, 15
    // for the address), so from offset 2 the caret ends at 38.
    QTest::newRow("custom emoji as plain text") << "ab" << 2 << 2 << 2 << "__custom_emoji_url__:https://x/y.png"
                                                << "ab__custom_emoji_url__:https://x/y.png" << 38;
    // Offsets 5 and 9 lie outside a two-letter text. Both are brought back to 2, so "x" is
    // appended and the caret is 3.
    QTest::newRow("a selection past the end is held to it") << "ab" << 5 << 9 << 5 << "x" << "abx" << 3;
}

void TestMomentDetailPage::emojiCodesEditTheField()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, base);
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QFETCH(int, cursor);
    // The braces fill the selection in the order start, end, base; swapping the last two would
    // still compile, as all are ints.
    const ComposerEdit edit = applyEmojiCode(text, {start, end, base}, code);
    QCOMPARE(edit.text, expected);
    QCOMPARE(edit.cursor, cursor);
}

void TestMomentDetailPage::theHeartSpringsAndFades_data()
{
    QTest::addColumn<qreal>("t");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<qreal>("opacity");
    QTest::newRow("start") << 0.0 << 0.0 << 1.0;
    QTest::newRow("half") << 0.5 << 0.5 << 1.0;
    // Scale still follows t here while opacity has begun to drop: full at 0.5, half at 0.9 and
    // gone at 1.0.
    QTest::newRow("fading") << 0.9 << 0.9 << 0.5;
    QTest::newRow("end") << 1.0 << 1.0 << 0.0;
    // The eased value runs past 1, so t can too. Scale may grow beyond full size but stops at 1.2,
    // and opacity stays at 0 rather than going negative.
    QTest::newRow("overshoot is capped") << 1.3 << 1.2 << 0.0;
    QTest::newRow("below zero") << -0.2 << 0.0 << 1.0;
}

void TestMomentDetailPage::theHeartSpringsAndFades()
{
    QFETCH(qreal, t);
    QFETCH(qreal, scale);
    QFETCH(qreal, opacity);
    // qFuzzyCompare works relative to the size of its operands and is of no use against 0. Adding
    // 1 to both sides keeps rows with an expected 0 meaningful: 1 + 0 is compared with 1.
    QVERIFY(qFuzzyCompare(1 + heart_overlay::scale(t), 1 + scale));
    QVERIFY(qFuzzyCompare(1 + heart_overlay::opacity(t), 1 + opacity));
    // The elastic ease-out starts at 0, ends at 1 and overshoots on the way.
    QCOMPARE(heart_overlay::eased(0), 0.0);
    QCOMPARE(heart_overlay::eased(1), 1.0);
    // Already at 0.15 the curve is above its end value, which is what makes the cap on scale
    // matter.
    QVERIFY(heart_overlay::eased(0.15) > 1.0);
}

void TestMomentDetailPage::routedItHasItsBarAndDesktopNone_data()
{
    QTest::addColumn<bool>("isDesktop");
    QTest::newRow("routed") << false;
    QTest::newRow("desktop") << true;
}

void TestMomentDetailPage::routedItHasItsBarAndDesktopNone()
{
    QFETCH(bool, isDesktop);
    DetailScreen s;
    QVERIFY(s.open(isDesktop));
    // The title and the back button belong to the routed form. On desktop both must be missing
    // while the content itself still shows.
    QCOMPARE(bool(s.screen.findText(QStringLiteral("动态详情"))), !isDesktop);
    QCOMPARE(s.shows(QStringLiteral("pageBack")), !isDesktop);
    QVERIFY(s.shows(QStringLiteral("momentDetailContent")));
    QCOMPARE(s.screen.find(QStringLiteral("momentCommentField"))->property("placeholderText").toString(),
             QStringLiteral("写评论..."));
    s.checkKeyboardReach(QStringLiteral("momentCommentField"),
                         {QStringLiteral("momentEmojiToggle"), QStringLiteral("momentCommentSend")});
    s.screen.movePointerAway();
    // The two rows save under different names, so the desktop pictures do not take the place of
    // the routed ones.
    s.screen.grabBothThemes(isDesktop ? QStringLiteral("moment_detail_desktop") : QStringLiteral("moment_detail_routed"));
}

// Goes through the whole cycle on one page: closed, opened by the toggle, closed by the field,
// opened again, closed by the body. Each step starts from the state the one before has left, so
// the order matters.
void TestMomentDetailPage::theEmojiToggleOpensThePanelAndTheFieldOrBodyCloseIt()
{
    DetailScreen s;
    QVERIFY(s.open(false));
    QCOMPARE(s.panelHeight(), 0.0);
    QCOMPARE(s.screen.find(QStringLiteral("momentEmojiToggleIcon"))->property("glyph").toString(),
             QStringLiteral("emoji_emotions"));
    // The field takes focus first, so that its loss after the toggle is a real change and not just
    // the starting state.
    QVERIFY(s.screen.clickItem(s.field()));
    QVERIFY(s.field()->hasActiveFocus());

    QVERIFY(s.screen.click(QStringLiteral("momentEmojiToggle")));
    s.screen.settle();
    QVERIFY(s.model->showEmojiPanel());
    QCOMPARE(s.panelHeight(), 260.0);
    QVERIFY(s.shows(QStringLiteral("momentEmojiPanel")));
    QVERIFY(!s.field()->hasActiveFocus());
    // The icon names what a press leads to: the keyboard while the panel is open, emoji while it
    // is closed.
    QCOMPARE(s.screen.find(QStringLiteral("momentEmojiToggleIcon"))->property("glyph").toString(), QStringLiteral("keyboard"));
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("moment_detail_emoji_panel"));

    QVERIFY(s.screen.clickItem(s.field()));
    s.screen.settle();
    QVERIFY(!s.model->showEmojiPanel());
    QCOMPARE(s.panelHeight(), 0.0);

    // A click on the body beside the card closes the panel and lets go of the field.
    QVERIFY(s.screen.click(QStringLiteral("momentEmojiToggle")));
    s.screen.settle();
    QVERIFY(s.model->showEmojiPanel());
    // A click on the field would close the panel, as shown above, so focus is given directly. The
    // body click then has focus to take away.
    s.field()->forceActiveFocus();
    QQuickItem *scroller = s.screen.find(QStringLiteral("momentDetailScroller"));
    // Aims 10 pixels in from the left edge and 10 up from the bottom of the scroller, then maps
    // that to window coordinates, which mouseClick expects. In a scroller 500 high the point is
    // (10, 490) before mapping.
    QTest::mouseClick(&s.screen.window(), Qt::LeftButton, {}, scroller->mapToScene({10, scroller->height() - 10}).toPoint());
    s.screen.settle();
    QVERIFY(!s.model->showEmojiPanel());
    QVERIFY(!s.field()->hasActiveFocus());
}

void TestMomentDetailPage::aPickGoesIntoTheFieldAsTheFieldStands()
{
    DetailScreen s;
    QVERIFY(s.open(true));
    QQuickItem *field = s.field();
    field->setProperty("text", QStringLiteral("abc"));
    // The bar owning insert() is reached by climbing three parents from the field, so this line
    // depends on how the composer's QML is nested.
    QQuickItem *bar = field->parentItem()->parentItem()->parentItem();
    // Never focused, the field reports its caret at 0: the pick still goes to the end.
    QMetaObject::invokeMethod(bar, "insert", Q_ARG(QString, QStringLiteral("😀")));
    QCOMPARE(field->property("text").toString(), QStringLiteral("abc😀"));
    QCOMPARE(field->property("cursorPosition").toInt(), 5);

    // Selects "abc" in "abc😀", giving start 0, end 3 and base 0. It differs from the first pick,
    // where the field had not been focused or selected.
    QMetaObject::invokeMethod(field, "select", Q_ARG(int, 0), Q_ARG(int, 3));
    QMetaObject::invokeMethod(bar, "insert", Q_ARG(QString, QStringLiteral("BACKSPACE")));
    // The selection was made forwards: its base is the start, before which nothing lies.
    QCOMPARE(field->property("text").toString(), QStringLiteral("abc😀"));
    // Selected again so that the replacement starts from a known range. Units 0 to 3 become "x",
    // which leaves "x😀" with the caret at 1.
    QMetaObject::invokeMethod(field, "select", Q_ARG(int, 0), Q_ARG(int, 3));
    QMetaObject::invokeMethod(bar, "insert", Q_ARG(QString, QStringLiteral("x")));
    QCOMPARE(field->property("text").toString(), QStringLiteral("x😀"));
    QCOMPARE(field->property("cursorPosition").toInt(), 1);
}

void TestMomentDetailPage::theOverlayFollowsTheCurveAndPlaysOnce()
{
    DetailScreen s;
    QVERIFY(s.open(true));
    QQuickItem *overlay = s.screen.find(QStringLiteral("momentHeartOverlay"));
    QQuickItem *heart = s.screen.find(QStringLiteral("momentHeartLottie"));
    // The overlay exists in the page before any heart is shown, so it must be hidden and also
    // disabled in order not to catch input meant for the card.
    QVERIFY(!overlay->isVisible());
    QVERIFY(!overlay->isEnabled());
    QCOMPARE(heart->width(), 120.0);
    // Setting t by hand moves the heart to one point of the curve without playing it, so the
    // checks do not depend on timing.
    overlay->setProperty("t", 0.5);
    QCOMPARE(heart->scale(), 0.5);
    QCOMPARE(heart->opacity(), 1.0);
    overlay->setProperty("t", 1.0);
    QCOMPARE(heart->scale(), 1.0);
    QCOMPARE(heart->opacity(), 0.0);
    // With motion off the play is over at once, and the overlay goes.
    s.model->showHeart();
    s.screen.settle();
    QVERIFY(!s.model->heartShown());
    QVERIFY(!overlay->isVisible());
}

void TestMomentDetailPage::theCardLikesThroughTheFeed()
{
    DetailScreen s;
    // Routes are set before anything is requested, and the feed is loaded before the page opens,
    // so the like acts on a moment the feed already holds.
    s.screen.backend.setRoute("GET", kListPath, feedReply({momentJson(1, 2)}));
    s.screen.backend.setRoute("POST", RestFixture::api(QStringLiteral("/moment/m1/like")), FakeReply::envelope(0, "ok"));
    finished(s.moments()->loadMoments());
    s.screen.settle();
    QVERIFY(s.open(true));
    QVERIFY(s.screen.click(QStringLiteral("momentStatLike")));
    s.screen.settle();
    // Exactly one request must go out for one click; a second would show that the like was sent
    // twice.
    QCOMPARE(s.screen.backend.requestCount(RestFixture::api(QStringLiteral("/moment/m1/like"))), 1);
    QVERIFY(s.model->moment().isLiked);
    QCOMPARE(s.model->moment().likeCount, 3);
    // The flag and the text the card shows are checked besides the moment itself, so a model that
    // updated its data but not its display would fail here.
    QVERIFY(s.model->liked());
    QCOMPARE(s.model->likeText(), QStringLiteral("3"));
}

// The moc include after this is needed because the Q_OBJECT class is declared in a .cpp file;
// without it the class would lack its meta-object code.
QTEST_MAIN(TestMomentDetailPage)
#include "tst_moment_detail_page.moc"
