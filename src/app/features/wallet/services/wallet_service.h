#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <boost/json/object.hpp>

#include <cstdint>
#include <memory>
#include <optional>

#include "core/services/api/api_client.h"
#include "core/state/provider.h"
#include "features/wallet/models/money.h"
#include "features/wallet/models/recharge_method.h"
#include "features/wallet/models/red_packet_info.h"
#include "features/wallet/models/transaction.h"
#include "features/wallet/models/transfer_info.h"
#include "features/wallet/models/wallet_info.h"
#include "features/wallet/models/wallet_settings.h"
#include "features/wallet/models/withdraw_method.h"

namespace lanmere {

// The wallet's REST calls under "/wallet": one thin call of the REST client each, holding no
// state but the client. The server keeps every money rule (pay password, balances, splits,
// expiry); failures, refusals and unreadable replies come back as ApiResponse codes, never as
// exceptions.
//
// Money requests are POSTs, which the client sends at most once: a request that may have
// reached the server is not repeated, and only the server's answer counts as success. Ids
// from outside (a message body, a reply) travel as one path segment each; an empty, "." or
// ".." id sends nothing and gives the client's failure. Secrets (pay passwords, the
// withdrawal form) are taken by value, written once into the request body and overwritten
// here once it is built; pass them with std::move to leave no other copy behind.
class WalletService
{
public:
    using RawObject = boost::json::object;
    static constexpr int kTransactionPageSize = 20;

    explicit WalletService(std::shared_ptr<ApiClient> client);

    QCoro::Task<ApiResponse<WalletInfo>> getWallet(GetThrottle throttle = GetThrottle::Refuse);
    QCoro::Task<ApiResponse<WalletSettings>> getWalletSettings();
    QCoro::Task<ApiResponse<QList<RechargeMethod>>> getRechargeMethods();
    QCoro::Task<ApiResponse<RawObject>> getOnlinePayOptions();
    // "proof_image" only when given, "remark" only when not empty.
    QCoro::Task<ApiResponse<RawObject>> createRechargeOrder(std::int64_t methodId, Money amount,
                                                            std::optional<QString> proofImage, QString remark);
    QCoro::Task<ApiResponse<QList<RawObject>>> getRechargeOrders();
    QCoro::Task<ApiResponse<RawObject>> createOnlinePay(QString channel, Money amount);
    QCoro::Task<ApiResponse<RawObject>> getOnlinePayOrder(QString outTradeNo, GetThrottle throttle = GetThrottle::Refuse);
    QCoro::Task<ApiResponse<QList<WithdrawMethod>>> getWithdrawMethods();
    // The reply's data is not read: code 0 is the whole answer.
    QCoro::Task<ApiResponse<>> createWithdrawRequest(std::int64_t methodId, Money amount, QString formData,
                                                     QString payPassword);
    // "old_password" only when given (a first password has none).
    QCoro::Task<ApiResponse<>> setPayPassword(QString password, std::optional<QString> oldPassword);
    // Code and message of the reply; true only for code 0 with "valid": true in its data.
    QCoro::Task<ApiResponse<bool>> verifyPayPassword(QString password);
    // Pages count from 1; the data is an object's "list" or the array itself, absent → empty.
    QCoro::Task<ApiResponse<QList<Transaction>>> getTransactions(int page, GetThrottle throttle = GetThrottle::Refuse);
    QCoro::Task<ApiResponse<RedPacketInfo>> sendRedPacket(QString chatId, QString greeting, QString payPassword,
                                                          std::int64_t count, RedPacketType type, Money totalAmount);
    QCoro::Task<ApiResponse<RedPacketInfo>> getRedPacket(QString id);
    QCoro::Task<ApiResponse<RawObject>> claimRedPacket(QString id);
    // "remark" only when given.
    QCoro::Task<ApiResponse<TransferInfo>> transfer(QString payPassword, QString receiverId,
                                                    std::optional<QString> remark, Money amount);
    QCoro::Task<ApiResponse<TransferInfo>> getTransfer(QString id);
    QCoro::Task<ApiResponse<>> acceptTransfer(QString id);
    QCoro::Task<ApiResponse<>> rejectTransfer(QString id);

private:
    std::shared_ptr<ApiClient> m_client;
};

// The service over the shared REST client; a new shared client gives a new service. The live
// wallet cards build their own over a client of their own.
extern const Provider<WalletService> walletServiceProvider;

} // namespace lanmere
