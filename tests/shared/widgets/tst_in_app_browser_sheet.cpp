/*
 * Checks how links become browser sheets on the router: which address is opened, what lies
 * beneath, and how the sheet closes. BrowserStack loads the root stack and remembers the page
 * links are opened from; openLink() then starts the call and hands back a result that stays empty
 * until that sheet has closed. The tests follow this result together with the router's page count,
 * since closing has to change both. load() must have succeeded before a link is opened.
 */
#include <QtTest>

#include "core/router/app_router.h"
#include "core/utils/link_utils.h"
#include "shared/widgets/in_app_browser/in_app_browser.h"
#include "shared/widgets/in_app_browser/in_app_browser_sheet.h"
#include "shared/widgets/in_app_browser/in_app_browser_view_model.h"
#include "support/heap_text.h"
#include "support/see_through_stack.h"
#include "support/web_test_main.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// The root stack over a page of the table; message links open over that page.
struct BrowserStack : SeeThroughStack
{
    // The page that was on top before any sheet; links are opened from it, and it has to be back
    // on top after closing.
    QQuickItem *covered = nullptr;

    // Hides the base load() to pick up the top page while no sheet covers it. Calling the base
    // version instead would leave `covered` null.
    bool load()
    {
        if (!SeeThroughStack::load())
            return false;
        covered = top();
        return covered != nullptr;
    }

    std::shared_ptr<std::optional<bool>> openLink(const char *link)
    {
        auto closed = started(LinkUtils::openLink(covered, heapText(link)));
        screen.settle();
        return closed;
    }

    // Takes window coordinates, so what is hit depends on the sheet's place in the window and not
    // on an item's name.
    void clickAt(QPoint at)
    {
        QTest::mouseClick(&screen.window(), Qt::LeftButton, Qt::NoModifier, at);
        screen.settle();
    }
};

} // namespace

class TestInAppBrowserSheet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void linkOpensTheSheetOverThePage_data();
    void linkOpensTheSheetOverThePage();
    void escAndTheCloseArrowClose_data();
    void escAndTheCloseArrowClose();
    void eachCallPushesItsOwnPage();
    void completesAtOnceWithNothingToShowIn_data();
    void completesAtOnceWithNothingToShowIn();
};

// A missing scheme becomes https, a scheme in capitals is lowered, and an address that is already
// complete stays as it is, Chinese characters included.
void TestInAppBrowserSheet::linkOpensTheSheetOverThePage_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("url");
    // Loopback addresses where nothing listens: the page's web view loads them for real.
    QTest::newRow("no scheme") << "127.0.0.1:1/p" << "https://127.0.0.1:1/p";
    QTest::newRow("scheme in capitals") << "HTTP://127.0.0.1:1/p" << "http://127.0.0.1:1/p";
    QTest::newRow("https with a query") << "https://127.0.0.1:1/p?q=1&r=中文" << "https://127.0.0.1:1/p?q=1&r=中文";
}

void TestInAppBrowserSheet::linkOpensTheSheetOverThePage()
{
    QFETCH(QString, link);
    QFETCH(QString, url);
    BrowserStack s;
    QVERIFY(s.load());
    // The bytes behind constData() last only until the end of this statement, while the call it
    // starts is still pending afterwards.
    auto closed = s.openLink(link.toUtf8().constData());
    QCOMPARE(s.router->pages().size(), 2);
    const RoutePage &route = s.router->pages().constLast().route;
    QCOMPARE(route.page, QStringLiteral("InAppBrowserPage"));
    QCOMPARE(route.kind, PageKind::SeeThroughSlide);
    QCOMPARE(route.seeThrough, (SeeThrough{0.54, true, Qt::BottomEdge}));
    QCOMPARE(route.inputs.value(QStringLiteral("url")).toString(), url);
    // Checked on the page as well as in the route, so the address is known to have arrived in the
    // page itself.
    QCOMPARE(s.top()->property("url").toString(), url);
    QVERIFY(s.screen.findText(InAppBrowserViewModel::domainOf(url)));
    // The page beneath stays drawn, under the barrier.
    QVERIFY(s.covered->isVisible());
    // The barrier's 0.54 as an alpha byte: 0.54 × 255 = 137.7, rounded to 138.
    QCOMPARE(s.screen.find(QStringLiteral("pageScrim"))->property("color").value<QColor>().rgba(), qRgba(0, 0, 0, 138));
    QVERIFY(!closed->has_value());
    // One row is enough for the naming check and the pictures; each further row would grab under
    // the same picture name.
    if (link == u"127.0.0.1:1/p") {
        QVERIFY2(unnamedOutsideTheWebContent(s.screen).isEmpty(), qPrintable(unnamedOutsideTheWebContent(s.screen).join(u',')));
        s.screen.grabBothThemes(QStringLiteral("in_app_browser_sheet"));
    }

    // A click on the sheet keeps it; one on the barrier above it closes it.
    s.clickAt(QPoint(400, 300));
    QCOMPARE(s.router->pages().size(), 2);
    QVERIFY(!closed->has_value());
    // y = 20 lies above the sheet's upper edge, y = 300 within it.
    s.clickAt(QPoint(400, 20));
    QVERIFY(closed->has_value());
    QCOMPARE(s.router->pages().size(), 1);
    // The very same item as before, not a page built anew.
    QCOMPARE(s.top(), s.covered);
}

void TestInAppBrowserSheet::escAndTheCloseArrowClose_data()
{
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("Esc") << true;
    QTest::newRow("close arrow") << false;
}

// Both ways have to do the whole job: complete the pending call and take the page off the router.
void TestInAppBrowserSheet::escAndTheCloseArrowClose()
{
    QFETCH(bool, byEsc);
    BrowserStack s;
    QVERIFY(s.load());
    auto closed = s.openLink("https://127.0.0.1:1/a");
    QVERIFY(!closed->has_value());
    if (byEsc)
        s.screen.key(Qt::Key_Escape);
    else
        QVERIFY(s.screen.click(QStringLiteral("inAppBrowserClose")));
    s.screen.settle();
    QVERIFY(closed->has_value());
    QCOMPARE(s.router->pages().size(), 1);
}

void TestInAppBrowserSheet::eachCallPushesItsOwnPage()
{
    BrowserStack s;
    QVERIFY(s.load());
    // Both links are opened from the covered page, yet the second sheet goes on top of the first
    // instead of replacing it: root plus two makes three pages.
    auto first = s.openLink("https://127.0.0.1:1/a");
    auto second = s.openLink("https://127.0.0.1:1/b");
    QCOMPARE(s.router->pages().size(), 3);
    QCOMPARE(s.top()->property("url").toString(), QStringLiteral("https://127.0.0.1:1/b"));

    s.clickAt(QPoint(400, 20));
    QVERIFY(second->has_value());
    // Each call completes with its own sheet. Closing the upper one leaves the first call pending
    // until its sheet is closed too.
    QVERIFY(!first->has_value());
    QCOMPARE(s.top()->property("url").toString(), QStringLiteral("https://127.0.0.1:1/a"));
    s.clickAt(QPoint(400, 20));
    QVERIFY(first->has_value());
    QCOMPARE(s.router->pages().size(), 1);
}

// The first row has a good link, so only the missing engine can stop it; the others have an engine
// and a link that can't be opened: a script, an address without host, a port that is no number.
void TestInAppBrowserSheet::completesAtOnceWithNothingToShowIn_data()
{
    QTest::addColumn<bool>("withEngine");
    QTest::addColumn<QString>("link");
    QTest::newRow("no engine") << false << "https://a.cn";
    QTest::newRow("script") << true << "javascript:alert(1)";
    QTest::newRow("no host") << true << "https://";
    QTest::newRow("bad port") << true << "a.cn:port";
}

void TestInAppBrowserSheet::completesAtOnceWithNothingToShowIn()
{
    QFETCH(bool, withEngine);
    QFETCH(QString, link);
    BrowserStack s;
    QVERIFY(s.load());
    // A plain QObject that belongs to no QML engine, so there is no stack to be found from it.
    QObject detached;
    auto closed = started(InAppBrowser::open(withEngine ? s.covered : &detached, link));
    // Checked before settle(): the call has to be complete when it returns, without a turn of the
    // event loop.
    QVERIFY(closed->has_value());
    s.screen.settle();
    QCOMPARE(s.router->pages().size(), 1);
}

LANMERE_WEB_TEST_MAIN(TestInAppBrowserSheet)
#include "tst_in_app_browser_sheet.moc"
