#include <QtTest>

#include "host_window.h"
#include "placement_cases.h"
#include "platform/host_platform.h"

using namespace lanmere::host;

// The host's platform layer as this system has it; its Windows side runs under wine (the
// win32 tests), with the same placement table.
class TestHostPlatform : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void placesTheFirstWindowForTheMonitorsDpi();
    void passesOnlyValidUtf8Arguments_data();
    void passesOnlyValidUtf8Arguments();
    void hostWindowStartsAtItsScaledPlacement();
};

void TestHostPlatform::placesTheFirstWindowForTheMonitorsDpi()
{
    for (const PlacementCase &row : kPlacementCases) {
        QCOMPARE(initialPlacement(10, 10, 1280, 720, row.dpi), (Placement{row.x, row.y, row.width, row.height}));
    }
    // Toward zero, on either side of it.
    QCOMPARE(initialPlacement(-10, -10, 1, 1, 120), (Placement{-12, -12, 1, 1}));
}

void TestHostPlatform::passesOnlyValidUtf8Arguments_data()
{
    QTest::addColumn<QByteArray>("argument");
    QTest::addColumn<QByteArray>("passed");
    QTest::newRow("word") << QByteArray("word") << QByteArray("word");
    QTest::newRow("two words") << QByteArray("two words") << QByteArray("two words");
    QTest::newRow("chinese") << QByteArray("\xe5\x85\xb0") << QByteArray("\xe5\x85\xb0");
    QTest::newRow("four bytes") << QByteArray("\xf0\x9f\x98\x80") << QByteArray("\xf0\x9f\x98\x80");
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
    QTest::newRow("stray byte") << QByteArray("ab\xff") << QByteArray("");
    QTest::newRow("cut short") << QByteArray("\xe5\x85") << QByteArray("");
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << QByteArray("");
    QTest::newRow("overlong three bytes") << QByteArray("\xe0\x80\xaf") << QByteArray("");
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QByteArray("");
    QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << QByteArray("");
    QTest::newRow("lone continuation") << QByteArray("\x80") << QByteArray("");
}

void TestHostPlatform::passesOnlyValidUtf8Arguments()
{
    QFETCH(QByteArray, argument);
    QFETCH(QByteArray, passed);
    QByteArray program("lanmere");
    QByteArray next("next");
    char *argv[] = {program.data(), argument.data(), next.data()};
    // The program path is dropped; the arguments around a rejected one stay as they are.
    QCOMPARE(utf8Arguments(3, argv), (std::vector<std::string>{passed.toStdString(), "next"}));
}

// Qt scales the logical placement by the screen's factor: 1.5 gives the native (15, 15)
// 1920 x 1080 the table gives for 144 DPI.
void TestHostPlatform::hostWindowStartsAtItsScaledPlacement()
{
    HostWindow window;
    QCOMPARE(window.geometry(), QRect(10, 10, 1280, 720));
    window.create();
    QCOMPARE(window.devicePixelRatio(), 1.5);
    const QRectF native(QPointF(window.geometry().topLeft()) * window.devicePixelRatio(),
                        QSizeF(window.geometry().size()) * window.devicePixelRatio());
    QCOMPARE(native, QRectF(15, 15, 1920, 1080));
    QVERIFY(!window.icon().isNull());
    QCOMPARE(window.icon().availableSizes().value(0), QSize(240, 240));
}

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "1.5");
    QGuiApplication application(argc, argv);
    TestHostPlatform test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_host_platform.moc"
