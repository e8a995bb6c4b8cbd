/*
 * Drives a host's controls on a meeting page loaded over a fake backend and a clock the tests move
 * by hand, then checks which requests go out, which bars show and whether the detail is read
 * again. Page tests build a HostScreen, whose constructor scripts success for the tool routes; a
 * test that needs a failure sets its own reply before openLive(). That call clears the request
 * log, so later counts leave out what opening the page asked for. Actions then go in through
 * clicks or straight through the model, and pass() moves the clock so that answers arrive before
 * bodies, bars and dialogs are compared. Two tests need no page and call
 * MeetingHostTools::participantMenu and MeetingTitleDraft directly.
 */
#include <QtTest>

#include "core/services/api/meeting_participant.h"
#include "features/meeting/meeting_live_fixture.h"
#include "features/meeting/pages/meeting_page/meeting_host_tools.h"
#include "features/meeting/pages/meeting_page/meeting_page_rows.h"
#include "features/meeting/pages/meeting_page/meeting_title_draft.h"
#include "shared/widgets/member_picker_view_model.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// The user hosts; Bob is in, Cy invited with a muted microphone, a nameless u4 has left with
// the camera off, Kay was removed.
const Meeting kHosted{.people = {Person{.role = "host"},
                                 Person{.id = "u2", .name = "Bob"},
                                 Person{.id = "u3", .name = "Cy", .status = "invited", .mutedAudio = true},
                                 Person{.id = "u4", .name = "", .status = "left", .mutedVideo = true},
                                 Person{.id = "u5", .name = "Kay", .status = "kicked"}}};

// Bound to the chat "g1", which is also openLive()'s default chat, so a page opened without
// arguments finds its member list here.
const QString kMembersPath = QStringLiteral("/api/v1/chat/g1/members");

// One entry of the member list's reply. An empty nickname or username stays in the object as an
// empty string, which is how the picker's fallbacks are provoked.
boost::json::object member(const char *id, const char *nickname, const char *username)
{
    return {{"user_id", id}, {"username", username}, {"nickname", nickname}, {"role", 1}};
}

// The group's members: the user, two listed in the meeting (one removed) and five others.
boost::json::array groupMembers()
{
    // Eight entries, of which me, u2 and u5 appear in kHosted, leaving five to invite: a, b, c, d,
    // e. "c" has only a username, "d" has neither name, and Eve's username "anna_fan" makes a
    // search for "anna" hit two people. The counts and row positions in pickerSearchAndChoice()
    // depend on this content and order.
    return {member("me", "我", "me_u"),       member("u2", "Bob", "bob"),      member("u5", "Kay", "kay"),
            member("a", "Anna", "anna_u"),     member("b", "Bert", "bert_u"),   member("c", "", "carl_u"),
            member("d", "", ""),               member("e", "Eve", "anna_fan")};
}

// Flattens a menu to "value:text" strings, so one QCOMPARE covers the entries' order, their action
// values and their labels, and a mismatch prints readably.
QStringList entriesOf(const QVariantList &menu)
{
    QStringList texts;
    for (const QVariant &entry : menu)
        texts.append(entry.value<MeetingMenuEntry>().value + u':' + entry.value<MeetingMenuEntry>().text);
    return texts;
}

// The host's page, open, with the group's members on the server.
struct HostScreen : LiveMeetingScreen
{
    // The base constructor has already scripted the detail with the given meeting; this adds the
    // routes only a host's actions reach. The meeting is turned into a reply during construction,
    // so changing the Meeting object afterwards has no effect; answer() is the way to change the
    // detail later.
    explicit HostScreen(const Meeting &meeting = kHosted, QSize window = QSize(1280, 1300))
        : LiveMeetingScreen(meeting, window)
    {
        screen.backend.setRoute("POST", kKickPath, FakeReply::envelope(0, "ok"));
        screen.backend.setRoute("POST", kMutePath, FakeReply::envelope(0, "ok"));
        screen.backend.setRoute("POST", kTransferPath, FakeReply::envelope(0, "ok"));
        screen.backend.setRoute("POST", kTitlePath, FakeReply::envelope(0, "ok"));
        screen.backend.setRoute("POST", kInvitePath, FakeReply::envelope(0, "ok"));
        // Answers for "g1" alone; a test that opens the page on another chat has to script that
        // chat's path itself.
        screen.backend.setRoute("GET", kMembersPath, FakeReply::envelope(0, "ok", groupMembers()));
    }
    // The menu buttons a user could press, in the order findAll() gives them. Hidden ones are
    // dropped because a row without a menu may still hold its button. With kHosted the first is
    // Bob's, which several tests rely on through constFirst().
    QList<QQuickItem *> menuButtons() const
    {
        QList<QQuickItem *> shown;
        for (QQuickItem *item : screen.findAll(QStringLiteral("meetingParticipantMore"), top()))
            if (item->isVisible())
                shown.append(item);
        return shown;
    }
    MemberPickerViewModel *picker() const { return model()->invitePicker(); }
    // False both when the sheet is hidden and when no such object exists, so a negative check
    // alone does not show that the picker was ever created.
    bool pickerOpen() const
    {
        QObject *sheet = screen.findObject(QStringLiteral("meetingInvitePicker"));
        return sheet && sheet->property("visible").toBool();
    }
    // Gives "<missing>" for an item that is not found, so that a wrong name fails with a telling
    // text instead of passing for an empty label.
    QString itemText(const char *name) const
    {
        QQuickItem *item = screen.find(QString::fromLatin1(name));
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }
};

} // namespace

// The host's tools on the open meeting page: the participants' menu and its requests, the
// rename dialog, the invitation of group members through the picker, each with its question,
// its outcome and the reload after a success.
class TestMeetingHostTools : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs a slot with its "_data" slot by name and runs it once per row, so the two must
    // be renamed together. Each page test builds its own HostScreen, and no state passes from one
    // to the next.
    void participantMenu_data();
    void participantMenu();
    void menusOnTheRows();
    void throughTheMenu();
    void toolRequests_data();
    void toolRequests();
    void declinedQuestionsSendNothing();
    void handingOverEndsTheTools();
    void rename_data();
    void rename();
    void titleDraftCountsWhatTheUserSees();
    void inviteStops_data();
    void inviteStops();
    void pickerSearchAndChoice();
    void pickerWaysOut_data();
    void pickerWaysOut();
    void inviteFailure();
    void keyboardAndNames();
    void grabs();
};

// The rows pin down the menu's rules. The user's own row and a removed member get nothing; the
// camera entry needs a video meeting; handing over needs someone who has joined and is not already
// a host; a host cannot be removed. An active lock turns the label into the one that lifts it
// while the value stays the same.
void TestMeetingHostTools::participantMenu_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("muted"); // both locks
    QTest::addColumn<bool>("video");
    QTest::addColumn<QStringList>("entries");
    // The full menu, in the order it must be shown; the shorter lists below keep this order.
    const QStringList all{"mute_audio:音频静音", "mute_video:关闭视频", "transfer_host:转移主持人", "kick:移出成员"};
    QTest::newRow("joined, video") << "u2" << "member" << "joined" << false << true << all;
    QTest::newRow("joined, voice") << "u2" << "member" << "joined" << false << false
                                   << QStringList{"mute_audio:音频静音", "transfer_host:转移主持人", "kick:移出成员"};
    // Both locks are on, so both labels offer to lift them. Being only invited costs the entry for
    // handing over, but not the one for removal.
    QTest::newRow("invited, muted") << "u2" << "member" << "invited" << true << true
                                    << QStringList{"mute_audio:取消音频静音", "mute_video:开启视频", "kick:移出成员"};
    // The camera entry is absent because this row is a voice meeting, not because the member left;
    // toolRequests() turns a departed member's camera back on in a video meeting.
    QTest::newRow("left") << "u2" << "member" << "left" << false << false
                          << QStringList{"mute_audio:音频静音", "kick:移出成员"};
    QTest::newRow("kicked") << "u2" << "member" << "kicked" << false << true << QStringList();
    QTest::newRow("my own row") << "me" << "host" << "joined" << false << true << QStringList();
    // Another host can still be muted, but neither removed nor handed the role.
    QTest::newRow("another host") << "u2" << "host" << "joined" << false << true
                                  << QStringList{"mute_audio:音频静音", "mute_video:关闭视频"};
}

void TestMeetingHostTools::participantMenu()
{
    QFETCH(QString, id);
    QFETCH(QString, role);
    QFETCH(QString, status);
    QFETCH(bool, muted);
    QFETCH(bool, video);
    QFETCH(QStringList, entries);
    MeetingParticipant p;
    p.userId = id;
    p.role = role;
    p.status = status;
    p.mutedAudio = muted;
    p.mutedVideo = muted;
    // The menu is worked out from the participant, the user's own id and the kind of meeting
    // alone, so no page or backend is needed.
    QCOMPARE(entriesOf(MeetingHostTools::participantMenu(p, QStringLiteral("me"), video)), entries);
}

void TestMeetingHostTools::menusOnTheRows()
{
    {
        HostScreen s;
        QVERIFY(s.openLive());
        // Bob, Cy and u4: not the host's own row, not Kay's.
        QCOMPARE(s.menuButtons().size(), 3);
        QVERIFY(s.shows(QStringLiteral("meetingRename")));
        QVERIFY(s.shows(QStringLiteral("meetingInvite")));
    }
    // Two ways to lose the tools: in the first meeting the user is a plain member beside the host
    // "h"; in the second the user still hosts, but the meeting has ended.
    for (const Meeting &meeting :
         {Meeting{.people = {Person{.id = "h", .role = "host"}, Person{}, Person{.id = "u2"}}},
          Meeting{.status = "ended", .people = kHosted.people}}) {
        // Built inside the loop, so the first meeting's page and socket are torn down before the
        // second one opens.
        HostScreen s(meeting);
        QVERIFY(s.openLive());
        QVERIFY(s.menuButtons().isEmpty());
        QVERIFY(!s.shows(QStringLiteral("meetingInvite")));
        // Not even the model lets a tool through.
        s.model()->chooseParticipantAction(QStringLiteral("u2"), QStringLiteral("mute_audio"));
        // Inviting starts by loading the group's members, so the absence of a members request
        // shows that it stopped before its first step.
        s.model()->inviteMembers();
        s.pass();
        QVERIFY(s.screen.backend.expectNoRequest(kMutePath));
        QVERIFY(s.screen.backend.expectNoRequest(kMembersPath));
    }
}

// The one test that picks an action by clicking through the menu; the others hand the value
// straight to the model.
void TestMeetingHostTools::throughTheMenu()
{
    HostScreen s;
    QVERIFY(s.openLive());
    QVERIFY(s.screen.clickItem(s.menuButtons().constFirst()));
    s.screen.settle();
    for (const char *entry : {"meetingMenu_mute_audio", "meetingMenu_mute_video", "meetingMenu_transfer_host", "meetingMenu_kick"})
        QVERIFY2(s.screen.find(QString::fromLatin1(entry)), entry);
    QVERIFY(s.screen.findText(QStringLiteral("关闭视频")));
    QVERIFY(s.screen.click(QStringLiteral("meetingMenu_mute_audio")));
    s.pass();
    // The flag asked for, and only that one; no question and no busy state.
    QCOMPARE(s.bodies(kMutePath), QStringList{R"({"meeting_id":"m1","target_user_id":"u2","muted_audio":true})"});
    QCOMPARE(s.bars(), QStringLiteral("成员状态已更新"));
    // The single detail request is the reload after the success, since openLive() emptied the log.
    QCOMPARE(s.requests(kDetailPath), 1);
    QVERIFY(!s.model()->busy());
    // A value a row does not offer is ignored: Kay's row has no menu, the host's own neither.
    s.model()->chooseParticipantAction(QStringLiteral("u5"), QStringLiteral("kick"));
    s.model()->chooseParticipantAction(QStringLiteral("me"), QStringLiteral("mute_audio"));
    // Cy is only invited, so handing over is not among his entries, although he does have a menu.
    s.model()->chooseParticipantAction(QStringLiteral("u3"), QStringLiteral("transfer_host"));
    s.pass();
    QVERIFY(s.dialogTexts().isEmpty());
    // Still the one request from the click above: the attempt on the user's own row added none.
    QCOMPARE(s.requests(kMutePath), 1);
    QVERIFY(s.screen.backend.expectNoRequest(kKickPath));
}

// The failure column has three meanings: empty leaves the route succeeding, a single space makes
// it fail with a blank message so that the tool's own text is shown, and a real message must reach
// the bar unchanged. Rows without a question send their request at once.
void TestMeetingHostTools::toolRequests_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("failure"); // the server's message; none: success
    QTest::addColumn<QString>("question"); // "title|text", or none
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("bar");
    // Shared by removal and handing over, whose bodies both consist of the meeting and the target;
    // only the path tells them apart.
    const QString kick = R"({"meeting_id":"m1","target_user_id":"u2"})";
    QTest::newRow("remove") << "u2" << "kick" << "" << "移出成员|确认移出 Bob 吗？" << "meetingKickConfirm" << kKickPath
                            << kick << "成员已移出";
    // u4 has an empty name, so the question falls back to the id.
    QTest::newRow("remove the nameless") << "u4" << "kick" << "" << "移出成员|确认移出 u4 吗？" << "meetingKickConfirm"
                                         << kKickPath << R"({"meeting_id":"m1","target_user_id":"u4"})" << "成员已移出";
    QTest::newRow("remove fails") << "u2" << "kick" << " " << "移出成员|确认移出 Bob 吗？" << "meetingKickConfirm" << kKickPath
                                  << kick << "移出失败";
    // Cy's microphone is locked in kHosted, so the same value "mute_audio" asks for false here and
    // for true on Bob's rows: the request carries the opposite of the present flag.
    QTest::newRow("unmute") << "u3" << "mute_audio" << "" << "" << "" << kMutePath
                            << R"({"meeting_id":"m1","target_user_id":"u3","muted_audio":false})" << "成员状态已更新";
    QTest::newRow("camera back") << "u4" << "mute_video" << "" << "" << "" << kMutePath
                                 << R"({"meeting_id":"m1","target_user_id":"u4","muted_video":false})" << "成员状态已更新";
    QTest::newRow("mute refused") << "u2" << "mute_audio" << "无权操作" << "" << "" << kMutePath
                                  << R"({"meeting_id":"m1","target_user_id":"u2","muted_audio":true})" << "无权操作";
    QTest::newRow("mute silent failure") << "u2" << "mute_audio" << " " << "" << "" << kMutePath
                                         << R"({"meeting_id":"m1","target_user_id":"u2","muted_audio":true})" << "操作失败";
    QTest::newRow("hand over") << "u2" << "transfer_host" << "" << "转移主持人|确认将主持人转移给 Bob 吗？"
                               << "meetingTransferConfirm" << kTransferPath << kick << "主持人已转移";
    QTest::newRow("hand over fails") << "u2" << "transfer_host" << " " << "转移主持人|确认将主持人转移给 Bob 吗？"
                                     << "meetingTransferConfirm" << kTransferPath << kick << "转移失败";
}

void TestMeetingHostTools::toolRequests()
{
    QFETCH(QString, user);
    QFETCH(QString, value);
    QFETCH(QString, failure);
    QFETCH(QString, question);
    QFETCH(QString, confirm);
    QFETCH(QString, path);
    QFETCH(QString, body);
    QFETCH(QString, bar);
    HostScreen s;
    const QByteArray message = failure.toUtf8();
    // The failure goes over the success the constructor scripted, so it must come after HostScreen
    // is built. The qualified name is needed because the fetched variable "failure" hides the
    // function of that name.
    if (!failure.isEmpty())
        s.screen.backend.setRoute("POST", path, testing::failure(message.constData()));
    QVERIFY(s.openLive());
    s.model()->chooseParticipantAction(user, value);
    s.pass();
    // A tool with a question must hold its request back until the confirm button is pressed. One
    // without has already been sent and answered by the pass() above.
    if (!question.isEmpty()) {
        QCOMPARE(s.dialogTexts(), QStringList{question});
        QVERIFY(s.screen.backend.expectNoRequest(path));
        QVERIFY(s.press(confirm.toLatin1().constData()));
    }
    QCOMPARE(s.bodies(path), QStringList{body});
    QCOMPARE(s.bars(), bar);
    // Only a success reloads the detail; a refusal changed nothing on the server, so the page
    // keeps what it has.
    QCOMPARE(s.requests(kDetailPath), failure.isEmpty() ? 1 : 0);
    QVERIFY(s.dialogTexts().isEmpty());
}

// Covers the cancel button of both questions and then a dialog closed without pressing either
// button. All must end without a request, a reload or a bar.
void TestMeetingHostTools::declinedQuestionsSendNothing()
{
    HostScreen s;
    QVERIFY(s.openLive());
    for (const char *value : {"kick", "transfer_host"}) {
        s.model()->chooseParticipantAction(QStringLiteral("u2"), QString::fromLatin1(value));
        s.pass();
        QCOMPARE(s.dialogTexts().size(), 1);
        // Both questions give their cancel button this same name. Pressing it also clears the
        // dialog away, so the size check in the next round again finds exactly one.
        QVERIFY(s.press("meetingToolCancel"));
    }
    s.model()->chooseParticipantAction(QStringLiteral("u2"), QStringLiteral("kick"));
    s.pass();
    // Closes the dialog by its id through the dialog service, so no button's handler runs and the
    // question is left without an answer.
    s.dialogs()->dismiss(s.dialogs()->state().constFirst().id);
    s.pass();
    QVERIFY(s.screen.backend.expectNoRequest(kKickPath));
    QVERIFY(s.screen.backend.expectNoRequest(kTransferPath));
    QVERIFY(s.screen.backend.expectNoRequest(kDetailPath));
    QVERIFY(s.bars().isEmpty());
}

void TestMeetingHostTools::handingOverEndsTheTools()
{
    HostScreen s;
    QVERIFY(s.openLive());
    // Set only after the page has opened with the user as host; the reload that follows the
    // transfer reads this detail, in which the user is a member and Bob the host.
    s.answer(Meeting{.people = {Person{}, Person{.id = "u2", .name = "Bob", .role = "host"}}});
    s.model()->chooseParticipantAction(QStringLiteral("u2"), QStringLiteral("transfer_host"));
    s.pass();
    // press() also moves the clock on, so both the transfer's answer and the reload are in before
    // the checks below.
    QVERIFY(s.press("meetingTransferConfirm"));
    QCOMPARE(s.bars(), QStringLiteral("主持人已转移"));
    QVERIFY(!s.model()->host());
    QVERIFY(s.menuButtons().isEmpty());
    QVERIFY(!s.shows(QStringLiteral("meetingInvite")));
    QVERIFY(!s.shows(QStringLiteral("meetingRename")));
    QVERIFY(!s.shows(QStringLiteral("meetingEnd")));
}

// The typed title is trimmed before it is judged: "  新标题 " is sent as "新标题", while " 周会  " trims
// to the present title and "   " to nothing, so neither of those is sent. As in
// toolRequests_data(), a single space as failure means a refusal with a blank message.
void TestMeetingHostTools::rename_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("body"); // none: nothing sent
    QTest::addColumn<QString>("bar");
    QTest::newRow("saved") << "  新标题 " << "meetingTitleSave" << "" << R"({"meeting_id":"m1","title":"新标题"})"
                           << "会议名称已更新";
    QTest::newRow("spaces only differ") << " 周会  " << "meetingTitleSave" << "" << "" << "";
    QTest::newRow("blank") << "   " << "meetingTitleSave" << "" << "" << "";
    QTest::newRow("cancelled") << "新标题" << "meetingTitleCancel" << "" << "" << "";
    QTest::newRow("fails") << "新标题" << "meetingTitleSave" << " " << R"({"meeting_id":"m1","title":"新标题"})"
                           << "修改会议名称失败";
    QTest::newRow("refused") << "新标题" << "meetingTitleSave" << "标题含敏感词" << R"({"meeting_id":"m1","title":"新标题"})"
                             << "标题含敏感词";
}

void TestMeetingHostTools::rename()
{
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(QString, failure);
    QFETCH(QString, body);
    QFETCH(QString, bar);
    HostScreen s;
    const QByteArray message = failure.toUtf8();
    // Both outcomes are delayed by a second so that the busy state can be seen; an immediate
    // answer could be handled before the checks on it run.
    if (!failure.isEmpty())
        s.screen.backend.setRoute("POST", kTitlePath, testing::failure(message.constData()).after(1s));
    else
        s.screen.backend.setRoute("POST", kTitlePath, FakeReply::envelope(0, "ok").after(1s));
    QVERIFY(s.openLive());
    QVERIFY(s.tap(QStringLiteral("meetingRename")));
    QVERIFY(s.screen.findText(QStringLiteral("编辑会议名称")));
    QQuickItem *field = s.screen.find(QStringLiteral("meetingTitleField"));
    QVERIFY(field);
    // The dialog starts from the present title, with the focus already in the field.
    QCOMPARE(field->property("text").toString(), QStringLiteral("周会"));
    QVERIFY(field->hasActiveFocus());
    field->setProperty("text", typed);
    QVERIFY(s.screen.click(button));
    // Settles without moving the clock: the request is on its way, but its answer is still a
    // second off.
    s.screen.settle();
    // Rows that must send nothing still let time pass first, so a request that came late would be
    // caught too.
    if (body.isEmpty()) {
        s.pass();
        QVERIFY(s.screen.backend.expectNoRequest(kTitlePath));
        QVERIFY(s.bars().isEmpty());
        return;
    }
    // Busy while the server answers: "改名" and "邀请" wait.
    QVERIFY(s.model()->busy());
    QVERIFY(!s.enabled(QStringLiteral("meetingRename")));
    QVERIFY(!s.enabled(QStringLiteral("meetingInvite")));
    // Exactly the delay scripted above, which brings in the answer and, after a success, sets off
    // the reload.
    s.pass(1s);
    QVERIFY(!s.model()->busy());
    QCOMPARE(s.bodies(kTitlePath), QStringList{body});
    QCOMPARE(s.bars(), bar);
    QCOMPARE(s.requests(kDetailPath), failure.isEmpty() ? 1 : 0);
}

// The limit is 40 characters as a reader counts them, with anything beyond cut from the end.
void TestMeetingHostTools::titleDraftCountsWhatTheUserSees()
{
    MeetingTitleDraft draft;
    // One visible character made of three emoji and two joiners, 8 UTF-16 units in all. Counting
    // units would stop after 5 families (5 × 8 = 40); counting visible characters keeps 40 of
    // them, 320 units.
    const QString family = QStringLiteral("👨‍👩‍👧");
    QString typed;
    for (int i = 0; i < 45; ++i)
        typed += family;
    draft.setText(typed);
    QCOMPARE(draft.text(), family.repeated(40));
    // Plain letters meet the same limit: of 41, the last is dropped.
    draft.setText(QStringLiteral("x").repeated(41));
    QCOMPARE(draft.text(), QStringLiteral("x").repeated(40));
    draft.setText(QStringLiteral("周会"));
    QCOMPARE(draft.text(), QStringLiteral("周会"));
}

// The page's chat comes first and the meeting detail's stands in when that is absent or blank;
// with neither, the members are not even asked for. A refused list ends in the same bar as an
// empty one, whereas a broken reply or a lost connection is reported as a loading failure.
void TestMeetingHostTools::inviteStops_data()
{
    QTest::addColumn<QString>("chatId"); // the page's; "-" for none
    QTest::addColumn<QString>("detailChat");
    QTest::addColumn<QString>("members"); // "all listed", "refused", "unreadable", "dropped"
    QTest::addColumn<QString>("bar");
    QTest::newRow("no chat") << "-" << "" << "all listed" << "当前会议未绑定群聊，无法从成员列表邀请";
    QTest::newRow("blank chats") << " " << "  " << "all listed" << "当前会议未绑定群聊，无法从成员列表邀请";
    QTest::newRow("all listed") << "g1" << "" << "all listed" << "暂无可邀请成员（群成员已全部在会议中）";
    QTest::newRow("the detail's chat") << " " << "g1" << "all listed" << "暂无可邀请成员（群成员已全部在会议中）";
    QTest::newRow("refused") << "g1" << "" << "refused" << "暂无可邀请成员（群成员已全部在会议中）";
    QTest::newRow("unreadable") << "g1" << "" << "unreadable" << "加载群成员失败，请稍后重试";
    QTest::newRow("dropped") << "g1" << "" << "dropped" << "加载群成员失败，请稍后重试";
}

void TestMeetingHostTools::inviteStops()
{
    QFETCH(QString, chatId);
    QFETCH(QString, detailChat);
    QFETCH(QString, members);
    QFETCH(QString, bar);
    Meeting meeting = kHosted;
    // meeting.chat is a bare pointer into these bytes, and HostScreen's constructor reads it while
    // building the reply, so they need a named variable that lives at least that long.
    const QByteArray chat = detailChat.toUtf8();
    meeting.chat = chat.constData();
    HostScreen s(meeting);
    // Everyone but the user is listed, also as left or removed.
    boost::json::array listed{member("me", "我", "me_u"), member("u2", "Bob", "bob"), member("u4", "", "u4_u"),
                              member("u5", "Kay", "kay"), member("", "无 id", "noid")};
    // The listed members include one with an empty id, who must not count as a candidate, or the
    // picker would open. The unreadable reply is JSON that breaks off inside its first member.
    s.screen.backend.setRoute("GET", kMembersPath,
                              members == u"refused"      ? failure("无权查看")
                              : members == u"unreadable" ? FakeReply::jsonText("{\"code\":0,\"data\":[{\"user_id\":")
                              : members == u"dropped"    ? FakeReply::dropped()
                                                         : FakeReply::envelope(0, "ok", listed));
    QVERIFY(s.openLive(chatId == u"-" ? std::nullopt : std::optional<QString>(chatId)));
    QVERIFY(s.tap(QStringLiteral("meetingInvite")));
    // Long enough for the client's own retries of a dropped request.
    s.pass(30s);
    QCOMPARE(s.bars(), bar);
    QVERIFY(!s.pickerOpen());
    QVERIFY(s.screen.backend.expectNoRequest(kInvitePath));
    // Mirrors the page's choice of chat: " " with a detail chat of "g1" still leads to a members
    // request, " " with "  " does not.
    const bool noChat = (chatId == u"-" || chatId.trimmed().isEmpty()) && detailChat.trimmed().isEmpty();
    // Checks only whether the list was requested, not how often, because a dropped request is
    // tried again.
    QCOMPARE(s.requests(kMembersPath) > 0, !noChat);
}

void TestMeetingHostTools::pickerSearchAndChoice()
{
    HostScreen s;
    QVERIFY(s.openLive());
    QVERIFY(s.tap(QStringLiteral("meetingInvite")));
    s.pass();
    QVERIFY(s.pickerOpen());
    // The user, Bob and Kay (listed, even as removed) are no candidates.
    QCOMPARE(s.itemText("memberPickerAvailable"), QStringLiteral("可选 5 人"));
    QCOMPARE(s.itemText("memberPickerSelected"), QStringLiteral("已选 0 人"));
    QCOMPARE(s.itemText("memberPickerConfirm"), QStringLiteral("邀请(0)"));
    // The rows follow the server's order with the three listed people taken out: a, b, c, d, e.
    // Row 3, read below, is therefore "d".
    QCOMPARE(s.picker()->rows()->rowCount(), 5);
    // One without nickname and username shows its id twice.
    QVERIFY(s.screen.find(QStringLiteral("memberPickerRow_d")));
    // The role number is looked up by its name, so the test does not depend on how the model
    // numbers its roles.
    QCOMPARE(s.picker()->rows()->data(s.picker()->rows()->index(3, 0), s.picker()->rows()->roleNames().key("title")).toString(),
             QStringLiteral("d"));
    QCOMPARE(s.picker()->rows()->data(s.picker()->rows()->index(3, 0), s.picker()->rows()->roleNames().key("subtitle")).toString(),
             QStringLiteral("d"));

    // Ticking B, then A, clearing B, ticking C.
    QVERIFY(s.screen.click(QStringLiteral("memberPickerRow_b")));
    QVERIFY(s.screen.click(QStringLiteral("memberPickerRow_a")));
    QVERIFY(s.screen.click(QStringLiteral("memberPickerRow_b")));
    // Ticks through the check box itself, where the clicks above used the row; both must lead to
    // the same choice.
    QVERIFY(s.screen.click(QStringLiteral("memberPickerCheck_c")));
    QCOMPARE(s.itemText("memberPickerSelected"), QStringLiteral("已选 2 人"));
    QCOMPARE(s.itemText("memberPickerConfirm"), QStringLiteral("邀请(2)"));

    // "ANNA " matches Anna by nickname and Eve by username: 可选 stays 5.
    QVERIFY(s.screen.type(QStringLiteral("memberPickerSearch"), QStringLiteral(" ANNA ")));
    // The query was typed with spaces around it and in capitals, so two hits also show that it is
    // trimmed and compared without regard to case.
    QCOMPARE(s.picker()->rows()->rowCount(), 2);
    QCOMPARE(s.itemText("memberPickerAvailable"), QStringLiteral("可选 5 人"));
    // A member without nickname is found by username.
    s.screen.find(QStringLiteral("memberPickerSearch"))->setProperty("text", QStringLiteral("carl"));
    s.screen.settle();
    QCOMPARE(s.picker()->rows()->rowCount(), 1);
    // Setting the property replaces the former query as a whole. With no row left to show, the
    // count of chosen members and the confirm button must remain, since the choice is independent
    // of the filter.
    s.screen.find(QStringLiteral("memberPickerSearch"))->setProperty("text", QStringLiteral("zzz"));
    s.screen.settle();
    QVERIFY(s.screen.find(QStringLiteral("memberPickerEmpty"))->isVisible());
    QVERIFY(s.screen.findText(QStringLiteral("未找到可邀请成员")));
    QVERIFY(s.screen.find(QStringLiteral("memberPickerConfirm"))->isVisible());
    QCOMPARE(s.itemText("memberPickerSelected"), QStringLiteral("已选 2 人"));

    // Filtered out, A and C are still invited, in ticking order.
    QVERIFY(s.screen.click(QStringLiteral("memberPickerConfirm")));
    s.pass();
    QVERIFY(!s.pickerOpen());
    QCOMPARE(s.bodies(kInvitePath), QStringList{R"({"meeting_id":"m1","invitee_user_ids":["a","c"]})"});
    QCOMPARE(s.bars(), QStringLiteral("邀请已发送"));
    // A sent invitation is followed by a single reload of the detail, as with the other tools.
    QCOMPARE(s.requests(kDetailPath), 1);
}

// Confirming with nobody chosen belongs here as well: it closes the picker like cancelling does,
// without an empty invitation being sent.
void TestMeetingHostTools::pickerWaysOut_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("取消") << "memberPickerCancel";
    QTest::newRow("跳过") << "memberPickerSkip";
    QTest::newRow("邀请(0)") << "memberPickerConfirm";
    QTest::newRow("Esc") << "escape";
}

void TestMeetingHostTools::pickerWaysOut()
{
    QFETCH(QString, way);
    HostScreen s;
    QVERIFY(s.openLive());
    QVERIFY(s.tap(QStringLiteral("meetingInvite")));
    s.pass();
    QVERIFY(s.pickerOpen());
    if (way == u"escape") {
        // Someone is ticked before Escape, so this row also shows that a choice already made is
        // discarded and not sent.
        QVERIFY(s.screen.click(QStringLiteral("memberPickerRow_a")));
        s.screen.key(Qt::Key_Escape);
    } else {
        QVERIFY(s.screen.click(way));
    }
    s.pass();
    QVERIFY(!s.pickerOpen());
    QVERIFY(s.screen.backend.expectNoRequest(kInvitePath));
    QVERIFY(s.bars().isEmpty());
    // The page must be usable again after a picker that led to nothing; a busy state left on would
    // keep renaming and inviting disabled.
    QVERIFY(!s.model()->busy());
}

void TestMeetingHostTools::inviteFailure()
{
    HostScreen s;
    // The failure's message is empty, so the bar has to fall back on the page's own wording.
    s.screen.backend.setRoute("POST", kInvitePath, failure(""));
    QVERIFY(s.openLive());
    QVERIFY(s.tap(QStringLiteral("meetingInvite")));
    s.pass();
    QVERIFY(s.screen.click(QStringLiteral("memberPickerRow_e")));
    QVERIFY(s.screen.click(QStringLiteral("memberPickerConfirm")));
    s.pass();
    QCOMPARE(s.bodies(kInvitePath), QStringList{R"({"meeting_id":"m1","invitee_user_ids":["e"]})"});
    QCOMPARE(s.bars(), QStringLiteral("邀请失败"));
    // No reload after a failure, and the busy state below has to end all the same.
    QCOMPARE(s.requests(kDetailPath), 0);
    QVERIFY(!s.model()->busy());
}

void TestMeetingHostTools::keyboardAndNames()
{
    HostScreen s;
    QVERIFY(s.openLive());
    // Controls that can take the focus need an accessible name; those lacking one are printed when
    // the check fails.
    QVERIFY2(s.screen.unnamedFocusables().isEmpty(), qPrintable(s.screen.unnamedFocusables().join(u' ')));
    // Starts from the refresh button and collects what Tab reaches; the names checked below must
    // be among it, with renaming ahead of inviting.
    const QStringList order = s.screen.tabOrder(s.inTop(QStringLiteral("meetingRefresh")));
    for (const char *name : {"meetingRename", "meetingInvite", "meetingEnd", "meetingParticipantMore"})
        QVERIFY2(order.contains(QString::fromLatin1(name)), qPrintable(order.join(u' ')));
    QVERIFY(order.indexOf(QStringLiteral("meetingRename")) < order.indexOf(QStringLiteral("meetingInvite")));
    // The name carries the member's own, since the buttons of several rows would otherwise sound
    // alike to a screen reader.
    QCOMPARE(ScreenFixture::accessibleName(s.menuButtons().constFirst()), QStringLiteral("成员操作：Bob"));
    // The menu opens from the keyboard with its first entry current.
    s.menuButtons().constFirst()->forceActiveFocus(Qt::TabFocusReason);
    // Space has to open the menu on the focused button, with entry 0 current so that the arrow
    // keys have a place to start from.
    s.screen.key(Qt::Key_Space);
    QObject *menu = s.screen.findObject(QStringLiteral("meetingParticipantMenu"));
    QVERIFY(menu && menu->property("visible").toBool());
    QCOMPARE(menu->property("currentIndex").toInt(), 0);
    s.screen.key(Qt::Key_Escape);
    QVERIFY(!menu->property("visible").toBool());
}

// Brings the menu, the rename dialog and the picker into set states and grabs each in both themes.
// The pointer is moved off first, so that hovering over the control last clicked does not colour
// the picture. The inner blocks end one screen before the next is built.
void TestMeetingHostTools::grabs()
{
    {
        // Wide: the participants stand beside the media card.
        HostScreen s(kHosted, QSize(1280, 900));
        QVERIFY(s.openLive());
        QVERIFY(s.screen.clickItem(s.menuButtons().constFirst()));
        s.screen.movePointerAway();
        s.screen.grabBothThemes(QStringLiteral("meeting_participant_menu"));
    }
    {
        Meeting longTitle = kHosted;
        // A title this long shows how the dialog copes with text that may not fit the narrower
        // window.
        longTitle.title = "第三季度全体产品与研发联合评审会议（含海外分部与合作伙伴）";
        HostScreen s(longTitle, QSize(900, 1000));
        QVERIFY(s.openLive());
        QVERIFY(s.tap(QStringLiteral("meetingRename")));
        s.screen.movePointerAway();
        s.screen.grabBothThemes(QStringLiteral("meeting_rename_dialog"));
    }
    HostScreen s(kHosted, QSize(900, 1000));
    QVERIFY(s.openLive());
    QVERIFY(s.tap(QStringLiteral("meetingInvite")));
    s.pass();
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("meeting_invite_picker"));
    // Two are ticked before the search pictures are taken, so those also show a choice that the
    // filter partly or wholly hides: "anna" leaves out "c", "zzz" leaves out both.
    QVERIFY(s.screen.click(QStringLiteral("memberPickerRow_a")));
    QVERIFY(s.screen.click(QStringLiteral("memberPickerRow_c")));
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("meeting_invite_picker_chosen"));
    QVERIFY(s.screen.type(QStringLiteral("memberPickerSearch"), QStringLiteral("anna")));
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("meeting_invite_picker_search"));
    s.screen.find(QStringLiteral("memberPickerSearch"))->setProperty("text", QStringLiteral("zzz"));
    s.screen.settle();
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("meeting_invite_picker_no_match"));
}

// Supplies main() with the application object the screens need. The include below it is required
// because a class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestMeetingHostTools)
#include "tst_meeting_host_tools.moc"
