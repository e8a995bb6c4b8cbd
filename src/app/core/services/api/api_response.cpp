/*
 * Takes the code, message and data out of a decoded reply. A code that cannot be read counts as 0,
 * and only a message that is present but not text makes the whole envelope fail. The data pointer
 * leads into the caller's object, which must outlive the envelope.
 */
#include "api_response.h"

#include <QLocale>

#include <boost/json/serialize.hpp>

namespace lanmere::api_detail {

namespace {

std::optional<qint64> parseDecimal(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        // The range test keeps out digits of other scripts. "-7" passes and "1-2" stops here,
        // while a lone "-" gets through and is refused by toLongLong.
        if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && (c == u'-' || c == u'+')))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

std::optional<qint64> readCode(const boost::json::value *code)
{
    if (!code || code->is_null())
        return std::nullopt;
    if (code->is_int64())
        return code->get_int64();
    if (code->is_double()) // a real's text form always has a point or an exponent
        return std::nullopt;
    // Text such as " 12 " gives 12; true, an array or an unsigned number beyond qint64 gives no
    // code.
    return parseDecimal(jsonText(*code));
}

QString jsonText(const boost::json::value &value)
{
    switch (value.kind()) {
    case boost::json::kind::string: {
        const auto &text = value.get_string();
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    case boost::json::kind::double_: {
        QString text = QString::number(value.get_double(), 'g', QLocale::FloatingPointShortest);
        // The shortest form of 2.0 is "2", which becomes "2.0"; "1e+30", "inf" and "nan" stay
        // unchanged.
        if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u'n'))
            text += QStringLiteral(".0");
        return text;
    }
    default: {
        const std::string written = boost::json::serialize(value);
        return QString::fromUtf8(written.data(), qsizetype(written.size()));
    }
    }
}

QString unexpectedFailureMessage()
{
    return QStringLiteral("发生未知错误");
}

std::optional<Envelope> readEnvelope(const boost::json::object &json)
{
    Envelope envelope;
    envelope.code = readCode(json.if_contains("code")).value_or(0);
    if (const auto *message = json.if_contains("message"); message && !message->is_null()) {
        if (!message->is_string())
            return std::nullopt;
        envelope.message = jsonText(*message);
    }
    envelope.data = json.if_contains("data");
    return envelope;
}

} // namespace lanmere::api_detail
