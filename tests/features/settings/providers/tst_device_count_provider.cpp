/*
 * Checks the number of devices that is worked out from the server's device list. A fake backend
 * answers the request, a watcher starts the provider, and the shown text goes from "..." to a
 * number once the reply is in. The tests cover how ids are matched, what a failure reads as, that
 * a finished count is kept, and that invalidating the provider or the API client it uses makes it
 * count again.
 */
#include <QtTest>

#include <chrono>

#include "features/settings/providers/device_count_provider.h"
#include "support/rest_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QString kDevices = RestFixture::api(QStringLiteral("/user/devices"));

// What a reader shows for the provider now: "..." while computing, else the count.
QString shown(ProviderContainer &container)
{
    // An empty optional means that the count is still being computed. It gets its own text so that
    // it can't be mistaken for a count of 0.
    const std::optional<int> count = shownDeviceCount(*container.read(deviceCountProvider));
    return count ? QString::number(*count) : QStringLiteral("...");
}

} // namespace

class TestDeviceCountProvider : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void countsWhatTheServerLists_data();
    void countsWhatTheServerLists();
    void recomputesAfterAnInvalidationAndAClientChange();
};

void TestDeviceCountProvider::countsWhatTheServerLists_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("count");
    // Ids are trimmed and compared as text; blank ones are not counted.
    QTest::newRow("same id with a space, and a blank one")
        << QByteArray(R"({"code":0,"data":{"devices":[{"device_id":"a"},{"device_id":"a "},{"device_id":""}]}})") << "1";
    // The number 7 and the text "7" are the same id, so with "b" there are 2.
    QTest::newRow("a number and its text")
        << QByteArray(R"({"code":0,"data":{"devices":[{"device_id":7},{"device_id":"7"},{"device_id":"b"}]}})") << "2";
    // A missing id and a null id can't be matched with anything, so each entry counts as a device
    // of its own. An empty text is different: it is skipped.
    QTest::newRow("entries without ids count themselves")
        << QByteArray(R"({"code":0,"data":{"devices":[{"ip":"1.2.3.4"},{"device_id":null}]}})") << "2";
    QTest::newRow("an empty list") << QByteArray(R"({"code":0,"data":{"devices":[]}})") << "0";
    // Data without a list is a valid reply with 0 devices, while a reply without data, further
    // down, is a failure and gives 1.
    QTest::newRow("no list") << QByteArray(R"({"code":0,"data":{}})") << "0";
    // Every failure reads as one device.
    QTest::newRow("refused") << QByteArray(R"({"code":401,"message":"未登录"})") << "1";
    QTest::newRow("code 0 without data") << QByteArray(R"({"code":0,"message":"ok"})") << "1";
    QTest::newRow("devices as text") << QByteArray(R"({"code":0,"data":{"devices":"a,b"}})") << "1";
    QTest::newRow("an entry that is no object") << QByteArray(R"({"code":0,"data":{"devices":[{"device_id":"a"},"b"]}})") << "1";
    QTest::newRow("data that is no object") << QByteArray(R"({"code":0,"data":[1,2]})") << "1";
    QTest::newRow("not JSON") << QByteArray("<html>") << "1";
}

void TestDeviceCountProvider::countsWhatTheServerLists()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, count);
    RestFixture f;
    f.backend.setRoute("GET", kDevices, FakeReply::jsonText(reply.toStdString()));
    // Watching starts the request, so the route has to be set before this. The watcher is held to
    // the end of the test to keep the provider in use.
    auto watcher = f.container->watch(deviceCountProvider);
    // The reply can't have been handled yet, so this sees the computing state.
    QCOMPARE(shown(*f.container), QStringLiteral("..."));
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(shown(*f.container), count);
    // Kept: reading it again asks nothing.
    f.backend.clearRequests();
    QCOMPARE(shown(*f.container), count);
    QVERIFY(f.backend.expectNoRequest(kDevices));
}

void TestDeviceCountProvider::recomputesAfterAnInvalidationAndAClientChange()
{
    RestFixture f;
    f.backend.setRoute("GET", kDevices, FakeReply::jsonText(R"({"code":0,"data":{"devices":[{"device_id":"a"}]}})"));
    auto watcher = f.container->watch(deviceCountProvider);
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(shown(*f.container), QStringLiteral("1"));

    // Right after its read, an invalidation still gets the server's newest list.
    f.backend.setRoute("GET", kDevices,
                       FakeReply::jsonText(R"({"code":0,"data":{"devices":[{"device_id":"a"},{"device_id":"b"}]}})"));
    f.container->invalidate(deviceCountProvider);
    // The old count of 1 is dropped at once and not shown while the new one is computed.
    QCOMPARE(shown(*f.container), QStringLiteral("..."));
    // No time has passed on the test's clock since the first request. Once it moves on, the second
    // GET reaches the server, as the request count of 2 confirms.
    f.clock.advance(300ms);
    QVERIFY(f.backend.waitIdle());
    QCOMPARE(shown(*f.container), QStringLiteral("2"));
    QCOMPARE(f.backend.requestCount(kDevices), 2);

    // A new shared client (another session) counts again.
    f.backend.setRoute("GET", kDevices, FakeReply::jsonText(R"({"code":0,"data":{"devices":[]}})"));
    f.clock.advance(300ms);
    // Only the client is invalidated here. The count follows because the provider depends on it.
    f.container->invalidate(apiClientProvider);
    QCOMPARE(shown(*f.container), QStringLiteral("..."));
    QVERIFY(f.backend.waitIdle());
    // The reply differs from the earlier 2 and also from the 1 that a failure gives, so 0 proves
    // that the new list was read.
    QCOMPARE(shown(*f.container), QStringLiteral("0"));
}

QTEST_MAIN(TestDeviceCountProvider)
#include "tst_device_count_provider.moc"
