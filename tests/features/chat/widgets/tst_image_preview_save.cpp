/*
 * Runs ImagePreviewViewModel's save against a fake backend and the real Pictures folder of the
 * test environment, then compares the files on disk and the snack bar texts. SaveFixture wires the
 * view model to the fixture's container and records the messages in order. A test sets the image
 * reference, and isLocal for a file, before it saves. The folder is shared by the tests, so init()
 * empties it before each one.
 */
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "features/chat/widgets/image_preview/image_preview_view_model.h"
#include "shared/utils/snackbar_utils.h"
#include "support/png_bytes.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

// Saving the viewer's picture to the Pictures folder: a local file is copied without a
// download, a web picture is downloaded there under a name that overwrites nothing, a failure
// leaves no file and says why, and a save ending after the viewer closed says nothing.
class TestImagePreviewSave : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void copiesALocalFileWithoutADownload();
    void downloadsUnderUniqueNames();
    void aFailedDownloadLeavesNothing_data();
    void aFailedDownloadLeavesNothing();
    void aSaveEndingAfterCloseSaysNothing();
    void savedNames_data();
    void savedNames();
};

namespace {

// The view model over a fixture whose bar has a host, noting every bar it shows.
struct SaveFixture
{
    SaveFixture()
    {
        bar = screen.container.read(appSnackBarProvider);
        // The host must be there before the first save, since the tests count on the bars being
        // shown.
        bar->addHost();
        // The lambda keeps a pointer to this fixture, so a SaveFixture must stay where it was
        // built and not be copied.
        QObject::connect(bar.get(), &NotifierBase::stateChanged, bar.get(), [this] {
            // The state changes more than once while a bar is up. Entries on their way out are
            // skipped and a text equal to the last one noted is not added again, so a bar counts
            // once. Two saves still give four entries, as their texts alternate.
            for (const SnackBarEntry &entry : bar->state()) {
                if (!entry.leaving && (shown.isEmpty() || shown.last() != entry.message))
                    shown.append(entry.message);
            }
        });
        viewModel.setContainer(screen.container);
    }

    // Runs the save to its end and lets the bars that follow show.
    void saveAndSettle()
    {
        viewModel.save();
        screen.settle();
        screen.clock.advance(5s);
    }

    QStringList saved() const
    {
        // Hidden files are listed too, so a leftover part file with a leading dot would fail the
        // comparison. The list is sorted by name.
        return QDir(ImagePreviewViewModel::picturesFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Declared before viewModel and therefore destroyed after it, so the container handed to the
    // view model outlives it.
    ScreenFixture screen;
    std::shared_ptr<AppSnackBar> bar;
    ImagePreviewViewModel viewModel;
    QStringList shown;
};

} // namespace

void TestImagePreviewSave::init()
{
    // A photo.png left by an earlier test would turn the next save into "photo (1).png" and break
    // the expected lists.
    QDir(ImagePreviewViewModel::picturesFolder()).removeRecursively();
}

void TestImagePreviewSave::copiesALocalFileWithoutADownload()
{
    SaveFixture f;
    QTemporaryDir picked;
    const QString file = picked.filePath(QStringLiteral("猫.png"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(pngBytes(Qt::red));
    out.close();
    f.viewModel.setImageUrl(file);
    f.viewModel.setIsLocal(true);
    QCOMPARE(f.viewModel.pictureSource(), QUrl::fromLocalFile(file));
    f.saveAndSettle();
    QCOMPARE(f.saved(), QStringList{QStringLiteral("猫.png")});
    QCOMPARE(f.shown, (QStringList{"正在保存...", "已保存到相册"}));
    // No request at all shows that the file was copied and not fetched.
    QCOMPARE(f.screen.backend.requests().size(), 0);
}

void TestImagePreviewSave::downloadsUnderUniqueNames()
{
    SaveFixture f;
    const QByteArray picture = pngBytes(Qt::blue, QSize(20, 10));
    f.screen.backend.setRoute("GET", "/uploads/p/photo.png", FakeReply::raw(picture, "image/png"));
    f.viewModel.setImageUrl(f.screen.backend.url("/uploads/p/photo.png").toString());
    f.saveAndSettle();
    // The same address again: photo.png is taken, so the second copy becomes "photo (1).png". It
    // sorts first because a space comes before a dot.
    f.saveAndSettle();
    QCOMPARE(f.saved(), (QStringList{"photo (1).png", "photo.png"}));
    QFile first(QDir(ImagePreviewViewModel::picturesFolder()).filePath("photo.png"));
    QVERIFY(first.open(QIODevice::ReadOnly));
    QCOMPARE(first.readAll(), picture);
    QCOMPARE(f.shown, (QStringList{"正在保存...", "已保存到相册", "正在保存...", "已保存到相册"}));
    // The web client carries no session token.
    QVERIFY(f.screen.backend.requestsTo("/uploads/p/photo.png").first().header("Authorization").isEmpty());
}

void TestImagePreviewSave::aFailedDownloadLeavesNothing_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("dropped");
    QTest::newRow("not found") << 404 << false;
    QTest::newRow("dropped halfway") << 200 << true;
}

void TestImagePreviewSave::aFailedDownloadLeavesNothing()
{
    QFETCH(int, status);
    QFETCH(bool, dropped);
    SaveFixture f;
    // The 404 row sends a full body as well, so the status alone must keep it from being saved. In
    // the dropped row 1000 of the 65536 bytes arrive before the connection ends, so a started file
    // has to be removed.
    const FakeReply reply = FakeReply::raw(QByteArray(64 * 1024, 'x'), "image/jpeg", status);
    f.screen.backend.setRoute("GET", "/uploads/x.jpg", dropped ? reply.droppedAfter(1000) : reply);
    f.viewModel.setImageUrl(f.screen.backend.url("/uploads/x.jpg").toString());
    f.saveAndSettle();
    QCOMPARE(f.saved(), QStringList());
    // One bar for the start and one for the failure; a success text would make a third or replace
    // the last.
    QCOMPARE(f.shown.size(), 2);
    QCOMPARE(f.shown.first(), "正在保存...");
    // The fixed text, then the error's own, which says something.
    QVERIFY2(f.shown.last().startsWith("保存失败: ") && f.shown.last().size() > 6, qPrintable(f.shown.last()));
}

void TestImagePreviewSave::aSaveEndingAfterCloseSaysNothing()
{
    SaveFixture f;
    f.screen.backend.setRoute("GET", "/uploads/slow.png",
                              FakeReply::raw(pngBytes(Qt::green), "image/png").after(1s));
    f.viewModel.setImageUrl(f.screen.backend.url("/uploads/slow.png").toString());
    f.viewModel.save();
    // close() comes while the reply is still a second away, so the download ends with the viewer
    // already gone.
    f.viewModel.close();
    f.screen.settle();
    // Five seconds cover the one second of delay and leave time for a wrong closing message to
    // show up.
    f.screen.clock.advance(5s);
    f.screen.settle();
    QCOMPARE(f.shown, QStringList{"正在保存..."});
    // The download itself goes on: the picture lands.
    QCOMPARE(f.saved(), QStringList{"slow.png"});
}

void TestImagePreviewSave::savedNames_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("name");
    // The query is cut off before the name is taken.
    QTest::newRow("a URL's file") << "https://h/uploads/a/b.webp?x=1" << "b.webp";
    QTest::newRow("no extension") << "https://h/uploads/a/raw" << "raw.jpg";
    // The escapes are decoded before the last path part is taken. In the other order the whole
    // "..%2F" chain would count as one name and decode to a path that leaves the folder.
    QTest::newRow("a climbing name") << "https://h/uploads/..%2F..%2Fetc%2Fpasswd" << "passwd.jpg";
    // An empty last part falls back to "file", and the missing extension then adds ".jpg" as in
    // the rows above.
    QTest::newRow("nothing left") << "https://h/" << "file.jpg";
    QTest::newRow("a local file") << "/home/u/Pictures/cat.png" << "cat.png";
}

void TestImagePreviewSave::savedNames()
{
    QFETCH(QString, reference);
    QFETCH(QString, name);
    QCOMPARE(ImagePreviewViewModel::savedName(reference), name);
}

QTEST_MAIN(TestImagePreviewSave)
#include "tst_image_preview_save.moc"
