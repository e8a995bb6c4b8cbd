#pragma once

#include <QString>

namespace lanmere::auth_input {

// What a sign-in or registration field keeps of a typed or pasted text: the characters it
// takes, in order, up to its length. A field shows the result, so a refused character never
// appears.
QString digitsOnly(const QString &text, qsizetype maxLength);
// Letters a-z and A-Z, digits and "_".
QString userNameCharacters(const QString &text, qsizetype maxLength);
// Everything, cut at `maxLength` characters (a surrogate pair is not split).
QString limited(const QString &text, qsizetype maxLength);

// Eleven digits, the first one 1.
bool isValidPhone(const QString &phone);

} // namespace lanmere::auth_input
