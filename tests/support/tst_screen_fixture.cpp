/*
 * Exercises ScreenFixture and ScreenGallery with small QML pages: input goes to items by
 * objectName, and results are read back from QML properties, saved pictures or the gallery's index
 * page. Each fixture test builds its own screen, so no page state carries over between them.
 * Checks that follow click() without a retry rely on it settling the screen before it returns.
 * Expected warnings are registered before the call that logs them, as QtTest requires.
 */
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

#include "support/screen_fixture.h"
#include "support/screen_gallery.h"

using namespace std::chrono_literals;
using lanmere::testing::FakeReply;
using lanmere::testing::ScreenFixture;
using lanmere::testing::ScreenGallery;

// The fixture every screen test stands on: what it clicks, types and grabs must really reach
// the items a user would reach.
class TestScreenFixture : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void clicksAndTypesReachItemsAndPopups();
    void refusesInputToHiddenItems();
    void grabsTheWindowIntoTheGallery();
    void galleryKeepsEveryGrabOfParallelTests();
    void settleWaitsForTheLoopback();
    void settleSaysWhatNeverStops();
    void animationsAreOff();
    void reportsALoadFailure();
};

namespace {
// Shared by the click, type and refusal tests. The root counts clicks on "open" and mirrors the
// field's text, so C++ can read both as properties. The popup closes on Escape or through its own
// button, not on a press outside it.
const QByteArray kForm = R"(
import QtQuick
import QtQuick.Controls
Item {
    property int clicks: 0
    property string typed: field.text
    Button { objectName: "open"; text: "open"; onClicked: { parent.clicks++; popup.open() } }
    TextField { id: field; objectName: "field"; y: 60; width: 200 }
    Button { objectName: "hidden"; y: 120; visible: false }
    Popup {
        id: popup
        x: 300; y: 300; width: 200; height: 100
        closePolicy: Popup.CloseOnEscape
        Button { objectName: "insidePopup"; text: "ok"; onClicked: popup.close() }
    }
}
)";
} // namespace

void TestScreenFixture::clicksAndTypesReachItemsAndPopups()
{
    ScreenFixture screen;
    QQuickItem *page = screen.loadQml(kForm);
    QVERIFY(page);
    QVERIFY(screen.click("open"));
    // Exactly 1, so a click delivered twice would fail as surely as one that got lost.
    QCOMPARE(page->property("clicks").toInt(), 1);

    // Markup, non-ASCII letters and digits together: the field must hold the tags literally,
    // followed by 42.
    const QString typed = QString::fromUtf8("<b>你好</b>") + QString::number(42);
    QVERIFY(screen.type("field", typed));
    QCOMPARE(page->property("typed").toString(), typed);

    // The popup's button lives in the window's overlay, not under the page.
    QVERIFY(screen.find("insidePopup"));
    QVERIFY(screen.click("insidePopup"));
    // The popup may take a moment to close, hence the retry. find() must still return the button
    // once it is hidden, as the result is dereferenced.
    QTRY_VERIFY(!screen.find("insidePopup")->isVisible());
}

void TestScreenFixture::refusesInputToHiddenItems()
{
    ScreenFixture screen;
    QVERIFY(screen.loadQml(kForm));
    // QtTest fails the test if an announced message never arrives, so the warning's text is
    // checked along with the refusal.
    QTest::ignoreMessage(QtWarningMsg, "item hidden is hidden, disabled or empty");
    QVERIFY(!screen.click("hidden"));
    QTest::ignoreMessage(QtWarningMsg, "no item named nowhere");
    QVERIFY(!screen.click("nowhere"));
}

void TestScreenFixture::grabsTheWindowIntoTheGallery()
{
    ScreenFixture screen(QSize(400, 300));
    QVERIFY(screen.loadQml("import QtQuick\nRectangle { color: \"#123456\" }\n"));
    const QString file = ScreenFixture::screensDirectory() + QStringLiteral("/fixture_probe.png");
    // Clears a picture left by an earlier run, which could otherwise pass the check of the saved
    // file.
    QFile::remove(file);
    const QImage grabbed = screen.grab(QStringLiteral("fixture_probe"));
    QCOMPARE(grabbed.size(), QSize(400, 300));
    // The centre of the 400 by 300 window, which the rectangle must fill as the page's root.
    QCOMPARE(grabbed.pixelColor(200, 150), QColor("#123456"));
    // A missing or unreadable file gives a null image of size 0 by 0, so the size check also
    // proves the picture was written.
    QImage saved(file);
    QCOMPARE(saved.size(), QSize(400, 300));

    // The index shows it with its test and theme, under this test's folder.
    screen.grabBothThemes(QStringLiteral("fixture_probe_pair"));
    QFile index(ScreenFixture::screensDirectory() + QStringLiteral("/index.html"));
    QVERIFY(index.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(index.readAll());
    QVERIFY(html.contains(QStringLiteral("<h2 id=\"support\">support</h2>")));
    QVERIFY(html.contains(QStringLiteral("src=\"fixture_probe.png\"")));
    QVERIFY(html.contains(QStringLiteral("fixture_probe · light · tst_screen_fixture::grabsTheWindowIntoTheGallery")));
    // One name yields two pictures, with the theme as suffix: fixture_probe_pair becomes
    // fixture_probe_pair_dark and fixture_probe_pair_light.
    QVERIFY(html.contains(QStringLiteral("fixture_probe_pair_dark · dark · ")));
    QVERIFY(html.contains(QStringLiteral("fixture_probe_pair_light · light · ")));
}

void TestScreenFixture::galleryKeepsEveryGrabOfParallelTests()
{
    // Many writers at once, as tests running in parallel are: none of their grabs is lost
    // from the index, and a grab whose picture was removed leaves it.
    QTemporaryDir directory;
    // One const gallery is shared by all the threads, in a temporary folder that keeps these
    // pictures out of the real index.
    const ScreenGallery gallery(directory.path());
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    constexpr int writers = 8;
    // Workers only count failures, since a QtTest check returns from the function it stands in,
    // which here would be the lambda.
    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    for (int writer = 0; writer < writers; ++writer) {
        // `writer` is captured by value because the loop changes it while threads run; the rest is
        // by reference and outlives them through the joins below.
        threads.emplace_back([&, writer] {
            for (int i = 0; i < 5; ++i)
                failed += gallery.add(QStringLiteral("w%1_%2").arg(writer).arg(i), image, QStringLiteral("light")) ? 0 : 1;
        });
    }
    // Joined before the first check: a failing check returns early, and destroying a joinable
    // std::thread ends the program.
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(failed.load(), 0);
    // Deleted behind the gallery's back, so the rebuild has to notice that the picture is gone.
    QVERIFY(QFile::remove(directory.filePath(QStringLiteral("w0_0.png"))));
    QVERIFY(gallery.rebuildIndex());
    QFile index(directory.filePath(QStringLiteral("index.html")));
    QVERIFY(index.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(index.readAll());
    for (int writer = 0; writer < writers; ++writer) {
        // Writer 0 starts at 1 to skip the removed w0_0, which leaves 39 of the 40 grabs to find.
        for (int i = writer == 0 ? 1 : 0; i < 5; ++i)
            QVERIFY2(html.contains(QStringLiteral("src=\"w%1_%2.png\"").arg(writer).arg(i)), qPrintable(QString::number(writer)));
    }
    QVERIFY(!html.contains(QStringLiteral("w0_0.png")));
}

void TestScreenFixture::settleWaitsForTheLoopback()
{
    // The page asks the backend through the engine's own network thread; one settle after
    // the click shows the answer.
    ScreenFixture screen;
    // The route is in place before the page loads, and the page gets the backend's address as an
    // initial property.
    screen.backend.setRoute("GET", QStringLiteral("/api/v1/answer"), FakeReply::jsonText("42"));
    QQuickItem *page = screen.loadQml(R"(
import QtQuick
import QtQuick.Controls
Item {
    property string url
    property string answer
    Button {
        objectName: "ask"
        text: "ask"
        onClicked: {
            const request = new XMLHttpRequest()
            request.onreadystatechange = () => { if (request.readyState === XMLHttpRequest.DONE) parent.answer = request.responseText }
            request.open("GET", parent.url)
            request.send()
        }
    }
}
)", {{QStringLiteral("url"), screen.backend.url(QStringLiteral("/api/v1/answer"))}});
    QVERIFY(page);
    QVERIFY(screen.click("ask"));
    // Read once, without a retry: an empty string would mean click() returned before the reply had
    // arrived.
    QCOMPARE(page->property("answer").toString(), QStringLiteral("42"));
}

void TestScreenFixture::settleSaysWhatNeverStops()
{
    ScreenFixture screen;
    QVERIFY(screen.loadQml("import QtQuick\nItem {}\n"));
    // Work that posts more of itself for ever.
    bool running = true;
    // Captures itself by reference and queues a copy of itself on each call, so the function and
    // `running` must outlive the last queued call.
    std::function<void()> again = [&] {
        if (running)
            QMetaObject::invokeMethod(qApp, again, Qt::QueuedConnection);
    };
    again();
    QString busy;
    // Always uses up its whole limit, hence the short 200 ms; on timeout it returns false and
    // names what was busy.
    QVERIFY(!screen.settleWithin(200ms, &busy));
    QVERIFY2(busy.contains(QStringLiteral("the event loop")), qPrintable(busy));
    running = false;
    // The call still queued now runs without posting another, so the loop empties before the
    // captured locals go away. The 5 s is a ceiling, not a wait.
    QVERIFY(screen.settleWithin(5s));
}

void TestScreenFixture::animationsAreOff()
{
    ScreenFixture screen;
    QQuickItem *page = screen.loadQml(R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Item {
    property int length: Motion.duration(300)
    Rectangle { objectName: "box"; width: 10; height: 10; Behavior on x { NumberAnimation { duration: Motion.duration(300) } } }
}
)");
    QVERIFY(page);
    // The page asks for 300 and must get 0 under the fixture.
    QCOMPARE(page->property("length").toInt(), 0);
    screen.find("box")->setX(90);
    screen.settle();
    QCOMPARE(screen.find("box")->x(), 90.0);
}

void TestScreenFixture::reportsALoadFailure()
{
    ScreenFixture screen;
    // A pattern, because the engine's message carries more than this phrase.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("NoSuchPage is not a type"));
    QCOMPARE(screen.load(QStringLiteral("Lanmere.Kit"), QStringLiteral("NoSuchPage")), nullptr);
}

// Creates the GUI application that Qt Quick windows need; its event loop also runs the queued
// calls made on qApp.
QTEST_MAIN(TestScreenFixture)
#include "tst_screen_fixture.moc"
