/*
 * Downloads from a fake web server into a fresh temporary folder and checks what is left on disk,
 * and tests the helpers that reduce and number file names. A download ends in a result with ok(),
 * a path and an error text; finished() waits for it, while started() lets the test act as the
 * download runs. The folder listing is the common measure: after a failure it must be empty, and
 * after a success it must hold the finished files and nothing more.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "shared/utils/safe_file_name.h"
#include "shared/utils/web_file_download.h"
#include "support/fake_backend.h"
#include "support/manual_scheduler.h"
#include "support/task_result.h"

using namespace lanmere;
using testing::FakeReply;
using testing::finished;
using testing::started;
using Target = WebFileDownload::Target;

class TestWebFileDownload : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void namesAreReducedToAPlainBaseName_data();
    void namesAreReducedToAPlainBaseName();
    void longNamesAreCutKeepingTheExtension();
    void uniqueNamesCountUpBeforeTheExtension();

    void replaceWritesTheFileWithoutExecutePermission();
    void uniqueNameNeverOverwrites();
    void failedDownloadsLeaveNothingBehind_data();
    void failedDownloadsLeaveNothingBehind();
    void nonWebUrlsDownloadNothing_data();
    void nonWebUrlsDownloadNothing();
    void aStalledDownloadEndsOnTheClock();
    void anEndingProcessRemovesOnlyUnfinishedParts();

private:
    QString target(const QString &name) const { return m_dir->path() + u'/' + name; }
    // Hidden files are listed too, so a part file whose name starts with a dot cannot go unseen.
    // QDir sorts by name unless told otherwise, so the lists compare directly.
    QStringList filesLeft() const { return QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden); }

    std::unique_ptr<testing::ManualScheduler> m_clock;
    std::unique_ptr<testing::FakeBackend> m_backend;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestWebFileDownload::init()
{
    // The clock is made first and, in cleanup(), dropped last, so it is there for as long as the
    // backend is.
    m_clock = std::make_unique<testing::ManualScheduler>();
    m_backend = std::make_unique<testing::FakeBackend>();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestWebFileDownload::cleanup()
{
    // The backend has to be done with its requests before the folder and the clock go. If it is
    // not, QVERIFY returns here and the objects stay until init() replaces them.
    QVERIFY(m_backend->waitIdle());
    m_dir.reset();
    m_backend.reset();
    m_clock.reset();
}

void TestWebFileDownload::namesAreReducedToAPlainBaseName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reduced");
    QTest::newRow("plain") << "report.pdf" << "report.pdf";
    // Backslash and slash both separate, whatever the platform, and only the part after the last
    // one stays.
    QTest::newRow("windows parent path") << "..\\a\\b.pdf" << "b.pdf";
    QTest::newRow("posix folders") << "x/y.pdf" << "y.pdf";
    QTest::newRow("absolute") << "/etc/passwd" << "passwd";
    QTest::newRow("trailing separator") << "folder/" << "file";
    QTest::newRow("empty") << "" << "file";
    QTest::newRow("dot dot") << ".." << "file";
    QTest::newRow("hidden file") << ".bashrc" << "bashrc";
    // The three control characters are dropped, not replaced, so the letters around them close up.
    QTest::newRow("control characters") << QStringLiteral("a\u0001b\nc\u007f.txt") << "abc.txt";
    // Loses its eight forbidden characters, both quotes included, and nothing else.
    QTest::newRow("windows forbidden") << "what?<now>:\"x\"|*.txt" << "whatnowx.txt";
    // Dots and spaces alternate at the end, so stripping one kind and then the other just once
    // would leave some behind.
    QTest::newRow("trailing dots and spaces") << "name. . " << "name";
    QTest::newRow("device name") << "CON" << "_CON";
    // Windows reserves device names in any letter case and with any extension. The match is on the
    // whole part before the dot, which is why console.txt stays as it is.
    QTest::newRow("device name with extension") << "nul.txt" << "_nul.txt";
    QTest::newRow("device-like longer name") << "console.txt" << "console.txt";
    QTest::newRow("chinese") << QStringLiteral("合同 终稿.docx") << QStringLiteral("合同 终稿.docx");
}

void TestWebFileDownload::namesAreReducedToAPlainBaseName()
{
    QFETCH(QString, name);
    QFETCH(QString, reduced);
    QCOMPARE(safeFileName(name), reduced);
}

void TestWebFileDownload::longNamesAreCutKeepingTheExtension()
{
    // 304 characters go in. The cut falls on the part before the extension, so at a limit of 200
    // there remain 196 letters and ".pdf".
    const QString latin = safeFileName(QString(300, u'a') + QStringLiteral(".pdf"));
    QCOMPARE(latin.size(), kSafeFileNameMaxLength);
    QVERIFY(latin.endsWith(QStringLiteral("a.pdf")));

    // Wide characters are cut by their bytes, never inside a surrogate pair.
    const QString wide = safeFileName(QString(150, QChar(0x5408)) + QStringLiteral("😀😀😀.zip"));
    // With 160 UTF-16 units this name is within the length limit, so the byte limit acts alone.
    // Uncut it takes 150 x 3 + 3 x 4 + 4 = 466 bytes; of 240, the extension leaves 236, room for
    // 78 of the wide characters and so more than the 70 looked for.
    QVERIFY(wide.toUtf8().size() <= 240);
    QVERIFY(wide.endsWith(QStringLiteral(".zip")));
    QVERIFY(wide.startsWith(QString(70, QChar(0x5408))));
    for (qsizetype i = 0; i < wide.size(); ++i)
        QVERIFY(!wide.at(i).isHighSurrogate() || (i + 1 < wide.size() && wide.at(i + 1).isLowSurrogate()));

    // There is no extension to keep, so the name is simply cut off after 200 characters.
    QCOMPARE(safeFileName(QString(250, u'b')), QString(200, u'b'));
}

void TestWebFileDownload::uniqueNamesCountUpBeforeTheExtension()
{
    QCOMPARE(uniqueFilePath(target("a.pdf")), target("a.pdf"));
    // Opening for writing creates the file and each QFile closes as its turn ends; the names only
    // have to be taken.
    for (const QString &name : {QStringLiteral("a.pdf"), QStringLiteral("a (1).pdf"), QStringLiteral("README")}) {
        QFile file(target(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // a.pdf and a (1).pdf are both taken, so the count moves on to 2. README has no extension, so
    // its number goes at the end.
    QCOMPARE(uniqueFilePath(target("a.pdf")), target("a (2).pdf"));
    QCOMPARE(uniqueFilePath(target("README")), target("README (1)"));
}

void TestWebFileDownload::replaceWritesTheFileWithoutExecutePermission()
{
    const QByteArray body(64 * 1024, 'x');
    m_backend->setRoute("GET", QStringLiteral("/files/run.sh"), FakeReply::raw(body, "application/x-sh"));
    QFile old(target("run.sh"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // Makes the old file executable, so that a download which took over its permissions would be
    // caught.
    QVERIFY(old.setPermissions(old.permissions() | QFileDevice::ExeOwner));

    qint64 lastReceived = 0;
    qint64 lastTotal = 0;
    // A QVERIFY that fails inside the callback returns from the callback alone; the failure is
    // recorded and the download goes on.
    const auto result = finished(WebFileDownload::download(m_backend->url("/files/run.sh"), target("run.sh"),
                                                           Target::Replace, [&](qint64 received, qint64 total) {
                                                               QVERIFY(received >= lastReceived);
                                                               lastReceived = received;
                                                               lastTotal = total;
                                                           }));
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.path, target("run.sh"));
    QFile written(result.path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), body);
    const QFileDevice::Permissions exec =
        QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    QVERIFY(!(written.permissions() & exec));
    QVERIFY(written.permissions() & QFileDevice::WriteOwner);
    // The last progress call has to report the whole body, 65536 of 65536 bytes, not stop at an
    // earlier step.
    QCOMPARE(lastReceived, body.size());
    QCOMPARE(lastTotal, body.size());
    QCOMPARE(filesLeft(), QStringList{QStringLiteral("run.sh")});
}

void TestWebFileDownload::uniqueNameNeverOverwrites()
{
    m_backend->setRoute("GET", QStringLiteral("/p.jpg"), FakeReply::raw("new", "image/jpeg"));
    QFile mine(target("p.jpg"));
    QVERIFY(mine.open(QIODevice::WriteOnly));
    mine.write("mine");
    mine.close();

    // Two at once, both proposing the name that is taken.
    auto first = started(WebFileDownload::download(m_backend->url("/p.jpg"), target("p.jpg"), Target::UniqueName));
    // Started before the first one is awaited, so both go for the same free name; the one that
    // loses "p (1).jpg" must move on to 2 and not write over it.
    auto second = started(WebFileDownload::download(m_backend->url("/p.jpg"), target("p.jpg"), Target::UniqueName));
    // QTRY_VERIFY runs the event loop while it waits, which lets both downloads make progress.
    QTRY_VERIFY(first->has_value() && second->has_value());
    QVERIFY((*first)->ok() && (*second)->ok());
    QStringList paths{(*first)->path, (*second)->path};
    // Which download gets which number is open, so the paths are sorted before they are compared.
    paths.sort();
    QCOMPARE(paths, (QStringList{target("p (1).jpg"), target("p (2).jpg")}));
    QVERIFY(mine.open(QIODevice::ReadOnly));
    QCOMPARE(mine.readAll(), QByteArray("mine"));
    // The file that was there first and the two downloads, with no part file beside them.
    QCOMPARE(filesLeft().size(), 3);
}

void TestWebFileDownload::failedDownloadsLeaveNothingBehind_data()
{
    QTest::addColumn<FakeReply>("reply");
    // Of 20000 bytes the connection drops after 10000, so the failure comes when part of the file
    // has already arrived.
    QTest::newRow("cut half way") << FakeReply::raw(QByteArray(20000, 'z'), "application/pdf").droppedAfter(10000);
    // An error status brings a body as well, and that text must not be saved as the file.
    QTest::newRow("not found") << FakeReply::raw("missing", "text/plain", 404);
    QTest::newRow("server error") << FakeReply::raw("oops", "text/plain", 500);
}

void TestWebFileDownload::failedDownloadsLeaveNothingBehind()
{
    QFETCH(FakeReply, reply);
    // Two replies for the two requests in turn: the broken one first, then a whole file.
    m_backend->setRoute("GET", QStringLiteral("/a.pdf"), QList<FakeReply>{reply, FakeReply::raw("whole", "application/pdf")});

    const auto broken = finished(WebFileDownload::download(m_backend->url("/a.pdf"), target("a.pdf"), Target::Replace));
    QVERIFY(!broken.ok());
    QVERIFY(!broken.error.isEmpty());
    QCOMPARE(filesLeft(), QStringList());

    // The next attempt downloads again and completes.
    const auto again = finished(WebFileDownload::download(m_backend->url("/a.pdf"), target("a.pdf"), Target::Replace));
    QVERIFY2(again.ok(), qPrintable(again.error));
    // Two requests in all, so the failed attempt was not repeated on its own and the second one
    // really asked the server again.
    QCOMPARE(m_backend->requestCount(QStringLiteral("/a.pdf")), 2);
    QCOMPARE(filesLeft(), QStringList{QStringLiteral("a.pdf")});
}

void TestWebFileDownload::nonWebUrlsDownloadNothing_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::newRow("local file") << QUrl::fromLocalFile(QStringLiteral("/etc/hostname"));
    QTest::newRow("ftp") << QUrl(QStringLiteral("ftp://127.0.0.1/a.pdf"));
    QTest::newRow("data") << QUrl(QStringLiteral("data:text/plain,hello"));
    QTest::newRow("no host") << QUrl(QStringLiteral("http:///a.pdf"));
    QTest::newRow("empty") << QUrl();
}

void TestWebFileDownload::nonWebUrlsDownloadNothing()
{
    QFETCH(QUrl, url);
    // A refused URL still ends in an ordinary result with an error text, so a caller can treat it
    // like any other failed download.
    const auto result = finished(WebFileDownload::download(url, target("a.pdf"), Target::Replace));
    QVERIFY(!result.ok());
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(filesLeft(), QStringList());
}

void TestWebFileDownload::aStalledDownloadEndsOnTheClock()
{
    m_backend->setRoute("GET", QStringLiteral("/slow.bin"), FakeReply::hung());
    auto result = started(WebFileDownload::download(m_backend->url("/slow.bin"), target("slow.bin"), Target::Replace));
    // The request has to be out before the clock moves, or the time stepped below might pass
    // before the download began to measure it.
    QVERIFY(m_backend->waitForRequests(QStringLiteral("/slow.bin")));
    m_clock->advance(WebFileDownload::kStallTimeout - std::chrono::milliseconds(1));
    QVERIFY(!result->has_value());
    m_clock->advance(std::chrono::milliseconds(1));
    // The clock step sets off the timeout, but the result may still need the event loop to arrive,
    // so this waits and does not check at once.
    QTRY_VERIFY(result->has_value());
    QVERIFY(!(*result)->ok());
    QCOMPARE(filesLeft(), QStringList());
}

// A process that ends without unwinding its downloads still leaves no part file; finished
// downloads are kept.
void TestWebFileDownload::anEndingProcessRemovesOnlyUnfinishedParts()
{
    m_backend->setRoute("GET", QStringLiteral("/done.bin"), FakeReply::raw("done", "application/octet-stream"));
    auto done = started(WebFileDownload::download(m_backend->url("/done.bin"), target("done.bin"), Target::Replace));
    QTRY_VERIFY(done->has_value());
    QVERIFY((*done)->ok());

    m_backend->setRoute("GET", QStringLiteral("/slow.bin"), FakeReply::hung());
    auto slow = started(WebFileDownload::download(m_backend->url("/slow.bin"), target("slow.bin"), Target::Replace));
    QVERIFY(m_backend->waitForRequests(QStringLiteral("/slow.bin")));
    // The finished file and the part file of the running download, which is there although its
    // server has sent nothing yet.
    QCOMPARE(filesLeft().size(), 2);

    // Called while the second download is still waiting, as it would be when the process ends in
    // the middle of one.
    WebFileDownload::removeUnfinishedParts();
    QCOMPARE(filesLeft(), QStringList{QStringLiteral("done.bin")});
    // Lets the waiting download run into its timeout after its part file has gone. Its own ending
    // must not bring a file back or touch the finished one, and cleanup() then finds the backend
    // idle.
    m_clock->advance(WebFileDownload::kStallTimeout);
    QTRY_VERIFY(slow->has_value());
    QCOMPARE(filesLeft(), QStringList{QStringLiteral("done.bin")});
}

// Downloads need an event loop but no window, so this main creates a plain QCoreApplication.
QTEST_GUILESS_MAIN(TestWebFileDownload)
#include "tst_web_file_download.moc"
