#include <QtTest>

#include "support/screen_fixture.h"

using lanmere::testing::ScreenFixture;

// The fixture every screen test stands on: what it clicks, types and grabs must really reach
// the items a user would reach.
class TestScreenFixture : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void clicksAndTypesReachItemsAndPopups();
    void refusesInputToHiddenItems();
    void grabsTheWindowIntoTheGallery();
    void animationsAreOff();
    void reportsALoadFailure();
};

namespace {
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
    QCOMPARE(page->property("clicks").toInt(), 1);

    const QString typed = QString::fromUtf8("<b>你好</b>") + QString::number(42);
    QVERIFY(screen.type("field", typed));
    QCOMPARE(page->property("typed").toString(), typed);

    // The popup's button lives in the window's overlay, not under the page.
    QVERIFY(screen.find("insidePopup"));
    QVERIFY(screen.click("insidePopup"));
    QTRY_VERIFY(!screen.find("insidePopup")->isVisible());
}

void TestScreenFixture::refusesInputToHiddenItems()
{
    ScreenFixture screen;
    QVERIFY(screen.loadQml(kForm));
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
    QFile::remove(file);
    const QImage grabbed = screen.grab(QStringLiteral("fixture_probe"));
    QCOMPARE(grabbed.size(), QSize(400, 300));
    QCOMPARE(grabbed.pixelColor(200, 150), QColor("#123456"));
    QImage saved(file);
    QCOMPARE(saved.size(), QSize(400, 300));
}

void TestScreenFixture::animationsAreOff()
{
    ScreenFixture screen;
    QQuickItem *page = screen.loadQml(R"(
import QtQuick
import app
Item {
    property int length: Motion.duration(300)
    Rectangle { objectName: "box"; width: 10; height: 10; Behavior on x { NumberAnimation { duration: Motion.duration(300) } } }
}
)");
    QVERIFY(page);
    QCOMPARE(page->property("length").toInt(), 0);
    screen.find("box")->setX(90);
    screen.settle();
    QCOMPARE(screen.find("box")->x(), 90.0);
}

void TestScreenFixture::reportsALoadFailure()
{
    ScreenFixture screen;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("NoSuchPage is not a type"));
    QCOMPARE(screen.load(QStringLiteral("NoSuchPage")), nullptr);
}

QTEST_MAIN(TestScreenFixture)
#include "tst_screen_fixture.moc"
