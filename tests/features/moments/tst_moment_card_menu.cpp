/*
 * Right-clicks cards of a three-moment feed against a faked server and checks what the card menu
 * offers, what it sends and what is left on screen afterwards. MenuScreen puts the feed route in
 * place; a test then adds the routes it needs, calls load(), opens a menu with openMenu() and
 * picks an entry with choose(). The outcome is read from the recorded requests, the bars, the open
 * dialog and the cards still shown. A test or data row that needs a screen builds its own, so
 * requests and feed changes do not carry over.
 */
#include <QtTest>

#include "features/moments/moments_screen.h"
#include "features/moments/pages/moments_page/card_menu_placement.h"
#include "features/moments/pages/moments_page/moment_card_menu_model.h"
#include "shared/widgets/app_dialogs.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// The feed: m1 by the signed-in "u1", m2 and m3 by "u2" ("User 2").
struct MenuScreen : MomentsScreen
{
    explicit MenuScreen(bool signedIn = true) : MomentsScreen(signedIn)
    {
        // Set here so that the route exists before load() asks for the feed. The second number
        // given to momentJson picks the author, which decides between the owner's menu and the one
        // for others.
        screen.backend.setRoute("GET", kListPath, feedReply({momentJson(1, 1), momentJson(2, 2), momentJson(3, 2)}));
    }

    // Opens the card's menu by a right click on it.
    QObject *openMenu(const QString &id)
    {
        QQuickItem *shown = card(id);
        if (!shown)
            return nullptr;
        // The click goes to the window, so the point inside the card is turned into scene
        // coordinates first.
        const QPoint at = shown->mapToScene(QPointF(shown->width() / 2, shown->height() / 3)).toPoint();
        QTest::mouseClick(&screen.window(), Qt::RightButton, {}, at);
        screen.settle();
        // Null when no menu came up, so callers check the result before they choose an entry.
        return screen.findObject(QStringLiteral("momentMenu"));
    }

    // Keys of the entries now present, in the order of the lookups below and not in their order on
    // screen. Expected lists must follow it: private, delete, hide, block, report.
    QStringList entries() const
    {
        QStringList keys;
        for (QQuickItem *item : screen.findAll(QStringLiteral("momentMenu_private")) + screen.findAll(QStringLiteral("momentMenu_delete"))
                                    + screen.findAll(QStringLiteral("momentMenu_hide")) + screen.findAll(QStringLiteral("momentMenu_block"))
                                    + screen.findAll(QStringLiteral("momentMenu_report")))
            keys.append(item->objectName().mid(int(qstrlen("momentMenu_"))));
        return keys;
    }

    void choose(const QString &key)
    {
        // A failed check returns from this helper only; the calling test is marked as failed but
        // runs on to its own checks.
        QVERIFY(screen.click(QStringLiteral("momentMenu_") + key));
        screen.settle();
    }

    // The one dialog open now (-1 without one).
    int dialog()
    {
        const auto dialogs = screen.container.read(appDialogsProvider);
        // Two or more open dialogs also give -1, so a test that asks for an id above 0 proves that
        // exactly one is open.
        return dialogs->state().size() == 1 ? dialogs->state().constFirst().id : -1;
    }
};

} // namespace

class TestMomentCardMenu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void placement_data();
    void placement();
    void entriesFollowTheOwner_data();
    void entriesFollowTheOwner();
    void waitedActionsSayHowTheyWent_data();
    void waitedActionsSayHowTheyWent();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void reportSendsAndHides_data();
    void reportSendsAndHides();
    void unknownKeysDoNothing();
};

// The expected corners fit one rule: start 80 px left of the press, keep x between 16 and the
// window width less 196, and move up by 160 px when the menu would not fit below.
void TestMomentCardMenu::placement_data()
{
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<QPointF>("corner");
    const QSizeF window(1000, 800);
    // 10 - 80 = -70, which is raised to the left margin of 16.
    QTest::newRow("10 px from the left") << QPointF(10, 100) << QPointF(16, 100);
    // 980 - 80 = 900 is past the right limit. 196 is the menu width of 180 plus a margin of 16, so
    // x becomes 804.
    QTest::newRow("20 px from the right") << QPointF(980, 100) << QPointF(1000 - 196, 100);
    // 650 + 160 = 810 would pass the window's 800, so the corner goes up to 490; x is plainly 500
    // - 80 = 420.
    QTest::newRow("150 px above the bottom") << QPointF(500, 650) << QPointF(420, 650 - 160);
    QTest::newRow("in the middle") << QPointF(500, 300) << QPointF(420, 300);
    // Both limits at once: x stops at 804 and y moves up from 790 to 630.
    QTest::newRow("bottom right corner") << QPointF(995, 790) << QPointF(804, 630);
}

void TestMomentCardMenu::placement()
{
    QFETCH(QPointF, press);
    QFETCH(QPointF, corner);
    QCOMPARE(CardMenuPlacement::position(press, QSizeF(1000, 800)), corner);
}

void TestMomentCardMenu::entriesFollowTheOwner_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("dividers");
    QTest::newRow("own") << true << "m1" << QStringList{"private", "delete"} << 1;
    QTest::newRow("others") << true << "m2" << QStringList{"hide", "block", "report"} << 2;
    // m1 is by "u1", yet with nobody signed in no card counts as one's own, so it gets the entries
    // meant for others.
    QTest::newRow("signed out") << false << "m1" << QStringList{"hide", "block", "report"} << 2;
}

void TestMomentCardMenu::entriesFollowTheOwner()
{
    QFETCH(bool, signedIn);
    QFETCH(QString, card);
    QFETCH(QStringList, entries);
    QFETCH(int, dividers);
    MenuScreen s(signedIn);
    QVERIFY(s.load());
    if (!signedIn) {
        // Signed out the feed does not load; what a holder kept still shows.
        MomentState kept;
        // The parse results are dereferenced unchecked, so the sample JSON must stay valid for
        // Moment::fromJson.
        kept.moments = {*Moment::fromJson(momentJson(1, 1)), *Moment::fromJson(momentJson(2, 2))};
        s.moments()->setState(kept);
        // Lets the cards for the new state appear before openMenu() looks for one.
        s.screen.settle();
    }
    QObject *menu = s.openMenu(card);
    QVERIFY(menu);
    QCOMPARE(s.entries(), entries);
    // One divider between neighbouring entries: two entries have 1, three have 2.
    QCOMPARE(s.screen.findAll(QStringLiteral("momentMenuDivider")).size(), dividers);
    for (const QString &key : entries) {
        // The item is not null here, because the comparison of entries() above has already found
        // every key.
        QQuickItem *item = s.screen.find(QStringLiteral("momentMenu_") + key);
        const bool red = item->property("destructive").toBool();
        QCOMPARE(red, key == QLatin1String("delete") || key == QLatin1String("report"));
    }
    // Placement counts on this width: the right limit of 196 in the placement rows is 180 + 16.
    QCOMPARE(menu->property("width").toReal(), 180.0);
    // The grab is named after the data row, so renaming a row renames its images too.
    if (signedIn)
        s.screen.grabBothThemes(QStringLiteral("moments_menu_") + QString::fromLatin1(QTest::currentDataTag()));

    // Esc closes it and does nothing.
    s.screen.key(Qt::Key_Escape);
    s.screen.settle();
    // Both ways of closing are accepted: the menu object may be gone or may stay behind invisible.
    QVERIFY(!s.screen.findObject(QStringLiteral("momentMenu"))
            || !s.screen.findObject(QStringLiteral("momentMenu"))->property("visible").toBool());
}

// "path" is completed by momentPath(), and "feed" lists the cards that must still be shown after
// the reply.
void TestMomentCardMenu::waitedActionsSayHowTheyWent_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QStringList>("feed");

    QTest::newRow("hide") << "m2" << "hide" << QByteArray("POST") << "m2/block" << true << "已屏蔽该动态"
                          << QStringList{"m1", "m3"};
    QTest::newRow("hide refused") << "m2" << "hide" << QByteArray("POST") << "m2/block" << false << "操作失败"
                                  << QStringList{"m1", "m2", "m3"};
    // Blocking goes by author, so m3 leaves together with m2 and only m1 stays.
    QTest::newRow("block the author") << "m2" << "block" << QByteArray("POST") << "block-user/u2" << true
                                      << "已屏蔽 User 2 的动态" << QStringList{"m1"};
    // Making a moment private keeps its card in the owner's own feed, so only the bar tells
    // success from refusal here.
    QTest::newRow("make private") << "m1" << "private" << QByteArray("PUT") << "m1" << true << "已设为私密"
                                  << QStringList{"m1", "m2", "m3"};
    QTest::newRow("make private refused") << "m1" << "private" << QByteArray("PUT") << "m1" << false << "操作失败"
                                          << QStringList{"m1", "m2", "m3"};
}

void TestMomentCardMenu::waitedActionsSayHowTheyWent()
{
    QFETCH(QString, card);
    QFETCH(QString, key);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(bool, ok);
    QFETCH(QString, bar);
    QFETCH(QStringList, feed);
    MenuScreen s;
    // The refusal text "no" must not reach the user; the refused rows expect the general "操作失败"
    // instead.
    s.screen.backend.setRoute(method, momentPath(path), ok ? FakeReply::envelope(0, "ok") : FakeReply::envelope(403, "no"));
    QVERIFY(s.load());
    QVERIFY(s.openMenu(card));
    s.choose(key);
    QCOMPARE(s.screen.backend.requestCount(momentPath(path)), 1);
    QCOMPARE(s.bars(), QStringList{bar});
    QStringList shown;
    // Asks for the cards in feed order, so "shown" can be compared directly with the expected
    // list.
    for (const QString id : {"m1", "m2", "m3"}) {
        if (s.card(id))
            shown.append(id);
    }
    QCOMPARE(shown, feed);
}

void TestMomentCardMenu::deleteAsksFirst_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("bar"); // "" for none
    QTest::newRow("cancel") << "momentDeleteCancel" << 0 << "";
    QTest::newRow("deleted") << "momentDeleteConfirm" << 0 << "动态已删除";
    QTest::newRow("refused") << "momentDeleteConfirm" << 403 << "操作失败";
}

void TestMomentCardMenu::deleteAsksFirst()
{
    QFETCH(QString, button);
    QFETCH(int, code);
    QFETCH(QString, bar);
    MenuScreen s;
    // The cancel row gets a working route as well, so only the missing request shows that
    // cancelling held the deletion back.
    s.screen.backend.setRoute("DELETE", momentPath(QStringLiteral("m1")), FakeReply::envelope(code, code ? "no" : "ok"));
    QVERIFY(s.load());
    QVERIFY(s.openMenu(QStringLiteral("m1")));
    s.choose(QStringLiteral("delete"));
    QVERIFY(s.dialog() > 0);
    QVERIFY(s.screen.findText(QStringLiteral("删除后将无法恢复，确定要删除这条动态吗？")));
    // True for the cancel row alone, so the dialog is grabbed once and not again for each row.
    if (code == 0 && bar.isEmpty())
        s.screen.grabBothThemes(QStringLiteral("moments_delete_dialog"));
    QVERIFY(s.screen.click(button));
    s.screen.settle();
    QCOMPARE(s.bars(), bar.isEmpty() ? QStringList() : QStringList{bar});
    if (bar.isEmpty())
        QVERIFY(s.screen.backend.expectNoRequest(momentPath(QStringLiteral("m1"))));
    else
        QCOMPARE(s.screen.backend.requestCount(momentPath(QStringLiteral("m1"))), 1);
    // The card may vanish only after an accepted deletion. For "refused" both sides are true, for
    // "deleted" both are false.
    QCOMPARE(s.card(QStringLiteral("m1")) != nullptr, bar != QStringLiteral("动态已删除"));
}

// "reason" is the position of the option in the dialog. The body is compared as text, so the order
// of its keys matters too.
void TestMomentCardMenu::reportSendsAndHides_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("bar");
    QTest::newRow("porn") << 0 << 0
                          << R"({"target_id":"m2","target_type":"moment","reason":"porn","description":"色情低俗"})"
                          << "举报已提交，感谢您的反馈";
    // The second option has no type of its own in the request: it goes out as "other", and only
    // the description still says which one was picked.
    QTest::newRow("illegal is other") << 1 << 0
                                      << R"({"target_id":"m2","target_type":"moment","reason":"other","description":"违法违规"})"
                                      << "举报已提交，感谢您的反馈";
    QTest::newRow("fraud") << 2 << 0
                           << R"({"target_id":"m2","target_type":"moment","reason":"fake","description":"诈骗信息"})"
                           << "举报已提交，感谢您的反馈";
    QTest::newRow("harassment refused") << 3 << 500
                                        << R"({"target_id":"m2","target_type":"moment","reason":"harassment","description":"人身攻击"})"
                                        << "操作失败";
}

// Sound behaviour kept instead of hiding the moment and saying "submitted" with nothing sent.
void TestMomentCardMenu::reportSendsAndHides()
{
    QFETCH(int, reason);
    QFETCH(int, code);
    QFETCH(QString, body);
    QFETCH(QString, bar);
    MenuScreen s;
    s.screen.backend.setRoute("POST", kReportPath, FakeReply::envelope(code, code ? "busy" : "ok"));
    // Hiding would succeed in each row, so a card that stays after a refused report shows that
    // hiding was never asked for.
    s.screen.backend.setRoute("POST", momentPath(QStringLiteral("m2/block")), FakeReply::envelope(0, "ok"));
    QVERIFY(s.load());
    QVERIFY(s.openMenu(QStringLiteral("m2")));
    s.choose(QStringLiteral("report"));
    QVERIFY(s.dialog() > 0);
    for (int i = 0; i < MomentCardMenuModel::kReportReasons.size(); ++i)
        QVERIFY(s.shows(QStringLiteral("momentReason") + QString::number(i)));
    if (reason == 0)
        s.screen.grabBothThemes(QStringLiteral("moments_report_dialog"));
    // Picking a reason sends the report at once; there is no further confirm step.
    QVERIFY(s.screen.click(QStringLiteral("momentReason") + QString::number(reason)));
    s.screen.settle();

    QCOMPARE(s.screen.backend.requestCount(kReportPath), 1);
    // Taking the first entry is fine because the count above has just been checked to be 1.
    const RecordedRequest sent = s.screen.backend.requestsTo(kReportPath).constFirst();
    QCOMPARE(QString::fromStdString(json::write(*sent.json)), body);
    QCOMPARE(s.bars(), QStringList{bar});
    // Hiding depends on the report: the card goes with code 0 and stays with 500.
    QCOMPARE(s.card(QStringLiteral("m2")) == nullptr, code == 0);
    if (code != 0)
        QVERIFY(s.screen.backend.expectNoRequest(momentPath(QStringLiteral("m2/block"))));
}

void TestMomentCardMenu::unknownKeysDoNothing()
{
    MenuScreen s;
    QVERIFY(s.load());
    // The model is called directly, since no menu entry carries the key "forward".
    auto *menu = s.screen.find<MomentCardMenuModel>(QStringLiteral("momentCardMenuModel"));
    QVERIFY(menu);
    // Waits for the requests of loading to finish; a late one would otherwise raise the count and
    // look like the work of act().
    QVERIFY(s.screen.backend.waitIdle());
    const qsizetype sent = s.screen.backend.requests().size();
    menu->act(s.moments()->state().moments.at(1), QStringLiteral("forward"));
    s.screen.settle();
    QCOMPARE(s.bars(), QStringList());
    QCOMPARE(s.dialog(), -1);
    QCOMPARE(s.screen.backend.requests().size(), sent);
    QCOMPARE(s.moments()->state().moments.size(), 3);
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(TestMomentCardMenu)
#include "tst_moment_card_menu.moc"
