/*
 * Checks resolveSystemMessageText(), which turns the stored content of a system message into the
 * sentence one reader sees. The table gives the raw content, the reader's user id and the exact
 * sentence expected, and the test body compares them row by row. The rows cover content that
 * cannot be read as a known type, the wording seen from different readers, and the shortening of
 * meeting titles.
 */
#include <QtTest>

#include "features/chat/utils/system_message_text.h"

using namespace lanmere;

class TestSystemMessageText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs this with resolves() through the _data suffix: it fills the table first, then
    // resolves() runs once per row.
    void resolves_data();
    void resolves();
};

void TestSystemMessageText::resolves_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("me"); // "-" for no signed-in user
    QTest::addColumn<QString>("text");

    const QString contactAdded = R"({"type":"contact_added_system_message","adder_id":"u1","adder_name":"张三","target_id":"u2","target_name":"李四"})";
    const QString started = R"({"type":"meeting_started","host_user_id":"u1","host_name":"王五"})";
    // Empty content gets the generic label, while the unreadable or unknown content in the next
    // rows comes back unchanged.
    QTest::newRow("empty") << "" << "u1" << "[系统消息]";
    QTest::newRow("not JSON") << "hello" << "u1" << "hello";
    QTest::newRow("a list") << "[1]" << "u1" << "[1]";
    QTest::newRow("type missing") << R"({"claimer_name":"a"})" << "u1" << R"({"claimer_name":"a"})";
    QTest::newRow("type a number") << R"({"type":1})" << "u1" << R"({"type":1})";
    QTest::newRow("type unknown") << R"({"type":"poke"})" << "u1" << R"({"type":"poke"})";
    QTest::newRow("claimed") << R"({"type":"red_packet_claimed","claimer_name":"张三"})" << "-" << "张三 领取了红包";
    QTest::newRow("claimed, no name") << R"({"type":"red_packet_claimed"})" << "-" << "对方 领取了红包";
    // A null name counts as a missing one, so both read as 对方.
    QTest::newRow("claimed, null name") << R"({"type":"red_packet_claimed","claimer_name":null})" << "-" << "对方 领取了红包";
    QTest::newRow("accepted, numeric name") << R"({"type":"transfer_accepted","receiver_name":42})" << "-" << "42 已收款";
    // One message gives three sentences: u1 is the adder, u2 the target, and u3 is neither, so
    // both names appear.
    QTest::newRow("contact, I added") << contactAdded << "u1" << "您刚刚把李四添加到通讯录，现在可以开始聊天了";
    QTest::newRow("contact, I was added") << contactAdded << "u2" << "张三刚刚把您添加到通讯录，现在可以开始聊天了";
    QTest::newRow("contact, someone else") << contactAdded << "u3" << "张三刚刚把李四添加到通讯录，现在可以开始聊天了";
    QTest::newRow("contact, nobody signed in") << contactAdded << "-" << "张三刚刚把李四添加到通讯录，现在可以开始聊天了";
    // The reader's id is empty here, not absent. Missing ids in the message must not match it, or
    // the sentence would address the reader as 您.
    QTest::newRow("contact, no ids and an empty user")
        << R"({"type":"contact_added_system_message"})" << "" << "对方刚刚把对方添加到通讯录，现在可以开始聊天了";
    QTest::newRow("started by me") << started << "u1" << "您发起了视频群会议";
    QTest::newRow("started by the host") << started << "u2" << "王五发起了视频群会议";
    QTest::newRow("started, nobody signed in") << started << "-" << "王五发起了视频群会议";
    // The title is trimmed before it follows the colon, and the voice type replaces the 视频 that a
    // message without a type gets.
    QTest::newRow("started, voice, titled")
        << R"({"type":"meeting_started","meeting_type":"voice","host_name":"王五","title":"  周会 "})" << "u2"
        << "王五发起了语音群会议：周会";
    QTest::newRow("invite") << R"({"type":"meeting_invite","inviter_name":"赵六","title":"复盘"})" << "-"
                            << "赵六 邀请您加入视频群会议：复盘";
    QTest::newRow("invite, untitled") << R"({"type":"meeting_invite","title":"   "})" << "-" << "对方 邀请您加入视频群会议";
    // The host ending the meeting adds no reason, whereas the free text in the next row is trimmed
    // and put in brackets.
    QTest::newRow("ended by the host") << R"({"type":"meeting_ended","meeting_type":"voice","end_reason":"host_end"})"
                                       << "-" << "语音群会议已结束";
    QTest::newRow("ended, reason") << R"({"type":"meeting_ended","end_reason":" 网络中断 "})" << "-"
                                   << "视频群会议已结束（网络中断）";
    QTest::newRow("ended, title wins") << R"({"type":"meeting_ended","title":"周会","end_reason":"网络中断"})" << "-"
                                       << "视频群会议已结束：周会";
    QTest::newRow("title updated") << R"({"type":"meeting_title_updated","operator_name":"孙七","title":"新名字"})" << "-"
                                   << "孙七 更新了群会议名称：新名字";
    QTest::newRow("title cleared") << R"({"type":"meeting_title_updated","operator_name":"孙七"})" << "-"
                                   << "孙七 更新了群会议名称";
    // Eighteen characters still fit whole; the nineteenth in the next row is replaced by three
    // dots.
    QTest::newRow("title of 18") << R"({"type":"meeting_ended","title":"一二三四五六七八九十一二三四五六七八"})" << "-"
                                 << "视频群会议已结束：一二三四五六七八九十一二三四五六七八";
    QTest::newRow("title of 19") << R"({"type":"meeting_ended","title":"一二三四五六七八九十一二三四五六七八九"})" << "-"
                                 << "视频群会议已结束：一二三四五六七八九十一二三四五六七八...";
    // The emoji takes two UTF-16 units, the 18th and 19th. A cut after 18 would split it, so it is
    // dropped whole and 17 digits remain.
    QTest::newRow("emoji at the cut") << R"({"type":"meeting_ended","title":"12345678901234567😀x"})" << "-"
                                      << "视频群会议已结束：12345678901234567...";
    // Here 16 digits and the emoji fill exactly 18 units, so the emoji stays and xy goes.
    QTest::newRow("emoji before the cut") << R"({"type":"meeting_ended","title":"1234567890123456😀xy"})" << "-"
                                          << "视频群会议已结束：1234567890123456😀...";
}

void TestSystemMessageText::resolves()
{
    QFETCH(QString, content);
    QFETCH(QString, me);
    QFETCH(QString, text);
    // The dash becomes an absent user, while an empty string stays a present but empty id; the
    // table needs both cases.
    const std::optional<QString> myUserId = me == QLatin1String("-") ? std::nullopt : std::optional(me);
    QCOMPARE(resolveSystemMessageText(content, myUserId), text);
}

QTEST_GUILESS_MAIN(TestSystemMessageText)
#include "tst_system_message_text.moc"
