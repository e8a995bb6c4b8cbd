/*
 * Pins down how a force_logout frame is read: whether it signs out the device asking, and which
 * text the user is shown. Both tests are table-driven: each row holds the frame as JSON text, the
 * frame helper turns it into an object, and the result is compared with the row's expected column.
 * The decision rows are asked on behalf of device "dev-1".
 */
#include <QtTest>

#include <boost/json/value.hpp>

#include "core/services/api/force_logout_policy.h"
#include "core/utils/json/json_parse.h"

using namespace lanmere;

namespace {

// Text that does not parse, or is not an object, becomes an empty object, which reads like the "no
// list" row. Rows therefore need well-formed JSON to test what their name says.
boost::json::object frame(const QString &json)
{
    auto value = json::parseText(json);
    return value && value->is_object() ? value->get_object() : boost::json::object();
}

} // namespace

class TestForceLogoutPolicy : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void deviceDecision_data();
    void deviceDecision();
    void reason_data();
    void reason();
};

void TestForceLogoutPolicy::deviceDecision_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<bool>("signsOut");

    QTest::newRow("other devices only") << R"({"type":"force_logout","device_ids":["dev-2","dev-3"]})" << false;
    QTest::newRow("this device listed") << R"({"device_ids":["dev-2","dev-1"]})" << true;
    // Neither another letter case nor a leading space is forgiven: "DEV-1" and " dev-1" both miss
    // "dev-1".
    QTest::newRow("match is exact") << R"({"device_ids":["DEV-1"," dev-1"]})" << false;
    QTest::newRow("numeric id in its text form") << R"({"device_ids":[42]})" << false;
    // With no device named, the frame is meant for every device; an absent list and a value that
    // is not a list count the same.
    QTest::newRow("empty list") << R"({"device_ids":[]})" << true;
    QTest::newRow("no list") << R"({"type":"force_logout"})" << true;
    QTest::newRow("list not a list") << R"({"device_ids":"dev-2"})" << true;
    // Scope "user" outweighs the list: dev-1 is signed out though only dev-2 is named. Any other
    // scope, as in the next row, leaves the decision to the list.
    QTest::newRow("scope user") << R"({"scope":"user","device_ids":["dev-2"]})" << true;
    QTest::newRow("scope other") << R"({"scope":"device","device_ids":["dev-2"]})" << false;
    QTest::newRow("all devices") << R"({"all_devices":true,"device_ids":["dev-2"]})" << true;
    // The text "true" is not the JSON value true, so the list decides, and it names only dev-2.
    QTest::newRow("all devices not literally true") << R"({"all_devices":"true","device_ids":["dev-2"]})" << false;
    QTest::newRow("all devices false") << R"({"all_devices":false,"device_ids":["dev-2"]})" << false;
}

void TestForceLogoutPolicy::deviceDecision()
{
    QFETCH(QString, frame);
    // The local variable hides the helper of the same name, hence the :: in front of the call.
    QTEST(shouldForceLogoutForDevice(::frame(frame), QStringLiteral("dev-1")), "signsOut");
    // Second half of the numeric row: the number 42 does not match dev-1 but does match a device
    // whose id is the text "42".
    if (frame.contains(QLatin1String("42")))
        QVERIFY(shouldForceLogoutForDevice(::frame(frame), QStringLiteral("42")));
}

void TestForceLogoutPolicy::reason_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("reason");

    QTest::newRow("reason trimmed") << R"({"reason":"  账号异常  ","message":"m"})" << "账号异常";
    // Blank is judged after trimming, so three spaces count as no reason and the trimmed message
    // takes over.
    QTest::newRow("blank reason falls to message") << R"({"reason":"   ","message":" 请重新登录 "})" << "请重新登录";
    QTest::newRow("numeric reason in text form") << R"({"reason":403})" << "403";
    QTest::newRow("neither") << R"({"type":"force_logout"})" << "您已被管理员强制下线，请重新登录";
    // JSON null is treated as absent, not as the text "null", so the default sentence appears.
    QTest::newRow("nulls") << R"({"reason":null,"message":null})" << "您已被管理员强制下线，请重新登录";
}

void TestForceLogoutPolicy::reason()
{
    QFETCH(QString, frame);
    QTEST(forceLogoutReason(::frame(frame)), "reason");
}

QTEST_GUILESS_MAIN(TestForceLogoutPolicy)
#include "tst_force_logout_policy.moc"
