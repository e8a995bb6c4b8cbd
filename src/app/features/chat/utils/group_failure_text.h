#pragma once

#include <QString>

#include "core/services/api/api_response.h"

namespace lanmere {

// What a failed group request tells the user: a reply the REST client could not read comes
// after the screen's prefix ("保存失败: "); every other failure is the reply's own text.
QString groupFailureText(qint64 code, const QString &message, const QString &prefix);
// Whether the reply is one the REST client could not read (as opposed to a refusal or a
// transport failure, which carry their own text).
bool isUnreadableReply(qint64 code, const QString &message);

template<typename T>
QString groupFailureText(const ApiResponse<T> &reply, const QString &prefix)
{
    return groupFailureText(reply.code(), reply.message(), prefix);
}

} // namespace lanmere
