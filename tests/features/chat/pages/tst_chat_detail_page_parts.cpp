/*
 * Checks the two pure helpers behind the chat detail page: splitting a WebSocket frame into a type
 * and a payload, and turning a pinned message into a one-line preview. Each table-driven test gets
 * its rows from the matching _data function, builds the input from the columns and compares one
 * result. No page, server or clock is involved, so the rows don't depend on each other or on their
 * order.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "core/utils/json/json_write.h"
#include "features/chat/pages/chat_detail_page/chat_frame_parts.h"
#include "features/chat/pages/chat_detail_page/pinned_message_fields.h"
#include "features/chat/providers/message_item.h"
#include "support/heap_text.h"

using namespace lanmere;
using namespace lanmere::testing;

class TestChatDetailPageParts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void frameParts_data();
    void frameParts();
    void pinnedPreview_data();
    void pinnedPreview();
};

void TestChatDetailPageParts::frameParts_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("payload");

    // The inner object becomes the payload when "data" is an object; otherwise the whole frame
    // does, "type" included, as the next two rows show.
    QTest::newRow("data object") << R"({"type":"meeting_started","data":{"meeting_id":"m1"}})" << "meeting_started"
                                 << R"({"meeting_id":"m1"})";
    QTest::newRow("flat frame") << R"({"type":"meeting_ended","meeting_id":"m1"})" << "meeting_ended"
                                << R"({"type":"meeting_ended","meeting_id":"m1"})";
    // A numeric type is turned into text, 3 into "3", and an array under "data" doesn't count as a
    // payload.
    QTest::newRow("data not an object") << R"({"type":3,"data":[1]})" << "3" << R"({"type":3,"data":[1]})";
    QTest::newRow("no type") << R"({"data":null})" << "" << R"({"data":null})";
    // Valid JSON that is no object gives an empty type and an empty object, so callers can look up
    // keys without a check of their own.
    QTest::newRow("array") << "[1,2]" << "" << "{}";
    QTest::newRow("text") << "\"typing\"" << "" << "{}";
    QTest::newRow("null") << "null" << "" << "{}";
}

void TestChatDetailPageParts::frameParts()
{
    QFETCH(QString, frame);
    QFETCH(QString, type);
    QFETCH(QString, payload);
    const boost::json::value value = boost::json::parse(frame.toStdString());
    QCOMPARE(extractWsType(value), type);
    // The payload is compared as written text, so key order and spacing count as well as the
    // values.
    QCOMPARE(json::writeString(boost::json::value(extractWsPayload(value))), payload);
}

void TestChatDetailPageParts::pinnedPreview_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("preview");

    const QString hundred(100, QLatin1Char('a'));
    // An emoji (two UTF-16 units) across the 100th unit.
    const QString straddling = QString(99, QLatin1Char('b')) + QString::fromUtf8("😀") + QStringLiteral("tail");
    // A sticker's own text is ignored: "hi" doesn't reach the preview.
    QTest::newRow("sticker with text") << int(MessageItemType::Sticker) << "hi" << "" << "[表情]";
    QTest::newRow("gif") << int(MessageItemType::Gif) << "" << "" << "[表情]";
    // Outer blanks go, but markup stays as literal text.
    QTest::newRow("trimmed text") << int(MessageItemType::Text) << "  <b>hi</b>  " << "" << "<b>hi</b>";
    QTest::newRow("exactly 100") << int(MessageItemType::Text) << hundred << "" << hundred;
    // The limit is 100 units before the dots: 100 pass unchanged, while 101 become the first 100
    // plus "...".
    QTest::newRow("101 cut") << int(MessageItemType::Text) << hundred + QStringLiteral("z") << "" << hundred + QStringLiteral("...");
    // The emoji takes units 100 and 101. A plain cut after 100 would leave half a surrogate pair,
    // so the cut falls back to 99 letters.
    QTest::newRow("emoji at the cut stays whole") << int(MessageItemType::Text) << straddling << ""
                                                  << QString(99, QLatin1Char('b')) + QStringLiteral("...");
    QTest::newRow("empty text") << int(MessageItemType::Text) << " " << "" << "[消息]";
    QTest::newRow("image") << int(MessageItemType::Image) << "" << "" << "[图片]";
    QTest::newRow("voice") << int(MessageItemType::Voice) << "" << "" << "[语音]";
    QTest::newRow("audio") << int(MessageItemType::Audio) << "" << "" << "[语音]";
    QTest::newRow("file with a name") << int(MessageItemType::File) << "" << " a.pdf " << "[文件] a.pdf";
    QTest::newRow("file without one") << int(MessageItemType::File) << "" << "  " << "[文件]";
    QTest::newRow("red packet") << int(MessageItemType::RedPacket) << "" << "" << "[红包]";
    QTest::newRow("system") << int(MessageItemType::System) << "" << "" << "[系统消息]";
}

void TestChatDetailPageParts::pinnedPreview()
{
    QFETCH(int, type);
    QFETCH(QString, content);
    QFETCH(QString, fileName);
    QFETCH(QString, preview);
    MessageItem message;
    message.type = MessageItemType(type);
    message.content = heapText(content.toUtf8().constData());
    // An empty column leaves the field as MessageItem sets it up. The row with two blanks is not
    // empty, so it does set a name, and that name must count as none.
    if (!fileName.isEmpty())
        message.fileName = fileName;
    QCOMPARE(buildPinnedMessagePreview(message), preview);
}

QTEST_MAIN(TestChatDetailPageParts)
#include "tst_chat_detail_page_parts.moc"
