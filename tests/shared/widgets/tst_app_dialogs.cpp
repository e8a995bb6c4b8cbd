/*
 * Tests how app dialogs are shown and how each answer gets back to its caller. AppDialogs gives
 * every dialog an id and keeps the open ones in its state, and an AppDialogHost in the page shows
 * them from its model as objects named "appDialog" plus the id. A click, a key or a direct call on
 * AppDialogs then settles the caller's result, which stays empty until that moment. A host must be
 * there before a dialog is asked for, otherwise it counts as dismissed at once. The last test
 * opens the kit's AppDialog by itself, without AppDialogs, and checks its signals.
 */
#include <QAbstractItemModelTester>
#include <QtTest>

#include "shared/widgets/app_dialog_host.h"
#include "shared/widgets/app_dialogs.h"
#include "support/manual_scheduler.h"
#include "support/screen_fixture.h"
#include "support/dialog_host_qml.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// The page most tests load. It holds the AppDialogHost, without which show() would return at once.
const QByteArray kRoot = dialogHostQml("页面内容");

// A dialog of its own: a content slot holding a field, the kit's button roles.
const QByteArray kOwnDialog = R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
AppDialog {
    title: "输入验证码"
    buttons: [{ text: "取消", role: "reject", name: "ownCancel" }, { text: "确定", role: "accept", name: "ownOk" }]
    AppTextField { objectName: "ownField"; width: parent.width; placeholderText: "验证码" }
}
)";

// The kit's dialog alone, buttons with roles.
const QByteArray kRoles = R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Rectangle {
    id: page
    property var log: []
    color: Theme.pageBackground
    function open() { dialog.open() }
    AppDialog {
        id: dialog
        objectName: "rolesDialog"
        title: "删除聊天"
        message: "聊天将从列表中移除"
        buttons: [{ text: "取消", role: "reject", name: "no" }, { text: "删除", role: "destructive", name: "yes" }]
        onChosen: index => page.log = page.log.concat(["chosen " + index])
        onAccepted: page.log = page.log.concat(["accepted"])
        onRejected: page.log = page.log.concat(["rejected"])
    }
}
)";

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The dialog of that id, once it is open on screen.
QObject *openDialog(const ScreenFixture &screen, int id)
{
    // Gives null both for a dialog that does not exist and for one that has not finished opening,
    // so the tests poll it with QTRY_VERIFY.
    QObject *dialog = screen.findObject(QStringLiteral("appDialog") + QString::number(id));
    return dialog && dialog->property("opened").toBool() ? dialog : nullptr;
}

} // namespace

class TestAppDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void withoutRootViewNothingIsShown();
    void chosenButtonGoesBackToTheCaller();
    void escapeAndOutsideClickDismissOnlyWhenAllowed_data();
    void escapeAndOutsideClickDismissOnlyWhenAllowed();
    void stackedDialogsAnswerTheirOwnCallers();
    void longAndEmptyTextsStayInTheDialog();
    void aMessageCanKeepToItsFirstLines();
    void rootViewGoingAwayDismissesOpenDialogs();
    void staleAnswersAreIgnored();
    void givenComponentIsClosedByItsCaller_data();
    void givenComponentIsClosedByItsCaller();
    void buttonRolesCloseAsTheySay_data();
    void buttonRolesCloseAsTheySay();
};

void TestAppDialogs::withoutRootViewNothingIsShown()
{
    // The clock is never moved on, so the dismissed answer has to come without any waiting.
    ManualScheduler clock;
    ProviderContainer container(clock);
    auto dialogs = container.read(appDialogsProvider);
    auto result = started(dialogs->show(text("标题"), text("内容"), {text("好")}));
    QCOMPARE(*result, std::optional<int>(AppDialogs::kDismissed));
    QVERIFY(dialogs->state().isEmpty());
}

void TestAppDialogs::chosenButtonGoesBackToTheCaller()
{
    ScreenFixture screen;
    QVERIFY(screen.loadQml(kRoot));
    auto dialogs = screen.container.read(appDialogsProvider);
    // Peer-like text shows literally.
    const QString peerText = text("<b>x</b> 邀请你加入会议「周会」") + QString::number(7);
    // The answer is the index of the button: 0 for the first and 1 for the second. The last
    // argument makes the dialog non-dismissible, so only a button can settle it here.
    auto result = started(dialogs->show(text("会议邀请"), peerText, {text("拒绝"), text("加入")}, false));
    screen.settle();
    QVERIFY(!result->has_value());

    QTRY_VERIFY(openDialog(screen, 1));
    // The search is for the raw string with its tags. Were the text treated as rich text, a peer
    // could change how the dialog looks.
    QQuickItem *message = screen.findText(peerText);
    QVERIFY(message);
    QVERIFY(screen.findText(text("会议邀请")));
    QCOMPARE(message->property("textFormat").toInt(), int(Qt::PlainText));
    QVERIFY(screen.find(QStringLiteral("dialogButton1"))->hasActiveFocus()); // the last button
    screen.grab(QStringLiteral("app_dialog_light"));
    screen.setDarkTheme(true);
    screen.grab(QStringLiteral("app_dialog_dark"));

    QVERIFY(screen.click(QStringLiteral("dialogButton1")));
    QCOMPARE(*result, std::optional<int>(1));
    QVERIFY(dialogs->state().isEmpty());
    // The answer and the state are settled as soon as the button is clicked, but the dialog object
    // may live a little longer while it closes, so only its disappearance is waited for.
    QTRY_VERIFY(!screen.findObject(QStringLiteral("appDialog1")));
}

void TestAppDialogs::escapeAndOutsideClickDismissOnlyWhenAllowed_data()
{
    QTest::addColumn<bool>("dismissible");
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("dismissible, Esc") << true << true;
    QTest::newRow("dismissible, click beside") << true << false;
    QTest::newRow("not dismissible, Esc") << false << true;
    QTest::newRow("not dismissible, click beside") << false << false;
}

void TestAppDialogs::escapeAndOutsideClickDismissOnlyWhenAllowed()
{
    QFETCH(bool, dismissible);
    QFETCH(bool, byEscape);
    ScreenFixture screen;
    QVERIFY(screen.loadQml(kRoot));
    auto dialogs = screen.container.read(appDialogsProvider);
    auto result = started(dialogs->show(text("提示"), text("确定退出？"), {text("取消"), text("确定")}, dismissible));
    QTRY_VERIFY(openDialog(screen, 1));

    if (byEscape)
        screen.key(Qt::Key_Escape);
    else
        QTest::mouseClick(&screen.window(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // Lets a wrongly accepted key or click take effect before the result is read; without it the
    // non-dismissible rows could pass too early.
    screen.settle();

    if (dismissible) {
        QCOMPARE(*result, std::optional<int>(AppDialogs::kDismissed));
        QVERIFY(dialogs->state().isEmpty());
    } else {
        QVERIFY(!result->has_value());
        QVERIFY(screen.findObject(QStringLiteral("appDialog1"))->property("visible").toBool());
        // Still answerable from the keyboard: Enter on the focused last button.
        screen.key(Qt::Key_Return);
        QCOMPARE(*result, std::optional<int>(1));
    }
}

void TestAppDialogs::stackedDialogsAnswerTheirOwnCallers()
{
    ScreenFixture screen;
    QVERIFY(screen.loadQml(kRoot));
    auto *host = screen.page()->findChild<AppDialogHost *>();
    QVERIFY(host);
    // Watches the host's model for as long as the test runs and fails it when row signals and
    // contents do not agree. It is attached before the first dialog, so every insertion and
    // removal is covered.
    QAbstractItemModelTester tester(host->dialogs(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    auto dialogs = screen.container.read(appDialogsProvider);
    // Ids count up from 1 in the order of the calls, so this dialog is 1 and the next is 2.
    auto first = started(dialogs->show(text("第一"), text("一"), {text("好")}));
    auto second = started(dialogs->show(text("第二"), text("二"), {text("甲"), text("乙")}));
    QTRY_VERIFY(openDialog(screen, 2));
    QCOMPARE(dialogs->state().size(), 2);

    // The newest is on top and takes the Esc.
    screen.key(Qt::Key_Escape);
    QCOMPARE(*second, std::optional<int>(AppDialogs::kDismissed));
    QVERIFY(!first->has_value());
    QCOMPARE(host->dialogs()->rowCount(), 1);
    // Answers the lower dialog by id, without any input on screen. Only its own caller gets the 0,
    // since the other one was settled before.
    dialogs->choose(1, 0);
    QCOMPARE(*first, std::optional<int>(0));
    QCOMPARE(host->dialogs()->rowCount(), 0);
}

void TestAppDialogs::longAndEmptyTextsStayInTheDialog()
{
    ScreenFixture screen(QSize(800, 600));
    QVERIFY(screen.loadQml(kRoot));
    auto dialogs = screen.container.read(appDialogsProvider);
    // The address has 300 letters in a row with no place to break, so it fits only if the text may
    // also be broken inside a word.
    const QString unbroken = QStringLiteral("https://example.com/") + QString(300, u'a');
    const QString sentence = text("这是一段很长的说明文字，") .repeated(12);
    auto result = started(dialogs->show(QString(), sentence + unbroken, {text("知道了")}));
    QTRY_VERIFY(openDialog(screen, 1));
    QObject *dialog = openDialog(screen, 1);
    QQuickItem *message = screen.findText(sentence + unbroken);
    QVERIFY(message);
    QVERIFY(message->property("lineCount").toInt() > 5);
    // contentWidth is the width of the text as laid out. If the long address were not broken, it
    // would be wider than the item and stick out of the dialog.
    QVERIFY(message->property("contentWidth").toReal() <= message->width());
    QVERIFY(dialog->property("width").toReal() <= 420);
    screen.grab(QStringLiteral("app_dialog_long_untitled"));
    // The only button has the focus, so Enter answers 0.
    screen.key(Qt::Key_Return);
    QCOMPARE(*result, std::optional<int>(0));
}

void TestAppDialogs::aMessageCanKeepToItsFirstLines()
{
    ScreenFixture screen(QSize(800, 600));
    QVERIFY(screen.loadQml(kRoot));
    auto dialogs = screen.container.read(appDialogsProvider);
    const QString lines = QStringList(9, text("一行字")).join(u'\n');
    // open() takes any dialog component with starting values for its properties and returns the
    // id, whereas show() returns the answer. That makes the line limit, which show() is not given,
    // reachable here.
    const int id = dialogs->open(QUrl(QStringLiteral("qrc:/Lanmere/Kit/widgets/AppDialog.qml")),
                                 {{QStringLiteral("title"), text("删除")},
                                  {QStringLiteral("message"), lines},
                                  {QStringLiteral("messageMaximumLineCount"), 5},
                                  {QStringLiteral("buttons"), QStringList{text("取消"), text("删除")}}});
    // Nine lines against a limit of five: five are laid out and the text reports itself as cut.
    QTRY_VERIFY(openDialog(screen, id));
    QQuickItem *message = screen.findText(lines);
    QVERIFY(message);
    QCOMPARE(message->property("lineCount").toInt(), 5);
    QVERIFY(message->property("truncated").toBool());
    // Without the limit every line shows.
    dialogs->close(id);
    auto all = started(dialogs->show(text("删除"), lines, {text("好")}));
    QTRY_VERIFY(openDialog(screen, id + 1));
    // The dialog just closed has the same text and may still be found for a moment with its five
    // lines, so the count is tried again until it is 9.
    QTRY_COMPARE(screen.findText(lines)->property("lineCount").toInt(), 9);
    QVERIFY(!screen.findText(lines)->property("truncated").toBool());
}

void TestAppDialogs::rootViewGoingAwayDismissesOpenDialogs()
{
    ScreenFixture screen;
    QVERIFY(screen.loadQml(kRoot));
    auto dialogs = screen.container.read(appDialogsProvider);
    auto result = started(dialogs->show(text("提示"), text("内容"), {text("好")}, false));
    screen.settle();
    QVERIFY(!result->has_value());

    // Loading another page takes the host away with the old one. The open dialog is answered as
    // dismissed even though it was not dismissible, because nobody could press its button any more
    // and its caller would wait forever.
    QVERIFY(screen.loadQml("import QtQuick\nItem {}\n"));
    QCOMPARE(*result, std::optional<int>(AppDialogs::kDismissed));
    QVERIFY(!dialogs->hasHost());
    // With no host left, a new request ends the same way as in the first test.
    auto later = started(dialogs->show(text("提示"), text("内容"), {text("好")}));
    QCOMPARE(*later, std::optional<int>(AppDialogs::kDismissed));
}

void TestAppDialogs::staleAnswersAreIgnored()
{
    ManualScheduler clock;
    AppDialogs dialogs;
    // Registers a host by hand in place of a page; otherwise show() would settle at once and there
    // would be nothing left to answer.
    dialogs.addHost();
    auto result = started(dialogs.show(text("提示"), text("内容"), {text("好")}, false));
    // The dialog has id 1 and a single button, so 0 is the only valid index. Wrong calls must
    // leave both the result and the open dialog as they were.
    dialogs.choose(1, 1);  // no such button
    dialogs.choose(1, -1);
    dialogs.choose(9, 0);  // no such dialog
    dialogs.dismiss(1);    // not dismissible
    QVERIFY(!result->has_value());
    QCOMPARE(dialogs.state().size(), 1);
    // Disposing settles what is still open, so no caller is left waiting.
    dialogs.dispose();
    QCOMPARE(*result, std::optional<int>(AppDialogs::kDismissed));
}

void TestAppDialogs::givenComponentIsClosedByItsCaller_data()
{
    QTest::addColumn<bool>("dismissible");
    QTest::newRow("dismissible") << true;
    QTest::newRow("not dismissible") << false;
}

void TestAppDialogs::givenComponentIsClosedByItsCaller()
{
    QFETCH(bool, dismissible);
    // Declared before the screen and therefore destroyed after it, so the QML file exists as long
    // as the page that uses it.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("OwnDialog.qml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kOwnDialog);
    // Closing writes the buffered text out; the QML engine reads the file by its path and would
    // otherwise find it incomplete.
    file.close();

    ScreenFixture screen;
    QVERIFY(screen.loadQml(kRoot));
    auto dialogs = screen.container.read(appDialogsProvider);
    // The component sets its own title and buttons, while the message comes from the caller. Both
    // must show up in the same dialog.
    const int id = dialogs->open(QUrl::fromLocalFile(file.fileName()), {{QStringLiteral("message"), text("短信已发送")}},
                                 dismissible);
    QCOMPARE(id, 1);
    // The answer is fetched by id in a separate step, since open() returns as soon as the dialog
    // is registered.
    auto result = started(dialogs->result(id));
    QTRY_VERIFY(openDialog(screen, id));
    QVERIFY(screen.findText(text("短信已发送")));
    QVERIFY(screen.findText(text("输入验证码")));
    QVERIFY(screen.find(QStringLiteral("ownField"))->isVisible());
    QVERIFY(screen.find(QStringLiteral("ownOk"))->isVisible());
    if (dismissible)
        screen.grabBothThemes(QStringLiteral("app_dialog_own_component"));

    // A non-dismissible one stays through Esc; its caller closes it with an answer of its own.
    screen.key(Qt::Key_Escape);
    QCOMPARE(result->has_value(), dismissible);
    if (dismissible) {
        QCOMPARE(*result, std::optional<int>(AppDialogs::kDismissed));
    } else {
        QVERIFY(openDialog(screen, id));
        // The 7 matches no button: close() passes on any number its caller chooses, unlike
        // choose(), which accepts only existing buttons.
        dialogs->close(id, 7);
        QCOMPARE(*result, std::optional<int>(7));
    }
    QVERIFY(dialogs->state().isEmpty());
    QTRY_VERIFY(!screen.findObject(QStringLiteral("appDialog1")));
    // Closing again, or an unknown dialog, changes nothing.
    dialogs->close(id, 3);
    // Answers are not kept once a dialog is gone. Asking again gives kDismissed, neither the
    // earlier 7 nor the 3 from the late close().
    QCOMPARE(*started(dialogs->result(id)), std::optional<int>(AppDialogs::kDismissed));
}

void TestAppDialogs::buttonRolesCloseAsTheySay_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("click reject") << "click no" << QStringList{"chosen 0", "rejected"};
    QTest::newRow("click destructive") << "click yes" << QStringList{"chosen 1", "accepted"};
    // The focus starts on the safe button, never on the destructive one.
    QTest::newRow("Enter") << "enter" << QStringList{"chosen 0", "rejected"};
    QTest::newRow("Tab, Space") << "tab space" << QStringList{"chosen 1", "accepted"};
    // Esc presses no button, so only "rejected" is logged, with no "chosen" before it.
    QTest::newRow("Esc") << "escape" << QStringList{"rejected"};
}

void TestAppDialogs::buttonRolesCloseAsTheySay()
{
    QFETCH(QString, how);
    QFETCH(QStringList, log);
    ScreenFixture screen(QSize(800, 600));
    QQuickItem *page = screen.loadQml(kRoles);
    QVERIFY(page);
    QMetaObject::invokeMethod(page, "open");
    screen.settle();
    QObject *dialog = screen.findObject(QStringLiteral("rolesDialog"));
    QTRY_VERIFY(dialog->property("opened").toBool());
    // Here the reject button has the focus although it comes first, unlike the plain dialogs
    // above, where the last button gets it.
    QVERIFY(screen.find(QStringLiteral("no"))->hasActiveFocus());
    QVERIFY(screen.find(QStringLiteral("yes"))->property("foreground") != screen.find(QStringLiteral("no"))->property("foreground"));
    QCOMPARE(screen.find(QStringLiteral("yes"))->property("text").toString(), text("删除"));
    if (how == QLatin1String("click no") || how == QLatin1String("click yes")) {
        // "click " has 6 characters, so mid(6) leaves the object name of the button.
        QVERIFY(screen.click(how.mid(6)));
    } else if (how == QLatin1String("enter")) {
        screen.key(Qt::Key_Return);
    } else if (how == QLatin1String("tab space")) {
        screen.key(Qt::Key_Tab);
        QVERIFY(screen.find(QStringLiteral("yes"))->hasActiveFocus());
        screen.key(Qt::Key_Space);
    } else {
        screen.key(Qt::Key_Escape);
    }
    // The signals are read only after the dialog has gone. The whole list is compared, so a
    // doubled signal or "accepted" ahead of "chosen" would fail as well.
    QTRY_VERIFY(!dialog->property("visible").toBool());
    QStringList actual;
    for (const QVariant &entry : page->property("log").toList())
        actual.append(entry.toString());
    QCOMPARE(actual, log);
}

// The class is declared in a .cpp file, so its meta-object code has to be included right below, or
// the test does not link.
QTEST_MAIN(TestAppDialogs)
#include "tst_app_dialogs.moc"
