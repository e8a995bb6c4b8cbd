#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include "bootstrap/root_view.h"
#include "core/router/app_locations.h"
#include "core/router/app_router.h"
#include "core/theme/theme_mode_notifier.h"
#include "core/theme/theme_provider.h"
#include "core/ui/motion.h"
#include "lanmere_test_paths.h"
#include "support/heap_text.h"
#include "support/screen_fixture.h"
#include "support/table_only_router.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// The root view over a router that follows only the route table, so any page can be shown.
struct RootFixture
{
    ScreenFixture screen;
    std::shared_ptr<AppRouter> router;

    RootFixture()
    {
        useTableOnlyRouter(screen.container, QStringLiteral("me"));
        router = screen.container.read(appRouterProvider);
    }

    int depth() const { return screen.find(QStringLiteral("rootStack"))->property("depth").toInt(); }
    QQuickItem *top() const
    {
        return qvariant_cast<QQuickItem *>(screen.find(QStringLiteral("rootStack"))->property("currentItem"));
    }
    // A text item of the page on top of the stack.
    QString topText(const char *objectName) const
    {
        const QList<QQuickItem *> found = top()->findChildren<QQuickItem *>(QString::fromLatin1(objectName));
        return found.isEmpty() ? QString() : found.constFirst()->property("text").toString();
    }
    // Clicks an item of the page on top (pages below hold items of the same name).
    bool clickOnTop(const char *objectName)
    {
        QQuickItem *item = top()->findChild<QQuickItem *>(QString::fromLatin1(objectName));
        if (!item || !item->isVisible())
            return false;
        QTest::mouseClick(&screen.window(), Qt::LeftButton, Qt::NoModifier,
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        screen.settle();
        return true;
    }
    void grabBoth(const QString &name)
    {
        screen.grab(name + QStringLiteral("_light"));
        const auto mode = screen.container.read(themeModeProvider);
        mode->setThemeMode(ThemeMode::dark);
        screen.grab(name + QStringLiteral("_dark"));
        mode->setThemeMode(ThemeMode::light);
    }
};

} // namespace

class TestRootStackView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startsOnTheSplashAndGoesToTheSignInPage();
    void followsPushesPopsAndReplacements();
    void unknownLocationShowsTheErrorPage();
    void everyBuiltPageLoadsFromItsFile();
    void thePageCompiledAheadIsTheFirstShown();
    void engineWithoutContainerShowsNothingAndSaysWhy();
    void pagesMoveByTheirKindAndComeToRest_data();
    void pagesMoveByTheirKindAndComeToRest();
    void aChangeDuringAMotionFirstEndsIt();
};

void TestRootStackView::startsOnTheSplashAndGoesToTheSignInPage()
{
    ScreenFixture screen; // the real router over a session with nothing remembered
    QVERIFY(screen.load(QStringLiteral("TovikIMApp")));
    const auto router = screen.container.read(appRouterProvider);
    QQuickItem *stack = screen.find(QStringLiteral("rootStack"));
    QVERIFY(stack);
    QTRY_COMPARE(router->location(), QStringLiteral("/login"));
    screen.settle();
    QCOMPARE(stack->property("depth").toInt(), 1);
    auto *top = qvariant_cast<QQuickItem *>(stack->property("currentItem"));
    QVERIFY(top->findChild<QObject *>(QStringLiteral("loginViewModel")));
    screen.grab(QStringLiteral("root_login"));
}

void TestRootStackView::followsPushesPopsAndReplacements()
{
    RootFixture f;
    QVERIFY(f.screen.load(QStringLiteral("TovikIMApp")));
    QCOMPARE(f.depth(), 1);
    // The splash has sent the signed-out session on to the sign-in page.
    QTRY_VERIFY(f.top()->findChild<QObject *>(QStringLiteral("loginViewModel")));

    f.router->go(QStringLiteral("/wallet/set-password?update=true"));
    f.screen.settle();
    QCOMPARE(f.depth(), 2);
    QCOMPARE(f.topText("placeholderName"), QStringLiteral("SetPayPasswordPage"));

    const QString id = heapText("../../user/1?x=<b>bold</b>");
    auto result = started(f.router->push(AppLocations::userProfile(id, heapText("名字 & more"))));
    f.screen.settle();
    QCOMPARE(f.depth(), 3);
    QCOMPARE(f.topText("placeholderName"), QStringLiteral("UserProfilePage"));
    f.grabBoth(QStringLiteral("placeholder_with_inputs"));

    // The placeholder's way back pops with no result.
    QVERIFY(f.clickOnTop("placeholderBack"));
    QVERIFY(result->has_value());
    QVERIFY(!(*result)->isValid());
    QCOMPARE(f.depth(), 2);
    QCOMPARE(f.topText("placeholderName"), QStringLiteral("SetPayPasswordPage"));

    // A page outside the table, then a "go" that replaces everything.
    auto outside = started(f.router->pushPage(heapText("MemberListPage"), {}));
    f.screen.settle();
    QCOMPARE(f.depth(), 3);
    f.router->go(QStringLiteral("/contacts"));
    f.screen.settle();
    QVERIFY(outside->has_value());
    QCOMPARE(f.depth(), 1);
    // The home shell.
    QVERIFY(f.top()->findChild<QQuickItem *>(QStringLiteral("navRail")));
    // Moving inside the shell keeps its page.
    QQuickItem *shell = f.top();
    f.router->go(QStringLiteral("/settings/profile"));
    f.screen.settle();
    QCOMPARE(f.top(), shell);
}

void TestRootStackView::unknownLocationShowsTheErrorPage()
{
    RootFixture f;
    QVERIFY(f.screen.load(QStringLiteral("TovikIMApp")));
    f.router->go(heapText("/nowhere/<i>x</i>?q=1"));
    f.screen.settle();
    QCOMPARE(f.depth(), 1);
    QCOMPARE(f.topText("errorMessage"), QStringLiteral("页面不存在: /nowhere/<i>x</i>?q=1"));
    f.grabBoth(QStringLiteral("error_page"));
}

void TestRootStackView::everyBuiltPageLoadsFromItsFile()
{
    // Pages are named by file, so a mistyped path or a renamed page would only fail when
    // that page is first shown.
    RootFixture f;
    QVERIFY(f.screen.load(QStringLiteral("TovikIMApp")));
    const QVariantMap pages = f.screen.find(QStringLiteral("rootStack"))->property("builtPages").toMap();
    QVERIFY(pages.contains(QStringLiteral("SplashPage")));
    QVariantMap files = pages;
    files.insert(QStringLiteral("PlaceholderPage"), f.screen.find(QStringLiteral("rootStack"))->property("placeholderPage"));
    for (auto page = files.cbegin(); page != files.cend(); ++page) {
        const QUrl url(page.value().toString());
        QCOMPARE(url.fileName(), page.key() + QStringLiteral(".qml"));
        QQmlComponent component(&f.screen.engine, url);
        QVERIFY2(component.isReady(), qPrintable(page.key() + QStringLiteral(": ") + component.errorString()));
    }
}

void TestRootStackView::thePageCompiledAheadIsTheFirstShown()
{
    // Start-up compiles the first page beside the root view; another page there would only
    // cost time.
    RootFixture f;
    QCOMPARE(f.router->pages().size(), 1);
    QCOMPARE(f.router->pages().constFirst().route.page, QStringLiteral("SplashPage"));
    QVERIFY(f.screen.load(QStringLiteral("RootStackView")));
    const QVariantMap pages = f.screen.page()->property("builtPages").toMap();
    QCOMPARE(QUrl(pages.value(QStringLiteral("SplashPage")).toString()), RootView::kFirstPageFile);
}

void TestRootStackView::engineWithoutContainerShowsNothingAndSaysWhy()
{
    QQmlEngine engine; // paired with no container
    engine.addImportPath(QStringLiteral(LANMERE_DATA_DIR));
    QTest::ignoreMessage(QtWarningMsg, "Router: this engine has no provider container attached; nothing to show");
    QQmlComponent component(&engine);
    component.setData("import app\nRootStackView {}\n", QUrl::fromLocalFile(QStringLiteral(LANMERE_DATA_DIR "/bare.qml")));
    std::unique_ptr<QObject> stack(component.create());
    QVERIFY2(stack, qPrintable(component.errorString()));
    QCOMPARE(stack->property("depth").toInt(), 0);
}

namespace {

bool atRest(const QQuickItem *item)
{
    return item->x() == 0 && item->y() == 0 && item->opacity() == 1;
}

// The root stack alone, with motion on, over the placeholder of a nested location (two pages,
// only the top one made).
struct MovingStack : RootFixture
{
    QQuickItem *stack = nullptr;

    bool load()
    {
        Motion::setEnabled(screen.engine, true);
        if (!screen.load(QStringLiteral("RootStackView")))
            return false;
        stack = screen.page();
        router->go(QStringLiteral("/wallet/set-password"));
        screen.settle();
        // The first page replaced, and gone once it has moved out.
        return QTest::qWaitFor([this] { return stack->childItems().size() == 1; });
    }
    QList<QQuickItem *> visiblePages() const
    {
        QList<QQuickItem *> shown;
        for (QQuickItem *page : stack->childItems()) {
            if (page->isVisible())
                shown.append(page);
        }
        return shown;
    }
};

} // namespace

void TestRootStackView::pagesMoveByTheirKindAndComeToRest_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("moves");
    QTest::newRow("side slide") << int(PageKind::IOSPage) << true;
    QTest::newRow("modal rise") << int(PageKind::IOSModalPage) << true;
    QTest::newRow("fade") << int(PageKind::FadeTransition) << true;
    QTest::newRow("call") << int(PageKind::CallTransition) << true;
    QTest::newRow("at once") << int(PageKind::NoTransition) << false;
}

void TestRootStackView::pagesMoveByTheirKindAndComeToRest()
{
    QFETCH(int, kind);
    QFETCH(bool, moves);
    MovingStack f;
    QVERIFY(f.load());
    QPointer<QQuickItem> base = f.top();

    auto pushed = started(f.router->pushPage(heapText("MemberListPage"), {}, PageKind(kind)));
    QPointer<QQuickItem> top = f.top();
    QVERIFY(top && top != base);
    QCOMPARE(f.depth(), 3);
    // The page on top holds the stack's focus, as a page's own focused field expects.
    QVERIFY(top->hasFocus() && !base->hasFocus());
    // On its way in, the covered page still in view; then the covered page leaves the scene.
    QCOMPARE(!atRest(top), moves);
    QCOMPARE(base->isVisible(), moves);
    QTRY_VERIFY(!base->isVisible());
    QVERIFY(atRest(top));
    QCOMPARE(f.visiblePages(), QList<QQuickItem *>{top});

    f.router->pop();
    QCOMPARE(f.depth(), 2);
    QCOMPARE(f.top(), base.data());
    QVERIFY(base->isVisible());
    QVERIFY(base->hasFocus());
    // The page going back stays until it has moved out, then goes for good.
    QCOMPARE(top->isVisible(), moves);
    QTRY_VERIFY(top.isNull());
    QVERIFY(atRest(base));
    QCOMPARE(f.stack->childItems(), QList<QQuickItem *>{base});
    QVERIFY(pushed->has_value());
}

void TestRootStackView::aChangeDuringAMotionFirstEndsIt()
{
    MovingStack f;
    QVERIFY(f.load());
    QPointer<QQuickItem> base = f.top();
    auto first = started(f.router->pushPage(heapText("MemberListPage"), {}));
    QPointer<QQuickItem> firstPage = f.top();
    QVERIFY(!atRest(firstPage));

    // A second page while the first still slides in: the first is brought to rest and covered.
    auto second = started(f.router->pushPage(heapText("UserProfilePage"), {}, PageKind::FadeTransition));
    QCOMPARE(f.depth(), 4);
    QVERIFY(atRest(firstPage));
    QVERIFY(!base->isVisible());
    QTRY_COMPARE(f.visiblePages(), QList<QQuickItem *>{f.top()});

    // Back to the base at once while the fade-out still runs: nothing is left behind.
    f.router->pop();
    QPointer<QQuickItem> leaving = firstPage;
    f.router->go(QStringLiteral("/wallet/set-password"));
    QTRY_COMPARE(f.stack->childItems().size(), 1);
    QCOMPARE(f.depth(), 2);
    QVERIFY(leaving.isNull());
    QVERIFY(atRest(f.top()));
    QCOMPARE(f.visiblePages(), QList<QQuickItem *>{f.top()});
}

QTEST_MAIN(TestRootStackView)
#include "tst_root_stack_view.moc"
