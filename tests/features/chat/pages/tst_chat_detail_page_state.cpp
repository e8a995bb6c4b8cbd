/*
 * Drives the state object of a chat detail page against a fake server, a fake app lifecycle and a
 * clock the tests move by hand. Most tests open a page, push socket frames or change a server
 * answer, let the replies settle, and then look at the typing list, the strips, the marks on the
 * chat list or the request counts. The life of the page is covered from its first frame through
 * resume and reconnect to back, pop and dispose. Order matters throughout: a server answer has to
 * be set before the step that asks for it, and later() has to pass before a repeated GET is
 * expected.
 */
#include <QSignalSpy>
#include <QtTest>

#include <boost/json.hpp>

#include "core/router/app_locations.h"
#include "core/services/api/ws_reconnect_policy.h"
#include "core/utils/json/json_write.h"
#include "features/chat/pages/chat_detail_page/chat_announcement_strip.h"
#include "features/chat/pages/chat_detail_page/chat_pinned_strip.h"
#include "features/chat/pages/chat_detail_page/chat_typing_users.h"
#include "features/chat/pages/chat_detail_page_fixture.h"
#include "features/chat/providers/message_list_provider.h"
#include "features/contacts/providers/contact_provider.h"
#include "shared/utils/snackbar_utils.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// The order counts: firstFrameSteps compares entry i with the page's handler id i, so a handler
// added to the page needs its type here at the same position.
const char *const kHandlerTypes[] = {"typing",
                                     "message_pinned",
                                     "message_unpinned",
                                     "reconnected",
                                     "chat_announcement",
                                     "chat_announcement_updated",
                                     "chat_announcement_deleted",
                                     "meeting_started",
                                     "meeting_ended",
                                     "meeting_invite",
                                     "meeting_title_updated"};

// Adds what these tests need on top of the shared page fixture: raw frames, a lifecycle round
// trip, a reconnect and a look at the socket's handlers.
struct Fixture : ChatDetailPageFixture
{
    // Sends the frames as the server writes them and waits until the socket handled them.
    bool pushTexts(const QStringList &frames)
    {
        // The probe is sent last on the same socket, so once the count rises above its old value
        // the frames before it have arrived too. Taking the count first lets the helper run
        // several times in one test.
        const int before = probes;
        for (const QString &frame : frames)
            api.backend.sendTextToAll(frame);
        api.backend.sendTextToAll(QStringLiteral("{\"type\":\"probe\"}"));
        return QTest::qWaitFor([&] { return probes > before; });
    }

    QStringList typists() const { return page->typing()->names(); }
    QString pinned() const { return page->pinned()->text(); }

    void resume()
    {
        // Goes through Paused first, so that Resumed is a real change of state.
        api.platform.appLifecycle.setState(AppLifecycle::State::Paused);
        api.platform.appLifecycle.setState(AppLifecycle::State::Resumed);
    }

    // The server drops the socket and the client's own reconnect succeeds.
    bool reconnect()
    {
        // Waiting for Reconnecting matters: advancing the clock before the client has noticed the
        // loss would pass the time before its retry is scheduled.
        if (!api.backend.closeWebSocket(0)
            || !QTest::qWaitFor([&] { return socket->state() == WSConnectionState::Reconnecting; }))
            return false;
        // The real delay has a jitter that the test can't know. Base delay plus the largest jitter
        // covers every possible draw, so the retry is due after this one step.
        api.clock.advance(WsReconnectPolicy::baseDelay(0) + std::chrono::seconds(WsReconnectPolicy::kMaxJitterSeconds));
        // The count includes the dropped socket, so 2 means one new connection. Together with the
        // fixed index 0 above, this fits one reconnect per fixture.
        return api.backend.waitForWebSockets(2)
               && QTest::qWaitFor([&] { return socket->state() == WSConnectionState::Connected; });
    }

    // Keeps the order of kHandlerTypes, so that two snapshots can be compared as whole lists.
    QList<int> handlerCounts() const
    {
        QList<int> counts;
        for (const char *type : kHandlerTypes)
            counts.append(socket->handlerCount(QString::fromLatin1(type)));
        return counts;
    }

    bool subscribed(const QString &chatId) const
    {
        // Searches the raw text the first socket received. The quotes around the id keep c1 from
        // matching a longer id such as c10.
        for (const QString &text : api.backend.webSocket(0).framesReceived) {
            if (text.contains(QStringLiteral("\"subscribe\"")) && text.contains(QLatin1Char('"') + chatId + QLatin1Char('"')))
                return true;
        }
        return false;
    }
};

} // namespace

// Each test builds its own fixture, so no page, socket or clock time carries over from one test or
// row to the next.
class TestChatDetailPageState : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstFrameSteps_data();
    void firstFrameSteps();
    void typing_data();
    void typing();
    void typingExpiresEightSecondsAfterTheLastStart();
    void pinnedFrames_data();
    void pinnedFrames();
    void pinnedReplies_data();
    void pinnedReplies();
    void aPinFrameJustAfterALoadStillReloads();
    void unpin_data();
    void unpin();
    void announcementStrip();
    void privateChatHasNoAnnouncement();
    void resume_data();
    void resume();
    void backTwiceCleansUpOnceAndPopsOnce();
    void popOfTheRouteCleansUp();
    void disposeLeavesNoHandlerAndNoTimer();
    void embeddedDisposeClearsOnlyItsOwnMark_data();
    void embeddedDisposeClearsOnlyItsOwnMark();
    void accountSwitchMarksTheChatAgain();
};

void TestChatDetailPageState::firstFrameSteps_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("action");
    QTest::addColumn<int>("call"); // -1: none, else a CallType
    QTest::addColumn<bool>("announcements");

    QTest::newRow("group, video") << int(ChatType::Group) << QVariant(QStringLiteral("video")) << int(CallType::Video) << true;
    QTest::newRow("private, call") << int(ChatType::Private) << QVariant(QStringLiteral("call")) << int(CallType::Voice) << false;
    // The capital V is deliberate: actions are matched by exact case, so "Video" starts no call.
    QTest::newRow("channel, other action") << int(ChatType::Channel) << QVariant(QStringLiteral("Video")) << -1 << true;
    QTest::newRow("group, no action") << int(ChatType::Group) << QVariant() << -1 << true;
}

void TestChatDetailPageState::firstFrameSteps()
{
    QFETCH(int, type);
    QFETCH(QVariant, action);
    QFETCH(int, call);
    QFETCH(bool, announcements);
    Fixture f;
    // Read before the page opens, so that the callback below can ask this notifier whether it is
    // active at the very moment the chat list changes.
    const auto messages = f.container.read(messageListProvider(heapText("c1")));
    // When the chat list hears of the read mark, the chat is already marked open and its
    // message list active.
    bool openWhenRead = false;
    // Records the order of steps, which the end state can't show. Were unreadCount cleared before
    // the chat is marked open, the flag would be false on that change.
    QObject::connect(f.list.get(), &NotifierBase::stateChanged, f.list.get(), [&] {
        if (f.chat(QStringLiteral("c1")).unreadCount == 0)
            openWhenRead = f.list->activeChatId == QStringLiteral("c1") && messages->isActive();
    });
    ChatDetailPageState &page = f.open(ChatType(type), action);
    // Opening the page alone has no effect on the mark or the socket; both wait for the first
    // frame.
    QVERIFY(!f.list->activeChatId);
    QVERIFY(page.handlerIds().isEmpty());

    page.firstFrameShown();
    QVERIFY(openWhenRead);
    // The neighbouring chat keeps its unread message, so the read mark reached c1 alone.
    QCOMPARE(f.chat(QStringLiteral("c2")).unreadCount, 1);
    const QStringList ids = page.handlerIds();
    QCOMPARE(ids.size(), ChatDetailPageState::kHandlerCount);
    // An id is the frame type, an underscore and a rest that is not checked, as in "typing_...".
    for (int i = 0; i < ids.size(); ++i)
        QVERIFY2(ids.at(i).startsWith(QString::fromLatin1(kHandlerTypes[i]) + QLatin1Char('_')), qPrintable(ids.at(i)));
    QTRY_VERIFY(f.subscribed(QStringLiteral("c1")));
    QVERIFY(f.api.backend.waitForRequests(QStringLiteral("/api/v1/contact/list")));
    QVERIFY(f.api.backend.waitForRequests(QStringLiteral("/api/v1/message/list")));
    QVERIFY(f.api.backend.waitForRequests(chatPath("c1", "pin-message")));
    // Lets outstanding replies finish before counting, so that a surplus request would show up in
    // the exact comparisons below.
    f.settleReplies();
    // A private chat asks for no announcements, and meetings are loaded for groups but not for
    // channels.
    QCOMPARE(f.announcementRequests(), announcements ? 1 : 0);
    QCOMPARE(f.meetingLoads, type == int(ChatType::Group) ? 1 : 0);

    // A second frame repeats nothing.
    page.firstFrameShown();
    f.settleReplies();
    QCOMPARE(f.pinRequests(), 1);

    // Pins the delay of the automatic call to 500 ms: nothing after 499 ms, the call one
    // millisecond later.
    f.api.clock.advance(499ms);
    QVERIFY(f.calls.isEmpty());
    f.api.clock.advance(1ms);
    QCOMPARE(f.calls, call < 0 ? QList<CallType>() : QList<CallType>{CallType(call)});
    // Five more seconds bring no second call, so the repeated first frame did not schedule another
    // one.
    f.api.clock.advance(5s);
    QCOMPARE(f.calls.size(), call < 0 ? 0 : 1);
}

void TestChatDetailPageState::typing_data()
{
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<QStringList>("typists");

    // Builds a well-formed start frame for c1. Rows that need a missing field or a wrong type
    // spell their frame out instead.
    const auto start = [](const char *user, const char *name) {
        return QStringLiteral(R"({"type":"typing","chat_id":"c1","user_id":"%1","user_name":"%2","action":"start"})")
            .arg(QString::fromUtf8(user), QString::fromUtf8(name));
    };
    // The signed-in user's own frames come back from the server too and must not appear in the
    // list.
    QTest::newRow("own typing") << QStringList{start("u-alice", "Alice")} << QStringList{};
    QTest::newRow("without user_id")
        << QStringList{QStringLiteral(R"({"type":"typing","chat_id":"c1","user_name":"Bob","action":"start"})")}
        << QStringList{};
    QTest::newRow("another chat")
        << QStringList{QStringLiteral(R"({"type":"typing","chat_id":"c2","user_id":"u-bob","action":"start"})")}
        << QStringList{};
    // An id that is a number is dropped, not turned into the text "7".
    QTest::newRow("numeric user id")
        << QStringList{QStringLiteral(R"({"type":"typing","chat_id":"c1","user_id":7,"action":"start"})")}
        << QStringList{};
    // Treating every action other than "start" as a stop would remove Bob here; a frame with an
    // action that is not text has to be ignored.
    QTest::newRow("numeric action is dropped, not a stop")
        << QStringList{start("u-bob", "Bob"), QStringLiteral(R"({"type":"typing","chat_id":"c1","user_id":"u-bob","action":0})")}
        << QStringList{QStringLiteral("Bob")};
    // A repeated start moves the user to the end without a duplicate: Bob, Carol, Bob gives Carol,
    // Bob.
    QTest::newRow("last start is last")
        << QStringList{start("u-bob", "Bob"), start("u-carol", "Carol"), start("u-bob", "Bob")}
        << QStringList{QStringLiteral("Carol"), QStringLiteral("Bob")};
    QTest::newRow("blank name gives the id") << QStringList{start("u-bob", "  ")} << QStringList{QStringLiteral("u-bob")};
    QTest::newRow("markup name stays text") << QStringList{start("u-bob", " <b>Bob</b> ")} << QStringList{QStringLiteral("<b>Bob</b>")};
    QTest::newRow("stop removes at once")
        << QStringList{start("u-bob", "Bob"), start("u-carol", "Carol"),
                       QStringLiteral(R"({"type":"typing","chat_id":"c1","user_id":"u-bob","action":"stop"})")}
        << QStringList{QStringLiteral("Carol")};
    // Bob's valid start comes last, to show that the array, the bare string and the frame without
    // fields did not stop the handler from working.
    QTest::newRow("frames that are not objects")
        << QStringList{QStringLiteral("[1,2]"), QStringLiteral("\"typing\""), QStringLiteral("{\"type\":\"typing\"}"),
                       start("u-bob", "Bob")}
        << QStringList{QStringLiteral("Bob")};
}

void TestChatDetailPageState::typing()
{
    QFETCH(QStringList, frames);
    QFETCH(QStringList, typists);
    Fixture f;
    f.shown();
    // Sent as raw text rather than built as objects, because some rows are not JSON objects at
    // all.
    QVERIFY(f.pushTexts(frames));
    QCOMPARE(f.typists(), typists);
}

void TestChatDetailPageState::typingExpiresEightSecondsAfterTheLastStart()
{
    Fixture f;
    f.shown();
    const auto start = [&](const char *user) {
        return f.push(Fixture::frame("typing", {{"chat_id", "c1"}, {"user_id", user}, {"user_name", user}, {"action", "start"}}));
    };
    // Timeline: both start at 0 s and Bob starts again at 5 s. Carol runs out at 8 s, Bob at 13 s.
    QVERIFY(start("bob"));
    QVERIFY(start("carol"));
    f.api.clock.advance(5s);
    QVERIFY(start("bob"));
    // Now at 8 s. Carol is gone, while Bob's second start has replaced his first deadline.
    f.api.clock.advance(3s);
    QCOMPARE(f.typists(), QStringList{QStringLiteral("bob")});
    // Now at 12.999 s, the last millisecond in which Bob is still listed.
    f.api.clock.advance(4999ms);
    QCOMPARE(f.typists(), QStringList{QStringLiteral("bob")});
    f.api.clock.advance(1ms);
    QVERIFY(f.typists().isEmpty());
    // With nobody left to expire, no timer may stay pending.
    QVERIFY(!f.page->typing()->hasPendingExpiry());
}

void TestChatDetailPageState::pinnedFrames_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("messageId");
    QTest::addColumn<int>("reloads");

    // Without a usable id the frame is just a hint: its own text is ignored and the strip shows
    // what the reload brings.
    QTest::newRow("blank id asks the server")
        << R"({"type":"message_pinned","chat_id":"c1","message_id":"  ","message_text":"ignored"})" << "from server"
        << "m9" << 1;
    // The id is trimmed to "m5" and is enough by itself. A blank text gets the placeholder and
    // causes no request.
    QTest::newRow("id with a blank text")
        << R"({"type":"message_pinned","chat_id":"c1","message_id":" m5 ","message_text":"  "})" << "[置顶消息]" << "m5" << 0;
    // A null message_id gives way to the pinned_ keys, and the number 12 becomes the text "12".
    // Markup is kept as plain text.
    QTest::newRow("null id falls back")
        << R"({"type":"message_pinned","chat_id":"c1","message_id":null,"pinned_message_id":12,"pinned_message_text":" <i>t</i> "})"
        << "<i>t</i>" << "12" << 0;
    QTest::newRow("another chat") << R"({"type":"message_pinned","chat_id":"c2","message_id":"m5","message_text":"x"})"
                                  << "" << "" << 0;
    QTest::newRow("unpinned") << R"({"type":"message_unpinned","chat_id":"c1"})" << "" << "" << 0;
    QTest::newRow("unpinned elsewhere") << R"({"type":"message_unpinned","chat_id":"c2"})" << "first" << "m1" << 0;
}

void TestChatDetailPageState::pinnedFrames()
{
    QFETCH(QString, frame);
    QFETCH(QString, text);
    QFETCH(QString, messageId);
    QFETCH(int, reloads);
    Fixture f;
    // The unpin rows need a pin to clear or to keep, so they start with one; the other rows start
    // with an empty strip.
    const bool startsPinned = frame.contains(QStringLiteral("message_unpinned"));
    if (startsPinned)
        f.answerPinned("m1", "first");
    f.shown();
    QCOMPARE(f.pinned(), startsPinned ? QStringLiteral("first") : QString());
    // Changed after the first load, so that "from server" can reach the strip through a reload but
    // not through the load already done.
    f.answerPinned("m9", "from server");
    f.later(); // past the client's guard against repeated GETs
    // The page's first load has already been counted, so the rows measure the increase from here.
    const int before = f.pinRequests();
    QVERIFY(f.pushTexts({frame}));
    // A wait makes sense for rows that expect a request. The rows that expect none depend on the
    // exact count after settling.
    if (reloads > 0)
        QVERIFY(f.api.backend.waitForRequests(chatPath("c1", "pin-message"), before + reloads));
    f.settleReplies();
    QCOMPARE(f.pinRequests(), before + reloads);
    QCOMPARE(f.pinned(), text);
    QCOMPARE(f.page->pinned()->messageId(), messageId);
    // The strip is visible exactly when it has a text.
    QCOMPARE(f.page->pinned()->isShown(), !text.isEmpty());
}

void TestChatDetailPageState::pinnedReplies_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("text");

    // A successful answer without a message id means that nothing is pinned, even if it carries a
    // text.
    QTest::newRow("map without an id clears")
        << FakeReply::envelope(0, "ok", boost::json::object{{"message_text", "orphan"}}) << "";
    QTest::newRow("no data clears") << FakeReply::envelope(0, "ok") << "";
    // A failed or unreadable answer says nothing about the pin, so this row and the next three
    // keep the old one instead of clearing it.
    QTest::newRow("error code keeps") << FakeReply::envelope(500, "boom") << "first";
    QTest::newRow("data not a map keeps") << FakeReply::envelope(0, "ok", boost::json::array{1}) << "first";
    QTest::newRow("malformed keeps") << FakeReply::jsonText("{\"code\":0,") << "first";
    QTest::newRow("dropped keeps") << FakeReply::dropped() << "first";
    // The reply may use the pinned_ names for its keys, just as the frames may.
    QTest::newRow("pinned_ keys") << FakeReply::envelope(0, "ok", boost::json::object{{"pinned_message_id", "m2"},
                                                                                       {"pinned_message_text", "second"}})
                                  << "second";
}

void TestChatDetailPageState::pinnedReplies()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, text);
    Fixture f;
    f.answerPinned("m1", "first");
    f.shown();
    QCOMPARE(f.pinned(), QStringLiteral("first"));
    f.answerPin(reply);
    // Moves past the guard against repeated GETs, which would otherwise hold back the reload.
    f.later();
    // Carries no message id, so the page has to ask the server and gets the row's reply.
    QVERIFY(f.push(Fixture::frame("message_pinned", {{"chat_id", "c1"}})));
    // The first request is the page's initial load, the second the reload under test.
    QVERIFY(f.api.backend.waitForRequests(chatPath("c1", "pin-message"), 2));
    f.settleReplies();
    QCOMPARE(f.pinned(), text);
}

// The server tells of a new pin while the first load's repeat window is still open: the
// reload waits that window out instead of being refused, so the strip shows the new pin.
void TestChatDetailPageState::aPinFrameJustAfterALoadStillReloads()
{
    Fixture f;
    f.answerPinned("m1", "first");
    f.shown();
    QCOMPARE(f.pinned(), QStringLiteral("first"));
    // The strip still shows "first" while the server already answers "second", so the final text
    // proves that the delayed reload ran.
    f.answerPinned("m2", "second");
    QVERIFY(f.push(Fixture::frame("message_pinned", {{"chat_id", "c1"}})));
    f.settleReplies();
    // Still one request after settling: the reload is waiting, not sent early.
    QCOMPARE(f.pinRequests(), 1);
    f.later();
    QVERIFY(f.api.backend.waitForRequests(chatPath("c1", "pin-message"), 2));
    f.settleReplies();
    QCOMPARE(f.pinned(), QStringLiteral("second"));
    QCOMPARE(f.page->pinned()->messageId(), QStringLiteral("m2"));
}

void TestChatDetailPageState::unpin_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("snack");

    QTest::newRow("unpinned") << FakeReply::envelope(0, "ok") << "" << "";
    // The pin stays when the server refuses, and the server's own words are shown.
    QTest::newRow("refused with a message") << FakeReply::envelope(403, "无权限") << "first" << "无权限";
    // An empty message from the server gives the fixed fallback text.
    QTest::newRow("refused without one") << FakeReply::envelope(500, "") << "first" << "取消置顶失败";
}

void TestChatDetailPageState::unpin()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, text);
    QFETCH(QString, snack);
    Fixture f;
    const auto bars = f.container.read(appSnackBarProvider);
    bars->addHost();
    f.answerPinned("m1", "first");
    f.api.backend.setRoute("DELETE", chatPath("c1", "pin-message"), reply);
    f.shown();
    f.page->pinned()->unpin();
    // The path is shared by two methods: the page's own load is the first request and the DELETE
    // is the second.
    QVERIFY(f.api.backend.waitForRequests(chatPath("c1", "pin-message"), 2));
    f.settleReplies();
    QCOMPARE(f.pinned(), text);
    // With no bar on screen the text counts as empty, which is what a successful unpin expects.
    QCOMPARE(bars->state().isEmpty() ? QString() : bars->state().last().message, snack);
    if (!snack.isEmpty()) {
        // The theme's plain bar, for the default time.
        const SnackBarEntry bar = bars->state().last();
        QVERIFY(bar.plain);
        QVERIFY(!bar.colour.isValid());
        // One millisecond before the end the bar still stands; the next one makes it start to
        // leave.
        f.api.clock.advance(AppSnackBar::kPlainShownFor - 1ms);
        QVERIFY(!bars->state().last().leaving);
        f.api.clock.advance(1ms);
        QVERIFY(bars->state().last().leaving);
    }
    bars->removeHost();
}

void TestChatDetailPageState::announcementStrip()
{
    Fixture f;
    f.answerAnnouncements({Fixture::announcement("first")});
    f.shown();
    ChatAnnouncementStrip &strip = *f.page->announcement();
    QVERIFY(strip.isShown());
    QCOMPARE(strip.text(), QStringLiteral("first"));
    // Counts across the whole test. The last line compares with 1 again, after the text has been
    // deleted.
    QSignalSpy details(&strip, &ChatAnnouncementStrip::detailRequested);
    strip.showAnnouncementDetail();
    QCOMPARE(details.size(), 1);
    QCOMPARE(details.at(0).at(0).toString(), QStringLiteral("first"));

    // Empty content and other chats change nothing.
    QVERIFY(f.push(Fixture::frame("chat_announcement", {{"chat_id", "c1"}, {"content", ""}})));
    QVERIFY(f.push(Fixture::frame("chat_announcement_updated", {{"chat_id", "c1"}})));
    QVERIFY(f.push(Fixture::frame("chat_announcement", {{"chat_id", "c2"}, {"content", "elsewhere"}})));
    QCOMPARE(strip.text(), QStringLiteral("first"));

    // A closed strip returns with a new text.
    strip.dismiss();
    // Closing hides the strip for the current text alone; the next pushed text opens it again.
    QVERIFY(!strip.isShown());
    QVERIFY(f.push(Fixture::frame("chat_announcement_updated", {{"chat_id", "c1"}, {"content", "second"}})));
    QVERIFY(strip.isShown());
    QCOMPARE(strip.text(), QStringLiteral("second"));

    // Not after a resume, but after a reconnect.
    strip.dismiss();
    // Taken after the earlier loads, so the comparison shows whether the resume asked again.
    const int asked = f.announcementRequests();
    f.resume();
    f.settleReplies();
    QCOMPARE(f.announcementRequests(), asked);
    QVERIFY(!strip.isShown());
    // Set before the reconnect, so that the reload has a new text to fetch.
    f.answerAnnouncements({Fixture::announcement("third")});
    QVERIFY(f.reconnect());
    QVERIFY(f.api.backend.waitForRequests(chatPath("c1", "announcements"), asked + 1));
    // The wait above ends when the request arrives, which can be before its reply has been
    // handled, hence the retry here.
    QTRY_VERIFY(strip.isShown());
    QCOMPARE(strip.text(), QStringLiteral("third"));

    QVERIFY(f.push(Fixture::frame("chat_announcement_deleted", {{"chat_id", "c2"}})));
    QVERIFY(strip.isShown());
    QVERIFY(f.push(Fixture::frame("chat_announcement_deleted", {{"chat_id", "c1"}})));
    QVERIFY(!strip.isShown());
    QVERIFY(strip.text().isEmpty());
    // The deleted announcement has left no text, so asking for its details must emit nothing.
    strip.showAnnouncementDetail();
    QCOMPARE(details.size(), 1);
}

void TestChatDetailPageState::privateChatHasNoAnnouncement()
{
    Fixture f;
    // The server does have an announcement to give. An empty strip is therefore due to the chat
    // type and not to an empty answer.
    f.answerAnnouncements({Fixture::announcement("first")});
    f.shown(ChatType::Private);
    QVERIFY(f.push(Fixture::frame("chat_announcement", {{"chat_id", "c1"}, {"content", "pushed"}})));
    // A reconnect reloads announcements in other chats, so it is the second way, after the push,
    // in which one could slip in.
    QVERIFY(f.reconnect());
    f.settleReplies();
    QCOMPARE(f.announcementRequests(), 0);
    QVERIFY(!f.page->announcement()->isShown());
}

void TestChatDetailPageState::resume_data()
{
    QTest::addColumn<bool>("capturing");

    // Coming back from the camera is a resume as well, but must not reload messages, pin or
    // meetings.
    QTest::newRow("after a camera capture") << true;
    QTest::newRow("otherwise") << false;
}

void TestChatDetailPageState::resume()
{
    QFETCH(bool, capturing);
    Fixture f;
    // The details are on screen (the header watches them).
    const auto details = f.container.watch(chatDetailProvider(heapText("c1")));
    f.shown();
    QVERIFY(f.api.backend.waitForRequests(chatPath("c1")));
    const int pins = f.pinRequests();
    const int lists = f.api.backend.requestCount(QStringLiteral("/api/v1/message/list"));
    // Puts the first loads outside the repeat window, so that a missing request means the page did
    // not ask.
    f.later();
    f.page->setCapturingFromCamera(capturing);
    f.resume();
    // Invalidated: the watcher's next read fetches them again.
    details.get();
    QVERIFY(f.api.backend.waitForRequests(chatPath("c1"), 2));
    f.settleReplies();
    // The details were fetched again in both rows. Pin, message list and meetings follow the flag:
    // no further load after a capture, one more otherwise.
    QCOMPARE(f.pinRequests(), pins + (capturing ? 0 : 1));
    QCOMPARE(f.api.backend.requestCount(QStringLiteral("/api/v1/message/list")), lists + (capturing ? 0 : 1));
    QCOMPARE(f.meetingLoads, capturing ? 1 : 2);
    // The message list is active after the resume in both rows.
    QVERIFY(f.container.read(messageListProvider(heapText("c1")))->isActive());
}

void TestChatDetailPageState::backTwiceCleansUpOnceAndPopsOnce()
{
    Fixture f;
    const auto router = f.container.read(appRouterProvider);
    // The router has to reach /home before the push, or the stack of two pages checked below would
    // not be home plus chat.
    QVERIFY(f.settle([&] { return router->location() == QStringLiteral("/home"); }));
    AppLocations::ChatQuery query;
    query.type = ChatType::Group;
    const auto pushed = started(router->push(AppLocations::chat(heapText("c1"), query)));
    QCOMPARE(router->pages().size(), 2);
    ChatDetailPageState &page = f.shown(ChatType::Group, {}, false);
    const auto messages = f.container.read(messageListProvider(heapText("c1")));
    QVERIFY(messages->isActive());

    page.handleBackButton();
    QVERIFY(page.hasCleanedUp());
    // The result of the push arrives when its page is popped, so it confirms that the route really
    // left the stack.
    QVERIFY(pushed->has_value());
    QCOMPARE(router->pages().size(), 1);
    QVERIFY(!f.list->activeChatId);
    QVERIFY(!messages->isActive());
    QCOMPARE(f.chat(QStringLiteral("c1")).unreadCount, 0);

    // The second press neither cleans up again nor pops the page below.
    f.list->activeChatId = QStringLiteral("c2");
    // Together with the c2 mark above, this puts back state that a clean-up would wipe. A second
    // clean-up, harmless on already cleared values, becomes visible this way.
    messages->setActive(true);
    page.handleBackButton();
    QCOMPARE(router->pages().size(), 1);
    QCOMPARE(f.list->activeChatId, std::optional<QString>(QStringLiteral("c2")));
    QVERIFY(messages->isActive());
}

void TestChatDetailPageState::popOfTheRouteCleansUp()
{
    Fixture f;
    const auto router = f.container.read(appRouterProvider);
    QVERIFY(f.settle([&] { return router->location() == QStringLiteral("/home"); }));
    const auto pushed = started(router->push(AppLocations::chat(heapText("c1"))));
    ChatDetailPageState &page = f.shown(ChatType::Private, {}, false);
    // Another page above it leaving is not this page's pop.
    const auto above = started(router->push(AppLocations::chat(heapText("c2"))));
    // Removes the page of c2 on top. The page of c1 sees a pop that is not its own and must stay
    // as it is.
    router->pop();
    QVERIFY(!page.hasCleanedUp());
    router->pop();
    QVERIFY(page.hasCleanedUp());
    QVERIFY(!f.list->activeChatId);
    QVERIFY(!f.container.read(messageListProvider(heapText("c1")))->isActive());
}

void TestChatDetailPageState::disposeLeavesNoHandlerAndNoTimer()
{
    Fixture f;
    // The providers the page starts keep their own handlers.
    f.container.read(contactListProvider);
    f.container.read(messageListProvider(heapText("c1")));
    const QList<int> before = f.handlerCounts();
    // Opened with the video action, so a delayed call is pending when the page is disposed.
    ChatDetailPageState &page = f.shown(ChatType::Group, QStringLiteral("video"));
    QVERIFY(f.handlerCounts() != before);
    // Starts an expiry timer, giving dispose something to cancel.
    QVERIFY(f.push(Fixture::frame("typing", {{"chat_id", "c1"}, {"user_id", "bob"}, {"action", "start"}})));
    QVERIFY(page.typing()->hasPendingExpiry());
    bool stopped = false;
    page.hooks().stopTyping = [&] { stopped = true; };

    page.dispose();
    QVERIFY(stopped);
    QCOMPARE(f.handlerCounts(), before);
    QVERIFY(page.handlerIds().isEmpty());
    QVERIFY(page.typing()->names().isEmpty());
    QVERIFY(!page.typing()->hasPendingExpiry());
    const int pins = f.pinRequests();
    // Ten seconds pass both the 500 ms call delay and the 8 s typing expiry, so a timer left
    // behind would have fired.
    f.api.clock.advance(10s);
    f.resume();
    // The resume and this frame would each make a live page load the pin again; the count must
    // stay put.
    QVERIFY(f.push(Fixture::frame("message_pinned", {{"chat_id", "c1"}})));
    f.settleReplies();
    QVERIFY(f.calls.isEmpty());
    QCOMPARE(f.pinRequests(), pins);
    // The view's first frame after the tear-down does nothing.
    page.firstFrameShown();
    QCOMPARE(f.handlerCounts(), before);
}

void TestChatDetailPageState::embeddedDisposeClearsOnlyItsOwnMark_data()
{
    QTest::addColumn<QString>("markedOpen");
    QTest::addColumn<bool>("newerPageOfTheChat");
    QTest::addColumn<QString>("after");

    // The mark is cleared when it names this chat and no newer page shows it. The other two rows
    // each break one of these conditions and keep their mark.
    QTest::newRow("still this page's mark") << "c1" << false << "";
    QTest::newRow("a newer page's chat") << "c2" << false << "c2";
    QTest::newRow("a newer page of the same chat") << "c1" << true << "c1";
}

// Sound behaviour kept instead of leaving the mark: a closed chat would count its new
// messages as read.
void TestChatDetailPageState::embeddedDisposeClearsOnlyItsOwnMark()
{
    QFETCH(QString, markedOpen);
    QFETCH(bool, newerPageOfTheChat);
    QFETCH(QString, after);
    Fixture f;
    f.shown();
    // Taking the page out of the fixture leaves room for a second one while the first still lives,
    // as happens when a pane is rebuilt.
    std::unique_ptr<ChatDetailPageState> older = std::move(f.page);
    if (newerPageOfTheChat)
        f.shown(); // the pane built again for the same chat
    // Set by hand after the pages have opened, since opening a page marks its own chat.
    f.list->activeChatId = markedOpen;
    // Destroys the page without any pop, the way an embedded pane goes away.
    older.reset();
    QCOMPARE(f.list->activeChatId.value_or(QString()), after);
    // The rest of the clean-up belongs to a pop.
    QVERIFY(f.container.read(messageListProvider(heapText("c1")))->isActive());
}

void TestChatDetailPageState::accountSwitchMarksTheChatAgain()
{
    Fixture f;
    ChatDetailPageState &page = f.shown();
    // The answer for the new user has to be in place before the auth state changes and a request
    // for it can go out.
    f.replyUser(heapText("u-bob"));
    AuthState state = f.auth->state();
    state.user->uuid = heapText("u-bob");
    f.auth->setState(state);
    const auto list = f.container.read(chatListProvider);
    // Cleared after the switch, so the mark found below must have been set again by the page and
    // can't be left over.
    list->activeChatId.reset();
    // No time passes on the test clock: the mark has to come back without any delay.
    f.api.clock.advance(std::chrono::milliseconds(0));
    QCOMPARE(f.container.read(chatListProvider)->activeChatId, std::optional<QString>(QStringLiteral("c1")));
    QVERIFY(f.container.read(messageListProvider(heapText("c1")))->isActive());
    QVERIFY(page.isMounted());
}

QTEST_MAIN(TestChatDetailPageState)
#include "tst_chat_detail_page_state.moc"
