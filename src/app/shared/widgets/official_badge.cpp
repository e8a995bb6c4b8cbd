/*
 * Fills a star with a rotating gradient and lays pulsing white dots over it. The stored cycle
 * position is the sole animation state: setT replaces it and schedules a repaint, and paint
 * derives from it both the gradient's angle and, through sparkles, the dots. All geometry comes
 * from the width, so the drawing fits a square item.
 */
#include "official_badge.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace lanmere {

OfficialBadgePainter::OfficialBadgePainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void OfficialBadgePainter::setT(qreal t)
{
    // qFuzzyCompare is relative and does not work against 0, where the cycle starts, so both sides
    // are shifted by 1.
    if (qFuzzyCompare(1 + t, 1 + m_t))
        return;
    m_t = t;
    emit tChanged();
    update();
}

QList<OfficialBadgePainter::Sparkle> OfficialBadgePainter::sparkles(qreal size, qreal t)
{
    constexpr qreal pi = std::numbers::pi;
    const qreal r = size / 2;
    QList<Sparkle> dots;
    for (int i = 0; i < 3; ++i) {
        Sparkle dot;
        // The sine term stays within 0..1 and pulses twice per cycle, with i as a phase offset.
        // For size 24 at t = 0 the first radius is 0.12 * 12 * 0.5 = 0.72, large enough to be
        // drawn.
        dot.radius = 0.12 * r * (0.5 + 0.5 * std::sin(i + 4 * pi * t));
        dot.drawn = dot.radius > 0.5;
        // Two whole turns per cycle, so t = 1 lands where t = 0 began and the loop does not jump.
        const qreal angle = 2 * pi * (i / 3.0 + 2 * t);
        dot.centre = QPointF(r + 0.7 * r * std::cos(angle), r + 0.7 * r * std::sin(angle));
        dots.append(dot);
    }
    return dots;
}

void OfficialBadgePainter::paint(QPainter *painter)
{
    constexpr qreal pi = std::numbers::pi;
    const qreal r = width() / 2;
    const QPointF c(r, r);
    QPainterPath star;
    for (int i = 0; i < 12; ++i) {
        const qreal angle = (i * 30 - 90) * pi / 180;
        const qreal distance = i % 2 == 0 ? r : 0.75 * r;
        const QPointF vertex = c + QPointF(distance * std::cos(angle), distance * std::sin(angle));
        if (i == 0)
            star.moveTo(vertex);
        else
            star.lineTo(vertex);
    }
    star.closeSubpath();

    // Qt's conical gradient runs counter-clockwise from its angle; the sweep turns clockwise
    // on screen, so the angle is negated.
    QConicalGradient sweep(c, -360 * m_t);
    const QList<QColor> stops{QColor::fromRgba(0xFF3390EC), QColor::fromRgba(0xFF50A8EB), QColor::fromRgba(0xFF69BFF8),
                              QColor::fromRgba(0xFF50A8EB), QColor::fromRgba(0xFF3390EC)};
    // Five stops fall at 0, 0.25, 0.5, 0.75 and 1; the first and last colours match, which hides
    // the seam.
    for (qsizetype i = 0; i < stops.size(); ++i)
        sweep.setColorAt(qreal(i) / (stops.size() - 1), stops.at(i));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(star, sweep);

    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(255, 255, 255, 204));
    for (const Sparkle &dot : sparkles(width(), m_t)) {
        if (dot.drawn)
            painter->drawEllipse(dot.centre, dot.radius, dot.radius);
    }
}

} // namespace lanmere
