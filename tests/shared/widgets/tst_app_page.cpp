#include <QQmlProperty>
#include <QtTest>

#include "core/router/app_router.h"
#include "core/ui/view_model.h"
#include "support/screen_fixture.h"
#include "support/table_only_router.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// A page's view model that records the hooks it heard.
class PageProbe : public ViewModel
{
    Q_OBJECT
public:
    QStringList heard;

protected:
    void attach(ProviderContainer &) override { heard.append(QStringLiteral("attach")); }
    void onInputsReady() override { heard.append(QStringLiteral("inputs")); }
    void onFirstFrameShown() override { heard.append(QStringLiteral("frame")); }
    void onActivated() override { heard.append(QStringLiteral("activated")); }
};

const QByteArray kPage = R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
import tests
AppPage {
    id: page
    property int backs: 0
    property int closes: 0
    property int frames: 0
    property int activations: 0
    title: "群聊设置"
    viewModel: probe
    onBack: backs++
    onCloseRequested: closes++
    onFirstFrameShown: frames++
    onActivated: activations++
    actions: AppText { objectName: "action"; anchors.verticalCenter: parent.verticalCenter; text: "完成" }
    PageProbe { id: probe; objectName: "probe"; embedded: page.embedded }
    AppText { objectName: "content"; text: "内容" }
}
)";

// An AppPage over a router whose top page it is (a pushed route, as the root stack shows it).
struct PageFixture
{
    ScreenFixture screen;
    std::shared_ptr<AppRouter> router;
    std::shared_ptr<std::optional<QVariant>> pushed;
    QQuickItem *page = nullptr;

    explicit PageFixture(bool embedded)
    {
        useTableOnlyRouter(screen.container);
        router = screen.container.read(appRouterProvider);
        screen.waitForStartup();
        pushed = started(router->push(QStringLiteral("/search")));
        page = screen.loadQml(kPage, {{QStringLiteral("embedded"), embedded}});
    }

    PageProbe *probe() const { return screen.find<PageProbe>(QStringLiteral("probe")); }
    int count(const char *name) const { return page->property(name).toInt(); }
    QQuickItem *back() const { return screen.find(QStringLiteral("pageBack")); }
    bool shows(const char *objectName) const
    {
        QQuickItem *item = screen.find(QString::fromLatin1(objectName));
        return item && item->isVisible();
    }
};

} // namespace

// The page frame every screen is built on: its top bar, routed or embedded in a pane of the
// desktop shell, the way back by mouse and keyboard, and the hooks it feeds its view model.
class TestAppPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qmlRegisterType<PageProbe>("tests", 1, 0, "PageProbe"); }
    void routedOrEmbedded_data();
    void routedOrEmbedded();
    void backByMouseAndKeyboard_data();
    void backByMouseAndKeyboard();
    void hooksRunOnceInOrder();
};

void TestAppPage::routedOrEmbedded_data()
{
    QTest::addColumn<bool>("embedded");
    QTest::newRow("routed") << false;
    QTest::newRow("embedded") << true;
}

void TestAppPage::routedOrEmbedded()
{
    QFETCH(bool, embedded);
    PageFixture f(embedded);
    QVERIFY(f.page);
    QVERIFY(f.shows("pageTitle") && f.shows("action") && f.shows("content"));
    QCOMPARE(f.screen.find(QStringLiteral("pageTitle"))->property("text").toString(), QStringLiteral("群聊设置"));
    // Routed, the title follows the back control; embedded there is none and it starts at the edge.
    QCOMPARE(f.shows("pageBack"), !embedded);
    QCOMPARE(f.screen.find(QStringLiteral("pageTitle"))->x(), embedded ? 16.0 : 56.0);
    // The content lies under the bar.
    QCOMPARE(f.screen.find(QStringLiteral("pageBody"))->y(), 56.0);
    f.screen.grab(embedded ? QStringLiteral("kit_app_page_embedded") : QStringLiteral("kit_app_page_routed"));
    // The back arrow takes the bar's colour unless the page gives its own.
    if (!embedded) {
        QCOMPARE(QQmlProperty::read(f.back(), QStringLiteral("icon.color")).value<QColor>(),
                 f.page->property("titleColor").value<QColor>());
        f.page->setProperty("backColor", QColor(0xFF6366F1u));
        QCOMPARE(QQmlProperty::read(f.back(), QStringLiteral("icon.color")).value<QColor>(), QColor(0xFF6366F1u));
    }

    // Closing pops the page's own route, or asks the shell to close the pane.
    const qsizetype depth = f.router->pages().size();
    f.probe()->close();
    f.screen.settle();
    QCOMPARE(f.count("closes"), embedded ? 1 : 0);
    QCOMPARE(f.router->pages().size(), embedded ? depth : depth - 1);
    QCOMPARE(f.pushed->has_value(), !embedded);
    // Once popped, it pops nothing more (the page below is not its route).
    f.probe()->close();
    QCOMPARE(f.router->pages().size(), embedded ? depth : depth - 1);
}

void TestAppPage::backByMouseAndKeyboard_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("mouse") << "mouse";
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("Alt+Left") << "Alt+Left";
    QTest::newRow("Tab, Space") << "Tab, Space";
}

void TestAppPage::backByMouseAndKeyboard()
{
    QFETCH(QString, way);
    PageFixture f(false);
    QVERIFY(f.page);
    const qsizetype depth = f.router->pages().size();
    f.page->forceActiveFocus();
    if (way == QLatin1String("mouse")) {
        QVERIFY(f.screen.click(QStringLiteral("pageBack")));
    } else if (way == QLatin1String("Esc")) {
        f.screen.key(Qt::Key_Escape);
    } else if (way == QLatin1String("Alt+Left")) {
        f.screen.key(Qt::Key_Left, Qt::AltModifier);
    } else {
        f.screen.key(Qt::Key_Tab);
        QVERIFY(f.back()->hasActiveFocus());
        QVERIFY(!f.back()->property("tip").toString().isEmpty()); // its tooltip and accessible name
        f.screen.key(Qt::Key_Space);
    }
    f.screen.settle();
    QCOMPARE(f.count("backs"), 1);
    QCOMPARE(f.router->pages().size(), depth - 1);
    QVERIFY(f.pushed->has_value());

    // Embedded, the keys go nowhere.
    PageFixture pane(true);
    pane.page->forceActiveFocus();
    pane.screen.key(Qt::Key_Escape);
    pane.screen.key(Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(pane.count("backs"), 0);
    QCOMPARE(pane.count("closes"), 0);
}

void TestAppPage::hooksRunOnceInOrder()
{
    PageFixture f(false);
    QVERIFY(f.page);
    // The view model attached with its inputs set, then heard the page's hooks once each.
    QTRY_COMPARE(f.probe()->heard, (QStringList{"attach", "inputs", "frame", "activated"}));
    QCOMPARE(f.count("frames"), 1);
    QCOMPARE(f.count("activations"), 1);
    // Later frames change nothing.
    f.page->setProperty("title", QStringLiteral("另一个标题"));
    f.screen.grab(QStringLiteral("kit_app_page_retitled"));
    f.screen.settle();
    QCOMPARE(f.count("frames"), 1);
    QCOMPARE(f.probe()->heard.size(), 4);
    // Covered and shown again (a page above it came and went): activated once more.
    f.page->setVisible(false);
    f.screen.settle();
    f.page->setVisible(true);
    f.screen.settle();
    QCOMPARE(f.probe()->heard, (QStringList{"attach", "inputs", "frame", "activated", "activated"}));
    QCOMPARE(f.count("activations"), 2);
    QCOMPARE(f.count("frames"), 1);
}

QTEST_MAIN(TestAppPage)
#include "tst_app_page.moc"
