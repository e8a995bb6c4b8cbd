#pragma once

// The REST client. Every call returns an ApiResponse and never throws:
//
//     ApiClient &client = ...;
//     const ApiResponse<> raw = co_await client.get("/app/settings");
//     const ApiPath chatPath{"chat", chatId}; // named: g++ 12 rejects a braced list in a co_await
//     const ApiResponse<Chat> chat = co_await client.get(chatPath, {}, &Chat::fromJson);
//     if (!chat.isSuccess()) show(chat.message());
//
// Paths are relative to the API base (server URL + "/api/v1"): a string literal for a fixed
// path, ApiPath{...} segments for anything holding an id from outside. A converter is a
// strict record reader; when it refuses the payload the result is -1 "发生未知错误".
// Results carry "data" only for replies that parsed as an envelope.
//
// Identical GETs under way share one transfer; the same GET again within 300 ms of the
// last one is refused ("请求已取消"), unless the caller asks to wait that window out. A 401 triggers one shared token refresh and a replay;
// transport failures are retried and may fail over to another node (see api_client_p.h).

#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "core/services/api/api_config.h"
#include "core/services/api/api_multipart.h"
#include "core/services/api/api_path.h"
#include "core/services/api/api_response.h"

namespace lanmere {

// What a GET does when the same GET started less than 300 ms ago.
enum class GetThrottle {
    Refuse, // "请求已取消": screens that reload on every rebuild send it once
    // Waits on the scheduler until the window has passed, so a reload after a change sees
    // the server's newest answer. It never joins the same GET started before it was asked
    // for: it waits for that one to end and then sends its own.
    WaitOut,
};

class ApiClient final : public BaseUrlUpdatable
{
public:
    using SendProgress = std::function<void(qint64 sent, qint64 total)>;

    // Registers with ApiConfig and follows its server from then on.
    ApiClient();
    // Disposes the client first.
    ~ApiClient() override;
    ApiClient(const ApiClient &) = delete;
    ApiClient &operator=(const ApiClient &) = delete;

    void updateBaseUrl(const QString &serverUrl) override;

    // The bearer token; none means no "Authorization" header.
    std::optional<QString> token() const;
    void setToken(std::optional<QString> token);

    // Called when the session can no longer be kept (the refresh was refused), with the
    // server's message if it gave one.
    void setOnTokenExpired(std::function<void(std::optional<QString> message)> callback);
    // Called with each token a refresh brought.
    void setOnTokenRefreshed(std::function<void(QString token)> callback);
    // Called, at most once a second, when the server says a phone number must be bound.
    void setOnPhoneBindRequired(std::function<void()> callback);

    QCoro::Task<ApiResponse<>> get(ApiPath path, QueryParameters query = {}, GetThrottle throttle = GetThrottle::Refuse);
    QCoro::Task<ApiResponse<>> post(ApiPath path, std::optional<boost::json::value> body = std::nullopt);
    QCoro::Task<ApiResponse<>> put(ApiPath path, boost::json::value body);
    QCoro::Task<ApiResponse<>> deleteRequest(ApiPath path, QueryParameters query = {});
    QCoro::Task<ApiResponse<>> upload(ApiPath path, MultipartForm form, SendProgress onSendProgress = {});

    // The same calls with a strict record reader: any callable taking the payload
    // (const boost::json::value &) and returning std::optional<T>.
    template <JsonRecordReader Reader>
    QCoro::Task<ApiResponse<JsonRecordOf<Reader>>> get(ApiPath path, QueryParameters query, Reader fromJson,
                                                       GetThrottle throttle = GetThrottle::Refuse)
    {
        co_return typed(co_await get(std::move(path), std::move(query), throttle), std::move(fromJson));
    }
    template <JsonRecordReader Reader>
    QCoro::Task<ApiResponse<JsonRecordOf<Reader>>> post(ApiPath path, std::optional<boost::json::value> body, Reader fromJson)
    {
        co_return typed(co_await post(std::move(path), std::move(body)), std::move(fromJson));
    }
    template <JsonRecordReader Reader>
    QCoro::Task<ApiResponse<JsonRecordOf<Reader>>> put(ApiPath path, boost::json::value body, Reader fromJson)
    {
        co_return typed(co_await put(std::move(path), std::move(body)), std::move(fromJson));
    }

    // Refreshes the token now (joining a refresh under way); nothing without a token, on a
    // disposed client or when the refresh fails.
    QCoro::Task<std::optional<QString>> refreshTokenSilently();

    // Ends the client: transfers under way are aborted, later calls give "客户端已释放",
    // the callbacks are dropped. There is no way back.
    void dispose();
    bool isDisposed() const;

    class State;

private:
    template <typename Reader>
    static ApiResponse<JsonRecordOf<Reader>> typed(const ApiResponse<> &raw, Reader fromJson)
    {
        return ApiResponse<JsonRecordOf<Reader>>::convert(raw, JsonConverter<JsonRecordOf<Reader>>(std::move(fromJson)));
    }

    std::shared_ptr<State> d;
};

} // namespace lanmere
