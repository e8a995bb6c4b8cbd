/*
 * Shows single moment cards in a small QML page and checks what they display and where their
 * clicks lead. A test builds a sample moment, hands it to show(), then looks up the card's parts
 * by object name, clicks them and reads the router's top page or the counters on the QML root. The
 * card changes nothing by itself: likes and "more" are only reported to its owner, whereas the
 * author, text, media and comment button open pages directly. The count texts and the media
 * block's shape are also checked as plain values, without a screen.
 */
#include <QtTest>

#include "core/router/page_kind.h"
#include "features/moments/moment_pages_screen.h"
#include "features/moments/pages/moments_page/moment_card/moment_count_text.h"
#include "features/moments/pages/moments_page/moment_card/moment_media_cell.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// One card 560 wide in the window, counting its owner's likes and "more" calls.
struct CardScreen : MomentPagesScreen
{
    // Null before show(), and set again by each call, since a new page brings a new card.
    QQuickItem *card = nullptr;

    // May be called again in one test: it loads a fresh root, so the counters start from 0 and
    // items found earlier belong to the old page.
    bool show(const Moment &moment, bool moreEnabled = false)
    {
        static const QByteArray qml = "import QtQuick\nimport Lanmere.Core\nimport Lanmere.Moments\n"
                                      "Rectangle {\n    required property var moment\n    property bool moreEnabled\n"
                                      "    property int likes: 0\n    property int mores: 0\n"
                                      "    color: Theme.momentPages.pageFill\n"
                                      "    MomentCard { objectName: \"card\"; x: 20; y: 20; width: 560; moment: parent.moment;"
                                      " moreEnabled: parent.moreEnabled; onLike: parent.likes++; onMore: parent.mores++ }\n}\n";
        QQuickItem *root = screen.loadQml(qml, {{QStringLiteral("moment"), QVariant::fromValue(moment)},
                                                {QStringLiteral("moreEnabled"), moreEnabled}});
        screen.settle();
        card = screen.find(QStringLiteral("card"));
        return root && card;
    }
    // Null if the card has no such part; some tests check for just that. Needs a successful show()
    // first.
    QQuickItem *in(const QString &name) const { return card->findChild<QQuickItem *>(name); }
    // A hidden label reads as an empty string, the same as a shown one without text.
    QString label(const QString &button) const
    {
        QQuickItem *text = in(button)->findChild<QQuickItem *>(QStringLiteral("actionLabel"));
        return text->isVisible() ? text->property("text").toString() : QString();
    }
    // Reads the counters declared on the QML root, "likes" or "mores".
    int rootCount(const char *name) const { return screen.page()->property(name).toInt(); }
};

} // namespace

class TestMomentCard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void countsAreShortened_data();
    void countsAreShortened();
    void theMediaBlockFollowsThePictureCount_data();
    void theMediaBlockFollowsThePictureCount();
    void noCountsShowIconsAlone();
    void aLikedMomentIsRedAndALikeIsTheOwners();
    void theAuthorOpensTheProfileRoute_data();
    void theAuthorOpensTheProfileRoute();
    void theCardOpensTheDetailAndAPictureTheViewer();
    void aVideoShowsItsThumbnailWithAPlayMark();
    void aBareMomentShowsHeaderTopicsAndActions();
    void theVariantsInBothThemes();
};

void TestMomentCard::countsAreShortened_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    // Zero and negative counts give no text at all, which leaves the button with its icon alone.
    QTest::newRow("0") << 0 << "";
    QTest::newRow("negative") << -3 << "";
    QTest::newRow("1") << 1 << "1";
    QTest::newRow("999") << 999 << "999";
    QTest::newRow("1000") << 1000 << "1.0k";
    QTest::newRow("1500") << 1500 << "1.5k";
    // The unit is picked from the count itself before rounding: 9999 is below 10000, so it stays
    // in thousands, and 9.999 rounds to 10.0.
    QTest::newRow("9999") << 9999 << "10.0k";
    QTest::newRow("10000") << 10000 << "1.0万";
    // From 10000 on the unit is ten thousand: 123456 / 10000 = 12.3456, shown with one decimal.
    QTest::newRow("123456") << 123456 << "12.3万";
}

void TestMomentCard::countsAreShortened()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(formatMomentCount(count), text);
}

void TestMomentCard::theMediaBlockFollowsThePictureCount_data()
{
    // Two pictures share two columns, three or more use three. At most nine cells are made, and
    // the last one's veil tells how many pictures are left over: 15 - 9 = 6.
    QTest::addColumn<int>("pictures");
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("cells");
    QTest::addColumn<QString>("lastVeil");
    QTest::newRow("none") << 0 << int(MomentMediaBlock::Form::none) << 0 << 0 << "";
    QTest::newRow("one") << 1 << int(MomentMediaBlock::Form::single) << 1 << 1 << "";
    QTest::newRow("two") << 2 << int(MomentMediaBlock::Form::grid) << 2 << 2 << "";
    QTest::newRow("three") << 3 << int(MomentMediaBlock::Form::grid) << 3 << 3 << "";
    QTest::newRow("four") << 4 << int(MomentMediaBlock::Form::grid) << 3 << 4 << "";
    QTest::newRow("nine") << 9 << int(MomentMediaBlock::Form::grid) << 3 << 9 << "";
    QTest::newRow("ten") << 10 << int(MomentMediaBlock::Form::grid) << 3 << 9 << "+1";
    QTest::newRow("fifteen") << 15 << int(MomentMediaBlock::Form::grid) << 3 << 9 << "+6";
}

void TestMomentCard::theMediaBlockFollowsThePictureCount()
{
    QFETCH(int, pictures);
    QFETCH(int, form);
    QFETCH(int, columns);
    QFETCH(int, cells);
    QFETCH(QString, lastVeil);
    const MomentMediaBlock block = MomentMediaBlock::of(sampleMoment(1, pictureUrls(pictures)));
    QCOMPARE(int(block.form), form);
    QCOMPARE(block.columns, columns);
    QCOMPARE(block.cells.size(), cells);
    // The viewer gets every picture, including those beyond the ninth that have no cell.
    QCOMPARE(block.viewerUrls.size(), pictures);
    for (int i = 0; i < block.cells.size(); ++i) {
        QCOMPARE(block.cells.at(i).index, i);
        // Only the last cell may carry a veil, and lastVeil is empty where nothing is left over.
        QCOMPARE(block.cells.at(i).veilText, i == block.cells.size() - 1 ? lastVeil : QString());
        // The cells load through the "media" image provider, not from the bare address.
        QVERIFY(block.cells.at(i).source.toString().startsWith(QStringLiteral("image://media/")));
    }
}

void TestMomentCard::noCountsShowIconsAlone()
{
    CardScreen s;
    QVERIFY(s.show(sampleMoment(1, {}, 0, 0, 0)));
    for (const char *button : {"momentCardLike", "momentCardComment", "momentCardShare"}) {
        QVERIFY(s.in(QString::fromLatin1(button))->isVisible());
        QCOMPARE(s.label(QString::fromLatin1(button)), QString());
    }
    // show() leaves moreEnabled at false unless told otherwise.
    QVERIFY(!s.in(QStringLiteral("momentCardMore"))->isEnabled());
    s.checkKeyboardReach(QStringLiteral("momentCardLike"), {QStringLiteral("momentCardComment"), QStringLiteral("momentCardShare")});

    // The last three numbers are likes, comments and shares, in that order.
    QVERIFY(s.show(sampleMoment(2, {}, 1500, 999, 123456), true));
    QCOMPARE(s.label(QStringLiteral("momentCardLike")), QStringLiteral("1.5k"));
    QCOMPARE(s.label(QStringLiteral("momentCardComment")), QStringLiteral("999"));
    QCOMPARE(s.label(QStringLiteral("momentCardShare")), QStringLiteral("12.3万"));
    QVERIFY(s.screen.clickItem(s.in(QStringLiteral("momentCardMore"))));
    // The card only signals "more"; the count on the root shows that the owner heard it once.
    QCOMPARE(s.rootCount("mores"), 1);
}

void TestMomentCard::aLikedMomentIsRedAndALikeIsTheOwners()
{
    CardScreen s;
    Moment moment = sampleMoment(1, {}, 4);
    moment.isLiked = true;
    QVERIFY(s.show(moment));
    // Looked up once and read again after the click, which works because the click does not reload
    // the page.
    QQuickItem *icon = s.in(QStringLiteral("momentCardLike"))->findChild<QQuickItem *>(QStringLiteral("actionIcon"));
    QCOMPARE(icon->property("glyph").toString(), QStringLiteral("favorite"));
    // This QColor constructor ignores the alpha byte, so the colour compared is opaque.
    QCOMPARE(icon->property("color").value<QColor>(), QColor(0xE53935));
    QVERIFY(s.screen.clickItem(s.in(QStringLiteral("momentCardLike"))));
    s.screen.settle();
    QCOMPARE(s.rootCount("likes"), 1);
    // Nothing changes until the owner hands a new moment, and nothing else happened.
    QCOMPARE(icon->property("glyph").toString(), QStringLiteral("favorite"));
    QCOMPARE(s.label(QStringLiteral("momentCardLike")), QStringLiteral("4"));
    // Still one page: the click on the button must not fall through to the card and open the
    // detail.
    QCOMPARE(s.pages(), 1);
}

void TestMomentCard::theAuthorOpensTheProfileRoute_data()
{
    QTest::addColumn<bool>("hasAvatar");
    QTest::addColumn<QString>("avatar");
    QTest::addColumn<QString>("location");
    // An absent avatar leaves the query parameter out, while an empty one is passed on as
    // "avatar=", so the profile route can tell them apart.
    QTest::newRow("no avatar") << false << "" << "/user/u2?name=Bo";
    QTest::newRow("empty avatar") << true << "" << "/user/u2?name=Bo&avatar=";
}

void TestMomentCard::theAuthorOpensTheProfileRoute()
{
    QFETCH(bool, hasAvatar);
    QFETCH(QString, avatar);
    QFETCH(QString, location);
    CardScreen s;
    Moment moment = sampleMoment(1);
    // Without an avatar in the row the sample moment is used as it comes.
    if (hasAvatar)
        moment.userAvatar = avatar;
    QVERIFY(s.show(moment));
    QVERIFY(s.screen.clickItem(s.in(QStringLiteral("momentCardAvatar"))));
    s.screen.settle();
    QCOMPARE(s.router()->location(), location);
}

void TestMomentCard::theCardOpensTheDetailAndAPictureTheViewer()
{
    CardScreen s;
    // The test backend serves these pictures, so the cells have something to load.
    const QStringList pictures = servedPictures(s.screen, 4);
    QVERIFY(s.show(sampleMoment(7, pictures, 1, 2)));
    const QList<QQuickItem *> cells = s.screen.findAll(QStringLiteral("momentMediaCell"));
    QCOMPARE(cells.size(), 4);
    // Three columns: the fourth starts the second row under the first.
    QCOMPARE(cells.at(3)->x(), cells.at(0)->x());
    QVERIFY(cells.at(3)->y() > cells.at(0)->y());
    // The third cell is still in the first row, which together with the fourth shows that there
    // are three columns.
    QCOMPARE(cells.at(2)->y(), cells.at(0)->y());

    // The third cell has index 2, which has to arrive in the viewer as initialIndex.
    QVERIFY(s.screen.clickItem(cells.at(2)));
    s.screen.settle();
    const PageEntry &viewer = s.topPage();
    QCOMPARE(viewer.route.page, QStringLiteral("MomentImageViewerPage"));
    QCOMPARE(viewer.route.kind, PageKind::SeeThroughFade);
    QCOMPARE(viewer.route.seeThrough.dim, 0.87);
    QCOMPARE(viewer.route.inputs.value(QStringLiteral("initialIndex")).toInt(), 2);
    QCOMPARE(viewer.route.inputs.value(QStringLiteral("momentId")).toString(), QStringLiteral("m7"));
    QCOMPARE(viewer.route.inputs.value(QStringLiteral("imageUrls")).toStringList().size(), 4);
    // The viewer is given complete addresses on the test server, not the paths the moment was
    // built with.
    QCOMPARE(viewer.route.inputs.value(QStringLiteral("imageUrls")).toStringList().at(2),
             s.screen.backend.url(pictures.at(2)).toString());
    // Each part of the test goes back to the card first, so that topPage() next shows the page
    // opened by the new click.
    s.router()->pop();
    s.screen.settle();

    QVERIFY(s.screen.clickItem(s.in(QStringLiteral("momentCardText"))));
    s.screen.settle();
    QCOMPARE(s.topPage().route.page, QStringLiteral("MomentDetailPage"));
    // The text opens the detail without its comments; the comment button further down opens the
    // same page with showComments set.
    QCOMPARE(s.topPage().route.inputs.value(QStringLiteral("showComments")).toBool(), false);
    QCOMPARE(s.topPage().route.inputs.value(QStringLiteral("isDesktop")).toBool(), false);
    QCOMPARE(s.topPage().route.inputs.value(QStringLiteral("moment")).value<Moment>().id, QStringLiteral("m7"));
    s.router()->pop();
    s.screen.settle();

    QVERIFY(s.screen.clickItem(s.in(QStringLiteral("momentCardComment"))));
    s.screen.settle();
    QCOMPARE(s.topPage().route.page, QStringLiteral("MomentDetailPage"));
    QCOMPARE(s.topPage().route.inputs.value(QStringLiteral("showComments")).toBool(), true);
}

void TestMomentCard::aVideoShowsItsThumbnailWithAPlayMark()
{
    CardScreen s;
    const QStringList thumbnail = servedPictures(s.screen, 1);
    // The one media address is the video itself; the picture to show comes from videoThumbnail.
    Moment moment = sampleMoment(3, {QStringLiteral("/uploads/clip.mp4")});
    moment.contentType = MomentContentType::video;
    moment.videoThumbnail = thumbnail.constFirst();
    QVERIFY(s.show(moment));
    QVERIFY(s.in(QStringLiteral("momentVideo"))->isVisible());
    QVERIFY(s.in(QStringLiteral("momentPlayMark"))->isVisible());
    QQuickItem *picture = s.in(QStringLiteral("momentVideoThumbnail"));
    QVERIFY(picture->isVisible());
    // p0.png is the served picture's name, so the source is the thumbnail and not the clip.
    QVERIFY(picture->property("source").toString().contains(QStringLiteral("p0.png")));
    // The video's own address is never handed to the picture loader.
    QVERIFY(s.screen.findAll(QStringLiteral("momentMediaCell")).isEmpty());
    // Here in() has to return null: the single-picture form is not even created for a video.
    QVERIFY(!s.in(QStringLiteral("momentSingleImage")));
    QVERIFY(s.screen.clickItem(s.in(QStringLiteral("momentVideo"))));
    s.screen.settle();
    QCOMPARE(s.topPage().route.page, QStringLiteral("MomentImageViewerPage"));
    // A video opens the same viewer as pictures do, at its only entry.
    QCOMPARE(s.topPage().route.inputs.value(QStringLiteral("initialIndex")).toInt(), 0);
}

void TestMomentCard::aBareMomentShowsHeaderTopicsAndActions()
{
    CardScreen s;
    Moment moment = sampleMoment(1);
    // With neither text nor media the two blocks stay in the card but are hidden, so the checks
    // look at visibility and not at existence.
    moment.content.clear();
    moment.topics = {QStringLiteral("旅行"), QStringLiteral("cats")};
    QVERIFY(s.show(moment));
    QVERIFY(s.in(QStringLiteral("momentCardHeader"))->isVisible());
    QVERIFY(!s.in(QStringLiteral("momentCardText"))->isVisible());
    QVERIFY(!s.in(QStringLiteral("momentCardMedia"))->isVisible());
    QVERIFY(s.in(QStringLiteral("momentCardTopics"))->isVisible());
    // The topic is stored without the hash sign; the card puts it in front.
    QVERIFY(s.screen.findText(QStringLiteral("#旅行")));
    QVERIFY(s.in(QStringLiteral("momentCardActions"))->isVisible());
    // The private moment shows its lock beside the name.
    moment.visibility = MomentVisibility::private_;
    moment.topics.clear();
    // Loads a new card, as the one on screen holds the moment as it was before these changes.
    QVERIFY(s.show(moment));
    QCOMPARE(s.in(QStringLiteral("momentCardVisibility"))->property("glyph").toString(), QStringLiteral("lock"));
    QVERIFY(!s.in(QStringLiteral("momentCardTopics"))->isVisible());
}

void TestMomentCard::theVariantsInBothThemes()
{
    MomentPagesScreen s;
    Moment one = sampleMoment(1, servedPictures(s.screen, 1), 12, 3, 0);
    one.content = QStringLiteral("周末去了海边 🌊 天气很好，拍了很多照片。这是一段很长的文字，用来看看换行和表情在卡片里的样子。");
    one.topics = {QStringLiteral("旅行")};
    // 4 + 4 + 2 makes ten pictures, one more than the grid shows, so this card also carries a "+1"
    // veil.
    Moment ten = sampleMoment(2, servedPictures(s.screen, 4) + servedPictures(s.screen, 4) + servedPictures(s.screen, 2),
                              1500, 0, 10000);
    // Far too long for a card 400 wide, so the grab shows how the header copes with it.
    ten.userName = QStringLiteral("一个名字非常非常非常非常非常非常非常非常非常非常长的用户");
    ten.isLiked = true;
    ten.visibility = MomentVisibility::contacts;
    Moment bare = sampleMoment(3);
    bare.content.clear();
    static const QByteArray qml =
        "import QtQuick\nimport Lanmere.Core\nimport Lanmere.Moments\n"
        "Rectangle {\n    required property var cards\n    color: Theme.momentPages.pageFill\n"
        "    Flow { x: 16; y: 16; width: parent.width - 32; spacing: 16\n"
        "        Repeater { model: parent.parent.cards\n"
        "            MomentCard { required property var modelData; width: 400; moment: modelData; moreEnabled: true } } }\n}\n";
    // The moments travel as a list of variants, and the Repeater makes one card for each.
    QVERIFY(s.screen.loadQml(qml, {{QStringLiteral("cards"), QVariantList{QVariant::fromValue(one), QVariant::fromValue(ten),
                                                                          QVariant::fromValue(bare)}}}));
    s.screen.settle();
    // Nine cells in all, and all of them from the second card: a single picture uses its own form
    // instead of a grid cell, and the third card has no pictures.
    QCOMPARE(s.screen.findAll(QStringLiteral("momentMediaCell")).size(), 9);
    // Keeps a hover effect out of the grabs.
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("moment_card_variants"));
}

QTEST_MAIN(TestMomentCard)
#include "tst_moment_card.moc"
