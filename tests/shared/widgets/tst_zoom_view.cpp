#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "support/mouse_drag.h"
#include "support/png_bytes.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;

// The kit's zoomable picture: fitted whole at first, the wheel zooms it between the fitted
// size and three times the size that covers the view, about the point under the cursor;
// zoomed in it pans, fitted it leaves drags to the page.
class TestZoomView : public QObject
{
    Q_OBJECT
private slots:
    void zoomStaysWithinItsLimits_data();
    void zoomStaysWithinItsLimits();
    void panningOnlyWhenZoomedIn();
};

namespace {

const QByteArray kFrame = R"(
import QtQuick
import Lanmere.Kit
Item {
    required property url picture
    ZoomView { objectName: "zoom"; anchors.fill: parent; source: parent.picture }
}
)";

// A picture of `size` on disk, shown in an 800 x 600 window.
struct ZoomScreen
{
    explicit ZoomScreen(QSize size)
    {
        const QString path = folder.filePath("p.png");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(pngBytes(Qt::darkGreen, size));
        file.close();
        loaded = screen.loadQml(kFrame, {{"picture", QUrl::fromLocalFile(path)}}) != nullptr;
        screen.settle();
    }
    qreal zoom() const { return screen.find("zoom")->property("zoom").toReal(); }

    QTemporaryDir folder;
    ScreenFixture screen{QSize(800, 600)};
    bool loaded = false;
};

} // namespace

void TestZoomView::zoomStaysWithinItsLimits_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<qreal>("maxZoom");
    // Fitted at 2 (by its width), covering at 6: up to 3 x 6 / 2.
    QTest::newRow("a wide strip") << QSize(400, 100) << qreal(9);
    // Fitted and covering alike: three times.
    QTest::newRow("the view's own shape") << QSize(1600, 1200) << qreal(3);
}

void TestZoomView::zoomStaysWithinItsLimits()
{
    QFETCH(QSize, picture);
    QFETCH(qreal, maxZoom);
    ZoomScreen s(picture);
    QVERIFY(s.loaded);
    QCOMPARE(s.zoom(), 1.0);
    QVERIFY(s.screen.find("zoom")->property("fitted").toBool());
    QVERIFY(s.screen.wheel("zoom", 2));
    QCOMPARE(s.zoom(), 1.44);
    QVERIFY(s.screen.wheel("zoom", 30));
    QCOMPARE(s.zoom(), maxZoom);
    // Zoomed about the middle: the middle stays where it was.
    const QRectF shown = s.screen.find("zoom")->property("pictureRect").toRectF();
    QVERIFY2(qAbs(shown.center().x() - 400) < 1 && qAbs(shown.center().y() - 300) < 1,
             qPrintable(QStringLiteral("%1,%2").arg(shown.center().x()).arg(shown.center().y())));
    QVERIFY(s.screen.wheel("zoom", -60));
    QCOMPARE(s.zoom(), 1.0);
    QCOMPARE(s.screen.find("zoom")->property("contentX").toReal(), 0.0);
}

void TestZoomView::panningOnlyWhenZoomedIn()
{
    ZoomScreen s(QSize(1600, 1200));
    QVERIFY(s.loaded);
    QQuickItem *zoom = s.screen.find("zoom");
    QVERIFY(!zoom->property("interactive").toBool());
    QVERIFY(s.screen.wheel("zoom", 6));
    QVERIFY(zoom->property("interactive").toBool());
    const qreal before = zoom->property("contentX").toReal();
    {
        MouseDrag drag(s.screen.window(), QPoint(400, 300));
        drag.by(QPoint(-200, 0));
    }
    s.screen.settle();
    QVERIFY2(zoom->property("contentX").toReal() > before + 50, qPrintable(QString::number(zoom->property("contentX").toReal())));
}

QTEST_MAIN(TestZoomView)
#include "tst_zoom_view.moc"
