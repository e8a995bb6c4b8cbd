#pragma once

#include <QString>

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/wallet/models/money.h"
#include "features/wallet/models/red_packet_info.h"
#include "features/wallet/models/transfer_info.h"
#include "features/wallet/providers/wallet_state.h"
#include "features/wallet/services/wallet_service.h"

namespace lanmere {

// Owns the wallet state. Every page loads through it and runs every money operation through
// it: one money operation at a time, none on a wallet the server has locked, and success only
// from the server's answer. No operation raises to its caller.
//
// Loads may overlap. A wallet reply lands only while no load started after it has landed, so
// an older reply never puts back a balance a newer one replaced. A first-page ledger load
// (and refresh) outdates a next-page load under way, whose reply is then dropped.
//
// Secrets (pay passwords, the withdrawal form) are taken by value and moved into the single
// request; they never reach `error`, a log or a stored value.
class WalletNotifier : public Notifier<WalletState>
{
public:
    static constexpr const char *kBusy = "操作进行中，请稍候";
    static constexpr const char *kLocked = "钱包已锁定";

    explicit WalletNotifier(std::shared_ptr<WalletService> service);

    // Unless silent: nothing while a spinner load runs, else the spinner is shown. Every load
    // ends the spinner; a failed one keeps the summary and sets `error`.
    QCoro::Task<> loadWallet(bool silent = false);
    // The next page with loadMore (nothing while a page loads or after a short page), else
    // the first. Gives the entries of the page once it has landed, nothing when no page did.
    QCoro::Task<std::optional<QList<Transaction>>> loadTransactions(bool loadMore = false);
    // The ledger emptied to page 1, then a silent wallet load and the first page.
    QCoro::Task<> refresh();

    QCoro::Task<bool> createWithdrawRequest(QString formData, std::int64_t methodId, QString payPassword, Money amount);
    QCoro::Task<bool> setPayPassword(QString password, std::optional<QString> oldPassword);
    QCoro::Task<std::optional<RedPacketInfo>> sendRedPacket(QString chatId, QString greeting, QString payPassword,
                                                            std::int64_t count, RedPacketType type, Money totalAmount);
    QCoro::Task<std::optional<TransferInfo>> transfer(QString payPassword, QString receiverId,
                                                      std::optional<QString> remark, Money amount);
    // Neither guarded nor changing the state: true only for the server's "valid".
    QCoro::Task<bool> verifyPayPassword(QString password);

private:
    enum class WalletLoad {
        Spinner,
        Silent,
        // After a money operation succeeded: with the spinner, and never skipped.
        AfterOperation,
        // After a money operation failed once its request went out: silent, `error` kept.
        AfterFailure,
    };
    enum class LedgerLoad { None, FirstPage, NextPage };
    template<typename T>
    using MoneySend = std::function<QCoro::Task<ApiResponse<T>>()>;

    // "操作进行中，请稍候", "钱包已锁定" or nothing (a wallet never loaded does not block).
    std::optional<QString> checkOperability() const;
    QCoro::Task<> fetchWallet(WalletLoad load);
    // The steps every money operation shares; the server's reply on success, else nothing.
    template<typename T>
    QCoro::Task<std::optional<ApiResponse<T>>> runMoneyOperation(MoneySend<T> send, bool needsData, QString raisedText);
    // Success as code 0; as code 0 with the descriptor.
    template<typename T>
    QCoro::Task<bool> runForSuccess(MoneySend<T> send, QString raisedText);
    template<typename T>
    QCoro::Task<std::optional<T>> runForDescriptor(MoneySend<T> send, QString raisedText);
    void setError(const QString &error);

    std::shared_ptr<WalletService> m_service;
    bool m_isBusy = false;
    quint64 m_walletLoadsStarted = 0;
    quint64 m_walletLoadLanded = 0;
    quint64 m_ledgerGeneration = 0;
    LedgerLoad m_ledgerLoad = LedgerLoad::None;
};

// Kept for the container's life; rebuilt (the old one disposed) with the wallet service.
extern const Provider<WalletNotifier> walletProvider;

} // namespace lanmere
