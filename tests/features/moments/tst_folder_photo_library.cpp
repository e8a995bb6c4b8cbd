/*
 * Tests the folder-backed photo library on real files in a temporary folder, and the MP4 duration
 * reader on byte arrays built in memory. Folders lays out the pictures and the video with known
 * ages, and its library() opens them as roots. Tests then go from albums to assets to thumbnails
 * or files, waiting for each task with finished(). The box helpers assemble MP4 data whose length
 * is known from the numbers put in. Tests that need the generated video skip when it could not be
 * made.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "core/utils/video_thumbnailer.h"
#include "features/moments/pages/moments_page/media_picker/folder_photo_library.h"
#include "features/moments/pages/moments_page/media_picker/video_duration.h"
#include "support/sample_media.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

using Kind = PhotoLibrary::MediaKind;

// A pictures and a videos folder: pictures of several formats (one unreadable, one the
// decoders here do not know), a text file, a sub-folder with two pictures, an empty one and a
// hidden one, and a generated video. Each file is a minute older than the one named before.
struct Folders
{
    // Declared first because the paths below are built from it; it is also destroyed last, taking
    // the files with it.
    QTemporaryDir dir;
    QString pictures = dir.filePath(QStringLiteral("Pictures"));
    QString videos = dir.filePath(QStringLiteral("Videos"));
    QString trips = pictures + QStringLiteral("/Trips");
    bool hasVideo = false;

    Folders()
    {
        for (const QString &folder : {pictures, videos, trips, pictures + QStringLiteral("/Empty"),
                                      pictures + QStringLiteral("/.cache")})
            QDir().mkpath(folder);
        const QDateTime now = QDateTime::currentDateTime();
        int age = 0;
        // Sets the modification time from a growing count: b.png is 60 s old, wide.jpg 120 s,
        // broken.jpg 180 s and raw.heic 240 s. Files written in quick succession could otherwise
        // share a time and have no certain order. The file must be open for its time to be set.
        const auto older = [&](const QString &path) {
            QFile file(path);
            file.open(QIODevice::ReadWrite);
            file.setFileTime(now.addSecs(-60 * ++age), QFileDevice::FileModificationTime);
        };
        // Newest first: b.png, wide.jpg, broken.jpg, raw.heic.
        makePicture(pictures + QStringLiteral("/b.png"), QSize(50, 40), QColor(0x10B981));
        older(pictures + QStringLiteral("/b.png"));
        makePicture(pictures + QStringLiteral("/wide.jpg"), QSize(2400, 1200), QColor(0xF59E0B));
        older(pictures + QStringLiteral("/wide.jpg"));
        // Starts like a JPEG, so the name and first bytes fit, but it does not decode.
        write(pictures + QStringLiteral("/broken.jpg"), "\xFF\xD8 not really a jpeg");
        older(pictures + QStringLiteral("/broken.jpg"));
        write(pictures + QStringLiteral("/raw.heic"), "heic bytes");
        older(pictures + QStringLiteral("/raw.heic"));
        // Lies beside the pictures but must not be counted among them.
        write(pictures + QStringLiteral("/notes.txt"), "not media");
        // These two keep their creation time, as no test depends on their order.
        makePicture(trips + QStringLiteral("/d.jpg"), QSize(30, 30));
        makePicture(trips + QStringLiteral("/e.jpg"), QSize(30, 30));
        makePicture(pictures + QStringLiteral("/.cache/hidden.jpg"), QSize(30, 30));
        // False when the video could not be generated; the tests that use it then skip, and the
        // picture tests still run.
        hasVideo = makeSampleVideo(videos + QStringLiteral("/clip.mov"), QSize(640, 360), 75); // 2.5 s
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    std::shared_ptr<FolderPhotoLibrary> library()
    {
        // The platform thumbnailer is not owned here, so the shared pointer gets a deleter that
        // does nothing. The order of the roots, pictures before videos, is also the order in which
        // albums are expected.
        return std::make_shared<FolderPhotoLibrary>(QStringList{pictures, videos},
                                                    std::shared_ptr<VideoThumbnailer>(&VideoThumbnailer::platform(),
                                                                                      [](VideoThumbnailer *) {}));
    }
};

QStringList namesOf(const QList<PhotoAsset> &assets)
{
    QStringList names;
    for (const PhotoAsset &asset : assets)
        names.append(asset.fileName);
    return names;
}

// An MP4 box: its size (in 32 bits, or 1 and then in 64), its type and its content.
QByteArray box(const char *type, const QByteArray &content, bool largeSize = false)
{
    // The size counts the header too. With 64 bytes of content the short form says 72, being 4 for
    // the size, 4 for the type and the content. In the long form the first field is 1 and the real
    // size follows the type, so 40 bytes give 16 + 40 = 56.
    QByteArray size(largeSize ? 12 : 4, '\0');
    if (largeSize) {
        qToBigEndian<quint32>(1, size.data());
        qToBigEndian<quint64>(quint64(16 + content.size()), size.data() + 4);
        return size.left(4) + type + size.mid(4) + content;
    }
    qToBigEndian<quint32>(quint32(8 + content.size()), size.data());
    return size + type + content;
}

// A movie header of that version: timescale and duration after the flags and the two times.
QByteArray movieHeader(int version, quint32 timescale, quint64 duration)
{
    // Version 0 stores times and duration in 4 bytes, version 1 in 8. The timescale stays at 4
    // bytes in both.
    const int times = version == 0 ? 4 : 8;
    QByteArray content(1, char(version));
    // Three flag bytes and the two times, all zero: 11 bytes for version 0 and 19 for version 1,
    // after the version byte.
    content += QByteArray(3 + 2 * times, '\0');
    QByteArray scale(4, '\0');
    qToBigEndian(timescale, scale.data());
    content += scale;
    QByteArray length(times, '\0');
    if (version == 0)
        qToBigEndian(quint32(duration), length.data());
    else
        qToBigEndian(duration, length.data());
    // The 80 zero bytes fill the rest of the header, which makes a version 0 box 108 bytes long.
    return box("mvhd", content + length + QByteArray(80, '\0'));
}

PhotoAlbum albumNamed(const QList<PhotoAlbum> &albums, const QString &name)
{
    for (const PhotoAlbum &album : albums) {
        if (album.name == name)
            return album;
    }
    // An unknown name gives a default album.
    return {};
}

} // namespace

// The pictures and videos folders as the publish page's photo library.
class TestFolderPhotoLibrary : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rootsAreTheXdgFolders();
    // Qt Test runs a slot ending in _data first and then the test of that name once for each row.
    void albumsByKind_data();
    void albumsByKind();
    void assetsNewestFirstInPages();
    void pictureThumbnails_data();
    void pictureThumbnails();
    void videoThumbnail();
    void videoDurations_data();
    void videoDurations();
    void onlyFilesUnderTheRootsAreHandedOut();
    void permission();
};

void TestFolderPhotoLibrary::rootsAreTheXdgFolders()
{
    QCOMPARE(FolderPhotoLibrary::defaultRoots(),
             (QStringList{QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                          QStandardPaths::writableLocation(QStandardPaths::MoviesLocation)}));
}

void TestFolderPhotoLibrary::albumsByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("albums"); // name:count, in order
    // Pictures counts 4 because files that cannot be decoded are still listed, while notes.txt is
    // not. Trips is an album of its own, so its two pictures are not added to Pictures. The empty
    // and the hidden folder do not appear.
    QTest::newRow("images") << int(Kind::images) << QStringList{"Pictures:4", "Trips:2"};
    QTest::newRow("videos first") << int(Kind::videos) << QStringList{"Videos:1"};
    QTest::newRow("all") << int(Kind::all) << QStringList{"Pictures:4", "Trips:2", "Videos:1"};
}

void TestFolderPhotoLibrary::albumsByKind()
{
    QFETCH(int, kind);
    QFETCH(QStringList, albums);
    Folders folders;
    // Skips the row for images too, although it needs no video.
    if (!folders.hasVideo)
        QSKIP("gst-launch-1.0 with the libav encoder is missing: run scripts/install-deps.sh");
    const auto library = folders.library();
    const PhotoLibraryResult<QList<PhotoAlbum>> listed = finished(library->albums(Kind(kind)));
    QVERIFY(listed.ok());
    QStringList shown;
    for (const PhotoAlbum &album : *listed.value) {
        shown.append(album.name + u':' + QString::number(album.assetCount));
        // The count asked for separately must match the one given with the album.
        QCOMPARE(finished(library->assetCount(album)), std::optional<int>(album.assetCount));
    }
    QCOMPARE(shown, albums);
    // An album of pictures lists no video, and the other way round.
    for (const PhotoAlbum &album : *listed.value) {
        // 100 is more than any album here holds, so a single page is the whole album.
        const PhotoLibraryResult<QList<PhotoAsset>> assets = finished(library->assets(album, 0, 100));
        QVERIFY(assets.ok());
        QCOMPARE(int(assets.value->size()), album.assetCount);
        for (const PhotoAsset &asset : *assets.value)
            QCOMPARE(asset.isVideo, asset.fileName.endsWith(QLatin1String(".mov")));
    }
}

void TestFolderPhotoLibrary::assetsNewestFirstInPages()
{
    Folders folders;
    const auto library = folders.library();
    const PhotoAlbum album = albumNamed(*finished(library->albums(Kind::images)).value, QStringLiteral("Pictures"));
    // Takes the value without checking it, so use it only where the listing must succeed.
    const auto page = [&](int start, int count) { return namesOf(*finished(library->assets(album, start, count)).value); };
    QCOMPARE(page(0, 2), (QStringList{"b.png", "wide.jpg"}));
    // Asks for ten from the third on and gets the two that are left. Starting at 4, right after
    // the last, or far beyond it gives an empty page and no error.
    QCOMPARE(page(2, 10), (QStringList{"broken.jpg", "raw.heic"}));
    QCOMPARE(page(4, 10), QStringList());
    QCOMPARE(page(40, 1), QStringList());
    // A file added since shows on the next first page.
    makePicture(folders.pictures + QStringLiteral("/new.png"), QSize(8, 8));
    // The new file has the current time, while b.png was set a minute back, so it comes first.
    QCOMPARE(page(0, 1), QStringList{"new.png"});
    // An album that is no folder of the library lists nothing.
    PhotoAlbum outside = album;
    // An album id is the kind, a colon and the folder's path. Here the result must be a failure,
    // unlike the empty page past the end.
    outside.id = QStringLiteral("images:") + QDir::rootPath();
    QVERIFY(!finished(library->assets(outside, 0, 10)).ok());
}

void TestFolderPhotoLibrary::pictureThumbnails_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size"); // invalid: none
    // The shorter side is brought to 300: 1200 / 4 = 300, so 2400 becomes 600 and the longer side
    // sticks out of the box.
    QTest::newRow("wide, decoded to cover the box") << "wide.jpg" << QSize(600, 300);
    QTest::newRow("small, never enlarged") << "b.png" << QSize(50, 40);
    QTest::newRow("unreadable") << "broken.jpg" << QSize();
    QTest::newRow("no decoder") << "raw.heic" << QSize();
}

void TestFolderPhotoLibrary::pictureThumbnails()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    Folders folders;
    const auto library = folders.library();
    const PhotoAlbum album = albumNamed(*finished(library->albums(Kind::images)).value, QStringLiteral("Pictures"));
    PhotoAsset asset;
    const QList<PhotoAsset> assets = *finished(library->assets(album, 0, 10)).value;
    for (const PhotoAsset &listed : assets) {
        if (listed.fileName == file)
            asset = listed;
    }
    // Stops here if the file was not listed, before a default asset could pass as one without a
    // thumbnail.
    QVERIFY(!asset.id.isEmpty());
    const std::optional<QByteArray> thumbnail = finished(library->thumbnail(asset, QSize(300, 300), 85));
    // An invalid size in the row means that no thumbnail is expected.
    QCOMPARE(thumbnail.has_value(), size.isValid());
    if (thumbnail)
        QCOMPARE(QImage::fromData(*thumbnail, "JPEG").size(), size);
}

void TestFolderPhotoLibrary::videoThumbnail()
{
    Folders folders;
    if (!folders.hasVideo)
        QSKIP("gst-launch-1.0 with the libav encoder is missing: run scripts/install-deps.sh");
    const auto library = folders.library();
    const PhotoAlbum album = finished(library->albums(Kind::videos)).value->constFirst();
    const QList<PhotoAsset> videos = *finished(library->assets(album, 0, 10)).value;
    QCOMPARE(videos.size(), 1);
    const std::optional<QByteArray> still = finished(library->thumbnail(videos.first(), QSize(300, 300), 85));
    QVERIFY(still);
    // A video still fits inside the box, where a picture covers it: 640 wide becomes 300, and 360
    // * 300 / 640 = 168.75 rounds to 169.
    QCOMPARE(QImage::fromData(*still, "JPEG").size(), QSize(300, 169));
    // The clip runs 2.5 s, and the fraction is dropped.
    QCOMPARE(videos.first().durationSeconds, 2);
    // The asset's id is the path of its file.
    QCOMPARE(finished(library->file(videos.first())), std::optional<QString>(videos.first().id));
}

void TestFolderPhotoLibrary::videoDurations_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("seconds"); // -1: none
    const QByteArray media = box("mdat", QByteArray(64, 'x'));
    const QByteArray start = box("ftyp", "isom\0\0\0\0");
    // 45300 / 600 = 75.5, cut to 75.
    QTest::newRow("header first, whole seconds") << start + box("moov", movieHeader(0, 600, 45300)) + media << 75;
    // The reader has to step over the media and then over a track box to reach the header. 999 /
    // 1000 is below one second and gives 0, which is a known length and not a missing one.
    QTest::newRow("header after the media") << start + media + box("moov", box("trak", "") + movieHeader(0, 1000, 999)) << 0;
    QTest::newRow("64-bit sizes and times")
        << start + box("mdat", QByteArray(40, 'x'), true) + box("moov", movieHeader(1, 90000, 90000ull * 7200)) << 7200;
    // All bits set in the duration field stands for an unknown length and must not be divided into
    // seconds.
    QTest::newRow("length not known") << start + box("moov", movieHeader(0, 600, 0xFFFFFFFFu)) << -1;
    // A timescale of zero would mean dividing by zero, so no length is given.
    QTest::newRow("no timescale") << start + box("moov", movieHeader(0, 0, 600)) << -1;
    // The last 90 bytes take away the 80 of filling, the duration, the timescale and 2 bytes more,
    // while the box sizes still promise the full length.
    QTest::newRow("cut short") << (start + box("moov", movieHeader(0, 600, 6000))).chopped(90) << -1;
    QTest::newRow("no movie header") << start + media << -1;
    QTest::newRow("WebM") << QByteArray::fromHex("1a45dfa3a34286810142f7810142f2810442f381084282847765626d") << -1;
    QTest::newRow("empty") << QByteArray() << -1;
}

void TestFolderPhotoLibrary::videoDurations()
{
    QFETCH(QByteArray, file);
    QFETCH(int, seconds);
    // The buffer reads the array in place, so file has to outlive it.
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // Only a negative number means none, which keeps 0 usable as an expected length.
    QCOMPARE(video_duration::ofMp4(buffer), seconds < 0 ? std::nullopt : std::optional<int>(seconds));
}

void TestFolderPhotoLibrary::onlyFilesUnderTheRootsAreHandedOut()
{
    Folders folders;
    const auto library = folders.library();
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("secret.png"));
    // A real picture, so its refusal comes from where it lies and not from a missing file.
    QVERIFY(makePicture(outside, QSize(8, 8)));
    // The second id begins with a root's path but leads out of it through "..", and the third
    // names a file that does not exist. All three must give neither a file nor a thumbnail.
    for (const QString &id : {outside, folders.pictures + QStringLiteral("/../") + QFileInfo(outside).fileName(),
                              folders.pictures + QStringLiteral("/missing.png")}) {
        const PhotoAsset asset{id, false, 0, QFileInfo(id).fileName()};
        QCOMPARE(finished(library->file(asset)), std::optional<QString>());
        QCOMPARE(finished(library->thumbnail(asset, QSize(300, 300), 85)), std::optional<QByteArray>());
    }
    // A file in a sub-folder counts as being under the root.
    const PhotoAsset inside{folders.trips + QStringLiteral("/d.jpg"), false, 0, QStringLiteral("d.jpg")};
    QCOMPARE(finished(library->file(inside)), std::optional<QString>(inside.id));
    // Stored bytes are absent even for a file the library does hand out.
    QCOMPARE(finished(library->storedBytes(inside)), std::optional<QByteArray>());
}

void TestFolderPhotoLibrary::permission()
{
    Folders folders;
    QCOMPARE(finished(folders.library()->requestPermission()), PhotoLibrary::Permission::authorized);
    // Folders that do not exist are an empty library, not a refusal.
    FolderPhotoLibrary none({folders.dir.filePath(QStringLiteral("nothing")), QString()}, nullptr);
    // No thumbnailer is passed, as this test asks for no thumbnails.
    QCOMPARE(finished(none.requestPermission()), PhotoLibrary::Permission::authorized);
    // The value must be present and hold an empty list; a missing value would mean that the
    // listing failed.
    QCOMPARE(finished(none.albums(Kind::all)).value, std::optional<QList<PhotoAlbum>>(QList<PhotoAlbum>()));
    // A root that cannot be read as a folder is refused.
    FolderPhotoLibrary unreadable({folders.pictures + QStringLiteral("/b.png")}, nullptr);
    // The root exists but is a file, which is what sets it apart from the missing folder above.
    QCOMPARE(finished(unreadable.requestPermission()), PhotoLibrary::Permission::denied);
}

// The test class is declared in this source file, so its generated meta-object code has to be
// included below.
QTEST_MAIN(TestFolderPhotoLibrary)
#include "tst_folder_photo_library.moc"
