/*
 * Checks the theme choice end to end, from the theme_mode string in the preferences to the token
 * values that QML bindings see. The first tests build a ThemeModeNotifier directly on a
 * preferences file and look at its state. The later ones create the kProbe object in a QML engine
 * and read its properties from C++, with a fake desktop scheme giving the light or dark answer
 * where a container is attached. Attaching has to come before the probe is created, because that
 * is when the bindings first evaluate Theme.
 */
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/platform/qsettings_preferences.h"
#include "core/state/provider_container.h"
#include "core/theme/theme.h"
#include "core/theme/theme_mode_notifier.h"
#include "core/theme/theme_provider.h"
#include "core/ui/engine_container.h"
#include "support/fake_color_scheme.h"
#include "support/fake_platform.h"
#include "support/manual_scheduler.h"

using namespace lanmere;

namespace {

// A QML object reading a few tokens, as a screen would.
const QByteArray kProbe = "import QtQuick\nimport Lanmere.Core\nimport Lanmere.Kit\nQtObject {\n"
                          "    property color page: Theme.pageBackground\n"
                          "    property color text: Theme.bodyLarge.color\n"
                          "    property int bodySize: Theme.bodyLarge.font.pixelSize\n"
                          "    property bool dark: Theme.dark\n"
                          "}\n";

} // namespace

class TestThemeMode : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadsTheStoredMode_data();
    void loadsTheStoredMode();
    void savedModeSurvivesARestart();
    void themeFollowsModeAndDesktop();
    void engineWithoutContainerWarnsAndStaysLight();
};

void TestThemeMode::loadsTheStoredMode_data()
{
    QTest::addColumn<QVariant>("stored"); // invalid: nothing stored; int: a value of the wrong type
    QTest::addColumn<ThemeMode>("expected");
    QTest::newRow("nothing") << QVariant() << ThemeMode::system;
    QTest::newRow("light") << QVariant(QStringLiteral("light")) << ThemeMode::light;
    QTest::newRow("dark") << QVariant(QStringLiteral("dark")) << ThemeMode::dark;
    QTest::newRow("system") << QVariant(QStringLiteral("system")) << ThemeMode::system;
    // Matching is exact: another case, a leading space or a value of another type gives system,
    // the same result as an empty store.
    QTest::newRow("capitalised") << QVariant(QStringLiteral("Dark")) << ThemeMode::system;
    QTest::newRow("blank") << QVariant(QStringLiteral(" dark")) << ThemeMode::system;
    QTest::newRow("wrong type") << QVariant(2) << ThemeMode::system;
}

void TestThemeMode::loadsTheStoredMode()
{
    QFETCH(QVariant, stored);
    QFETCH(ThemeMode, expected);
    QTemporaryDir folder;
    QSettingsPreferences preferences(folder.filePath(QStringLiteral("p.ini")));
    // An invalid QVariant passes both branches and leaves the key unwritten, which is the
    // "nothing" row; the int row stores 2 through setInt. The write comes before the notifier is
    // built, since its state is compared without any further call.
    if (stored.typeId() == QMetaType::QString)
        QVERIFY(preferences.setString(QStringLiteral("theme_mode"), stored.toString()));
    else if (stored.isValid())
        QVERIFY(preferences.setInt(QStringLiteral("theme_mode"), stored.toInt()));

    // Read when created: the first frame already has it.
    ThemeModeNotifier notifier(preferences);
    QCOMPARE(notifier.state(), expected);
}

void TestThemeMode::savedModeSurvivesARestart()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("p.ini"));
    {
        // The inner block stands for the first run of the program: both objects are destroyed at
        // its end, so the second run gets the mode from the file.
        QSettingsPreferences preferences(file);
        ThemeModeNotifier notifier(preferences);
        QSignalSpy spy(&notifier, &NotifierBase::stateChanged);
        notifier.setThemeMode(ThemeMode::dark);
        QCOMPARE(notifier.state(), ThemeMode::dark);
        QCOMPARE(spy.size(), 1);
    }
    QSettingsPreferences reopened(file);
    QCOMPARE(reopened.getString(QStringLiteral("theme_mode")), QStringLiteral("dark"));
    ThemeModeNotifier restarted(reopened);
    QCOMPARE(restarted.state(), ThemeMode::dark);
}

void TestThemeMode::themeFollowsModeAndDesktop()
{
    // Declared ahead of the container and engines, so it is destroyed after them. The container is
    // not handed this object, yet the last check finds the saved mode in its preferences.
    testing::FakePlatform platform;
    testing::ManualScheduler scheduler;
    ProviderContainer container(scheduler);
    auto desktop = std::make_shared<testing::FakeColorScheme>();
    // The override goes in before the engine or the probe can read the provider; the test keeps
    // its own shared pointer to flip the scheme later.
    container.overrideWithValue<SystemColorScheme>(systemColorSchemeProvider, desktop);
    QQmlEngine engine;
    attachContainer(engine, container);

    QQmlComponent component(&engine);
    component.setData(kProbe, QUrl());
    std::unique_ptr<QObject> probe(component.create());
    QVERIFY2(probe, qPrintable(component.errorString()));
    // No mode has been set yet, so these light values come from system with a desktop that starts
    // out light.
    QCOMPARE(probe->property("page").value<QColor>(), QColor(0xFFF7F7F7));
    QCOMPARE(probe->property("bodySize").toInt(), 17);
    QVERIFY(!probe->property("dark").toBool());

    // "system": the desktop decides, and its change repaints at once.
    desktop->setDark(true);
    QCOMPARE(probe->property("page").value<QColor>(), QColor(Qt::black));
    QCOMPARE(probe->property("text").value<QColor>(), QColor(Qt::white));
    QVERIFY(probe->property("dark").toBool());

    // An explicit mode overrides the desktop.
    auto mode = container.read(themeModeProvider);
    mode->setThemeMode(ThemeMode::light);
    QCOMPARE(probe->property("page").value<QColor>(), QColor(0xFFF7F7F7));
    QCOMPARE(probe->property("text").value<QColor>(), QColor(Qt::black));
    // With the desktop light again, the dark result further down can come only from the mode.
    desktop->setDark(false);

    // A second window's engine on the same container repaints with the first.
    QQmlEngine otherEngine;
    attachContainer(otherEngine, container);
    QQmlComponent otherComponent(&otherEngine);
    otherComponent.setData(kProbe, QUrl());
    std::unique_ptr<QObject> otherProbe(otherComponent.create());
    QVERIFY2(otherProbe, qPrintable(otherComponent.errorString()));
    QVERIFY(!otherProbe->property("dark").toBool());
    mode->setThemeMode(ThemeMode::dark);
    QVERIFY(probe->property("dark").toBool());
    QVERIFY(otherProbe->property("dark").toBool());
    QCOMPARE(platform.preferences.getString(QStringLiteral("theme_mode")), QStringLiteral("dark"));
}

void TestThemeMode::engineWithoutContainerWarnsAndStaysLight()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(kProbe, QUrl());
    // Announced before create(), where the bindings evaluate Theme and the warning appears. QTest
    // fails the test if the announced message does not arrive, so this line both silences and
    // demands it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Theme: this engine has no provider container"));
    std::unique_ptr<QObject> probe(component.create());
    QVERIFY2(probe, qPrintable(component.errorString()));
    QCOMPARE(probe->property("page").value<QColor>(), QColor(0xFFF7F7F7));
}

QTEST_MAIN(TestThemeMode)
#include "tst_theme_mode.moc"
