/*
 * Checks the full screen avatar viewer, which opens as a see-through page over another page and
 * closes on a click or Esc. ViewerStack pushes the viewer through the router and hands back an
 * optional that fills in when the route is closed, so the tests can compare the page stack with
 * the opener's result. Geometry is read in window coordinates, and the opening motion is stepped
 * by setting the page's progress by hand. One test loads the viewer without a stack to look at
 * keyboard focus alone.
 */
#include <QtTest>

#include "core/router/app_router.h"
#include "shared/widgets/avatar_full_screen.h"
#include "support/heap_text.h"
#include "support/see_through_stack.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// The root stack over a page of the table, ready to open the viewer over it.
struct ViewerStack : SeeThroughStack
{
    // Opens the viewer for a fixed user id and lets the screen settle, so the new page is on top
    // when this returns. The returned optional stays empty while the viewer is open.
    std::shared_ptr<std::optional<QVariant>> open(const char *name, const char *avatar, QRectF origin)
    {
        auto closed = started(openAvatarFullScreen(*router, heapText(name), heapText(avatar), heapText("u-7"), origin));
        screen.settle();
        return closed;
    }
    // Searches below the top page, so the viewer must be the topmost page when this is called.
    QQuickItem *avatar() const { return top()->findChild<QQuickItem *>(QStringLiteral("viewerAvatar")); }
    QRectF avatarRect() const
    {
        // Maps the avatar's corner to the window and takes the side from its size property, giving
        // a square that can be compared with the opener's rectangle.
        QQuickItem *shown = avatar();
        const double size = shown->property("size").toDouble();
        return QRectF(shown->mapToScene(QPointF(0, 0)), QSizeF(size, size));
    }
};

} // namespace

class TestAvatarFullScreen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensSeeThroughWithTheAvatarCentred_data();
    void opensSeeThroughWithTheAvatarCentred();
    void aClickAnywhereOrEscCloses_data();
    void aClickAnywhereOrEscCloses();
    void growsFromWhereTheAvatarWas();
    void holdsNothingUnnamedForTheKeyboard();
};

void TestAvatarFullScreen::opensSeeThroughWithTheAvatarCentred_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("avatar");
    QTest::newRow("letter") << "张伟" << "";
    QTest::newRow("empty name") << "" << "";
    QTest::newRow("long name") << "Bartholomew Alexander Fitzgerald-Montgomery the Third" << "";
}

void TestAvatarFullScreen::opensSeeThroughWithTheAvatarCentred()
{
    QFETCH(QString, name);
    QFETCH(QString, avatar);
    ViewerStack s;
    QVERIFY(s.load());
    // The temporary UTF-8 arrays live until the end of this statement, which is long enough for
    // open() to read the pointers.
    auto closed = s.open(name.toUtf8().constData(), avatar.toUtf8().constData(), QRectF(20, 30, 64, 64));
    const PageEntry &entry = s.router->pages().constLast();
    QCOMPARE(entry.route.page, QStringLiteral("AvatarFullScreen"));
    QCOMPARE(entry.route.kind, PageKind::SeeThroughFade);
    QCOMPARE(entry.route.seeThrough.dim, 0.87);
    QCOMPARE(entry.route.inputs.value(QStringLiteral("userId")).toString(), QStringLiteral("u-7"));
    // Motion is off in tests: the avatar is at its end, 280 px in the middle of the window.
    QCOMPARE(s.avatarRect(), QRectF(260, 160, 280, 280));
    QCOMPARE(s.avatar()->property("name").toString(), name);
    // Opening alone must not end the opener's request.
    QVERIFY(!closed->has_value());
    if (name == u"张伟")
        s.screen.grabBothThemes(QStringLiteral("avatar_full_screen"));
}

void TestAvatarFullScreen::aClickAnywhereOrEscCloses_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("on the avatar") << "avatar";
    QTest::newRow("in a corner") << "corner";
    QTest::newRow("right button") << "right";
    QTest::newRow("Esc") << "escape";
}

void TestAvatarFullScreen::aClickAnywhereOrEscCloses()
{
    QFETCH(QString, how);
    ViewerStack s;
    QVERIFY(s.load());
    auto closed = s.open("张伟", "", QRectF(20, 30, 64, 64));
    // The page below and the viewer.
    QCOMPARE(s.router->pages().size(), 2);
    // The corner and right button rows click the same point, well away from the avatar, and differ
    // only in the button.
    if (how == u"escape")
        s.screen.key(Qt::Key_Escape);
    else if (how == u"avatar")
        QTest::mouseClick(&s.screen.window(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    else
        QTest::mouseClick(&s.screen.window(), how == u"right" ? Qt::RightButton : Qt::LeftButton, Qt::NoModifier,
                          QPoint(790, 590));
    s.screen.settle();
    // Closing has to show on both sides: the opener gets its result, and just the viewer leaves
    // the stack.
    QVERIFY(closed->has_value());
    QCOMPARE(s.router->pages().size(), 1);
    QCOMPARE(s.router->location(), QStringLiteral("/membership"));
}

void TestAvatarFullScreen::growsFromWhereTheAvatarWas()
{
    ViewerStack s;
    QVERIFY(s.load());
    auto closed = s.open("张伟", "", QRectF(20, 30, 64, 64));
    // Its path runs from the opener's rectangle to the centre: half way it lies between.
    QQuickItem *page = s.top();
    // Motion is off, so the start and the middle of the path are reached by setting progress
    // directly.
    page->setProperty("progress", 0.0);
    QCOMPARE(s.avatarRect(), QRectF(20, 30, 64, 64));
    page->setProperty("progress", 0.5);
    // Each value is the mean of both ends: x (20 + 260) / 2 = 140, y (30 + 160) / 2 = 95, side (64
    // + 280) / 2 = 172.
    QCOMPARE(s.avatarRect(), QRectF(140, 95, 172, 172));
    // Without a rectangle it grows in place from the centre.
    s.router->pop();
    s.screen.settle();
    auto again = s.open("张伟", "", QRectF());
    s.top()->setProperty("progress", 0.0);
    // The starting point is the centre of the final square, 260 + 140 and 160 + 140, with no size
    // yet.
    QCOMPARE(s.avatarRect(), QRectF(400, 300, 0, 0));
}

void TestAvatarFullScreen::holdsNothingUnnamedForTheKeyboard()
{
    // Alone, without the pages of the stack around it: Tab keeps the focus on it, so Esc still
    // closes it.
    ScreenFixture screen(QSize(800, 600));
    QQuickItem *viewer = screen.load(QStringLiteral("Lanmere.Kit"), QStringLiteral("AvatarFullScreen"),
                                     {{QStringLiteral("name"), heapText("张伟")},
                                      {QStringLiteral("avatar"), QString()},
                                      {QStringLiteral("userId"), heapText("u-7")},
                                      {QStringLiteral("origin"), QRectF()}});
    QVERIFY(viewer);
    screen.settle();
    // The viewer takes the focus by itself on loading; Esc depends on that.
    QVERIFY(viewer->hasActiveFocus());
    QVERIFY2(screen.unnamedFocusables().isEmpty(), qPrintable(screen.unnamedFocusables().join(u',')));
    // The viewer is the single stop in the tab order, so there is nothing else for the focus to
    // move to.
    QCOMPARE(screen.tabOrder(viewer), QStringList{"avatarViewer"});
    QVERIFY(viewer->hasActiveFocus());
}

QTEST_MAIN(TestAvatarFullScreen)
#include "tst_avatar_full_screen.moc"
