/*
 * Checks how the tray service turns the cached name, the unread count and the window state into
 * tray contents, and tray clicks into window actions. A shared fixture joins the service and a
 * real window service to fakes, so a click on the fake tray passes through both services and ends
 * in the fake window's list of calls. The last two tests leave the fake tray: one uses the Qt tray
 * on a platform that has none, the other loads the icon file itself.
 */
#include <QFile>
#include <QIcon>
#include <QtTest>

#include "core/services/desktop/qt_tray_facility.h"
#include "core/services/desktop/tray_service.h"
#include "core/services/desktop/window_service.h"
#include "support/cached_system_name.h"
#include "support/fake_tray_facility.h"
#include "support/fake_window_facility.h"
#include "support/heap_text.h"
#include "support/in_memory_preferences.h"
#include "support/manual_scheduler.h"
#include "support/task_result.h"

using lanmere::TrayService;
using lanmere::WindowService;
using lanmere::testing::FakeTrayFacility;
using lanmere::testing::FakeWindowFacility;
using lanmere::testing::heapText;

namespace {

// The services are built from the members declared above them. C++ destroys members in reverse
// order, so each service goes before the objects it was given; keep that order when adding
// members.
struct Fixture
{
    lanmere::testing::ManualScheduler scheduler;
    lanmere::testing::InMemoryPreferences preferences;
    FakeWindowFacility window;
    WindowService windowService{preferences, scheduler};
    FakeTrayFacility tray;
    TrayService service{preferences, windowService};

    // A null name stores nothing, while a blank one such as two spaces is stored, so the two cases
    // stay distinct. The name goes in before the window service starts, and the window is attached
    // first because initialize() without one does nothing.
    explicit Fixture(const QString &cachedName = QString())
    {
        if (!cachedName.isNull())
            lanmere::testing::storeCachedSystemName(preferences, cachedName);
        windowService.attachWindow(&window);
        QVERIFY(lanmere::testing::started(windowService.initialize())->has_value());
        service.attachTray(&tray);
    }
};

} // namespace

class TestTrayService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void setsUpIconTooltipAndMenu_data();
    void setsUpIconTooltipAndMenu();
    void tooltipCountsUnread_data();
    void tooltipCountsUnread();
    void leftClickTogglesTheWindow();
    void menuEntriesActByKey();
    void withoutTrayNothingIsSet();
    void iconAssetIsReadable();
};

void TestTrayService::setsUpIconTooltipAndMenu_data()
{
    QTest::addColumn<QString>("cachedName");
    QTest::addColumn<QString>("name");
    QTest::newRow("no cache") << QString() << QStringLiteral("Lanmere");
    // Two spaces trim down to nothing, so the title falls back just as it does with no cache.
    QTest::newRow("blank name") << QStringLiteral("  ") << QStringLiteral("Lanmere");
    QTest::newRow("server's name") << QStringLiteral(" 托维克 ") << QStringLiteral("托维克");
}

void TestTrayService::setsUpIconTooltipAndMenu()
{
    QFETCH(QString, cachedName);
    QFETCH(QString, name);
    Fixture f(cachedName);
    f.service.initialize();
    QVERIFY(f.service.isInitialized());
    QVERIFY(f.tray.shown);
    QCOMPARE(f.tray.iconPath, TrayService::kIconPath);
    QCOMPARE(f.tray.toolTip, name);
    // The size is compared first because a mismatch ends the test here, which keeps at(i) in range
    // below. Entries 1 and 3 have neither key nor label and split the menu into three groups.
    QCOMPARE(f.tray.menu.size(), 6);
    const QStringList keys{"show", "", "mute", "", "about", "exit"};
    const QStringList labels{"打开" + name, "", "免打扰模式", "", "关于" + name, "退出"};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(f.tray.menu.at(i).key, keys.at(i));
        QCOMPARE(f.tray.menu.at(i).label, labels.at(i));
    }
    f.tray.rightClick();
    QCOMPARE(f.tray.menuPopUps, 1);

    // An unreadable icon leaves the rest in place.
    Fixture g;
    // Set before initialize(), since that call is the one that tries the icon.
    g.tray.iconReadable = false;
    g.service.initialize();
    QVERIFY(g.service.isInitialized());
    QVERIFY(g.tray.iconPath.isEmpty());
    QCOMPARE(g.tray.toolTip, QStringLiteral("Lanmere"));
    QCOMPARE(g.tray.menu.size(), 6);
}

void TestTrayService::tooltipCountsUnread_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("none") << 0 << QStringLiteral("Tovik");
    QTest::newRow("negative") << -1 << QStringLiteral("Tovik");
    QTest::newRow("twelve") << 12 << QStringLiteral("Tovik (12 条未读)");
}

void TestTrayService::tooltipCountsUnread()
{
    QFETCH(int, count);
    QFETCH(QString, toolTip);
    Fixture f(heapText("Tovik"));
    f.service.initialize();
    // A first count of 5 puts a suffix on the tooltip. The rows with 0 and -1 thus prove that it
    // is taken off again, and the row with 12 that it is replaced, not appended to.
    f.service.updateUnreadCount(5);
    f.service.updateUnreadCount(count);
    QCOMPARE(f.tray.toolTip, toolTip);
}

void TestTrayService::leftClickTogglesTheWindow()
{
    Fixture f;
    f.service.initialize();
    QVERIFY(f.window.isVisible());
    // Drops the calls made while starting, so the comparison below covers the two clicks alone.
    f.window.calls.clear();
    f.tray.leftClick();
    QVERIFY(!f.window.isVisible());
    f.tray.leftClick();
    QVERIFY(f.window.isVisible());
    QCOMPARE(f.window.calls, (QStringList{"hide", "show", "focus"}));

    // Merely minimized (not hidden from the tray): the click hides it, the next shows it.
    f.window.minimized = true;
    f.window.calls.clear();
    f.tray.leftClick();
    QVERIFY(f.windowService.isMinimizedToTray());
    f.tray.leftClick();
    QVERIFY(f.window.isVisible());
    QCOMPARE(f.window.calls, (QStringList{"hide", "show", "focus"}));
}

void TestTrayService::menuEntriesActByKey()
{
    Fixture f;
    f.service.initialize();
    // The window is hidden before each choice; otherwise the visibility check would pass without
    // the menu entry doing anything.
    f.windowService.minimizeToTray();
    f.tray.choose("about");
    QVERIFY(f.window.isVisible());
    f.windowService.minimizeToTray();
    f.tray.choose("show");
    QVERIFY(f.window.isVisible());

    f.window.calls.clear();
    // Earlier steps may have written keys, so the list is copied and compared rather than expected
    // to be empty.
    const QStringList written = f.preferences.writtenKeys;
    f.tray.choose("mute");
    QVERIFY(f.window.calls.isEmpty());
    QCOMPARE(f.preferences.writtenKeys, written);

    // "exit" saves the placement before the window closes.
    f.window.userMoves(QPoint(77, 88));
    QStringList writtenAtClose;
    // Copies the written keys at the moment of the close request. Looking at them only after the
    // choice could not tell whether the save came before or after the close.
    QObject::connect(&f.window, &FakeWindowFacility::closeRequested, &f.window,
                     [&] { writtenAtClose = f.preferences.writtenKeys; });
    // The scheduler has not been advanced since the move, so the delayed save has not run and
    // window_x can only come from the exit itself.
    f.tray.choose("exit");
    QCOMPARE(f.window.calls, QStringList{"close"});
    QVERIFY(writtenAtClose.contains("window_x"));
    QCOMPARE(f.preferences.getDouble("window_x"), 77.0);
}

void TestTrayService::withoutTrayNothingIsSet()
{
    // The real tray, offscreen: there is none, and nothing pretends otherwise.
    lanmere::testing::ManualScheduler scheduler;
    lanmere::testing::InMemoryPreferences preferences;
    WindowService windowService(preferences, scheduler);
    lanmere::QtTrayFacility tray;
    QVERIFY(!tray.isAvailable());
    TrayService service(preferences, windowService);
    service.updateUnreadCount(3); // before initialize: harmless
    service.attachTray(&tray);
    service.initialize();
    QVERIFY(!service.isInitialized());
    service.updateUnreadCount(3);
    // The refusal is due to the missing tray: iconAssetIsReadable() loads the same path without
    // trouble.
    QVERIFY(!tray.setIcon(TrayService::kIconPath));

    // Nor without any tray attached.
    TrayService bare(preferences, windowService);
    bare.initialize();
    bare.updateUnreadCount(1);
    QVERIFY(!bare.isInitialized());
}

void TestTrayService::iconAssetIsReadable()
{
    QVERIFY(QFile::exists(TrayService::kIconPath));
    const QIcon icon(TrayService::kIconPath);
    // QIcon reports no error for a file it cannot decode; it merely offers no sizes and a null
    // pixmap. Existence alone would therefore not prove the asset usable.
    QVERIFY(!icon.availableSizes().isEmpty());
    QVERIFY(!icon.pixmap(32).isNull());
}

// Pixmaps need a GUI application object, so a guiless main would not do here.
QTEST_MAIN(TestTrayService)
#include "tst_tray_service.moc"
