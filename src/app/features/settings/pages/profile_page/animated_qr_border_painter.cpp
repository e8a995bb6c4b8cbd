/*
 * Draws a faint rounded square track and, over it, a blurred trail, a glow and a white dot. The
 * setters store a value and ask for a repaint; paint() draws the track and then the discs that
 * spots() works out from size, progress and colour alone. spots() scales progress by perimeter(),
 * and getPointOnRoundedRect() turns that distance into a point, so both must describe the same
 * outline.
 */
#include "features/settings/pages/profile_page/animated_qr_border_painter.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lanmere {

namespace {

constexpr qreal kInset = 8;
constexpr qreal kTrackWidth = 3;
constexpr qreal kTrackOpacity = 0.2;
constexpr qreal kTrailOpacity = 0.5;
constexpr qreal kDotRadius = 4;
constexpr qreal kGlowRadius = 8;
constexpr qreal kGlowSigma = 10;

// A disc of `radius` blurred by a normal distribution of `sigma`, as a radial gradient: the
// alpha across the disc's edge follows the Gaussian's integral.
void fillBlurred(QPainter &painter, const AnimatedQRBorderPainter::Spot &spot)
{
    if (spot.blurSigma <= 0) {
        painter.setBrush(spot.color);
        painter.drawEllipse(spot.centre, spot.radius, spot.radius);
        return;
    }
    // Three sigmas past the edge the coverage is down to about 0.001, so ending there leaves no
    // visible rim. For the glow this is 8 + 3 * 10 = 38, within kBleed's 40; check that again when
    // changing its radius or sigma.
    const qreal reach = spot.radius + 3 * spot.blurSigma;
    QRadialGradient gradient(spot.centre, reach);
    constexpr int kStops = 12;
    for (int i = 0; i <= kStops; ++i) {
        const qreal at = qreal(i) / kStops;
        const qreal distance = at * reach;
        // Half at the disc's edge, about 0.84 one sigma inside it and 0.16 one sigma outside.
        const qreal coverage = 0.5 * std::erfc((distance - spot.radius) / (spot.blurSigma * std::numbers::sqrt2));
        QColor shade = spot.color;
        shade.setAlphaF(float(spot.color.alphaF() * std::clamp(coverage, 0.0, 1.0)));
        gradient.setColorAt(at, shade);
    }
    painter.setBrush(gradient);
    painter.drawEllipse(spot.centre, reach, reach);
}

} // namespace

AnimatedQRBorderPainter::AnimatedQRBorderPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void AnimatedQRBorderPainter::setProgress(qreal progress)
{
    // qFuzzyCompare works relative to its operands and is of no use around 0; adding 1 to both
    // makes it fit for a progress that starts there.
    if (qFuzzyCompare(1 + m_progress, 1 + progress))
        return;
    m_progress = progress;
    Q_EMIT progressChanged();
    update();
}

void AnimatedQRBorderPainter::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

qreal AnimatedQRBorderPainter::perimeter(qreal side)
{
    // For a side of 200: 4 * 160 + 40 * pi, about 765.7.
    return 4 * (side - 2 * kCornerRadius) + 2 * kCornerRadius * std::numbers::pi;
}

QPointF AnimatedQRBorderPainter::getPointOnRoundedRect(QPointF centre, qreal distance, qreal perimeter, qreal side)
{
    constexpr qreal r = kCornerRadius;
    constexpr qreal pi = std::numbers::pi;
    qreal d = std::fmod(distance, perimeter);
    // fmod keeps the sign of its first operand, so -10 becomes the point 10 before the end of the
    // lap.
    if (d < 0)
        d += perimeter;
    const qreal edge = side - 2 * r;
    const qreal h = side / 2;
    const qreal arc = r * pi / 2;
    const qreal cx = centre.x();
    const qreal cy = centre.y();
    const auto onArc = [&](qreal ax, qreal ay, qreal theta) {
        return QPointF(ax + r * std::cos(theta), ay + r * std::sin(theta));
    };
    // Walks the outline piece by piece, subtracting each one passed, so `d` is the distance into
    // the current piece. With a side of 200 an edge is 160 and an arc about 31.4: distance 200
    // leaves 40, then 8.6, which lies on the right edge at (cx + 100, cy - 71.4).
    if (d < edge)
        return {cx - h + r + d, cy - h};
    d -= edge;
    // As y grows downwards, a growing angle turns clockwise: this corner runs from -pi/2 (up) to 0
    // (right), and each later one starts a quarter turn further.
    if (d < arc)
        return onArc(cx + h - r, cy - h + r, d / r - pi / 2);
    d -= arc;
    if (d < edge)
        return {cx + h, cy - h + r + d};
    d -= edge;
    if (d < arc)
        return onArc(cx + h - r, cy + h - r, d / r);
    d -= arc;
    if (d < edge)
        return {cx + h - r - d, cy + h};
    d -= edge;
    if (d < arc)
        return onArc(cx - h + r, cy + h - r, d / r + pi / 2);
    d -= arc;
    if (d < edge)
        return {cx - h, cy + h - r - d};
    d -= edge;
    // Only the top left arc is left; it ends where the walk began.
    return onArc(cx - h + r, cy - h + r, d / r + pi);
}

QList<AnimatedQRBorderPainter::Spot> AnimatedQRBorderPainter::spots(QSizeF size, qreal progress, const QColor &color)
{
    const QPointF centre(size.width() / 2, size.height() / 2);
    const qreal side = size.width() - kInset;
    const qreal lap = perimeter(side);
    // At progress 1 the distance is a whole lap, which wraps to 0, so the end of a lap meets the
    // start of the next without a jump.
    const QPointF head = getPointOnRoundedRect(centre, progress * lap, lap, side);
    QList<Spot> spots;
    for (int i = 0; i < kTrailDots; ++i) {
        // Clamped, not wrapped: early in a lap the trail waits at the start instead of
        // reaching back over its end.
        const qreal t = std::clamp(progress - kTrailLag * i, 0.0, 1.0);
        QColor shade = color;
        // Alpha falls from 128 for the first dot to 16 for the eighth.
        shade.setAlpha(int(std::lround((1 - qreal(i) / kTrailDots) * kTrailOpacity * 255)));
        // Along the trail the radius shrinks from 4 to 1.9 while the blur grows from 4 to 11, so
        // the tail dissolves.
        spots.append({getPointOnRoundedRect(centre, t * lap, lap, side), kDotRadius - 0.3 * i, shade, qreal(i + 4)});
    }
    QColor glow = color;
    glow.setAlpha(255);
    spots.append({head, kGlowRadius, glow, kGlowSigma});
    // Last, so that the sharp dot lies on top of its glow.
    spots.append({head, kDotRadius, Qt::white, 0});
    return spots;
}

void AnimatedQRBorderPainter::paint(QPainter *painter)
{
    const QSizeF canvas(width() - 2 * kBleed, height() - 2 * kBleed);
    const qreal side = canvas.width() - kInset;
    // At 40 or less the straight edges would vanish or turn negative. The item therefore has to be
    // wider than 128 (80 of bleed, 8 of inset, 40 of corners) to show anything.
    if (side <= 2 * kCornerRadius)
        return;
    painter->translate(kBleed, kBleed);
    painter->setRenderHint(QPainter::Antialiasing);
    QColor track = m_color;
    track.setAlphaF(float(kTrackOpacity));
    painter->setPen(QPen(track, kTrackWidth));
    painter->setBrush(Qt::NoBrush);
    const QRectF square(canvas.width() / 2 - side / 2, canvas.height() / 2 - side / 2, side, side);
    painter->drawRoundedRect(square, kCornerRadius, kCornerRadius);
    // Without this each disc would be outlined with the track's pen.
    painter->setPen(Qt::NoPen);
    for (const Spot &spot : spots(canvas, m_progress, m_color))
        fillBlurred(*painter, spot);
}

} // namespace lanmere
