/*
 * Tests the QR code page from two sides. The border painter is called directly, with its spots
 * compared to computed points and its pixels read from an image. The page itself is opened in a
 * real window by QrScreen, clicked and typed at, and its code is read back from a grab of that
 * window. QrScreen signs in, loads the stack, goes to /scan and pushes the page on top, so changes
 * to the user have to be made before open().
 */
#include <QtTest>

#include <QPainter>

#include "core/platform/qr_picture_reader.h"
#include "features/settings/pages/profile_page/animated_qr_border_painter.h"
#include "features/settings/pages/profile_page/qr_code_page_view_model.h"
#include "profile_screen.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

using Spot = AnimatedQRBorderPainter::Spot;
// The track is a square of side 232 set 4 inside this canvas, with corners of radius 20. Its edges
// therefore lie at 4 and 236, and its straight parts run from 24 to 216.
const QSizeF kCanvas(240, 240);

bool near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

// What ZXing reads in the window's pixels under `item` (at the window's own scale).
QStringList decodeShown(ScreenFixture &screen, QQuickItem *item)
{
    const QImage window = screen.window().grabWindow();
    // The grab is in device pixels while item positions are in logical ones. The cast keeps the
    // division from being a whole-number one: 780 pixels for a window 520 wide must give 1.5, not
    // 1. Every side of the area is then scaled by it.
    const qreal ratio = window.width() / qreal(screen.window().width());
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return qr_picture_reader::readImage(window.copy(QRect(qRound(area.x() * ratio), qRound(area.y() * ratio),
                                                          qRound(area.width() * ratio), qRound(area.height() * ratio))));
}

// The QR code page pushed over the profile editor's stack as the editor pushes it.
struct QrScreen : ProfileScreen
{
    QrScreen() : ProfileScreen(QSize(520, 900)) {}

    bool open()
    {
        signIn();
        if (!loadQml(R"(
import QtQuick
import Lanmere.Kit
Item {
    RootStackView { anchors.fill: parent }
    DialogLayer { anchors.fill: parent }
}
)"))
            return false;
        // Puts a known page under the QR code page, so that closing it can be checked by where the
        // router ends up.
        router->go(QStringLiteral("/scan"));
        settle();
        // The push is started without being awaited; settle() then gives it the time to finish
        // before the result is checked.
        startDetached(router->pushPage(QStringLiteral("QRCodePage"), {}, PageKind::SeeThroughFade, {},
                                       SeeThrough{0.87, true, Qt::BottomEdge}));
        settle();
        return qrOnTop();
    }
    // Needs at least one page in the router, because constLast() must not be called on an empty
    // list.
    bool qrOnTop() const { return router->pages().constLast().route.page == QStringLiteral("QRCodePage"); }
    // The object has to exist, as the result of find() is used without a check.
    QString shown(const char *name) const { return find(QString::fromLatin1(name))->property("text").toString(); }
};

} // namespace

// The own QR code page: the border's geometry, the code as a scanner reads it, the user's
// details, and how it closes.
class TestQrCodePage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void headRunsTheTrackClockwise_data();
    void headRunsTheTrackClockwise();
    void trailWaitsAtTheStartAndFades();
    void paintingPutsTheDotOnTheHead();
    void codeReadsAsTheUsersPayload();
    void withoutUuidTheIconShowsAndTheBorderRuns();
    void namesFallBack_data();
    void namesFallBack();
    void everyButtonCloses_data();
    void everyButtonCloses();
};

void TestQrCodePage::headRunsTheTrackClockwise_data()
{
    QTest::addColumn<qreal>("progress");
    QTest::addColumn<QPointF>("head");
    QTest::newRow("start: the top edge's left end") << 0.0 << QPointF(24, 4);
    // The top edge is 216 - 24 = 192 long and the arc is a quarter circle of radius 20, about
    // 31.416. Together that is 223.416, exactly a quarter of the track, so each quarter of
    // progress ends where an arc does.
    QTest::newRow("a quarter: after the top-right arc") << 0.25 << QPointF(236, 24);
    QTest::newRow("half: the bottom edge's right end") << 0.5 << QPointF(216, 236);
    QTest::newRow("three quarters: the left edge's foot") << 0.75 << QPointF(4, 216);
    QTest::newRow("a whole lap wraps to the start") << 1.0 << QPointF(24, 4);
}

void TestQrCodePage::headRunsTheTrackClockwise()
{
    QFETCH(qreal, progress);
    QFETCH(QPointF, head);
    // Four straight parts of 192 make 768, and the four arcs make one circle of radius 20, 125.664
    // more.
    QCOMPARE(AnimatedQRBorderPainter::perimeter(232), 893.6637061435918);
    const QList<Spot> spots = AnimatedQRBorderPainter::spots(kCanvas, progress, QColor(0xFF6366F1u));
    // Eight trail dots come first, from the head backwards, then the glow at index 8 and the white
    // dot at index 9. The order is also the order the other tests index by.
    QCOMPARE(spots.size(), 10);
    // The glow and the white dot sit on the head.
    const QPointF glow = spots.at(8).centre;
    QVERIFY2(std::abs(glow.x() - head.x()) < 1e-6 && std::abs(glow.y() - head.y()) < 1e-6,
             qPrintable(QStringLiteral("%1,%2").arg(glow.x()).arg(glow.y())));
    QCOMPARE(spots.at(9).centre, glow);
    // Negative distances wrap into the lap too.
    const qreal lap = AnimatedQRBorderPainter::perimeter(232);
    // For a progress of 0.25 the distance is 223.416 - 893.664 = -670.248, which has to land on
    // the same point as 223.416.
    const QPointF wrapped = AnimatedQRBorderPainter::getPointOnRoundedRect(QPointF(120, 120), progress * lap - lap, lap, 232);
    QVERIFY(std::abs(wrapped.x() - head.x()) < 1e-6 && std::abs(wrapped.y() - head.y()) < 1e-6);
}

void TestQrCodePage::trailWaitsAtTheStartAndFades()
{
    const QColor accent(0xFF6366F1u);
    // With no progress made, every trail dot would lie behind the start. They are held at the
    // start point rather than wrapped round to the end of the lap.
    const QList<Spot> atStart = AnimatedQRBorderPainter::spots(kCanvas, 0, accent);
    for (const Spot &spot : atStart)
        QVERIFY(near(spot.centre, QPointF(24, 4)));
    QList<int> alphas;
    QList<qreal> radii;
    QList<qreal> sigmas;
    for (int i = 0; i < 8; ++i) {
        alphas.append(atStart.at(i).color.alpha());
        radii.append(atStart.at(i).radius);
        sigmas.append(atStart.at(i).blurSigma);
        QCOMPARE(atStart.at(i).color.rgb(), accent.rgb());
    }
    // Along the trail each dot loses 16 of alpha and 0.3 of radius and gains 1 of blur. Dot 7, for
    // example, has 128 - 112 = 16, 4 - 2.1 = 1.9 and 4 + 7 = 11.
    QCOMPARE(alphas, (QList<int>{128, 112, 96, 80, 64, 48, 32, 16}));
    QCOMPARE(radii, (QList<qreal>{4, 3.7, 3.4, 3.1, 2.8, 2.5, 2.2, 1.9}));
    QCOMPARE(sigmas, (QList<qreal>{4, 5, 6, 7, 8, 9, 10, 11}));
    QCOMPARE(atStart.at(8).radius, 8.0);
    QCOMPARE(atStart.at(8).blurSigma, 10.0);
    QCOMPARE(atStart.at(8).color, accent);
    QCOMPARE(atStart.at(9).radius, 4.0);
    QCOMPARE(atStart.at(9).blurSigma, 0.0);
    QCOMPARE(atStart.at(9).color, QColor(Qt::white));
    // Early in a lap the last dots still wait at the start; each lags 0.015 of a lap.
    const QList<Spot> early = AnimatedQRBorderPainter::spots(kCanvas, 0.05, accent);
    const qreal lap = AnimatedQRBorderPainter::perimeter(232);
    // Dot 3 lags 3 * 0.015 = 0.045, so it is 0.005 of a lap past the start, about 4.5 along the
    // top edge. Dot 4 lags 0.06, more than the 0.05 made so far, and is held at the start.
    QVERIFY(near(early.at(3).centre, QPointF(24 + 0.005 * lap, 4)));
    for (int i = 4; i < 8; ++i)
        QVERIFY2(near(early.at(i).centre, QPointF(24, 4)), qPrintable(QString::number(i)));
}

void TestQrCodePage::paintingPutsTheDotOnTheHead()
{
    AnimatedQRBorderPainter border;
    // The item is larger than the canvas by the bleed on each side, so every canvas point below is
    // shifted by it before a pixel is read.
    const qreal bleed = AnimatedQRBorderPainter::kBleed;
    border.setSize(QSizeF(240 + 2 * bleed, 240 + 2 * bleed));
    border.setProgress(0.25);
    QImage image(border.size().toSize(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the alpha checks below need a clear background.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    border.paint(&painter);
    painter.end();
    // The white dot on the head, the faint track half a lap away, nothing outside the glow.
    QCOMPARE(image.pixelColor(int(236 + bleed), int(24 + bleed)), QColor(Qt::white));
    // The middle of the bottom edge. The trail reaches back only 7 * 0.015 = 0.105 of a lap from
    // the head, so nothing but the track is drawn here.
    const QColor track = image.pixelColor(int(120 + bleed), int(236 + bleed));
    // The accent, give or take the rounding of a blend at 20 %.
    QVERIFY2(std::abs(track.red() - 0x63) <= 3 && std::abs(track.green() - 0x66) <= 3 && std::abs(track.blue() - 0xF1) <= 3,
             qPrintable(track.name()));
    // 20 % of 255 is 51, with room on both sides for rounding.
    QVERIFY2(track.alpha() > 40 && track.alpha() < 60, qPrintable(QString::number(track.alpha())));
    QCOMPARE(image.pixelColor(2, 2).alpha(), 0);
    // The glow fades out inside the item rather than ending at a cut.
    QCOMPARE(image.pixelColor(image.width() - 1, int(24 + bleed)).alpha(), 0);
}

void TestQrCodePage::codeReadsAsTheUsersPayload()
{
    QrScreen screen;
    QVERIFY(screen.open());
    QQuickItem *box = screen.find(QStringLiteral("qrBox"));
    QVERIFY(screen.find(QStringLiteral("qrCode"))->isVisible());
    QVERIFY(!screen.find(QStringLiteral("qrEmpty"))->isVisible());
    // Reads the code from the pixels on screen, so that size, colours and margins are tested along
    // with the payload.
    QCOMPARE(decodeShown(screen, box), QStringList{QStringLiteral("quorvel://user/uuid-1")});
    QCOMPARE(screen.shown("qrName"), QStringLiteral("Ada"));
    QCOMPARE(screen.shown("qrUsernameChip"), QStringLiteral("@ada"));
    QVERIFY(screen.findText(QStringLiteral("我的二维码")));
    QVERIFY(screen.findText(QStringLiteral("扫描二维码添加好友")));
    QVERIFY2(screen.unnamedFocusables().isEmpty(), qPrintable(screen.unnamedFocusables().join(u' ')));
    // Only the first four stops from the close button on are fixed here; whatever follows is left
    // open.
    QCOMPARE(screen.tabOrder(screen.find(QStringLiteral("qrPageClose"))).mid(0, 4),
             (QStringList{QStringLiteral("qrPageClose"), QStringLiteral("qrUsernameChip"), QStringLiteral("qrShare"),
                          QStringLiteral("qrSave")}));
    screen.movePointerAway();
    screen.grabBothThemes(QStringLiteral("qr_code_page"));
    // Read again after the pictures in both themes, since the code has to stay readable once the
    // theme has been switched.
    QCOMPARE(decodeShown(screen, box), QStringList{QStringLiteral("quorvel://user/uuid-1")});
}

void TestQrCodePage::withoutUuidTheIconShowsAndTheBorderRuns()
{
    QrScreen screen;
    // An empty uuid leaves nothing to encode. It is cleared before open(), which signs the user
    // in.
    screen.user.uuid.clear();
    QVERIFY(screen.open());
    QVERIFY(!screen.find(QStringLiteral("qrCode"))->isVisible());
    QVERIFY(screen.find(QStringLiteral("qrEmpty"))->isVisible());
    // A QPointer becomes null when its object is deleted, so the last check can tell a destroyed
    // animation from one that has merely stopped.
    QPointer<QObject> lap = screen.findObject(QStringLiteral("qrBorderLap"));
    QVERIFY(lap);
    QVERIFY(lap->property("running").toBool());
    QCOMPARE(lap->property("duration").toInt(), 3000);
    // A loop count of -1 means that the lap repeats without end; one lap takes 3000 ms.
    QCOMPARE(lap->property("loops").toInt(), -1);
    screen.movePointerAway();
    screen.grab(QStringLiteral("qr_code_page_without_code_light"));
    // Once the page is gone its lap is gone with it.
    QVERIFY(screen.click(QStringLiteral("qrPageClose")));
    screen.settle();
    QVERIFY(!screen.qrOnTop());
    QVERIFY(!lap);
}

void TestQrCodePage::namesFallBack_data()
{
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("chip");
    // The name falls back from nickname to user name to a fixed text. The chip has no such chain:
    // it is "@" and the user name, so it stays a bare "@" when there is none.
    QTest::newRow("no user name") << "Ada" << "" << "Ada" << "@";
    QTest::newRow("no nickname") << "" << "ada" << "ada" << "@ada";
    QTest::newRow("neither") << "" << "" << "未登录" << "@";
}

void TestQrCodePage::namesFallBack()
{
    QFETCH(QString, nickname);
    QFETCH(QString, username);
    QFETCH(QString, name);
    QFETCH(QString, chip);
    QrScreen screen;
    screen.user.nickname = nickname;
    screen.user.username = username;
    QVERIFY(screen.open());
    QCOMPARE(screen.shown("qrName"), name);
    QCOMPARE(screen.shown("qrUsernameChip"), chip);
    // The clipboard outlives a row, and two rows expect the same "@"; without clearing, the text
    // of an earlier row could pass for a copy.
    QGuiApplication::clipboard()->clear();
    QVERIFY(screen.click(QStringLiteral("qrUsernameChip")));
    QCOMPARE(QGuiApplication::clipboard()->text(), chip);
    QCOMPARE(screen.shownBars(), QStringList{QStringLiteral("用户名已复制")});
    QVERIFY(screen.newestBarShownFor(AppSnackBar::kCopiedShownFor));
    QCOMPARE(screen.haptics.calls, QStringList{QStringLiteral("light")});
    // Copying keeps the page open, unlike the buttons in the next test.
    QVERIFY(screen.qrOnTop());
}

void TestQrCodePage::everyButtonCloses_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("haptics");
    QTest::newRow("close") << "qrPageClose" << QStringList{};
    QTest::newRow("share") << "qrShare" << QStringList{QStringLiteral("medium")};
    QTest::newRow("save picture") << "qrSave" << QStringList{QStringLiteral("medium")};
    // An empty button name stands for the Esc key.
    QTest::newRow("Esc") << "" << QStringList{};
}

void TestQrCodePage::everyButtonCloses()
{
    QFETCH(QString, button);
    QFETCH(QStringList, haptics);
    QrScreen screen;
    QVERIFY(screen.open());
    if (button.isEmpty())
        screen.key(Qt::Key_Escape);
    else
        QVERIFY(screen.click(button));
    screen.settle();
    QVERIFY(!screen.qrOnTop());
    // Exactly one page is closed: the router is back on the page open() had put underneath.
    QCOMPARE(screen.router->pages().constLast().location, QStringLiteral("/scan"));
    // Compared as a whole list, so a second haptic from one click fails as well.
    QCOMPARE(screen.haptics.calls, haptics);
    QVERIFY(screen.shownBars().isEmpty());
    QVERIFY(screen.backend.requestsTo(kMePath).isEmpty());
}

QTEST_MAIN(TestQrCodePage)
#include "tst_qr_code_page.moc"
