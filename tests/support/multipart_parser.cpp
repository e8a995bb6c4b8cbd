/*
 * Cuts a multipart/form-data body into parts by moving one position from delimiter to delimiter.
 * The boundary is taken from the content type with the same parameter reader that later takes the
 * name and filename from a part's disposition. Scanning works on views into the caller's bytes,
 * while what a part keeps is copied, so the result does not depend on the body staying alive. The
 * first break in the expected sequence gives nullopt, and the parts gathered up to then are
 * dropped.
 */
#include "multipart_parser.h"

namespace lanmere::testing {

namespace {

constexpr QByteArrayView kCrlf = "\r\n";

// Splits at `;` outside double quotes.
QList<QByteArrayView> splitParameters(QByteArrayView value)
{
    QList<QByteArrayView> pieces;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (quoted && c == '\\') {
            // Steps over the escaped character, so the `\"` in `name="a\";b"` neither closes the
            // string nor lets the `;` after it split.
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ';' && !quoted) {
            pieces.append(value.sliced(start, i - start));
            start = i + 1;
        }
    }
    // The last piece has no `;` after it. It is added even when empty, so the list holds at least
    // one piece.
    pieces.append(value.sliced(start));
    return pieces;
}

QByteArray unquote(QByteArrayView value)
{
    // The size check matters for a lone `"`, which both starts and ends with a quote and would
    // give a negative length below.
    if (value.size() < 2 || !value.startsWith('"') || !value.endsWith('"'))
        return value.toByteArray();
    QByteArray out;
    const QByteArrayView inner = value.sliced(1, value.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        // A backslash that is the last character has nothing to escape and is kept as it is.
        if (inner[i] == '\\' && i + 1 < inner.size())
            ++i;
        out.append(inner[i]);
    }
    return out;
}

struct PartHeaders
{
    QByteArray disposition;
    QByteArray contentType;
};

PartHeaders readPartHeaders(QByteArrayView block)
{
    PartHeaders headers;
    // The list from split() lives as long as the loop and owns its lines, so the views in `line`
    // stay valid.
    for (QByteArrayView line : QByteArray(block.toByteArray()).split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        // Lower case makes the comparison below ignore the sender's spelling. If a header is
        // repeated, the later one wins.
        const QByteArray name = line.first(colon).trimmed().toByteArray().toLower();
        const QByteArray value = line.sliced(colon + 1).trimmed().toByteArray();
        if (name == "content-disposition")
            headers.disposition = value;
        else if (name == "content-type")
            headers.contentType = value;
    }
    return headers;
}

} // namespace

std::optional<QByteArray> headerParameter(QByteArrayView headerValue, QByteArrayView parameter)
{
    const QList<QByteArrayView> pieces = splitParameters(headerValue);
    // The first piece is the value itself (`form-data`, `multipart/form-data`), not a parameter.
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QByteArrayView piece = pieces[i].trimmed();
        const qsizetype equals = piece.indexOf('=');
        if (equals <= 0)
            continue;
        if (piece.first(equals).trimmed().compare(parameter, Qt::CaseInsensitive) == 0)
            return unquote(piece.sliced(equals + 1).trimmed());
    }
    return std::nullopt;
}

std::optional<QList<MultipartPart>> parseMultipartFormData(QByteArrayView contentType,
                                                           QByteArrayView body)
{
    const auto boundary = headerParameter(contentType, "boundary");
    if (!boundary || boundary->isEmpty())
        return std::nullopt;
    const QByteArray delimiter = "--" + *boundary;
    // The line break before a delimiter belongs to the delimiter, so it is kept out of the part's
    // data.
    const QByteArray innerDelimiter = kCrlf.toByteArray() + delimiter;

    qsizetype pos;
    if (body.startsWith(delimiter)) {
        pos = delimiter.size();
    } else {
        // A preamble may precede the first delimiter, which then starts a line.
        const qsizetype first = body.indexOf(innerDelimiter);
        if (first < 0)
            return std::nullopt;
        pos = first + innerDelimiter.size();
    }

    QList<MultipartPart> parts;
    while (true) {
        // `pos` stands just behind a matched delimiter here, so it is at most the body's size and
        // slicing there is valid.
        if (body.sliced(pos).startsWith("--"))
            return parts; // closing delimiter
        if (!body.sliced(pos).startsWith(kCrlf))
            return std::nullopt;
        pos += kCrlf.size();
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", pos);
        const qsizetype dataEnd = body.indexOf(innerDelimiter, pos);
        if (dataEnd < 0)
            return std::nullopt;
        MultipartPart part;
        qsizetype dataStart;
        // Checked before `headersEnd`, which for a part without headers could point at a blank
        // line inside its data.
        if (body.sliced(pos).startsWith(kCrlf)) {
            dataStart = pos + kCrlf.size(); // a part without headers
        } else if (headersEnd >= 0 && headersEnd < dataEnd) {
            const PartHeaders headers = readPartHeaders(body.sliced(pos, headersEnd - pos));
            part.name = headerParameter(headers.disposition, "name").value_or(QByteArray());
            part.fileName = headerParameter(headers.disposition, "filename").value_or(QByteArray());
            part.contentType = headers.contentType;
            dataStart = headersEnd + 4;
        } else {
            return std::nullopt;
        }
        // Happens when the CRLF that should end the blank line already starts the next delimiter:
        // with `X: a\r\n\r\n--b`, `dataEnd` is `headersEnd` + 2 but `dataStart` is `headersEnd` +
        // 4.
        if (dataStart > dataEnd)
            return std::nullopt;
        part.data = body.sliced(dataStart, dataEnd - dataStart).toByteArray();
        parts.append(std::move(part));
        pos = dataEnd + innerDelimiter.size();
    }
}

} // namespace lanmere::testing
