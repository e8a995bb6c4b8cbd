/*
 * Checks the JSON bodies of red packets and transfers in both directions, the lookup of an id in
 * raw body text, and the shared refresh notifier. Fixed objects are compared with their exact text
 * first. The table tests then read a body, write it again and compare the result with the default
 * body plus the members the row says should differ. A last round trip compares objects instead of
 * text.
 */
#include <QSignalSpy>
#include <QtTest>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "core/services/api/record_test_support.h"
#include "core/utils/json/json_write.h"
#include "features/wallet/models/red_packet_info.h"
#include "features/wallet/models/transfer_info.h"
#include "features/wallet/models/wallet_body_id.h"
#include "features/wallet/providers/wallet_bubble_refresh_notifier.h"
#include "support/zone_scope.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// Comparisons are made on this text, so member order and number form count too: 100.0 and 100
// would not match.
QString written(const boost::json::object &object)
{
    return QString::fromStdString(json::write(object));
}

// What a body holding only {"id": "b-1"} writes back: every default, created now.
boost::json::object defaultsOf(const QString &kind)
{
    // The defaults are not all empty: total_count is 1 while remaining_count is 0, and the
    // greeting has a text. The created_at is a fixed moment, so a body without a date matches only
    // while the clock is held at that time.
    const QByteArray redPacket = R"({"id":"b-1","sender_id":"","sender_name":"","sender_avatar":null,"chat_id":"",)"
                                 R"("type":"normal","total_amount":0.0,"total_count":1,"remaining_amount":0.0,)"
                                 R"("remaining_count":0,"message":"恭喜发财，大吉大利","status":"active",)"
                                 R"("is_claimed":false,"claimed_amount":null,"expired_at":null,)"
                                 R"("created_at":"2026-03-01T16:00:00.000"})";
    const QByteArray transfer = R"({"id":"b-1","sender_id":"","sender_name":"","sender_avatar":null,"receiver_id":"",)"
                                R"("receiver_name":"","receiver_avatar":null,"amount":0.0,"remark":null,)"
                                R"("status":"pending","expired_at":null,"created_at":"2026-03-01T16:00:00.000"})";
    // Any kind other than the exact text "red packet" is taken as a transfer, here and in
    // rewritten().
    return parsedJson(kind == "red packet" ? redPacket : transfer).as_object();
}

// The body read and written again; "<unreadable>" when reading refused it.
QString rewritten(const QString &kind, const QByteArray &body)
{
    const boost::json::value json = parsedJson(body);
    if (kind == "red packet") {
        // A refused body comes back as an empty optional, which becomes a marker text so that
        // refusals fit the same comparison as successful reads.
        const std::optional<RedPacketInfo> packet = RedPacketInfo::fromJson(json);
        return packet ? written(packet->toJson()) : QStringLiteral("<unreadable>");
    }
    const std::optional<TransferInfo> transfer = TransferInfo::fromJson(json);
    return transfer ? written(transfer->toJson()) : QStringLiteral("<unreadable>");
}

} // namespace

class TestWalletBodies : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void redPacketBody();
    void transferBody();
    void readsBodies_data();
    void readsBodies();
    void readingWhatWasWrittenGivesAnEqualBody();
    void bodyId_data();
    void bodyId();
    void refreshNotifierIsOneProcessWideSignal();
};

void TestWalletBodies::redPacketBody()
{
    // Must be in place before the times are written. 1709287200000 ms is 10:00 UTC on 2024-03-01,
    // and the expected 18:00 holds only in a zone eight hours ahead.
    testing::ZoneScope zone;
    RedPacketInfo packet;
    packet.id = "rp-1";
    packet.senderId = "u-1";
    packet.senderName = "Amy";
    packet.chatId = "c-1";
    packet.type = RedPacketType::Lucky;
    packet.totalAmount = Money::fromHundredths(10000);
    packet.totalCount = 5;
    // Amounts are held in hundredths and written as decimals: 1250 becomes 12.5, 10000 becomes
    // 100.0 and 300 becomes 3.0.
    packet.remainingAmount = Money::fromHundredths(1250);
    packet.remainingCount = 2;
    packet.status = RedPacketStatus::Finished;
    packet.claimedAmount = Money::fromHundredths(300);
    // The false gives a local time written without a Z.
    packet.createdAt = WalletTime{Timestamp::fromMsSinceEpoch(1709287200000), false};
    const QString body = written(packet.toJson());
    // The message was never set, so the default greeting is expected, and the unset avatar and
    // expiry appear as null instead of being left out.
    QCOMPARE(body, QStringLiteral(
        R"({"id":"rp-1","sender_id":"u-1","sender_name":"Amy","sender_avatar":null,"chat_id":"c-1","type":"lucky",)"
        R"("total_amount":100.0,"total_count":5,"remaining_amount":12.5,"remaining_count":2,)"
        R"("message":"恭喜发财，大吉大利","status":"finished","is_claimed":false,"claimed_amount":3.0,)"
        R"("expired_at":null,"created_at":"2024-03-01T18:00:00.000"})"));
    QCOMPARE(walletBodyId(body), QStringLiteral("rp-1"));
}

void TestWalletBodies::transferBody()
{
    testing::ZoneScope zone;
    TransferInfo transfer;
    transfer.id = "tf-1";
    transfer.receiverId = "u-2";
    transfer.amount = Money::fromHundredths(880);
    transfer.remark = "午饭";
    transfer.status = TransferStatus::Rejected;
    transfer.expiredAt = WalletTime{Timestamp::fromMsSinceEpoch(1709287200000), false};
    // One millisecond later than expiredAt, so swapping the two members would show up as .000
    // against .001.
    transfer.createdAt = WalletTime{Timestamp::fromMsSinceEpoch(1709287200001), false};
    QCOMPARE(written(transfer.toJson()), QStringLiteral(
        R"({"id":"tf-1","sender_id":"","sender_name":"","sender_avatar":null,"receiver_id":"u-2","receiver_name":"",)"
        R"("receiver_avatar":null,"amount":8.8,"remark":"午饭","status":"rejected",)"
        R"("expired_at":"2024-03-01T18:00:00.000","created_at":"2024-03-01T18:00:00.001"})"));
}

void TestWalletBodies::readsBodies_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("body");
    // Members that differ from the defaults when written back; "<unreadable>" for a body
    // that must not read.
    QTest::addColumn<QByteArray>("changes");

    // These rows use only members that both bodies have, so each one runs once per kind.
    for (const char *kind : {"red packet", "transfer"}) {
        // Fills the kind column and returns the row, so the caller streams in body and then
        // changes, in the order the columns were added.
        const auto row = [kind](const char *name) -> QTestData & { return QTest::addRow("%s: %s", kind, name) << QString(kind); };
        row("id alone") << QByteArray(R"({"id":"b-1"})") << QByteArray("{}");
        // A null gives the same default as a missing member, so nothing differs from the row
        // above.
        row("nulls are absent") << QByteArray(R"({"id":"b-1","sender_id":null,"status":null,"created_at":null})")
                                << QByteArray("{}");
        row("numeric id") << QByteArray(R"({"id":5})") << QByteArray("<unreadable>");
        row("empty avatar") << QByteArray(R"({"id":"b-1","sender_avatar":""})") << QByteArray("{}");
        // The word null as text also means no avatar and is not resolved as a path.
        row("avatar text null") << QByteArray(R"({"id":"b-1","sender_avatar":"null"})") << QByteArray("{}");
        row("relative avatar") << QByteArray(R"({"id":"b-1","sender_avatar":"/up/a.png"})")
                               << QByteArray(R"({"sender_avatar":"https://im.example.com/up/a.png"})");
        // An avatar is lenient about its type: 42 becomes text and is then resolved like a
        // relative path. An id gets no such conversion.
        row("avatar of another kind") << QByteArray(R"({"id":"b-1","sender_avatar":42})")
                                      << QByteArray(R"({"sender_avatar":"https://im.example.com/42"})");
        row("zoned date") << QByteArray(R"({"id":"b-1","created_at":"2024-03-01T10:00:00Z"})")
                          << QByteArray(R"({"created_at":"2024-03-01T10:00:00.000Z"})");
        // The offset is applied but not kept: 18:00 at +08:00 is written as 10:00 with a Z. A date
        // without any zone, as in the next row, stays local.
        row("offset date") << QByteArray(R"({"id":"b-1","created_at":"2024-03-01T18:00:00+08:00"})")
                           << QByteArray(R"({"created_at":"2024-03-01T10:00:00.000Z"})");
        row("local date") << QByteArray(R"({"id":"b-1","created_at":"2024-03-01T18:00:00"})")
                          << QByteArray(R"({"created_at":"2024-03-01T18:00:00.000"})");
        row("zoned expiry") << QByteArray(R"({"id":"b-1","expired_at":"2024-03-02T10:00:00.5Z"})")
                            << QByteArray(R"({"expired_at":"2024-03-02T10:00:00.500Z"})");
        row("unreadable date") << QByteArray(R"({"id":"b-1","created_at":"yesterday"})") << QByteArray("<unreadable>");
        // A date of the wrong type refuses the whole body, even for an expiry that may be null.
        row("date as a number") << QByteArray(R"({"id":"b-1","expired_at":1709287200})") << QByteArray("<unreadable>");
        row("numeric status") << QByteArray(R"({"id":"b-1","status":7})") << QByteArray("<unreadable>");
        // Matching is case sensitive, and an unknown text falls back to the default status. Only a
        // value of another type, such as the 7 above, makes the body unreadable.
        row("capital status") << QByteArray(R"({"id":"b-1","status":"EXPIRED"})") << QByteArray("{}");
        row("list body") << QByteArray(R"([{"id":"b-1"}])") << QByteArray("<unreadable>");
    }

    const auto redPacket = [](const char *name) -> QTestData & {
        return QTest::addRow("red packet: %s", name) << QStringLiteral("red packet");
    };
    redPacket("capital type") << QByteArray(R"({"id":"b-1","type":"LUCKY"})") << QByteArray("{}");
    redPacket("lucky finished") << QByteArray(R"({"id":"b-1","type":"lucky","status":"finished"})")
                                << QByteArray(R"({"type":"lucky","status":"finished"})");
    // Whole numbers are accepted as amounts and written with a decimal: 10 becomes 10.0.
    redPacket("integer amount") << QByteArray(R"({"id":"b-1","total_amount":10,"remaining_amount":2.5})")
                                << QByteArray(R"({"total_amount":10.0,"remaining_amount":2.5})");
    // 0.125 lies exactly between 12 and 13 hundredths and is rounded up to 0.13.
    redPacket("share of a claim") << QByteArray(R"({"id":"b-1","is_claimed":true,"claimed_amount":0.125})")
                                  << QByteArray(R"({"is_claimed":true,"claimed_amount":0.13})");
    // An empty greeting that was sent is kept; the default text replaces only a missing one.
    redPacket("greeting") << QByteArray(R"({"id":"b-1","message":""})") << QByteArray(R"({"message":""})");
    redPacket("amount as text") << QByteArray(R"({"id":"b-1","total_amount":"10"})") << QByteArray("<unreadable>");
    // 1e14 would be 1e16 hundredths, which is refused instead of being cut down to a limit.
    redPacket("amount beyond range") << QByteArray(R"({"id":"b-1","total_amount":1e14})") << QByteArray("<unreadable>");
    // A count must be whole; 1.5 is not rounded.
    redPacket("real count") << QByteArray(R"({"id":"b-1","total_count":1.5})") << QByteArray("<unreadable>");
    redPacket("claimed as text") << QByteArray(R"({"id":"b-1","is_claimed":"true"})") << QByteArray("<unreadable>");

    const auto transfer = [](const char *name) -> QTestData & {
        return QTest::addRow("transfer: %s", name) << QStringLiteral("transfer");
    };
    transfer("accepted with remark") << QByteArray(R"({"id":"b-1","status":"accepted","remark":"午饭","amount":8.8})")
                                     << QByteArray(R"({"status":"accepted","remark":"午饭","amount":8.8})");
    transfer("receiver avatar") << QByteArray(R"({"id":"b-1","receiver_avatar":"r.png","receiver_id":"u-2"})")
                                << QByteArray(R"({"receiver_avatar":"https://im.example.com/r.png","receiver_id":"u-2"})");
    // The receiver's id is as strict as the body's own id, unlike the avatars.
    transfer("numeric receiver") << QByteArray(R"({"id":"b-1","receiver_id":2})") << QByteArray("<unreadable>");
    transfer("numeric remark") << QByteArray(R"({"id":"b-1","remark":3})") << QByteArray("<unreadable>");
}

void TestWalletBodies::readsBodies()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, changes);
    // Created before anything is read and kept until the end, since both the defaults and the
    // rewritten body depend on its surroundings.
    RecordFixture f;
    // withChanges lays the row's members over the defaults, so a row lists only what differs and
    // "{}" means a purely default body.
    const QString expected = changes == "<unreadable>" ? QString::fromLatin1(changes) : withChanges(defaultsOf(kind), changes);
    QCOMPARE(rewritten(kind, body), expected);
}

void TestWalletBodies::readingWhatWasWrittenGivesAnEqualBody()
{
    RecordFixture f;
    RedPacketInfo packet;
    packet.id = "rp/1";
    packet.senderAvatar = "https://cdn.example.com/a.png";
    packet.type = RedPacketType::Lucky;
    packet.totalAmount = Money::fromHundredths(1001);
    // A negative amount must survive the trip as well.
    packet.remainingAmount = Money::fromHundredths(-1);
    packet.claimedAmount = Money::fromHundredths(7);
    packet.status = RedPacketStatus::Expired;
    // Both times carry microseconds, 123 here and 456 below, which writing only milliseconds would
    // lose. Their flags differ, so the zoned and the local form are both covered.
    packet.expiredAt = WalletTime{Timestamp::fromUsSinceEpoch(1709287200000123), true};
    packet.createdAt = WalletTime{Timestamp::fromUsSinceEpoch(1709287200000456), false};
    // fromJson gives an optional, and an empty one never equals the packet, so a refused body
    // fails here too.
    QVERIFY(RedPacketInfo::fromJson(packet.toJson()) == packet);

    TransferInfo transfer;
    transfer.id = "tf-1";
    transfer.receiverAvatar = "https://cdn.example.com/r.png";
    // This is 9999999999999.99, fifteen significant digits, as many as a double is sure to carry
    // from decimal text and back.
    transfer.amount = Money::fromHundredths(999'999'999'999'999);
    transfer.remark = QString();
    transfer.status = TransferStatus::Expired;
    transfer.expiredAt = WalletTime{Timestamp::fromMsSinceEpoch(1709287200000), false};
    transfer.createdAt = WalletTime{Timestamp::fromMsSinceEpoch(1709287200000), true};
    QVERIFY(TransferInfo::fromJson(transfer.toJson()) == transfer);
}

void TestWalletBodies::bodyId_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("id");

    QTest::newRow("text id") << R"({"id":"rp-1","total_amount":1})" << "rp-1";
    // Inside the raw string the \n is a JSON escape, so the id really ends in a line break, which
    // is trimmed along with the spaces.
    QTest::newRow("trimmed") << R"({"id":"  tf-9 \n"})" << "tf-9";
    // A number is accepted here and returned as text, although fromJson refuses a body whose id is
    // a number.
    QTest::newRow("numeric id") << R"({"id":42})" << "42";
    QTest::newRow("blank id") << R"({"id":"   "})" << "<absent>";
    QTest::newRow("null id") << R"({"id":null})" << "<absent>";
    QTest::newRow("no id") << R"({"amount":1})" << "<absent>";
    QTest::newRow("list") << R"([{"id":"x"}])" << "<absent>";
    // Begins like a JSON list but is not one; ordinary message text must give no id and no
    // failure.
    QTest::newRow("plain text") << "[红包]" << "<absent>";
    // The id is complete before the cut, yet nothing is returned, because the whole body has to
    // parse.
    QTest::newRow("truncated") << R"({"id":"rp-1")" << "<absent>";
    QTest::newRow("empty") << "" << "<absent>";
}

void TestWalletBodies::bodyId()
{
    QFETCH(QString, body);
    QFETCH(QString, id);
    // The marker stands for an empty result, so one text column covers found and absent ids alike.
    QCOMPARE(walletBodyId(body).value_or(QStringLiteral("<absent>")), id);
}

void TestWalletBodies::refreshNotifierIsOneProcessWideSignal()
{
    WalletBubbleRefreshNotifier &notifier = WalletBubbleRefreshNotifier::instance();
    // Compares addresses, so it must be the same object and not merely an equal one.
    QCOMPARE(&WalletBubbleRefreshNotifier::instance(), &notifier);
    // The spy counts from here on, so earlier signals of the shared object do not matter.
    QSignalSpy spy(&notifier, &WalletBubbleRefreshNotifier::refreshRequested);
    notifier.notify();
    notifier.notify();
    // Two calls give two signals at once: they are neither merged nor held back for an event loop.
    QCOMPARE(spy.count(), 2);
}

QTEST_GUILESS_MAIN(TestWalletBodies)
#include "tst_wallet_bodies.moc"
