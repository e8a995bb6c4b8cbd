/*
 * Checks the wallet service at the level of single HTTP exchanges: what each operation sends, and
 * how replies of many shapes are turned into a code, a message and data. One half is driven by a
 * table of named calls, whose names are matched with the expected method, path, query and body.
 * The other half sets a reply on the fake backend and reads the returned ApiResponse. Replies that
 * cannot be read and requests that never leave both come back with code -1, while the server's own
 * codes are passed through. Money requests get a test of their own, because they must not be
 * repeated.
 */
#include <QtTest>

#include <boost/json/value.hpp>

#include <functional>

#include "features/wallet/services/wallet_service.h"
#include "features/wallet/wallet_test_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

using Call = std::function<void(WalletService &)>;

// Begins a call and drops its handle: the table is used only for looking at the request, so the
// result, which differs in type from call to call, does not matter.
template<typename T>
void start(QCoro::Task<T> task)
{
    started(std::move(task));
}

// Every operation once, with arguments that show how each one lands in the request.
const QMap<QString, Call> &calls()
{
    // The keys are also the row names in sendsEachRequest_data and must match them letter for
    // letter. An unknown name would give an empty std::function, and calling that throws.
    static const QMap<QString, Call> all{
        {"getWallet", [](WalletService &s) { start(s.getWallet()); }},
        {"getWalletSettings", [](WalletService &s) { start(s.getWalletSettings()); }},
        {"getRechargeMethods", [](WalletService &s) { start(s.getRechargeMethods()); }},
        {"getOnlinePayOptions", [](WalletService &s) { start(s.getOnlinePayOptions()); }},
        {"createRechargeOrder full",
         [](WalletService &s) {
             // 1050 hundredths go out as 10.5. With a proof image and a remark given, the body has
             // its full four fields.
             start(s.createRechargeOrder(3, Money::fromHundredths(1050), QStringLiteral("p.png"), QStringLiteral("备注")));
         }},
        {"createRechargeOrder bare",
         [](WalletService &s) { start(s.createRechargeOrder(3, Money::fromHundredths(1000), std::nullopt, QString())); }},
        {"createRechargeOrder empty proof",
         [](WalletService &s) { start(s.createRechargeOrder(3, Money::fromHundredths(1), QString(), QString())); }},
        {"getRechargeOrders", [](WalletService &s) { start(s.getRechargeOrders()); }},
        {"createOnlinePay",
         [](WalletService &s) { start(s.createOnlinePay(QStringLiteral("alipay"), Money::fromHundredths(1))); }},
        {"getOnlinePayOrder", [](WalletService &s) { start(s.getOnlinePayOrder(QStringLiteral("T 1/2"))); }},
        {"getWithdrawMethods", [](WalletService &s) { start(s.getWithdrawMethods()); }},
        {"createWithdrawRequest",
         [](WalletService &s) {
             // The form is passed as finished JSON text and sent as a string, so its quotes appear
             // escaped in the expected body.
             start(s.createWithdrawRequest(2, Money::fromHundredths(8880), QStringLiteral(R"({"account":"a"})"),
                                           QStringLiteral("123456")));
         }},
        {"setPayPassword first", [](WalletService &s) { start(s.setPayPassword(QStringLiteral("123456"), std::nullopt)); }},
        {"setPayPassword change",
         [](WalletService &s) { start(s.setPayPassword(QStringLiteral("654321"), QStringLiteral("123456"))); }},
        {"verifyPayPassword", [](WalletService &s) { start(s.verifyPayPassword(QStringLiteral("123456"))); }},
        {"getTransactions", [](WalletService &s) { start(s.getTransactions(3)); }},
        {"sendRedPacket lucky",
         [](WalletService &s) {
             // The arguments stand in another order than the fields of the body: message and
             // password come before count, type and total here. 10000 hundredths are 100.0.
             start(s.sendRedPacket(QStringLiteral("c1"), QStringLiteral("恭喜发财"), QStringLiteral("123456"), 5,
                                   RedPacketType::Lucky, Money::fromHundredths(10000)));
         }},
        {"sendRedPacket normal",
         [](WalletService &s) {
             // The empty message is still expected as "" in the body, unlike the empty remark of a
             // recharge order, which is left out.
             start(s.sendRedPacket(QStringLiteral("c1"), QString(), QStringLiteral("123456"), 1, RedPacketType::Normal,
                                   Money::fromHundredths(1)));
         }},
        {"getRedPacket", [](WalletService &s) { start(s.getRedPacket(QStringLiteral("rp-1"))); }},
        {"getRedPacket slash", [](WalletService &s) { start(s.getRedPacket(QStringLiteral("a/b"))); }},
        {"claimRedPacket", [](WalletService &s) { start(s.claimRedPacket(QStringLiteral("rp-1"))); }},
        {"claimRedPacket climbing", [](WalletService &s) { start(s.claimRedPacket(QStringLiteral("../x"))); }},
        {"transfer with remark",
         [](WalletService &s) {
             start(s.transfer(QStringLiteral("123456"), QStringLiteral("u2"), QStringLiteral("午饭"), Money::fromHundredths(10)));
         }},
        {"transfer without remark",
         [](WalletService &s) {
             // Without a remark the field is missing from the body altogether; it is sent neither
             // as null nor as an empty text.
             start(s.transfer(QStringLiteral("123456"), QStringLiteral("u2"), std::nullopt, Money::fromHundredths(10)));
         }},
        {"getTransfer", [](WalletService &s) { start(s.getTransfer(QStringLiteral("tf-1"))); }},
        {"acceptTransfer", [](WalletService &s) { start(s.acceptTransfer(QStringLiteral("tf 1"))); }},
        {"rejectTransfer", [](WalletService &s) { start(s.rejectTransfer(QStringLiteral("tf?1"))); }},
    };
    return all;
}

} // namespace

// QtTest calls each _data slot before the test of the same name and then runs that test once per
// row, with a new fixture for each row.
class TestWalletService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sendsEachRequest_data();
    void sendsEachRequest();
    void idsThatNameNoSegmentSendNothing_data();
    void idsThatNameNoSegmentSendNothing();
    void readsLedgerPages_data();
    void readsLedgerPages();
    void reshapesThePasswordCheck_data();
    void reshapesThePasswordCheck();
    void readsRecordsAndLists();
    void moneyRequestsAreSentOnce_data();
    void moneyRequestsAreSentOnce();
    void newSharedClientGivesNewService();
};

void TestWalletService::sendsEachRequest_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("body");

    const auto row = [](const char *call, const char *method, const char *path, const char *body,
                        const char *query = "") {
        QTest::newRow(call) << QString::fromUtf8(call) << QByteArray(method) << QString::fromUtf8(path)
                            << QString::fromUtf8(query) << QString::fromUtf8(body);
    };
    row("getWallet", "GET", "/wallet", "<none>");
    row("getWalletSettings", "GET", "/wallet/settings", "<none>");
    row("getRechargeMethods", "GET", "/wallet/recharge-methods", "<none>");
    row("getOnlinePayOptions", "GET", "/wallet/online-pay/options", "<none>");
    row("createRechargeOrder full", "POST", "/wallet/recharge-order",
        R"({"method_id":3,"amount":10.5,"proof_image":"p.png","remark":"备注"})");
    // Neither the absent proof nor the empty remark appears in the body. Whole amounts keep a
    // decimal: 1000 hundredths are written as 10.0.
    row("createRechargeOrder bare", "POST", "/wallet/recharge-order", R"({"method_id":3,"amount":10.0})");
    // A proof that is given but empty is sent as "". What decides is whether the optional holds a
    // value, not whether the text is empty.
    row("createRechargeOrder empty proof", "POST", "/wallet/recharge-order",
        R"({"method_id":3,"amount":0.01,"proof_image":""})");
    row("getRechargeOrders", "GET", "/wallet/recharge-orders", "<none>");
    // The call passes only channel and amount; the service adds client_platform by itself.
    row("createOnlinePay", "POST", "/wallet/online-pay/create",
        R"({"amount":0.01,"channel":"alipay","client_platform":"windows"})");
    // The space and the slash of "T 1/2" are escaped, so the id remains one path segment instead
    // of splitting into two.
    row("getOnlinePayOrder", "GET", "/wallet/online-pay/order/T%201%2F2", "<none>");
    row("getWithdrawMethods", "GET", "/wallet/withdraw/methods", "<none>");
    row("createWithdrawRequest", "POST", "/wallet/withdraw",
        R"({"method_id":2,"amount":88.8,"form_data":"{\"account\":\"a\"}","pay_password":"123456"})");
    row("setPayPassword first", "POST", "/wallet/pay-password", R"({"password":"123456"})");
    // The old password is sent only when one is given, which is how a change differs from setting
    // the first password.
    row("setPayPassword change", "POST", "/wallet/pay-password", R"({"password":"654321","old_password":"123456"})");
    row("verifyPayPassword", "POST", "/wallet/verify-password", R"({"password":"123456"})");
    // The caller names only the page; the size of 20 comes from the service. It is the full page
    // by which the notifier decides whether more entries follow.
    row("getTransactions", "GET", "/wallet/transactions", "<none>", "page=3&page_size=20");
    // Bodies are compared as compact text, so the order of the fields counts here as well as their
    // values.
    row("sendRedPacket lucky", "POST", "/wallet/red-packet/send",
        R"({"chat_id":"c1","type":"lucky","total_amount":100.0,"total_count":5,"message":"恭喜发财","pay_password":"123456"})");
    row("sendRedPacket normal", "POST", "/wallet/red-packet/send",
        R"({"chat_id":"c1","type":"normal","total_amount":0.01,"total_count":1,"message":"","pay_password":"123456"})");
    row("getRedPacket", "GET", "/wallet/red-packet/rp-1", "<none>");
    row("getRedPacket slash", "GET", "/wallet/red-packet/a%2Fb", "<none>");
    row("claimRedPacket", "POST", "/wallet/red-packet/rp-1/claim", "<none>");
    // With the slash escaped, "..%2Fx" is a single segment that merely begins with dots, so the
    // path does not climb out of red-packet.
    row("claimRedPacket climbing", "POST", "/wallet/red-packet/..%2Fx/claim", "<none>");
    row("transfer with remark", "POST", "/wallet/transfer/send",
        R"({"receiver_id":"u2","amount":0.1,"remark":"午饭","pay_password":"123456"})");
    row("transfer without remark", "POST", "/wallet/transfer/send",
        R"({"receiver_id":"u2","amount":0.1,"pay_password":"123456"})");
    row("getTransfer", "GET", "/wallet/transfer/tf-1", "<none>");
    row("acceptTransfer", "POST", "/wallet/transfer/tf%201/accept", "<none>");
    // Left bare, the question mark would start the query, and the server would see neither the
    // rest of the id nor "/reject" as part of the path.
    row("rejectTransfer", "POST", "/wallet/transfer/tf%3F1/reject", "<none>");
}

void TestWalletService::sendsEachRequest()
{
    QFETCH(QString, call);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QString, query);
    QFETCH(QString, body);
    WalletFixture f;
    // No route is set up: what the backend answers is of no interest here, only what reaches it.
    const auto service = f.container->read(walletServiceProvider);
    calls().value(call)(*service);
    QVERIFY(f.backend.waitIdle());

    const QList<RecordedRequest> sent = f.backend.requests();
    // Exactly one request, so neither an extra lookup nor a repeat goes unnoticed.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].method, method);
    // The path is compared in its escaped form; a decoded one would hide whether a slash belongs
    // to the id or separates segments.
    QCOMPARE(sent[0].path, WalletFixture::api(path));
    QCOMPARE(sent[0].query.toString(QUrl::FullyEncoded), query);
    // The query was checked apart from the path above, so a parameter that strayed into the body
    // would show up here.
    QCOMPARE(f.onlyBodyTo(sent[0].path), body);
}

void TestWalletService::idsThatNameNoSegmentSendNothing_data()
{
    // Escaping cannot help with these three. An empty id leaves no segment at all, and dot
    // segments are removed when a URL is resolved: "/wallet/transfer/../accept" would become
    // "/wallet/accept", another address altogether.
    QTest::addColumn<QString>("id");
    QTest::newRow("empty") << QString();
    QTest::newRow("dot") << QStringLiteral(".");
    QTest::newRow("dot dot") << QStringLiteral("..");
}

void TestWalletService::idsThatNameNoSegmentSendNothing()
{
    QFETCH(QString, id);
    WalletFixture f;
    // The service is built directly on the container's client, as no provider behaviour is under
    // test here.
    WalletService service(f.container->read(apiClientProvider));
    const ApiResponse<> accepted = finished(service.acceptTransfer(id));
    // -1 is the code for failures found on the client's side, here before anything was sent, and
    // it comes with the general error text.
    QCOMPARE(accepted.code(), -1);
    QCOMPARE(accepted.message(), QStringLiteral("发生未知错误"));
    // Together with acceptTransfer above, these are the operations of the call table that put an
    // id into the path.
    const QList<qint64> codes{
        finished(service.rejectTransfer(id)).code(),        finished(service.claimRedPacket(id)).code(),
        finished(service.getRedPacket(id)).code(),          finished(service.getTransfer(id)).code(),
        finished(service.getOnlinePayOrder(id)).code(),
    };
    // Builds a list of the same length filled with -1, so one comparison covers all five codes and
    // a failure shows which position differs.
    QCOMPARE(codes, QList<qint64>(codes.size(), -1));
    QVERIFY(f.backend.waitIdle());
    QVERIFY(f.backend.requests().isEmpty());
}

void TestWalletService::readsLedgerPages_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("ids");

    // A data object without a usable list counts as an empty page, not as a failure: code 0 and no
    // ids.
    QTest::newRow("list null") << QByteArray(R"({"code":0,"data":{"list":null}})") << qint64(0) << "";
    QTest::newRow("object without list") << QByteArray(R"({"code":0,"data":{"total":0}})") << qint64(0) << "";
    // Entries are accepted both as a bare array and, in the next row, wrapped in an object under
    // "list".
    QTest::newRow("array") << QByteArray(R"({"code":0,"data":[{"id":1},{"id":2}]})") << qint64(0) << "1,2";
    QTest::newRow("list") << QByteArray(R"({"code":0,"data":{"list":[{"id":3}],"total":9}})") << qint64(0) << "3";
    QTest::newRow("empty array") << QByteArray(R"({"code":0,"data":[]})") << qint64(0) << "";
    // With null data there is no page at all. That is kept apart from an empty page, although the
    // code is 0 in both cases.
    QTest::newRow("no data") << QByteArray(R"({"code":0,"data":null})") << qint64(0) << "<absent>";
    // A refusal does not discard readable data: the code stays 403 and entry 4 is still handed
    // over.
    QTest::newRow("refused with a list") << QByteArray(R"({"code":403,"message":"x","data":[{"id":4}]})") << qint64(403) << "4";
    QTest::newRow("list not a list") << QByteArray(R"({"code":0,"data":{"list":{}}})") << qint64(-1) << "<absent>";
    QTest::newRow("entry not an object") << QByteArray(R"({"code":0,"data":[1]})") << qint64(-1) << "<absent>";
    // One entry that cannot be read, here an id given as text, fails the whole page. Entry 1 is
    // not returned alone, so a caller never takes a shortened page for a complete one.
    QTest::newRow("unreadable entry") << QByteArray(R"({"code":0,"data":[{"id":1},{"id":"2"}]})") << qint64(-1)
                                      << "<absent>";
    QTest::newRow("data of another kind") << QByteArray(R"({"code":0,"data":"list"})") << qint64(-1) << "<absent>";
    QTest::newRow("malformed") << QByteArray(R"({"code":0,"data":[)") << qint64(-1) << "<absent>";
}

void TestWalletService::readsLedgerPages()
{
    QFETCH(QByteArray, reply);
    QFETCH(qint64, code);
    QFETCH(QString, ids);
    WalletFixture f;
    f.backend.setRoute("GET", WalletFixture::api("/wallet/transactions"), FakeReply::jsonText(reply.toStdString()));
    WalletService service(f.container->read(apiClientProvider));
    const ApiResponse<QList<Transaction>> page = finished(service.getTransactions(1));
    QCOMPARE(page.code(), code);
    // Stays like this only if the response has no data; an empty list turns it into an empty text.
    // The rows depend on that difference.
    QString read = QStringLiteral("<absent>");
    if (page.data()) {
        QStringList list;
        for (const Transaction &entry : *page.data())
            list.append(QString::number(entry.id));
        read = list.join(u',');
    }
    QCOMPARE(read, ids);
}

void TestWalletService::reshapesThePasswordCheck_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("valid");

    // Only code 0 together with a true boolean counts as valid; the rows below each break one part
    // of that.
    QTest::newRow("valid") << QByteArray(R"({"code":0,"message":"ok","data":{"valid":true}})") << qint64(0) << "ok" << true;
    QTest::newRow("invalid") << QByteArray(R"({"code":0,"data":{"valid":false}})") << qint64(0) << "" << false;
    QTest::newRow("empty data") << QByteArray(R"({"code":0,"data":{}})") << qint64(0) << "" << false;
    QTest::newRow("no data") << QByteArray(R"({"code":0,"message":"ok"})") << qint64(0) << "ok" << false;
    // The text "true" is not taken for the boolean. The answer is false, but the code stays 0
    // because the reply itself was readable.
    QTest::newRow("valid as text") << QByteArray(R"({"code":0,"data":{"valid":"true"}})") << qint64(0) << "" << false;
    // The server's code and message are kept, yet its "valid":true is overruled: a refused check
    // never confirms a password.
    QTest::newRow("refused") << QByteArray(R"({"code":400,"message":"密码错误","data":{"valid":true}})") << qint64(400)
                             << "密码错误" << false;
}

void TestWalletService::reshapesThePasswordCheck()
{
    QFETCH(QByteArray, reply);
    QFETCH(qint64, code);
    QFETCH(QString, message);
    QFETCH(bool, valid);
    WalletFixture f;
    f.backend.setRoute("POST", WalletFixture::api("/wallet/verify-password"), FakeReply::jsonText(reply.toStdString()));
    WalletService service(f.container->read(apiClientProvider));
    const ApiResponse<bool> checked = finished(service.verifyPayPassword(QStringLiteral("123456")));
    QCOMPARE(checked.code(), code);
    QCOMPARE(checked.message(), message);
    // Data is present in each row, even when the server sent none or refused, so the answer is a
    // plain yes or no.
    QVERIFY(checked.data().has_value());
    QCOMPARE(*checked.data(), valid);
}

void TestWalletService::readsRecordsAndLists()
{
    WalletFixture f;
    f.backend.setRoute("GET", WalletFixture::api("/wallet"),
                       FakeReply::jsonText(R"({"code":0,"data":{"id":1,"balance":0.3,"has_pay_password":true}})"));
    // The first call gets the bare array and the second the wrapped one. The ledger accepts both
    // forms, the recharge methods only the first.
    f.backend.setRoute("GET", WalletFixture::api("/wallet/recharge-methods"),
                       QList<FakeReply>{FakeReply::jsonText(R"({"code":0,"data":[{"id":1},{"id":2,"max_amount":10}]})"),
                                        FakeReply::jsonText(R"({"code":0,"data":{"list":[{"id":1}]}})")});
    f.backend.setRoute("GET", WalletFixture::api("/wallet/withdraw/methods"),
                       FakeReply::jsonText(R"({"code":0,"data":[{"id":1},"x"]})"));
    f.backend.setRoute("GET", WalletFixture::api("/wallet/recharge-orders"),
                       FakeReply::jsonText(R"({"code":0,"data":[{"order_no":"a"},{"order_no":"b"}]})"));
    // Three claims of the same packet take these replies in turn: an object, null and an array.
    f.backend.setRoute("POST", WalletFixture::api("/wallet/red-packet/rp-1/claim"),
                       QList<FakeReply>{FakeReply::jsonText(R"({"code":0,"data":{"amount":1.5}})"),
                                        FakeReply::jsonText(R"({"code":0,"data":null})"),
                                        FakeReply::jsonText(R"({"code":0,"data":[1]})")});
    f.backend.setRoute("POST", WalletFixture::api("/wallet/transfer/send"),
                       FakeReply::jsonText(R"({"code":0,"data":{"id":"tf-1","amount":0.1}})"));
    WalletService service(f.container->read(apiClientProvider));

    const ApiResponse<WalletInfo> wallet = finished(service.getWallet());
    QVERIFY(wallet.data());
    // 0.3 has no exact binary form, so the amount is compared in hundredths, where it must be
    // exactly 30.
    QCOMPARE(wallet.data()->balance.hundredths(), std::int64_t(30));
    QVERIFY(wallet.data()->hasPayPassword);

    const ApiResponse<QList<RechargeMethod>> methods = finished(service.getRechargeMethods());
    QVERIFY(methods.data());
    QCOMPARE(methods.data()->size(), 2);
    // The reply's 10 becomes 1000 hundredths.
    QCOMPARE(methods.data()->at(1).maxAmount.hundredths(), std::int64_t(1000));
    f.clock.advance(1s); // past the client's repeat window
    QCOMPARE(finished(service.getRechargeMethods()).code(), -1); // not an array

    QCOMPARE(finished(service.getWithdrawMethods()).code(), -1); // an element is not an object
    // Orders are passed on as raw JSON objects, so their fields are looked up by the server's own
    // names.
    const ApiResponse<QList<WalletService::RawObject>> orders = finished(service.getRechargeOrders());
    QVERIFY(orders.data());
    QCOMPARE(orders.data()->size(), 2);
    QVERIFY(orders.data()->at(1).at("order_no") == "b");

    const ApiResponse<WalletService::RawObject> claimed = finished(service.claimRedPacket(QStringLiteral("rp-1")));
    QVERIFY(claimed.data());
    // The claimed amount remains a JSON number here; it is not turned into Money as in the typed
    // records.
    QCOMPARE(claimed.data()->at("amount").as_double(), 1.5);
    const ApiResponse<WalletService::RawObject> bare = finished(service.claimRedPacket(QStringLiteral("rp-1")));
    QCOMPARE(bare.code(), 0);
    QVERIFY(!bare.data()); // the claimer counts it as a failure
    // An array where an object is expected cannot be read and gives -1, whereas the null before it
    // kept code 0 and merely had no data.
    QCOMPARE(finished(service.claimRedPacket(QStringLiteral("rp-1"))).code(), -1);

    const ApiResponse<TransferInfo> sent = finished(service.transfer(QStringLiteral("123456"), QStringLiteral("u2"),
                                                                     std::nullopt, Money::fromHundredths(10)));
    QVERIFY(sent.data());
    QCOMPARE(sent.data()->id, QStringLiteral("tf-1"));
    // The 0.1 of the reply is read back as the same 10 hundredths that were sent.
    QCOMPARE(sent.data()->amount.hundredths(), std::int64_t(10));
}

void TestWalletService::moneyRequestsAreSentOnce_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<qint64>("code");

    // The server's own codes come through unchanged, whether they arrive in a plain envelope or
    // with an HTTP error status.
    QTest::newRow("server refuses") << FakeReply::envelope(400, "余额不足") << qint64(400);
    QTest::newRow("server error") << FakeReply::envelope(500, "boom", 500) << qint64(500);
    // In this row and the next the server has the request but the client gets no complete answer.
    // The transfer may have gone through, so a repeat could pay twice.
    QTest::newRow("dropped after the request") << FakeReply::dropped() << qint64(-1);
    QTest::newRow("dropped mid-answer") << FakeReply::jsonText(R"({"code":0,"data":{"id":"tf-1"}})").droppedAfter(5)
                                        << qint64(-1);
    QTest::newRow("malformed answer") << FakeReply::jsonText(R"({"code":0,"data":{"id":"tf-1")") << qint64(-1);
    // Well-formed JSON, but the id is a number where text is expected, so no transfer can be built
    // from it.
    QTest::newRow("unreadable transfer") << FakeReply::jsonText(R"({"code":0,"data":{"id":5}})") << qint64(-1);
    // An answer that takes 20 seconds must still count: giving up earlier would report a completed
    // transfer as failed.
    QTest::newRow("late success") << FakeReply::jsonText(R"({"code":0,"data":{"id":"tf-1"}})").after(20s) << qint64(0);
}

void TestWalletService::moneyRequestsAreSentOnce()
{
    QFETCH(FakeReply, reply);
    QFETCH(qint64, code);
    WalletFixture f;
    const QString path = WalletFixture::api("/wallet/transfer/send");
    f.backend.setRoute("POST", path, reply);
    WalletService service(f.container->read(apiClientProvider));
    // Started rather than finished, because the late reply becomes due only when the clock is
    // moved below.
    const auto result = started(service.transfer(QStringLiteral("123456"), QStringLiteral("u2"), std::nullopt,
                                                 Money::fromHundredths(10)));
    QVERIFY(f.backend.waitForRequests(path));
    // Long enough for every retry and time-out the client could schedule.
    QVERIFY(f.clock.advanceUntil([&] { return result->has_value(); }, 1s, 200));
    QCOMPARE((*result)->code(), code);
    // Data goes with success alone: among these rows only the late success has any.
    QCOMPARE((*result)->data().has_value(), code == 0);
    // A further minute after the result brings out a repeat that was scheduled but had not yet
    // been due.
    f.clock.advance(60s);
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(f.backend.requestCount(path), 1);
}

void TestWalletService::newSharedClientGivesNewService()
{
    WalletFixture f;
    const auto first = f.container->read(walletServiceProvider);
    // As long as the client stays the same, the provider hands out one shared service.
    QCOMPARE(f.container->read(walletServiceProvider), first);
    f.container->invalidate(apiClientProvider);
    // `first` still holds the old service, so its address cannot be used again and a differing
    // pointer proves that a new one was built.
    QVERIFY(f.container->read(walletServiceProvider) != first);
}

// The service needs an event loop for its replies but no window, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestWalletService)
#include "tst_wallet_service.moc"
