#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "core/services/api/api_response.h"

namespace lanmere {

struct ApiTransferResult;

// How every outcome of a transfer becomes the ApiResponse its caller sees. Pure functions;
// the phone-binding notice that follows them is the client's.
namespace api_mapping {

// Texts that expose the server's internals become one neutral text; blank stays empty.
QString sanitizeServerMessage(const QString &text);

// A 2xx reply: its envelope with a sanitised message, or -1 "响应格式错误" when the body is
// not a JSON object.
ApiResponse<> parseResponse(const QByteArray &body);

// A failed transfer: a fixed text per failure kind; replies outside 2xx go through
// handleBadResponse.
ApiResponse<> handleError(const ApiTransferResult &failure);
ApiResponse<> handleBadResponse(int status, const QByteArray &body);

// The token of a refresh answer: status 200, integer "code" 0, "data"."token" non-empty text.
std::optional<QString> extractToken(int status, const QByteArray &body);
// The trimmed "message" of a JSON object body, when not empty.
std::optional<QString> extractResponseMessage(const QByteArray &body);

} // namespace api_mapping
} // namespace lanmere
