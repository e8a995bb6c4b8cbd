#include <QtTest>

#include "shared/widgets/official_badge.h"

using namespace lanmere;

// The badge's sparkles: their size and place at a moment of the cycle.
class TestOfficialBadge : public QObject
{
    Q_OBJECT
private slots:
    void firstSparkleAtTheStart_data();
    void firstSparkleAtTheStart();
    void sparklesStandApartAndGoRound();
};

void TestOfficialBadge::firstSparkleAtTheStart_data()
{
    QTest::addColumn<qreal>("size");
    QTest::addColumn<qreal>("radius");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("16 px beside a name") << 16.0 << 0.48 << false;
    QTest::newRow("22 px in a header") << 22.0 << 0.66 << true;
}

void TestOfficialBadge::firstSparkleAtTheStart()
{
    QFETCH(qreal, size);
    QFETCH(qreal, radius);
    QFETCH(bool, drawn);
    const OfficialBadgePainter::Sparkle first = OfficialBadgePainter::sparkles(size, 0).first();
    QVERIFY(qAbs(first.radius - radius) < 1e-9);
    QCOMPARE(first.drawn, drawn);
    // At angle 0: 0.7 R right of the centre.
    QCOMPARE(first.centre, QPointF(size / 2 + 0.7 * size / 2, size / 2));
}

void TestOfficialBadge::sparklesStandApartAndGoRound()
{
    const QList<OfficialBadgePainter::Sparkle> start = OfficialBadgePainter::sparkles(22, 0);
    QCOMPARE(start.size(), 3);
    const QPointF c(11, 11);
    for (int i = 0; i < 3; ++i)
        QVERIFY(qAbs(QLineF(c, start.at(i).centre).length() - 0.7 * 11) < 1e-9);
    QVERIFY(qAbs(QLineF(c, start.at(0).centre).angleTo(QLineF(c, start.at(1).centre)) - 240) < 1e-6); // 120° clockwise
    // Twice round per cycle: at a half cycle the first sparkle is back where it started.
    QVERIFY(QLineF(OfficialBadgePainter::sparkles(22, 0.5).first().centre, start.first().centre).length() < 1e-9);

    OfficialBadgePainter badge;
    QSignalSpy changed(&badge, &OfficialBadgePainter::tChanged);
    badge.setT(0.25);
    badge.setT(0.25);
    QCOMPARE(changed.size(), 1);
}

QTEST_MAIN(TestOfficialBadge)
#include "tst_official_badge.moc"
