/*
 * Checks the service for data and storage settings through the preferences of a fake platform: its
 * defaults, how it reads stored values, what each update writes, and the reset of the traffic
 * counters. The service takes no arguments, so each test sets up a FakePlatform before making one.
 * A temporary DataStorageService() plays a later start that reads the same preferences.
 */
#include <QtTest>

#include "core/platform/preferences.h"
#include "core/utils/timestamp.h"
#include "features/settings/providers/data_storage_service.h"
#include "support/fake_platform.h"
#include "support/manual_scheduler.h"

using namespace lanmere;
using namespace lanmere::testing;

class TestDataStorageService : public QObject
{
    Q_OBJECT

private slots:
    void startsAtTheDefaults();
    void wrongTypeAnywhereGivesAllDefaults();
    void changesShowAtOnceAndPersist();
    void resetZeroesTheCountersAndRemembersWhen();
};

void TestDataStorageService::startsAtTheDefaults()
{
    FakePlatform platform;
    const DataStorageSettings s = DataStorageService().state();
    QVERIFY(s.autoDownloadPhoto);
    QVERIFY(!s.autoDownloadVideo && !s.autoDownloadFile && !s.saveToGallery);
    // The download modes are plain text and are compared as such. The defaults are, in order,
    // "download all media", "pictures only" and "no download".
    QCOMPARE(s.wifiDownloadMode, QStringLiteral("下载所有媒体"));
    QCOMPARE(s.mobileDownloadMode, QStringLiteral("仅下载图片"));
    QCOMPARE(s.roamingDownloadMode, QStringLiteral("不下载"));
    QCOMPARE(s.networkUsageSent, 0);
    QCOMPARE(s.networkUsageReceived, 0);
    // Without a reset there is no time at all, rather than an empty text.
    QVERIFY(!s.networkUsageLastReset);
}

void TestDataStorageService::wrongTypeAnywhereGivesAllDefaults()
{
    FakePlatform platform;
    platform.preferences.setBool(QStringLiteral("storage_auto_video"), true);
    platform.preferences.setString(QStringLiteral("storage_wifi_mode"), QStringLiteral("Download All Media"));
    // Shows that the stored values are in use while every type fits, so the fallback below can
    // only come from the bad counter.
    QCOMPARE(DataStorageService().state().wifiDownloadMode, QStringLiteral("Download All Media"));
    platform.preferences.setString(QStringLiteral("storage_network_sent"), QStringLiteral("lots"));
    // Reading is all or nothing: one text under a number's key also discards the valid video flag
    // and Wi-Fi mode.
    QCOMPARE(DataStorageService().state(), DataStorageSettings());
}

void TestDataStorageService::changesShowAtOnceAndPersist()
{
    FakePlatform platform;
    DataStorageService service;
    service.updateAutoDownloadVideo(true);
    service.updateSaveToGallery(true);
    service.updateMobileDownloadMode(QStringLiteral("No Download"));
    QVERIFY(service.state().autoDownloadVideo);
    QCOMPARE(service.state().mobileDownloadMode, QStringLiteral("No Download"));
    QCOMPARE(platform.preferences.getBool(QStringLiteral("storage_auto_video")), true);
    QCOMPARE(platform.preferences.getBool(QStringLiteral("storage_save_gallery")), true);
    // Each change writes only its own key.
    QVERIFY(!platform.preferences.contains(QStringLiteral("storage_auto_photo")));
    // A new service reads the three changed values and fills the untouched ones with the same
    // defaults, so the two states are equal.
    QCOMPARE(DataStorageService().state(), service.state());
}

void TestDataStorageService::resetZeroesTheCountersAndRemembersWhen()
{
    FakePlatform platform;
    ManualScheduler clock;
    // The last field is in microseconds: 250000 becomes the ".250" expected below. The time is
    // given as local time and the stored text is local too, with no zone suffix, so the result
    // does not depend on the machine's time zone.
    clock.setNow(Timestamp::fromLocal(CivilTime{2025, 3, 7, 9, 30, 0, 250000})->toSchedulerTime());
    platform.preferences.setInt(QStringLiteral("storage_network_sent"), 5000);
    platform.preferences.setInt(QStringLiteral("storage_network_received"), 7000);
    DataStorageService service;
    // Makes sure the counter was loaded, so that the zero below is the work of the reset.
    QCOMPARE(service.state().networkUsageSent, 5000);
    service.resetNetworkUsage();
    QCOMPARE(service.state().networkUsageSent, 0);
    QCOMPARE(service.state().networkUsageReceived, 0);
    QCOMPARE(service.state().networkUsageLastReset, QStringLiteral("2025-03-07T09:30:00.250"));
    // After a restart as well.
    const DataStorageSettings reread = DataStorageService().state();
    QCOMPARE(reread.networkUsageSent, 0);
    QCOMPARE(reread.networkUsageLastReset, QStringLiteral("2025-03-07T09:30:00.250"));
}

QTEST_GUILESS_MAIN(TestDataStorageService)
#include "tst_data_storage_service.moc"
