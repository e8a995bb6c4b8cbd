/*
 * Drives the floating card of a minimised meeting through its QML scene with a scripted session, a
 * fake backend and a clock the tests advance by hand. A test loads a root view over the wallet
 * page, writes a minimised state into the session service, lets the scene settle and then acts on
 * the card as a user would. Results are read back from the scene, the session, the router and the
 * requests the backend recorded. Replies that differ from the default have to be routed before the
 * press that sends the request, and a delayed reply arrives once the clock has been advanced.
 */
#include <QtTest>

#include <memory>

#include "app/global_event_handlers.h"
#include "core/services/api/websocket_service.h"
#include "core/services/api/websocket_service_provider.h"
#include "core/services/meeting_session_service.h"
#include "features/call/call_screen_fixture.h"
#include "features/meeting/meeting_root_qml.h"
#include "support/socket_frames.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// A test that presses the card's second button expects a request on one of these paths, chosen by
// the user's role, and silence on the other.
const QString kLeavePath = QStringLiteral("/api/v1/meeting/leave");
const QString kEndPath = QStringLiteral("/api/v1/meeting/end");

// The application's root view before the dialogs' host is there: no root view to open pages
// or ask questions on.
const QByteArray kBeforeTheRootViewQml = QByteArrayLiteral(
    "import QtQuick\nimport Lanmere.Core\nimport Lanmere.Kit\nimport Lanmere.Call\nimport Lanmere.Meeting\n"
    "Rectangle {\n    color: Theme.pageBackground\n"
    "    MeetingOverlayWrapper { anchors.fill: parent\n"
    "        CallOverlayWrapper { anchors.fill: parent\n            RootStackView { anchors.fill: parent } } }\n"
    "    SnackBarLayer { anchors.fill: parent }\n}\n");

// The parts of a minimised meeting that tests vary, filled by designated initialisers, so a test
// names just what differs from the defaults. The strings are plain pointers that own nothing: a
// buffer behind them has to live until minimise() has copied it into QStrings. Initialisers must
// follow the order of the fields, which is why chatName is given before chatId further down.
struct Minimised
{
    const char *title = "周会";
    const char *chatName = "产品群";
    const char *chatId = "g1";
    const char *type = "video";
    bool host = false;
    int participants = 3;
    int limit = 32;
};

// The floating meeting card over the call screens' root view (the call card's wrapper, a
// stand-in page below), with the session scripted and the leave and end routes answering.
struct OverlayScreen : CallScreenFixture
{
    // Both routes answer with success from the start, so a test that doesn't care about the reply
    // needs no set-up. A later setRoute() for the same path, as in leaveOrEnd(), takes the place
    // of the answer given here.
    OverlayScreen()
    {
        sessions = screen.container.read(meetingSessionProvider);
        screen.backend.setRoute("POST", kLeavePath, FakeReply::envelope(0, "ok"));
        screen.backend.setRoute("POST", kEndPath, FakeReply::envelope(0, "ok", boost::json::object{{"end_reason", "host"}}));
    }

    // The meeting as its page left it when minimised; true once the card shows.
    bool minimise(const Minimised &meeting = {})
    {
        // A fresh state is built on each call, so nothing of an earlier minimising in the same
        // test carries over.
        MeetingSessionState state;
        state.meetingId = QStringLiteral("m1");
        state.chatId = QString::fromUtf8(meeting.chatId);
        state.chatName = QString::fromUtf8(meeting.chatName);
        state.title = QString::fromUtf8(meeting.title);
        state.meetingType = QString::fromLatin1(meeting.type);
        state.status = QStringLiteral("active");
        state.participantCount = meeting.participants;
        state.maxParticipants = meeting.limit;
        state.isJoined = true;
        state.isHost = meeting.host;
        state.isMinimized = true;
        // The state is written in one go, joined and minimised together, and the scene then gets
        // time to load the card before card() looks for it.
        sessions->setState(state);
        screen.settle();
        return card() != nullptr;
    }
    // Looks the card up anew on each call and gives null while none is shown. Its item goes away
    // with the card, so tests ask again after a step that may hide it instead of keeping the
    // pointer.
    QQuickItem *card() const
    {
        return shownCard(QStringLiteral("meetingOverlayLoader"), QStringLiteral("meetingCard"));
    }
    // Searches below the card and not the whole scene, so an item of the same name elsewhere can't
    // be taken for the card's. Without a card, or without a match, the result is null, since
    // value(0) on an empty list gives a default pointer.
    QQuickItem *inCard(const char *name) const
    {
        QQuickItem *shown = card();
        return shown ? screen.findAll(QString::fromLatin1(name), shown).value(0) : nullptr;
    }
    // An absent item and an empty text both read as an empty string; compare with a non-empty text
    // to prove that the item is there.
    QString cardText(const char *name) const
    {
        QQuickItem *item = inCard(name);
        return item ? item->property("text").toString() : QString();
    }
    // The result tells whether the click could be made, not whether it had an effect. Settling
    // first lets the caller check the outcome on the next line.
    bool tap(const char *name)
    {
        const bool clicked = screen.clickItem(inCard(name));
        screen.settle();
        return clicked;
    }
    void drag(QPoint delta) { dragCard(card(), delta); }
    // Answers the confirmation by its button, or by a click beside it ("outside").
    bool answer(const QString &how)
    {
        // The point lies 10 pixels in from the right and bottom edges of the 900 × 640 window,
        // clear of the question and of the card at its starting place.
        if (how == u"outside") {
            QTest::mouseClick(&screen.window(), Qt::LeftButton, Qt::NoModifier, QPoint(890, 630));
            screen.settle();
            return true;
        }
        // Other answers are the object name of a button in the question, so the data tables can
        // hold them as text.
        const bool clicked = screen.click(how);
        screen.settle();
        return clicked;
    }
    QString location() const { return router->location(); }
    // The leave or end question is open (a closed one may linger until deleted).
    bool asking()
    {
        // The button alone is no proof, as it can outlive the question until its deferred
        // deletion. It must therefore exist, be visible, and the dialogs' state must hold an
        // entry; any of the three failing counts as not asking.
        QQuickItem *confirm = screen.find(QStringLiteral("meetingCardConfirm"));
        return confirm && confirm->isVisible() && !screen.container.read(appDialogsProvider)->state().isEmpty();
    }

    // The same service the card reads, taken from the container, so a change made here reaches the
    // card after the next settle.
    std::shared_ptr<MeetingSessionService> sessions;
};

} // namespace

// The card of a minimised meeting: what it shows of the session, leaving or ending the
// meeting after a question, the way back to the meeting page, dragging it, and where it lies
// beside the call card.
class TestMeetingOverlay : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest pairs a slot with the one named like it plus "_data" and runs it once for each row
    // that one adds. Renaming one of a pair without the other breaks the link.
    void showsTheSession_data();
    void showsTheSession();
    void leaveOrEnd_data();
    void leaveOrEnd();
    void whatTheCardStartedEndsWithIt();
    void openTakesTheMeetingBack_data();
    void openTakesTheMeetingBack();
    void dragStopsAtTheEdges_data();
    void dragStopsAtTheEdges();
    void positionLivesAsLongAsTheCard();
    void liesAboveTheCallCard();
    void theMeetingsEndHidesTheCard();
};

void TestMeetingOverlay::showsTheSession_data()
{
    // QFETCH finds a column by name and type, so both must match the test's own lines, and the
    // values of a row must follow the order of the columns.
    QTest::addColumn<bool>("host");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("chatName");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<QString>("tile");     // the tile's icon
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<QString>("typeIcon");

    QTest::newRow("host_video") << true << "video" << "周会" << "产品群" << "周会" << "videocam" << "视频" << "videocam";
    // The spaces around the title are cut off for display: " 晨会 " is shown as "晨会".
    QTest::newRow("member_voice") << false << "voice" << " 晨会 " << "产品群" << "晨会" << "group" << "语音" << "mic";
    // A title of spaces counts as missing and the trimmed chat name takes its place. With that
    // blank as well, as in the next row, the general "群会议" is shown.
    QTest::newRow("blank_title") << false << "video" << "  " << " Team " << "Team" << "videocam" << "视频" << "videocam";
    QTest::newRow("all_blank") << true << "voice" << "" << " " << "群会议" << "group" << "语音" << "mic";
    // Anything but "video" is a voice meeting.
    QTest::newRow("unknown_kind") << false << "screen" << "周会" << "" << "周会" << "group" << "语音" << "mic";
    // Too long for the card on purpose: the item's text stays whole while what is drawn is cut,
    // which the test tells apart by the "truncated" property.
    QTest::newRow("long_title") << false << "video"
                                << "第三季度全体产品与研发联合评审会议（含海外分部与合作伙伴）" << "产品群"
                                << "第三季度全体产品与研发联合评审会议（含海外分部与合作伙伴）" << "videocam" << "视频"
                                << "videocam";
}

// Checks the card's texts and icons against the row, then its layout, its pictures in both themes
// and its use by keyboard.
void TestMeetingOverlay::showsTheSession()
{
    QFETCH(bool, host);
    QFETCH(QString, type);
    QFETCH(QString, title);
    QFETCH(QString, chatName);
    QFETCH(QString, shownTitle);
    QFETCH(QString, tile);
    QFETCH(QString, typeText);
    QFETCH(QString, typeIcon);
    OverlayScreen s;
    QVERIFY(s.load(QStringLiteral("/wallet"), kMeetingRootQml));
    // These byte arrays need names of their own. Minimised keeps the bare pointers, and a
    // temporary passed in its place would be gone before minimise() reads them.
    const QByteArray titleUtf8 = title.toUtf8();
    const QByteArray chatUtf8 = chatName.toUtf8();
    const QByteArray typeLatin = type.toLatin1();
    QVERIFY(s.minimise({.title = titleUtf8.constData(),
                        .chatName = chatUtf8.constData(),
                        .type = typeLatin.constData(),
                        .host = host,
                        .participants = 3,
                        .limit = 32}));
    // The starting place and the width are the base of the drag tests' numbers: a card 186 wide in
    // a window 900 wide can go right as far as 900 - 186 = 714.
    QCOMPARE(s.card()->position(), QPointF(20, 220));
    QCOMPARE(s.card()->width(), 186.0);
    QCOMPARE(s.cardText("meetingCardTitle"), shownTitle);
    QCOMPARE(s.cardText("meetingCardRole"), host ? QStringLiteral("主持中") : QStringLiteral("会议中"));
    QCOMPARE(s.inCard("meetingCardTile")->property("glyph").toString(), tile);
    QCOMPARE(s.cardText("meetingCardType"), typeText);
    QCOMPARE(s.inCard("meetingCardType")->property("glyph").toString(), typeIcon);
    QCOMPARE(s.cardText("meetingCardCount"), QStringLiteral("3/32"));
    QCOMPARE(s.cardText("meetingCardOpen"), QStringLiteral("打开"));
    QCOMPARE(s.cardText("meetingCardLeave"), host ? QStringLiteral("结束") : QStringLiteral("离开"));
    // One line: a long title is cut, the buttons stay inside the card.
    QQuickItem *titleItem = s.inCard("meetingCardTitle");
    QCOMPARE(titleItem->property("lineCount").toInt(), 1);
    // The tag is compared with a QByteArray to compare the characters; two bare char pointers
    // would compare addresses. The other titles must fit, so a narrower title area fails here too.
    QCOMPARE(titleItem->property("truncated").toBool(), QTest::currentDataTag() == QByteArray("long_title"));
    QQuickItem *leave = s.inCard("meetingCardLeave");
    // Maps the button's far corner into the card's coordinates and checks the right edge, which a
    // title that refused to shrink would push out.
    QVERIFY(leave->mapToItem(s.card(), QPointF(leave->width(), leave->height())).x() <= s.card()->width());

    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("meeting_card_") + QString::fromLatin1(QTest::currentDataTag()));

    // Lists items that can take the keyboard focus but have no accessible name; the names are
    // joined into the failure message so that the culprit is visible.
    QStringList unnamed = s.screen.unnamedFocusables();
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u',')));
    // Walks the focus from the open button and expects to meet the leave button on the way.
    const QStringList order = s.screen.tabOrder(s.inCard("meetingCardOpen"));
    QVERIFY2(order.contains("meetingCardLeave"), qPrintable(order.join(u',')));
    QCOMPARE(ScreenFixture::accessibleName(leave), host ? QStringLiteral("结束") : QStringLiteral("离开"));
}

void TestMeetingOverlay::leaveOrEnd_data()
{
    // Each row gives a role, an answer to the question and a server reply, and what the user is
    // left with: the snack bar's text and whether the card is still there.
    QTest::addColumn<bool>("host");
    QTest::addColumn<QString>("how");      // the answer to the question
    QTest::addColumn<FakeReply>("reply");  // the server's, when asked
    QTest::addColumn<QString>("bar");      // "" for none
    QTest::addColumn<bool>("cardStays");

    const FakeReply ok = FakeReply::envelope(0, "ok");
    QTest::newRow("member cancels") << false << "meetingCardCancel" << ok << "" << true;
    QTest::newRow("host cancels") << true << "meetingCardCancel" << ok << "" << true;
    QTest::newRow("a click beside the question") << false << "outside" << ok << "" << true;
    QTest::newRow("member leaves") << false << "meetingCardConfirm" << ok << "已离开会议" << false;
    QTest::newRow("host ends") << true << "meetingCardConfirm" << ok << "会议已结束" << false;
    // A refusal without a message gets a text of its own for each role; the next row shows that a
    // message of spaces counts as none.
    QTest::newRow("leaving refused, no message") << false << "meetingCardConfirm" << FakeReply::envelope(1001, "")
                                                 << "离开会议失败" << true;
    QTest::newRow("ending refused, a blank message") << true << "meetingCardConfirm" << FakeReply::envelope(1001, "  ")
                                                     << "结束会议失败" << true;
    // A message from the server with something in it is shown as it is and wins over the general
    // text.
    QTest::newRow("ending refused, the server's reason") << true << "meetingCardConfirm"
                                                         << FakeReply::envelope(403, "只有主持人可以结束会议")
                                                         << "只有主持人可以结束会议" << true;
    // The code says success, but "data" is a list where an object is expected. It's treated as a
    // failure: the card and the session stay.
    QTest::newRow("leaving, a reply that is not an object")
        << false << "meetingCardConfirm" << FakeReply::jsonText(R"({"code":0,"message":"ok","data":[1]})")
        << "发生未知错误" << true;
}

// One flow for both roles, press, question, answer, outcome; the role decides the texts and the
// path, and the expected state follows from cardStays.
void TestMeetingOverlay::leaveOrEnd()
{
    QFETCH(bool, host);
    QFETCH(QString, how);
    QFETCH(FakeReply, reply);
    QFETCH(QString, bar);
    QFETCH(bool, cardStays);
    OverlayScreen s;
    const QString path = host ? kEndPath : kLeavePath;
    s.screen.backend.setRoute("POST", path, reply);
    QVERIFY(s.load(QStringLiteral("/wallet"), kMeetingRootQml));
    QVERIFY(s.minimise({.host = host}));
    // Taken once the card shows, so that a cancelled or refused attempt can be checked to have
    // changed no field of the session, its minimised flag included.
    const MeetingSessionState before = s.sessions->state();

    QVERIFY(s.tap("meetingCardLeave"));
    QVERIFY(s.screen.findText(host ? QStringLiteral("结束会议") : QStringLiteral("离开会议")));
    QVERIFY(s.screen.findText(host ? QStringLiteral("确认结束当前群会议吗？") : QStringLiteral("确认离开当前群会议吗？")));
    QCOMPARE(s.screen.find(QStringLiteral("meetingCardConfirm"))->property("text").toString(),
             host ? QStringLiteral("结束") : QStringLiteral("离开"));
    // One picture of the question is enough, so the other rows skip it.
    if (QTest::currentDataTag() == QByteArray("member leaves"))
        s.screen.grabBothThemes(QStringLiteral("meeting_card_leave_question"));
    QVERIFY(s.answer(how));

    // Cancelling and clicking beside the question must both send nothing; just the confirming
    // button leads to a request.
    const bool asked = how == u"meetingCardConfirm";
    if (asked) {
        const QList<RecordedRequest> sent = s.screen.backend.requestsTo(path);
        QCOMPARE(sent.size(), 1);
        // The body is compared byte by byte, so an added field or a different spacing fails the
        // test.
        QCOMPARE(sent.first().body, QByteArray(R"({"meeting_id":"m1"})"));
    } else {
        QVERIFY(s.screen.backend.expectNoRequest(path));
    }
    // The host never leaves, a member never ends.
    QVERIFY(s.screen.backend.expectNoRequest(host ? kLeavePath : kEndPath));
    QCOMPARE(s.barTexts(), bar.isEmpty() ? QStringList() : QStringList{bar});
    QCOMPARE(s.card() != nullptr, cardStays);
    // After a success the session is back at its default value, not merely marked as left. After a
    // failure it equals the copy taken before the press.
    QCOMPARE(s.sessions->state(), cardStays ? before : MeetingSessionState{});
    QVERIFY(!s.asking());
    // The page below is untouched by either outcome: the wallet is still the sole route.
    QCOMPARE(s.routeNames(), QStringList{"wallet"});
}

void TestMeetingOverlay::whatTheCardStartedEndsWithIt()
{
    OverlayScreen s;
    // The delay runs on the fixture's clock, so the reply stays out until the test advances it by
    // 500 ms, and the steps in between happen while the request is under way.
    s.screen.backend.setRoute("POST", kLeavePath, FakeReply::envelope(0, "ok").after(500ms));
    QVERIFY(s.load(QStringLiteral("/wallet"), kMeetingRootQml));
    QVERIFY(s.minimise());

    // The meeting ends elsewhere while the question is open: the question goes with the card.
    QVERIFY(s.tap("meetingCardLeave"));
    QVERIFY(s.asking());
    // Clearing the session takes away what the card is shown for, as an end of the meeting from
    // another place would.
    s.sessions->clear();
    s.screen.settle();
    QVERIFY(!s.card());
    QVERIFY(!s.asking());
    QVERIFY(s.screen.backend.expectNoRequest(kLeavePath));
    // The closed question's buttons go too, before the next one finds them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The card goes while the server answers: the answer finds nothing to report to.
    QVERIFY(s.minimise());
    // The second round starts with a new card and a new question, as the first round sent no
    // request.
    QVERIFY(s.tap("meetingCardLeave"));
    QVERIFY(s.answer(QStringLiteral("meetingCardConfirm")));
    // The request has to be out before the second press; otherwise that press wouldn't meet one
    // under way.
    QVERIFY(s.screen.backend.waitForRequests(kLeavePath));
    // A second press while the first is under way asks nothing more.
    QVERIFY(s.tap("meetingCardLeave"));
    QVERIFY(!s.asking());
    // Hides the card but keeps the meeting in the session, so the last check can tell whether the
    // late reply cleared it.
    s.sessions->setMinimized(false);
    s.screen.settle();
    s.screen.clock.advance(500ms);
    s.screen.settle();
    QCOMPARE(s.screen.backend.requestCount(kLeavePath), 1);
    // With the card in place, this same reply would show "已离开会议" and reset the session, as
    // leaveOrEnd() checks. With the card gone it does neither, and m1 stays.
    QVERIFY(s.barTexts().isEmpty());
    QCOMPARE(s.sessions->state().meetingId, QStringLiteral("m1"));
}

void TestMeetingOverlay::openTakesTheMeetingBack_data()
{
    // Rows vary the root view, what is tapped, and the chat id and name that have to travel in the
    // page's address.
    QTest::addColumn<bool>("rootView");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("chatId");
    QTest::addColumn<QString>("chatName");
    QTest::addColumn<QString>("location"); // "" when nothing opens
    QTest::newRow("the open button") << true << "meetingCardOpen" << "g1" << "产品群"
                                     << "/meeting/m1?chat_id=g1&name=%E4%BA%A7%E5%93%81%E7%BE%A4";
    // The space and the "&" must be escaped: "g 1" becomes g%201 and "A&B" becomes A%26B. An
    // unescaped "&" would end the name after "A" and start another parameter.
    QTest::newRow("a tap on the title") << true << "meetingCardTitle" << "g 1" << "A&B"
                                        << "/meeting/m1?chat_id=g%201&name=A%26B";
    // Empty values are left out altogether, and no bare "?" remains.
    QTest::newRow("no chat id or name") << true << "meetingCardOpen" << "" << "" << "/meeting/m1";
    // Without a root view to push on, the tap still takes the meeting out of its minimised state,
    // yet the location stays as it was.
    QTest::newRow("before the root view") << false << "meetingCardOpen" << "g1" << "产品群" << "";
}

void TestMeetingOverlay::openTakesTheMeetingBack()
{
    QFETCH(bool, rootView);
    QFETCH(QString, how);
    QFETCH(QString, chatId);
    QFETCH(QString, chatName);
    QFETCH(QString, location);
    OverlayScreen s;
    QVERIFY(s.load(QStringLiteral("/wallet"), rootView ? kMeetingRootQml : kBeforeTheRootViewQml));
    const QByteArray id = chatId.toUtf8();
    const QByteArray name = chatName.toUtf8();
    QVERIFY(s.minimise({.chatName = name.constData(), .chatId = id.constData()}));
    // The address before the tap, which is what the row without a root view expects to find again.
    const QString below = s.location();

    QVERIFY(s.tap(how.toLatin1().constData()));
    // Exactly one "selection" feedback for a tap; dragStopsAtTheEdges() checks that a drag gives
    // none.
    QCOMPARE(s.haptics.calls, QStringList{"selection"});
    QVERIFY(!s.card());
    // Opening hands the meeting over to the page: it remains in the session and just its minimised
    // flag falls.
    QCOMPARE(s.sessions->state().meetingId, QStringLiteral("m1"));
    QVERIFY(!s.sessions->state().isMinimized);
    QCOMPARE(s.location(), location.isEmpty() ? below : location);
    // The opened page lies on top of the wallet and doesn't replace it, hence two routes.
    QCOMPARE(s.routeNames().size(), location.isEmpty() ? 1 : 2);
    QVERIFY(s.belowStays());
    QVERIFY(s.screen.backend.expectNoRequest(kLeavePath));
}

void TestMeetingOverlay::dragStopsAtTheEdges_data()
{
    // "by" is the pointer's way from the starting place (20, 220), "placed" where the card then
    // rests.
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<QPointF>("placed");
    // The window is 900 × 640: the card's left edge stays within [0, 714], its top within [0, 516].
    QTest::newRow("left") << QPoint(-400, 0) << QPointF(0, 220);
    // The way asked for would end at 20 + 1200 = 1220; the card stops at 714 and its top stays at
    // 220, since each axis is limited on its own.
    QTest::newRow("right") << QPoint(1200, 0) << QPointF(714, 220);
    QTest::newRow("top") << QPoint(0, -400) << QPointF(20, 0);
    QTest::newRow("bottom") << QPoint(0, 1200) << QPointF(20, 516);
    // Nothing is cut here: 20 + 100 = 120 and 220 + 50 = 270.
    QTest::newRow("within") << QPoint(100, 50) << QPointF(120, 270);
}

void TestMeetingOverlay::dragStopsAtTheEdges()
{
    QFETCH(QPoint, by);
    QFETCH(QPointF, placed);
    OverlayScreen s;
    QVERIFY(s.load(QStringLiteral("/wallet"), kMeetingRootQml));
    QVERIFY(s.minimise());
    s.drag(by);
    QCOMPARE(s.card()->position(), placed);
    // A drag is not a tap: the meeting stays minimised, nothing opens.
    QVERIFY(s.sessions->state().isMinimized);
    QCOMPARE(s.routeNames(), QStringList{"wallet"});
    QVERIFY(s.haptics.calls.isEmpty());
}

void TestMeetingOverlay::positionLivesAsLongAsTheCard()
{
    OverlayScreen s;
    QVERIFY(s.load(QStringLiteral("/wallet"), kMeetingRootQml));
    QVERIFY(s.minimise());
    s.drag(QPoint(200, 100));
    const QPointF moved = s.card()->position();
    // From the start at (20, 220): 20 + 200 and 220 + 100, inside the limits, so the drag counts
    // in full.
    QCOMPARE(moved, QPointF(220, 320));
    // Changes of the session while it shows leave it where it is.
    s.sessions->updateTitle(QStringLiteral("m1"), QStringLiteral("新标题"));
    s.screen.settle();
    QCOMPARE(s.cardText("meetingCardTitle"), QStringLiteral("新标题"));
    QCOMPARE(s.card()->position(), moved);
    // A smaller window does not move it; the next drag keeps it inside.
    s.screen.page()->setSize(QSizeF(400, 400));
    s.screen.settle();
    QCOMPARE(s.card()->position(), moved);
    s.drag(QPoint(30, 30));
    // In the 400 × 400 area the limits are 400 - 186 = 214 and 400 - 124 = 276. The drag asks for
    // (250, 350) and is cut on both axes.
    QCOMPARE(s.card()->position(), QPointF(214, 276));
    // The full size comes back first, so the place checked at the end can't be the result of the
    // small area's limits.
    s.screen.page()->setSize(QSizeF(900, 640));

    // The next minimising starts afresh.
    s.sessions->setMinimized(false);
    s.screen.settle();
    QVERIFY(!s.card());
    s.sessions->setMinimized(true);
    s.screen.settle();
    // The dragged place belongs to the card that was shown, not to the session: hiding and showing
    // it gives the starting place again, with the same meeting.
    QCOMPARE(s.card()->position(), QPointF(20, 220));
}

void TestMeetingOverlay::liesAboveTheCallCard()
{
    OverlayScreen s;
    QVERIFY(s.load(QStringLiteral("/wallet"), kMeetingRootQml));
    // Both cards can show at once: a call is connected and minimised first, then a meeting is
    // minimised beside it.
    QVERIFY(s.placeCall(CallType::Video) && s.connect());
    s.service->minimizeCall();
    QVERIFY(s.minimise({.host = true}));
    auto *callLoader = s.screen.find(QStringLiteral("callOverlayLoader"));
    // A loader exists whether or not it holds something, so its item is checked to be sure the
    // call card is really there.
    QVERIFY(qvariant_cast<QQuickItem *>(callLoader->property("item")));
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("meeting_card_beside_call_card"));
    // Brought over the call card (at (20, 100)), the meeting card takes the tap where both lie.
    s.drag(QPoint(0, -100));
    QCOMPARE(s.card()->position(), QPointF(20, 120));
    s.screen.grabBothThemes(QStringLiteral("meeting_card_over_call_card"));
    // A point in the middle of the card's width and 20 below its top: (20 + 93, 120 + 20) = (113,
    // 140), where the call card lies as well.
    const QPointF overlap = s.card()->mapToScene(QPointF(s.card()->width() / 2, 20));
    QTest::mouseClick(&s.screen.window(), Qt::LeftButton, Qt::NoModifier, overlap.toPoint());
    s.screen.settle();
    // The two flags tell which card got the click: the meeting is no longer minimised, the call
    // still is.
    QVERIFY(!s.sessions->state().isMinimized);
    QVERIFY(s.service->state().isMinimized);
    QCOMPARE(s.location(), QStringLiteral("/meeting/m1?chat_id=g1&name=%E4%BA%A7%E5%93%81%E7%BE%A4"));
}

void TestMeetingOverlay::theMeetingsEndHidesTheCard()
{
    OverlayScreen s;
    // The socket service is put into the container before the handlers and the scene are made, so
    // that they find this one.
    auto socket = std::make_shared<WebSocketService>(s.screen.platform.connectivity, s.screen.platform.appLifecycle);
    s.screen.container.overrideWithValue(webSocketServiceProvider, socket);
    GlobalEventHandlers handlers(s.screen.container, [] { return std::optional<QString>(); });
    // The handlers are attached before the socket connects, so no frame can arrive ahead of them.
    handlers.setupMeetingStateHandlers();
    QVERIFY(s.load(QStringLiteral("/wallet"), kMeetingRootQml));
    socket->connect(QStringLiteral("token-1"));
    // Both ends are awaited: the backend has to see the connection and the client has to report
    // it, or a delivered frame might find no one listening.
    QVERIFY(s.screen.backend.waitForWebSockets(1));
    QVERIFY(QTest::qWaitFor([&] { return socket->state() == WSConnectionState::Connected; }));
    QVERIFY(s.minimise());

    // The end of another meeting must leave the card alone, so the id in the frame has to be
    // compared with the session's.
    QVERIFY(deliverFrame(*socket, s.screen.backend, "meeting_ended", {{"meeting_id", "m2"}}));
    s.screen.settle();
    QVERIFY(s.card());
    QVERIFY(deliverFrame(*socket, s.screen.backend, "meeting_ended", {{"meeting_id", "m1"}}));
    s.screen.settle();
    QVERIFY(!s.card());
    QCOMPARE(s.sessions->state(), MeetingSessionState{});
    // The meeting is already over on the server, so the client has nothing to leave.
    QVERIFY(s.screen.backend.expectNoRequest(kLeavePath));
    // The handlers are shut down ahead of the socket they were set up with.
    handlers.dispose();
    socket->dispose();
}

// Brings main(), which creates the application and runs the slots. The moc file is included below
// because the class with Q_OBJECT lives in this source file and not in a header.
QTEST_MAIN(TestMeetingOverlay)
#include "tst_meeting_overlay.moc"
