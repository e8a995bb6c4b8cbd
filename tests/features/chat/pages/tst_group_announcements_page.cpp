/*
 * Drives the group announcements page against a fake server and a fake socket, and checks both
 * what the user sees and what the client asks for. A test fills held with the server's rows, opens
 * the page, then alternates clock.advance() with answer(), so that timed work falls at a known
 * moment. The GET route reads held, the failure flag and the delays when a request arrives, so
 * changing them midway changes the next reply. Requests are read back from the fake server, and
 * snack bars from the list the fixture collects.
 */
#include <QQuickItem>
#include <QtTest>

#include <boost/json.hpp>

#include "core/services/api/websocket_service.h"
#include "core/services/api/websocket_service_provider.h"
#include "core/utils/json/json_write.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "features/chat/pages/group_profile_page/group_announcements/announcement_live_refresh.h"
#include "features/chat/pages/group_profile_page/group_announcements/group_announcements_view_model.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"
#include "support/dialog_host_qml.h"
#include "support/heap_text.h"
#include "support/screen_fixture.h"
#include "support/signed_in.h"
#include "support/snack_bar_texts.h"
#include "support/table_only_router.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QString kDetailsPath = QStringLiteral("/api/v1/chat/42");
const QString kListPath = QStringLiteral("/api/v1/chat/42/announcements");

// Builds a row in the server's form, with a fixed UTC time. A null author leaves author_name out
// of the row altogether instead of sending an empty one, and the page then has to show its own
// word for the author.
boost::json::object announcement(int id, const char *content, const char *author = "Ada")
{
    boost::json::object row{{"id", id}, {"chat_id", 42}, {"content", content}, {"created_at", "2026-03-01T08:05:00Z"}};
    if (author)
        row["author_name"] = author;
    return row;
}

// The announcements of chat "42" held by the fake server, served 20 a page as the client asks;
// the user's role in the chat as the details say.
struct AnnouncementsScreen : ScreenFixture
{
    // Puts in place what the page needs before open() loads it: the router, the signed-in user, a
    // connected socket, the default role and the routes. A test can still change the role, the
    // rows or a route between constructing the screen and opening it.
    AnnouncementsScreen() : ScreenFixture(QSize(520, 820))
    {
        useTableOnlyRouter(container);
        waitForStartup();
        signIn(container);
        bars = container.read(appSnackBarProvider);
        bars->addHost();
        dialogs = container.read(appDialogsProvider);
        socket = container.read(webSocketServiceProvider);
        // push() ends its batch with a probe frame and waits for this count to rise, so without
        // the handler it would wait until it timed out.
        socket->registerHandler(heapText("probe"), [this](const boost::json::object &) { ++probes; });
        // The connection needs settle() to make progress, so it runs inside the wait. A QVERIFY
        // here would merely leave the constructor and let the test go on without a socket, so a
        // missing connection ends the run instead.
        if (!backend.waitForWebSockets(1) || !QTest::qWaitFor([&] {
                settle();
                return socket->state() == WSConnectionState::Connected;
            }))
            qFatal("socket not connected");
        // Role 2 may manage announcements, and role 1 may not. Tests of a plain member call
        // setRole(1) before open().
        setRole(2);
        // The lambda reads the fixture's fields through this for each request, so a test may
        // change them while the page is open.
        backend.setRoute("GET", kListPath, [this](const RecordedRequest &request) {
            const int page = request.queryValue(QStringLiteral("page")).toInt();
            if (page > 1 && nextPagesFail)
                return FakeReply::envelope(500, "忙");
            const int size = request.queryValue(QStringLiteral("page_size")).toInt();
            boost::json::array list;
            // Cuts one page out of held. With 21 rows and a size of 20, page 2 starts at i = 20
            // and yields one row. A request without a page number gives page 0 and so a negative
            // i, which ends the loop at once with an empty list.
            for (int i = (page - 1) * size; i >= 0 && i < int(held.size()) && i < page * size; ++i)
                list.push_back(held[std::size_t(i)]);
            // total counts the rows held, not the rows in this reply, so a full page of 20 out of
            // 20 can be told from 20 out of 21.
            return FakeReply::envelope(0, "ok", boost::json::object{{"list", list}, {"total", held.size()}})
                .after(page == 1 ? firstPageDelay : nextPageDelay);
        });
        backend.setRoute("POST", kListPath, FakeReply::envelope(0, "ok"));
        // Every bar shown or queued, in order.
        QObject::connect(bars.get(), &NotifierBase::stateChanged, bars.get(), [this] {
            // A bar that is still in the state turns up again at the next change, so it is
            // recorded once by its id. Two bars with the same text but different ids are both
            // kept.
            for (const SnackBarEntry &bar : bars->state()) {
                if (std::none_of(shown.cbegin(), shown.cend(), [&](const SnackBarEntry &seen) { return seen.id == bar.id; }))
                    shown.append(bar);
            }
        });
    }
    // Lets the bar showing leave, so the next one in turn shows.
    void nextBar()
    {
        // The time on show and the exit animation both have to pass on the test clock before the
        // next bar in the queue can take its turn.
        clock.advance(AppSnackBar::kPlainShownFor + AppSnackBar::kExitDuration);
        answer();
    }
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const SnackBarEntry &bar : shown)
            texts.append(bar.message);
        return texts;
    }
    // The page goes while the fixture's fields still exist. The route and the probe handler point
    // into them, and members are destroyed before the base class destructor runs.
    ~AnnouncementsScreen() { unload(); }

    // Replaces the reply for the chat's details. A page that is already open sees the new role
    // once chatDetailProvider is invalidated and read again, as managingFollowsTheRole does.
    void setRole(int role)
    {
        backend.setRoute("GET", kDetailsPath, FakeReply::envelope(0, "ok", boost::json::object{{"name", "读书会"}, {"my_role", role}}));
    }
    // Replaces the server's rows with count new ones, numbered from 1 in both id and text. hold(2)
    // gives "公告 1" and "公告 2". The page learns of them at its next GET.
    void hold(int count, const char *prefix = "公告")
    {
        held.clear();
        for (int i = 1; i <= count; ++i)
            held.push_back(announcement(i, (std::string(prefix) + " " + std::to_string(i)).c_str()));
    }
    // Loads the page for chat 42 and lets the first replies through, so on return the undelayed
    // pages have been fetched. It is true only when the page has its view model, which the tests
    // then use without a null check.
    bool open()
    {
        if (!loadQml(pageUnderDialogsQml("Lanmere.Chat", "GroupAnnouncementsPage", {"chatId"}),
                     {{QStringLiteral("chatId"), QStringLiteral("42")}}))
            return false;
        answer();
        return vm() != nullptr;
    }
    // Looks the view model up afresh at each call, so it is null before open() and there is no
    // stored pointer to outlive the page.
    GroupAnnouncementsViewModel *vm() const
    {
        QObject *page = findObject(QStringLiteral("page"));
        return page ? qobject_cast<GroupAnnouncementsViewModel *>(page->property("viewModel").value<QObject *>()) : nullptr;
    }
    void answer()
    {
        // One reply can set off another request: the answer to page 1 makes the client ask for
        // page 2. Each round lets the server go idle and then lets the client act on what came.
        // Replies with a delay still wait for the test clock.
        for (int round = 0; round < 3; ++round) {
            backend.waitIdle();
            settle();
        }
    }
    // The pages asked for, in order.
    QList<int> pagesAsked() const
    {
        // Publishing posts to the same path, so the method is checked to leave just the GETs.
        QList<int> pages;
        for (const RecordedRequest &request : backend.requestsTo(kListPath)) {
            if (request.method == "GET")
                pages.append(request.queryValue(QStringLiteral("page")).toInt());
        }
        return pages;
    }
    // Sends the frames and waits until the socket has handled them.
    bool push(std::initializer_list<QString> frames)
    {
        // The count is taken before anything is sent. Frames on one socket arrive in order, so
        // once the closing probe has been counted, the frames ahead of it have arrived too. The
        // test clock does not move meanwhile, so a refresh they start is still pending on return.
        const int before = probes;
        for (const QString &frame : frames)
            backend.sendTextToAll(frame);
        backend.sendTextToAll(QStringLiteral("{\"type\":\"probe\"}"));
        return QTest::qWaitFor([&] { return probes > before; });
    }
    // chatIdJson goes into the frame as raw JSON, so the caller picks its type: 42 makes a number
    // and "\"42\"" a string.
    static QString event(const char *type, const char *chatIdJson)
    {
        return QStringLiteral("{\"type\":\"%1\",\"chat_id\":%2}").arg(QString::fromLatin1(type), QString::fromLatin1(chatIdJson));
    }
    // Needs an open page, because vm() is not checked for null here.
    int rows() const { return vm()->items()->rowCount(); }
    QList<QQuickItem *> cards() const
    {
        // findAll also returns cards that exist but are hidden, so these are dropped to count what
        // the user sees.
        QList<QQuickItem *> shown = findAll(QStringLiteral("announcementCard"));
        shown.removeIf([](QQuickItem *card) { return !card->isVisible(); });
        return shown;
    }
    // Opens the menu of one card, counted from 0 in the order findAll gives the buttons, and
    // clicks the named entry. settle() between the two clicks gives the menu time to open.
    bool chooseInMenu(int card, const QString &entry)
    {
        if (!clickItem(findAll(QStringLiteral("announcementMenuButton")).value(card)))
            return false;
        settle();
        return click(entry);
    }

    // The rows on the server. Posting, editing and deleting do not touch them, so a test changes
    // them itself before the refresh that should find the change.
    std::vector<boost::json::object> held;
    // Delay of page 1, and below it the delay of later pages, measured on the test clock. A delay
    // on later pages alone keeps a load under way after the first rows have come.
    std::chrono::milliseconds firstPageDelay{0};
    std::chrono::milliseconds nextPageDelay{0};
    // Makes pages after the first answer with an error while page 1 still succeeds.
    bool nextPagesFail = false;
    std::shared_ptr<AppSnackBar> bars;
    // Grows only, so a bar can be checked after it has left the screen.
    QList<SnackBarEntry> shown;
    std::shared_ptr<AppDialogs> dialogs;
    std::shared_ptr<WebSocketService> socket;
    int probes = 0;
};

// Fails with the names of the items that can take focus but have no accessible name. QVERIFY2
// returns from this helper alone and the calling test would carry on, so tests call it as their
// last step.
void checkKeyboardReach(AnnouncementsScreen &screen)
{
    QVERIFY2(screen.unnamedFocusables().isEmpty(), qPrintable(screen.unnamedFocusables().join(u',')));
}

} // namespace

// Each test builds its own screen, so rows, routes and clock start fresh. The slot ending in _data
// supplies the rows for the test of the same name.
class TestGroupAnnouncementsPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pagesFollowTheLoadingRow_data();
    void pagesFollowTheLoadingRow();
    void failedNextPageIsAskedAgainEveryTwoSeconds();
    void unreadablePageLeavesTheRows();
    void eventsOfThisChatRefreshOnce();
    void eventDuringALoadRefreshesAfterIt();
    void closingRemovesTheHandlers();
    void managingFollowsTheRole();
    void publishEditAndDelete();
    void failuresShowOnRed();
    void cardsShowOutsideTextPlainly();
    void theEditorShowsThreeToEightLines();
    void grabs();
};

// The two sides of the page size: 20 rows fit in one page and must not cause a second request,
// while one row more needs page 2.
void TestGroupAnnouncementsPage::pagesFollowTheLoadingRow_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<QList<int>>("pages");
    QTest::newRow("20: one page") << 20 << QList<int>{1};
    QTest::newRow("21: the 21st from page 2") << 21 << QList<int>{1, 2};
}

// Nothing here scrolls or calls loadMore(): the loading row at the end of the list is enough to
// bring the next page. For 21 rows, the last index is 20 and its text is "公告 21", which came with
// page 2.
void TestGroupAnnouncementsPage::pagesFollowTheLoadingRow()
{
    QFETCH(int, total);
    QFETCH(QList<int>, pages);
    AnnouncementsScreen screen;
    screen.hold(total);
    QVERIFY(screen.open());
    QCOMPARE(screen.pagesAsked(), pages);
    QCOMPARE(screen.rows(), total);
    QVERIFY(!screen.vm()->hasMore());
    QVERIFY(!screen.find(QStringLiteral("announcementsMore"))->isVisible());
    QCOMPARE(screen.vm()->items()->index(total - 1, 0).data(Qt::UserRole + 1).value<AnnouncementRow>().content,
             QStringLiteral("公告 %1").arg(total));
    checkKeyboardReach(screen);
}

void TestGroupAnnouncementsPage::failedNextPageIsAskedAgainEveryTwoSeconds()
{
    AnnouncementsScreen screen;
    screen.hold(25);
    // Set before the page opens, so that page 2 fails at its first try while the 20 rows of page 1
    // stay.
    screen.nextPagesFail = true;
    QVERIFY(screen.open());
    QCOMPARE(screen.pagesAsked(), (QList<int>{1, 2}));
    QCOMPARE(screen.rows(), 20);
    QVERIFY(screen.find(QStringLiteral("announcementsMore"))->isVisible());
    screen.vm()->loadMore(); // the row drawn again: nothing before the pause is over
    // The pause is two seconds from the failure. At 1999 ms no request may have gone out, and the
    // next millisecond brings exactly one.
    screen.clock.advance(1999ms);
    screen.answer();
    QCOMPARE(screen.pagesAsked(), (QList<int>{1, 2}));
    screen.clock.advance(1ms);
    screen.answer();
    QCOMPARE(screen.pagesAsked(), (QList<int>{1, 2, 2}));
    screen.nextPagesFail = false;
    screen.clock.advance(2s);
    screen.answer();
    // The list now reads: page 1, page 2 failed at opening, page 2 failed after two seconds, and
    // page 2 answered after two more. The five missing rows arrive with the last, and no snack bar
    // was shown for the failures.
    QCOMPARE(screen.pagesAsked(), (QList<int>{1, 2, 2, 2}));
    QCOMPARE(screen.rows(), 25);
    QVERIFY(!screen.find(QStringLiteral("announcementsMore"))->isVisible());
    QVERIFY(screen.shown.isEmpty());

    // A refresh starts the paging over: page 1 replaces the rows, then page 2 follows.
    screen.hold(23, "新的");
    screen.clock.advance(300ms); // past the client's window for a repeated GET
    screen.vm()->refresh();
    screen.answer();
    // Skips the four requests made before the refresh. Both pages are asked for again, since the
    // old rows give no clue to what page 2 now holds.
    QCOMPARE(screen.pagesAsked().mid(4), (QList<int>{1, 2}));
    // 23 is the new count alone. Rows added to the old ones would give 48.
    QCOMPARE(screen.rows(), 23);
    QCOMPARE(screen.vm()->items()->index(22, 0).data(Qt::UserRole + 1).value<AnnouncementRow>().content,
             QStringLiteral("新的 23"));
}

void TestGroupAnnouncementsPage::unreadablePageLeavesTheRows()
{
    AnnouncementsScreen screen;
    screen.hold(3);
    QVERIFY(screen.open());
    // The envelope reports success, but the one row in it has the number 5 where its text belongs,
    // and the total is 1. The three rows already shown have to stay, with no bar about it.
    screen.backend.setRoute("GET", kListPath, FakeReply::envelope(0, "ok", boost::json::object{
        {"list", boost::json::array{boost::json::object{{"id", 1}, {"content", 5}}}}, {"total", 1}}));
    screen.vm()->refresh();
    screen.answer();
    QCOMPARE(screen.rows(), 3);
    QCOMPARE(screen.cards().size(), 3);
    QVERIFY(screen.shown.isEmpty());
}

// Three frames of different types arrive together and cause one refresh, half a second later. The
// chat id counts as this chat's both as the number 42 and as the string "42".
void TestGroupAnnouncementsPage::eventsOfThisChatRefreshOnce()
{
    AnnouncementsScreen screen;
    screen.hold(2);
    QVERIFY(screen.open());
    const int asked = screen.pagesAsked().size();
    QVERIFY(screen.push({AnnouncementsScreen::event("chat_announcement", "42"),
                         AnnouncementsScreen::event("chat_announcement_updated", "\"42\""),
                         AnnouncementsScreen::event("chat_announcement_deleted", "42")}));
    // One millisecond short of the half second, nothing has been asked. The next one releases the
    // refresh.
    screen.clock.advance(499ms);
    screen.answer();
    QCOMPARE(screen.pagesAsked().size(), asked);
    screen.clock.advance(1ms);
    screen.answer();
    // Three frames, but a single new request for page 1. Two rows fit in it, so no page 2 follows.
    QCOMPARE(screen.pagesAsked().mid(asked), QList<int>{1});

    // Other chats, frames without a chat, and frames that are no object ask for nothing.
    QVERIFY(screen.push({AnnouncementsScreen::event("chat_announcement", "43"),
                         AnnouncementsScreen::event("chat_announcement", "\"042\""),
                         QStringLiteral("{\"type\":\"chat_announcement\"}"),
                         QStringLiteral("{\"type\":\"chat_announcement\",\"chat_id\":null}"),
                         QStringLiteral("[\"chat_announcement\",42]"), QStringLiteral("\"chat_announcement\"")}));
    // Twice the half second a refresh waits, so one started by these frames would have shown up.
    // The id "042" is among them: it equals 42 as a number but not as text, and must not match.
    screen.clock.advance(1s);
    screen.answer();
    QCOMPARE(screen.pagesAsked().size(), asked + 1);
}

// Follows one event through a slow load. Page 2 is under way until 2 s; the event's refresh falls
// due at 500 ms and a pull comes at the same moment, and both wait. At 2 s the load ends and one
// refresh goes out for the two of them.
void TestGroupAnnouncementsPage::eventDuringALoadRefreshesAfterIt()
{
    AnnouncementsScreen screen;
    screen.hold(21);
    // Has to be set before open(), which already sends the request for page 2.
    screen.nextPageDelay = 2s;
    QVERIFY(screen.open());
    QCOMPARE(screen.pagesAsked(), (QList<int>{1, 2}));
    QVERIFY(screen.vm()->fetching());
    QVERIFY(screen.push({AnnouncementsScreen::event("chat_announcement", "42")}));
    screen.clock.advance(500ms);
    screen.vm()->refresh(); // a pull meanwhile joins it
    screen.answer();
    QCOMPARE(screen.pagesAsked(), (QList<int>{1, 2}));
    // 500 ms have passed, so this brings the clock to 2 s, when page 2 arrives and the waiting
    // refresh may start.
    screen.clock.advance(1500ms);
    screen.answer();
    QCOMPARE(screen.pagesAsked(), (QList<int>{1, 2, 1, 2}));
    // The refresh's own page 2 takes two seconds as well. Once it has answered, nothing more may
    // be asked, or the event and the pull would have been counted separately.
    screen.clock.advance(2s);
    screen.answer();
    QCOMPARE(screen.pagesAsked(), (QList<int>{1, 2, 1, 2}));
    QCOMPARE(screen.rows(), 21);
}

void TestGroupAnnouncementsPage::closingRemovesTheHandlers()
{
    AnnouncementsScreen screen;
    // Counted before the page opens, because other code may hold handlers for the same types. The
    // test then checks the difference the page makes, not a fixed number.
    QList<int> before;
    for (const QString &type : AnnouncementLiveRefresh::kFrameTypes)
        before.append(screen.socket->handlerCount(type));
    QVERIFY(screen.open());
    for (int i = 0; i < before.size(); ++i)
        QCOMPARE(screen.socket->handlerCount(AnnouncementLiveRefresh::kFrameTypes[i]), before[i] + 1);
    // Leaves a refresh waiting for its half second, so the page is closed with a timer still
    // running.
    QVERIFY(screen.push({AnnouncementsScreen::event("chat_announcement", "42")}));
    const int asked = screen.pagesAsked().size();
    screen.unload();
    for (int i = 0; i < before.size(); ++i)
        QCOMPARE(screen.socket->handlerCount(AnnouncementLiveRefresh::kFrameTypes[i]), before[i]);
    screen.clock.advance(1s); // the pending refresh went with the page
    screen.answer();
    QCOMPARE(screen.pagesAsked().size(), asked);
}

// Checks that the buttons for managing are hidden from role 1 and appear for role 2 without the
// page being opened again.
void TestGroupAnnouncementsPage::managingFollowsTheRole()
{
    AnnouncementsScreen screen;
    screen.setRole(1);
    QVERIFY(screen.open());
    QVERIFY(!screen.vm()->canManage());
    QVERIFY(!screen.find(QStringLiteral("announcementAdd"))->isVisible());
    QVERIFY(!screen.find(QStringLiteral("announcementPublish"))->isVisible());
    QVERIFY(screen.findText(QStringLiteral("暂无群公告")));
    // Calls the view model past the hidden button: without the right role it must open no dialog
    // by itself.
    screen.vm()->publish();
    screen.settle();
    QVERIFY(screen.dialogs->state().isEmpty());

    screen.hold(2);
    screen.clock.advance(300ms);
    screen.vm()->refresh();
    screen.answer();
    QCOMPARE(screen.cards().size(), 2);
    for (QQuickItem *button : screen.findAll(QStringLiteral("announcementMenuButton")))
        QVERIFY(!button->isVisible());

    screen.setRole(2);
    // Makes the details be read again, which is how the new role reaches the page that is already
    // open.
    screen.container.invalidate(chatDetailProvider(QStringLiteral("42")));
    screen.answer();
    QVERIFY(screen.vm()->canManage());
    QVERIFY(screen.find(QStringLiteral("announcementAdd"))->isVisible());
    for (QQuickItem *button : screen.findAll(QStringLiteral("announcementMenuButton")))
        QVERIFY(button->isVisible());
    checkKeyboardReach(screen);
}

// Walks one announcement through its life: published, edited, kept after "取消" and then deleted.
// The routes only answer with success, so the test changes held itself where the list should
// change.
void TestGroupAnnouncementsPage::publishEditAndDelete()
{
    AnnouncementsScreen screen;
    QVERIFY(screen.open());
    QVERIFY(screen.click(QStringLiteral("announcementPublish")));
    screen.settle();
    QVERIFY(screen.findText(QStringLiteral("发布公告")));
    QVERIFY(screen.type(QStringLiteral("announcementEditorField"), QStringLiteral("   ")));
    QVERIFY(!screen.click(QStringLiteral("announcementEditorPublish"))); // blanks: the button takes no click
    QCOMPARE(screen.dialogs->state().size(), 1);
    screen.grab(QStringLiteral("group_announcements_editor"));
    QVERIFY(screen.type(QStringLiteral("announcementEditorField"), QStringLiteral("周六停课 ")));
    // Goes in before the click, because a successful publish makes the page ask for the list again
    // and the new row has to be there by then.
    screen.held = {announcement(7, "周六停课")};
    // Without this the refresh after publishing would fall within the client's window for repeated
    // GETs, counted from the one sent at opening.
    screen.clock.advance(300ms);
    QVERIFY(screen.click(QStringLiteral("announcementEditorPublish")));
    screen.answer();
    // The list's GETs go to the same path, so only the POSTs are kept.
    const QList<RecordedRequest> posts = [&] {
        QList<RecordedRequest> sent = screen.backend.requestsTo(kListPath);
        sent.removeIf([](const RecordedRequest &request) { return request.method != "POST"; });
        return sent;
    }();
    QCOMPARE(posts.size(), 1);
    // The text was typed with a space at its end, and the body no longer has it.
    QCOMPARE(QString::fromStdString(json::write(*posts[0].json)), QStringLiteral("{\"content\":\"周六停课\"}"));
    QCOMPARE(screen.shownTexts(), QStringList{QStringLiteral("公告已发布")});
    QCOMPARE(screen.shown.constFirst().colour, QColor::fromRgba(AppSnackBar::kSuccessColour));
    QCOMPARE(screen.cards().size(), 1);

    // Editing starts from the content and sends the new one to the announcement's path.
    const QString itemPath = kListPath + QStringLiteral("/7");
    screen.backend.setRoute("PUT", itemPath, FakeReply::envelope(0, "ok"));
    QVERIFY(screen.chooseInMenu(0, QStringLiteral("announcementEdit")));
    screen.settle();
    QVERIFY(screen.findText(QStringLiteral("编辑公告")));
    QCOMPARE(screen.find(QStringLiteral("announcementEditorField"))->property("text").toString(), QStringLiteral("周六停课"));
    // Typing adds to the text already in the field, so the body checked below is the old content
    // followed by the new part.
    QVERIFY(screen.type(QStringLiteral("announcementEditorField"), QStringLiteral("，周日照常")));
    screen.clock.advance(300ms);
    QVERIFY(screen.click(QStringLiteral("announcementEditorPublish")));
    screen.answer();
    QCOMPARE(QString::fromStdString(json::write(*screen.backend.requestsTo(itemPath).constLast().json)),
             QStringLiteral("{\"content\":\"周六停课，周日照常\"}"));
    screen.nextBar();
    QCOMPARE(screen.shownTexts().constLast(), QStringLiteral("公告已更新"));

    // "取消" deletes nothing; "删除" of the last one leaves the empty page.
    screen.backend.setRoute("DELETE", itemPath, FakeReply::envelope(0, "ok"));
    QVERIFY(screen.chooseInMenu(0, QStringLiteral("announcementDelete")));
    screen.settle();
    QVERIFY(screen.findText(QStringLiteral("确定要删除这条公告吗？")));
    QVERIFY(screen.click(QStringLiteral("announcementDeleteCancel")));
    screen.answer();
    // The edit above already sent a PUT to this path. With that still the last request, the
    // cancelled dialog sent no DELETE.
    QVERIFY(screen.backend.expectNoRequest(itemPath) || screen.backend.requestsTo(itemPath).constLast().method == "PUT");
    QVERIFY(screen.chooseInMenu(0, QStringLiteral("announcementDelete")));
    screen.settle();
    // Emptied before the confirmation, so that the refresh after the delete finds no rows and the
    // empty page shows.
    screen.held.clear();
    screen.clock.advance(300ms);
    QVERIFY(screen.click(QStringLiteral("announcementDeleteConfirm")));
    screen.answer();
    QCOMPARE(screen.backend.requestsTo(itemPath).constLast().method, QByteArray("DELETE"));
    screen.nextBar();
    QCOMPARE(screen.shownTexts().constLast(), QStringLiteral("公告已删除"));
    QCOMPARE(screen.rows(), 0);
    QVERIFY(screen.findText(QStringLiteral("暂无群公告")));
}

// A refusal shows the server's own message. An answer that cannot be read shows a prefix naming
// the action and the reason. Both use the failure colour at the bottom edge, and the row stays.
void TestGroupAnnouncementsPage::failuresShowOnRed()
{
    AnnouncementsScreen screen;
    screen.hold(1);
    QVERIFY(screen.open());
    const QString itemPath = kListPath + QStringLiteral("/1");
    screen.backend.setRoute("PUT", itemPath, FakeReply::envelope(403, "无权编辑"));
    screen.backend.setRoute("DELETE", itemPath, FakeReply::raw("oops", "text/plain"));
    // edit() and remove() take the row's index in the list and open the same dialogs as the card's
    // menu.
    screen.vm()->edit(0);
    screen.settle();
    QVERIFY(screen.click(QStringLiteral("announcementEditorPublish")));
    screen.answer();
    screen.vm()->remove(0);
    screen.settle();
    QVERIFY(screen.click(QStringLiteral("announcementDeleteConfirm")));
    screen.answer();
    screen.nextBar();
    QCOMPARE(screen.shownTexts(), (QStringList{QStringLiteral("无权编辑"), QStringLiteral("删除失败: 响应格式错误")}));
    for (const SnackBarEntry &bar : screen.shown) {
        QCOMPARE(bar.colour, QColor::fromRgba(AppSnackBar::kFailureColour));
        QCOMPARE(bar.form, SnackBarForm::bottomEdge);
    }
    QCOMPARE(screen.rows(), 1);
}

// Text from other users must appear as written, so markup stays visible as characters. The first
// row has no author, which shows as "管理员".
void TestGroupAnnouncementsPage::cardsShowOutsideTextPlainly()
{
    AnnouncementsScreen screen;
    screen.held = {announcement(1, "<b>x</b>", nullptr), announcement(2, "第二条", "Bob")};
    QVERIFY(screen.open());
    const QList<QQuickItem *> contents = screen.findAll(QStringLiteral("announcementContent"));
    QCOMPARE(contents.size(), 2);
    QCOMPARE(contents[0]->property("text").toString(), QStringLiteral("<b>x</b>"));
    QCOMPARE(contents[0]->property("textFormat").toInt(), int(Qt::PlainText));
    const QList<QQuickItem *> authors = screen.findAll(QStringLiteral("announcementAuthor"));
    QCOMPARE(authors[0]->property("text").toString(), QStringLiteral("管理员"));
    // The row says 08:05 in UTC, and eight hours more give 16:05.
    QCOMPARE(screen.findAll(QStringLiteral("announcementTime"))[0]->property("text").toString(),
             QStringLiteral("2026-03-01 16:05")); // Asia/Shanghai
    // The rows carry no picture address, so the source stays empty and the item hidden.
    for (QQuickItem *picture : screen.findAll(QStringLiteral("announcementAuthorPicture"))) {
        QVERIFY(picture->property("source").toUrl().isEmpty());
        QVERIFY(!picture->isVisible());
    }
}

// Lines of Chinese text, measured as the field lays them out.
void TestGroupAnnouncementsPage::theEditorShowsThreeToEightLines()
{
    AnnouncementsScreen screen;
    QVERIFY(screen.open());
    QVERIFY(screen.click(QStringLiteral("announcementPublish")));
    screen.settle();
    QQuickItem *field = screen.find(QStringLiteral("announcementEditorField"));
    QQuickItem *view = screen.find(QStringLiteral("announcementEditorScroll"));
    QVERIFY(field && view);
    // Sets the text directly, one short phrase per line. write(0) joins an empty list and so
    // clears the field.
    const auto write = [&](int lines) {
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text.append(QStringLiteral("周六下午停课"));
        field->setProperty("text", text.join(u'\n'));
        screen.settle();
    };
    write(1);
    // One written line gives the unit for the rest, so the test does not depend on the font or its
    // size.
    const qreal line = field->property("contentHeight").toReal();
    QVERIFY(line > 0);
    // The part of the view left for text, in lines. With a line of 20 and paddings of 8 and 8, a
    // view 76 high shows (76 - 16) / 20 = 3 lines.
    const auto shownLines = [&] {
        return (view->height() - field->property("topPadding").toReal() - field->property("bottomPadding").toReal()) / line;
    };
    // Up to three lines the view keeps its smallest height, at five it grows with the text, and at
    // twelve it stops at eight. The upper bound allows less than half a line of extra space.
    for (const auto &[lines, least, most] : {std::tuple{0, 3.0, 3.5}, std::tuple{1, 3.0, 3.5}, std::tuple{3, 3.0, 3.5},
                                             std::tuple{5, 5.0, 5.5}, std::tuple{8, 8.0, 8.5}, std::tuple{12, 8.0, 8.5}}) {
        write(lines);
        // The heights are real numbers, so the lower bound has a little slack for rounding.
        QVERIFY2(shownLines() >= least - 0.01 && shownLines() < most,
                 qPrintable(QStringLiteral("%1 lines written, %2 shown").arg(lines).arg(shownLines())));
    }
    screen.grab(QStringLiteral("group_announcements_editor_long"));
}

// Takes pictures and compares nothing itself. The inner blocks destroy one screen before the next
// is built.
void TestGroupAnnouncementsPage::grabs()
{
    {
        AnnouncementsScreen screen;
        QVERIFY(screen.open());
        screen.movePointerAway();
        screen.grabBothThemes(QStringLiteral("group_announcements_empty_managing"));
    }
    {
        AnnouncementsScreen screen;
        screen.setRole(1);
        QVERIFY(screen.open());
        screen.grabBothThemes(QStringLiteral("group_announcements_empty_member"));
    }
    AnnouncementsScreen screen;
    // A sentence that wraps, a short text without an author, and 300 letters with no place to
    // break beside an author's name too long for its line.
    screen.held = {announcement(1, "本周六下午两点在图书馆三楼活动室讨论《百年孤独》，请大家提前读完前五章，并准备一个问题。"),
                   announcement(2, "短公告", nullptr),
                   announcement(3, std::string(300, 'W').c_str(),
                                "一位名字特别特别特别特别长的管理员，长到一行放不下")};
    QVERIFY(screen.open());
    screen.movePointerAway();
    screen.grabBothThemes(QStringLiteral("group_announcements_filled"));
    QVERIFY(screen.chooseInMenu(0, QStringLiteral("announcementEdit")));
    screen.settle();
    screen.grabBothThemes(QStringLiteral("group_announcements_edit_dialog"));
}

// The test class is defined in this source file, so the moc output is included after it; without
// that, its Q_OBJECT members would have no definition.
QTEST_MAIN(TestGroupAnnouncementsPage)
#include "tst_group_announcements_page.moc"
