/*
 * Runs one signed-in session of the chat client from start to end, against a fake backend that
 * answers REST requests and pushes frames over a socket. JourneyServer holds the chats and
 * messages and builds its list, history and catch-up replies from them, so a message added for a
 * push also shows up in later fetches. The test steps click and type in the loaded window, then
 * compare what its items show with counts that grow from step to step. Waiting takes two forms:
 * QTRY macros spin the real event loop while virtual time stands still, and until or passTime move
 * virtual time on. Steps depend on their order, and a failure skips the ones that follow.
 */
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <boost/json.hpp>

#include <functional>
#include <memory>
#include <vector>

#include "core/router/app_router.h"
#include "core/services/api/websocket_service.h"
#include "core/services/api/websocket_service_provider.h"
#include "core/services/e2ee/e2ee_test_keys.h"
#include "core/services/storage/isar_service.h"
#include "core/services/storage/store_opener.h"
#include "core/utils/json/json_write.h"
#include "core/utils/link_utils.h"
#include "core/utils/timestamp.h"
#include "features/chat/services/attachment_picker.h"
#include "features/chat/timeline/timeline_row_fields.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "support/heap_text.h"
#include "support/task_result.h"
#include "support/screen_fixture.h"
#include "support/web_test_main.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// JourneyServer::route puts this prefix on by itself, but the backend's own calls, such as
// requestCount, waitForRequests and requestsTo, are given the full path. Passing a bare path there
// would look for a route the client never calls.
const QString kApi = QStringLiteral("/api/v1");

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// The gallery's file dialog, answered with the journey's pictures.
class JourneyPicker final : public AttachmentPicker
{
public:
    // Hands out a copy of the list as it stands when the picker is asked, so a step has to fill
    // media before it clicks the gallery option.
    QCoro::Task<QStringList> pickMedia() override { co_return QStringList(media); }
    QCoro::Task<QStringList> pickFiles() override { co_return {}; }

    QStringList media;
};

// The server side of the journey: one account, its chats and their messages, answered over
// the fake backend's REST routes and pushed over its socket as a real server would.
struct JourneyServer
{
    // One chat as the server sees it. The unread count is the server's own tally: addMessage
    // raises it, the read route sets it to zero, and chatRows reports it, so it can differ for a
    // while from the badge the client shows.
    struct Chat
    {
        std::string id;
        std::string name;
        int type = 1; // 1 private, 2 group
        QList<boost::json::object> messages; // oldest first
        int unread = 0;
    };

    // Routes given a ready reply, such as the user or the settings, are fixed here once. Routes
    // given a handler run on each request and read the chats as they are by then. The handlers
    // capture this, so the object has to stay at one address while requests can arrive.
    explicit JourneyServer(FakeBackend &backend) : backend(backend)
    {
        const auto ok = [](boost::json::value data) { return FakeReply::envelope(0, "ok", data); };
        // The body is checked against the same password member that signsIn types, so the two
        // cannot drift apart. The token returned here is the one signsIn later looks for in the
        // socket's query.
        route("POST", "/auth/login", [this, ok](const RecordedRequest &request) {
            const boost::json::object &body = request.json->as_object();
            if (body.at("username") != "ada" || body.at("password") != utf8(password).c_str())
                return FakeReply::envelope(401, "用户名或密码错误");
            return ok(boost::json::object{{"token", "tok-ada"}, {"user", user()}});
        });
        route("GET", "/user/me", ok(user()));
        route("GET", "/app/settings", ok(boost::json::object{{"message_crypto_mode", "plain"}}));
        // No key backup on this server: sealing one derives its key in 60,000 rounds, which
        // takes seconds under the sanitizers' slow stack traces.
        route("GET", "/user/e2ee/key-backup", FakeReply::envelope(503, "暂不可用"));
        route("PUT", "/user/e2ee/device-key", ok(nullptr));
        route("GET", "/contact/requests", ok(boost::json::object{{"list", boost::json::array{}}}));
        route("GET", "/app/discovery", ok(boost::json::array{}));
        route("GET", "/contact/list", ok(boost::json::object{{"list", boost::json::array{}}, {"total", 0}}));
        route("GET", "/chat/list", [this, ok](const RecordedRequest &request) {
            // Anything but page "2" gets the full list, including a request with no page at all.
            // Page 2 comes back empty, which gives a client that keeps paging an end to reach.
            const bool first = request.queryValue(QStringLiteral("page")) != QLatin1String("2");
            return ok(boost::json::object{{"list", first ? chatRows() : boost::json::array{}}});
        });
        route("GET", "/message/list", [this, ok](const RecordedRequest &request) {
            return ok(history(utf8(request.queryValue(QStringLiteral("chat_id")))));
        });
        // The handler is kept in a member as well as on the route, so that releaseCatchUp can put
        // the same one back after holdCatchUp has replaced it.
        sync = [this, ok](const RecordedRequest &request) {
            const boost::json::object &body = request.json->as_object();
            return ok(since(std::string(body.at("chat_id").as_string()), body.at("last_seq").to_number<std::int64_t>()));
        };
        route("POST", "/message/sync", sync);
        // Without this reset, a later chat list would still report the open chat's pushed messages
        // as unread, because addMessage counts them whether or not the chat is open.
        route("POST", "/message/read", [this, ok](const RecordedRequest &request) {
            chat(std::string(request.json->as_object().at("chat_id").as_string())).unread = 0;
            return ok(nullptr);
        });
        route("PUT", "/user/push-settings", ok(nullptr));
        route("POST", "/message/send", [this, ok](const RecordedRequest &request) {
            const boost::json::object &body = request.json->as_object();
            const std::string chatId(body.at("chat_id").as_string());
            // A picture's content carries no text.
            const boost::json::value *text = body.at("content").as_object().if_contains("text");
            // Stored with an empty text when the content has none, so chatRows can read
            // content.text from every message, pictures included. It is added as already read,
            // since one's own message must not raise a count.
            boost::json::object message = addMessage(chatId, text ? std::string(text->as_string()) : std::string(), 0, false);
            message["sender_id"] = "u-ada";
            message["sender_name"] = "Ada";
            // addMessage signs everything as Bob and returns a copy, so changing the sender on
            // that copy leaves the stored message untouched. Writing it back over the last entry,
            // which addMessage has just appended, keeps history and catch-up in line with the
            // reply sent here.
            chat(chatId).messages.last() = message;
            return ok(message);
        });
    }

    // Steps add routes as they need them, and holding and releasing the catch-up relies on a later
    // call for the same method and path taking the place of the earlier one.
    void route(const char *method, const QString &path, FakeReply reply)
    {
        backend.setRoute(method, kApi + path, std::move(reply));
    }
    void route(const char *method, const QString &path, FakeBackend::Handler handler)
    {
        backend.setRoute(method, kApi + path, std::move(handler));
    }

    static boost::json::object user()
    {
        return {{"id", 7}, {"uuid", "u-ada"}, {"username", "ada"}, {"nickname", "Ada"},
                {"created_at", "2024-03-01T10:00:00Z"}};
    }

    // The chat, its details, no pinned message and no announcements.
    void addChat(const std::string &id, const std::string &name, int type)
    {
        chats.push_back({id, name, type, {}});
        const QString path = QStringLiteral("/chat/") + QString::fromStdString(id);
        // The member count here is 3 for a group, while the member list served in the last step
        // has two entries. The profile's count there is expected to follow the list, so the two
        // numbers are not meant to agree.
        const boost::json::object details{{"id", id},         {"uuid", "uuid-" + id},
                                          {"name", name},     {"type", type},
                                          {"my_role", 1},     {"member_count", type == 1 ? 2 : 3},
                                          {"created_at", "2025-01-01T00:00:00Z"}};
        route("GET", path, FakeReply::envelope(0, "ok", details));
        route("GET", path + QStringLiteral("/pin-message"), FakeReply::envelope(0, "ok"));
        route("GET", path + QStringLiteral("/announcements"),
              FakeReply::envelope(0, "ok", boost::json::object{{"list", boost::json::array{}}, {"total", 0}}));
    }

    // The reference points into the vector, so it must not be kept across addChat, which may move
    // the elements. An unknown id ends the whole test program through qFatal, which does not
    // return, so no value is needed after it.
    Chat &chat(const std::string &id)
    {
        for (Chat &chat : chats) {
            if (chat.id == id)
                return chat;
        }
        qFatal("no chat %s", id.c_str());
    }

    // A text from Bob, `minutesAgo` before now; kept for the lists and the catch-up, and
    // returned for a push.
    boost::json::object addMessage(const std::string &chatId, const std::string &text, int minutesAgo = 0,
                                   bool unread = true)
    {
        // One counter runs over both chats and serves as id and seq. It starts at 100, so the
        // group's thirty opening messages take 101 to 130 and Bob's first takes 131; the group's
        // next one is 132. Seqs within a chat therefore rise but may have gaps.
        ++seq;
        boost::json::object message{{"id", seq},
                                    {"msg_id", chatId + "-m" + std::to_string(seq)},
                                    {"chat_id", chatId},
                                    {"seq", seq},
                                    {"sender_id", "u-bob"},
                                    {"sender_name", "Bob"},
                                    {"type", 1},
                                    {"content", boost::json::object{{"text", text}}},
                                    {"created_at", (Timestamp::now() - std::chrono::minutes(minutesAgo)).toIso8601Utc()}};
        chat(chatId).messages.append(message);
        chat(chatId).unread += unread ? 1 : 0;
        return message;
    }

    // The catch-up's requests wait unanswered until released, then get what the server holds
    // by then, as from a server slow to answer after its restart.
    void holdCatchUp() { route("POST", "/message/sync", FakeReply::hung()); }
    void releaseCatchUp()
    {
        // The handler has to be back on the route before the waiting requests are let go, or they
        // would meet the hanging reply again.
        route("POST", "/message/sync", sync);
        backend.releaseHung();
    }

    // The message pushed to every open socket as the server announces it.
    bool push(const boost::json::object &message)
    {
        const boost::json::object frame{{"type", "new_message"}, {"message", message}};
        return backend.sendTextToAll(json::writeString(frame)) > 0;
    }

    boost::json::array chatRows() const
    {
        boost::json::array rows;
        for (const Chat &chat : chats) {
            boost::json::object row{{"id", "r-" + chat.id}, {"chat_id", chat.id}, {"name", chat.name},
                                    {"type", chat.type}, {"unread_count", chat.unread}};
            // A chat without messages leaves the last-message fields out altogether instead of
            // sending empty ones. Otherwise the newest is the last entry, because messages are
            // kept oldest first.
            if (!chat.messages.isEmpty()) {
                const boost::json::object &last = chat.messages.constLast();
                row["last_msg_text"] = last.at("content").at("text");
                row["last_msg_sender"] = last.at("sender_name");
                row["last_msg_time"] = last.at("created_at");
                row["last_msg_seq"] = last.at("seq");
                row["last_msg_type"] = 1;
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // Newest first, as the server pages them.
    boost::json::array history(const std::string &chatId)
    {
        boost::json::array list;
        const QList<boost::json::object> &messages = chat(chatId).messages;
        for (auto it = messages.crbegin(); it != messages.crend(); ++it)
            list.push_back(*it);
        return list;
    }

    // The bound is exclusive and the order stays oldest first. With group messages 101 to 130, 132
    // and 134, a last seq of 132 yields just 134, and a last seq of 134 yields an empty list.
    boost::json::array since(const std::string &chatId, std::int64_t lastSeq)
    {
        boost::json::array list;
        for (const boost::json::object &message : chat(chatId).messages) {
            if (message.at("seq").as_int64() > lastSeq)
                list.push_back(message);
        }
        return list;
    }

    FakeBackend &backend;
    FakeBackend::Handler sync;
    QString password = heapText("correct horse");
    // Rows are served in the order the chats were added, group first. The sidebar is expected to
    // show Bob first, so its order cannot simply be the server's.
    std::vector<Chat> chats;
    std::int64_t seq = 100;
};

} // namespace

// The whole client as a user meets it: the root view over the real router, pages, services
// and store, talking to the fake backend on loopback. The stand-ins are the keyring, the
// clock and a platform that reports itself online and in front. Each step builds on the one
// before; after a failed step the rest are skipped.
class TestJourney : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls these four around the steps by their names: initTestCase once at the start,
    // init and cleanup around a step, and cleanupTestCase once at the end. They are not steps
    // themselves.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // Qt Test runs the slots in the order they are declared here, which makes this list the
    // journey itself. Moving or inserting a step changes the chat that is selected, the message
    // counts and the badges that later steps expect.
    void signsIn();
    void homeShowsTheChatList();
    void opensAChat();
    void showsPushedMessages();
    void reconnectsAfterTheServerRestarts();
    void sendsATextWithEnter();
    void reactsFromTheMessageMenu();
    void sendsAPictureFromTheGallery();
    void opensASendersProfileBlocksAndReturnsToTheChat();
    void opensAMessageLinkOverTheConversation();
    void likesAMomentOnTheSquareFromDiscover();
    void opensAGroupsProfileSearchesMembersAndMutes();

private:
    // The root stack is dereferenced without a check, so this may be called only once signsIn has
    // loaded the root view. The current item itself can be null, which is why several callers test
    // it first.
    QQuickItem *top() const
    {
        return qvariant_cast<QQuickItem *>(m_screen->find(QStringLiteral("rootStack"))->property("currentItem"));
    }
    // Lets the work under way finish and moves virtual time on, so back-offs and debounces
    // pass, until `done`.
    bool until(const std::function<bool()> &done, std::chrono::milliseconds step = 250ms)
    {
        return m_screen->clock.advanceUntil(done, step);
    }
    // What a label, field or tooltip of the window shows.
    QString shown(const char *objectName) const
    {
        const QObject *item = m_screen->findObject(QString::fromLatin1(objectName));
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
    // One role of every row of a list view's model, in the model's order; for a model of typed
    // rows, the row's field of that name.
    static QStringList column(const QQuickItem *view, const char *role)
    {
        const auto *model = view ? qvariant_cast<QAbstractItemModel *>(view->property("model")) : nullptr;
        if (!model)
            return {QStringLiteral("<no list>")};
        const int key = model->roleNames().key(role, -1);
        QStringList values;
        for (int row = 0; row < model->rowCount(); ++row) {
            values.append(key >= 0 ? model->data(model->index(row, 0), key).toString()
                                   : testing::rowField(*model, row, role).toString());
        }
        return values;
    }
    // The sidebar's chat list, its rows in order by a role of the list's model.
    QStringList sidebar(const char *role = "chatId") const
    {
        return column(m_screen->find(QStringLiteral("chatList")), role);
    }
    // What a chat's row in the sidebar shows, by the row's property.
    QString chatRow(const char *chatId, const char *property) const
    {
        const QObject *row = m_screen->findObject(QStringLiteral("chatRow_") + QLatin1String(chatId));
        return row ? row->property(property).toString() : QStringLiteral("<no row>");
    }
    // The conversation in the content pane, once built.
    QQuickItem *conversation() const
    {
        const QList<QQuickItem *> lists = m_screen->findAll(QStringLiteral("messageList"), m_screen->find(QStringLiteral("chatContent")));
        return lists.isEmpty() ? nullptr : lists.constFirst();
    }
    // The conversation's messages by a role of its model, newest (the bottom) first; the
    // divider rows between them (which have no message id) left out.
    QStringList messages(const char *role = "content") const
    {
        const QStringList ids = column(conversation(), "messageId");
        const QStringList values = column(conversation(), role);
        QStringList shown;
        for (qsizetype row = 0; row < values.size() && row < ids.size(); ++row) {
            if (!ids[row].isEmpty())
                shown.append(values[row]);
        }
        return shown;
    }
    // The id of the row drawn lowest in the conversation's view.
    QString lowestShownMessage() const
    {
        QQuickItem *list = conversation();
        QQuickItem *lowest = nullptr;
        qreal lowestBottom = -1;
        for (QQuickItem *row : list ? m_screen->findAll(QStringLiteral("timelineRow"), list) : QList<QQuickItem *>()) {
            // Row positions are turned into the list's own coordinates, where 0 is its top edge.
            // In a list 600 high, a row from 560 to 620 is partly in view and counts, while one
            // from 600 to 640 lies just below and is passed over.
            const QRectF shown = row->mapRectToItem(list, QRectF(0, 0, row->width(), row->height()));
            if (!row->isVisible() || shown.bottom() <= 0 || shown.top() >= list->height())
                continue;
            // Rows that get here have a bottom above 0, so the first of them beats the starting
            // -1. Comparing positions means the order in which findAll returns the rows does not
            // matter.
            if (shown.bottom() > lowestBottom) {
                lowestBottom = shown.bottom();
                lowest = row;
            }
        }
        return lowest ? lowest->property("messageId").toString() : QStringLiteral("<nothing shown>");
    }
    // A text of the conversation pane, by name.
    QString paneText(const char *objectName) const
    {
        const QList<QQuickItem *> found = m_screen->findAll(QString::fromLatin1(objectName), m_screen->find(QStringLiteral("chatContent")));
        return found.isEmpty() ? QStringLiteral("<none>") : found.constFirst()->property("text").toString();
    }
    // The count a badge shows; empty when it is hidden.
    static QString badgeOf(const QQuickItem *pill)
    {
        if (!pill || !pill->isVisible() || pill->childItems().isEmpty())
            return {};
        return pill->childItems().constFirst()->property("text").toString();
    }
    // The unread count on the rail's chat entry and on a chat's row in the sidebar.
    QString railBadge() const { return badgeOf(m_screen->find(QStringLiteral("railChatsBadge"))); }
    QString rowBadge(const char *chatId) const
    {
        QQuickItem *row = m_screen->find(QStringLiteral("chatRow_") + QLatin1String(chatId));
        const QList<QQuickItem *> pills = row ? m_screen->findAll(QStringLiteral("unreadBadge"), row) : QList<QQuickItem *>();
        return pills.isEmpty() ? QStringLiteral("<no row>") : badgeOf(pills.constFirst());
    }
    // Lets `span` of virtual time pass; before each timer fires, the requests and replies
    // under way on loopback land, as they would in real time however busy the machine.
    void passTime(std::chrono::milliseconds span) { m_screen->clock.advance(span); }
    std::shared_ptr<WebSocketService> socket() const { return m_screen->container.read(webSocketServiceProvider); }

    // Holds the local store and also the picture made for the gallery step. Being the first member
    // it is destroyed last, so the files outlive the client that uses them.
    QTemporaryDir m_storeDir;
    std::unique_ptr<ScreenFixture> m_screen;
    // Fires the manual clock's due timers whenever the event loop runs, as the app's timers
    // would; only the test moves time on.
    QTimer m_dueTimers;
    std::unique_ptr<JourneyServer> m_server;
    // Shared with the client through the provider override, so a step that sets media on it
    // changes what the running client's picker returns.
    std::shared_ptr<JourneyPicker> m_picker = std::make_shared<JourneyPicker>();
    bool m_failed = false;
};

void TestJourney::initTestCase()
{
    // Qt's standard paths are switched to their test locations before anything is opened, which
    // keeps the user's real data out of reach.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(lanmere::testing::finished(openLocalStore(IsarService::instance(), m_storeDir.path())));
    m_screen = std::make_unique<ScreenFixture>(QSize(1280, 800));
    // The override is in place before signsIn loads the app, so no part of the client can have
    // read the real picker first.
    m_screen->container.overrideWith(attachmentPickerProvider, [this](ProviderContainer &) { return m_picker; });
    // Ticks every real millisecond but fires only what is already due at the current virtual time.
    // This is what lets the QTRY macros see the effect of timers with no delay left.
    m_dueTimers.setInterval(1);
    connect(&m_dueTimers, &QTimer::timeout, this, [this] { m_screen->clock.runDue(); });
    m_dueTimers.start();
    m_server = std::make_unique<JourneyServer>(m_screen->backend);
    m_server->addChat("c-team", "产品团队", 2);
    m_server->addChat("c-bob", "Bob", 1);
    // The first message is dated 119 minutes back and the thirtieth 90, all of them read. Bob's
    // single message at 60 minutes is newer than the whole group chat, which is why his row is
    // expected on top with a count of 1.
    for (int i = 1; i <= 30; ++i)
        m_server->addMessage("c-team", "第 " + std::to_string(i) + " 条", 120 - i, false);
    m_server->addMessage("c-bob", "在吗？", 60);
    // This machine already keeps the account's key pair: no key generation, slow under the
    // sanitizers, on the way in.
    m_screen->platform.secureStore.setEntry(QStringLiteral("e2ee_public_key_u-ada"), e2eeTestKeys().at(0).publicJwk);
    m_screen->platform.secureStore.setEntry(QStringLiteral("e2ee_private_key_u-ada"), e2eeTestKeys().at(0).privateJwk);
}

void TestJourney::init()
{
    if (m_failed)
        QSKIP("an earlier step failed");
}

void TestJourney::cleanup()
{
    // The flag can only go up, so a skipped step, which does not count as failed, cannot clear it
    // and let later steps run on a broken state.
    m_failed = m_failed || QTest::currentTestFailed();
}

void TestJourney::cleanupTestCase()
{
    // The client's work under way ends before it is torn down.
    if (m_screen)
        passTime(2s);
    // The timer's callback dereferences m_screen, so it stops before the fixture goes. The server
    // follows, since it holds a reference to the fixture's backend, and the store is reset last,
    // after the client that works on it.
    m_dueTimers.stop();
    m_server.reset();
    m_screen.reset();
    IsarService::instance().resetForTesting();
}

void TestJourney::signsIn()
{
    ScreenFixture &screen = *m_screen;
    QVERIFY(screen.load(QStringLiteral("Lanmere.App"), QStringLiteral("TovikIMApp")));
    const auto router = screen.container.read(appRouterProvider);
    QTRY_COMPARE(router->location(), QStringLiteral("/login"));
    QTRY_VERIFY(top() && top()->findChild<QObject *>(QStringLiteral("loginViewModel")));

    QVERIFY(screen.click(QStringLiteral("agreementBox")));
    QVERIFY(screen.type(QStringLiteral("usernameField"), heapText("ada")));
    QVERIFY(screen.type(QStringLiteral("passwordField"), m_server->password));
    screen.grab(QStringLiteral("journey_1_sign_in"));
    QVERIFY(screen.click(QStringLiteral("loginButton")));

    QVERIFY(until([&] { return router->location() == QLatin1String("/home"); }));
    QTRY_VERIFY(top()->findChild<QQuickItem *>(QStringLiteral("navRail")));
    // Index 0 below is the first socket the backend has seen, so the connection has to stand
    // before its query is read. The token in it must be the one from the login reply, which ties
    // the socket to this sign-in.
    QTRY_COMPARE(socket()->state(), WSConnectionState::Connected);
    QCOMPARE(screen.backend.webSocket(0).query.queryItemValue(QStringLiteral("token")), QStringLiteral("tok-ada"));
}

void TestJourney::homeShowsTheChatList()
{
    ScreenFixture &screen = *m_screen;
    QVERIFY(until([&] { return sidebar() == QStringList{"c-bob", "c-team"}; }));
    QCOMPARE(sidebar("name"), (QStringList{"Bob", "产品团队"}));
    QTRY_COMPARE(chatRow("c-bob", "previewText"), QStringLiteral("在吗？"));
    // Bob's chat has one unread message and the group none. An empty string means the badge is
    // hidden, and the rail shows the total of the two, 0 + 1.
    QCOMPARE(rowBadge("c-bob"), QStringLiteral("1"));
    QCOMPARE(rowBadge("c-team"), QString());
    QCOMPARE(railBadge(), QStringLiteral("1"));
    screen.grab(QStringLiteral("journey_2_home"));
}

void TestJourney::opensAChat()
{
    ScreenFixture &screen = *m_screen;
    QVERIFY(screen.click(QStringLiteral("chatRow_c-team")));
    QTRY_COMPARE(paneText("pageTitle"), QStringLiteral("产品团队"));
    // The newest page, the newest message at the bottom.
    QVERIFY(until([&] { return messages().size() == 30; }));
    QCOMPARE(messages().constFirst(), QStringLiteral("第 30 条"));
    QCOMPARE(messages().constLast(), QStringLiteral("第 1 条"));
    // Ids are compared and not texts, and the check is on geometry: the model having the newest
    // message first does not yet prove that the view is scrolled to it.
    QTRY_COMPARE(lowestShownMessage(), messages("messageId").constFirst());
    QCOMPARE(rowBadge("c-team"), QString());
    screen.grab(QStringLiteral("journey_3_conversation"));
}

void TestJourney::showsPushedMessages()
{
    ScreenFixture &screen = *m_screen;
    // One for the open chat lands at the bottom; it leaves the row without a count.
    QVERIFY(m_server->push(m_server->addMessage("c-team", "大家好")));
    QTRY_COMPARE(messages().constFirst(), QStringLiteral("大家好"));
    QTRY_COMPARE(lowestShownMessage(), messages("messageId").constFirst());
    // Thirty loaded messages plus the pushed one. The next message goes to Bob's chat and must
    // leave this list alone, which the last comparison of the step confirms.
    QCOMPARE(messages().size(), 31);
    // One for the other chat raises that row's count.
    QVERIFY(m_server->push(m_server->addMessage("c-bob", "开会了")));
    QTRY_COMPARE(rowBadge("c-bob"), QStringLiteral("2"));
    QTRY_COMPARE(chatRow("c-bob", "previewText"), QStringLiteral("开会了"));
    QCOMPARE(rowBadge("c-team"), QString());
    QCOMPARE(messages().constFirst(), QStringLiteral("大家好"));
    screen.grab(QStringLiteral("journey_4_live"));
}

void TestJourney::reconnectsAfterTheServerRestarts()
{
    ScreenFixture &screen = *m_screen;
    // The member is called through this because the new local of the same name already hides it
    // inside its own initializer. Holding the pointer also means the state is read from the same
    // service before and after the restart.
    const auto socket = this->socket();
    QTRY_COMPARE(shown("connectionTooltip"), QStringLiteral("已连接 · 延迟 0ms"));

    // The server goes away with the socket, and stays away through a few attempts.
    screen.backend.stop();
    QTRY_COMPARE(shown("connectionTooltip"), QStringLiteral("连接已断开"));
    screen.clock.advance(10s);
    QVERIFY(socket->state() != WSConnectionState::Connected);
    screen.grab(QStringLiteral("journey_5_offline"));

    // Back, but slow to answer the catch-up: a message pushed meanwhile arrives by both ways.
    const QString syncPath = kApi + QStringLiteral("/message/sync");
    // The count is taken as a baseline because earlier connections may have asked for a catch-up
    // already. The hold has to be set before the restart, or a quick reconnect could be answered
    // at once and leave nothing waiting.
    const int syncs = screen.backend.requestCount(syncPath);
    m_server->holdCatchUp();
    QVERIFY(screen.backend.restart());
    QVERIFY(until([&] { return socket->state() == WSConnectionState::Connected; }));
    // Exactly one socket may be open: a second one, left from an overlapping attempt, would
    // deliver each push twice.
    QCOMPARE(screen.backend.openWebSocketCount(), 1);
    QTRY_COMPARE(shown("connectionTooltip"), QStringLiteral("已连接 · 延迟 0ms"));
    QVERIFY(until([&] { return screen.backend.hungCount() > 0; }));
    QVERIFY(screen.backend.requestCount(syncPath) > syncs);
    QVERIFY(screen.backend.requestsTo(syncPath).constLast().body.contains("\"c-team\""));

    // Stored and pushed while the catch-up still waits. When that is released, the server's reply
    // includes this same message, and the client has to recognise it as one it already shows.
    QVERIFY(m_server->push(m_server->addMessage("c-team", "我回来了")));
    QTRY_COMPARE(messages().constFirst(), QStringLiteral("我回来了"));
    m_server->releaseCatchUp();
    // Gives a duplicate time to appear before the counts are taken. The list then holds 31 + 1 =
    // 32 messages with the new text once, and Bob's unread count is still 2, neither lost nor
    // added up again.
    passTime(2s);
    QCOMPARE(messages().count(QStringLiteral("我回来了")), 1);
    QCOMPARE(messages().size(), 32);
    QCOMPARE(lowestShownMessage(), messages("messageId").constFirst());
    QCOMPARE(rowBadge("c-team"), QString());
    QCOMPARE(rowBadge("c-bob"), QStringLiteral("2"));
    QCOMPARE(railBadge(), QStringLiteral("2"));
    screen.grab(QStringLiteral("journey_6_reconnected"));
}

void TestJourney::sendsATextWithEnter()
{
    ScreenFixture &screen = *m_screen;
    const QString sendPath = kApi + QStringLiteral("/message/send");
    // The blanks at both ends are deliberate: the message expected below has none, so the text
    // must be trimmed before it is sent.
    QVERIFY(screen.type(QStringLiteral("composerField"), QStringLiteral("  周末见 ")));
    screen.key(Qt::Key_Return);
    QVERIFY(screen.backend.waitForRequests(sendPath));
    QVERIFY(until([&] { return messages().constFirst() == QStringLiteral("周末见"); }));
    // The bubble may show before the server has answered, so time is given for the reply to land
    // and for any repeat to happen. One bubble, one request and 32 + 1 = 33 messages show that the
    // sent text and the server's version became one row.
    passTime(2s);
    QCOMPARE(messages().count(QStringLiteral("周末见")), 1);
    QCOMPARE(messages().size(), 33);
    QCOMPARE(screen.backend.requestCount(sendPath), 1);
    QCOMPARE(shown("composerField"), QString());
    // Only the end is compared, which leaves room for something ahead of the text in the preview.
    QTRY_VERIFY(chatRow("c-team", "previewText").endsWith(QStringLiteral("周末见")));
    screen.grab(QStringLiteral("journey_7_sent"));
}

void TestJourney::reactsFromTheMessageMenu()
{
    ScreenFixture &screen = *m_screen;
    const QString reactionPath = kApi + QStringLiteral("/message/reaction/add");
    m_server->route("POST", QStringLiteral("/message/reaction/add"), FakeReply::envelope(0, "ok"));
    QQuickItem *bubble = screen.findText(QStringLiteral("大家好"));
    // findText gives the item that draws the text, so the loop climbs its parents to the bubble
    // around it. It ends with null when no ancestor has that name, and the check that follows
    // catches this.
    while (bubble && bubble->objectName() != QLatin1String("messageBubble"))
        bubble = bubble->parentItem();
    QVERIFY(bubble);
    const QList<QQuickItem *> gestures = screen.findAll(QStringLiteral("bubbleGestures"), bubble);
    QVERIFY(!gestures.isEmpty());
    QVERIFY(screen.clickItem(gestures.constFirst(), Qt::RightButton));
    QTRY_VERIFY(screen.find(QStringLiteral("messageMenu_reply")));
    screen.grab(QStringLiteral("journey_8_message_menu"));
    QVERIFY(screen.click(QStringLiteral("menuReaction1")));
    QVERIFY(screen.backend.waitForRequests(reactionPath));
    const RecordedRequest request = screen.backend.requestsTo(reactionPath).constFirst();
    QCOMPARE(QString::fromUtf8(request.json->at("emoji").as_string().c_str()), QStringLiteral("❤️"));
    passTime(1s);
    // The closed menu goes on a later pass of the loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!screen.findObject(QStringLiteral("messageContextMenu")));
    // The reply carries no data and the server pushes nothing about the reaction, so the chip has
    // to come from the client's own update of the message.
    QTRY_VERIFY(!screen.findAll(QStringLiteral("reactionChip"), conversation()).isEmpty());
    screen.grab(QStringLiteral("journey_9_reacted"));
}

void TestJourney::sendsAPictureFromTheGallery()
{
    ScreenFixture &screen = *m_screen;
    const QString uploadPath = kApi + QStringLiteral("/upload/image");
    const QString sendPath = kApi + QStringLiteral("/message/send");
    m_server->route("POST", QStringLiteral("/upload/image"),
                    // On the loopback server, so the bubble's load ends at once rather than waiting on a
                    // name lookup that may still run when the client is torn down.
                    FakeReply::envelope(0, "ok", boost::json::object{{"url", boost::json::string(
                        (screen.backend.baseUrl() + QStringLiteral("/media/p.png")).toStdString())}}));
    const QString picture = m_storeDir.filePath(QStringLiteral("sunset.png"));
    QImage pixels(QSize(32, 24), QImage::Format_RGB32);
    pixels.fill(Qt::darkYellow);
    QVERIFY(pixels.save(picture));
    // Set before the sheet is opened, because the picker copies the list when the gallery option
    // is clicked.
    m_picker->media = {picture};
    // The text from the earlier step has already used this path, so the checks count up from here
    // instead of expecting a total of 1.
    const int sends = screen.backend.requestCount(sendPath);
    const qsizetype before = messages().size();

    QVERIFY(screen.click(QStringLiteral("attachButton")));
    QTRY_VERIFY(screen.find(QStringLiteral("attachmentOption_gallery")));
    screen.grab(QStringLiteral("journey_10_attachment_sheet"));
    QVERIFY(screen.click(QStringLiteral("attachmentOption_gallery")));
    // Choosing a picture does not send it: it waits in this panel until the send button is
    // clicked. The item is checked for null before its visibility, as it may not exist yet while
    // the macro polls.
    QTRY_VERIFY(screen.find(QStringLiteral("pendingImagesPanel")) && screen.find(QStringLiteral("pendingImagesPanel"))->isVisible());
    QVERIFY(screen.click(QStringLiteral("sendButton")));
    QVERIFY(screen.backend.waitForRequests(sendPath, sends + 1));
    QVERIFY(until([&] { return messages().size() == before + 1; }));
    passTime(2s);
    QCOMPARE(messages().size(), before + 1);
    // One upload and one more send request for one picture, checked after two seconds of virtual
    // time so that a repeated attempt would be seen.
    QCOMPARE(screen.backend.requestCount(uploadPath), 1);
    QCOMPARE(screen.backend.requestCount(sendPath), sends + 1);
    screen.grab(QStringLiteral("journey_11_picture_sent"));
}

void TestJourney::opensASendersProfileBlocksAndReturnsToTheChat()
{
    ScreenFixture &screen = *m_screen;
    const auto router = screen.container.read(appRouterProvider);
    m_server->route("GET", QStringLiteral("/user/u-bob"),
                    FakeReply::envelope(0, "ok", boost::json::object{{"id", 8}, {"uuid", "u-bob"}, {"nickname", "Bob"}, {"status", 1}}));
    m_server->route("GET", QStringLiteral("/user/blocked/check"),
                    FakeReply::envelope(0, "ok", boost::json::object{{"is_blocked", false}}));
    m_server->route("POST", QStringLiteral("/user/blocked"), FakeReply::envelope(0, "ok"));
    // The profile is fetched by uuid, but the block is lifted by the numeric id 8 from the reply
    // above. The two routes have to agree on that number.
    m_server->route("DELETE", QStringLiteral("/user/blocked/8"), FakeReply::envelope(0, "ok"));
    // The chat returned has the uuid of Bob's existing chat, so the message button is expected to
    // select that one and not a new entry.
    m_server->route("POST", QStringLiteral("/chat/create"),
                    FakeReply::envelope(0, "ok", boost::json::object{{"id", 5}, {"uuid", "c-bob"}, {"type", 1},
                                                                    {"created_at", "2025-01-01T00:00:00Z"}}));

    // Bob's avatar beside his messages in the group.
    QQuickItem *avatar = nullptr;
    // The loop ends with the last visible avatar. Which one it is does not matter as long as it is
    // Bob's, and the location checked after the click confirms that.
    for (QQuickItem *area : m_screen->findAll(QStringLiteral("avatarArea"), conversation())) {
        if (area->isVisible())
            avatar = area;
    }
    QVERIFY(avatar);
    QVERIFY(screen.clickItem(avatar));
    QTRY_VERIFY(top() && top()->objectName() == QLatin1String("userProfilePage"));
    QVERIFY(router->location().startsWith(QLatin1String("/user/u-bob")));
    QTRY_COMPARE(shown("profileStatus"), QStringLiteral("在线"));
    screen.grab(QStringLiteral("journey_12_sender_profile"));

    // Down to the block row, under the fold of this window.
    QQuickItem *scroller = screen.find(QStringLiteral("userProfileScroller"));
    QVERIFY(scroller);
    // The largest scroll offset is the content height less the view's height: content of 1000 in a
    // view of 700 gives 300. Writing it directly brings the lowest rows into view without a drag.
    scroller->setProperty("contentY", scroller->property("contentHeight").toReal() - scroller->height());
    QVERIFY(screen.click(QStringLiteral("profileBlockRow")));
    QTRY_VERIFY(screen.find(QStringLiteral("userProfileBlockConfirm")) && screen.find(QStringLiteral("userProfileBlockConfirm"))->isVisible());
    QVERIFY(screen.click(QStringLiteral("userProfileBlockConfirm")));
    QVERIFY(screen.backend.waitForRequests(kApi + QStringLiteral("/user/blocked"), 1));
    // The row's title is what shows the state: it turns to the unblock wording after blocking and
    // back again after unblocking. The check route answered false at the start, so the first click
    // has to block.
    QTRY_COMPARE(screen.find(QStringLiteral("profileBlockRow"))->property("title").toString(), QStringLiteral("取消屏蔽"));
    QVERIFY(screen.click(QStringLiteral("profileBlockRow")));
    QTRY_VERIFY(screen.find(QStringLiteral("unblockConfirm")) && screen.find(QStringLiteral("unblockConfirm"))->isVisible());
    QVERIFY(screen.click(QStringLiteral("unblockConfirm")));
    QVERIFY(screen.backend.waitForRequests(kApi + QStringLiteral("/user/blocked/8"), 1));
    QTRY_COMPARE(screen.find(QStringLiteral("profileBlockRow"))->property("title").toString(), QStringLiteral("屏蔽用户"));

    // "消息" selects Bob's chat behind the profile, which stays open on top.
    scroller->setProperty("contentY", 0);
    QVERIFY(screen.click(QStringLiteral("profileMessageButton")));
    QTRY_COMPARE(screen.container.read(selectedChatIdProvider)->state().value_or(QString()), QStringLiteral("c-bob"));
    QVERIFY(router->location().startsWith(QLatin1String("/user/u-bob")));
    QVERIFY(screen.click(QStringLiteral("userProfileBack")));
    QVERIFY(until([&] { return router->location() == QLatin1String("/home"); }));
    screen.grab(QStringLiteral("journey_13_back_in_the_chat"));
}

void TestJourney::opensAMessageLinkOverTheConversation()
{
    ScreenFixture &screen = *m_screen;
    const auto router = screen.container.read(appRouterProvider);
    // The link leads to the loopback server: the browser really loads it.
    const QString link = screen.backend.baseUrl() + QStringLiteral("/news");
    const QString text = QStringLiteral("看看这个 ") + link;
    // Reaches the open conversation because the previous step left Bob's chat selected. With the
    // group still selected, the next check would wait in vain.
    QVERIFY(m_server->push(m_server->addMessage("c-bob", text.toStdString())));
    QTRY_COMPARE(messages().constFirst(), text);

    // As the bubble's link does, with a view of the conversation as the context.
    const auto closed = started(LinkUtils::openLink(conversation(), link));
    QTRY_COMPARE(top() ? top()->objectName() : QString(), QStringLiteral("inAppBrowserPage"));
    QCOMPARE(top()->property("url").toString(), link);
    // The conversation stays drawn under the barrier.
    QVERIFY(conversation() && conversation()->isVisible());
    // Keeps hover effects out of the pictures taken next.
    screen.movePointerAway();
    screen.grabBothThemes(QStringLiteral("journey_14_link_sheet"));

    // Half of the 1280 wide window and 20 from its top, a point meant to fall on the barrier above
    // the sheet and not on the sheet itself.
    QTest::mouseClick(&screen.window(), Qt::LeftButton, Qt::NoModifier, QPoint(640, 20));
    QTRY_VERIFY(closed->has_value());
    QCOMPARE(router->location(), QStringLiteral("/home"));
    QVERIFY(top()->findChild<QQuickItem *>(QStringLiteral("navRail")));
}

void TestJourney::likesAMomentOnTheSquareFromDiscover()
{
    ScreenFixture &screen = *m_screen;
    // Both moments start with 2 likes, so a change to either one shows against the same number.
    const auto moment = [](const char *id, const char *text) {
        return boost::json::object{{"id", id},          {"user_id", "u-bob"}, {"user_name", "Bob"},
                                   {"content", text},   {"like_count", 2},    {"created_at", "2025-01-01T08:00:00Z"}};
    };
    const auto page = [](boost::json::array list) { return boost::json::object{{"list", std::move(list)}}; };
    m_server->route("GET", QStringLiteral("/moment/list"),
                    FakeReply::envelope(0, "ok", page({moment("m1", "周末去爬山"), moment("m2", "新咖啡店不错")})));
    m_server->route("GET", QStringLiteral("/moment/topics/hot"), FakeReply::envelope(0, "ok", page({})));
    m_server->route("GET", QStringLiteral("/moment/my/comments"), FakeReply::envelope(0, "ok", page({})));
    m_server->route("GET", QStringLiteral("/moment/my/received-likes"), FakeReply::envelope(0, "ok", page({})));
    m_server->route("POST", QStringLiteral("/moment/m2/like"), FakeReply::envelope(0, "ok"));
    // Looks the card up again on every call instead of keeping a pointer, so it still works if the
    // list rebuilds its cards. A card that is not there gives a marker and cannot pass for a
    // count.
    const auto likesOf = [&](const char *id) {
        QQuickItem *card = screen.find(QStringLiteral("momentCard_") + QLatin1String(id));
        QQuickItem *likes = card ? card->findChild<QQuickItem *>(QStringLiteral("momentLikes")) : nullptr;
        return likes ? likes->property("text").toString() : QStringLiteral("<no card>");
    };

    QVERIFY(screen.click(QStringLiteral("railDiscover")));
    QTRY_VERIFY(screen.find(QStringLiteral("squareHeaderCard")) && screen.find(QStringLiteral("squareHeaderCard"))->isVisible());
    screen.grab(QStringLiteral("journey_15_discover"));
    QVERIFY(screen.click(QStringLiteral("squareHeaderCard")));
    QCOMPARE(screen.container.read(desktopNavIndexProvider)->state(), 4);
    QVERIFY(until([&] { return likesOf("m1") == u"2" && likesOf("m2") == u"2"; }));
    screen.grab(QStringLiteral("journey_16_square"));

    // The second card is the one liked, so a change that wrongly went to the first entry would
    // show up in the comparisons below.
    QQuickItem *card = screen.find(QStringLiteral("momentCard_m2"));
    QVERIFY(screen.clickItem(card->findChild<QQuickItem *>(QStringLiteral("momentLike"))));
    QVERIFY(screen.backend.waitForRequests(kApi + QStringLiteral("/moment/m2/like")));
    QVERIFY(until([&] { return likesOf("m2") == u"3"; }));
    // The like reply holds no count, so the 3 is the client's own 2 + 1. After another second it
    // must still be 3: a return to 2 would mean the change was undone, and 4 that it was counted
    // twice.
    passTime(1s);
    QCOMPARE(likesOf("m2"), QStringLiteral("3"));
    QCOMPARE(likesOf("m1"), QStringLiteral("2"));
    QCOMPARE(screen.backend.requestCount(kApi + QStringLiteral("/moment/m2/like")), 1);
    QVERIFY(screen.backend.expectNoRequest(kApi + QStringLiteral("/moment/m1/like")));
}

void TestJourney::opensAGroupsProfileSearchesMembersAndMutes()
{
    ScreenFixture &screen = *m_screen;
    m_server->route("GET", QStringLiteral("/chat/c-team/members"),
                    FakeReply::envelope(0, "ok", boost::json::array{
                                                     boost::json::object{{"user_id", "u-ada"}, {"nickname", "Ada"}, {"role", 1}},
                                                     boost::json::object{{"user_id", "u-bob"}, {"nickname", "Bob"}, {"role", 3}}}));
    // The reply is the same whatever is searched for, so this step tests that the client asks and
    // shows the answer, not how names are matched.
    m_server->route("GET", QStringLiteral("/chat/c-team/members/search"),
                    FakeReply::envelope(0, "ok", boost::json::array{
                                                     boost::json::object{{"user_id", "u-bob"}, {"nickname", "Bob"}, {"role", 3}}}));
    m_server->route("GET", QStringLiteral("/message/media/count"),
                    FakeReply::envelope(0, "ok", boost::json::object{{"media", 0}, {"file", 0}, {"link", 0}, {"voice", 0}}));
    m_server->route("POST", QStringLiteral("/chat/c-team/mute-chat"),
                    FakeReply::envelope(0, "ok", boost::json::object{{"is_muted", true}}));

    // Back on the chats from the square, the group's conversation; its header's chat info opens
    // the profile in the panel.
    QVERIFY(screen.click(QStringLiteral("railChats")));
    // Visibility is checked as well as presence, because a page that was left can stay alive while
    // hidden and its rows would still be found.
    QTRY_VERIFY(screen.find(QStringLiteral("chatRow_c-team")) && screen.find(QStringLiteral("chatRow_c-team"))->isVisible());
    QVERIFY(screen.click(QStringLiteral("chatRow_c-team")));
    QTRY_COMPARE(paneText("pageTitle"), QStringLiteral("产品团队"));
    QVERIFY(screen.click(QStringLiteral("chatIdentity")));
    QTRY_VERIFY(screen.find(QStringLiteral("groupProfilePage")) && screen.find(QStringLiteral("groupProfilePage"))->isVisible());
    // Two is the length of the served member list; the chat's details say 3. After the search the
    // same label is expected to show the one member found.
    QTRY_COMPARE(shown("groupMemberCount"), QStringLiteral("2"));

    QVERIFY(screen.click(QStringLiteral("groupMemberSearchToggle")));
    QTRY_VERIFY(screen.find(QStringLiteral("groupMemberSearchField")) && screen.find(QStringLiteral("groupMemberSearchField"))->isVisible());
    QVERIFY(screen.type(QStringLiteral("groupMemberSearchField"), QStringLiteral("bob")));
    // Typing alone need not send the search at once. Moving virtual time by half a second lets a
    // delay of up to that length run out before the request is awaited.
    passTime(500ms);
    QVERIFY(screen.backend.waitForRequests(kApi + QStringLiteral("/chat/c-team/members/search"), 1));
    QTRY_COMPARE(shown("groupMemberCount"), QStringLiteral("1"));

    QVERIFY(screen.click(QStringLiteral("groupMuteButton")));
    QVERIFY(screen.backend.waitForRequests(kApi + QStringLiteral("/chat/c-team/mute-chat"), 1));
    // The label names what a click would do next, so after muting it offers to unmute.
    QTRY_COMPARE(screen.find(QStringLiteral("groupMuteButton"))->property("label").toString(), QStringLiteral("取消静音"));
    screen.grab(QStringLiteral("journey_14_group_profile"));
}

// The test class has Q_OBJECT and is defined in this source file, so its generated moc code has to
// be included at the end, after the class is complete.
LANMERE_WEB_TEST_MAIN(TestJourney)
#include "tst_journey.moc"
