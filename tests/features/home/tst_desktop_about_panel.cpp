/*
 * Checks the name and version text on the desktop about panel, from splitting the package version
 * up to the drawn page. Two tests feed plain values to PackageInfo::fromVersionText and
 * DesktopAboutPanelViewModel::shownFor and need no screen. The others open the panel through
 * AboutScreen, which must have its settings reply registered before the page loads. Package
 * version and server settings meet in one state that is loading, failed or holds a value, and that
 * state decides which text appears.
 */
#include <QtTest>

#include <boost/json/object.hpp>

#include "core/services/api/system_settings_notifier.h"
#include "core/services/api/system_settings_providers.h"
#include "core/utils/package_info.h"
#include "features/home/pages/desktop_about_panel.h"
#include "features/home/pages/desktop_about_panel_view_model.h"
#include "support/heap_text.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

const QString kSettingsPath = QStringLiteral("/api/v1/app/settings");

// Only the name and the version are set; the remaining settings keep their defaults.
SystemSettings settingsNamed(const QString &name, const QString &version)
{
    SystemSettings settings;
    settings.systemName = name;
    settings.systemVersion = version;
    return settings;
}

// The about page over the fake backend; `settingsBody` answers the settings request ("~" leaves
// it unanswered).
struct AboutScreen : ScreenFixture
{
    // The route goes in before load(), because the page asks for the settings as it opens. This
    // returns without settling, so a caller has to wait or settle before it relies on the answer.
    bool open(const QByteArray &settingsBody)
    {
        if (settingsBody == "~")
            backend.setRoute("GET", kSettingsPath, FakeReply::hung());
        else
            backend.setRoute("GET", kSettingsPath, FakeReply::jsonText(settingsBody.toStdString()));
        return load(QStringLiteral("Lanmere.Home"), QStringLiteral("DesktopDynamicAboutPanel")) != nullptr;
    }
    QString text(const char *objectName) const
    {
        // A missing item gives "<missing>" rather than an empty string, so a wrong object name
        // shows up as such in the failure text.
        QQuickItem *item = find(QString::fromLatin1(objectName));
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }
};

} // namespace

class TestDesktopAboutPanel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void packageVersion_data();
    void packageVersion();
    void shownText_data();
    void shownText();
    void readsThePackageThenTheServer_data();
    void readsThePackageThenTheServer();
    void anErrorShowsTheFallbackNameAndNoVersion();
    void aFailedFirstSettingsFetchIsAnError();
};

void TestDesktopAboutPanel::packageVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("build");
    // The text is split at the plus sign: "4.0.3+15" gives version "4.0.3" and build "15". The
    // build may be absent, but without a version in front there is no result at all, as "+15"
    // shows.
    QTest::newRow("version and build") << "4.0.3+15" << true << "4.0.3" << "15";
    QTest::newRow("no build") << "4.0.3" << true << "4.0.3" << "";
    QTest::newRow("build only") << "+15" << false << "" << "";
    QTest::newRow("empty") << "" << false << "" << "";
}

void TestDesktopAboutPanel::packageVersion()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, version);
    QFETCH(QString, build);
    const std::optional<PackageInfo> info = PackageInfo::fromVersionText(heapText("Lanmere"), text);
    QCOMPARE(info.has_value(), valid);
    // The invalid rows have nothing to compare, so their version and build columns are not looked
    // at.
    if (info) {
        QCOMPARE(info->version, version);
        QCOMPARE(info->buildNumber, build);
    }
}

void TestDesktopAboutPanel::shownText_data()
{
    QTest::addColumn<QString>("state"); // "loading", "error" or "value"
    QTest::addColumn<QString>("currentName"); // "-": no settings loaded
    QTest::addColumn<QString>("valueName");
    QTest::addColumn<QString>("serverVersion");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("versionText");
    QTest::newRow("nothing yet") << "loading" << "-" << "" << "" << "Lanmere" << "加载中...";
    // " Orrin " must come out trimmed. A name already loaded is used for the title even while the
    // version is still loading.
    QTest::newRow("loading, named") << "loading" << " Orrin " << "" << "" << "Orrin" << "加载中...";
    QTest::newRow("error, no settings") << "error" << "-" << "" << "" << "Lanmere" << "v--";
    // A name of blanks counts as no name, so the title is "Lanmere", just as with no settings
    // loaded.
    QTest::newRow("error, blank name") << "error" << "  " << "" << "" << "Lanmere" << "v--";
    // A blank server version gives way to the package version, shown without its build: "4.0.3+15"
    // becomes "v4.0.3".
    QTest::newRow("blank server version") << "value" << "-" << "Orrin" << " \t" << "Orrin" << "v4.0.3";
    // Once there is a value, its own settings decide the title. Its name is empty here, so the
    // title falls back to "Lanmere" and does not take "Other" from the current settings.
    QTest::newRow("server version trimmed") << "value" << "Other" << "" << " 9.1 " << "Lanmere" << "v9.1";
}

void TestDesktopAboutPanel::shownText()
{
    QFETCH(QString, state);
    QFETCH(QString, currentName);
    QFETCH(QString, valueName);
    QFETCH(QString, serverVersion);
    QFETCH(QString, title);
    QFETCH(QString, versionText);
    DesktopAboutInfoState info;
    // "loading" has no branch of its own: it is the state with neither an error nor a value.
    info.hasError = state == QLatin1String("error");
    if (state == QLatin1String("value"))
        info.value = DesktopAboutInfo{*PackageInfo::fromVersionText(heapText("Lanmere"), heapText("4.0.3+15")),
                                      settingsNamed(valueName, serverVersion)};
    SystemSettingsState current;
    // "-" leaves the settings as constructed, which differs from loaded settings with a blank
    // name.
    if (currentName != QLatin1String("-"))
        current.settings = settingsNamed(currentName, {});
    const DesktopAboutPanelViewModel::Shown shown = DesktopAboutPanelViewModel::shownFor(info, current);
    QCOMPARE(shown.title, title);
    QCOMPARE(shown.versionText, versionText);
}

void TestDesktopAboutPanel::readsThePackageThenTheServer_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("versionText");
    QTest::addColumn<QString>("grab");
    // The request is never answered, so the panel has to stay in its loading form.
    QTest::newRow("loading") << QByteArray("~") << "Lanmere" << "加载中..." << "";
    QTest::newRow("blank system version")
        << QByteArray(R"({"code":0,"message":"ok","data":{"system_name":" 星河 ","system_version":"  "}})") << "星河"
        << "v4.0.3" << "desktop_about";
    QTest::newRow("server version")
        << QByteArray(R"({"code":0,"message":"ok","data":{"system_version":"5.2.0"}})") << "Lanmere" << "v5.2.0" << "";
}

void TestDesktopAboutPanel::readsThePackageThenTheServer()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, title);
    QFETCH(QString, versionText);
    QFETCH(QString, grab);
    AboutScreen screen;
    QVERIFY(screen.open(settings));
    // An answered row starts with the loading text and changes later, so it is polled. For "~" the
    // expected text is there from the start, and polling would prove nothing; the check after
    // settle() shows that it stayed.
    if (settings != "~")
        QTRY_COMPARE(screen.text("aboutVersion"), versionText);
    screen.settle();
    QCOMPARE(screen.text("aboutVersion"), versionText);
    QCOMPARE(screen.text("aboutTitle"), title);
    QVERIFY(screen.findText(QStringLiteral("关于")));
    // One row carries a picture name. The light picture is taken first because switching to dark
    // stays in force for this screen.
    if (!grab.isEmpty()) {
        screen.grab(grab + QStringLiteral("_light"));
        screen.setDarkTheme(true);
        screen.grab(grab + QStringLiteral("_dark"));
    }
}

void TestDesktopAboutPanel::anErrorShowsTheFallbackNameAndNoVersion()
{
    AboutScreen screen;
    // A notifier the test drives itself stands in for the real one, so the error comes exactly
    // when wanted. The override has to be in place before the page opens and reads the provider.
    const auto failed = std::make_shared<DesktopDynamicAboutInfo>();
    screen.container.overrideWithValue(desktopDynamicAboutInfoProvider.member(), failed);
    QVERIFY(screen.open(R"({"code":0,"message":"ok","data":{"system_name":"Acme"}})"));
    // The fresh notifier has neither value nor error, which the panel shows as loading.
    QCOMPARE(screen.text("aboutVersion"), QStringLiteral("加载中..."));
    failed->setState({std::nullopt, true});
    // The server's name arrives through the separate settings provider, so it is shown although
    // the about information failed. The version is not taken from there and reads "v--".
    QTRY_COMPARE(screen.text("aboutTitle"), QStringLiteral("Acme"));
    QCOMPARE(screen.text("aboutVersion"), QStringLiteral("v--"));
}

void TestDesktopAboutPanel::aFailedFirstSettingsFetchIsAnError()
{
    // With nothing cached the settings fall back to the built-in defaults, which are not the
    // server's name and version: the panel shows its error form rather than those.
    AboutScreen screen;
    screen.backend.setRoute("GET", kSettingsPath, FakeReply::envelope(500, "内部错误", 500));
    QVERIFY(screen.load(QStringLiteral("Lanmere.Home"), QStringLiteral("DesktopDynamicAboutPanel")));
    screen.settle();
    // Both states are checked, so a failure of this test tells whether the settings missed the
    // error or the about information did not pass it on.
    QVERIFY(screen.container.read(systemSettingsProvider)->state().failure);
    QVERIFY(screen.container.read(desktopDynamicAboutInfoProvider)->state().hasError);
    QCOMPARE(screen.text("aboutTitle"), QStringLiteral("Lanmere"));
    QCOMPARE(screen.text("aboutVersion"), QStringLiteral("v--"));
}

QTEST_MAIN(TestDesktopAboutPanel)
#include "tst_desktop_about_panel.moc"
