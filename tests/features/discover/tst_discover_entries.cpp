/*
 * Checks the discover entries from single JSON objects up to the provider that fetches and
 * refreshes them. Parsing is tested alone first: fallbacks, trimming, icon addresses and colours.
 * The provider tests then set a reply on the fake backend, read the provider, which starts the
 * fetch, and move the fixture's clock until loading ends. The route must be set before that read.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/api_test_helpers.h"
#include "core/state/provider_container.h"
#include "features/discover/providers/discover_entries_provider.h"
#include "support/heap_text.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QString kPath = QStringLiteral("/api/v1/app/discovery");

struct DiscoverFixture
{
    // The client is overridden before a test can read the entries provider. The members already
    // exist when this body runs, so the backend fixture is in place when the client is made.
    DiscoverFixture() { container.overrideWithValue(apiClientProvider, std::make_shared<ApiClient>()); }

    bool settle(const std::function<bool()> &done) { return api.clock.advanceUntil(done, 100ms); }

    // Must stay declared before the container, which is built from its clock. Members are
    // destroyed in reverse, so the clock also outlives the container.
    ApiFixture api;
    ProviderContainer container{api.clock};
};

QStringList titles(const DiscoverEntriesState &state)
{
    QStringList out;
    for (const DiscoverEntry &entry : state.entries)
        out.append(entry.id + QLatin1Char('|') + entry.title + QLatin1Char('|') + entry.url);
    return out;
}

} // namespace

class TestDiscoverEntries : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void entryFromJson_data();
    void entryFromJson();
    void colourFollowsTheId();
    void fetchKeepsLinkedObjectsInOrder();
    void badRepliesGiveNoEntries_data();
    void badRepliesGiveNoEntries();
    void refreshKeepsTheEntriesUntilTheNewList();
};

void TestDiscoverEntries::entryFromJson_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("icon"); // "-" for none

    // Title and address lose their outer spaces. The "$" in the icon column stands for the
    // backend's base address, known only at run time.
    QTest::newRow("full") << R"({"id":7,"title":" 文档 ","url":" https://d ","icon_url":"/i.png","open_mode":"webview"})"
                          << "7" << "文档" << "https://d" << "$/i.png";
    QTest::newRow("no title") << R"({"id":"a","url":"https://a"})" << "a" << "发现入口" << "https://a" << "-";
    // The id falls back to the trimmed title, and an icon of spaces counts as none.
    QTest::newRow("no id: the title") << R"({"title":" Docs ","url":"u","icon_url":"  "})" << "Docs" << "Docs" << "u" << "-";
    // The default title is for display only: with neither id nor title given, the id stays empty.
    QTest::newRow("nothing") << R"({"id":"","title":null})" << "" << "发现入口" << "" << "-";
    QTest::newRow("absolute icon") << R"({"id":1,"icon_url":"https://cdn/x.png"})" << "1" << "发现入口" << "" << "https://cdn/x.png";
}

void TestDiscoverEntries::entryFromJson()
{
    QFETCH(QString, json);
    QFETCH(QString, id);
    QFETCH(QString, title);
    QFETCH(QString, url);
    QFETCH(QString, icon);
    // The fixture must exist before parsing, because a relative icon path is expected to resolve
    // against its backend.
    ApiFixture api;
    const DiscoverEntry entry = DiscoverEntry::fromJson(boost::json::parse(json.toStdString()).as_object());
    QCOMPARE(entry.id, id);
    QCOMPARE(entry.title, title);
    QCOMPARE(entry.url, url);
    icon.replace(QLatin1Char('$'), api.backend.baseUrl());
    QCOMPARE(entry.iconUrl, icon == QLatin1String("-") ? std::nullopt : std::optional<QString>(icon));
}

void TestDiscoverEntries::colourFollowsTheId()
{
    const QList<QColor> accents{QColor(0x2D6CDF), QColor(0x0F9D58), QColor(0xE67E22), QColor(0x8E44AD), QColor(0x0097A7)};
    QSet<QRgb> seen;
    for (int i = 0; i < 40; ++i) {
        const QString id = heapText("entry-") + QString::number(i);
        const DiscoverEntry a = DiscoverEntry::fromJson({{"id", id.toStdString()}});
        // The same text is given once as id and once as title, so both entries must end up with
        // the same colour.
        const DiscoverEntry b = DiscoverEntry::fromJson({{"title", id.toStdString()}});
        QVERIFY(accents.contains(a.color));
        QCOMPARE(b.color, a.color); // an entry without an id takes the colour of its title
        seen.insert(a.color.rgba());
    }
    // Forty ids must reach all five accents, so a choice that always gave one colour would fail
    // even though each colour is in the list.
    QCOMPARE(seen.size(), 5);
}

void TestDiscoverEntries::fetchKeepsLinkedObjectsInOrder()
{
    DiscoverFixture f;
    // Of five items, the text, the number and the object with a blank address are dropped. The
    // rest keep the server's order, 2 before 1, so sorting by id would fail.
    f.api.backend.setRoute("GET", kPath, FakeReply::jsonText(R"({"code":0,"data":[
        {"id":2,"title":"B","url":"https://b"}, "text", 5, {"id":3,"title":"no link","url":"  "},
        {"id":1,"title":"A","url":"https://a"}]})"));
    const auto entries = f.container.read(discoverEntriesProvider);
    // Loading is already set right after the read, before the clock moves, while hasLoaded waits
    // for the fetch to end.
    QVERIFY(entries->state().isLoading);
    QVERIFY(!entries->state().hasLoaded);
    QVERIFY(f.settle([&] { return !entries->state().isLoading; }));
    QVERIFY(entries->state().hasLoaded);
    QCOMPARE(titles(entries->state()), (QStringList{"2|B|https://b", "1|A|https://a"}));
    QCOMPARE(f.api.backend.requestCount(kPath), 1);
}

void TestDiscoverEntries::badRepliesGiveNoEntries_data()
{
    // The rows cover refusals, wrong shapes, broken JSON and a lost connection; all must end in
    // the same state.
    QTest::addColumn<FakeReply>("reply");
    QTest::newRow("refused") << FakeReply::envelope(1, "no");
    QTest::newRow("no data") << FakeReply::jsonText(R"({"code":0})");
    QTest::newRow("data not a list") << FakeReply::jsonText(R"({"code":0,"data":{"id":1,"url":"u"}})");
    QTest::newRow("malformed") << FakeReply::jsonText(R"({"code":0,"data":[)");
    QTest::newRow("server error") << FakeReply::envelope(500, "boom", 500);
    QTest::newRow("dropped") << FakeReply::dropped();
}

void TestDiscoverEntries::badRepliesGiveNoEntries()
{
    QFETCH(FakeReply, reply);
    DiscoverFixture f;
    f.api.backend.setRoute("GET", kPath, reply);
    const auto entries = f.container.read(discoverEntriesProvider);
    QVERIFY(f.settle([&] { return !entries->state().isLoading; }));
    QVERIFY(entries->state().entries.isEmpty());
    QVERIFY(entries->state().hasLoaded); // a failure ends the first fetch too
}

void TestDiscoverEntries::refreshKeepsTheEntriesUntilTheNewList()
{
    DiscoverFixture f;
    f.api.backend.setRoute("GET", kPath, FakeReply::jsonText(R"({"code":0,"data":[{"id":1,"title":"A","url":"https://a"}]})"));
    const auto entries = f.container.read(discoverEntriesProvider);
    QVERIFY(f.settle([&] { return !entries->state().isLoading; }));

    // Right after the first fetch: the refresh waits out the client's repeat window.
    f.api.backend.setRoute("GET", kPath, FakeReply::jsonText(R"({"code":0,"data":[{"id":2,"title":"B","url":"https://b"}]})").after(1s));
    // Starts the refresh without waiting for it. The new reply is held back for a second and the
    // clock stands still during the next three checks, so they see the state in between.
    const auto refreshed = started(refreshDiscoverEntries(f.container));
    QVERIFY(entries->state().isLoading);
    QVERIFY(entries->state().hasLoaded); // a refresh, not the first fetch
    QCOMPARE(titles(entries->state()), QStringList{"1|A|https://a"});
    // Waits for the refresh's own result rather than the loading flag, so the checks below also
    // show that the new state is in place once the refresh reports its end.
    QVERIFY(f.settle([&] { return refreshed->has_value(); }));
    QCOMPARE(titles(entries->state()), QStringList{"2|B|https://b"});
    QVERIFY(!entries->state().isLoading);
    QCOMPARE(f.api.backend.requestCount(kPath), 2);
    // The refresh updates the same object, so whoever read the provider earlier sees the new list
    // without reading it again.
    QCOMPARE(f.container.read(discoverEntriesProvider), entries);
}

// No window is needed: the colours compared here are plain QColor values, which work without a GUI
// application.
QTEST_GUILESS_MAIN(TestDiscoverEntries)
#include "tst_discover_entries.moc"
