/*
 * Checks the member picker's view model without any window: the filtering of candidates and
 * queries, the rows it exposes, the selection and the answer. Rows are read through shownIds and
 * rowValue, which look roles up by name as QML does. For the answer, a test starts result() first,
 * then calls one of the ways to leave, and reads the shared optional that started returned. The
 * outer optional there says whether an answer came, the inner one whether it holds a list.
 */
#include <QAbstractItemModelTester>
#include <QtTest>

#include <memory>
#include <optional>

#include "member_picker_cases.h"
#include "shared/widgets/member_picker_view_model.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

using Answer = std::optional<QStringList>;

// The last text is the label of the confirm button, which answers() reads back through
// confirmText.
MemberPickerViewModel::Texts texts()
{
    return {QStringLiteral("邀请群成员"), QStringLiteral("从群成员里选择需要加入的人"), QStringLiteral("发起")};
}

// Gives the ids of the rows the query leaves, in the order shown.
QStringList shownIds(MemberPickerViewModel &picker)
{
    QStringList ids;
    QAbstractItemModel *rows = picker.rows();
    const int role = rows->roleNames().key("userId");
    for (int row = 0; row < rows->rowCount(); ++row)
        ids.append(rows->index(row, 0).data(role).toString());
    return ids;
}

// Finds the row by user id, so it doesn't depend on the row's position. A member hidden by the
// query gives an invalid QVariant, which fails a comparison with a real value.
QVariant rowValue(MemberPickerViewModel &picker, const QString &userId, const QByteArray &roleName)
{
    QAbstractItemModel *rows = picker.rows();
    const int idRole = rows->roleNames().key("userId");
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QModelIndex index = rows->index(row, 0);
        if (index.data(idRole).toString() == userId)
            return index.data(rows->roleNames().key(roleName));
    }
    return {};
}

} // namespace

// Lets a ChatMember travel through a test data column and QFETCH. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(lanmere::ChatMember)

// The member picker's rules: who is offered, what a query finds, the counts, a selection
// kept in the order it was made, and the answer each way of leaving gives.
class TestMemberPickerViewModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void candidatesLeaveOutTheUserAndMembersWithoutId();
    void queryMatches_data();
    void queryMatches();
    void rowsFollowTheQueryAndTheSelection();
    void selectionKeepsItsOrder();
    void answers_data();
    void answers();
};

void TestMemberPickerViewModel::candidatesLeaveOutTheUserAndMembersWithoutId()
{
    const QList<ChatMember> members{pickerMember(QStringLiteral("me"), QStringLiteral("self")),
                                    pickerMember(QString(), QStringLiteral("ghost")),
                                    pickerMember(QStringLiteral("u-bob"), QStringLiteral("bob")),
                                    pickerMember(QStringLiteral("u-ada"), QStringLiteral("ada"))};
    const QList<ChatMember> offered = MemberPickerViewModel::candidatesOf(members, QStringLiteral("me"));
    // Of four members, "me" goes because it is the user and "ghost" because its id is empty.
    QCOMPARE(offered.size(), 2);
    QCOMPARE(offered.at(0).userId, QStringLiteral("u-bob")); // member order kept
    QCOMPARE(offered.at(1).userId, QStringLiteral("u-ada"));
    // Nobody signed in: only the members without an id are left out.
    QCOMPARE(MemberPickerViewModel::candidatesOf(members, QString()).size(), 3);
}

void TestMemberPickerViewModel::queryMatches_data()
{
    QTest::addColumn<ChatMember>("member");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("matches");
    const ChatMember ada = pickerMember(QStringLiteral("u-42"), QStringLiteral("ada_l"), QStringLiteral("Ada 洛芙莱斯"));
    // Without a nickname, the username serves as the name.
    const ChatMember bare = pickerMember(QStringLiteral("u-7"), QStringLiteral("Bob"));
    QTest::newRow("empty query") << ada << "" << true;
    QTest::newRow("blank query") << ada << "   " << true;
    QTest::newRow("nickname, any case") << ada << "ADA" << true;
    QTest::newRow("nickname in Chinese") << ada << "洛芙" << true;
    QTest::newRow("trimmed") << ada << "  莱斯 " << true;
    // The underscore occurs only in the username "ada_l", so the match can't come from the
    // nickname.
    QTest::newRow("username") << ada << "a_l" << true;
    QTest::newRow("user id") << ada << "U-4" << true;
    QTest::newRow("username as the name") << bare << "bo" << true;
    QTest::newRow("nothing") << ada << "bob" << false;
    // Blanks are trimmed at the ends only. "ada l" keeps its inner one, and neither "ada_l" nor
    // the nickname contains that.
    QTest::newRow("inner blanks count") << ada << "ada l" << false;
}

void TestMemberPickerViewModel::queryMatches()
{
    QFETCH(ChatMember, member);
    QFETCH(QString, query);
    QFETCH(bool, matches);
    QCOMPARE(MemberPickerViewModel::matches(member, query), matches);
}

void TestMemberPickerViewModel::rowsFollowTheQueryAndTheSelection()
{
    MemberPickerViewModel picker(pickerCandidates(), texts());
    // Watches the model through all the changes below and reports a wrong signal or an
    // inconsistent row as a test failure.
    QAbstractItemModelTester tester(picker.rows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(shownIds(picker), QStringList({"u-ada", "u-bob", "u-cy"}));
    QCOMPARE(rowValue(picker, QStringLiteral("u-ada"), "title"), QVariant(QStringLiteral("Ada 洛芙莱斯")));
    // A member with a nickname shows it as title and the username beneath; bob has none, so his
    // username moves up to the title.
    QCOMPARE(rowValue(picker, QStringLiteral("u-ada"), "subtitle"), QVariant(QStringLiteral("ada")));
    QCOMPARE(rowValue(picker, QStringLiteral("u-bob"), "title"), QVariant(QStringLiteral("bob")));
    QCOMPARE(picker.availableText(), QStringLiteral("可选 3 人"));
    QCOMPARE(picker.selectedText(), QStringLiteral("已选 0 人"));

    QSignalSpy noMatchChanges(&picker, &MemberPickerViewModel::rowsChanged);
    picker.setQuery(QStringLiteral("B"));
    QCOMPARE(shownIds(picker), QStringList({"u-bob"}));
    QVERIFY(!picker.noMatch());
    picker.setQuery(QStringLiteral("zzz"));
    QVERIFY(picker.noMatch());
    // The count is of every candidate, not of those found.
    QCOMPARE(picker.availableText(), QStringLiteral("可选 3 人"));
    // The signal comes when noMatch flips, not whenever the rows change: "B" still finds bob and
    // emits nothing, "zzz" finds nobody and emits once.
    QCOMPARE(noMatchChanges.size(), 1);

    // Clearing the query brings all rows back, which rowValue needs to find both members below.
    picker.setQuery(QString());
    QVERIFY(!picker.noMatch());
    picker.toggle(QStringLiteral("u-bob"));
    QCOMPARE(rowValue(picker, QStringLiteral("u-bob"), "picked"), QVariant(true));
    QCOMPARE(rowValue(picker, QStringLiteral("u-ada"), "picked"), QVariant(false));
    QCOMPARE(picker.selectedText(), QStringLiteral("已选 1 人"));
}

void TestMemberPickerViewModel::selectionKeepsItsOrder()
{
    MemberPickerViewModel picker(pickerCandidates(), texts());
    QSignalSpy changes(&picker, &MemberPickerViewModel::selectionChanged);
    picker.toggle(QStringLiteral("u-cy"));
    picker.setSelected(QStringLiteral("u-ada"), true);
    picker.toggle(QStringLiteral("u-bob"));
    // Taking ada off removes her place. Selected again further down, she goes to the end and not
    // back between cy and bob.
    picker.toggle(QStringLiteral("u-ada")); // off again
    picker.setSelected(QStringLiteral("u-cy"), true); // already on: nothing
    picker.setSelected(QStringLiteral("u-stranger"), true); // not offered: nothing
    // Hidden by the query, a selection stays.
    picker.setQuery(QStringLiteral("ada"));
    picker.setSelected(QStringLiteral("u-ada"), true);
    QCOMPARE(picker.selectedIds(), QStringList({"u-cy", "u-bob", "u-ada"}));
    // Five real changes: cy on, ada on, bob on, ada off, ada on again. The two calls marked as
    // nothing and the query add none.
    QCOMPARE(changes.size(), 5);
    QCOMPARE(picker.selectedText(), QStringLiteral("已选 3 人"));
    // The wait starts after the selection but before confirm; the answer carries the ids as they
    // are when confirm is called.
    const auto answer = started(picker.result());
    picker.confirm();
    QVERIFY(answer->has_value());
    QCOMPARE(**answer, Answer(QStringList({"u-cy", "u-bob", "u-ada"})));
}

// The steps in the first column are names of the view model's own methods, called in turn, except
// "destroy", which deletes it.
void TestMemberPickerViewModel::answers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("hasList");
    QTest::addColumn<QStringList>("list");
    QTest::newRow("取消") << "cancel" << false << QStringList();
    QTest::newRow("跳过, with a selection") << "skip" << true << QStringList();
    QTest::newRow("the caller's button") << "confirm" << true << QStringList({"u-bob"});
    QTest::newRow("closed otherwise") << "dismiss" << false << QStringList();
    // The first answer stands: the dismiss that follows neither replaces the list nor finishes a
    // second time.
    QTest::newRow("a button, then the close") << "confirm dismiss" << true << QStringList({"u-bob"});
    // Deleting the picker must still end the wait, with no list, or the caller would wait forever.
    QTest::newRow("gone unanswered") << "destroy" << false << QStringList();
}

void TestMemberPickerViewModel::answers()
{
    QFETCH(QString, how);
    QFETCH(bool, hasList);
    QFETCH(QStringList, list);
    auto picker = std::make_unique<MemberPickerViewModel>(pickerCandidates(), texts());
    QCOMPARE(picker->confirmText(), QStringLiteral("发起"));
    picker->toggle(QStringLiteral("u-bob"));
    QSignalSpy finished(picker.get(), &MemberPickerViewModel::finished);
    // The result is held by a shared pointer outside the picker, so it can be read after the
    // picker is gone.
    const auto answer = started(picker->result());
    QVERIFY(!answer->has_value());
    for (const QString &step : how.split(u' ')) {
        if (step == QLatin1String("destroy"))
            picker.reset();
        else
            QVERIFY(QMetaObject::invokeMethod(picker.get(), qPrintable(step)));
    }
    QVERIFY(answer->has_value());
    QCOMPARE(**answer, hasList ? Answer(list) : Answer());
    // After "destroy" there is no picker left to ask, so the rest is skipped.
    if (picker) {
        QCOMPARE(finished.size(), 1);
        // Answered, it takes no more changes.
        picker->toggle(QStringLiteral("u-ada"));
        QCOMPARE(picker->selectedIds(), QStringList({"u-bob"}));
    }
}

// No window or QML is needed here, so a core application is enough.
QTEST_GUILESS_MAIN(TestMemberPickerViewModel)
#include "tst_member_picker_view_model.moc"
