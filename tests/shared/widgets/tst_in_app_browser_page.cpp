/*
 * Drives the in-app browser end to end: a real web engine loads pages served by a fake backend,
 * while the checks read the view model and the items on screen. BrowserScreen does the shared
 * work: it registers the common pages, open() presents the sheet and finds the model, then
 * loaded() or titled() wait until the engine's results show in that model. open() has to succeed
 * before loaded(), titled() or drag() is called, since they use the model pointer unchecked. Test
 * pages report what their scripts got through document.title, which titled() watches. Two table
 * tests check the address rules alone, without a screen.
 */
#include <QtTest>

#include <QClipboard>
#include <QDirIterator>
#include <QStandardPaths>

#include "core/utils/link_utils.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/in_app_browser/in_app_browser_sheet.h"
#include "shared/widgets/in_app_browser/in_app_browser_view_model.h"
#include "shared/widgets/in_app_browser/web_content_policy.h"
#include "support/heap_text.h"
#include "support/see_through_stack.h"
#include "support/snack_bar_texts.h"
#include "support/task_result.h"
#include "support/web_test_main.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// The engine loads pages in real time, in processes of its own.
constexpr int kPageMs = 60'000;

// The charset in the content type makes the engine read the bytes as UTF-8, which the Chinese
// titles need. The body goes in as it is, so it may bring its own head element.
FakeReply html(const QByteArray &body)
{
    return FakeReply::raw("<!doctype html><html>" + body + "</html>", "text/html; charset=utf-8");
}

// The root stack over a page of the table, with pages of the fake backend to browse.
struct BrowserScreen : SeeThroughStack
{
    // Gets its value when the call that presented the sheet completes; while it is empty the
    // browser is still open. Tests use it to tell closing from snapping back.
    std::shared_ptr<std::optional<bool>> closed;
    // Looked up by open() and not owned here. Tests stop reading it once the sheet has closed.
    InAppBrowserViewModel *model = nullptr;

    BrowserScreen()
    {
        screen.backend.setRoute("GET", QStringLiteral("/page"), html("<head><title>第一页</title></head><body>hi</body>"));
        screen.backend.setRoute("GET", QStringLiteral("/untitled"), html("<body>no title</body>"));
    }
    // Closed at the end, so the call that opened it completes.
    ~BrowserScreen()
    {
        // The root page stays. A failed QVERIFY returns early with sheets still open, and this
        // loop clears them too; after a test that closed its sheet it does nothing.
        while (router->pages().size() > 1)
            router->pop();
        screen.settle();
    }

    QString url(const QString &path) const { return screen.backend.url(path).toString(); }

    // Returns once the sheet is up, without waiting for the network, so a caller can still check
    // the state before the page arrives. False when the root stack did not load or no model of
    // that name is on screen.
    bool open(const QString &address)
    {
        if (!load())
            return false;
        closed = started(InAppBrowserSheet::present(top(), address));
        screen.settle();
        model = screen.find<InAppBrowserViewModel>(QStringLiteral("inAppBrowserViewModel"));
        return model != nullptr;
    }

    // The page has loaded `path` from the fake backend (or, with an empty path, anything).
    bool loaded(const QString &path = {})
    {
        // qWaitFor keeps the event loop running between tries, so results from the engine's
        // processes can come in; a plain blocking wait would never see them.
        return QTest::qWaitFor(
            [&] {
                screen.settle();
                // Not loading could also be true of the page being left, so after a change of
                // address the caller passes the path it expects.
                return !model->isLoading() && (path.isEmpty() || model->currentUrl() == url(path));
            },
            kPageMs);
    }

    // The page's title became `title` (the test pages report through it).
    bool titled(const QString &title)
    {
        // Serves better than loaded() where a script or a second navigation is still to come: the
        // first page can finish loading well before the title that counts is set.
        const bool reached = QTest::qWaitFor(
            [&] {
                screen.settle();
                return model->pageTitle() == title;
            },
            kPageMs);
        // QVERIFY would print only that the call was false; the last title shows which answer the
        // page gave instead.
        if (!reached)
            qWarning() << "the title is" << model->pageTitle();
        return reached;
    }

    // Moves in steps of 10 px, the last one taking what is left: 151 px is fifteen steps of 10 and
    // one of 1, so the sum is exact at the closing threshold. A distance of 0 sends no move at
    // all, only the start and the end with its velocity.
    void drag(double distance, double velocity)
    {
        model->dragStarted();
        for (double moved = 0; moved < distance; moved += 10)
            model->dragMoved(std::min(10.0, distance - moved));
        model->dragEnded(velocity);
        screen.settle();
    }
};

// The files under `folder`, recursively.
QStringList filesUnder(const QString &folder)
{
    // A folder that does not exist gives an empty list, so callers need no check of their own.
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

} // namespace

// Each slot that needs a browser builds its own BrowserScreen, so routes, request counts and
// router pages start fresh for each test and for each row of a `_data` table.
class TestInAppBrowserPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theDomainDropsWwwAndFallsBackToTheAddress_data();
    void theDomainDropsWwwAndFallsBackToTheAddress();
    void onlyWebAddressesAreFollowed_data();
    void onlyWebAddressesAreFollowed();
    void thePageReachesTheHeader();
    void theDragClosesOrSnapsBack_data();
    void theDragClosesOrSnapsBack();
    void theDragHoldsAt400AndScalesAndBrightens();
    void aMouseDragOnTheHeaderMovesThePanel();
    void theMoreSheetCopiesAndReloads();
    void aPageWithoutTitleGivesTheTwoOptionsAndCancel();
    void pagesCannotReachOutsideTheView();
    void aNewWindowOpensInTheSameView();
    void permissionsAreRefusedAndDownloadsCancelled();
    void grabs();
};

void TestInAppBrowserPage::theDomainDropsWwwAndFallsBackToTheAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("domain");
    QTest::newRow("www") << "https://www.a.cn/x" << "a.cn";
    QTest::newRow("only the first www") << "https://www.www.a.cn" << "www.a.cn";
    QTest::newRow("www inside") << "http://a.www.cn/" << "a.www.cn";
    QTest::newRow("port and query") << "http://b.cn:8080/p?q=1" << "b.cn";
    QTest::newRow("no host") << "https://" << "https://";
    QTest::newRow("unparsable") << "http://a b.cn/%zz" << "http://a b.cn/%zz";
    QTest::newRow("empty") << "" << "";
}

void TestInAppBrowserPage::theDomainDropsWwwAndFallsBackToTheAddress()
{
    QFETCH(QString, address);
    QFETCH(QString, domain);
    QCOMPARE(InAppBrowserViewModel::domainOf(address), domain);
}

// The scheme decides: http passes as well as https, even for a bare loopback address with a port,
// while local files, app schemes, inline script or data and the engine's own pages are refused.
void TestInAppBrowserPage::onlyWebAddressesAreFollowed_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("followed");
    QTest::newRow("https") << "https://a.cn/x" << true;
    QTest::newRow("http") << "http://127.0.0.1:8/p" << true;
    QTest::newRow("a file") << "file:///etc/passwd" << false;
    QTest::newRow("a custom scheme") << "lanmere-test://open?x=1" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("data") << "data:text/html,<p>x</p>" << false;
    QTest::newRow("the engine's pages") << "chrome://settings" << false;
}

void TestInAppBrowserPage::onlyWebAddressesAreFollowed()
{
    QFETCH(QString, address);
    QFETCH(bool, followed);
    QCOMPARE(WebContentPolicy::allows(QUrl(address)), followed);
}

void TestInAppBrowserPage::thePageReachesTheHeader()
{
    BrowserScreen s;
    QVERIFY(s.open(s.url(QStringLiteral("/page"))));
    // Before the view reports anything: the address opened, without a lock over http.
    QCOMPARE(s.model->currentUrl(), s.url(QStringLiteral("/page")));
    QVERIFY(!s.model->isSecure());
    QVERIFY(!s.screen.find(QStringLiteral("inAppBrowserLock"))->isVisible());
    QVERIFY(s.loaded(QStringLiteral("/page")));
    // Awaited separately, as the engine may report the title apart from the end of loading.
    QVERIFY(s.titled(QStringLiteral("第一页")));
    // The domain carries no port, so this holds whichever port the backend listens on.
    QCOMPARE(s.model->domain(), QStringLiteral("127.0.0.1"));
    // Once loading is over the progress stands at its full value, and bar and spinner are hidden
    // while still present as items.
    QCOMPARE(s.model->progress(), 1.0);
    QVERIFY(!s.screen.find(QStringLiteral("inAppBrowserProgress"))->isVisible());
    QVERIFY(!s.screen.find(QStringLiteral("inAppBrowserSpinner"))->isVisible());
    QVERIFY(s.screen.findText(QStringLiteral("127.0.0.1")));
    QVERIFY2(unnamedOutsideTheWebContent(s.screen).isEmpty(), qPrintable(unnamedOutsideTheWebContent(s.screen).join(u',')));
    // Tabbing on from the close button has to reach the more button, or the options could not be
    // opened by keyboard.
    const QStringList order = s.screen.tabOrder(s.screen.find(QStringLiteral("inAppBrowserClose")));
    QVERIFY2(order.contains(QStringLiteral("inAppBrowserMore")), qPrintable(order.join(u',')));
}

// Either limit closes the sheet by itself, and both are strict: more than 150 px, or faster than
// 500 px/s downwards. A distance of 20 px closes at 501 px/s but not at 500, and a fast upward
// flick does not count as speed.
void TestInAppBrowserPage::theDragClosesOrSnapsBack_data()
{
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("velocity");
    QTest::addColumn<bool>("closes");
    QTest::newRow("150 px, slow") << 150.0 << 100.0 << false;
    QTest::newRow("151 px, slow") << 151.0 << 0.0 << true;
    QTest::newRow("a short quick flick") << 20.0 << 501.0 << true;
    QTest::newRow("500 px/s is not quick") << 20.0 << 500.0 << false;
    QTest::newRow("upwards") << 0.0 << -900.0 << false;
}

void TestInAppBrowserPage::theDragClosesOrSnapsBack()
{
    QFETCH(double, distance);
    QFETCH(double, velocity);
    QFETCH(bool, closes);
    BrowserScreen s;
    QVERIFY(s.open(s.url(QStringLiteral("/page"))));
    s.drag(distance, velocity);
    QCOMPARE(s.closed->has_value(), closes);
    // The model is read in this branch alone, where its page is still on the stack.
    if (!closes) {
        QCOMPARE(s.model->dragOffset(), 0.0);
        QVERIFY(!s.model->isDragging());
        // The root page and the browser.
        QCOMPARE(s.router->pages().size(), 2);
    }
}

void TestInAppBrowserPage::theDragHoldsAt400AndScalesAndBrightens()
{
    BrowserScreen s;
    QVERIFY(s.open(s.url(QStringLiteral("/page"))));
    QQuickItem *panel = s.screen.find(QStringLiteral("inAppBrowserPanel"));
    const qreal restingY = panel->y();
    // The resting value stands apart from the drag formula, which would give (1 − 0/300) / 2 = 0.5
    // at offset 0.
    QCOMPARE(s.model->barrierOpacity(), 0.54);

    s.model->dragStarted();
    s.model->dragMoved(-30);
    // The offset stops at 0 and forgets the excess: the next move of 200 gives 200, not 170.
    QCOMPARE(s.model->dragOffset(), 0.0);
    s.model->dragMoved(200);
    s.screen.settle();
    QCOMPARE(panel->y(), restingY + 200);
    QCOMPARE(s.model->panelScale(), 0.95); // 1 − 200/2000 = 0.9, held at 0.95
    QVERIFY(qFuzzyCompare(s.model->barrierOpacity(), (1 - 200.0 / 300) / 2));
    // The root stack's scrim follows.
    QQuickItem *scrim = s.screen.find(QStringLiteral("pageScrim"));
    // The item's opacity is a share of the resting 0.54, not the barrier opacity itself: at 200 px
    // the barrier is at about 0.167, and 0.167 / 0.54 is about 0.309.
    QVERIFY(qFuzzyCompare(scrim->childItems().constFirst()->opacity(), (1 - 200.0 / 300) / 2 / 0.54));

    s.model->dragMoved(100);
    QCOMPARE(s.model->panelScale(), 0.95);
    QCOMPARE(s.model->barrierOpacity(), 0.15); // 1 − 300/300 held at 0.3, halved
    // 300 + 500 would be 800, held at 400. The part above the limit is dropped, so moving back by
    // 10 takes effect at once and gives 390.
    s.model->dragMoved(500);
    QCOMPARE(s.model->dragOffset(), 400.0);
    s.model->dragMoved(-10);
    QCOMPARE(s.model->dragOffset(), 390.0);

    // The scale follows from the offset alone, so a model without a view will do. 1 − 60/2000 =
    // 0.97 lies above the hold of 0.95, which is reached at 100 px.
    InAppBrowserViewModel small;
    small.dragStarted();
    small.dragMoved(60);
    QVERIFY(qFuzzyCompare(small.panelScale(), 0.97));
}

void TestInAppBrowserPage::aMouseDragOnTheHeaderMovesThePanel()
{
    BrowserScreen s;
    QVERIFY(s.open(s.url(QStringLiteral("/page"))));
    QQuickItem *handle = s.screen.find(QStringLiteral("inAppBrowserHandle"));
    // Middle of the handle's width, at its lower edge, in window coordinates as the mouse events
    // need them.
    const QPoint from = handle->mapToScene(QPointF(handle->width() / 2, handle->height())).toPoint();
    QTest::mousePress(&s.screen.window(), Qt::LeftButton, Qt::NoModifier, from);
    // 10 px every 50 ms is about 200 px/s, well below the speed that would close the sheet.
    for (int step = 1; step <= 12; ++step)
        QTest::mouseMove(&s.screen.window(), from + QPoint(0, step * 10), 50);
    s.screen.settle();
    QVERIFY(s.model->isDragging());
    // A range and not an exact 120, since the first pixels may go into recognising the press as a
    // drag.
    QVERIFY2(s.model->dragOffset() > 80 && s.model->dragOffset() <= 120, qPrintable(QString::number(s.model->dragOffset())));
    // Released where the last move ended, after a pause of 500 ms, so little speed is left. With
    // at most 120 px of offset, neither closing limit is passed.
    QTest::mouseRelease(&s.screen.window(), Qt::LeftButton, Qt::NoModifier, from + QPoint(0, 120), 500);
    s.screen.settle();
    // Slow and short: back in place.
    QVERIFY(!s.closed->has_value());
    QCOMPARE(s.model->dragOffset(), 0.0);
}

void TestInAppBrowserPage::theMoreSheetCopiesAndReloads()
{
    BrowserScreen s;
    QVERIFY(s.open(s.url(QStringLiteral("/page"))));
    QVERIFY(s.loaded(QStringLiteral("/page")));
    QVERIFY(s.titled(QStringLiteral("第一页")));
    QVERIFY(s.screen.click(QStringLiteral("inAppBrowserMore")));
    s.screen.settle();
    QVERIFY(s.screen.find(QStringLiteral("inAppBrowserSheetTitle"))->isVisible());
    QVERIFY(s.screen.findText(QStringLiteral("第一页")));
    QVERIFY(s.screen.findText(s.url(QStringLiteral("/page"))));

    // A host for the bars, as the root view has.
    const std::shared_ptr<AppSnackBar> snackBars = s.screen.container.read(appSnackBarProvider);
    // Paired with removeHost() below, after the last check on the bars.
    snackBars->addHost();
    ShownBars bars(snackBars);
    // A known text first, so the later comparison can't pass on something left on the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QVERIFY(s.screen.click(QStringLiteral("inAppBrowserCopy")));
    s.screen.settle();
    QCOMPARE(QGuiApplication::clipboard()->text(), s.url(QStringLiteral("/page")));
    QCOMPARE(bars.texts, QStringList{QStringLiteral("链接已拷贝")});
    // The fixture's clock moves only by hand: the time the bar is shown and the time it takes to
    // leave both have to pass before the list is empty.
    s.screen.clock.advance(AppSnackBar::kCopiedShownFor + AppSnackBar::kExitDuration);
    s.screen.settle();
    QCOMPARE(barTexts(*snackBars), QStringList());
    snackBars->removeHost();

    // Copying the link has not fetched the page again, which also makes 1 the starting count for
    // the reload.
    QCOMPARE(s.screen.backend.requestCount(QStringLiteral("/page")), 1);
    QVERIFY(s.screen.click(QStringLiteral("inAppBrowserMore")));
    s.screen.settle();
    QVERIFY(s.screen.click(QStringLiteral("inAppBrowserRefresh")));
    // The second request has to be awaited first. The address stays the same on a reload, so
    // loaded() alone could be satisfied by the page that was already there.
    QVERIFY(s.screen.backend.waitForRequests(QStringLiteral("/page"), 2, kPageMs));
    QVERIFY(s.loaded(QStringLiteral("/page")));
}

void TestInAppBrowserPage::aPageWithoutTitleGivesTheTwoOptionsAndCancel()
{
    BrowserScreen s;
    QVERIFY(s.open(s.url(QStringLiteral("/untitled"))));
    QVERIFY(s.loaded(QStringLiteral("/untitled")));
    QCOMPARE(s.model->pageTitle(), QString());
    QVERIFY(s.screen.click(QStringLiteral("inAppBrowserMore")));
    s.screen.settle();
    // Without a title the address line goes as well, though the page does have an address; both
    // items exist and are only hidden.
    QVERIFY(!s.screen.find(QStringLiteral("inAppBrowserSheetTitle"))->isVisible());
    QVERIFY(!s.screen.find(QStringLiteral("inAppBrowserSheetUrl"))->isVisible());
    for (const char *option : {"拷贝链接", "刷新", "取消"})
        QVERIFY2(s.screen.findText(QString::fromUtf8(option)), option);
    QVERIFY(s.screen.click(QStringLiteral("inAppBrowserCancel")));
    s.screen.settle();
    // Cancel closes the options and nothing else: the browser beneath is still open.
    QVERIFY(!s.screen.findText(QStringLiteral("拷贝链接")));
    QVERIFY(!s.closed->has_value());
}

// A new location.href replaces a navigation that is still pending, so the script sets its attempts
// apart by 200 and 600 ms, giving each time to be refused before the next one.
void TestInAppBrowserPage::pagesCannotReachOutsideTheView()
{
    BrowserScreen s;
    // Each attempt, then a page of the server: had the view followed an attempt, the page
    // asking would be gone before it could go on.
    s.screen.backend.setRoute("GET", QStringLiteral("/reach"),
                              html("<body><script>"
                                   "location.href = 'file:///etc/passwd';"
                                   "setTimeout(() => { location.href = 'lanmere-test://open'; }, 200);"
                                   "setTimeout(() => { location.href = '/after'; }, 600);"
                                   "</script></body>"));
    s.screen.backend.setRoute("GET", QStringLiteral("/after"), html("<head><title>after</title></head>"));
    QVERIFY(s.open(s.url(QStringLiteral("/reach"))));
    QVERIFY(s.titled(QStringLiteral("after")));
    QCOMPARE(s.model->currentUrl(), s.url(QStringLiteral("/after")));

    // Cookies and page storage stay in memory: nothing under the engine's folders.
    s.screen.backend.setRoute("GET", QStringLiteral("/store"),
                              html("<body><script>"
                                   "document.cookie = 'k=v; max-age=86400';"
                                   "localStorage.setItem('k', 'v');"
                                   "indexedDB.open('db').onsuccess = () => { document.title = 'stored'; };"
                                   "</script></body>")
                                  .withHeader("Set-Cookie", "s=1; Max-Age=86400; Path=/")
                                  .withHeader("Cache-Control", "max-age=86400"));
    // The page uses every store before it reports: the title is set only when the database has
    // opened, after the cookie and localStorage lines have run. The max-age of a day makes the
    // cookies outlast the session and lets the reply be cached, so a profile that kept data on
    // disk would have something to write.
    s.model->setUrl(s.url(QStringLiteral("/store")));
    QVERIFY(s.titled(QStringLiteral("stored")));
    for (const auto location : {QStandardPaths::AppDataLocation, QStandardPaths::CacheLocation,
                                QStandardPaths::GenericDataLocation, QStandardPaths::GenericCacheLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        // Only paths containing the engine's name count, as these shared folders may hold files of
        // other programs.
        const QStringList written = filesUnder(folder).filter(QStringLiteral("QtWebEngine"));
        QVERIFY2(written.isEmpty(), qPrintable(written.join(u'\n')));
    }
}

void TestInAppBrowserPage::aNewWindowOpensInTheSameView()
{
    BrowserScreen s;
    s.screen.backend.setRoute("GET", QStringLiteral("/opener"),
                              html("<body><script>window.open('/popup', '_blank');</script></body>"));
    s.screen.backend.setRoute("GET", QStringLiteral("/popup"), html("<head><title>popup</title></head>"));
    // The opening page has no title of its own, so the popup's title can only come from the second
    // address.
    QVERIFY(s.open(s.url(QStringLiteral("/opener"))));
    QVERIFY(s.titled(QStringLiteral("popup")));
    QCOMPARE(s.model->currentUrl(), s.url(QStringLiteral("/popup")));
    // Still the root and one browser page: the new window pushed nothing on the router.
    QCOMPARE(s.router->pages().size(), 2);
}

void TestInAppBrowserPage::permissionsAreRefusedAndDownloadsCancelled()
{
    BrowserScreen s;
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // Taken before anything loads, because the folder may already hold files; the test compares
    // against this list rather than expecting none.
    const QStringList before = filesUnder(downloads);
    // The attachment header makes the reply a download whatever the link says.
    s.screen.backend.setRoute("GET", QStringLiteral("/file.bin"),
                              FakeReply::raw(QByteArray(4096, 'x'), "application/octet-stream")
                                  .withHeader("Content-Disposition", "attachment; filename=\"file.bin\""));
    // Answers come in any order, so the page collects them by key and writes the title when the
    // third is in, always as geo, camera, notify. Geolocation error code 1 means that permission
    // was denied; other codes read `failed`, so a machine without a position source can't pass for
    // a refusal. Over plain http these APIs are available because loopback counts as a secure
    // context.
    s.screen.backend.setRoute(
        "GET", QStringLiteral("/ask"),
        html("<body><a id='d' href='/file.bin' download>d</a><script>"
             "const results = {};"
             "const report = (key, value) => {"
             "  results[key] = value;"
             "  if (Object.keys(results).length === 3)"
             "    document.title = ['geo', 'camera', 'notify'].map(k => k + ':' + results[k]).join(' ');"
             "};"
             "navigator.geolocation.getCurrentPosition(() => report('geo', 'granted'),"
             "                                         e => report('geo', e.code === 1 ? 'denied' : 'failed'));"
             "navigator.mediaDevices.getUserMedia({video: true}).then(() => report('camera', 'granted'),"
             "                                                        () => report('camera', 'refused'));"
             "Notification.requestPermission().then(p => report('notify', p));"
             "document.getElementById('d').click();"
             "</script></body>"));
    QVERIFY(s.open(s.url(QStringLiteral("/ask"))));
    QVERIFY(s.titled(QStringLiteral("geo:denied camera:refused notify:denied")));
    // Shows that the click did start a transfer; otherwise an unchanged folder would prove
    // nothing.
    QVERIFY(s.screen.backend.waitForRequests(QStringLiteral("/file.bin"), 1, kPageMs));
    // Once the view is on to another page, a download would have been written by now.
    s.model->setUrl(s.url(QStringLiteral("/page")));
    QVERIFY(s.titled(QStringLiteral("第一页")));
    QCOMPARE(filesUnder(downloads), before);
}

void TestInAppBrowserPage::grabs()
{
    BrowserScreen s;
    // A page that stays loading: its body is held back.
    s.screen.backend.setRoute("GET", QStringLiteral("/slow"), FakeReply::hung());
    QVERIFY(s.open(s.url(QStringLiteral("/slow"))));
    // Keeps hover effects out of the pictures.
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("in_app_browser_loading"));
    s.model->setUrl(s.url(QStringLiteral("/page")));
    QVERIFY(s.loaded(QStringLiteral("/page")));
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("in_app_browser_loaded"));
    s.model->dragStarted();
    // Below the 150 px limit, so ending the drag with no velocity puts the sheet back and the more
    // button can be clicked next.
    s.model->dragMoved(140);
    s.screen.settle();
    s.screen.grabBothThemes(QStringLiteral("in_app_browser_dragged"));
    s.model->dragEnded(0);
    s.screen.settle();
    QVERIFY(s.screen.click(QStringLiteral("inAppBrowserMore")));
    s.screen.settle();
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("in_app_browser_sheet_options"));
    // Closes the options while the browser stays, as the model goes on to another address below.
    s.screen.key(Qt::Key_Escape);
    s.screen.settle();

    // A long title over two lines at most, and a long address on one.
    const QString longPath = QStringLiteral("/a/very/long/path/") + QString(120, u'x') + QStringLiteral("?q=1");
    // The route is registered for the path alone, the part before `?`, while the model's address
    // is compared with the query included.
    s.screen.backend.setRoute("GET", longPath.section(u'?', 0, 0),
                              html("<head><title>一个非常非常长的网页标题，用来看看两行之内是否会正确地省略，"
                                   "再多写一些文字让它超过两行的宽度，再多写一些文字让它超过两行的宽度</title></head>"));
    s.model->setUrl(s.url(longPath));
    QVERIFY(s.loaded(longPath));
    QVERIFY(QTest::qWaitFor(
        [&] {
            s.screen.settle();
            return s.model->hasTitle();
        },
        kPageMs));
    QVERIFY(s.screen.click(QStringLiteral("inAppBrowserMore")));
    s.screen.settle();
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("in_app_browser_sheet_long"));
    // Lets go of the reply held for `/slow` before the screen is torn down.
    s.screen.backend.releaseHung();
}

// The class with Q_OBJECT is declared in a .cpp, so moc's output has to be included after it;
// without that include the test would not link.
LANMERE_WEB_TEST_MAIN(TestInAppBrowserPage)
#include "tst_in_app_browser_page.moc"
