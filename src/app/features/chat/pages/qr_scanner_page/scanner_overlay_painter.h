#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// The scanner's frame: the whole item in `overlayColor` but for a rounded square window
// centred 40 px above the middle, outlined in white.
class ScannerOverlayPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor overlayColor READ overlayColor WRITE setOverlayColor NOTIFY overlayColorChanged)
    Q_PROPERTY(QRectF frame READ frame NOTIFY frameChanged)
public:
    static constexpr qreal kFrameSide = 260;
    static constexpr qreal kFrameRadius = 24;
    static constexpr qreal kFrameLift = 40;
    static constexpr qreal kStroke = 3;

    explicit ScannerOverlayPainter(QQuickItem *parent = nullptr);

    QColor overlayColor() const { return m_overlayColor; }
    void setOverlayColor(const QColor &color);
    // The window in item coordinates.
    QRectF frame() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void overlayColorChanged();
    void frameChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QColor m_overlayColor = QColor(0, 0, 0, 153);
};

} // namespace lanmere
