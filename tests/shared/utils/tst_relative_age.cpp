/*
 * Checks that relativeAge() gives the time between two timestamps in minutes, hours and days, each
 * the full span in that unit and not the remainder of a larger one.
 */
#include <QtTest>

#include <chrono>

#include "shared/utils/relative_age.h"

using namespace lanmere;
using namespace std::chrono;

class TestRelativeAge : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wholeUnitsEachOnItsOwn_data();
    void wholeUnitsEachOnItsOwn();
};

void TestRelativeAge::wholeUnitsEachOnItsOwn_data()
{
    QTest::addColumn<qint64>("secondsAgo");
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<qint64>("hours");
    QTest::addColumn<qint64>("days");
    QTest::newRow("now") << qint64(0) << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("59 s") << qint64(59) << qint64(0) << qint64(0) << qint64(0);
    // 90 minutes are also 1 hour, not 1 hour and 30 minutes.
    QTest::newRow("90 min") << qint64(90 * 60) << qint64(90) << qint64(1) << qint64(0);
    // 86399 / 60 is 1439.98 and 86399 / 3600 is 23.99, so rounding would give 1440 and 24.
    QTest::newRow("a day less a second") << qint64(86399) << qint64(1439) << qint64(23) << qint64(0);
    QTest::newRow("8 days") << qint64(8 * 86400) << qint64(8 * 1440) << qint64(8 * 24) << qint64(8);
    QTest::newRow("the future counts as none") << qint64(-86400) << qint64(0) << qint64(0) << qint64(0);
}

void TestRelativeAge::wholeUnitsEachOnItsOwn()
{
    QFETCH(qint64, secondsAgo);
    // The present is passed in, so results do not depend on the clock.
    const Timestamp now = Timestamp::fromMsSinceEpoch(1'700'000'000'000);
    // Units are truncated: half a second more changes none of them.
    const RelativeAge age = relativeAge(now - seconds(secondsAgo) - milliseconds(secondsAgo > 0 ? 500 : 0), now);
    QTEST(age.minutes, "minutes");
    QTEST(age.hours, "hours");
    QTEST(age.days, "days");
}

QTEST_GUILESS_MAIN(TestRelativeAge)
#include "tst_relative_age.moc"
