/*
 * Tests StickerAnimationStore from three sides: the bare check of bytes, downloads from a fake
 * backend into a temporary folder, and URLs that must give nothing at once. Slots ending in _data
 * fill a table, and the slot of the same name runs once per row, reading the columns back by name
 * with QFETCH. The download tests judge a load by its returned path, by what lies in the folder
 * and by how many requests the backend counted, since a right answer fetched twice would still be
 * a failure.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "features/chat/services/sticker_animation_store.h"
#include "support/fake_backend.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

const QByteArray kAnimation = R"({"v":"5.7.4","fr":30,"ip":0,"op":60,"w":150,"h":150,"layers":[]})";

// Builds a valid animation of exactly `size` bytes by stretching an unused "pad" text. The opening
// part takes 59 bytes and the closing quote and brace 2, so a size of 100 gets 39 filler bytes.
// Sizes under 61 cannot be met.
QByteArray padded(qsizetype size)
{
    QByteArray json = R"({"fr":30,"ip":0,"op":60,"w":150,"h":150,"layers":[],"pad":")";
    // The 2 held back here are the bytes of the closing "\"}" added next; change one and the other
    // must follow, or the limit tests miss by a byte.
    json += QByteArray(size - json.size() - 2, 'x');
    json += "\"}";
    return json;
}

} // namespace

// Sticker animations from the server: fetched once through the network cache, checked, kept on
// disk and read from there; everything else gives nothing, which the sticker shows as its
// fallback.
class TestStickerAnimationStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void checkedAnimations_data();
    void checkedAnimations();
    void keptOnceAndReadFromTheDisk();
    void refusedFiles_data();
    void refusedFiles();
    void otherSchemesAreNeverFetched_data();
    void otherSchemesAreNeverFetched();
};

void TestStickerAnimationStore::checkedAnimations_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("animation");
    QTest::newRow("an animation") << kAnimation << true;
    // This row and the next differ by a single filler byte, so size alone decides: kMaxBytes
    // itself is still accepted.
    QTest::newRow("at the limit") << padded(StickerAnimationStore::kMaxBytes) << true;
    QTest::newRow("a byte over") << padded(StickerAnimationStore::kMaxBytes + 1) << false;
    QTest::newRow("no layers") << QByteArray(R"({"fr":30,"ip":0,"op":60,"w":1,"h":1})") << false;
    QTest::newRow("layers not a list") << QByteArray(R"({"fr":30,"ip":0,"op":60,"w":1,"h":1,"layers":{}})") << false;
    // The keys are all there, but "w" is a string: presence is not enough, the type counts too.
    QTest::newRow("size as text") << QByteArray(R"({"fr":30,"ip":0,"op":60,"w":"1","h":1,"layers":[]})") << false;
    QTest::newRow("a list") << QByteArray("[1,2]") << false;
    QTest::newRow("not JSON") << QByteArray("<html>not found</html>") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestStickerAnimationStore::checkedAnimations()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, animation);
    QCOMPARE(StickerAnimationStore::isAnimation(json), animation);
}

void TestStickerAnimationStore::keptOnceAndReadFromTheDisk()
{
    FakeBackend backend;
    backend.setRoute("GET", QStringLiteral("/stickers/wave.json"), FakeReply::raw(kAnimation, "application/json"));
    QTemporaryDir folder;
    StickerAnimationStore store(folder.path());
    // The address carries a query while the route and the request counts use the bare path.
    const QUrl url = backend.url(QStringLiteral("/stickers/wave.json?v=2"));
    QCOMPARE(store.kept(url), std::optional<QString>());

    // Two showings at once share one download.
    const auto first = started(store.load(url));
    // Started before the first load is awaited, so both are in flight together; awaiting the first
    // one here would test the disk read instead.
    const auto second = started(store.load(url));
    QTRY_VERIFY(first->has_value() && second->has_value());
    QVERIFY(first->value());
    QCOMPARE(first->value(), second->value());
    const QString file = *first->value();
    QCOMPARE(QFileInfo(file).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    QVERIFY(!file.contains(QStringLiteral("wave"))); // named by a hash, not by the server
    QFile kept(file);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), kAnimation);
    QCOMPARE(backend.requestCount(QStringLiteral("/stickers/wave.json")), 1);

    // Shown again, here or after a restart: read from the disk, never fetched again.
    QCOMPARE(store.kept(url), std::optional<QString>(file));
    QCOMPARE(finished(store.load(url)), std::optional<QString>(file));
    // A second store over the same folder knows nothing of the first one's memory, so its answer
    // has to come from the file.
    StickerAnimationStore restarted(folder.path());
    QCOMPARE(finished(restarted.load(url)), std::optional<QString>(file));
    // Lets any stray request arrive before the count; otherwise a late second download could slip
    // past the check below.
    QVERIFY(backend.waitIdle());
    QCOMPARE(backend.requestCount(QStringLiteral("/stickers/wave.json")), 1);
}

void TestStickerAnimationStore::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("announced");
    QTest::newRow("too large, announced") << padded(StickerAnimationStore::kMaxBytes + 10) << 200 << true;
    // The same body as the row above, sent through withoutLength(), so the limit must also hold
    // when the reply does not state its size beforehand.
    QTest::newRow("too large, unannounced") << padded(StickerAnimationStore::kMaxBytes + 10) << 200 << false;
    QTest::newRow("not JSON") << QByteArray("GIF89a....") << 200 << true;
    QTest::newRow("JSON without the animation keys") << QByteArray(R"({"sticker":"wave"})") << 200 << true;
    // The body is a good animation, so only the status can be the reason for refusing it.
    QTest::newRow("404") << kAnimation << 404 << true;
    QTest::newRow("500") << QByteArray("oops") << 500 << true;
}

void TestStickerAnimationStore::refusedFiles()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(bool, announced);
    FakeBackend backend;
    FakeReply reply = FakeReply::raw(body, "application/json", status);
    backend.setRoute("GET", QStringLiteral("/stickers/bad.json"), announced ? reply : reply.withoutLength());
    QTemporaryDir folder;
    StickerAnimationStore store(folder.path());
    const QUrl url = backend.url(QStringLiteral("/stickers/bad.json"));
    QCOMPARE(finished(store.load(url)), std::optional<QString>());
    // Neither a finished file nor a partial one may stay behind after a refusal.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
    // A refused file is not asked for again while the client runs.
    QCOMPARE(finished(store.load(url)), std::optional<QString>());
    QVERIFY(backend.waitIdle());
    QCOMPARE(backend.requestCount(QStringLiteral("/stickers/bad.json")), 1);
}

void TestStickerAnimationStore::otherSchemesAreNeverFetched_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("file") << "file:///etc/passwd.json";
    QTest::newRow("ftp") << "ftp://127.0.0.1/a.json";
    QTest::newRow("qrc") << "qrc:/app/assets/emoji/lottie/joy.json";
    QTest::newRow("no host") << "https:///a.json";
    QTest::newRow("empty") << "";
}

void TestStickerAnimationStore::otherSchemesAreNeverFetched()
{
    QFETCH(QString, url);
    QTemporaryDir folder;
    StickerAnimationStore store(folder.path());
    // The result is looked at without running the event loop in between, so a load that waited for
    // anything would still have no value here.
    const auto loaded = started(store.load(QUrl(url)));
    QVERIFY(loaded->has_value()); // at once: nothing was asked of any network
    QVERIFY(!loaded->value());
    QCOMPARE(store.kept(QUrl(url)), std::optional<QString>());
}

// The class is declared in this source file, so the moc output has to be included after it for the
// slots to be found and linked.
QTEST_MAIN(TestStickerAnimationStore)
#include "tst_sticker_animation_store.moc"
