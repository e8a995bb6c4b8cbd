#pragma once

#include <QString>

namespace lanmere {

// Whether a send's error text is one of strict encryption's (its device keys, versions or
// the mode change under way).
bool isStrictCryptoError(const QString &text);
// The error text as the conversation shows it: trimmed, and the mode change under way
// explained with what to do.
QString strictCryptoDisplayMessage(const QString &text);

} // namespace lanmere
