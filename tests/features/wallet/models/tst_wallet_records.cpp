/*
 * Reads wallet records from JSON and wallet enumerations from wire texts, and compares each result
 * as text. A record row names its type; readAs picks the matching reader, and readAndDescribe
 * turns the record into one line or into "<unreadable>". Some members are missing from those
 * lines, and rows with a value of the wrong kind cover them by expecting the whole record to fail.
 * Enumeration rows use a second table of readers and check both the member's name and the wire
 * name it writes. A record fails on a wrong kind of value, whereas an unknown enumeration text
 * falls back to a member.
 */
#include <QtTest>

#include <boost/json/value.hpp>

#include <functional>

#include "core/services/api/record_test_support.h"
#include "features/wallet/models/recharge_method.h"
#include "features/wallet/models/transaction.h"
#include "features/wallet/models/wallet_enums.h"
#include "features/wallet/models/wallet_info.h"
#include "features/wallet/models/wallet_settings.h"
#include "features/wallet/models/withdraw_method.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Two decimals are always written, so 0.5 in the JSON is expected as 0.50 in a row.
QString shownMoney(Money money)
{
    return money.toText();
}

// Frozen balance and creation time are not part of this line, so the rows check them by what makes
// the wallet unreadable.
QString describe(const WalletInfo &wallet)
{
    return QStringLiteral("id=%1 balance=%2 pay=%3 locked=%4")
        .arg(wallet.id)
        .arg(shownMoney(wallet.balance))
        .arg(flag(wallet.hasPayPassword), flag(wallet.isLocked));
}

QString describe(const Transaction &entry)
{
    // The texts go in through one arg() call, which fills their places in a single pass, so a
    // remark that holds something like %6 is not taken for a place. The time is shown as its JSON
    // text, quotes included, which lets a row tell a time ending in Z from one without a zone.
    return QStringLiteral("id=%1 %2 income=%3 amount=%4 remark=%5 at=%6")
        .arg(entry.id)
        .arg(toString(entry.type))
        .arg(flag(entry.isIncome()), shownMoney(entry.amount), shown(entry.remark), jsonText(entry.createdAt.toJson()));
}

// A missing optional member appears as <absent>, which keeps it apart from one that is there but
// empty.
QString describe(const RechargeMethod &method)
{
    return QStringLiteral("id=%1 name=%2 type=%3 qrcode=%4 account=%5 min=%6 max=%7 remark=%8")
        .arg(method.id)
        .arg(method.name, method.type, shown(method.qrcodeUrl), shown(method.accountInfo),
             shownMoney(method.minAmount), shownMoney(method.maxAmount), shown(method.remark));
}

// Both notices are plain texts, so a missing one shows as nothing after the equals sign and not as
// <absent>.
QString describe(const WalletSettings &settings)
{
    return QStringLiteral("wallet=%1 recharge=%2").arg(settings.walletNotice, settings.rechargeNotice);
}

// The form is shown as the raw text the record holds, not decoded. The fee goes in as a number, so
// it prints as 1.5 or 0, without the two decimals of the limits.
QString describe(const WithdrawMethod &method)
{
    return QStringLiteral("id=%1 name=%2 icon=%3 fields=%4 min=%5 max=%6 fee=%7 status=%8")
        .arg(method.id)
        .arg(method.name, shown(method.icon), method.fields, shownMoney(method.minAmount), shownMoney(method.maxAmount))
        .arg(method.fee)
        .arg(method.status);
}

// An enumeration read from a wire text: its diagnostic form and the wire name it writes.
struct Reading
{
    // The enumeration and member, such as TransactionType.transferIn.
    QString member;
    // The text for the wire, such as transfer_in.
    QString written;
};

// The reading function is a template argument, so each enumeration gets a function of the same
// signature and one map can hold them. The overloads of toString and wireName follow from the type
// that function returns.
template<auto fromString>
Reading readEnumeration(std::string_view text)
{
    const auto value = fromString(text);
    return {toString(value), QString::fromLatin1(wireName(value))};
}

// The describe overloads have to stand above this template. They live in an unnamed namespace,
// where argument-dependent lookup on a record's type would not find one declared later.
template<typename Record>
QString readAndDescribe(const boost::json::value &json)
{
    const std::optional<Record> record = Record::fromJson(json);
    return record ? describe(*record) : QStringLiteral("<unreadable>");
}

// Looks up the reader by the record's name as the rows spell it. A name missing from the map would
// give an empty std::function, and calling that throws, so a new record needs an entry here as
// well as its rows.
QString readAs(const QString &record, const QByteArray &text)
{
    static const QMap<QString, std::function<QString(const boost::json::value &)>> readers{
        {"WalletInfo", &readAndDescribe<WalletInfo>},
        {"Transaction", &readAndDescribe<Transaction>},
        {"RechargeMethod", &readAndDescribe<RechargeMethod>},
        {"WalletSettings", &readAndDescribe<WalletSettings>},
        {"WithdrawMethod", &readAndDescribe<WithdrawMethod>},
    };
    return readers.value(record)(parsedJson(text));
}

} // namespace

class TestWalletRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsRecords_data();
    void readsRecords();
    void readsEnumerations_data();
    void readsEnumerations();
};

// Covers for each record what missing members default to, what a full object gives and which wrong
// kinds of value make it unreadable.
void TestWalletRecords::readsRecords_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("read");

    // Fills the first column and returns the row, so the caller streams the JSON and the expected
    // line in column order. The return type is spelled out because plain deduction would drop the
    // reference, and QTestData cannot be copied.
    const auto row = [](const char *record, const char *name) -> QTestData & {
        return QTest::addRow("%s: %s", record, name) << QString::fromLatin1(record);
    };
    const QString unreadable = QStringLiteral("<unreadable>");

    // An empty object is a readable wallet: missing members take their defaults.
    row("WalletInfo", "empty") << QByteArray("{}") << "id=0 balance=0.00 pay=false locked=false";
    row("WalletInfo", "full") << QByteArray(R"({"id":7,"balance":12.34,"frozen_balance":1,"has_pay_password":true,)"
                                            R"("is_locked":true,"created_at":"2024-03-01T10:00:00Z"})")
                              << "id=7 balance=12.34 pay=true locked=true";
    // One value of the wrong kind fails the whole record; the id does not fall back to 0 as a
    // missing one does.
    row("WalletInfo", "text id") << QByteArray(R"({"id":"7"})") << unreadable;
    row("WalletInfo", "frozen balance as text") << QByteArray(R"({"frozen_balance":"1"})") << unreadable;
    row("WalletInfo", "unreadable creation") << QByteArray(R"({"created_at":"soon"})") << unreadable;
    row("WalletInfo", "flag as a number") << QByteArray(R"({"is_locked":1})") << unreadable;
    // 1e14 is over the 10^13 points that Money accepts, and the refused amount makes the wallet
    // unreadable.
    row("WalletInfo", "balance beyond range") << QByteArray(R"({"balance":1e14})") << unreadable;

    row("Transaction", "income") << QByteArray(R"({"id":1,"type":"transfer_in","amount":0.5,"remark":"午饭",)"
                                               R"("created_at":"2024-03-01T10:00:00Z","balance_after":3,)"
                                               R"("related_id":"tf-1","related_user":{"id":"u","nickname":"n","avatar":"a"}})")
                                 << "id=1 TransactionType.transferIn income=true amount=0.50 remark=午饭 at=\"2024-03-01T10:00:00.000Z\"";
    row("Transaction", "spending") << QByteArray(R"({"id":2,"type":"red_packet_send","amount":-20})")
                                   << "id=2 TransactionType.redPacketSend income=false amount=-20.00 remark=<absent> at=\"2026-03-01T16:00:00.000\"";
    // A type spelled with a hyphen is still a text, so the entry stays readable with the unknown
    // member, unlike the wrong kinds of value below.
    row("Transaction", "hyphenated type") << QByteArray(R"({"type":"transfer-in"})")
                                          << "id=0 TransactionType.unknown income=false amount=0.00 remark=<absent> at=\"2026-03-01T16:00:00.000\"";
    row("Transaction", "capital type") << QByteArray(R"({"type":"Refund"})")
                                       << "id=0 TransactionType.unknown income=false amount=0.00 remark=<absent> at=\"2026-03-01T16:00:00.000\"";
    row("Transaction", "text id") << QByteArray(R"({"id":"1"})") << unreadable;
    row("Transaction", "numeric related id") << QByteArray(R"({"related_id":5})") << unreadable;
    row("Transaction", "related user not an object") << QByteArray(R"({"related_user":"u"})") << unreadable;
    // The strictness reaches into the nested object: a numeric id of the related user fails the
    // whole transaction.
    row("Transaction", "related user numeric id") << QByteArray(R"({"related_user":{"id":5}})") << unreadable;
    row("Transaction", "balance after as text") << QByteArray(R"({"balance_after":"3"})") << unreadable;

    // A missing type reads as manual, and missing limits as 0 and 50000 points.
    row("RechargeMethod", "without limits") << QByteArray(R"({"id":3,"name":"银行卡"})")
                                            << "id=3 name=银行卡 type=manual qrcode=<absent> account=<absent> min=0.00 max=50000.00 remark=<absent>";
    row("RechargeMethod", "full") << QByteArray(R"({"id":4,"name":"扫码","type":"qrcode","qrcode_url":"q.png",)"
                                                R"("account_info":"acct","min_amount":10,"max_amount":999.99,)"
                                                R"("remark":"r","icon":"i","status":1})")
                                  << "id=4 name=扫码 type=qrcode qrcode=q.png account=acct min=10.00 max=999.99 remark=r";
    // The icon is not in the described line, so this refusal is what shows that its kind is
    // checked.
    row("RechargeMethod", "numeric icon") << QByteArray(R"({"icon":1})") << unreadable;
    row("RechargeMethod", "text status") << QByteArray(R"({"status":"1"})") << unreadable;
    row("RechargeMethod", "limit as text") << QByteArray(R"({"max_amount":"5"})") << unreadable;

    row("WalletSettings", "empty") << QByteArray("{}") << "wallet= recharge=";
    // The two expiry values come as a text and as a number, and both are accepted; the notices and
    // currency below are held to texts.
    row("WalletSettings", "any value where any is allowed")
        << QByteArray(R"({"wallet_notice":"a","recharge_notice":"b","wallet_currency":"CNY","wallet_currency_name":"元",)"
                      R"("withdraw_notice":"w","red_packet_expire_hours":"24","transfer_expire_hours":24,"recharge_review":1})")
        << "wallet=a recharge=b";
    row("WalletSettings", "numeric withdraw notice") << QByteArray(R"({"withdraw_notice":5})") << unreadable;
    row("WalletSettings", "numeric currency") << QByteArray(R"({"wallet_currency":1})") << unreadable;

    row("WithdrawMethod", "empty") << QByteArray("{}")
                                   << "id=0 name= icon=<absent> fields=[] min=0.00 max=50000.00 fee=0 status=1";
    // The form arrives as a JSON text inside the JSON. Its escaped quotes are undone once, and the
    // result is kept as text: [{"key":"a"}].
    row("WithdrawMethod", "full") << QByteArray(R"({"id":9,"name":"支付宝","icon":"alipay","fields":"[{\"key\":\"a\"}]",)"
                                                R"("min_amount":0.5,"max_amount":100,"fee":1.5,"status":0,"sort":2})")
                                  << "id=9 name=支付宝 icon=alipay fields=[{\"key\":\"a\"}] min=0.50 max=100.00 fee=1.5 status=0";
    // A real list is refused even though its content would be a valid form.
    row("WithdrawMethod", "form as a list") << QByteArray(R"({"fields":[]})") << unreadable;
    row("WithdrawMethod", "text sort") << QByteArray(R"({"sort":"1"})") << unreadable;
    row("WithdrawMethod", "text fee") << QByteArray(R"({"fee":"1"})") << unreadable;

    // The JSON is valid but its top level is a list, which none of the five records accepts.
    for (const char *record : {"WalletInfo", "Transaction", "RechargeMethod", "WalletSettings", "WithdrawMethod"})
        row(record, "not an object") << QByteArray("[]") << unreadable;
}

void TestWalletRecords::readsRecords()
{
    QFETCH(QString, record);
    QFETCH(QByteArray, json);
    QFETCH(QString, read);
    // Nothing names it again, so it acts through its lifetime alone and has to stand before the
    // record is read. Rows without a creation time expect one fixed time.
    RecordFixture f;
    QCOMPARE(readAs(record, json), read);
}

// Lists the known wire texts of four enumerations, and texts that match none to show each
// fallback.
void TestWalletRecords::readsEnumerations_data()
{
    QTest::addColumn<QString>("enumeration");
    QTest::addColumn<QString>("wire");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("writes");

    // The row's name puts the wire text in quotes, which makes the empty text and the one with a
    // leading space visible in the output.
    const auto row = [](const char *enumeration, const char *wire, const char *member, const char *writes) {
        QTest::addRow("%s \"%s\"", enumeration, wire) << QString::fromLatin1(enumeration) << QString::fromUtf8(wire)
                                                       << QString::fromLatin1(member) << QString::fromLatin1(writes);
    };
    row("TransactionType", "recharge", "TransactionType.recharge", "recharge");
    row("TransactionType", "withdraw", "TransactionType.withdraw", "withdraw");
    row("TransactionType", "transfer_out", "TransactionType.transferOut", "transfer_out");
    row("TransactionType", "transfer_in", "TransactionType.transferIn", "transfer_in");
    row("TransactionType", "red_packet_send", "TransactionType.redPacketSend", "red_packet_send");
    row("TransactionType", "red_packet_receive", "TransactionType.redPacketReceive", "red_packet_receive");
    row("TransactionType", "refund", "TransactionType.refund", "refund");
    row("TransactionType", "admin_recharge", "TransactionType.adminRecharge", "admin_recharge");
    row("TransactionType", "admin_deduct", "TransactionType.adminDeduct", "admin_deduct");
    row("TransactionType", "recharge_rejected", "TransactionType.rechargeRejected", "recharge_rejected");
    row("TransactionType", "", "TransactionType.unknown", "unknown");
    // The member's own name is not a wire name, so it falls back to unknown.
    row("TransactionType", "transferIn", "TransactionType.unknown", "unknown");
    // The text is compared as it comes, without trimming.
    row("TransactionType", " refund", "TransactionType.unknown", "unknown");
    row("RedPacketType", "lucky", "RedPacketType.lucky", "lucky");
    row("RedPacketType", "normal", "RedPacketType.normal", "normal");
    // Comparison is by exact case. This enumeration has no unknown member, so "Lucky" becomes
    // normal and is written back as "normal", not as it came.
    row("RedPacketType", "Lucky", "RedPacketType.normal", "normal");
    row("RedPacketType", "", "RedPacketType.normal", "normal");
    row("RedPacketStatus", "finished", "RedPacketStatus.finished", "finished");
    row("RedPacketStatus", "expired", "RedPacketStatus.expired", "expired");
    row("RedPacketStatus", "active", "RedPacketStatus.active", "active");
    row("RedPacketStatus", "FINISHED", "RedPacketStatus.active", "active");
    row("TransferStatus", "accepted", "TransferStatus.accepted", "accepted");
    row("TransferStatus", "rejected", "TransferStatus.rejected", "rejected");
    row("TransferStatus", "expired", "TransferStatus.expired", "expired");
    row("TransferStatus", "pending", "TransferStatus.pending", "pending");
    // An unlisted status falls back to pending, just as an unlisted red packet status falls back
    // to active.
    row("TransferStatus", "refunded", "TransferStatus.pending", "pending");
}

void TestWalletRecords::readsEnumerations()
{
    QFETCH(QString, enumeration);
    QFETCH(QString, wire);
    QFETCH(QString, member);
    QFETCH(QString, writes);
    static const QMap<QString, std::function<Reading(std::string_view)>> readers{
        {"TransactionType", &readEnumeration<&transactionTypeFromString>},
        {"RedPacketType", &readEnumeration<&redPacketTypeFromString>},
        {"RedPacketStatus", &readEnumeration<&redPacketStatusFromString>},
        {"TransferStatus", &readEnumeration<&transferStatusFromString>},
    };
    // Copied out of the map because it is called twice, the second time on the text it wrote.
    const auto read = readers.value(enumeration);
    // The temporary string lives until the call ends, which is long enough for the view passed in:
    // the Reading holds strings of its own.
    const Reading reading = read(wire.toStdString());
    QCOMPARE(reading.member, member);
    QCOMPARE(reading.written, writes);
    // What it writes reads back as the same member.
    QCOMPARE(read(writes.toStdString()).member, member);
}

QTEST_GUILESS_MAIN(TestWalletRecords)
#include "tst_wallet_records.moc"
