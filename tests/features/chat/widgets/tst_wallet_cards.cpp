/*
 * Checks the wallet cards without a scene: first the pure mapping from a packet or transfer to a
 * face, then when a live card asks the server and what it does with the answer. A live card is
 * filled, started, and then driven by three triggers: its own delayed timer, the shared refresh
 * signal and the closing of its detail sheet. The fixture supplies the fake backend, the virtual
 * clock and the status cache, so it has to be made before the card. Time moves only when a test
 * steps the clock, which lets request counts be compared exactly.
 */
#include <QtTest>

#include <memory>

#include "core/utils/json/json_parse.h"
#include "features/chat/widgets/message_bubble/live_wallet_card.h"
#include "features/chat/widgets/message_bubble/wallet_card_face.h"
#include "features/wallet/providers/wallet_bubble_refresh_notifier.h"
#include "features/chat/widgets/wallet_card_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// Takes the card over, starts it and hands it back. The helpers fill the card first, so that
// start() already knows the id and status that decide whether a fetch is needed.
std::unique_ptr<LiveWalletCard> started(std::unique_ptr<LiveWalletCard> card)
{
    card->start();
    return card;
}

// `isMine` defaults to false, so a test that does not say otherwise looks at the card as the
// receiver.
std::unique_ptr<LiveWalletCard> redPacketCard(const RedPacketInfo &info, bool isMine = false)
{
    auto card = std::make_unique<LiveWalletCard>();
    card->setRedPacket(info, isMine, QString(), false);
    return started(std::move(card));
}

std::unique_ptr<LiveWalletCard> transferCard(const TransferInfo &info, bool isMine = false)
{
    auto card = std::make_unique<LiveWalletCard>();
    card->setTransfer(info, isMine);
    return started(std::move(card));
}

// A card made the way the timeline makes it: from the message's row.
std::unique_ptr<LiveWalletCard> cardOfBody(MessageItemType type, const QString &body, bool outgoing)
{
    auto message = std::make_shared<MessageItem>();
    message->id = QStringLiteral("m-1");
    // The sender id stays the same for outgoing rows too, so in these tests the side the card
    // takes follows from isOutgoing alone.
    message->senderId = QStringLiteral("u-2");
    message->type = type;
    message->content = body;
    message->isOutgoing = outgoing;
    TimelineRow row;
    row.source = message;
    row.message = message;
    auto card = std::make_unique<LiveWalletCard>();
    card->setRow(row);
    return started(std::move(card));
}

} // namespace

// Qt Test calls a `_data` slot first and then runs the slot of the same name once per row. Tests
// share no fixture: those with a live card make their own, so cache, store and request log start
// empty.
class TestWalletCards : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void redPacketFaces_data();
    void redPacketFaces();
    void transferFaces_data();
    void transferFaces();
    void firstFetchDelayIsSpreadByTheId();
    void cachedFinalStatusAsksNothing_data();
    void cachedFinalStatusAsksNothing();
    void openStatusIsFetchedOnceAfterTheDelay();
    void cachedOpenStatusStillFetches();
    void refreshSignalFetchesOpenCardsOnly();
    void closingTheSheetFetchesOnceWhateverTheStatus();
    void cardRemovedBeforeItsTimerSendsNothing();
    void failedFetchChangesNothing_data();
    void failedFetchChangesNothing();
    void claimedPacketWithSharesLeftStaysOpen();
    void bodyStatusIsShownAndAFinalOneAsksNothing_data();
    void bodyStatusIsShownAndAFinalOneAsksNothing();
    void senderClaimInTheBodyIsNotTheReaders();
    void idsFromBodiesStayOneSegment();
};

void TestWalletCards::redPacketFaces_data()
{
    // Two rules are tabled here. Being claimed decides the state text, whatever the status. The
    // colours follow the status alone: the top turns grey when expired, the footer as soon as the
    // packet is no longer active.
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("claimed");
    QTest::addColumn<int>("claimedHundredths"); // -1: absent
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QRgb>("top");
    QTest::addColumn<QRgb>("footer");

    QTest::newRow("active") << "active" << false << -1 << "领取红包" << "" << 0xFFE84C3Du << 0xFFD4433Eu;
    QTest::newRow("finished: red, grey footer") << "finished" << false << -1 << "已领完" << "" << 0xFFE84C3Du << 0xFF8E8E8Eu;
    QTest::newRow("expired: grey") << "expired" << false << -1 << "已过期" << "" << 0xFFBEBEBEu << 0xFF8E8E8Eu;
    // Hundredths become a two-decimal amount: 123 gives ¥1.23.
    QTest::newRow("claimed with an amount") << "active" << true << 123 << "已领取" << "¥1.23" << 0xFFE84C3Du << 0xFFD4433Eu;
    QTest::newRow("claimed without an amount") << "finished" << true << -1 << "已领取" << "" << 0xFFE84C3Du << 0xFF8E8E8Eu;
    // 5 hundredths must keep its leading zero, as ¥0.05. The claim still wins the text while the
    // colours show the expiry.
    QTest::newRow("claimed, then expired") << "expired" << true << 5 << "已领取" << "¥0.05" << 0xFFBEBEBEu << 0xFF8E8E8Eu;
}

void TestWalletCards::redPacketFaces()
{
    // QFETCH looks a column up by the variable's name and checks its type, so both must match
    // addColumn.
    QFETCH(QString, status);
    QFETCH(bool, claimed);
    QFETCH(int, claimedHundredths);
    QFETCH(QString, state);
    QFETCH(QString, detail);
    QFETCH(QRgb, top);
    QFETCH(QRgb, footer);
    RedPacketInfo info = WalletCardFixture::packet(QStringLiteral("rp"), redPacketStatusFromString(status.toStdString()));
    info.message = QStringLiteral("大吉大利");
    info.isClaimed = claimed;
    // Just a negative number means absent; a claimed amount of 0 would still be set.
    if (claimedHundredths >= 0)
        info.claimedAmount = Money::fromHundredths(claimedHundredths);
    const WalletCardFace face = WalletCardFace::ofRedPacket(info);
    QCOMPARE(face.title, QStringLiteral("大吉大利"));
    QCOMPARE(face.stateText, state);
    QCOMPARE(face.footerLabel, QStringLiteral("红包"));
    QCOMPARE(face.footerDetail, detail);
    // rgba() includes the alpha byte, so the expected values start with FF for opaque.
    QCOMPARE(face.topColor.rgba(), top);
    QCOMPARE(face.footerColor.rgba(), footer);
    QCOMPARE(face.expired, status == u"expired");
    QCOMPARE(face.picture, QUrl(QStringLiteral("qrc:/app/assets/stickers/hongbao.png")));
}

void TestWalletCards::transferFaces_data()
{
    // The same status reads differently to the two sides, except for a rejected transfer, which
    // says the same to both. The remark is tabled apart from the status, since it goes to the
    // footer unchanged.
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("isMine");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<QRgb>("top");
    QTest::addColumn<QRgb>("footer");

    // Shared by the statuses other than expired, which has greys of its own.
    const QRgb orange = 0xFFFFA940u;
    const QRgb strip = 0xFFE69330u;
    QTest::newRow("pending, own") << "pending" << true << "午饭" << "待对方收款" << "schedule" << orange << strip;
    QTest::newRow("pending, other") << "pending" << false << "" << "请收款" << "schedule" << orange << strip;
    QTest::newRow("accepted, own") << "accepted" << true << "" << "已被收款" << "check_circle_outline" << orange << strip;
    QTest::newRow("accepted, other") << "accepted" << false << "午饭" << "已收款" << "check_circle_outline" << orange << strip;
    QTest::newRow("rejected, own") << "rejected" << true << "" << "已退还" << "cancel" << orange << strip;
    QTest::newRow("rejected, other") << "rejected" << false << "" << "已退还" << "cancel" << orange << strip;
    QTest::newRow("expired, own") << "expired" << true << "" << "已过期退还" << "schedule" << 0xFFBEBEBEu << 0xFF9E9E9Eu;
    QTest::newRow("expired, other") << "expired" << false << "" << "已过期" << "schedule" << 0xFFBEBEBEu << 0xFF9E9E9Eu;
}

void TestWalletCards::transferFaces()
{
    QFETCH(QString, status);
    QFETCH(bool, isMine);
    QFETCH(QString, remark);
    QFETCH(QString, state);
    QFETCH(QString, glyph);
    QFETCH(QRgb, top);
    QFETCH(QRgb, footer);
    TransferInfo info = WalletCardFixture::transfer(QStringLiteral("tf"), transferStatusFromString(status.toStdString()));
    // An empty column leaves the remark unset, and the footer detail must then be empty as well.
    if (!remark.isEmpty())
        info.remark = remark;
    const WalletCardFace face = WalletCardFace::ofTransfer(info, isMine);
    // The fixture's transfer holds 8880 hundredths.
    QCOMPARE(face.title, QStringLiteral("¥88.80"));
    QCOMPARE(face.stateText, state);
    QCOMPARE(face.footerLabel, QStringLiteral("转账"));
    QCOMPARE(face.footerDetail, remark);
    QCOMPARE(face.footerGlyph, glyph);
    // The fallback glyph depends on the side alone, unlike the footer glyph, which depends on the
    // status.
    QCOMPARE(face.fallbackGlyph, isMine ? QStringLiteral("call_made") : QStringLiteral("call_received"));
    QCOMPARE(face.topColor.rgba(), top);
    QCOMPARE(face.footerColor.rgba(), footer);
}

void TestWalletCards::firstFetchDelayIsSpreadByTheId()
{
    QSet<qint64> seen;
    // There are 800 possible delays, 200 to 999 ms. Spread evenly, 200 ids would hit about 177
    // different ones, so asking for more than 100 leaves room for collisions yet fails if the
    // delays bunch together.
    for (int i = 0; i < 200; ++i) {
        const qint64 ms = LiveWalletCard::firstFetchDelay(QStringLiteral("rp-%1").arg(i)).count();
        QVERIFY2(ms >= 200 && ms <= 999, qPrintable(QString::number(ms)));
        seen.insert(ms);
    }
    QVERIFY(seen.size() > 100);
    // The delay must be a fixed function of the id; other tests compute it again to step the clock
    // to the exact moment.
    QCOMPARE(LiveWalletCard::firstFetchDelay(QStringLiteral("same")), LiveWalletCard::firstFetchDelay(QStringLiteral("same")));
}

void TestWalletCards::cachedFinalStatusAsksNothing_data()
{
    QTest::addColumn<bool>("afterRestart"); // only the stored copy is left
    QTest::newRow("in memory") << false;
    QTest::newRow("after a restart") << true;
}

void TestWalletCards::cachedFinalStatusAsksNothing()
{
    QFETCH(bool, afterRestart);
    WalletCardFixture f;
    // The cache is filled before the cards are made, so they find these statuses when they start.
    f.cache->cacheRedPacket(WalletCardFixture::packet(QStringLiteral("rp-1"), RedPacketStatus::Finished));
    f.cache->cacheTransfer(WalletCardFixture::transfer(QStringLiteral("tf-1"), TransferStatus::Accepted));
    // The new cache has nothing in memory, so the final statuses can now come only from the store.
    if (afterRestart)
        f.restart();
    // Both bodies still carry an open status; the cached one has to win.
    auto card = redPacketCard(WalletCardFixture::packet(QStringLiteral("rp-1")));
    auto other = transferCard(WalletCardFixture::transfer(QStringLiteral("tf-1")), true);
    QCOMPARE(card->face().stateText, QStringLiteral("已领完"));
    QCOMPARE(other->face().stateText, QStringLiteral("已被收款"));
    // Two seconds is past the longest first delay of 999 ms, and the signal follows, so both
    // triggers get their chance to ask.
    f.clock.advance(2s);
    WalletBubbleRefreshNotifier::instance().notify();
    QVERIFY(f.backend.expectNoRequest(WalletCardFixture::redPacketPath(QStringLiteral("rp-1"))));
    QVERIFY(f.backend.expectNoRequest(WalletCardFixture::transferPath(QStringLiteral("tf-1"))));
}

void TestWalletCards::openStatusIsFetchedOnceAfterTheDelay()
{
    WalletCardFixture f;
    const QString id = QStringLiteral("rp-7");
    const QString path = WalletCardFixture::redPacketPath(id);
    f.backend.setRoute("GET", path, WalletCardFixture::served(WalletCardFixture::packet(id, RedPacketStatus::Finished)));
    // The body is open and the server's copy finished, so a change of text proves that the answer
    // was applied.
    RedPacketInfo body = WalletCardFixture::packet(id);
    body.message = QStringLiteral("新年快乐");
    auto card = redPacketCard(body);
    QCOMPARE(card->face().stateText, QStringLiteral("领取红包"));
    QCOMPARE(card->face().title, QStringLiteral("新年快乐"));
    const auto delay = LiveWalletCard::firstFetchDelay(id);
    // Pins the moment to the millisecond: were the delay 450 ms, nothing may be sent at 449 and
    // the request must go out at 450.
    f.clock.advance(delay - 1ms);
    QVERIFY(f.backend.expectNoRequest(path));
    f.clock.advance(1ms);
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(f.backend.requestCount(path), 1);
    QCOMPARE(card->face().stateText, QStringLiteral("已领完"));
    // The answer goes to the shared cache and on to the store, not just to this card, so it would
    // survive a restart.
    QVERIFY(f.cache->getCachedRedPacket(id)->status == RedPacketStatus::Finished);
    QVERIFY(f.store.contains(QStringLiteral("rp_status_") + id));
    // Final now: the signal asks nothing more.
    f.backend.clearRequests();
    WalletBubbleRefreshNotifier::instance().notify();
    f.clock.advance(2s);
    QVERIFY(f.backend.expectNoRequest(path));
}

void TestWalletCards::cachedOpenStatusStillFetches()
{
    WalletCardFixture f;
    const QString id = QStringLiteral("tf-2");
    const QString path = WalletCardFixture::transferPath(id);
    // A cached pending status is shown at once but is not final, so it does not spare the request.
    f.cache->cacheTransfer(WalletCardFixture::transfer(id, TransferStatus::Pending));
    f.backend.setRoute("GET", path, WalletCardFixture::served(WalletCardFixture::transfer(id, TransferStatus::Rejected)));
    auto card = transferCard(WalletCardFixture::transfer(id), false);
    QCOMPARE(card->face().stateText, QStringLiteral("请收款"));
    f.clock.advance(LiveWalletCard::firstFetchDelay(id));
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(f.backend.requestCount(path), 1);
    QCOMPARE(card->face().stateText, QStringLiteral("已退还"));
}

void TestWalletCards::refreshSignalFetchesOpenCardsOnly()
{
    WalletCardFixture f;
    const QString open = QStringLiteral("rp-open");
    const QString final = QStringLiteral("rp-final");
    f.cache->cacheRedPacket(WalletCardFixture::packet(final, RedPacketStatus::Expired));
    // The open packet's answer waits on the clock, so the signal comes while it is in flight.
    f.backend.setRoute("GET", WalletCardFixture::redPacketPath(open),
                       WalletCardFixture::served(WalletCardFixture::packet(open)).after(5s));
    auto openCard = redPacketCard(WalletCardFixture::packet(open));
    auto finalCard = redPacketCard(WalletCardFixture::packet(final));
    // Sent before the clock has moved: the signal makes an open card ask at once instead of
    // waiting for its timer.
    WalletBubbleRefreshNotifier::instance().notify();
    QVERIFY(f.backend.waitForRequests(WalletCardFixture::redPacketPath(open)));
    // While the first request is in flight, a second signal must not add another. The step after
    // it lets the timer run out too, still well inside the 5 s the answer takes, and the count
    // stays 1.
    WalletBubbleRefreshNotifier::instance().notify();
    f.clock.advance(LiveWalletCard::firstFetchDelay(open));
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(f.backend.requestCount(WalletCardFixture::redPacketPath(open)), 1);
    // Lets the delayed answer arrive. It is an active packet again, so the card remains open to
    // later signals.
    f.clock.advance(5s);
    QVERIFY(f.backend.waitIdle());
    // Once the first answer is in, the next signal asks again.
    WalletBubbleRefreshNotifier::instance().notify();
    QVERIFY(f.backend.waitForRequests(WalletCardFixture::redPacketPath(open), 2));
    f.clock.advance(5s);
    // The expired card heard the same three signals and its first delay has passed, yet it never
    // asked.
    QVERIFY(f.backend.expectNoRequest(WalletCardFixture::redPacketPath(final)));
    QCOMPARE(finalCard->face().stateText, QStringLiteral("已过期"));
    QVERIFY(finalCard->face().expired);
}

void TestWalletCards::closingTheSheetFetchesOnceWhateverTheStatus()
{
    WalletCardFixture f;
    const QString id = QStringLiteral("tf-9");
    const QString path = WalletCardFixture::transferPath(id);
    // A final status rules out the timer and the signal, so the request counted below can come
    // only from closing the sheet.
    f.cache->cacheTransfer(WalletCardFixture::transfer(id, TransferStatus::Expired));
    f.backend.setRoute("GET", path, WalletCardFixture::served(WalletCardFixture::transfer(id, TransferStatus::Expired)));
    auto card = transferCard(WalletCardFixture::transfer(id), true);
    card->tap();
    QCOMPARE(f.haptics.calls, QStringList{QStringLiteral("light")});
    card->detailClosed();
    // The second call comes before the event loop has run, so it must fold into the fetch already
    // begun.
    card->detailClosed();
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(f.backend.requestCount(path), 1);
    QCOMPARE(card->face().stateText, QStringLiteral("已过期退还"));
}

void TestWalletCards::cardRemovedBeforeItsTimerSendsNothing()
{
    WalletCardFixture f;
    const QString id = QStringLiteral("rp-gone");
    auto card = redPacketCard(WalletCardFixture::packet(id));
    // Shorter than the smallest delay of 200 ms, so the timer is sure to be still pending when the
    // card goes.
    f.clock.advance(100ms);
    card.reset();
    f.clock.advance(2s);
    // The shared notifier outlives the card, so a destroyed card must no longer be connected to
    // it.
    WalletBubbleRefreshNotifier::instance().notify();
    QVERIFY(f.backend.expectNoRequest(WalletCardFixture::redPacketPath(id)));
}

void TestWalletCards::failedFetchChangesNothing_data()
{
    // The failures differ in the layer that notices them: the HTTP status, the envelope's code,
    // the shape of the data, the JSON itself and the connection.
    QTest::addColumn<FakeReply>("reply");
    QTest::newRow("HTTP 500") << FakeReply::jsonText(R"({"code":500,"message":"boom"})", 500);
    QTest::newRow("a refusal") << FakeReply::envelope(40001, "红包不存在");
    QTest::newRow("data of another shape") << FakeReply::jsonText(R"({"code":0,"message":"ok","data":[1,2]})");
    // The status is readable but the id has the wrong type. The answer must be refused as a whole,
    // or the card would turn finished.
    QTest::newRow("a number id") << FakeReply::jsonText(R"({"code":0,"message":"ok","data":{"id":7,"status":"finished"}})");
    QTest::newRow("no data") << FakeReply::envelope(0, "ok");
    QTest::newRow("malformed") << FakeReply::jsonText("{\"code\":0,");
    QTest::newRow("dropped") << FakeReply::dropped();
    QTest::newRow("no answer") << FakeReply::hung();
}

void TestWalletCards::failedFetchChangesNothing()
{
    QFETCH(FakeReply, reply);
    WalletCardFixture f;
    const QString id = QStringLiteral("rp-f");
    const QString path = WalletCardFixture::redPacketPath(id);
    f.backend.setRoute("GET", path, reply);
    auto card = redPacketCard(WalletCardFixture::packet(id));
    // A copy of the whole face, so that a change in any compared field is caught and not just one
    // in the state text.
    const WalletCardFace before = card->face();
    f.clock.advance(LiveWalletCard::firstFetchDelay(id));
    QVERIFY(f.backend.waitForRequests(path));
    // Past the client's time-outs and retries for the request that is never answered.
    f.clock.advanceUntil([] { return false; }, 10s, 60);
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(card->face(), before);
    // A failure must leave no trace in the cache or the store either, since a later card would
    // start from it.
    QVERIFY(!f.cache->getCachedRedPacket(id));
    QVERIFY(f.store.keys().isEmpty());
    // The next trigger tries again.
    f.backend.setRoute("GET", path, WalletCardFixture::served(WalletCardFixture::packet(id, RedPacketStatus::Expired)));
    WalletBubbleRefreshNotifier::instance().notify();
    // The answer arrives through the event loop, so the comparison is retried until it holds or
    // times out.
    QTRY_COMPARE(card->face().stateText, QStringLiteral("已过期"));
}

void TestWalletCards::claimedPacketWithSharesLeftStaysOpen()
{
    WalletCardFixture f;
    const QString id = QStringLiteral("rp-c");
    const QString path = WalletCardFixture::redPacketPath(id);
    // The reader has taken a share but 2 of 5 are left, so the packet is still active. Being
    // claimed must not count as a final status.
    RedPacketInfo claimed = WalletCardFixture::packet(id);
    claimed.isClaimed = true;
    claimed.claimedAmount = Money::fromHundredths(250);
    f.cache->cacheRedPacket(claimed);
    f.backend.setRoute("GET", path, WalletCardFixture::served(claimed));
    // The body knows nothing of the claim; the text and the ¥2.50 come from the cached copy.
    auto card = redPacketCard(WalletCardFixture::packet(id));
    QCOMPARE(card->face().stateText, QStringLiteral("已领取"));
    QCOMPARE(card->face().footerDetail, QStringLiteral("¥2.50"));
    f.clock.advance(LiveWalletCard::firstFetchDelay(id));
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(f.backend.requestCount(path), 1);
    WalletBubbleRefreshNotifier::instance().notify();
    // The second request is the proof: a card that took the claim for final would have ignored the
    // signal.
    QVERIFY(f.backend.waitForRequests(path, 2));
    QVERIFY(f.backend.waitIdle());
}

void TestWalletCards::bodyStatusIsShownAndAFinalOneAsksNothing_data()
{
    // The bodies hold little more than an id and a final status. The path is tabled too, as it
    // differs between packets and transfers.
    QTest::addColumn<bool>("redPacket");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("outgoing");
    QTest::addColumn<QString>("stateText");
    QTest::addColumn<bool>("expired");
    QTest::addColumn<QString>("path");
    QTest::newRow("red packet finished")
        << true << R"({"id":"rp-x","status":"finished"})" << false << "已领完" << false
        << WalletCardFixture::redPacketPath(QStringLiteral("rp-x"));
    QTest::newRow("red packet expired")
        << true << R"({"id":"rp-x","status":"expired"})" << true << "已过期" << true
        << WalletCardFixture::redPacketPath(QStringLiteral("rp-x"));
    QTest::newRow("transfer accepted, to its receiver")
        << false << R"({"id":"tf-x","amount":5,"status":"accepted"})" << false << "已收款" << false
        << WalletCardFixture::transferPath(QStringLiteral("tf-x"));
    QTest::newRow("transfer expired, to its sender")
        << false << R"({"id":"tf-x","amount":5,"status":"expired"})" << true << "已过期退还" << true
        << WalletCardFixture::transferPath(QStringLiteral("tf-x"));
}

void TestWalletCards::bodyStatusIsShownAndAFinalOneAsksNothing()
{
    QFETCH(bool, redPacket);
    QFETCH(QString, body);
    QFETCH(bool, outgoing);
    QFETCH(QString, stateText);
    QFETCH(bool, expired);
    QFETCH(QString, path);
    WalletCardFixture f;
    // The server refuses, so what the card shows, before and after the sheet closes, can come only
    // from the body.
    f.backend.setRoute("GET", path, FakeReply::envelope(40001, "不存在"));
    auto card = cardOfBody(redPacket ? MessageItemType::RedPacket : MessageItemType::Transfer, body, outgoing);
    // Offline, before any answer, the card and its sheet already read the body's status.
    QCOMPARE(card->face().stateText, stateText);
    QCOMPARE(card->face().expired, expired);
    // The model behind the face has to carry the body's status as well, because the sheet reads it
    // from there.
    if (card->isRedPacket())
        QVERIFY(card->redPacket().status != RedPacketStatus::Active);
    else
        QVERIFY(card->transfer().status != TransferStatus::Pending);
    f.clock.advance(2s);
    WalletBubbleRefreshNotifier::instance().notify();
    QVERIFY(f.backend.expectNoRequest(path));
    // Closing the sheet still asks once.
    card->detailClosed();
    QVERIFY(f.backend.waitForRequests(path));
    QVERIFY(f.backend.waitIdle());
    // The refused answer must not wipe the status taken from the body.
    QCOMPARE(card->face().stateText, stateText);
}

// Sound behaviour kept instead of drawing the whole body: a red packet's claim fields in the
// body are the sender's, so a reader never sees the sender's share as their own.
void TestWalletCards::senderClaimInTheBodyIsNotTheReaders()
{
    WalletCardFixture f;
    const QString packetPath = WalletCardFixture::redPacketPath(QStringLiteral("rp-x"));
    f.backend.setRoute("GET", packetPath, WalletCardFixture::served(WalletCardFixture::packet(QStringLiteral("rp-x"))));
    // The row is outgoing, so the claim fields are dropped even on the sender's own card; the
    // answer from the server or the cache decides instead.
    auto packet = cardOfBody(MessageItemType::RedPacket,
                             QStringLiteral(R"({"id":"rp-x","status":"active","is_claimed":true,"claimed_amount":888})"), true);
    QCOMPARE(packet->face().stateText, QStringLiteral("领取红包"));
    QCOMPARE(packet->face().footerDetail, QString());
    QVERIFY(!packet->redPacket().isClaimed);
    QVERIFY(!packet->redPacket().claimedAmount);
    // Still open: the server is asked after the delay, and its word is taken.
    f.clock.advance(1s);
    QVERIFY(f.backend.waitForRequests(packetPath));
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(f.backend.requestCount(packetPath), 1);
    // The answer was accepted and cached, which shows that an active status in the body leaves the
    // card open to fetching.
    QVERIFY(f.cache->getCachedRedPacket(QStringLiteral("rp-x")));
}

void TestWalletCards::idsFromBodiesStayOneSegment()
{
    WalletCardFixture f;
    // An id with slashes and parent steps. Put into the path as it is, it would lead to another
    // endpoint.
    const QString evil = QStringLiteral("../../user/sessions/terminate-others");
    auto card = redPacketCard(WalletCardFixture::packet(evil));
    // An empty id would address the collection itself and `..` its parent, and no encoding helps
    // there, so such cards must not ask at all.
    auto empty = transferCard(WalletCardFixture::transfer(QString()));
    auto dot = transferCard(WalletCardFixture::transfer(QStringLiteral("..")));
    f.clock.advance(1s);
    QVERIFY(f.backend.waitIdle());
    // The slashes become %2F while the dots stay, so the id remains a single path segment below
    // the packet endpoint.
    const QString encoded = WalletCardFixture::redPacketPath(QStringLiteral("..%2F..%2Fuser%2Fsessions%2Fterminate-others"));
    QCOMPARE(f.backend.requestCount(encoded), 1);
    QVERIFY(f.backend.expectNoRequest(RestFixture::api(QStringLiteral("/user/sessions/terminate-others"))));
    QVERIFY(f.backend.expectNoRequest(RestFixture::api(QStringLiteral("/wallet/transfer/"))));
    QVERIFY(f.backend.expectNoRequest(RestFixture::api(QStringLiteral("/wallet/transfer"))));
    QVERIFY(f.backend.expectNoRequest(RestFixture::api(QStringLiteral("/wallet"))));
    // Three cards, one request: the encoded one. The total also catches a request to a path not
    // named above.
    QCOMPARE(f.backend.requests().size(), 1);
    // A card that cannot ask still shows what its body says.
    QCOMPARE(empty->face().stateText, QStringLiteral("请收款"));
}

QTEST_MAIN(TestWalletCards)
#include "tst_wallet_cards.moc"
