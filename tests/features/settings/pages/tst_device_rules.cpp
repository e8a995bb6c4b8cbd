/*
 * Feeds literal JSON and hand-built sessions to the functions that read, deduplicate, order, pick
 * and label devices and login tickets, and compares the answers with literal results. The two-part
 * slots rely on Qt Test running the _data half first; the other half then fetches the columns by
 * name. The present moment is handed in as kNow, so the expected results do not depend on the
 * machine's clock, and the test whose answers depend on the time zone sets one itself.
 */
#include <QtTest>

#include <boost/json.hpp>

#include <chrono>

#include "features/settings/pages/device_login_confirm_page/login_ticket_info.h"
#include "features/settings/pages/devices_page/device_info.h"
#include "support/zone_scope.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// 2024-06-20T12:00:00Z
const Timestamp kNow = Timestamp::fromMsSinceEpoch(1718884800000);

// Dereferences the parse result unchecked, so the literal passed in must be a well-formed
// timestamp.
Timestamp at(const char *iso)
{
    return *Timestamp::parseIso8601(iso);
}

// Fills just the fields that deduplicating and picking are tested on; the rest keep their defaults
// and are equal between sessions.
DeviceInfo session(const char *deviceId, qint64 id, const char *lastActive, bool current = false)
{
    DeviceInfo device;
    device.id = id;
    device.deviceId = QString::fromUtf8(deviceId);
    device.isCurrent = current;
    device.lastActive = at(lastActive);
    return device;
}

// Writes a session as id, number and a star when current: device id "x" with id 2 and isCurrent
// set becomes "x#2*". The device id is not trimmed, so stray spaces would show in a failed
// comparison.
QStringList keysOf(const QList<DeviceInfo> &devices)
{
    QStringList keys;
    for (const DeviceInfo &device : devices)
        keys.append(QStringLiteral("%1#%2%3").arg(device.deviceId).arg(device.id).arg(device.isCurrent ? "*" : ""));
    return keys;
}

} // namespace

// The rules of the sessions list and of the desktop-login ticket, away from the screens.
class TestDeviceRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsASessionStrictly_data();
    void readsASessionStrictly();
    void keepsOneSessionPerIdAndSortsThem_data();
    void keepsOneSessionPerIdAndSortsThem();
    void picksThisDevice();
    void tellsWhenASessionWasLastActive_data();
    void tellsWhenASessionWasLastActive();
    void namesTypesAndTickets();
};

void TestDeviceRules::readsASessionStrictly_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("reads");
    QTest::newRow("every field") << QByteArray(
        R"({"id":7,"device_id":" d1 ","device_type":"ios","device_name":"Ann's phone","ip":"10.0.0.2","is_current":true,)"
        R"("last_active":"2024-06-20T11:00:00Z","location":"上海","created_at":"2024-01-01T00:00:00Z"})") << true;
    // Absent members and null ones are both accepted, so no field is required; a value of the
    // wrong kind is what makes the reading fail.
    QTest::newRow("nothing") << QByteArray("{}") << true;
    QTest::newRow("nulls") << QByteArray(R"({"id":null,"device_id":null,"last_active":null,"location":null})") << true;
    QTest::newRow("id as text") << QByteArray(R"({"id":"7"})") << false;
    // Boost.JSON parses 7.0 as a double, not an integer, so it is refused even though its value is
    // whole.
    QTest::newRow("id as a real") << QByteArray(R"({"id":7.0})") << false;
    QTest::newRow("device id as a number") << QByteArray(R"({"device_id":7})") << false;
    QTest::newRow("is_current as a number") << QByteArray(R"({"is_current":1})") << false;
    QTest::newRow("last_active as a number") << QByteArray(R"({"last_active":1718884800})") << false;
    QTest::newRow("location as an object") << QByteArray(R"({"location":{"city":"上海"}})") << false;
    QTest::newRow("created_at as a number") << QByteArray(R"({"created_at":0})") << false;
}

void TestDeviceRules::readsASessionStrictly()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, reads);
    const std::optional<DeviceInfo> device = DeviceInfo::fromJson(boost::json::parse(json.toStdString()).as_object(), kNow);
    QCOMPARE(device.has_value(), reads);
    // One bad entry fails the whole list.
    const QByteArray list = R"({"devices":[{"id":1,"device_id":"ok"},)" + json + "]}";
    // The entry in front reads without trouble, so the outcome for the list is decided by the
    // row's own entry.
    QCOMPARE(DeviceInfo::listFromJson(boost::json::parse(list.toStdString()), kNow).has_value(), reads);
    if (!device)
        return;
    // Wrapping the tag in a QByteArray compares the text; two plain char pointers would be
    // compared by address.
    if (QTest::currentDataTag() == QByteArray("every field")) {
        QCOMPARE(device->deviceId, QStringLiteral(" d1 ")); // kept as stored: it names the session to the server
        QCOMPARE(device->deviceName, QStringLiteral("Ann's phone"));
        QVERIFY(device->isCurrent);
        QCOMPARE(device->lastActive, at("2024-06-20T11:00:00Z"));
    } else {
        // Both remaining readable rows lack a usable last_active, and the time passed to fromJson
        // takes its place.
        QCOMPARE(device->lastActive, kNow);
        QVERIFY(!device->isCurrent);
    }
}

void TestDeviceRules::keepsOneSessionPerIdAndSortsThem_data()
{
    QTest::addColumn<QList<DeviceInfo>>("devices");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("none") << QList<DeviceInfo>{} << QStringList{};
    // "a" from 10:00 beats " a " from 09:00 because both trim to the same id. The blank id is
    // dropped although its 11:00 is the latest time of the three.
    QTest::newRow("ids differing by spaces, a blank id")
        << QList<DeviceInfo>{session("a", 1, "2024-06-20T10:00:00Z"), session(" a ", 2, "2024-06-20T09:00:00Z"),
                             session("  ", 3, "2024-06-20T11:00:00Z")}
        << QStringList{"a#1"};
    // A later non-current session replaces a current one: nothing of that id stays current.
    QTest::newRow("current, then later not current")
        << QList<DeviceInfo>{session("x", 1, "2024-06-20T10:00:00Z", true), session("x", 2, "2024-06-20T10:05:00Z")}
        << QStringList{"x#2"};
    // Being current outweighs time for the session that comes second: 10:00 replaces 10:05 here,
    // while in the row above a later plain session replaced a current one.
    QTest::newRow("not current, then current and older")
        << QList<DeviceInfo>{session("x", 1, "2024-06-20T10:05:00Z"), session("x", 2, "2024-06-20T10:00:00Z", true)}
        << QStringList{"x#2*"};
    // The ids arrive as 5, 3, 9: the 3 must not replace the 5, and the 9 must, so neither the
    // first nor the last position decides by itself.
    QTest::newRow("same instant: the larger id")
        << QList<DeviceInfo>{session("x", 5, "2024-06-20T10:00:00Z"), session("x", 3, "2024-06-20T10:00:00Z"),
                             session("x", 9, "2024-06-20T10:00:00Z")}
        << QStringList{"x#9"};
    // "me" has the oldest time and still leads because it is current. The two sessions of 10:00
    // are then ordered by id, 8 before 2.
    QTest::newRow("sorted: current, latest, largest id")
        << QList<DeviceInfo>{session("old", 1, "2024-06-19T10:00:00Z"), session("tie-low", 2, "2024-06-20T10:00:00Z"),
                             session("me", 3, "2024-06-01T10:00:00Z", true), session("tie-high", 8, "2024-06-20T10:00:00Z")}
        << QStringList{"me#3*", "tie-high#8", "tie-low#2", "old#1"};
}

void TestDeviceRules::keepsOneSessionPerIdAndSortsThem()
{
    QFETCH(QList<DeviceInfo>, devices);
    QFETCH(QStringList, kept);
    // The lists are compared in order, so this checks the sorting as well as which sessions
    // remain.
    QCOMPARE(keysOf(dedupeDevices(devices)), kept);
}

void TestDeviceRules::picksThisDevice()
{
    // The times are set so that each rule gives a different answer: the marked session is the
    // oldest, the other one the latest, and the own one lies between.
    const DeviceInfo marked = session("m", 1, "2024-06-20T09:00:00Z", true);
    const DeviceInfo other = session("o", 2, "2024-06-20T11:00:00Z");
    // The stored id is padded while the one asked for is not, so the match has to ignore
    // surrounding spaces.
    const DeviceInfo own = session(" own-id ", 3, "2024-06-20T10:00:00Z");
    QCOMPARE(pickCurrentDevice({marked, other, own}, QStringLiteral("own-id"), kNow), marked);
    // Nothing marked: this installation's id wins over the most recent session.
    QCOMPARE(pickCurrentDevice({other, own}, QStringLiteral("own-id"), kNow), own);
    // With no installation id, or one that matches nothing, the latest activity decides: 11:00
    // over 10:00.
    QCOMPARE(pickCurrentDevice({other, own}, std::nullopt, kNow), other);
    QCOMPARE(pickCurrentDevice({other, own}, QStringLiteral("elsewhere"), kNow), other);
    const DeviceInfo fallback = pickCurrentDevice({}, QStringLiteral("own-id"), kNow);
    QCOMPARE(fallback, DeviceInfo::createDefault(kNow));
    QCOMPARE(fallback.deviceType, QStringLiteral("android"));
    QVERIFY(fallback.isCurrent);
}

void TestDeviceRules::tellsWhenASessionWasLastActive_data()
{
    QTest::addColumn<QString>("lastActive");
    QTest::addColumn<QString>("shown");
    // kNow is 2024-06-20T12:00:00Z, 20:00 in Shanghai.
    QTest::newRow("4 min 59 s") << "2024-06-20T11:55:01Z" << "刚刚";
    // Rows sit on both sides of the limits: one second less than this is still "just now". Units
    // are cut off, not rounded, so 23 h 59 min gives 23 hours.
    QTest::newRow("5 min") << "2024-06-20T11:55:00Z" << "5 分钟前";
    QTest::newRow("59 min") << "2024-06-20T11:01:00Z" << "59 分钟前";
    QTest::newRow("60 min") << "2024-06-20T11:00:00Z" << "1 小时前";
    QTest::newRow("23 h 59 min") << "2024-06-19T12:01:00Z" << "23 小时前";
    QTest::newRow("24 h") << "2024-06-19T12:00:00Z" << "1 天前";
    QTest::newRow("6 days 23 h") << "2024-06-13T13:00:00Z" << "6 天前";
    QTest::newRow("7 days") << "2024-06-13T12:00:00Z" << "6/13";
    // The calendar fields as parsed: UTC for a zone (the 7th, though the 8th in Shanghai),
    // local time without one.
    QTest::newRow("with a zone") << "2024-03-07T23:30:00Z" << "3/7";
    QTest::newRow("without a zone") << "2024-03-07T23:30:00" << "3/7";
    // A negative age falls in with the shortest ones instead of printing a negative number.
    QTest::newRow("in the future") << "2024-06-21T12:00:00Z" << "刚刚";
}

void TestDeviceRules::tellsWhenASessionWasLastActive()
{
    QFETCH(QString, lastActive);
    QFETCH(QString, shown);
    // Set before parsing, because a timestamp without a zone is read as local time.
    const ZoneScope zone("Asia/Shanghai");
    const std::string json = R"({"last_active":")" + lastActive.toStdString() + R"("})";
    const std::optional<DeviceInfo> device = DeviceInfo::fromJson(boost::json::parse(json).as_object(), kNow);
    QVERIFY(device);
    QCOMPARE(formatLastActive(*device, kNow), shown);
}

void TestDeviceRules::namesTypesAndTickets()
{
    // Case is ignored, as "Android" and "WEB" show. Windows and macos are unknown to this table,
    // although the ticket's own texts below do name them.
    const QList<std::tuple<QString, QString, QString>> types{
        {"ios", "iPhone", "phone_iphone"},  {"Android", "Android", "phone_android"}, {"WEB", "网页版", "globe"},
        {"desktop", "桌面版", "computer"},  {"Windows", "未知设备", "devices"},       {"macos", "未知设备", "devices"},
        {"", "未知设备", "devices"}};
    for (const auto &[type, name, glyph] : types) {
        QCOMPARE(deviceTypeName(type), name);
        QCOMPARE(deviceTypeGlyph(type), glyph);
    }
    DeviceInfo unnamed;
    unnamed.deviceType = QStringLiteral("Windows");
    QCOMPARE(deviceDisplayName(unnamed), QStringLiteral("未知设备"));

    // Dereferences the result, so it suits only JSON that yields a ticket; the array at the end is
    // therefore passed to fromJson directly.
    const auto ticket = [](const char *json) { return *LoginTicketInfo::fromJson(boost::json::parse(json)); };
    // A missing status counts as expired, while one that is present keeps its letter case.
    QCOMPARE(ticket(R"({})").status, QStringLiteral("expired"));
    QCOMPARE(ticket(R"({"status":"Confirmed"})").status, QStringLiteral("Confirmed"));
    // A name of spaces counts as none and gives way to the type's text; the address is trimmed.
    const LoginTicketInfo spaces = ticket(R"({"device_name":"   ","device_type":"MacOS","device_ip":" 1.2.3.4 "})");
    QCOMPARE(spaces.displayName(), QStringLiteral("Mac 设备"));
    QCOMPARE(spaces.typeText(), QStringLiteral("Mac 设备"));
    QCOMPARE(spaces.glyph(), QStringLiteral("computer"));
    QCOMPARE(spaces.deviceIp, QStringLiteral("1.2.3.4"));
    // Tickets are read more leniently than sessions: the number 7 becomes text instead of failing
    // the whole. The name keeps its markup characters unchanged.
    const LoginTicketInfo phone = ticket(R"({"device_name":"<b>Bo</b>","device_type":"android","device_ip":7})");
    QCOMPARE(phone.displayName(), QStringLiteral("<b>Bo</b>"));
    QCOMPARE(phone.typeText(), QStringLiteral("桌面设备"));
    QCOMPARE(phone.glyph(), QStringLiteral("devices"));
    QCOMPARE(phone.deviceIp, QStringLiteral("7"));
    QCOMPARE(ticket(R"({"device_type":"linux"})").typeText(), QStringLiteral("Linux 设备"));
    QCOMPARE(ticket(R"({"device_type":"WINDOWS"})").typeText(), QStringLiteral("Windows 设备"));
    QVERIFY(!LoginTicketInfo::fromJson(boost::json::parse(R"(["status"])")));
}

QTEST_MAIN(TestDeviceRules)
#include "tst_device_rules.moc"
