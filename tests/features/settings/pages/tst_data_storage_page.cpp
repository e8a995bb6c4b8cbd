/*
 * Runs the data and storage page against a private folder tree and compares the figures, sheets,
 * options and snack bars it shows with exact values. A test builds a StorageScreen, which
 * redirects HOME and TMPDIR before it reads any folder path, then calls fill() if it needs files,
 * then open(), which loads the page and so starts the measuring walk on a worker thread. Settling
 * after each step lets the page catch up before it is read. The same byte counts written by fill()
 * come back in the legend, the bar weights and the row values, so a size changed there changes the
 * expected texts in several tests.
 */
#include <QtTest>

#include <QSemaphore>

#include "core/i18n/language_notifier.h"
#include "core/i18n/language_provider.h"
#include "core/services/storage/isar.h"
#include "features/chat/services/downloaded_files.h"
#include "features/settings/models/data_storage_keys.h"
#include "features/settings/providers/data_storage_service.h"
#include "features/settings/services/client_storage.h"
#include "core/utils/timestamp.h"
#include "shared/utils/avatar_cache_manager.h"
#include "shared/utils/snackbar_utils.h"
#include "support/dialog_host_qml.h"
#include "support/recording_haptics.h"
#include "support/scoped_env.h"
#include "support/screen_fixture.h"
#include "support/snack_bar_texts.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// Creates the missing parent folders first, so callers can name a path in a folder that does not
// exist yet. Returns false when the file cannot be opened or fewer bytes are taken than asked for.
// The file is closed on return, so its full size is on disk for whatever measures it next.
bool writeFile(const QString &path, qsizetype bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(bytes, 'x')) == bytes;
}

// The page under the dialog host with a home, documents, caches and temporary folder of its
// own, and the record of downloaded files kept there.
struct StorageScreen
{
    // Members are built in this order and destroyed in reverse, and the order matters: the folder
    // comes first so that it outlives everything that writes into it, and both variables are set
    // before the screen and the paths below are made.
    QTemporaryDir home;
    ScopedEnv homeEnv{"HOME", home.path().toUtf8()};
    // Held as a member only to run at this point, so that the folder exists before TMPDIR names
    // it.
    bool tempMade = QDir().mkpath(home.filePath(QStringLiteral("tmp")));
    ScopedEnv tempEnv{"TMPDIR", home.filePath(QStringLiteral("tmp")).toUtf8()};
    ScreenFixture screen{QSize(520, 1100)};
    RecordingHaptics haptics;
    std::shared_ptr<AppSnackBar> bars = screen.container.read(appSnackBarProvider);
    // Resolved while the object is being built, after HOME has been replaced. Moved above homeEnv,
    // these would name the folders of whoever runs the tests, and the tests both write and delete
    // files there.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QString temp = home.filePath(QStringLiteral("tmp"));
    // Only a path: the folder appears when fill() writes the first file into it, and the test of
    // empty folders relies on its absence.
    const QString clientTemp = temp + QStringLiteral("/lanmere");
    std::shared_ptr<DownloadedFiles> downloads =
        std::make_shared<DownloadedFiles>(home.filePath(QStringLiteral("downloads.json")), documents);

    // The override is in place before any page is loaded, so the page works with the same record
    // that fill() adds to. The host added here is taken away again in the destructor, whose body
    // runs while bars is still alive.
    StorageScreen()
    {
        screen.container.overrideWithValue(downloadedFilesProvider, downloads);
        bars->addHost();
    }
    ~StorageScreen() { bars->removeHost(); }

    // The client's files: the store, a custom emoji, a downloaded video, temporary files, an
    // avatar and another cache; beside them the user's own document and another program's
    // temporary file, which are never the client's.
    bool fill()
    {
        // The download counts as the client's through its entry in the record, not through its
        // folder: thesis.png lies beside it without an entry and must not be counted.
        const QString downloaded = documents + QStringLiteral("/clip.mp4");
        downloads->add(QStringLiteral("m1"), downloaded);
        // The chain stops at the first failure. The cache figure is 1024 + 1024 + 512 + 512 = 3072
        // bytes, shown as 3.0 KB. The link is made last because its folder and its target have to
        // exist by then; the 70000 bytes it points at would show in that figure if the walk
        // followed it.
        return writeFile(Isar::dataFilePath(documents), 4096) && writeFile(documents + QStringLiteral("/custom_emojis/e.PNG"), 2048)
               && writeFile(downloaded, 3 * 1048576) && writeFile(documents + QStringLiteral("/thesis.png"), 50000)
               && writeFile(clientTemp + QStringLiteral("/upload.jpg"), 1024)
               && writeFile(clientTemp + QStringLiteral("/crops/deep/c.png"), 1024)
               && writeFile(AvatarCacheManager::filePathFor(QStringLiteral("http://example.test/a.png")), 512)
               && writeFile(cache + QStringLiteral("/qmlcache/x.qmlc"), 512)
               && writeFile(temp + QStringLiteral("/other-program.lock"), 70000)
               && QFile::link(temp + QStringLiteral("/other-program.lock"), clientTemp + QStringLiteral("/link"));
    }
    // Call it after fill(), as loading the page starts the measure. With settle false it returns
    // as soon as the page is loaded, leaving the caller to decide when events run.
    bool open(bool embedded = false, bool settle = true)
    {
        const QByteArray qml = pageUnderDialogsQml("Lanmere.Settings", "DataStoragePage", {"embedded"});
        if (!screen.loadQml(qml, {{QStringLiteral("embedded"), embedded}}))
            return false;
        if (settle)
            screen.settle();
        return true;
    }
    // The value items share one object name across rows, so the search is limited to the given
    // row. A row without a value gives an empty text, which fails a comparison instead of
    // crashing.
    QString valueOf(const QString &row) const
    {
        const QList<QQuickItem *> values = screen.findAll(QStringLiteral("settingsValue"), screen.find(row));
        return values.isEmpty() ? QString() : values.first()->property("text").toString();
    }
    // Gives the sizes in the fixed order images, videos, other, cache. A missing size becomes an
    // empty text rather than being dropped, so the other entries keep their places in the
    // comparison.
    QStringList legend() const
    {
        QStringList sizes;
        for (const char *kind : {"images", "videos", "other", "cache"}) {
            const QList<QQuickItem *> found = screen.findAll(QStringLiteral("storageLegendSize"),
                                                             screen.find(QStringLiteral("storageLegend_") + QLatin1String(kind)));
            sizes.append(found.isEmpty() ? QString() : found.first()->property("text").toString());
        }
        return sizes;
    }
    // Returns the weights of the segments as text, in the bar's own order, not the names of the
    // kinds.
    QStringList barKinds() const
    {
        QStringList kinds;
        const QVariantList segments = screen.find(QStringLiteral("storageBar"))->property("segments").toList();
        for (const QVariant &segment : segments)
            kinds.append(segment.toMap().value(QStringLiteral("weight")).toString());
        return kinds;
    }
    // A sheet that has not been created counts as closed, the same as one that exists and is shut.
    bool sheetOpen(const char *name) const
    {
        QObject *sheet = screen.findObject(QString::fromLatin1(name));
        return sheet && sheet->property("opened").toBool();
    }
    // The row only asks; the second click gives consent. Settling in between lets the confirmation
    // come up, and settling at the end lets the deletion and the new measure reach the page.
    void clearCache()
    {
        QVERIFY(screen.click(QStringLiteral("clearCacheRow")));
        screen.settle();
        QVERIFY(screen.click(QStringLiteral("clearCacheConfirm")));
        screen.settle();
    }
    // The namespace has to be spelled out: inside the class the plain name finds this member,
    // which takes no argument.
    QStringList barTexts() const { return testing::barTexts(*bars); }
    // The pointer is moved off first so that no hover effect gets into the picture.
    void grab(const QString &name)
    {
        screen.movePointerAway();
        screen.grabBothThemes(name);
    }
};

} // namespace

class TestDataStoragePage : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once before the tests, so the test locations are in force when a
    // StorageScreen reads its paths.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void countsOnlyTheClientsFiles();
    void clearEmptiesOnlyTheClientsCaches();
    void emptyFoldersShowNothingUsed();
    void figuresWaitForTheFirstMeasure();
    void optionsApplyAtOnce();
    void usageAndItsReset();
    void sectionTitlesFollowTheLanguage();
};

void TestDataStoragePage::countsOnlyTheClientsFiles()
{
    StorageScreen s;
    QVERIFY(s.fill());
    QVERIFY(s.open());
    QVERIFY(s.screen.unnamedFocusables().isEmpty());

    // Images: the custom emoji; videos: the download; other: the store. The user's picture in
    // the same folder and the other program's file are not the client's.
    QCOMPARE(s.legend(), (QStringList{"2.0 KB", "3.0 MB", "4.0 KB", "3.0 KB"}));
    // The sum is 2048 + 3145728 + 4096 + 3072 = 3154944 bytes, which is 3.009 MB and rounds to
    // 3.0.
    QCOMPARE(s.screen.find(QStringLiteral("storageUsed"))->property("text").toString(), QStringLiteral("3.0 MB"));
    QCOMPARE(s.valueOf(QStringLiteral("clearCacheRow")), QStringLiteral("3.0 KB"));
    // The last segment is the empty track, weighted at four times the bytes used: 4 * 3154944 =
    // 12619776. The four kinds together therefore hold one fifth of the total weight, however much
    // is stored.
    QCOMPARE(s.barKinds(), (QStringList{"2048", "3145728", "4096", "3072", QString::number(4 * (2048 + 3145728 + 4096 + 3072))}));
    s.grab(QStringLiteral("data_storage"));

    QVERIFY(s.screen.click(QStringLiteral("manageStorageRow")));
    s.screen.settle();
    QVERIFY(s.sheetOpen("storageManageSheet"));
    for (const char *row : {"storageRow_images", "storageRow_videos", "storageRow_other", "storageRow_cache"})
        QVERIFY2(s.screen.find(QString::fromLatin1(row)), row);
    QCOMPARE(ScreenFixture::accessibleName(s.screen.find(QStringLiteral("storageRow_other"))),
             QStringLiteral("其他文件 4.0 KB"));
    // A single click has been made so far, on the manage row, and it accounts for both calls.
    QCOMPARE(s.haptics.calls, (QStringList{"selection", "selection"}));
    s.grab(QStringLiteral("data_storage_manage"));

    // The sheet's button asks before clearing.
    QVERIFY(s.screen.click(QStringLiteral("clearAllCacheButton")));
    s.screen.settle();
    // The manage sheet has to be gone by the time the confirmation is up, so the two are not
    // stacked.
    QVERIFY(!s.sheetOpen("storageManageSheet"));
    QVERIFY(s.screen.find(QStringLiteral("clearCacheConfirm")));
    s.grab(QStringLiteral("data_storage_clear_confirm"));
    QVERIFY(s.screen.click(QStringLiteral("clearCacheCancel")));
    s.screen.settle();
    // Cancelling deletes nothing: one of the files behind the cache figure is still there.
    QVERIFY(QFile::exists(s.clientTemp + QStringLiteral("/upload.jpg")));
}

void TestDataStoragePage::clearEmptiesOnlyTheClientsCaches()
{
    StorageScreen s;
    QVERIFY(s.fill());
    const QString avatar = AvatarCacheManager::filePathFor(QStringLiteral("http://example.test/a.png"));
    QVERIFY(s.open());
    s.clearCache();

    QCOMPARE(s.barTexts(), QStringList{QStringLiteral("缓存已清除")});
    // The client's temporary files go, subfolders with them; the link stays, and so does what
    // it points at in the shared temporary folder.
    QCOMPARE(QDir(s.clientTemp).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("link")});
    // Deleting through the link instead of leaving it alone would have removed this file.
    QVERIFY(QFile::exists(s.temp + QStringLiteral("/other-program.lock")));
    QVERIFY(!QFile::exists(avatar));
    // The lookup by address must come back empty as well, so that nobody is handed the path of a
    // deleted picture.
    QVERIFY(AvatarCacheManager::cachedFile(QStringLiteral("http://example.test/a.png")).isEmpty());
    QVERIFY(!QFile::exists(s.cache + QStringLiteral("/qmlcache/x.qmlc")));
    // Documents stay: the store, the emoji copy, the download and the user's own file.
    for (const QString &kept : {Isar::dataFilePath(s.documents), s.documents + QStringLiteral("/custom_emojis/e.PNG"),
                                s.documents + QStringLiteral("/clip.mp4"), s.documents + QStringLiteral("/thesis.png")})
        QVERIFY2(QFile::exists(kept), qPrintable(kept));
    // Measured again: the cache is empty, the documents unchanged.
    QCOMPARE(s.legend(), (QStringList{"2.0 KB", "3.0 MB", "4.0 KB", "0 B"}));
    QCOMPARE(s.valueOf(QStringLiteral("clearCacheRow")), QStringLiteral("0 B"));
    QCOMPARE(s.haptics.calls, (QStringList{"selection", "medium"}));
}

void TestDataStoragePage::emptyFoldersShowNothingUsed()
{
    StorageScreen s;
    // Without fill() the client's temporary folder does not exist at all, so both the measure and
    // the clear have to cope with a missing folder, not just an empty one.
    QVERIFY(!QFileInfo::exists(s.clientTemp));
    QVERIFY(s.open(/*embedded*/ true));
    QVERIFY(!s.screen.find(QStringLiteral("pageTopBar"))->isVisible());
    QCOMPARE(s.legend(), (QStringList{"0 B", "0 B", "0 B", "0 B"}));
    QCOMPARE(s.screen.find(QStringLiteral("storageUsed"))->property("text").toString(), QStringLiteral("0 B"));
    // Kinds without bytes get no segment. Four times zero would leave the track without weight
    // too, so it falls back to 1 and the bar still has something to draw.
    QCOMPARE(s.barKinds(), QStringList{QStringLiteral("1")}); // the track alone
    s.grab(QStringLiteral("data_storage_empty_embedded"));

    // Nothing to delete: the decoded pictures still go, and the clear reports as usual.
    s.clearCache();
    QCOMPARE(s.barTexts(), QStringList{QStringLiteral("缓存已清除")});
    QCOMPARE(s.valueOf(QStringLiteral("clearCacheRow")), QStringLiteral("0 B"));
}

void TestDataStoragePage::figuresWaitForTheFirstMeasure()
{
    StorageScreen s;
    QVERIFY(s.fill());
    // Hold the walk back: the storage pool's one thread waits until the test lets it go.
    QThreadPool &pool = client_storage::workerPool();
    // Shared between the waiting task and the guard below, so the semaphore lives until the last
    // of them has finished with it.
    auto gate = std::make_shared<QSemaphore>();
    pool.start([gate] { gate->acquire(); });
    // Let the pool go however the test ends.
    const auto restore = qScopeGuard([&pool, gate] {
        // On the normal path this is a second release, which merely leaves a spare permit. After
        // an early failure it is the one that frees the thread. The guard is declared after the
        // screen, so it runs before the screen's folders are removed, and the walk has ended by
        // then.
        gate->release();
        pool.waitForDone();
    });
    QVERIFY(s.open(false, /*settle*/ false));
    s.screen.settle();

    // Until a measure has finished the row says so, instead of showing a zero that could be taken
    // for a result.
    QCOMPARE(s.valueOf(QStringLiteral("clearCacheRow")), QStringLiteral("计算中..."));
    QVERIFY(s.screen.find(QStringLiteral("storageSpinner"))->isVisible());
    QVERIFY(!s.screen.find(QStringLiteral("storageUsed"))->isVisible());
    QVERIFY(s.screen.click(QStringLiteral("manageStorageRow")));
    s.screen.settle();
    QVERIFY(s.sheetOpen("storageManageSheet"));
    // The sheet opens without its figure rows, yet the clear button is already offered.
    QVERIFY(!s.screen.find(QStringLiteral("storageRow_images")));
    QVERIFY(s.screen.find(QStringLiteral("clearAllCacheButton"))->isVisible());
    s.grab(QStringLiteral("data_storage_calculating"));

    gate->release();
    // First the walk has to end on its own thread, then settling lets the page take up the result;
    // checked in the other order, the rows could still be missing.
    pool.waitForDone();
    s.screen.settle();
    QVERIFY(s.screen.find(QStringLiteral("storageRow_images")));
    QCOMPARE(s.valueOf(QStringLiteral("clearCacheRow")), QStringLiteral("3.0 KB"));
}

void TestDataStoragePage::optionsApplyAtOnce()
{
    StorageScreen s;
    // A mode chosen while the interface was in English stays as it was stored.
    s.screen.platform.preferences.setString(QString::fromLatin1(data_storage_keys::kWifiMode),
                                            QStringLiteral("Download All Media"));
    QVERIFY(s.open());
    auto service = s.screen.container.read(dataStorageProvider);

    QVERIFY(s.screen.click(QStringLiteral("autoDownloadVideo")));
    QVERIFY(s.screen.click(QStringLiteral("saveToGallery")));
    s.screen.settle();
    QVERIFY(service->state().autoDownloadVideo);
    QVERIFY(service->state().saveToGallery);
    // The choice must reach the stored preferences too, not just the state in memory.
    QCOMPARE(s.screen.platform.preferences.getBool(QString::fromLatin1(data_storage_keys::kAutoVideo)), true);
    QVERIFY(s.screen.find(QStringLiteral("autoDownloadVideo"))->property("isOn").toBool());

    QCOMPARE(s.valueOf(QStringLiteral("networkRow_wifi")), QStringLiteral("Download All Media"));
    QVERIFY(s.screen.click(QStringLiteral("networkRow_wifi")));
    s.screen.settle();
    QVERIFY(s.sheetOpen("downloadModePicker"));
    QVERIFY(s.screen.findText(QStringLiteral("Wi-Fi")));
    // The stored English text equals none of the labels in the current language, so no option may
    // appear checked. The check is read through the accessibility interface, which is what a
    // screen reader is told.
    for (int row = 0; row < 4; ++row) {
        QAccessibleInterface *option = QAccessible::queryAccessibleInterface(s.screen.find(QStringLiteral("downloadMode_%1").arg(row)));
        QVERIFY(option && !option->state().checked);
    }

    // Rows count from zero, so this is the third option. Picking it stores the mode and closes the
    // sheet in one step.
    QVERIFY(s.screen.click(QStringLiteral("downloadMode_2")));
    s.screen.settle();
    QVERIFY(!s.sheetOpen("downloadModePicker"));
    QCOMPARE(service->state().wifiDownloadMode, QStringLiteral("仅下载小文件"));
    QCOMPARE(s.valueOf(QStringLiteral("networkRow_wifi")), QStringLiteral("仅下载小文件"));

    QVERIFY(s.screen.click(QStringLiteral("networkRow_roaming")));
    s.screen.settle();
    QVERIFY(s.screen.findText(QStringLiteral("漫游")));
    // The stored mode of the current language carries the check, and only it.
    for (int row = 0; row < 4; ++row) {
        QAccessibleInterface *option = QAccessible::queryAccessibleInterface(s.screen.find(QStringLiteral("downloadMode_%1").arg(row)));
        QVERIFY(option);
        // Nothing was stored for roaming in this test, so the fourth option is its starting mode,
        // and choosing row 2 for Wi-Fi has not moved it.
        QCOMPARE(option->state().checked, row == 3);
    }
    s.grab(QStringLiteral("data_storage_mode_picker"));
}

void TestDataStoragePage::usageAndItsReset()
{
    StorageScreen s;
    QVERIFY(s.open());
    QCOMPARE(s.valueOf(QStringLiteral("networkUsageRow")), QStringLiteral("发送: 0 B / 接收: 0 B"));
    QVERIFY(s.screen.click(QStringLiteral("networkUsageRow")));
    s.screen.settle();
    QVERIFY(s.sheetOpen("networkUsageSheet"));
    QVERIFY(s.screen.findText(QStringLiteral("从未重置")));
    s.grab(QStringLiteral("data_storage_usage"));
    // The sheet is closed first so that the reset row beneath it can be clicked.
    s.screen.key(Qt::Key_Escape);
    s.screen.settle();

    QVERIFY(s.screen.click(QStringLiteral("resetUsageRow")));
    s.screen.settle();
    QVERIFY(s.screen.click(QStringLiteral("resetUsageConfirm")));
    s.screen.settle();
    QCOMPARE(s.barTexts(), QStringList{QStringLiteral("统计已重置")});
    // The time of the last reset is optional: without a value the sheet shows the "never" text
    // checked above, with one it shows the date.
    const auto reset = s.screen.container.read(dataStorageProvider)->state().networkUsageLastReset;
    QVERIFY(reset.has_value());
    QVERIFY(s.screen.click(QStringLiteral("networkUsageRow")));
    s.screen.settle();
    // The sheet shows the local calendar day, so the expected text is built from local time, with
    // month and day padded to two digits.
    const CivilTime today = Timestamp::now().toLocal();
    QVERIFY(s.screen.findText(QDate(today.year, today.month, today.day).toString(QStringLiteral("yyyy-MM-dd"))));
}

void TestDataStoragePage::sectionTitlesFollowTheLanguage()
{
    StorageScreen s;
    QVERIFY(s.open());
    // The language changes while the page is open, so the titles have to update in place, without
    // a reload.
    s.screen.container.read(languageProvider)->setLanguage(AppLanguage::en);
    s.screen.settle();
    for (const char *title : {"STORAGE", "AUTO-DOWNLOAD MEDIA", "NETWORK", "SAVE", "DATA USAGE"})
        QVERIFY2(s.screen.findText(QString::fromLatin1(title)), title);
    // The summary's legend keeps its fixed labels.
    for (const char *label : {"图片", "视频", "文件", "缓存"})
        QVERIFY2(s.screen.findText(QString::fromUtf8(label)), label);
    // A mode is kept as its text, not as a key, so the one the service started with stays in
    // Chinese after the switch.
    QCOMPARE(s.valueOf(QStringLiteral("networkRow_mobile")), QStringLiteral("仅下载图片"));
    s.grab(QStringLiteral("data_storage_english"));
}

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included after it for
// the build to find the meta-object code.
QTEST_MAIN(TestDataStoragePage)
#include "tst_data_storage_page.moc"
