/*
 * Checks the floating card that stands for a minimised call, using the real call service over a
 * fake media SDK and a clock moved by hand. A test loads the root view, places a video call,
 * connects it and minimises it, in that order, which makes the card appear. Taps and drags then go
 * through the window as real input, and the results are read from the service's state, the
 * router's pages, the recorded haptics and the backend's requests. Restoring or ending the call
 * takes the card away.
 */
#include <QtTest>

#include "features/call/call_screen_fixture.h"
#include "features/call/pages/call_page_route.h"
#include "features/call/widgets/call_overlay_view_model.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// The floating card of a connected video call, over the page below.
struct OverlayScreen : CallScreenFixture
{
    // A video call that connected `after` before it was minimised.
    bool minimiseAfter(std::chrono::seconds after)
    {
        // The order matters: the page below must be there before the call, and the call must be
        // placed before the other party can connect. The first step that fails ends the chain.
        if (!load() || !placeCall(CallType::Video) || !connect())
            return false;
        // The time passes between connecting and minimising, so a card that counted from its own
        // appearance would show 00:00.
        screen.clock.advance(after);
        service->minimizeCall();
        screen.settle();
        return card() != nullptr;
    }
    // Null as soon as the call is no longer minimised, which the tests use to tell that the card
    // has gone.
    QQuickItem *card() const { return shownCard(QStringLiteral("callOverlayLoader"), QStringLiteral("callCard")); }
    QString cardText(const char *name) const
    {
        // An item that is not found gives an empty text, so a comparison fails instead of
        // crashing.
        QQuickItem *item = screen.find(QString::fromLatin1(name));
        return item ? item->property("text").toString() : QString();
    }
    bool tap(const char *name)
    {
        const bool clicked = screen.click(QString::fromLatin1(name));
        screen.settle();
        return clicked;
    }
    // Needs a card on screen, as dragCard() reads its size and position straight away.
    void drag(QPoint delta) { dragCard(card(), delta); }
};

} // namespace

// The card of a minimised call: its time, its buttons, dragging it, and the way back.
class TestCallOverlay : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsTheTimeSinceTheConnection();
    void microphoneButton();
    void clamp_data();
    void clamp();
    void dragStopsAtTheEdges_data();
    void dragStopsAtTheEdges();
    void openBringsTheCallPageForward_data();
    void openBringsTheCallPageForward();
    void reopenedCallPageCountsFromZero();
    void hangUpEndsTheCall();
    void aTapStaysOnTheCard();
};

void TestCallOverlay::showsTheTimeSinceTheConnection()
{
    OverlayScreen s;
    QVERIFY(s.minimiseAfter(75s));
    // 75 seconds since the connection make 01:15, and one more second below makes 01:16.
    QCOMPARE(s.cardText("callCardDuration"), QStringLiteral("01:15"));
    QCOMPARE(s.cardText("callCardName"), QStringLiteral("Bob"));
    QCOMPARE(s.card()->position(), QPointF(20, 100));
    s.screen.clock.advance(1s);
    s.screen.settle();
    QCOMPARE(s.cardText("callCardDuration"), QStringLiteral("01:16"));
    s.screen.grabBothThemes(QStringLiteral("call_card"));
    QStringList unnamed = s.screen.unnamedFocusables();
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u',')));
    const QStringList order = s.screen.tabOrder(s.screen.find(QStringLiteral("callCardOpen")));
    QVERIFY2(order.contains("callCardMic") && order.contains("callCardHangUp"), qPrintable(order.join(u',')));

    // Each minimising makes a new card, where the first one started.
    s.drag(QPoint(300, 200));
    QVERIFY(s.card()->position() != QPointF(20, 100));
    s.service->restoreCall();
    s.screen.settle();
    QVERIFY(!s.card());
    s.service->minimizeCall();
    s.screen.settle();
    QCOMPARE(s.card()->position(), QPointF(20, 100));
    // The clock has not moved since 01:16. The new card shows the same time, so the count belongs
    // to the call and not to the card.
    QCOMPARE(s.cardText("callCardDuration"), QStringLiteral("01:16"));
}

void TestCallOverlay::microphoneButton()
{
    OverlayScreen s;
    QVERIFY(s.load() && s.placeCall(CallType::Video) && s.connect());
    // Muted before there is a card, so the button has to take its first look from the service's
    // state.
    s.service->toggleMute();
    s.service->minimizeCall();
    s.screen.settle();
    QQuickItem *mic = s.screen.find(QStringLiteral("callCardMic"));
    QVERIFY(mic->property("highlighted").toBool());
    QCOMPARE(mic->property("glyph").toString(), QStringLiteral("mic_off"));
    QVERIFY(s.tap("callCardMic"));
    QVERIFY(!s.service->state().isMuted);
    QVERIFY(!mic->property("highlighted").toBool());
    QCOMPARE(mic->property("glyph").toString(), QStringLiteral("mic"));
    // One haptic, from the tap on the button. Muting through the service gave none.
    QCOMPARE(s.haptics.calls, QStringList{"selection"});
    // The first call comes from toggleMute() above and the second from the tap, so the button
    // really reaches the media SDK.
    QCOMPARE(s.sdk.callsTo("muteLocalAudio"), (QStringList{"muteLocalAudio(1)", "muteLocalAudio(0)"}));
    // The card stays: the call is still minimised.
    QVERIFY(s.card());
}

void TestCallOverlay::clamp_data()
{
    QTest::addColumn<QPointF>("wanted");
    QTest::addColumn<QSizeF>("window");
    QTest::addColumn<qreal>("topInset");
    QTest::addColumn<QPointF>("placed");
    const QSizeF window(800, 600);
    QTest::newRow("inside") << QPointF(300, 200) << window << 0.0 << QPointF(300, 200);
    QTest::newRow("past the left and top") << QPointF(-40, -40) << window << 0.0 << QPointF(0, 0);
    // The limits are the window less the card's 160 × 100: 800 - 160 = 640 and 600 - 100 = 500.
    QTest::newRow("past the right and bottom") << QPointF(790, 590) << window << 0.0 << QPointF(640, 500);
    // The inset raises the upper limit for y from 0 to 24, so 5 becomes 24 while x stays as
    // wanted.
    QTest::newRow("under a top inset") << QPointF(10, 5) << window << 24.0 << QPointF(10, 24);
    // The room left is negative, 120 - 160 and 80 - 100. The left and top edges win, and the card
    // sits at 0, 0.
    QTest::newRow("window narrower than the card") << QPointF(30, 30) << QSizeF(120, 80) << 0.0 << QPointF(0, 0);
}

void TestCallOverlay::clamp()
{
    QFETCH(QPointF, wanted);
    QFETCH(QSizeF, window);
    QFETCH(qreal, topInset);
    QFETCH(QPointF, placed);
    QCOMPARE(CallOverlayViewModel::clamp(wanted, window, topInset), placed);
}

void TestCallOverlay::dragStopsAtTheEdges_data()
{
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<QPointF>("placed");
    // The window is 900 × 640.
    QTest::newRow("left") << QPoint(-400, 0) << QPointF(0, 100);
    // Each drag starts from (20, 100). 20 + 1200 is cut to 900 - 160 = 740, and in the bottom row
    // 100 + 1200 to 640 - 100 = 540. The last row stays inside and simply adds up to (120, 150).
    QTest::newRow("right") << QPoint(1200, 0) << QPointF(740, 100);
    QTest::newRow("top") << QPoint(0, -400) << QPointF(20, 0);
    QTest::newRow("bottom") << QPoint(0, 1200) << QPointF(20, 540);
    QTest::newRow("within") << QPoint(100, 50) << QPointF(120, 150);
}

void TestCallOverlay::dragStopsAtTheEdges()
{
    QFETCH(QPoint, by);
    QFETCH(QPointF, placed);
    OverlayScreen s;
    QVERIFY(s.minimiseAfter(1s));
    s.drag(by);
    QCOMPARE(s.card()->position(), placed);
    // A drag is not a tap: the call stays minimised.
    QVERIFY(s.service->state().isMinimized);
    // No call page was opened either.
    QCOMPARE(s.routeNames(), QStringList{"wallet"});
}

void TestCallOverlay::openBringsTheCallPageForward_data()
{
    QTest::addColumn<bool>("callPageOpen");
    QTest::addColumn<QString>("how");
    QTest::newRow("over the first page, by the open button") << false << "callCardOpen";
    QTest::newRow("over a call page, by a tap on the card") << true << "callCardName";
}

void TestCallOverlay::openBringsTheCallPageForward()
{
    QFETCH(bool, callPageOpen);
    QFETCH(QString, how);
    OverlayScreen s;
    QVERIFY(s.load() && s.placeCall(CallType::Video) && s.connect());
    std::optional<quint64> callPage;
    if (callPageOpen) {
        // The page's id is kept, so that the same page coming forward can be told from a new one
        // with the same route name.
        startDetached(s.router->pushPage(call_page_route::kPage, {}, PageKind::IOSPage, call_page_route::kName));
        s.showTop();
        callPage = s.router->pages().constLast().id;
    }
    // A meeting page went over everything, then the call was minimised.
    startDetached(s.router->push(QStringLiteral("/meeting/m1")));
    s.showTop();
    s.service->minimizeCall();
    s.screen.settle();
    QVERIFY(s.card());

    QVERIFY(s.tap(how.toLatin1().constData()));
    // Both rows end with the same two pages. The meeting page is taken off, and the call page is
    // either the one that was beneath it or a new one on top of the wallet page.
    QCOMPARE(s.routeNames(), (QStringList{"wallet", "/call"}));
    if (callPage)
        QCOMPARE(s.router->pages().constLast().id, *callPage);
    // The first page must be the very one that was loaded, not a rebuilt one with the same name.
    QVERIFY(s.belowStays());
    QVERIFY(!s.service->state().isMinimized);
    QVERIFY(!s.card());
    QCOMPARE(s.haptics.calls, QStringList{"selection"});
    QCOMPARE(s.top()->objectName(), QStringLiteral("callPage"));
}

void TestCallOverlay::reopenedCallPageCountsFromZero()
{
    OverlayScreen s;
    QVERIFY(s.minimiseAfter(30s));
    QCOMPARE(s.cardText("callCardDuration"), QStringLiteral("00:30"));
    QVERIFY(s.tap("callCardOpen"));
    s.showTop();
    // Unlike the card, which showed 00:30, the call page counts from its own opening, so it starts
    // again at 00:00 and reaches 00:01 a second later.
    QCOMPARE(s.textOf(QStringLiteral("callVideoDuration")), QStringLiteral("00:00"));
    s.screen.clock.advance(1s);
    s.screen.settle();
    QCOMPARE(s.textOf(QStringLiteral("callVideoDuration")), QStringLiteral("00:01"));
}

void TestCallOverlay::hangUpEndsTheCall()
{
    OverlayScreen s;
    QVERIFY(s.minimiseAfter(5s));
    QVERIFY(s.tap("callCardHangUp"));
    QCOMPARE(s.haptics.calls, QStringList{"medium"});
    // Only the hang-up is listed, because placeCall() clears the requests made before it.
    QCOMPARE(s.callRequests(), QStringList{R"(POST /call/end {"call_id":7,"reason":"hangup"})"});
    // The request and the haptic are there before this frame; the idle state and the missing card
    // are compared after it.
    s.drawFrame();
    QCOMPARE(s.service->state().state, CallState::Idle);
    QVERIFY(!s.card());
    QCOMPARE(s.routeNames(), QStringList{"wallet"});
}

void TestCallOverlay::aTapStaysOnTheCard()
{
    // The page stack with something that takes taps all over it (as rows do), under the card.
    const QByteArray rootQml = QByteArrayLiteral(
        "import QtQuick\nimport Lanmere.Core\nimport Lanmere.Kit\nimport Lanmere.Call\n"
        "Rectangle {\n    color: Theme.pageBackground\n"
        "    CallOverlayWrapper { anchors.fill: parent\n"
        "        RootStackView { anchors.fill: parent }\n"
        "        Item { id: beneath; objectName: \"beneath\"; property int taps: 0; anchors.fill: parent\n"
        "            TapHandler { onTapped: beneath.taps++ } } }\n"
        "    SnackBarLayer { anchors.fill: parent }\n"
        "    DialogLayer { anchors.fill: parent }\n}\n");
    // The counting item lies above the page stack but below the card, so any tap the card lets
    // through raises its number.
    OverlayScreen s;
    QVERIFY(s.load(QStringLiteral("/wallet"), rootQml));
    QVERIFY(s.placeCall(CallType::Video) && s.connect());
    s.service->minimizeCall();
    s.screen.settle();
    QVERIFY(s.card());
    QVERIFY(s.tap("callCardName"));
    QVERIFY(!s.service->state().isMinimized);
    // The tap did its work, as the call is restored, and still reached nothing underneath.
    QCOMPARE(s.screen.find(QStringLiteral("beneath"))->property("taps").toInt(), 0);
}

// The test class is declared in this source file, so the code moc generates for it has to be
// included here as well.
QTEST_MAIN(TestCallOverlay)
#include "tst_call_overlay.moc"
