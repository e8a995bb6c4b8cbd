#include <QQmlAbstractUrlInterceptor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtTest>

#include "bootstrap/root_view.h"
#include "core/router/app_router.h"
#include "core/router/page_registry.h"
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
    QQuickItem *stack = nullptr; // when loaded alone

    RootFixture()
    {
        useTableOnlyRouter(screen.container, QStringLiteral("me"));
        router = screen.container.read(appRouterProvider);
    }

    // The root stack alone, over the pages of `location`.
    bool loadStack(bool motion, const QString &location)
    {
        Motion::setEnabled(screen.engine, motion);
        if (!screen.load(QStringLiteral("Lanmere.Kit"), QStringLiteral("RootStackView")))
            return false;
        stack = screen.page();
        router->go(location);
        screen.settle();
        // The first page replaced, and gone once it has moved out.
        return QTest::qWaitFor([this] { return stack->childItems().size() == 1; });
    }

    int depth() const { return screen.find(QStringLiteral("rootStack"))->property("depth").toInt(); }
    QQuickItem *top() const
    {
        return qvariant_cast<QQuickItem *>(screen.find(QStringLiteral("rootStack"))->property("currentItem"));
    }
    // The registered name of the page on top of the stack (its QML type's name).
    QString topPage() const
    {
        const QString type = QString::fromLatin1(top()->metaObject()->className());
        return type.left(type.indexOf(QLatin1String("_QML")));
    }
    // A text item of the page on top of the stack.
    QString topText(const char *objectName) const
    {
        const QList<QQuickItem *> found = top()->findChildren<QQuickItem *>(QString::fromLatin1(objectName));
        return found.isEmpty() ? QString() : found.constFirst()->property("text").toString();
    }
    // Clicks an item of the page on top (pages below hold items of the same name).
};

} // namespace

class TestRootStackView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startsOnTheSplashAndGoesToTheSignInPage();
    void followsPushesPopsAndReplacements();
    void unknownLocationShowsTheErrorPage();
    void thePageCompiledAheadIsTheFirstShown();
    void engineWithoutContainerShowsNothingAndSaysWhy();
    void pagesMoveByTheirKindAndComeToRest_data();
    void pagesMoveByTheirKindAndComeToRest();
    void aChangeDuringAMotionFirstEndsIt();
    void aSeeThroughPageKeepsThePageBelowDrawnUnderItsScrim();
    void aSlidingPageEntersFromItsEdge_data();
    void aSlidingPageEntersFromItsEdge();
    void aTapOnTheScrimClosesOnlyWhereTheRouteSaysSo_data();
    void aTapOnTheScrimClosesOnlyWhereTheRouteSaysSo();
    void replaceSwapsTheTopPageOverTheSamePagesBelow();
};

void TestRootStackView::startsOnTheSplashAndGoesToTheSignInPage()
{
    ScreenFixture screen; // the real router over a session with nothing remembered
    QVERIFY(screen.load(QStringLiteral("Lanmere.App"), QStringLiteral("TovikIMApp")));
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
    QVERIFY(f.screen.load(QStringLiteral("Lanmere.App"), QStringLiteral("TovikIMApp")));
    QCOMPARE(f.depth(), 1);
    // The splash has sent the signed-out session on to the sign-in page.
    QTRY_VERIFY(f.top()->findChild<QObject *>(QStringLiteral("loginViewModel")));

    auto below = started(f.router->pushPage(heapText("BlockedUsersPage"), {}));
    f.screen.settle();
    QCOMPARE(f.depth(), 2);
    QCOMPARE(f.topPage(), QStringLiteral("BlockedUsersPage"));

    auto result = started(f.router->pushPage(heapText("SettingsPage"), {{QStringLiteral("embedded"), false}}));
    f.screen.settle();
    QCOMPARE(f.depth(), 3);
    QCOMPARE(f.topPage(), QStringLiteral("SettingsPage"));

    // A page backed out of ends its push with no result.
    f.router->pop();
    f.screen.settle();
    QVERIFY(result->has_value());
    QVERIFY(!(*result)->isValid());
    QCOMPARE(f.depth(), 2);
    QCOMPARE(f.topPage(), QStringLiteral("BlockedUsersPage"));

    // A page outside the table, then a "go" that replaces everything.
    auto outside = started(f.router->pushPage(heapText("MembershipPage"), {}));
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
    QVERIFY(f.screen.load(QStringLiteral("Lanmere.App"), QStringLiteral("TovikIMApp")));
    f.router->go(heapText("/nowhere/<i>x</i>?q=1"));
    f.screen.settle();
    QCOMPARE(f.depth(), 1);
    QCOMPARE(f.topText("errorMessage"), QStringLiteral("页面不存在: /nowhere/<i>x</i>?q=1"));
    f.screen.grabBothThemes(QStringLiteral("error_page"));
}

void TestRootStackView::thePageCompiledAheadIsTheFirstShown()
{
    // Start-up compiles the first page beside the root view; another page there would only
    // cost time.
    RootFixture f;
    QCOMPARE(f.router->pages().size(), 1);
    QCOMPARE(page_registry::build(f.router->pages().constFirst().route.page, {}).file, RootView::firstPageFile());
    QCOMPARE(RootView::firstPageFile().fileName(), QStringLiteral("SplashPage.qml"));
}

void TestRootStackView::engineWithoutContainerShowsNothingAndSaysWhy()
{
    QQmlEngine engine; // paired with no container
    engine.addImportPath(QStringLiteral(LANMERE_DATA_DIR));
    QTest::ignoreMessage(QtWarningMsg, "Router: this engine has no provider container attached; nothing to show");
    QQmlComponent component(&engine);
    component.setData("import Lanmere.Core\nimport Lanmere.Kit\nRootStackView {}\n", QUrl::fromLocalFile(QStringLiteral(LANMERE_DATA_DIR "/bare.qml")));
    std::unique_ptr<QObject> stack(component.create());
    QVERIFY2(stack, qPrintable(component.errorString()));
    QCOMPARE(stack->property("depth").toInt(), 0);
}

namespace {

bool atRest(const QQuickItem *item)
{
    return item->x() == 0 && item->y() == 0 && item->opacity() == 1;
}

// The root stack alone, with motion on, over a nested location (two pages, only the top one
// made).
struct MovingStack : RootFixture
{
    bool load() { return loadStack(true, QStringLiteral("/wallet/withdraw")); }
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

    auto pushed = started(f.router->pushPage(heapText("MembershipPage"), {}, PageKind(kind)));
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
    auto first = started(f.router->pushPage(heapText("MembershipPage"), {}));
    QPointer<QQuickItem> firstPage = f.top();
    QVERIFY(!atRest(firstPage));

    // A second page while the first still slides in: the first is brought to rest and covered.
    auto second = started(f.router->pushPage(heapText("SettingsPage"), {{QStringLiteral("embedded"), false}},
                                             PageKind::FadeTransition));
    QCOMPARE(f.depth(), 4);
    QVERIFY(atRest(firstPage));
    QVERIFY(!base->isVisible());
    QTRY_COMPARE(f.visiblePages(), QList<QQuickItem *>{f.top()});

    // Back to the base at once while the fade-out still runs: nothing is left behind.
    f.router->pop();
    QPointer<QQuickItem> leaving = firstPage;
    f.router->go(QStringLiteral("/wallet/withdraw"));
    QTRY_COMPARE(f.stack->childItems().size(), 1);
    QCOMPARE(f.depth(), 2);
    QVERIFY(leaving.isNull());
    QVERIFY(atRest(f.top()));
    QCOMPARE(f.visiblePages(), QList<QQuickItem *>{f.top()});
}

namespace {

// The page pushed see-through in these tests.
const char *const kSeeThroughPage = "BlockedUsersPage";

// Shows a transparent page with a box in its top-left corner in place of one page, so what lies
// below a see-through page can be seen.
class PageSwap final : public QQmlAbstractUrlInterceptor
{
public:
    PageSwap(QUrl from, QUrl to) : m_from(std::move(from)), m_to(std::move(to)) {}
    QUrl intercept(const QUrl &url, DataType type) override { return type == QmlFile && url == m_from ? m_to : url; }

private:
    QUrl m_from;
    QUrl m_to;
};

constexpr int kBoxSize = 100;

// The root stack over the error page (opaque, with its text in the middle), with the page
// pushed over it shown as the transparent page.
struct SeeThroughStack : RootFixture
{
    QTemporaryDir dir;
    std::unique_ptr<PageSwap> swap;

    ~SeeThroughStack()
    {
        if (swap)
            screen.engine.removeUrlInterceptor(swap.get());
    }

    bool load(bool motion)
    {
        QFile page(dir.filePath(QStringLiteral("TransparentPage.qml")));
        if (!page.open(QIODevice::WriteOnly))
            return false;
        page.write("import QtQuick\n"
                   "Item {\n"
                   "    Rectangle { objectName: \"box\"; width: 100; height: 100; color: \"#00ff00\" }\n"
                   "}\n");
        page.close();
        swap = std::make_unique<PageSwap>(page_registry::build(QString::fromLatin1(kSeeThroughPage), {}).file,
                                          QUrl::fromLocalFile(page.fileName()));
        screen.engine.addUrlInterceptor(swap.get());
        return loadStack(motion, QStringLiteral("/nowhere"));
    }
    std::shared_ptr<std::optional<QVariant>> pushOver(PageKind kind, SeeThrough how)
    {
        return started(router->pushPage(heapText(kSeeThroughPage), {}, kind, heapText("/incoming-call"), how));
    }
    QQuickItem *scrim() const { return stack->findChild<QQuickItem *>(QStringLiteral("pageScrim")); }
};

// Whether `image` shows `below` under black at `dim`, outside the box (every 4th pixel).
QString dimmedOutsideTheBox(const QImage &image, const QImage &below, qreal dim)
{
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            if (x < kBoxSize && y < kBoxSize)
                continue;
            const QColor shown = image.pixelColor(x, y);
            const QColor under = below.pixelColor(x, y);
            for (const auto &[a, b] : {std::pair{shown.red(), under.red()}, {shown.green(), under.green()},
                                       {shown.blue(), under.blue()}}) {
                if (std::abs(a - b * (1 - dim)) > 3)
                    return QStringLiteral("at %1,%2: %3 over %4").arg(x).arg(y).arg(shown.name(), under.name());
            }
        }
    }
    return {};
}

using Move = std::pair<qreal, qreal>; // from, to

// The motion under way in `stack` that moves `property` of `item`, if any.
std::optional<Move> motionOf(QQuickItem *stack, QQuickItem *item, const QByteArray &property)
{
    const char *animator = property == "x" ? "QQuickXAnimator" : property == "y" ? "QQuickYAnimator" : "QQuickOpacityAnimator";
    for (QObject *child : stack->children()) {
        if (child->inherits(animator) && child->property("running").toBool()
            && child->property("target").value<QQuickItem *>() == item)
            return Move(child->property("from").toReal(), child->property("to").toReal());
    }
    return std::nullopt;
}

} // namespace

void TestRootStackView::aSeeThroughPageKeepsThePageBelowDrawnUnderItsScrim()
{
    SeeThroughStack f;
    QVERIFY(f.load(false));
    QPointer<QQuickItem> below = f.top();
    const QImage alone = f.screen.grab(QStringLiteral("root_see_through_below"));
    // The page below has something to see: its text in the middle of its background.
    const int middle = alone.height() / 2;
    QSet<QRgb> colours;
    for (int x = 0; x < alone.width(); ++x)
        colours.insert(alone.pixel(x, middle));
    QVERIFY(colours.size() > 2);

    auto shown = f.pushOver(PageKind::SeeThroughFade, {0.5, false, Qt::BottomEdge});
    f.screen.settle();
    QCOMPARE(f.depth(), 2);
    QVERIFY(f.top() != below);
    QVERIFY(below->isVisible());
    QVERIFY(f.top()->hasFocus() && !below->hasFocus());
    const QImage over = f.screen.grab(QStringLiteral("root_see_through"));
    QCOMPARE(over.pixelColor(kBoxSize / 2, kBoxSize / 2), QColor(0, 255, 0));
    const QString fault = dimmedOutsideTheBox(over, alone, 0.5);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    // An opaque page over it takes the pages below out of the scene.
    auto opaque = started(f.router->pushPage(heapText("SettingsPage"), {{QStringLiteral("embedded"), false}}, PageKind::IOSPage));
    f.screen.settle();
    QVERIFY(!below->isVisible());
    QVERIFY(!f.scrim()->isVisible());
    // Back to the see-through page: the page below is drawn again, dimmed as before.
    f.router->pop();
    f.screen.settle();
    QVERIFY(below->isVisible());
    QVERIFY2(dimmedOutsideTheBox(f.screen.grab(QStringLiteral("root_see_through_back")), alone, 0.5).isEmpty(),
             "dimmed again");

    // Leaving, it takes its scrim along.
    f.router->pop();
    f.screen.settle();
    QVERIFY(shown->has_value());
    QTRY_VERIFY(!f.scrim());
    QTRY_COMPARE(f.stack->childItems(), QList<QQuickItem *>{below});
}

void TestRootStackView::aSlidingPageEntersFromItsEdge_data()
{
    QTest::addColumn<int>("edge");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("sign"); // of where the page starts, in widths or heights of the stack
    QTest::newRow("bottom") << int(Qt::BottomEdge) << QByteArray("y") << 1;
    QTest::newRow("top") << int(Qt::TopEdge) << QByteArray("y") << -1;
    QTest::newRow("left") << int(Qt::LeftEdge) << QByteArray("x") << -1;
    QTest::newRow("right") << int(Qt::RightEdge) << QByteArray("x") << 1;
}

void TestRootStackView::aSlidingPageEntersFromItsEdge()
{
    QFETCH(int, edge);
    QFETCH(QByteArray, property);
    QFETCH(int, sign);
    SeeThroughStack f;
    QVERIFY(f.load(true));
    QPointer<QQuickItem> below = f.top();

    auto shown = f.pushOver(PageKind::SeeThroughSlide, {0.54, true, Qt::Edge(edge)});
    QPointer<QQuickItem> page = f.top();
    const qreal offset = sign * (property == "x" ? f.stack->width() : f.stack->height());
    const QByteArray across = property == "x" ? "y" : "x";
    // It starts just beyond that edge, square to it, and moves straight in, while its scrim
    // starts clear.
    QCOMPARE(page->property(property).toReal(), offset);
    QCOMPARE(page->property(across).toReal(), 0.0);
    QVERIFY(motionOf(f.stack, page, property) == Move(offset, 0.0));
    QVERIFY(!motionOf(f.stack, page, across));
    QCOMPARE(f.scrim()->opacity(), 0.0);
    // On its way and at rest, the page below stays drawn where it was.
    QVERIFY(below->isVisible());
    QVERIFY(!motionOf(f.stack, below, property));
    QTRY_VERIFY(atRest(page));
    QTRY_COMPARE(f.scrim()->opacity(), 1.0);
    QVERIFY(below->isVisible());
    QVERIFY(atRest(below));

    // It leaves the way it came.
    f.router->pop();
    QVERIFY(motionOf(f.stack, page, property) == Move(0.0, offset));
    QTRY_VERIFY(page.isNull());
    QVERIFY(shown->has_value());
    QVERIFY(below->isVisible());
}

void TestRootStackView::aTapOnTheScrimClosesOnlyWhereTheRouteSaysSo_data()
{
    QTest::addColumn<bool>("closes");
    QTest::newRow("in-app browser: a tap outside closes") << true;
    QTest::newRow("incoming call: stays") << false;
}

void TestRootStackView::aTapOnTheScrimClosesOnlyWhereTheRouteSaysSo()
{
    QFETCH(bool, closes);
    SeeThroughStack f;
    QVERIFY(f.load(false));
    auto shown = f.pushOver(PageKind::SeeThroughFade, {0, closes, Qt::BottomEdge});
    f.screen.settle();
    // Clear, yet the scrim is there: the page below takes no input while the page stands over it.
    QVERIFY(f.scrim()->isVisible());
    const QPoint outside(f.stack->width() / 2, f.stack->height() - 10);
    QTest::mousePress(&f.screen.window(), Qt::LeftButton, Qt::NoModifier, outside);
    QCOMPARE(f.screen.window().mouseGrabberItem() ? f.screen.window().mouseGrabberItem()->parentItem() : nullptr,
             f.scrim());
    QTest::mouseRelease(&f.screen.window(), Qt::LeftButton, Qt::NoModifier, outside);
    f.screen.settle();
    QCOMPARE(f.depth(), closes ? 1 : 2);
    QCOMPARE(shown->has_value(), closes);
}

void TestRootStackView::replaceSwapsTheTopPageOverTheSamePagesBelow()
{
    MovingStack f;
    QVERIFY(f.load());
    QPointer<QQuickItem> base = f.top();
    auto ringing = started(f.router->pushPage(heapText("BlockedUsersPage"), {}, PageKind::FadeTransition));
    f.screen.settle();
    QPointer<QQuickItem> replaced = f.top();
    QTRY_VERIFY(atRest(replaced));

    auto call = started(f.router->replacePage(heapText("SettingsPage"), {{QStringLiteral("embedded"), false}}));
    QCOMPARE(f.depth(), 3);
    QVERIFY(f.top() != replaced);
    QCOMPARE(f.topPage(), QStringLiteral("SettingsPage"));
    // The replaced page's push has ended with no result; it stays in view under the page that
    // comes in until that has arrived.
    QVERIFY(ringing->has_value());
    QVERIFY(!(*ringing)->isValid());
    QVERIFY(replaced && replaced->isVisible());
    QVERIFY(f.top()->z() > replaced->z());
    QTRY_VERIFY(replaced.isNull());
    QVERIFY(atRest(f.top()));
    QCOMPARE(f.visiblePages(), QList<QQuickItem *>{f.top()});

    // Back from the new page: the same page below as before.
    f.router->pop();
    QTRY_COMPARE(f.stack->childItems(), QList<QQuickItem *>{base});
    QCOMPARE(f.top(), base.data());
    QVERIFY(call->has_value());
}

QTEST_MAIN(TestRootStackView)
#include "tst_root_stack_view.moc"
