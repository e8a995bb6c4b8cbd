/*
 * Checks the texts and tones the wallet's ledger shows for transactions, and the rows it builds
 * from recharge orders. Small helpers turn literals into a transaction, a time or a JSON object,
 * and the tests pass these straight to the functions in `ledger_rows` and `recharge_order_rows`.
 * Table-driven slots get their rows from the matching `_data` slot, while `shownOrders` runs one
 * list through filtering and formatting together. The current time is passed in as an argument, so
 * results don't depend on the day the test runs.
 */
#include <QtTest>

#include <chrono>

#include "features/wallet/models/transaction.h"
#include "features/wallet/utils/ledger_rows.h"
#include "features/wallet/utils/recharge_order_rows.h"
#include "core/utils/json/json_parse.h"

#include <boost/json.hpp>

using namespace lanmere;
using namespace std::chrono_literals;

namespace {

// Sets just the type and the amount, the two fields these tests vary. The amount is in hundredths:
// 5000 is shown as 50.00.
Transaction entry(TransactionType type, std::int64_t hundredths)
{
    Transaction made;
    made.type = type;
    made.amount = Money::fromHundredths(hundredths);
    return made;
}

// The parse result is dereferenced unchecked, so the text must be a valid time.
WalletTime utc(const char *text)
{
    return *WalletTime::parse(text);
}

// The text must hold a JSON object, not an array or a bare value.
boost::json::object object(const char *text)
{
    return json::parse(text)->as_object();
}

} // namespace

class TestLedgerRows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void kindsAndAmounts_data();
    void kindsAndAmounts();
    void timesByDaysElapsed_data();
    void timesByDaysElapsed();
    void orderIdentity_data();
    void orderIdentity();
    void shownOrders();
};

void TestLedgerRows::kindsAndAmounts_data()
{
    // The type travels as an int and is cast back in the test, so the table needs no enum column.
    QTest::addColumn<int>("type");
    QTest::addColumn<qint64>("hundredths");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("tone");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("amountTone");
    using T = TransactionType;
    QTest::newRow("recharge") << int(T::Recharge) << qint64(5000) << "充值" << "income" << "+50.00" << "income";
    QTest::newRow("withdraw") << int(T::Withdraw) << qint64(-5000) << "提现" << "withdraw" << "-50.00" << "";
    QTest::newRow("transfer out") << int(T::TransferOut) << qint64(-1250) << "转账-转出" << "transfer" << "-12.50" << "";
    QTest::newRow("transfer in") << int(T::TransferIn) << qint64(1250) << "转账-转入" << "transfer" << "+12.50" << "income";
    QTest::newRow("red packet sent") << int(T::RedPacketSend) << qint64(-100) << "发出红包" << "redPacket" << "-1.00" << "";
    QTest::newRow("red packet received") << int(T::RedPacketReceive) << qint64(88) << "收到红包" << "redPacket" << "+0.88"
                                         << "income";
    QTest::newRow("refund") << int(T::Refund) << qint64(300) << "退款" << "neutral" << "+3.00" << "income";
    QTest::newRow("admin recharge") << int(T::AdminRecharge) << qint64(100000) << "系统充值" << "income" << "+1000.00"
                                    << "income";
    QTest::newRow("admin deduct") << int(T::AdminDeduct) << qint64(-1) << "系统扣减" << "withdraw" << "-0.01" << "";
    // A rejected recharge brought no money in: its positive amount gets neither a plus sign nor
    // the income tone.
    QTest::newRow("recharge rejected") << int(T::RechargeRejected) << qint64(5000) << "充值被拒绝" << "danger" << "50.00" << "";
    // The tone follows the type, the sign follows the amount: -500 hundredths reads "-5.00", with
    // no plus put before it.
    QTest::newRow("income of a negative amount: its own sign") << int(T::Refund) << qint64(-500) << "退款" << "neutral"
                                                               << "-5.00" << "income";
    QTest::newRow("unknown") << int(T::Unknown) << qint64(0) << "未知类型" << "neutral" << "0.00" << "";
}

void TestLedgerRows::kindsAndAmounts()
{
    QFETCH(int, type);
    QFETCH(qint64, hundredths);
    const Transaction made = entry(TransactionType(type), hundredths);
    QTEST(ledger_rows::kindOf(made.type).label, "label");
    QTEST(ledger_rows::kindOf(made.type).tone, "tone");
    // The table has no glyph column; a kind merely has to have one, the unknown type included.
    QVERIFY(!ledger_rows::kindOf(made.type).glyph.isEmpty());
    QTEST(ledger_rows::amountText(made), "amount");
    QTEST(ledger_rows::amountTone(made), "amountTone");
}

void TestLedgerRows::timesByDaysElapsed_data()
{
    QTest::addColumn<qint64>("hoursLater"); // now, after 2026-03-05T09:07:00Z
    QTest::addColumn<QString>("shown");
    QTest::newRow("same moment") << qint64(0) << "09:07";
    // Now is 08:07 on the next calendar day, but less than 24 hours have passed, so the bare time
    // stays. Full days elapsed count, not dates.
    QTest::newRow("23 hours") << qint64(23) << "09:07";
    QTest::newRow("30 hours") << qint64(30) << "昨天 09:07";
    QTest::newRow("3 days") << qint64(72) << "3天前";
    // 167 hours are six full days and 23 hours; the remainder is dropped, not rounded up to seven.
    QTest::newRow("6 days") << qint64(6 * 24 + 23) << "6天前";
    QTest::newRow("8 days") << qint64(8 * 24) << "3/5";
    // Now falls on 4 March at 03:07, before the entry itself. A negative age is shown like one of
    // the same day.
    QTest::newRow("a day ahead of the device") << qint64(-30) << "09:07";
}

void TestLedgerRows::timesByDaysElapsed()
{
    QFETCH(qint64, hoursLater);
    const WalletTime time = utc("2026-03-05T09:07:00Z");
    // The trailing Z has to be remembered with the time: the rows expect 09:07 as written,
    // whatever zone the machine is in.
    QVERIFY(time.inUtc);
    QTEST(ledger_rows::formatTime(time, time.time + std::chrono::hours(hoursLater)), "shown");
}

void TestLedgerRows::orderIdentity_data()
{
    QTest::addColumn<QByteArray>("order");
    QTest::addColumn<QString>("id");
    QTest::newRow("number id") << QByteArray(R"({"id":12})") << "12";
    QTest::newRow("text id") << QByteArray(R"({"id":"12"})") << "12";
    // A null `id` counts as missing, so the search moves on to `order_id`.
    QTest::newRow("null id, order_id") << QByteArray(R"({"id":null,"order_id":"A7"})") << "A7";
    QTest::newRow("uuid last") << QByteArray(R"({"uuid":"u-1"})") << "u-1";
    QTest::newRow("none") << QByteArray(R"({"status":"pending"})") << "";
}

void TestLedgerRows::orderIdentity()
{
    QFETCH(QByteArray, order);
    QTEST(recharge_order_rows::orderId(object(order.constData())), "id");
}

void TestLedgerRows::shownOrders()
{
    QList<boost::json::object> orders;
    // Orders 1 (paid), 3 (no status) and 6 (approved) are left out. The pending order 2 and the
    // rejected 4 and 5 remain, in the order given.
    for (const char *text : {R"({"id":1,"status":"paid"})", R"({"id":2,"status":"pending","amount":50,"method_name":"支付宝"})",
                             R"({"id":3})", R"({"id":4,"status":"rejected","amount":10.5})",
                             R"({"id":5,"status":"rejected","remark":"凭证不清晰","method_name":"银行卡"})",
                             R"({"id":6,"status":"approved"})"})
        orders.append(object(text));
    const QList<recharge_order_rows::Row> rows = recharge_order_rows::shownRows(orders);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).id, QStringLiteral("2"));
    QCOMPARE(rows.at(0).title, QStringLiteral("支付宝 · ¥50.00"));
    QCOMPARE(rows.at(0).badge, QStringLiteral("审核中"));
    QCOMPARE(rows.at(0).subtitle, QStringLiteral("等待管理员审核"));
    // Order 4 names no method and has no remark, so both texts fall back to general ones, and 10.5
    // is padded to two decimals.
    QCOMPARE(rows.at(1).title, QStringLiteral("充值 · ¥10.50"));
    QCOMPARE(rows.at(1).subtitle, QStringLiteral("充值被拒绝"));
    QCOMPARE(rows.at(1).tone, QStringLiteral("rejected"));
    // A remark on the order takes the place of the general rejection text.
    QCOMPARE(rows.at(2).subtitle, QStringLiteral("凭证不清晰"));
    QCOMPARE(rows.at(2).badge, QStringLiteral("已拒绝"));
}

QTEST_GUILESS_MAIN(TestLedgerRows)
#include "tst_ledger_rows.moc"
