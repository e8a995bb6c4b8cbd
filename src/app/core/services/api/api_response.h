#pragma once

#include <QString>
#include <QtGlobal>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace lanmere {

// A strict record reader: turns a payload into a T, or nothing when the payload does not
// have the record's shape. Nothing (or an exception) becomes the client's failure result.
template <typename T>
using JsonConverter = std::function<std::optional<T>(const boost::json::value &)>;

namespace api_detail {
QString unexpectedFailureMessage();
}

// Any callable from a payload to std::optional<T>: a function, a static member, a lambda.
template <typename F>
concept JsonRecordReader = requires {
    typename std::invoke_result_t<F &, const boost::json::value &>::value_type;
    requires std::is_same_v<std::invoke_result_t<F &, const boost::json::value &>,
                            std::optional<typename std::invoke_result_t<F &, const boost::json::value &>::value_type>>;
};
template <JsonRecordReader F>
using JsonRecordOf = typename std::invoke_result_t<F &, const boost::json::value &>::value_type;

// The one result of every REST call. code 0 is success; anything else is the server's code,
// an HTTP status, or a code made on the client (-1 for local failures). message is text
// for the user and never absent.
template <typename T = boost::json::value>
class ApiResponse
{
public:
    // No result: the client's unexpected failure.
    ApiResponse() : ApiResponse(-1, api_detail::unexpectedFailureMessage()) {}
    ApiResponse(qint64 code, QString message, std::optional<T> data = std::nullopt)
        : m_code(code), m_message(std::move(message)), m_data(std::move(data))
    {
    }

    qint64 code() const { return m_code; }
    const QString &message() const { return m_message; }
    const std::optional<T> &data() const { return m_data; }
    bool isSuccess() const { return m_code == 0; }

    // Reads a reply envelope {"code", "message", "data"}. Nothing when "message" is present
    // but not text, or when the converter refuses a non-null "data". Without a converter a
    // raw payload keeps "data" as it came (JSON null included).
    static std::optional<ApiResponse> fromJson(const boost::json::object &json, const JsonConverter<T> &converter = {});

    // Applies a converter to a raw result's payload: -1 with the client's unexpected-failure
    // text when the converter refuses it or throws.
    template <typename Raw = boost::json::value>
        requires std::is_same_v<Raw, boost::json::value>
    static ApiResponse convert(const ApiResponse<Raw> &raw, const JsonConverter<T> &converter);

private:
    qint64 m_code;
    QString m_message;
    std::optional<T> m_data;
};

namespace api_detail {

// "code": an integer as it is, anything else through its text form parsed as a decimal
// integer; nothing when absent, null or not parsable.
std::optional<qint64> readCode(const boost::json::value *code);
// The text form of a JSON value: text as it is, other values as they would be written.
QString jsonText(const boost::json::value &value);

struct Envelope
{
    qint64 code = 0;
    QString message;
    const boost::json::value *data = nullptr; // into the read object
};
std::optional<Envelope> readEnvelope(const boost::json::object &json);

template <typename T>
std::optional<T> runConverter(const JsonConverter<T> &converter, const boost::json::value &data)
{
    try {
        return converter(data);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace api_detail

template <typename T>
std::optional<ApiResponse<T>> ApiResponse<T>::fromJson(const boost::json::object &json, const JsonConverter<T> &converter)
{
    const auto envelope = api_detail::readEnvelope(json);
    if (!envelope)
        return std::nullopt;
    std::optional<T> data;
    if (envelope->data && !envelope->data->is_null() && converter) {
        data = api_detail::runConverter(converter, *envelope->data);
        if (!data)
            return std::nullopt;
    } else if constexpr (std::is_same_v<T, boost::json::value>) {
        if (envelope->data && !converter)
            data = *envelope->data;
    }
    return ApiResponse(envelope->code, envelope->message, std::move(data));
}

template <typename T>
template <typename Raw>
    requires std::is_same_v<Raw, boost::json::value>
ApiResponse<T> ApiResponse<T>::convert(const ApiResponse<Raw> &raw, const JsonConverter<T> &converter)
{
    if (!raw.data() || raw.data()->is_null() || !converter)
        return ApiResponse(raw.code(), raw.message());
    auto data = api_detail::runConverter(converter, *raw.data());
    if (!data)
        return ApiResponse(-1, api_detail::unexpectedFailureMessage());
    return ApiResponse(raw.code(), raw.message(), std::move(data));
}

} // namespace lanmere
