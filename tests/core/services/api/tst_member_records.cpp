/*
 * Parses short JSON texts into ChatMember and JoinRequest records and checks the fields, or checks
 * that the record is refused as an empty optional. The tests for the display name, the mute label
 * and the role labels work on values built by hand, without JSON. The parsing tests create a
 * RecordFixture before they read anything, and its clock supplies the time for a request that has
 * none. The label tests pass the time in as an argument, so they need no fixture.
 */
#include <QtTest>

#include "core/services/api/chat_member.h"
#include "core/services/api/join_request.h"
#include "record_test_support.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// Empty if the record is refused. Tests that expect a record dereference the result at once, so
// they may pass only JSON that is meant to be accepted.
std::optional<ChatMember> member(const QByteArray &json)
{
    return ChatMember::fromJson(parsedJson(json));
}

std::optional<JoinRequest> request(const QByteArray &json)
{
    return JoinRequest::fromJson(parsedJson(json));
}

// Dereferenced without a check, so only texts that parse as ISO 8601 may be passed.
Timestamp at(const char *iso)
{
    return *Timestamp::parseIso8601(iso);
}

} // namespace

// The member and join-request records as the group screens read them: defaults for absent
// and null keys, the strict kinds that fail a whole list, the display name, the mute label on
// the clock's time and the role labels.
class TestMemberRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void memberDefaults()
    {
        RecordFixture fixture;
        // An absent key and an explicit null must give the same record, so both forms go through
        // the same checks.
        for (const QByteArray &json :
             {QByteArray(R"({"user_id":"u1"})"),
              QByteArray(R"({"user_id":"u1","username":null,"nickname":null,"role":null,"is_online":null,)"
                         R"("is_muted":null,"mute_end_time":null,"nickname_color":null,"emoji_avatar":null,)"
                         R"("premium_type":null,"avatar":null})")}) {
            const std::optional<ChatMember> read = member(json);
            // Prints the JSON on failure, as the loop would otherwise not tell which of the two
            // forms was refused. It also protects the dereferences below.
            QVERIFY2(read, json.constData());
            QCOMPARE(read->userId, "u1");
            QCOMPARE(read->username, "");
            QCOMPARE(read->nickname, "");
            QCOMPARE(read->avatar, "");
            QCOMPARE(read->role, 1);
            QVERIFY(!read->isOnline);
            QVERIFY(!read->isMuted);
            QVERIFY(!read->muteEndTime);
            QVERIFY(!read->nicknameColor && !read->emojiAvatar && !read->premiumType);
            QCOMPARE(read->displayName(), "");
        }
        // The default role 1 is only for an absent or null key; a 0 that was sent is kept.
        QCOMPARE(member(R"({"role":0})")->role, 0);
        // Not even the user id is required: an empty object gives a record with an empty id.
        QCOMPARE(member(R"({})")->userId, "");
    }

    void memberAvatarAndTimes()
    {
        RecordFixture fixture;
        // An empty avatar stays empty and does not turn into the bare server address.
        QCOMPARE(member(R"({"avatar":""})")->avatar, "");
        QCOMPARE(member(R"({"avatar":"/uploads/a.png"})")->avatar, "https://im.example.com/uploads/a.png");
        // Without a zone the time is Shanghai's wall clock; with one it is converted.
        QCOMPARE(*member(R"({"mute_end_time":"2026-03-02T10:00:00"})")->muteEndTime, at("2026-03-02T02:00:00Z"));
        // 10:00 at +02:00 is 08:00 UTC. The same wall clock without a zone was 02:00 UTC above,
        // because Shanghai is eight hours ahead.
        QCOMPARE(*member(R"({"mute_end_time":"2026-03-02T10:00:00+02:00"})")->muteEndTime, at("2026-03-02T08:00:00Z"));
    }

    void memberWrongKindsFail_data()
    {
        QTest::addColumn<QByteArray>("json");
        // One wrong key is enough to refuse the record. The other rows leave out user_id, which is
        // allowed, so the key they do contain is the cause.
        QTest::newRow("numeric user_id") << QByteArray(R"({"user_id":7})");
        // No conversion takes place: the text "2" is not accepted as the number 2.
        QTest::newRow("string role") << QByteArray(R"({"role":"2"})");
        QTest::newRow("text is_muted") << QByteArray(R"({"is_muted":"yes"})");
        QTest::newRow("numeric nickname") << QByteArray(R"({"nickname":5})");
        // The kind is right, but the text is not a time. It is refused and not treated as absent,
        // which would have made the mute a permanent one.
        QTest::newRow("unreadable end") << QByteArray(R"({"mute_end_time":"tomorrow"})");
        QTest::newRow("numeric end") << QByteArray(R"({"mute_end_time":1700000000})");
        QTest::newRow("numeric avatar") << QByteArray(R"({"avatar":3})");
    }
    void memberWrongKindsFail()
    {
        RecordFixture fixture;
        QFETCH(QByteArray, json);
        QVERIFY(!member(json));
    }

    void displayName()
    {
        ChatMember m;
        m.username = QStringLiteral("li");
        QCOMPARE(m.displayName(), "li");
        // The nickname wins as soon as it is set; the username is only the fallback.
        m.nickname = QStringLiteral("Li");
        QCOMPARE(m.displayName(), "Li");
    }

    void muteStatusText_data()
    {
        QTest::addColumn<bool>("muted");
        // Time left until the end of the mute, counted from the test's fixed now. Empty means the
        // mute has no end, negative that it is over.
        QTest::addColumn<std::optional<qint64>>("leftUs");
        QTest::addColumn<QString>("text");
        // Converts a duration of any unit to the column's microseconds: 1s becomes 1000000.
        const auto us = [](auto d) { return std::optional<qint64>(std::chrono::microseconds(d).count()); };
        // The flag decides first: 48 hours are left, yet a member who is not muted gets no label.
        QTest::newRow("not muted") << false << us(48h) << "";
        QTest::newRow("without end") << true << std::optional<qint64>() << "永久禁言";
        QTest::newRow("past") << true << us(-1s) << "";
        // Exactly 24 hours already count in days. The unit is the largest that fits, and the rest
        // is cut off, not rounded: 6 days and 23 hours give 6.
        QTest::newRow("one day") << true << us(24h) << "禁言 1 天";
        QTest::newRow("six days and a bit") << true << us(6 * 24h + 23h) << "禁言 6 天";
        QTest::newRow("23 h 59 min") << true << us(23h + 59min) << "禁言 23 小时";
        QTest::newRow("59 min 59 s") << true << us(59min + 59s) << "禁言 59 分钟";
        // Less than a minute gives 0 minutes and not an empty label, because the mute is still
        // running.
        QTest::newRow("30 s") << true << us(30s) << "禁言 0 分钟";
        // The end itself still counts as muted; the label disappears only once the end is in the
        // past.
        QTest::newRow("exactly now") << true << us(0s) << "禁言 0 分钟";
    }
    void muteStatusText()
    {
        QFETCH(bool, muted);
        QFETCH(std::optional<qint64>, leftUs);
        QFETCH(QString, text);
        const Timestamp now = at("2026-03-01T08:00:00Z");
        ChatMember m;
        m.isMuted = muted;
        // Without a value muteEndTime stays empty, which the label reads as permanent.
        if (leftUs)
            m.muteEndTime = now + std::chrono::microseconds(*leftUs);
        QCOMPARE(m.muteStatusText(now), text);
    }

    void roleLabels()
    {
        // Each entry is the role, the label in the row and the label in the sheet. Only role 3 has
        // two different words. Role 1, the default, has no label, and neither do 0 and 4, so an
        // unexpected number shows nothing.
        const QList<std::tuple<int, QString, QString>> table{
            {0, "", ""}, {1, "", ""}, {2, "管理员", "管理员"}, {3, "创建者", "群主"}, {4, "", ""}};
        for (const auto &[role, row, sheet] : table) {
            QCOMPARE(ChatMember::rowRoleLabel(role), row);
            QCOMPARE(ChatMember::sheetRoleLabel(role), sheet);
        }
    }

    void joinRequestFields()
    {
        RecordFixture fixture;
        // The numeric id 42 is read as the text "42", although a number for user_id or nickname
        // refuses the record.
        const std::optional<JoinRequest> full =
            request(R"({"id":42,"nickname":"Ann","username":"ann","avatar":"/uploads/x.png",)"
                    R"("created_at":"2026-02-27T09:30:00","user_id":"u9","message":null})");
        QVERIFY(full);
        QCOMPARE(full->id, "42");
        QCOMPARE(full->nickname, "Ann");
        QCOMPARE(full->username, "ann");
        QCOMPARE(full->avatar, "https://im.example.com/uploads/x.png");
        // 09:30 without a zone is Shanghai time, so 01:30 UTC.
        QCOMPARE(full->createdAt, at("2026-02-27T01:30:00Z"));

        const std::optional<JoinRequest> bare = request(R"({"avatar":"","username":null})");
        QVERIFY(bare);
        QCOMPARE(bare->id, "");
        QCOMPARE(bare->nickname, "");
        QVERIFY(!bare->username);
        // An empty avatar counts as none here, while ChatMember keeps it as an empty text.
        QVERIFY(!bare->avatar);
        // Without "created_at" the request is dated by the fixture's clock. The values are equal
        // because nothing in this test moves that clock.
        QCOMPARE(bare->createdAt, Timestamp::fromSchedulerTime(fixture.clock.now()));
        QCOMPARE(request(R"({"created_at":"2026-02-27T09:30:00Z"})")->createdAt, at("2026-02-27T09:30:00Z"));
    }

    void joinRequestWrongKindsFail_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("numeric nickname") << QByteArray(R"({"nickname":5})");
        QTest::newRow("numeric user_id") << QByteArray(R"({"user_id":5})");
        // joinRequestFields compares neither user_id nor message, but a wrong kind in either still
        // refuses the record. A null message is accepted there.
        QTest::newRow("numeric message") << QByteArray(R"({"message":5})");
        QTest::newRow("unreadable time") << QByteArray(R"({"created_at":"yesterday"})");
    }
    void joinRequestWrongKindsFail()
    {
        RecordFixture fixture;
        QFETCH(QByteArray, json);
        QVERIFY(!request(json));
    }
};

// The records need no window, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestMemberRecords)
#include "tst_member_records.moc"
