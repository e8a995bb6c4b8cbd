/*
 * Checks the state that MeetingSessionService keeps about one meeting and the rules by which it
 * changes. Two helpers build the inputs: detail() gives what a loaded meeting looks like,
 * running() gives a session already in place, and their values differ so that a field left
 * uncopied shows. The table-driven tests pair a _data slot, which lists the cases, with a slot of
 * the same name that runs once per row. States are mostly compared whole, so a change to an
 * unrelated field fails too.
 */
#include <QSignalSpy>
#include <QtTest>

#include "core/services/api/meeting_detail.h"
#include "core/services/meeting_session_service.h"

using namespace lanmere;

namespace {

const Timestamp kNine = Timestamp::fromMsSinceEpoch(1714554000000); // 2024-05-01 09:00 UTC
// One hour after kNine, so a start time taken from the detail can be told from one kept from the
// session.
const Timestamp kTen = Timestamp::fromMsSinceEpoch(1714557600000);

// Leaving out `start` makes a detail that carries no start time, which the sync has to treat
// differently for the same meeting and for another one.
MeetingDetail detail(const char *meetingId, const char *status, std::optional<Timestamp> start = std::nullopt)
{
    MeetingDetail d;
    d.meetingId = QString::fromLatin1(meetingId);
    d.status = QString::fromLatin1(status);
    d.title = QStringLiteral("周会");
    d.meetingType = QStringLiteral("voice");
    d.maxParticipants = 32;
    d.startTime = start;
    // Two joined participants and one with an untouched status make the expected participantCount
    // 3; counting the joined ones alone would give 2.
    MeetingParticipant joined;
    joined.status = QStringLiteral("joined");
    // Every entry counts, whatever its status.
    d.participants = {joined, MeetingParticipant{}, joined};
    return d;
}

// The session of meeting `meetingId`, running, minimised as asked.
MeetingSessionState running(const char *meetingId, bool minimized, std::optional<Timestamp> start = kNine)
{
    // The chat, title and counts are stale on purpose: a sync must replace g0 by g1, 1 by 3 and 16
    // by 32. meetingType, isJoined and isHost stay at their defaults.
    MeetingSessionState s;
    s.meetingId = QString::fromLatin1(meetingId);
    s.chatId = QStringLiteral("g0");
    s.chatName = QStringLiteral("旧群");
    s.title = QStringLiteral("旧");
    s.status = QStringLiteral("active");
    s.participantCount = 1;
    s.maxParticipants = 16;
    s.isMinimized = minimized;
    s.startTime = start;
    return s;
}

} // namespace

// The remembered meeting: when its card shows and what it is called, how loaded details,
// minimising, renaming and clearing change it, and what they leave alone.
class TestMeetingSessionService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void visibility_data();
    void visibility();
    void displayTitle_data();
    void displayTitle();
    void updateTitle();
    void setMinimized();
    void syncFromDetail_data();
    void syncFromDetail();
};

// The first row meets all three conditions: a meeting id, the status "active" and being minimised.
// Each later row breaks exactly one of them, and that alone must hide the card.
void TestMeetingSessionService::visibility_data()
{
    QTest::addColumn<QString>("meetingId");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("minimized");
    QTest::addColumn<bool>("visible");
    QTest::newRow("running, minimised") << "m1" << "active" << true << true;
    QTest::newRow("running, its page open") << "m1" << "active" << false << false;
    QTest::newRow("ended, minimised") << "m1" << "ended" << true << false;
    QTest::newRow("no status yet") << "m1" << "" << true << false;
    QTest::newRow("no meeting") << "" << "active" << true << false;
}

void TestMeetingSessionService::visibility()
{
    QFETCH(QString, meetingId);
    QFETCH(QString, status);
    QFETCH(bool, minimized);
    QFETCH(bool, visible);
    // Starts from an empty state and sets just the fields under test. Designated initialisers must
    // follow the order in which the fields are declared.
    const MeetingSessionState s =
        MeetingSessionState{}.copyWith({.meetingId = meetingId, .status = status, .isMinimized = minimized});
    QCOMPARE(s.isVisible(), visible);
}

// The title wins, then the chat name, then a fixed text. Blankness is judged after trimming: "  "
// with " Team " gives "Team", not an empty title.
void TestMeetingSessionService::displayTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("chatName");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the title, trimmed") << " 周会 " << "Team" << "周会";
    QTest::newRow("a blank title: the chat name, trimmed") << "  " << " Team " << "Team";
    QTest::newRow("both blank") << "  " << " " << "群会议";
    QTest::newRow("both empty") << "" << "" << "群会议";
}

void TestMeetingSessionService::displayTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, chatName);
    QFETCH(QString, shown);
    QCOMPARE(MeetingSessionState{}.copyWith({.chatName = chatName, .title = title}).displayTitle(), shown);
}

void TestMeetingSessionService::updateTitle()
{
    MeetingSessionService service;
    service.setState(running("m1", true));
    // Attached after setState(), so the count covers updateTitle() alone.
    QSignalSpy changes(&service, &NotifierBase::stateChanged);
    // A title for a meeting other than the remembered one is dropped without a signal, so
    // listeners are not woken for nothing.
    service.updateTitle(QStringLiteral("m2"), QStringLiteral("别的"));
    QCOMPARE(changes.size(), 0);
    QCOMPARE(service.state(), running("m1", true));
    // The new title is stored trimmed, and the comparison with `renamed` shows that no other field
    // moved.
    service.updateTitle(QStringLiteral("m1"), QStringLiteral("  新标题 "));
    MeetingSessionState renamed = running("m1", true);
    renamed.title = QStringLiteral("新标题");
    QCOMPARE(service.state(), renamed);
}

void TestMeetingSessionService::setMinimized()
{
    MeetingSessionService service;
    QSignalSpy changes(&service, &NotifierBase::stateChanged);
    // With no meeting remembered there is nothing to minimise: the state stays empty and no signal
    // goes out.
    service.setMinimized(true);
    QCOMPARE(changes.size(), 0);
    QCOMPARE(service.state(), MeetingSessionState{});

    service.setState(running("m1", false));
    service.setMinimized(true);
    QCOMPARE(service.state(), running("m1", true));
    QVERIFY(service.state().isVisible());
    service.setMinimized(false);
    QCOMPARE(service.state(), running("m1", false));
    // Clearing leaves a state equal to a newly made one, not a meeting with some fields blanked.
    service.clear();
    QCOMPARE(service.state(), MeetingSessionState{});
}

// Rows give the session before, the detail that arrives and the session after. What matters is
// whether the detail is about the remembered meeting and whether that meeting is still running.
void TestMeetingSessionService::syncFromDetail_data()
{
    QTest::addColumn<MeetingSessionState>("before");
    QTest::addColumn<MeetingDetail>("detail");
    QTest::addColumn<MeetingSessionState>("after");

    // What a running detail of `meetingId` makes of the session, through the page's values.
    const auto synced = [](const char *meetingId, bool minimized, std::optional<Timestamp> start) {
        // Minimised flag and start time are passed in because they depend on the earlier session;
        // the other values come from detail() or from the arguments syncFromDetail() is called
        // with.
        return running(meetingId, minimized, start)
            .copyWith({.chatId = QStringLiteral("g1"),
                       .chatName = QStringLiteral("产品群"),
                       .title = QStringLiteral("周会"),
                       .meetingType = QStringLiteral("voice"),
                       .participantCount = 3,
                       .maxParticipants = 32,
                       .isJoined = true,
                       .isHost = true});
    };
    QTest::newRow("first detail") << MeetingSessionState{} << detail("m1", "active", kTen)
                                  << synced("m1", false, kTen);
    QTest::newRow("the same meeting stays minimised") << running("m1", true) << detail("m1", "active", kTen)
                                                      << synced("m1", true, kTen);
    // running() starts at kNine by default and this detail has no start time, so kNine has to
    // survive the sync.
    QTest::newRow("no start time keeps the last one") << running("m1", true) << detail("m1", "active")
                                                      << synced("m1", true, kNine);
    QTest::newRow("another running meeting replaces it, shown") << running("m1", true) << detail("m2", "active", kTen)
                                                                << synced("m2", false, kTen);
    // Another meeting's start time is not this one's.
    QTest::newRow("another meeting without a start time") << running("m1", true) << detail("m2", "active")
                                                           << synced("m2", false, std::nullopt);
    QTest::newRow("this meeting ended") << running("m1", true) << detail("m1", "ended") << MeetingSessionState{};
    // The end of some other meeting must not close the one being remembered.
    QTest::newRow("another meeting ended") << running("m1", true) << detail("m2", "ended") << running("m1", true);
    QTest::newRow("an ended meeting, no session") << MeetingSessionState{} << detail("m2", "ended")
                                                  << MeetingSessionState{};
}

void TestMeetingSessionService::syncFromDetail()
{
    QFETCH(MeetingSessionState, before);
    // Inside this function `detail` is the fetched value and hides the helper of the same name.
    QFETCH(MeetingDetail, detail);
    QFETCH(MeetingSessionState, after);
    MeetingSessionService service;
    service.setState(before);
    // The chat id, chat name and two flags must match those in synced(), where isJoined and isHost
    // are both true.
    service.syncFromDetail(detail, QStringLiteral("g1"), QStringLiteral("产品群"), true, true);
    QCOMPARE(service.state(), after);
}

// Runs the tests on a QCoreApplication, with no GUI. The .moc include below is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestMeetingSessionService)
#include "tst_meeting_session_service.moc"
