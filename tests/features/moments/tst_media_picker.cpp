/*
 * Drives the media picker page by clicks on a test screen, against a fake photo library whose
 * albums, files and missing thumbnails each test sets up. The page is pushed on the router and its
 * result kept, so a test can check both what the user sees and what the caller gets back. The
 * library has to be filled or replaced before open(), and the view model pointer is usable only
 * after it. Two table tests call the helpers for durations and temporary copies without a screen,
 * and the last test runs the page over real folders.
 */
#include <QPainter>
#include <QtTest>

#include <algorithm>

#include "features/moments/pages/moments_page/moment_publish/media_picker_view_model.h"
#include "features/moments/pages/moments_page/moment_publish/media_temp_copy.h"
#include "features/moments/pages/moments_page/moment_publish/publish_rules.h"
#include "features/moments/pages/moments_page/media_picker/folder_photo_library.h"
#include "features/moments/publish_screen.h"
#include "support/sample_media.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// The picker pushed on the router as the publish page pushes it, its result kept.
struct PickerScreen : PublishScreen
{
    // Null until open() finds the view model on the loaded page.
    MediaPickerViewModel *picker = nullptr;
    // Two levels: an empty optional means the page has not returned yet, while a value holding an
    // invalid QVariant means it closed with nothing.
    std::shared_ptr<std::optional<QVariant>> result;

    // Pushes the page, then loads it with the same inputs, and returns false if the page or its
    // view model is missing. videoOnly feeds two inputs, so these tests ask for pictures alone or
    // videos alone, never for a mix.
    bool open(int maxCount, bool videoOnly = false)
    {
        const QVariantMap inputs{{QStringLiteral("isDark"), false},
                                 {QStringLiteral("maxCount"), maxCount},
                                 {QStringLiteral("includeVideos"), videoOnly},
                                 {QStringLiteral("videoOnly"), videoOnly}};
        result = started(router()->pushPage(QStringLiteral("MediaPickerPage"), inputs));
        screen.settle();
        if (!loadPage("MediaPickerPage", inputs))
            return false;
        picker = screen.find<MediaPickerViewModel>(QStringLiteral("mediaPickerViewModel"));
        return picker != nullptr;
    }

    // Tells whether the click landed, not whether the tile got selected: a tap refused by the
    // limit returns true as well.
    bool tap(const QString &assetId)
    {
        const bool clicked = screen.click(QStringLiteral("mediaTile_") + assetId);
        screen.settle();
        return clicked;
    }
    // The numbers the tiles show, by asset id (selected ones only).
    QMap<QString, QString> numbers()
    {
        QMap<QString, QString> shown;
        for (QQuickItem *number : screen.findAll(QStringLiteral("mediaTileNumber"))) {
            // The tile is three parents above its number. Its object name is "mediaTile_" plus the
            // asset id, and mid(10) cuts those 10 characters: "mediaTile_Camera/1" gives
            // "Camera/1".
            if (number->isVisible())
                shown.insert(number->parentItem()->parentItem()->parentItem()->objectName().mid(10),
                             number->property("text").toString());
        }
        return shown;
    }
    // Opens the album sheet, then taps a row, counted from 0. A failed QVERIFY returns from this
    // helper alone, so the test is marked failed while its body runs on.
    void chooseAlbum(int row)
    {
        QVERIFY(screen.click(QStringLiteral("mediaPickerAlbum")));
        screen.settle();
        QVERIFY(screen.click(QStringLiteral("mediaAlbumRow%1").arg(row)));
        screen.settle();
    }
};

} // namespace

// The publish page's gallery: albums, the numbered selection and its limit, confirming into
// local files, closing with nothing.
class TestMediaPicker : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void durations_data();
    void durations();
    void copiesKeepTheAssetsKind_data();
    void copiesKeepTheAssetsKind();
    void theLimitRefusesEveryTileAtZero();
    void unselectingRenumbersAndConfirmKeepsTheOrder();
    void theSelectionSurvivesAlbumSwitches();
    void aBigAlbumShowsItsFirst2000();
    void thumbnailsAreCachedAndAFailedOneLeavesTheTileSelectable();
    void closingReturnsNothing();
    void emptyAndVideoKinds();
    void grabs();
    void folderGrabs_data();
    void folderGrabs();
};

void TestMediaPicker::durations_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("75 s") << 75 << "1:15";
    QTest::newRow("under a minute") << 9 << "0:09";
    // Minutes are not carried into hours, so 3600 s stays at 60 minutes.
    QTest::newRow("an hour") << 3600 << "60:00";
    QTest::newRow("negative") << -4 << "0:00";
}

void TestMediaPicker::durations()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(moment_publish::durationText(seconds), text);
}

void TestMediaPicker::copiesKeepTheAssetsKind_data()
{
    // The suffix comes from the asset's name, in lower case. Where the name gives no usable one
    // the kind decides: .mp4 for a video, .jpg for a picture. The slash in "x.j/pg" could not
    // stand in a file name.
    QTest::addColumn<bool>("video");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("extension");
    QTest::newRow("picture with its name") << false << "IMG_1.HEIC" << ".heic";
    QTest::newRow("video with its name") << true << "clip.MOV" << ".mov";
    QTest::newRow("video without a name") << true << "" << ".mp4";
    QTest::newRow("picture without a name") << false << "" << ".jpg";
    QTest::newRow("a name with a strange suffix") << false << "x.j/pg" << ".jpg";
}

void TestMediaPicker::copiesKeepTheAssetsKind()
{
    QFETCH(bool, video);
    QFETCH(QString, fileName);
    QFETCH(QString, extension);
    QTemporaryDir root;
    // The id is shaped like a path climbing out of the root, to show that it takes no part in
    // where the copy lands or what it is called.
    const PhotoAsset asset{QStringLiteral("../../etc/passwd"), video, 3, fileName};
    const std::optional<QString> copy = moment_publish::writeTemporaryCopy(asset, "bytes", root.path());
    QVERIFY(copy);
    const QFileInfo written(*copy);
    QVERIFY(written.fileName().endsWith(extension));
    QVERIFY(!written.fileName().contains(QStringLiteral("passwd")));
    // In a fresh "media_" folder right under the root.
    QCOMPARE(written.dir().dirName().left(6), QStringLiteral("media_"));
    // canonicalPath resolves symbolic links on both sides, since the temporary folder may be
    // reached through one. The path compared is the parent of the "media_" folder.
    QCOMPARE(QFileInfo(written.dir().path()).dir().canonicalPath(), QDir(root.path()).canonicalPath());
    QFile file(*copy);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("bytes"));
}

void TestMediaPicker::theLimitRefusesEveryTileAtZero()
{
    PickerScreen s;
    s.library->addAlbum(QStringLiteral("Camera"), 4);
    // With a limit of 0 the very first tap is already one too many.
    QVERIFY(s.open(0));
    QVERIFY(s.tap(QStringLiteral("Camera/0")));
    QCOMPARE(s.bars(), QStringList{QStringLiteral("最多选择 0 个")});
    QCOMPARE(s.picker->selectedCount(), 0);
    QVERIFY(!s.screen.find(QStringLiteral("mediaPickerConfirm"))->isVisible());
    // The limit's bar is short.
    s.screen.clock.advance(1s + AppSnackBar::kExitDuration);
    s.screen.settle();
    // The first bar has to be gone, or the check after the next tap could be met by a leftover.
    QVERIFY(s.bars().isEmpty());
    QVERIFY(s.tap(QStringLiteral("Camera/3")));
    QCOMPARE(s.bars(), QStringList{QStringLiteral("最多选择 0 个")});
}

void TestMediaPicker::unselectingRenumbersAndConfirmKeepsTheOrder()
{
    PickerScreen s;
    s.library->addAlbum(QStringLiteral("Camera"), 6);
    const QString local = s.file(QStringLiteral("local.png"));
    // Two ways to a result: Camera/4 has a file on disk, while the path given for Camera/2 leads
    // nowhere, so its stored bytes have to be used.
    s.library->files.insert(QStringLiteral("Camera/4"), local);
    s.library->files.insert(QStringLiteral("Camera/2"), s.files.filePath(QStringLiteral("gone.png"))); // no such file
    s.library->stored.insert(QStringLiteral("Camera/2"), "stored bytes");
    QVERIFY(s.open(3));
    for (const char *id : {"Camera/1", "Camera/4", "Camera/2"})
        QVERIFY(s.tap(QString::fromLatin1(id)));
    // Numbers follow the order of the taps, not the order in the album.
    QCOMPARE(s.numbers(), (QMap<QString, QString>{{"Camera/1", "1"}, {"Camera/4", "2"}, {"Camera/2", "3"}}));
    QVERIFY(s.tap(QStringLiteral("Camera/5")));
    QCOMPARE(s.bars(), QStringList{QStringLiteral("最多选择 3 个")});

    // A second tap unselects, and the later picks move up: Camera/4 from 2 to 1, Camera/2 from 3
    // to 2. Camera/5 was refused and takes no number.
    QVERIFY(s.tap(QStringLiteral("Camera/1")));
    QCOMPARE(s.numbers(), (QMap<QString, QString>{{"Camera/4", "1"}, {"Camera/2", "2"}}));
    QCOMPARE(s.text(QStringLiteral("mediaPickerConfirmText")), QStringLiteral("完成 (2)"));

    QVERIFY(s.screen.click(QStringLiteral("mediaPickerConfirm")));
    s.screen.settle();
    QVERIFY(s.result->has_value());
    const QStringList paths = (*s.result)->toStringList();
    QCOMPARE(paths.size(), 2);
    // A file that exists is handed back by its own path, in the place its number gave it.
    QCOMPARE(paths.at(0), local);
    // The asset without a local file comes back as a copy of its stored bytes.
    QVERIFY(paths.at(1).endsWith(QStringLiteral(".heic")));
    QFile copy(paths.at(1));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray("stored bytes"));
    // The copy has a folder of its own, so the folder is removed with it.
    QDir(QFileInfo(paths.at(1)).path()).removeRecursively();
}

void TestMediaPicker::theSelectionSurvivesAlbumSwitches()
{
    PickerScreen s;
    s.library->addAlbum(QStringLiteral("Camera"), 3);
    s.library->addAlbum(QStringLiteral("Saved"), 2);
    QVERIFY(s.open(9));
    QCOMPARE(s.text(QStringLiteral("mediaPickerAlbumName")), QStringLiteral("Camera"));
    QVERIFY(s.tap(QStringLiteral("Camera/2")));
    s.chooseAlbum(1);
    QCOMPARE(s.text(QStringLiteral("mediaPickerAlbumName")), QStringLiteral("Saved"));
    QVERIFY(s.tap(QStringLiteral("Saved/0")));
    // Only the open album's tiles are on the page, so Camera/2 is not listed, but the 2 on this
    // tile shows that it still counts.
    QCOMPARE(s.numbers(), (QMap<QString, QString>{{"Saved/0", "2"}}));
    s.chooseAlbum(0);
    QCOMPARE(s.numbers(), (QMap<QString, QString>{{"Camera/2", "1"}}));
    // The view model keeps the picks of both albums in tap order, whichever album is open.
    QCOMPARE(s.picker->selectedIds(), (QStringList{"Camera/2", "Saved/0"}));

    // The sheet: counts, the current album checked; tapping it only closes the sheet.
    QVERIFY(s.screen.click(QStringLiteral("mediaPickerAlbum")));
    s.screen.settle();
    QCOMPARE(s.picker->albums().at(0).count, QStringLiteral("3 项"));
    QCOMPARE(s.picker->albums().at(1).count, QStringLiteral("2 项"));
    QVERIFY(s.picker->albums().at(0).current);
    QVERIFY(s.picker->albums().at(0).hasCover());
    // Requests for assets so far; a tap on the album already open must not add one.
    const int asks = s.library->assetAsks;
    QVERIFY(s.screen.click(QStringLiteral("mediaAlbumRow0")));
    s.screen.settle();
    QCOMPARE(s.library->assetAsks, asks);
    QVERIFY(!s.screen.findObject(QStringLiteral("mediaAlbumSheet"))->property("visible").toBool());
    // The sheet was opened three times, yet the two covers were asked for once each, at their own
    // size of 120.
    QCOMPARE(s.library->thumbnailSizes.count(QSize(120, 120)), 2);
}

void TestMediaPicker::aBigAlbumShowsItsFirst2000()
{
    PickerScreen s;
    s.library->addAlbum(QStringLiteral("Camera"), 2500);
    QVERIFY(s.open(9));
    QCOMPARE(s.picker->tileRows().size(), 2000);
    // Ids count from 0, so the 2000th asset is 1999.
    QCOMPARE(s.picker->tileRows().constLast().id(), QStringLiteral("Camera/1999"));
    // Tiles are built lazily: far fewer thumbnails than assets were asked for.
    QVERIFY(s.library->thumbnailAsks.size() < 200);
    // Without a lower bound, a page that asked for no thumbnails would pass the check above.
    QVERIFY(s.library->thumbnailAsks.size() >= 16);
}

void TestMediaPicker::thumbnailsAreCachedAndAFailedOneLeavesTheTileSelectable()
{
    PickerScreen s;
    s.library->addAlbum(QStringLiteral("Camera"), 3);
    s.library->addAlbum(QStringLiteral("Other"), 1);
    // Set before open(), because the tiles ask for their thumbnails while the page loads.
    s.library->noThumbnail.insert(QStringLiteral("Camera/1"));
    QVERIFY(s.open(9));
    const QList<PickerTile> &tiles = s.picker->tileRows();
    QCOMPARE(tiles.at(0).thumbnailState, QStringLiteral("ready"));
    QCOMPARE(tiles.at(1).thumbnailState, QStringLiteral("failed"));
    QCOMPARE(s.library->thumbnailSizes.constFirst(), QSize(300, 300));
    QVERIFY(s.screen.find(QStringLiteral("mediaTile_Camera/1"))->findChild<QQuickItem *>(QStringLiteral("mediaTileBroken"))->isVisible());
    QVERIFY(s.tap(QStringLiteral("Camera/1")));
    QCOMPARE(s.picker->selectedIds(), QStringList{QStringLiteral("Camera/1")});

    // Back to the album: the tiles are built anew from the cache.
    s.chooseAlbum(1);
    s.chooseAlbum(0);
    // One grid thumbnail per asset for the page's life (the sheet's covers are their own size).
    QCOMPARE(s.library->thumbnailSizes.count(QSize(300, 300)), 4);
    QCOMPARE(s.picker->tileRows().at(0).thumbnailState, QStringLiteral("ready"));
}

void TestMediaPicker::closingReturnsNothing()
{
    PickerScreen s;
    s.library->addAlbum(QStringLiteral("Camera"), 3);
    QVERIFY(s.open(9));
    QVERIFY(s.tap(QStringLiteral("Camera/0")));
    QVERIFY(s.screen.click(QStringLiteral("mediaPickerClose")));
    s.screen.settle();
    // The page did return, but with an invalid value: closing drops the pick made just before.
    QVERIFY(s.result->has_value());
    QVERIFY(!(*s.result)->isValid());
}

void TestMediaPicker::emptyAndVideoKinds()
{
    {
        // The inner block destroys this screen before the second one is built.
        PickerScreen s;
        QVERIFY(s.open(1, true));
        QCOMPARE(s.library->kindsAsked, QList<PhotoLibrary::MediaKind>{PhotoLibrary::MediaKind::videos});
        QVERIFY(s.screen.findText(QStringLiteral("暂无视频")));
        // With no album to name, the button falls back to the general word for an album.
        QCOMPARE(s.text(QStringLiteral("mediaPickerAlbumName")), QStringLiteral("相册"));
        s.screen.grabBothThemes(QStringLiteral("media_picker_empty"));
    }
    PickerScreen s;
    s.library->failure = QStringLiteral("denied");
    QVERIFY(s.open(9));
    QCOMPARE(s.library->kindsAsked, QList<PhotoLibrary::MediaKind>{PhotoLibrary::MediaKind::images});
    // A library that fails keeps the page loading; closing still works.
    QVERIFY(s.screen.find(QStringLiteral("mediaPickerLoading"))->isVisible());
    QVERIFY(s.screen.click(QStringLiteral("mediaPickerClose")));
    s.screen.settle();
    QVERIFY(s.result->has_value());
}

void TestMediaPicker::grabs()
{
    PickerScreen s;
    s.library->addAlbum(QStringLiteral("相机胶卷"), 30);
    s.library->addAlbum(QStringLiteral("一个名字特别特别特别长的相册，用来看看它怎么截断"), 5, true);
    // This asset is also selected below, so the grab shows a number on a tile without a picture.
    s.library->noThumbnail.insert(QStringLiteral("相机胶卷/3"));
    QVERIFY(s.open(9));
    for (const char *id : {"相机胶卷/1", "相机胶卷/5", "相机胶卷/3"})
        QVERIFY(s.tap(QString::fromUtf8(id)));
    s.checkKeyboardReach(QStringLiteral("mediaPickerClose"),
                         {QStringLiteral("mediaPickerAlbum"), QStringLiteral("mediaPickerConfirm")});
    // The last tap left the pointer over a tile, where a hover effect could get into the grab.
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("media_picker_grid"));
    QVERIFY(s.screen.click(QStringLiteral("mediaPickerAlbum")));
    s.screen.settle();
    s.screen.grabBothThemes(QStringLiteral("media_picker_albums"));
}

void TestMediaPicker::folderGrabs_data()
{
    QTest::addColumn<bool>("videos");
    QTest::newRow("pictures") << false;
    QTest::newRow("videos") << true;
}

// The picker over real folders: pictures of several shapes decoded at the tiles' size, and
// the first frames of videos.
void TestMediaPicker::folderGrabs()
{
    QFETCH(bool, videos);
    QTemporaryDir root;
    const QString pictures = root.filePath(QStringLiteral("Pictures"));
    const QString movies = root.filePath(QStringLiteral("Videos"));
    QDir().mkpath(pictures + QStringLiteral("/旅行"));
    QDir().mkpath(movies);
    // Four widths (400 to 670) and three heights (300 to 540) give wide and upright shapes: i = 3
    // is 670 x 300, i = 8 is 400 x 540.
    for (int i = 0; i < 14; ++i) {
        QImage picture(QSize(400 + 90 * (i % 4), 300 + 120 * (i % 3)), QImage::Format_RGB32);
        QPainter paint(&picture);
        QLinearGradient sky(0, 0, picture.width(), picture.height());
        // Qt takes hues modulo 360, so the second stop for i = 13, 25 * 13 + 60 = 385, is drawn as
        // 25.
        sky.setColorAt(0, QColor::fromHsv(25 * i, 160, 240));
        sky.setColorAt(1, QColor::fromHsv(25 * i + 60, 220, 120));
        // A new QImage has uninitialised pixels; the gradient covers the whole of it.
        paint.fillRect(picture.rect(), sky);
        paint.setBrush(QColor::fromHsv(25 * i + 180, 120, 250));
        paint.drawEllipse(picture.rect().center(), picture.height() / 4, picture.height() / 4);
        paint.end();
        // The first three go into the subfolder and the other eleven stay in Pictures, which makes
        // the two albums and the counts checked below.
        QVERIFY(picture.save(QStringLiteral("%1/%2IMG_%3.jpg").arg(pictures, i < 3 ? QStringLiteral("旅行/") : QString()).arg(i)));
    }
    // Made for both rows, but only the videos row depends on them: without the encoder the
    // pictures row still runs.
    const bool made = makeSampleVideo(movies + QStringLiteral("/clip.mp4"), QSize(640, 360))
                      && makeSampleVideo(movies + QStringLiteral("/tall.mov"), QSize(360, 640), 75);
    if (videos && !made)
        QSKIP("gst-launch-1.0 with the libav encoder is missing: run scripts/install-deps.sh");

    PickerScreen s;
    // Has to come before open(), so that the page gets this library and not the fake one. The
    // deleter does nothing because the platform thumbnailer is only borrowed, and the cast gives
    // the provider the base type it holds.
    s.screen.container.overrideWithValue(
        photoLibraryProvider,
        std::static_pointer_cast<PhotoLibrary>(std::make_shared<FolderPhotoLibrary>(
            QStringList{pictures, movies},
            std::shared_ptr<VideoThumbnailer>(&VideoThumbnailer::platform(), [](VideoThumbnailer *) {}))));
    QVERIFY(s.open(videos ? 1 : 9, videos));
    // Polled, since the rows may arrive after the page has settled. The first album has 14 - 3 =
    // 11 pictures; the videos are the two samples.
    QTRY_COMPARE(s.picker->tileRows().size(), videos ? 2 : 11);
    // Every tile shown has its thumbnail.
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(s.picker->tileRows().cbegin(), s.picker->tileRows().cend(),
                                         [](const PickerTile &tile) { return tile.thumbnailState == QStringLiteral("ready"); }),
                             30'000);
    s.screen.settle();
    QVERIFY(s.tap(s.picker->tileRows().at(1).id()));
    s.screen.movePointerAway();
    s.screen.grabBothThemes(videos ? QStringLiteral("media_picker_folder_videos") : QStringLiteral("media_picker_folders"));
    if (!videos) {
        QVERIFY(s.screen.click(QStringLiteral("mediaPickerAlbum")));
        s.screen.settle();
        // The size is tested first, so at(1) is not reached while the list is still shorter.
        QTRY_VERIFY(s.picker->albums().size() == 2 && s.picker->albums().at(1).hasCover());
        QCOMPARE(s.picker->albums().at(1).count, QStringLiteral("3 项"));
        s.screen.settle();
        s.screen.grabBothThemes(QStringLiteral("media_picker_folder_albums"));
    }
}

QTEST_MAIN(TestMediaPicker)
#include "tst_media_picker.moc"
