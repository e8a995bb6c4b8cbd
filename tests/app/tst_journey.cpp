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
#include "core/utils/timestamp.h"
#include "support/heap_text.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QString kApi = QStringLiteral("/api/v1");

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// The server side of the journey: one account, its chats and their messages, answered over
// the fake backend's REST routes and pushed over its socket as a real server would.
struct JourneyServer
{
    struct Chat
    {
        std::string id;
        std::string name;
        int type = 1; // 1 private, 2 group
        QList<boost::json::object> messages; // oldest first
        int unread = 0;
    };

    explicit JourneyServer(FakeBackend &backend) : backend(backend)
    {
        const auto ok = [](boost::json::value data) { return FakeReply::envelope(0, "ok", data); };
        route("POST", "/auth/login", [this, ok](const RecordedRequest &request) {
            const boost::json::object &body = request.json->as_object();
            if (body.at("username") != "ada" || body.at("password") != utf8(password).c_str())
                return FakeReply::envelope(401, "用户名或密码错误");
            return ok(boost::json::object{{"token", "tok-ada"}, {"user", user()}});
        });
        route("GET", "/user/me", [this, ok](const RecordedRequest &) { return ok(user()); });
        route("GET", "/app/settings", ok(boost::json::object{{"message_crypto_mode", "plain"}}));
        // No key backup on this server: sealing one derives its key in 60,000 rounds, which
        // takes seconds under the sanitizers' slow stack traces.
        route("GET", "/user/e2ee/key-backup", FakeReply::envelope(503, "暂不可用"));
        route("PUT", "/user/e2ee/device-key", ok(nullptr));
        route("GET", "/contact/requests", ok(boost::json::object{{"list", boost::json::array{}}}));
        route("GET", "/app/discovery", ok(boost::json::array{}));
        route("GET", "/chat/list", [this, ok](const RecordedRequest &request) {
            const bool first = request.queryValue(QStringLiteral("page")) != QLatin1String("2");
            return ok(boost::json::object{{"list", first ? chatRows() : boost::json::array{}}});
        });
        route("GET", "/message/list", [this, ok](const RecordedRequest &request) {
            return ok(history(utf8(request.queryValue(QStringLiteral("chat_id")))));
        });
        route("POST", "/message/sync", [this, ok](const RecordedRequest &request) {
            const boost::json::object &body = request.json->as_object();
            return ok(since(std::string(body.at("chat_id").as_string()), body.at("last_seq").to_number<std::int64_t>()));
        });
        route("POST", "/message/read", [this, ok](const RecordedRequest &request) {
            chat(std::string(request.json->as_object().at("chat_id").as_string())).unread = 0;
            return ok(nullptr);
        });
        route("PUT", "/user/push-settings", ok(nullptr));
    }

    void route(const char *method, const char *path, FakeReply reply)
    {
        backend.setRoute(method, kApi + QLatin1String(path), std::move(reply));
    }
    void route(const char *method, const char *path, FakeBackend::Handler handler)
    {
        backend.setRoute(method, kApi + QLatin1String(path), std::move(handler));
    }

    static boost::json::object user()
    {
        return {{"id", 7}, {"uuid", "u-ada"}, {"username", "ada"}, {"nickname", "Ada"},
                {"created_at", "2024-03-01T10:00:00Z"}};
    }

    void addChat(const std::string &id, const std::string &name, int type)
    {
        chats.push_back({id, name, type, {}});
    }

    Chat &chat(const std::string &id)
    {
        for (Chat &chat : chats) {
            if (chat.id == id)
                return chat;
        }
        qFatal("no chat %s", id.c_str());
    }

    // A text from Bob, now; kept for the lists and the catch-up, and returned for a push.
    boost::json::object addMessage(const std::string &chatId, const std::string &text, bool unread = true)
    {
        ++seq;
        boost::json::object message{{"id", seq},
                                    {"msg_id", chatId + "-m" + std::to_string(seq)},
                                    {"chat_id", chatId},
                                    {"seq", seq},
                                    {"sender_id", "u-bob"},
                                    {"sender_name", "Bob"},
                                    {"type", 1},
                                    {"content", boost::json::object{{"text", text}}},
                                    {"created_at", Timestamp::now().toIso8601Utc()}};
        chat(chatId).messages.append(message);
        chat(chatId).unread += unread ? 1 : 0;
        return message;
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
    QString password = heapText("correct horse");
    std::vector<Chat> chats;
    std::int64_t seq = 100;
};

} // namespace

// The whole client as a user meets it: the root view over the real router, pages and
// services, talking to the fake backend on loopback. Only the keyring and the clock are
// stand-ins. Each step builds on the one before; after a failed step the rest are skipped.
class TestJourney : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void signsIn();
    void reconnectsAfterTheServerRestarts();

private:
    QQuickItem *top() const
    {
        return qvariant_cast<QQuickItem *>(m_screen->find(QStringLiteral("rootStack"))->property("currentItem"));
    }
    // Moves virtual time on while waiting on the real event loop, so back-offs and debounces pass.
    bool until(const std::function<bool()> &done, std::chrono::milliseconds step = 250ms)
    {
        return QTest::qWaitFor([&] {
            if (done())
                return true;
            m_screen->clock.advance(step);
            return done();
        }, 10000);
    }
    // What a label, field or tooltip of the window shows.
    QString shown(const char *objectName) const
    {
        const QObject *item = m_screen->findObject(QString::fromLatin1(objectName));
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
    // The count on the rail's chat entry as drawn; empty without a badge.
    QString railBadge() const
    {
        const QQuickItem *pill = m_screen->find(QStringLiteral("railChatsBadge"));
        if (!pill || !pill->isVisible() || pill->childItems().isEmpty())
            return {};
        return pill->childItems().constFirst()->property("text").toString();
    }
    // Lets `span` of virtual time pass in small steps, the real event loop running between
    // them, so pauses between requests and replies in flight run out.
    bool passTime(std::chrono::milliseconds span)
    {
        const Scheduler::TimePoint end = m_screen->clock.now() + span;
        return QTest::qWaitFor([&] {
            m_screen->clock.advance(50ms);
            return m_screen->clock.now() >= end;
        }, 10000);
    }
    std::shared_ptr<WebSocketService> socket() const { return m_screen->container.read(webSocketServiceProvider); }

    QTemporaryDir m_storeDir;
    std::unique_ptr<ScreenFixture> m_screen;
    std::unique_ptr<JourneyServer> m_server;
    bool m_failed = false;
};

void TestJourney::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(openLocalStore(IsarService::instance(), m_storeDir.path()));
    m_screen = std::make_unique<ScreenFixture>(QSize(1280, 800));
    m_server = std::make_unique<JourneyServer>(m_screen->backend);
    m_server->addChat("c-team", "产品团队", 2);
    m_server->addChat("c-bob", "Bob", 1);
    for (int i = 1; i <= 30; ++i)
        m_server->addMessage("c-team", "第 " + std::to_string(i) + " 条", false);
    m_server->addMessage("c-bob", "在吗？");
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
    m_failed = m_failed || QTest::currentTestFailed();
}

void TestJourney::cleanupTestCase()
{
    // The client's work under way ends before it is torn down.
    QVERIFY(!m_screen || passTime(2s));
    m_server.reset();
    m_screen.reset();
    IsarService::instance().resetForTesting();
}

void TestJourney::signsIn()
{
    ScreenFixture &screen = *m_screen;
    QVERIFY(screen.load(QStringLiteral("TovikIMApp")));
    const auto router = screen.container.read(appRouterProvider);
    QTRY_COMPARE(router->location(), QStringLiteral("/login"));
    QTRY_VERIFY(top() && top()->findChild<QObject *>(QStringLiteral("loginViewModel")));
    screen.grab(QStringLiteral("journey_1_sign_in"));

    QVERIFY(screen.click(QStringLiteral("agreementBox")));
    QVERIFY(screen.type(QStringLiteral("usernameField"), heapText("ada")));
    QVERIFY(screen.type(QStringLiteral("passwordField"), m_server->password));
    QVERIFY(screen.click(QStringLiteral("loginButton")));

    QVERIFY(until([&] { return router->location() == QLatin1String("/home"); }));
    QTRY_VERIFY(top()->findChild<QQuickItem *>(QStringLiteral("navRail")));
    QTRY_COMPARE(socket()->state(), WSConnectionState::Connected);
    QCOMPARE(screen.backend.webSocket(0).query.queryItemValue(QStringLiteral("token")), QStringLiteral("tok-ada"));
    screen.grab(QStringLiteral("journey_2_home"));
}

void TestJourney::reconnectsAfterTheServerRestarts()
{
    ScreenFixture &screen = *m_screen;
    const auto socket = this->socket();
    QTRY_COMPARE(shown("connectionTooltip"), QStringLiteral("已连接 · 延迟 0ms"));

    // The server goes away with the socket, and stays away through a few attempts.
    screen.backend.stop();
    QTRY_COMPARE(shown("connectionTooltip"), QStringLiteral("连接已断开"));
    screen.clock.advance(10s);
    QVERIFY(socket->state() != WSConnectionState::Connected);
    screen.grab(QStringLiteral("journey_5_offline"));

    QVERIFY(screen.backend.restart());
    QVERIFY(until([&] { return socket->state() == WSConnectionState::Connected; }));
    QCOMPARE(screen.backend.openWebSocketCount(), 1);
    QTRY_COMPARE(shown("connectionTooltip"), QStringLiteral("已连接 · 延迟 0ms"));
    // The list refreshed on the way back: Bob's unanswered message counts.
    QTRY_COMPARE(railBadge(), QStringLiteral("1"));

    // A message after the return counts once, also once the catch-up has run.
    QVERIFY(m_server->push(m_server->addMessage("c-bob", "回来了吗？")));
    QTRY_COMPARE(railBadge(), QStringLiteral("2"));
    QVERIFY(passTime(1s));
    QCOMPARE(railBadge(), QStringLiteral("2"));
    screen.grab(QStringLiteral("journey_6_reconnected"));
}

QTEST_MAIN(TestJourney)
#include "tst_journey.moc"
