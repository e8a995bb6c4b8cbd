/*
 * Checks the service that holds the privacy record, without any page, over in-memory preferences
 * and a fake server. The record starts from the preferences and is then merged with the server's
 * copy. After that, shared choices are shown, stored and sent, and are taken back if the server
 * does not accept them, while local choices are only stored. ServiceFixture prepares the
 * preferences and the GET reply before it starts the service, and load() waits for the first load
 * to finish. Most comparisons use describe(), which turns the record into one line of text.
 */
#include <QtTest>

#include <chrono>
#include <functional>

#include "core/services/api/api_client.h"
#include "features/settings/pages/privacy_settings_page/privacy_settings_service.h"
#include "support/in_memory_preferences.h"
#include "support/rest_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// The same address serves the GET for the server's copy and the PUT for a change, so tests that
// look at sent requests first clear the GET away.
const QString kPrivacy = RestFixture::api(QStringLiteral("/user/privacy"));

// The record in one line, fields in their order.
QString describe(const PrivacySettings &s)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); };
    // Eleven fields joined by bars: three audiences, six flags, the auto-lock time and the
    // auto-delete period. A failed comparison thus shows the whole record, and the position tells
    // which field is off.
    return QStringList{s.lastSeenVisibility, s.phoneVisibility, s.groupInvitePermission, flag(s.allowPhoneSearch),
                       flag(s.allowShortIdSearch), flag(s.deviceLockEnabled), flag(s.twoStepEnabled),
                       flag(s.biometricEnabled), flag(s.appLockEnabled), s.autoLockTime, s.autoDeleteAccount}
        .join(u'|');
}

// A service over its own preferences and the fixture's backend, loaded.
struct ServiceFixture
{
    // Members are destroyed in reverse order, so the fixture lets go of the service before the
    // preferences and the backend it works with.
    RestFixture rest;
    InMemoryPreferences preferences;
    std::shared_ptr<PrivacySettingsService> service;

    explicit ServiceFixture(FakeReply serverCopy, const std::function<void(Preferences &)> &stored = {})
    {
        // Runs before the service exists, so whatever it stores looks like choices kept from an
        // earlier run.
        if (stored)
            stored(preferences);
        // Forgets the keys written by the setup above; from here on writtenKeys lists only what
        // the service writes.
        preferences.writtenKeys.clear();
        // The route has to exist before start(), which begins loading.
        rest.backend.setRoute("GET", kPrivacy, std::move(serverCopy));
        service = std::make_shared<PrivacySettingsService>(rest.container->read(apiClientProvider), preferences);
        service->start();
    }
    // Blocks until the kept record and the server's answer have been dealt with. A delayed reply
    // needs the clock advanced first.
    void load() { finished(service->loaded()); }
    QString shown() const { return describe(service->state()); }
};

using Update = std::function<QCoro::Task<ApiResponse<>>(PrivacySettingsService &)>;

} // namespace

class TestPrivacySettingsService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadsTheKeptRecordThenMergesTheServerCopy_data();
    void loadsTheKeptRecordThenMergesTheServerCopy();
    void aChangeWhileTheServerCopyLoadsSurvivesIt();
    void sharedChoicesReturnWhenTheServerRefuses_data();
    void sharedChoicesReturnWhenTheServerRefuses();
    void localChoicesAreKeptAndNeverSent();
};

void TestPrivacySettingsService::loadsTheKeptRecordThenMergesTheServerCopy_data()
{
    // An empty reply stands for a server that answers 404.
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("storedBefore");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("written");

    // The record when neither the preferences nor the server say anything, in the field order of
    // describe().
    const QString defaults = QStringLiteral("所有人|联系人|所有人|on|on|off|off|off|off|立即|6 个月");
    const QStringList none;
    // A merge writes all eight of these keys in this order, even if the server sent only one
    // field. The two-step flag belongs to them; the auto-lock time, biometrics and app lock do
    // not, because the server's copy never touches them.
    const QStringList shared{"privacy_last_seen", "privacy_phone", "privacy_groups", "privacy_allow_phone_search",
                             "privacy_allow_short_id_search", "privacy_device_lock", "privacy_two_step",
                             "privacy_auto_delete"};
    QTest::newRow("no server") << QByteArray() << false << defaults << none;
    // The refusal carries data, but its code is not 0, so the 无 in it is ignored and nothing is
    // written.
    QTest::newRow("a refusal keeps the kept record")
        << QByteArray(R"({"code":500,"message":"x","data":{"last_seen_visibility":"无"}})") << true
        << "联系人|无|所有人|off|on|on|off|on|on|5 小时|3 个月" << none;
    QTest::newRow("data that is no object") << QByteArray(R"({"code":0,"data":["无"]})") << false << defaults << none;
    // A text is no boolean; the local choices and an absent auto-delete keep the kept values.
    QTest::newRow("the server's copy over empty preferences")
        << QByteArray(R"({"code":0,"data":{"last_seen_visibility":"无","allow_phone_search":"false","two_step_enabled":true}})")
        << false << "无|联系人|所有人|on|on|off|on|off|off|立即|6 个月" << shared;
    // Phone goes from 无 to 仅自己, the number 3 becomes the text "3", and the device lock and short
    // id search turn off. The null leaves two-step as it was. The server's auto_lock_time and
    // biometric_enabled are passed over, so 5 小时 and biometrics on remain.
    QTest::newRow("over kept choices")
        << QByteArray(R"({"code":0,"data":{"phone_visibility":"仅自己","group_invite_permission":3,"device_lock_enabled":false,)"
                      R"("allow_short_id_search":false,"two_step_enabled":null,"auto_lock_time":"立即","biometric_enabled":false}})")
        << true << "联系人|仅自己|3|off|off|off|off|on|on|5 小时|3 个月" << shared;
}

void TestPrivacySettingsService::loadsTheKeptRecordThenMergesTheServerCopy()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, storedBefore);
    QFETCH(QString, record);
    QFETCH(QStringList, written);

    // Groups, short id search and two-step are left out, so those three fall back to their
    // defaults.
    const auto keep = [storedBefore](Preferences &p) {
        if (!storedBefore)
            return;
        p.setString(QStringLiteral("privacy_last_seen"), QStringLiteral("联系人"));
        p.setString(QStringLiteral("privacy_phone"), QStringLiteral("无"));
        p.setBool(QStringLiteral("privacy_allow_phone_search"), false);
        p.setBool(QStringLiteral("privacy_device_lock"), true);
        p.setBool(QStringLiteral("privacy_biometric"), true);
        p.setBool(QStringLiteral("privacy_app_lock"), true);
        p.setString(QStringLiteral("privacy_auto_lock"), QStringLiteral("5 小时"));
        p.setString(QStringLiteral("privacy_auto_delete"), QStringLiteral("3 个月"));
    };
    ServiceFixture f(reply.isEmpty() ? FakeReply::envelope(404, "not found", 404) : FakeReply::jsonText(reply.toStdString()),
                     keep);
    f.load();
    QCOMPARE(f.shown(), record);
    // Compares order as well as content, and an empty list proves that a failed load writes
    // nothing.
    QCOMPARE(f.preferences.writtenKeys, written);
    // What was written reads back as the record.
    QCOMPARE(describe(PrivacySettings::fromPreferences(f.preferences)), record);
}

void TestPrivacySettingsService::aChangeWhileTheServerCopyLoadsSurvivesIt()
{
    // The server's copy is held back for two seconds, and its phone value differs from the one the
    // user picks meanwhile.
    ServiceFixture f(FakeReply::jsonText(R"({"code":0,"data":{"phone_visibility":"所有人","last_seen_visibility":"联系人",)"
                                         R"("allow_phone_search":false}})")
                         .after(2s));
    f.rest.backend.setRoute("PUT", kPrivacy, FakeReply::envelope(0, "ok"));
    // Starts the update without waiting for it, while the GET is still open.
    const auto changed = started(f.service->updatePhoneVisibility(QStringLiteral("无")));
    f.service->updateAutoLockTime(QStringLiteral("1 分钟"));
    // Lets the PUT finish; the GET stays pending because the clock has not moved. The change is
    // therefore complete before the older copy arrives.
    QVERIFY(f.rest.backend.waitIdle());
    QVERIFY(changed->has_value());
    f.rest.clock.advance(2s);
    f.load();
    // The user's phone choice stands; the others take the server's copy.
    QCOMPARE(f.shown(), QStringLiteral("联系人|无|所有人|off|on|off|off|off|off|1 分钟|6 个月"));
    // The preferences must agree with the record: the user's phone choice was not overwritten
    // there, while the server's value for phone search was stored.
    QCOMPARE(f.preferences.getString(QStringLiteral("privacy_phone")), QStringLiteral("无"));
    QCOMPARE(f.preferences.getBool(QStringLiteral("privacy_allow_phone_search")), false);
}

void TestPrivacySettingsService::sharedChoicesReturnWhenTheServerRefuses_data()
{
    QTest::addColumn<Update>("update");
    QTest::addColumn<QString>("key");
    // The exact JSON text of the request, so an extra field would fail the comparison.
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("fault"); // 0: taken, 1: refused, 2: unreachable

    struct Write
    {
        const char *name;
        Update update;
        const char *key;
        const char *body;
        const char *before; // the default, which a failure restores
        const char *after;
    };
    // Every new value differs from its default. Otherwise the test could not see the change
    // appear, nor tell a rollback from a change that stayed.
    const QList<Write> writes{
        {"last seen", [](PrivacySettingsService &s) { return s.updateLastSeenVisibility(QStringLiteral("无")); },
         "privacy_last_seen", R"({"last_seen_visibility":"无"})", "所有人", "无"},
        {"phone", [](PrivacySettingsService &s) { return s.updatePhoneVisibility(QStringLiteral("所有人")); },
         "privacy_phone", R"({"phone_visibility":"所有人"})", "联系人", "所有人"},
        {"groups", [](PrivacySettingsService &s) { return s.updateGroupInvitePermission(QStringLiteral("联系人")); },
         "privacy_groups", R"({"group_invite_permission":"联系人"})", "所有人", "联系人"},
        {"phone search", [](PrivacySettingsService &s) { return s.updateAllowPhoneSearch(false); },
         "privacy_allow_phone_search", R"({"allow_phone_search":false})", "true", "false"},
        {"short id search", [](PrivacySettingsService &s) { return s.updateAllowShortIdSearch(false); },
         "privacy_allow_short_id_search", R"({"allow_short_id_search":false})", "true", "false"},
        {"device lock", [](PrivacySettingsService &s) { return s.updateDeviceLock(true); }, "privacy_device_lock",
         R"({"device_lock_enabled":true})", "false", "true"},
        {"auto delete", [](PrivacySettingsService &s) { return s.updateAutoDeleteAccount(QStringLiteral("12 个月")); },
         "privacy_auto_delete", R"({"auto_delete_account":"12 个月"})", "6 个月", "12 个月"},
    };
    // Seven choices with three outcomes each give 21 rows. The expected value is the new one only
    // when the server took it, and the default otherwise.
    for (const Write &write : writes) {
        for (const int fault : {0, 1, 2}) {
            const char *kind = fault == 0 ? "taken" : fault == 1 ? "refused" : "unreachable";
            QTest::addRow("%s, %s", write.name, kind)
                << write.update << write.key << write.body << (fault == 0 ? write.after : write.before)
                << fault;
        }
    }
}

// Sound behaviour kept instead of rolling back the two search switches only: every shared
// choice, the device lock while the server is unreachable included, returns when not taken.
void TestPrivacySettingsService::sharedChoicesReturnWhenTheServerRefuses()
{
    QFETCH(Update, update);
    QFETCH(QString, key);
    QFETCH(QString, body);
    QFETCH(QString, after);
    QFETCH(int, fault);

    // With a 404 the record keeps its defaults, which is what the "before" values rely on.
    ServiceFixture f(FakeReply::envelope(404, "not found", 404));
    f.load();
    // Removes the GET, which went to the same address and would fail the check below that each
    // request is a PUT.
    f.rest.backend.clearRequests();
    f.rest.backend.setRoute("PUT", kPrivacy,
                            fault == 0   ? FakeReply::envelope(0, "ok")
                            : fault == 1 ? FakeReply::envelope(4001, "服务器拒绝")
                                         : FakeReply::dropped());
    // A copy, since the service's own record changes with the next call.
    const PrivacySettings old = f.service->state();
    // Not awaited, so the state can be examined between the change and the server's answer.
    const auto reply = started(update(*f.service));
    // The new value shows at once, before the server answers.
    QVERIFY(f.service->state() != old);
    QVERIFY(f.rest.backend.waitIdle());
    // The backend may be idle a moment before the task has resumed and returned, so this keeps the
    // event loop running until the result is there.
    QTRY_VERIFY(reply->has_value());
    QCOMPARE((*reply)->isSuccess(), fault == 0);
    if (fault == 1)
        QCOMPARE((*reply)->message(), QStringLiteral("服务器拒绝"));
    // One key per request (a dropped one may be sent again).
    const QList<RecordedRequest> sent = f.rest.backend.requestsTo(kPrivacy);
    // Without this the loop below would pass even if nothing had been sent.
    QVERIFY(!sent.isEmpty());
    for (const RecordedRequest &request : sent) {
        QCOMPARE(request.method, QByteArray("PUT"));
        // Has to come before the body is dereferenced in the next comparison.
        QVERIFY(request.json);
        QCOMPARE(QString::fromStdString(json::write(*request.json)), body);
    }
    const auto stored = [&]() -> QString {
        if (const std::optional<bool> on = f.preferences.getBool(key))
            return *on ? QStringLiteral("true") : QStringLiteral("false");
        return f.preferences.getString(key).value_or(QStringLiteral("<none>"));
    };
    // Nothing was stored before the change, yet after a failure the key holds the default, for
    // example "true" for phone search. The rollback writes the old value back to the preferences
    // and not just to the record.
    QCOMPARE(stored(), after);
    // A failure restores the whole record as it was; a success keeps the new value.
    QCOMPARE(f.service->state() == old, fault != 0);
}

void TestPrivacySettingsService::localChoicesAreKeptAndNeverSent()
{
    ServiceFixture f(FakeReply::envelope(404, "not found", 404));
    f.load();
    f.rest.backend.clearRequests();
    f.service->updateAutoLockTime(QStringLiteral("5 小时"));
    // One call writes one key: a local change does not store the rest of the record again.
    QCOMPARE(f.preferences.writtenKeys, QStringList{"privacy_auto_lock"});
    // The server's copy can set the two-step flag while loading, but changing it here is local and
    // sends nothing.
    f.service->updateTwoStep(true);
    f.service->updateBiometric(true);
    f.service->updateAppLock(true);
    QCOMPARE(f.preferences.writtenKeys,
             (QStringList{"privacy_auto_lock", "privacy_two_step", "privacy_biometric", "privacy_app_lock"}));
    // Fields seven to nine, two-step, biometrics and app lock, are now on, and the auto-lock time
    // has gone from 立即 to 5 小时. The others keep their defaults.
    QCOMPARE(f.shown(), QStringLiteral("所有人|联系人|所有人|on|on|off|on|on|on|5 小时|6 个月"));
    QVERIFY(f.rest.backend.expectNoRequest(kPrivacy));
}

QTEST_MAIN(TestPrivacySettingsService)
#include "tst_privacy_settings_service.moc"
