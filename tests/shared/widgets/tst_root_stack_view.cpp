#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include "core/router/app_locations.h"
#include "core/router/app_router.h"
#include "core/theme/theme_mode_notifier.h"
#include "core/theme/theme_provider.h"
#include "support/screen_fixture.h"
#include "support/table_only_router.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

QString heapText(const char *text)
{
    return QString::fromUtf8(QByteArray(text));
}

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
    void engineWithoutContainerShowsNothingAndSaysWhy();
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

QTEST_MAIN(TestRootStackView)
#include "tst_root_stack_view.moc"
