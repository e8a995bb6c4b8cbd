/*
 * Turns wallet actions into REST requests and their JSON replies into typed results. Apart from
 * the password check, the methods only build a path, query or body and return the client's task
 * without awaiting it; a reader passed along converts the data once the reply is there. Readers
 * give nothing for data of the wrong shape instead of a partly filled result. Methods that take a
 * secret build the body first, then overwrite the secret, then post.
 */
#include "wallet_service.h"

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include "core/services/api/api_client_provider.h"
#include "core/services/api/record_fields.h"
#include "core/state/provider_container.h"
#include "features/wallet/services/secret_text.h"

namespace lanmere {

using records::jsonText;

namespace {

std::optional<WalletService::RawObject> rawObject(const boost::json::value &data)
{
    if (const boost::json::object *object = data.if_object())
        return *object;
    return std::nullopt;
}

// Every element an object its reader takes, or nothing.
template<typename T, typename Reader>
std::optional<QList<T>> listOf(const boost::json::array &array, Reader read)
{
    QList<T> list;
    list.reserve(qsizetype(array.size()));
    for (const boost::json::value &element : array) {
        // One bad element rejects the whole list. Skipping it would turn a full page of 20 into
        // 19, which WalletNotifier takes for the last page.
        if (!element.is_object())
            return std::nullopt;
        std::optional<T> item = read(element);
        if (!item)
            return std::nullopt;
        list.append(std::move(*item));
    }
    return list;
}

// Adapts a reader of one element to a reader of a whole array. The result is called after this
// function has ended, so read is captured by value; a reference would dangle. An empty array gives
// an empty list, anything but an array gives nothing.
template<typename T, typename Reader>
auto arrayOf(Reader read)
{
    return [read](const boost::json::value &data) -> std::optional<QList<T>> {
        const boost::json::array *array = data.if_array();
        return array ? listOf<T>(*array, read) : std::nullopt;
    };
}

// Accepts a bare array or an object holding one under "list". {"list": null} and an object without
// the key give an empty page, which ends paging in WalletNotifier, while {"list": "x"} gives
// nothing and so counts as unreadable.
std::optional<QList<Transaction>> transactionPage(const boost::json::value &data)
{
    if (const boost::json::array *array = data.if_array())
        return listOf<Transaction>(*array, &Transaction::fromJson);
    const boost::json::object *object = data.if_object();
    if (!object)
        return std::nullopt;
    const boost::json::value *list = object->if_contains("list");
    if (!list || list->is_null())
        return QList<Transaction>();
    const boost::json::array *array = list->if_array();
    return array ? listOf<Transaction>(*array, &Transaction::fromJson) : std::nullopt;
}

} // namespace

WalletService::WalletService(std::shared_ptr<ApiClient> client) : m_client(std::move(client)) {}

QCoro::Task<ApiResponse<WalletInfo>> WalletService::getWallet(GetThrottle throttle)
{
    // The throttle is the caller's choice: by default a repeat within the client's window is
    // refused, while WalletNotifier picks WaitOut for its loads.
    return m_client->get("/wallet", {}, &WalletInfo::fromJson, throttle);
}

QCoro::Task<ApiResponse<WalletSettings>> WalletService::getWalletSettings()
{
    return m_client->get("/wallet/settings", {}, &WalletSettings::fromJson);
}

QCoro::Task<ApiResponse<QList<RechargeMethod>>> WalletService::getRechargeMethods()
{
    return m_client->get("/wallet/recharge-methods", {}, arrayOf<RechargeMethod>(&RechargeMethod::fromJson));
}

QCoro::Task<ApiResponse<WalletService::RawObject>> WalletService::getOnlinePayOptions()
{
    return m_client->get("/wallet/online-pay/options", {}, &rawObject);
}

QCoro::Task<ApiResponse<WalletService::RawObject>> WalletService::createRechargeOrder(std::int64_t methodId, Money amount,
                                                                                    std::optional<QString> proofImage,
                                                                                    QString remark)
{
    boost::json::object body;
    body["method_id"] = methodId;
    body["amount"] = amount.toJson();
    records::putIfPresent(body, "proof_image", proofImage);
    records::putIfNotEmpty(body, "remark", remark);
    return m_client->post("/wallet/recharge-order", boost::json::value(std::move(body)), &rawObject);
}

QCoro::Task<ApiResponse<QList<WalletService::RawObject>>> WalletService::getRechargeOrders()
{
    return m_client->get("/wallet/recharge-orders", {}, arrayOf<RawObject>(&rawObject));
}

QCoro::Task<ApiResponse<WalletService::RawObject>> WalletService::createOnlinePay(QString channel, Money amount)
{
    boost::json::object body;
    body["amount"] = amount.toJson();
    body["channel"] = jsonText(channel);
    body["client_platform"] = "windows";
    return m_client->post("/wallet/online-pay/create", boost::json::value(std::move(body)), &rawObject);
}

QCoro::Task<ApiResponse<WalletService::RawObject>> WalletService::getOnlinePayOrder(QString outTradeNo, GetThrottle throttle)
{
    return m_client->get(ApiPath{QStringLiteral("wallet"), QStringLiteral("online-pay"), QStringLiteral("order"), outTradeNo}, {},
                         &rawObject, throttle);
}

QCoro::Task<ApiResponse<QList<WithdrawMethod>>> WalletService::getWithdrawMethods()
{
    return m_client->get("/wallet/withdraw/methods", {}, arrayOf<WithdrawMethod>(&WithdrawMethod::fromJson));
}

QCoro::Task<ApiResponse<>> WalletService::createWithdrawRequest(std::int64_t methodId, Money amount, QString formData,
                                                                QString payPassword)
{
    boost::json::object body;
    body["method_id"] = methodId;
    body["amount"] = amount.toJson();
    body["form_data"] = jsonText(formData);
    body["pay_password"] = jsonText(payPassword);
    // Must follow the last read of both texts, since overwriteSecret leaves them empty and the
    // body would go out without them. The characters are blanked only if this is the sole holder;
    // a caller that copied instead of moving still has them in its own copy.
    overwriteSecret(formData);
    overwriteSecret(payPassword);
    return m_client->post("/wallet/withdraw", boost::json::value(std::move(body)));
}

QCoro::Task<ApiResponse<>> WalletService::setPayPassword(QString password, std::optional<QString> oldPassword)
{
    boost::json::object body;
    body["password"] = jsonText(password);
    records::putIfPresent(body, "old_password", oldPassword);
    overwriteSecret(password);
    // For the optional this also drops the value; an absent old password passes through untouched.
    overwriteSecret(oldPassword);
    return m_client->post("/wallet/pay-password", boost::json::value(std::move(body)));
}

// The one method here that awaits, because the reply's data has to be reduced to a bool. A failure
// code is passed on with its message and false, so the caller must test the code before taking
// false for a wrong password.
QCoro::Task<ApiResponse<bool>> WalletService::verifyPayPassword(QString password)
{
    boost::json::object body;
    body["password"] = jsonText(password);
    // Overwritten before the wait: the parameter lives in the coroutine frame and would otherwise
    // stay in memory until the reply came.
    overwriteSecret(password);
    QCoro::Task<ApiResponse<>> request = m_client->post("/wallet/verify-password", boost::json::value(std::move(body)));
    const ApiResponse<> reply = co_await std::move(request);
    bool valid = false;
    if (reply.isSuccess() && reply.data()) {
        const boost::json::object *data = reply.data()->if_object();
        const boost::json::value *flag = data ? data->if_contains("valid") : nullptr;
        // is_bool() has to come first, as get_bool() requires a bool. {"valid": true} gives true;
        // {"valid": 1}, {"valid": "true"} and a missing key give false.
        valid = flag && flag->is_bool() && flag->get_bool();
    }
    co_return ApiResponse<bool>(reply.code(), reply.message(), valid);
}

QCoro::Task<ApiResponse<QList<Transaction>>> WalletService::getTransactions(int page, GetThrottle throttle)
{
    // page_size comes from the constant that WalletNotifier compares the entry count with. If 10
    // were sent and 20 compared, every full page would look short and paging would stop after the
    // first.
    QueryParameters query{{QStringLiteral("page"), QString::number(page)},
                          {QStringLiteral("page_size"), QString::number(kTransactionPageSize)}};
    return m_client->get("/wallet/transactions", std::move(query), &transactionPage, throttle);
}

QCoro::Task<ApiResponse<RedPacketInfo>> WalletService::sendRedPacket(QString chatId, QString greeting,
                                                                     QString payPassword, std::int64_t count,
                                                                     RedPacketType type, Money totalAmount)
{
    boost::json::object body;
    body["chat_id"] = jsonText(chatId);
    body["type"] = wireName(type);
    body["total_amount"] = totalAmount.toJson();
    body["total_count"] = count;
    body["message"] = jsonText(greeting);
    body["pay_password"] = jsonText(payPassword);
    // Of the three texts only the password is a secret, so the chat id and greeting are left as
    // they are.
    overwriteSecret(payPassword);
    return m_client->post("/wallet/red-packet/send", boost::json::value(std::move(body)), &RedPacketInfo::fromJson);
}

QCoro::Task<ApiResponse<RedPacketInfo>> WalletService::getRedPacket(QString id)
{
    return m_client->get(ApiPath{QStringLiteral("wallet"), QStringLiteral("red-packet"), id}, {}, &RedPacketInfo::fromJson);
}

QCoro::Task<ApiResponse<WalletService::RawObject>> WalletService::claimRedPacket(QString id)
{
    // std::nullopt takes the body's position so that the reader can follow it.
    return m_client->post(ApiPath{QStringLiteral("wallet"), QStringLiteral("red-packet"), id, QStringLiteral("claim")}, std::nullopt, &rawObject);
}

QCoro::Task<ApiResponse<TransferInfo>> WalletService::transfer(QString payPassword, QString receiverId,
                                                               std::optional<QString> remark, Money amount)
{
    boost::json::object body;
    body["receiver_id"] = jsonText(receiverId);
    body["amount"] = amount.toJson();
    records::putIfPresent(body, "remark", remark);
    body["pay_password"] = jsonText(payPassword);
    overwriteSecret(payPassword);
    return m_client->post("/wallet/transfer/send", boost::json::value(std::move(body)), &TransferInfo::fromJson);
}

QCoro::Task<ApiResponse<TransferInfo>> WalletService::getTransfer(QString id)
{
    return m_client->get(ApiPath{QStringLiteral("wallet"), QStringLiteral("transfer"), id}, {}, &TransferInfo::fromJson);
}

QCoro::Task<ApiResponse<>> WalletService::acceptTransfer(QString id)
{
    return m_client->post(ApiPath{QStringLiteral("wallet"), QStringLiteral("transfer"), id, QStringLiteral("accept")});
}

QCoro::Task<ApiResponse<>> WalletService::rejectTransfer(QString id)
{
    return m_client->post(ApiPath{QStringLiteral("wallet"), QStringLiteral("transfer"), id, QStringLiteral("reject")});
}

// The lambda reads apiClientProvider only when it runs, so the order in which these globals are
// initialized does not matter as long as nothing reads a provider before main().
const Provider<WalletService> walletServiceProvider{"walletService", [](ProviderContainer &container) {
    return std::make_shared<WalletService>(container.read(apiClientProvider));
}};

} // namespace lanmere
