#pragma once

#include <QString>

#include <optional>

namespace lanmere {

// Overwrites a pay password or a withdrawal form once it has been used, so this copy leaves
// nothing in freed memory. Characters shared with another copy belong to that copy's holder,
// who overwrites its own: the text is then only let go.
inline void overwriteSecret(QString &text)
{
    if (text.isDetached())
        text.fill(QChar(u'\0'));
    text.clear();
}

inline void overwriteSecret(std::optional<QString> &text)
{
    if (text)
        overwriteSecret(*text);
    text.reset();
}

} // namespace lanmere
