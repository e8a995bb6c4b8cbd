/*
 * Tests the controller behind a file message: a tap downloads the file, and a tap on a downloaded
 * one opens it. FileFixture joins a fake backend, a temporary documents folder and a record file,
 * and it collects the messages the snack bars show. Controllers are made from a message's
 * FileBubble and share the container, so several bubbles of one message see the same download. In
 * the checks, download state 0 means not downloaded, 1 under way and 2 downloaded. Replies and
 * clock run under the test's control, so a settle is needed after a tap before its result can be
 * read.
 */
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/router/app_router.h"
#include "features/chat/services/downloaded_files.h"
#include "features/chat/widgets/message_bubble/file_bubble_controller.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"
#include "support/heap_text.h"
#include "support/screen_fixture.h"
#include "support/table_only_router.h"
#include "support/written_file.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

// The file bubble's download and open: each download lands under a name nothing uses, only the
// record of downloads says which files are the client's, a failed download leaves nothing, and
// a downloaded file opens in the viewer, with the system's application, or after a question.
class TestFileBubble : public QObject
{
    Q_OBJECT
private slots:
    void sameNamesDownloadToTwoFilesAndNeverOverTheUsers();
    void aNamelessFileStaysDownloadedAcrossRebuildsAndSessions();
    void progressFollowsTheAnnouncedLength_data();
    void progressFollowsTheAnnouncedLength();
    void aSecondTapWhileDownloadingIsIgnored();
    void aFailedDownloadLeavesNothing_data();
    void aFailedDownloadLeavesNothing();
    void opening_data();
    void opening();
    void theOptionsCopyThePath();
    void anOwnFileStillSendingOpensItself();
};

namespace {

// The controllers of file bubbles over a fake backend, their downloads going to a folder of
// the test's and their record to a file of its own; the bars and dialogs have a host.
struct FileFixture
{
    // Replaces the record of downloads with one that lives in the temporary folder, so neither the
    // user's documents nor a record from an earlier run plays a part. The override is in place
    // before any controller is made.
    FileFixture()
    {
        screen.container.overrideWith(downloadedFilesProvider, [this](ProviderContainer &) {
            return std::make_shared<DownloadedFiles>(recordFile(), documents());
        });
        useTableOnlyRouter(screen.container);
        bars = screen.container.read(appSnackBarProvider);
        bars->addHost();
        // The state changes several times while one bar comes and goes. Leaving entries are
        // skipped and a message equal to the last one is not added again, so one bar gives one
        // line in shown; the same text twice in a row would also give one.
        QObject::connect(bars.get(), &NotifierBase::stateChanged, bars.get(), [this] {
            for (const SnackBarEntry &entry : bars->state()) {
                if (!entry.leaving && (shown.isEmpty() || shown.last() != entry.message))
                    shown.append(entry.message);
            }
        });
        dialogs = screen.container.read(appDialogsProvider);
        dialogs->addHost();
    }
    // Gives back the hosts added in the constructor, in reverse order, while the bars and dialogs
    // are still held.
    ~FileFixture()
    {
        dialogs->removeHost();
        bars->removeHost();
    }

    QString documents() const { return data.filePath(QStringLiteral("Documents")); }
    QString recordFile() const { return data.filePath(QStringLiteral("app/downloaded_files.json")); }
    // Sets up the reply for a path and returns the full address for it, ready to be a message's
    // media url.
    QString serve(const QString &path, const QByteArray &body)
    {
        screen.backend.setRoute("GET", path, FakeReply::raw(body, "application/octet-stream"));
        return screen.backend.url(path).toString();
    }

    static FileBubble file(const char *id, const QString &name, const QString &url)
    {
        MessageItem message;
        message.id = heapText(id);
        message.type = MessageItemType::File;
        // An empty name leaves the field unset, which is how a message without a file name looks,
        // and not the same as one whose name is empty.
        if (!name.isEmpty())
            message.fileName = name;
        message.mediaUrl = url;
        return FileBubble::of(message);
    }

    // A bubble of the message, as the list builds one.
    std::unique_ptr<FileBubbleController> bubble(const FileBubble &file)
    {
        auto controller = std::make_unique<FileBubbleController>();
        controller->setFile(file);
        controller->setContainer(screen.container);
        return controller;
    }

    // Taps once and lets the download finish. With a served file the controller comes back in
    // state 2, so the next tap on it opens the file.
    std::unique_ptr<FileBubbleController> downloaded(const FileBubble &file)
    {
        std::unique_ptr<FileBubbleController> controller = bubble(file);
        controller->tap();
        screen.settle();
        return controller;
    }

    QStringList files() const
    {
        // Hidden files are listed too, so a partial download left under a dot name would be seen.
        // Sorting by name gives the comparisons a fixed order.
        return QDir(documents()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    static QByteArray contentOf(const QString &path)
    {
        QFile file(path);
        // A file that can't be opened reads as empty, so comparing it with the expected bytes
        // fails instead of stopping the test.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ScreenFixture screen;
    QTemporaryDir data;
    std::shared_ptr<AppSnackBar> bars;
    std::shared_ptr<AppDialogs> dialogs;
    QStringList shown;
};

} // namespace

// Three files want the name a.pdf. The user's own has it already, so the first download becomes "a
// (1).pdf" and the second "a (2).pdf", and all three keep their contents.
void TestFileBubble::sameNamesDownloadToTwoFilesAndNeverOverTheUsers()
{
    FileFixture f;
    QVERIFY(QDir().mkpath(f.documents()));
    QFile own(QDir(f.documents()).filePath("a.pdf"));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("the user's own");
    own.close();
    const FileBubble first = FileFixture::file("m1", "a.pdf", f.serve("/uploads/1/a.pdf", "first"));
    const FileBubble second = FileFixture::file("m2", "a.pdf", f.serve("/uploads/2/a.pdf", "second"));

    // The user's file of that name is no download of these messages.
    QCOMPARE(f.bubble(first)->downloadState(), 0);
    // Both bubbles carry the same file name, so only the message id and the address tell their
    // downloads apart.
    const auto one = f.downloaded(first);
    const auto two = f.downloaded(second);
    QCOMPARE(one->downloadState(), 2);
    QCOMPARE(two->downloadState(), 2);
    QCOMPARE(f.files(), (QStringList{"a (1).pdf", "a (2).pdf", "a.pdf"}));
    QCOMPARE(FileFixture::contentOf(own.fileName()), "the user's own");
    QCOMPARE(FileFixture::contentOf(one->localPath()), "first");
    QCOMPARE(FileFixture::contentOf(two->localPath()), "second");
    // The record answers exactly the two downloads.
    QCOMPARE(f.screen.container.read(downloadedFilesProvider)->paths(),
             (QStringList{one->localPath(), two->localPath()}));
    // Each opens its own file.
    one->tap();
    two->tap();
    f.screen.settle();
    // Two launches for the two taps, each with its own path: a bubble opens what was recorded for
    // its message, not whatever has the matching name.
    QCOMPARE(f.screen.platform.urlLauncher.launched,
             (QList<QUrl>{QUrl::fromLocalFile(one->localPath()), QUrl::fromLocalFile(two->localPath())}));
}

void TestFileBubble::aNamelessFileStaysDownloadedAcrossRebuildsAndSessions()
{
    FileFixture f;
    // The clock is fixed because the name of a nameless file is made from it: "file_" and the
    // milliseconds since the epoch, here file_1760000000123.
    f.screen.clock.setNow(Scheduler::TimePoint(std::chrono::milliseconds(1760000000123)));
    const FileBubble nameless = FileFixture::file("m1", QString(), f.serve("/uploads/blob", "bytes"));
    QCOMPARE(nameless.title, "文件");
    const QString path = f.downloaded(nameless)->localPath();
    QCOMPARE(QFileInfo(path).fileName(), "file_1760000000123");
    // Scrolled away and back: still downloaded, without asking the server again.
    f.screen.backend.clearRequests();
    // A new controller has no memory of the tap, so state 2 and the path can come only from the
    // record shared through the container.
    const auto rebuilt = f.bubble(nameless);
    QCOMPARE(rebuilt->downloadState(), 2);
    QCOMPARE(rebuilt->localPath(), path);
    QVERIFY(f.screen.backend.expectNoRequest("/uploads/blob"));
    // The next session reads the record; a file removed since is dropped from it.
    DownloadedFiles nextSession(f.recordFile(), f.documents());
    // A second DownloadedFiles over the same two paths stands for a restarted client: it knows
    // what was written to the record file and nothing else.
    QCOMPARE(nextSession.pathOf("m1"), std::optional<QString>(path));
    QVERIFY(QFile::remove(path));
    DownloadedFiles afterRemoval(f.recordFile(), f.documents());
    QCOMPARE(afterRemoval.pathOf("m1"), std::nullopt);
    // Asked of a fresh instance, so the removed file is gone from the full list as well as from
    // the lookup by id.
    QCOMPARE(DownloadedFiles(f.recordFile(), f.documents()).paths(), QStringList());
}

void TestFileBubble::progressFollowsTheAnnouncedLength_data()
{
    QTest::addColumn<bool>("announced");
    QTest::newRow("with a length") << true;
    QTest::newRow("without a length") << false;
}

// With an announced length the percentage must reach 100% while the download is still under way.
// Without one there is nothing to divide by, so it has to stay at 0 until the last report.
void TestFileBubble::progressFollowsTheAnnouncedLength()
{
    QFETCH(bool, announced);
    FileFixture f;
    const FakeReply reply = FakeReply::raw(QByteArray(256 * 1024, 'x'), "application/zip");
    f.screen.backend.setRoute("GET", "/uploads/big.zip", announced ? reply : reply.withoutLength());
    const auto bubble = f.bubble(FileFixture::file("m1", "big.zip", f.screen.backend.url("/uploads/big.zip").toString()));
    QList<double> seen;
    QStringList percents;
    QObject::connect(bubble.get(), &FileBubbleController::statusChanged, bubble.get(), [&] {
        // Reports made after the download has ended are left out, so seen and percents hold the
        // progress shown during state 1 only.
        if (bubble->downloadState() == 1) {
            seen.append(bubble->progress());
            percents.append(bubble->percentText());
        }
    });
    bubble->tap();
    // Read straight after the tap, before any event has run: the bubble shows 0% at once and
    // doesn't wait for the first bytes.
    QCOMPARE(bubble->percentText(), "0%");
    f.screen.settle();
    QCOMPARE(bubble->downloadState(), 2);
    // A finished download has no percentage text, not "100%".
    QCOMPARE(bubble->percentText(), QString());
    QVERIFY(!seen.isEmpty());
    if (announced) {
        QVERIFY2(percents.contains("100%"), qPrintable(percents.join(u',')));
    } else {
        // Nothing between the start and the end: the ring waits at 0 % until the last report,
        // which the network layer makes once the body is complete.
        const QList<double> before = seen.mid(0, seen.size() - 1);
        QVERIFY2(std::all_of(before.cbegin(), before.cend(), [](double p) { return p == 0; }),
                 qPrintable(percents.join(u',')));
        // The final report may or may not arrive while the state is still 1, so both 0 and 1 are
        // right here, but nothing between them.
        QVERIFY(seen.constLast() == 0 || seen.constLast() == 1);
    }
    QCOMPARE(QFileInfo(bubble->localPath()).size(), 256 * 1024);
}

// Three taps on two controllers of one message lead to one request and one file, because the
// download belongs to the message and not to the bubble.
void TestFileBubble::aSecondTapWhileDownloadingIsIgnored()
{
    FileFixture f;
    // The reply is due 1 s later on the test's clock, so the download stays under way while the
    // taps are made.
    f.screen.backend.setRoute("GET", "/uploads/slow.txt", FakeReply::raw("slow", "text/plain").after(1s));
    const FileBubble file = FileFixture::file("m1", "slow.txt", f.screen.backend.url("/uploads/slow.txt").toString());
    const auto bubble = f.bubble(file);
    bubble->tap();
    bubble->tap();
    // Nor does a bubble rebuilt meanwhile start another; it shows the download under way.
    const auto rebuilt = f.bubble(file);
    QCOMPARE(rebuilt->downloadState(), 1);
    rebuilt->tap();
    f.screen.settle();
    f.screen.clock.advance(1s);
    f.screen.settle();
    QCOMPARE(bubble->downloadState(), 2);
    // The rebuilt bubble did not start the download, yet it reaches state 2 along with the one
    // that did.
    QCOMPARE(rebuilt->downloadState(), 2);
    QCOMPARE(f.screen.backend.requestsTo("/uploads/slow.txt").size(), 1);
    QCOMPARE(f.files(), QStringList{"slow.txt"});
    // The web client carries no session token.
    QVERIFY(f.screen.backend.requestsTo("/uploads/slow.txt").first().header("Authorization").isEmpty());
}

// The two ways to fail: an error status with a complete body, and a good status whose connection
// breaks after part of the body.
void TestFileBubble::aFailedDownloadLeavesNothing_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("dropped");
    QTest::newRow("not found") << 404 << false;
    QTest::newRow("cut off half way") << 200 << true;
}

void TestFileBubble::aFailedDownloadLeavesNothing()
{
    QFETCH(int, status);
    QFETCH(bool, dropped);
    FileFixture f;
    const FakeReply reply = FakeReply::raw(QByteArray(64 * 1024, 'x'), "application/pdf", status);
    // The dropped reply stops after 32 KiB of 64 KiB, so some bytes have already arrived when the
    // download fails.
    f.screen.backend.setRoute("GET", "/uploads/x.pdf", dropped ? reply.droppedAfter(32 * 1024) : reply);
    const auto bubble = f.bubble(FileFixture::file("m1", "x.pdf", f.screen.backend.url("/uploads/x.pdf").toString()));
    bubble->tap();
    f.screen.settle();
    QCOMPARE(bubble->downloadState(), 0);
    QCOMPARE(bubble->progress(), 0.0);
    // files() lists hidden files too, so this also rules out a partial file under a temporary
    // name.
    QCOMPARE(f.files(), QStringList());
    QCOMPARE(f.screen.container.read(downloadedFilesProvider)->paths(), QStringList());
    // One failure shows one message, and the check below then reads that first entry.
    QCOMPARE(f.shown.size(), 1);
    // The fixed text, then the error's own, which says something.
    QVERIFY2(f.shown.first().startsWith("下载失败: ") && f.shown.first().size() > 6, qPrintable(f.shown.first()));
    // The user may try again.
    f.screen.backend.setRoute("GET", "/uploads/x.pdf", FakeReply::raw("ok", "application/pdf"));
    // The same controller is used again: a failure puts it back to state 0, from which a tap
    // starts a new download.
    bubble->tap();
    f.screen.settle();
    QCOMPARE(bubble->downloadState(), 2);
}

// The name decides between the viewer, the system's application and a question first; the flag is
// what the launcher answers when it is asked.
void TestFileBubble::opening_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("systemOpens");
    QTest::addColumn<QString>("outcome"); // "viewer", "launched", "asked", "options"

    QTest::newRow("photo.bmp: the viewer") << "photo.bmp" << true << "viewer";
    QTest::newRow("notes.txt: the system") << "notes.txt" << true << "launched";
    QTest::newRow("run.sh: asks first") << "run.sh" << true << "asked";
    QTest::newRow("the system cannot: options") << "notes.txt" << false << "options";
}

void TestFileBubble::opening()
{
    QFETCH(QString, name);
    QFETCH(bool, systemOpens);
    QFETCH(QString, outcome);
    FileFixture f;
    // Set before the tap that opens the file, since the launcher's answer decides whether the
    // options follow.
    f.screen.platform.urlLauncher.succeeds = systemOpens;
    const auto bubble = f.downloaded(FileFixture::file("m1", name, f.serve("/uploads/" + name, "content")));
    QCOMPARE(bubble->downloadState(), 2);
    // Created after the download, so it counts only what the opening tap emits.
    QSignalSpy options(bubble.get(), &FileBubbleController::optionsRequested);
    const std::shared_ptr<AppRouter> router = f.screen.container.read(appRouterProvider);
    // The router may already hold pages, so the test compares against this count and not against a
    // fixed number.
    const qsizetype pagesBefore = router->pages().size();
    bubble->tap();
    f.screen.settle();

    QCOMPARE(router->pages().size(), pagesBefore + (outcome == u"viewer" ? 1 : 0));
    if (outcome == u"viewer") {
        const RoutePage &page = router->pages().constLast().route;
        QCOMPARE(page.page, "LocalImagePreviewPage");
        // The viewer gets the path the download was saved under, while its title is the name in
        // the message.
        QCOMPARE(page.inputs.value("filePath").toString(), bubble->localPath());
        QCOMPARE(page.inputs.value("title").toString(), name);
    }
    QCOMPARE(f.dialogs->state().size(), outcome == u"asked" ? 1 : 0);
    if (outcome == u"asked") {
        QCOMPARE(f.dialogs->state().constFirst().title, "打开可执行文件？");
        // Choosing the first action closes the question without a launch, as the empty launch list
        // checked below shows.
        f.dialogs->choose(f.dialogs->state().constFirst().id, 0);
        f.screen.settle();
    }
    // The launcher notes a request even when it then fails, so the case that ends in the options
    // has also been launched once.
    const bool launched = outcome == u"launched" || outcome == u"options";
    QCOMPARE(f.screen.platform.urlLauncher.launched,
             launched ? QList<QUrl>{QUrl::fromLocalFile(bubble->localPath())} : QList<QUrl>());
    QCOMPARE(options.size(), outcome == u"options" ? 1 : 0);
    // A file the system would not open says so in red before the options.
    QCOMPARE(f.shown, outcome == u"options" ? QStringList{"无法打开文件: 没有可打开此文件的应用"} : QStringList());
    if (outcome == u"options")
        QCOMPARE(f.bars->state().constLast().colour, QColor::fromRgba(AppSnackBar::kFailureColour));
    // Nothing the client wrote may run.
    const QFile::Permissions exec = QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    // Checked for every outcome, run.sh included: the execute bit is missing for owner, user,
    // group and others alike.
    QVERIFY(!(QFile(bubble->localPath()).permissions() & exec));
}

void TestFileBubble::theOptionsCopyThePath()
{
    FileFixture f;
    const auto bubble = f.downloaded(FileFixture::file("m1", "a.bin", f.serve("/uploads/a.bin", "x")));
    bubble->copyPath();
    QCOMPARE(QGuiApplication::clipboard()->text(), bubble->localPath());
    QCOMPARE(f.shown, QStringList{"路径已复制"});
    // Shown for one second.
    f.screen.clock.advance(1s);
    f.screen.settle();
    // Once its second is over the bar may be gone already or still be on its way out, and both
    // count as no longer shown.
    QVERIFY(f.bars->state().isEmpty() || f.bars->state().constFirst().leaving);
    // A file deleted since its download opens nothing.
    QVERIFY(QFile::remove(bubble->localPath()));
    // The controller was in state 2, but its file has been deleted behind its back. A tap must
    // notice that and not pass the launcher a path that leads nowhere.
    bubble->tap();
    f.screen.settle();
    QVERIFY(f.screen.platform.urlLauncher.launched.isEmpty());
}

// While a message is still being sent, its media url is the path of the file the user picked. The
// bubble counts that file as downloaded and opens it in place, with no request.
void TestFileBubble::anOwnFileStillSendingOpensItself()
{
    FileFixture f;
    // Lies outside the documents folder, so an empty files() below shows that the picked file was
    // not copied there.
    const QString picked = f.data.filePath(QStringLiteral("picked/notes.txt"));
    QVERIFY(writtenFile(picked, "mine"));
    MessageItem message;
    message.id = heapText("local-1");
    message.type = MessageItemType::File;
    message.fileName = QStringLiteral("notes.txt");
    message.mediaUrl = picked;
    message.isOutgoing = true;
    // The status makes the difference: the same message with the status Sent and a server address
    // is an ordinary download further down.
    message.status = MessageStatus::Sending;

    const auto bubble = f.bubble(FileBubble::of(message));
    // State 2 without any tap or record: the path comes from the message itself.
    QCOMPARE(bubble->downloadState(), 2);
    QCOMPARE(bubble->localPath(), picked);
    bubble->tap();
    f.screen.settle();
    QCOMPARE(f.screen.platform.urlLauncher.launched, QList<QUrl>{QUrl::fromLocalFile(picked)});
    QVERIFY(f.screen.backend.expectNoRequest(picked));
    QVERIFY(f.files().isEmpty());

    // Once the server has it, the same message downloads like any other.
    message.status = MessageStatus::Sent;
    message.mediaUrl = f.serve(QStringLiteral("/uploads/notes.txt"), "served");
    // The existing controller gets the changed message, as happens when a send completes, and has
    // to work out its state anew instead of keeping the local path.
    bubble->setFile(FileBubble::of(message));
    // Back to 0, because the record holds no download for this message: opening the picked file
    // added none.
    QCOMPARE(bubble->downloadState(), 0);
}

// As the class is declared in this .cpp file, its moc output has to be included after it.
QTEST_MAIN(TestFileBubble)
#include "tst_file_bubble.moc"
