/*
 * Checks the functions that decide what a chat's top bar says, on plain values and without a
 * window: title and identity, subtitle, subscriber count, unread badge, the private peer's id and
 * the menu entries. Most tests are table driven: a _data function fills the columns, and the test
 * of the same name fetches one row, builds the input from it and compares the result. The small
 * builders in the anonymous namespace set just a few fields, so a test adds what its case is
 * about. Tests share no state, so they can run alone or in another order.
 */
#include <QtTest>

#include "features/chat/pages/chat_detail_page/chat_header_rules.h"
#include "features/chat/pages/chat_detail_page/chat_menu_entries.h"

using namespace lanmere;

namespace {

// Leaves the name unset. The title test relies on that for its "-" rows, where the details exist
// but have no name.
Chat details(std::int64_t members = 0, std::int64_t online = 0)
{
    Chat chat;
    chat.memberCount = members;
    chat.onlineCount = online;
    return chat;
}

// The uuid is left unset, so a test that needs one must add it; without it the id stands for the
// contact.
ContactItem contact(const char *id, const char *name)
{
    ContactItem item;
    item.id = QString::fromUtf8(id);
    item.name = QString::fromUtf8(name);
    return item;
}

// The id is "c1", the chat id the sources in these tests use. The peer fields stay unset until a
// test fills them.
ChatItem row(const char *name)
{
    ChatItem item;
    item.id = QStringLiteral("c1");
    item.name = QString::fromUtf8(name);
    return item;
}

} // namespace

// The rules of the conversation's top bar, on plain values.
class TestChatHeaderRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void titleFallsThroughBlankSources_data();
    void titleFallsThroughBlankSources();
    void identityPrefersTheContact();
    void subtitleTable_data();
    void subtitleTable();
    void subscriberCounts_data();
    void subscriberCounts();
    void backBadge_data();
    void backBadge();
    void peerOfAPrivateChat();
    void menuEntries_data();
    void menuEntries();
};

void TestChatHeaderRules::titleFallsThroughBlankSources_data()
{
    // The chat type travels through the table as an int and is cast back to ChatType after QFETCH.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("contactName"); // "-": no contact
    QTest::addColumn<QString>("detailsName"); // "-": no name
    QTest::addColumn<QString>("rowName");     // "-": no row
    QTest::addColumn<QString>("pageName");
    QTest::addColumn<QString>("title");

    const int p = int(ChatType::Private);
    const int g = int(ChatType::Group);
    // Sources are tried in the order contact, details, row, page, and the winner is trimmed: "
    // Bob " gives "Bob" although the other three have names too.
    QTest::newRow("contact first") << p << "  Bob " << "Robert" << "row" << "page" << "Bob";
    // A name of spaces or tabs counts as missing. The contact and the details are blank here, so
    // the row's "  行 " wins and loses its spaces.
    QTest::newRow("spaces fall through") << p << "   " << " \t" << "  行 " << "page" << "行";
    QTest::newRow("no contact") << p << "-" << "Robert" << "row" << "page" << "Robert";
    QTest::newRow("to the page") << p << "-" << "-" << "-" << " 页面 " << "页面";
    // With four blank sources the title is the fixed word "聊天", so the bar is not left without
    // one.
    QTest::newRow("nothing usable") << p << " " << "" << " " << "  " << "聊天";
    // A group's contact (none is ever found) is never read.
    QTest::newRow("group skips a contact") << g << "Bob" << "周末群" << "row" << "page" << "周末群";
    // An empty details name is passed over like a blank one, so a group falls to its row before
    // the page.
    QTest::newRow("group, row") << g << "-" << "" << "老友" << "page" << "老友";
}

void TestChatHeaderRules::titleFallsThroughBlankSources()
{
    QFETCH(int, type);
    QFETCH(QString, contactName);
    QFETCH(QString, detailsName);
    QFETCH(QString, rowName);
    QFETCH(QString, pageName);
    QFETCH(QString, title);
    ChatHeaderSources sources;
    sources.chatType = ChatType(type);
    sources.chatId = QStringLiteral("c1");
    sources.pageName = pageName;
    sources.detailsState = DetailsState::Loaded;
    // "-" leaves the contact absent, while " " in the table gives a present contact with a blank
    // name. Both must fall through to the next source.
    if (contactName != QLatin1String("-"))
        sources.contact = contact("u1", qPrintable(contactName));
    // The details are present in each case, even for "-", where just their name is missing.
    sources.details = details();
    if (detailsName != QLatin1String("-"))
        sources.details->name = detailsName;
    if (rowName != QLatin1String("-"))
        sources.row = row(qPrintable(rowName));
    // The display name and the header's title are compared with the same expectation, so the two
    // functions can't drift apart.
    QCOMPARE(resolveChatDisplayName(sources), title);
    QCOMPARE(headerIdentity(sources).title, title);
}

// Works on one sources object that changes step by step: first without a contact, then with one,
// then with a contact that has no uuid, and at the end as a group. The steps depend on what
// earlier ones left behind, so their order matters. Avatar links and ids differ from source to
// source, so a failed comparison shows which source won.
void TestChatHeaderRules::identityPrefersTheContact()
{
    ChatHeaderSources sources;
    sources.chatId = QStringLiteral("c1");
    sources.pageName = QStringLiteral("Page");
    sources.pageAvatar = QStringLiteral("https://x/page.png");
    sources.detailsState = DetailsState::Loaded;
    sources.details = details();
    sources.details->avatar = QStringLiteral("https://x/details.png");
    sources.details->targetUserId = QStringLiteral("u-target");
    sources.details->premiumType = QStringLiteral("quarterly");
    sources.details->emojiAvatar = QStringLiteral("😀");
    ChatItem chatRow = row("Row");
    // The row names a peer as well. The avatar id is still expected to be "u-target", so the
    // details' target user goes before the row's peer.
    chatRow.peerUuid = QStringLiteral("uuid-row");
    // Set on the row alone, to show that the fallback works field by field: the avatar comes from
    // the details and the colour from the row, in the same identity.
    chatRow.nicknameColor = QStringLiteral("bg:1");
    sources.row = chatRow;

    // Without a contact: the details, then the row.
    ChatHeaderIdentity identity = headerIdentity(sources);
    QCOMPARE(identity.avatar, QStringLiteral("https://x/details.png"));
    QCOMPARE(identity.avatarId, QStringLiteral("u-target"));
    QCOMPARE(identity.premiumType, QStringLiteral("quarterly"));
    QCOMPARE(identity.nicknameColor, QStringLiteral("bg:1"));
    QCOMPARE(identity.emojiStatus, QStringLiteral("😀"));

    // The contact's own values win, even where the details say otherwise.
    ContactItem peer = contact("7", "Bob");
    peer.uuid = QStringLiteral("uuid-bob");
    peer.avatar = QStringLiteral("https://x/bob.png");
    peer.premiumType = QStringLiteral("yearly");
    sources.contact = peer;
    identity = headerIdentity(sources);
    QCOMPARE(identity.title, QStringLiteral("Bob"));
    QCOMPARE(identity.avatar, QStringLiteral("https://x/bob.png"));
    QCOMPARE(identity.avatarId, QStringLiteral("uuid-bob"));
    QCOMPARE(identity.premiumType, QStringLiteral("yearly"));
    // A contact without a uuid is known by its id.
    peer.uuid.reset();
    sources.contact = peer;
    QCOMPARE(headerIdentity(sources).avatarId, QStringLiteral("7"));

    // Nothing but the page: its avatar, the chat id as the colour key.
    ChatHeaderSources bare;
    // Contact, details and row are absent here, so the identity must come out without reading
    // through an empty optional.
    bare.chatId = QStringLiteral("c1");
    bare.pageAvatar = QStringLiteral("https://x/page.png");
    identity = headerIdentity(bare);
    QCOMPARE(identity.avatar, QStringLiteral("https://x/page.png"));
    QCOMPARE(identity.avatarId, QStringLiteral("c1"));
    QCOMPARE(identity.emojiStatus, QString());
    // A group's colour key is always the chat id.
    sources.chatType = ChatType::Group;
    // The contact with id "7" and the details' "u-target" are still set, yet neither may be used
    // once the type is a group.
    QCOMPARE(headerIdentity(sources).avatarId, QStringLiteral("c1"));
}

void TestChatHeaderRules::subtitleTable_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("state");
    // Tells missing details from details whose counts are zero; the two differ for a group, which
    // shows nothing without details.
    QTest::addColumn<bool>("hasDetails");
    QTest::addColumn<int>("members");
    QTest::addColumn<int>("online");
    QTest::addColumn<QStringList>("typists");
    QTest::addColumn<QString>("text");
    // The part of the line that is set apart from the plain text. Read one after the other, text
    // and highlight make up the whole subtitle.
    QTest::addColumn<QString>("highlight");
    QTest::addColumn<bool>("typing");

    const int p = int(ChatType::Private);
    const int g = int(ChatType::Group);
    const int c = int(ChatType::Channel);
    const int loaded = int(DetailsState::Loaded);
    const int loading = int(DetailsState::Loading);
    const int failed = int(DetailsState::Failed);
    const QStringList none;
    // For a private chat an online count of 1 means that the peer is there. The word then goes
    // into the highlight and the plain text stays empty; offline it is the other way round.
    QTest::newRow("private online") << p << loaded << true << 2 << 1 << none << "" << "在线" << false;
    QTest::newRow("private offline") << p << loaded << true << 2 << 0 << none << "离线" << "" << false;
    // Loaded without details reads as offline in a private chat, whereas a group in the same state
    // gets an empty line.
    QTest::newRow("private, no details") << p << loaded << false << 0 << 0 << none << "离线" << "" << false;
    QTest::newRow("private loading") << p << loading << false << 0 << 0 << none << "..." << "" << false;
    QTest::newRow("private failed") << p << failed << false << 0 << 0 << none << "" << "" << false;
    // The comma belongs to the plain text and appears just when an online part follows. With 12
    // members and 0 online the text is "12 位成员" without it.
    QTest::newRow("group with online") << g << loaded << true << 12 << 3 << none << "12 位成员，" << "3 位在线" << false;
    QTest::newRow("group, none online") << g << loaded << true << 12 << 0 << none << "12 位成员" << "" << false;
    QTest::newRow("group, no details") << g << loaded << false << 0 << 0 << none << "" << "" << false;
    QTest::newRow("group loading") << g << loading << false << 0 << 0 << none << "加载中..." << "" << false;
    QTest::newRow("group failed") << g << failed << false << 0 << 0 << none << "" << "" << false;
    QTest::newRow("channel") << c << loaded << true << 9999 << 0 << none << "9999 订阅者" << "" << false;
    QTest::newRow("channel loading") << c << loading << false << 0 << 0 << none << "加载中..." << "" << false;
    QTest::newRow("channel failed") << c << failed << false << 0 << 0 << none << "" << "" << false;
    // Typing goes before the load state: even with failed details the line is shown. A private
    // chat says "对方" and leaves out the typist's name.
    QTest::newRow("typing, private") << p << failed << false << 0 << 0 << QStringList{"Bob"} << "对方正在输入..." << ""
                                     << true;
    // With several typists the last in the list is named, and the line takes the place of the
    // member and online counts.
    QTest::newRow("typing, group: the last typist")
        << g << loaded << true << 12 << 3 << QStringList{"Bob", "小红"} << "小红 正在输入..." << "" << true;
}

void TestChatHeaderRules::subtitleTable()
{
    QFETCH(int, type);
    QFETCH(int, state);
    QFETCH(bool, hasDetails);
    QFETCH(int, members);
    QFETCH(int, online);
    QFETCH(QStringList, typists);
    QFETCH(QString, text);
    QFETCH(QString, highlight);
    QFETCH(bool, typing);
    // Without details the function gets nullopt, so the zeros in those rows of the table are not
    // passed on.
    const std::optional<Chat> chat = hasDetails ? std::optional<Chat>(details(members, online)) : std::nullopt;
    const ChatHeaderSubtitle line = headerSubtitle(ChatType(type), DetailsState(state), chat, typists);
    QCOMPARE(line.text, text);
    QCOMPARE(line.highlight, highlight);
    QCOMPARE(line.typing, typing);
}

void TestChatHeaderRules::subscriberCounts_data()
{
    QTest::addColumn<qint64>("members");
    QTest::addColumn<QString>("text");

    QTest::newRow("0") << qint64(0) << "0 订阅者";
    // The last count written out in full. One more subscriber switches to units of 万 (ten
    // thousand), and the space before "订阅者" goes away.
    QTest::newRow("9,999") << qint64(9999) << "9999 订阅者";
    QTest::newRow("10,000") << qint64(10000) << "1.0万订阅者";
    // 12345 / 10000 = 1.2345, shown with one decimal as 1.2. The decimal stays even when it is
    // zero, as in 1.0 and 125.0.
    QTest::newRow("12,345") << qint64(12345) << "1.2万订阅者";
    QTest::newRow("1,250,000") << qint64(1250000) << "125.0万订阅者";
}

void TestChatHeaderRules::subscriberCounts()
{
    QFETCH(qint64, members);
    QFETCH(QString, text);
    QCOMPARE(subscriberCountText(members), text);
}

void TestChatHeaderRules::backBadge_data()
{
    QTest::addColumn<QList<qint64>>("unread"); // of c0, c1 (the open chat), c2, …
    QTest::addColumn<QString>("badge");

    QTest::newRow("nothing unread") << QList<qint64>{0, 0} << "";
    QTest::newRow("only the open chat") << QList<qint64>{0, 50} << "";
    // 90 + 9 = 99; the 40 belongs to the open chat and is left out. 99 is still shown as a number.
    QTest::newRow("99") << QList<qint64>{90, 40, 9} << "99";
    // 90 + 10 = 100, the first total past the limit, so the badge turns to "99+". The open chat's
    // 1 is not what tips it over.
    QTest::newRow("100") << QList<qint64>{90, 1, 10} << "99+";
    // A count of -3 is taken as 0, so the total is 5 and not 2.
    QTest::newRow("a negative count adds nothing") << QList<qint64>{5, 0, -3} << "5";
}

void TestChatHeaderRules::backBadge()
{
    QFETCH(QList<qint64>, unread);
    QFETCH(QString, badge);
    QList<ChatItem> chats;
    for (int i = 0; i < unread.size(); ++i) {
        ChatItem chat;
        // The position in the list becomes the id, which makes the second number of a row the
        // unread count of "c1", the chat passed as open below.
        chat.id = QStringLiteral("c") + QString::number(i);
        chat.unreadCount = unread.at(i);
        chats.append(chat);
    }
    QCOMPARE(backBadgeText(backBadgeTotal(chats, QStringLiteral("c1"))), badge);
}

// Adds ids from the weakest source to the strongest: the row's peer uuid, the row's peer user id,
// then the details' target user. After each addition the new id must win over those already set.
void TestChatHeaderRules::peerOfAPrivateChat()
{
    Chat chat = details();
    ChatItem chatRow = row("Row");
    // No source gives nullopt rather than an empty string, so a caller can tell that there is no
    // peer.
    QCOMPARE(privatePeerId(std::nullopt, std::nullopt), std::nullopt);
    chatRow.peerUuid = QStringLiteral("uuid-row");
    QCOMPARE(privatePeerId(chat, chatRow), std::optional<QString>(QStringLiteral("uuid-row")));
    chatRow.peerUserId = QStringLiteral("42");
    QCOMPARE(privatePeerId(chat, chatRow), std::optional<QString>(QStringLiteral("42")));
    // An empty target id counts as missing and must not hide the row's "42".
    chat.targetUserId = QString();
    QCOMPARE(privatePeerId(chat, chatRow), std::optional<QString>(QStringLiteral("42")));
    chat.targetUserId = QStringLiteral("u-target");
    QCOMPARE(privatePeerId(chat, chatRow), std::optional<QString>(QStringLiteral("u-target")));
}

void TestChatHeaderRules::menuEntries_data()
{
    QTest::addColumn<bool>("group");
    QTest::addColumn<bool>("channel");
    QTest::addColumn<bool>("admin");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("manage");
    QTest::addColumn<QString>("leave");

    // The values are compared as a list, so order matters as well as presence, and the divider
    // counts as an entry of its own.
    const QStringList plain{"search", "favorites", "divider", "leave"};
    const QStringList managed{"manage", "search", "favorites", "divider", "leave"};
    QTest::newRow("group member") << true << false << false << plain << "" << "退出群组";
    QTest::newRow("group admin") << true << false << true << managed << "管理群组" << "退出群组";
    QTest::newRow("channel subscriber") << false << true << false << plain << "" << "取消订阅";
    QTest::newRow("channel admin") << false << true << true << managed << "管理频道" << "取消订阅";
}

void TestChatHeaderRules::menuEntries()
{
    QFETCH(bool, group);
    QFETCH(bool, channel);
    QFETCH(bool, admin);
    QFETCH(QStringList, values);
    QFETCH(QString, manage);
    QFETCH(QString, leave);
    const QList<ChatMenuEntry> entries = ChatMenuEntry::entriesFor(group, channel, admin);
    QStringList shown;
    for (const ChatMenuEntry &entry : entries)
        shown.append(entry.value);
    QCOMPARE(shown, values);
    // An empty text stands for a plain member. The list comparison above has then already shown
    // that there is no manage entry.
    if (!manage.isEmpty())
        QCOMPARE(entries.constFirst().text, manage);
    QCOMPARE(entries.constLast().text, leave);
    QVERIFY(entries.constLast().destructive);
    // Counted from the end because the manage entry shifts the front: search is at 0 of 4 entries
    // or 1 of 5, and size - 4 fits both. The list comparison above returns on a mismatch, so these
    // indexes are in range.
    QCOMPARE(entries.at(entries.size() - 4).text, QStringLiteral("搜索"));
    QCOMPARE(entries.at(entries.size() - 3).text, QStringLiteral("收藏"));
}

// Runs without a GUI application, since the rules take plain values. The .moc include below is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestChatHeaderRules)
#include "tst_chat_header_rules.moc"
