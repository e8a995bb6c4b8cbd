#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// The recording bar's level meter: five round-capped lines in `color` whose lengths follow
// `amplitude` (0 to 1). It repaints only when the level changes.
class WaveformPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double amplitude READ amplitude WRITE setAmplitude NOTIFY amplitudeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit WaveformPainter(QQuickItem *parent = nullptr);

    double amplitude() const { return m_amplitude; }
    void setAmplitude(double amplitude);
    const QColor &color() const { return m_color; }
    void setColor(const QColor &color);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void amplitudeChanged();
    void colorChanged();

private:
    double m_amplitude = 0;
    QColor m_color;
};

} // namespace lanmere
