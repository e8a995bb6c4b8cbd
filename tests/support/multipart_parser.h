#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

namespace lanmere::testing {

// One part of a multipart/form-data body, as the fake backend received it.
struct MultipartPart
{
    QByteArray name;        // from Content-Disposition
    QByteArray fileName;    // empty when the part is a plain field
    QByteArray contentType; // empty when the part names none
    QByteArray data;
};

// The value of `parameter` in a header value such as `form-data; name="a"; filename="b"` or
// `multipart/form-data; boundary=xyz`: unquoted, backslash escapes resolved; nullopt when absent.
std::optional<QByteArray> headerParameter(QByteArrayView headerValue, QByteArrayView parameter);

// Splits a multipart/form-data body. nullopt when the content type carries no boundary or
// the body is not well formed (no opening or closing delimiter, a part without a blank line
// after its headers), so a broken upload never passes for an empty one.
std::optional<QList<MultipartPart>> parseMultipartFormData(QByteArrayView contentType,
                                                           QByteArrayView body);

} // namespace lanmere::testing
