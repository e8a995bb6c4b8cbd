/*
 * Checks how blocked users are read from JSON, how the page lists them and how unblocking removes
 * them. BlockedScreen scripts the list reply through the base class, whose constructor signs in
 * and prepares the router, dialogs and bars; open() then loads the page. An unblock runs from a
 * row's button through the confirmation dialog to a DELETE request, after which the rows and the
 * bars show the outcome. The DELETE reply must be scripted before the dialog is confirmed.
 */
#include <QtTest>

#include "features/settings/pages/blocked_users_page/blocked_user.h"
#include "features/settings/pages/blocked_users_page/blocked_users_view_model.h"
#include "features/settings/pages/settings_screen.h"
#include "support/png_bytes.h"

#include <QAbstractItemModelTester>

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QString kBlocked = QStringLiteral("/api/v1/user/blocked");

// Four entries for the awkward cases. The first and third are the same user, 101 once as a number
// and once as text; the second has its id under the other key, with a slash in it, and the text
// "null" as avatar; the fourth has no user id at all.
const QByteArray kSeveral = R"({"code":0,"data":{"list":[)"
    R"({"id":1,"user_id":101,"username":"ann","nickname":"安妮","avatar":"/media/a.png"},)"
    R"({"id":2,"blocked_user_id":"b/2","username":"bob","avatar":"null"},)"
    R"({"id":3,"user_id":"101","nickname":"一个名字非常非常长的用户，长到一行放不下也不会压住按钮","avatar":""},)"
    R"({"id":"4"}]}})";

// The blocked users page listing what `reply` gives; the first entry's picture is served.
struct BlockedScreen : SettingsScreen
{
    // The base constructor calls this lambda while it runs, so the captured reply needs to live
    // only until then. The lambda uses the fixture passed to it.
    explicit BlockedScreen(const QByteArray &reply)
        : SettingsScreen(QSize(480, 760), [&](ScreenFixture &screen) {
              screen.backend.setRoute("GET", kBlocked, FakeReply::jsonText(reply.toStdString()));
              screen.backend.setRoute("GET", QStringLiteral("/media/a.png"),
                                      FakeReply::raw(pngBytes(QColor(0x4f, 0xae, 0x4e)), "image/png"));
          })
    {
    }

    // Hides the base version and leaves out the embedded argument, so the page is pushed and gets
    // no inputs.
    bool open() { return SettingsScreen::open("BlockedUsersPage"); }
    BlockedUsersViewModel *model() const { return screen.page()->findChild<BlockedUsersViewModel *>(); }
    // The entries as "title | handle", top to bottom.
    QStringList rows() const
    {
        QStringList rows;
        const QList<QQuickItem *> titles = screen.findAll(QStringLiteral("blockedTitle"));
        const QList<QQuickItem *> handles = screen.findAll(QStringLiteral("blockedHandle"));
        // Pairs the two lists by index, which relies on each row having one title and one handle,
        // found in the same order.
        for (qsizetype i = 0; i < titles.size(); ++i)
            rows.append(titles[i]->property("text").toString() + QStringLiteral(" | ") + handles[i]->property("text").toString());
        return rows;
    }
    // The position is the entry's place in the list as loaded, counted from 0. It does not move up
    // when others leave: with 0 and 2 gone, the remaining entries are still 1 and 3.
    bool unblock(int position)
    {
        // The buttons share one object name, so the search starts from the wanted row.
        const QList<QQuickItem *> found =
            screen.findAll(QStringLiteral("unblockButton"), screen.find(QStringLiteral("blockedUser_%1").arg(position)));
        const bool clicked = !found.isEmpty() && screen.clickItem(found.first());
        screen.settle();
        return clicked;
    }
};

} // namespace

// The slots share no state: each test builds its own screen, or none at all where only the parsing
// is checked.
class TestBlockedUsersPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsEachEntry_data();
    void readsEachEntry();
    void showsTheListOrTheEmptyState_data();
    void showsTheListOrTheEmptyState();
    void unblockingAsksThenDropsEveryEntryOfThatUser();
    void aRefusedOrDeclinedUnblockKeepsTheEntry_data();
    void aRefusedOrDeclinedUnblockKeepsTheEntry();
    void theLastUnblockShowsTheEmptyState();
};

void TestBlockedUsersPage::readsEachEntry_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QStringList>("fields"); // id, userId, username, nickname, avatar
    // The numbers 7 and 42 come out as text, so later code can compare ids without caring how the
    // server wrote them.
    QTest::newRow("numbers and texts alike")
        << QByteArray(R"({"id":7,"user_id":42,"username":"ann","nickname":"安妮","avatar":"https://cdn.test/a.png"})")
        << QStringList{"7", "42", "ann", "安妮", "https://cdn.test/a.png"};
    // Two fallbacks at once: the missing nickname takes the username "bob", and the avatar text
    // "null" counts as no avatar.
    QTest::newRow("blocked_user_id without user_id, no nickname")
        << QByteArray(R"({"blocked_user_id":"b 1","username":"bob","avatar":"null"})") << QStringList{"", "b 1", "bob", "bob", ""};
    // A null user_id is treated like a missing one, so the 5 under the other key is used.
    QTest::newRow("user_id null falls back") << QByteArray(R"({"user_id":null,"blocked_user_id":5,"avatar":""})")
                                             << QStringList{"", "5", "", "", ""};
    QTest::newRow("nothing") << QByteArray("{}") << QStringList{"", "", "", "", ""};
}

void TestBlockedUsersPage::readsEachEntry()
{
    QFETCH(QByteArray, entry);
    QFETCH(QStringList, fields);
    const std::optional<BlockedUser> user = BlockedUser::fromJson(boost::json::parse(entry.toStdString()));
    QVERIFY(user);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE((QStringList{user->id, user->userId, user->username, user->nickname, user->avatarUrl()}), fields);
    // An empty avatar text must be stored as no value, not as an empty string.
    QCOMPARE(user->avatar.has_value(), !fields.last().isEmpty());
    // An object without any fields is still an entry, as the last row shows; a value that is not
    // an object gives none.
    QVERIFY(!BlockedUser::fromJson(boost::json::parse("[1]")));
}

void TestBlockedUsersPage::showsTheListOrTheEmptyState_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("rows");
    // The handle keeps its "@" without a username, so the last two rows end in a bare "@". The
    // duplicate user is listed twice, since loading does not merge entries.
    QTest::newRow("several") << kSeveral
                             << QStringList{"安妮 | @ann", "bob | @bob",
                                            "一个名字非常非常长的用户，长到一行放不下也不会压住按钮 | @", " | @"};
    QTest::newRow("no list") << QByteArray(R"({"code":0,"data":{}})") << QStringList{};
    // A refusal, a list of the wrong type and a body that is not JSON all end like an empty list,
    // in the empty state.
    QTest::newRow("refused") << QByteArray(R"({"code":500,"message":"x"})") << QStringList{};
    QTest::newRow("a list that is no list") << QByteArray(R"({"code":0,"data":{"list":"ann"}})") << QStringList{};
    QTest::newRow("not JSON") << QByteArray("<html>") << QStringList{};
}

void TestBlockedUsersPage::showsTheListOrTheEmptyState()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, rows);

    BlockedScreen s(reply);
    // Replaces the constructor's route with the same reply a second later, so the loading state
    // can be seen. It has to happen before open(), because loading the page asks for the list.
    s.screen.backend.setRoute("GET", kBlocked, FakeReply::jsonText(reply.toStdString()).after(1s));
    QVERIFY(s.open());
    QVERIFY(s.screen.find(QStringLiteral("blockedLoading"))->isVisible());
    // Attached while the list is still on its way, so it also watches the signals the model sends
    // as it fills.
    QAbstractItemModelTester tester(s.model()->users(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    s.screen.clock.advance(1s);
    s.screen.settle();
    QVERIFY(!s.screen.find(QStringLiteral("blockedLoading"))->isVisible());
    QCOMPARE(s.rows(), rows);
    QCOMPARE(s.screen.find(QStringLiteral("blockedEmpty"))->isVisible(), rows.isEmpty());
    // Wrapped in QByteArray to compare the text; two plain char pointers would be compared by
    // address.
    if (QTest::currentDataTag() == QByteArray("several") || QTest::currentDataTag() == QByteArray("no list")) {
        s.screen.movePointerAway();
        s.screen.grabBothThemes(rows.isEmpty() ? QStringLiteral("blocked_users_empty") : QStringLiteral("blocked_users_list"));
    }
    QCOMPARE(s.screen.unnamedFocusables(), QStringList());
    if (!rows.isEmpty()) {

        // The avatar: the picture when there is one, else the letter.
        const QList<QQuickItem *> avatars = s.screen.findAll(QStringLiteral("blockedAvatar"));
        // Only the ending is compared, because the path may be completed with the server's
        // address.
        QCOMPARE(avatars[0]->property("avatarUrl").toString().endsWith(QStringLiteral("/media/a.png")), true);
        QCOMPARE(avatars[1]->property("avatarUrl").toString(), QString());
        QCOMPARE(avatars[2]->property("avatarUrl").toString(), QString());
        // The first row is the only row that is a tab stop, while all four buttons are.
        QCOMPARE(s.screen.tabOrder(s.screen.find(QStringLiteral("pageBack"))),
                 (QStringList{"pageBack", "blockedUser_0", "unblockButton", "unblockButton", "unblockButton", "unblockButton"}));
    }
}

void TestBlockedUsersPage::unblockingAsksThenDropsEveryEntryOfThatUser()
{
    BlockedScreen s(kSeveral);
    s.screen.backend.setRoute("DELETE", kBlocked + QStringLiteral("/101"), FakeReply::envelope(0, "ok"));
    // The slash in the id has to be escaped as %2F, or the server would see two path segments.
    s.screen.backend.setRoute("DELETE", kBlocked + QStringLiteral("/b%2F2"), FakeReply::envelope(0, "ok"));
    QVERIFY(s.open());
    QVERIFY(s.unblock(2));
    // The haptic belongs to the press itself: it is checked before the dialog is answered.
    QCOMPARE(s.haptics.calls, QStringList{"medium"});
    QCOMPARE(s.dialogMessage(), QStringLiteral("确定要解除对 \"一个名字非常非常长的用户，长到一行放不下也不会压住按钮\" 的屏蔽吗？"));
    // The chosen entry holds "101" as text and the first one 101 as a number. Both were read as
    // the same text, so four rows become two.
    s.answer("unblockConfirm");
    // Both entries of user 101 go.
    QCOMPARE(s.rows(), (QStringList{"bob | @bob", " | @"}));
    QCOMPARE(s.newBars(), QStringList{"已解除对 \"一个名字非常非常长的用户，长到一行放不下也不会压住按钮\" 的屏蔽"});
    // The id rides as one path segment.
    QVERIFY(s.unblock(1));
    // Confirms for "b/2", still at position 1 after the rows around it have gone.
    s.answer("unblockConfirm");
    QCOMPARE(s.screen.backend.requestsTo(kBlocked + QStringLiteral("/b%2F2")).size(), 1);
    QCOMPARE(s.rows(), QStringList{" | @"});
    // No id: nothing is sent.
    s.screen.backend.clearRequests();
    QVERIFY(s.unblock(3));
    s.answer("unblockConfirm");
    // The bars were last collected before bob was unblocked, so his success comes first and the
    // failure of the entry without an id follows.
    QCOMPARE(s.newBars(), (QStringList{"已解除对 \"bob\" 的屏蔽", "操作失败，请重试"}));
    QVERIFY(s.screen.backend.expectNoRequest(kBlocked + QStringLiteral("/")));
    QCOMPARE(s.rows(), QStringList{" | @"});
}

void TestBlockedUsersPage::aRefusedOrDeclinedUnblockKeepsTheEntry_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QStringList>("bars");
    // Declining is silent, while a refusal shows the server's own message.
    QTest::newRow("declined") << QByteArray("unblockCancel") << QStringList{};
    QTest::newRow("refused") << QByteArray("unblockConfirm") << QStringList{"用户不存在"};
}

void TestBlockedUsersPage::aRefusedOrDeclinedUnblockKeepsTheEntry()
{
    QFETCH(QByteArray, button);
    QFETCH(QStringList, bars);

    BlockedScreen s(kSeveral);
    s.screen.backend.setRoute("DELETE", kBlocked + QStringLiteral("/101"), FakeReply::envelope(4004, "用户不存在"));
    QVERIFY(s.open());
    QVERIFY(s.unblock(0));
    s.answer(button.constData());
    // All four rows stay, the second entry of user 101 included.
    QCOMPARE(s.rows().size(), 4);
    QCOMPARE(s.newBars(), bars);
    // No bars marks the declined case; in the refused one the request was of course sent.
    if (bars.isEmpty())
        QVERIFY(s.screen.backend.expectNoRequest(kBlocked + QStringLiteral("/101")));
}

void TestBlockedUsersPage::theLastUnblockShowsTheEmptyState()
{
    // The id is already text here and the username is missing, so the bar can name the user only
    // by nickname.
    BlockedScreen s(R"({"code":0,"data":{"list":[{"user_id":"9","nickname":"最后一位"}]}})");
    s.screen.backend.setRoute("DELETE", kBlocked + QStringLiteral("/9"), FakeReply::envelope(0, "ok"));
    QVERIFY(s.open());
    QVERIFY(s.unblock(0));
    s.answer("unblockConfirm");
    QVERIFY(s.screen.find(QStringLiteral("blockedEmpty"))->isVisible());
    QCOMPARE(s.newBars(), QStringList{"已解除对 \"最后一位\" 的屏蔽"});
}

QTEST_MAIN(TestBlockedUsersPage)
#include "tst_blocked_users_page.moc"
