/*
 * Checks how meeting replies become records: details with their participants, join results, active
 * info and create results. Most tests are tables in which a row holds JSON text, parsed builds the
 * value, fromJson reads it, and the fields are compared with the row's columns. Reading is
 * tolerant within an object, where a bad field falls back to a default or to absent, and strict
 * about the overall shape, where fromJson returns nothing. Avatars depend on the configured
 * server, which is shared state, so it is set before and reset after each run.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "core/services/api/api_config.h"
#include "core/services/api/meeting_active_info.h"
#include "core/services/api/meeting_create_result.h"
#include "core/services/api/meeting_detail.h"
#include "core/services/api/meeting_join_result.h"

using namespace lanmere;

namespace {

// Avatar paths are completed with this address, so the expected URL in the "an uploads path" row
// must begin with it.
const QString kServer = QStringLiteral("https://im.example.com");

// boost::json::parse throws on malformed text, so a row must hold valid JSON, even where the
// record is expected to refuse it.
boost::json::value parsed(const QString &json)
{
    return boost::json::parse(json.toStdString());
}

// A detail whose only participant is `person` (a JSON object).
std::optional<MeetingParticipant> onlyParticipant(const QString &person)
{
    const std::optional<MeetingDetail> detail =
        MeetingDetail::fromJson(parsed(QStringLiteral(R"({"participants":[%1]})").arg(person)));
    // Also returns nothing when the list does not hold exactly one entry, so a dropped participant
    // shows up as a failed check and not as a read past the end.
    if (!detail || detail->participants.size() != 1)
        return std::nullopt;
    return detail->participants.first();
}

} // namespace

// The meeting replies as the records read them: whatever kind a value comes in, it is taken
// as its text; flags, counts, times and avatars follow their own rules; only a payload that
// is not an object, or a participant list that is not a list, is refused.
class TestMeetingRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void flags_data();
    void flags();
    void detailDefaultsAndCounts_data();
    void detailDefaultsAndCounts();
    void detailTimes_data();
    void detailTimes();
    void participantList_data();
    void participantList();
    void participantFields_data();
    void participantFields();
    void joinCredentials_data();
    void joinCredentials();
    void createResultTakesAnyKind();
    void payloadsThatAreNotObjects_data();
    void payloadsThatAreNotObjects();
};

// Qt Test calls init and cleanup around every data row, not just around each test function. The
// reset comes first so that no earlier setting remains beneath the new server.
void TestMeetingRecords::init()
{
    ApiConfig::resetForTesting();
    ApiConfig::updateServer(kServer);
}

void TestMeetingRecords::cleanup()
{
    ApiConfig::resetForTesting();
}

void TestMeetingRecords::flags_data()
{
    QTest::addColumn<QString>("value"); // JSON, "" for absent
    QTest::addColumn<bool>("set");
    QTest::newRow("true") << "true" << true;
    QTest::newRow("the text 1") << R"("1")" << true;
    // A flag is set by JSON true or by a value whose text is "1". The number 1 passes through its
    // text, while the text "true" is neither of the two and stays unset.
    QTest::newRow("the number 1 (its text is 1)") << "1" << true;
    QTest::newRow("the text true") << R"("true")" << false;
    QTest::newRow("the text 0") << R"("0")" << false;
    QTest::newRow("false") << "false" << false;
    QTest::newRow("null") << "null" << false;
    QTest::newRow("absent") << "" << false;
}

void TestMeetingRecords::flags()
{
    QFETCH(QString, value);
    QFETCH(bool, set);
    // Builds an object with just the one key, for example {"has_active":"1"}. An empty value gives
    // {}, which is how the "absent" row differs from the "null" one.
    const auto with = [&](const char *key) {
        return parsed(value.isEmpty() ? QStringLiteral("{}") : QStringLiteral(R"({"%1":%2})").arg(key, value));
    };
    const std::optional<MeetingActiveInfo> active = MeetingActiveInfo::fromJson(with("has_active"));
    QVERIFY(active);
    QCOMPARE(active->hasActive, set);
    // Runs the same rows through a second record, so both flags are held to one rule.
    const std::optional<MeetingJoinResult> join = MeetingJoinResult::fromJson(with("approval_required"));
    QVERIFY(join);
    QCOMPARE(join->approvalRequired, set);
}

void TestMeetingRecords::detailDefaultsAndCounts_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<qint64>("maxParticipants");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<QString>("meetingType");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("hasChatId");

    // The qint64 casts are needed: a column accepts exactly its declared type, and a bare 16 would
    // be an int. Plain string literals are the exception, as Qt Test stores them as QString.
    QTest::newRow("empty") << "{}" << qint64(16) << qint64(0) << "video" << "active" << "" << false;
    // An explicit null gives the same defaults as a missing key: 16 places, type "video", status
    // "active" and no chat id.
    QTest::newRow("nulls") << R"({"max_participants":null,"meeting_type":null,"status":null,"chat_id":null})"
                           << qint64(16) << qint64(0) << "video" << "active" << "" << false;
    QTest::newRow("numbers") << R"({"max_participants":20,"duration":95,"meeting_type":"voice","status":"ended"})"
                             << qint64(20) << qint64(95) << "voice" << "ended" << "" << false;
    // Whole numbers are also accepted as text, so "20" gives 20.
    QTest::newRow("counts as text") << R"({"max_participants":"20","duration":"7"})" << qint64(20) << qint64(7)
                                    << "video" << "active" << "" << false;
    // Neither "abc" nor 1.5 is a whole number, so the counts go back to 16 and 0; the fraction is
    // not rounded or cut to 1.
    QTest::newRow("counts unreadable") << R"({"max_participants":"abc","duration":1.5})" << qint64(16) << qint64(0)
                                       << "video" << "active" << "" << false;
    // Scalars of another kind are taken as their text: 42 becomes the title "42", true the status
    // "true" and 7 the chat id "7".
    QTest::newRow("texts of another kind") << R"({"title":42,"chat_id":7,"status":true})" << qint64(16) << qint64(0)
                                           << "video" << "true" << "42" << true;
}

void TestMeetingRecords::detailDefaultsAndCounts()
{
    QFETCH(QString, json);
    QFETCH(qint64, maxParticipants);
    QFETCH(qint64, duration);
    QFETCH(QString, meetingType);
    QFETCH(QString, status);
    QFETCH(QString, title);
    QFETCH(bool, hasChatId);
    const std::optional<MeetingDetail> detail = MeetingDetail::fromJson(parsed(json));
    // Even the row with unreadable counts must produce a detail; a bad field does not reject the
    // record.
    QVERIFY(detail);
    QCOMPARE(detail->maxParticipants, maxParticipants);
    QCOMPARE(detail->duration, duration);
    QCOMPARE(detail->meetingType, meetingType);
    QCOMPARE(detail->status, status);
    QCOMPARE(detail->title, title);
    QCOMPARE(detail->chatId.has_value(), hasChatId);
    if (hasChatId)
        QCOMPARE(*detail->chatId, QStringLiteral("7"));
    // None of the rows has a participants key, and a missing list reads as an empty one.
    QVERIFY(detail->participants.isEmpty());
}

void TestMeetingRecords::detailTimes_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<qint64>("ms"); // since the epoch; -1 for absent
    QTest::newRow("ISO 8601 in UTC") << R"("2024-05-01T10:00:00Z")" << qint64(1714557600000);
    // Noon at +02:00 is 10:00 in UTC, the same instant as the row above, so the offset has to be
    // applied and not dropped.
    QTest::newRow("with an offset") << R"("2024-05-01T12:00:00+02:00")" << qint64(1714557600000);
    QTest::newRow("unparsable") << R"("soon")" << qint64(-1);
    QTest::newRow("empty") << R"("")" << qint64(-1);
    // Numbers are not read as epoch times: 17 gives no start time.
    QTest::newRow("a number") << "17" << qint64(-1);
    QTest::newRow("null") << "null" << qint64(-1);
}

void TestMeetingRecords::detailTimes()
{
    QFETCH(QString, value);
    QFETCH(qint64, ms);
    const std::optional<MeetingDetail> detail =
        MeetingDetail::fromJson(parsed(QStringLiteral(R"({"meeting_id":"m1","start_time":%1})").arg(value)));
    // An unreadable time costs only that field, so the detail itself must still be there.
    QVERIFY(detail);
    QCOMPARE(detail->startTime.has_value(), ms >= 0);
    if (ms >= 0)
        QCOMPARE(detail->startTime->toMsSinceEpoch(), ms);
}

void TestMeetingRecords::participantList_data()
{
    QTest::addColumn<QString>("participants"); // JSON
    QTest::addColumn<QStringList>("userIds");   // empty with `read` false: the detail is refused
    QTest::addColumn<bool>("read");
    // Entries that are not objects are skipped without spoiling the list, and the order of the
    // rest is kept. The bare text "u9" is not taken as a user id.
    QTest::newRow("objects among others") << R"([{"user_id":"u1"},5,null,"u9",[],{"user_id":"u2"}])"
                                          << QStringList{"u1", "u2"} << true;
    QTest::newRow("one object, a number and null") << R"([{"user_id":"u1"},5,null])" << QStringList{"u1"} << true;
    QTest::newRow("empty") << "[]" << QStringList() << true;
    // Null stands for an empty list, while any other value that is not a list refuses the whole
    // detail, as the last two rows show.
    QTest::newRow("null") << "null" << QStringList() << true;
    QTest::newRow("a text") << R"("x")" << QStringList() << false;
    QTest::newRow("an object") << R"({"user_id":"u1"})" << QStringList() << false;
}

void TestMeetingRecords::participantList()
{
    QFETCH(QString, participants);
    QFETCH(QStringList, userIds);
    QFETCH(bool, read);
    const std::optional<MeetingDetail> detail = MeetingDetail::fromJson(
        parsed(QStringLiteral(R"({"meeting_id":"m1","participants":%1})").arg(participants)));
    QCOMPARE(detail.has_value(), read);
    // A refused detail has no participants to read, so the test must stop before using it.
    if (!read)
        return;
    QStringList ids;
    for (const MeetingParticipant &participant : detail->participants)
        ids.append(participant.userId);
    QCOMPARE(ids, userIds);
}

void TestMeetingRecords::participantFields_data()
{
    QTest::addColumn<QString>("person");
    // The rows write "-" for absent because an empty text could not be told from an avatar that
    // was read as empty.
    QTest::addColumn<QString>("avatar"); // "-" for absent
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("mutedAudio");
    QTest::addColumn<bool>("mutedVideo");
    QTest::addColumn<QString>("userId");

    QTest::newRow("nothing given") << "{}" << "-" << "member" << "invited" << false << false << "";
    // An empty avatar counts as none at all and is not completed into the bare server address.
    QTest::newRow("an empty avatar") << R"({"user_avatar":""})" << "-" << "member" << "invited" << false << false << "";
    QTest::newRow("an uploads path") << R"({"user_avatar":"/uploads/a.png"})" << "https://im.example.com/uploads/a.png"
                                     << "member" << "invited" << false << false << "";
    // An address that already names a host is kept as it is, even though that host is not the
    // configured server.
    QTest::newRow("a full URL elsewhere") << R"({"user_avatar":"https://cdn.example.org/a.png"})"
                                          << "https://cdn.example.org/a.png" << "member" << "invited" << false
                                          << false << "";
    QTest::newRow("the joined host, muted") << R"({"user_id":"u1","role":"host","status":"joined",)"
                                               R"("muted_audio":true,"muted_video":true})"
                                            << "-" << "host" << "joined" << true << true << "u1";
    // Stricter than has_active and approval_required: here "1" and 1 do not mute, only JSON true
    // does.
    QTest::newRow("muted only by true") << R"({"muted_audio":"1","muted_video":1})" << "-" << "member" << "invited"
                                        << false << false << "";
    QTest::newRow("a numeric id") << R"({"user_id":12})" << "-" << "member" << "invited" << false << false << "12";
}

void TestMeetingRecords::participantFields()
{
    QFETCH(QString, person);
    QFETCH(QString, avatar);
    QFETCH(QString, role);
    QFETCH(QString, status);
    QFETCH(bool, mutedAudio);
    QFETCH(bool, mutedVideo);
    QFETCH(QString, userId);
    const std::optional<MeetingParticipant> participant = onlyParticipant(person);
    QVERIFY(participant);
    // Absent turns into "-" to match the rows; an avatar wrongly read as empty would give "" and
    // fail.
    QCOMPARE(participant->avatar.value_or(QStringLiteral("-")), avatar);
    QCOMPARE(participant->role, role);
    QCOMPARE(participant->status, status);
    QCOMPARE(participant->mutedAudio, mutedAudio);
    QCOMPARE(participant->mutedVideo, mutedVideo);
    QCOMPARE(participant->userId, userId);
}

void TestMeetingRecords::joinCredentials_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("hasCredentials");
    QTest::addColumn<QString>("meetingType");

    // A fragment without braces, to be placed inside an object. The app id is given as text here,
    // and the test expects it as the number 1400.
    const QString full = QStringLiteral(R"("provider":"tencent","sdk_app_id":"1400","user_sig":"sig",)"
                                        R"("rtc_user_id":"r1","room_id":"room-1")");
    QTest::newRow("complete") << QStringLiteral(R"({"meeting_id":"m1","meeting_type":"voice",%1})").arg(full) << true
                              << "voice";
    // One missing part is enough to drop the credentials as a whole; the join result is still
    // read, and its missing meeting type becomes "video".
    QTest::newRow("without user_sig")
        << QStringLiteral(R"({"meeting_id":"m1","provider":"tencent","sdk_app_id":1400,"rtc_user_id":"r1",)"
                          R"("room_id":"room-1"})")
        << false << "video";
    // Every credential field is present, yet the provider value alone rules them out.
    QTest::newRow("another provider")
        << QStringLiteral(R"({"provider":"agora","sdk_app_id":1400,"user_sig":"sig","rtc_user_id":"r1",)"
                          R"("room_id":"room-1"})")
        << false << "video";
    // A join that waits for approval is a normal reply without credentials, not a failure to read.
    QTest::newRow("no credentials at all") << R"({"meeting_id":"m1","approval_required":true})" << false << "video";
}

void TestMeetingRecords::joinCredentials()
{
    QFETCH(QString, json);
    QFETCH(bool, hasCredentials);
    QFETCH(QString, meetingType);
    const std::optional<MeetingJoinResult> join = MeetingJoinResult::fromJson(parsed(json));
    QVERIFY(join);
    QCOMPARE(join->credentials.has_value(), hasCredentials);
    // Only the complete row goes further; in the others the optional is empty and must not be
    // dereferenced.
    if (hasCredentials) {
        QVERIFY(join->credentials->isValid());
        QCOMPARE(join->credentials->sdkAppId, qint64(1400));
        QCOMPARE(join->credentials->roomId, QStringLiteral("room-1"));
    }
    QCOMPARE(join->meetingType, meetingType);
}

// The numeric id 9 becomes the text "9". A null meeting type stays empty here, where a detail or a
// join result would fall back to "video".
void TestMeetingRecords::createResultTakesAnyKind()
{
    const std::optional<MeetingCreateResult> created = MeetingCreateResult::fromJson(
        parsed(QStringLiteral(R"({"meeting_id":9,"channel_name":"ch-9","meeting_type":null,"title":"周会",)"
                              R"("chat_id":"g1","user_sig":"sig"})")));
    QVERIFY(created);
    // The parentheses around the expected record keep the macro from splitting it at the commas
    // between the braces.
    QCOMPARE(*created, (MeetingCreateResult{.meetingId = QStringLiteral("9"),
                                            .channelName = QStringLiteral("ch-9"),
                                            .meetingType = QString(),
                                            .title = QStringLiteral("周会")}));
}

void TestMeetingRecords::payloadsThatAreNotObjects_data()
{
    QTest::addColumn<QString>("json");
    // The object inside would be readable by itself, but a list is not unwrapped to reach it.
    QTest::newRow("a list") << R"([{"meeting_id":"m1"}])";
    QTest::newRow("a text") << R"("m1")";
    QTest::newRow("a number") << "1";
    QTest::newRow("true") << "true";
}

// The four records share one rule: a payload that is not an object gives nothing, not a record
// filled with defaults as {} would.
void TestMeetingRecords::payloadsThatAreNotObjects()
{
    QFETCH(QString, json);
    const boost::json::value payload = parsed(json);
    QVERIFY(!MeetingActiveInfo::fromJson(payload));
    QVERIFY(!MeetingCreateResult::fromJson(payload));
    QVERIFY(!MeetingJoinResult::fromJson(payload));
    QVERIFY(!MeetingDetail::fromJson(payload));
}

QTEST_GUILESS_MAIN(TestMeetingRecords)
#include "tst_meeting_records.moc"
