#pragma once

#include <QList>
#include <QString>

#include <cstddef>
#include <initializer_list>
#include <utility>

namespace lanmere {

// A REST path under the API base. A fixed path written in code is a string literal
// ("/message/send"); a path holding anything that came from outside is built from segments,
// each percent-encoded as exactly one segment:
//     ApiPath{"chat", chatId, "members"}   ->   "/chat/<chatId encoded>/members"
// so an id like "../../user/sessions?x=" stays inside its segment. A segment that is empty,
// "." or ".." makes the path invalid, and the client sends nothing for it.
class ApiPath
{
public:
    template <std::size_t N>
    ApiPath(const char (&literal)[N]) : ApiPath(QString::fromUtf8(literal, qsizetype(N) - 1), Literal{})
    {
    }
    ApiPath(std::initializer_list<QString> segments);

    const QString &toString() const { return m_path; }
    bool isValid() const { return m_valid; }

    // One segment, percent-encoded; every character but A-Z a-z 0-9 - . _ ~ is escaped.
    static QString encodeSegment(const QString &segment);

private:
    struct Literal
    {
    };
    ApiPath(QString literal, Literal);

    QString m_path;
    bool m_valid = true;
};

// Query parameters in the order given; the order is part of a GET's identity.
using QueryParameters = QList<std::pair<QString, QString>>;

// "k1=v1&k2=v2" with keys and values percent-encoded; empty for no parameters.
QString encodeQuery(const QueryParameters &parameters);

} // namespace lanmere
