/*
 * Exercises the chat service against a scripted backend, covering list paging, strict reading of
 * records, member lists and toggles, and the paths, queries and bodies of requests. Each test
 * builds its own ChatServiceFixture, which holds the backend, the clock and the service. Where
 * requests are made, the replies a test depends on are routed first, then the call is awaited, and
 * then its result and the recorded requests are compared. The record readers are also called
 * directly on parsed JSON, without a request.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "core/services/api/chat_service_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

const QString kListPath = QStringLiteral("/api/v1/chat/list");

// The ids run from first to first + count - 1 and chat_id repeats the number as text, so
// chatRows(100, 100) covers "100" to "199". A test can tell from an id which page a row came from.
bj::array chatRows(int count, int first = 0)
{
    bj::array rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(bj::object{{"id", first + i}, {"chat_id", std::to_string(first + i)}});
    return rows;
}

// A count of 0 still sends a list, just an empty one, which differs from a reply without data.
FakeReply listPage(int count, int first = 0)
{
    return FakeReply::envelope(0, "ok", bj::object{{"list", chatRows(count, first)}});
}

// The parser throws on malformed text, so the JSON in the rows must be well formed even where a
// record is meant to be refused.
bj::value parsed(const QByteArray &json)
{
    return bj::parse(json.toStdString());
}

} // namespace

class TestChatServiceChats : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void chatListPages_data();
    void chatListPages();
    void recordsReadStrictly_data();
    void recordsReadStrictly();
    void recordFields();
    void memberListsAndToggles_data();
    void memberListsAndToggles();
    void requestsCarryPathsAndBodies();
};

// Each row scripts the replies for successive pages and states how many requests they should
// cause. The page size is 100, and a page with fewer rows ends the list.
void TestChatServiceChats::chatListPages_data()
{
    QTest::addColumn<QList<FakeReply>>("pages");
    QTest::addColumn<int>("requests");
    QTest::addColumn<qint64>("code");
    QTest::addColumn<int>("rows"); // -1: no data
    QTest::addColumn<bool>("complete");
    // A full page cannot show whether more rows follow, so a second request is needed to learn
    // that the list is done.
    QTest::newRow("100 then none") << QList<FakeReply>{listPage(100), listPage(0)} << 2 << qint64(0) << 100 << true;
    QTest::newRow("99") << QList<FakeReply>{listPage(99)} << 1 << qint64(0) << 99 << true;
    // The only reply is served again for each request, so the list never ends by itself. Paging
    // stops after 50 pages, 50 * 100 = 5000 rows, and reports the list as incomplete. The repeated
    // ids are not merged, or the count would be 100.
    QTest::newRow("always full") << QList<FakeReply>{listPage(100)} << 50 << qint64(0) << 5000 << false;
    // With nothing loaded yet, the server's code is passed on and there is no data.
    QTest::newRow("page 1 fails") << QList<FakeReply>{FakeReply::envelope(7, "忙")} << 1 << qint64(7) << -1 << false;
    // A failure after the first page keeps what was loaded: two pages give 200 rows under code 0,
    // and only the complete flag tells that some may be missing.
    QTest::newRow("page 3 fails") << QList<FakeReply>{listPage(100), listPage(100, 100), FakeReply::envelope(500, "x", 500)}
                                  << 3 << qint64(0) << 200 << false;
    // Missing data is not taken for an empty list: the code stays 0, but the caller gets no data.
    QTest::newRow("code 0 without data") << QList<FakeReply>{FakeReply::envelope(0, "ok")} << 1 << qint64(0) << -1 << false;
    // A row that cannot be read is not skipped. It fails the first page, and the client reports
    // its own code -1 although the envelope said 0.
    QTest::newRow("row of the wrong kind")
        << QList<FakeReply>{FakeReply::envelope(0, "ok", bj::object{{"list", bj::array{1}}})} << 1 << qint64(-1) << -1
        << false;
    QTest::newRow("row breaking a rule")
        << QList<FakeReply>{FakeReply::envelope(0, "ok", bj::object{{"list", bj::array{{{"is_pinned", "yes"}}}}})} << 1
        << qint64(-1) << -1 << false;
    QTest::newRow("data no object") << QList<FakeReply>{FakeReply::envelope(0, "ok", bj::array{})} << 1 << qint64(-1)
                                    << -1 << false;
}

void TestChatServiceChats::chatListPages()
{
    QFETCH(QList<FakeReply>, pages);
    QFETCH(int, requests);
    QFETCH(qint64, code);
    QFETCH(int, rows);
    QFETCH(bool, complete);
    ChatServiceFixture f;
    f.backend.setRoute("GET", kListPath, pages);

    const auto result = f.await(f.chat->getChatList());
    const QList<RecordedRequest> sent = f.backend.requestsTo(kListPath);
    QCOMPARE(sent.size(), requests);
    // Pages count from 1, so the request at index 0 asks for page=1. The whole query is compared,
    // which also fixes the order of its parameters.
    for (int i = 0; i < sent.size(); ++i)
        QCOMPARE(sent.at(i).query.query(), QStringLiteral("page=%1&page_size=100").arg(i + 1));
    QCOMPARE(result.code(), code);
    QCOMPARE(result.data().has_value(), rows >= 0);
    if (rows < 0)
        return;
    // The merged list carries the client's own message, not the "ok" of the replies.
    QCOMPARE(result.message(), QStringLiteral("success"));
    QCOMPARE(result.data()->chats.size(), rows);
    QCOMPARE(result.data()->complete, complete);
    // The scripted ids run on across pages, so 200 rows must end with "199". The endless list is
    // left out because each of its pages ends with "99".
    if (rows <= 200) // in order, none twice
        QCOMPARE(result.data()->chats.constLast().chatId, QString::number(rows - 1));
}

// The kind column picks the record reader, and reads tells whether it should accept the JSON. How
// strict a reader is differs between records and fields, so a rule seen for one must not be
// assumed for another.
void TestChatServiceChats::recordsReadStrictly_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("reads");
    // The ids of a chat row may be numbers, while the user_id of a member or a join request must
    // be text.
    QTest::newRow("chat: numbers as ids") << QByteArray("chat") << QByteArray(R"({"id":1,"chat_id":2,"target_id":3})") << true;
    QTest::newRow("chat: nulls") << QByteArray("chat") << QByteArray(R"({"name":null,"unread_count":null})") << true;
    QTest::newRow("chat: archived text") << QByteArray("chat") << QByteArray(R"({"is_archived":"1"})") << false;
    QTest::newRow("chat: preview a number") << QByteArray("chat") << QByteArray(R"({"last_msg_text":3})") << false;
    QTest::newRow("chat: type a text") << QByteArray("chat") << QByteArray(R"({"type":"2"})") << false;
    // An end time of the wrong kind does not refuse a mute status, although a flag of the wrong
    // kind does.
    QTest::newRow("mute: odd end time") << QByteArray("mute") << QByteArray(R"({"is_muted":true,"mute_end_time":5})") << true;
    QTest::newRow("mute: flag a text") << QByteArray("mute") << QByteArray(R"({"is_muted":"true"})") << false;
    // Counterpart of the three rows below: with the right kinds these fields pass, while a text
    // author_id, an unreadable updated_at or a text page_size each refuses the whole result.
    QTest::newRow("notes: unkept fields right") << QByteArray("notes")
        << QByteArray(R"({"list":[{"chat_id":1,"author_id":2,"is_pinned":true,"updated_at":"2026-01-01T00:00:00Z"}],"page":1})")
        << true;
    QTest::newRow("notes: author id a text") << QByteArray("notes") << QByteArray(R"({"list":[{"author_id":"2"}]})") << false;
    QTest::newRow("notes: bad update time") << QByteArray("notes") << QByteArray(R"({"list":[{"updated_at":"x"}]})") << false;
    QTest::newRow("notes: page size a text") << QByteArray("notes") << QByteArray(R"({"page_size":"20"})") << false;
    QTest::newRow("member: empty") << QByteArray("member") << QByteArray("{}") << true;
    QTest::newRow("member: role a text") << QByteArray("member") << QByteArray(R"({"role":"2"})") << false;
    // The same field that is lenient in a mute status is strict in a member: an unreadable time
    // refuses the record.
    QTest::newRow("member: lenient time refused") << QByteArray("member") << QByteArray(R"({"mute_end_time":"soon"})") << false;
    QTest::newRow("member: id a number") << QByteArray("member") << QByteArray(R"({"user_id":5})") << false;
    // The id may be any JSON kind, even an object, and an avatar that is a number does not refuse
    // the request either.
    QTest::newRow("request: any id") << QByteArray("request") << QByteArray(R"({"id":{"a":1},"avatar":7})") << true;
    QTest::newRow("request: message a number") << QByteArray("request") << QByteArray(R"({"message":1})") << false;
    QTest::newRow("request: user id a number") << QByteArray("request") << QByteArray(R"({"user_id":1})") << false;
    // There is no month 13. A creation time that is present must be readable, whereas an absent
    // one is filled with the current time, as recordFields checks.
    QTest::newRow("request: bad time") << QByteArray("request") << QByteArray(R"({"created_at":"2026-13-01"})") << false;
}

void TestChatServiceChats::recordsReadStrictly()
{
    QFETCH(QByteArray, kind);
    QFETCH(QByteArray, json);
    QFETCH(bool, reads);
    ChatServiceFixture f;
    const bj::value value = parsed(json);
    // Any kind not named here ends up in the JoinRequest branch, so a new record type needs a
    // branch of its own before the last else.
    if (kind == "chat")
        QCOMPARE(UserChat::fromJson(value).has_value(), reads);
    else if (kind == "mute")
        QCOMPARE(MuteStatus::fromJson(value).has_value(), reads);
    else if (kind == "notes")
        QCOMPARE(AnnouncementListResult::fromJson(value).has_value(), reads);
    else if (kind == "member")
        QCOMPARE(ChatMember::fromJson(value).has_value(), reads);
    else
        QCOMPARE(JoinRequest::fromJson(value).has_value(), reads);
}

void TestChatServiceChats::recordFields()
{
    ChatServiceFixture f;
    // Relative avatar paths are expected to start with this address, so it is taken from the
    // fixture and not written out.
    const QString server = f.backend.baseUrl();

    const auto row = UserChat::fromJson(parsed(
        R"({"id":"r1","chat_id":9,"target_uuid":42,"last_msg_time":"2026-03-01T08:00:00Z","avatar":"","type":3,
            "pending_request_count":2})"));
    // Numeric ids are turned into text: 9 becomes "9".
    QCOMPARE(row->chatId, QStringLiteral("9"));
    QCOMPARE(row->targetUuid, QStringLiteral("42"));
    // Compared as milliseconds since the epoch, so the zone in which the time is held does not
    // matter.
    QCOMPARE(row->lastMsgTime->toMsSinceEpoch(), Timestamp::parseIso8601("2026-03-01T08:00:00Z")->toMsSinceEpoch());
    QCOMPARE(row->avatar, QString()); // an empty reference stays empty
    QCOMPARE(row->type, 3);
    QCOMPARE(row->pendingRequestCount, 2);
    QCOMPARE(row->memberCount, 0);
    // An absent, a year 1 and an unreadable time all leave the field unset. A Chat would get the
    // current time in these cases. The JSON is passed as the message so that a failure names its
    // case.
    for (const char *noTime : {R"({})", R"({"last_msg_time":"0001-01-01T00:00:00Z"})", R"({"last_msg_time":"later"})"})
        QVERIFY2(!UserChat::fromJson(parsed(noTime))->lastMsgTime, noTime);

    QVERIFY(!MuteStatus::fromJson(parsed(R"({"mute_end_time":""})"))->muteEndTime);
    QVERIFY(MuteStatus::fromJson(parsed(R"({"mute_end_time":"2026-03-01T08:00:00Z"})"))->muteEndTime);

    const auto member = ChatMember::fromJson(parsed(R"({"user_id":"u","avatar":"/a.png"})"));
    QCOMPARE(member->avatar, server + "/a.png");
    // The role falls back to 1, not 0, when the key is absent.
    QCOMPARE(member->role, 1);
    QVERIFY(!member->muteEndTime);

    // Moves the clock away from the fixture's start, so the check on createdAt shows that the time
    // is taken when the record is read. A time stored earlier would be an hour off.
    f.clock.advance(1h);
    const auto request = JoinRequest::fromJson(parsed(R"({"id":12,"avatar":""})"));
    QCOMPARE(request->id, QStringLiteral("12"));
    // An empty avatar leaves this field unset, while a chat row keeps an empty string.
    QVERIFY(!request->avatar);
    QCOMPARE(request->createdAt, Timestamp::now());

    const auto notes = AnnouncementListResult::fromJson(
        parsed(R"({"list":[{"id":4,"content":"通知","author_avatar":"/p.png"},{"author_avatar":""}],"total":2})"));
    QCOMPARE(notes->list.size(), 2);
    QCOMPARE(notes->list.at(0).content, QStringLiteral("通知"));
    QCOMPARE(notes->list.at(0).authorAvatar, server + "/p.png");
    QVERIFY(!notes->list.at(1).authorAvatar);
    // The second entry has no created_at and gets the current time, like a join request.
    QCOMPARE(notes->list.at(1).createdAt, Timestamp::now());
}

// Each reply is given to three calls that expect different shapes, so one row shows how the member
// list and the toggles differ on the same data. Where hasData is false, the unread and muted
// columns are fillers.
void TestChatServiceChats::memberListsAndToggles_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<qint64>("code");
    QTest::addColumn<int>("members"); // -1: no list
    QTest::addColumn<qint64>("unread");
    QTest::addColumn<bool>("muted");
    QTest::addColumn<bool>("hasData");
    // A bare array is a valid member list, but the toggles need an object to find their flags in.
    QTest::newRow("list and flags") << QByteArray(R"({"code":0,"message":"m","data":[{"user_id":"a"}]})") << qint64(-1)
                                    << 1 << qint64(-1) << false << false;
    // Empty objects count as members, so two of them give a list of two.
    QTest::newRow("object") << QByteArray(R"({"code":0,"message":"m","data":{"list":[{},{}],"unread_count":5,"is_muted":true}})")
                            << qint64(0) << 2 << qint64(5) << true << true;
    // The text "[]" is not parsed a second time. The member list comes back empty but present,
    // while the toggles fail.
    QTest::newRow("text data") << QByteArray(R"({"code":0,"message":"m","data":"[]"})") << qint64(-1) << 0 << qint64(-1)
                               << false << false;
    // Absent fields are no failure: the list is empty, the unread count 0 and the mute flag false.
    QTest::newRow("fields absent") << QByteArray(R"({"code":0,"message":"m","data":{}})") << qint64(0) << 0 << qint64(0)
                                   << false << true;
    // The data of a refusal is not read, or the 1 in the list would leave no list at all. The
    // member call gives an empty list and the toggles keep code 4 without data.
    QTest::newRow("refused") << QByteArray(R"({"code":4,"message":"无权","data":{"list":[1]}})") << qint64(4) << 0
                             << qint64(-1) << false << false;
    // One entry that is no object costs the whole member list. The toggles do not look at the list
    // and read their absent flags as 0 and false.
    QTest::newRow("member no object") << QByteArray(R"({"code":0,"message":"m","data":{"list":[1]}})") << qint64(0) << -1
                                     << qint64(0) << false << true;
    // Neither a text count nor a number in place of a flag is converted, so both toggles fail
    // along with the list.
    QTest::newRow("list a text") << QByteArray(R"({"code":0,"message":"m","data":{"list":"x","unread_count":"1","is_muted":1}})")
                                 << qint64(-1) << -1 << qint64(-1) << false << false;
}

// Member lists and toggles over the same replies: "code" is the toggles' code (-1 a read
// failure), "members" what the member list holds.
void TestChatServiceChats::memberListsAndToggles()
{
    QFETCH(QByteArray, reply);
    QFETCH(qint64, code);
    QFETCH(int, members);
    QFETCH(qint64, unread);
    QFETCH(bool, muted);
    QFETCH(bool, hasData);
    ChatServiceFixture f;
    const FakeReply answer = FakeReply::jsonText(reply.toStdString());
    f.backend.setRoute("GET", "/api/v1/chat/c1/members", answer);
    f.backend.setRoute("POST", "/api/v1/chat/c1/toggle-unread", answer);
    f.backend.setRoute("POST", "/api/v1/chat/c1/mute-chat", answer);

    const auto list = f.await(f.chat->getMembers(heap("c1")));
    QCOMPARE(list.data().has_value(), members >= 0);
    if (members >= 0) {
        QCOMPARE(list.data()->size(), members);
        // The server's message reaches the caller even where the list could not be read from the
        // data; only the refusal is exempt from this check.
        QVERIFY(list.code() == 4 || list.message() == QStringLiteral("m"));
    }

    const auto unreadReply = f.await(f.chat->toggleUnread(heap("c1")));
    const auto mutedReply = f.await(f.chat->toggleMuteChat(heap("c1")));
    const bool readsAsList = QByteArray(QTest::currentDataTag()) == "list and flags";
    // A list where the toggles want an object is a read failure; a refusal keeps its code.
    QCOMPARE(unreadReply.code(), readsAsList || code == -1 ? -1 : code);
    QCOMPARE(unreadReply.data().has_value(), hasData);
    QCOMPARE(mutedReply.data().has_value(), hasData);
    if (hasData) {
        QCOMPARE(*unreadReply.data(), unread);
        QCOMPARE(*mutedReply.data(), muted);
    }
}

// All replies are routed up front, then the calls are made one after another and the recorded
// requests compared. Results are checked only where a reply was routed for them.
void TestChatServiceChats::requestsCarryPathsAndBodies()
{
    ChatServiceFixture f;
    const bj::object chatJson{{"id", 5}, {"type", 2}, {"name", "G"}};
    f.backend.setRoute("POST", "/api/v1/chat/create", FakeReply::envelope(0, "ok", chatJson));
    // The route is the encoded form of the id "a/b?x". Its reply holds a text as type, which Chat
    // refuses, so the update fails on reading although the envelope reports success.
    f.backend.setRoute("PUT", "/api/v1/chat/a%2Fb%3Fx", FakeReply::envelope(0, "ok", bj::object{{"type", "x"}}));
    f.backend.setRoute("GET", "/api/v1/chat/a%2Fb%3Fx", FakeReply::envelope(0, "ok", chatJson));
    f.backend.setRoute("GET", "/api/v1/chat/c1/mute-status",
                       FakeReply::envelope(0, "ok", bj::object{{"is_muted", true}, {"mute_end_time", "2026-03-01T08:00:00Z"}}));
    // Served in turn: the first call gets a readable request, the second one whose nickname is a
    // number.
    f.backend.setRoute("GET", "/api/v1/chat/c1/join-requests",
                       QList<FakeReply>{FakeReply::envelope(0, "好", bj::object{{"list", {{{"id", 3}, {"nickname", "N"}}}}}),
                                        FakeReply::envelope(0, "好", bj::object{{"list", {{{"nickname", 1}}}}})});
    f.backend.setRoute("GET", "/api/v1/chat/c1/announcements",
                       FakeReply::envelope(0, "ok", bj::object{{"list", bj::array{}}, {"total", 7}}));
    f.backend.setRoute("POST", "/api/v1/chat/c1/pin", FakeReply::envelope(0, "ok", bj::object{{"is_pinned", true}}));

    const auto group = f.await(f.chat->createChat(ChatType::Group, heap("G")));
    QCOMPARE(group.data()->type, ChatType::Group);
    // The list comparison also fixes the order of the keys. Arguments that were not given are left
    // out and not sent as null, but is_public is sent even when the caller does not pass it.
    QCOMPARE(keysOf(f.body("/api/v1/chat/create")), (QStringList{"type", "name", "is_public"}));
    QCOMPARE(f.body("/api/v1/chat/create").at("type").as_int64(), 2);
    QCOMPARE(f.body("/api/v1/chat/create").at("is_public").as_bool(), false);
    f.await(f.chat->createChat(ChatType::Private, std::nullopt, heap("d"), QStringList{heap("u1")}, true, heap("/a")));
    // The path now has two recorded requests, and the body compared is that of the later one. The
    // name was passed as nullopt, so its key is gone.
    QCOMPARE(keysOf(f.body("/api/v1/chat/create")),
             (QStringList{"type", "description", "member_ids", "is_public", "avatar"}));

    // An id with "/" and "?" stays one segment; an unreadable Chat is the client's failure.
    const QString oddId = heap("a/b?x");
    QCOMPARE(f.await(f.chat->getChat(oddId)).data()->name, QStringLiteral("G"));
    ChatService::GroupSettings settings;
    settings.name = heap("名");
    settings.username = heap("grp");
    const auto updated = f.await(f.chat->updateChat(oddId, settings));
    // The code 0 and the "ok" of the envelope are both replaced by the client's own code and
    // message.
    QCOMPARE(updated.code(), -1);
    QCOMPARE(updated.message(), QStringLiteral("发生未知错误"));
    // Unlike creation, an update sends the full set of settings: description and the permission
    // flags go out although only name and username were filled in. A caller that leaves a field
    // alone therefore sends its default, such as true for can_send_message.
    QCOMPARE(keysOf(f.body("/api/v1/chat/a%2Fb%3Fx")),
             (QStringList{"name", "description", "username", "is_public", "join_approval", "can_send_message",
                          "can_send_media", "can_send_links", "can_add_members", "can_pin_messages",
                          "member_protection"}));
    QCOMPARE(f.body("/api/v1/chat/a%2Fb%3Fx").at("can_send_message").as_bool(), true);

    const auto mute = f.await(f.chat->getMuteStatus(heap("c1"), heap("u 1")));
    QVERIFY(mute.data()->isMuted && mute.data()->muteEndTime);
    // The blank in the user id must survive the encoding of the query and come back unchanged.
    QCOMPARE(f.backend.requestsTo("/api/v1/chat/c1/mute-status").at(0).queryValue("user_id"), QStringLiteral("u 1"));

    const auto requests = f.await(f.chat->getJoinRequests(heap("c1")));
    QCOMPARE(requests.message(), QStringLiteral("success"));
    QCOMPARE(requests.data()->at(0).id, QStringLiteral("3"));
    f.clock.advance(300ms);
    // A single unreadable row fails the whole call, as in the chat list.
    QCOMPARE(f.await(f.chat->getJoinRequests(heap("c1"))).code(), -1);

    const auto notes = f.await(f.chat->getAnnouncements(heap("c1"), 2, 15));
    // The total is taken from the reply and not counted: the list here is empty.
    QCOMPARE(notes.data()->total, 7);
    QCOMPARE(f.backend.requestsTo("/api/v1/chat/c1/announcements").at(0).query.query(),
             QStringLiteral("page=2&page_size=15"));
    QCOMPARE(*f.await(f.chat->togglePin(heap("c1"))).data(), true);

    // This test routes no reply for the calls from here on, so their results are dropped and only
    // the requests are looked at. The slash in the request id is encoded, which keeps "review" the
    // segment right after it.
    f.await(f.chat->reviewJoinRequest(heap("c1"), heap("r/1"), true));
    QCOMPARE(f.backend.requestsTo("/api/v1/chat/c1/join-requests/r%2F1/review").at(0).json->at("approve").as_bool(), true);
    f.await(f.chat->updateAnnouncement(heap("c1"), 8, heap("新")));
    f.await(f.chat->deleteAnnouncement(heap("c1"), 8));
    // Updating and deleting address the same path, so the two calls add up to two requests.
    QCOMPARE(f.backend.requestsTo("/api/v1/chat/c1/announcements/8").size(), 2);
    f.await(f.chat->searchMembers(heap("c1"), heap("李")));
    // The query is decoded before the comparison because the keyword travels percent-encoded. Page
    // 1 and size 200 are the defaults when the caller names neither.
    QCOMPARE(f.backend.requestsTo("/api/v1/chat/c1/members/search").at(0).query.query(QUrl::FullyDecoded),
             QStringLiteral("keyword=李&page=1&page_size=200"));
    f.await(f.chat->joinChat(heap("c1")));
    f.await(f.chat->leaveChat(heap("c1")));
    f.await(f.chat->hideChat(heap("c1")));
    f.await(f.chat->clearChatHistory(heap("c1")));
    f.await(f.chat->clearChatHistoryForBoth(heap("c1")));
    // These actions carry everything in the path, so each must be one POST with an empty body. The
    // count of one also keeps "clear" apart from "clear-both": a call sent to the wrong one of the
    // two would give 2 and 0.
    for (const char *tail : {"join", "leave", "hide", "clear", "clear-both"}) {
        const QList<RecordedRequest> sent = f.backend.requestsTo(QStringLiteral("/api/v1/chat/c1/") + tail);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).method, QByteArray("POST"));
        QVERIFY(sent.at(0).body.isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestChatServiceChats)
#include "tst_chat_service_chats.moc"
