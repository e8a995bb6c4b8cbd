/*
 * Checks what a launcher accepts before it hands an address on: a web address needs http or https
 * and a host, and a local file must exist and be given by its absolute path. Most tests use a
 * launcher that records, so its list tells a refusal, which records nothing, from a launch that
 * was tried and failed. One test follows the desktop launcher into QDesktopServices, and the last
 * checks which launcher Platform gives out.
 */
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "core/platform/platform.h"
#include "shared/utils/desktop_url_launcher.h"
#include "support/fake_platform.h"
#include "support/recording_url_launcher.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// Stands in for the system's handlers of a scheme, so the desktop launcher can be followed
// to QDesktopServices without starting a browser.
class SchemeHandler : public QObject
{
    Q_OBJECT
public:
    // QDesktopServices calls the handler by its name, so "open" has to match a slot that takes a
    // QUrl.
    explicit SchemeHandler(QStringList schemes) : m_schemes(std::move(schemes))
    {
        for (const QString &scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // Handlers hold for the whole process, so without this later addresses of these schemes would
    // still be sent to this object.
    ~SchemeHandler() override
    {
        for (const QString &scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }

private:
    QStringList m_schemes;
};

} // namespace

class TestUrlLauncher : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void webUrlsOpenOnlyOverHttpWithAHost_data();
    void webUrlsOpenOnlyOverHttpWithAHost();
    void aFailedLaunchIsReported();
    void localFilesOpenOnlyAsExistingFiles();
    void theDesktopLauncherHandsOverToTheSystem();
    void platformGivesTheInstalledLauncherElseTheDesktopOne();
};

void TestUrlLauncher::webUrlsOpenOnlyOverHttpWithAHost_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");
    QTest::newRow("https") << "https://maps.example/x?q=1.000000,2.000000" << true;
    QTest::newRow("http") << "http://example.com" << true;
    // QUrl lower-cases the scheme as it parses, so the capitals make no difference to the check.
    QTest::newRow("scheme in capitals") << "HTTPS://Example.com/a" << true;
    QTest::newRow("with user info and port") << "https://user@example.com:8443/p#f" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("ftp") << "ftp://example.com/a" << false;
    QTest::newRow("mailto") << "mailto:a@example.com" << false;
    QTest::newRow("data") << "data:text/html,<b>x</b>" << false;
    QTest::newRow("a custom scheme") << "lanmere://chat/1" << false;
    QTest::newRow("https without a host") << "https:///path" << false;
    QTest::newRow("https, nothing else") << "https:" << false;
    // The reverse of the row without a host: this parses with the host example.com but an empty
    // scheme.
    QTest::newRow("no scheme") << "//example.com/a" << false;
    // Parsed as a relative path, with neither scheme nor host.
    QTest::newRow("a bare host") << "example.com" << false;
    QTest::newRow("a local path") << "/home/u/a.html" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("invalid") << "https://exa mple.com" << false;
}

void TestUrlLauncher::webUrlsOpenOnlyOverHttpWithAHost()
{
    QFETCH(QString, address);
    QFETCH(bool, opens);
    RecordingUrlLauncher launcher;
    // Strict parsing keeps QUrl from mending a malformed address before the launcher sees it.
    const QUrl url(address, QUrl::StrictMode);
    QCOMPARE(launcher.openWebUrl(url), opens);
    QCOMPARE(launcher.launched, opens ? QList<QUrl>{url} : QList<QUrl>{});
}

void TestUrlLauncher::aFailedLaunchIsReported()
{
    RecordingUrlLauncher launcher;
    // The address itself passes the rules, so it is recorded; the false comes from the launch.
    launcher.succeeds = false;
    QVERIFY(!launcher.openWebUrl(QUrl(QStringLiteral("https://example.com"))));
    QCOMPARE(launcher.launched.size(), 1);
}

void TestUrlLauncher::localFilesOpenOnlyAsExistingFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Characters that mean something in a URL stay part of the file's name.
    const QString written = dir.filePath(QStringLiteral("报告 #1?v=2%20.pdf"));
    QFile file(written);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("%PDF");
    file.close();

    RecordingUrlLauncher launcher;
    QVERIFY(launcher.openLocalFile(written));
    QCOMPARE(launcher.launched.size(), 1);
    QVERIFY(launcher.launched[0].isLocalFile());
    // This round trip fails if the path is read as URL text, where # would start the fragment and
    // cut the name short.
    QCOMPARE(launcher.launched[0].toLocalFile(), written);

    // Names the very file that was accepted above, so its relative form alone must be the reason
    // for the refusal.
    const QString relative = QDir::current().relativeFilePath(written);
    for (const QString &refused : {QString(), dir.path(), dir.filePath(QStringLiteral("missing.pdf")), relative,
                                   QStringLiteral("https://example.com/a.pdf")}) {
        QVERIFY2(!launcher.openLocalFile(refused), qPrintable(refused));
    }
    // Still the single entry of the accepted file: no refused path got as far as a launch.
    QCOMPARE(launcher.launched.size(), 1);
}

void TestUrlLauncher::theDesktopLauncherHandsOverToTheSystem()
{
    // With ftp registered as well, an address that slipped past the rules would turn up in opened
    // and not start a real program.
    SchemeHandler system({QStringLiteral("https"), QStringLiteral("file"), QStringLiteral("ftp")});
    QTemporaryDir dir;
    const QString written = dir.filePath(QStringLiteral("a.txt"));
    QFile file(written);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    DesktopUrlLauncher launcher;
    QVERIFY(launcher.openWebUrl(QUrl(QStringLiteral("https://example.com/a"))));
    QVERIFY(launcher.openLocalFile(written));
    // Refused before the system is asked, though it would open it.
    QVERIFY(!launcher.openWebUrl(QUrl(QStringLiteral("ftp://example.com/a"))));
    QCOMPARE(system.opened, (QList<QUrl>{QUrl(QStringLiteral("https://example.com/a")), QUrl::fromLocalFile(written)}));
}

void TestUrlLauncher::platformGivesTheInstalledLauncherElseTheDesktopOne()
{
    {
        // The fake installs its launcher for as long as it lives. The inner scope ends it, so the
        // second half starts with none installed.
        FakePlatform platform;
        QCOMPARE(&Platform::urlLauncher(), static_cast<UrlLauncher *>(&platform.urlLauncher));
        QVERIFY(Platform::urlLauncher().openWebUrl(QUrl(QStringLiteral("https://example.com"))));
        QCOMPARE(platform.urlLauncher.launched.size(), 1);
    }
    // What the start-up registers.
    Platform::setDesktopUrlLauncher(&DesktopUrlLauncher::instance);
    QVERIFY(dynamic_cast<DesktopUrlLauncher *>(&Platform::urlLauncher()));
}

QTEST_MAIN(TestUrlLauncher)
#include "tst_url_launcher.moc"
