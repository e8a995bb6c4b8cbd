/*
 * Draws a level as vertical strokes: the setters store a changed value, signal it and schedule a
 * repaint, and the paint pass asks meterLines for fresh geometry from the item's current size.
 */
#include "features/chat/widgets/voice_record_overlay/waveform_painter.h"

#include <QPainter>

#include <algorithm>

#include "features/chat/widgets/voice_record_overlay/voice_record_overlay_rules.h"

namespace lanmere {

WaveformPainter::WaveformPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void WaveformPainter::setAmplitude(double amplitude)
{
    // Clamping before the comparison means 1.4 after 1.0 counts as no change, so it neither
    // signals nor repaints.
    amplitude = std::clamp(amplitude, 0.0, 1.0);
    if (amplitude == m_amplitude)
        return;
    m_amplitude = amplitude;
    Q_EMIT amplitudeChanged();
    update();
}

void WaveformPainter::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void WaveformPainter::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // The pen has the width meterLines spaces the lines by; the round caps reach half of it past
    // each end.
    painter->setPen(QPen(m_color, voice_overlay::kMeterLineWidth, Qt::SolidLine, Qt::RoundCap));
    for (const voice_overlay::MeterLine &line : voice_overlay::meterLines(width(), height(), m_amplitude))
        painter->drawLine(QPointF(line.x, line.top), QPointF(line.x, line.top + line.length));
}

} // namespace lanmere
