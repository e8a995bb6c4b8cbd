/*
 * Draws the group's QR code page, and a bare QR view beside it, then decodes the picture on the
 * screen, so a pass means that a reader gets the exact text back and not merely that a property
 * was set. Each test builds its own ScreenFixture, loads its QML and settles it before anything is
 * read. The card test also drives the view model with no page around it, and the last test saves
 * pictures at two window sizes.
 */
#include <QtTest>

#include "features/chat/pages/group_profile_page/group_qr_code_page/group_qr_code_view_model.h"
#include "group_qr_code_fixture.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// The sign-in card's code as it is drawn: the view's defaults, black on white.
const QByteArray kDefaultView = R"(
import QtQuick
import Lanmere.Kit

Rectangle {
    id: frame

    property string code

    color: "white"

    QrCodeView {
        objectName: "plainCode"
        x: 20
        y: 20
        width: 180
        height: 180
        text: frame.code
    }
}
)";

// A missing or hidden item gives "<hidden>", so it cannot be mistaken for a visible item whose
// text is empty.
QString shownText(const ScreenFixture &screen, const QString &objectName)
{
    QQuickItem *item = screen.find(objectName);
    return item && item->isVisible() ? item->property("text").toString() : QStringLiteral("<hidden>");
}

} // namespace

class TestGroupQrCodePage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void drawnCodeReadsAsTheInvitation_data();
    void drawnCodeReadsAsTheInvitation();
    void cardShowsTheGroup();
    void signInCardsCodeStillReads();
    void keyboardAndGrabs();
};

void TestGroupQrCodePage::drawnCodeReadsAsTheInvitation_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("plain") << "Inv-8xQ2";
    // Two spaces stand between b and c: a payload that collapsed white space would decode to
    // another text.
    QTest::newRow("spaces inside kept") << "a b  c";
    // These characters have a meaning in an address. The expected text is the prefix plus the code
    // as typed, so turning "/" into "%2F" would fail the row.
    QTest::newRow("nothing escaped") << "x/y?z#%";
    // With the 16 characters of the prefix this makes 196 to encode, so the modules are smaller
    // within the same width.
    QTest::newRow("long") << QString(180, u'k');
}

void TestGroupQrCodePage::drawnCodeReadsAsTheInvitation()
{
    QFETCH(QString, code);
    ScreenFixture screen;
    QVERIFY(loadGroupQrCode(screen, QStringLiteral("Tea Club"), code));
    screen.settle();
    // The accent finders and the quiet zone of 10 px must not stop a scanner.
    QCOMPARE(decodeShown(screen, screen.find(QStringLiteral("groupQrBlock"))),
             QStringList{QStringLiteral("quorvel://group/") + code});
    // The theme changes on the page already loaded, so the code has to stay readable through the
    // switch and not only after a fresh load.
    screen.setDarkTheme(true);
    screen.settle();
    QCOMPARE(decodeShown(screen, screen.find(QStringLiteral("groupQrBlock"))),
             QStringList{QStringLiteral("quorvel://group/") + code});
}

void TestGroupQrCodePage::cardShowsTheGroup()
{
    ScreenFixture screen;
    QVERIFY(loadGroupQrCode(screen, QStringLiteral("Tea Club"), QStringLiteral("inv"), 0));
    screen.settle();
    QCOMPARE(shownText(screen, QStringLiteral("groupQrName")), QStringLiteral("Tea Club"));
    QCOMPARE(shownText(screen, QStringLiteral("groupQrMembers")), QStringLiteral("0 位成员"));
    QCOMPARE(screen.find(QStringLiteral("groupQrAvatar"))->property("shown").toString(), QStringLiteral("letter"));
    QVERIFY(screen.findText(QStringLiteral("扫一扫即可加入群组")));
    QVERIFY(screen.findText(QStringLiteral("群二维码")));
    QQuickItem *card = screen.find(QStringLiteral("groupQrCard"));
    QCOMPARE(card->width(), 420.0);
    QQuickItem *code = screen.find(QStringLiteral("groupQrCode"));
    QCOMPARE(code->width(), 240.0);
    QCOMPARE(code->property("quietZone").toReal(), 10.0);
    // The block stays white in the dark theme too.
    screen.setDarkTheme(true);
    screen.settle();
    QCOMPARE(screen.find(QStringLiteral("groupQrBlock"))->property("color").value<QColor>(), QColor(Qt::white));

    // The model alone: outer spaces of the invite code stay in the payload, and 1234 is written
    // without a thousands separator.
    GroupQrCodeViewModel model;
    model.setInviteCode(QStringLiteral(" a b "));
    model.setMemberCount(1234);
    QCOMPARE(model.payload(), QStringLiteral("quorvel://group/ a b "));
    QCOMPARE(model.memberLine(), QStringLiteral("1234 位成员"));
}

void TestGroupQrCodePage::signInCardsCodeStillReads()
{
    ScreenFixture screen;
    QVERIFY(screen.loadQml(kDefaultView, {{QStringLiteral("code"), QStringLiteral("quorvel://login/tk-0042")}}));
    screen.settle();
    QQuickItem *code = screen.find(QStringLiteral("plainCode"));
    QCOMPARE(code->property("finderColor").value<QColor>(), QColor(Qt::black));
    QCOMPARE(code->property("moduleColor").value<QColor>(), QColor(Qt::black));
    // Negative is the view's value when none is set; the group page sets 10. A test for zero would
    // mix up "not set" with "no margin".
    QVERIFY(code->property("quietZone").toReal() < 0);
    QCOMPARE(decodeShown(screen, code), QStringList{QStringLiteral("quorvel://login/tk-0042")});
}

void TestGroupQrCodePage::keyboardAndGrabs()
{
    ScreenFixture screen(QSize(900, 760));
    QVERIFY(loadGroupQrCode(screen, QString(80, u'群'), QStringLiteral("inv-1"), 3));
    screen.settle();
    QCOMPARE(screen.unnamedFocusables().join(u','), QString());
    const QStringList order = screen.tabOrder(screen.find(QStringLiteral("pageBack")));
    QVERIFY2(!order.isEmpty(), qPrintable(order.join(u',')));
    screen.movePointerAway();
    screen.grabBothThemes(QStringLiteral("group_qr_code"));
    // The card takes 420 px in the default window, more than the 380 here, so these pictures show
    // the page where that width does not fit.
    ScreenFixture narrow(QSize(380, 640));
    QVERIFY(loadGroupQrCode(narrow, QStringLiteral("Tea"), QStringLiteral("inv-1"), 3));
    narrow.settle();
    narrow.movePointerAway();
    narrow.grabBothThemes(QStringLiteral("group_qr_code_narrow"));
}

QTEST_MAIN(TestGroupQrCodePage)
#include "tst_group_qr_code_page.moc"
