#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace lanmere {

// A page input that may be absent: QML gives null (or nothing) for "none", which differs
// from the empty text.
inline std::optional<QString> optionalInput(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    return value.toString();
}

inline QVariant inputVariant(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace lanmere
