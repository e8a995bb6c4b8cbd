/*
 * Covers the app's system settings from JSON record to service to providers. The record tests read
 * and write JSON and check the values derived from it. The service tests run against a fake
 * backend, stored preferences and a virtual clock, and pin the order in which a memory copy, a
 * stored copy, the server and the defaults answer. The provider tests watch the state the rest of
 * the app sees while settings load, refresh or fail. Time moves only when a test advances it or
 * waits through the fixture, so age limits and delayed replies can be checked to the millisecond.
 */
#include <QSignalSpy>
#include <QtTest>

#include <QCoroTask>

#include <boost/json/object.hpp>

#include "core/platform/qsettings_preferences.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/record_test_support.h"
#include "core/services/api/system_settings_notifier.h"
#include "core/services/api/system_settings_providers.h"
#include "core/services/api/system_settings_service.h"
#include "core/state/provider_container.h"
#include "support/fake_backend.h"
#include "support/fake_platform.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

// The macro has to stand at global scope, which is why the type is written with its namespace.
Q_DECLARE_METATYPE(lanmere::MessageCryptoMode)

namespace {

const QString kSettingsPath = QStringLiteral("/api/v1/app/settings");
const QString kSyncPath = QStringLiteral("/api/v1/user-settings/sync-official-contacts");
constexpr auto kFresh = std::chrono::milliseconds(SystemSettingsService::kFreshForMs);

// Expected records are described by their differences from the defaults, so a row stays short and
// a changed default does not touch it.
QString defaultsWith(const QByteArray &changed)
{
    return withChanges(SystemSettings{}.toJson(), changed);
}

// Code 0 marks success in the envelope; the settings travel in its data member.
FakeReply settingsReply(const QByteArray &data)
{
    return FakeReply::envelope(0, "ok", parsedJson(data));
}

// Virtual time in Shanghai, platform doubles and a backend the shared client talks to.
struct ServiceFixture
{
    ServiceFixture()
    {
        // The configuration is global, so leftovers of an earlier test are dropped before the new
        // server is set. The destructor resets it again for the next test.
        ApiConfig::resetForTesting();
        ApiConfig::updateServer(backend.baseUrl());
        client = std::make_shared<ApiClient>(); // follows the server set above
    }
    ~ServiceFixture() { ApiConfig::resetForTesting(); }

    // Runs a task to its end: a transport failure is retried on virtual time, which moves on
    // in steps once the work under way has finished.
    template<class T>
    T finish(QCoro::Task<T> task)
    {
        // Held by a shared pointer so that the result slot lives as long as the coroutine that
        // writes to it.
        auto result = std::make_shared<std::optional<T>>();
        // The lambda captures nothing on purpose. It is a temporary that dies after the call,
        // while its parameters are moved into the coroutine frame and stay valid across the
        // co_await.
        [](QCoro::Task<T> running, std::shared_ptr<std::optional<T>> into) -> QCoro::Task<> {
            *into = co_await running;
        }(std::move(task), result);
        // A task that never ends aborts the run here, because the result below is dereferenced
        // without another check.
        if (!clock.advanceUntil([&] { return result->has_value(); }, 500ms, 40))
            qFatal("task did not finish");
        return std::move(**result);
    }

    // The same GET is refused within 300 ms of the last one: step past that between fetches.
    void nextRequest() { clock.advance(300ms); }
    int fetches() const { return backend.requestCount(kSettingsPath); }
    std::optional<QString> storedText() const { return platform.preferences.getString(SystemSettingsService::kCacheKey); }
    std::optional<qint64> storedTime() const { return platform.preferences.getInt(SystemSettingsService::kCacheTimeKey); }
    // Plants a stored copy with an age of the test's choosing. A time of 1 makes it far older than
    // the freshness limit.
    void store(const QByteArray &settings, qint64 storedAtMs)
    {
        platform.preferences.setString(SystemSettingsService::kCacheKey, QString::fromUtf8(settings));
        platform.preferences.setInt(SystemSettingsService::kCacheTimeKey, storedAtMs);
    }

    // Members are destroyed in reverse order, so the client goes before the backend, the platform
    // doubles and the clock it works with.
    ZoneScope zone;
    ManualScheduler clock;
    FakePlatform platform;
    FakeBackend backend;
    std::shared_ptr<ApiClient> client;
};

QString nameOf(const SystemSettings &settings)
{
    return settings.systemName;
}

} // namespace

// Grouped by layer: the plain record first, then the service with its two caches, then the
// providers built on that service.
class TestSystemSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The record.
    void reads_data();
    void reads();
    void roundTrip();
    void derivedValues();
    void inviteLink_data();
    void inviteLink();

    // The service.
    void storedCopyIsFreshFor30Minutes();
    void memoryCopyOutlivesItsReaders();
    void fallsBackWhenTheServerFails_data();
    void fallsBackWhenTheServerFails();
    void forcedRefreshAsksTheServer();
    void clearCacheForgetsBothCopies();
    void cachedSettingsNeverAskTheServer();
    void syncOfficialContacts_data();
    void syncOfficialContacts();

    // The providers.
    void providerLoadsWhenNothingIsCached();
    void providerServesAFreshCacheWithoutAsking();
    void providerRefreshesAStaleCacheInTheBackground();
    void failedBackgroundRefreshChangesNothing();
    void failedFirstLoadKeepsTheDefaultsAndSaysSo_data();
    void failedFirstLoadKeepsTheDefaultsAndSaysSo();
    void serviceFollowsTheSharedClient();
};

void TestSystemSettings::reads_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("changed"); // members that differ from the defaults, or "<fails>"

    const QString fails = QStringLiteral("<fails>");
    QTest::newRow("empty") << QByteArray("{}") << "{}";
    // Null counts as absent for text, flag, list and integer members alike.
    QTest::newRow("nulls keep defaults")
        << QByteArray(R"({"system_name":null,"allow_register":null,"official_users":null,"max_file_size":null})") << "{}";
    // Text members accept other scalars in their text form: 12 becomes "12" and true becomes
    // "true".
    QTest::newRow("texts in text form") << QByteArray(R"({"system_name":12,"system_version":"4.0","app_update_url":true})")
                                        << R"({"system_name":"12","system_version":"4.0","app_update_url":"true"})";
    // Flags: only the literal itself turns a flag away from its default.
    QTest::newRow("allow register 0") << QByteArray(R"({"allow_register":0})") << "{}";
    // Registration is on by default, and the text "false" does not switch it off.
    QTest::newRow("allow register text false") << QByteArray(R"({"allow_register":"false"})") << "{}";
    QTest::newRow("allow register false") << QByteArray(R"({"allow_register":false})") << R"({"allow_register":false})";
    // The same rule seen from a flag that is off by default: 1 does not switch it on.
    QTest::newRow("require phone bind 1") << QByteArray(R"({"require_phone_bind":1})") << "{}";
    QTest::newRow("require phone bind true") << QByteArray(R"({"require_phone_bind":true,"sms_bind_ready":true})")
                                             << R"({"require_phone_bind":true,"sms_bind_ready":true})";
    QTest::newRow("default-true flags") << QByteArray(R"({"enable_moment_post":false,"burn_after_read_enabled":false})")
                                        << R"({"enable_moment_post":false,"burn_after_read_enabled":false})";
    // The mode is trimmed and compared without regard to case before it is matched.
    QTest::newRow("strict in capitals") << QByteArray(R"({"message_crypto_mode":"  STRICT "})")
                                        << R"({"message_crypto_mode":"strict"})";
    QTest::newRow("compatible") << QByteArray(R"({"message_crypto_mode":"Compatible"})")
                                << R"({"message_crypto_mode":"compatible"})";
    // An unknown mode keeps the default instead of failing the record, so a new mode on the server
    // leaves the other settings readable.
    QTest::newRow("unknown mode") << QByteArray(R"({"message_crypto_mode":"e2ee"})") << "{}";
    QTest::newRow("mode number") << QByteArray(R"({"message_crypto_mode":2})") << "{}";
    // The number 2 becomes the text "2" and the null is dropped. The empty channel list equals the
    // default and so is not among the changes.
    QTest::newRow("ids") << QByteArray(R"({"official_users":["u-1",2,null],"official_channels":[]})")
                         << R"({"official_users":["u-1","2"]})";
    // Zero and negative limits are kept as sent; the reader does not clamp them.
    QTest::newRow("integers") << QByteArray(R"({"group_max_members":500,"max_image_size":0,"revoke_message_minutes":-1})")
                              << R"({"group_max_members":500,"max_image_size":0,"revoke_message_minutes":-1})";
    // Integers are strict where texts are lenient: digits in quotes fail the whole record, as do
    // the real and the boolean below.
    QTest::newRow("integer as digits text") << QByteArray(R"({"group_max_members":"500"})") << fails;
    QTest::newRow("integer as real") << QByteArray(R"({"max_video_size":100.0})") << fails;
    QTest::newRow("integer as boolean") << QByteArray(R"({"channel_max_members":false})") << fails;
    QTest::newRow("list as text") << QByteArray(R"({"official_users":"u-1"})") << fails;
    QTest::newRow("list as object") << QByteArray(R"({"official_groups":{}})") << fails;
    QTest::newRow("not an object") << QByteArray("[]") << fails;
}

void TestSystemSettings::reads()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, changed);

    RecordFixture f;
    const std::optional<SystemSettings> settings = SystemSettings::fromJson(parsedJson(json));
    // A failed read is turned into the marker "<fails>", so both outcomes go through one
    // comparison and a mismatch prints the text.
    QCOMPARE(settings ? jsonText(settings->toJson()) : QStringLiteral("<fails>"),
             changed == QStringLiteral("<fails>") ? changed : defaultsWith(changed.toUtf8()));
}

void TestSystemSettings::roundTrip()
{
    RecordFixture f;
    SystemSettings settings;
    settings.appVersionIos = "1";
    settings.systemName = "兰梅";
    settings.appForceUpdate = true;
    settings.allowRegister = false;
    settings.customPortalEnabled = true;
    settings.customPortalUrl = "https://portal";
    settings.messageCryptoMode = MessageCryptoMode::Compatible;
    settings.officialUsers = {"u-1", "u-2"};
    settings.officialGroups = {"g-1"};
    settings.officialChannels = {"c-1"};
    settings.groupMaxMembers = 7;
    settings.revokeMessageMinutes = 0;
    const QString text = jsonText(settings.toJson());
    // Counts the closing quote and colon after each key: the writer emits 34 members whether or
    // not they were set. Adding a member to the record means raising this number.
    QCOMPARE(text.count(QStringLiteral("\":")), 34);
    const std::optional<SystemSettings> back = SystemSettings::fromJson(parsedJson(text.toUtf8()));
    QVERIFY(back);
    QVERIFY(*back == settings);
}

void TestSystemSettings::derivedValues()
{
    RecordFixture f;
    SystemSettings settings;
    // With nothing set, the name and the portal title fall back to fixed texts.
    QCOMPARE(settings.displayName(), QStringLiteral("Lanmere"));
    QCOMPARE(settings.portalTitle(), QStringLiteral("网站"));
    QVERIFY(!settings.hasCustomPortal());
    QVERIFY(!settings.portalIconUrl());

    // Surrounding spaces are removed when a value is asked for, while the space inside the name
    // stays.
    settings.systemName = "  兰梅 IM ";
    settings.customPortalTitle = " 门户 ";
    settings.customPortalUrl = "  https://portal.example.com  ";
    settings.customPortalIconUrl = " /icons/p.png ";
    QCOMPARE(settings.displayName(), QStringLiteral("兰梅 IM"));
    QCOMPARE(settings.portalTitle(), QStringLiteral("门户"));
    QCOMPARE(settings.portalUrl(), QStringLiteral("https://portal.example.com"));
    QVERIFY(!settings.hasCustomPortal()); // the switch is off
    // The icon path is trimmed and then resolved against the fixture's server, so a relative path
    // is enough.
    QCOMPARE(shown(settings.portalIconUrl()), QStringLiteral("https://im.example.com/icons/p.png"));

    settings.customPortalEnabled = true;
    QVERIFY(settings.hasCustomPortal());
    // The switch is still on, but a blank address leaves nothing to open.
    settings.customPortalUrl = "   ";
    QVERIFY(!settings.hasCustomPortal());
    // A name of only spaces is treated like a missing one.
    settings.systemName = " ";
    QCOMPARE(settings.displayName(), QStringLiteral("Lanmere"));
}

void TestSystemSettings::inviteLink_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("link");

    QTest::newRow("plain") << "https://lanmere.app" << "AB12" << "https://lanmere.app/invite/AB12";
    QTest::newRow("two trailing slashes") << " https://lanmere.app// " << "AB12" << "https://lanmere.app/invite/AB12";
    QTest::newRow("space in code") << "https://lanmere.app" << "A B" << "https://lanmere.app/invite/A%20B";
    // The slash in the code turns into %2F, which keeps the code within one path segment; ?, & and
    // # are encoded so they cannot start a query or fragment.
    QTest::newRow("reserved characters") << "https://x" << "a/b?c=d&e#f" << "https://x/invite/a%2Fb%3Fc%3Dd%26e%23f";
    // These marks stay as they are, the same set that JavaScript's encodeURIComponent leaves
    // alone.
    QTest::newRow("kept marks") << "https://x" << "-_.!~*'()" << "https://x/invite/-_.!~*'()";
    // Each character is encoded as its three UTF-8 bytes, so two characters give six escapes.
    QTest::newRow("unicode") << "https://x" << "邀请" << "https://x/invite/%E9%82%80%E8%AF%B7";
    QTest::newRow("no base") << "" << "AB12" << "";
    // Nothing is left after trimming, so the result is empty rather than a link without a host.
    QTest::newRow("only slashes") << " // " << "AB12" << "";
}

void TestSystemSettings::inviteLink()
{
    QFETCH(QString, base);
    QFETCH(QString, code);
    QFETCH(QString, link);

    SystemSettings settings;
    settings.registerBaseUrl = base;
    QCOMPARE(settings.buildInviteLink(code), link);
}

// Walks one stored copy across its age limit. The server's answer changes in between, so the name
// returned tells which source was used.
void TestSystemSettings::storedCopyIsFreshFor30Minutes()
{
    ServiceFixture f;
    f.backend.setRoute("GET", kSettingsPath, settingsReply(R"({"system_name":"server"})"));
    const qint64 fetchedAt = f.clock.nowMs();
    // The service is a temporary and its memory copy goes with it, leaving only the stored copy
    // for the next one.
    QCOMPARE(f.finish(SystemSettingsService(f.client).getSettings()).systemName, QStringLiteral("server"));
    QCOMPARE(f.fetches(), 1);
    // Equal because the virtual clock does not move while a reply that needs no retry comes in.
    QCOMPARE(f.storedTime(), fetchedAt);
    QVERIFY(f.storedText() && f.storedText()->contains(QStringLiteral("\"system_name\":\"server\"")));

    // Exactly 30 minutes later a new service (no memory copy) still takes the stored one.
    f.backend.setRoute("GET", kSettingsPath, settingsReply(R"({"system_name":"newer"})"));
    f.clock.advance(kFresh);
    SystemSettingsService atLimit(f.client);
    // The limit is inclusive: an age of exactly 30 minutes still counts as fresh.
    QVERIFY(atLimit.hasFreshCache());
    QCOMPARE(f.finish(atLimit.getSettings()).systemName, QStringLiteral("server"));
    QCOMPARE(f.fetches(), 1);

    // One millisecond older, it is stale: the server is asked.
    f.clock.advance(1ms);
    // Again a new service, since a memory copy would answer without looking at the stored copy's
    // age.
    SystemSettingsService past(f.client);
    QVERIFY(!past.hasFreshCache());
    QCOMPARE(f.finish(past.getSettings()).systemName, QStringLiteral("newer"));
    QCOMPARE(f.fetches(), 2);
    QVERIFY(past.hasFreshCache());
    // The memory copy answers from now on, whatever the stored one says.
    f.store(R"({"system_name":"edited"})", f.clock.nowMs());
    // The stored copy was just replaced by one named "edited" with a current time, and it is still
    // ignored.
    QCOMPARE(f.finish(past.getSettings()).systemName, QStringLiteral("newer"));
    QCOMPARE(f.fetches(), 2);
}

void TestSystemSettings::memoryCopyOutlivesItsReaders()
{
    // Handing the memory copy to one caller must leave it whole for the next.
    ServiceFixture f;
    f.backend.setRoute("GET", kSettingsPath, settingsReply(R"({"system_name":"server"})"));
    SystemSettingsService service(f.client);
    QCOMPARE(f.finish(service.getSettings()).systemName, QStringLiteral("server"));
    for (int read = 0; read < 2; ++read)
        QCOMPARE(f.finish(service.getSettings()).systemName, QStringLiteral("server"));

    // A failed refresh answers with the memory copy, and keeps it too.
    f.backend.setRoute("GET", kSettingsPath, FakeReply::envelope(500, "down", 500));
    // The forced refresh repeats the same GET and would otherwise be refused as coming too soon
    // after the first.
    f.nextRequest();
    QCOMPARE(f.finish(service.getSettings(true)).systemName, QStringLiteral("server"));
    QCOMPARE(f.finish(service.getSettings()).systemName, QStringLiteral("server"));
    QCOMPARE(nameOf(service.getCachedSettings().value_or(SystemSettings{})), QStringLiteral("server"));
    // One request for the first load and one for the failed refresh; the plain reads in between
    // add none.
    QCOMPARE(f.fetches(), 2);
}

// Every row is a different way to get no usable settings, and the test expects the same fallbacks
// from each.
void TestSystemSettings::fallsBackWhenTheServerFails_data()
{
    QTest::addColumn<FakeReply>("failure");

    QTest::newRow("server error") << FakeReply::raw("oops", "text/plain", 500);
    // The envelope reports a failure, so the name in its data must not be used.
    QTest::newRow("refused in envelope") << FakeReply::envelope(1, "no", parsedJson(R"({"system_name":"x"})"));
    QTest::newRow("no data") << FakeReply::envelope(0, "ok");
    // The name is fine but the integer is not. The record fails as a whole, so "x" must not appear
    // anywhere.
    QTest::newRow("digits as text") << settingsReply(R"({"system_name":"x","group_max_members":"200000"})");
    QTest::newRow("data not an object") << FakeReply::envelope(0, "ok", parsedJson(R"(["x"])"));
    // The text breaks off inside the data object, so it fails in the parser rather than in the
    // record.
    QTest::newRow("not JSON") << FakeReply::jsonText(R"({"code":0,"data":{)");
    QTest::newRow("dropped") << FakeReply::dropped();
}

void TestSystemSettings::fallsBackWhenTheServerFails()
{
    QFETCH(FakeReply, failure);

    ServiceFixture f;
    // The failing route stays in place throughout, except for one success in the last part that
    // fills the memory copy.
    f.backend.setRoute("GET", kSettingsPath, failure);
    // Whether the server was asked since the last look (a dropped GET is tried more than once).
    int seen = 0;
    const auto asked = [&] { return std::exchange(seen, f.fetches()) != seen; };

    // Nothing stored: the defaults, which then stay until a forced refresh.
    SystemSettingsService service(f.client);
    QVERIFY(f.finish(service.getSettings()) == SystemSettings{});
    QVERIFY(asked());
    // The defaults are handed out but not stored, so they cannot later pass for settings from the
    // server.
    QVERIFY(!f.storedText());
    f.nextRequest();
    QVERIFY(f.finish(service.getSettings()) == SystemSettings{});
    QVERIFY(!asked());
    QVERIFY(f.finish(service.getSettings(true)) == SystemSettings{});
    QVERIFY(asked());

    // A stored copy of any age comes before the defaults.
    f.store(R"({"system_name":"stored long ago"})", 1);
    f.nextRequest();
    // A new service is needed because the first one has already settled on the defaults.
    SystemSettingsService withStoredCopy(f.client);
    QCOMPARE(nameOf(f.finish(withStoredCopy.getSettings())), QStringLiteral("stored long ago"));
    QVERIFY(asked());
    QCOMPARE(f.storedTime(), 1); // nothing new was stored

    // The memory copy comes before the stored one.
    f.backend.setRoute("GET", kSettingsPath, settingsReply(R"({"system_name":"live"})"));
    f.nextRequest();
    QCOMPARE(nameOf(f.finish(withStoredCopy.getSettings(true))), QStringLiteral("live"));
    f.backend.setRoute("GET", kSettingsPath, failure);
    // Gives the stored copy a different name from the one in memory, so the answer shows which of
    // the two won.
    f.store(R"({"system_name":"replaced on disk"})", 1);
    f.nextRequest();
    asked();
    QCOMPARE(nameOf(f.finish(withStoredCopy.getSettings(true))), QStringLiteral("live"));
    QVERIFY(asked());
}

void TestSystemSettings::forcedRefreshAsksTheServer()
{
    ServiceFixture f;
    f.backend.setRoute("GET", kSettingsPath, settingsReply(R"({"system_name":"first"})"));
    SystemSettingsService service(f.client);
    QCOMPARE(nameOf(f.finish(service.getSettings())), QStringLiteral("first"));

    f.backend.setRoute("GET", kSettingsPath, settingsReply(R"({"system_name":"second","message_crypto_mode":"strict"})"));
    // Ten seconds is past the repeat limit and well inside the 30 minutes, so only the forced flag
    // can explain the second request.
    f.clock.advance(10s);
    const SystemSettings refreshed = f.finish(service.getSettings(true));
    QCOMPARE(refreshed.messageCryptoMode, MessageCryptoMode::Strict);
    QCOMPARE(f.fetches(), 2);
    // A successful refresh renews the stored time, which starts a new freshness period.
    QCOMPARE(f.storedTime(), f.clock.nowMs());
    // Reads the stored copy without going through the service, confirming that the new settings
    // were written out.
    QCOMPARE(nameOf(*loadCachedSystemSettings()), QStringLiteral("second"));
    QCOMPARE(nameOf(f.finish(service.getSettings())), QStringLiteral("second"));
    QCOMPARE(f.fetches(), 2);
}

void TestSystemSettings::clearCacheForgetsBothCopies()
{
    ServiceFixture f;
    f.backend.setRoute("GET", kSettingsPath, settingsReply(R"({"require_phone_bind":true})"));
    SystemSettingsService service(f.client);
    QVERIFY(f.finish(service.getSettings()).requirePhoneBind);

    // The flag is set in the memory copy first, so its absence after clearing means something.
    QVERIFY(service.settingsInMemory()->requirePhoneBind);
    service.clearCache();
    QVERIFY(!service.settingsInMemory());
    // The text and its time are removed together; either one left behind would describe a copy
    // that no longer exists.
    QVERIFY(!f.storedText() && !f.storedTime());
    QVERIFY(!service.hasFreshCache());
    QVERIFY(!service.getCachedSettings());
    // The server now says the opposite, so a copy that survived the clearing would show as true.
    f.backend.setRoute("GET", kSettingsPath, settingsReply(R"({"require_phone_bind":false})"));
    f.nextRequest();
    QVERIFY(!f.finish(service.getSettings()).requirePhoneBind);
    QCOMPARE(f.fetches(), 2);
}

void TestSystemSettings::cachedSettingsNeverAskTheServer()
{
    ServiceFixture f;
    SystemSettingsService service(f.client);
    QVERIFY(!service.getCachedSettings());

    // The time is current, so this copy is turned down for its content and not for its age.
    // Unreadable text counts as no copy.
    f.store("not json", f.clock.nowMs());
    QVERIFY(!service.getCachedSettings());
    QVERIFY(!loadCachedSystemSettings());
    f.store(R"({"max_file_size":"100"})", f.clock.nowMs()); // stored, yet not a valid record
    QVERIFY(!loadCachedSystemSettings());

    // The cached read ignores age: a copy this old would be stale for getSettings, yet it is
    // returned here.
    f.store(R"({"system_name":"old"})", 1);
    // The memory-only read never loads the stored copy.
    QVERIFY(!service.settingsInMemory());
    QCOMPARE(nameOf(*service.getCachedSettings()), QStringLiteral("old"));
    QCOMPARE(nameOf(*service.settingsInMemory()), QStringLiteral("old"));
    // It became the memory copy: a stale stored copy no longer matters.
    f.platform.preferences.remove(SystemSettingsService::kCacheKey);
    QCOMPARE(nameOf(*service.getCachedSettings()), QStringLiteral("old"));
    // The copy taken into memory answers the ordinary read as well, although it came from a stale
    // stored one.
    QCOMPARE(nameOf(f.finish(service.getSettings())), QStringLiteral("old"));
    QCOMPARE(f.fetches(), 0);
}

// The sync reports how many contacts were added and has no error result, so every failure comes
// out as 0.
void TestSystemSettings::syncOfficialContacts_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<qint64>("added");

    QTest::newRow("added") << FakeReply::envelope(0, "ok", parsedJson(R"({"added":3})")) << qint64(3);
    QTest::newRow("nothing added") << FakeReply::envelope(0, "ok", parsedJson("{}")) << qint64(0);
    QTest::newRow("no data") << FakeReply::envelope(0, "ok") << qint64(0);
    // Text is not converted to a number here.
    QTest::newRow("added as text") << FakeReply::envelope(0, "ok", parsedJson(R"({"added":"3"})")) << qint64(0);
    // The count in the data is ignored because the envelope says the request was refused.
    QTest::newRow("refused") << FakeReply::envelope(403, "no", parsedJson(R"({"added":3})")) << qint64(0);
    QTest::newRow("server error") << FakeReply::raw({}, {}, 502) << qint64(0);
    QTest::newRow("dropped") << FakeReply::dropped() << qint64(0);
}

void TestSystemSettings::syncOfficialContacts()
{
    QFETCH(FakeReply, reply);
    QFETCH(qint64, added);

    ServiceFixture f;
    f.backend.setRoute("POST", kSyncPath, reply);
    QCOMPARE(f.finish(SystemSettingsService(f.client).syncOfficialContacts()), added);
    // At least one rather than exactly one, which leaves room for retries after a dropped
    // connection.
    QVERIFY(f.backend.requestCount(kSyncPath) >= 1);
    QVERIFY(f.backend.requestsTo(kSyncPath).first().body.isEmpty());
}

void TestSystemSettings::providerLoadsWhenNothingIsCached()
{
    ServiceFixture f;
    // The delay keeps the first load open long enough to look at the loading state. Both the
    // repeated user and the channel that also appears among the groups are there for the derived
    // lists.
    f.backend.setRoute("GET", kSettingsPath,
                       settingsReply(R"({"official_users":["u-1","u-2","u-1"],"official_groups":["g-1","c-1"],)"
                                     R"("official_channels":["c-1","c-2"]})")
                           .after(100ms));
    ProviderContainer container(f.clock);
    // The override puts the fixture's client, and so the fake backend, behind the providers.
    container.overrideWithValue(apiClientProvider, f.client);

    auto settings = container.watch(systemSettingsProvider);
    auto users = container.watch(officialUsersProvider);
    auto chats = container.watch(officialChatsProvider);
    // While loading, the settings are absent rather than defaults, and the derived lists are
    // absent with them.
    QVERIFY(settings->state().isLoading && !settings->state().settings);
    QVERIFY(!users->state() && !chats->state());
    // Waits until the backend has the request, so that the advance below covers the reply's delay.
    QVERIFY(f.backend.waitForRequests(kSettingsPath));

    // A reader that waits joins the load under way.
    const SystemSettings *seen = nullptr;
    // The coroutine writes here by reference, so this has to be declared before the task and
    // outlive it.
    SystemSettings awaited;
    auto waiting = [](std::shared_ptr<SystemSettingsNotifier> n, SystemSettings &into,
                      const SystemSettings *&done) -> QCoro::Task<> {
        into = co_await n->settings();
        // Set only after the value has been written, so a non-null pointer means the wait is over.
        done = &into;
    }(settings.get(), awaited, seen);
    // Attached after the first watch, so it counts only what the finished load causes.
    QSignalSpy changed(settings.get().get(), &NotifierBase::stateChanged);
    f.clock.advance(100ms);
    QTRY_VERIFY(seen);

    // The waiting reader and the provider shared a single request.
    QCOMPARE(f.fetches(), 1);
    // The settings and the end of loading arrive in one change; listeners never see one without
    // the other.
    QCOMPARE(changed.count(), 1);
    QVERIFY(!settings->state().isLoading);
    // The record keeps the list as the server sent it, with u-1 twice. Duplicates are removed only
    // in the derived list.
    QCOMPARE(settings->state().settings->officialUsers, QStringList({"u-1", "u-2", "u-1"}));
    QCOMPARE(awaited.officialChannels, QStringList({"c-1", "c-2"}));
    QCOMPARE(*users->state(), QStringList({"u-1", "u-2"}));
    // Groups come first, then channels, and c-1 keeps its first place: g-1, c-1 and c-1, c-2 merge
    // into g-1, c-1, c-2.
    QCOMPARE(*chats->state(), QStringList({"g-1", "c-1", "c-2"}));
}

void TestSystemSettings::providerServesAFreshCacheWithoutAsking()
{
    ServiceFixture f;
    // One second old, so well within the freshness limit.
    f.store(R"({"system_name":"cached","official_users":["u-9"]})", f.clock.nowMs() - 1000);
    ProviderContainer container(f.clock);
    container.overrideWithValue(apiClientProvider, f.client);

    auto settings = container.watch(systemSettingsProvider);
    // Available straight after watching, with no loading phase in between.
    QCOMPARE(nameOf(*settings->state().settings), QStringLiteral("cached"));
    QCOMPARE(nameOf(f.finish(settings->settings())), QStringLiteral("cached"));
    QCOMPARE(*container.read(officialUsersProvider)->state(), QStringList({"u-9"}));
    // Gives an unwanted background request time to show up before the count is taken.
    f.clock.advance(1s);
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(f.fetches(), 0);
}

void TestSystemSettings::providerRefreshesAStaleCacheInTheBackground()
{
    ServiceFixture f;
    // One millisecond past the limit, the smallest age that triggers a refresh.
    f.store(R"({"system_name":"stale","official_groups":["g-1"]})", f.clock.nowMs() - kFresh.count() - 1);
    f.backend.setRoute("GET", kSettingsPath,
                       settingsReply(R"({"system_name":"fresh","official_groups":["g-2"]})").after(50ms));
    ProviderContainer container(f.clock);
    container.overrideWithValue(apiClientProvider, f.client);

    auto settings = container.watch(systemSettingsProvider);
    auto chats = container.watch(officialChatsProvider);
    // The stale copy is shown at once, so the user does not wait for the server.
    QCOMPARE(nameOf(*settings->state().settings), QStringLiteral("stale"));
    QCOMPARE(*chats->state(), QStringList({"g-1"}));

    QSignalSpy changed(settings.get().get(), &NotifierBase::stateChanged);
    QVERIFY(f.backend.waitForRequests(kSettingsPath));
    f.clock.advance(50ms);
    // One change is expected, when the new settings replace the old ones; starting the refresh
    // announces nothing.
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(nameOf(*settings->state().settings), QStringLiteral("fresh"));
    // The derived list follows the refreshed settings without being read again from its provider.
    QCOMPARE(*chats->state(), QStringList({"g-2"}));
    QVERIFY(container.read(systemSettingsServiceProvider)->hasFreshCache());
}

void TestSystemSettings::failedBackgroundRefreshChangesNothing()
{
    ServiceFixture f;
    f.store(R"({"system_name":"stale"})", 1);
    f.backend.setRoute("GET", kSettingsPath, FakeReply::raw({}, {}, 503));
    ProviderContainer container(f.clock);
    container.overrideWithValue(apiClientProvider, f.client);

    auto settings = container.watch(systemSettingsProvider);
    QSignalSpy changed(settings.get().get(), &NotifierBase::stateChanged);
    // Without this wait, the checks below would also pass if no refresh had been tried.
    QVERIFY(f.backend.waitForRequests(kSettingsPath));
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(nameOf(*settings->state().settings), QStringLiteral("stale"));
    // The stored time is left alone, so the copy stays stale and a later start tries again.
    QCOMPARE(f.storedTime(), 1);
}

void TestSystemSettings::failedFirstLoadKeepsTheDefaultsAndSaysSo_data()
{
    QTest::addColumn<FakeReply>("failure");
    QTest::addColumn<QString>("message");
    // The raw body "oops" is not shown to the user; a general message takes its place.
    QTest::newRow("server error") << FakeReply::raw("oops", "text/plain", 500) << "服务器繁忙，请稍后重试";
    // A refusal in the envelope passes on the server's own words.
    QTest::newRow("refused") << FakeReply::envelope(7, "维护中") << "维护中";
    // Empty means the wording is not fixed; the test then only asks for some text.
    QTest::newRow("dropped") << FakeReply::dropped() << "";
}

void TestSystemSettings::failedFirstLoadKeepsTheDefaultsAndSaysSo()
{
    QFETCH(FakeReply, failure);
    QFETCH(QString, message);
    ServiceFixture f;
    f.backend.setRoute("GET", kSettingsPath, failure);
    ProviderContainer container(f.clock);
    container.overrideWithValue(apiClientProvider, f.client);

    auto settings = container.watch(systemSettingsProvider);
    QVERIFY(!settings->state().failure);
    // Reading never fails: the defaults, with the failed fetch on record beside them.
    QVERIFY(f.finish(settings->settings()) == SystemSettings{});
    // The state may settle a little after the awaited value, so this polls instead of checking
    // once.
    QTRY_VERIFY(!settings->state().isLoading);
    QVERIFY(settings->state().settings == SystemSettings{});
    QVERIFY(settings->state().failure.has_value());
    if (!message.isEmpty())
        QCOMPARE(*settings->state().failure, message);
    else
        QVERIFY(!settings->state().failure->isEmpty());

    // Loaded again (as after the phone-binding redirect) once the server answers: the record goes.
    f.backend.setRoute("GET", kSettingsPath, settingsReply(R"({"system_name":"live"})"));
    f.nextRequest();
    // The service kept the defaults in memory after the failure. Invalidating the provider alone
    // would get those back without a request, so the cache has to be cleared first.
    container.read(systemSettingsServiceProvider)->clearCache();
    container.invalidate(systemSettingsProvider);
    // The handle obtained before the invalidation is still good and leads to the new load.
    QCOMPARE(nameOf(f.finish(settings->settings())), QStringLiteral("live"));
    QTRY_VERIFY(!settings->state().isLoading);
    QVERIFY(!settings->state().failure);
}

void TestSystemSettings::serviceFollowsTheSharedClient()
{
    ServiceFixture f;
    f.backend.setRoute("GET", kSettingsPath, settingsReply(R"({"system_name":"one"})"));
    // No override this time: the container builds its own client, which follows the server set by
    // the fixture, so it can be invalidated.
    ProviderContainer container(f.clock);

    const std::shared_ptr<SystemSettingsService> first = container.read(systemSettingsServiceProvider);
    QCOMPARE(nameOf(f.finish(first->getSettings())), QStringLiteral("one"));
    container.invalidate(apiClientProvider);
    const std::shared_ptr<SystemSettingsService> second = container.read(systemSettingsServiceProvider);
    // Invalidating the client rebuilds the service that depends on it, so code that held on to the
    // first one has an outdated service.
    QVERIFY(second != first);

    // The old client went with its provider: the old service falls back to its memory copy.
    f.backend.setRoute("GET", kSettingsPath, settingsReply(R"({"system_name":"two"})"));
    f.nextRequest();
    QCOMPARE(nameOf(f.finish(first->getSettings(true))), QStringLiteral("one"));
    // The forced refresh did not reach the backend, which now answers "two".
    QCOMPARE(f.fetches(), 1);
    // The new one starts without a memory copy and asks through the new client.
    f.platform.preferences.clear();
    // With the preferences cleared, the stored "one" can no longer answer, so the name has to come
    // from the server.
    QCOMPARE(nameOf(f.finish(second->getSettings())), QStringLiteral("two"));
    QCOMPARE(f.fetches(), 2);
}

QTEST_GUILESS_MAIN(TestSystemSettings)
#include "tst_system_settings.moc"
