#pragma once

#include <QColor>
#include <QList>
#include <QVariant>

namespace lanmere::testing {

// Colours as their ARGB values, which QCOMPARE prints readably; from a list or from a
// property holding one.
inline QList<quint32> argbOf(const QList<QColor> &colours)
{
    QList<quint32> out;
    for (const QColor &colour : colours)
        out.append(colour.rgba());
    return out;
}

inline QList<quint32> argbOf(const QVariant &colours)
{
    return argbOf(colours.value<QList<QColor>>());
}

} // namespace lanmere::testing
