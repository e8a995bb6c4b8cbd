/*
 * Checks how a newest-first message list becomes the rows a chat timeline draws: day dividers,
 * runs of one sender, recall and system lines, names and selection marks. Messages go through the
 * rows helper, which calls buildTimelineRows with a fixed day, so index 0 of a result is the
 * newest message and its older neighbour stands at index 1. The patch cases use such a full build
 * as the yardstick for patchTimelineRows. Where a test names a zone, the ZoneScope has to open
 * before the first local time is built.
 */
#include <QtTest>

#include <chrono>
#include <functional>
#include <optional>

#include "features/chat/providers/timeline_display.h"
#include "features/chat/providers/timeline_row.h"
#include "features/chat/timeline/timeline_items.h"
#include "support/zone_scope.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

// patches_data has columns of this list type, and QTest looks column types up in the meta-type
// system. The macro has to stand outside any namespace, hence the fully qualified element type.
Q_DECLARE_METATYPE(QList<lanmere::MessageItem>)

namespace {

// A conversation of 9 and 10 March: two runs of bob around one of carol, and bob's last two
// messages of the day before.
QList<MessageItem> conversation()
{
    // Indexes run from 0 for m6 to 5 for m1, and patches_data cuts and edits the list by these
    // numbers. m3 and m2 share a sender but lie nine hours apart, so m3 is a run of its own.
    return {
        timelineItem("m6", "bob", localTime(2026, 3, 10, 9, 5)),
        timelineItem("m5", "bob", localTime(2026, 3, 10, 9, 3)),
        timelineItem("m4", "carol", localTime(2026, 3, 10, 9, 2)),
        timelineItem("m3", "bob", localTime(2026, 3, 10, 9, 0)),
        timelineItem("m2", "bob", localTime(2026, 3, 9, 23, 59)),
        timelineItem("m1", "bob", localTime(2026, 3, 9, 23, 58)),
    };
}

QList<MessageItem> changed(QList<MessageItem> messages, int index, const std::function<void(MessageItem &)> &change)
{
    // The list came in by value, and the non-const index detaches it from the caller's shared
    // data, so the list passed in stays usable as the "before" state. The index must lie inside
    // the list.
    change(messages[index]);
    return messages;
}

} // namespace

// What each timeline row shows, derived from the messages (newest first) and the
// conversation around them.
class TimelineRowsTest : public QObject
{
    Q_OBJECT

private:
    // The fixed default day keeps divider texts independent of the date on which the test runs; a
    // case set on another day passes its own.
    static QList<TimelineRow> rows(const QList<MessageItem> &messages, const TimelineInputs &inputs = {},
                                   QDate today = QDate(2026, 3, 10))
    {
        return buildTimelineRows(messages, inputs, today);
    }

private Q_SLOTS:
    // QTest runs this table once and then calls dividerTexts for each row. The rows also fix the
    // order of the rules: 31 December 2025 seen from 1 January 2026 is "昨天" although the year
    // differs, while 31 December 2023 seen from June 2024 is written with its year.
    void dividerTexts_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("expected");
        QTest::newRow("today") << QDate(2026, 3, 10) << QDate(2026, 3, 10) << "今天";
        QTest::newRow("yesterday") << QDate(2026, 3, 9) << QDate(2026, 3, 10) << "昨天";
        QTest::newRow("yesterday across a month") << QDate(2026, 2, 28) << QDate(2026, 3, 1) << "昨天";
        QTest::newRow("yesterday across a year") << QDate(2025, 12, 31) << QDate(2026, 1, 1) << "昨天";
        QTest::newRow("this year") << QDate(2026, 3, 7) << QDate(2026, 3, 10) << "3月7日";
        QTest::newRow("last year") << QDate(2023, 12, 31) << QDate(2024, 6, 1) << "2023年12月31日";
        // A day ahead of today gets no word of its own: 11 March seen from 10 March takes the
        // plain month and day form.
        QTest::newRow("future day") << QDate(2026, 3, 11) << QDate(2026, 3, 10) << "3月11日";
    }
    void dividerTexts()
    {
        QFETCH(QDate, date);
        QFETCH(QDate, today);
        QFETCH(QString, expected);
        QCOMPARE(timeline_display::dateDividerText(date, today), expected);
    }

    // Dividers sit above the oldest message and above the first message of each local day,
    // however close the previous message was.
    void dividersByLocalDay()
    {
        ZoneScope zone("Asia/Shanghai");
        // m4 and m3 are two minutes apart but on either side of midnight, so m4 opens a new day.
        // m3 has an empty text because the older m2 is on the same day and already carries that
        // day's divider.
        const QList<TimelineRow> result = rows({
            timelineItem("m4", "bob", localTime(2026, 3, 10, 0, 1)),
            timelineItem("m3", "bob", localTime(2026, 3, 9, 23, 59)),
            timelineItem("m2", "bob", localTime(2026, 3, 9, 8, 0)),
            timelineItem("m1", "bob", localTime(2026, 3, 7, 22, 0)),
        });
        QStringList dividers;
        for (const TimelineRow &row : result)
            dividers.append(row.dividerText);
        QCOMPARE(dividers, QStringList({"今天", "", "昨天", "3月7日"}));
    }

    // The calendar day before, not "midnight minus 24 hours": the day after the spring change
    // (23 hours long) still names the day of the change "昨天".
    void yesterdayAfterClockChange()
    {
        ZoneScope zone("Europe/Berlin");
        // Half past midnight on 30 March is the telling hour: 29 March had 23 hours here, so
        // midnight minus 24 hours is 23:00 on 28 March, and m1 at 23:30 would wrongly count as
        // yesterday.
        const QDate today = timeline_display::localDate(localTime(2026, 3, 30, 0, 30));
        QCOMPARE(today, QDate(2026, 3, 30));
        const QList<TimelineRow> result = rows(
            {
                timelineItem("m3", "bob", localTime(2026, 3, 29, 23, 30)),
                timelineItem("m2", "bob", localTime(2026, 3, 29, 0, 30)),
                timelineItem("m1", "bob", localTime(2026, 3, 28, 23, 30)),
            },
            {}, today);
        // The divider belongs to m2, the first message of 29 March, which was sent before the
        // clocks changed; m3, later that same day, stays without one.
        QCOMPARE(result[1].dividerText, "昨天");
        QCOMPARE(result[0].dividerText, "");
        QCOMPARE(result[2].dividerText, "3月28日");
    }

    // A run breaks at a gap of exactly six minutes: 359 seconds still join, 360 do not. A negative
    // gap joins as well, so a message stamped 8:50 but listed as newer than one of 9:00 stays in
    // its run.
    void runs_data()
    {
        QTest::addColumn<std::chrono::seconds>("gap");
        QTest::addColumn<QString>("newerSender");
        QTest::addColumn<bool>("oneRun");
        // QTest insists on the exact column type, and 6min alone would be std::chrono::minutes, so
        // the values are converted to seconds.
        QTest::newRow("5 min 59 s") << std::chrono::seconds(5min + 59s) << "bob" << true;
        QTest::newRow("6 min") << std::chrono::seconds(6min) << "bob" << false;
        QTest::newRow("same second") << 0s << "bob" << true;
        QTest::newRow("clock went back") << std::chrono::seconds(-10min) << "bob" << true;
        QTest::newRow("other sender") << 10s << "carol" << false;
    }
    void runs()
    {
        QFETCH(std::chrono::seconds, gap);
        QFETCH(QString, newerSender);
        QFETCH(bool, oneRun);
        const Timestamp start = localTime(2026, 3, 10, 9, 0);
        // The byte array from toUtf8 is a temporary that lives to the end of this whole statement,
        // so the pointer from constData stays valid while the item is built.
        const QList<TimelineRow> result = rows({
            timelineItem("m2", newerSender.toUtf8().constData(), start + gap),
            timelineItem("m1", "bob", start),
        });
        QCOMPARE(result[1].isFirstInGroup, true); // the oldest has nothing before it
        // The two rows share one border, so the older row's last flag and the newer row's first
        // flag have to agree: both are set when the run breaks there and both are clear when it
        // goes on.
        QCOMPARE(result[1].isLastInGroup, !oneRun);
        QCOMPARE(result[0].isFirstInGroup, !oneRun);
        QCOMPARE(result[0].isLastInGroup, true); // the newest has nothing after it
    }

    // A run of three: only the middle one is neither first nor last.
    void middleOfRun()
    {
        const Timestamp start = localTime(2026, 3, 10, 9, 0);
        const QList<TimelineRow> result = rows({
            timelineItem("m3", "bob", start + 2min),
            timelineItem("m2", "bob", start + 1min),
            timelineItem("m1", "bob", start),
        });
        QCOMPARE(result[1].isFirstInGroup, false);
        QCOMPARE(result[1].isLastInGroup, false);
        QCOMPARE(result[0].isFirstInGroup, false);
        QCOMPARE(result[2].isLastInGroup, false);
    }

    // The text depends on who recalled. An outgoing message or a revoker equal to the current user
    // gives "你"; in a group, a revoker other than the sender bob gives "管理员"; the remaining cases
    // give "对方", including a third user in a private chat or a channel.
    void recallTexts_data()
    {
        QTest::addColumn<bool>("outgoing");
        QTest::addColumn<QString>("revokedBy");
        QTest::addColumn<ChatType>("chatType");
        QTest::addColumn<QString>("expected");
        QTest::newRow("own message") << true << "" << ChatType::Group << "你撤回了一条消息";
        QTest::newRow("recalled by me") << false << "me" << ChatType::Group << "你撤回了一条消息";
        QTest::newRow("admin in a group") << false << "carol" << ChatType::Group << "管理员撤回了一条消息";
        QTest::newRow("sender in a group") << false << "bob" << ChatType::Group << "对方撤回了一条消息";
        QTest::newRow("no revoker in a group") << false << "" << ChatType::Group << "对方撤回了一条消息";
        QTest::newRow("third user, private chat") << false << "carol" << ChatType::Private << "对方撤回了一条消息";
        QTest::newRow("channel") << false << "carol" << ChatType::Channel << "对方撤回了一条消息";
    }
    void recallTexts()
    {
        QFETCH(bool, outgoing);
        QFETCH(QString, revokedBy);
        QFETCH(ChatType, chatType);
        QFETCH(QString, expected);
        MessageItem item = timelineItem("m1", outgoing ? "me" : "bob", localTime(2026, 3, 10), outgoing);
        item.isDeleted = true;
        // An empty column leaves revokedBy as timelineItem made it, which is a different case from
        // the empty string that emptyUserIsNobody assigns.
        if (!revokedBy.isEmpty())
            item.revokedBy = revokedBy;
        TimelineInputs inputs;
        inputs.currentUserId = QString::fromUtf8("me");
        inputs.chatType = chatType;
        const TimelineRow row = rows({item}, inputs).first();
        QCOMPARE(row.lineText, expected);
        QVERIFY(row.isLine());
    }

    // Nobody signed in: an empty revoker never counts as "me".
    void emptyUserIsNobody()
    {
        MessageItem item = timelineItem("m1", "bob", localTime(2026, 3, 10));
        item.isDeleted = true;
        // With no user given in the inputs, a bare comparison of revoker and current user could
        // match empty with empty and yield "你撤回了一条消息"; the expected text shows that it must not.
        item.revokedBy = QString();
        QCOMPARE(rows({item}).first().lineText, "对方撤回了一条消息");
    }

    void systemLines_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("expected");
        // A system message without content still needs something to show, so it gets a
        // placeholder; other content passes through unchanged, tags included.
        QTest::newRow("empty") << "" << "[系统消息]";
        QTest::newRow("plain sentence") << "欢迎加入" << "欢迎加入";
        QTest::newRow("markup stays text") << "<b>x</b>" << "<b>x</b>";
    }
    void systemLines()
    {
        QFETCH(QString, content);
        QFETCH(QString, expected);
        MessageItem item = timelineItem("m1", "bob", localTime(2026, 3, 10));
        item.type = MessageItemType::System;
        item.content = content;
        QCOMPARE(rows({item}).first().lineText, expected);
        // An ordinary message is a bubble.
        QVERIFY(!rows({timelineItem("m2", "bob", localTime(2026, 3, 10))}).first().isLine());
    }

    void contactNames()
    {
        // The four contacts cover a name of spaces, a contact with both id and uuid, the user's
        // own entry, and a second contact that reuses id 7.
        ContactItem blank;
        blank.id = QString::fromUtf8("bob");
        blank.name = QString::fromUtf8("   ");
        ContactItem byUuid;
        byUuid.id = QString::fromUtf8("7");
        byUuid.uuid = QString::fromUtf8("carol-uuid");
        byUuid.name = QString::fromUtf8("  Carol C  ");
        ContactItem me;
        me.id = QString::fromUtf8("me");
        me.name = QString::fromUtf8("Myself");
        ContactItem later;
        later.id = QString::fromUtf8("7");
        later.name = QString::fromUtf8("Seven");
        const QHash<QString, QString> names = timeline_display::contactDisplayNameMap({blank, byUuid, me, later});
        QVERIFY(!names.contains(QString::fromUtf8("bob")));
        // Messages may name their sender by uuid, so that key has to work too, and the spaces
        // around the name are trimmed. For the id used twice, the contact later in the list wins.
        QCOMPARE(names.value(QString::fromUtf8("carol-uuid")), "Carol C");
        QCOMPARE(names.value(QString::fromUtf8("7")), "Seven");

        TimelineInputs inputs;
        inputs.contactNames = names;
        // The contact list calls me "Myself" and the outgoing message still shows "ME", so a match
        // in the contacts is not enough to rename a sender.
        const QList<TimelineRow> result = rows({
            timelineItem("m3", "me", localTime(2026, 3, 10, 9, 3), true),
            timelineItem("m2", "carol-uuid", localTime(2026, 3, 10, 9, 2)),
            timelineItem("m1", "bob", localTime(2026, 3, 10, 9, 1)),
        }, inputs);
        QCOMPARE(result[0].message->senderName, "ME");      // outgoing: never a contact name
        QCOMPARE(result[1].message->senderName, "Carol C");
        QCOMPARE(result[2].message->senderName, "BOB");     // a blank name renames nobody
    }

    // Taps are off in one combination: a group whose details are loaded, with protection on and
    // role 1. Roles 2 and 3 keep them, a channel ignores the protection flag, and details that
    // have not arrived yet do not block anything.
    void avatarTaps_data()
    {
        QTest::addColumn<ChatType>("chatType");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("protection");
        QTest::addColumn<qint64>("role");
        QTest::addColumn<bool>("enabled");
        // The role column is qint64, and a plain 1 would be an int, which QTest rejects as the
        // wrong type for the column.
        QTest::newRow("protected group, member") << ChatType::Group << true << true << qint64(1) << false;
        QTest::newRow("protected group, admin") << ChatType::Group << true << true << qint64(2) << true;
        QTest::newRow("protected group, owner") << ChatType::Group << true << true << qint64(3) << true;
        QTest::newRow("open group, member") << ChatType::Group << true << false << qint64(1) << true;
        QTest::newRow("details not loaded") << ChatType::Group << false << true << qint64(0) << true;
        QTest::newRow("protected channel") << ChatType::Channel << true << true << qint64(1) << true;
    }
    void avatarTaps()
    {
        QFETCH(ChatType, chatType);
        QFETCH(bool, loaded);
        QFETCH(bool, protection);
        QFETCH(qint64, role);
        QFETCH(bool, enabled);
        std::optional<Chat> details;
        // Without loaded details the optional stays empty, so the protection and role values of
        // that row never reach the function.
        if (loaded) {
            details = Chat{};
            details->type = chatType;
            details->memberProtection = protection;
            details->myRole = role;
        }
        QCOMPARE(timeline_display::avatarTapEnabled(chatType, details), enabled);
    }

    // A change in one run of messages is derived as that run and its two neighbours, which
    // then hold exactly what a full derivation gives them; a change spread wider than the
    // limit is left to a full derivation.
    void patches_data()
    {
        // The times in the table are fixed here, while patches splits them into days later, so
        // both open the same zone. Otherwise 23:59 and 0:01 could fall on other days than the rows
        // expect.
        ZoneScope zone("Asia/Shanghai");
        QTest::addColumn<QList<MessageItem>>("before");
        QTest::addColumn<QList<MessageItem>>("after");
        QTest::addColumn<int>("maxRows");
        QTest::addColumn<int>("first"); // -1: no patch
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("neighboursChanged"); // unchanged messages whose rows change

        const QList<MessageItem> base = conversation();
        const auto bob = [](const char *id, int day, int hour, int minute) {
            return timelineItem(id, "bob", localTime(2026, 3, day, hour, minute));
        };
        // first and count name the rows of the old list to be replaced, not the number of new
        // rows. Here old row 0, m6, gives way to two rows, m7 and m6, because m6 is no longer the
        // last of its run.
        QTest::newRow("new message goes on with the newest run")
            << base << QList<MessageItem>{bob("m7", 10, 9, 6)} + base << 64 << 0 << 1 << QStringList{"m6"};
        QTest::newRow("new message of another sender")
            << base << QList<MessageItem>{timelineItem("m7", "carol", localTime(2026, 3, 10, 9, 6))} + base << 64 << 0
            << 1 << QStringList{};
        // m7 follows m2 by two minutes and opens a new day, yet m2's row changes: the run goes on
        // across the divider, so m2 stops being its last message.
        QTest::newRow("new message a minute after midnight")
            << base.mid(4) << QList<MessageItem>{bob("m7", 10, 0, 1)} + base.mid(4) << 64 << 0 << 1 << QStringList{"m2"};
        // m1 was the oldest message and carried the divider and the start of its run. With m0
        // three minutes before it on the same day, it loses both, so old row 5 is derived again
        // along with the two added rows.
        QTest::newRow("older page joins the oldest day and run")
            << base << base + QList<MessageItem>{bob("m0", 9, 23, 55), bob("m-1", 8, 22, 0)} << 64 << 5 << 1
            << QStringList{"m1"};
        QTest::newRow("edit in the middle")
            << base << changed(base, 2, [](MessageItem &m) { m.content = QString::fromUtf8("edited"); }) << 64 << 1 << 3
            << QStringList{};
        QTest::newRow("recall in the middle")
            << base << changed(base, 2, [](MessageItem &m) { m.isDeleted = true; }) << 64 << 1 << 3 << QStringList{};
        // Without m4, m5 at 9:03 and m3 at 9:00 become adjacent messages of bob three minutes
        // apart. Old rows 1 to 3 are replaced by two rows, and both of these change.
        QTest::newRow("removal joins two runs")
            << base << QList<MessageItem>(base.mid(0, 2) + base.mid(3)) << 64 << 1 << 3 << QStringList{"m5", "m3"};
        // mx lands between m6 and m5, so those two are the neighbours: old rows 0 and 1 become
        // three rows, and bob's run of two falls apart.
        QTest::newRow("late message splits a run")
            << base
            << QList<MessageItem>(base.mid(0, 1) + QList<MessageItem>{timelineItem("mx", "carol", localTime(2026, 3, 10, 9, 4))}
                                  + base.mid(1))
            << 64 << 0 << 2 << QStringList{"m6", "m5"};
        // The changes at index 0 and index 5 span six rows against a limit of three, so no patch
        // is expected. The count of 0 is a filler that the test does not reach.
        QTest::newRow("changes at both ends, wider than the limit")
            << base
            << changed(changed(base, 0, [](MessageItem &m) { m.status = MessageStatus::Read; }), 5,
                       [](MessageItem &m) { m.content = QString::fromUtf8("edited"); })
            << 3 << -1 << 0 << QStringList{};
        QTest::newRow("nothing changed") << base << base << 64 << 0 << 0 << QStringList{};
        // With nothing to replace, count is 0 and the patch is a pure insertion; the next row is
        // the reverse, one row removed and none put in.
        QTest::newRow("first message") << QList<MessageItem>{} << base.mid(5) << 64 << 0 << 0 << QStringList{};
        QTest::newRow("last message removed") << base.mid(5) << QList<MessageItem>{} << 64 << 0 << 1 << QStringList{};
        QTest::newRow("every message replaced")
            << base << QList<MessageItem>{bob("n2", 10, 10, 0), bob("n1", 10, 9, 59)} << 64 << 0 << 6 << QStringList{};
    }
    void patches()
    {
        QFETCH(QList<MessageItem>, before);
        QFETCH(QList<MessageItem>, after);
        QFETCH(int, maxRows);
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(QStringList, neighboursChanged);
        ZoneScope zone("Asia/Shanghai");
        TimelineInputs inputs;
        inputs.chatType = ChatType::Group;
        inputs.currentUserId = QString::fromUtf8("me");
        inputs.highlightedMessageId = QString::fromUtf8("m5");
        inputs.selectionMode = true;
        inputs.selectedMessageIds = {QString::fromUtf8("m3")};
        // current and expected share the same inputs, so differences between them come from the
        // messages alone. A highlight on m5 and a selection on m3 make sure that patched rows
        // carry such flags too.
        const QList<TimelineRow> current = rows(before, inputs);
        const QList<TimelineRow> expected = rows(after, inputs);

        const std::optional<TimelineRowPatch> patch =
            patchTimelineRows(after, inputs, QDate(2026, 3, 10), current, maxRows);
        if (first < 0) {
            QVERIFY(!patch);
            return;
        }
        QVERIFY(patch);
        QCOMPARE(patch->first, first);
        QCOMPARE(patch->count, count);
        // Applies the patch as a list model would: remove the old range, then insert the new rows
        // in rising order so that each lands at its final index.
        QList<TimelineRow> patched = current;
        patched.remove(first, count);
        for (int i = 0; i < patch->rows.size(); ++i)
            patched.insert(first + i, patch->rows[i]);
        QCOMPARE(patched.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const TimelineRow &row = patched[i];
            const TimelineRow &want = expected[i];
            // bubble is compared by pointer first and then by content, so a bubble built anew with
            // equal content passes, while one that is missing on a single side fails. Kind, date
            // and time text are checked by name, so the result does not hang on what the row's
            // operator== covers.
            const bool sameBubble = row.bubble == want.bubble || (row.bubble && want.bubble && *row.bubble == *want.bubble);
            QVERIFY2(row == want && sameBubble && row.kind == want.kind && row.date == want.date
                         && row.timeText == want.timeText,
                     qPrintable(QStringLiteral("row %1 (%2)").arg(i).arg(want.message->id)));
        }

        // The case does exercise the neighbours: the rows of unchanged messages that differ.
        QStringList neighbours;
        for (const TimelineRow &row : expected) {
            // Equal sources mean the message itself did not change, so a differing row can only
            // come from its surroundings. The names are gathered in the order of expected, newest
            // first, as the column lists them.
            for (const TimelineRow &was : current) {
                if (*was.source == *row.source && !(was == row))
                    neighbours.append(row.message->id);
            }
        }
        QCOMPARE(neighbours, neighboursChanged);
    }

    void conversationFlags()
    {
        ZoneScope zone("Asia/Shanghai");
        TimelineInputs inputs;
        inputs.chatType = ChatType::Group;
        inputs.highlightedMessageId = QString::fromUtf8("m1");
        inputs.selectionMode = true;
        inputs.selectedMessageIds = {QString::fromUtf8("m2")};
        // Highlight and selection are set on different messages, so a row that took one flag for
        // the other would fail. The times 09:07 and 21:05 check the leading zero and the 24-hour
        // form.
        const QList<TimelineRow> result = rows({
            timelineItem("m2", "me", localTime(2026, 3, 10, 21, 5), true),
            timelineItem("m1", "bob", localTime(2026, 3, 10, 9, 7)),
        }, inputs);
        QCOMPARE(result[0].showSenderName, false); // own message
        QCOMPARE(result[1].showSenderName, true);
        QCOMPARE(result[0].isHighlighted, false);
        QCOMPARE(result[1].isHighlighted, true);
        QCOMPARE(result[0].isSelected, true);
        QCOMPARE(result[1].isSelected, false);
        QCOMPARE(result[1].timeText, "09:07");
        QCOMPARE(result[0].timeText, "21:05");
        QVERIFY(result[1].isGroup);

        // The same incoming sender that showed a name in the group shows none in a private chat.
        inputs.chatType = ChatType::Private;
        inputs.selectionMode = false;
        const QList<TimelineRow> plain = rows({timelineItem("m1", "bob", localTime(2026, 3, 10))}, inputs);
        QCOMPARE(plain[0].showSenderName, false);
        QCOMPARE(plain[0].isSelected, false);
    }
};

// A QCoreApplication is enough, as no widget or window is created. The moc include below is needed
// because the Q_OBJECT class is defined in this .cpp, and QTest finds the slots through its meta
// object.
QTEST_GUILESS_MAIN(TimelineRowsTest)
#include "tst_timeline_rows.moc"
