/*
 * Drives the wallet notifier against a fake backend and a hand-moved clock, and checks the state
 * it publishes as well as the requests it sends. Each test builds its own WalletFixture, sets the
 * replies by route, reads the notifier from the container and then runs its operations. An
 * operation is either run to its end with finished, or begun with started and looked at while its
 * reply is still held back. Delayed replies come due only when the test advances the clock, which
 * makes overlaps and late answers repeatable. The table of money operations lets one test body
 * cover withdrawal, pay password, red packet and transfer alike.
 */
#include <QDirIterator>
#include <QFile>
#include <QtTest>

#include <boost/json/value.hpp>

#include <functional>

#include "features/wallet/providers/wallet_provider.h"
#include "features/wallet/wallet_test_fixture.h"
#include "support/log_capture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QString kWalletPath = WalletFixture::api("/wallet");
const QString kLedgerPath = WalletFixture::api("/wallet/transactions");
// The exact texts the notifier puts into state().error when it refuses an operation by itself: the
// first while another money operation runs, the second when the loaded wallet is locked.
const QString kBusy = QStringLiteral("操作进行中，请稍候");
const QString kLocked = QStringLiteral("钱包已锁定");

// `balance` is pasted into the JSON as it stands, so it must be a valid JSON number: "1.5" is sent
// as 1.5 and later read back through toText as "1.50".
FakeReply walletReply(const char *balance, bool locked = false)
{
    return FakeReply::jsonText(QStringLiteral(R"({"code":0,"data":{"id":1,"balance":%1,"is_locked":%2}})")
                                   .arg(QLatin1String(balance), QLatin1String(locked ? "true" : "false"))
                                   .toStdString());
}

// A ledger page of `count` entries numbered from `first`.
FakeReply ledgerPage(int first, int count)
{
    // The ids run on without gaps, so pages can be told apart by them: ledgerPage(41, 19) holds 41
    // to 59.
    boost::json::array entries;
    for (int id = first; id < first + count; ++id)
        entries.push_back(boost::json::object{{"id", id}, {"type", "refund"}, {"amount", 1}});
    return FakeReply::envelope(0, "", boost::json::object{{"list", std::move(entries)}});
}

// Answers each ledger page from `pages` by its "page" parameter; 404 for the others.
FakeBackend::Handler byPage(QMap<QString, FakeReply> pages)
{
    // The handler keeps its own copy of the map, because the backend calls it long after byPage
    // has returned.
    return [pages](const RecordedRequest &request) {
        return pages.value(request.queryValue(QStringLiteral("page")), FakeReply::envelope(404, "no page", 404));
    };
}

// Puts the state into one line, so that a single comparison also catches a change in a field the
// test was not thinking of. Missing values read "<absent>", which keeps a missing error apart from
// an empty one.
QString describe(const WalletState &state)
{
    QStringList ids;
    for (const Transaction &entry : state.transactions)
        ids.append(QString::number(entry.id));
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    // The multi-argument arg takes strings only, so the first five places are filled in one call;
    // the page number then takes %6, the lowest place left, and the last flag %7.
    return QStringLiteral("wallet=%1 entries=[%2] loading=%3 ledgerLoading=%4 error=%5 page=%6 more=%7")
        .arg(state.wallet ? state.wallet->balance.toText() : QStringLiteral("<absent>"), ids.join(u','),
             flag(state.isLoading), flag(state.isTransactionsLoading), state.error.value_or(QStringLiteral("<absent>")))
        .arg(state.transactionPage)
        .arg(flag(state.hasMoreTransactions));
}

// Brings operations with different results down to one bool, so that they fit the same table. The
// task is taken by value and thus lives in this coroutine's frame until it has been awaited.
QCoro::Task<bool> succeeded(QCoro::Task<bool> operation)
{
    const bool done = co_await std::move(operation);
    co_return done;
}

// For operations that give a record: having one counts as success, and an empty optional as
// failure.
template<typename T>
QCoro::Task<bool> succeeded(QCoro::Task<std::optional<T>> operation)
{
    const std::optional<T> done = co_await std::move(operation);
    co_return done.has_value();
}

// A money operation, its path and a reply by which the server accepts it. Secrets used:
// the pay passwords "135790" and "246801" and the payee account "6222000011112222".
struct MoneyOperation
{
    QString path;
    QByteArray accepted;
    // Starts the operation on the given notifier with fixed arguments; the task yields true only
    // if it succeeded.
    std::function<QCoro::Task<bool>(WalletNotifier &)> run;
};

// Built once, on first use, and shared read-only by the tests. QMap sorts its keys, so loops and
// test rows run in the order pay password, red packet, transfer, withdrawal.
const QMap<QString, MoneyOperation> &moneyOperations()
{
    static const QMap<QString, MoneyOperation> all{
        {"withdrawal",
         {WalletFixture::api("/wallet/withdraw"), R"({"code":0,"data":{"order_no":"w1"}})",
          [](WalletNotifier &n) {
              // The account number sits inside the form's JSON text, not in a field of its own.
              // 8880 hundredths are 88.80.
              return succeeded(n.createWithdrawRequest(QStringLiteral(R"({"account":"6222000011112222"})"), 2,
                                                       QStringLiteral("135790"), Money::fromHundredths(8880)));
          }}},
        {"pay password",
         {WalletFixture::api("/wallet/pay-password"), R"({"code":0,"data":null})",
          [](WalletNotifier &n) { return succeeded(n.setPayPassword(QStringLiteral("246801"), QStringLiteral("135790"))); }}},
        {"red packet",
         {WalletFixture::api("/wallet/red-packet/send"), R"({"code":0,"data":{"id":"rp-1","total_amount":10}})",
          [](WalletNotifier &n) {
              // 1000 hundredths are the total_amount of 10 in the accepting reply; the 2 is the
              // number of parts.
              return succeeded(n.sendRedPacket(QStringLiteral("c1"), QStringLiteral("恭喜"), QStringLiteral("135790"), 2,
                                               RedPacketType::Lucky, Money::fromHundredths(1000)));
          }}},
        {"transfer",
         {WalletFixture::api("/wallet/transfer/send"), R"({"code":0,"data":{"id":"tf-1","amount":0.1}})",
          [](WalletNotifier &n) {
              return succeeded(n.transfer(QStringLiteral("135790"), QStringLiteral("u2"), std::nullopt,
                                          Money::fromHundredths(10)));
          }}},
    };
    return all;
}

} // namespace

// QtTest runs these slots in the order of their declaration and calls a _data slot first to get
// the rows for the test of the same name. No test relies on an earlier one, as each has its own
// fixture.
class TestWalletNotifier : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void walletLoads();
    void staleBalanceNeverComesBack();
    void oneMoneyOperationAtATime_data();
    void oneMoneyOperationAtATime();
    void lockedWalletRefusesMoneyOperations();
    void successWaitsForTheBalance_data();
    void successWaitsForTheBalance();
    void failureReloadsTheSummaryAndKeepsTheError_data();
    void failureReloadsTheSummaryAndKeepsTheError();
    void ledgerPaging();
    void refreshOutdatesANextPage();
    void repliesAfterDisposalChangeNothing();
    void newSharedClientGivesFreshState();
    void secretsStayInTheRequest();
};

void TestWalletNotifier::walletLoads()
{
    WalletFixture f;
    // The replies are handed out one per request: the spinner load gets the slow 1.5, the silent
    // load gets 2 at once, and the last load gets the server error.
    f.backend.setRoute("GET", kWalletPath,
                       QList<FakeReply>{walletReply("1.5").after(2s), walletReply("2"),
                                        FakeReply::envelope(500, "服务器繁忙", 500)});
    const auto wallet = f.container->read(walletProvider);

    const auto spinner = started(wallet->loadWallet());
    QVERIFY(f.backend.waitForRequests(kWalletPath));
    QVERIFY(wallet->state().isLoading);
    // A second spinner load returns at once; a silent one fetches all the same.
    QVERIFY(started(wallet->loadWallet())->has_value());
    // The true argument makes the load silent, so the running spinner load does not hold it back.
    const auto silent = started(wallet->loadWallet(true));
    QVERIFY(f.clock.advanceUntil([&] { return spinner->has_value() && silent->has_value(); }, 500ms));
    // Two requests for three calls: the second spinner load sent none. The slow 1.5 comes in after
    // the 2 and must not replace it.
    QCOMPARE(f.backend.requestCount(kWalletPath), 2);
    QCOMPARE(describe(wallet->state()),
             "wallet=2.00 entries=[] loading=false ledgerLoading=false error=<absent> page=1 more=true");

    // A failed load keeps the summary.
    f.clock.advance(1s);
    // The clock has moved past the REST client's window for repeated GETs, so this load really
    // asks again and meets the third reply.
    finished(wallet->loadWallet());
    QCOMPARE(describe(wallet->state()),
             "wallet=2.00 entries=[] loading=false ledgerLoading=false error=服务器繁忙 page=1 more=true");
}

void TestWalletNotifier::staleBalanceNeverComesBack()
{
    WalletFixture f;
    // The transfer page's opening load is slow; the payment's reload brings the new balance.
    f.backend.setRoute("GET", kWalletPath, QList<FakeReply>{walletReply("100").after(5s), walletReply("99.9")});
    f.backend.setRoute("POST", WalletFixture::api("/wallet/transfer/send"),
                       FakeReply::jsonText(R"({"code":0,"data":{"id":"tf-1","amount":0.1}})"));
    const auto wallet = f.container->read(walletProvider);

    const auto opening = started(wallet->loadWallet());
    QVERIFY(f.backend.waitForRequests(kWalletPath));
    // No summary has arrived at this point. A transfer does not need one: only a wallet known to
    // be locked refuses it.
    const auto paid = started(wallet->transfer(QStringLiteral("135790"), QStringLiteral("u2"), std::nullopt,
                                               Money::fromHundredths(10)));
    QVERIFY(f.backend.waitForRequests(WalletFixture::api("/wallet/transfer/send")));
    // Lets the traffic settle without moving the clock, so the check that follows sees the payment
    // answered but its balance still outstanding.
    QVERIFY(f.backend.waitIdle());
    QVERIFY(!paid->has_value()); // the transfer is given only with the new balance

    // Passes the five seconds of the opening reply as well. That reply carries 100 and ends last,
    // yet 99.90 must remain, because the load behind it was begun before the payment's reload.
    QVERIFY(f.clock.advanceUntil([&] { return opening->has_value() && paid->has_value(); }, 1s));
    QVERIFY(paid->value().has_value());
    QCOMPARE(describe(wallet->state()),
             "wallet=99.90 entries=[] loading=false ledgerLoading=false error=<absent> page=1 more=true");
    QCOMPARE(f.backend.requestCount(kWalletPath), 2);
}

void TestWalletNotifier::oneMoneyOperationAtATime_data()
{
    QTest::addColumn<QString>("second");
    for (const QString &name : moneyOperations().keys())
        QTest::newRow(qPrintable(name)) << name;
}

void TestWalletNotifier::oneMoneyOperationAtATime()
{
    QFETCH(QString, second);
    WalletFixture f;
    // value() returns a copy; binding it to a const reference keeps that copy alive until the test
    // ends. The same holds for the other uses below.
    const MoneyOperation &withdrawal = moneyOperations().value("withdrawal");
    // The five seconds keep the withdrawal running while the second operation is tried.
    f.backend.setRoute("POST", withdrawal.path, FakeReply::jsonText(withdrawal.accepted.toStdString()).after(5s));
    f.backend.setRoute("GET", kWalletPath, walletReply("1"));
    const auto wallet = f.container->read(walletProvider);

    const auto first = started(withdrawal.run(*wallet));
    QVERIFY(f.backend.waitForRequests(withdrawal.path));
    const MoneyOperation &other = moneyOperations().value(second);
    const auto refused = started(other.run(*wallet));
    // The refusal is there without any move of the clock, which shows that it does not wait for
    // the first operation.
    QVERIFY(refused->has_value());
    QVERIFY(!refused->value());
    QCOMPARE(wallet->state().error, kBusy);
    // When the second operation is a withdrawal too, its path has already seen the first one's
    // request. The count of one below covers that case.
    if (second != "withdrawal")
        QVERIFY(f.backend.expectNoRequest(other.path));
    QCOMPARE(f.backend.requestCount(withdrawal.path), 1);

    QVERIFY(f.clock.advanceUntil([&] { return first->has_value(); }, 1s));
    QVERIFY(first->value());
    // Free again once the first one ended.
    f.backend.setRoute("POST", other.path, FakeReply::jsonText(other.accepted.toStdString()));
    // Ending this operation includes a balance reload shortly after the previous one, so the clock
    // has to move before the result is there.
    const auto later = started(other.run(*wallet));
    QVERIFY(f.clock.advanceUntil([&] { return later->has_value(); }, 500ms));
    QVERIFY(later->value());
}

void TestWalletNotifier::lockedWalletRefusesMoneyOperations()
{
    WalletFixture f;
    f.backend.setRoute("GET", kWalletPath, walletReply("50", true));
    f.backend.setRoute("GET", kLedgerPath, ledgerPage(1, 2));
    f.backend.setRoute("POST", WalletFixture::api("/wallet/verify-password"),
                       FakeReply::jsonText(R"({"code":0,"data":{"valid":true}})"));
    const auto wallet = f.container->read(walletProvider);
    // The lock is known only from a loaded summary. Without this load the operations would be
    // sent, as they are in the tests that never load the wallet first.
    finished(wallet->loadWallet());
    QVERIFY(wallet->state().wallet->isLocked);

    for (const auto &[name, operation] : moneyOperations().asKeyValueRange()) {
        QVERIFY2(!finished(operation.run(*wallet)), qPrintable(name));
        QCOMPARE(wallet->state().error, kLocked);
        QVERIFY2(f.backend.expectNoRequest(operation.path), qPrintable(name));
    }
    // The lock stops only the money operations; reading the ledger, checking the pay password and
    // loading the summary go on working.
    finished(wallet->loadTransactions());
    QCOMPARE(wallet->state().transactions.size(), 2);
    QVERIFY(finished(wallet->verifyPayPassword(QStringLiteral("135790"))));
    f.clock.advance(1s);
    finished(wallet->loadWallet());
    // One load before the refusals and one after them. An operation refused by the notifier itself
    // triggers no reload, unlike one refused by the server.
    QCOMPARE(f.backend.requestCount(kWalletPath), 2);
}

void TestWalletNotifier::successWaitsForTheBalance_data()
{
    QTest::addColumn<QString>("operation");
    for (const QString &name : moneyOperations().keys())
        QTest::newRow(qPrintable(name)) << name;
}

void TestWalletNotifier::successWaitsForTheBalance()
{
    QFETCH(QString, operation);
    WalletFixture f;
    const MoneyOperation &money = moneyOperations().value(operation);
    f.backend.setRoute("POST", money.path, FakeReply::jsonText(money.accepted.toStdString()));
    // Holding the balance back for three seconds opens a gap between the accepted POST and the end
    // of the operation.
    f.backend.setRoute("GET", kWalletPath, walletReply("7.25").after(3s));
    const auto wallet = f.container->read(walletProvider);

    const auto done = started(money.run(*wallet));
    QVERIFY(f.backend.waitForRequests(kWalletPath));
    QVERIFY(f.backend.waitIdle());
    QVERIFY(!done->has_value());
    // After a success the reload shows the spinner; after a failure it is silent, as
    // failureReloadsTheSummaryAndKeepsTheError checks.
    QVERIFY(wallet->state().isLoading);
    // Still busy while the balance reloads.
    QVERIFY(!finished(moneyOperations().value("transfer").run(*wallet)));
    QCOMPARE(wallet->state().error, kBusy);

    QVERIFY(f.clock.advanceUntil([&] { return done->has_value(); }, 1s));
    QVERIFY(done->value());
    // The busy text comes from the transfer refused above. It was set while the reload ran, and
    // the reload's success does not clear it.
    QCOMPARE(describe(wallet->state()),
             "wallet=7.25 entries=[] loading=false ledgerLoading=false error=操作进行中，请稍候 page=1 more=true");
}

void TestWalletNotifier::failureReloadsTheSummaryAndKeepsTheError_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<FakeReply>("reload");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("balance");

    for (const QString &name : moneyOperations().keys()) {
        // Opens a row and fills in its first column, the operation's name; each call then streams
        // the remaining four: reply, reload, error and balance.
        const auto row = [&](const char *what) -> QTestData & { return QTest::addRow("%s: %s", qPrintable(name), what) << name; };
        row("refused") << FakeReply::envelope(400, "余额不足") << walletReply("3") << "余额不足" << "3.00";
        // Nothing was loaded before, so the balance stays absent. The error must still be that of
        // the operation, not the "忙" of the failed reload.
        row("refused, reload fails") << FakeReply::envelope(400, "余额不足") << FakeReply::envelope(500, "忙", 500)
                                     << "余额不足" << "<absent>";
        // The server may have applied it: the reload shows what it did.
        row("dropped after the request") << FakeReply::dropped() << walletReply("0.5") << "无法连接服务器，请检查网络"
                                         << "0.50";
    }
    // These two have to hand back a record, so code 0 alone is no success for them, while the pay
    // password is accepted with null data. Without data, the server's message becomes the error.
    for (const char *name : {"red packet", "transfer"}) {
        QTest::addRow("%s: accepted without data", name)
            << QString::fromLatin1(name) << FakeReply::jsonText(R"({"code":0,"message":"已受理"})") << walletReply("3")
            << "已受理" << "3.00";
        // The id is a number where the records carry text such as "tf-1", so the reply cannot be
        // read and the general error text is shown.
        QTest::addRow("%s: unreadable data", name) << QString::fromLatin1(name)
                                                   << FakeReply::jsonText(R"({"code":0,"data":{"id":5}})")
                                                   << walletReply("3") << "发生未知错误" << "3.00";
    }
}

void TestWalletNotifier::failureReloadsTheSummaryAndKeepsTheError()
{
    QFETCH(QString, operation);
    QFETCH(FakeReply, reply);
    QFETCH(FakeReply, reload);
    QFETCH(QString, error);
    QFETCH(QString, balance);
    WalletFixture f;
    const MoneyOperation &money = moneyOperations().value(operation);
    f.backend.setRoute("POST", money.path, reply);
    f.backend.setRoute("GET", kWalletPath, reload);
    const auto wallet = f.container->read(walletProvider);
    // Watches each state change, because a spinner that came and went would leave no trace in the
    // final state.
    bool spinnerShown = false;
    QObject::connect(wallet.get(), &NotifierBase::stateChanged, [&] { spinnerShown |= wallet->state().isLoading; });

    QVERIFY(!finished(money.run(*wallet)));
    // Sent exactly once even when the connection dropped, since the server may already have
    // carried it out; only the summary is asked for again.
    QCOMPARE(f.backend.requestCount(money.path), 1);
    QCOMPARE(f.backend.requestCount(kWalletPath), 1);
    QVERIFY(!spinnerShown);
    QCOMPARE(describe(wallet->state()),
             QStringLiteral("wallet=%1 entries=[] loading=false ledgerLoading=false error=%2 page=1 more=true")
                 .arg(balance, error));
}

void TestWalletNotifier::ledgerPaging()
{
    WalletFixture f;
    // A full page holds 20 entries. Page 1 is full, page 2 fails at first, and page 3 has only 19.
    f.backend.setRoute("GET", kLedgerPath,
                       byPage({{"1", ledgerPage(1, 20)},
                               {"2", FakeReply::envelope(500, "服务器繁忙", 500)},
                               {"3", ledgerPage(41, 19)}}));
    const auto wallet = f.container->read(walletProvider);

    finished(wallet->loadTransactions());
    QCOMPARE(wallet->state().transactions.size(), 20);
    QVERIFY(wallet->state().hasMoreTransactions);

    // A failed next page keeps the page number: the next attempt asks for the same page.
    finished(wallet->loadTransactions(true));
    // The page number moves on only with a page that was received, so the same call can simply be
    // made again.
    QCOMPARE(wallet->state().transactionPage, 1);
    QCOMPARE(wallet->state().error, QStringLiteral("服务器繁忙"));
    f.backend.setRoute("GET", kLedgerPath,
                       byPage({{"1", ledgerPage(1, 20)}, {"2", ledgerPage(21, 20)}, {"3", ledgerPage(41, 19)}}));
    f.clock.advance(1s);
    finished(wallet->loadTransactions(true));
    QCOMPARE(wallet->state().transactionPage, 2);
    // The next page is appended: 20 + 20 = 40, and after page 3, 40 + 19 = 59.
    QCOMPARE(wallet->state().transactions.size(), 40);

    // A page of 19 ends the paging.
    finished(wallet->loadTransactions(true));
    QCOMPARE(wallet->state().transactionPage, 3);
    QCOMPARE(wallet->state().transactions.size(), 59);
    QCOMPARE(wallet->state().transactions.last().id, std::int64_t(59));
    QVERIFY(!wallet->state().hasMoreTransactions);
    // Empties the request record, so that the checks below count only what is sent from here on.
    f.backend.clearRequests();
    finished(wallet->loadTransactions(true));
    QVERIFY(f.backend.expectNoRequest(kLedgerPath));

    // refresh starts again at the first page.
    f.clock.advance(1s);
    finished(wallet->refresh());
    QCOMPARE(f.backend.requestsTo(kLedgerPath).size(), 1);
    QCOMPARE(f.backend.requestsTo(kLedgerPath)[0].queryValue("page"), QStringLiteral("1"));
    // The first page replaces the 59 entries instead of joining them, and being full it sets
    // hasMoreTransactions again.
    QCOMPARE(wallet->state().transactions.size(), 20);
    QVERIFY(wallet->state().hasMoreTransactions);
}

void TestWalletNotifier::refreshOutdatesANextPage()
{
    WalletFixture f;
    f.backend.setRoute("GET", kWalletPath, walletReply("1"));
    // Page 2 is held for five seconds, so the refresh can start and end while it is still on its
    // way.
    f.backend.setRoute("GET", kLedgerPath, byPage({{"1", ledgerPage(1, 20)}, {"2", ledgerPage(21, 20).after(5s)}}));
    const auto wallet = f.container->read(walletProvider);
    finished(wallet->loadTransactions());

    const auto nextPage = started(wallet->loadTransactions(true));
    QVERIFY(f.backend.waitForRequests(kLedgerPath, 2));
    const auto refreshed = started(wallet->refresh());
    // refresh empties the list as soon as it starts, before a reply has come.
    QVERIFY(wallet->state().transactions.isEmpty());
    // Small steps let the refresh end well before the five seconds of page 2 are over.
    QVERIFY(f.clock.advanceUntil([&] { return refreshed->has_value(); }, 100ms));
    QCOMPARE(describe(wallet->state()),
             "wallet=1.00 entries=[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20] loading=false "
             "ledgerLoading=false error=<absent> page=1 more=true");

    // The outdated page arrives and is dropped.
    QVERIFY(f.clock.advanceUntil([&] { return nextPage->has_value(); }, 1s));
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(describe(wallet->state()),
             "wallet=1.00 entries=[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20] loading=false "
             "ledgerLoading=false error=<absent> page=1 more=true");
    // Page 1, the outdated page 2 and the refresh's page 1. Had the late page been taken in, the
    // list would hold 40 entries and the page number would be 2.
    QCOMPARE(f.backend.requestCount(kLedgerPath), 3);
}

void TestWalletNotifier::repliesAfterDisposalChangeNothing()
{
    WalletFixture f;
    f.backend.setRoute("GET", kWalletPath, walletReply("1").after(2s));
    f.backend.setRoute("GET", kLedgerPath, ledgerPage(1, 3).after(2s));
    const MoneyOperation &transfer = moneyOperations().value("transfer");
    f.backend.setRoute("POST", transfer.path, FakeReply::jsonText(transfer.accepted.toStdString()).after(2s));
    // This shared pointer keeps the notifier alive after the container has let go of it, so its
    // state can still be read.
    const auto wallet = f.container->read(walletProvider);

    const auto load = started(wallet->loadWallet());
    const auto ledger = started(wallet->loadTransactions());
    const auto paid = started(transfer.run(*wallet));
    QVERIFY(f.backend.waitForRequests(transfer.path));
    // Taken while the loads are running, so the snapshot includes their loading flags; even these
    // must not change after the disposal.
    const QString before = describe(wallet->state());
    f.container->invalidate(walletProvider);
    QVERIFY(wallet->isDisposed());

    // The operations still end after the disposal, so a caller awaiting one is not left hanging.
    QVERIFY(f.clock.advanceUntil([&] { return load->has_value() && ledger->has_value() && paid->has_value(); }, 1s));
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(describe(wallet->state()), before);
    // The server applied the transfer: the caller still hears it.
    QVERIFY(paid->value());
}

void TestWalletNotifier::newSharedClientGivesFreshState()
{
    WalletFixture f;
    f.backend.setRoute("GET", kWalletPath, walletReply("8"));
    const auto old = f.container->read(walletProvider);
    finished(old->loadWallet());
    QVERIFY(old->state().wallet);

    // The notifier depends on the API client, so invalidating the client disposes the notifier
    // too, and the next read builds another.
    f.container->invalidate(apiClientProvider);
    QVERIFY(old->isDisposed());
    const auto rebuilt = f.container->read(walletProvider);
    // `old` is still held here, so the new notifier cannot sit at the same address and the
    // comparison means something.
    QVERIFY(rebuilt != old);
    QVERIFY(rebuilt->state() == WalletState{});
}

void TestWalletNotifier::secretsStayInTheRequest()
{
    WalletFixture f;
    f.backend.setRoute("GET", kWalletPath, walletReply("100"));
    const auto wallet = f.container->read(walletProvider);
    LogCapture capture;
    // Four ways to fail: a refusal, a dropped connection, a server error and JSON that breaks off.
    // Each takes its own path through error handling, where a request's content could slip into a
    // message.
    for (const FakeReply &reply : {FakeReply::envelope(400, "支付密码错误"), FakeReply::dropped(),
                                   FakeReply::envelope(500, "boom", 500), FakeReply::jsonText("{")}) {
        for (const auto &[name, operation] : moneyOperations().asKeyValueRange()) {
            f.backend.setRoute("POST", operation.path, reply);
            QVERIFY2(!finished(operation.run(*wallet)), qPrintable(name));
            for (const char *secret : {"135790", "246801", "6222000011112222"})
                QVERIFY2(!describe(wallet->state()).contains(QLatin1String(secret)), qPrintable(name));
            // Moves past the window for repeated GETs, so that the reload after the next failure
            // does not wait on the clock.
            f.clock.advance(1s);
        }
    }
    capture.stop();
    // The requests carried them, once each.
    QVERIFY(f.backend.requestsTo(moneyOperations().value("withdrawal").path)[0].body.contains("6222000011112222"));

    QString stored;
    // Reads each file under the platform's folder, subfolders included, to look for secrets
    // written to disk.
    for (QDirIterator files(f.platform.folder.path(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            stored += QString::fromUtf8(file.readAll());
    }
    const QString log = capture.lines().join(u'\n');
    for (const char *secret : {"135790", "246801", "6222000011112222"}) {
        QVERIFY2(!log.contains(QLatin1String(secret)), qPrintable(log));
        QVERIFY2(!stored.contains(QLatin1String(secret)), secret);
    }
}

// Runs on a QCoreApplication, so no display is needed. The moc include that follows supplies the
// meta-object of the test class, which is declared in this source file.
QTEST_GUILESS_MAIN(TestWalletNotifier)
#include "tst_wallet_notifier.moc"
