#pragma once

#include <QString>

namespace lanmere::testing {

// A text built at run time, in a reference-counted heap copy. Tests pass these as the secrets,
// texts and ids they hand to coroutines: a reference released once too often then frees
// memory ASan watches, where a QStringLiteral is static and never freed.
inline QString heapText(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace lanmere::testing
