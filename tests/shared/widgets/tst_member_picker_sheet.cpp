/*
 * Opens the member-picker sheet in a small QML page and drives it with clicks, typing and keys,
 * then checks the texts, the view model and the answer. PickerScreen does the setup in a fixed
 * order: it makes the view model, starts waiting for its result, loads the page with the model as
 * a property, and opens the sheet. Whatever closes the sheet ends that wait, and the tests read
 * the outcome from answer.
 */
#include <QtTest>

#include <memory>
#include <optional>

#include "member_picker_cases.h"
#include "shared/widgets/member_picker_view_model.h"
#include "support/screen_fixture.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

using Answer = std::optional<QStringList>;

// The names here are used from C++: the picker property is set when the page is loaded, open is
// invoked by name, and the objectName is how sheet() finds the sheet.
const QByteArray kPage = R"(
import QtQuick
import Lanmere.Core
import Lanmere.Kit
Rectangle {
    id: page
    property MemberPickerViewModel picker
    color: Theme.colors.background
    MemberPickerSheet {
        id: sheet
        objectName: "picker"
        model: page.picker
    }
    function open() { sheet.open() }
}
)";

// The picker over these candidates, open on the page.
struct PickerScreen
{
    // The window height decides the sheet's height checked below. Being the first member, the
    // screen is destroyed last, after the picker.
    ScreenFixture screen{QSize(1000, 800)};
    std::unique_ptr<MemberPickerViewModel> picker;
    // Two optionals, one in the other. The outer one is empty until the picker has answered; the
    // inner one is empty when the answer is no list, as after a cancel.
    std::shared_ptr<std::optional<Answer>> answer;

    explicit PickerScreen(QList<ChatMember> candidates = pickerCandidates())
    {
        picker = std::make_unique<MemberPickerViewModel>(
            std::move(candidates),
            MemberPickerViewModel::Texts{QStringLiteral("邀请群成员"), QStringLiteral("从群成员里选择需要加入的人"),
                                         QStringLiteral("发起")});
        // Waiting starts before the sheet opens, so no answer can come too early to be seen.
        answer = started(picker->result());
        QQuickItem *page = screen.loadQml(kPage, {{QStringLiteral("picker"), QVariant::fromValue(picker.get())}});
        if (page)
            QMetaObject::invokeMethod(page, "open");
        screen.settle();
    }
    // The page holds a plain pointer to the picker, and members are destroyed in reverse order,
    // picker before screen. Unloading first keeps the page from outliving its model.
    ~PickerScreen() { screen.unload(); }

    QObject *sheet() const { return screen.findObject(QStringLiteral("picker")); }
    // A page that failed to load has no sheet and counts as not open.
    bool isOpen() const { return sheet() && sheet()->property("visible").toBool(); }
    int rowCount(const char *userId) const
    {
        // Looks inside the list only, so the count is of the rows the current query leaves there.
        return int(screen.findAll(QStringLiteral("memberPickerRow_") + QString::fromLatin1(userId),
                                  screen.find(QStringLiteral("memberPickerList")))
                       .size());
    }
    QString text(const char *objectName) const
    {
        QQuickItem *item = screen.find(QString::fromLatin1(objectName));
        // The marker makes a misnamed item show up in the comparison and not pass for an empty
        // text.
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }
};

} // namespace

// The member-picker sheet as a user meets it: 82 % of the window high, search and counts,
// rows that select by a click on the row or on the box, three buttons that answer, and a
// close by Esc that answers nothing.
class TestMemberPickerSheet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsTheCandidatesAndFinds();
    void buttonsAnswer_data();
    void buttonsAnswer();
    void escapeAnswersNothing();
    void worksFromTheKeyboard();
};

void TestMemberPickerSheet::showsTheCandidatesAndFinds()
{
    PickerScreen f;
    QVERIFY(f.isOpen());
    QCOMPARE(f.sheet()->property("height").toDouble(), 656.0); // 82 % of 800
    QVERIFY(f.screen.findText(QStringLiteral("邀请群成员")));
    QVERIFY(f.screen.findText(QStringLiteral("从群成员里选择需要加入的人")));
    QCOMPARE(f.text("memberPickerAvailable"), QStringLiteral("可选 3 人"));
    QCOMPARE(f.text("memberPickerSelected"), QStringLiteral("已选 0 人"));
    QCOMPARE(f.rowCount("u-bob"), 1);
    QVERIFY(!f.screen.find(QStringLiteral("memberPickerEmpty"))->isVisible());

    QVERIFY(f.screen.click(QStringLiteral("memberPickerRow_u-bob")));
    QVERIFY(f.screen.click(QStringLiteral("memberPickerCheck_u-ada")));
    // The ids come in the order of the clicks, bob before ada, though ada stands first among the
    // candidates.
    QCOMPARE(f.picker->selectedIds(), QStringList({"u-bob", "u-ada"}));
    QCOMPARE(f.text("memberPickerSelected"), QStringLiteral("已选 2 人"));
    QVERIFY(f.screen.find(QStringLiteral("memberPickerCheck_u-ada"))->property("checked").toBool());
    f.screen.grabBothThemes(QStringLiteral("member_picker"));

    // Capitals on purpose: the search finds u-cy in any case.
    QVERIFY(f.screen.type(QStringLiteral("memberPickerSearch"), QStringLiteral("CY_")));
    QCOMPARE(f.picker->query(), QStringLiteral("CY_"));
    QVERIFY(f.rowCount("u-bob") == 0);
    QCOMPARE(f.rowCount("u-cy"), 1);
    QVERIFY(f.screen.type(QStringLiteral("memberPickerSearch"), QStringLiteral("zzz")));
    QVERIFY(f.screen.find(QStringLiteral("memberPickerEmpty"))->isVisible());
    QVERIFY(f.screen.findText(QStringLiteral("未找到可邀请成员")));
    // The count is of all candidates, so a search that finds nobody leaves it at 3.
    QCOMPARE(f.text("memberPickerAvailable"), QStringLiteral("可选 3 人"));
    f.screen.grab(QStringLiteral("member_picker_no_match"));
    // Selecting and searching don't answer; the sheet is still waiting.
    QVERIFY(!f.answer->has_value());
}

// hasList tells the two empty outcomes apart: cancel gives no list at all, skip gives an empty
// one.
void TestMemberPickerSheet::buttonsAnswer_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("hasList");
    QTest::addColumn<QStringList>("list");
    QTest::newRow("取消") << "memberPickerCancel" << false << QStringList();
    QTest::newRow("跳过") << "memberPickerSkip" << true << QStringList();
    QTest::newRow("发起") << "memberPickerConfirm" << true << QStringList({"u-cy"});
}

void TestMemberPickerSheet::buttonsAnswer()
{
    QFETCH(QString, button);
    QFETCH(bool, hasList);
    QFETCH(QStringList, list);
    PickerScreen f;
    // One member is selected for every button, so the cancel and skip rows also show that a
    // selection is dropped.
    QVERIFY(f.screen.click(QStringLiteral("memberPickerRow_u-cy")));
    QCOMPARE(f.screen.find(button)->property("text").toString().isEmpty(), false);
    QVERIFY(f.screen.click(button));
    f.screen.settle();
    QVERIFY(f.answer->has_value());
    // The first star goes through the shared pointer, the second takes the answer out of the outer
    // optional. That is valid only after the has_value check above.
    QCOMPARE(**f.answer, hasList ? Answer(list) : Answer());
    QVERIFY(!f.isOpen());
}

void TestMemberPickerSheet::escapeAnswersNothing()
{
    PickerScreen f;
    QVERIFY(f.screen.click(QStringLiteral("memberPickerRow_u-cy")));
    f.screen.key(Qt::Key_Escape);
    f.screen.settle();
    QVERIFY(!f.isOpen());
    QVERIFY(f.answer->has_value());
    // Esc counts as a cancel, even with a member selected: an answer has come, and it holds no
    // list.
    QCOMPARE(**f.answer, Answer());
}

void TestMemberPickerSheet::worksFromTheKeyboard()
{
    PickerScreen f;
    // Each control that can take focus needs a name for screen readers; the message lists those
    // without one.
    QVERIFY2(f.screen.unnamedFocusables().isEmpty(), qPrintable(f.screen.unnamedFocusables().join(u' ')));
    QQuickItem *search = f.screen.find(QStringLiteral("memberPickerSearch"));
    const QStringList order = f.screen.tabOrder(search);
    QCOMPARE(order.first(), QStringLiteral("memberPickerSearch"));
    const QStringList buttons{QStringLiteral("memberPickerCancel"), QStringLiteral("memberPickerSkip"),
                              QStringLiteral("memberPickerConfirm")};
    for (const QString &button : buttons)
        QVERIFY2(order.contains(button), qPrintable(order.join(u' ')));
    // Either the list or its first row may be the tab stop. An index above 0 means it is present
    // and comes after the search field.
    QVERIFY2(order.indexOf(QStringLiteral("memberPickerList")) > 0
                 || order.indexOf(QStringLiteral("memberPickerRow_u-ada")) > 0,
             qPrintable(order.join(u' ')));
    QCOMPARE(ScreenFixture::accessibleName(f.screen.find(QStringLiteral("memberPickerRow_u-bob"))), QStringLiteral("bob"));
    // Space on a row flips it, as a click does.
    f.screen.find(QStringLiteral("memberPickerRow_u-bob"))->forceActiveFocus(Qt::TabFocusReason);
    f.screen.key(Qt::Key_Space);
    QCOMPARE(f.picker->selectedIds(), QStringList({"u-bob"}));
}

QTEST_MAIN(TestMemberPickerSheet)
#include "tst_member_picker_sheet.moc"
