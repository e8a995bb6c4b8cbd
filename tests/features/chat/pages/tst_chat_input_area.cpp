/*
 * Checks which bar stands at the bottom of a chat, the composer or a notice in its place, and with
 * what text. The result follows from the chat type, the loaded details, the mute status and, in a
 * private chat, the contact list. Tests set the fake answers first, show chat "c1", and wait until
 * the area's kind and text, joined as "kind:text", are as expected. The joining test also swaps
 * the details between two loads, so that the reload after the request finds the new role.
 */
#include <QtTest>

#include "core/utils/detached_task.h"
#include "features/chat/pages/chat_detail_page/chat_input_area.h"
#include "features/chat/pages/chat_composer_fixture.h"
#include "features/contacts/providers/contact_provider.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QString kContactListPath = QStringLiteral("/api/v1/contact/list");

struct Fixture : ChatComposerFixture
{
    // Adds the name, so a case lists just the fields the input area depends on. A second call
    // replaces the answer for later loads, which the joining test uses.
    void answerDetails(boost::json::object details)
    {
        details["name"] = "c1";
        api.backend.setRoute("GET", chatPath("c1"), FakeReply::envelope(0, "ok", details));
    }
    void answerContacts(boost::json::array rows)
    {
        api.backend.setRoute("GET", kContactListPath,
                             FakeReply::envelope(0, "ok", boost::json::object{{"list", std::move(rows)}}));
    }
    // Goes through the page, so it is called after shown().
    ChatInputArea &area() { return *page->inputArea(); }
    // The kind and text once every request under way was answered.
    QString settled()
    {
        settleReplies();
        api.backend.waitIdle();
        return area().kindName() + QLatin1Char(':') + area().text();
    }
};

} // namespace

class TestChatInputArea : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void privateChatOpensWhenThePeersContactArrives();
    void sources_data();
    void sources();
    void join_data();
    void join();
};

// Starts with an empty contact list, so the peer is no friend and the chat is closed for writing.
// Once the contact is loaded, the area must open by itself; the page is neither reopened nor told.
void TestChatInputArea::privateChatOpensWhenThePeersContactArrives()
{
    Fixture f;
    f.loadRows({Fixture::row("c1", 1, {{"target_uuid", "u7"}})});
    f.answerContacts({});
    f.shown(ChatType::Private);
    QCOMPARE(f.settled(), QStringLiteral("friendOnly:成为好友后才能发送消息"));
    QVERIFY(!f.page->_findPrivateContact());
    // The row's target_uuid arrives as the peer's uuid, the link by which the contact is found
    // later.
    QCOMPARE(f.page->_findCurrentChatItem()->peerUuid, std::optional<QString>(QStringLiteral("u7")));

    // The contact's id is 70 and its uuid "u7", so the match with the row must go by uuid.
    f.answerContacts({boost::json::object{{"id", 70}, {"uuid", "u7"}, {"name", "Peer"}}});
    const auto contacts = f.container.read(contactListProvider);
    // The load runs detached, so the test can move the clock while it is under way and watch the
    // contact list fill.
    startDetached(contacts->loadFromServer(true));
    QVERIFY(f.api.clock.advanceUntil([&] { return !contacts->state().isEmpty(); }, 100ms));
    QCOMPARE(f.settled(), QStringLiteral("composer:"));
    QCOMPARE(f.page->_findPrivateContact()->name, QStringLiteral("Peer"));
}

void TestChatInputArea::sources_data()
{
    QTest::addColumn<int>("chatType");
    QTest::addColumn<QString>("details"); // JSON of the details, or "" for a failed load
    QTest::addColumn<FakeReply>("mute");
    QTest::addColumn<QString>("expected");

    const int group = int(ChatType::Group), channel = int(ChatType::Channel);
    const auto muted = [](const char *end) {
        boost::json::object status{{"is_muted", true}};
        if (end)
            status["mute_end_time"] = end;
        return FakeReply::envelope(0, "ok", status);
    };
    const FakeReply free = FakeReply::envelope(0, "ok", boost::json::object{{"is_muted", false}});
    QTest::newRow("member, not muted") << group << R"({"my_role":1})" << free << "composer:";
    // An end time that can't be read does not lift the mute; just the remaining time is left out
    // of the text.
    QTest::newRow("muted, end unreadable") << group << R"({"my_role":1})" << muted("soon") << "muted:您已被禁言";
    // The end is a fixed date, so the expected "1 天" depends on the time that the fixture's clock
    // shows.
    QTest::newRow("muted for a day and more") << group << R"({"my_role":1})" << muted("2026-03-03T07:00:00Z")
                                              << "muted:您已被禁言，剩余 1 天";
    // A failed mute lookup does not close the chat: a member keeps the composer, whether the
    // server refuses or, as in the next case, its answer can't be parsed.
    QTest::newRow("mute lookup refused") << group << R"({"my_role":1})" << FakeReply::envelope(500, "err")
                                         << "composer:";
    QTest::newRow("mute lookup unreadable") << group << R"({"my_role":1})" << FakeReply::jsonText("{") << "composer:";
    // A subscriber can't post although the mute status says not muted; the notice uses the same
    // "muted" kind with its own text.
    QTest::newRow("channel subscriber") << channel << R"({"my_role":1})" << free << "muted:仅管理员可发布内容";
    // The same can_send_message of false stops a member with role 1 but not, in the next case, the
    // owner with role 3.
    QTest::newRow("all muted, member") << group << R"({"my_role":1,"can_send_message":false})" << free
                                       << "muted:全员禁言中";
    QTest::newRow("all muted, owner") << group << R"({"my_role":3,"can_send_message":false})" << free
                                      << "composer:";
    QTest::newRow("pending request") << group << R"({"my_role":0,"pending_request":true})" << free
                                     << "pending:已提交申请，等待审批";
    // Without details there is no known role, so the area offers to join, in the wording for a
    // channel.
    QTest::newRow("details failed, channel") << channel << "" << free << "join:加入频道";
}

void TestChatInputArea::sources()
{
    QFETCH(int, chatType);
    QFETCH(QString, details);
    QFETCH(FakeReply, mute);
    QFETCH(QString, expected);
    Fixture f;
    // The body is cut off after "data", so it can't be parsed and the load of the details fails.
    if (details.isEmpty())
        f.api.backend.setRoute("GET", chatPath("c1"), FakeReply::jsonText("{\"code\":0,\"data\":"));
    else
        f.answerDetails(boost::json::parse(details.toStdString()).as_object());
    f.api.backend.setRoute("GET", chatPath("c1", "mute-status"), mute);
    f.shown(ChatType(chatType));
    // Details and mute status are answered by separate requests, so the area may pass through
    // other states first. The comparison after this wait makes sure that the expected state still
    // holds once the backend is idle.
    QVERIFY(QTest::qWaitFor([&] {
        f.settleReplies();
        return f.area().kindName() + QLatin1Char(':') + f.area().text() == expected;
    }));
    QCOMPARE(f.settled(), expected);
}

void TestChatInputArea::join_data()
{
    QTest::addColumn<int>("chatType");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("detailsAfter");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("expected");

    const int group = int(ChatType::Group), channel = int(ChatType::Channel);
    // Without a message the field is left out, and the text then comes from the client, worded
    // differently for a group and a channel.
    const auto approval = [](const char *message) {
        boost::json::object data{{"requires_approval", true}};
        if (message)
            data["message"] = message;
        return FakeReply::envelope(0, "ok", data);
    };
    // The server's message goes before the client's own wording. The pending notice that follows
    // comes from the reloaded details.
    QTest::newRow("approval with the server's message")
        << group << approval("请等待群主审批") << R"({"my_role":0,"pending_request":true})" << "请等待群主审批"
        << "pending:已提交申请，等待审批";
    QTest::newRow("approval, group") << group << approval(nullptr) << R"({"my_role":0,"pending_request":true})"
                                     << "已提交加入申请，请等待审批" << "pending:已提交申请，等待审批";
    QTest::newRow("approval, channel") << channel << approval(nullptr) << R"({"my_role":0,"pending_request":true})"
                                       << "已提交订阅申请，请等待审批" << "pending:已提交申请，等待审批";
    QTest::newRow("joined a group") << group << FakeReply::envelope(0, "ok") << R"({"my_role":1})" << "已加入群组"
                                    << "composer:";
    // Joining succeeds, yet the area ends as a notice and not a composer, since a subscriber with
    // role 1 may not post.
    QTest::newRow("subscribed a channel") << channel << FakeReply::envelope(0, "ok") << R"({"my_role":1})"
                                          << "已订阅频道" << "muted:仅管理员可发布内容";
    // A refusal shows the server's text and leaves the join button in place. With an empty text,
    // the next two cases expect a fallback that depends on the chat type.
    QTest::newRow("refused with a text") << group << FakeReply::envelope(40001, "群已满") << R"({"my_role":0})"
                                         << "群已满" << "join:加入群组";
    QTest::newRow("refused without a text, group") << group << FakeReply::envelope(40001, "") << R"({"my_role":0})"
                                                   << "加入失败" << "join:加入群组";
    QTest::newRow("refused without a text, channel") << channel << FakeReply::envelope(40001, "")
                                                     << R"({"my_role":0})" << "订阅失败" << "join:加入频道";
}

void TestChatInputArea::join()
{
    QFETCH(int, chatType);
    QFETCH(FakeReply, reply);
    QFETCH(QString, detailsAfter);
    QFETCH(QString, bar);
    QFETCH(QString, expected);
    Fixture f;
    // Role 0 without a pending request is the state in which the area offers to join.
    f.answerDetails({{"my_role", 0}});
    f.api.backend.setRoute("GET", chatPath("c1", "mute-status"),
                           FakeReply::envelope(0, "ok", boost::json::object{{"is_muted", false}}));
    f.shown(ChatType(chatType));
    QVERIFY(QTest::qWaitFor([&] {
        f.settleReplies();
        return f.area().kindName() == QLatin1String("join");
    }));
    QCOMPARE(f.area().text(), chatType == int(ChatType::Channel) ? QStringLiteral("加入频道") : QStringLiteral("加入群组"));
    // Taken after the first load, so that the comparison at the end sees just the reloads caused
    // by joining.
    const int detailLoads = f.api.backend.requestCount(chatPath("c1"));

    f.api.backend.setRoute("POST", chatPath("c1", "join"), reply);
    // Must be set before _joinChat(): the reload that follows an accepted request has to find the
    // new role, or the area would stay at "join".
    f.answerDetails(boost::json::parse(detailsAfter.toStdString()).as_object());
    f.area()._joinChat();
    QVERIFY(f.api.backend.waitForRequests(chatPath("c1", "join")));
    // Reloads within the client's repeat window wait it out on the clock.
    QVERIFY(f.api.clock.advanceUntil([&] { return !f.barTexts().isEmpty(); }, 100ms));
    QCOMPARE(f.barTexts().first(), bar);
    QVERIFY(f.api.clock.advanceUntil(
        [&] { return f.area().kindName() + QLatin1Char(':') + f.area().text() == expected; }, 100ms));
    QCOMPARE(f.settled(), expected);
    // The cases that are refused are those that end where they began, at "join". The details must
    // be loaded again after an accepted request and must not be after a refused one, and the
    // comparison checks both directions.
    const bool refused = expected.startsWith(QLatin1String("join"));
    QCOMPARE(f.api.backend.requestCount(chatPath("c1")) > detailLoads, !refused);
}

QTEST_MAIN(TestChatInputArea)
#include "tst_chat_input_area.moc"
