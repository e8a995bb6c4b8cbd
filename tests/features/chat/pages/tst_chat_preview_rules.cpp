/*
 * Runs Qt tests over plain value functions. Where a slot has a partner ending in _data, that
 * partner fills a table and the slot runs once per row, fetching columns by name. JSON literals go
 * through read() into a PreviewMessage, and PreviewBubble::of turns that into the form, colours
 * and labels being compared. Time cases count back from one fixed local instant, so the wall clock
 * plays no part in them. The icon and animation checks look files up under the :/app/ resource
 * prefix, so those resources have to be linked into the test.
 */
#include <QtTest>

#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>

#include "core/utils/civil_time.h"
#include "features/chat/pages/chat_page/chat_preview/chat_preview_menu.h"
#include "features/chat/pages/chat_page/chat_preview/chat_preview_subtitle.h"
#include "features/chat/pages/chat_page/chat_preview/last_seen_text.h"
#include "features/chat/pages/chat_page/chat_preview/preview_bubble.h"
#include "features/chat/pages/chat_page/chat_preview/preview_emoji.h"
#include "features/chat/pages/chat_page/chat_preview/preview_message.h"
#include "support/heap_text.h"
#include "support/manual_scheduler.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

// The chat preview's rules without a screen: how a server record reads, which form and
// colours a message takes, the subtitle with the last-seen text, and the menu's entries.
class TestChatPreviewRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lastSeen_data();
    void lastSeen();
    void subtitle_data();
    void subtitle();
    void oddRecordsStillRead_data();
    void oddRecordsStillRead();
    void listKeepsObjectsOldestFirst_data();
    void listKeepsObjectsOldestFirst();
    void bubbleForm_data();
    void bubbleForm();
    void bubbleSidesAndSenders();
    void textColourFollowsLuminance_data();
    void textColourFollowsLuminance();
    void emojiTable();
    void menuFollowsTheRow_data();
    void menuFollowsTheRow();
};

namespace {

// 13 March 2026, 14:05 local time.
Timestamp fixedNow()
{
    // fromLocal returns something that has to be unwrapped; the date is a fixed valid one, so the
    // dereference has a value.
    return *Timestamp::fromLocal(CivilTime{2026, 3, 13, 14, 5, 0, 0});
}

// Stands for "no last-seen time" in a plain qint64 column. Zero or a negative number would not do,
// because negative ages are real rows here, such as -600 for ten minutes ahead.
constexpr qint64 kNoLastSeen = std::numeric_limits<qint64>::min();

// The text must be valid JSON with an object at its root; parse throws on bad syntax, so a typo in
// a row shows up as an exception, not as a failed comparison. The parsed value is a temporary that
// lives until the return expression ends, long enough for fromJson to read it.
PreviewMessage read(const char *json)
{
    return PreviewMessage::fromJson(boost::json::parse(json).as_object());
}

// Sets just the id, name and type; each test then fills in the fields its rule depends on.
ChatItem chatOf(ChatItemType type)
{
    ChatItem chat;
    chat.id = heapText("c1");
    chat.name = heapText("Chat");
    chat.type = type;
    return chat;
}

} // namespace

// Rows sit close to the edges between units. The age is subtracted from now, so -300 means 14:10,
// five minutes ahead, and it reads the same as an age under a minute.
void TestChatPreviewRules::lastSeen_data()
{
    QTest::addColumn<qint64>("secondsAgo");
    QTest::addColumn<QString>("expected");
    QTest::newRow("59 s") << qint64(59) << "刚刚";
    QTest::newRow("in the future") << qint64(-300) << "刚刚";
    // Units are cut, not rounded: 90 / 60 gives 1 minute and 3599 / 60 gives 59.
    QTest::newRow("90 s") << qint64(90) << "1 分钟前";
    QTest::newRow("59 min 59 s") << qint64(3599) << "59 分钟前";
    QTest::newRow("3 h") << qint64(3 * 3600) << "3 小时前";
    QTest::newRow("23 h 59 min") << qint64(24 * 3600 - 60) << "23 小时前";
    // 7 * 86400 - 3600 is 601200 s, or 6.96 days, which is cut to 6.
    QTest::newRow("6 days 23 h") << qint64(7 * 86400 - 3600) << "6 天前";
    // 8 days before 14:05: the time of day only.
    QTest::newRow("8 days") << qint64(8 * 86400 + 3600) << "13:05";
}

void TestChatPreviewRules::lastSeen()
{
    QFETCH(qint64, secondsAgo);
    // The same instant is both the base for the subtraction and the reference argument, so the
    // formatter needs no global clock here.
    const Timestamp now = fixedNow();
    QTEST(formatLastSeen(now - std::chrono::seconds(secondsAgo), now), "expected");
}

// The rows fix an order of precedence for private chats: online first, then the last-seen time,
// then the last message's time label. Groups and channels show a count instead.
void TestChatPreviewRules::subtitle_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("online");
    QTest::addColumn<qint64>("lastSeenAgo"); // seconds; kNoLastSeen: none
    QTest::addColumn<bool>("withLastMessage");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("green");
    const int priv = int(ChatItemType::Private);
    // A last-seen time of 90 s is given as well, to show that being online wins over it.
    QTest::newRow("online") << priv << true << qint64(90) << true << "在线" << true;
    QTest::newRow("last seen 90 s ago") << priv << false << qint64(90) << true << "最近上线于 1 分钟前" << false;
    QTest::newRow("last seen 3 h ago") << priv << false << qint64(3 * 3600) << true << "最近上线于 3 小时前" << false;
    QTest::newRow("last seen in the future") << priv << false << qint64(-600) << true << "最近上线于 刚刚" << false;
    // Without a status: the row's time label of its last message (yesterday 09:15).
    QTest::newRow("no status") << priv << false << kNoLastSeen << true << "最近上线于 昨天 09:15" << false;
    // With neither a status nor a message the prefix stays, including its trailing space.
    QTest::newRow("no status, no message") << priv << false << kNoLastSeen << false << "最近上线于 " << false;
    // Online is true here, yet green is expected to be false: the flag has no effect on a group.
    // The 3 comes from the three member ids set in subtitle().
    QTest::newRow("group by member ids") << int(ChatItemType::Group) << true << kNoLastSeen << true << "3 位成员"
                                         << false;
    QTest::newRow("channel") << int(ChatItemType::Channel) << false << kNoLastSeen << true << "3 位订阅者" << false;
}

void TestChatPreviewRules::subtitle()
{
    // The enum travels through the table as an int and is cast back when the chat is built.
    QFETCH(int, type);
    QFETCH(bool, online);
    QFETCH(qint64, lastSeenAgo);
    QFETCH(bool, withLastMessage);
    ManualScheduler clock; // the row's label reads the global clock
    const Timestamp now = fixedNow();
    // Must come before the subtitle is built. The label "昨天" is relative to this clock, so it has
    // to agree with the now passed as an argument: 12 March is yesterday only as seen from 13
    // March.
    clock.setNow(now.toSchedulerTime());
    ChatItem chat = chatOf(ChatItemType(type));
    chat.memberIds = {heapText("u1"), heapText("u2"), heapText("u3")};
    if (withLastMessage)
        chat.lastMessageTime = *Timestamp::fromLocal(CivilTime{2026, 3, 12, 9, 15, 0, 0});
    // The sentinel is tested before any arithmetic, because subtracting the smallest qint64 from a
    // time would overflow.
    const std::optional<Timestamp> lastSeen =
        lastSeenAgo == kNoLastSeen ? std::nullopt : std::optional<Timestamp>(now - std::chrono::seconds(lastSeenAgo));
    const ChatPreviewSubtitle subtitle = ChatPreviewSubtitle::of(chat, online, lastSeen, now);
    QTEST(subtitle.text, "expected");
    QTEST(subtitle.online, "green");
}

// Each field is read on its own: a bad one falls back to its default (type 1, empty text, no time)
// and leaves the others as they were.
void TestChatPreviewRules::oddRecordsStillRead_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<qint64>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hasTime");
    // The control row, with every field well formed; it shows that the defaults below come from
    // the odd input.
    QTest::newRow("plain") << QByteArray(R"({"type":1,"content":{"text":"hi"},"sender_id":"u",)"
                                         R"("created_at":"2026-03-13T10:00:00Z"})")
                           << qint64(1) << "hi" << true;
    QTest::newRow("nothing") << QByteArray("{}") << qint64(1) << "" << false;
    // The type 2 survives although the content beside it cannot be used.
    QTest::newRow("content a text") << QByteArray(R"({"type":2,"content":"x.png"})") << qint64(2) << "" << false;
    QTest::newRow("content a list") << QByteArray(R"({"content":["a"]})") << qint64(1) << "" << false;
    QTest::newRow("content null") << QByteArray(R"({"content":null})") << qint64(1) << "" << false;
    QTest::newRow("text a number") << QByteArray(R"({"content":{"text":5}})") << qint64(1) << "" << false;
    // The string "8" is not converted to a number, so the type falls back to 1 while the text is
    // still read.
    QTest::newRow("type a text") << QByteArray(R"({"type":"8","content":{"text":"a"}})") << qint64(1) << "a" << false;
    // Boost.JSON stores 8.0 as a double, not an integer, and the reader does not round it back to
    // 8.
    QTest::newRow("type a real") << QByteArray(R"({"type":8.0,"content":{"text":"a"}})") << qint64(1) << "a" << false;
    QTest::newRow("time unreadable") << QByteArray(R"({"content":{"text":"a"},"created_at":"yesterday"})")
                                     << qint64(1) << "a" << false;
    // A number is not taken as seconds since the epoch; the time simply stays unset.
    QTest::newRow("time a number") << QByteArray(R"({"content":{"text":"a"},"created_at":1700000000})")
                                   << qint64(1) << "a" << false;
    QTest::newRow("encrypted") << QByteArray(R"({"type":1,"e2ee":{"ciphertext":"AAAA"},"sender_id":"u"})")
                               << qint64(1) << "" << false;
}

void TestChatPreviewRules::oddRecordsStillRead()
{
    QFETCH(QByteArray, json);
    // constData() is zero-terminated, which read() needs because it takes a bare char pointer.
    const PreviewMessage message = read(json.constData());
    // QTEST needs the same type on both sides, hence the cast to the column's qint64.
    QTEST(qint64(message.type), "type");
    QTEST(message.text, "text");
    QTEST(message.createdAt.has_value(), "hasTime");
}

void TestChatPreviewRules::listKeepsObjectsOldestFirst_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("texts");
    // The input runs 3, 2, 1 and the result 1, 2, 3: the order is reversed by position, as these
    // records carry no times to sort by.
    QTest::newRow("newest first") << QByteArray(R"([{"content":{"text":"3"}},{"content":{"text":"2"}},)"
                                                R"({"content":{"text":"1"}}])")
                                  << QStringList{"1", "2", "3"};
    // Of seven elements the number, string, null and inner list are dropped. The object with odd
    // content is kept with an empty text, so reversing b, "", a gives a, "", b.
    QTest::newRow("other elements skipped")
        << QByteArray(R"([{"content":{"text":"b"}},7,"x",null,[],{"content":"odd"},{"content":{"text":"a"}}])")
        << QStringList{"a", "", "b"};
    // An object wrapped around a list is not searched for it; the root itself has to be an array.
    QTest::newRow("an object") << QByteArray(R"({"list":[{"content":{"text":"a"}}]})") << QStringList{};
    QTest::newRow("a text") << QByteArray(R"("none")") << QStringList{};
    QTest::newRow("empty") << QByteArray("[]") << QStringList{};
}

void TestChatPreviewRules::listKeepsObjectsOldestFirst()
{
    QFETCH(QByteArray, data);
    const boost::json::value value = boost::json::parse(data.constData());
    QStringList texts;
    for (const PreviewMessage &message : PreviewMessage::listFromData(&value))
        texts.append(message.text);
    QTEST(texts, "texts");
    // A null pointer is valid input and means no messages.
    QVERIFY(PreviewMessage::listFromData(nullptr).isEmpty());
}

// Two forms are told apart: an ordinary bubble with text or a placeholder, and the emoji form with
// a value and perhaps an animation. An empty asset means there is no animation to play.
void TestChatPreviewRules::bubbleForm_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("emojiForm");
    QTest::addColumn<QString>("shown");  // the bubble's text, or the emoji form's value
    QTest::addColumn<QString>("asset"); // the emoji form's animation
    QTest::newRow("text") << QByteArray(R"({"content":{"text":"你好"}})") << false << "你好" << "";
    QTest::newRow("image") << QByteArray(R"({"type":2,"content":{"text":""}})") << false << "[媒体消息]" << "";
    QTest::newRow("file") << QByteArray(R"({"type":5,"content":{}})") << false << "[媒体消息]" << "";
    QTest::newRow("voice") << QByteArray(R"({"type":4})") << false << "[媒体消息]" << "";
    // There is no type, so the record reads as type 1, yet it shows the placeholder instead of an
    // empty bubble.
    QTest::newRow("encrypted") << QByteArray(R"({"e2ee":{"c":"AAAA"},"content":{}})") << false << "[媒体消息]"
                               << "";
    // Blanks are trimmed before the table lookup, and the trimmed glyph is what is shown.
    QTest::newRow("thumbs-up with blanks") << QByteArray(R"({"content":{"text":"  👍 "}})") << true << "👍"
                                           << "assets/emoji/lottie/thumbs_up.json";
    QTest::newRow("two thumbs-ups") << QByteArray(R"({"content":{"text":"👍👍"}})") << false << "👍👍" << "";
    // The lookup is exact: U+2764 alone is not a key, while U+2764 followed by U+FE0F is, as
    // emojiTable() checks.
    QTest::newRow("heart needs its selector") << QByteArray(R"({"content":{"text":"❤"}})") << false << "❤" << "";
    QTest::newRow("emoji with its name") << QByteArray(R"({"content":{"text":"🔥","emoji_name":"🔥"}})") << true
                                         << "🔥" << "assets/emoji/lottie/fire.json";
    QTest::newRow("sticker in the table") << QByteArray(R"({"type":8,"content":{"emoji_name":"🙏"}})") << true
                                          << "🙏" << "assets/emoji/lottie/pray.json";
    // Type 8 takes the emoji form even when the table has no entry; only the animation is missing.
    QTest::newRow("sticker not in the table") << QByteArray(R"({"type":8,"content":{"emoji_name":"🦄"}})") << true
                                              << "🦄" << "";
    // The text stands in for the value when emoji_name is absent.
    QTest::newRow("sticker without a name") << QByteArray(R"({"type":8,"content":{"text":"😂"}})") << true << "😂"
                                            << "assets/emoji/lottie/joy.json";
    QTest::newRow("sticker with nothing") << QByteArray(R"({"type":8})") << true << "" << "";
}

void TestChatPreviewRules::bubbleForm()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, emojiForm);
    // The false argument means a group chat, and no row names "me" as its sender. A missing badge
    // or name in the emoji form therefore comes from the form itself, not from a private chat or
    // an own message.
    const PreviewBubble bubble = PreviewBubble::of(read(json.constData()), false, heapText("me"), BubbleColors());
    QCOMPARE(bubble.emojiForm, emojiForm);
    // The form decides which field holds the shown value, so it is compared first.
    QTEST(emojiForm ? bubble.emojiText : bubble.text, "shown");
    QTEST(bubble.emojiAsset, "asset");
    if (emojiForm)
        QVERIFY(!bubble.showBadge && !bubble.showName);
}

void TestChatPreviewRules::bubbleSidesAndSenders()
{
    // The outgoing colour comes first, then the incoming one; they differ, so a swap would be
    // noticed.
    const BubbleColors colors{0xFF112233, 0xFFEEEEEE};
    // The time carries no zone, so it is read as local time and shows as 09:07 wherever the test
    // runs.
    const PreviewMessage own = read(R"({"content":{"text":"a"},"sender_id":"me","sender_name":"Me",)"
                                    R"("created_at":"2026-03-13T09:07:00"})");
    const PreviewMessage other = read(R"({"content":{"text":"b"},"sender_id":"u2","sender_name":"bob"})");
    const PreviewMessage nameless = read(R"({"content":{"text":"c"},"sender_id":"u3"})");

    // In a group: own messages right, in the outgoing colour, no badge; others get a badge.
    const PreviewBubble mine = PreviewBubble::of(own, false, heapText("me"), colors);
    QVERIFY(mine.isOwn);
    QVERIFY(!mine.showBadge && !mine.showName);
    QCOMPARE(mine.bubbleColor, QColor::fromRgba(0xFF112233));
    QCOMPARE(mine.timeText, QStringLiteral("09:07"));
    const PreviewBubble theirs = PreviewBubble::of(other, false, heapText("me"), colors);
    QVERIFY(!theirs.isOwn);
    QCOMPARE(theirs.bubbleColor, QColor::fromRgba(0xFFEEEEEE));
    QVERIFY(theirs.showBadge && theirs.showName);
    // The badge letter is upper-cased: "bob" gives "B".
    QCOMPARE(theirs.badgeLetter, QStringLiteral("B"));
    QCOMPARE(theirs.senderColor, PreviewBubble::senderColorOf(QStringLiteral("bob")));
    // This record has no created_at, which leaves the label empty.
    QCOMPARE(theirs.timeText, QString());
    // No name: a "?" badge and no name line.
    const PreviewBubble anonymous = PreviewBubble::of(nameless, false, heapText("me"), colors);
    QVERIFY(anonymous.showBadge && !anonymous.showName);
    QCOMPARE(anonymous.badgeLetter, QStringLiteral("?"));
    // A name that is present but empty is treated like a missing one.
    const PreviewBubble emptyName =
        PreviewBubble::of(read(R"({"content":{"text":"d"},"sender_id":"u4","sender_name":""})"), false, heapText("me"), colors);
    QVERIFY(emptyName.showBadge && !emptyName.showName);
    QCOMPARE(emptyName.badgeLetter, QStringLiteral("?"));
    // In a private chat nobody gets a badge or a name.
    QVERIFY(!PreviewBubble::of(other, true, heapText("me"), colors).showBadge);
    QVERIFY(!PreviewBubble::of(other, true, heapText("me"), colors).showName);
    // Without a signed-in user, only messages without a sender count as one's own.
    QVERIFY(!PreviewBubble::of(other, true, QString(), colors).isOwn);

    // The sender colours: the avatar hash over the name into the preview's eight colours.
    const QList<QRgb> palette{0xFFE17076, 0xFF7BC862, 0xFF65AADD, 0xFFEE7AE9,
                              0xFFFAA05A, 0xFF6EC9CB, 0xFFE9B44C, 0xFF9B59B6};
    QSet<QRgb> seen;
    // The empty string is among the names, so it too must map into the palette.
    for (const char *name : {"a", "bob", "张三", "李四", "", "Zoë", "x1", "x2", "x3", "x4", "x5", "x6"}) {
        const QRgb colour = PreviewBubble::senderColorOf(QString::fromUtf8(name)).rgba();
        QVERIFY2(palette.contains(colour), name);
        // A second call has to give the same colour, or a sender would change colour between
        // messages.
        QCOMPARE(PreviewBubble::senderColorOf(QString::fromUtf8(name)).rgba(), colour);
        seen.insert(colour);
    }
    // Guards against a function that maps nearly every name to one colour and would still pass the
    // palette check.
    QVERIFY(seen.size() > 2);
    QCOMPARE(PreviewBubble::badgeLetterOf(QStringLiteral("张三")), QStringLiteral("张"));
    // The letter is the first whole grapheme, here three emoji held together by zero-width
    // joiners. Taking the first QChar would give half a surrogate pair.
    QCOMPARE(PreviewBubble::badgeLetterOf(QStringLiteral("👨‍👩‍👧 fam")), QStringLiteral("👨‍👩‍👧"));
}

void TestChatPreviewRules::textColourFollowsLuminance_data()
{
    QTest::addColumn<QRgb>("bubble");
    QTest::addColumn<bool>("darkText");
    QTest::newRow("default outgoing") << QRgb(0xFFDDD6FE) << true;
    QTest::newRow("default incoming") << QRgb(0xFFF5F3FF) << true;
    // Strong blue adds little: with the usual weights of 0.2126, 0.7152 and 0.0722 on linear
    // channels, this colour comes to about 0.19, so the text is white.
    QTest::newRow("indigo") << QRgb(0xFF6366F1) << false;
    QTest::newRow("black") << QRgb(0xFF000000) << false;
    // Mid grey 0xBC: luminance just above 0.5; 0xBB just below.
    QTest::newRow("just above half") << QRgb(0xFFBCBCBC) << true;
    // Channels are made linear first: 188 / 255 becomes about 0.503 and 187 / 255 about 0.497. A
    // plain average of the raw bytes would put the edge near 0x80 instead.
    QTest::newRow("just below half") << QRgb(0xFFBBBBBB) << false;
}

void TestChatPreviewRules::textColourFollowsLuminance()
{
    QFETCH(QRgb, bubble);
    QFETCH(bool, darkText);
    const QColor text = PreviewBubble::textColorOn(QColor::fromRgba(bubble));
    if (darkText) {
        // rgb() returns an opaque alpha byte, so the mask leaves only the three colour channels to
        // compare with black.
        QCOMPARE(text.rgb() & 0xFFFFFF, 0u);
        // The alpha is stored as an integer and does not come back as exactly 0.87; rounding to
        // whole percent absorbs that.
        QCOMPARE(qRound(text.alphaF() * 100), 87);
    } else {
        QCOMPARE(text, QColor(Qt::white));
    }
}

void TestChatPreviewRules::emojiTable()
{
    // The heart is written with escapes because its variation selector cannot be seen in an
    // editor, and without it the lookup fails.
    const QStringList emoji{"👋", "😀", "😍", "🎉", "👍", QString::fromUtf8("\u2764\uFE0F"),
                            "🔥", "😂", "🤔", "😢", "🙏", "💪"};
    QSet<QString> assets;
    for (const QString &glyph : emoji) {
        const std::optional<QString> asset = preview_emoji::lottieFile(glyph);
        // QVERIFY2 returns from the slot when there is no entry, so the optional is not
        // dereferenced while empty.
        QVERIFY2(asset, qPrintable(glyph));
        QVERIFY(asset->startsWith(QStringLiteral("assets/emoji/lottie/")));
        // Each is an asset the module carries.
        QVERIFY2(QFile::exists(QStringLiteral(":/app/") + *asset), qPrintable(*asset));
        assets.insert(*asset);
    }
    // Twelve glyphs must give twelve different files; the set would shrink if two entries shared
    // one.
    QCOMPARE(assets.size(), 12);
    // The table itself does not trim, so a thumbs-up with a leading blank is refused here,
    // although the bubble accepts it after trimming.
    for (const char *other : {"🦄", "👍👍", " 👍", "thumbs_up", ""})
        QVERIFY2(!preview_emoji::isLottieEmoji(QString::fromUtf8(other)), other);
}

// A label names what the tap will do, not the present state: a read chat offers "标记为未读" and a
// pinned one "取消置顶".
void TestChatPreviewRules::menuFollowsTheRow_data()
{
    QTest::addColumn<qint64>("unread");
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<bool>("muted");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("read, plain") << qint64(0) << false << false
                                 << QStringList{"标记为未读", "置顶", "静音", "删除"};
    QTest::newRow("one unread, pinned, muted") << qint64(1) << true << true
                                               << QStringList{"标记为已读", "取消置顶", "取消静音", "删除"};
    // 250 gives the same label as 1: only whether anything is unread matters, and the count is not
    // shown.
    QTest::newRow("many unread") << qint64(250) << false << true
                                 << QStringList{"标记为已读", "置顶", "取消静音", "删除"};
}

void TestChatPreviewRules::menuFollowsTheRow()
{
    QFETCH(qint64, unread);
    QFETCH(bool, pinned);
    QFETCH(bool, muted);
    ChatItem chat = chatOf(ChatItemType::Private);
    chat.unreadCount = unread;
    chat.isPinned = pinned;
    chat.isMuted = muted;
    const QList<ChatPreviewMenuRow> rows = ChatPreviewMenuRow::rowsFor(chat);
    QStringList labels;
    for (const ChatPreviewMenuRow &row : rows) {
        labels.append(row.label);
        // The glyph is a bare file name; folder and extension are added here to prove that the
        // icon exists.
        QVERIFY2(QFile::exists(QStringLiteral(":/app/assets/icons/") + row.glyph + QStringLiteral(".svg")),
                 qPrintable(row.glyph));
    }
    QTEST(labels, "labels");
    using Action = ChatPageViewModel::SwipeAction;
    // The label comparison above returns on a mismatch, so four rows exist by the time they are
    // indexed.
    QCOMPARE(rows[0].action, Action::Read);
    QCOMPARE(rows[1].action, Action::Pin);
    QCOMPARE(rows[2].action, Action::Mute);
    QCOMPARE(rows[3].action, Action::Delete);
    QVERIFY(rows[3].destructive && !rows[0].destructive && !rows[1].destructive && !rows[2].destructive);
}

// The Q_OBJECT class is defined in this source, so the moc include has to follow it; without it
// the class's meta-object would be undefined at link time.
QTEST_MAIN(TestChatPreviewRules)
#include "tst_chat_preview_rules.moc"
