/*
 * Drives the attachment sheet, the size dialog, the voice recording bar and the red packet page of
 * a conversation against scripted server replies, a hand-moved clock and a fake recorder. A test
 * builds its own Screen, opens the conversation and works on the page state it gets back, partly
 * through clicks on named items and partly by calling the state's helpers. Sheets, dialogs and
 * pages appear some time after the action that asks for them, so the checks retry until the new
 * surface shows and then settle the screen before reading text, positions or pictures.
 */
#include <QFile>
#include <QtTest>

#include <boost/json.hpp>

#include "core/router/app_locations.h"
#include "core/services/voice_record_service/voice_record_service.h"
#include "features/chat/pages/chat_detail_page/chat_attachments.h"
#include "features/chat/pages/chat_detail_page/chat_detail_page_state.h"
#include "features/chat/pages/chat_detail_page/chat_voice_record.h"
#include "features/chat/pages/chat_detail_screen_fixture.h"
#include "features/chat/providers/message_list_provider.h"
#include "features/wallet/pages/wallet_payment_view_model.h"
#include "support/fake_audio_recorder.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// The conversation "c1" on screen, its details named "周末徒步群", with a recorder of its own.
struct Screen : ChatDetailScreenFixture
{
    // Replies and the recorder override are set up here, before open() builds the page, so that
    // the page finds them on its first read. The members already exist when this body runs, which
    // is why folder.path() can be used.
    Screen()
    {
        // The level has to be set before the move: afterwards the service owns the recorder and
        // this pointer is empty. Sharing the screen's clock lets a test make a recording last 65 s
        // without waiting.
        auto loud = std::make_unique<FakeAudioRecorder>();
        loud->level = -12.0;
        recorder = std::make_shared<VoiceRecordService>(std::move(loud), folder.path(), screen.clock);
        screen.container.overrideWithValue(voiceRecordProvider, recorder);
        screen.backend.setRoute("GET", QStringLiteral("/api/v1/chat/c1"),
                                FakeReply::envelope(0, "ok", boost::json::object{{"name", "周末徒步群"}, {"my_role", 3}}));
        screen.backend.setRoute("GET", QStringLiteral("/api/v1/chat/c1/mute-status"),
                                FakeReply::envelope(0, "ok", boost::json::object{{"is_muted", false}}));
    }
    // Runs before the members and the base class are destroyed, so the service shuts down while
    // the folder and the clock it was given still exist.
    ~Screen() { recorder->dispose(); }

    // With routed set, the conversation is opened through its location and counts among the
    // router's pages, which a test needs when it watches pages come and go. Otherwise it is
    // embedded with the inputs below. The result can be null, so callers verify it before use.
    ChatDetailPageState *open(ChatType type, bool routed = false)
    {
        const QVariantMap inputs{{QStringLiteral("chatId"), QStringLiteral("c1")},
                                 {QStringLiteral("name"), QStringLiteral("周末徒步群")},
                                 {QStringLiteral("avatar"), QVariant()},
                                 {QStringLiteral("chatType"), int(type)},
                                 {QStringLiteral("action"), QVariant()},
                                 {QStringLiteral("embedded"), true}};
        AppLocations::ChatQuery query;
        query.type = type;
        query.name = QStringLiteral("周末徒步群");
        QQuickItem *page = routed ? openRoute(AppLocations::chat(QStringLiteral("c1"), query))
                                  : openEmbeddedWithDialogs(inputs);
        return shownState(page);
    }
    // Items and popups alike.
    bool shown(const char *objectName) const
    {
        // Looks up a plain QObject and reads its property by name, because a Qt Quick popup is not
        // a QQuickItem and has no isVisible() of its own here. A missing object counts as not
        // shown.
        const QObject *item = screen.findObject(QString::fromLatin1(objectName));
        return item && item->property("visible").toBool();
    }
    QStringList shownOptions() const
    {
        QStringList values;
        // The result follows this list, not the layout, so comparing it proves which options are
        // visible but not where they sit. An option whose name is missing from the list would go
        // unnoticed: a new one has to be added here as well as to the expected rows.
        for (const char *value : {"gallery", "camera", "meeting", "location", "file", "redPacket", "transfer", "favorites"}) {
            QQuickItem *option = screen.find(QStringLiteral("attachmentOption_") + QLatin1String(value));
            if (option && option->isVisible())
                values.append(QString::fromLatin1(value));
        }
        return values;
    }

    // Declared before the recorder and therefore destroyed after it: the directory outlives this
    // object's hold on the service that writes there.
    QTemporaryDir folder;
    std::shared_ptr<VoiceRecordService> recorder;
};

} // namespace

// Qt Test runs the private slots in order and feeds a slot from the one with the same name plus
// "_data", so the two names must change together.
class TestChatAttachmentsScreen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sheetPerChatType_data();
    void sheetPerChatType();
    void sizeDialog();
    void recordingBar();
    void redPacketPageOpensOverTheChat();
};

// The rows differ in three options: a channel has neither meeting, red packet nor transfer, a
// private chat adds red packet and transfer, a group adds meeting and red packet. Row names also
// end up in the screenshot names.
void TestChatAttachmentsScreen::sheetPerChatType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("options");

    QTest::newRow("channel") << int(ChatType::Channel) << QStringList{"gallery", "camera", "location", "file", "favorites"};
    QTest::newRow("private") << int(ChatType::Private)
                             << QStringList{"gallery", "camera", "location", "file", "redPacket", "transfer", "favorites"};
    QTest::newRow("group") << int(ChatType::Group)
                           << QStringList{"gallery", "camera", "meeting", "location", "file", "redPacket", "favorites"};
}

void TestChatAttachmentsScreen::sheetPerChatType()
{
    QFETCH(int, type);
    QFETCH(QStringList, options);
    Screen f;
    ChatDetailPageState *state = f.open(ChatType(type));
    QVERIFY(state);
    // A private chat with a stranger shows no composer here: its sheet opens as the button would.
    if (ChatType(type) == ChatType::Private)
        state->attachments()->_showAttachmentOptions();
    else
        QVERIFY(f.screen.click(QStringLiteral("attachButton")));
    // The sheet may still be moving when it first counts as visible. Settling before the
    // comparison keeps the positions and pictures below from being taken halfway.
    QTRY_VERIFY(f.shown("attachmentSheet"));
    f.screen.settle();
    QCOMPARE(f.shownOptions(), options);
    // Laid out in the table's order, left to right and row by row.
    QQuickItem *first = f.screen.find(QStringLiteral("attachmentOption_gallery"));
    // Comparing scene positions rather than x() makes the check independent of the parents the two
    // options sit in.
    QQuickItem *second = f.screen.find(QStringLiteral("attachmentOption_camera"));
    QVERIFY(first->mapToScene({}).x() < second->mapToScene({}).x());
    QCOMPARE(f.screen.unnamedFocusables(), QStringList());
    QCOMPARE(f.screen.tabOrder(first).mid(0, 2), (QStringList{"attachmentOption_gallery", "attachmentOption_camera"}));
    QCOMPARE(ScreenFixture::accessibleName(first), QStringLiteral("相册"));
    f.screen.grabBothThemes(QStringLiteral("attachment_sheet_") + QString::fromLatin1(QTest::currentDataTag()));

    // A tap closes the sheet first; the camera's own sheet follows.
    QVERIFY(f.screen.click(QStringLiteral("attachmentOption_camera")));
    // Checked without a retry, straight after the click: a Qt Quick popup stops being "opened" as
    // soon as its exit begins, while "visible" holds until the exit ends. The next sheet is waited
    // for.
    QVERIFY(!f.screen.findObject(QStringLiteral("attachmentSheet"))->property("opened").toBool());
    QTRY_VERIFY(f.shown("captureSheet"));
    QVERIFY(f.shown("attachmentOption_photo") && f.shown("attachmentOption_video"));
    f.screen.grab(QStringLiteral("attachment_camera_sheet_") + QString::fromLatin1(QTest::currentDataTag()));
    // Dismissed: no choice, no capture.
    f.screen.key(Qt::Key_Escape);
    // Waits for the sheet to go before asking the state, so that a capture started by the closing
    // itself would be seen.
    QTRY_VERIFY(!f.shown("captureSheet"));
    QVERIFY(!state->isCapturingFromCamera());
}

void TestChatAttachmentsScreen::sizeDialog()
{
    Screen f;
    ChatDetailPageState *state = f.open(ChatType::Group);
    QVERIFY(state);
    // 12943360 bytes divided by 1048576 is 12.34, shown as 12.3MB; the limit of 10 * 1024 * 1024
    // is shown as 10MB without a decimal. The last argument supplies the noun in the title, the
    // size line and the advice.
    state->attachments()->_showFileSizeExceededDialog(12943360, 10 * 1024 * 1024, QStringLiteral("图片"));
    QTRY_VERIFY(f.shown("sizeDialogOk"));
    f.screen.settle();
    QVERIFY(f.screen.findText(QStringLiteral("图片过大")));
    QVERIFY(f.screen.findText(QStringLiteral("当前图片大小 12.3MB，超出限制 10MB")));
    QVERIFY(f.screen.findText(QStringLiteral("请选择较小的图片或进行压缩后重试")));
    QCOMPARE(f.screen.unnamedFocusables(), QStringList());
    f.screen.grabBothThemes(QStringLiteral("attachment_size_dialog"));
    QVERIFY(f.screen.click(QStringLiteral("sizeDialogOk")));
    QTRY_VERIFY(!f.shown("sizeDialogOk"));
}

void TestChatAttachmentsScreen::recordingBar()
{
    Screen f;
    ChatDetailPageState *state = f.open(ChatType::Group);
    QVERIFY(state);
    QVERIFY(f.screen.click(QStringLiteral("voiceButton")));
    QTRY_VERIFY(f.shown("voiceRecordOverlay"));
    QVERIFY(!f.shown("chatInputBar"));
    // Moves the shared clock by 65 s, which the bar must show as one minute and five seconds.
    // Settling lets the bound text catch up.
    f.screen.clock.advance(65s);
    f.screen.settle();
    QCOMPARE(f.screen.find(QStringLiteral("voiceDuration"))->property("text").toString(), QStringLiteral("01:05"));
    // The amplitude comes from the level of -12.0 given to the fake recorder in Screen. A lower
    // bound is enough to show that the meter reacts.
    QVERIFY(f.screen.find(QStringLiteral("voiceMeter"))->property("amplitude").toDouble() > 0.7);
    QCOMPARE(f.screen.unnamedFocusables(), QStringList());
    f.screen.grabBothThemes(QStringLiteral("voice_record_bar"));

    // Pressed and dragged 100 px to the left: about to cancel.
    QQuickItem *bar = f.screen.find(QStringLiteral("voiceRecordOverlay"));
    QQuickWindow *window = bar->window();
    // Mouse events take window coordinates, so the bar's centre is mapped to the scene and rounded
    // to whole pixels.
    const QPoint start = bar->mapToScene(QPointF(bar->width() / 2, bar->height() / 2)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    // Ten moves of 10 px end at 100 px, so the drag arrives as a series of moves and not as one
    // jump. The button stays down, which leaves the cancel state standing for the checks and
    // pictures that follow.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(window, start - QPoint(10 * step, 0));
    QTRY_VERIFY(state->voiceRecord()->willCancel());
    f.screen.settle();
    QCOMPARE(f.screen.find(QStringLiteral("voiceCancelCircle"))->property("width").toDouble(), 56.0);
    f.screen.grabBothThemes(QStringLiteral("voice_record_bar_cancel"));
    // Released at the point of the last move, because letting go elsewhere could change the
    // outcome. The recording must then end, the input bar return, the service go idle and no voice
    // upload be requested.
    QTest::mouseRelease(window, Qt::LeftButton, {}, start - QPoint(100, 0));
    QTRY_VERIFY(!state->voiceRecord()->isRecording());
    QTRY_VERIFY(f.shown("chatInputBar"));
    QCOMPARE(f.recorder->state().state, RecordingState::idle);
    QVERIFY(f.screen.backend.expectNoRequest(QStringLiteral("/api/v1/upload/voice")));
}

// The wallet's page opens over the conversation: left by its back arrow it adds nothing; paid,
// the packet the server made becomes the conversation's local item.
void TestChatAttachmentsScreen::redPacketPageOpensOverTheChat()
{
    Screen f;
    // Both wallet replies are registered before the page is opened. The id "rp-9" in the second
    // one is the thread to follow: the local item is recognised by it at the end.
    f.screen.backend.setRoute("GET", QStringLiteral("/api/v1/wallet"),
                              FakeReply::jsonText(R"({"code":0,"data":{"id":1,"balance":50,"is_locked":false}})"));
    f.screen.backend.setRoute("POST", QStringLiteral("/api/v1/wallet/red-packet/send"),
                              FakeReply::jsonText(R"({"code":0,"data":{"id":"rp-9","sender_id":"1","total_amount":6.6,)"
                                                  R"("total_count":1,"message":"恭喜发财，大吉大利","status":"active",)"
                                                  R"("created_at":"2026-03-01T08:00:00Z"}})"));
    ChatDetailPageState *state = f.open(ChatType::Private, true);
    QVERIFY(state);
    // The number of pages before the wallet page opens. Coming back to it is how the test sees
    // that the page has closed, by the arrow and again after payment.
    const qsizetype pages = f.router->pages().size();
    state->attachments()->chooseOption(QStringLiteral("redPacket"));
    QTRY_COMPARE(f.router->pages().size(), pages + 1);
    QTRY_VERIFY(f.shown("sendRedPacketPage"));
    f.screen.settle();
    // The search starts at the red packet page, so a back arrow belonging to the conversation
    // underneath is not picked by mistake.
    const QList<QQuickItem *> back = f.screen.findAll(QStringLiteral("pageBack"), f.screen.find(QStringLiteral("sendRedPacketPage")));
    QVERIFY(!back.isEmpty() && f.screen.clickItem(back.first()));
    QTRY_COMPARE(f.router->pages().size(), pages);
    f.screen.settle();
    // Nothing was paid, so the conversation must still have no item. This also makes the single
    // item counted at the end attributable to the payment.
    QVERIFY(f.screen.container.read(messageListProvider(QStringLiteral("c1")))->state().isEmpty());

    state->attachments()->chooseOption(QStringLiteral("redPacket"));
    QTRY_VERIFY(f.shown("sendRedPacketPage"));
    f.screen.settle();
    f.screen.clock.advance(1s);
    f.screen.settle();
    auto *payment = f.screen.find<WalletPaymentViewModel>(QStringLiteral("sendRedPacketViewModel"));
    QVERIFY(payment);
    payment->showAmountInput();
    // Gives 6.6, the same amount as in the scripted reply. The keypad is driven through the view
    // model, and confirm() has to come before the page's own button is clicked.
    for (const QString &key : QStringList{"6", ".", "6"})
        payment->amountKeypad()->press(key);
    payment->amountKeypad()->confirm();
    QVERIFY(f.screen.click(QStringLiteral("redPacketButton")));
    QTRY_VERIFY(payment->payDialog()->opened());
    // The payment dialog must be open before its keys are pressed. No confirmation follows the
    // sixth digit: the test goes straight on to wait for the page to close.
    for (const QString &key : QStringList{"1", "3", "5", "7", "9", "0"})
        payment->payDialog()->keypad()->press(key);
    QTRY_COMPARE(f.router->pages().size(), pages);
    f.screen.settle();
    const QList<MessageItem> items = f.screen.container.read(messageListProvider(QStringLiteral("c1")))->state();
    // One item and one request together show that the payment was neither sent twice nor added
    // twice to the conversation.
    QCOMPARE(items.size(), 1);
    QVERIFY(items.first().content.contains(QStringLiteral("rp-9")));
    QCOMPARE(f.screen.backend.requestCount(QStringLiteral("/api/v1/wallet/red-packet/send")), 1);
}

// The class is declared in a .cpp file, so the moc output has to be included below it; without
// that its Q_OBJECT code is not linked.
QTEST_MAIN(TestChatAttachmentsScreen)
#include "tst_chat_attachments_screen.moc"
