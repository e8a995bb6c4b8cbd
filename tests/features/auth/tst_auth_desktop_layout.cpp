/*
 * Checks the two-column frame around the sign-in forms: the brand name taken from the server's
 * settings, the header with its back button and title, and the scrolling of a form taller than the
 * window. The tests load the small QML page in kFrame, whose properties switch the back action and
 * the form height and count the back clicks. Geometry is compared in scene coordinates, and rows
 * with a grab name also leave a light and a dark screenshot.
 */
#include <QtTest>

#include <boost/json/object.hpp>

#include "support/screen_fixture.h"

using namespace lanmere::testing;

namespace {

const QString kSettingsPath = QStringLiteral("/api/v1/app/settings");

// The frame as a sign-in page uses it, with one block of form content.
const QByteArray kFrame = R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Auth
AuthDesktopLayout {
    id: layout
    property int backs: 0
    property bool withAction: false
    property int formHeight: 240
    backEnabled: withAction
    onBack: layout.backs++
    Rectangle {
        objectName: "formBlock"
        width: parent.width
        height: layout.formHeight
        radius: 12
        color: Theme.textFieldFill
    }
}
)";

// Scene coordinates make items with different parents comparable, and also serve as the position
// for a mouse click in the window.
QPointF centreInScene(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

} // namespace

class TestAuthDesktopLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void brandNameFollowsTheSettings_data();
    void brandNameFollowsTheSettings();
    void headerShowsWhatThePageAsks_data();
    void headerShowsWhatThePageAsks();
    void tallFormScrollsUnderAFixedHeader();
};

void TestAuthDesktopLayout::brandNameFollowsTheSettings_data()
{
    QTest::addColumn<QString>("serverName"); // "-": the settings fail; "~": they never arrive
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("grab");

    // Until the settings arrive, and also when they fail, the built-in name stands.
    QTest::newRow("loading") << "~" << "Lanmere" << "";
    QTest::newRow("failed") << "-" << "Lanmere" << "auth_layout";
    // Only blanks: nothing is left after trimming, so this counts as no name.
    QTest::newRow("blank") << " \t " << "Lanmere" << "";
    // The outer blanks go, the inner one stays.
    QTest::newRow("trimmed") << "  星河 Chat \t" << "星河 Chat" << "";
    // The text property must keep all 40 characters; how they fit the column is for the
    // screenshots to show.
    QTest::newRow("long") << QString(40, u'长') << QString(40, u'长') << "auth_layout_long_name";
}

void TestAuthDesktopLayout::brandNameFollowsTheSettings()
{
    QFETCH(QString, serverName);
    QFETCH(QString, shown);
    QFETCH(QString, grab);

    ScreenFixture screen;
    if (serverName == QLatin1String("~")) {
        // A request left without an answer keeps the page in its loading state.
        screen.backend.setRoute("GET", kSettingsPath, FakeReply::hung());
    } else if (serverName == QLatin1String("-")) {
        screen.backend.setRoute("GET", kSettingsPath, FakeReply::envelope(500, "维护中", 500));
    } else {
        screen.backend.setRoute("GET", kSettingsPath,
                                FakeReply::envelope(0, "ok", boost::json::object{{"system_name", serverName.toStdString()}}));
    }
    QVERIFY(screen.loadQml(kFrame));
    // Without this wait the rows that expect the built-in name could pass before the settings were
    // even asked for.
    QVERIFY(screen.backend.waitForRequests(kSettingsPath));
    QQuickItem *name = screen.find(QStringLiteral("brandName"));
    QVERIFY(name);
    // Waiting makes sense just for a name that changes. The built-in one is there from the start
    // and would match at once, so its rows rely on the settling below.
    if (shown != QLatin1String("Lanmere"))
        QTRY_COMPARE(name->property("text").toString(), shown);
    // A late answer would change the name by now.
    screen.settle();
    QCOMPARE(name->property("text").toString(), shown);
    QVERIFY(screen.findText(QStringLiteral("安全、快速、跨平台的即时通讯")));
    for (const char *feature : {"端到端加密", "保护您的每一条消息", "多端同步", "快速传输", "文件、图片秒速送达"})
        QVERIFY2(screen.findText(QString::fromUtf8(feature)), feature);
    if (grab.isEmpty())
        return;
    screen.grab(grab + QStringLiteral("_light"));
    screen.setDarkTheme(true);
    screen.grab(grab + QStringLiteral("_dark"));
}

void TestAuthDesktopLayout::headerShowsWhatThePageAsks_data()
{
    QTest::addColumn<bool>("showBackButton");
    QTest::addColumn<bool>("withAction");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("grab");

    // Neither button nor title: the header shrinks to a strip of 16 px.
    QTest::newRow("login: no header") << false << false << "" << "";
    QTest::newRow("title alone") << false << false << "注册账号" << "auth_layout_title_only";
    // The button is shown but disabled, so a click on it must count nothing.
    QTest::newRow("back without action") << true << false << "找回账号密码" << "";
    QTest::newRow("back with action") << true << true << "找回账号密码" << "auth_layout_header";
    // The button alone is enough for a full header; its title item is then visible with an empty
    // text.
    QTest::newRow("back, no title") << true << true << "" << "";
}

void TestAuthDesktopLayout::headerShowsWhatThePageAsks()
{
    QFETCH(bool, showBackButton);
    QFETCH(bool, withAction);
    QFETCH(QString, title);
    QFETCH(QString, grab);

    ScreenFixture screen;
    // The row's values are set on the root item of kFrame, where withAction drives backEnabled.
    QQuickItem *layout = screen.loadQml(kFrame, {{QStringLiteral("showBackButton"), showBackButton},
                                                 {QStringLiteral("withAction"), withAction},
                                                 {QStringLiteral("title"), title}});
    QVERIFY(layout);
    QQuickItem *branding = screen.find(QStringLiteral("authBranding"));
    QQuickItem *pane = screen.find(QStringLiteral("authFormPane"));
    QQuickItem *header = screen.find(QStringLiteral("authHeader"));
    QQuickItem *back = screen.find(QStringLiteral("authBackButton"));
    QQuickItem *titleText = screen.find(QStringLiteral("authTitle"));
    QQuickItem *form = screen.find(QStringLiteral("formBlock"));

    // Two columns, 5 : 4, the form at most 400 px wide and centred in its column.
    QCOMPARE(qRound(branding->width()), qRound(1280.0 * 5 / 9));
    QCOMPARE(qRound(branding->width() + pane->width()), 1280);
    // 1280 * 5 / 9 is about 711 px for the branding, which leaves about 569 px for the form's
    // column, so the form reaches its limit of 400 px.
    QCOMPARE(form->width(), 400.0);
    // One pixel of play, since the column widths are fractions.
    QVERIFY(qAbs(centreInScene(form).x() - centreInScene(pane).x()) <= 1);

    const bool hasHeader = showBackButton || !title.isEmpty();
    QCOMPARE(header->height(), hasHeader ? 56.0 : 16.0);
    QCOMPARE(back->isVisible(), showBackButton);
    QCOMPARE(titleText->isVisible(), hasHeader);
    if (hasHeader) {
        QCOMPARE(titleText->property("text").toString(), title);
        // The title stays centred over the column whether or not the back button is there.
        QVERIFY(qAbs(centreInScene(titleText).x() - centreInScene(pane).x()) <= 1);
        // The first 48 px of the column stay free of the title, so it cannot run under the back
        // button.
        QVERIFY(titleText->mapToScene(QPointF(0, 0)).x() - pane->mapToScene(QPointF(0, 0)).x() >= 48);
    }
    if (showBackButton) {
        QCOMPARE(back->isEnabled(), withAction);
        // Sent to a place in the window and not to the button, so a disabled button is tried as a
        // user would try it.
        QTest::mouseClick(&screen.window(), Qt::LeftButton, Qt::NoModifier, centreInScene(back).toPoint());
        screen.settle();
        // The counter is raised by the frame's onBack handler, so it shows whether the signal came
        // through, and that it came once.
        QCOMPARE(layout->property("backs").toInt(), withAction ? 1 : 0);
    }
    if (grab.isEmpty())
        return;
    screen.grab(grab + QStringLiteral("_light"));
    screen.setDarkTheme(true);
    screen.grab(grab + QStringLiteral("_dark"));
}

void TestAuthDesktopLayout::tallFormScrollsUnderAFixedHeader()
{
    // A form of 1500 px in a window 600 px high is sure to overflow.
    ScreenFixture screen(QSize(1000, 600));
    QQuickItem *layout = screen.loadQml(kFrame, {{QStringLiteral("showBackButton"), true},
                                                 {QStringLiteral("withAction"), true},
                                                 {QStringLiteral("title"), QStringLiteral("注册账号")},
                                                 {QStringLiteral("formHeight"), 1500}});
    QVERIFY(layout);
    QQuickItem *scroll = screen.find(QStringLiteral("authFormScroll"));
    QQuickItem *header = screen.find(QStringLiteral("authHeader"));
    QQuickItem *branding = screen.find(QStringLiteral("authBranding"));
    // Both places are noted before the scrolling, for the comparison afterwards.
    const QPointF headerAt = header->mapToScene(QPointF(0, 0));
    const QPointF brandingAt = branding->mapToScene(QPointF(0, 0));
    // Makes sure there is something to scroll; without it the checks below would prove nothing.
    QVERIFY(scroll->property("contentHeight").toReal() > scroll->height());

    // Negative steps move down the form, so contentY grows.
    QVERIFY(screen.wheel(QStringLiteral("authFormScroll"), -4));
    QTRY_VERIFY(scroll->property("contentY").toReal() > 100);
    // The view may still glide after the wheel, so the places are compared and the picture taken
    // once it rests.
    QTRY_VERIFY(!scroll->property("moving").toBool());
    QCOMPARE(header->mapToScene(QPointF(0, 0)), headerAt);
    QCOMPARE(branding->mapToScene(QPointF(0, 0)), brandingAt);
    screen.grab(QStringLiteral("auth_layout_scrolled"));
}

QTEST_MAIN(TestAuthDesktopLayout)
#include "tst_auth_desktop_layout.moc"
