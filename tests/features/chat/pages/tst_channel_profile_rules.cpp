/*
 * Checks the channel profile's rules as plain functions, without a screen or a backend. Most tests
 * pair a table of cases with a body that builds a small Chat or list of members, calls one rule
 * and compares the result. The helpers fill in just the fields these rules are tested on. The
 * subscriber search takes two steps: rowsOf() turns members into rows, and filter() picks from
 * those rows.
 */
#include <QtTest>

#include "features/chat/pages/channel_profile_page/channel_profile_rules.h"
#include "features/chat/pages/channel_profile_page/subscriber_list/subscriber_filter.h"

using namespace lanmere;
using namespace lanmere::channel_profile;

namespace {

// Handle and invite are unset by default, while share() passes empty strings. shareText() has to
// treat an empty string as nothing to share.
Chat channel(int role, bool approval = false, std::optional<QString> handle = std::nullopt,
             std::optional<QString> invite = std::nullopt)
{
    Chat chat;
    chat.myRole = role;
    chat.joinApproval = approval;
    chat.username = std::move(handle);
    chat.inviteLink = std::move(invite);
    return chat;
}

// The nickname also serves as the user id, so members in one list need different nicknames.
ChatMember member(const char *nickname, const char *username)
{
    ChatMember m;
    m.userId = QString::fromUtf8(nickname);
    m.nickname = QString::fromUtf8(nickname);
    m.username = QString::fromUtf8(username);
    return m;
}

} // namespace

// The channel profile's rules: the subscriber count, the role gate, what sharing copies, the
// report reasons' ids, and the subscriber search.
class TestChannelProfileRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Below 10000 the number is shown as it is. From there on it is divided by 10000 and rounded
    // to one decimal: 12345 gives 1.2345 and so "1.2万", while 19999 gives 1.9999 and so "2.0万".
    void subscriberCount_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing") << qint64(0) << "0";
        QTest::newRow("9999") << qint64(9999) << "9999";
        QTest::newRow("10000") << qint64(10000) << "1.0万";
        QTest::newRow("12345") << qint64(12345) << "1.2万";
        QTest::newRow("rounds up") << qint64(19999) << "2.0万";
        QTest::newRow("a million") << qint64(1'234'567) << "123.5万";
    }
    void subscriberCount()
    {
        QFETCH(qint64, count);
        QFETCH(QString, text);
        QCOMPARE(formatSubscriberCount(count), text);
    }

    // While the details are loading or have failed everything is off, whatever the role. An answer
    // without a chat gives the same gate as a visitor.
    void roleGate_data()
    {
        QTest::addColumn<int>("details");
        QTest::addColumn<int>("role"); // -1: no chat
        QTest::addColumn<bool>("approval");
        // more, admin section, subscribe section, requests, leave, disband
        QTest::addColumn<QList<bool>>("gate");
        const int loading = int(Details::Loading);
        const int failed = int(Details::Failed);
        const int answered = int(Details::Answered);
        QTest::newRow("loading") << loading << 3 << true << QList<bool>{false, false, false, false, false, false};
        QTest::newRow("failed") << failed << 3 << true << QList<bool>{false, false, false, false, false, false};
        QTest::newRow("refused") << answered << -1 << true << QList<bool>{false, false, true, false, false, false};
        QTest::newRow("visitor") << answered << 0 << true << QList<bool>{false, false, true, false, false, false};
        // The role is -2 because -1 already stands for "no chat" in this table. A negative role
        // must be treated like a visitor's.
        QTest::newRow("odd negative role") << answered << -2 << false << QList<bool>{false, false, true, false, false, false};
        QTest::newRow("subscriber") << answered << 1 << true << QList<bool>{true, false, false, false, true, false};
        QTest::newRow("admin") << answered << 2 << true << QList<bool>{true, true, false, true, true, false};
        QTest::newRow("admin, approval off") << answered << 2 << false << QList<bool>{true, true, false, false, true, false};
        // Leaving and disbanding exclude each other: administrators may leave but not disband, and
        // for the owner it is the other way round.
        QTest::newRow("owner") << answered << 3 << true << QList<bool>{true, true, false, true, false, true};
        QTest::newRow("owner, approval off") << answered << 3 << false << QList<bool>{true, true, false, false, false, true};
    }
    void roleGate()
    {
        QFETCH(int, details);
        QFETCH(int, role);
        QFETCH(bool, approval);
        QFETCH(QList<bool>, gate);
        const std::optional<Chat> chat = role == -1 ? std::nullopt : std::optional(channel(role, approval));
        const RoleGate g = channel_profile::roleGate(Details(details), chat);
        // The order must match the gate column's, since the lists are compared by position and a
        // swapped pair would blame the wrong flag.
        QCOMPARE((QList<bool>{g.moreButton, g.adminSection, g.subscribeSection, g.joinRequests, g.menuLeave, g.menuDisband}),
                 gate);
    }

    void share_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("handle");
        QTest::addColumn<QString>("invite");
        QTest::addColumn<QString>("copied"); // "<none>": nothing to share
        QTest::newRow("handle with a prefix") << "https://t.example/c/" << "news" << "https://x/j/1" << "https://t.example/c/news";
        // The handle makes a link only together with a prefix, so the invite link is used here.
        QTest::newRow("handle without a prefix") << "" << "news" << "https://x/j/1" << "https://x/j/1";
        QTest::newRow("no handle") << "https://t.example/c/" << "" << "https://x/j/1" << "https://x/j/1";
        QTest::newRow("neither") << "https://t.example/c/" << "" << "" << "<none>";
        QTest::newRow("a bare handle is no link") << "" << "news" << "" << "<none>";
    }
    void share()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, handle);
        QFETCH(QString, invite);
        QFETCH(QString, copied);
        const Chat chat = channel(1, false, handle, invite);
        // The marker keeps "no value" apart from an empty text, which would otherwise look the
        // same in the comparison.
        QCOMPARE(shareText(chat, prefix).value_or(QStringLiteral("<none>")), copied);
        QVERIFY(!shareText(std::nullopt, prefix));
    }

    // Ids and labels are matched by position, so reordering the reasons breaks this test. The size
    // is compared first, which keeps at(i) within range.
    void reportReasonIds()
    {
        const QStringList ids{"spam", "fake", "violence", "porn", "other"};
        QCOMPARE(reportReasons().size(), ids.size());
        for (int i = 0; i < ids.size(); ++i)
            QCOMPARE(reportReasonId(reportReasons().at(i)), ids.at(i));
    }

    void subscriberFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("empty: everyone") << "" << QStringList{"abc", "Bo Lin", "Ann", "Cy"};
        QTest::newRow("capitals find lower case") << "ABC" << QStringList{"abc"};
        // Matches the space and the "L" inside "Bo Lin"; the username "bolin" has no space to
        // match.
        QTest::newRow("a leading space is kept") << " l" << QStringList{"Bo Lin"};
        // The nickname "Ann" has no underscore, so the match comes from the username "Ann_Q",
        // compared without regard to case.
        QTest::newRow("username when the nickname misses") << "ann_" << QStringList{"Ann"};
        QTest::newRow("nothing") << "zz" << QStringList{};
    }
    void subscriberFilter()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        const QList<SubscriberRow> rows = subscriber_list::rowsOf(
            {member("abc", "x1"), member("Bo Lin", "bolin"), member("Ann", "Ann_Q"), member("Cy", "")});
        QStringList names;
        // filter() is handed text already in lower case, so lowering what was typed is the
        // caller's part. The rows found keep their original order.
        for (const SubscriberRow &row : subscriber_list::filter(rows, typed.toLower()))
            names.append(row.nickname);
        QCOMPARE(names, found);
    }

    // An empty username gives an empty handle rather than a lone "@". Only roles 2 and 3 carry a
    // tag.
    void subscriberRow()
    {
        SubscriberRow row = SubscriberRow::of(member("Cy", ""));
        QCOMPARE(row.handle(), QString());
        QCOMPARE(SubscriberRow::of(member("Ann", "Ann_Q")).handle(), QStringLiteral("@Ann_Q"));
        const QList<std::pair<int, QString>> tags{{0, ""}, {1, ""}, {2, "管理员"}, {3, "创建者"}};
        for (const auto &[role, tag] : tags) {
            // One row is reused for the four roles, so tag() has to follow the current role and
            // not the one the row was made with.
            row.role = role;
            QCOMPARE(row.tag(), tag);
        }
    }
};

QTEST_MAIN(TestChannelProfileRules)
#include "tst_channel_profile_rules.moc"
