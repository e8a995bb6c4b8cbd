/*
 * Checks a chat row at three levels: the display values a list model derives from a ChatItem, the
 * colours ChatRowTints picks, and the QML row that shows both. Items are built by hand, put into a
 * model that uses ChatListModel's role table, and read either by role name or through a ListView
 * on a test screen. The table-driven tests take inputs and expected values from the data slot that
 * shares their name. The screen test depends on the sample ids c1 to c8: delegate bindings and
 * later checks pick rows by them, so a changed sample needs its expected texts and counts changed
 * too.
 */
#include <QtTest>

#include "core/constants/emoji_animations.h"
#include "features/chat/providers/chat_list_model.h"
#include "features/chat/widgets/chat_row_tints.h"
#include "support/heap_text.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testing::heapText;
using testing::ScreenFixture;

// The chat list row over the list model's display roles: what each row shows for names,
// previews, type labels, badges and marks, in both themes.
class TestChatListItem : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase once before the tests, and pairs each test with its table purely
    // by the _data suffix, so the two names must change together.
    void initTestCase();
    void displayRoles_data();
    void displayRoles();
    void previewPieces_data();
    void previewPieces();
    void tintsFollowTheRowsState_data();
    void tintsFollowTheRowsState();
    void colorsAreTheRowsTable_data();
    void colorsAreTheRowsTable();
    void rowsShowTheirTexts_data();
    void rowsShowTheirTexts();
};

namespace {

using RowModel = DiffListModel<ChatItem>;

// Pairs the generic diffing model with ChatListModel's role table, so the roles under test are the
// ones that table computes. Items are keyed by id, so ids within one list must differ. The caller
// owns the model and must keep it alive while a view uses it.
std::unique_ptr<RowModel> rowModel(const QList<ChatItem> &items)
{
    auto model = std::make_unique<RowModel>([](const ChatItem &item) { return item.id; }, ChatListModel::rowRoles());
    model->setItems(items);
    return model;
}

// Finds the role number by searching the role table for the name. QHash::key() gives 0 for a name
// that is not there, so a misspelt role does not fail here but reads role 0 instead.
QVariant roleOf(const RowModel &model, int row, const QByteArray &name)
{
    return model.data(model.index(row), model.roleNames().key(name));
}

// Sets only id and name; the other fields keep ChatItem's defaults, which is what the rows without
// unread, type or message rely on.
ChatItem chat(const char *id, const char *name)
{
    ChatItem item;
    item.id = heapText(id);
    item.name = heapText(name);
    return item;
}

// Eight rows, each covering a different mix of marks, preview and type. The caller passes the
// clock reading so that both relative times are measured from one instant.
QList<ChatItem> sampleRows(Timestamp now)
{
    ChatItem pinned = chat("c1", "置顶的小组");
    pinned.type = ChatItemType::Group;
    pinned.isPinned = true;
    pinned.lastMessage = heapText("今晚七点开会");
    pinned.lastMessageSender = heapText("阿明");
    // Thirty minutes back must read as "30分钟前" on screen, while the photo row's 20 seconds must
    // read as "刚刚".
    pinned.lastMessageTime = Timestamp::fromSchedulerTime(now.toSchedulerTime() - 30min);

    ChatItem muted = chat("c2", "一个名字非常非常长的频道，长到一行放不下它的全部文字也还没完");
    muted.type = ChatItemType::Channel;
    muted.isMuted = true;
    muted.unreadCount = 150;
    muted.lastMessage = heapText("A very long preview that keeps going well past the width of the row so it must be cut");
    // Filled in on purpose although the row is a channel: the screen test looks for this sender in
    // front of the preview and must not find it.
    muted.lastMessageSender = heapText("never shown");

    ChatItem photo = chat("c3", "Lin");
    photo.unreadCount = 5;
    photo.lastMessageType = MessageContentType::Photo;
    photo.peerUserId = heapText("u-42");
    photo.lastMessageTime = Timestamp::fromSchedulerTime(now.toSchedulerTime() - 20s);

    // No name, message or message type: this is the row that has to show the invitation to send a
    // first message. It is also the one given the pending badge.
    ChatItem empty = chat("c4", "");
    ChatItem thousands = chat("c5", "Busy");
    thousands.unreadCount = 1550;
    // The delegate gives this row a typing text, so neither these words nor the emoji's frame may
    // show.
    thousands.lastMessage = QString::fromUtf8("ok \U0001F602");

    ChatItem emojiOnly = chat("c6", "表情群");
    emojiOnly.type = ChatItemType::Group;
    emojiOnly.lastMessage = QString::fromUtf8("\U0001F602");
    emojiOnly.lastMessageSender = heapText("小红");
    ChatItem amongWords = chat("c7", "Amy");
    amongWords.lastMessage = QString::fromUtf8("今天真开心\U0001F602一起去吃饭吧，吃完再去看一场很长很长很长的电影");
    // Four emoji are one too many for the larger size, so they are drawn at 18 px; the sticker
    // type adds an icon in front.
    ChatItem four = chat("c8", "Four");
    four.lastMessageType = MessageContentType::Sticker;
    four.lastMessage = QString::fromUtf8("\U0001F602\U0001F602\U0001F44D\U0001F525");
    return {pinned, muted, photo, empty, thousands, emojiOnly, amongWords, four};
}

} // namespace

void TestChatListItem::initTestCase()
{
    // Points QStandardPaths at its test locations, so that files written through it stay apart
    // from the user's own settings and caches.
    QStandardPaths::setTestModeEnabled(true);
}

// Counts are written in full up to 999, then in thousands with one decimal: 1049 gives 1.0K, 1550
// gives 1.6K and 12345 gives 12.3K. Pending requests add their number from 1 to 99 and "99+" above
// that.
void TestChatListItem::displayRoles_data()
{
    QTest::addColumn<qint64>("unread");
    QTest::addColumn<qint64>("pending");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("messageType"); // -1: none
    QTest::addColumn<QString>("lastMessage");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QString>("pendingText");
    QTest::addColumn<QString>("typeTag");
    QTest::addColumn<QString>("typeIcon");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<QString>("prefix");
    const int group = int(ChatItemType::Group);
    const int channel = int(ChatItemType::Channel);
    const int privateChat = int(ChatItemType::Private);
    // Every row gets the sender "S", but only the group rows expect "S: " as prefix; channels and
    // private chats expect none.
    QTest::newRow("999, group text") << qint64(999) << qint64(0) << group << -1 << "hi" << "999" << "待审批" << "群组" << "" << "hi" << "S: ";
    QTest::newRow("1000, channel") << qint64(1000) << qint64(1) << channel << int(MessageContentType::Text) << "hi" << "1.0K" << "待审批 1"
                                   << "频道" << "" << "hi" << "";
    QTest::newRow("1550 rounds up, photo without text")
        << qint64(1550) << qint64(99) << privateChat << int(MessageContentType::Photo) << "" << "1.6K" << "待审批 99" << "" << "photo"
        << "[图片]" << "";
    // A photo with text keeps its icon but shows the text; the bracketed label in the row above is
    // only for a photo without any.
    QTest::newRow("12345, photo with text") << qint64(12345) << qint64(100) << privateChat << int(MessageContentType::Photo) << "看这个"
                                            << "12.3K" << "待审批 99+" << "" << "photo" << "看这个" << "";
    QTest::newRow("1049 stays 1.0K, contact") << qint64(1049) << qint64(120) << group << int(MessageContentType::Contact) << ""
                                              << "1.0K" << "待审批 99+" << "群组" << "contact_page" << "[联系人名片]" << "S: ";
    // Zero unread still yields the text "0", so hiding the badge is not this role's job. A
    // negative pending count gives the bare label, as zero does.
    QTest::newRow("nothing at all") << qint64(0) << qint64(-3) << privateChat << -1 << "" << "0" << "待审批" << "" << "" << "" << "";
}

void TestChatListItem::displayRoles()
{
    QFETCH(qint64, unread);
    QFETCH(qint64, pending);
    QFETCH(int, type);
    QFETCH(int, messageType);
    QFETCH(QString, lastMessage);
    ChatItem item = chat("c", "n");
    item.unreadCount = unread;
    item.pendingRequestCount = pending;
    item.type = ChatItemType(type);
    // -1 stands for no message type, so the field is left untouched; casting it would make an enum
    // value that names no type.
    if (messageType >= 0)
        item.lastMessageType = MessageContentType(messageType);
    // The trip through UTF-8 builds a new string, so the item does not share its buffer with the
    // test table.
    item.lastMessage = QString::fromUtf8(lastMessage.toUtf8());
    item.lastMessageSender = heapText("S");
    const auto model = rowModel({item});
    QTEST(roleOf(*model, 0, "badgeText").toString(), "badge");
    QTEST(roleOf(*model, 0, "pendingText").toString(), "pendingText");
    QTEST(roleOf(*model, 0, "typeTag").toString(), "typeTag");
    QTEST(roleOf(*model, 0, "typeIcon").toString(), "typeIcon");
    QTEST(roleOf(*model, 0, "previewText").toString(), "preview");
    QTEST(roleOf(*model, 0, "senderPrefix").toString(), "prefix");
}

// Each colour a row's state decides, for both states in both themes: the role it takes, and
// that the two states read apart.
void TestChatListItem::tintsFollowTheRowsState_data()
{
    using Tint = QColor (*)(const ColorRoles &, bool);
    // The shown colours are computed here, while the table is built, so the test itself only
    // compares. Four pairs in two themes make eight rows.
    QTest::addColumn<QColor>("shownWhenTrue");
    QTest::addColumn<QColor>("shownWhenFalse");
    QTest::addColumn<QColor>("whenTrue");
    QTest::addColumn<QColor>("whenFalse");
    for (const bool dark : {false, true}) {
        const ColorRoles c = dark ? ColorRoles::dark() : ColorRoles::light();
        const auto add = [&](const char *name, Tint tint, const QColor &whenTrue, const QColor &whenFalse) {
            QTest::addRow("%s, %s", name, dark ? "dark" : "light") << tint(c, true) << tint(c, false) << whenTrue << whenFalse;
        };
        add("group tag / channel tag", &ChatRowTints::kindTag, c.successSoft, c.infoSoft);
        add("group tag text / channel tag text", &ChatRowTints::kindTagText, c.onSuccessSoft, c.onInfoSoft);
        add("muted badge / badge", &ChatRowTints::unreadBadge, c.badgeMuted, c.success);
        // The preview grey is written out as a value, the same in both themes, whereas the other
        // expectations name a colour role.
        add("typing / last message", &ChatRowTints::previewLine, c.info, QColor(0xFF8A8A8Au));
    }
}

void TestChatListItem::tintsFollowTheRowsState()
{
    QFETCH(QColor, shownWhenTrue);
    QFETCH(QColor, shownWhenFalse);
    QTEST(shownWhenTrue, "whenTrue");
    QTEST(shownWhenFalse, "whenFalse");
    // The two comparisons above would still pass if the theme gave both roles the same colour;
    // this one fails then.
    QVERIFY(shownWhenTrue != shownWhenFalse);
}

// The row's colours against the values its design gives, in both themes: a role that stands
// in for one of them must keep its value.
void TestChatListItem::colorsAreTheRowsTable_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("given");
    // Eight zero-padded hex digits with alpha first, so 0x1A6366F1 becomes "1a6366f1" and a
    // failure prints readable values. Going through rgba() also compares at 8 bits per channel,
    // however the colour was built.
    const auto hex = [](const QColor &colour) { return QStringLiteral("%1").arg(colour.rgba(), 8, 16, QLatin1Char('0')); };
    for (const bool dark : {false, true}) {
        const ColorRoles c = dark ? ColorRoles::dark() : ColorRoles::light();
        const auto add = [&](const char *name, const QColor &shown, quint32 light, quint32 darkValue) {
            // fromRgba() keeps the alpha byte, which the QColor constructor taking a QRgb ignores;
            // the translucent entries below need it.
            QTest::addRow("%s, %s", name, dark ? "dark" : "light") << hex(shown) << hex(QColor::fromRgba(dark ? darkValue : light));
        };
        add("divider", c.separator, 0xFFE5E5E5, 0xFF2A2A2A);
        add("time and pin", c.textMuted, 0xFFAAAAAA, 0xFF555555);
        add("badge", ChatRowTints::unreadBadge(c, false), 0xFF4FAE4E, 0xFF4FAE4E);
        // Translucent black on light and translucent white on dark: 0x42 is 66 of 255, about 26%,
        // and 0x3D is 61, about 24%.
        add("muted badge", ChatRowTints::unreadBadge(c, true), 0x42000000, 0x3DFFFFFF);
        add("muted mark", ChatRowTints::mutedMark(c), 0x61000000, 0x61FFFFFF);
        add("group tag text", ChatRowTints::kindTagText(c, true), 0xFF4FAE4E, 0xFF7BC862);
        add("group tag", ChatRowTints::kindTag(c, true), 0xFFE3F2E8, 0xFF1E3C2E);
        add("channel tag text", ChatRowTints::kindTagText(c, false), 0xFF0088CC, 0xFF65AADD);
        add("channel tag", ChatRowTints::kindTag(c, false), 0xFFE3EFFB, 0xFF1E3A4C);
        add("preview and type icon", ChatRowTints::previewLine(c, false), 0xFF8A8A8A, 0xFF8A8A8A);
        add("background", c.surface, 0xFFF7F7F7, 0xFF0D0D0D);
        add("selected", c.selection, 0x1A6366F1, 0x266366F1);
        add("context menu", c.surfaceFloating, 0xFFFFFFFF, 0xFF2C2C2E);
    }
}

void TestChatListItem::colorsAreTheRowsTable()
{
    QFETCH(QString, shown);
    QTEST(shown, "given");
}

// Pieces as "P:<text>" and "A:<emoji>".
void TestChatListItem::previewPieces_data()
{
    // An emojiSize of 0 with no pieces means the row has no rich preview. Otherwise the size is 20
    // when the message is just one to three emoji, and 18 when there are words or more emoji.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("lastMessage");
    QTest::addColumn<int>("emojiSize");
    QTest::addColumn<QStringList>("pieces");
    const int group = int(ChatItemType::Group);
    const int privateChat = int(ChatItemType::Private);
    const QString joy = u"\U0001F602"_s;
    const QString thumb = u"\U0001F44D"_s;
    // The sender prefix is a piece of its own and does not count as words, so the size stays 20.
    QTest::newRow("one emoji after the group's prefix") << group << joy << 20 << QStringList{"P:S: ", "A:" + joy};
    QTest::newRow("one emoji, private: no prefix") << privateChat << joy << 20 << QStringList{"A:" + joy};
    QTest::newRow("blanks around are trimmed") << privateChat << u" \u2615 "_s << 20 << QStringList{u"A:\u2615"_s};
    // The middle emoji yields no piece at all, yet it does not count as text either, so the size
    // is still 20. With three emoji this is also the upper end of the larger size.
    QTest::newRow("an emoji outside the table leaves no frame")
        << privateChat << joy + u"\U0001F6F8"_s + thumb << 20 << QStringList{"A:" + joy, "A:" + thumb};
    QTest::newRow("a flag is an emoji without a frame")
        << privateChat << thumb + u"\U0001F1E8\U0001F1F3"_s << 20 << QStringList{"A:" + thumb};
    QTest::newRow("among words: rich at 18")
        << group << u"好的"_s + joy + u"哈哈"_s << 18 << QStringList{"P:S: ", "P:好的", "A:" + joy, "P:哈哈"};
    QTest::newRow("a letter ends the emoji-only walk") << privateChat << joy + u"a"_s << 18 << QStringList{"A:" + joy, "P:a"};
    QTest::newRow("four emoji are not emoji-only")
        << privateChat << joy + joy + thumb + joy << 18 << QStringList{"A:" + joy, "A:" + joy, "A:" + thumb, "A:" + joy};
    // The variation selector stays in the heart's piece, and the blanks around "ok" are kept,
    // unlike those around a message made only of emoji.
    QTest::newRow("a dingbat heart inline, text untrimmed")
        << privateChat << u"\u2764\uFE0F ok "_s << 18 << QStringList{u"A:\u2764\uFE0F"_s, "P: ok "};
    QTest::newRow("no animated emoji: one plain text") << group << u"hello \U0001F6F8"_s << 0 << QStringList{};
    // A thumb alone is animated in the rows above; with a skin tone after it, it is a different
    // emoji and must not fall back to the plain one.
    QTest::newRow("only emoji outside the table: plain") << privateChat << u"\U0001F44D\U0001F3FD"_s << 0 << QStringList{};
    QTest::newRow("empty") << group << QString() << 0 << QStringList{};
}

void TestChatListItem::previewPieces()
{
    QFETCH(int, type);
    QFETCH(QString, lastMessage);
    ChatItem item = chat("c", "n");
    item.type = ChatItemType(type);
    item.lastMessage = QString::fromUtf8(lastMessage.toUtf8());
    item.lastMessageSender = heapText("S");
    const auto model = rowModel({item});
    // The role holds two parallel lists: texts has each piece, assets has its animation path or an
    // empty string for plain text. Without a rich preview the map's defaults give size 0 and empty
    // lists.
    const QVariantMap preview = roleOf(*model, 0, "richPreview").toMap();
    QTEST(preview.value("emojiSize", 0).toInt(), "emojiSize");
    const QStringList texts = preview.value("texts").toStringList();
    const QStringList assets = preview.value("assets").toStringList();
    // Must come before the loop, which indexes assets by positions in texts; a failed comparison
    // leaves the function.
    QCOMPARE(assets.size(), texts.size());
    QStringList pieces;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const std::optional<AnimatedEmoji> emoji = EmojiAnimations::findByEmoji(texts.at(i));
        const bool animated = !assets.at(i).isEmpty();
        pieces.append((animated ? u"A:"_s : u"P:"_s) + texts.at(i));
        // Guards the next line, which dereferences the lookup result for an animated piece. A
        // plain piece passes whether or not the lookup found something.
        QVERIFY(!animated || emoji);
        QCOMPARE(assets.at(i), animated ? emoji->path() : QString());
    }
    QTEST(pieces, "pieces");
}

void TestChatListItem::rowsShowTheirTexts_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestChatListItem::rowsShowTheirTexts()
{
    QFETCH(bool, dark);
    // The width of 400 is repeated in the edge checks below. The height matters too: a ListView
    // creates delegates only in and near its view, and all eight are expected.
    ScreenFixture screen(QSize(400, 620));
    const auto model = rowModel(sampleRows(Timestamp::now()));
    // Selection, the official mark, the pending badge and the typing text are set by the delegate
    // from chatId, not by the sample items. QML gets a plain pointer to the model, which stays
    // owned by the unique_ptr.
    QVERIFY(screen.loadQml("import QtQuick\nimport Lanmere.Core\nimport Lanmere.Kit\nimport Lanmere.Chat\n"
                           "Rectangle { color: Theme.pageBackground; property var rows\n"
                           "  ListView { objectName: \"list\"; anchors.fill: parent; model: parent.rows; interactive: false\n"
                           "    delegate: ChatListItem { width: ListView.view.width; isSelected: chatId === \"c3\";"
                           " isOfficial: chatId === \"c3\"; showPendingBadge: chatId === \"c4\";"
                           " typingText: chatId === \"c5\" ? \"对方正在输入...\" : \"\" } } }",
                           {{"rows", QVariant::fromValue<QObject *>(model.get())}}));
    // The theme is set once the rows exist, so the colour checks below count on bindings that
    // follow it.
    screen.setDarkTheme(dark);
    screen.settle();

    const QList<QQuickItem *> rows = screen.findAll(QStringLiteral("chatRowContent"));
    QCOMPARE(rows.size(), 8);
    QVERIFY(screen.findText(QStringLiteral("30分钟前")));
    QVERIFY(screen.findText(QStringLiteral("刚刚")));
    QVERIFY(screen.findText(QStringLiteral("阿明: 今晚七点开会")));
    QVERIFY(screen.findText(QStringLiteral("[图片]")));
    QVERIFY(screen.findText(QStringLiteral("快来发送第一条消息吧～")));
    QVERIFY(screen.findText(QStringLiteral("对方正在输入...")));
    QVERIFY(screen.findText(QStringLiteral("待审批")));
    QVERIFY(screen.findText(QStringLiteral("群组")));
    QVERIFY(screen.findText(QStringLiteral("频道")));
    QVERIFY(screen.findText(QStringLiteral("150")));
    QVERIFY(screen.findText(QStringLiteral("5")));
    QVERIFY(screen.findText(QStringLiteral("1.6K")));
    // A channel shows no sender; typing hides the preview it replaces.
    QVERIFY(!screen.findText(QStringLiteral("never shown: A very long preview that keeps going well past the width of the row so it must be cut")));
    QVERIFY(!screen.findText(QStringLiteral("ok")));

    // Marks: the pinned chat without unread shows the pin, the muted one the volume-off mark
    // and a grey badge; the long name and preview stay inside the row.
    const auto visibleCount = [&](const char *name) {
        int count = 0;
        for (QQuickItem *item : screen.findAll(QString::fromLatin1(name)))
            count += item->isVisible() ? 1 : 0;
        return count;
    };
    QCOMPARE(visibleCount("pinMark"), 1);
    QCOMPARE(visibleCount("mutedMark"), 1);
    // The rows with unread messages: c2 with 150, c3 with 5 and c5 with 1550.
    QCOMPARE(visibleCount("unreadBadge"), 3);
    QCOMPARE(visibleCount("pendingDot"), 1);
    const ColorRoles roles = dark ? ColorRoles::dark() : ColorRoles::light();
    for (QQuickItem *badge : screen.findAll(QStringLiteral("unreadBadge"))) {
        const QColor colour = badge->property("color").value<QColor>();
        QQuickItem *row = badge;
        // Climbs from the badge to the nearest ancestor that has an isMuted property, which tells
        // which colour to expect. Running out of parents leaves null and fails the check after the
        // loop.
        while (row && row->metaObject()->indexOfProperty("isMuted") < 0)
            row = row->parentItem();
        QVERIFY(row);
        const bool mutedRow = row->property("isMuted").toBool();
        QCOMPARE(colour, ChatRowTints::unreadBadge(roles, mutedRow));
    }
    // The row binds the table's choices: the kind tags, the muted mark and the typing line.
    QCOMPARE(screen.find(QStringLiteral("mutedMark"))->property("color").value<QColor>(), ChatRowTints::mutedMark(roles));
    for (QQuickItem *tag : screen.findAll(QStringLiteral("typeTag"))) {
        if (!tag->isVisible())
            continue;
        // The label is taken as the tag's first child, so the row's QML must keep it there. Any
        // visible tag not reading "群组" is held to the channel colours.
        const bool group = tag->childItems().value(0)->property("text").toString() == QStringLiteral("群组");
        QCOMPARE(tag->property("color").value<QColor>(), ChatRowTints::kindTag(roles, group));
        QCOMPARE(tag->childItems().value(0)->property("color").value<QColor>(), ChatRowTints::kindTagText(roles, group));
    }
    QQuickItem *typingLine = screen.findText(QStringLiteral("对方正在输入..."));
    QCOMPARE(typingLine->property("color").value<QColor>(), roles.info);
    QCOMPARE(screen.findText(QStringLiteral("阿明: 今晚七点开会"))->property("color").value<QColor>(),
             ChatRowTints::previewLine(roles, false));
    for (QQuickItem *name : screen.findAll(QStringLiteral("chatName")))
        QVERIFY(name->width() <= 400 - 16 - 54 - 12 - 16);
    for (QQuickItem *preview : screen.findAll(QStringLiteral("chatPreview"))) {
        // Mapped to the scene because the preview's own x is relative to its parent; the right
        // edge may reach 384.
        const QPointF right = preview->mapToScene(QPointF(preview->width(), 0));
        QVERIFY(right.x() <= 400 - 16);
    }

    // Animated emoji as still frames: 20 px alone after the sender, 18 px among words and in a
    // row of four (after the sticker icon); the typing row shows none of its emoji.
    const auto framesOf = [&](const char *chatId) {
        QList<QQuickItem *> frames;
        for (QQuickItem *row : rows) {
            QQuickItem *content = row;
            if (content->property("chatId").toString() != QLatin1String(chatId))
                continue;
            for (QQuickItem *frame : screen.findAll(QStringLiteral("emojiTextAnimation"), content)) {
                if (frame->isVisible())
                    frames.append(frame);
            }
        }
        return frames;
    };
    QVERIFY(framesOf("c5").isEmpty());
    QVERIFY(screen.findText(QStringLiteral("小红: ")));
    // The size is compared before first() is called, since first() on an empty list is not
    // allowed.
    QCOMPARE(framesOf("c6").size(), 1);
    QCOMPARE(framesOf("c6").first()->width(), 20.0);
    QCOMPARE(framesOf("c7").size(), 1);
    QCOMPARE(framesOf("c7").first()->width(), 18.0);
    QVERIFY(screen.findText(QStringLiteral("今天真开心")));
    QCOMPARE(framesOf("c8").size(), 4);
    for (QQuickItem *frame : framesOf("c8")) {
        QCOMPARE(frame->width(), 18.0);
        QVERIFY(frame->property("still").toBool());
        QQuickItem *player = screen.findAll(QStringLiteral("lottieAnimation"), frame).value(0);
        // Retries while events are processed, as the animation may not have finished loading when
        // the row appears.
        QTRY_COMPARE(player->property("status").toInt(), 2); // Ready
        QCOMPARE(player->property("loops").toInt(), 1);
    }
    QCOMPARE(visibleCount("typeIcon"), 2); // the photo and the sticker
    // The pieces stay inside the row, the long text cut at its edge.
    for (QQuickItem *piece : screen.findAll(QStringLiteral("previewPieces")))
        QVERIFY(piece->mapToScene(QPointF(piece->width(), 0)).x() <= 400 - 16);

    // A name per theme keeps the two pictures apart.
    screen.grab(dark ? QStringLiteral("chat_list_rows_dark") : QStringLiteral("chat_list_rows_light"));
}

// Supplies main() and the application object. The class is declared in a source file, so the moc
// output has to be included below it.
QTEST_MAIN(TestChatListItem)
#include "tst_chat_list_item.moc"
