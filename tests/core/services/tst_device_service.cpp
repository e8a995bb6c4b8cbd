/*
 * Checks how DeviceService makes, stores and remembers the device id, and how it settles on a
 * device name. The service keeps its state for the whole process and reaches its store through
 * Platform, so a test that needs an id sets up the platform first and then asks.
 * DeviceService::resetForTesting() plays the part of a restart: what was remembered goes, what was
 * stored stays.
 */
#include <QRegularExpression>
#include <QUuid>
#include <QtTest>

#include <memory>

#include "core/platform/platform.h"
#include "core/platform/preferences.h"
#include "core/platform/qsettings_preferences.h"
#include "core/services/device_service.h"
#include "support/fake_platform.h"
#include "support/read_only_preferences.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// The pattern rejects upper case and braces, which QUuid::fromString() accepts. It also pins the
// version digit to 4 and the variant digit to 8, 9, a or b.
bool isLowerCaseUuidV4(const QString &id)
{
    static const QRegularExpression form(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    return form.match(id).hasMatch() && QUuid::fromString(id).version() == QUuid::Random;
}

} // namespace

class TestDeviceService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { DeviceService::resetForTesting(); }
    // Runs even when a failed check left the test early, so no remembered id or name source
    // reaches the next test.
    void cleanup() { DeviceService::resetForTesting(); }

    void deviceIdIsCreatedOnceAndSurvivesRestarts();
    void deletedIdIsReplaced();
    void idThatCannotBeStoredIsNotHandedOut();
    void deviceNameIsReadOncePerProcess();
};

void TestDeviceService::deviceIdIsCreatedOnceAndSurvivesRestarts()
{
    FakePlatform platform;
    const std::optional<QString> first = DeviceService::getDeviceId();
    QVERIFY(first);
    QVERIFY2(isLowerCaseUuidV4(*first), qPrintable(*first));
    // Asked again at once: the same id, and still one stored entry.
    QCOMPARE(DeviceService::getDeviceId(), first);
    QCOMPARE(platform.preferences.getString(DeviceService::kDeviceIdKey), first);
    QCOMPARE(platform.preferences.keys(), QStringList{DeviceService::kDeviceIdKey});

    // A restart: nothing remembered, a new preferences object over the same file.
    DeviceService::resetForTesting();
    QSettingsPreferences reopened(platform.preferences.filePath());
    Platform::setPreferences(&reopened);
    QCOMPARE(DeviceService::getDeviceId(), first);
    // `reopened` is destroyed before `platform`, so Platform must stop pointing at it before the
    // test ends.
    Platform::setPreferences(&platform.preferences);
}

void TestDeviceService::deletedIdIsReplaced()
{
    FakePlatform platform;
    const std::optional<QString> first = DeviceService::getDeviceId();
    QVERIFY(platform.preferences.remove(DeviceService::kDeviceIdKey));
    // Remembered for the rest of the process even though the stored one is gone.
    QCOMPARE(DeviceService::getDeviceId(), first);

    DeviceService::resetForTesting();
    const std::optional<QString> second = DeviceService::getDeviceId();
    QVERIFY(second && isLowerCaseUuidV4(*second));
    QVERIFY(second != first);
    QCOMPARE(platform.preferences.getString(DeviceService::kDeviceIdKey), second);

    // An empty stored value counts as none.
    QVERIFY(platform.preferences.setString(DeviceService::kDeviceIdKey, QString()));
    // Without this reset the remembered second id would be returned and the empty entry never
    // looked at.
    DeviceService::resetForTesting();
    const std::optional<QString> third = DeviceService::getDeviceId();
    QVERIFY(third && isLowerCaseUuidV4(*third));
}

void TestDeviceService::idThatCannotBeStoredIsNotHandedOut()
{
    FakePlatform platform;
    ReadOnlyPreferences readOnly;
    Platform::setPreferences(&readOnly);
    QVERIFY(!DeviceService::getDeviceId());
    // Asked twice, since an id that could not be stored must not come back from memory either: the
    // next start would hand out a different one.
    QVERIFY(!DeviceService::getDeviceId());

    // Once the store works again, an id is made and kept.
    Platform::setPreferences(&platform.preferences);
    // No reset comes before this call, so a failed attempt must not be remembered as the answer.
    const std::optional<QString> id = DeviceService::getDeviceId();
    QVERIFY(id);
    QCOMPARE(platform.preferences.getString(DeviceService::kDeviceIdKey), id);
}

void TestDeviceService::deviceNameIsReadOncePerProcess()
{
    int reads = 0;
    DeviceService::setNameSource([&reads]() -> std::optional<QString> {
        ++reads;
        return std::nullopt;
    });
    QCOMPARE(DeviceService::getDeviceName(), QStringLiteral("Windows PC"));
    QCOMPARE(DeviceService::getDeviceName(), QStringLiteral("Windows PC"));
    // A missing name is remembered as well: two calls, one read.
    QCOMPARE(reads, 1);

    DeviceService::resetForTesting();
    DeviceService::setNameSource([&reads]() -> std::optional<QString> {
        ++reads;
        // `reads` goes on from 1, so the first call here is read 2 and gives DESKTOP-7; one read
        // more would show up as "changed".
        return reads == 2 ? QStringLiteral("DESKTOP-7") : QStringLiteral("changed");
    });
    QCOMPARE(DeviceService::getDeviceName(), QStringLiteral("DESKTOP-7"));
    QCOMPARE(DeviceService::getDeviceName(), QStringLiteral("DESKTOP-7"));
    QCOMPARE(reads, 2);

    DeviceService::resetForTesting();
    // An empty name is treated like a missing one.
    DeviceService::setNameSource([] { return std::optional<QString>(QString()); });
    QCOMPARE(DeviceService::getDeviceName(), QStringLiteral("Windows PC"));

    // The real source: this machine's name, or the fallback where it has none.
    DeviceService::resetForTesting();
    // The reset above also dropped the name source set by the test, so the service is back on its
    // own.
    const QString host = QSysInfo::machineHostName();
    QCOMPARE(DeviceService::getDeviceName(), host.isEmpty() ? QStringLiteral("Windows PC") : host);
}

QTEST_GUILESS_MAIN(TestDeviceService)
#include "tst_device_service.moc"
