/*
 * Drives the signed-in desktop home page against a fake backend and checks the moments sidebar and
 * the panels it opens. A test builds its own shell, adds a route if it needs one, and calls
 * loadShell, which picks the rail entry, loads the page and finds the view model. It then clicks
 * cards or writes the panel type into desktopProfileProvider, settles the screen, and reads the
 * outcome from the visible items and the shared panel state.
 */
#include <QtTest>

#include "core/services/desktop/hotkey_service.h"
#include "core/services/desktop/window_service.h"
#include "features/home/pages/home_desktop_services.h"
#include "features/moments/moments_screen.h"
#include "support/in_memory_preferences.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// The desktop home shell, signed in, with its moments rail entry chosen (as the discover
// tab's square card does) and a feed of m1 … m3 from the fake backend.
struct ShellWithMoments : MomentsScreen
{
    InMemoryPreferences preferences;
    std::shared_ptr<WindowService> window;

    ShellWithMoments()
    {
        // Both services go into the container before loadShell reads from it or loads the page, so
        // whatever looks these providers up gets the instances made here. The window service runs
        // on the screen's clock.
        window = std::make_shared<WindowService>(preferences, screen.clock);
        screen.container.overrideWithValue(shellWindowServiceProvider.member(), window);
        screen.container.overrideWithValue(shellHotkeyServiceProvider.member(), std::make_shared<HotkeyService>());
        screen.backend.setRoute("GET", kListPath, feedReply({momentJson(1, 1), momentJson(2, 2), momentJson(3, 2)}));
    }

    bool loadShell()
    {
        // Set ahead of the load, so the page comes up with this entry already chosen.
        screen.container.read(desktopNavIndexProvider)->setState(4);
        if (!screen.load(QStringLiteral("Lanmere.Home"), QStringLiteral("HomeDesktopPage")))
            return false;
        screen.settle();
        // Looked up by object name once the page has settled. A null result makes loadShell return
        // false, so a test that verified loadShell may use model unchecked.
        model = screen.find<MomentsViewModel>(QStringLiteral("momentsViewModel"));
        return model != nullptr;
    }

    // Returns null both when there is no such panel and when it exists but is hidden. Ask again
    // after each change, because opening another moment destroys the earlier item.
    QQuickItem *detailPanel() const
    {
        QQuickItem *panel = screen.find(QStringLiteral("desktopMomentDetailPanel"));
        return panel && panel->isVisible() ? panel : nullptr;
    }
};

} // namespace

class TestMomentPanels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theSidebarShowsTheFeedAndALikeReachesOneCard();
    void theDetailPanelShowsTheMomentAndClosesByItsArrow();
    void anotherMomentReplacesThePanel();
    void theOtherPanelsHoldTheirPages_data();
    void theOtherPanelsHoldTheirPages();
};

void TestMomentPanels::theSidebarShowsTheFeedAndALikeReachesOneCard()
{
    ShellWithMoments s;
    // The reply carries no like count, so the 3 expected on m3 has to come from the client's own
    // counting.
    s.screen.backend.setRoute("POST", RestFixture::api(QStringLiteral("/moment/m3/like")), FakeReply::envelope(0, "ok"));
    QVERIFY(s.loadShell());
    QVERIFY(s.card(QStringLiteral("m1")));
    QCOMPARE(s.model->isDesktop(), true);
    QVERIFY(!s.shows(QStringLiteral("pageBack")));
    QVERIFY(s.screen.clickItem(s.card(QStringLiteral("m3"))->findChild<QQuickItem *>(QStringLiteral("momentLike"))));
    s.screen.settle();
    QCOMPARE(s.likesOf(QStringLiteral("m3")), QStringLiteral("3"));
    // The other cards keep their 2, which shows that the like is applied by moment id.
    QCOMPARE(s.likesOf(QStringLiteral("m1")), QStringLiteral("2"));
    QCOMPARE(s.likesOf(QStringLiteral("m2")), QStringLiteral("2"));
}

void TestMomentPanels::theDetailPanelShowsTheMomentAndClosesByItsArrow()
{
    ShellWithMoments s;
    QVERIFY(s.loadShell());
    QVERIFY(s.screen.clickItem(s.card(QStringLiteral("m2"))));
    s.screen.settle();
    QQuickItem *panel = s.detailPanel();
    QVERIFY(panel);
    QCOMPARE(panel->property("momentId").toString(), QStringLiteral("m2"));
    QCOMPARE(panel->property("moment").value<Moment>().content, QStringLiteral("moment 2"));
    QVERIFY(s.screen.findText(QStringLiteral("动态详情")));
    // The detail page in its desktop form: the panel's bar is the only one.
    QQuickItem *page = panel->findChild<QQuickItem *>(QStringLiteral("momentDetailPage"));
    QVERIFY(page);
    QCOMPARE(page->property("isDesktop").toBool(), true);
    QVERIFY(!page->property("topBar").value<QQuickItem *>()->isVisible());
    QVERIFY(page->findChild<QQuickItem *>(QStringLiteral("momentCommentField")));
    s.screen.grabBothThemes(QStringLiteral("moments_detail_panel"));

    QVERIFY(s.screen.click(QStringLiteral("momentDetailBack")));
    s.screen.settle();
    // The shared state and the item are checked apart, since the type could be reset while the
    // panel stayed on screen.
    QCOMPARE(s.panel()->desktopPanelType, DesktopPanelType::none);
    QVERIFY(!s.detailPanel());
}

void TestMomentPanels::anotherMomentReplacesThePanel()
{
    ShellWithMoments s;
    QVERIFY(s.loadShell());
    QVERIFY(s.screen.clickItem(s.card(QStringLiteral("m1"))));
    s.screen.settle();
    // QPointer turns null when its object is destroyed. That proves below that the m1 panel was
    // really replaced and not refilled with m3, and a raw pointer would dangle there.
    QPointer<QQuickItem> first = s.detailPanel();
    QVERIFY(first);
    QVERIFY(s.screen.clickItem(s.card(QStringLiteral("m3"))));
    s.screen.settle();
    QVERIFY(!first);
    QVERIFY(s.detailPanel());
    // Both properties are compared, because a panel could take the new id and still hold the old
    // moment.
    QCOMPARE(s.detailPanel()->property("momentId").toString(), QStringLiteral("m3"));
    QCOMPARE(s.detailPanel()->property("moment").value<Moment>().id, QStringLiteral("m3"));
}

void TestMomentPanels::theOtherPanelsHoldTheirPages_data()
{
    // The panel type travels as an int and is cast back to DesktopPanelType in the test.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("grab"); // "" for none
    QTest::newRow("publish") << int(DesktopPanelType::momentPublish) << "desktopMomentPublishPanel" << "发布动态"
                             << "moments_publish_panel";
    QTest::newRow("notifications") << int(DesktopPanelType::momentNotifications) << "desktopMomentNotificationsPanel"
                                   << "动态通知" << "";
    QTest::newRow("search") << int(DesktopPanelType::momentSearch) << "desktopMomentSearchPanel" << "热门搜索" << "";
}

void TestMomentPanels::theOtherPanelsHoldTheirPages()
{
    QFETCH(int, type);
    QFETCH(QString, panel);
    QFETCH(QString, page);
    QFETCH(QString, grab);
    ShellWithMoments s;
    QVERIFY(s.loadShell());
    // Opens the panel by writing the shared state, so this covers how the shell answers a panel
    // type and not the buttons that lead to it.
    s.screen.container.read(desktopProfileProvider)->setState(DesktopProfileInfo::shared(DesktopPanelType(type)));
    s.screen.settle();
    QVERIFY(s.shows(panel));
    QVERIFY(s.screen.findText(page));
    if (!grab.isEmpty()) {
        s.screen.movePointerAway();
        s.screen.grabBothThemes(grab);
    }
}

QTEST_MAIN(TestMomentPanels)
#include "tst_moment_panels.moc"
