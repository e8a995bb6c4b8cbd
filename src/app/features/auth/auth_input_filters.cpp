/*
 * Reduces field text to what a field accepts. Two filters share one loop and differ only in their
 * character test, the third only cuts, and the phone check reuses the digit filter.
 */
#include "features/auth/auth_input_filters.h"

namespace lanmere::auth_input {

namespace {

template<typename Keep>
QString kept(const QString &text, qsizetype maxLength, Keep keep)
{
    QString result;
    result.reserve(std::min(text.size(), maxLength));
    for (const QChar c : text) {
        // Only kept characters count towards the limit: "1a2b3" with a limit of 2 gives "12".
        if (result.size() >= maxLength)
            break;
        if (keep(c))
            result.append(c);
    }
    return result;
}

} // namespace

QString digitsOnly(const QString &text, qsizetype maxLength)
{
    return kept(text, maxLength, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString userNameCharacters(const QString &text, qsizetype maxLength)
{
    return kept(text, maxLength, [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    });
}

QString limited(const QString &text, qsizetype maxLength)
{
    if (text.size() <= maxLength)
        return text;
    // A cut right after a high surrogate would leave half a pair, so the end moves back by one.
    qsizetype end = maxLength;
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end);
}

bool isValidPhone(const QString &phone)
{
    // The size test runs first, so at(0) is not reached on an empty text; a non-digit leaves fewer
    // than 11 digits.
    return phone.size() == 11 && phone.at(0) == u'1' && digitsOnly(phone, 11).size() == 11;
}

} // namespace lanmere::auth_input
