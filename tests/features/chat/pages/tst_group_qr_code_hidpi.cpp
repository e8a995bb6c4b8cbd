#include <QGuiApplication>
#include <QtTest>

#include "group_qr_code_fixture.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;

// The group QR code drawn on a screen of twice the density: every module edge must still fall
// on a device pixel, with the accent finders and the 10 px quiet zone, for a scanner to read it.
class TestGroupQrCodeHiDpi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void drawnCodeReadsAtTwiceTheDensity()
    {
        ScreenFixture screen;
        QVERIFY(loadGroupQrCode(screen, QStringLiteral("Tea Club"), QStringLiteral("Inv-8xQ2 x")));
        screen.settle();
        QCOMPARE(screen.window().effectiveDevicePixelRatio(), 2.0);
        QCOMPARE(decodeShown(screen, screen.find(QStringLiteral("groupQrBlock"))),
                 QStringList{QStringLiteral("quorvel://group/Inv-8xQ2 x")});
        screen.grab(QStringLiteral("group_qr_code_hidpi"));
    }
};

int main(int argc, char **argv)
{
    // Set before the application exists: the scale is read once, at its start.
    qputenv("QT_SCALE_FACTOR", "2");
    QGuiApplication app(argc, argv);
    TestGroupQrCodeHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_group_qr_code_hidpi.moc"
