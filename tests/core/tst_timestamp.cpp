#include <QDateTime>
#include <QtTest>

#include "core/utils/timestamp.h"
#include "support/manual_scheduler.h"
#include "support/zone_scope.h"

using namespace std::chrono_literals;
using lanmere::CivilTime;
using lanmere::Timestamp;
using lanmere::testing::ZoneScope;

namespace {

QString qs(const std::string &text)
{
    return QString::fromStdString(text);
}

// Gives a failed parse a visible text, so accepted and rejected input go through the same string
// comparison.
QString utcOf(std::string_view text)
{
    const std::optional<Timestamp> parsed = Timestamp::parseIso8601(text);
    return parsed ? qs(parsed->toIso8601Utc()) : QStringLiteral("<none>");
}

// 2024-03-01T10:00:00Z
constexpr std::int64_t kMarch1 = 1709287200000;

} // namespace

class TestTimestamp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() for each data row as well as for plain tests, so every row starts from
    // the same zone.
    void init() { m_zone = std::make_unique<ZoneScope>("Asia/Shanghai"); }
    void cleanup() { m_zone.reset(); }

    void acceptedForms_data();
    void acceptedForms();
    void rejectedForms_data();
    void rejectedForms();
    void lenientReading_data();
    void lenientReading();
    void writtenForm_data();
    void writtenForm();
    void writeThenReadKeepsMicroseconds_data();
    void writeThenReadKeepsMicroseconds();
    void daylightSavingZone();
    void epochAndSchedulerConversions();
    void arithmeticAndOrder();
    void localFieldsAndUiEdge();

private:
    std::unique_ptr<ZoneScope> m_zone;
};

void TestTimestamp::acceptedForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("utc");

    // Shanghai is eight hours ahead of UTC, so 18:00 without a zone and 10:00Z are the same
    // instant and many rows can share this expected value.
    const QString tenUtc = "2024-03-01T10:00:00.000Z";
    QTest::newRow("Z") << "2024-03-01T10:00:00Z" << tenUtc;
    QTest::newRow("lower z") << "2024-03-01T10:00:00z" << tenUtc;
    QTest::newRow("space before zone") << "2024-03-01T10:00:00 Z" << tenUtc;
    QTest::newRow("local, space") << "2024-03-01 18:00:00" << tenUtc;
    QTest::newRow("local, compact") << "20240301T180000" << tenUtc;
    QTest::newRow("local, hours only") << "2024-03-01T18" << tenUtc;
    QTest::newRow("local, hhmm") << "2024-03-01T1800" << tenUtc;
    QTest::newRow("mixed dashes") << "2024-0301T18:00" << tenUtc;
    // Midnight in Shanghai is 16:00 UTC on the day before, which in the leap year 2024 is 29
    // February.
    QTest::newRow("date only is local midnight") << "2024-03-01" << "2024-02-29T16:00:00.000Z";
    QTest::newRow("compact date") << "20240301" << "2024-02-29T16:00:00.000Z";
    QTest::newRow("+hh:mm") << "2024-03-01T18:00:00+08:00" << tenUtc;
    QTest::newRow("+hhmm") << "2024-03-01T18:00:00+0800" << tenUtc;
    QTest::newRow("+hh") << "2024-03-01T18:00:00+08" << tenUtc;
    // A negative offset is added to reach UTC: 04:30 + 05:30 = 10:00.
    QTest::newRow("-hh:mm") << "2024-03-01T04:30:00-05:30" << tenUtc;
    QTest::newRow("zone after minutes") << "2024-03-01T10:00Z" << tenUtc;
    QTest::newRow("comma fraction") << "2024-03-01T10:00:00,5Z" << "2024-03-01T10:00:00.500Z";
    QTest::newRow("microseconds") << "2024-03-01T10:00:00.123456Z" << "2024-03-01T10:00:00.123456Z";
    QTest::newRow("one digit") << "2024-03-01T10:00:00.1Z" << "2024-03-01T10:00:00.100Z";
    QTest::newRow("seventh digit dropped") << "2024-03-01T10:00:00.1234567Z" << "2024-03-01T10:00:00.123456Z";
    // Rounding would carry into the next second and give 10:00:01; cutting after the sixth digit
    // never changes the second.
    QTest::newRow("truncated, not rounded") << "2024-03-01T10:00:00.9999999Z" << "2024-03-01T10:00:00.999999Z";
    QTest::newRow("signed year") << "+2024-03-01T10:00:00Z" << tenUtc;
    QTest::newRow("six-digit year") << "002024-03-01T10:00:00Z" << tenUtc;
    QTest::newRow("year before zero") << "-0001-01-01T00:00:00Z" << "-0001-01-01T00:00:00.000Z";
    QTest::newRow("leap day") << "2024-02-29T00:00:00Z" << "2024-02-29T00:00:00.000Z";
    // The upper edge of the accepted range: the rejected table holds the same date one millisecond
    // later.
    QTest::newRow("far future") << "+275760-09-13T00:00:00Z" << "+275760-09-13T00:00:00.000Z";
    // The year may take up to six digits, so the last four of these ten are month and day. Local
    // midnight on 1 January 202403 is then 16:00 UTC on 31 December 202402.
    QTest::newRow("long compact digits") << "2024030101" << "+202402-12-31T16:00:00.000Z"; // year 202403
}

void TestTimestamp::acceptedForms()
{
    QFETCH(QString, text);
    QFETCH(QString, utc);
    QCOMPARE(utcOf(text.toStdString()), utc);
}

void TestTimestamp::rejectedForms_data()
{
    QTest::addColumn<QString>("text");

    // Each string serves as both row name and input. The list pins down rules that are easy to
    // loosen by accident: no surrounding space, no hour 24 or second 60, no fraction directly
    // after minutes, no zone on a date alone, and nothing after the zone.
    for (const char *text : {
             "", " 2024-03-01T10:00:00Z", "2024-03-01T10:00:00Z ", "not a time", "2024/03/01",
             "2024-3-1", "24-03-01", "1234567-01-01", "2024-13-01", "2024-00-10", "2023-02-29",
             "2024-04-31", "2024-03-01T24:00:00", "2024-03-01T10:60", "2024-03-01T10:00:60",
             "2024-03-01T", "2024-03-01T1", "2024-03-01T10:", "2024-03-01T10:0", "2024-03-01t10:00:00",
             "2024-03-01T10:00.5", "2024-03-01T10:00:00.", "2024-03-01T10:00:00.Z",
             "2024-03-01T10:00:00+8", "2024-03-01T10:00:00+08:", "2024-03-01T10:00:00+24:00",
             "2024-03-01T10:00:00+08:60", "2024-03-01Z", "2024-03-01T10:00:00Zjunk",
             "2024-03-01T10:00:00 ", "2024-03-01T10:00:00+08:00:00", "+275760-09-13T00:00:00.001Z",
             "-999999-01-01T00:00:00Z", "2024-03-01T10:00:00ZZ", "２０２４-03-01"}) {
        // The last entry writes its year in full-width digits. Decoding as UTF-8 keeps them
        // intact, and the parser must not take them for ASCII digits.
        QTest::newRow(text) << QString::fromUtf8(text);
    }
}

void TestTimestamp::rejectedForms()
{
    QFETCH(QString, text);
    QCOMPARE(utcOf(text.toStdString()), QStringLiteral("<none>"));
}

void TestTimestamp::lenientReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("utc");

    QTest::newRow("padded") << "  2024-03-01T10:00:00Z\n" << "2024-03-01T10:00:00.000Z";
    QTest::newRow("empty") << "" << "<none>";
    QTest::newRow("white space") << " \t " << "<none>";
    QTest::newRow("malformed") << "2024-02-30" << "<none>";
    // The lenient reader treats years before 2 as no time at all, and judges the year in local
    // time. This instant is still in year 1 in Shanghai, so it gives nothing.
    QTest::newRow("zero time") << "0001-01-01T00:00:00Z" << "<none>";
    QTest::newRow("local year 1") << "0001-12-31T23:00:00" << "<none>";
    QTest::newRow("year 0") << "0000-06-01T00:00:00Z" << "<none>";
    // Over eight hours ahead, Shanghai is already in 1 January of year 2 at this instant, so it is
    // kept although its UTC year is 1.
    QTest::newRow("UTC year 1, local year 2") << "0001-12-31T23:00:00Z" << "0001-12-31T23:00:00.000Z";
    QTest::newRow("year 2") << "0002-01-01T00:00:00Z" << "0002-01-01T00:00:00.000Z";
    // A negative epoch value is still a real time; only the early years are dropped.
    QTest::newRow("before the epoch") << "1969-12-31T23:59:59Z" << "1969-12-31T23:59:59.000Z";
}

void TestTimestamp::lenientReading()
{
    QFETCH(QString, text);
    QFETCH(QString, utc);
    const std::optional<Timestamp> parsed = Timestamp::parseLenient(text.toStdString());
    QCOMPARE(parsed ? qs(parsed->toIso8601Utc()) : QStringLiteral("<none>"), utc);
}

void TestTimestamp::writtenForm_data()
{
    QTest::addColumn<qint64>("us");
    QTest::addColumn<QString>("local");

    const qint64 march1 = kMarch1 * 1000;
    QTest::newRow("whole second") << march1 << "2024-03-01T18:00:00.000";
    // The fraction has three digits when the microseconds are a whole number of milliseconds, and
    // six otherwise: 123000 gives .123, 123456 gives .123456 and 1 gives .000001.
    QTest::newRow("milliseconds") << march1 + 123000 << "2024-03-01T18:00:00.123";
    QTest::newRow("microseconds") << march1 + 123456 << "2024-03-01T18:00:00.123456";
    QTest::newRow("one microsecond") << march1 + 1 << "2024-03-01T18:00:00.000001";
    QTest::newRow("epoch") << qint64(0) << "1970-01-01T08:00:00.000";
    // One microsecond before the epoch has to borrow from the second: the fraction is .999999 of
    // 07:59:59, never a negative part of 08:00:00.
    QTest::newRow("before the epoch") << qint64(-1) << "1970-01-01T07:59:59.999999";
    // Years above 9999 are written with a sign and six digits, a form the parser also accepts.
    QTest::newRow("five-digit year") << qint64(253402300800) * 1000000 << "+010000-01-01T08:00:00.000";
    // For dates before standard time the zone data gives Shanghai its local mean time, 8:05:43
    // ahead of UTC, so offsets cannot be assumed to be whole minutes.
    QTest::newRow("year before zero") << qint64(-62198755200) * 1000000 << "-0001-01-01T08:05:43.000";
}

void TestTimestamp::writtenForm()
{
    QFETCH(qint64, us);
    QFETCH(QString, local);
    const Timestamp time = Timestamp::fromUsSinceEpoch(us);
    QCOMPARE(qs(time.toIso8601()), local);
    // The written text carries no zone, so reading it back gives the same instant only while the
    // zone stays the same.
    QCOMPARE(Timestamp::parseIso8601(time.toIso8601()), time);
}

void TestTimestamp::writeThenReadKeepsMicroseconds_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<qint64>("us");

    // The zones cover no offset, a fixed one, daylight saving, and St. John's with its half-hour
    // offset.
    for (const char *zone : {"Asia/Shanghai", "Europe/Berlin", "America/St_Johns", "UTC"}) {
        // The instants include a summer date, one microsecond before 1900 and the start of 2100.
        // None may fall in the hour an autumn change repeats: local text there is read as the
        // first occurrence, so the second would not survive the round trip.
        for (qint64 us : {qint64(0), qint64(-1), qint64(kMarch1 * 1000 + 654321), qint64(1719835200123457),
                          qint64(-2208988800000001), qint64(4102444800999999)})
            QTest::addRow("%s %lld", zone, us) << QByteArray(zone) << us;
    }
}

void TestTimestamp::writeThenReadKeepsMicroseconds()
{
    QFETCH(QByteArray, zone);
    QFETCH(qint64, us);
    // Overrides the zone from init() for this row only.
    ZoneScope scope(zone);
    const Timestamp time = Timestamp::fromUsSinceEpoch(us);
    QCOMPARE(Timestamp::parseIso8601(time.toIso8601()), time);
    QCOMPARE(Timestamp::parseIso8601(time.toIso8601Utc()), time);
}

void TestTimestamp::daylightSavingZone()
{
    ZoneScope berlin("Europe/Berlin");
    // Berlin is two hours ahead in July and one in January, so the offset must come from the date
    // being read, not from today. Text with its own Z ignores the local zone.
    QCOMPARE(utcOf("2024-07-01T12:00:00"), QStringLiteral("2024-07-01T10:00:00.000Z"));
    QCOMPARE(utcOf("2024-01-15T12:00:00"), QStringLiteral("2024-01-15T11:00:00.000Z"));
    QCOMPARE(utcOf("2024-07-01T12:00:00Z"), QStringLiteral("2024-07-01T12:00:00.000Z"));
    // Skipped by the spring change: moved forward by the hour that does not exist.
    QCOMPARE(utcOf("2024-03-31T02:30:00"), QStringLiteral("2024-03-31T01:30:00.000Z"));
    // The missing 02:30 is read with the winter offset, giving 01:30Z; shown with the summer
    // offset now in force, that is 03:30.
    QCOMPARE(Timestamp::parseIso8601("2024-03-31T02:30:00")->toIso8601(), std::string("2024-03-31T03:30:00.000"));
    // Shown twice in autumn: the first of the two.
    QCOMPARE(utcOf("2024-10-27T02:30:00"), QStringLiteral("2024-10-27T00:30:00.000Z"));
    // 03:30 occurs once that day, after the change, so the winter offset applies: 02:30Z.
    QCOMPARE(utcOf("2024-10-27T03:30:00"), QStringLiteral("2024-10-27T02:30:00.000Z"));

    const Timestamp summer = *Timestamp::parseIso8601("2024-07-01T10:00:00Z");
    const Timestamp winter = *Timestamp::parseIso8601("2024-01-15T10:00:00Z");
    QCOMPARE(summer.localUtcOffsetSeconds(), 7200);
    QCOMPARE(winter.localUtcOffsetSeconds(), 3600);
    QCOMPARE(summer.toIso8601(), std::string("2024-07-01T12:00:00.000"));
    QCOMPARE(winter.toIso8601(), std::string("2024-01-15T11:00:00.000"));

    // The zone change takes effect for times read afterwards.
    ZoneScope shanghai("Asia/Shanghai");
    // A Timestamp holds an instant and no zone. The same value that read 12:00 in Berlin reads
    // 18:00 here, since 10:00Z + 8 hours = 18:00.
    QCOMPARE(summer.toIso8601(), std::string("2024-07-01T18:00:00.000"));
    QCOMPARE(utcOf("2024-07-01T12:00:00"), QStringLiteral("2024-07-01T04:00:00.000Z"));
}

void TestTimestamp::epochAndSchedulerConversions()
{
    QCOMPARE(Timestamp::fromMsSinceEpoch(kMarch1).toMsSinceEpoch(), kMarch1);
    QCOMPARE(Timestamp::fromMsSinceEpoch(kMarch1).toUsSinceEpoch(), kMarch1 * 1000);
    // Milliseconds are rounded down, not towards zero: 1999 us gives 1, and -1 us gives -1 where
    // plain integer division would give 0.
    QCOMPARE(Timestamp::fromUsSinceEpoch(1999).toMsSinceEpoch(), 1);
    QCOMPARE(Timestamp::fromUsSinceEpoch(-1).toMsSinceEpoch(), -1); // towards the past
    QCOMPARE(Timestamp().toUsSinceEpoch(), 0);

    lanmere::testing::ManualScheduler clock;
    // Timestamp::now() is not handed this clock, yet must follow it. The extra 7 us would be lost
    // if the path went through milliseconds.
    clock.setNow(lanmere::Scheduler::TimePoint(std::chrono::microseconds(kMarch1 * 1000 + 7)));
    QCOMPARE(Timestamp::now().toUsSinceEpoch(), kMarch1 * 1000 + 7);
    QCOMPARE(Timestamp::fromSchedulerTime(clock.now()), Timestamp::now());
    QCOMPARE(Timestamp::now().toSchedulerTime(), clock.now());
    clock.advance(1500ms);
    // The sum is kMarch1 + 1500 ms + 7 us; the 7 us disappear in whole milliseconds.
    QCOMPARE(Timestamp::now().toMsSinceEpoch(), kMarch1 + 1500);
}

void TestTimestamp::arithmeticAndOrder()
{
    const Timestamp start = Timestamp::fromMsSinceEpoch(kMarch1);
    const Timestamp later = start + 90min;
    QCOMPARE(later - start, std::chrono::microseconds(90min));
    QCOMPARE(later - 90min, start);
    QVERIFY(start < later && later > start && start != later && start <= start);

    Timestamp moving = start;
    moving += 1us;
    QCOMPARE(moving.toUsSinceEpoch(), start.toUsSinceEpoch() + 1);
    // Going back 24 hours from 18:00 on 1 March lands on 29 February, and the microsecond added
    // above must survive the step.
    moving -= std::chrono::hours(24);
    QCOMPARE(moving.toIso8601(), std::string("2024-02-29T18:00:00.000001"));
}

void TestTimestamp::localFieldsAndUiEdge()
{
    const Timestamp time = Timestamp::fromUsSinceEpoch(kMarch1 * 1000 + 250001);
    QCOMPARE(time.toLocal(), (CivilTime{2024, 3, 1, 18, 0, 0, 250001}));
    QCOMPARE(time.toUtcCivil(), (CivilTime{2024, 3, 1, 10, 0, 0, 250001}));
    QCOMPARE(time.localUtcOffsetSeconds(), 8 * 3600);
    QCOMPARE(Timestamp::fromLocal(CivilTime{2024, 3, 1, 18, 0, 0, 250001}), time);
    // Fields out of range give no value. They are not carried over, which would turn 30 February
    // into 1 March and 1000000 us into the next second.
    QCOMPARE(Timestamp::fromLocal(CivilTime{2024, 2, 30, 0, 0, 0, 0}), std::nullopt);
    QCOMPARE(Timestamp::fromLocal(CivilTime{2024, 3, 1, 0, 0, 0, 1000000}), std::nullopt);

    const QDateTime shown = time.toQDateTime();
    // QDateTime counts milliseconds, so 250001 us becomes 250 ms. A value taken through it and
    // back would lose the last microsecond.
    QCOMPARE(shown.toMSecsSinceEpoch(), kMarch1 + 250);
    QCOMPARE(shown.time(), QTime(18, 0, 0, 250));
    QCOMPARE(shown.date(), QDate(2024, 3, 1));
}

QTEST_GUILESS_MAIN(TestTimestamp)
#include "tst_timestamp.moc"
