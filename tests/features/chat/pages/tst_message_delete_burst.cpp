/*
 * Checks the particle burst in two stages: makeBurstParticles draws random starting values, and
 * shardAt then computes a particle's pose from those values and a progress between 0 and 1. The
 * generators have fixed seeds, so each run sees the same particles, and the checks test ranges
 * rather than single values.
 */
#include <QRandomGenerator>
#include <QtTest>

#include "features/chat/pages/chat_detail_page/message_delete_burst.h"

using namespace lanmere;

class TestMessageDeleteBurst : public QObject
{
    Q_OBJECT

private slots:
    void particlesStartAroundTheCentre();
    void shardsFadeAndShrinkOverTheBurst();
    void shardsFallUnderTheirPull();
};

void TestMessageDeleteBurst::particlesStartAroundTheCentre()
{
    QRandomGenerator random(7);
    const QPointF centre(400, 300);
    const QList<BurstParticle> particles = makeBurstParticles(centre, random);
    QCOMPARE(particles.size(), kBurstParticleCount);
    const QList<QRgb> colours{0xFFBDBDBD, 0xFF9E9E9E, 0xFF757575, 0xFF90A4AE};
    QSet<QRgb> seen;
    for (const BurstParticle &p : particles) {
        QVERIFY(std::abs(p.x - centre.x()) <= 40);
        QVERIFY(std::abs(p.y - centre.y()) <= 20);
        QVERIFY(p.size >= 4 && p.size < 12);
        // The speed before the upward push lies between 150 and 350.
        const double speed = std::hypot(p.vx, p.vy + 100);
        // The small tolerance covers rounding from subtracting the push and adding it again.
        QVERIFY2(speed >= 150 - 1e-9 && speed < 350, qPrintable(QString::number(speed)));
        QVERIFY(std::abs(p.rotationSpeed) <= 5);
        QVERIFY(colours.contains(p.color.rgba()));
        seen.insert(p.color.rgba());
    }
    QVERIFY(seen.size() > 1);
}

void TestMessageDeleteBurst::shardsFadeAndShrinkOverTheBurst()
{
    QRandomGenerator random(11);
    for (const BurstParticle &p : makeBurstParticles(QPointF(200, 100), random)) {
        const ShardPose start = shardAt(p, 0);
        QCOMPARE(start.opacity, 1.0);
        QCOMPARE(start.position, QPointF(p.x, p.y));
        QCOMPARE(start.size, p.size);
        QCOMPARE(start.angle, p.rotation);

        const ShardPose end = shardAt(p, 1);
        QCOMPARE(end.opacity, 0.0);
        QCOMPARE(end.size, p.size / 2);
        // At full progress the rotation speed has been added exactly once, so it is an angle per
        // burst, not per second.
        QCOMPARE(end.angle, p.rotation + p.rotationSpeed);
    }
    // The outline spans the shard's extent around its point.
    const QRectF bounds = shardOutline(12).boundingRect();
    // The outline is centred on the origin, so a size of 12 reaches 6 to each side.
    QCOMPARE(bounds, QRectF(QPointF(-6, -6), QPointF(6, 6)));
}

void TestMessageDeleteBurst::shardsFallUnderTheirPull()
{
    BurstParticle still;
    still.x = 10;
    still.y = 20;
    still.size = 8;
    // Half way: 0.3 s flown, 400 × 0.09 = 36 px down.
    QCOMPARE(shardAt(still, 0.5).position, QPointF(10, 56));
    BurstParticle rising = still;
    rising.vx = 100;
    rising.vy = -200;
    const ShardPose end = shardAt(rising, 1);
    // The whole burst lasts 0.6 s: sideways 100 × 0.6 = 60, upwards 200 × 0.6 = 120, and the pull
    // adds 400 × 0.36 = 144 downwards.
    QCOMPARE(end.position.x(), 10 + 60.0);
    QCOMPARE(end.position.y(), 20 - 120 + 144.0);
    QCOMPARE(shardAt(rising, 0.25).opacity, 0.75);
}

QTEST_GUILESS_MAIN(TestMessageDeleteBurst)
#include "tst_message_delete_burst.moc"
