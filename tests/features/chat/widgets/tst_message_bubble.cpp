#include <algorithm>

#include <QtTest>

#include "core/ui/motion.h"

#include <QQmlComponent>
#include <QQmlProperty>
#include <QSignalSpy>

#include "core/utils/link_utils.h"
#include "features/chat/widgets/message_bubble/bubble_geometry.h"
#include "features/chat/providers/timeline_row.h"
#include "support/heap_text.h"
#include "support/recording_haptics.h"
#include "support/screen_fixture.h"
#include "support/table_only_router.h"

using namespace lanmere;
using namespace Qt::StringLiterals;
using testing::heapText;
using testing::ScreenFixture;

// The message bubble as the conversation shows it: a gallery of kinds, sides, runs, replies,
// reactions and emoji in both themes, what a text shows literally, the room kept for the time,
// the avatar column, and the gestures and taps that leave the bubble.
class TestMessageBubble : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void gallery_data();
    void gallery();
    void timeReserveWidensTheBubble_data();
    void timeReserveWidensTheBubble();
    void longLastLinePutsTheTimeBelow();
    void bubbleFitsANarrowPane();
    void linkOpensOnlyThroughLinkUtils();
    void animatedEmojiLeaveLinksPlain();
    void trailingAnimatedEmojiDrawOnFirstShow();
    void gesturesReachTheList();
    void avatarOpensTheProfileOrMentions_data();
    void avatarOpensTheProfileOrMentions();
};

namespace {

const QColor kOutgoing(0xFFDDD6FEu);
const QColor kIncoming(0xFFF5F3FFu);

// A message list row for the bubble: the values the row computes plus its own.
struct Row
{
    explicit Row(MessageItem item, bool firstInGroup = true, bool lastInGroup = true, bool withSender = false)
        : message(std::move(item)), first(firstInGroup), last(lastInGroup), showSender(withSender)
    {
    }

    MessageItem message;
    bool first;
    bool last;
    bool showSender;
    QString time = QStringLiteral("09:41");
    QVariantMap extra;
};

MessageItem message(const char *content, bool outgoing, MessageItemType type = MessageItemType::Text)
{
    MessageItem item;
    item.id = heapText(content);
    item.content = heapText(content);
    item.isOutgoing = outgoing;
    item.type = type;
    item.status = MessageStatus::Sent;
    item.senderId = outgoing ? heapText("me") : heapText("user-4");
    item.senderName = outgoing ? heapText("我") : heapText("林小雨");
    return item;
}

// What the list gives the row's delegate: the typed row as the timeline derives it for the
// message, placed as the test says; `extra` sets the row's fields of those names, and the
// room the bubble lays out in ("windowWidth", "listWidth").
QVariantMap properties(const Row &row, const QColor &outgoing = kOutgoing, const QColor &incoming = kIncoming)
{
    TimelineInputs inputs;
    inputs.currentUserId = QStringLiteral("me");
    inputs.outgoingColor = outgoing;
    inputs.incomingColor = incoming;
    TimelineRow shown = buildTimelineRows({row.message}, inputs, QDate::currentDate()).constFirst();
    shown.dividerText.clear();
    shown.timeText = row.time;
    shown.isFirstInGroup = row.first;
    shown.isLastInGroup = row.last;
    shown.showSenderName = row.showSender;
    shown.mentionEnabled = row.showSender;
    QVariantMap values;
    for (auto it = row.extra.cbegin(); it != row.extra.cend(); ++it) {
        const int field = TimelineRow::staticMetaObject.indexOfProperty(it.key().toLatin1().constData());
        if (field >= 0)
            TimelineRow::staticMetaObject.property(field).writeOnGadget(&shown, it.value());
        else
            values.insert(it.key(), it.value());
    }
    values.insert("row", QVariant::fromValue(shown));
    return values;
}

// A page that stacks bubbles the way the list does, in the theme's page colour.
const QByteArray kPage = R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat
Rectangle {
    property alias column: column
    readonly property string location: Router.location
    function back() { Router.pop() }
    color: Theme.pageBackground
    Column { id: column; width: parent.width; objectName: "bubbles" }
}
)";

// Adds rows the way the list does, each by its kind's delegate, and hands out their bubbles.
class BubblePage
{
public:
    explicit BubblePage(ScreenFixture &screen) : m_screen(screen)
    {
        for (const char *name : {"TimelineTextRow", "TimelineEmojiRow", "TimelineStandInRow"}) {
            m_delegates.append(std::make_shared<QQmlComponent>(&screen.engine));
            m_delegates.last()->setData(QByteArray("import Lanmere.Core\nimport Lanmere.Kit\nimport Lanmere.Chat\n") + name + " {}", QUrl());
        }
    }

    bool load() { return m_screen.loadQml(kPage) != nullptr; }

    // Adds a row as wide as the page and returns its bubble; null with the errors logged.
    QQuickItem *add(QVariantMap properties)
    {
        auto *column = m_screen.page()->property("column").value<QQuickItem *>();
        const qreal width = m_screen.page()->width();
        const QVariantMap room{{"windowWidth", properties.take("windowWidth")}, {"listWidth", properties.take("listWidth")}};
        properties.insert("width", width);
        QQmlComponent &delegate = delegateOf(properties.value("row").value<TimelineRow>().kind);
        QObject *object = delegate.createWithInitialProperties(properties, qmlContext(m_screen.page()));
        auto *row = qobject_cast<QQuickItem *>(object);
        if (!row) {
            qWarning() << delegate.errors();
            delete object;
            return nullptr;
        }
        row->setParent(column);
        row->setParentItem(column);
        QQuickItem *bubble = m_screen.findAll("messageBubble", row).value(0);
        if (!bubble)
            return nullptr;
        for (auto it = room.cbegin(); it != room.cend(); ++it) {
            if (it.value().isValid())
                bubble->setProperty(it.key().toLatin1().constData(), it.value());
        }
        m_screen.settle();
        return bubble;
    }

    // Takes away the row of a bubble add() gave.
    void remove(QQuickItem *bubble)
    {
        QQuickItem *row = bubble;
        while (row->parentItem() && row->parentItem()->objectName() != QLatin1String("bubbles"))
            row = row->parentItem();
        delete row;
    }

private:
    QQmlComponent &delegateOf(TimelineKind::Kind kind)
    {
        switch (kind) {
        case TimelineKind::Text:
            return *m_delegates.at(0);
        case TimelineKind::Emoji:
            return *m_delegates.at(1);
        default:
            return *m_delegates.at(2);
        }
    }

    ScreenFixture &m_screen;
    QList<std::shared_ptr<QQmlComponent>> m_delegates;
};

QQuickItem *child(const ScreenFixture &screen, QQuickItem *under, const char *objectName)
{
    const QList<QQuickItem *> found = screen.findAll(QString::fromLatin1(objectName), under);
    return found.isEmpty() ? nullptr : found.first();
}

// Made and visible: parts a bubble does not show are often not made at all.
bool showing(const ScreenFixture &screen, QQuickItem *under, const char *objectName)
{
    const QQuickItem *item = child(screen, under, objectName);
    return item && item->isVisible();
}

QList<QQuickItem *> shown(const ScreenFixture &screen, QQuickItem *under, const char *objectName)
{
    QList<QQuickItem *> visible;
    for (QQuickItem *item : screen.findAll(QString::fromLatin1(objectName), under)) {
        if (item->isVisible())
            visible.append(item);
    }
    return visible;
}

QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// A point of the text item over one of its links, in window coordinates.
std::optional<QPoint> linkPoint(QQuickItem *text)
{
    for (int y = 2; y < text->height(); y += 4) {
        for (int x = 1; x < text->width(); x += 3) {
            QString link;
            QMetaObject::invokeMethod(text, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x), Q_ARG(qreal, y));
            if (!link.isEmpty())
                return text->mapToScene(QPointF(x, y)).toPoint();
        }
    }
    return std::nullopt;
}

// Records the links the in-app browser is asked to open.
struct RecordingBrowser
{
    RecordingBrowser()
    {
        LinkUtils::setOpener([this](QObject *, QString url) -> QCoro::Task<> {
            opened.append(url);
            co_return;
        });
    }
    ~RecordingBrowser() { LinkUtils::setOpener({}); }

    QStringList opened;
};

} // namespace

void TestMessageBubble::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestMessageBubble::gallery_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestMessageBubble::gallery()
{
    QFETCH(bool, dark);
    ScreenFixture screen(QSize(720, 1900));
    screen.setDarkTheme(dark);
    BubblePage page(screen);
    QVERIFY(page.load());
    // The dark gallery shows a user who chose dark bubbles: white text and meta.
    const QColor outgoing = dark ? QColor(0xFF6366F1u) : kOutgoing;
    const QColor incoming = dark ? QColor(0xFF2C2C2Eu) : kIncoming;
    const auto add = [&](const Row &row) {
        QQuickItem *bubble = page.add(properties(row, outgoing, incoming));
        return bubble;
    };

    Row first{message("大家好，今晚七点在老地方见，别迟到了。", false), true, false, true};
    first.message.senderEmojiAvatar = heapText("\xF0\x9F\x98\x8E");
    QQuickItem *runStart = add(first);
    Row middle{message("<b>x</b> & \"quotes\"   stay as typed", false), false, false, true};
    QQuickItem *runMiddle = add(middle);
    Row last{message("https://example.com/a?b=1&c=2 看这个", false), false, true, true};
    last.message.isEdited = true;
    last.message.reactions = {{heapText("\xF0\x9F\x91\x8D"), "a", "A", {}},
                              {heapText("\xF0\x9F\x91\x8D"), "b", "B", {}},
                              {heapText("\xF0\x9F\x91\x8D"), "c", "C", {}},
                              {heapText("\xE2\x9D\xA4\xEF\xB8\x8F"), "d", "D", {}},
                              {heapText("\xF0\x9F\x9B\xB8"), "e", "E", {}}};
    QQuickItem *runEnd = add(last);

    Row reply{message("好的，我带上资料 \xF0\x9F\x98\x82 一起过去", true)};
    reply.message.replyTo = chat::ReplyInfo{"m1", heapText("林小雨"), heapText("大家好，今晚七点在老地方见，别迟到了，资料也带上")};
    reply.message.status = MessageStatus::Read;
    add(reply);
    Row longText{message("这是一段很长很长的消息，用来看换行之后最后一行和时间戳之间留出的空间是否足够，"
                         "以及气泡的宽度是否被限制在窗口宽度的四分之三以内。The quick brown fox jumps over the lazy dog.",
                         true)};
    longText.message.status = MessageStatus::Failed;
    add(longText);
    Row empty{message("", true)};
    empty.message.status = MessageStatus::Sending;
    QQuickItem *emptyText = add(empty);
    QQuickItem *one = add(Row(message("  \xF0\x9F\x98\x82 ", true)));
    QQuickItem *two = add(Row(message("\xF0\x9F\x98\x82\xF0\x9F\x91\x8D", false), true, true, true));
    QQuickItem *three = add(Row(message("\xF0\x9F\x91\x8D\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"
                                        "\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3",
                                        true)));
    QQuickItem *phone = add(Row(message("\xE2\x98\x8E", false)));
    add(Row(message("\xF0\x9F\x98\x82\xF0\x9F\x98\x82\xF0\x9F\x91\x8D\xF0\x9F\x98\x82 四个表情加文字", false)));
    add(Row(message("哈哈\xF0\x9F\x98\x82 今天的会议改到下午三点了，大家记得带上电脑和资料，会议室在三楼东侧，"
                    "the projector is already set up \xF0\x9F\x91\x8D see you there",
                    true)));
    Row image{message("", false, MessageItemType::Image)};
    QQuickItem *preview = add(image);
    Row file{message("", true, MessageItemType::File)};
    file.message.fileName = heapText("季度报告.pdf");
    add(file);

    screen.grab(dark ? "message_bubbles_dark" : "message_bubbles_light");

    // The run: sender line and avatar space on the first, the avatar on the last only.
    QVERIFY(showing(screen, runStart, "senderName"));
    QVERIFY(!showing(screen, runMiddle, "senderName"));
    QVERIFY(child(screen, runStart, "avatarColumn")->isVisible());
    QVERIFY(!showing(screen, runStart, "senderAvatar"));
    QVERIFY(showing(screen, runEnd, "senderAvatar"));
    QVERIFY(!child(screen, one, "avatarColumn")->isVisible());
    // Bubbles of one run line up beside the avatar column.
    QCOMPARE(child(screen, runStart, "bubbleColumn")->x(), child(screen, runEnd, "bubbleColumn")->x());

    // A peer's markup is text.
    auto *literal = child(screen, runMiddle, "bubbleText");
    QCOMPARE(literal->property("text").toString(), u"<b>x</b> & \"quotes\"   stay as typed"_s);
    QCOMPARE(literal->property("textFormat").toInt(), int(Qt::PlainText));

    // Reactions: 👍 ×3 first, then ❤️ and 🛸 without a count.
    const QList<QQuickItem *> chips = screen.findAll("reactionChip", runEnd);
    QCOMPARE(chips.size(), 3);
    const QList<QQuickItem *> counts = shown(screen, runEnd, "reactionCount");
    QCOMPARE(counts.size(), 1);
    QCOMPARE(counts.first()->property("text").toString(), u"3"_s);
    QVERIFY(counts.first()->parentItem()->parentItem() == chips.first());
    QCOMPARE(shown(screen, runEnd, "reactionEmoji").size(), 1); // the saucer has no animation

    // Emoji-only texts: no bubble, boxes of 100, 80 and 64; the lone symbol's glyph at 80.
    const QList<std::pair<QQuickItem *, qreal>> sizes{{one, 100}, {two, 80}, {three, 64}, {phone, 100}};
    for (const auto &[bubble, size] : sizes) {
        QVERIFY(child(screen, bubble, "emojiBubble"));
        QVERIFY(!child(screen, bubble, "textBubble"));
        for (QQuickItem *box : screen.findAll("pureEmoji", bubble))
            QCOMPARE(box->width(), size);
    }
    QCOMPARE(screen.findAll("pureEmoji", three).size(), 3);
    QCOMPARE(child(screen, phone, "pureEmojiGlyph")->property("font").value<QFont>().pixelSize(), 80);

    // An empty text keeps one line's height, with the stamp inside the bubble.
    QQuickItem *emptyShape = child(screen, emptyText, "textBubble");
    QCOMPARE(emptyShape->height(), 22.4 + 16);
    QVERIFY(child(screen, emptyText, "bubbleTime")->mapToItem(emptyShape, QPointF(0, 0)).y() >= 0);
    QVERIFY(showing(screen, emptyText, "bubbleStatusSpinner"));

    // Kinds of later bubbles show their preview line.
    QVERIFY(child(screen, preview, "previewBubble"));
    QCOMPARE(child(screen, preview, "bubbleText")->property("text").toString(), u"[图片]"_s);
}

void TestMessageBubble::timeReserveWidensTheBubble_data()
{
    QTest::addColumn<bool>("outgoing");
    QTest::addColumn<bool>("edited");
    for (const bool outgoing : {true, false}) {
        for (const bool edited : {false, true})
            QTest::addRow("%s%s", outgoing ? "own" : "other", edited ? ", edited" : "") << outgoing << edited;
    }
}

void TestMessageBubble::timeReserveWidensTheBubble()
{
    QFETCH(bool, outgoing);
    QFETCH(bool, edited);
    const qreal reserve = BubbleGeometry::timeReserve(outgoing, edited);
    ScreenFixture screen(QSize(600, 200));
    BubblePage page(screen);
    QVERIFY(page.load());
    Row row{message("short", outgoing)};
    row.message.isEdited = edited;
    QQuickItem *bubble = page.add(properties(row));
    QVERIFY(bubble);
    QQuickItem *text = child(screen, bubble, "bubbleText");
    QQuickItem *shape = child(screen, bubble, "textBubble");
    // 12 of padding each side, the text, then the reserve on the same line (more only where the
    // stamp is drawn wider than the reserve leaves room for).
    const qreal stamp = child(screen, bubble, "bubbleTimeLine")->implicitWidth();
    QCOMPARE(shape->width(), text->property("contentWidth").toReal() + std::max(reserve, stamp + 2) + 24);
    QCOMPARE(shape->height(), text->property("implicitHeight").toReal() + 16);
    // The time stamp sits within the reserve: right of the text, never over it.
    QQuickItem *time = child(screen, bubble, "bubbleTime");
    const qreal timeLeft = time->mapToItem(shape, QPointF(0, 0)).x();
    QVERIFY2(timeLeft >= 12 + text->property("contentWidth").toReal() + 6, qPrintable(QString::number(timeLeft)));
    QCOMPARE(showing(screen, bubble, "bubbleEdited"), edited);
    QCOMPARE(showing(screen, bubble, "bubbleStatusIcon"), outgoing);
}

void TestMessageBubble::longLastLinePutsTheTimeBelow()
{
    ScreenFixture screen(QSize(400, 300));
    BubblePage page(screen);
    QVERIFY(page.load());
    // The longest one-line text that leaves the time no room beside it in a 276-wide column
    // (75 % of 400, less the padding), found whatever the font's metrics.
    const qreal column = 400 * 0.75 - 24;
    QQuickItem *bubble = nullptr;
    for (int length = 1; length < 60 && !bubble; ++length) {
        QQuickItem *candidate = page.add(properties(Row(message(QByteArray(length, 'm').constData(), true))));
        QQuickItem *text = child(screen, candidate, "bubbleText");
        if (text->property("lineCount").toInt() == 1 && text->property("contentWidth").toReal() + 54 > column)
            bubble = candidate;
        else
            page.remove(candidate);
    }
    QVERIFY(bubble);
    QQuickItem *text = child(screen, bubble, "bubbleText");
    QQuickItem *shape = child(screen, bubble, "textBubble");
    QVERIFY(shape->height() > text->property("implicitHeight").toReal() + 16);
    const qreal timeTop = child(screen, bubble, "bubbleTime")->mapToItem(shape, QPointF(0, 0)).y();
    QVERIFY(timeTop >= 8 + text->property("implicitHeight").toReal() - 1);
    QVERIFY(shape->width() <= column + 24);
}

void TestMessageBubble::bubbleFitsANarrowPane()
{
    // A desktop window with the conversation in a 420-wide pane: the bubble stays inside the
    // pane (row padding 8 + 8, avatar column 40), not at 70 % of the window.
    ScreenFixture screen(QSize(420, 400));
    BubblePage page(screen);
    QVERIFY(page.load());
    Row row{message("一段足够长的文字，长到在窄窄的对话栏里也必须换好几行才能放得下，而不是被截掉。", false), true, true, true};
    QVariantMap values = properties(row);
    values.insert("windowWidth", 1600);
    QQuickItem *bubble = page.add(values);
    QQuickItem *shape = child(screen, bubble, "textBubble");
    QVERIFY(shape->width() <= 420 - 16 - 40);
    QVERIFY(child(screen, bubble, "bubbleText")->property("lineCount").toInt() > 1);
    QVERIFY(shape->mapToScene(QPointF(shape->width(), 0)).x() <= 420 - 8);
    screen.grab("message_bubble_narrow_pane");
}

void TestMessageBubble::linkOpensOnlyThroughLinkUtils()
{
    ScreenFixture screen(QSize(600, 200));
    // After the fixture, whose start-up installs the real browser.
    RecordingBrowser browser;
    BubblePage page(screen);
    QVERIFY(page.load());
    QQuickItem *bubble = page.add(properties(Row(message("see www.example.com/x?a=1&b=2 now", false))));
    QQuickItem *text = child(screen, bubble, "bubbleLinkText");
    QVERIFY(text && text->isVisible());
    QCOMPARE(text->property("linkColor").value<QColor>(), QColor(0xFF2196F3u));
    const std::optional<QPoint> at = linkPoint(text);
    QVERIFY(at);
    QTest::mouseClick(&screen.window(), Qt::LeftButton, {}, *at);
    screen.settle();
    QCOMPARE(browser.opened, QStringList{u"https://www.example.com/x?a=1&b=2"_s});
}

void TestMessageBubble::animatedEmojiLeaveLinksPlain()
{
    ScreenFixture screen(QSize(600, 200));
    // After the fixture, whose start-up installs the real browser.
    RecordingBrowser browser;
    BubblePage page(screen);
    QVERIFY(page.load());
    QQuickItem *bubble = page.add(properties(Row(message("\xF0\x9F\x98\x82 https://example.com", false))));
    QVERIFY(!showing(screen, bubble, "bubbleLinkText"));
    QQuickItem *flow = child(screen, bubble, "bubbleAnimatedText");
    QVERIFY(flow->isVisible());
    QCOMPARE(shown(screen, flow, "emojiTextAnimation").size(), 1);
    QStringList texts;
    for (QQuickItem *run : shown(screen, flow, "emojiTextRun"))
        texts.append(run->property("text").toString());
    QCOMPARE(texts.join(QString()), u" https://example.com"_s);
    // Clicking anywhere on the address opens nothing.
    QQuickItem *address = shown(screen, flow, "emojiTextRun").first();
    for (qreal x = 4; x < address->width(); x += 12)
        QTest::mouseClick(&screen.window(), Qt::LeftButton, {}, address->mapToScene(QPointF(x, address->height() / 2)).toPoint());
    screen.settle();
    QCOMPARE(browser.opened, QStringList{});
}

// The pixels of an emoji's box in the grab that are not the colour behind it.
int drawnPixels(const QImage &grab, QQuickItem *box)
{
    const QRect area = box->mapRectToScene(QRectF(0, 0, box->width(), box->height())).toRect()
                       & grab.rect().adjusted(0, 0, -1, -1);
    const QColor behind = grab.pixelColor(area.topLeft());
    int drawn = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor at = grab.pixelColor(x, y);
            if (std::abs(at.red() - behind.red()) + std::abs(at.green() - behind.green())
                    + std::abs(at.blue() - behind.blue()) > 60)
                ++drawn;
        }
    }
    return drawn;
}

// A text that ends in an animated emoji, pushed and shown at once, and a reaction chip's emoji:
// each draws its first frame on its first show, in both themes.
void TestMessageBubble::trailingAnimatedEmojiDrawOnFirstShow()
{
    for (const bool dark : {false, true}) {
        ScreenFixture screen(QSize(600, 260));
        screen.setDarkTheme(dark);
        // Playing, as for a user: a stalled player stays blank only while it plays.
        Motion::setEnabled(screen.engine, true);
        BubblePage page(screen);
        QVERIFY(page.load());
        MessageItem item = message("收到，我来更新日历 \xF0\x9F\x91\x8D", false);
        item.reactions = {{heapText("\xF0\x9F\x98\x8D"), heapText("u2"), heapText("Bob"), Timestamp::now()}};
        QQuickItem *trailing = page.add(properties(Row(item)));
        QQuickItem *pushed = page.add(properties(Row(message("Trailing thumbs \xF0\x9F\x91\x8D", true))));
        QVERIFY(trailing && pushed);
        const QList<QQuickItem *> boxes{child(screen, trailing, "emojiTextAnimation"),
                                        child(screen, trailing, "reactionAnimation"),
                                        child(screen, pushed, "emojiTextAnimation")};
        for (QQuickItem *box : boxes) {
            QVERIFY(box && box->isVisible());
            QQuickItem *player = child(screen, box, "lottieAnimation");
            QVERIFY(player);
            QTRY_COMPARE(player->property("status").toInt(), 2); // Ready
        }
        screen.settle();
        // The player draws its frames on a thread of its own, which a loaded machine may keep
        // a while after the screen has settled; a player that stalls never draws, which the
        // checks below report.
        (void)QTest::qWaitFor(
            [&] {
                const QImage shown = screen.window().grabWindow();
                return std::all_of(boxes.begin(), boxes.end(), [&](QQuickItem *box) { return drawnPixels(shown, box) > 20; });
            },
            10000);
        const QImage grab = screen.grab(dark ? QStringLiteral("bubble_trailing_emoji_dark")
                                             : QStringLiteral("bubble_trailing_emoji_light"));
        for (QQuickItem *box : boxes)
            QVERIFY2(drawnPixels(grab, box) > 20, qPrintable(box->objectName()));
    }
}

void TestMessageBubble::gesturesReachTheList()
{
    ScreenFixture screen(QSize(600, 300));
    BubblePage page(screen);
    QVERIFY(page.load());
    Row row{message("回复这条", true)};
    row.message.replyTo = chat::ReplyInfo{"m1", heapText("林小雨"), heapText("原来的消息")};
    QQuickItem *bubble = page.add(properties(row));
    QSignalSpy secondary(bubble, SIGNAL(secondaryTapDown(QPointF)));
    QSignalSpy doubleTap(bubble, SIGNAL(doubleTap()));
    QSignalSpy replyTap(bubble, SIGNAL(replyTap()));
    QVERIFY(secondary.isValid() && doubleTap.isValid() && replyTap.isValid());

    // On the text's first characters (the text item itself runs wider than the bubble).
    QQuickItem *text = child(screen, bubble, "bubbleText");
    const QPoint onText = text->mapToScene(QPointF(6, text->height() / 2)).toPoint();
    QTest::mouseClick(&screen.window(), Qt::RightButton, {}, onText);
    QCOMPARE(secondary.size(), 1);
    QCOMPARE(secondary.first().first().toPointF().toPoint(), onText);
    QTest::mouseDClick(&screen.window(), Qt::LeftButton, {}, onText);
    QCOMPARE(doubleTap.size(), 1);
    QCOMPARE(replyTap.size(), 0);

    QTest::mouseClick(&screen.window(), Qt::LeftButton, {}, centreOf(child(screen, bubble, "replyPreview")));
    QCOMPARE(replyTap.size(), 1);
    QCOMPARE(doubleTap.size(), 1);
}

void TestMessageBubble::avatarOpensTheProfileOrMentions_data()
{
    QTest::addColumn<bool>("tapEnabled");
    QTest::addColumn<bool>("mentionEnabled");
    QTest::newRow("profile and mention") << true << true;
    QTest::newRow("protected group, private chat") << false << false;
}

void TestMessageBubble::avatarOpensTheProfileOrMentions()
{
    QFETCH(bool, tapEnabled);
    QFETCH(bool, mentionEnabled);
    testing::RecordingHaptics haptics;
    ScreenFixture screen(QSize(600, 300));
    testing::useTableOnlyRouter(screen.container);
    BubblePage page(screen);
    QVERIFY(page.load());
    Row row{message("hi", false), true, true, true};
    row.message.senderId = heapText("../../wallet?x=1");
    row.message.senderName = heapText("A&B");
    row.extra = {{"avatarTapEnabled", tapEnabled}, {"mentionEnabled", mentionEnabled}};
    QQuickItem *bubble = page.add(properties(row));
    QSignalSpy mention(bubble, SIGNAL(mention(QString, QString)));
    QObject *router = screen.page();
    const QString before = router->property("location").toString();

    QTest::mouseClick(&screen.window(), Qt::LeftButton, {}, centreOf(child(screen, bubble, "senderAvatar")));
    screen.settle();
    QCOMPARE(router->property("location").toString(), tapEnabled ? u"/user/..%2F..%2Fwallet%3Fx%3D1?name=A%26B"_s : before);

    if (tapEnabled)
        QMetaObject::invokeMethod(router, "back");
    screen.settle();
    // The hold is Qt's own timer: shortened, and waited for, rather than faked.
    child(screen, bubble, "avatarArea")->setProperty("pressAndHoldInterval", 5);
    const QPoint onAvatar = centreOf(child(screen, bubble, "senderAvatar"));
    QTest::mousePress(&screen.window(), Qt::LeftButton, {}, onAvatar);
    if (mentionEnabled)
        QTRY_COMPARE(mention.size(), 1);
    else
        QTest::qWait(50); // real time: ten of the hold's intervals pass with no mention
    QTest::mouseRelease(&screen.window(), Qt::LeftButton, {}, onAvatar);
    screen.settle();
    QCOMPARE(mention.size(), mentionEnabled ? 1 : 0);
    if (mentionEnabled)
        QCOMPARE(mention.first(), (QVariantList{u"../../wallet?x=1"_s, u"A&B"_s}));
    QCOMPARE(haptics.calls, mentionEnabled ? QStringList{u"medium"_s} : QStringList{});
    // A press and hold that is not a tap opens no profile.
    QCOMPARE(router->property("location").toString(), before);
}

QTEST_MAIN(TestMessageBubble)
#include "tst_message_bubble.moc"
