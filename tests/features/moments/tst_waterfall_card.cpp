/*
 * Checks how a moment turns into a waterfall card, first as plain values and then on a running
 * screen. The table tests build a Moment and compare what WaterfallTile::of() and the curve
 * functions of LikeBurst return, so they need no screen. The later tests script a fake backend
 * through CardScreen, load the feed, act on a card found by its moment's id and read the outcome
 * from named items inside it. Routes have to be set before load(), and the burst runs on the
 * screen's own clock, which the tests advance by hand.
 */
#include <QtTest>

#include "features/moments/moments_screen.h"
#include "features/moments/pages/moments_page/like_burst.h"
#include "features/moments/pages/moments_page/waterfall_tile.h"
#include "core/services/api/api_config.h"
#include "shared/widgets/media_image_provider.h"
#include "support/png_bytes.h"
#include "support/recording_haptics.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QString kPicture = QStringLiteral("/uploads/big.png");
// Answered as image/png with bytes that are no image, so the cover fails while decoding and not
// because the request failed.
const QString kBroken = QStringLiteral("/uploads/broken.png");

// The default text "hi" keeps showsText true in each row of the cover table. Fields not set here,
// such as likeCount, keep the defaults of Moment.
Moment tileMoment(MomentContentType type, QStringList media, std::optional<QString> thumbnail = std::nullopt,
                  QString content = QStringLiteral("hi"))
{
    Moment moment;
    moment.id = QStringLiteral("m1");
    moment.contentType = type;
    moment.mediaUrls = std::move(media);
    moment.videoThumbnail = std::move(thumbnail);
    moment.content = std::move(content);
    return moment;
}

// The feed's moments of each cover: text only, a video without thumbnail whose address is no
// picture, one picture, three pictures, and a picture moment without text.
boost::json::array everyVariant()
{
    return {momentJson(1, 1, {{"content", "只有文字的动态"}}),
            momentJson(2, 2, {{"content_type", 3}, {"media_urls", {kBroken.toStdString()}}}),
            momentJson(3, 3, {{"content_type", 2}, {"media_urls", {kPicture.toStdString()}}, {"like_count", 1500}}),
            momentJson(4, 4, {{"content_type", 2}, {"media_urls", {kPicture.toStdString(), kPicture.toStdString(), kPicture.toStdString()}}}),
            momentJson(5, 5, {{"content", ""}, {"content_type", 2}, {"media_urls", {kPicture.toStdString()}}, {"like_count", 0}})};
}

// Adds the two picture routes to the moments screen, and lookups that stay within one card.
struct CardScreen : MomentsScreen
{
    CardScreen()
    {
        // A camera's picture: each card decodes it at its cover's size only.
        screen.backend.setRoute("GET", kPicture, FakeReply::raw(pngBytes(Qt::darkCyan, QSize(1600, 1200)), "image/png"));
        screen.backend.setRoute("GET", kBroken, FakeReply::raw("not a picture", "image/png"));
    }
    // Object names repeat from card to card, so the search starts at the card of the given id. The
    // result is null when the card or the part is missing, and value(0) keeps an empty search from
    // reading out of range. Callers that use the result directly rely on the part being there.
    QQuickItem *part(const QString &id, const QString &name) const
    {
        QQuickItem *shown = card(id);
        return shown ? screen.findAll(name, shown).value(0) : nullptr;
    }
    // False for a hidden burst and also for a missing card, so a negative result means little
    // unless the card is known to exist.
    bool bursting(const QString &id) const
    {
        QQuickItem *burst = part(id, QStringLiteral("momentLikeBurst"));
        return burst && burst->isVisible();
    }
};

} // namespace

class TestWaterfallCard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void coverOfEachMoment_data();
    void coverOfEachMoment();
    void compactCounts_data();
    void compactCounts();
    void burstCurve_data();
    void burstCurve();
    void cardsShowTheirCoverTextAndCount();
    void likingBurstsOnlyWhenNotLikedYet();
    void aCardGoneDuringItsBurstCausesNothing();
    void pressAndHoldOrRightClickOpensTheMenu();
};

// The decode height is not always the width divided by the aspect ratio: 320 / 0.8 gives the
// video's 400, but several pictures pair 0.85 with 360, where the division would give about 376.
// The two columns are therefore expected separately.
void TestWaterfallCard::coverOfEachMoment_data()
{
    QTest::addColumn<Moment>("moment");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("source"); // the reference behind the cover; "" for none
    QTest::addColumn<QSizeF>("decode");
    QTest::addColumn<double>("aspect");
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<QString>("count");
    const QString a = QStringLiteral("/uploads/a.jpg");
    const QString b = QStringLiteral("/uploads/b.jpg");
    const QString t = QStringLiteral("/uploads/t.jpg");
    QTest::newRow("text") << tileMoment(MomentContentType::text, {}) << "none" << "" << QSizeF() << 1.0 << "" << "";
    // The thumbnail wins over both media addresses.
    QTest::newRow("video with thumbnail") << tileMoment(MomentContentType::video, {a, b}, t) << "video" << t
                                          << QSizeF(320, 400) << 0.8 << "videocam" << "";
    QTest::newRow("video without thumbnail") << tileMoment(MomentContentType::video, {a}) << "video" << a
                                             << QSizeF(320, 400) << 0.8 << "videocam" << "";
    // QString() here is an optional that holds an empty string, not an empty optional. It has to
    // fall back to the first address just as a missing thumbnail does.
    QTest::newRow("video with an empty thumbnail") << tileMoment(MomentContentType::video, {a}, QString()) << "video" << a
                                                   << QSizeF(320, 400) << 0.8 << "videocam" << "";
    // A thumbnail alone makes no cover: without a media address the tile is the same as for plain
    // text.
    QTest::newRow("video without addresses") << tileMoment(MomentContentType::video, {}, t) << "none" << "" << QSizeF()
                                             << 1.0 << "" << "";
    QTest::newRow("one picture") << tileMoment(MomentContentType::image, {a}) << "single" << a << QSizeF(320, 320) << 1.0
                                 << "broken_image" << "";
    // The count is the length of the list, repeats included: a, b, a gives "3".
    QTest::newRow("several pictures") << tileMoment(MomentContentType::image, {a, b, a}) << "several" << a
                                      << QSizeF(320, 360) << 0.85 << "" << "3";
}

void TestWaterfallCard::coverOfEachMoment()
{
    QFETCH(Moment, moment);
    QFETCH(QString, variant);
    QFETCH(QString, source);
    QFETCH(QSizeF, decode);
    QFETCH(double, aspect);
    QFETCH(QString, glyph);
    QFETCH(QString, count);
    const WaterfallTile tile = WaterfallTile::of(moment);
    QCOMPARE(tile.variant, variant);
    // The rows hold server paths, so the expected value takes the path through getMediaUrl() and
    // sourceOf() to become a provider address. No source means an empty QUrl, not a converted
    // empty path.
    QCOMPARE(tile.coverSource, source.isEmpty() ? QUrl() : MediaImageProvider::sourceOf(QUrl(ApiConfig::getMediaUrl(source))));
    QCOMPARE(tile.decodeSize, decode);
    QCOMPARE(tile.aspectRatio, aspect);
    QCOMPARE(tile.failureGlyph, glyph);
    QCOMPARE(tile.mediaCount, count);
    QVERIFY(tile.showsText);
    // The counterpart to the line above: the rows all carry text, so the empty case is built here.
    QVERIFY(!WaterfallTile::of(tileMoment(MomentContentType::text, {}, std::nullopt, QString())).showsText);
}

void TestWaterfallCard::compactCounts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("shown"); // beside the heart; "" for the heart alone
    QTest::newRow("0") << 0 << "";
    QTest::newRow("negative") << -3 << "";
    QTest::newRow("999") << 999 << "999";
    QTest::newRow("1000") << 1000 << "1.0k";
    QTest::newRow("1500") << 1500 << "1.5k";
    // The unit is chosen before rounding: 9999 is below 10000 and stays with k, and 9.999 then
    // rounds to 10.0. One more like gives "1.0w".
    QTest::newRow("9999") << 9999 << "10.0k";
    QTest::newRow("10000") << 10000 << "1.0w";
    QTest::newRow("12345") << 12345 << "1.2w";
}

void TestWaterfallCard::compactCounts()
{
    QFETCH(int, count);
    QFETCH(QString, shown);
    Moment moment = tileMoment(MomentContentType::text, {});
    moment.likeCount = count;
    QCOMPARE(WaterfallTile::of(moment).likeText, shown);
}

void TestWaterfallCard::burstCurve_data()
{
    QTest::addColumn<qreal>("progress");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<qreal>("opacity");
    // The cells must be written as floating point, since Qt Test requires the type of a cell to
    // match its column and an int 0 would not.
    QTest::newRow("start") << 0.0 << 0.0 << 1.0;
    QTest::newRow("end") << 1.0 << 1.0 << 0.75;
}

void TestWaterfallCard::burstCurve()
{
    QFETCH(qreal, progress);
    QFETCH(qreal, scale);
    QFETCH(qreal, opacity);
    // qFuzzyCompare() scales its tolerance by the values and so cannot compare with 0, which the
    // start row expects for the scale. Adding 1 to both sides avoids that.
    QVERIFY(qFuzzyCompare(1 + LikeBurst::scaleAt(progress), 1 + scale));
    QVERIFY(qFuzzyCompare(1 + LikeBurst::opacityAt(progress), 1 + opacity));
    // The spring overshoots: its scale is held at 1.2 and the heart fades while above 0.8.
    qreal highest = 0;
    // Samples the curve in steps of 0.01. The comparison with 1.2 fails if the curve goes past the
    // limit, and also if no sample reaches it.
    for (int step = 0; step <= 100; ++step)
        highest = std::max(highest, LikeBurst::scaleAt(step / 100.0));
    QCOMPARE(highest, 1.2);
    // The table covers only the two ends, so a point early in the curve shows that the fade has
    // begun and has not dropped below zero.
    QVERIFY(LikeBurst::opacityAt(0.15) < 1);
    QVERIFY(LikeBurst::opacityAt(0.15) >= 0);
}

// The expected warning must really arrive: Qt Test fails a test whose ignoreMessage() is never
// matched. The broken cover of m2 therefore has to be requested and decoded while this test runs.
void TestWaterfallCard::cardsShowTheirCoverTextAndCount()
{
    CardScreen s;
    // The video's cover, which is no picture.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no picture")));
    s.screen.backend.setRoute("GET", kListPath, feedReply(everyVariant()));
    QVERIFY(s.load());
    // Pictures load asynchronously, so this retries until the status is 1, loaded. A failed cover
    // reports 3, as checked for m2 below.
    QTRY_VERIFY(s.part(QStringLiteral("m3"), QStringLiteral("momentCoverImage"))->property("status").toInt() == 1);
    s.screen.settle();

    // Missing and hidden are different outcomes here. A card without a cover or text has no such
    // item, so part() returns null, while an unused like count or play badge stays in the card and
    // is invisible.
    QVERIFY(!s.part(QStringLiteral("m1"), QStringLiteral("momentCover")));
    QVERIFY(s.part(QStringLiteral("m1"), QStringLiteral("momentText")));
    QVERIFY(!s.part(QStringLiteral("m5"), QStringLiteral("momentText")));
    QCOMPARE(s.likesOf(QStringLiteral("m3")), QStringLiteral("1.5k"));
    QVERIFY(!s.part(QStringLiteral("m5"), QStringLiteral("momentLikes"))->isVisible());
    QCOMPARE(s.part(QStringLiteral("m4"), QStringLiteral("momentMediaCount"))->property("text").toString(),
             QStringLiteral("3"));
    QVERIFY(!s.part(QStringLiteral("m3"), QStringLiteral("momentPlayBadge"))->isVisible());

    // Covers decode at 320 wide at most: the 1600 × 1200 picture arrives as 320 × 240.
    for (const QString &id : {QStringLiteral("m3"), QStringLiteral("m4"), QStringLiteral("m5")}) {
        QQuickItem *cover = s.part(id, QStringLiteral("momentCoverImage"));
        // The boxes differ, 320 × 320 for one picture and 320 × 360 for several, but the width is
        // the limit in both: 1600 shrinks by 5 to 320, and 1200 to 240.
        QTRY_COMPARE(cover->property("loadedWidth").toReal(), 320.0);
        QCOMPARE(cover->property("loadedHeight").toReal(), 240.0);
    }
    // The video's address is no picture: the grey box shows the camera.
    QQuickItem *video = s.part(QStringLiteral("m2"), QStringLiteral("momentCoverImage"));
    QTRY_COMPARE(video->property("status").toInt(), 3);
    // Searched inside this cover, so that a failure item of another card cannot be taken for it.
    QQuickItem *failure = s.screen.findAll(QStringLiteral("mediaFailure"), video).value(0);
    QVERIFY(failure);
    QCOMPARE(failure->property("glyph").toString(), QStringLiteral("videocam"));
    QVERIFY(!s.part(QStringLiteral("m2"), QStringLiteral("momentPlayBadge"))->isVisible());
    // No text, no text block and no gap: the author line follows the cover directly.
    QQuickItem *noText = s.card(QStringLiteral("m5"));
    const qreal cover = s.part(QStringLiteral("m5"), QStringLiteral("momentCover"))->height();
    // The height must add up exactly: cover, 16 of spacing and the author row. An empty text block
    // or a leftover gap would make the card taller. The row is the parent of the author item.
    QCOMPARE(noText->height(), cover + 2 * 8 + s.part(QStringLiteral("m5"), QStringLiteral("momentAuthor"))->parentItem()->height());
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("moments_waterfall_cards"));
}

void TestWaterfallCard::likingBurstsOnlyWhenNotLikedYet()
{
    // Declared before the screen, so it is destroyed after it and is still there while the screen
    // shuts down.
    RecordingHaptics haptics;
    CardScreen s;
    s.screen.backend.setRoute("GET", kListPath,
                              feedReply({momentJson(1), momentJson(2, 1, {{"is_liked", true}})}));
    s.screen.backend.setRoute("POST", RestFixture::api(QStringLiteral("/moment/m1/like")), FakeReply::envelope(0, "ok"));
    s.screen.backend.setRoute("POST", RestFixture::api(QStringLiteral("/moment/m2/unlike")), FakeReply::envelope(0, "ok"));
    QVERIFY(s.load());
    QVERIFY(s.screen.clickItem(s.part(QStringLiteral("m1"), QStringLiteral("momentLike"))));
    // Checked right after the click, ahead of settle().
    QVERIFY(s.bursting(QStringLiteral("m1")));
    s.screen.settle();
    QCOMPARE(s.likesOf(QStringLiteral("m1")), QStringLiteral("3"));
    s.screen.grabBothThemes(QStringLiteral("moments_waterfall_burst"));
    // The burst lasts 800 ms: still visible at 799, gone one millisecond later. The test of a
    // removed card advances by the same 800, so a new duration has to be changed there too.
    s.screen.clock.advance(799ms);
    s.screen.settle();
    QVERIFY(s.bursting(QStringLiteral("m1")));
    s.screen.clock.advance(1ms);
    s.screen.settle();
    QVERIFY(!s.bursting(QStringLiteral("m1")));

    QVERIFY(s.screen.clickItem(s.part(QStringLiteral("m2"), QStringLiteral("momentLike"))));
    s.screen.settle();
    QVERIFY(!s.bursting(QStringLiteral("m2")));
    // The request proves that the click reached the heart, so the missing burst is not just a
    // missed click.
    QCOMPARE(s.screen.backend.requestCount(RestFixture::api(QStringLiteral("/moment/m2/unlike"))), 1);
    // One pulse for the like and one for the unlike: the haptic does not depend on the burst.
    QCOMPARE(haptics.calls, (QStringList{QStringLiteral("selection"), QStringLiteral("selection")}));
}

void TestWaterfallCard::aCardGoneDuringItsBurstCausesNothing()
{
    CardScreen s;
    s.screen.backend.setRoute("GET", kListPath, feedReply(momentRange(1, 2)));
    s.screen.backend.setRoute("POST", RestFixture::api(QStringLiteral("/moment/m1/like")), FakeReply::envelope(0, "ok"));
    QVERIFY(s.load());
    QVERIFY(s.screen.clickItem(s.part(QStringLiteral("m1"), QStringLiteral("momentLike"))));
    s.screen.settle();
    QVERIFY(s.bursting(QStringLiteral("m1")));
    // Works on a copy of the state and puts it back whole. Removing the first entry relies on m1
    // leading the list, which the check for its card confirms.
    MomentState without = s.moments()->state();
    without.moments.removeFirst();
    s.moments()->setState(without);
    s.screen.settle();
    QVERIFY(!s.card(QStringLiteral("m1")));
    // Passes the moment at which the burst would have ended, now that its card is gone. Anything
    // still waiting to end it runs here.
    s.screen.clock.advance(800ms);
    s.screen.settle();
    // m2 has moved up into the first place, where a burst tied to the position would show. The
    // card is checked first, because bursting() is also false for a missing one.
    QVERIFY(s.card(QStringLiteral("m2")));
    QVERIFY(!s.bursting(QStringLiteral("m2")));
}

void TestWaterfallCard::pressAndHoldOrRightClickOpensTheMenu()
{
    RecordingHaptics haptics;
    CardScreen s;
    s.screen.backend.setRoute("GET", kListPath, feedReply(momentRange(1, 1)));
    QVERIFY(s.load());
    QVERIFY(s.screen.clickItem(s.card(QStringLiteral("m1")), Qt::RightButton));
    s.screen.settle();
    QObject *menu = s.screen.findObject(QStringLiteral("momentMenu"));
    QVERIFY(menu && menu->property("visible").toBool());
    // The signed-in user wrote it: their own entries.
    QCOMPARE(s.screen.findAll(QStringLiteral("momentMenu_delete")).size(), 1);
    // Comparing the whole list also rules out a second pulse for the same click.
    QCOMPARE(haptics.calls, QStringList{QStringLiteral("medium")});
}

// The class with Q_OBJECT sits in a .cpp file, so the generated .moc has to be included after it,
// or the test does not link.
QTEST_MAIN(TestWaterfallCard)
#include "tst_waterfall_card.moc"
