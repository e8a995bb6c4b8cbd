#include <QSignalSpy>
#include <QtTest>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "core/utils/json/json_write.h"
#include "features/wallet/models/red_packet_info.h"
#include "features/wallet/models/transfer_info.h"
#include "features/wallet/models/wallet_body_id.h"
#include "features/wallet/providers/wallet_bubble_refresh_notifier.h"
#include "support/zone_scope.h"

using namespace lanmere;

namespace {

QString written(const boost::json::object &object)
{
    return QString::fromStdString(json::write(object));
}

} // namespace

class TestWalletBodies : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void redPacketBody();
    void transferBody();
    void bodyId_data();
    void bodyId();
    void refreshNotifierIsOneProcessWideSignal();
};

void TestWalletBodies::redPacketBody()
{
    testing::ZoneScope zone;
    RedPacketInfo packet;
    packet.id = "rp-1";
    packet.senderId = "u-1";
    packet.senderName = "Amy";
    packet.chatId = "c-1";
    packet.type = RedPacketType::Lucky;
    packet.totalAmount = 100;
    packet.totalCount = 5;
    packet.remainingAmount = 12.5;
    packet.remainingCount = 2;
    packet.status = RedPacketStatus::Finished;
    packet.claimedAmount = 3;
    packet.createdAt = Timestamp::fromMsSinceEpoch(1709287200000);
    const QString body = written(packet.toJson());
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
    transfer.amount = 8.8;
    transfer.remark = "午饭";
    transfer.status = TransferStatus::Rejected;
    transfer.expiredAt = Timestamp::fromMsSinceEpoch(1709287200000);
    transfer.createdAt = Timestamp::fromMsSinceEpoch(1709287200001);
    QCOMPARE(written(transfer.toJson()), QStringLiteral(
        R"({"id":"tf-1","sender_id":"","sender_name":"","sender_avatar":null,"receiver_id":"u-2","receiver_name":"",)"
        R"("receiver_avatar":null,"amount":8.8,"remark":"午饭","status":"rejected",)"
        R"("expired_at":"2024-03-01T18:00:00.000","created_at":"2024-03-01T18:00:00.001"})"));
}

void TestWalletBodies::bodyId_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("id");

    QTest::newRow("text id") << R"({"id":"rp-1","total_amount":1})" << "rp-1";
    QTest::newRow("trimmed") << R"({"id":"  tf-9 \n"})" << "tf-9";
    QTest::newRow("numeric id") << R"({"id":42})" << "42";
    QTest::newRow("blank id") << R"({"id":"   "})" << "<absent>";
    QTest::newRow("null id") << R"({"id":null})" << "<absent>";
    QTest::newRow("no id") << R"({"amount":1})" << "<absent>";
    QTest::newRow("list") << R"([{"id":"x"}])" << "<absent>";
    QTest::newRow("plain text") << "[红包]" << "<absent>";
    QTest::newRow("truncated") << R"({"id":"rp-1")" << "<absent>";
    QTest::newRow("empty") << "" << "<absent>";
}

void TestWalletBodies::bodyId()
{
    QFETCH(QString, body);
    QFETCH(QString, id);
    QCOMPARE(walletBodyId(body).value_or(QStringLiteral("<absent>")), id);
}

void TestWalletBodies::refreshNotifierIsOneProcessWideSignal()
{
    WalletBubbleRefreshNotifier &notifier = WalletBubbleRefreshNotifier::instance();
    QCOMPARE(&WalletBubbleRefreshNotifier::instance(), &notifier);
    QSignalSpy spy(&notifier, &WalletBubbleRefreshNotifier::refreshRequested);
    notifier.notify();
    notifier.notify();
    QCOMPARE(spy.count(), 2);
}

QTEST_GUILESS_MAIN(TestWalletBodies)
#include "tst_wallet_bodies.moc"
