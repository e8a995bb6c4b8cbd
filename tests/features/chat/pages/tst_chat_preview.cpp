/*
 * Checks ChatPreviewViewModel at two levels. The lower one builds the view model in C++ through
 * Preview and gives it the container of a ChatPageFixture; the upper one invokes showChatPreview
 * on the loaded page and then finds the view model by its object name. Routes go onto the fake
 * backend before the preview opens, since opening it sends the requests, and tests that look at
 * messages first wait for busy to fall. Time is virtual: the closing takes 200 ms of the screen's
 * clock and ends when a test advances it that far.
 */
#include <QtTest>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <functional>

#include "core/router/app_router.h"
#include "core/utils/civil_time.h"
#include "features/chat/chat_page_fixture.h"
#include "features/chat/pages/chat_page/chat_preview/chat_preview_view_model.h"
#include "shared/utils/snackbar_utils.h"
#include "support/recording_haptics.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

// The chat preview against the fake backend: what it asks the server, what it shows of the
// replies (odd, failed and missing ones included), the closing with its actions, and the
// preview opened over the routed chat list, acting through the list's own operations.
class TestChatPreview : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the other tests. Test mode moves QStandardPaths to separate
    // locations, so a run does not read or write the user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void messagesAsTheServerAnswers_data();
    void messagesAsTheServerAnswers();
    void peerStatus_data();
    void peerStatus();
    void groupsAskForNoStatus();
    void closingRunsEveryTapsAction_data();
    void closingRunsEveryTapsAction();
    void repliesAfterClosingAreDropped();
    void opensOverTheRoutedList();
    void menuActsThroughTheList_data();
    void menuActsThroughTheList();
    void cardThenDeleteRunBoth();
    void keepsTheThemeItOpenedIn_data();
    void keepsTheThemeItOpenedIn();
    void grabs_data();
    void grabs();
};

namespace {

// The path without its query. The chat id travels as a query value, so one route answers previews
// of different chats, and a request count over this path adds them together.
const QString kMessageList = QStringLiteral("/api/v1/message/list");
// An id that would break a path or a query if it were not encoded.
const char *const kOddId = "c/1?x=2&limit=99";

using Action = ChatPageViewModel::SwipeAction;

// The text doubles as the message id, so two messages with the same text in one list would also
// share their id.
boost::json::object message(const char *text, const char *senderId = "u2", const char *senderName = "Bob")
{
    return boost::json::object{{"id", text},
                               {"type", 1},
                               {"content", boost::json::object{{"text", text}}},
                               {"sender_id", senderId},
                               {"sender_name", senderName},
                               {"created_at", "2026-03-13T09:30:00"}};
}

// Lets replies arrive, moving virtual time on for retries and back-offs, until `done`. A step
// runs every timer due within it in order, and each costs the screen a settle: half a second
// (a retry's step) keeps the waits few.
bool settleUntil(ScreenFixture &screen, const std::function<bool()> &done, int rounds = 60)
{
    // Sixty rounds of 500 ms allow up to 30 s of virtual time before the wait gives up; peerStatus
    // passes 12 rounds, which is 6 s.
    return screen.clock.advanceUntil(done, 500ms, rounds);
}

// Matches the prefix and not one full path, so a status request is counted whatever id it asks for
// and however that id is encoded.
int userRequests(const FakeBackend &backend)
{
    int count = 0;
    for (const RecordedRequest &request : backend.requests())
        count += request.path.startsWith(QLatin1String("/api/v1/user/")) ? 1 : 0;
    return count;
}

// Returns the rows in model order. The replies list the newest message first and the expected
// lists the oldest first, so comparing with this result also checks that the view model turns the
// order round.
QStringList shownTexts(const QAbstractItemModel *model)
{
    // Roles are looked up by name, since their numbers belong to the model. QHash::key gives 0 for
    // a name it does not hold, which is Qt::DisplayRole, so a renamed role shows up as wrong texts
    // and not as an error.
    const QHash<int, QByteArray> roles = model->roleNames();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        // A row in emoji form is read through its emojiText role and the others through text, so
        // one list of strings can cover both kinds.
        const bool emoji = index.data(roles.key("emojiForm")).toBool();
        texts.append(index.data(roles.key(emoji ? "emojiText" : "text")).toString());
    }
    return texts;
}

// A preview made by C++ against the fixture's container, as the dialog makes its own.
struct Preview
{
    // Declared before the view model, because members are destroyed in reverse order: the view
    // model goes first, while the container it was given still exists.
    ChatPageFixture f;
    // Held by pointer so that a test can destroy the preview while the fixture lives on, as
    // repliesAfterClosingAreDropped does.
    std::unique_ptr<ChatPreviewViewModel> viewModel = std::make_unique<ChatPreviewViewModel>();

    // Forgets the requests recorded during the set-up, so that later counts start with what the
    // preview itself asks.
    explicit Preview(QList<ChatItem> chats)
    {
        f.setChats({}, std::move(chats));
        f.screen.backend.clearRequests();
    }

    // Set the routes before calling this. Loading must have begun when it returns:
    // messagesAsTheServerAnswers checks busy() straight afterwards, with no turn of the event loop
    // between.
    void open(const char *chatId)
    {
        viewModel->setContainer(f.screen.container);
        viewModel->setChatId(heapText(chatId));
    }

    // Busy falls when the message list has been answered or has failed for good. It tells nothing
    // about the peer's status, for which peerStatus waits separately.
    bool loaded() { return settleUntil(f.screen, [this] { return !viewModel->busy(); }); }
};

} // namespace

// The fault column names the branch that prepares the reply. An empty texts list also means that
// empty() must become true, so a failed load ends up looking like a chat without messages.
void TestChatPreview::messagesAsTheServerAnswers_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("texts"); // oldest first
    QStringList fifteenTexts;
    for (int i = 1; i <= 15; ++i)
        fifteenTexts.append(QStringLiteral("m%1").arg(i));
    QTest::newRow("fifteen, all shown") << "fifteen" << fifteenTexts;
    // Both good messages stay at the ends, and the two placeholders between them stand for objects
    // whose content could not be read as text.
    QTest::newRow("odd records among good ones") << "odd" << QStringList{"old", "[媒体消息]", "[媒体消息]", "new"};
    QTest::newRow("none") << "none" << QStringList{};
    QTest::newRow("refused") << "refused" << QStringList{};
    QTest::newRow("server error") << "error" << QStringList{};
    QTest::newRow("no data") << "null" << QStringList{};
    QTest::newRow("data not a list") << "object" << QStringList{};
    QTest::newRow("malformed body") << "malformed" << QStringList{};
    QTest::newRow("connection dropped") << "dropped" << QStringList{};
    QTest::newRow("server gone") << "offline" << QStringList{};
}

void TestChatPreview::messagesAsTheServerAnswers()
{
    // The chat is a group, so that no status request mixes with the message request under test.
    QFETCH(QString, fault);
    Preview p({ChatPageFixture::chat(kOddId, ChatItemType::Group)});
    FakeBackend &backend = p.f.screen.backend;
    if (fault == QLatin1String("fifteen")) {
        boost::json::array list;
        // Counts down from m15 to m1, because the server sends the newest first; the expected list
        // runs from m1 to m15.
        for (int i = 15; i >= 1; --i)
            list.push_back(message(("m" + std::to_string(i)).c_str()));
        backend.setRoute("GET", kMessageList, FakeReply::envelope(0, "ok", list));
    } else if (fault == QLatin1String("odd")) {
        // Seven entries give four rows. The number, the string and the null are no objects and are
        // dropped; the two objects with unusable fields become placeholders; "new" and "old" are
        // kept. Reversed, that is old, placeholder, placeholder, new.
        boost::json::array list{message("new"), 7, "text", nullptr,
                                boost::json::object{{"content", "not an object"}, {"sender_id", 5}},
                                boost::json::object{{"type", "x"}, {"content", boost::json::object{{"text", 3}}}},
                                message("old")};
        backend.setRoute("GET", kMessageList, FakeReply::envelope(0, "ok", list));
    } else if (fault == QLatin1String("none")) {
        backend.setRoute("GET", kMessageList, FakeReply::envelope(0, "ok", boost::json::array{}));
    } else if (fault == QLatin1String("refused")) {
        // The refusal carries a valid message in its data, so the test fails if the view model
        // shows the data without looking at the code.
        backend.setRoute("GET", kMessageList, FakeReply::envelope(1, "no", boost::json::array{message("x")}));
    } else if (fault == QLatin1String("error")) {
        backend.setRoute("GET", kMessageList, FakeReply::envelope(500, "boom", 500));
    } else if (fault == QLatin1String("null")) {
        backend.setRoute("GET", kMessageList, FakeReply::envelope(0, "ok"));
    } else if (fault == QLatin1String("object")) {
        // The list inside the object holds a good message, which must not be picked out: data has
        // to be the list itself.
        backend.setRoute("GET", kMessageList,
                         FakeReply::envelope(0, "ok", boost::json::object{{"list", boost::json::array{message("x")}}}));
    } else if (fault == QLatin1String("malformed")) {
        // The JSON breaks off inside the first message, so the envelope cannot be parsed, although
        // its code of 0 has already been sent.
        backend.setRoute("GET", kMessageList, FakeReply::jsonText(R"({"code":0,"data":[{"content":)"));
    } else if (fault == QLatin1String("dropped")) {
        backend.setRoute("GET", kMessageList, FakeReply::dropped());
    } else if (fault == QLatin1String("offline")) {
        // Stopped before the preview opens, so the request finds no server at all. No request gets
        // recorded either, which is why this row returns before the request checks below.
        backend.stop();
    }
    p.open(kOddId);
    // Checked before the event loop runs, so no reply can have arrived yet.
    QVERIFY(p.viewModel->busy());
    QVERIFY(!p.viewModel->empty()); // the spinner, not "暂无消息", while it loads
    QVERIFY(p.loaded());
    QFETCH(QStringList, texts);
    QCOMPARE(shownTexts(p.viewModel->messages()), texts);
    QCOMPARE(p.viewModel->empty(), texts.isEmpty());
    if (fault == QLatin1String("offline"))
        return;
    // The id a query value of its own, at most 15 asked for; a group's status is not asked.
    const QList<RecordedRequest> requests = backend.requestsTo(kMessageList);
    // Asks for at least one request and not exactly one, because a failed request may be retried.
    QVERIFY(!requests.isEmpty());
    QCOMPARE(requests.first().queryValue(QStringLiteral("chat_id")), QString::fromUtf8(kOddId));
    QCOMPARE(requests.first().queryValue(QStringLiteral("limit")), QStringLiteral("15"));
    // Exactly chat_id and limit. Were kOddId not encoded, its "&limit=99" would split off as a
    // third item and compete with the real limit of 15.
    QCOMPARE(requests.first().query.queryItems().size(), 2);
    QCOMPARE(userRequests(backend), 0);
}

// The reply column is either the JSON text of the envelope's data or the name of a failure
// (refused, malformed, dropped) that the test turns into a reply of its own.
void TestChatPreview::peerStatus_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("expected"); // "fallback": the row's time label of its last message
    QTest::addColumn<bool>("green");
    // The old last_seen must lose to status 1: an online peer is shown as online, whatever time
    // comes with it.
    QTest::newRow("online") << R"({"status":1,"last_seen":"2020-01-01T00:00:00Z"})" << "在线" << true;
    // The test puts the time of 90 s ago in place of %1. That is one whole minute, with 30 s to
    // spare before the label would change to two.
    QTest::newRow("seen 90 s ago") << R"({"status":0,"last_seen":"%1"})" << "最近上线于 1 分钟前" << false;
    // The status counts only as a number; the text "1" must not turn the peer green.
    QTest::newRow("status as text") << R"({"status":"1"})" << "fallback" << false;
    QTest::newRow("status 0, no last seen") << R"({"status":0})" << "fallback" << false;
    QTest::newRow("last seen unreadable") << R"({"status":0,"last_seen":"soon"})" << "fallback" << false;
    QTest::newRow("last seen a number") << R"({"last_seen":1700000000})" << "fallback" << false;
    QTest::newRow("data not an object") << R"("gone")" << "fallback" << false;
    QTest::newRow("refused") << "refused" << "fallback" << false;
    QTest::newRow("malformed") << "malformed" << "fallback" << false;
    QTest::newRow("dropped") << "dropped" << "fallback" << false;
}

void TestChatPreview::peerStatus()
{
    QFETCH(QString, reply);
    QFETCH(QString, expected);
    // Opened without chats, because the test first changes the item and takes the expected
    // fallback from it.
    Preview p({});
    ScreenFixture &screen = p.f.screen;
    ChatItem chat = ChatPageFixture::chat("p1");
    // Differs from the chat id p1, so a request made with the chat's id in place of the peer's
    // would miss the route. The slash, question mark and equals sign must each arrive encoded.
    chat.peerUserId = heapText("u/7?admin=1");
    chat.lastMessageTime = Timestamp::now() - 26h;
    p.f.setChats({}, {chat});
    // Built from the item's own time label, so the test does not depend on how a time 26 hours
    // back is worded.
    const QString fallback = QStringLiteral("最近上线于 ") + chat.time();
    // With an empty label the fallback would be the bare prefix, and the comparisons below would
    // not notice a missing time.
    QVERIFY(!chat.time().isEmpty());
    // The peer is one path segment.
    const QString userPath = QStringLiteral("/api/v1/user/u%2F7%3Fadmin%3D1");
    if (reply == QLatin1String("refused"))
        screen.backend.setRoute("GET", userPath, FakeReply::envelope(404, "no such user", 404));
    else if (reply == QLatin1String("malformed"))
        screen.backend.setRoute("GET", userPath, FakeReply::jsonText(R"({"code":0,"data":{"status":)"));
    else if (reply == QLatin1String("dropped"))
        screen.backend.setRoute("GET", userPath, FakeReply::dropped());
    else {
        const std::string seen = (Timestamp::now() - 90s).toIso8601Utc();
        // Uses replace and not arg, since most rows have no %1 and must pass unchanged; arg would
        // warn about them.
        const QByteArray data = QString(reply).replace(QStringLiteral("%1"), QString::fromStdString(seen)).toUtf8();
        screen.backend.setRoute("GET", userPath,
                                FakeReply::jsonText(R"({"code":0,"message":"ok","data":)" + data.toStdString() + "}"));
    }
    screen.backend.setRoute("GET", kMessageList, FakeReply::envelope(0, "ok", boost::json::array{}));
    // Attached before the preview opens, so that a status change cannot slip by unseen.
    QSignalSpy status(p.viewModel.get(), &ChatPreviewViewModel::statusChanged);
    p.open("p1");
    // Before any answer: the fallback.
    QCOMPARE(p.viewModel->subtitle(), fallback);
    // Proves that the status was asked for. Without this a fallback row would also pass if no
    // request had been sent.
    QVERIFY(screen.backend.waitForRequests(userPath));
    QVERIFY(p.loaded());
    // A reply that changes nothing: give it time (and its retries) to arrive.
    const bool changes = expected != QLatin1String("fallback");
    // A change can be waited for, its absence cannot: the fallback rows let 6 s of virtual time
    // pass with a condition that never holds, and ignore the result.
    if (changes)
        QVERIFY(settleUntil(screen, [&] { return !status.isEmpty(); }));
    else
        settleUntil(screen, [] { return false; }, 12);
    QCOMPARE(p.viewModel->subtitle(), changes ? expected : fallback);
    QTEST(p.viewModel->online(), "green");
}

// The subtitles come from the chat items themselves: the group has two memberIds and reads 2
// members, the channel has no ids set here but a stored count of 1200 subscribers.
void TestChatPreview::groupsAskForNoStatus()
{
    ChatItem group = ChatPageFixture::chat("g1", ChatItemType::Group);
    group.memberIds = {heapText("a"), heapText("b")};
    ChatItem channel = ChatPageFixture::chat("k1", ChatItemType::Channel);
    channel.storedMemberCount = 1200;
    Preview p({group, channel});
    p.f.screen.backend.setRoute("GET", kMessageList, FakeReply::envelope(0, "ok", boost::json::array{}));
    p.open("g1");
    QVERIFY(p.loaded());
    QCOMPARE(p.viewModel->subtitle(), QStringLiteral("2 位成员"));
    // A second preview on the same container while the first is still alive. Each asks for its own
    // messages, which makes the two requests counted below.
    ChatPreviewViewModel channelPreview;
    channelPreview.setContainer(p.f.screen.container);
    channelPreview.setChatId(heapText("k1"));
    QVERIFY(settleUntil(p.f.screen, [&] { return !channelPreview.busy(); }));
    QCOMPARE(channelPreview.subtitle(), QStringLiteral("1200 位订阅者"));
    QCOMPARE(p.f.screen.backend.requestsTo(kMessageList).size(), 2);
    QCOMPARE(userRequests(p.f.screen.backend), 0);
}

// The number after "action" is the SwipeAction value, not the menu row, and the two differ: row 0
// gives action 2, row 1 action 0, row 2 action 1 and row 3 action 3.
void TestChatPreview::closingRunsEveryTapsAction_data()
{
    QTest::addColumn<QString>("first");  // "card", "menu N" or "dim"
    QTest::addColumn<QString>("second"); // during the closing; empty for none
    QTest::addColumn<QString>("atOnce"); // actions reported by the second tap at once
    QTest::addColumn<QString>("atEnd");  // actions reported when the closing has run
    QTest::addColumn<int>("haptics");
    QTest::newRow("card") << "card" << "" << "" << "open" << 0;
    QTest::newRow("menu read") << "menu 0" << "" << "" << "action 2" << 1;
    QTest::newRow("menu delete") << "menu 3" << "" << "" << "action 3" << 1;
    QTest::newRow("dim") << "dim" << "" << "" << "" << 0;
    // The first tap's action waits for the end of the closing, while a tap made during the closing
    // acts at once. Neither replaces the other, so both are reported, the later tap first.
    QTest::newRow("card, then delete") << "card" << "menu 3" << "action 3" << "open" << 1;
    QTest::newRow("pin, then card") << "menu 1" << "card" << "open" << "action 0" << 1;
    QTest::newRow("dim, then mute") << "dim" << "menu 2" << "action 1" << "" << 1;
    // A tap on the dim layer during the closing does not take back the card's open.
    QTest::newRow("card, then dim") << "card" << "dim" << "" << "open" << 0;
}

// The clock moves 100 ms, then 99 ms, then 1 ms, so finished must come at exactly 200 ms after the
// first tap. The second tap, made halfway, must not start the closing again.
void TestChatPreview::closingRunsEveryTapsAction()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    RecordingHaptics haptics;
    Preview p({ChatPageFixture::chat("a", ChatItemType::Private, 2)});
    p.open("a");
    ChatPreviewViewModel &vm = *p.viewModel;
    QStringList reported;
    connect(&vm, &ChatPreviewViewModel::openChosen, &vm, [&] { reported.append(QStringLiteral("open")); });
    connect(&vm, &ChatPreviewViewModel::actionChosen, &vm,
            [&](Action action) { reported.append(QStringLiteral("action %1").arg(int(action))); });
    QSignalSpy closing(&vm, &ChatPreviewViewModel::closingChanged);
    QSignalSpy finished(&vm, &ChatPreviewViewModel::finished);
    // Turns a name from the data rows into a tap; for "menu 3" the part after the space gives row
    // 3.
    const auto tap = [&](const QString &what) {
        if (what == QLatin1String("card"))
            vm.tapCard();
        else if (what == QLatin1String("dim"))
            vm.dismiss();
        else
            vm.tapMenuRow(what.section(QLatin1Char(' '), 1).toInt());
    };
    tap(first);
    QVERIFY(vm.closing());
    p.f.screen.clock.advance(100ms);
    if (!second.isEmpty())
        tap(second);
    QTEST(reported.join(QLatin1Char(',')), "atOnce");
    // Cleared so that atEnd holds just what the end of the closing reports, without the second
    // tap's action.
    reported.clear();
    p.f.screen.clock.advance(99ms);
    QCOMPARE(finished.size(), 0);
    p.f.screen.clock.advance(1ms);
    QCOMPARE(finished.size(), 1);
    QTEST(reported.join(QLatin1Char(',')), "atEnd");
    // One closing animation, however many taps.
    QCOMPARE(closing.size(), 1);
    QTEST(int(haptics.calls.size()), "haptics");
    if (!haptics.calls.isEmpty())
        QCOMPARE(haptics.calls.first(), QStringLiteral("selection"));
}

// Destroys the preview while both of its requests are still waiting for an answer.
void TestChatPreview::repliesAfterClosingAreDropped()
{
    ChatItem chat = ChatPageFixture::chat("p1");
    Preview p({chat});
    ScreenFixture &screen = p.f.screen;
    screen.backend.setRoute("GET", kMessageList,
                            FakeReply::envelope(0, "ok", boost::json::array{message("late")}).after(500ms));
    screen.backend.setRoute("GET", QStringLiteral("/api/v1/user/p1"),
                            FakeReply::envelope(0, "ok", boost::json::object{{"status", 1}}).after(500ms));
    p.open("p1");
    // Both requests must have reached the server before the preview goes, or there would be no
    // late reply to test.
    QVERIFY(screen.backend.waitForRequests(kMessageList));
    QVERIFY(screen.backend.waitForRequests(QStringLiteral("/api/v1/user/p1")));
    p.viewModel.reset();
    // One second goes well past the 500 ms by which both replies are delayed.
    screen.clock.advance(1s);
    screen.settle();
    // Nothing left to touch: the test passes when the late replies find the preview gone.
    QCOMPARE(screen.backend.requestCount(kMessageList), 1);
}

void TestChatPreview::opensOverTheRoutedList()
{
    ChatPageFixture f;
    ChatItem chat = ChatPageFixture::chat("g1", ChatItemType::Group, 0);
    // The name and one message contain markup, which would vanish from the shown text if a label
    // treated it as rich text.
    chat.name = heapText("<b>周末</b> 小组");
    chat.isMuted = true;
    chat.memberIds = {heapText("a"), heapText("b"), heapText("c")};
    f.setChats({}, {chat});
    f.screen.backend.setRoute("GET", kMessageList,
                              FakeReply::envelope(0, "ok", boost::json::array{message("<i>早</i>", "u2", "bob"),
                                                                              message("hi", "uuid-42", "Ada")}));
    // Embedded in the shell the list offers no preview.
    QVERIFY(f.load(true));
    // The invocation itself reports nothing here; that the view model cannot be found afterwards
    // shows that no preview was made.
    QMetaObject::invokeMethod(f.screen.page(), "showChatPreview", Q_ARG(QString, heapText("g1")));
    f.screen.settle();
    QVERIFY(!f.screen.find(QStringLiteral("chatPreviewViewModel")));
    f.screen.unload();

    QVERIFY(f.load(false));
    QMetaObject::invokeMethod(f.screen.page(), "showChatPreview", Q_ARG(QString, heapText("g1")));
    f.screen.settle();
    auto *vm = f.screen.find<ChatPreviewViewModel>(QStringLiteral("chatPreviewViewModel"));
    QVERIFY(vm);
    QVERIFY(settleUntil(f.screen, [&] { return !vm->busy(); }));
    // Plain text everywhere: the name and the messages as they are.
    QCOMPARE(f.text(QStringLiteral("previewTitle")), QStringLiteral("<b>周末</b> 小组"));
    QVERIFY(f.screen.find(QStringLiteral("previewMutedMark"))->isVisible());
    QCOMPARE(f.text(QStringLiteral("previewSubtitle")), QStringLiteral("3 位成员"));
    // Once the list has made its delegates.
    QVERIFY(QTest::qWaitFor([&] { return f.screen.findText(QStringLiteral("<i>早</i>")) != nullptr; }));
    QVERIFY(f.screen.findText(QStringLiteral("hi")));
    QVERIFY(!f.screen.find(QStringLiteral("previewEmpty"))->isVisible());
    // The labels name what a tap would do and so depend on the chat's state: this one is muted,
    // and its mute row offers to unmute.
    for (const char *label : {"标记为未读", "置顶", "取消静音", "删除"})
        QVERIFY2(f.screen.findText(QString::fromUtf8(label)), label);
    // The own message has no badge; bob's has one.
    int badges = 0;
    // Counts the visible badges and not the items found, since a row may hold its badge hidden.
    for (QQuickItem *badge : f.screen.findAll(QStringLiteral("previewSenderBadge"), nullptr))
        badges += badge->isVisible() ? 1 : 0;
    QCOMPARE(badges, 1);

    // A tap outside the card and the menu (over the row beneath) closes it, with nothing done.
    const auto router = f.screen.container.read(appRouterProvider);
    const QString before = router->location();
    f.screen.backend.clearRequests();
    QTest::mouseClick(&f.screen.window(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 160));
    f.screen.settle();
    QVERIFY(vm->closing());
    f.screen.clock.advance(200ms);
    f.screen.settle();
    // Polls, because the preview may need further turns of the event loop to be removed after its
    // closing has ended.
    QTRY_VERIFY(!f.screen.find(QStringLiteral("chatPreviewViewModel")));
    QVERIFY(f.screen.backend.expectNoRequest(QStringLiteral("/api/v1/chat/g1/hide")));
    QVERIFY(f.screen.backend.expectNoRequest(QStringLiteral("/api/v1/chat/g1/pin")));
    QCOMPARE(f.rowIds(), QStringList{"g1"});
    QCOMPARE(router->location(), before);
}

// Pairs the menu row with the last segment of the path that the list's own operation posts to.
void TestChatPreview::menuActsThroughTheList_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("request");
    QTest::newRow("read") << 0 << "toggle-unread";
    QTest::newRow("pin") << 1 << "pin";
    QTest::newRow("mute") << 2 << "mute-chat";
    QTest::newRow("delete") << 3 << "hide";
}

void TestChatPreview::menuActsThroughTheList()
{
    QFETCH(int, entry);
    QFETCH(QString, request);
    RecordingHaptics haptics;
    ChatPageFixture f;
    f.setChats({}, {ChatPageFixture::chat("a"), ChatPageFixture::chat("b", ChatItemType::Group, 3)});
    f.screen.backend.setRoute("GET", kMessageList, FakeReply::envelope(0, "ok", boost::json::array{}));
    f.screen.backend.setRoute("POST", QStringLiteral("/api/v1/chat/b/hide"), FakeReply::envelope(0, "ok"));
    QVERIFY(f.load(false));
    const auto bar = f.screen.container.read(appSnackBarProvider);
    bar->addHost();
    QMetaObject::invokeMethod(f.screen.page(), "showChatPreview", Q_ARG(QString, heapText("b")));
    f.screen.settle();
    auto *vm = f.screen.find<ChatPreviewViewModel>(QStringLiteral("chatPreviewViewModel"));
    QVERIFY(vm);
    QVERIFY(settleUntil(f.screen, [&] { return !vm->busy(); }));
    QVERIFY(f.screen.find(QStringLiteral("previewEmpty"))->isVisible());
    f.screen.backend.clearRequests();
    QVERIFY(f.screen.click(QStringLiteral("previewMenu_") + QString::number(entry)));
    // The haptic comes with the tap itself, while the request below waits for the closing.
    QCOMPARE(haptics.calls, QStringList{"selection"});
    // Nothing until the preview has closed.
    const QString path = QStringLiteral("/api/v1/chat/b/") + request;
    QVERIFY(f.screen.backend.expectNoRequest(path));
    f.screen.clock.advance(200ms);
    f.screen.settle();
    QVERIFY(f.screen.backend.waitForRequests(path));
    // Lets the backend come to rest first, so that a second, unwanted request would be in the
    // count.
    QVERIFY(f.screen.backend.waitIdle());
    QCOMPARE(f.screen.backend.requestCount(path), 1);
    // No other chat request may go out, so a row wired to two operations, or acting on chat "a",
    // fails here.
    for (const RecordedRequest &sent : f.screen.backend.requests())
        QVERIFY2(!sent.path.startsWith(QLatin1String("/api/v1/chat/")) || sent.path == path, qPrintable(sent.path));
    QTRY_VERIFY(!f.screen.find(QStringLiteral("chatPreviewViewModel")));
    if (entry == 3) {
        // Deleted without a confirmation, reported as the server answered.
        QCOMPARE(f.rowIds(), QStringList{"a"});
        QVERIFY(QTest::qWaitFor([&] { return !bar->state().isEmpty(); }));
        QCOMPARE(bar->state().first().message, QStringLiteral("已删除"));
    }
    bar->removeHost();
}

// The id holds a slash, which must be encoded both in the request path and in the route, where it
// would otherwise add a segment.
void TestChatPreview::cardThenDeleteRunBoth()
{
    ChatPageFixture f;
    ChatItem chat = ChatPageFixture::chat("p/1");
    f.setChats({}, {chat, ChatPageFixture::chat("b")});
    f.screen.backend.setRoute("GET", kMessageList, FakeReply::envelope(0, "ok", boost::json::array{}));
    f.screen.backend.setRoute("POST", QStringLiteral("/api/v1/chat/p%2F1/hide"), FakeReply::envelope(0, "ok"));
    QVERIFY(f.load(false));
    const auto router = f.screen.container.read(appRouterProvider);
    const QString before = router->location();
    QMetaObject::invokeMethod(f.screen.page(), "showChatPreview", Q_ARG(QString, heapText("p/1")));
    f.screen.settle();
    auto *vm = f.screen.find<ChatPreviewViewModel>(QStringLiteral("chatPreviewViewModel"));
    QVERIFY(vm);
    QSignalSpy closing(vm, &ChatPreviewViewModel::closingChanged);
    QVERIFY(f.screen.click(QStringLiteral("previewCardTap")));
    // The clock has not moved since the first click, so the preview is still closing and its menu
    // still takes the tap.
    QVERIFY(f.screen.click(QStringLiteral("previewMenu_3")));
    // The second tap's action runs at once; the card's once the preview has closed.
    QVERIFY(f.screen.backend.waitForRequests(QStringLiteral("/api/v1/chat/p%2F1/hide")));
    QCOMPARE(router->location(), before);
    f.screen.clock.advance(200ms);
    f.screen.settle();
    QCOMPARE(closing.size(), 1);
    // The chat opens although the delete has already been sent: the later tap does not cancel the
    // card's action.
    QCOMPARE(router->location(), QStringLiteral("/chat/p%2F1?name=Chat%20p%2F1&type=private"));
    QTRY_VERIFY(!f.screen.find(QStringLiteral("chatPreviewViewModel")));
}

void TestChatPreview::keepsTheThemeItOpenedIn_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("opened light") << false;
    QTest::newRow("opened dark") << true;
}

void TestChatPreview::keepsTheThemeItOpenedIn()
{
    QFETCH(bool, dark);
    ChatPageFixture f;
    f.setChats({}, {ChatPageFixture::chat("g1", ChatItemType::Group, 0)});
    f.screen.backend.setRoute("GET", kMessageList, FakeReply::envelope(0, "ok", boost::json::array{}));
    QVERIFY(f.load(false));
    f.screen.setDarkTheme(dark);
    QMetaObject::invokeMethod(f.screen.page(), "showChatPreview", Q_ARG(QString, heapText("g1")));
    f.screen.settle();
    QQuickItem *menu = f.screen.find(QStringLiteral("previewMenu"));
    QVERIFY(menu);
    // Reads the colours from the live items at each call, so calling it again after the switch
    // shows whether they have changed.
    const auto colours = [&] {
        return QList<QColor>{menu->property("color").value<QColor>(),
                             f.screen.find(QStringLiteral("previewTitle"))->property("color").value<QColor>()};
    };
    const QList<QColor> opened = colours();
    // Serves as the control: if the list kept its colour, the switch would have had no effect and
    // an unchanged preview would prove nothing.
    const QColor listOpened = f.screen.page()->property("color").value<QColor>();

    // The list beneath follows the switch; the preview stays as it opened.
    f.screen.setDarkTheme(!dark);
    QVERIFY(f.screen.page()->property("color").value<QColor>() != listOpened);
    QCOMPARE(colours(), opened);
}

// The rows come from the fixture and must supply the dark and empty columns that grabs fetches.
void TestChatPreview::grabs_data()
{
    ChatPageFixture::addGrabRows();
}

void TestChatPreview::grabs()
{
    QFETCH(bool, dark);
    QFETCH(bool, empty);
    ChatPageFixture f(true, QSize(420, 760));
    ChatItem chat = ChatPageFixture::chat("g1", ChatItemType::Group, 4);
    // Too long for one line, and the chat is muted and pinned as well, so the image shows how the
    // title copes when space is short.
    chat.name = heapText("一个名字非常非常长的群组，长到一行放不下它的全部文字也还没有完");
    chat.isMuted = true;
    chat.isPinned = true;
    chat.storedMemberCount = 128;
    f.setChats({chat}, {ChatPageFixture::chat("b")});
    boost::json::array list;
    if (!empty) {
        list = boost::json::array{
            boost::json::object{{"type", 8}, {"content", boost::json::object{{"emoji_name", "🦄"}}},
                                {"sender_id", "uuid-42"}, {"created_at", "2026-03-13T09:10:00"}},
            boost::json::object{{"type", 2}, {"content", boost::json::object{{"text", ""}}}, {"sender_id", "u3"},
                                {"sender_name", "小红"}, {"created_at", "2026-03-13T09:12:00"}},
            message("👍", "u2", "bob"),
            message("这是一条很长的消息，用来看看气泡在预览里怎么换行：今晚七点开会，记得带上电脑和充电器，"
                    "还有上次的资料。Long words too: supercalifragilisticexpialidocious.", "u2", "bob"),
            message("", "u4", ""),
            message("好的，马上到", "uuid-42", "Ada"),
        };
        // The messages are written oldest first to read like a conversation, then reversed into
        // the server's order, newest first.
        std::reverse(list.begin(), list.end());
    }
    f.screen.backend.setRoute("GET", kMessageList, FakeReply::envelope(0, "ok", list));
    QVERIFY(f.load(false));
    f.screen.setDarkTheme(dark);
    QMetaObject::invokeMethod(f.screen.page(), "showChatPreview", Q_ARG(QString, heapText("g1")));
    f.screen.settle();
    auto *vm = f.screen.find<ChatPreviewViewModel>(QStringLiteral("chatPreviewViewModel"));
    QVERIFY(vm);
    QVERIFY(settleUntil(f.screen, [&] { return !vm->busy(); }));
    QCOMPARE(vm->empty(), empty);
    const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
    // The rows write to separate images, for example chat_preview_dark and
    // chat_preview_empty_dark.
    f.screen.grab(QStringLiteral("chat_preview_") + (empty ? QStringLiteral("empty_") : QString()) + theme);
    if (empty)
        return;
    // The oldest messages too: the sticker, the media line and the animated thumbs-up.
    auto *messageList = qobject_cast<QQuickItem *>(f.screen.findObject(QStringLiteral("previewMessages")));
    QVERIFY(messageList);
    // The wheel scrolls the messages under the card's tap area.
    const qreal bottom = messageList->property("contentY").toReal();
    QVERIFY(f.screen.wheel(QStringLiteral("previewCardTap"), 20));
    QTRY_VERIFY(messageList->property("contentY").toReal() < bottom - 100);
    // Scrolling over the card must not count as a tap on it, which would close the preview.
    QVERIFY(!vm->closing());
    // Waits until the list is at rest, since an image taken while it still moves would differ from
    // run to run.
    QTRY_VERIFY(!messageList->property("moving").toBool());
    f.screen.grab(QStringLiteral("chat_preview_top_") + theme);
}

QTEST_MAIN(TestChatPreview)
#include "tst_chat_preview.moc"
