/*
 * Checks the helpers behind the storage page: the text for a size, the kind of a file by its
 * ending, the walk that adds up sizes, and the clearing of a folder. The first two are plain
 * tables. The other two build a real tree in a temporary directory, with hidden files, deep
 * folders and symbolic links, and compare exact sums or the entries left over.
 */
#include <QtTest>

#include "features/settings/services/storage_walk.h"
#include "shared/utils/file_size_text.h"

using namespace lanmere;

namespace {

bool writeFile(const QString &path, qsizetype bytes)
{
    // QFile does not create missing folders, so the parent path is made first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A short write also counts as a failure, because the tests rely on exact file sizes.
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(bytes, 'x')) == bytes;
}

} // namespace

class TestStorageWalk : public QObject
{
    Q_OBJECT

private slots:
    void sizeText_data();
    void sizeText();
    void kindByEnding_data();
    void kindByEnding();
    void walkCountsRegularFilesOfTheRootsOnly();
    void clearTakesEntriesButNotLinksOrKeptOnes();
};

void TestStorageWalk::sizeText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << qint64(0) << "0 B";
    QTest::newRow("below a kilobyte") << qint64(1023) << "1023 B";
    QTest::newRow("a kilobyte") << qint64(1024) << "1.0 KB";
    // The unit is chosen by the byte count before rounding: 1048575 is below 1048576, so it stays
    // in KB, where 1023.999 rounds to 1024.0.
    QTest::newRow("just below a megabyte") << qint64(1048575) << "1024.0 KB";
    QTest::newRow("a megabyte") << qint64(1048576) << "1.0 MB";
    // The same at the next step: 1073741823 bytes are just under 1024 MB and round to 1024.0 MB.
    QTest::newRow("just below a gigabyte") << qint64(1073741823) << "1024.0 MB";
    QTest::newRow("a gigabyte, two decimals") << qint64(1073741824) << "1.00 GB";
    // 5 GB plus half a GB is 5905580032 bytes, shown as 5.50 GB. The qint64 on the first factor
    // keeps the multiplication from overflowing an int.
    QTest::newRow("beyond 32 bits") << qint64(5) * 1073741824 + 536870912 << "5.50 GB";
}

void TestStorageWalk::sizeText()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(storageSizeText(bytes), text);
}

void TestStorageWalk::kindByEnding_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("kind");
    const int image = int(StorageKind::image), video = int(StorageKind::video), other = int(StorageKind::other);
    QTest::newRow("upper-case jpg") << "/d/PHOTO.JPG" << image;
    for (const char *name : {"a.jpeg", "a.png", "a.gif", "a.webp"})
        QTest::newRow(name) << QString::fromLatin1(name) << image;
    QTest::newRow("upper-case mkv") << "clip.MKV" << video;
    for (const char *name : {"a.mp4", "a.mov", "a.avi"})
        QTest::newRow(name) << QString::fromLatin1(name) << video;
    // Only the last ending decides, so ".jpeg" in the middle of a name does not make an image.
    QTest::newRow("image ending inside the name") << "a.jpeg.txt" << other;
    QTest::newRow("no ending") << "README" << other;
    // The dot belongs to a folder. The file itself is called "notes" and has no ending.
    QTest::newRow("ending alone in a folder name") << "/d/x.png/notes" << other;
}

void TestStorageWalk::kindByEnding()
{
    QFETCH(QString, path);
    QFETCH(int, kind);
    QCOMPARE(int(storageKindOf(path)), kind);
}

void TestStorageWalk::walkCountsRegularFilesOfTheRootsOnly()
{
    QTemporaryDir root;
    const QString docs = root.filePath(QStringLiteral("docs"));
    const QString emojis = docs + QStringLiteral("/emojis");
    const QString cache = root.filePath(QStringLiteral("cache"));
    QVERIFY(writeFile(docs + QStringLiteral("/store.db"), 1000));
    QVERIFY(writeFile(docs + QStringLiteral("/clip.MOV"), 3000));
    QVERIFY(writeFile(docs + QStringLiteral("/users_own.png"), 999999)); // not named: never counted
    QVERIFY(writeFile(emojis + QStringLiteral("/a.PNG"), 200));
    // Hidden files and deeper folders are part of the walk, so these 50 bytes are expected among
    // the images.
    QVERIFY(writeFile(emojis + QStringLiteral("/deep/.hidden.gif"), 50));
    QVERIFY(writeFile(emojis + QStringLiteral("/deep/notes"), 7));
    QVERIFY(writeFile(cache + QStringLiteral("/x.tmp"), 500));
    QVERIFY(writeFile(cache + QStringLiteral("/sub/y.jpg"), 300));
    QVERIFY(writeFile(root.filePath(QStringLiteral("outside/big.png")), 77777));
    // Links lead nowhere the walk counts: neither a linked file nor a linked folder.
    QVERIFY(QFile::link(root.filePath(QStringLiteral("outside/big.png")), emojis + QStringLiteral("/linked.png")));
    QVERIFY(QFile::link(root.filePath(QStringLiteral("outside")), cache + QStringLiteral("/linked_folder")));
    // This link is also named in documentFiles below: naming a link does not make it count.
    QVERIFY(QFile::link(root.filePath(QStringLiteral("outside/big.png")), docs + QStringLiteral("/named_link.png")));

    StorageRoots roots;
    // The list names a file that does not exist, and the folder lists below do the same. Missing
    // paths add nothing and stop nothing.
    roots.documentFiles = {docs + QStringLiteral("/store.db"), docs + QStringLiteral("/clip.MOV"),
                           docs + QStringLiteral("/gone.mp4"), docs + QStringLiteral("/named_link.png")};
    roots.documentFolders = {emojis, root.filePath(QStringLiteral("missing"))};
    roots.cacheFolders = {cache, root.filePath(QStringLiteral("no_cache"))};

    // Images are 200 + 50 = 250, videos 3000, and other files 1000 + 7 = 1007, which gives the
    // total of 4257. The cache is 500 + 300 = 800 and stays apart: it is not in the total, and its
    // y.jpg is not among the images.
    StorageInfo expected;
    expected.imagesSize = 250;
    expected.videosSize = 3000;
    expected.otherSize = 1007;
    expected.totalSize = 4257;
    expected.cacheSize = 800;
    QCOMPARE(calculateStorage(roots), expected);
    // Without roots there is nothing to walk, and the result is all zeros.
    QCOMPARE(calculateStorage(StorageRoots()), StorageInfo());
}

void TestStorageWalk::clearTakesEntriesButNotLinksOrKeptOnes()
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("tmp"));
    const QString outside = root.filePath(QStringLiteral("outside.txt"));
    QVERIFY(writeFile(folder + QStringLiteral("/a.tmp"), 10));
    QVERIFY(writeFile(folder + QStringLiteral("/.hidden"), 10));
    QVERIFY(writeFile(folder + QStringLiteral("/sub/deeper/b.jpg"), 10));
    QVERIFY(writeFile(folder + QStringLiteral("/kept/index"), 10));
    QVERIFY(writeFile(outside, 10));
    // Points outside the folder, so that following it while clearing would destroy a file that
    // does not belong there.
    QVERIFY(QFile::link(outside, folder + QStringLiteral("/link")));

    // A kept path may come with a trailing slash, as Qt's disk cache gives its folder.
    clearFolderEntries(folder, {folder + QStringLiteral("/kept/")});

    QDir left(folder);
    // The flags also list hidden entries, so a leftover ".hidden" would be seen. The whole "sub"
    // tree is gone, and the folder itself stays.
    QCOMPARE(left.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("kept"), QStringLiteral("link")}));
    // Still a link, not replaced by a copy, and its target is untouched.
    QVERIFY(QFileInfo(folder + QStringLiteral("/link")).isSymLink());
    QVERIFY(QFile::exists(outside));
    // A kept folder keeps its content too, not just its name.
    QVERIFY(QFile::exists(folder + QStringLiteral("/kept/index")));

    // A folder that is not there is no failure.
    clearFolderEntries(root.filePath(QStringLiteral("missing")));
}

QTEST_GUILESS_MAIN(TestStorageWalk)
#include "tst_storage_walk.moc"
