/*
 * Drives the editor of a group or channel, both as a routed page and as a panel in the desktop
 * layout, against a fake server. A test sets the replies, opens the editor for g1 (a group) or ch1
 * (a channel), changes the form by clicks or through its view model, and then reads back the
 * request, the chat list and the snack bars. Avatar changes are kept as a pending value until a
 * save sends them. Timed steps need clock.advance() followed by settle() or answer() before their
 * result can be checked.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QThreadPool>
#include <QtTest>

#include "core/services/api/api_config.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "features/home/models/desktop_profile_info.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "group_edit_screen.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// The body of a save with nothing changed. Tests compare bodies as text, so the order of the keys
// counts as well as their values.
const char *const kLoadedBody =
    R"({"name":"读书会","description":"每周一本书","username":"bookclub","is_public":true,"join_approval":true,)"
    R"("can_send_message":true,"can_send_media":false,"can_send_links":true,"can_add_members":true,)"
    R"("can_pin_messages":false,"member_protection":true})";

// Takes UTF-8 text, so the tests can pass plain literals.
bool shows(const GroupEditScreen &screen, const char *text)
{
    return screen.findText(QString::fromUtf8(text)) != nullptr;
}

// The form must be reachable by Tab: starting from the name field, more than five items have to
// follow in the order. A failure returns from this helper but not from the test, which is why it
// is called last.
void checkKeyboardReach(GroupEditScreen &screen)
{
    QVERIFY2(screen.unnamedFocusables().isEmpty(), qPrintable(screen.unnamedFocusables().join(u',')));
    QVERIFY(screen.tabOrder(screen.find(QStringLiteral("groupNameField"))).size() > 5);
}

} // namespace

// Each test builds a new GroupEditScreen, so no form, route or clock carries over. Slots ending in
// _data supply the rows for the test of the same name.
class TestGroupEditPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadsThenFillsOnce();
    void withoutDetailsOrRowTheChatDoesNotExist_data();
    void withoutDetailsOrRowTheChatDoesNotExist();
    void channelShowsItsWordsAndNoPermissions();
    void saveSendsEveryField_data();
    void saveSendsEveryField();
    void routedSaveUpdatesTheRowAndPops();
    void embeddedSaveClosesThePanel();
    void saveGuards();
    void refusalKeepsTheForm();
    void handleField();
    void descriptionKeepsWholeCharacters_data();
    void descriptionKeepsWholeCharacters();
    void deleteAsksThenHidesTheChatForThisUserOnly();
    void avatarSheetAndRemoval();
    void pickedPictureIsScaledCroppedAndUploaded();
    void failedOrUnusableAvatarChangesNothing();
    void camera();
    void grabs();
};

// The form is filled from the first details that arrive and not again afterwards, so a later read
// cannot overwrite what the user is doing.
void TestGroupEditPage::loadsThenFillsOnce()
{
    GroupEditScreen screen;
    // Set before opening, so the first read is still waiting when the loading state is checked.
    // One second on the clock then releases it.
    screen.backend.setRoute("GET", kGroupPath,
                            FakeReply::envelope(0, "ok", GroupEditScreen::groupDetails()).after(1s));
    QVERIFY(screen.openEmbedded());
    QCOMPARE(screen.vm()->screen(), QStringLiteral("loading"));
    QVERIFY(shows(screen, "加载中..."));
    QVERIFY(screen.find(QStringLiteral("groupEditLoading"))->isVisible());
    screen.grab(QStringLiteral("group_edit_loading"));

    screen.clock.advance(1s);
    screen.answer();
    GroupEditViewModel *vm = screen.vm();
    QCOMPARE(vm->screen(), QStringLiteral("edit"));
    QCOMPARE(vm->name(), QStringLiteral("读书会"));
    QCOMPARE(vm->description(), QStringLiteral("每周一本书"));
    QCOMPARE(vm->handle(), QStringLiteral("bookclub"));
    QVERIFY(vm->property("isPublic").toBool());
    QVERIFY(!vm->property("canSendMedia").toBool());
    QVERIFY(vm->property("memberProtection").toBool());

    // Typed text survives the details changing on the server and being read again.
    QVERIFY(screen.type(QStringLiteral("groupNameField"), QStringLiteral("X")));
    // Kept as a value, because where the typed letter lands in the name does not matter here.
    const QString typed = vm->name();
    QVERIFY(typed != QStringLiteral("读书会"));
    boost::json::object renamed = GroupEditScreen::groupDetails();
    renamed["name"] = "别的名字";
    // The user has not touched this switch, and it still must not follow the server: after the
    // first fill, the whole form stays as it is.
    renamed["is_public"] = false;
    screen.answerDetails(kGroupPath, renamed);
    // Makes the provider read the changed details, so the form has a real chance to take them.
    screen.container.invalidate(chatDetailProvider(QStringLiteral("g1")));
    screen.answer();
    QCOMPARE(vm->name(), typed);
    QVERIFY(vm->property("isPublic").toBool());
    checkKeyboardReach(screen);
}

// The editor needs both the chat's row in the list and readable details. The first case has good
// details for g9 but no row. The others have the row of g1, with details refused, absent,
// unreadable or with a number as the name.
void TestGroupEditPage::withoutDetailsOrRowTheChatDoesNotExist_data()
{
    QTest::addColumn<QString>("chatId");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("not in the chat list") << "g9" << QByteArray(R"({"code":0,"message":"ok","data":{"name":"x"}})");
    QTest::newRow("refused") << "g1" << QByteArray(R"({"code":403,"message":"无权限"})");
    QTest::newRow("no data") << "g1" << QByteArray(R"({"code":0,"message":"ok"})");
    QTest::newRow("unreadable") << "g1" << QByteArray("<html>busy</html>");
    QTest::newRow("details of the wrong kind") << "g1" << QByteArray(R"({"code":0,"message":"ok","data":{"name":7}})");
}

void TestGroupEditPage::withoutDetailsOrRowTheChatDoesNotExist()
{
    QFETCH(QString, chatId);
    QFETCH(QByteArray, reply);
    GroupEditScreen screen;
    // Built from the id, because g9 has a path of its own.
    const QString path = QStringLiteral("/api/v1/chat/") + chatId;
    screen.backend.setRoute("GET", path, FakeReply::raw(reply, "application/json"));
    QVERIFY(screen.openRouted(qPrintable(chatId)));
    QCOMPARE(screen.vm()->screen(), QStringLiteral("notFound"));
    QVERIFY(shows(screen, "编辑"));
    QVERIFY(shows(screen, "聊天不存在"));
    QVERIFY(!screen.find(QStringLiteral("groupEditDone"))->isVisible());
    // Calls the view model past the hidden buttons. In this state a save sends nothing and the
    // delete opens no dialog, so the loop below finds nothing but GETs on the path.
    screen.vm()->save();
    screen.vm()->confirmDelete();
    screen.answer();
    for (const RecordedRequest &sent : screen.backend.requestsTo(path))
        QCOMPARE(sent.method, QByteArray("GET"));
    QVERIFY(screen.dialogs->state().isEmpty());
}

// A channel uses the same editor with its own words and without the permission switches. Opened as
// a routed page it has "groupEditDone" on show, while "groupEditSave" belongs to the panel.
void TestGroupEditPage::channelShowsItsWordsAndNoPermissions()
{
    GroupEditScreen screen;
    QVERIFY(screen.openRouted("ch1"));
    QCOMPARE(screen.vm()->screen(), QStringLiteral("edit"));
    // The text is also the failure message, so a failing run names the one that is missing.
    for (const char *text : {"编辑频道", "频道类型", "公开频道", "私密频道", "订阅设置", "订阅需要审批", "删除频道"})
        QVERIFY2(shows(screen, text), text);
    QVERIFY(!shows(screen, "权限设置"));
    QVERIFY(!screen.find(QStringLiteral("permissionMuteAll"))->isVisible());
    QVERIFY(screen.find(QStringLiteral("groupEditDone"))->isVisible());
    QVERIFY(!screen.find(QStringLiteral("groupEditSave"))->isVisible());
    checkKeyboardReach(screen);
}

// change names a step that the test carries out before saving, and an empty one saves the form as
// loaded. body is the exact JSON expected.
void TestGroupEditPage::saveSendsEveryField_data()
{
    QTest::addColumn<QString>("chatId");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("body");
    QTest::newRow("as loaded") << "g1" << "" << QString::fromUtf8(kLoadedBody);
    // An empty handle drops the username key instead of sending an empty string.
    QTest::newRow("empty handle: no username") << "g1" << "clearHandle"
        << R"({"name":"读书会","description":"每周一本书","is_public":true,"join_approval":true,"can_send_message":true,)"
           R"("can_send_media":false,"can_send_links":true,"can_add_members":true,"can_pin_messages":false,"member_protection":true})";
    // The switch is the reverse of can_send_message, which turns false. The other permissions go
    // out as they were loaded.
    QTest::newRow("全员禁言 on") << "g1" << "muteAll"
        << R"({"name":"读书会","description":"每周一本书","username":"bookclub","is_public":true,"join_approval":true,)"
           R"("can_send_message":false,"can_send_media":false,"can_send_links":true,"can_add_members":true,)"
           R"("can_pin_messages":false,"member_protection":true})";
    // avatar appears in the body because it was changed, and its empty string asks for removal.
    // The spaces around the name are cut, and a description of spaces alone becomes empty but is
    // still sent.
    QTest::newRow("删除照片, trimmed name and description") << "g1" << "removeAvatar"
        << R"({"name":"读书会","description":"","avatar":"","username":"bookclub","is_public":false,"join_approval":true,)"
           R"("can_send_message":true,"can_send_media":false,"can_send_links":true,"can_add_members":true,)"
           R"("can_pin_messages":false,"member_protection":true})";
    // The channel's form shows no permission switches, yet a save sends every value, so they must
    // go back as they came and not as defaults.
    QTest::newRow("channel keeps its loaded permissions") << "ch1" << ""
        << R"({"name":"新闻频道","description":"","is_public":false,"join_approval":false,"can_send_message":false,)"
           R"("can_send_media":true,"can_send_links":false,"can_add_members":false,"can_pin_messages":true,"member_protection":false})";
}

void TestGroupEditPage::saveSendsEveryField()
{
    QFETCH(QString, chatId);
    QFETCH(QString, change);
    QFETCH(QString, body);
    GroupEditScreen screen;
    QVERIFY(screen.openRouted(qPrintable(chatId)));
    GroupEditViewModel *vm = screen.vm();
    // The steps of the change column. A row with an empty change matches none of them and goes
    // straight to the save.
    if (change == QLatin1String("clearHandle")) {
        vm->setHandle(QString());
    } else if (change == QLatin1String("muteAll")) {
        QVERIFY(screen.click(QStringLiteral("permissionMuteAll")));
        QVERIFY(vm->allMuted());
    } else if (change == QLatin1String("removeAvatar")) {
        // removeAvatar() alone sends nothing. It marks the removal, which leaves with the next
        // save.
        vm->removeAvatar();
        vm->setName(QStringLiteral("  读书会 "));
        vm->setDescription(QStringLiteral("   "));
        QVERIFY(screen.click(QStringLiteral("groupTypePrivate")));
    }
    QVERIFY(screen.click(QStringLiteral("groupEditDone")));
    screen.answer();
    QCOMPARE(screen.savedBody(QStringLiteral("/api/v1/chat/") + chatId), body);
}

// After a save from the routed page, the chat list shows the new values at once, the page is
// popped and a short bar confirms it.
void TestGroupEditPage::routedSaveUpdatesTheRowAndPops()
{
    GroupEditScreen screen;
    QVERIFY(screen.openRouted());
    // Taken after opening, so one page fewer later means that the editor itself was popped.
    const int pages = screen.router->pages().size();
    // Kept so that the value read after the save can be told from this one.
    const auto detailsBefore = screen.container.read(chatDetailProvider(QStringLiteral("g1")));
    screen.vm()->setName(QStringLiteral("读书会二"));
    screen.vm()->setDescription(QString());
    screen.vm()->removeAvatar();
    QVERIFY(screen.click(QStringLiteral("groupEditDone")));
    screen.answer();
    const std::optional<ChatItem> row = screen.listed("g1");
    QVERIFY(row);
    QCOMPARE(row->name, QStringLiteral("读书会二"));
    // An empty string, not an absent value: the row records that the avatar was removed.
    QCOMPARE(row->avatar, std::optional<QString>(QString()));
    QCOMPARE(row->description, std::optional<QString>(QStringLiteral("旧简介"))); // an empty one keeps it
    // The save replaces the edited fields of the row and must leave the rest, such as the unread
    // count, alone.
    QCOMPARE(row->unreadCount, 2);
    QCOMPARE(screen.router->pages().size(), pages - 1);
    QCOMPARE(barTexts(*screen.bars), QStringList{QStringLiteral("已保存")});
    QCOMPARE(screen.haptics.calls, QStringList{QStringLiteral("medium")});
    // The details are read afresh for whoever shows them next.
    QVERIFY(screen.container.read(chatDetailProvider(QStringLiteral("g1"))) != detailsBefore);
    // "已保存" shows for one second.
    screen.clock.advance(999ms);
    QVERIFY(!barTexts(*screen.bars, false).isEmpty());
    screen.clock.advance(1ms);
    QVERIFY(barTexts(*screen.bars, false).isEmpty());
}

// As a panel the editor has no page to pop. It closes by setting the desktop panel's state to
// closed.
void TestGroupEditPage::embeddedSaveClosesThePanel()
{
    GroupEditScreen screen;
    const auto panel = screen.container.read(desktopProfileProvider);
    DesktopProfileInfo open;
    open.desktopPanelType = DesktopPanelType::groupEdit;
    open.id = QStringLiteral("g1");
    // The panel is marked as showing the editor of g1 before the view loads. Otherwise it could
    // already be closed at the start, and the check after the save would prove nothing.
    panel->setState(DesktopProfileInfo::make(open));
    QVERIFY(screen.openEmbedded());
    QVERIFY(!screen.find(QStringLiteral("groupEditDone"))->isVisible());
    QVERIFY(screen.find(QStringLiteral("groupEditSave"))->isVisible());
    QVERIFY(screen.click(QStringLiteral("groupEditSave")));
    screen.answer();
    QCOMPARE(panel->state(), DesktopProfileInfo::closed());
    QCOMPARE(barTexts(*screen.bars), QStringList{QStringLiteral("已保存")});
}

// A name of spaces alone is stopped before any request, with a message. The second part covers a
// save while another is under way.
void TestGroupEditPage::saveGuards()
{
    GroupEditScreen screen;
    QVERIFY(screen.openRouted());
    screen.vm()->setName(QStringLiteral("   "));
    QVERIFY(screen.click(QStringLiteral("groupEditDone")));
    screen.answer();
    QCOMPARE(barTexts(*screen.bars), QStringList{QStringLiteral("名称不能为空")});
    QVERIFY(screen.saves(kGroupPath).isEmpty());

    // "完成" twice before the answer: one PUT. A handle that fails its check is still sent.
    screen.backend.setRoute("PUT", kGroupPath, FakeReply::envelope(0, "ok").after(1s));
    screen.vm()->setName(QStringLiteral("读书会"));
    // Five characters meet the minimum length, so it is not the length that makes this handle
    // fail.
    screen.vm()->setHandle(QStringLiteral("1abcd"));
    QVERIFY(screen.click(QStringLiteral("groupEditDone")));
    QVERIFY(screen.click(QStringLiteral("groupEditDone")));
    screen.settle();
    QVERIFY(screen.vm()->saving());
    // Up to here the first PUT has no answer, which keeps saving() true and the second click
    // without effect.
    screen.clock.advance(1s);
    screen.answer();
    QVERIFY(screen.savedBody(kGroupPath).contains(QStringLiteral("\"username\":\"1abcd\"")));
}

// When the server refuses, the typed name stays in the form, the page stays open, and the chat
// list keeps the old name.
void TestGroupEditPage::refusalKeepsTheForm()
{
    GroupEditScreen screen;
    screen.backend.setRoute("PUT", kGroupPath, FakeReply::envelope(403, "只有管理员可以修改"));
    QVERIFY(screen.openRouted());
    const int pages = screen.router->pages().size();
    screen.vm()->setName(QStringLiteral("新名字"));
    QVERIFY(screen.click(QStringLiteral("groupEditDone")));
    screen.answer();
    QCOMPARE(barTexts(*screen.bars), QStringList{QStringLiteral("只有管理员可以修改")});
    QCOMPARE(screen.vm()->name(), QStringLiteral("新名字"));
    QVERIFY(!screen.vm()->saving());
    QCOMPARE(screen.router->pages().size(), pages);
    QCOMPARE(screen.listed("g1")->name, QStringLiteral("读书会"));

    // An answer the client cannot read.
    screen.backend.setRoute("PUT", kGroupPath, FakeReply::raw("garbage", "application/json"));
    screen.clock.advance(5s);
    QVERIFY(screen.click(QStringLiteral("groupEditDone")));
    screen.answer();
    // The second click did send a request: a refusal leaves the form ready for another try.
    QCOMPARE(screen.saves(kGroupPath).size(), 2);
    // Only the prefix is fixed, since what follows depends on the error met while reading the
    // answer.
    QVERIFY2(barTexts(*screen.bars).constLast().startsWith(QStringLiteral("保存失败: ")), qPrintable(barTexts(*screen.bars).join(u'|')));
}

// Takes the handle through its states: loaded, filtered while typing, too short, being checked,
// taken, empty and valid.
void TestGroupEditPage::handleField()
{
    GroupEditScreen screen;
    QVERIFY(screen.openEmbedded());
    GroupEditViewModel *vm = screen.vm();
    QQuickItem *field = screen.find(QStringLiteral("groupHandleField"));
    QVERIFY(screen.find(QStringLiteral("groupHandleLink"))->isVisible());
    QVERIFY(screen.click(QStringLiteral("groupHandleCopy")));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("@bookclub"));
    QCOMPARE(screen.haptics.calls, QStringList{QStringLiteral("medium")});
    QCOMPARE(barTexts(*screen.bars), QStringList{QStringLiteral("链接已复制")});

    // Cleared first, because typing adds to the text in the field. The hyphen and the space are
    // then dropped, in the field as well as in the view model.
    field->setProperty("text", QString());
    QVERIFY(screen.type(QStringLiteral("groupHandleField"), QStringLiteral("my-name here")));
    QCOMPARE(field->property("text").toString(), QStringLiteral("mynamehere"));
    QCOMPARE(vm->handle(), QStringLiteral("mynamehere"));

    // Four characters, one below the minimum. This is decided at once, without moving the clock.
    vm->setHandle(QStringLiteral("abcd"));
    screen.settle();
    QVERIFY(shows(screen, "用户名至少需要 5 个字符"));
    // border is a grouped property of the QML item, so it is read as an object first and its width
    // after that.
    QCOMPARE(screen.find(QStringLiteral("groupHandleBox"))->property("border").value<QObject *>()->property("width").toDouble() > 0, true);
    QVERIFY(screen.find(QStringLiteral("groupHandleInvalid"))->isVisible());
    QVERIFY(!screen.find(QStringLiteral("groupHandleLink"))->isVisible());
    screen.grab(QStringLiteral("group_edit_handle_error"));

    // The checking mark shows right away and the result comes half a second later. The handle is
    // in capitals and still counts as taken.
    vm->setHandle(QStringLiteral("ADMIN"));
    screen.settle();
    QVERIFY(screen.find(QStringLiteral("groupHandleChecking"))->isVisible());
    screen.grab(QStringLiteral("group_edit_handle_checking"));
    screen.clock.advance(500ms);
    screen.settle();
    QVERIFY(shows(screen, "此用户名已被占用"));
    screen.grab(QStringLiteral("group_edit_handle_taken"));

    // An empty handle is allowed, so it shows neither the valid nor the invalid mark, and no
    // error.
    vm->setHandle(QString());
    screen.settle();
    QVERIFY(!screen.find(QStringLiteral("groupHandleInvalid"))->isVisible());
    QVERIFY(!screen.find(QStringLiteral("groupHandleValid"))->isVisible());
    QVERIFY(!screen.find(QStringLiteral("groupHandleError"))->isVisible());

    vm->setHandle(QStringLiteral("reading_club_2026"));
    // The same half second as for a taken handle: the valid mark waits for the check too.
    screen.clock.advance(500ms);
    screen.settle();
    QVERIFY(screen.find(QStringLiteral("groupHandleValid"))->isVisible());
    screen.grab(QStringLiteral("group_edit_handle_valid"));
}

// The limit is 255 characters, and an emoji counts as one although it takes two QString units. 254
// letters and an emoji are 255 characters in 256 units and are kept whole. With a "c" in place
// 255, the emoji after it would be the 256th and goes completely, not by half.
void TestGroupEditPage::descriptionKeepsWholeCharacters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    const QString fill(254, u'a');
    const QString smile = QString::fromUtf8("😀");
    QTest::newRow("short") << "简介" << "简介";
    QTest::newRow("256 letters") << QString(256, u'b') << QString(255, u'b');
    QTest::newRow("an emoji as the 255th") << fill + smile + smile << fill + smile;
    QTest::newRow("an emoji as the 256th") << fill + u'c' + smile << fill + u'c';
}

void TestGroupEditPage::descriptionKeepsWholeCharacters()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    // A static function, so no screen is needed.
    QCOMPARE(GroupEditViewModel::limitDescription(typed), kept);
}

// Deleting here hides the chat for this user. It asks first, and "取消" sends nothing and keeps the
// row. After the confirmation the row goes and the router is at /home without waiting for the
// server.
void TestGroupEditPage::deleteAsksThenHidesTheChatForThisUserOnly()
{
    GroupEditScreen screen;
    // The hide answers late: the editor does not wait for it.
    screen.backend.setRoute("POST", kGroupPath + QStringLiteral("/hide"), FakeReply::envelope(0, "ok").after(5s));
    QVERIFY(screen.openRouted());
    QVERIFY(screen.click(QStringLiteral("groupDelete")));
    screen.settle();
    QVERIFY(shows(screen, "确定要删除此群组吗？所有消息和成员将被清除，此操作不可撤销。"));
    screen.grab(QStringLiteral("group_edit_delete_dialog"));
    QVERIFY(screen.click(QStringLiteral("groupDeleteCancel")));
    screen.answer();
    QVERIFY(screen.backend.expectNoRequest(kGroupPath + QStringLiteral("/hide")));
    QVERIFY(screen.listed("g1"));

    QVERIFY(screen.click(QStringLiteral("groupDelete")));
    screen.settle();
    QVERIFY(screen.click(QStringLiteral("groupDeleteConfirm")));
    screen.settle();
    // The clock has not moved, so the reply to the hide is still five seconds away.
    QVERIFY(!screen.listed("g1"));
    QCOMPARE(screen.router->location(), QStringLiteral("/home"));
    // The request leaves on its own after the page has gone, so the test waits for it to arrive.
    QVERIFY(screen.backend.waitForRequests(kGroupPath + QStringLiteral("/hide")));
    // The group itself stays on the server for its other members.
    for (const RecordedRequest &sent : screen.backend.requestsTo(kGroupPath))
        QVERIFY(sent.method != "DELETE");
}

// Removing the avatar in the sheet only notes the wish. The server and the header change with the
// save.
void TestGroupEditPage::avatarSheetAndRemoval()
{
    GroupEditScreen screen;
    QVERIFY(screen.openRouted("g1"));
    GroupEditViewModel *vm = screen.vm();
    const QString current = vm->avatarUrl();
    // The server gives a relative path, and the view model puts the server's address in front of
    // it.
    QCOMPARE(current, screen.backend.baseUrl() + QStringLiteral("/uploads/g1.png"));
    QVERIFY(screen.click(QStringLiteral("groupEditAvatar")));
    screen.settle();
    QCOMPARE(screen.haptics.calls, QStringList{QStringLiteral("selection")});
    QVERIFY(screen.find(QStringLiteral("avatarSheetRemove"))->isVisible());
    screen.grab(QStringLiteral("group_edit_avatar_sheet"));
    QVERIFY(screen.click(QStringLiteral("avatarSheetRemove")));
    screen.settle();
    // An optional holding an empty string means "remove at the next save". Without a value it
    // would mean "leave the avatar as it is".
    QCOMPARE(vm->pendingAvatar(), std::optional<QString>(QString()));
    QCOMPARE(vm->avatarUrl(), current); // the header keeps the avatar until the save
    QVERIFY(vm->canRemoveAvatar());
}

// Follows a picture from the file to the saved chat: scaled, cropped, uploaded, and then sent with
// the next save. The upload alone does not change the chat.
void TestGroupEditPage::pickedPictureIsScaledCroppedAndUploaded()
{
    GroupEditScreen screen;
    // The second of delay keeps the upload under way long enough to check the spinner and the
    // blocked save.
    screen.backend.setRoute("POST", kAvatarPath,
                            FakeReply::envelope(0, "ok", boost::json::object{{"url", "/uploads/g1.jpg"}}).after(1s));
    QVERIFY(screen.openEmbedded("ch1"));
    GroupEditViewModel *vm = screen.vm();
    // The channel has no avatar: nothing to remove until one is uploaded.
    QVERIFY(screen.click(QStringLiteral("groupEditAvatar")));
    screen.settle();
    QVERIFY(screen.find(QStringLiteral("avatarSheetGallery"))->isVisible());
    QVERIFY(!screen.find(QStringLiteral("avatarSheetRemove"))->isVisible());
    screen.grab(QStringLiteral("group_edit_avatar_sheet_no_avatar"));
    QVERIFY(screen.click(QStringLiteral("avatarSheetCancel")));
    screen.settle();
    // The longer side is brought down to 1200: 1200 / 1600 = 0.75, and 1000 * 0.75 = 750. The crop
    // then works on that size.
    vm->pickAvatar(screen.picture(QSize(1600, 1000)));
    QCOMPARE(screen.cropPicture(), QSize(1200, 750));
    QCOMPARE(screen.crops->state()->title, QStringLiteral("裁剪频道头像"));
    screen.finishCrop();
    screen.answer();
    // saving() covers the upload as well as the save itself, so one flag blocks the button in
    // both.
    QVERIFY(vm->saving());
    QVERIFY(!screen.find(QStringLiteral("groupEditSave"))->isEnabled());
    QVERIFY(screen.find(QStringLiteral("groupEditSaveSpinner"))->isVisible());
    screen.grab(QStringLiteral("group_edit_uploading"));
    vm->save(); // blocked while the picture uploads
    screen.clock.advance(1s);
    screen.answer();
    QVERIFY(!vm->saving());
    // The pending value is the path as the server gave it, since that is what the save sends back.
    // The header uses the full address made from it.
    QCOMPARE(vm->pendingAvatar(), std::optional<QString>(QStringLiteral("/uploads/g1.jpg")));
    QCOMPARE(vm->avatarUrl(), ApiConfig::getMediaUrl(QStringLiteral("/uploads/g1.jpg")));
    QVERIFY(vm->canRemoveAvatar());
    QCOMPARE(barTexts(*screen.bars), QStringList{QStringLiteral("头像已上传，请保存以生效")});
    // One upload and no PUT so far: the save() called during the upload was dropped, not put off
    // until later.
    QCOMPARE(screen.backend.requestCount(kAvatarPath), 1);
    QVERIFY(screen.saves(kChannelPath).isEmpty());
    // The crop was the client's own temporary file: gone once sent.
    QVERIFY(QDir(screen.folder.filePath(QStringLiteral("client"))).entryList(QDir::Files).isEmpty());

    QVERIFY(screen.click(QStringLiteral("groupEditSave")));
    screen.answer();
    QVERIFY(screen.savedBody(kChannelPath).contains(QStringLiteral("\"avatar\":\"/uploads/g1.jpg\"")));
    // The body carried the relative path, while the row in the chat list holds the full address.
    QCOMPARE(screen.listed("ch1")->avatar, std::optional<QString>(ApiConfig::getMediaUrl(QStringLiteral("/uploads/g1.jpg"))));
}

void TestGroupEditPage::failedOrUnusableAvatarChangesNothing()
{
    GroupEditScreen screen;
    screen.backend.setRoute("POST", kAvatarPath, FakeReply::envelope(500, "boom"));
    QVERIFY(screen.openEmbedded());
    GroupEditViewModel *vm = screen.vm();
    // Leaves an empty string pending, so the test can tell "kept as it was" from "reset": after
    // the failed upload the removal must still be there.
    vm->removeAvatar();
    vm->pickAvatar(screen.picture(QSize(300, 300), "jpeg"));
    // Both sides are below 1200, so the picture keeps its size and is not enlarged.
    QCOMPARE(screen.cropPicture(), QSize(300, 300));
    QCOMPARE(screen.crops->state()->title, QStringLiteral("裁剪群组头像"));
    screen.finishCrop();
    screen.answer();
    QCOMPARE(barTexts(*screen.bars), QStringList{QStringLiteral("上传头像失败")});
    QCOMPARE(vm->pendingAvatar(), std::optional<QString>(QString()));
    QVERIFY(!vm->saving());

    // A file that is no picture, one that is gone, and anything not a local file.
    const QString garbage = screen.folder.filePath(QStringLiteral("notes.png"));
    QFile file(garbage);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    // None of the three picks may open the crop or upload anything: one file has no picture in it,
    // the next was never created, and the last address is not a local file.
    vm->pickAvatar(QUrl::fromLocalFile(garbage));
    vm->pickAvatar(QUrl::fromLocalFile(screen.folder.filePath(QStringLiteral("gone.png"))));
    vm->pickAvatar(QUrl(QStringLiteral("https://example.com/a.png")));
    // Work on a picked file runs on the global thread pool. Without this wait, the checks below
    // could pass before that work had finished.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    screen.answer();
    QVERIFY(!screen.crops->state());
    // The one request is the failed upload from the first part.
    QCOMPARE(screen.backend.requestCount(kAvatarPath), 1);
}

// The camera first returns without a photo, which opens no crop and leaves the avatar with no
// pending change. Given a photo, it follows the same path as a picked file.
void TestGroupEditPage::camera()
{
    GroupEditScreen screen;
    QVERIFY(screen.openRouted());
    GroupEditViewModel *vm = screen.vm();
    QVERIFY(screen.click(QStringLiteral("groupEditAvatar")));
    screen.settle();
    QVERIFY(screen.click(QStringLiteral("avatarSheetCamera")));
    screen.answer();
    // The camera was asked once, so the missing crop comes from the missing photo and not from a
    // click that had no effect.
    QCOMPARE(screen.camera->taken, 1);
    QVERIFY(!screen.crops->state());
    QCOMPARE(vm->pendingAvatar(), std::nullopt);

    // A camera that gives a photo: it goes the way of a picked file.
    screen.camera->photo = screen.picture(QSize(2400, 1200)).toLocalFile();
    vm->takePhoto();
    // Scaled as a picked file is: 1200 / 2400 = 0.5, so 1200 becomes 600.
    QCOMPARE(screen.cropPicture(), QSize(1200, 600));
}

// Takes pictures of a group and a channel, each as a page and as a panel, and then of a form with
// long texts and an empty one.
void TestGroupEditPage::grabs()
{
    for (const char *chatId : {"g1", "ch1"}) {
        {
            GroupEditScreen screen;
            QVERIFY(screen.openRouted(chatId));
            screen.movePointerAway();
            screen.grabBothThemes(QStringLiteral("group_edit_routed_") + QString::fromLatin1(chatId));
            auto *form = screen.find(QStringLiteral("groupEditForm"));
            // Scrolls to the end: the largest offset is the content's height less the visible
            // height. For a form of 1500 in a view of 800 that is 700.
            form->setProperty("contentY", form->property("contentHeight").toDouble() - form->height());
            screen.settle();
            screen.grabBothThemes(QStringLiteral("group_edit_routed_end_") + QString::fromLatin1(chatId));
        }
        // The routed screen above lives in its own block, so it is gone before this one is built.
        GroupEditScreen screen;
        QVERIFY(screen.openEmbedded(chatId));
        screen.movePointerAway();
        screen.grabBothThemes(QStringLiteral("group_edit_embedded_") + QString::fromLatin1(chatId));
    }
    // Long texts, and an empty form.
    GroupEditScreen screen;
    boost::json::object details = GroupEditScreen::groupDetails();
    details["name"] = "一个名字非常非常长的群组，长到一行放不下也不会压住头像或者超出卡片的边缘";
    // The runs of 40 and 120 equal letters have no place to break, while the sentence between them
    // wraps normally.
    details["description"] = std::string(40, 'w') + " 很长很长的简介，写满了四行之后应该在框里滚动，而不是把整页撑开。"
                             + std::string(120, 'x');
    details["username"] = "a_very_long_handle_of_32_chars_x";
    screen.answerDetails(kGroupPath, details);
    QVERIFY(screen.openEmbedded());
    screen.movePointerAway();
    screen.grabBothThemes(QStringLiteral("group_edit_long"));
    // Emptied through the setters, because the details have already filled the form and will not
    // fill it a second time.
    screen.vm()->setName(QString());
    screen.vm()->setDescription(QString());
    screen.vm()->setHandle(QString());
    screen.settle();
    screen.grabBothThemes(QStringLiteral("group_edit_empty"));
}

// As the test class is defined in this source file, its moc output has to be included below it.
QTEST_MAIN(TestGroupEditPage)
#include "tst_group_edit_page.moc"
