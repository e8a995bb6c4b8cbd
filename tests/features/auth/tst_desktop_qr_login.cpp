/*
 * Takes the QR sign-in mode of the login page through its life: a ticket is requested, its code
 * shown, its status polled every two seconds, and then it is confirmed, expires or is dropped.
 * QrFixture scripts the replies and numbers the tickets, so a test can tell by "t1" or "t2" which
 * ticket a code or a request belongs to. Time passes through the test clock: a test advances it,
 * waits for a request or settles, and then reads state and request counts. A code appears only
 * with QR mode open and the agreement ticked, which openTicked() arranges.
 */
#include <QtTest>

#include <boost/json/object.hpp>

#include "features/auth/pages/desktop_qr_login.h"
#include "login_fixture.h"
#include "support/heap_text.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// The ticket is part of the path, so the backend counts the polls of each ticket apart from those
// of the others.
const QString kStatusPrefix = QStringLiteral("/api/v1/auth/qr-login/status/");

// The ticket is appended as it stands. One with reserved characters has to be passed in
// percent-encoded, or the path will not match the request.
QString statusPath(const QString &ticket)
{
    return kStatusPrefix + ticket;
}

FakeReply ticketReply(const std::string &ticket, std::optional<std::string> status = std::nullopt)
{
    boost::json::object data{{"ticket", ticket}, {"secret", "s-" + ticket}, {"qr_text", "lanmere://qr-login?t=" + ticket}};
    // Without a status the key is absent, not null; the page reads that as "pending".
    if (status)
        data["status"] = *status;
    return FakeReply::envelope(0, "ok", data);
}

// The envelope reports success (code 0), so whatever a test wants to be wrong has to be wrong
// inside data.
FakeReply statusReply(boost::json::object data)
{
    return FakeReply::envelope(0, "ok", data);
}

// The login page in QR mode; each ticket request is answered with the next ticket t1, t2, …
struct QrFixture : LoginFixture
{
    // Raised before it is used, so the first request gets 1 and matches the t1 routes.
    int tickets = 0;
    // Looked up at every request, so a test may replace it after the fixture is built, as long as
    // it does so before the page asks for a ticket.
    std::function<FakeReply(int)> nextTicket = [](int n) { return ticketReply("t" + std::to_string(n)); };

    QrFixture()
    {
        // The handler holds this, so the fixture has to stay where it was built and must not be
        // copied or moved.
        screen.backend.setRoute("POST", kQrCreatePath, [this](const RecordedRequest &) { return nextTicket(++tickets); });
        // Only t1 and t2 have a status route. A test that reaches a third ticket has to add its
        // own.
        screen.backend.setRoute("GET", statusPath(QStringLiteral("t1")), statusReply({{"status", "pending"}}));
        screen.backend.setRoute("GET", statusPath(QStringLiteral("t2")), statusReply({{"status", "pending"}}));
    }

    DesktopQrLogin *qr() const { return viewModel->qr(); }
    int creates() const { return screen.backend.requestCount(kQrCreatePath); }
    // A request counts once it has arrived, even if its delayed answer is still outstanding;
    // oneStatusRequestAtATime depends on that.
    int polls(const char *ticket) const { return screen.backend.requestCount(statusPath(QString::fromLatin1(ticket))); }
    QString statusLine() const { return text("qrStatusLine"); }

    // Loads, ticks and opens in that order and gives up at the first step that fails. The clock is
    // not advanced here, so the first poll is still a full two seconds away on return. Tests that
    // delay the ticket reply do these steps by hand, because the code would not show up before the
    // clock moves.
    bool openTicked()
    {
        if (!load() || !agree() || !screen.click(QStringLiteral("qrLoginButton")))
            return false;
        // The ticket reply comes in through the event loop, so the code is not there yet when the
        // click returns.
        return QTest::qWaitFor([this] { return qr()->tile() == DesktopQrLogin::Code; });
    }
};

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its rows. Every test builds its own fixture, so none depends on what an earlier
// one left behind.
class TestDesktopQrLogin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void openedUntickedAsksForNothing();
    void codeIsPolledEveryTwoSeconds();
    void uncheckingDropsTheTicket();
    void tickingAgainWithACodeShownAsksForNothing();
    void statusWithoutValueExpiresAndRefreshStartsOver();
    void refreshRestsWhileCreatingOrUnticked();
    void leavingAndOpeningAgainAsksForANewTicket();
    void pollFailuresChangeNothing_data();
    void pollFailuresChangeNothing();
    void confirmationSignsInOnce_data();
    void confirmationSignsInOnce();
    void oneStatusRequestAtATime();
    void lateAnswerForAReplacedTicketIsIgnored();
    void ticketArrivingAfterTheUserLeftIsDropped_data();
    void ticketArrivingAfterTheUserLeftIsDropped();
    void createFailuresShowTheirText_data();
    void createFailuresShowTheirText();
    void ticketAndSecretStayInTheirPlaces();
};

// Opening QR mode without consent must show the hint and send nothing; ticking the box while the
// mode is open is then enough to request a ticket, with no second click on the button.
void TestDesktopQrLogin::openedUntickedAsksForNothing()
{
    QrFixture f;
    QVERIFY(f.load());
    QVERIFY(f.screen.click(QStringLiteral("qrLoginButton")));
    QVERIFY(f.shows("qrMode"));
    QVERIFY(!f.shows("passwordMode"));
    QVERIFY(f.shows("qrPlaceholder"));
    QCOMPARE(f.statusLine(), QStringLiteral("请先阅读并同意用户协议和隐私政策"));
    QCOMPARE(f.qr()->statusTone(), DesktopQrLogin::Warning);
    QVERIFY(!f.screen.find(QStringLiteral("qrRefresh"))->isEnabled());
    f.screen.grabBothThemes(QStringLiteral("login_qr_unticked"));
    // Five seconds span two polling intervals, so a request sent from a timer would be counted
    // too, not just one sent on opening.
    f.screen.clock.advance(5s);
    f.screen.settle();
    QCOMPARE(f.creates(), 0);

    QVERIFY(f.agree());
    QVERIFY(f.screen.backend.waitForRequests(kQrCreatePath));
    QTRY_COMPARE(f.qr()->tile(), DesktopQrLogin::Code);
    const RecordedRequest create = f.screen.backend.requestsTo(kQrCreatePath).constFirst();
    const boost::json::object &body = create.json->as_object();
    QCOMPARE(body.at("device_type").as_string(), "windows");
    QCOMPARE(body.at("device_name").as_string(), "书房电脑");
    // Only its presence is checked, so the test does not depend on the value.
    QVERIFY(!body.at("device_id").as_string().empty());
    // A reply without a status counts as waiting.
    QCOMPARE(f.qr()->status(), QStringLiteral("pending"));
    QCOMPARE(f.statusLine(), QStringLiteral("二维码有效期 2 分钟"));
    QCOMPARE(f.qr()->statusTone(), DesktopQrLogin::Hint);
    QVERIFY(f.shows("qrCode"));
    QVERIFY(f.screen.find(QStringLiteral("qrCode"))->property("valid").toBool());
    QCOMPARE(f.screen.find(QStringLiteral("qrCode"))->property("text").toString(), QStringLiteral("lanmere://qr-login?t=t1"));
    f.screen.grabBothThemes(QStringLiteral("login_qr_code"));
}

void TestDesktopQrLogin::codeIsPolledEveryTwoSeconds()
{
    QrFixture f;
    QVERIFY(f.openTicked());
    // 1999 ms and then 1 ms pin the interval from both sides: nothing is sent before 2000 ms, and
    // the first poll does not go out as soon as the code appears.
    f.screen.clock.advance(1999ms);
    f.screen.settle();
    QCOMPARE(f.polls("t1"), 0);
    f.screen.clock.advance(1ms);
    QVERIFY(f.screen.backend.waitForRequests(statusPath(QStringLiteral("t1"))));
    QCOMPARE(f.screen.backend.requestsTo(statusPath(QStringLiteral("t1"))).constFirst().queryValue(QStringLiteral("secret")),
             QStringLiteral("s-t1"));
    // Lets the first answer in before the next tick. A tick that finds a request outstanding sends
    // nothing, and the second poll would be missing.
    f.screen.settle();
    f.screen.clock.advance(2s);
    // The 2 is the total since the start, not two further requests.
    QVERIFY(f.screen.backend.waitForRequests(statusPath(QStringLiteral("t1")), 2));
    f.screen.settle();
    QCOMPARE(f.qr()->status(), QStringLiteral("pending"));
    QVERIFY(f.qr()->isPolling());
}

void TestDesktopQrLogin::uncheckingDropsTheTicket()
{
    QrFixture f;
    QVERIFY(f.openTicked());
    QVERIFY(f.agree()); // unticked
    QVERIFY(f.shows("qrPlaceholder"));
    QVERIFY(!f.shows("qrCode"));
    QCOMPARE(f.statusLine(), QStringLiteral("请先阅读并同意用户协议和隐私政策"));
    QVERIFY(!f.qr()->isPolling());
    QCOMPARE(f.qr()->code(), QString());
    // Ten seconds would hold five polls if the timer were still running for t1.
    f.screen.clock.advance(10s);
    f.screen.settle();
    QCOMPARE(f.polls("t1"), 0);

    // agree() flips the box, so this third call ticks it again. The dropped ticket is not taken up
    // again: a second create request brings t2.
    QVERIFY(f.agree());
    QVERIFY(f.screen.backend.waitForRequests(kQrCreatePath, 2));
    QTRY_COMPARE(f.qr()->code(), QStringLiteral("lanmere://qr-login?t=t2"));
}

void TestDesktopQrLogin::tickingAgainWithACodeShownAsksForNothing()
{
    QrFixture f;
    QVERIFY(f.openTicked());
    // Set directly, because agree() would untick the box here. Setting the value it already has
    // must leave the ticket alone, or the code on screen would be swapped for another.
    f.viewModel->setAgreement(true);
    f.screen.settle();
    QCOMPARE(f.creates(), 1);
    QCOMPARE(f.qr()->code(), QStringLiteral("lanmere://qr-login?t=t1"));
    QVERIFY(f.qr()->isPolling());
}

void TestDesktopQrLogin::statusWithoutValueExpiresAndRefreshStartsOver()
{
    QrFixture f;
    // A status reply without "status" means expired, whereas a ticket reply without it means
    // pending. The route has to be replaced before the first tick asks for it.
    f.screen.backend.setRoute("GET", statusPath(QStringLiteral("t1")), statusReply({{"other", 1}}));
    QVERIFY(f.openTicked());
    f.screen.clock.advance(2s);
    QTRY_COMPARE(f.qr()->status(), QStringLiteral("expired"));
    QCOMPARE(f.statusLine(), QStringLiteral("二维码已过期，请点击右上角刷新"));
    QVERIFY(f.shows("qrCode")); // the code stays under the expiry line
    QVERIFY(!f.qr()->isPolling());
    f.screen.grabBothThemes(QStringLiteral("login_qr_expired"));
    // Expiry ends the polling, so the one request that reported it stays the only one for t1.
    f.screen.clock.advance(10s);
    f.screen.settle();
    QCOMPARE(f.polls("t1"), 1);

    QVERIFY(f.screen.hover(QStringLiteral("qrRefresh")));
    QTRY_VERIFY(f.screen.findText(QStringLiteral("刷新二维码")));
    QVERIFY(f.screen.click(QStringLiteral("qrRefresh")));
    QVERIFY(f.screen.backend.waitForRequests(kQrCreatePath, 2));
    QTRY_COMPARE(f.qr()->code(), QStringLiteral("lanmere://qr-login?t=t2"));
    QCOMPARE(f.statusLine(), QStringLiteral("二维码有效期 2 分钟"));
    // The new ticket gets polls of its own, two seconds after its code, and t1 is not asked about
    // again.
    f.screen.clock.advance(2s);
    QVERIFY(f.screen.backend.waitForRequests(statusPath(QStringLiteral("t2"))));
    QCOMPARE(f.polls("t1"), 1);
}

void TestDesktopQrLogin::refreshRestsWhileCreatingOrUnticked()
{
    QrFixture f;
    // Holds the ticket back for a second of clock time, which keeps the page in its creating state
    // until the test advances the clock.
    f.nextTicket = [](int n) { return ticketReply("t" + std::to_string(n)).after(1s); };
    QVERIFY(f.load());
    QVERIFY(f.agree());
    QVERIFY(f.screen.click(QStringLiteral("qrLoginButton")));
    QVERIFY(f.screen.backend.waitForRequests(kQrCreatePath));
    QVERIFY(f.qr()->isCreating());
    QVERIFY(f.shows("qrSpinner"));
    QVERIFY(!f.screen.find(QStringLiteral("qrRefresh"))->isEnabled());
    f.screen.grabBothThemes(QStringLiteral("login_qr_creating"));
    f.qr()->refresh(); // refused as the disabled button would
    f.screen.clock.advance(1s);
    QTRY_COMPARE(f.qr()->tile(), DesktopQrLogin::Code);
    // Still one request: the refused refresh was not kept for later and sent once the ticket had
    // arrived.
    QCOMPARE(f.creates(), 1);
    QVERIFY(f.screen.find(QStringLiteral("qrRefresh"))->isEnabled());

    QVERIFY(f.agree()); // unticked
    QVERIFY(!f.screen.find(QStringLiteral("qrRefresh"))->isEnabled());
    // Called past the button, since the refusal has to come from the object itself and not just
    // from the disabled control.
    f.qr()->refresh();
    f.screen.settle();
    QCOMPARE(f.creates(), 1);
}

// Going back to the password drops the ticket and returns the status to "idle", so opening the
// mode again cannot bring the old code back.
void TestDesktopQrLogin::leavingAndOpeningAgainAsksForANewTicket()
{
    QrFixture f;
    QVERIFY(f.openTicked());
    QVERIFY(f.screen.click(QStringLiteral("qrBackToPassword")));
    QVERIFY(f.shows("passwordMode"));
    QVERIFY(!f.shows("qrMode"));
    QVERIFY(!f.qr()->isPolling());
    QCOMPARE(f.qr()->status(), QStringLiteral("idle"));
    // Six seconds would hold three polls of the abandoned ticket.
    f.screen.clock.advance(6s);
    f.screen.settle();
    QCOMPARE(f.polls("t1"), 0);

    // The box is still ticked from openTicked(), so this click alone requests the second ticket.
    QVERIFY(f.screen.click(QStringLiteral("qrLoginButton")));
    QVERIFY(f.screen.backend.waitForRequests(kQrCreatePath, 2));
    QTRY_COMPARE(f.qr()->code(), QStringLiteral("lanmere://qr-login?t=t2"));
}

// Each reply is one the page cannot act on: a refusal, data that is absent or of the wrong type,
// broken JSON, a lost connection, an unknown status, or a confirmation without a usable token. All
// of them must leave the code on screen and the polling running.
void TestDesktopQrLogin::pollFailuresChangeNothing_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::newRow("refused") << FakeReply::envelope(500, "内部错误");
    QTest::newRow("no data") << FakeReply::envelope(0, "ok");
    // The word "confirmed" stands where an object belongs and must not be taken for a status.
    QTest::newRow("data not an object") << FakeReply::jsonText(R"({"code":0,"data":"confirmed"})");
    QTest::newRow("malformed") << FakeReply::jsonText("{\"code\":0,");
    QTest::newRow("dropped") << FakeReply::dropped();
    QTest::newRow("unknown status") << statusReply({{"status", "scanned"}});
    QTest::newRow("confirmed without token") << statusReply({{"status", "confirmed"}});
    QTest::newRow("confirmed, empty token") << statusReply({{"status", "confirmed"}, {"token", ""}});
}

void TestDesktopQrLogin::pollFailuresChangeNothing()
{
    QFETCH(FakeReply, reply);

    QrFixture f;
    f.screen.backend.setRoute("GET", statusPath(QStringLiteral("t1")), reply);
    QVERIFY(f.openTicked());
    // The expected count grows with the loop, so the third pass waits for three requests in total.
    // Settling after each one lets the reply arrive, as the next tick would otherwise be skipped.
    for (int tick = 1; tick <= 3; ++tick) {
        f.screen.clock.advance(2s);
        QVERIFY(f.screen.backend.waitForRequests(statusPath(QStringLiteral("t1")), tick));
        f.screen.settle();
    }
    QCOMPARE(f.qr()->status(), QStringLiteral("pending"));
    QCOMPARE(f.statusLine(), QStringLiteral("二维码有效期 2 分钟"));
    QVERIFY(f.shows("qrCode"));
    QVERIFY(f.qr()->isPolling());
    QVERIFY(!f.qr()->isConfirming());
    // The user is never requested, so the two "confirmed" rows did not start a sign-in.
    QCOMPARE(f.screen.backend.requestCount(kUserMePath), 0);
}

// Both rows begin with the same confirmed ticket and differ in the answer to the user request that
// follows it. The delay of a second leaves room to look at the confirming state. The line is
// compared only where the page stays on /login.
void TestDesktopQrLogin::confirmationSignsInOnce_data()
{
    QTest::addColumn<FakeReply>("userReply");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("line");

    QTest::newRow("signed in") << FakeReply::envelope(0, "ok", userJson("u-qr")).after(1s) << "/home" << "登录确认中...";
    QTest::newRow("token refused") << FakeReply::envelope(1, "令牌无效").after(1s) << "/login"
                                   << "二维码登录失败，请刷新后重试";
}

void TestDesktopQrLogin::confirmationSignsInOnce()
{
    QFETCH(FakeReply, userReply);
    QFETCH(QString, location);
    QFETCH(QString, line);

    QrFixture f;
    // Both routes have to be in place before the first tick, since the confirmation leads straight
    // on to the user request.
    f.screen.backend.setRoute("GET", statusPath(QStringLiteral("t1")),
                              statusReply({{"status", "confirmed"}, {"token", "qr-token-1"}}));
    f.screen.backend.setRoute("GET", kUserMePath, userReply);
    QVERIFY(f.openTicked());
    f.screen.clock.advance(2s);
    QVERIFY(f.screen.backend.waitForRequests(kUserMePath));
    QTRY_VERIFY(f.qr()->isConfirming());
    QCOMPARE(f.statusLine(), QStringLiteral("登录确认中..."));
    QCOMPARE(f.qr()->statusTone(), DesktopQrLogin::Busy);
    QVERIFY(!f.qr()->isPolling());
    // The token from the status reply already authorizes the user request, before the sign-in is
    // complete.
    QCOMPARE(f.screen.backend.requestsTo(kUserMePath).constFirst().header("Authorization"),
             QByteArray("Bearer qr-token-1"));
    f.screen.grabBothThemes(QStringLiteral("login_qr_confirming"));
    f.screen.clock.advance(4s); // no tick while confirming
    f.screen.settle();
    QCOMPARE(f.polls("t1"), 1);

    f.screen.clock.advance(1s);
    QTRY_COMPARE(f.router->location(), location);
    if (location == QLatin1String("/login")) {
        QCOMPARE(f.statusLine(), line);
        QCOMPARE(f.qr()->status(), QStringLiteral("error"));
        QVERIFY(!f.qr()->isPolling()); // until the user refreshes
        QVERIFY(f.screen.find(QStringLiteral("qrRefresh"))->isEnabled());
        f.screen.grabBothThemes(QStringLiteral("login_qr_failed"));
    }
    // One request in both rows: a refused token is not tried a second time.
    QCOMPARE(f.screen.backend.requestCount(kUserMePath), 1);
}

// A slow status answer must hold back later ticks, or several "confirmed" replies could each start
// a sign-in.
void TestDesktopQrLogin::oneStatusRequestAtATime()
{
    QrFixture f;
    f.screen.backend.setRoute("GET", statusPath(QStringLiteral("t1")),
                              statusReply({{"status", "confirmed"}, {"token", "qr-token-1"}}).after(5s));
    f.screen.backend.setRoute("GET", kUserMePath, FakeReply::envelope(0, "ok", userJson("u-qr")));
    // The mode on its own, to count how often it signs in.
    int signIns = 0;
    // The page is not loaded here, so all requests come from this object. It is declared after
    // signIns and the fixture and is therefore destroyed before them, which matters because its
    // callback refers to signIns.
    DesktopQrLogin qr(f.screen.container, [&signIns] { ++signIns; });
    // With true it requests a ticket at once; there is no checkbox involved.
    qr.open(true);
    QTRY_COMPARE(qr.tile(), DesktopQrLogin::Code);
    // The timeline: the poll goes out at 2 s, the ticks at 4 s and 6 s are skipped, and the
    // answer, delayed by 5 s, arrives at 7 s.
    f.screen.clock.advance(2s);
    QVERIFY(f.screen.backend.waitForRequests(statusPath(QStringLiteral("t1"))));
    // Two more ticks while the first answer is on its way: nothing is sent.
    f.screen.clock.advance(2s);
    f.screen.settle();
    f.screen.clock.advance(2s);
    f.screen.settle();
    QCOMPARE(f.polls("t1"), 1);
    f.screen.clock.advance(1s); // the answer: "confirmed"
    QTRY_COMPARE(signIns, 1);
    // Room for three more ticks, none of which may poll or sign in again.
    f.screen.clock.advance(6s);
    f.screen.settle();
    QCOMPARE(signIns, 1);
    QCOMPARE(f.polls("t1"), 1);
    QCOMPARE(f.screen.backend.requestCount(kUserMePath), 1);
}

// The poll for t1 leaves at 2 s and is answered at 5 s, by which time t2 has taken its place.
// Accepting that "expired" would stop the polling of a code that is still good. The request under
// way must not hold up the first poll for t2 either.
void TestDesktopQrLogin::lateAnswerForAReplacedTicketIsIgnored()
{
    QrFixture f;
    f.screen.backend.setRoute("GET", statusPath(QStringLiteral("t1")), statusReply({{"status", "expired"}}).after(3s));
    QVERIFY(f.openTicked());
    f.screen.clock.advance(2s);
    QVERIFY(f.screen.backend.waitForRequests(statusPath(QStringLiteral("t1"))));
    QVERIFY(f.screen.click(QStringLiteral("qrRefresh")));
    QVERIFY(f.screen.backend.waitForRequests(kQrCreatePath, 2));
    QTRY_COMPARE(f.qr()->code(), QStringLiteral("lanmere://qr-login?t=t2"));
    f.screen.clock.advance(3s); // t1's late "expired" arrives; t2's first tick was due at 2 s
    QVERIFY(f.screen.backend.waitForRequests(statusPath(QStringLiteral("t2"))));
    f.screen.settle();
    QCOMPARE(f.qr()->status(), QStringLiteral("pending"));
    QCOMPARE(f.statusLine(), QStringLiteral("二维码有效期 2 分钟"));
    QVERIFY(f.qr()->isPolling());
    // A further request shows that the polling really goes on, beyond what isPolling() reports.
    f.screen.clock.advance(2s);
    QVERIFY(f.screen.backend.waitForRequests(statusPath(QStringLiteral("t2")), 2));
}

void TestDesktopQrLogin::ticketArrivingAfterTheUserLeftIsDropped_data()
{
    QTest::addColumn<bool>("byClosing");
    QTest::newRow("QR mode closed") << true;
    QTest::newRow("box unticked") << false;
}

// The user leaves while the ticket request is under way, so the reply finds nobody waiting. It
// must not put a code on screen or start polling.
void TestDesktopQrLogin::ticketArrivingAfterTheUserLeftIsDropped()
{
    QFETCH(bool, byClosing);

    QrFixture f;
    f.nextTicket = [](int n) { return ticketReply("t" + std::to_string(n)).after(1s); };
    QVERIFY(f.load());
    QVERIFY(f.agree());
    QVERIFY(f.screen.click(QStringLiteral("qrLoginButton")));
    QVERIFY(f.screen.backend.waitForRequests(kQrCreatePath));
    // The box was ticked above, so agree() unticks it here.
    QVERIFY(byClosing ? f.screen.click(QStringLiteral("qrBackToPassword")) : f.agree());
    f.screen.clock.advance(1s); // the ticket arrives
    f.screen.settle();
    QCOMPARE(f.qr()->code(), QString());
    QCOMPARE(f.qr()->status(), QStringLiteral("idle"));
    QVERIFY(!f.qr()->isPolling());
    f.screen.clock.advance(6s);
    f.screen.settle();
    QCOMPARE(f.polls("t1"), 0);
}

// The server's own text is shown if there is one, and a fixed line otherwise. A reply with code 0
// counts as a failure too if it yields no code that can be drawn.
void TestDesktopQrLogin::createFailuresShowTheirText_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("line");

    QTest::newRow("refused") << FakeReply::envelope(429, "请求过于频繁") << "请求过于频繁";
    QTest::newRow("refused without message") << FakeReply::envelope(429, "") << "二维码生成失败";
    QTest::newRow("no data") << FakeReply::envelope(0, "") << "二维码生成失败";
    QTest::newRow("data not an object") << FakeReply::jsonText(R"({"code":0,"message":"ok","data":"t1"})")
                                        << "二维码生成失败";
    // Lowercase letters need the byte mode of QR codes, where even the largest symbol holds fewer
    // than 3000 bytes, so 4000 cannot fit.
    QTest::newRow("text too long for a code")
        << FakeReply::envelope(0, "ok", boost::json::object{{"ticket", "t1"}, {"secret", "s"},
                                                            {"qr_text", std::string(4000, 'x')}})
        << "二维码生成失败";
}

void TestDesktopQrLogin::createFailuresShowTheirText()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, line);

    QrFixture f;
    f.nextTicket = [reply](int) { return reply; };
    QVERIFY(f.load());
    QVERIFY(f.agree());
    QVERIFY(f.screen.click(QStringLiteral("qrLoginButton")));
    QVERIFY(f.screen.backend.waitForRequests(kQrCreatePath));
    QTRY_COMPARE(f.qr()->status(), QStringLiteral("error"));
    QCOMPARE(f.statusLine(), line);
    QCOMPARE(f.qr()->statusTone(), DesktopQrLogin::Warning);
    QVERIFY(f.shows("qrPlaceholder"));
    QVERIFY(!f.qr()->isPolling());
    // Refreshing is the way out of the error, so the button has to work although no code was ever
    // shown.
    QVERIFY(f.screen.find(QStringLiteral("qrRefresh"))->isEnabled());
    // The picture has one name for all rows, so a single row takes it.
    if (QTest::currentDataTag() == QByteArrayLiteral("refused"))
        f.screen.grabBothThemes(QStringLiteral("login_qr_error"));
}

// Ticket and secret are full of characters that mean something in a URL. Left unescaped, the
// ticket would change the path or begin a query, and the secret would break up into several
// parameters.
void TestDesktopQrLogin::ticketAndSecretStayInTheirPlaces()
{
    QrFixture f;
    const QString ticket = heapText("../t 1?x=2");
    f.nextTicket = [ticket](int) {
        // Text and status are sent as numbers here. The unknown status "7" does not keep the
        // polling from starting.
        return FakeReply::envelope(0, "ok", boost::json::object{{"ticket", ticket.toStdString()},
                                                                {"secret", "a&b=c d"},
                                                                {"qr_text", 12345},
                                                                {"status", 7}});
    };
    // The ticket "../t 1?x=2" as a single path segment: "/" becomes %2F, the blank %20, "?" %3F
    // and "=" %3D, while the dots stay.
    const QString path = statusPath(QStringLiteral("..%2Ft%201%3Fx%3D2"));
    f.screen.backend.setRoute("GET", path, statusReply({{"status", "pending"}}));
    QVERIFY(f.openTicked());
    // Fields are read in their text form.
    QCOMPARE(f.qr()->code(), QStringLiteral("12345"));
    QCOMPARE(f.qr()->status(), QStringLiteral("7"));
    f.screen.clock.advance(2s);
    QVERIFY(f.screen.backend.waitForRequests(path));
    // Reading the secret back whole shows that its "&" and "=" did not split the query.
    QCOMPARE(f.screen.backend.requestsTo(path).constFirst().queryValue(QStringLiteral("secret")),
             QStringLiteral("a&b=c d"));
}

// Supplies main() with an application object. The class is declared in a .cpp file, so the moc
// output has to be included below it.
QTEST_MAIN(TestDesktopQrLogin)
#include "tst_desktop_qr_login.moc"
