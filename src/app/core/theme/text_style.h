#pragma once

#include <QColor>
#include <QFont>
#include <QtQmlIntegration>

namespace lanmere {

// One text style: size and letter spacing in logical pixels, weight on the 100–900 scale,
// line height as a multiple of the size. QML reads it as a value (`Theme.bodyLarge.font`).
struct TextStyle
{
    Q_GADGET
    QML_VALUE_TYPE(textStyle)
    Q_PROPERTY(QFont font READ font)
    Q_PROPERTY(QColor color READ qColor)
    Q_PROPERTY(double size MEMBER size)
    Q_PROPERTY(int weight MEMBER weight)
    Q_PROPERTY(double letterSpacing MEMBER letterSpacing)
    Q_PROPERTY(double lineHeight MEMBER lineHeight)

public:
    double size = 14;
    int weight = 400;
    double letterSpacing = 0;
    double lineHeight = 1.0;
    quint32 color = 0xFF000000;

    // The family is left to the default with fontconfig fallback (CJK and emoji included).
    QFont font() const;
    QColor qColor() const { return QColor::fromRgba(color); }
    TextStyle withColor(quint32 newColor) const;

    friend bool operator==(const TextStyle &, const TextStyle &) = default;
};

} // namespace lanmere
