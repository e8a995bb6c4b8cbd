/*
 * Checks how one contact search result travels from JSON to a drawn tile. Rows are first parsed
 * alone and as a list, then the result is copied with changed flags, then turned into a view that
 * decides which marks and buttons show. The last test loads those views into a small QML frame and
 * clicks them. The user and room helpers build the results for the copy, decision and drawing
 * tests, so these don't depend on the parser.
 */
#include <QSignalSpy>
#include <QtTest>

#include <boost/json.hpp>

#include "core/services/api/api_config.h"
#include "features/contacts/pages/new_contact_page/search_result.h"
#include "features/contacts/pages/new_contact_page/search_result_tile_view.h"
#include "support/log_capture.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
namespace bj = boost::json;

namespace {

// A tile alone in the window, with its open and add signals counted.
const QByteArray kFrame = R"(
import QtQuick
import Lanmere.Core
import Lanmere.Contacts

Rectangle {
    id: frame

    property var view
    property int opened: 0
    property int added: 0

    color: Theme.colors.surface

    SearchResultTile {
        width: 420
        y: 20
        view: frame.view
        onOpen: frame.opened++
        onAdd: frame.added++
    }
}
)";

// The two flags are the only things that vary between users here; type stays at the default of
// SearchResult, which the first test pins to "user" for parsed rows.
SearchResult user(bool contact, bool pending)
{
    SearchResult r;
    r.id = QStringLiteral("u1");
    r.name = QStringLiteral("Ann");
    r.username = QStringLiteral("ann");
    r.isContact = contact;
    r.hasPendingRequest = pending;
    return r;
}

// The type goes in unchecked, so a test can pass a value such as "bot" that is neither group nor
// channel.
SearchResult room(const QString &type, qint64 members, bool member)
{
    SearchResult r;
    r.id = QStringLiteral("r1");
    r.name = QStringLiteral("Tea Club");
    r.type = type;
    r.memberCount = members;
    r.isMember = member;
    r.bio = QStringLiteral("Green and black");
    return r;
}

// What the end of a tile shows: "chat", "contact", "pending", "add", "chevron", "join:<text>".
QStringList trailing(const SearchResultTileView &view)
{
    // The parts are appended in a fixed order and lists compare by position, so the expected lists
    // in tileDecisions_data must keep this order: "chat" before "add", for example.
    QStringList shown;
    if (view.isUser)
        shown.append(QStringLiteral("chat"));
    if (view.contactMark())
        shown.append(QStringLiteral("contact"));
    if (view.pendingMark())
        shown.append(QStringLiteral("pending"));
    if (view.addButton())
        shown.append(QStringLiteral("add"));
    if (view.chevron())
        shown.append(QStringLiteral("chevron"));
    // The label is joined to the mark, so one comparison covers both that the button shows and
    // what it says.
    if (view.joinButton())
        shown.append(QStringLiteral("join:") + view.joinText);
    return shown;
}

} // namespace

class TestSearchResultTile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aRowReadsWithItsDefaults();
    void aRowOfTheWrongKindFailsTheListAndIsLogged_data();
    void aRowOfTheWrongKindFailsTheListAndIsLogged();
    void copyWithChangesOnlyTheTwoFlags();
    void tileDecisions_data();
    void tileDecisions();
    void tilesDrawAndAnswer();
};

void TestSearchResultTile::aRowReadsWithItsDefaults()
{
    // The media base is reset before parsing because the expected avatar further down is computed
    // from the same configuration.
    ApiConfig::resetForTesting();
    const bj::value row = bj::parse(R"({"id": "7", "nickname": "Bo", "avatar": "/uploads/b.png",
                                        "is_contact": "true", "has_pending_request": 1})");
    const std::optional<SearchResult> read = SearchResult::fromJson(row);
    QVERIFY(read);
    QCOMPARE(read->name, QStringLiteral("Bo"));
    QCOMPARE(read->type, QStringLiteral("user"));
    QCOMPARE(read->memberCount, 0);
    QVERIFY(!read->isMember);
    // The row carries the text "true" and the number 1 for these flags. Neither counts as set and
    // neither rejects the row; the last check shows that a real JSON true does set the flag.
    QVERIFY(!read->isContact);
    QVERIFY(!read->hasPendingRequest);
    QCOMPARE(read->avatar, ApiConfig::getMediaUrl(QStringLiteral("/uploads/b.png")));
    QVERIFY(read->avatar->startsWith(QStringLiteral("http")));
    // An empty avatar path becomes no avatar at all, rather than the media base address with
    // nothing after it.
    QCOMPARE(SearchResult::fromJson(bj::parse(R"({"id": "8", "avatar": "", "is_contact": true})"))->avatar, std::nullopt);
    QVERIFY(SearchResult::fromJson(bj::parse(R"({"id": "8", "is_contact": true})"))->isContact);
}

void TestSearchResultTile::aRowOfTheWrongKindFailsTheListAndIsLogged_data()
{
    // Each row has one value of the wrong JSON kind. Unlike is_contact, which reads as false when
    // it isn't a boolean, is_member given as text must fail the read.
    QTest::addColumn<QByteArray>("bad");
    QTest::addColumn<QString>("field");
    QTest::newRow("numeric name") << QByteArray(R"({"id": "1", "name": 5})") << "name";
    QTest::newRow("numeric id") << QByteArray(R"({"id": 1})") << "id";
    QTest::newRow("real member count") << QByteArray(R"({"id": "1", "member_count": 1.5})") << "member_count";
    QTest::newRow("text member flag") << QByteArray(R"({"id": "1", "is_member": "yes"})") << "is_member";
    // There is no field to name here. Every string contains the empty string, so for this row the
    // last check passes on any text and the test rests on the failed read and the single log line.
    QTest::newRow("not an object") << QByteArray(R"("a row")") << "";
}

void TestSearchResultTile::aRowOfTheWrongKindFailsTheListAndIsLogged()
{
    QFETCH(QByteArray, bad);
    QFETCH(QString, field);
    // A good row follows the bad one, so a reader that skipped bad rows would return a list of one
    // and fail the test.
    const bj::array rows{bj::parse(bad.toStdString()), bj::parse(R"({"id": "2", "name": "Next"})")};
    LogCapture log;
    const std::optional<QList<SearchResult>> read = SearchResult::listFromJson(rows);
    // Capture ends right after the read, so the count of one covers only what reading the list
    // logged.
    log.stop();
    QVERIFY(!read);
    QCOMPARE(log.lines().size(), 1);
    QVERIFY2(log.lines().constFirst().contains(field), qPrintable(log.lines().constFirst()));
}

void TestSearchResultTile::copyWithChangesOnlyTheTwoFlags()
{
    const SearchResult before = room(QStringLiteral("group"), 3, true);
    SearchResult expected = before;
    expected.isContact = true;
    // An absent argument keeps the old value. Comparing whole objects also shows that name, type,
    // member count and bio come through the copy unchanged.
    QCOMPARE(before.copyWith(true, std::nullopt), expected);
    expected.hasPendingRequest = true;
    QCOMPARE(before.copyWith(true, true), expected);
    // Passing false clears a flag that was true, which tells it apart from passing nothing.
    QCOMPARE(expected.copyWith(std::nullopt, false).hasPendingRequest, false);
}

void TestSearchResultTile::tileDecisions_data()
{
    QTest::addColumn<SearchResult>("result");
    QTest::addColumn<bool>("canAdd");
    QTest::addColumn<QStringList>("trailing");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QString>("memberLine");
    QTest::newRow("user, can add") << user(false, false) << true << QStringList{"chat", "add"} << "" << "";
    QTest::newRow("user, no add callback") << user(false, false) << false << QStringList{"chat"} << "" << "";
    // Being a contact wins: with both flags set and adding allowed, neither the pending mark nor
    // the add button appears.
    QTest::newRow("contact, pending too") << user(true, true) << true << QStringList{"chat", "contact"} << "" << "";
    QTest::newRow("pending") << user(false, true) << false << QStringList{"chat", "pending"} << "" << "";
    QTest::newRow("group, joined") << room("group", 3, true) << true << QStringList{"chevron"} << "group" << "3 位成员";
    QTest::newRow("group, not joined") << room("group", 3, false) << false << QStringList{"join:加入"} << "group"
                                       << "3 位成员";
    // A count of zero gives an empty member line instead of "0 订阅者".
    QTest::newRow("channel, none") << room("channel", 0, false) << false << QStringList{"join:订阅"} << "megaphone" << "";
    QTest::newRow("channel, twelve") << room("channel", 12, true) << false << QStringList{"chevron"} << "megaphone"
                                     << "12 订阅者";
    // Anything that is neither user nor group takes the channel wording and badge, so "bot" with 2
    // members reads "2 订阅者".
    QTest::newRow("another type is a channel") << room("bot", 2, false) << false << QStringList{"join:订阅"}
                                               << "megaphone" << "2 订阅者";
}

void TestSearchResultTile::tileDecisions()
{
    QFETCH(SearchResult, result);
    QFETCH(bool, canAdd);
    const SearchResultTileView view = SearchResultTileView::of(result, canAdd);
    // QTEST compares with the column of the given name in the current data row, so these names
    // must match those in tileDecisions_data.
    QTEST(trailing(view), "trailing");
    QTEST(view.badgeGlyph, "badge");
    QTEST(view.memberLine, "memberLine");
}

void TestSearchResultTile::tilesDrawAndAnswer()
{
    // The window leaves room for the frame's tile, which is 420 wide and starts 20 down.
    ScreenFixture screen(QSize(460, 120));
    SearchResult premium = user(false, false);
    premium.premiumType = QStringLiteral("yearly");
    premium.emojiAvatar = QStringLiteral("🎉");
    premium.bio = QStringLiteral("一段很长很长的个人简介，会在一行的末尾被省略掉，而不会把按钮挤出去");
    struct Case
    {
        const char *grab;
        SearchResultTileView view;
    };
    const Case cases[] = {
        {"search_tile_user_add", SearchResultTileView::of(premium, true)},
        {"search_tile_contact", SearchResultTileView::of(user(true, false), true)},
        {"search_tile_pending", SearchResultTileView::of(user(false, true), true)},
        {"search_tile_group_joined", SearchResultTileView::of(room("group", 3, true), false)},
        {"search_tile_channel_join", SearchResultTileView::of(room("channel", 12, false), false)},
    };
    for (const Case &c : cases) {
        // The frame is loaded anew for each case, so its opened and added counters start from 0
        // and the exact counts below hold.
        QVERIFY(screen.loadQml(kFrame, {{QStringLiteral("view"), QVariant::fromValue(c.view)}}));
        screen.settle();
        QCOMPARE(screen.unnamedFocusables().join(u','), QString());
        const bool adds = c.view.addButton();
        QCOMPARE(screen.find(QStringLiteral("resultAdd"))->isVisible(), adds);
        QCOMPARE(screen.find(QStringLiteral("resultChat"))->isVisible(), c.view.isUser);
        QCOMPARE(screen.find(QStringLiteral("resultKindBadge"))->isVisible(), !c.view.isUser);
        // The tile's object name is built from the result id, for example searchResult_u1 for a
        // user.
        QVERIFY(screen.click(QStringLiteral("searchResult_") + c.view.resultId));
        QCOMPARE(screen.page()->property("opened").toInt(), 1);
        if (adds) {
            QVERIFY(screen.click(QStringLiteral("resultAdd")));
            QCOMPARE(screen.page()->property("added").toInt(), 1);
            // The add button sits inside the tile, so its click must not also count as opening it:
            // opened stays at 1 from the click before.
            QCOMPARE(screen.page()->property("opened").toInt(), 1);
        }
        if (c.view.joinButton()) {
            // Joining goes out through the same open signal as a click on the tile, hence the
            // second count.
            QVERIFY(screen.click(QStringLiteral("resultJoin")));
            QCOMPARE(screen.page()->property("opened").toInt(), 2);
        }
        screen.grabBothThemes(QString::fromLatin1(c.grab));
        // The page is dropped before the next case loads its own, and only after the grabs, which
        // still need it.
        screen.unload();
    }
}

// The tile test draws a real window, so it needs the GUI application that this macro sets up.
QTEST_MAIN(TestSearchResultTile)
#include "tst_search_result_tile.moc"
