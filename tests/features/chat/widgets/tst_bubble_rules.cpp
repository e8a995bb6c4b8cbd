/*
 * Table-driven tests compare the bubble helpers, called as plain functions and value types, with
 * literal expected results. Most tests come as a pair: the _data slot fills a table and Qt Test
 * then runs the slot of the matching name once per row, with the row's values fetched by column
 * name. Where a helper also returns a QVariant map or list, the typed result and that copy are
 * checked against each other or against the same expectation. No window or scene is created, so a
 * failure points at a rule and not at the drawing.
 */
#include <QtTest>

#include "features/chat/widgets/message_bubble/bubble_actions.h"
#include "features/chat/widgets/message_bubble/bubble_body.h"
#include "features/chat/widgets/message_bubble/bubble_emoji.h"
#include "features/chat/widgets/message_bubble/bubble_geometry.h"
#include "features/chat/widgets/message_bubble/bubble_palette.h"
#include "features/chat/widgets/message_bubble/bubble_text.h"
#include "features/chat/widgets/message_bubble/reaction_chips.h"
#include "features/chat/widgets/message_bubble/sender_color.h"
#include "features/chat/widgets/message_bubble/status_icon.h"
#include "support/heap_text.h"

using namespace lanmere;
using namespace Qt::StringLiterals;
using testing::heapText;

// The decisions a message bubble draws from: colours, corners, the time's room, emoji-only
// texts, text runs with links and inline animations, reaction chips, status marks, sender
// colours and the kind of bubble.
class TestBubbleRules : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds these slots through the meta-object and pairs them by name: renaming one half
    // of a pair without the other would leave the test running without its table, and QFETCH would
    // then fail.
    void paletteFollowsLuminance_data();
    void paletteFollowsLuminance();
    void luminanceOfExactlyHalfIsDark();
    void radii_data();
    void radii();
    void timeReserveAndSpacing_data();
    void timeReserveAndSpacing();
    void columnWidthNeverExceedsTheList_data();
    void columnWidthNeverExceedsTheList();
    void pureEmoji_data();
    void pureEmoji();
    void animatedPreTest_data();
    void animatedPreTest();
    void textRuns_data();
    void textRuns();
    void animatedLinesWrapInPieces_data();
    void animatedLinesWrapInPieces();
    void linkMarkupEscapesEverything_data();
    void linkMarkupEscapesEverything();
    void reactionChips_data();
    void reactionChips();
    void statusIcons_data();
    void statusIcons();
    void senderColorsAreFixed_data();
    void senderColorsAreFixed();
    void bodyByKind_data();
    void bodyByKind();
    void senderProfileRouteKeepsOutsideValuesInTheirPlace_data();
    void senderProfileRouteKeepsOutsideValuesInTheirPlace();
};

namespace {

// Alpha 153 of 255 is 0.6, white at 60 percent.
const QColor white60(255, 255, 255, 153);

// "A:<emoji>" for an animated run, "L:" a link, "P:" plain text.
QStringList describe(const BubbleText &text)
{
    // An animated run with an unexpected asset path adds an extra entry, so the list comparison in
    // textRuns fails and prints the offending path without needing a check of its own.
    QStringList out;
    for (const BubbleText::Run &run : text.runs()) {
        const char *tag = run.kind == BubbleText::Kind::animated ? "A:" : (run.kind == BubbleText::Kind::link ? "L:" : "P:");
        out.append(QLatin1String(tag) + run.text);
        if (run.kind == BubbleText::Kind::animated && !run.asset.startsWith(QLatin1String("assets/emoji/lottie/")))
            out.append(QStringLiteral("bad asset ") + run.asset);
    }
    return out;
}

// The same text serves as id and name, so the names a chip lists can be compared directly with the
// users passed in here.
MessageReaction reaction(const char *emoji, const char *user)
{
    MessageReaction r;
    r.emoji = heapText(emoji);
    r.userId = heapText(user);
    r.userName = heapText(user);
    return r;
}

} // namespace

// Text turns black on a light bubble and white on a dark one. The meta colour on a light bubble
// also depends on the side, 5D9B5D for own and 888888 for other messages, while both sides share
// white60 on a dark bubble.
void TestBubbleRules::paletteFollowsLuminance_data()
{
    QTest::addColumn<QColor>("bubble");
    QTest::addColumn<bool>("outgoing");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("meta");
    QTest::newRow("white, own") << QColor(Qt::white) << true << QColor(Qt::black) << QColor(0xFF5D9B5Du);
    QTest::newRow("white, other") << QColor(Qt::white) << false << QColor(Qt::black) << QColor(0xFF888888u);
    QTest::newRow("accent, own") << QColor(0xFF6366F1u) << true << QColor(Qt::white) << white60;
    QTest::newRow("black, other") << QColor(Qt::black) << false << QColor(Qt::white) << white60;
    // The grey step where WCAG's curve crosses one half; a plain average of the channels
    // (0x80) or an uncorrected mix would put the line elsewhere.
    QTest::newRow("grey BB is dark") << QColor(0xFFBBBBBBu) << false << QColor(Qt::white) << white60;
    // Worked through the curve: BC is 188/255 = 0.737, and ((0.737 + 0.055) / 1.055)^2.4 gives
    // about 0.503, just light. BB is 187/255 = 0.733 and gives about 0.497, just dark.
    QTest::newRow("grey BC is light") << QColor(0xFFBCBCBCu) << false << QColor(Qt::black) << QColor(0xFF888888u);
    // The 8-bit colours nearest one half on either side: green weighs most.
    QTest::newRow("just above half") << QColor(0xFF5ACBDBu) << true << QColor(Qt::black) << QColor(0xFF5D9B5Du);
    QTest::newRow("just below half") << QColor(0xFF5AD373u) << true << QColor(Qt::white) << white60;
    // A pure channel has its WCAG weight as luminance: 0.7152 for green lies above one half,
    // 0.2126 for red below it.
    QTest::newRow("pure green is light") << QColor(0xFF00FF00u) << false << QColor(Qt::black) << QColor(0xFF888888u);
    QTest::newRow("pure red is dark") << QColor(0xFFFF0000u) << false << QColor(Qt::white) << white60;
}

void TestBubbleRules::paletteFollowsLuminance()
{
    QFETCH(QColor, bubble);
    QFETCH(bool, outgoing);
    // A colour that no row uses fills the slot of the side not under test. If forMessage picked
    // the wrong one of its two colours, the palette.bubble comparison would fail at once.
    const QColor other(0xFF123456u);
    const BubblePalette palette = BubblePalette::forMessage(outgoing ? bubble : other, outgoing ? other : bubble, outgoing);
    QCOMPARE(palette.bubble, bubble);
    // QTEST fetches the expected column itself, which is why text and meta have no QFETCH above.
    // The string must match the name given to addColumn.
    QTEST(palette.text, "text");
    QTEST(palette.meta, "meta");
    QCOMPARE(palette.light, palette.text == QColor(Qt::black));
}

void TestBubbleRules::luminanceOfExactlyHalfIsDark()
{
    // QCOMPARE on doubles allows a small relative error, so white may be off by rounding. Against
    // 0.0 that tolerance shrinks to nothing and black has to come out as exactly zero.
    QCOMPARE(BubblePalette::relativeLuminance(Qt::white), 1.0);
    QCOMPARE(BubblePalette::relativeLuminance(Qt::black), 0.0);
    for (const bool outgoing : {true, false}) {
        // The luminance is passed in, since the grey steps around the limit miss one half itself.
        // The number decides and not the colour: BCBCBC alone would count as light at about 0.503,
        // yet with 0.5 it must be dark.
        const BubblePalette half = BubblePalette::withLuminance(QColor(0xFFBCBCBCu), 0.5, outgoing);
        QVERIFY(!half.light);
        QCOMPARE(half.text, QColor(Qt::white));
        QCOMPARE(half.meta, white60);
        // nextafter gives the smallest double above 0.5, which pins the comparison to a strict
        // "greater than". Using >= would break the checks above, and a limit with a margin would
        // break this one.
        QVERIFY(BubblePalette::withLuminance(QColor(0xFFBCBCBCu), std::nextafter(0.5, 1.0), outgoing).light);
    }
}

// The side a bubble sits on is the one that changes: right for own, left for others. Its top
// corner drops from 18 to 4 when a bubble precedes it in the run, its bottom corner when one
// follows. An own bubble with first true and last false therefore keeps 18 at the top right and
// gets 4 at the bottom right.
void TestBubbleRules::radii_data()
{
    QTest::addColumn<bool>("outgoing");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("last");
    QTest::addColumn<QList<qreal>>("corners"); // top left, top right, bottom left, bottom right
    QTest::newRow("single, own") << true << true << true << QList<qreal>{18, 18, 18, 18};
    QTest::newRow("single, other") << false << true << true << QList<qreal>{18, 18, 18, 18};
    QTest::newRow("first, own") << true << true << false << QList<qreal>{18, 18, 18, 4};
    QTest::newRow("middle, own") << true << false << false << QList<qreal>{18, 4, 18, 4};
    QTest::newRow("last, own") << true << false << true << QList<qreal>{18, 4, 18, 18};
    QTest::newRow("first, other") << false << true << false << QList<qreal>{18, 18, 4, 18};
    QTest::newRow("middle, other") << false << false << false << QList<qreal>{4, 18, 4, 18};
    QTest::newRow("last, other") << false << false << true << QList<qreal>{4, 18, 18, 18};
}

void TestBubbleRules::radii()
{
    QFETCH(bool, outgoing);
    QFETCH(bool, first);
    QFETCH(bool, last);
    QFETCH(QList<qreal>, corners);
    const BubbleGeometry::Radii radii = BubbleGeometry::radii(outgoing, first, last);
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping:
    // without them the commas in the list would split it into several macro arguments.
    QCOMPARE((QList<qreal>{radii.topLeft, radii.topRight, radii.bottomLeft, radii.bottomRight}), corners);
    // The map has to carry the same four numbers under these exact keys. A missing key reads as 0
    // through toReal, which matches no expected radius, so a renamed key is caught too.
    const QVariantMap map = BubbleGeometry::cornerRadii(outgoing, first, last);
    QCOMPARE((QList<qreal>{map.value("topLeft").toReal(), map.value("topRight").toReal(), map.value("bottomLeft").toReal(),
                           map.value("bottomRight").toReal()}),
             corners);
}

// The two flags do not simply add up: the edited mark costs 34 more on an own message (54 to 88)
// but 24 on another's (42 to 66). The four cases therefore need their own rows.
void TestBubbleRules::timeReserveAndSpacing_data()
{
    QTest::addColumn<bool>("outgoing");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("reserve");
    QTest::newRow("own") << true << false << 54;
    QTest::newRow("own, edited") << true << true << 88;
    QTest::newRow("other") << false << false << 42;
    QTest::newRow("other, edited") << false << true << 66;
}

void TestBubbleRules::timeReserveAndSpacing()
{
    QFETCH(bool, outgoing);
    QFETCH(bool, edited);
    QTEST(BubbleGeometry::timeReserve(outgoing, edited), "reserve");
    // Runs are set apart, bubbles of one run sit close.
    QCOMPARE(BubbleGeometry::topSpacing(edited), edited ? 8 : 2);
    // The spacing functions take a plain flag, so the two columns are reused as booleans here.
    // Across the four rows both functions see true and false.
    QCOMPARE(BubbleGeometry::bottomSpacing(outgoing), outgoing ? 8 : 2);
}

// With window and list both 1000 wide the result is 70 percent with an avatar column and 75
// percent without. In the pane rows the same shares of the 1400 window, 980 and 1050, would
// overflow the 600 list, and the expected widths are the list less 56 or less 16. A list of 10
// leaves nothing after that and must give 0, not a negative width.
void TestBubbleRules::columnWidthNeverExceedsTheList_data()
{
    QTest::addColumn<qreal>("window");
    QTest::addColumn<qreal>("list");
    QTest::addColumn<bool>("avatar");
    QTest::addColumn<qreal>("width");
    QTest::newRow("full-width list, avatar column") << 1000.0 << 1000.0 << true << 700.0;
    QTest::newRow("full-width list, no avatar") << 1000.0 << 1000.0 << false << 750.0;
    QTest::newRow("desktop pane beside the sidebar, avatar") << 1400.0 << 600.0 << true << 544.0;
    QTest::newRow("desktop pane, no avatar") << 1400.0 << 600.0 << false << 584.0;
    QTest::newRow("no room at all") << 1400.0 << 10.0 << true << 0.0;
}

void TestBubbleRules::columnWidthNeverExceedsTheList()
{
    QFETCH(qreal, window);
    QFETCH(qreal, list);
    QFETCH(bool, avatar);
    QTEST(BubbleGeometry::columnMaxWidth(window, list, avatar), "width");
}

// One, two or three emoji clusters give the sizes 100, 80 and 64; anything else must yield no
// result. Whitespace at the ends is ignored but whitespace between emoji is not. The animated
// column tells which clusters have an asset, which has no influence on the size.
void TestBubbleRules::pureEmoji_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("size"); // 0: not emoji only
    QTest::addColumn<QStringList>("emojis");
    QTest::addColumn<QList<bool>>("animated");
    QTest::newRow("one, spaces around") << u"  \U0001F602 "_s << 100 << QStringList{u"\U0001F602"_s} << QList<bool>{true};
    QTest::newRow("two") << u"\U0001F602\U0001F44D"_s << 80 << QStringList{u"\U0001F602"_s, u"\U0001F44D"_s}
                         << QList<bool>{true, true};
    QTest::newRow("three, one outside the table") << u"\n\U0001F602\U0001F44D\U0001F6F8\t"_s << 64
                                                  << QStringList{u"\U0001F602"_s, u"\U0001F44D"_s, u"\U0001F6F8"_s}
                                                  << QList<bool>{true, true, false};
    // The limit is three. The same kind of text is still drawn with animations, but as inline
    // runs, as the four-emoji row of textRuns_data shows.
    QTest::newRow("four") << u"\U0001F602\U0001F602\U0001F602\U0001F602"_s << 0 << QStringList{} << QList<bool>{};
    QTest::newRow("emoji with a letter") << u"\U0001F602a"_s << 0 << QStringList{} << QList<bool>{};
    QTest::newRow("spaces between count as text") << u"\U0001F602 \U0001F602"_s << 0 << QStringList{} << QList<bool>{};
    QTest::newRow("lone symbol outside the table") << u"\u260E"_s << 100 << QStringList{u"\u260E"_s} << QList<bool>{false};
    QTest::newRow("lone symbol of the table") << u"\u26A1"_s << 100 << QStringList{u"\u26A1"_s} << QList<bool>{true};
    QTest::newRow("heart with its selector") << u"\u2764\uFE0F"_s << 100 << QStringList{u"\u2764\uFE0F"_s} << QList<bool>{true};
    // Whole clusters: a family, a flag and a skin tone are one emoji each, none animated.
    QTest::newRow("family, flag, skin tone")
        << u"\U0001F468\u200D\U0001F469\u200D\U0001F467\U0001F1E8\U0001F1F3\U0001F44D\U0001F3FD"_s << 64
        << QStringList{u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s, u"\U0001F1E8\U0001F1F3"_s, u"\U0001F44D\U0001F3FD"_s}
        << QList<bool>{false, false, false};
    // Qt 6.4 alone would cut these flags in two after the thumb, giving three or five "emoji".
    QTest::newRow("thumb, flag") << u"\U0001F44D\U0001F1E8\U0001F1F3"_s << 80
                                 << QStringList{u"\U0001F44D"_s, u"\U0001F1E8\U0001F1F3"_s} << QList<bool>{true, false};
    QTest::newRow("thumb, two flags") << u"\U0001F44D\U0001F1E8\U0001F1F3\U0001F1EF\U0001F1F5"_s << 64
                                      << QStringList{u"\U0001F44D"_s, u"\U0001F1E8\U0001F1F3"_s, u"\U0001F1EF\U0001F1F5"_s}
                                      << QList<bool>{true, false, false};
    // Regional indicators pair up from the left: the first two form a flag and the third is left
    // over as a cluster of its own. That makes two emoji and so size 80.
    QTest::newRow("flag and a lone half") << u"\U0001F1E8\U0001F1F3\U0001F1E8"_s << 80
                                          << QStringList{u"\U0001F1E8\U0001F1F3"_s, u"\U0001F1E8"_s} << QList<bool>{false, false};
    QTest::newRow("keycap starts with a digit") << u"1\uFE0F\u20E3"_s << 0 << QStringList{} << QList<bool>{};
    QTest::newRow("copyright sign") << u"\u00A9"_s << 0 << QStringList{} << QList<bool>{};
    QTest::newRow("empty") << QString() << 0 << QStringList{} << QList<bool>{};
    QTest::newRow("blank") << u" \u3000 "_s << 0 << QStringList{} << QList<bool>{};
    QTest::newRow("digits") << u"123"_s << 0 << QStringList{} << QList<bool>{};
}

void TestBubbleRules::pureEmoji()
{
    QFETCH(QString, content);
    QFETCH(int, size);
    QFETCH(QStringList, emojis);
    QFETCH(QList<bool>, animated);
    const std::optional<BubbleEmoji::Info> info = BubbleEmoji::detectPureEmoji(QString::fromUtf8(content.toUtf8()));
    // The rows with size 0 are settled by this comparison; the early return below keeps them from
    // dereferencing an empty optional.
    QCOMPARE(info.has_value(), size > 0);
    if (!info)
        return;
    // size() is the drawing size from the table, not the number of emoji, which is count().
    QCOMPARE(info->size(), size);
    QCOMPARE(info->count(), emojis.size());
    const QVariantList rows = info->emojiList();
    // Must come before the loop: a failed QCOMPARE leaves the function, so the at(i) calls below
    // cannot run past the end of a shorter list.
    QCOMPARE(rows.size(), emojis.size());
    for (qsizetype i = 0; i < emojis.size(); ++i) {
        QCOMPARE(info->emojis.at(i).emoji, emojis.at(i));
        QCOMPARE(rows.at(i).toMap().value("emoji").toString(), emojis.at(i));
        const QString asset = rows.at(i).toMap().value("asset").toString();
        // An empty asset marks an emoji without an animation. The emoji still gets its row, so the
        // list keeps the order and length of the text.
        QCOMPARE(!asset.isEmpty(), animated.at(i));
        if (!animated.at(i)) {
            // A row of its own making.
            QCOMPARE(info->emojis.at(i).name, QString());
            QCOMPARE(info->emojis.at(i).category, EmojiCategory::faces);
        }
    }
}

// The pre-test looks at code ranges and answers whether a text is worth splitting, not whether it
// holds an animated emoji. A true too many costs a split for nothing, while a false keeps an emoji
// still, so the ranges matter more than exactness.
void TestBubbleRules::animatedPreTest_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("worthSplitting");
    QTest::newRow("face") << u"ok \U0001F602"_s << true;
    QTest::newRow("rocket") << u"\U0001F680"_s << true;
    QTest::newRow("thinking") << u"\U0001F914"_s << true;
    QTest::newRow("sun block") << u"\u2615"_s << true;
    QTest::newRow("dingbat block is not a source") << u"\u2728"_s << false;
    QTest::newRow("a lone skin tone lies in the face range") << u"\U0001F3FB"_s << true;
    QTest::newRow("letters and CJK") << u"你好 hello"_s << false;
    // D83D is the first half of a surrogate pair, as in U+1F602, but "x" cannot complete it, so
    // the answer must be false. It is built from a QChar because a string literal may not name a
    // lone surrogate.
    QTest::newRow("lone high surrogate") << QString(QChar(0xD83D)) + u"x"_s << false;
    QTest::newRow("empty") << QString() << false;
}

void TestBubbleRules::animatedPreTest()
{
    QFETCH(QString, text);
    QTEST(BubbleEmoji::mightContainAnimatedEmoji(text), "worthSplitting");
}

// An animated emoji decides the mode first, then links, then plain. Bare literals such as "plain"
// fit the QString column because Qt Test stores a const char pointer as a QString.
void TestBubbleRules::textRuns_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("runs");
    QTest::newRow("plain") << u"你好"_s << "plain" << QStringList{u"P:你好"_s};
    QTest::newRow("markup stays text") << u"<b>x</b>"_s << "plain" << QStringList{u"P:<b>x</b>"_s};
    QTest::newRow("empty") << QString() << "plain" << QStringList{};
    QTest::newRow("link") << u"see https://a.cn/x now"_s << "links"
                          << QStringList{u"P:see "_s, u"L:https://a.cn/x"_s, u"P: now"_s};
    // A text is laid out either with inline animations or with links, not both: the address lands
    // in an ordinary run together with the space before it.
    QTest::newRow("animated emoji turns links plain")
        << u"\U0001F602 https://a.cn"_s << "animated" << QStringList{u"A:\U0001F602"_s, u"P: https://a.cn"_s};
    QTest::newRow("four animated emoji inline")
        << u"\U0001F602\U0001F602\U0001F44D\U0001F602"_s << "animated"
        << QStringList{u"A:\U0001F602"_s, u"A:\U0001F602"_s, u"A:\U0001F44D"_s, u"A:\U0001F602"_s};
    QTest::newRow("emoji with a letter") << u"a\U0001F44Db"_s << "animated" << QStringList{u"P:a"_s, u"A:\U0001F44D"_s, u"P:b"_s};
    // A toned thumb is one cluster the table lacks: it is not cut into a plain thumb and a swatch.
    QTest::newRow("skin tone stays whole") << u"\U0001F44D\U0001F3FD ok https://a.cn"_s << "links"
                                           << QStringList{u"P:\U0001F44D\U0001F3FD ok "_s, u"L:https://a.cn"_s};
    QTest::newRow("emoji outside the table, then a link")
        << u"\U0001F6F8 www.a.cn"_s << "links" << QStringList{u"P:\U0001F6F8 "_s, u"L:www.a.cn"_s};
    // Coffee is a single UTF-16 unit, so alone it stays plain, although the sentence in the next
    // row, three units long, does get it as an animated run.
    QTest::newRow("one code unit is never split") << u"\u2615"_s << "plain" << QStringList{u"P:\u2615"_s};
    QTest::newRow("coffee in a sentence") << u"来\u2615吗"_s << "animated"
                                          << QStringList{u"P:来"_s, u"A:\u2615"_s, u"P:吗"_s};
}

void TestBubbleRules::textRuns()
{
    QFETCH(QString, content);
    QFETCH(QString, mode);
    QFETCH(QStringList, runs);
    const BubbleText text = BubbleText::build(QString::fromUtf8(content.toUtf8()));
    QCOMPARE(text.modeName(), mode);
    QCOMPARE(describe(text), runs);
    // Splitting must not change the stored text; it stays the full content, markup characters
    // included.
    QCOMPARE(text.text(), content);
    QCOMPARE(text.runs().size(), runs.size());
    // Link data belongs to the links mode alone. In the other modes it has to stay empty, even
    // when the text contains an address, as in the row that mixes an emoji with a link.
    if (mode != "links") {
        QCOMPARE(text.linkMarkup(), QString());
        QCOMPARE(text.links(), QStringList());
    }
}

// A piece is the unit a line may wrap after. Words keep their trailing space, so joining the
// pieces gives the text back, and a break stays at the end of the piece it closes.
void TestBubbleRules::animatedLinesWrapInPieces_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QStringList>("pieces");
    QTest::newRow("words") << u"\U0001F602 hello world foo"_s
                           << QStringList{u"A:\U0001F602"_s, u"P: hello "_s, u"P:world "_s, u"P:foo"_s};
    // Chinese has no spaces to wrap at, so it is cut after every fourth character: nine characters
    // become 4, 4 and 1. Latin words are not cut this way, as the last two rows show.
    QTest::newRow("chinese in fours") << u"今天的会议改到下午\U0001F44D"_s
                                      << QStringList{u"P:今天的会"_s, u"P:议改到下"_s, u"P:午"_s, u"A:\U0001F44D"_s};
    QTest::newRow("a line break ends a piece") << u"\U0001F602a\nbcdefg"_s
                                               << QStringList{u"A:\U0001F602"_s, u"P:a\n"_s, u"P:bcdefg"_s};
    QTest::newRow("a long word stays whole") << u"\U0001F602 Donaudampfschiff"_s
                                             << QStringList{u"A:\U0001F602"_s, u"P: Donaudampfschiff"_s};
}

void TestBubbleRules::animatedLinesWrapInPieces()
{
    QFETCH(QString, content);
    const BubbleText text = BubbleText::build(content);
    QStringList pieces;
    // Two tags are enough, since an animated text has no link runs; a link that slipped in would
    // show up as "P:".
    for (const BubbleText::Run &piece : text.pieces())
        pieces.append(QLatin1String(piece.kind == BubbleText::Kind::animated ? "A:" : "P:") + piece.text);
    QTEST(pieces, "pieces");
    QCOMPARE(text.pieceList().size(), pieces.size());
    // Plain and links texts lay out as one text.
    QCOMPARE(BubbleText::build(u"hello world"_s).pieces(), QList<BubbleText::Run>{});
}

// The href holds an index into links() and not the address. The address itself is kept there
// unescaped, with its & and quotes, while the visible text is escaped. Typed markup such as an <a>
// tag with a javascript: address thus comes out as text and adds no entry to the list.
void TestBubbleRules::linkMarkupEscapesEverything_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QStringList>("links");
    QTest::newRow("markup around a link")
        << u"<b>x</b> https://a.cn/?a=1&b=\"2\" <a href=\"javascript:x\">y</a>"_s
        << u"&lt;b&gt;x&lt;/b&gt; <a href=\"0\">https://a.cn/?a=1&amp;b=&quot;2&quot;</a> &lt;a href=&quot;javascript:x&quot;&gt;y&lt;/a&gt;"_s
        << QStringList{u"https://a.cn/?a=1&b=\"2\""_s};
    QTest::newRow("two links get their own indices")
        << u"www.a.cn\nhttp://b.cn"_s << u"<a href=\"0\">www.a.cn</a><br><a href=\"1\">http://b.cn</a>"_s
        << QStringList{u"www.a.cn"_s, u"http://b.cn"_s};
    // Rich text would collapse runs of blanks, so part of them become &nbsp;: two leading spaces
    // turn into "&nbsp; " and the three after "a" into " &nbsp; ". A tab becomes four &nbsp;, and
    // \r\n counts as one break, just like a single \r.
    QTest::newRow("spaces, tabs and breaks are kept")
        << u"  a   b\tc\r\nd\re www.a.cn"_s
        << u"&nbsp; a &nbsp; b&nbsp;&nbsp;&nbsp;&nbsp;c<br>d<br>e <a href=\"0\">www.a.cn</a>"_s << QStringList{u"www.a.cn"_s};
}

void TestBubbleRules::linkMarkupEscapesEverything()
{
    QFETCH(QString, content);
    const BubbleText text = BubbleText::build(content);
    QCOMPARE(text.mode(), BubbleText::Mode::links);
    QTEST(text.linkMarkup(), "markup");
    QTEST(text.links(), "links");
}

void TestBubbleRules::reactionChips_data()
{
    QTest::addColumn<QList<MessageReaction>>("reactions");
    QTest::addColumn<QStringList>("chips"); // emoji:count:users
    const char *thumb = "\xF0\x9F\x91\x8D";
    const char *heart = "\xE2\x9D\xA4\xEF\xB8\x8F";
    QTest::newRow("three thumbs, one heart")
        << QList<MessageReaction>{reaction(thumb, "A"), reaction(thumb, "B"), reaction(thumb, "C"), reaction(heart, "D")}
        << QStringList{QString::fromUtf8(thumb) + ":3:A,B,C", QString::fromUtf8(heart) + ":1:D"};
    // Chips follow the first occurrence of their emoji, not the count: the heart with 2 stands
    // before the thumb with 3. The names within a chip keep the order of the reactions.
    QTest::newRow("first occurrence leads, interleaved")
        << QList<MessageReaction>{reaction(heart, "D"), reaction(thumb, "A"), reaction(heart, "E"), reaction(thumb, "B"),
                                  reaction(thumb, "C")}
        << QStringList{QString::fromUtf8(heart) + ":2:D,E", QString::fromUtf8(thumb) + ":3:A,B,C"};
    QTest::newRow("an emoji outside the table") << QList<MessageReaction>{reaction("\xF0\x9F\x9B\xB8", "A")}
                                                << QStringList{QString::fromUtf8("\xF0\x9F\x9B\xB8") + ":1:A"};
    QTest::newRow("none") << QList<MessageReaction>{} << QStringList{};
}

void TestBubbleRules::reactionChips()
{
    QFETCH(QList<MessageReaction>, reactions);
    QFETCH(QStringList, chips);
    const QList<ReactionChip> grouped = ReactionChip::group(reactions);
    QStringList shown;
    for (const ReactionChip &chip : grouped)
        shown.append(chip.emoji + u':' + QString::number(chip.count()) + u':' + chip.userNames.join(u','));
    QCOMPARE(shown, chips);
    // The QVariant form has to keep the order and the counts of the grouped list, since the loop
    // below compares the two index by index.
    const QVariantList list = ReactionChip::toVariantList(grouped);
    QCOMPARE(list.size(), grouped.size());
    for (qsizetype i = 0; i < grouped.size(); ++i) {
        const QVariantMap chip = list.at(i).toMap();
        QCOMPARE(chip.value("count").toInt(), grouped.at(i).count());
        // Thumbs and hearts play from the table; the flying saucer is drawn as text.
        const bool inTable = grouped.at(i).emoji != QString::fromUtf8("\xF0\x9F\x9B\xB8");
        QCOMPARE(!chip.value("asset").toString().isEmpty(), inTable);
    }
}

// Sending, sent and delivered take over the meta colour they are given; read and failed have fixed
// colours on light and dark bubbles alike. Delivered and read share the done_all glyph, so the
// colour is all that tells them apart. The spinner comes without a glyph.
void TestBubbleRules::statusIcons_data()
{
    QTest::addColumn<MessageStatus>("status");
    QTest::addColumn<QColor>("meta");
    QTest::addColumn<bool>("spinner");
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<QColor>("color");
    const QColor lightMeta(0xFF5D9B5Du);
    QTest::newRow("sending") << MessageStatus::Sending << white60 << true << "" << white60;
    QTest::newRow("sent") << MessageStatus::Sent << lightMeta << false << "check" << lightMeta;
    QTest::newRow("delivered") << MessageStatus::Delivered << white60 << false << "done_all" << white60;
    QTest::newRow("read, on a light bubble") << MessageStatus::Read << lightMeta << false << "done_all" << QColor(0xFF4FAE4Eu);
    QTest::newRow("read, on a dark bubble") << MessageStatus::Read << white60 << false << "done_all" << QColor(0xFF4FAE4Eu);
    QTest::newRow("failed") << MessageStatus::Failed << white60 << false << "error_outline" << QColor(0xFFE53935u);
    QTest::newRow("failed, light") << MessageStatus::Failed << lightMeta << false << "error_outline" << QColor(0xFFE53935u);
}

void TestBubbleRules::statusIcons()
{
    QFETCH(MessageStatus, status);
    QFETCH(QColor, meta);
    const StatusIcon icon = StatusIcon::of(status, meta);
    QTEST(icon.spinner, "spinner");
    QTEST(icon.glyph, "glyph");
    QTEST(icon.color, "color");
    // The glyph name is also a file name: an icon missing from the resources built into the test
    // fails here with its name. Sending has no glyph and skips the check.
    if (!icon.glyph.isEmpty())
        QVERIFY2(QFile::exists(u":/app/assets/icons/"_s + icon.glyph + u".svg"_s), qPrintable(icon.glyph));
}

void TestBubbleRules::senderColorsAreFixed_data()
{
    QTest::addColumn<QString>("senderId");
    QTest::addColumn<QColor>("color");
    // Every entry once; most hashes here are negative, where |h| mod 8 differs from the
    // remainder of the unsigned bits and from C++'s signed remainder.
    QTest::newRow("empty") << QString() << QColor(0xFF00BCD4u);
    // To see how the three remainders part, take h = -3: |h| mod 8 is 3, the unsigned 32-bit value
    // 4294967293 mod 8 is 5, and C++'s h % 8 is -3, which is no valid index.
    QTest::newRow("u1") << u"u1"_s << QColor(0xFF2196F3u);
    QTest::newRow("10086") << u"10086"_s << QColor(0xFF4CAF50u);
    QTest::newRow("user-1") << u"user-1"_s << QColor(0xFFFF9800u);
    QTest::newRow("user-4") << u"user-4"_s << QColor(0xFFE91E63u);
    QTest::newRow("user-7") << u"user-7"_s << QColor(0xFF9C27B0u);
    QTest::newRow("user-5") << u"user-5"_s << QColor(0xFFFF5722u);
    QTest::newRow("user-8") << u"user-8"_s << QColor(0xFF795548u);
    QTest::newRow("uuid") << u"7c9e6679-7425-40de-944b-e07fc1f90ae7"_s << QColor(0xFF00BCD4u);
    QTest::newRow("chinese") << u"张三"_s << QColor(0xFF2196F3u);
}

// The expected colours are literals, so a hash that depends on Qt's per-process seed would fail
// here. Changing the hash or the order of the colours gives existing senders a different colour.
void TestBubbleRules::senderColorsAreFixed()
{
    QFETCH(QString, senderId);
    // The same colour in every run and for every copy of the id.
    QTEST(senderColor(QString::fromUtf8(senderId.toUtf8())), "color");
}

// body names the kind of bubble and preview the short text for the message. The two are
// independent: audio, GIF and poll use the text body but still show a label as preview. Text and
// system messages show their content.
void TestBubbleRules::bodyByKind_data()
{
    QTest::addColumn<MessageItemType>("type");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("preview");
    QTest::newRow("text") << MessageItemType::Text << u"hi"_s << "text" << "hi";
    QTest::newRow("audio") << MessageItemType::Audio << u"a"_s << "text" << "[音频]";
    QTest::newRow("gif") << MessageItemType::Gif << u"g"_s << "text" << "[GIF]";
    QTest::newRow("poll") << MessageItemType::Poll << u"p"_s << "text" << "[投票]";
    QTest::newRow("system") << MessageItemType::System << u"s"_s << "text" << "s";
    QTest::newRow("image") << MessageItemType::Image << QString() << "preview" << "[图片]";
    // A caption replaces the label, trimmed of the spaces around it; the empty content in the row
    // above falls back to the label.
    QTest::newRow("image with caption") << MessageItemType::Image << u" 看 "_s << "preview" << "看";
    QTest::newRow("video") << MessageItemType::Video << QString() << "preview" << "[视频]";
    QTest::newRow("voice") << MessageItemType::Voice << QString() << "preview" << "[语音]";
    // The content here is an address, and in the call, red packet and transfer rows it is JSON.
    // None of it may reach the reader, so the label is expected although the content is not empty.
    QTest::newRow("sticker") << MessageItemType::Sticker << u"https://x/y.png"_s << "preview" << "[表情]";
    QTest::newRow("contact") << MessageItemType::Contact << QString() << "preview" << "[名片]";
    QTest::newRow("call") << MessageItemType::Call << u"{}"_s << "preview" << "[通话]";
    QTest::newRow("red packet") << MessageItemType::RedPacket << u"{\"id\":1}"_s << "preview" << "[红包]";
    QTest::newRow("transfer") << MessageItemType::Transfer << u"{}"_s << "preview" << "[转账]";
}

void TestBubbleRules::bodyByKind()
{
    QFETCH(MessageItemType, type);
    QFETCH(QString, content);
    MessageItem message;
    message.type = type;
    message.content = content;
    QTEST(BubbleBody::name(type), "body");
    QTEST(BubbleBody::previewText(message), "preview");
}

// The id is encoded as one path segment and the name and avatar as query values. An empty avatar
// drops its parameter altogether instead of leaving "avatar=" behind.
void TestBubbleRules::senderProfileRouteKeepsOutsideValuesInTheirPlace_data()
{
    QTest::addColumn<QString>("senderId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("avatar");
    QTest::addColumn<QString>("location");
    QTest::newRow("plain") << u"u1"_s << u"Ann"_s << u"/a/1.png"_s << u"/user/u1?name=Ann&avatar=%2Fa%2F1.png"_s;
    QTest::newRow("no avatar") << u"u1"_s << u"安"_s << QString() << u"/user/u1?name=%E5%AE%89"_s;
    // The slashes become %2F and the ? becomes %3F, so the id can neither leave /user/ nor start a
    // query. The & in the name becomes %26, which keeps chat_id part of the name and not a
    // parameter of its own.
    QTest::newRow("id that climbs") << u"../../wallet?x=1"_s << u"a&chat_id=9"_s << QString()
                                    << u"/user/..%2F..%2Fwallet%3Fx%3D1?name=a%26chat_id%3D9"_s;
}

void TestBubbleRules::senderProfileRouteKeepsOutsideValuesInTheirPlace()
{
    QFETCH(QString, senderId);
    QFETCH(QString, name);
    QFETCH(QString, avatar);
    // The pointer from constData belongs to a temporary QByteArray, which lives until the end of
    // this full expression. Storing the pointer in a variable first would leave it dangling.
    const QString location = BubbleActions::senderProfileLocation(heapText(senderId.toUtf8().constData()), name, avatar);
    QTEST(location, "location");
}

// The guiless main creates a QCoreApplication, which is enough for QColor, strings and resources;
// a helper that came to need fonts or a window would need another main. The .moc include has to
// follow the class, because Q_OBJECT is used in a .cpp file here.
QTEST_GUILESS_MAIN(TestBubbleRules)
#include "tst_bubble_rules.moc"
