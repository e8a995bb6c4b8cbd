/*
 * Scatters shards around a point and paints them as they fly, fall and fade. makeBurstParticles
 * draws all the randomness up front, and shardAt derives a shard's pose from its start values and
 * the progress alone, so painting the same progress twice gives the same picture. No clock runs
 * here: whoever sets the progress drives the animation, and each setter asks for a repaint.
 */
#include "features/chat/pages/chat_detail_page/message_delete_burst.h"

#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lanmere {

namespace {

constexpr QRgb kShardColours[] = {0xFFBDBDBD, 0xFF9E9E9E, 0xFF757575, 0xFF90A4AE};

} // namespace

QList<BurstParticle> makeBurstParticles(QPointF center, QRandomGenerator &random)
{
    constexpr double kTwoPi = 2 * std::numbers::pi;
    QList<BurstParticle> particles;
    particles.reserve(kBurstParticleCount);
    for (int i = 0; i < kBurstParticleCount; ++i) {
        // The order of the draws decides which number each field gets, so moving one changes the
        // burst a seeded generator gives.
        const double angle = random.generateDouble() * kTwoPi;
        const double speed = 150 + 200 * random.generateDouble();
        BurstParticle particle;
        particle.size = 4 + 8 * random.generateDouble();
        // Shards start in a box of 80 by 40 px around the centre, up to 40 px to either side and
        // 20 px above or below.
        particle.x = center.x() + 80 * (random.generateDouble() - 0.5);
        particle.y = center.y() + 40 * (random.generateDouble() - 0.5);
        particle.vx = speed * std::cos(angle);
        // The extra -100 lifts the whole burst, as y grows downwards. At speed 250 and angle 0, vx
        // is 250 and vy is -100.
        particle.vy = speed * std::sin(angle) - 100;
        particle.color = QColor::fromRgba(kShardColours[random.bounded(4)]);
        particle.rotation = random.generateDouble() * kTwoPi;
        particle.rotationSpeed = 10 * (random.generateDouble() - 0.5);
        particles.append(particle);
    }
    return particles;
}

ShardPose shardAt(const BurstParticle &particle, double t)
{
    // At t = 0.5, 0.3 s have passed: the pull adds 400 * 0.09 = 36 px, the opacity is 0.5 and the
    // size is 0.75 of the start.
    const double elapsed = 0.6 * t;
    ShardPose pose;
    pose.opacity = std::clamp(1 - t, 0.0, 1.0);
    pose.position = QPointF(particle.x + particle.vx * elapsed,
                            particle.y + particle.vy * elapsed + 400 * elapsed * elapsed);
    // Uses t and not elapsed, because rotationSpeed is per unit of progress.
    pose.angle = particle.rotation + particle.rotationSpeed * t;
    pose.size = particle.size * (1 - 0.5 * t);
    return pose;
}

QPolygonF shardOutline(double k)
{
    // An uneven four-sided shape: k = 12 gives the corners (-6, -4), (6, -6), (4, 6) and (-4, 4).
    return QPolygonF({QPointF(-k / 2, -k / 3), QPointF(k / 2, -k / 2), QPointF(k / 3, k / 2), QPointF(-k / 3, k / 3)});
}

MessageDeleteBurst::MessageDeleteBurst(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void MessageDeleteBurst::setCenter(QPointF center)
{
    // A later centre is stored and announced, but the shards stay where they were made.
    if (m_particles.isEmpty()) {
        QRandomGenerator random = QRandomGenerator::securelySeeded();
        m_particles = makeBurstParticles(center, random);
    }
    m_center = center;
    Q_EMIT centerChanged();
    update();
}

void MessageDeleteBurst::setProgress(qreal progress)
{
    if (progress == m_progress)
        return;
    m_progress = progress;
    Q_EMIT progressChanged();
    update();
}

void MessageDeleteBurst::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    for (const BurstParticle &particle : std::as_const(m_particles)) {
        const ShardPose pose = shardAt(particle, m_progress);
        QColor fill = particle.color;
        fill.setAlphaF(float(pose.opacity));
        // Saving and restoring keeps one shard's move and turn from adding to the next one's.
        painter->save();
        painter->translate(pose.position);
        // QPainter turns in degrees, while the pose is in radians.
        painter->rotate(pose.angle * 180 / std::numbers::pi);
        painter->setBrush(fill);
        painter->drawPolygon(shardOutline(pose.size));
        painter->restore();
    }
}

} // namespace lanmere
