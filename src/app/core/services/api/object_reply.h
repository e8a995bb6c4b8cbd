#pragma once

#include <boost/json/value.hpp>

#include <optional>
#include <utility>

#include "core/services/api/api_response.h"

namespace lanmere {

// A successful reply's data read into a record: code 0 with data (not null) must hold an
// object the reader accepts, or the result is the read failure (-1 "发生未知错误"); any
// other reply keeps its code and message, without data.
template <typename T, typename Reader>
ApiResponse<T> readObjectReply(const ApiResponse<> &reply, Reader read)
{
    if (!reply.isSuccess() || !reply.data() || reply.data()->is_null())
        return ApiResponse<T>(reply.code(), reply.message());
    std::optional<T> record = reply.data()->is_object() ? read(*reply.data()) : std::nullopt;
    if (!record)
        return ApiResponse<T>();
    return ApiResponse<T>(reply.code(), reply.message(), std::move(*record));
}

} // namespace lanmere
