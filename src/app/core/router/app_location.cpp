/*
 * Cuts a location at its delimiters first and decodes the pieces afterwards, so an encoded "/",
 * "&" or "=" stays inside its value. The fragment is dropped before the query is looked for.
 */
#include "app_location.h"

#include <QUrl>

namespace lanmere {

namespace {

QString decoded(QString text, bool plusIsSpace)
{
    // Done before percent-decoding, so that an encoded plus survives: "a+b%2Bc" becomes "a b+c".
    if (plusIsSpace)
        text.replace(u'+', u' ');
    return QUrl::fromPercentEncoding(text.toUtf8());
}

} // namespace

AppLocation::AppLocation(const QString &location) : m_location(location)
{
    // Without a '#', indexOf() gives -1 and left(-1) returns the whole string.
    QString rest = location.left(location.indexOf(u'#')); // a fragment names no page
    const qsizetype queryStart = rest.indexOf(u'?');
    const QString path = queryStart < 0 ? rest : rest.left(queryStart);
    for (const QString &segment : path.split(u'/', Qt::SkipEmptyParts))
        m_segments.append(decoded(segment, false));
    if (queryStart < 0)
        return;
    for (const QString &pair : rest.mid(queryStart + 1).split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(u'=');
        const QString key = decoded(equals < 0 ? pair : pair.left(equals), true);
        // A key without '=' is stored with an empty value, so query() still tells it from an
        // absent key.
        m_query.insert(key, equals < 0 ? QString() : decoded(pair.mid(equals + 1), true));
    }
}

QString AppLocation::path() const
{
    return u'/' + m_segments.join(u'/');
}

std::optional<QString> AppLocation::query(const QString &key) const
{
    const auto it = m_query.constFind(key);
    if (it == m_query.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace lanmere
