/*
 * Checks how LocationMap writes coordinates and builds the addresses of a static map picture and a
 * web map page. Coordinates must have the same form in every locale, and unusable coordinates or
 * services must give an empty result instead of a broken address. Made-up service addresses pin
 * the exact request form, and the last test looks at the services the build was configured with.
 */
#include <QLocale>
#include <QtTest>

#include <cmath>
#include <limits>

#include "features/chat/utils/location_map.h"

using namespace lanmere;

class TestLocationMap : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void coordinatesHaveSixDecimalsInAnyLocale_data();
    void coordinatesHaveSixDecimalsInAnyLocale();
    void addressesFollowTheServicesRequestForms();
    void onlyHttpsServicesAreUsed_data();
    void onlyHttpsServicesAreUsed();
    void theDeployedServicesAreHttps();
};

void TestLocationMap::coordinatesHaveSixDecimalsInAnyLocale_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QString>("pair");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    QTest::newRow("Shanghai") << 31.2304 << 121.4737 << "31.230400,121.473700";
    QTest::newRow("west and south") << -33.868820 << -151.209296 << "-33.868820,-151.209296";
    QTest::newRow("whole degrees") << 0.0 << 180.0 << "0.000000,180.000000";
    // The seventh decimal decides: 1.23456789 goes up to 1.234568 and 2.98765432 goes down to
    // 2.987654.
    QTest::newRow("more decimals are rounded") << 1.23456789 << 2.98765432 << "1.234568,2.987654";
    // One bad number empties the whole pair, even when the other one is valid.
    QTest::newRow("not a number") << nan << 1.0 << "";
    QTest::newRow("infinite") << 1.0 << infinity << "";
}

void TestLocationMap::coordinatesHaveSixDecimalsInAnyLocale()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QString, pair);
    // A locale that writes a decimal comma changes nothing.
    const QLocale before;
    // This changes the default of the whole process, so it has to be undone before the next row or
    // test.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // A failing QCOMPARE returns from the function at once; the guard restores the locale on that
    // way out too.
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    QCOMPARE(LocationMap::coordinatePair(latitude, longitude), pair);
    // The separator may change only between the numbers. The plain pair holds a single comma, so
    // replacing it gives the expected text, and an empty pair stays empty.
    QCOMPARE(LocationMap::coordinatePair(latitude, longitude, QStringLiteral(", ")),
             QString(pair).replace(u',', QStringLiteral(", ")));
}

void TestLocationMap::addressesFollowTheServicesRequestForms()
{
    // The static map service comes first and the web map service second.
    const LocationMap map{QStringLiteral("https://maps.example/staticmap.php"), QStringLiteral("https://web.example/maps")};
    QCOMPARE(map.staticMapUrl(31.2304, 121.4737).toString(),
             QStringLiteral("https://maps.example/staticmap.php?center=31.230400,121.473700&zoom=15&size=800x360"
                            "&maptype=mapnik&markers=31.230400,121.473700,red-pushpin"));
    QCOMPARE(map.webMapUrl(-33.86882, -151.209296).toString(),
             QStringLiteral("https://web.example/maps?q=-33.868820,-151.209296"));
    // A bad latitude or a bad longitude leaves no address at all, not one with a gap in its query.
    QVERIFY(map.staticMapUrl(std::nan(""), 1).isEmpty());
    QVERIFY(map.webMapUrl(1, std::numeric_limits<double>::infinity()).isEmpty());
}

void TestLocationMap::onlyHttpsServicesAreUsed_data()
{
    QTest::addColumn<QString>("service");
    QTest::newRow("http") << "http://maps.example/staticmap.php";
    // The right scheme is not enough; the address must name a host as well.
    QTest::newRow("no host") << "https:///staticmap.php";
    QTest::newRow("javascript") << "javascript:alert(1)";
    QTest::newRow("a local file") << "file:///tmp/map.png";
    QTest::newRow("a bare host") << "maps.example";
    QTest::newRow("empty") << "";
}

void TestLocationMap::onlyHttpsServicesAreUsed()
{
    QFETCH(QString, service);
    // The same address fills both places, so one row checks both builders.
    const LocationMap map{service, service};
    QVERIFY(map.staticMapUrl(31.2304, 121.4737).isEmpty());
    QVERIFY(map.webMapUrl(31.2304, 121.4737).isEmpty());
}

void TestLocationMap::theDeployedServicesAreHttps()
{
    // What the build was configured with must be usable, or every map would stay blank.
    const LocationMap deployed = LocationMap::deployed();
    // An unusable service would give an empty URL with an empty scheme, so this comparison fails
    // for it as well.
    QCOMPARE(deployed.staticMapUrl(1, 2).scheme(), QStringLiteral("https"));
    QCOMPARE(deployed.webMapUrl(1, 2).scheme(), QStringLiteral("https"));
    // Just the end is compared, because the part before it depends on the build's configuration.
    QVERIFY(deployed.webMapUrl(1, 2).toString().endsWith(QStringLiteral("?q=1.000000,2.000000")));
}

QTEST_GUILESS_MAIN(TestLocationMap)
#include "tst_location_map.moc"
