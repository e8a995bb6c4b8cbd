#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace lanmere {

// A location of the app's router ("/chat/a%2Fb?type=group") taken apart: the path's
// segments and the query's values, each percent-decoded once. Decoding never splits a
// segment: "%2F" inside a segment stays inside it.
class AppLocation
{
public:
    explicit AppLocation(const QString &location);

    const QString &location() const { return m_location; }
    const QStringList &segments() const { return m_segments; }
    // "/" + the decoded segments joined by "/": what the redirect compares.
    QString path() const;
    // The value of a query key (the last one when repeated); nothing when absent.
    std::optional<QString> query(const QString &key) const;

private:
    QString m_location;
    QStringList m_segments;
    QMap<QString, QString> m_query;
};

} // namespace lanmere
