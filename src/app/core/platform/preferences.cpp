/*
 * Stores typed settings as tagged text over readEntry() and writeEntry(), which deal in strings
 * alone. Setters format the value and pass through writeTagged(); getters pass through
 * readTagged(), which checks the tag, and then parse the rest. A getter gives nothing alike for a
 * missing entry, another type's entry and text that does not parse. Changing a tag or a text form
 * makes entries already written unreadable.
 */
#include "preferences.h"

#include <QLocale>
#include <boost/json/array.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

namespace lanmere {

namespace {

// An entry is "<tag>:<text>"; the tag keeps the type a plain text file would otherwise lose.
constexpr QChar stringTag = u's';
constexpr QChar intTag = u'i';
constexpr QChar boolTag = u'b';
constexpr QChar doubleTag = u'd';
constexpr QChar listTag = u'l';

QString listToText(const QStringList &list)
{
    // JSON quoting keeps items apart whatever they contain: the items a and b,c become
    // ["a","b,c"]. An empty list becomes [], which still differs from a missing entry.
    boost::json::array array;
    array.reserve(std::size_t(list.size()));
    for (const QString &item : list)
        array.emplace_back(item.toStdString());
    return QString::fromStdString(boost::json::serialize(array));
}

std::optional<QStringList> listFromText(const QString &text)
{
    boost::system::error_code error;
    const boost::json::value value = boost::json::parse(text.toStdString(), error);
    if (error || !value.is_array())
        return std::nullopt;
    QStringList list;
    for (const boost::json::value &item : value.get_array()) {
        // One item of another type rejects the whole list, rather than returning it shortened.
        if (!item.is_string())
            return std::nullopt;
        const boost::json::string &s = item.get_string();
        list.append(QString::fromUtf8(s.data(), qsizetype(s.size())));
    }
    return list;
}

} // namespace

std::optional<QString> Preferences::readTagged(const QString &key, QChar tag) const
{
    const std::optional<QString> entry = readEntry(key);
    // The size test comes first so that both at() calls stay in range. An entry of just "s:"
    // passes and gives an empty string, while "i:42" asked for as a string gives nothing.
    if (!entry || entry->size() < 2 || entry->at(0) != tag || entry->at(1) != u':')
        return std::nullopt;
    return entry->mid(2);
}

bool Preferences::writeTagged(const QString &key, QChar tag, const QString &text)
{
    // Every setter comes through here, so an empty key is refused for all types before it reaches
    // writeEntry().
    if (key.isEmpty())
        return false;
    return writeEntry(key, QString(tag) + u':' + text);
}

std::optional<QString> Preferences::getString(const QString &key) const
{
    return readTagged(key, stringTag);
}

std::optional<qint64> Preferences::getInt(const QString &key) const
{
    const std::optional<QString> text = readTagged(key, intTag);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->toLongLong(&ok);
    // A failed conversion returns 0, so only the flag tells a stored 0 from text such as "12x" or
    // a number beyond 64 bits.
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<bool> Preferences::getBool(const QString &key) const
{
    const std::optional<QString> text = readTagged(key, boolTag);
    // An empty optional equals neither word, so a missing entry falls through to the last return.
    // The match is exact: "True" or "1" gives nothing.
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

std::optional<double> Preferences::getDouble(const QString &key) const
{
    const std::optional<QString> text = readTagged(key, doubleTag);
    if (!text)
        return std::nullopt;
    bool ok = false;
    // Reads with the C locale, as setDouble() writes, so a change of the user's locale cannot
    // alter the meaning of the decimal point.
    const double value = QLocale::c().toDouble(*text, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<QStringList> Preferences::getStringList(const QString &key) const
{
    const std::optional<QString> text = readTagged(key, listTag);
    return text ? listFromText(*text) : std::nullopt;
}

bool Preferences::setString(const QString &key, const QString &value)
{
    return writeTagged(key, stringTag, value);
}

bool Preferences::setInt(const QString &key, qint64 value)
{
    return writeTagged(key, intTag, QString::number(value));
}

bool Preferences::setBool(const QString &key, bool value)
{
    return writeTagged(key, boolTag, value ? QStringLiteral("true") : QStringLiteral("false"));
}

bool Preferences::setDouble(const QString &key, double value)
{
    // Writes the fewest digits that still read back as the same double, so 0.1 is stored as
    // "d:0.1".
    return writeTagged(key, doubleTag, QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest));
}

bool Preferences::setStringList(const QString &key, const QStringList &value)
{
    return writeTagged(key, listTag, listToText(value));
}

} // namespace lanmere
