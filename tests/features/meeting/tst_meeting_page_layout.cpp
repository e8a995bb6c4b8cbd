/*
 * Checks plain functions against tables of input and expected output: a slot ending in _data fills
 * the rows, and QtTest runs the slot of the same name once for each row. The back-off check has no
 * table and loops over the attempts itself. The load-order check replays a short script of starts,
 * answers and leaves on one MeetingDetailLoads, because there a result depends on the steps before
 * it.
 */
#include <QtTest>

#include "core/services/api/meeting_detail.h"
#include "features/meeting/pages/meeting_page/meeting_detail_loads.h"
#include "features/meeting/pages/meeting_page/meeting_error_text.h"
#include "features/meeting/pages/meeting_page/meeting_page_layout.h"
#include "features/meeting/pages/meeting_page/meeting_rtc_room.h"

using namespace lanmere;

// The meeting page's rules that need no screen: the error texts, the short title, a
// participant's status line, the back-off, how join data is read, the video grid's sizes and
// which of overlapping detail answers may be applied.
class TestMeetingPageLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void friendlyError_data();
    void friendlyError();
    void compactTitle_data();
    void compactTitle();
    void participantStatus_data();
    void participantStatus();
    void reconnectDelays();
    void normalizeJoinData_data();
    void normalizeJoinData();
    void gridGeometry_data();
    void gridGeometry();
    void detailLoadOrder_data();
    void detailLoadOrder();
};

// Case is ignored and a known phrase may sit anywhere in the message, so "Meeting is FULL now" and
// "meeting capacity reached" end in the same text. An unknown message is shown trimmed but
// otherwise as sent. A blank one gives the caller's fallback, which has to be the same literal
// here and in friendlyError().
void TestMeetingPageLayout::friendlyError_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    const QString fallback = QStringLiteral("加入会议失败");
    QTest::newRow("blank") << "  \n" << fallback;
    QTest::newRow("full") << "Meeting is FULL now" << "会议人数已满";
    QTest::newRow("capacity") << "meeting capacity reached" << "会议人数已满";
    QTest::newRow("full_zh") << "抱歉，会议人数已满" << "会议人数已满";
    QTest::newRow("approval") << "Approval Required" << "已提交申请，等待主持人确认";
    QTest::newRow("join_approval") << "join approval pending" << "已提交申请，等待主持人确认";
    QTest::newRow("waiting_zh") << "请等待主持人" << "已提交申请，等待主持人确认";
    QTest::newRow("other") << "  会议已结束 " << "会议已结束";
}

void TestMeetingPageLayout::friendlyError()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(meeting_error_text::friendly(message, QStringLiteral("加入会议失败")), shown);
}

// The limit is 18 characters, counted after trimming. Eighteen pass unchanged; of nineteen the
// last is replaced by "...", so a shortened title is longer than the limit itself.
void TestMeetingPageLayout::compactTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    QTest::newRow("short") << " 周会 " << "周会";
    QTest::newRow("eighteen") << "一二三四五六七八九十一二三四五六七八" << "一二三四五六七八九十一二三四五六七八";
    QTest::newRow("nineteen") << "一二三四五六七八九十一二三四五六七八九" << "一二三四五六七八九十一二三四五六七八...";
    // A character outside the basic plane counts once and is never cut in half.
    QTest::newRow("astral") << QString::fromUtf8("😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀")
                            << QString::fromUtf8("😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀...");
    QTest::newRow("empty") << "   " << "";
}

void TestMeetingPageLayout::compactTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, shown);
    QCOMPARE(meeting_page_layout::compactMeetingTitle(title), shown);
}

// The flags mean muted and switched off, so true adds a part to the text, audio before video. A
// status that has no translation, such as "waiting", is shown as it came.
void TestMeetingPageLayout::participantStatus_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<bool>("video");
    QTest::addColumn<QString>("shown");
    QTest::newRow("joined_muted") << "joined" << true << false << "已加入 / 音频静音";
    QTest::newRow("joined_both") << "joined" << true << true << "已加入 / 音频静音 / 视频关闭";
    QTest::newRow("invited") << "invited" << false << false << "已邀请";
    QTest::newRow("left_video") << "left" << false << true << "已离开 / 视频关闭";
    QTest::newRow("kicked") << "kicked" << false << false << "已移出";
    QTest::newRow("raw") << "waiting" << false << false << "waiting";
}

void TestMeetingPageLayout::participantStatus()
{
    QFETCH(QString, status);
    QFETCH(bool, audio);
    QFETCH(bool, video);
    QFETCH(QString, shown);
    MeetingParticipant participant;
    participant.status = status;
    participant.mutedAudio = audio;
    participant.mutedVideo = video;
    QCOMPARE(meeting_page_layout::participantStatusText(participant), shown);
}

// Attempts count from 1: one wait of 1 s, two of 2 s, three of 4 s, then 8 s for attempts 7 to 9.
// The division drops any remainder, so whole seconds are compared.
void TestMeetingPageLayout::reconnectDelays()
{
    QList<qint64> seconds;
    for (int attempt = 1; attempt <= 9; ++attempt)
        seconds.append(MeetingRtcRoom::reconnectDelay(attempt).count() / 1000);
    QCOMPARE(seconds, (QList<qint64>{1, 2, 2, 4, 4, 4, 8, 8, 8}));
}

// The reply wins over the detail, field by field, and the detail fills in where the reply's field
// is blank after trimming. The type is chosen before it is judged: "screen" is not blank, so it
// becomes "video" although the detail says "voice". Without a channel from either side, or without
// credentials, there is no result.
void TestMeetingPageLayout::normalizeJoinData_data()
{
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("detailChannel");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("detailType");
    QTest::addColumn<bool>("validCredentials");
    QTest::addColumn<QString>("result"); // "channel/type", or "none"
    QTest::newRow("own") << " ch-1 " << "ch-d" << "Video" << "voice" << true << "ch-1/video";
    QTest::newRow("detail_channel") << "  " << " ch-d " << "voice" << "video" << true << "ch-d/voice";
    QTest::newRow("capital_voice") << "ch" << "" << " VOICE " << "video" << true << "ch/voice";
    QTest::newRow("type_from_detail") << "ch" << "" << "" << " Voice" << true << "ch/voice";
    QTest::newRow("unknown_is_video") << "ch" << "" << "screen" << "voice" << true << "ch/video";
    QTest::newRow("no_channel") << "" << " " << "video" << "video" << true << "none";
    QTest::newRow("bad_credentials") << "ch" << "" << "video" << "video" << false << "none";
}

void TestMeetingPageLayout::normalizeJoinData()
{
    QFETCH(QString, channel);
    QFETCH(QString, detailChannel);
    QFETCH(QString, type);
    QFETCH(QString, detailType);
    QFETCH(bool, validCredentials);
    QFETCH(QString, result);
    MeetingJoinResult reply;
    reply.meetingId = QStringLiteral("m1");
    reply.channelName = channel;
    reply.meetingType = type;
    // Set to true so that the check at the end notices if normalizing drops the flag.
    reply.approvalRequired = true;
    if (validCredentials)
        reply.credentials = RTCCredentials{QStringLiteral("tencent"), 1400, QStringLiteral("sig"), QStringLiteral("r-me"),
                                           QStringLiteral("room")};
    MeetingDetail detail;
    detail.channelName = detailChannel;
    detail.meetingType = detailType;
    const std::optional<MeetingJoinResult> normalized = MeetingRtcRoom::normalizeJoinData(reply, &detail);
    if (result == u"none") {
        QVERIFY(!normalized);
        return;
    }
    QVERIFY(normalized);
    QCOMPARE(normalized->channelName + QLatin1Char('/') + normalized->meetingType, result);
    QCOMPARE(normalized->meetingId, QStringLiteral("m1"));
    QVERIFY(normalized->approvalRequired);
    QCOMPARE(normalized->credentials->roomId, QStringLiteral("room"));
}

// Tiles share the box width left after the gaps: (506 - 6) / 2 = 250 for two columns, (616 - 2 *
// 8) / 3 = 200 for three. A page has three rows, so seven people need two pages at 6 tiles each
// but one page at 9.
void TestMeetingPageLayout::gridGeometry_data()
{
    QTest::addColumn<double>("window");
    QTest::addColumn<double>("box");
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<double>("tileWidth");
    QTest::addColumn<double>("tileHeight");
    QTest::addColumn<int>("pagesFor7");
    QTest::newRow("narrow") << 800.0 << 506.0 << 2 << 6.0 << 250.0 << 210.0 << 2;
    QTest::newRow("three_columns") << 900.0 << 616.0 << 3 << 8.0 << 200.0 << 152.0 << 1;
}

void TestMeetingPageLayout::gridGeometry()
{
    QFETCH(double, window);
    QFETCH(double, box);
    QFETCH(int, columns);
    QFETCH(double, spacing);
    QFETCH(double, tileWidth);
    QFETCH(double, tileHeight);
    QFETCH(int, pagesFor7);
    // The column count comes from the window's width, the tile sizes from the narrower box inside
    // it.
    QCOMPARE(meeting_page_layout::gridColumns(window), columns);
    const MeetingGridGeometry g = meeting_page_layout::gridGeometry(box, columns);
    QCOMPARE(g.spacing, spacing);
    QCOMPARE(g.tileWidth, tileWidth);
    QCOMPARE(g.tileHeight, tileHeight);
    // Three rows with two gaps between them: 3 * 210 + 2 * 6 = 642 for the narrow row.
    QCOMPARE(g.pagesHeight, 3 * tileHeight + 2 * spacing);
    QCOMPARE(meeting_page_layout::pageCount(7, columns), pagesFor7);
    // An empty meeting still has one page.
    QCOMPARE(meeting_page_layout::pageCount(0, columns), 1);
}

// An answer is refused when a newer load has already been applied or when a leave came after its
// load began. An older answer arriving first is still applied, as in "in_order", and a later load
// replaces it.
void TestMeetingPageLayout::detailLoadOrder_data()
{
    // Steps: "sN" starts load N (tickets from 1), "aN" is its answer, "x" a leave or an end.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("applied"); // per answer, "y" or "n"
    QTest::newRow("in_order") << QStringList{"s1", "s2", "a1", "a2"} << "yy";
    QTest::newRow("older_after_newer") << QStringList{"s1", "s2", "a2", "a1"} << "yn";
    QTest::newRow("leave_outdates_held") << QStringList{"s1", "x", "s2", "a1", "a2"} << "ny";
    QTest::newRow("held_after_reload") << QStringList{"s1", "x", "s2", "a2", "a1"} << "yn";
    QTest::newRow("started_after_leave") << QStringList{"s1", "a1", "x", "s2", "a2"} << "yy";
}

void TestMeetingPageLayout::detailLoadOrder()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, applied);
    MeetingDetailLoads loads;
    QList<MeetingDetailLoads::Ticket> tickets;
    QString got;
    for (const QString &step : steps) {
        if (step == u"x") {
            loads.outdateStarted();
        } else if (step.startsWith(u's')) {
            tickets.append(loads.begin());
        } else {
            // "a2" is the answer to the second load, so index 1 of the tickets. A row must start a
            // load before it answers it, or at() is out of range.
            const MeetingDetailLoads::Ticket ticket = tickets.at(step.mid(1).toInt() - 1);
            // applied() is reported for accepted answers alone; a refused one has changed nothing
            // on the page.
            const bool may = loads.mayApply(ticket);
            if (may)
                loads.applied(ticket);
            got += may ? u'y' : u'n';
        }
    }
    QCOMPARE(got, applied);
}

// No window or QML is used here, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestMeetingPageLayout)
#include "tst_meeting_page_layout.moc"
