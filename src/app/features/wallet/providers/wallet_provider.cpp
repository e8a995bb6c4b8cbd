/*
 * Loads the wallet summary and the transaction ledger into one state and runs money operations
 * against the wallet service. A money method packs its arguments into a closure, which goes
 * through runForSuccess or runForDescriptor to runMoneyOperation; that checks the busy flag and
 * the lock, sends once, and reloads the summary before it frees the flag. Loads can overlap, so
 * each takes a number before it suspends and compares it on return to see whether a newer one has
 * overtaken it.
 */
#include "wallet_provider.h"

#include <QPointer>

#include "core/state/provider_container.h"

namespace lanmere {

namespace {

const QString kLoadWalletFailed = QStringLiteral("加载钱包失败");
const QString kLoadTransactionsFailed = QStringLiteral("加载交易记录失败");

} // namespace

WalletNotifier::WalletNotifier(std::shared_ptr<WalletService> service) : m_service(std::move(service)) {}

// Busy is tested before the lock, so it is what a second operation reports even on a locked
// wallet. The lock comes from the last summary that landed and can lag behind the server.
std::optional<QString> WalletNotifier::checkOperability() const
{
    if (m_isBusy)
        return QString::fromUtf8(kBusy);
    if (state().wallet && state().wallet->isLocked)
        return QString::fromUtf8(kLocked);
    return std::nullopt;
}

void WalletNotifier::setError(const QString &error)
{
    WalletState next = state();
    next.error = error;
    setState(std::move(next));
}

QCoro::Task<> WalletNotifier::loadWallet(bool silent)
{
    QCoro::Task<> load = fetchWallet(silent ? WalletLoad::Silent : WalletLoad::Spinner);
    co_await std::move(load);
}

QCoro::Task<> WalletNotifier::fetchWallet(WalletLoad load)
{
    if (isDisposed())
        co_return;
    // Only a plain spinner load gives way to one already shown. A load after an operation must
    // still go out, because the running one may have been answered before the balance changed.
    if (load == WalletLoad::Spinner && state().isLoading)
        co_return;
    if (load == WalletLoad::Spinner || load == WalletLoad::AfterOperation) {
        WalletState loading = state();
        loading.isLoading = true;
        setState(std::move(loading));
    }
    // The coroutine can outlive the notifier: self turns null when the object is destroyed, and
    // the copied pointer keeps the service alive until its request ends.
    const QPointer<WalletNotifier> self(this);
    const std::shared_ptr<WalletService> service = m_service;
    const quint64 ticket = ++m_walletLoadsStarted;

    std::optional<ApiResponse<WalletInfo>> reply;
    try {
        // A reload must see what the server just changed: it waits out the client's repeat
        // window instead of being refused within it.
        QCoro::Task<ApiResponse<WalletInfo>> request = service->getWallet(GetThrottle::WaitOut);
        reply = co_await std::move(request);
    } catch (...) {
        reply.reset();
    }
    if (!self || isDisposed())
        co_return;

    // Read afresh after the wait: a copy taken before it would wipe out whatever landed meanwhile,
    // such as a ledger page.
    WalletState next = state();
    next.isLoading = false;
    // If loads 1 and 2 overlap and 2 lands first, m_walletLoadLanded is 2 and reply 1 is outdated
    // (1 < 2): neither its data nor its error is used. If 2 fails, the mark stays where it was and
    // reply 1 may still land.
    const bool outdated = ticket < m_walletLoadLanded;
    const bool keepsError = load == WalletLoad::AfterFailure;
    if (!outdated) {
        if (!reply) {
            if (!keepsError)
                next.error = kLoadWalletFailed;
        } else if (!reply->isSuccess() || !reply->data()) {
            // A success code without data also ends here. After a failed operation the error
            // already explains that failure, so it is kept.
            if (!keepsError)
                next.error = reply->message();
        } else {
            next.wallet = *reply->data();
            m_walletLoadLanded = ticket;
        }
    }
    setState(std::move(next));
}

QCoro::Task<std::optional<QList<Transaction>>> WalletNotifier::loadTransactions(bool loadMore)
{
    if (isDisposed())
        co_return std::nullopt;
    // A next page is refused while any page loads. A first page is refused only by another first
    // page, and so can overtake a next page.
    if (loadMore ? state().isTransactionsLoading || !state().hasMoreTransactions
                 : m_ledgerLoad == LedgerLoad::FirstPage)
        co_return std::nullopt;
    const QPointer<WalletNotifier> self(this);
    const std::shared_ptr<WalletService> service = m_service;
    const quint64 generation = ++m_ledgerGeneration;
    m_ledgerLoad = loadMore ? LedgerLoad::NextPage : LedgerLoad::FirstPage;
    // transactionPage moves only when a page lands, so a next page that failed is asked for again
    // under the same number.
    const int page = loadMore ? state().transactionPage + 1 : 1;
    WalletState loading = state();
    loading.isTransactionsLoading = true;
    setState(std::move(loading));

    std::optional<ApiResponse<QList<Transaction>>> reply;
    try {
        QCoro::Task<ApiResponse<QList<Transaction>>> request = service->getTransactions(page, GetThrottle::WaitOut);
        reply = co_await std::move(request);
    } catch (...) {
        reply.reset();
    }
    // An outdated page is dropped; the load that outdated it owns the flag.
    if (!self || isDisposed() || generation != m_ledgerGeneration)
        co_return std::nullopt;
    // Reached only by the newest load, so a next page overtaken by a first page (generation 4
    // against 5) cannot reset the marker the first page has set.
    m_ledgerLoad = LedgerLoad::None;

    WalletState next = state();
    next.isTransactionsLoading = false;
    std::optional<QList<Transaction>> landed;
    if (!reply) {
        next.error = kLoadTransactionsFailed;
    } else if (!reply->isSuccess() || !reply->data()) {
        next.error = reply->message();
    } else {
        const QList<Transaction> &entries = *reply->data();
        if (loadMore)
            next.transactions.append(entries);
        else
            next.transactions = entries;
        next.transactionPage = page;
        // A full page of 20 suggests more, 19 ends the list. When the last page is exactly full,
        // one more request is made, and an empty answer ends the list since 0 < 20.
        next.hasMoreTransactions = entries.size() >= WalletService::kTransactionPageSize;
        landed = entries;
    }
    setState(std::move(next));
    co_return landed;
}

// A first page already under way is not cancelled: if it still runs after the wallet load,
// loadTransactions(false) returns at once and the running reply fills the emptied list.
QCoro::Task<> WalletNotifier::refresh()
{
    if (isDisposed())
        co_return;
    const QPointer<WalletNotifier> self(this);
    // A next page under way belongs to the list being emptied: it must not land on the new
    // one. The loading flag stays up until the first page below ends, so no next page starts
    // meanwhile.
    if (m_ledgerLoad == LedgerLoad::NextPage) {
        ++m_ledgerGeneration;
        m_ledgerLoad = LedgerLoad::None;
    }
    WalletState next = state();
    next.transactions.clear();
    next.transactionPage = 1;
    next.hasMoreTransactions = true;
    setState(std::move(next));

    QCoro::Task<> wallet = loadWallet(true);
    co_await std::move(wallet);
    if (!self || isDisposed())
        co_return;
    QCoro::Task<std::optional<QList<Transaction>>> ledger = loadTransactions(false);
    co_await std::move(ledger);
}

// needsData makes a success code without data count as a failure. raisedText becomes the error
// only when the request raised and there is no reply to quote.
template<typename T>
QCoro::Task<std::optional<ApiResponse<T>>> WalletNotifier::runMoneyOperation(MoneySend<T> send, bool needsData,
                                                                             QString raisedText)
{
    if (isDisposed())
        co_return std::nullopt;
    if (const std::optional<QString> refusal = checkOperability()) {
        setError(*refusal);
        co_return std::nullopt;
    }
    // Nothing suspends between the check above and this line, so two operations on the notifier's
    // thread cannot both pass it.
    m_isBusy = true;
    const QPointer<WalletNotifier> self(this);

    std::optional<ApiResponse<T>> reply;
    try {
        QCoro::Task<ApiResponse<T>> request = send();
        reply = co_await std::move(request);
    } catch (...) {
        reply.reset();
    }
    // Destroys the closure and what it captured now instead of keeping it through the reload
    // below.
    send = nullptr;
    const bool succeeded = reply && reply->isSuccess() && (!needsData || reply->data());
    // Whatever happens to this holder, the caller hears what the server answered.
    if (!self || isDisposed()) {
        if (!succeeded)
            co_return std::nullopt;
        co_return reply;
    }

    // The request went out: the balance (and the pages' checks on it) now come from the
    // server, also when the reply was lost after the server applied the operation. The
    // operation stays busy until the summary is in.
    if (!succeeded)
        setError(reply ? reply->message() : raisedText);
    // The error is set before this reload, and AfterFailure leaves it standing even when the
    // reload fails too. fetchWallet catches what its request raises, so the busy flag is still
    // released below.
    QCoro::Task<> reload = fetchWallet(succeeded ? WalletLoad::AfterOperation : WalletLoad::AfterFailure);
    co_await std::move(reload);
    if (self)
        m_isBusy = false;
    if (!succeeded)
        co_return std::nullopt;
    co_return reply;
}

template<typename T>
QCoro::Task<bool> WalletNotifier::runForSuccess(MoneySend<T> send, QString raisedText)
{
    QCoro::Task<std::optional<ApiResponse<T>>> operation = runMoneyOperation(std::move(send), false, std::move(raisedText));
    const std::optional<ApiResponse<T>> reply = co_await std::move(operation);
    co_return reply.has_value();
}

template<typename T>
QCoro::Task<std::optional<T>> WalletNotifier::runForDescriptor(MoneySend<T> send, QString raisedText)
{
    QCoro::Task<std::optional<ApiResponse<T>>> operation = runMoneyOperation(std::move(send), true, std::move(raisedText));
    const std::optional<ApiResponse<T>> reply = co_await std::move(operation);
    if (!reply)
        co_return std::nullopt;
    co_return reply->data();
}

QCoro::Task<bool> WalletNotifier::createWithdrawRequest(QString formData, std::int64_t methodId, QString payPassword,
                                                        Money amount)
{
    // The captured strings are moved out when the closure runs, hence mutable and one call only: a
    // second would send moved-from strings. The service takes these arguments in another order,
    // and swapping formData and payPassword would still compile.
    MoneySend<boost::json::value> send = [service = m_service, formData = std::move(formData), methodId,
                                          payPassword = std::move(payPassword), amount]() mutable {
        return service->createWithdrawRequest(methodId, amount, std::move(formData), std::move(payPassword));
    };
    return runForSuccess(std::move(send), QStringLiteral("提现申请失败"));
}

QCoro::Task<bool> WalletNotifier::setPayPassword(QString password, std::optional<QString> oldPassword)
{
    MoneySend<boost::json::value> send = [service = m_service, password = std::move(password),
                                          oldPassword = std::move(oldPassword)]() mutable {
        return service->setPayPassword(std::move(password), std::move(oldPassword));
    };
    return runForSuccess(std::move(send), QStringLiteral("设置支付密码失败"));
}

QCoro::Task<std::optional<RedPacketInfo>> WalletNotifier::sendRedPacket(QString chatId, QString greeting,
                                                                       QString payPassword, std::int64_t count,
                                                                       RedPacketType type, Money totalAmount)
{
    MoneySend<RedPacketInfo> send = [service = m_service, chatId = std::move(chatId), greeting = std::move(greeting),
                                     payPassword = std::move(payPassword), count, type, totalAmount]() mutable {
        return service->sendRedPacket(chatId, greeting, std::move(payPassword), count, type, totalAmount);
    };
    return runForDescriptor(std::move(send), QStringLiteral("发红包失败"));
}

QCoro::Task<std::optional<TransferInfo>> WalletNotifier::transfer(QString payPassword, QString receiverId,
                                                                  std::optional<QString> remark, Money amount)
{
    MoneySend<TransferInfo> send = [service = m_service, payPassword = std::move(payPassword),
                                    receiverId = std::move(receiverId), remark = std::move(remark), amount]() mutable {
        return service->transfer(std::move(payPassword), receiverId, remark, amount);
    };
    return runForDescriptor(std::move(send), QStringLiteral("转账失败"));
}

// Touches no member after the wait, so it needs no self check; the local service pointer is
// enough. A failed reply, missing data and an exception all give false, just as a wrong password
// does.
QCoro::Task<bool> WalletNotifier::verifyPayPassword(QString password)
{
    const std::shared_ptr<WalletService> service = m_service;
    bool valid = false;
    try {
        QCoro::Task<ApiResponse<bool>> request = service->verifyPayPassword(std::move(password));
        const ApiResponse<bool> reply = co_await std::move(request);
        valid = reply.isSuccess() && reply.data().value_or(false);
    } catch (...) {
        valid = false;
    }
    co_return valid;
}

const Provider<WalletNotifier> walletProvider{"wallet", [](ProviderContainer &container) {
    return std::make_shared<WalletNotifier>(container.read(walletServiceProvider));
}};

} // namespace lanmere
