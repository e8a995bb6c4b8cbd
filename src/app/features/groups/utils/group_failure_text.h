#pragma once

#include <QString>

#include "core/services/api/api_response.h"

namespace lanmere {

// What a failed group request tells the user: the client's own text for a reply it could not
// read comes after the screen's prefix ("保存失败: "); every other failure is the reply's text.
template<typename T>
QString groupFailureText(const ApiResponse<T> &reply, const QString &prefix)
{
    if (reply.code() == -1 && reply.message() == api_detail::unexpectedFailureMessage())
        return prefix + reply.message();
    return reply.message();
}

} // namespace lanmere
