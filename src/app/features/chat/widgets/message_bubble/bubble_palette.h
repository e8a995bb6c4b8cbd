#pragma once

#include <QColor>
#include <QVariantMap>
#include <QtQmlIntegration>

namespace lanmere {

// The colours one bubble is drawn in: its fill, and the text and meta (time, status, edited
// mark) colours that stay readable on it.
struct BubblePalette
{
    Q_GADGET
    QML_VALUE_TYPE(bubblePalette)
    Q_PROPERTY(QColor bubble MEMBER bubble)
    Q_PROPERTY(QColor text MEMBER text)
    Q_PROPERTY(QColor meta MEMBER meta)
    Q_PROPERTY(bool light MEMBER light)
public:
    QColor bubble;
    QColor text;
    QColor meta;
    bool light = false; // luminance above 0.5: dark text

    // WCAG 2.0 relative luminance of an sRGB colour (alpha ignored), 0 to 1.
    static double relativeLuminance(const QColor &color);
    // A luminance of exactly 0.5 still counts as dark, so it gets white text.
    static bool isLight(double luminance) { return luminance > 0.5; }

    static BubblePalette of(const QColor &bubbleColor, bool isOutgoing);
    // The same for a luminance already known.
    static BubblePalette withLuminance(const QColor &bubbleColor, double luminance, bool isOutgoing);
    // The user's own colour for own messages, the other one for everybody else's.
    static BubblePalette forMessage(const QColor &outgoingColor, const QColor &incomingColor, bool isOutgoing);

    friend bool operator==(const BubblePalette &, const BubblePalette &) = default;
};

} // namespace lanmere
