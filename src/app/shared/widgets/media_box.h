#pragma once

#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lanmere {

// The box a message picture is drawn in and the size it is decoded at (`MediaBox` in QML).
class MediaBox : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal maxWidth READ maxWidth CONSTANT)
    Q_PROPERTY(qreal maxHeight READ maxHeight CONSTANT)
public:
    using QObject::QObject;

    static constexpr qreal kMaxWidth = 280;
    static constexpr qreal kMaxHeight = 400;
    static constexpr qreal kMinWidth = 100;
    static constexpr qreal kMinHeight = 80;

    static qreal maxWidth() { return kMaxWidth; }
    static qreal maxHeight() { return kMaxHeight; }

    // The box for a picture of the message's size: a large one shrinks into 280 × 400 keeping
    // its shape, a small one grows until 100 wide or 80 high without leaving 280 × 400.
    // Nothing without a positive width and height.
    static std::optional<QSizeF> sized(std::optional<qint64> width, std::optional<qint64> height);
    // A picture whose size the message did not give, once loaded: its shape, kept between
    // 100 × 80 and 280 × 400; 200 × 150 while nothing is known.
    Q_INVOKABLE static QSizeF unsized(qreal loadedWidth, qreal loadedHeight);
    // The pixels to decode along a side at most `maxSide` long: twice the side, within
    // 200…560; 280 when the side is unbounded or not above 0.
    Q_INVOKABLE static int decodeSide(qreal maxSide);
};

} // namespace lanmere
