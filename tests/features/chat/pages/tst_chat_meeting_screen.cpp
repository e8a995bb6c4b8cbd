/*
 * Drives the meeting features of a group conversation page against canned server replies. Each
 * test builds a Screen, which registers the routes first; open() then loads the page and hands
 * back its ChatMeeting, or null if the page never gets past its first frame. From there the tests
 * click items by object name and check visible texts, the router's location and the requests the
 * backend recorded. The frame clock is manual, so work that waits for a frame happens only when a
 * test draws one.
 */
#include <QtTest>

#include <boost/json.hpp>

#include <memory>

#include "core/ui/frame_clock.h"
#include "features/chat/pages/chat_detail_page/chat_detail_page_state.h"
#include "features/chat/pages/chat_detail_page/chat_meeting.h"
#include "features/chat/pages/chat_detail_screen_fixture.h"
#include "shared/utils/snackbar_utils.h"
#include "support/manual_frame_clock.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

const QString kActivePath = QStringLiteral("/api/v1/meeting/active");

// The id c1 has to match the routes set in Screen. The name equals the one in the /chat/c1 reply,
// so expected texts and links hold whichever of the two the page uses.
QVariantMap inputs()
{
    return {{QStringLiteral("chatId"), QStringLiteral("c1")}, {QStringLiteral("name"), QStringLiteral("周末徒步群")},
            {QStringLiteral("avatar"), QVariant()},           {QStringLiteral("chatType"), int(ChatType::Group)},
            {QStringLiteral("action"), QVariant()},           {QStringLiteral("embedded"), true}};
}

// An empty nickname is allowed: u-dan has one, which leaves only the username to show.
boost::json::object member(const char *id, const char *nickname, const char *username)
{
    return {{"user_id", id}, {"nickname", nickname}, {"username", username}, {"role", 1}};
}

// The group "周末徒步群" on screen with its running meeting (unless told otherwise), four
// members besides the user, frames drawn by hand and bars with a host.
struct Screen : ChatDetailScreenFixture
{
    // Tests without a running meeting pass their own reply. The default title has 19 characters,
    // long enough to be cut in both the banner and the invitation.
    explicit Screen(boost::json::object active = {{"has_active", true},
                                                  {"meeting_id", "m1"},
                                                  {"title", "周六早上八点在南门集合的徒步路线讨论会"},
                                                  {"host_name", "Ada"}})
    {
        // The override stands before the page is opened, so the page gets this clock. The cast is
        // needed because the provider deals in FrameClock pointers.
        screen.container.overrideWithValue(frameClockProvider, std::static_pointer_cast<FrameClock>(frames));
        screen.backend.setRoute("GET", QStringLiteral("/api/v1/chat/c1"),
                                FakeReply::envelope(0, "ok", boost::json::object{{"name", "周末徒步群"}, {"my_role", 1}}));
        screen.backend.setRoute("GET", kActivePath, FakeReply::envelope(0, "ok", std::move(active)));
        screen.backend.setRoute(
            "GET", QStringLiteral("/api/v1/chat/c1/members"),
            FakeReply::envelope(0, "ok",
                                boost::json::array{member("uuid-42", "Ada", "ada"), member("u-bob", "Bob", "bob"),
                                                   member("u-cy", "一个非常非常非常非常长的群昵称用来看看一行放不放得下",
                                                          "cy_2024"),
                                                   member("u-dan", "", "dan"), member("u-eve", "Eve", "eve")}));
        bars = screen.container.read(appSnackBarProvider);
    }

    // Null means there was no page state or the wait timed out, so callers verify the result
    // before using it. Settling inside the condition keeps the page moving on each poll; the
    // settle afterwards lets work begun by the first frame finish.
    ChatMeeting *open()
    {
        QQuickItem *page = openEmbedded(inputs());
        ChatDetailPageState *state = stateOf(page);
        if (!state || !QTest::qWaitFor([&] {
                screen.settle();
                return !state->isAwaitingFirstFrame();
            }))
            return nullptr;
        screen.settle();
        return state->meeting();
    }

    // False covers both a hidden object and one that does not exist, so a negated check cannot
    // tell the two apart.
    bool shows(const char *objectName) const
    {
        // An item, or a sheet (a popup, which is no item).
        QObject *object = screen.findObject(QString::fromLatin1(objectName));
        return object && object->property("visible").toBool();
    }
    // The "<missing>" marker makes a failed comparison show that the item was absent rather than
    // empty.
    QString text(const char *objectName) const
    {
        QQuickItem *item = screen.find(QString::fromLatin1(objectName));
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }
    // The failure message lists the focusable items that have no name. A failing QVERIFY2 marks
    // the test as failed but returns only from this helper, so the calling test carries on.
    void checkKeyboardAndNames()
    {
        const QStringList unnamed = screen.unnamedFocusables();
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u' ')));
    }

    // Initialised here so that it already exists when the constructor body hands it to the
    // container. The tests keep their own pointer to call drawFrame().
    std::shared_ptr<ManualFrameClock> frames = std::make_shared<ManualFrameClock>();
    std::shared_ptr<AppSnackBar> bars;
};

} // namespace

// The meeting of a group conversation as the user sees it: the banner under the strips, the
// start sheet, the invite picker and the invitation prompt.
class TestChatMeetingScreen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bannerShowsTheRunningMeeting();
    void noBannerWithoutAMeeting();
    void startSheetLeadsToThePicker();
    void invitationPrompt();
};

void TestChatMeetingScreen::bannerShowsTheRunningMeeting()
{
    Screen f;
    ChatMeeting *meeting = f.open();
    QVERIFY(meeting);
    QVERIFY(f.shows("meetingBanner"));
    // The banner keeps 16 of the title's 19 characters and adds three dots.
    QCOMPARE(f.text("meetingBannerTitle"), QStringLiteral("周六早上八点在南门集合的徒步路线..."));
    QCOMPARE(f.text("meetingBannerSubtitle"), QStringLiteral("主持人：Ada"));
    QCOMPARE(f.text("meetingBannerEnter"), QStringLiteral("进入"));
    f.checkKeyboardAndNames();
    f.screen.grabBothThemes(QStringLiteral("chat_meeting_banner"));
    QVERIFY(f.screen.click(QStringLiteral("meetingBannerEnter")));
    // The meeting id comes from the active reply. The group name is percent-encoded as UTF-8: five
    // characters of three bytes each, so 周 becomes %E5%91%A8.
    QCOMPARE(f.router->location(),
             QStringLiteral("/meeting/m1?chat_id=c1&name=%E5%91%A8%E6%9C%AB%E5%BE%92%E6%AD%A5%E7%BE%A4"));
}

void TestChatMeetingScreen::noBannerWithoutAMeeting()
{
    Screen f({{"has_active", false}});
    QVERIFY(f.open());
    // Proves that the page did ask, so the banner is missing because of the answer and not because
    // no request was made.
    QVERIFY(f.screen.backend.requestCount(kActivePath) >= 1);
    QVERIFY(!f.shows("meetingBanner"));
}

void TestChatMeetingScreen::startSheetLeadsToThePicker()
{
    Screen f({{"has_active", false}});
    f.bars->addHost();
    ChatMeeting *meeting = f.open();
    QVERIFY(meeting);
    meeting->showMeetingStartOptions();
    f.screen.settle();
    QVERIFY(f.shows("meetingStartSheet"));
    QVERIFY(f.screen.findText(QStringLiteral("发起群会议")));
    QVERIFY(f.screen.findText(QStringLiteral("选择会议类型")));
    QCOMPARE(f.text("meetingStartOption_0"), QStringLiteral("语音会议"));
    QCOMPARE(f.text("meetingStartOption_1"), QStringLiteral("视频会议"));
    QVERIFY(f.screen.findText(QStringLiteral("支持九宫格展示")));
    f.checkKeyboardAndNames();
    QVERIFY(f.screen.tabOrder(f.screen.find(QStringLiteral("meetingStartOption_0"))).contains(QStringLiteral("meetingStartOption_1")));
    f.screen.grabBothThemes(QStringLiteral("chat_meeting_start_sheet"));

    QVERIFY(f.screen.click(QStringLiteral("meetingStartOption_1")));
    // The picker's rows come from this reply, so the test waits for the request before looking at
    // them.
    QVERIFY(f.screen.backend.waitForRequests(QStringLiteral("/api/v1/chat/c1/members")));
    f.screen.settle();
    QVERIFY(!f.shows("meetingStartSheet"));
    QVERIFY(f.shows("meetingInvitePicker"));
    // Five members were served; the user, uuid-42, is left out, which gives four.
    QCOMPARE(f.text("memberPickerAvailable"), QStringLiteral("可选 4 人"));
    QCOMPARE(f.text("memberPickerConfirm"), QStringLiteral("发起"));
    // Clicked in the opposite order to the member list, because the request below must carry the
    // invitees in the order they were picked.
    QVERIFY(f.screen.click(QStringLiteral("memberPickerRow_u-cy")));
    QVERIFY(f.screen.click(QStringLiteral("memberPickerRow_u-bob")));
    f.checkKeyboardAndNames();
    f.screen.grabBothThemes(QStringLiteral("chat_meeting_invite_picker"));

    // The server refuses this one: it says why, and nothing else changes.
    const QString createPath = QStringLiteral("/api/v1/meeting/create");
    f.screen.backend.setRoute("POST", createPath, FakeReply::envelope(409, "群里已有进行中的会议"));
    QVERIFY(f.screen.click(QStringLiteral("memberPickerConfirm")));
    f.screen.settle();
    QVERIFY(!f.shows("meetingInvitePicker"));
    const QList<RecordedRequest> sent = f.screen.backend.requestsTo(createPath);
    QCOMPARE(sent.size(), 1);
    // These are plain substring checks, so they rely on the body being compact JSON without spaces
    // after colons or commas.
    QVERIFY(sent.first().body.contains(R"("meeting_type":"video")"));
    QVERIFY(sent.first().body.contains(R"("invitee_user_ids":["u-cy","u-bob"])"));
    QCOMPARE(f.bars->state().last().message, QStringLiteral("群里已有进行中的会议"));
    QVERIFY(!f.shows("meetingBanner"));
    f.bars->removeHost();
}

void TestChatMeetingScreen::invitationPrompt()
{
    Screen f;
    ChatMeeting *meeting = f.open();
    QVERIFY(meeting);
    QCOMPARE(meeting->window(), &f.screen.window());
    // Both events arrive before any frame is drawn, so the second has to wait behind the first.
    // The second gives neither type nor title, to exercise the defaults.
    meeting->_handleMeetingInviteEvent({{"meeting_id", "m1"},
                                        {"inviter_id", "u-bob"},
                                        {"inviter_name", "Bob"},
                                        {"meeting_type", "voice"},
                                        {"title", "周六早上八点在南门集合的徒步路线讨论会"}});
    meeting->_handleMeetingInviteEvent({{"meeting_id", "m2"}, {"inviter_id", "u-eve"}, {"inviter_name", "Eve"}});
    f.screen.settle();
    QVERIFY(!f.shows("meetingInvitePrompt")); // not before the next frame
    // The clock must report 2, as many as the events handed in above.
    QCOMPARE(f.frames->drawFrame(), 2);
    f.screen.settle();
    QVERIFY(f.shows("meetingInvitePrompt"));
    QVERIFY(f.screen.findText(QStringLiteral("群会议邀请")));
    QCOMPARE(f.text("meetingInviteText"), QStringLiteral("Bob 邀请你加入语音群会议"));
    // The same 19-character title is cut after 18 characters here, two more than in the banner.
    QCOMPARE(f.text("meetingInviteLine"), QStringLiteral("会议：周六早上八点在南门集合的徒步路线讨论..."));
    f.checkKeyboardAndNames();
    QVERIFY(f.screen.tabOrder(f.screen.find(QStringLiteral("meetingInviteLater"))).contains(QStringLiteral("meetingInviteJoin")));
    f.screen.grabBothThemes(QStringLiteral("chat_meeting_invitation"));

    // "稍后" closes it, and the second invitation takes its place.
    QVERIFY(f.screen.click(QStringLiteral("meetingInviteLater")));
    f.screen.settle();
    QVERIFY(f.shows("meetingInvitePrompt"));
    // Without a meeting_type the invitation reads as a video meeting, and without a title the line
    // falls back to the group's name.
    QCOMPARE(f.text("meetingInviteText"), QStringLiteral("Eve 邀请你加入视频群会议"));
    QCOMPARE(f.text("meetingInviteLine"), QStringLiteral("会议：周末徒步群"));
    // Putting off Bob's invitation must not have entered his meeting.
    QVERIFY(f.router->location() != QStringLiteral("/meeting/m1?chat_id=c1&name=%E5%91%A8%E6%9C%AB%E5%BE%92%E6%AD%A5%E7%BE%A4"));
    QVERIFY(f.screen.click(QStringLiteral("meetingInviteJoin")));
    f.screen.settle();
    QVERIFY(!f.shows("meetingInvitePrompt"));
    QVERIFY(!meeting->hasInvitePrompt());
    QCOMPARE(f.router->location(),
             QStringLiteral("/meeting/m2?chat_id=c1&name=%E5%91%A8%E6%9C%AB%E5%BE%92%E6%AD%A5%E7%BE%A4"));
}

// The class is declared in a .cpp file, so the moc output has to be included below it for its
// Q_OBJECT code to be compiled.
QTEST_MAIN(TestChatMeetingScreen)
#include "tst_chat_meeting_screen.moc"
