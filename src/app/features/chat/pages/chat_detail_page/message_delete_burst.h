#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class QRandomGenerator;

namespace lanmere {

// One shard of a delete burst: where it starts, its speed in px/s (negative vy moves up), its
// size, colour, start angle and its turn over the whole burst (radians per unit of progress).
struct BurstParticle
{
    double x = 0;
    double y = 0;
    double vx = 0;
    double vy = 0;
    double size = 0;
    QColor color;
    double rotation = 0;
    double rotationSpeed = 0;
};

// A shard at a moment of the burst.
struct ShardPose
{
    QPointF position;
    double angle = 0;  // radians
    double size = 0;   // k: the shard's extent
    double opacity = 0;
};

inline constexpr int kBurstParticleCount = 25;
inline constexpr int kBurstDurationMs = 600;

// The 25 shards of a burst around `center`, from `random`.
QList<BurstParticle> makeBurstParticles(QPointF center, QRandomGenerator &random);
// The shard at progress t (0 to 1): it flies for 0.6 t seconds under a pull of 800 px/s²,
// turns, shrinks to half and fades out.
ShardPose shardAt(const BurstParticle &particle, double t);
// The shard's outline of extent k around the origin.
QPolygonF shardOutline(double k);

// The burst of a local delete: a window-sized layer painting the shards at `progress`. The
// shards are made once, when the centre is first set, from an unseeded source.
class MessageDeleteBurst : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QPointF center READ center WRITE setCenter NOTIFY centerChanged)
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(int duration READ duration CONSTANT)
public:
    explicit MessageDeleteBurst(QQuickItem *parent = nullptr);

    QPointF center() const { return m_center; }
    void setCenter(QPointF center);
    qreal progress() const { return m_progress; }
    void setProgress(qreal progress);
    int duration() const { return kBurstDurationMs; }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void centerChanged();
    void progressChanged();

private:
    QPointF m_center;
    qreal m_progress = 0;
    QList<BurstParticle> m_particles;
};

} // namespace lanmere
