/*
 * Tests how a picked picture becomes the avatar of a group or channel sheet: the view model scales
 * it, a crop dialog opens over the window, and the saved crop is written to a folder and set as
 * the avatar path. AvatarScreen adds a temporary folder to the sheet fixture, with picked pictures
 * at its top and crops in a subfolder, so the two can't be confused. Part of the work runs on the
 * global thread pool, so the tests wait for a state they expect, and drain the pool before
 * checking that something did not happen.
 */
#include <QImageReader>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include "features/chat/widgets/create_sheets/create_sheet_view_model.h"
#include "shared/widgets/avatar_crop_page.h"
#include "shared/widgets/avatar_crop_view.h"
#include "create_sheet_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// The sheets' avatar flow with the file dialog's answer given straight to the sheet (the
// dialog itself is the desktop's): the picked file, the crop dialog over the window, the
// cropped file as the avatar.
struct AvatarScreen : CreateSheetScreen
{
    AvatarScreen()
    {
        // Set before a sheet is opened, so that crops land in the temporary folder that saved()
        // lists.
        container.read(avatarCropDialogsProvider)->setSaveFolder(folder.filePath(QStringLiteral("client")));
    }
    QUrl picture(QSize size, const char *format = "png")
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkMagenta);
        // The counter gives each picture a path of its own, such as picked_1.png and then
        // picked_2.jpeg, so a later pick never overwrites an earlier one.
        const QString path = folder.filePath(heapText("picked_") + QString::number(++picked) + QLatin1Char('.')
                                             + QString::fromLatin1(format));
        image.save(path, format);
        return QUrl::fromLocalFile(path);
    }
    bool cropShown() const
    {
        QObject *dialog = findObject(QStringLiteral("avatarCropDialog"));
        return dialog && dialog->property("opened").toBool();
    }
    // Shown, with its picture prepared.
    bool cropReady() const
    {
        auto *view = find<AvatarCropView>(QStringLiteral("avatarCropView"));
        return cropShown() && view && view->isReady();
    }
    // The folder need not exist: QDir lists a missing one as empty, which is the answer wanted
    // before a first save.
    QStringList saved() const { return QDir(folder.filePath(QStringLiteral("client"))).entryList(QDir::Files); }

    QTemporaryDir folder;
    int picked = 0;
};

} // namespace

class TestCreateSheetAvatar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pickedPictureIsScaledCroppedAndShown_data();
    void pickedPictureIsScaledCroppedAndShown();
    void unusablePickGivesNoDialog();
    void cropForAClosedSheetIsDropped();
};

// The flow is the same for both kinds of sheet; the flag chooses the sheet and the title tells
// which crop dialog is expected.
void TestCreateSheetAvatar::pickedPictureIsScaledCroppedAndShown_data()
{
    QTest::addColumn<bool>("group");
    QTest::addColumn<QString>("title");
    QTest::newRow("group") << true << "裁剪群组头像";
    QTest::newRow("channel") << false << "裁剪频道头像";
}

void TestCreateSheetAvatar::pickedPictureIsScaledCroppedAndShown()
{
    QFETCH(bool, group);
    QFETCH(QString, title);
    AvatarScreen screen;
    QVERIFY(screen.open(group));
    auto *vm = screen.viewModel<CreateSheetViewModel>(group);
    QVERIFY(vm);
    QVERIFY(!screen.find(QStringLiteral("avatarPicture"))->isVisible());

    // A 1600 × 1000 picture reaches the crop view at 800 × 500.
    vm->pickAvatar(screen.picture(QSize(1600, 1000)));
    QTRY_VERIFY(screen.cropReady());
    QVERIFY(screen.findText(title));
    auto *view = screen.find<AvatarCropView>(QStringLiteral("avatarCropView"));
    QVERIFY(view);
    // The square is centred in the 800 × 500 picture with a side of 400, four fifths of the
    // height: (800 - 400) / 2 = 200 from the left and (500 - 400) / 2 = 50 from the top.
    QCOMPARE(view->cropRect().toRect(), QRect(200, 50, 400, 400));
    QVERIFY(screen.click(QStringLiteral("cropSaveButton")));
    QTRY_VERIFY(!vm->avatarPath().isEmpty());
    QCOMPARE(screen.saved().size(), 1);
    // The save folder holds one file and the avatar path names that very file, so the avatar is
    // the crop and not the picture picked.
    QCOMPARE(QFileInfo(vm->avatarPath()).fileName(), screen.saved().first());
    QTRY_VERIFY(!screen.cropShown());
    QTRY_VERIFY(screen.find(QStringLiteral("avatarPicture"))->isVisible());
    QTRY_COMPARE(screen.find(QStringLiteral("avatarPicture"))->property("status").toInt(), 1); // Image.Ready
    screen.grab(group ? QStringLiteral("create_group_avatar") : QStringLiteral("create_channel_avatar"));

    // A cancelled crop keeps the avatar chosen before.
    const QString chosen = vm->avatarPath();
    // The second pick differs in size and format, and its dialog is cancelled, so the path must
    // still be the one from the first crop.
    vm->pickAvatar(screen.picture(QSize(300, 300), "jpeg"));
    QTRY_VERIFY(screen.cropReady());
    QVERIFY(screen.click(QStringLiteral("cropCancelButton")));
    QTRY_VERIFY(!screen.cropShown());
    QCOMPARE(vm->avatarPath(), chosen);
}

// Three picks that can't become an avatar: a file that holds no picture, a file that does not
// exist, and an address that is not local. None opens the dialog or sets a path.
void TestCreateSheetAvatar::unusablePickGivesNoDialog()
{
    AvatarScreen screen;
    QVERIFY(screen.open());
    auto *vm = screen.viewModel<CreateSheetViewModel>();
    QVERIFY(vm);
    const QString garbage = screen.folder.filePath(heapText("picked.png"));
    QFile file(garbage);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    vm->pickAvatar(QUrl::fromLocalFile(garbage));
    vm->pickAvatar(QUrl::fromLocalFile(screen.folder.filePath(heapText("gone.png"))));
    vm->pickAvatar(QUrl(QStringLiteral("https://example.com/a.png"))); // only files the user picked
    // Nothing visible marks the end of a rejected pick. Draining the pool and then settling gives
    // a dialog every chance to appear before the test says there is none.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    screen.settle();
    QVERIFY(!screen.cropShown());
    QVERIFY(vm->avatarPath().isEmpty());
}

void TestCreateSheetAvatar::cropForAClosedSheetIsDropped()
{
    AvatarScreen screen;
    QObject *sheet = screen.open();
    QVERIFY(sheet);
    // The view model may be deleted along with its sheet. The QPointer turns null then, so the
    // check at the end doesn't read a deleted object.
    QPointer<CreateSheetViewModel> vm = screen.viewModel<CreateSheetViewModel>();
    QVERIFY(vm);
    vm->pickAvatar(screen.picture(QSize(400, 400)));
    QTRY_VERIFY(screen.cropReady());
    // The sheet goes while the crop is open; the crop still ends normally.
    QMetaObject::invokeMethod(sheet, "close");
    screen.settle();
    QVERIFY(screen.click(QStringLiteral("cropSaveButton")));
    QTRY_VERIFY(!screen.cropShown());
    // Crop files are handled off the main thread, so the pool has to finish before the folder can
    // be expected to be empty.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    screen.settle();
    // Either the view model went with its sheet or it is still there without an avatar; both mean
    // that the late crop was dropped.
    QVERIFY(!vm || vm->avatarPath().isEmpty());
    // The file written for it is nobody's.
    QVERIFY(screen.saved().isEmpty());
}

QTEST_MAIN(TestCreateSheetAvatar)
#include "tst_create_sheet_avatar.moc"
