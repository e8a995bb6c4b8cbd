/*
 * Turns reply bodies and transfer failures into an ApiResponse with a code and a message fit for
 * display, and pulls the token or message out of a refresh reply. Bodies are read through
 * parseObject, so one that is not a JSON object ends in a fallback instead of an exception.
 * handleError chooses by failure kind and passes BadResponse to handleBadResponse, where the
 * body's own code and message take precedence over the HTTP status.
 */
#include "api_error_mapping.h"

#include <QStringList>

#include <boost/json/parse.hpp>

#include "core/services/api/api_transfer.h"

namespace lanmere::api_mapping {

namespace {

std::optional<boost::json::object> parseObject(const QByteArray &body)
{
    // With an error_code, malformed or empty input is reported here; the overload without one
    // would throw.
    boost::system::error_code error;
    boost::json::value value = boost::json::parse(std::string_view(body.constData(), std::size_t(body.size())), error);
    if (error || !value.is_object())
        return std::nullopt;
    return std::move(value.get_object());
}

std::optional<QString> messageText(const boost::json::object &object)
{
    const auto *message = object.if_contains("message");
    // A null message counts as absent, so the callers' value_or fallbacks cover both.
    if (!message || message->is_null())
        return std::nullopt;
    return api_detail::jsonText(*message);
}

QString statusMessage(int status)
{
    switch (status) {
    case 401:
        return QStringLiteral("登录已过期，请重新登录");
    case 403:
        return QStringLiteral("没有权限");
    case 404:
        return QStringLiteral("请求的资源不存在");
    default:
        return status < 500 ? QStringLiteral("请求失败") : QStringLiteral("服务器繁忙，请稍后重试");
    }
}

} // namespace

QString sanitizeServerMessage(const QString &text)
{
    // Patterns must be lower case, since they are searched in the lowered text; one hit anywhere
    // replaces the whole message.
    static const QStringList internals = {
        QStringLiteral("not authorized on"), QStringLiteral("command {"),
        QStringLiteral("$db:"), QStringLiteral("kwenduro_messages"),
        QStringLiteral("messages_"), QStringLiteral("server selection timeout"),
        QStringLiteral("connection refused"), QStringLiteral("topology"),
        QStringLiteral("mongo"),
    };
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return trimmed;
    const QString lower = trimmed.toLower();
    for (const QString &pattern : internals) {
        if (lower.contains(pattern))
            return QStringLiteral("消息服务暂时不可用，请稍后重试");
    }
    return trimmed;
}

ApiResponse<> parseResponse(const QByteArray &body)
{
    auto object = parseObject(body);
    if (!object)
        return ApiResponse<>(-1, QStringLiteral("响应格式错误"));
    const QString message = sanitizeServerMessage(messageText(*object).value_or(QString()));
    // Written back before fromJson runs, so the response is built from the sanitized text; a
    // missing or null message becomes an empty string.
    const QByteArray utf8 = message.toUtf8();
    (*object)["message"] = boost::json::string(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    if (auto response = ApiResponse<>::fromJson(*object))
        return std::move(*response);
    return ApiResponse<>(-1, api_detail::unexpectedFailureMessage());
}

ApiResponse<> handleBadResponse(int status, const QByteArray &body)
{
    if (const auto object = parseObject(body)) {
        const QString message = sanitizeServerMessage(messageText(*object).value_or(QStringLiteral("服务器错误")));
        const auto code = api_detail::readCode(object->if_contains("code"));
        // Without a readable code in the body the HTTP status stands in: status 502 with only a
        // message gives code 502, and status 0 gives -1.
        return ApiResponse<>(code.value_or(status != 0 ? status : -1), message);
    }
    // A body that is no JSON object, such as a proxy's HTML page, leaves only the status to choose
    // the text.
    return ApiResponse<>(status, statusMessage(status));
}

ApiResponse<> handleError(const ApiTransferResult &failure)
{
    switch (failure.failure) {
    case ApiFailureKind::ConnectionTimeout:
        return ApiResponse<>(-1, QStringLiteral("连接超时，请检查网络"));
    case ApiFailureKind::SendTimeout:
        return ApiResponse<>(-1, QStringLiteral("发送超时，请检查网络"));
    case ApiFailureKind::ReceiveTimeout:
        return ApiResponse<>(-1, QStringLiteral("服务器响应超时"));
    case ApiFailureKind::BadCertificate:
        return ApiResponse<>(-1, QStringLiteral("证书验证失败"));
    case ApiFailureKind::ConnectionError:
        return ApiResponse<>(-1, QStringLiteral("网络连接失败，请检查网络设置"));
    case ApiFailureKind::Cancelled:
        return ApiResponse<>(-1, QStringLiteral("请求已取消"));
    case ApiFailureKind::BadResponse:
        return handleBadResponse(failure.status, failure.body);
    case ApiFailureKind::Unclassified:
        return ApiResponse<>(-1, failure.socketError ? QStringLiteral("无法连接服务器，请检查网络")
                                                     : QStringLiteral("网络异常，请稍后重试"));
    case ApiFailureKind::UnreadableFile:
        return ApiResponse<>(-1, api_detail::unexpectedFailureMessage());
    // Naming None instead of adding a default lets the compiler warn when a new failure kind is
    // not handled.
    case ApiFailureKind::None:
        break;
    }
    return ApiResponse<>(-1, QStringLiteral("未知错误"));
}

std::optional<QString> extractToken(int status, const QByteArray &body)
{
    if (status != 200)
        return std::nullopt;
    const auto object = parseObject(body);
    if (!object)
        return std::nullopt;
    const auto *code = object->if_contains("code");
    // The code must be the integer 0: a 200 reply with code 1 or "0" yields no token, which
    // refreshTokenWithLock treats as a rejected refresh.
    if (!code || !code->is_int64() || code->get_int64() != 0)
        return std::nullopt;
    const auto *data = object->if_contains("data");
    if (!data || !data->is_object())
        return std::nullopt;
    const auto *token = data->get_object().if_contains("token");
    if (!token || !token->is_string() || token->get_string().empty())
        return std::nullopt;
    return api_detail::jsonText(*token);
}

std::optional<QString> extractResponseMessage(const QByteArray &body)
{
    const auto object = parseObject(body);
    if (!object)
        return std::nullopt;
    // Trimming comes before the empty check, so a message of blanks is reported as none.
    const QString message = messageText(*object).value_or(QString()).trimmed();
    if (message.isEmpty())
        return std::nullopt;
    return message;
}

} // namespace lanmere::api_mapping
