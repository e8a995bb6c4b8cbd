/*
 * Drives the add-member sheet through the group profile screen that opens it, with a fake backend
 * answering requests and the contact list set directly. Each test builds its own AddSheetScreen,
 * calls openSheet() and then filters, picks or confirms, so no state passes between tests.
 * openSheet() has to succeed first, because the other helpers look for items that belong to the
 * open sheet. Outcomes are read from the rows, the confirm button's text and the requests the
 * backend recorded.
 */
#include <QtTest>

#include "features/chat/pages/group_profile_page/add_member/add_member_sheet_view_model.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "group_profile_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QString kAddPath = QStringLiteral("/api/v1/chat/g1/members");

// The uuid doubles as the row id. A username left out stays unset, which is not the same input as
// the empty string that "u-fay" carries.
ContactItem contact(const char *uuid, const char *name, std::optional<QString> username = std::nullopt)
{
    ContactItem row;
    row.id = QString::fromLatin1(uuid);
    row.uuid = QString::fromLatin1(uuid);
    row.name = QString::fromUtf8(name);
    row.username = std::move(username);
    return row;
}

// Dee and Eve are contacts who are not members; Bo is both.
QList<ContactItem> contacts()
{
    // Of these five, three become candidates: Bo is already a member, and a uuid of two spaces
    // counts as none. "u-fay" has an empty name and username, so its row falls back to "用户".
    return {contact("u-bo", "Bo"), contact("u-dee", "Dee", QStringLiteral("dee")), contact("u-eve", "Eve"),
            contact("u-fay", "", QStringLiteral("")), contact("  ", "Nobody")};
}

struct AddSheetScreen : GroupProfileScreen
{
    AddSheetScreen() : GroupProfileScreen(2)
    {
        // Set before the page opens, so a test can still replace this success reply, as
        // refusalKeepsSheetAndSelection() does.
        backend.setRoute("POST", kAddPath, FakeReply::envelope(0, "ok"));
        container.read(contactListProvider)->setState(contacts());
    }
    // Null while the sheet's body cannot be found, which openSheet() uses as its last check.
    // candidateNames() dereferences the result unchecked.
    AddMemberSheetViewModel *sheet() { return findChild<AddMemberSheetViewModel>(); }
    template<typename T>
    T *findChild()
    {
        QObject *body = findObject(QStringLiteral("addMemberBody"));
        return body ? body->findChild<T *>() : nullptr;
    }
    // Stops at the first step that fails, so a false result may mean the page, the row or the
    // sheet itself.
    bool openSheet()
    {
        if (!open() || !click("groupAddMemberRow"))
            return false;
        answer();
        return opened("addMemberSheet") && sheet();
    }
    QStringList rows() { return visibleLabels("addMemberRow", "text"); }
    // The sheet's candidates in the model's order (the rows' items are found in the order
    // they were made, not the order they show in).
    QStringList candidateNames()
    {
        QAbstractItemModel *model = sheet()->candidates();
        // The role number is looked up by name, so the order of the model's roles may change. An
        // unknown name would give 0, which is Qt::DisplayRole.
        const int nameRole = model->roleNames().key("name");
        QStringList names;
        for (int row = 0; row < model->rowCount(); ++row)
            names.append(model->data(model->index(row, 0), nameRole).toString());
        return names;
    }
    // Types `text` into the emptied field and lets the pause pass.
    void filter(const QString &text)
    {
        // Without this, typed text would be added to the previous query instead of replacing it.
        find("addMemberSearch")->setProperty("text", QString());
        type("addMemberSearch", text);
        advance(AddMemberSheetViewModel::kFilterPause);
    }
    // Clicks the first visible row with this label. Picking the same row again deselects it, and a
    // row hidden by the filter cannot be picked.
    bool pick(const QString &name)
    {
        for (QQuickItem *item : everywhere("addMemberRow")) {
            if (item->isVisible() && item->property("text").toString() == name) {
                const bool ok = clickItem(item);
                answer();
                return ok;
            }
        }
        return false;
    }
};

} // namespace

// The add-member sheet: the candidates (contacts not yet members, never one without a uuid),
// the filter, the ordered selection and the one request that adds them.
class TestAddMemberSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void candidatesAndFilter()
    {
        AddSheetScreen s;
        QVERIFY(s.openSheet());
        // Held contacts show at once, without the spinner.
        QVERIFY(!s.shows("addMemberLoading"));
        QCOMPARE(s.rows(), (QStringList{"Dee", "Eve", "用户"}));
        QCOMPARE(s.find("addMemberConfirm")->property("text").toString(), "添加");
        QVERIFY(!s.find("addMemberConfirm")->isEnabled());

        s.filter(QStringLiteral("zzz"));
        QCOMPARE(s.text("addMemberEmptyText"), "未找到联系人");
        // Finding Dee shows that outer spaces and case are ignored.
        s.filter(QStringLiteral(" DE "));
        QCOMPARE(s.rows(), QStringList{"Dee"});
        QVERIFY2(s.unnamedFocusables().isEmpty(), qPrintable(s.unnamedFocusables().join(u',')));
    }

    // A longer query only takes rows away; a shorter one, or a change of the contacts while
    // a query is shown, builds the rows again from every candidate.
    void narrowingAndWidening()
    {
        AddSheetScreen s;
        QVERIFY(s.openSheet());
        // Picked before filtering, so that the count "添加(1)" further down shows the selection
        // outliving a change of query.
        QVERIFY(s.pick(QStringLiteral("Eve")));
        s.filter(QStringLiteral("e"));
        QCOMPARE(s.candidateNames(), (QStringList{"Dee", "Eve"}));
        s.filter(QStringLiteral("ev"));
        QCOMPARE(s.candidateNames(), QStringList{"Eve"});
        QCOMPARE(s.find("addMemberConfirm")->property("text").toString(), "添加(1)");
        s.filter(QStringLiteral("e"));
        QCOMPARE(s.candidateNames(), (QStringList{"Dee", "Eve"}));

        // The query "e" is still in the field, so Eli must appear without further typing.
        QList<ContactItem> more = contacts();
        more.append(contact("u-eli", "Eli"));
        s.container.read(contactListProvider)->setState(more);
        s.answer();
        QCOMPARE(s.candidateNames(), (QStringList{"Dee", "Eve", "Eli"}));
        s.filter(QStringLiteral("el"));
        QCOMPARE(s.candidateNames(), QStringList{"Eli"});
    }

    void everyoneIsAMember()
    {
        AddSheetScreen s;
        boost::json::array members = threeMembers();
        // With Bo already a member, these three leave no candidate. The empty text then differs
        // from the "未找到联系人" shown when a filter finds nothing.
        for (const char *id : {"u-dee", "u-eve", "u-fay"})
            members.push_back(memberJson(id, "x"));
        s.serveMembers(members);
        QVERIFY(s.openSheet());
        QVERIFY(s.shows("addMemberEmpty"));
        QCOMPARE(s.text("addMemberEmptyText"), "没有可添加的联系人");
    }

    void selectionSurvivesTheFilterAndIsSentInOrder()
    {
        AddSheetScreen s;
        QVERIFY(s.openSheet());
        // Picked in the order Eve, Dee, "用户", while the rows show Dee first. The request body must
        // follow the picks, not the rows.
        QVERIFY(s.pick(QStringLiteral("Eve")));
        QVERIFY(s.pick(QStringLiteral("Dee")));
        QCOMPARE(s.find("addMemberConfirm")->property("text").toString(), "添加(2)");
        QCOMPARE(s.find("addMemberConfirm")->property("foreground").value<QColor>(), QColor(0xFF6366F1));
        QVERIFY(s.pick(QStringLiteral("用户")));
        // Hides two of the three picks. The button still counts 3, and the hidden ones are still
        // sent.
        s.filter(QStringLiteral("dee"));
        QCOMPARE(s.rows(), QStringList{"Dee"});
        QCOMPARE(s.find("addMemberConfirm")->property("text").toString(), "添加(3)");
        // Drops the requests made while opening, so the single GET of the members and of the group
        // below can only be the reload after adding.
        s.backend.clearRequests();
        QVERIFY(s.click("addMemberConfirm"));
        s.advance(1s);
        QCOMPARE(s.lastBody("POST", kAddPath), R"({"user_ids":["u-eve","u-dee","u-fay"]})");
        QCOMPARE(s.shown->texts, QStringList{"已添加 3 位成员"});
        QVERIFY(!s.opened("addMemberSheet"));
        QCOMPARE(s.requestsOf("GET", kMembersPath), 1);
        QCOMPARE(s.requestsOf("GET", kGroupPath), 1);

        // Deselecting every pick brings back the grey, disabled "添加".
        s.click("groupAddMemberRow");
        s.answer();
        QVERIFY(s.pick(QStringLiteral("Eve")));
        // The second click takes Eve out again, so the count goes from 1 to 0 and the button loses
        // its suffix.
        QVERIFY(s.pick(QStringLiteral("Eve")));
        QCOMPARE(s.find("addMemberConfirm")->property("text").toString(), "添加");
        QVERIFY(!s.find("addMemberConfirm")->isEnabled());
    }

    void refusalKeepsSheetAndSelection()
    {
        AddSheetScreen s;
        s.backend.setRoute("POST", kAddPath, FakeReply::envelope(400, "对方不允许被拉入群组"));
        QVERIFY(s.openSheet());
        QVERIFY(s.pick(QStringLiteral("Dee")));
        // Cleared so that the zero GETs below prove a refusal reloads nothing. The pick stays, and
        // the button remains enabled for another try.
        s.backend.clearRequests();
        QVERIFY(s.click("addMemberConfirm"));
        s.answer();
        QCOMPARE(s.shown->texts, QStringList{"对方不允许被拉入群组"});
        QVERIFY(s.opened("addMemberSheet"));
        QCOMPARE(s.sheet()->selectedIds(), QStringList{"u-dee"});
        QVERIFY(s.find("addMemberConfirm")->isEnabled());
        QCOMPARE(s.requestsOf("GET", kMembersPath), 0);
    }

    void cancelSendsNothing()
    {
        AddSheetScreen s;
        QVERIFY(s.openSheet());
        // A pick is made first, so there is something that cancelling could wrongly send.
        QVERIFY(s.pick(QStringLiteral("Dee")));
        QVERIFY(s.click("addMemberCancel"));
        s.answer();
        QVERIFY(!s.opened("addMemberSheet"));
        QCOMPARE(s.requestsOf("POST", kAddPath), 0);
    }
};

QTEST_MAIN(TestAddMemberSheet)
#include "tst_add_member_sheet.moc"
