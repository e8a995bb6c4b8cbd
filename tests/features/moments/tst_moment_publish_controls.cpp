/*
 * Checks the smaller parts around publishing a moment: the comment tile, the tool buttons with the
 * visibility rows, and the media picker's asset list. The first two are loaded as QML into a test
 * screen, clicked, and judged by counters and properties on the page. The picker is tested without
 * any QML, against a fake photo library that counts requests and can be told to fail. There an
 * album must be chosen before loadAssets has anything to fetch.
 */
#include <QtTest>

#include "features/moments/moment_pages_screen.h"
#include "features/moments/models/comment.h"
#include "features/moments/pages/moments_page/media_picker/media_picker_assets.h"
#include "support/fake_photo_library.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// Only the likes and the text vary, so a difference between two tiles comes from one of these or
// from the tile's own settings.
Comment sampleComment(int likes, const QString &content = QStringLiteral("好看"))
{
    Comment comment;
    comment.id = QStringLiteral("c1");
    comment.userId = QStringLiteral("u5");
    comment.userName = QStringLiteral("Cy");
    comment.content = content;
    comment.likeCount = likes;
    return comment;
}

} // namespace

class TestMomentPublishControls : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aCommentShowsItsLikesOnlyAboveZero_data();
    void aCommentShowsItsLikesOnlyAboveZero();
    void theAuthorLeadsOutAndReplyDoesNothing();
    void toolButtonsAndVisibilityRows();
    void theAlbumGivesAtMostItsFirst2000();
    void aLibraryFailureReachesTheCallerAndKeepsTheAssets();
};

void TestMomentPublishControls::aCommentShowsItsLikesOnlyAboveZero_data()
{
    QTest::addColumn<int>("likes");
    QTest::addColumn<QString>("shown");
    // Zero gives an empty text and not "0". Larger counts are written in full, with no separator
    // or shortening, so 1234 stays "1234".
    QTest::newRow("none") << 0 << "";
    QTest::newRow("one") << 1 << "1";
    QTest::newRow("many") << 1234 << "1234";
}

void TestMomentPublishControls::aCommentShowsItsLikesOnlyAboveZero()
{
    QFETCH(int, likes);
    QFETCH(QString, shown);
    QCOMPARE(sampleComment(likes).likeText(), shown);
}

void TestMomentPublishControls::theAuthorLeadsOutAndReplyDoesNothing()
{
    MomentPagesScreen s;
    // Each tile's parent is the Column and the Column's parent is the Rectangle, so parent.parent
    // reaches the comments and the authors counter on the root. The required properties must be
    // passed when the page is loaded. Only the first tile reports author taps.
    static const QByteArray qml = "import QtQuick\nimport Lanmere.Core\nimport Lanmere.Moments\n"
                                  "Rectangle {\n    required property var first\n    required property var second\n"
                                  "    property int authors: 0\n    color: Theme.momentPages.cardFill\n"
                                  "    Column { x: 16; y: 16; width: 480\n"
                                  "        MomentCommentTile { objectName: \"tile0\"; width: parent.width; comment: parent.parent.first;"
                                  " onAuthorTapped: parent.parent.authors++ }\n"
                                  "        MomentCommentTile { objectName: \"tile1\"; width: parent.width; comment: parent.parent.second;"
                                  " showsRule: false } } }\n";
    // Eight times nine characters make 72, plus an emoji that takes two UTF-16 units, so the
    // picture shows how a long comment fits the 480 wide column.
    const Comment longOne = sampleComment(12, QStringLiteral("这条评论很长很长，") .repeated(8) + QStringLiteral("😀"));
    QVERIFY(s.screen.loadQml(qml, {{QStringLiteral("first"), QVariant::fromValue(sampleComment(0))},
                                   {QStringLiteral("second"), QVariant::fromValue(longOne)}}));
    s.screen.settle();
    QQuickItem *first = s.screen.find(QStringLiteral("tile0"));
    // The heart stays visible without likes, and only the number next to it is hidden.
    QVERIFY(first->findChild<QQuickItem *>(QStringLiteral("commentHeart"))->isVisible());
    QVERIFY(!first->findChild<QQuickItem *>(QStringLiteral("commentLikes"))->isVisible());
    QCOMPARE(s.screen.find(QStringLiteral("tile1"))->findChild<QQuickItem *>(QStringLiteral("commentLikes"))->property("text").toString(),
             QStringLiteral("12"));

    // The avatar and the name each raise the counter by one, which gives the 2 below.
    QVERIFY(s.screen.clickItem(first->findChild<QQuickItem *>(QStringLiteral("commentAvatar"))));
    QVERIFY(s.screen.clickItem(first->findChild<QQuickItem *>(QStringLiteral("commentAuthor"))));
    QCOMPARE(s.screen.page()->property("authors").toInt(), 2);
    QVERIFY(s.screen.clickItem(first->findChild<QQuickItem *>(QStringLiteral("commentReply"))));
    QVERIFY(s.screen.clickItem(first->findChild<QQuickItem *>(QStringLiteral("commentHeart"))));
    s.screen.settle();
    // Still 2 after tapping reply and the heart, and the page count is still 1, so neither tap led
    // anywhere.
    QCOMPARE(s.screen.page()->property("authors").toInt(), 2);
    QCOMPARE(s.pages(), 1);
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("moment_comment_tiles"));
}

void TestMomentPublishControls::toolButtonsAndVisibilityRows()
{
    MomentPagesScreen s;
    QVERIFY(s.screen.load(QStringLiteral("Lanmere.TestGalleries"), QStringLiteral("MomentPublishControlsGallery")));
    s.screen.settle();
    QObject *gallery = s.screen.page();
    QQuickItem *video = s.screen.find(QStringLiteral("toolVideo"));
    // Half opacity marks the video button as unavailable, while the camera button further down has
    // full opacity.
    QCOMPARE(video->opacity(), 0.5);
    // Sent straight to the window at the button's centre, mapped from item to scene coordinates,
    // so the press is delivered even though the button should ignore it.
    QTest::mouseClick(&s.screen.window(), Qt::LeftButton, {},
                      video->mapToScene(QPointF(video->width() / 2, video->height() / 2)).toPoint());
    QCOMPARE(gallery->property("taps").toInt(), 0);
    QVERIFY(s.screen.click(QStringLiteral("toolCamera")));
    // The counter moves for the camera, which shows that the 0 above came from the video button
    // and not from a dead counter.
    QCOMPARE(gallery->property("taps").toInt(), 1);
    QCOMPARE(s.screen.find(QStringLiteral("toolCamera"))->opacity(), 1.0);

    const QList<std::array<QString, 2>> rows{{QStringLiteral("公开"), QStringLiteral("所有人都能看到")},
                                             {QStringLiteral("联系人"), QStringLiteral("仅你的联系人可见")},
                                             {QStringLiteral("部分可见"), QStringLiteral("选择可见的人")},
                                             {QStringLiteral("私密"), QStringLiteral("仅自己可见")}};
    for (int i = 0; i < rows.size(); ++i) {
        // Object names count from 1 and the list from 0, so rows.at(0) belongs to
        // visibilityOption1. Before any click only that first row carries the check mark.
        QQuickItem *row = s.screen.find(QStringLiteral("visibilityOption") + QString::number(i + 1));
        QVERIFY(row);
        QCOMPARE(row->findChild<QQuickItem *>(QStringLiteral("visibilityTitle"))->property("text").toString(), rows.at(i)[0]);
        QCOMPARE(row->findChild<QQuickItem *>(QStringLiteral("visibilityDescription"))->property("text").toString(),
                 rows.at(i)[1]);
        QCOMPARE(row->findChild<QQuickItem *>(QStringLiteral("visibilityCheck"))->isVisible(), i == 0);
    }
    QVERIFY(s.screen.click(QStringLiteral("visibilityOption4")));
    // The gallery receives the row's own number, 4 for the last one, and the check mark appears on
    // that row.
    QCOMPARE(gallery->property("chosen").toInt(), 4);
    QVERIFY(s.screen.find(QStringLiteral("visibilityOption4"))->findChild<QQuickItem *>(QStringLiteral("visibilityCheck"))->isVisible());
    s.checkKeyboardReach(QStringLiteral("toolEmoji"), {QStringLiteral("toolMention"), QStringLiteral("visibilityOption1")});
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("moment_publish_controls"));
}

void TestMomentPublishControls::theAlbumGivesAtMostItsFirst2000()
{
    auto library = std::make_shared<FakePhotoLibrary>();
    library->addAlbum(QStringLiteral("Camera"), 5000);
    library->addAlbum(QStringLiteral("Saved"), 12);
    MediaPickerAssets picker(library);
    // Without a chosen album the load ends without an error and does not even ask the library, as
    // the zero below shows.
    QCOMPARE(finished(picker.loadAssets()), std::nullopt);
    QCOMPARE(library->assetAsks, 0);

    picker.setCurrentAlbum(PhotoAlbum{QStringLiteral("Camera"), QStringLiteral("Camera"), 5000});
    QCOMPARE(finished(picker.loadAssets()), std::nullopt);
    // The album has 5000 entries but the list stops at 2000. Ids start at 0, so the last one kept
    // is Camera/1999.
    QCOMPARE(picker.assets().size(), 2000);
    QCOMPARE(picker.assets().constFirst().id, QStringLiteral("Camera/0"));
    QCOMPARE(picker.assets().constLast().id, QStringLiteral("Camera/1999"));

    // Loading after a change of album replaces the list: 12 assets are left, not 2012.
    picker.setCurrentAlbum(PhotoAlbum{QStringLiteral("Saved"), QStringLiteral("Saved"), 12});
    QCOMPARE(finished(picker.loadAssets()), std::nullopt);
    QCOMPARE(picker.assets().size(), 12);
}

void TestMomentPublishControls::aLibraryFailureReachesTheCallerAndKeepsTheAssets()
{
    auto library = std::make_shared<FakePhotoLibrary>();
    library->addAlbum(QStringLiteral("Saved"), 12);
    MediaPickerAssets picker(library);
    picker.setCurrentAlbum(PhotoAlbum{QStringLiteral("Saved"), QStringLiteral("Saved"), 12});
    QCOMPARE(finished(picker.loadAssets()), std::nullopt);
    // Set only after one good load, so that there are 12 assets to keep when the second load
    // fails.
    library->failure = QStringLiteral("denied");
    // An empty optional means success, and a failure hands the library's own text to the caller
    // unchanged.
    QCOMPARE(finished(picker.loadAssets()), std::optional<QString>(QStringLiteral("denied")));
    QCOMPARE(picker.assets().size(), 12);

    // This build has no photo library, and says so.
    MediaPickerAssets unavailable(std::make_shared<UnavailablePhotoLibrary>());
    // An album has to be chosen here too, because without one the load would end before asking the
    // library and give no error.
    unavailable.setCurrentAlbum(PhotoAlbum{QStringLiteral("a"), QStringLiteral("a"), 1});
    QCOMPARE(finished(unavailable.loadAssets()), std::optional<QString>(UnavailablePhotoLibrary::kUnavailable));
    QVERIFY(unavailable.assets().isEmpty());
}

QTEST_MAIN(TestMomentPublishControls)
#include "tst_moment_publish_controls.moc"
