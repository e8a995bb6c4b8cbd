/*
 * Builds the encoded path and query text of a request. Literal paths stay as written apart from a
 * leading slash, while segments, keys and values are percent-encoded one by one before being
 * joined, so a separator inside a value cannot act as one.
 */
#include "api_path.h"

#include <QUrl>

namespace lanmere {

namespace {

QString percentEncoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

ApiPath::ApiPath(QString literal, Literal) : m_path(std::move(literal))
{
    if (!m_path.startsWith(u'/'))
        m_path.prepend(u'/');
}

ApiPath::ApiPath(std::initializer_list<QString> segments)
{
    m_valid = segments.size() > 0;
    for (const QString &segment : segments) {
        // Tested on the raw text, since encoding leaves dots as they are.
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            m_valid = false;
        m_path += u'/' + encodeSegment(segment);
    }
}

QString ApiPath::encodeSegment(const QString &segment)
{
    return percentEncoded(segment);
}

QString encodeQuery(const QueryParameters &parameters)
{
    QString query;
    for (const auto &[key, value] : parameters) {
        if (!query.isEmpty())
            query += u'&';
        query += percentEncoded(key) + u'=' + percentEncoded(value);
    }
    return query;
}

} // namespace lanmere
