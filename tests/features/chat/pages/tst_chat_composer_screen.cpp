/*
 * Drives the chat composer inside an embedded conversation, with a stubbed backend answering its
 * requests. A Screen registers the replies, opens the page and hands back its state object, so a
 * test can act through keys and clicks or straight on the composer, then check the visible items,
 * the composer's text and the recorded send requests. The replies must be in place before the page
 * opens, because the chat type and the details reply decide whether the field or a gate is shown.
 * The grab tests also capture the screen in both themes at chosen stages.
 */
#include <QImage>
#include <QInputMethodEvent>
#include <QTemporaryDir>
#include <QtTest>

#include <boost/json.hpp>

#include "features/chat/pages/chat_detail_page/chat_composer.h"
#include "features/chat/pages/chat_detail_page/chat_detail_page_state.h"
#include "features/chat/pages/chat_detail_screen_fixture.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/chat/providers/chat_list_provider.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// Shared by the stubbed reply and the request checks, so both refer to the same path.
const QString kSend = QStringLiteral("/api/v1/message/send");

// Builds the inputs of the embedded page. The id "c1" has to match the one in the paths stubbed by
// Screen, or the page would ask for routes that have no reply here.
QVariantMap inputs(ChatType type)
{
    return {{QStringLiteral("chatId"), QStringLiteral("c1")}, {QStringLiteral("name"), QStringLiteral("周末徒步群")},
            {QStringLiteral("avatar"), QVariant()},           {QStringLiteral("chatType"), int(type)},
            {QStringLiteral("action"), QVariant()},           {QStringLiteral("embedded"), true}};
}

// The conversation on screen with the server's details of "c1" and its members.
struct Screen : ChatDetailScreenFixture
{
    // Takes the chat details as a parameter so that a test can pick the role or a pending request;
    // the name is added here in every case. The routes are registered during construction, hence
    // before open() can trigger a request.
    explicit Screen(boost::json::object details = {{"my_role", 1}})
    {
        details["name"] = "周末徒步群";
        screen.backend.setRoute("GET", QStringLiteral("/api/v1/chat/c1"), FakeReply::envelope(0, "ok", details));
        // The three members have different roles, and the last has an empty nickname, leaving
        // "bobby" as the name to go by. "bo" begins every username, so the mention test gets
        // several candidates from one query.
        screen.backend.setRoute(
            "GET", QStringLiteral("/api/v1/chat/c1/members"),
            FakeReply::envelope(0, "ok",
                                boost::json::array{
                                    boost::json::object{{"user_id", "u-bob"}, {"nickname", "Bob"}, {"username", "bob"}, {"role", 3}},
                                    boost::json::object{{"user_id", "u-bo2"}, {"nickname", "Bo 二号"}, {"username", "bo2"}, {"role", 2}},
                                    boost::json::object{{"user_id", "u-bo3"}, {"nickname", ""}, {"username", "bobby"}, {"role", 1}}}));
        // The reply is fixed: its text is "x" whatever was posted. Tests that care about the
        // outgoing text therefore read the recorded request through sentTexts() and not the
        // message that comes back.
        screen.backend.setRoute(
            "POST", kSend,
            FakeReply::envelope(0, "ok",
                                boost::json::object{{"id", 7}, {"msg_id", "S1"}, {"chat_id", "c1"}, {"seq", 12},
                                                    {"sender_id", "uuid-42"}, {"sender_name", "Ada"}, {"type", 1},
                                                    {"content", boost::json::object{{"text", "x"}}},
                                                    {"created_at", "2026-03-01T08:00:00Z"}}));
        screen.backend.setRoute("GET", QStringLiteral("/api/v1/chat/c1/mute-status"),
                                FakeReply::envelope(0, "ok", boost::json::object{{"is_muted", false}}));
    }

    // Opens the page and keeps the item in the page field. The result may be null if no state is
    // shown, so callers verify it before going on.
    ChatDetailPageState *open(ChatType type = ChatType::Group)
    {
        page = openEmbedded(inputs(type));
        return shownState(page);
    }

    // Collects content.text from each recorded send, in the order the backend lists them. A send
    // whose JSON lacks either key makes at() throw instead of being skipped, so a malformed body
    // can't pass unnoticed.
    QStringList sentTexts() const
    {
        QStringList texts;
        for (const RecordedRequest &request : screen.backend.requestsTo(kSend))
            texts.append(QString::fromUtf8(request.json->at("content").at("text").as_string().c_str()));
        return texts;
    }

    // Null until open() has run.
    QQuickItem *page = nullptr;
};

} // namespace

// Qt Test runs the private slots in declaration order, and a slot ending in _data fills the table
// for its namesake, which then runs once per row. Every test builds its own Screen, so no text,
// reply target or recorded request carries over to the next.
class TestChatComposerScreen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void enterSendsAndShiftEnterBreaksTheLine();
    void enterDuringACompositionSendsNothing();
    void keyboardAndNames();
    void backspaceWithASelectionCountsWhereItBegan_data();
    void backspaceWithASelectionCountsWhereItBegan();
    void composerGrabs();
    void gateGrabs_data();
    void gateGrabs();
};

void TestChatComposerScreen::enterSendsAndShiftEnterBreaksTheLine()
{
    Screen f;
    ChatDetailPageState *state = f.open();
    QVERIFY(state);
    // With an empty field the voice button takes the place of the send button; typing swaps them,
    // as checked further down.
    QVERIFY(f.screen.find(QStringLiteral("voiceButton"))->isVisible());
    QVERIFY(!f.screen.find(QStringLiteral("sendButton"))->isVisible());
    QVERIFY(f.screen.type(QStringLiteral("composerField"), QStringLiteral("你好")));
    f.screen.key(Qt::Key_Return, Qt::ShiftModifier);
    QVERIFY(f.screen.type(QStringLiteral("composerField"), QStringLiteral("world ")));
    f.screen.settle();
    // The trailing space is still in the composer here, while the request below must carry
    // "你好\nworld": trimming belongs to sending, not to typing.
    QCOMPARE(state->composer()->text(), QStringLiteral("你好\nworld "));
    QVERIFY(f.screen.find(QStringLiteral("sendButton"))->isVisible());
    QVERIFY(f.screen.backend.expectNoRequest(kSend));

    f.screen.key(Qt::Key_Return);
    // The request goes out asynchronously, so the test waits for it before reading what was sent.
    QVERIFY(f.screen.backend.waitForRequests(kSend));
    f.screen.settle();
    QCOMPARE(f.sentTexts(), QStringList{QStringLiteral("你好\nworld")});
    QCOMPARE(f.screen.find(QStringLiteral("composerField"))->property("text").toString(), QString());
    // Focus has to survive the send so that the user can type the next message at once; the blank
    // Enter below relies on it too.
    QVERIFY(f.screen.find(QStringLiteral("composerField"))->hasActiveFocus());
    // A blank Enter sends nothing more.
    f.screen.key(Qt::Key_Return);
    f.screen.settle();
    QCOMPARE(f.screen.backend.requestCount(kSend), 1);
}

void TestChatComposerScreen::enterDuringACompositionSendsNothing()
{
    Screen f;
    ChatDetailPageState *state = f.open();
    QVERIFY(state);
    QQuickItem *field = f.screen.find(QStringLiteral("composerField"));
    QVERIFY(f.screen.click(QStringLiteral("composerField")));
    // An input method event with preedit text and no commit string puts the field in
    // mid-composition: "nihao" shows as preedit but isn't part of the text yet.
    QInputMethodEvent composing(QStringLiteral("nihao"), {});
    QCoreApplication::sendEvent(field, &composing);
    QCOMPARE(field->property("preeditText").toString(), QStringLiteral("nihao"));
    // During a composition Enter belongs to the input method, so it must neither send the message
    // nor leave a line break in the field. Both outcomes are checked.
    f.screen.key(Qt::Key_Return);
    f.screen.settle();
    QVERIFY(f.screen.backend.expectNoRequest(kSend));
    QVERIFY(!field->property("text").toString().contains(QLatin1Char('\n')));
}

void TestChatComposerScreen::keyboardAndNames()
{
    Screen f;
    ChatDetailPageState *state = f.open();
    QVERIFY(state);
    MessageItem target;
    target.id = QStringLiteral("m1");
    target.senderName = QStringLiteral("Bob");
    target.content = QStringLiteral("回复我");
    // A reply target brings up the strip with its close button, which adds one more stop to the
    // tab order.
    state->composer()->replyTo(target);
    f.screen.settle();
    const QStringList order = f.screen.tabOrder(f.screen.find(QStringLiteral("attachButton")));
    const QStringList expected{"attachButton", "composerField", "emojiButton", "voiceButton"};
    // Presence is checked before order because indexOf() gives -1 for a missing name, and -1 would
    // satisfy a "comes before" comparison.
    for (const QString &name : expected)
        QVERIFY2(order.contains(name), qPrintable(order.join(u',')));
    QVERIFY(order.indexOf(QStringLiteral("attachButton")) < order.indexOf(QStringLiteral("composerField")));
    QVERIFY(order.indexOf(QStringLiteral("composerField")) < order.indexOf(QStringLiteral("emojiButton")));
    QVERIFY(order.indexOf(QStringLiteral("emojiButton")) < order.indexOf(QStringLiteral("voiceButton")));
    // The close button has to be reachable by Tab, but its place among the other stops is left
    // open.
    QVERIFY(order.contains(QStringLiteral("targetClose")));
    QCOMPARE(f.screen.unnamedFocusables(), QStringList());
}

// Each row selects in "abcdef" from one position to another, then gives the text and cursor
// expected after one backspace. The anchor is "from", whichever side of the selection it lies on.
void TestChatComposerScreen::backspaceWithASelectionCountsWhereItBegan_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("left");
    QTest::addColumn<int>("cursor");
    // Anchor 2 has "b" (index 1) before it, which leaves "acdef" with the cursor at 1. With anchor
    // 4 in the next row it is "d" (index 3), leaving "abcef" and the cursor at 3.
    QTest::newRow("selected forwards: before its start") << 2 << 4 << "acdef" << 1;
    QTest::newRow("selected backwards: before its end") << 4 << 2 << "abcef" << 3;
    QTest::newRow("no selection: before the cursor") << 3 << 3 << "abdef" << 2;
    // Nothing precedes position 0, so the text stays whole and the cursor remains at the far end,
    // 5.
    QTest::newRow("selected from the start: nothing") << 0 << 5 << "abcdef" << 5;
}

// The popup's backspace removes the character before where the selection began.
void TestChatComposerScreen::backspaceWithASelectionCountsWhereItBegan()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, left);
    Screen f;
    ChatDetailPageState *state = f.open();
    QVERIFY(state);
    QVERIFY(f.screen.type(QStringLiteral("composerField"), QStringLiteral("abcdef")));
    QQuickItem *field = f.screen.find(QStringLiteral("composerField"));
    // The cursor moves to the anchor, then selects to the far end, as a drag or Shift+arrows do.
    field->setProperty("cursorPosition", from);
    // invokeMethod() returns false if the field has no such callable method, so a failed selection
    // stops the test here and not at a puzzling text comparison.
    QVERIFY(QMetaObject::invokeMethod(field, "moveCursorSelection", Q_ARG(int, to)));
    f.screen.settle();
    state->composer()->_handleEmojiSelected(ChatComposer::kBackspaceCode);
    f.screen.settle();
    QCOMPARE(state->composer()->text(), left);
    // QTEST compares with the "cursor" column directly, which is why that column isn't fetched
    // above.
    QTEST(field->property("cursorPosition").toInt(), "cursor");
}

// Takes one composer through its looks in sequence: empty, reply, edit, pending images, mention
// picker and emoji popup. Each stage starts from what the previous one left, so the cancel, the
// image removals and the closing of the popup are needed steps and not just checks.
void TestChatComposerScreen::composerGrabs()
{
    Screen f;
    ChatDetailPageState *state = f.open();
    QVERIFY(state);
    ChatComposer &composer = *state->composer();
    f.screen.grabBothThemes(QStringLiteral("composer_empty"));

    MessageItem target;
    target.id = QStringLiteral("m1");
    target.senderName = QStringLiteral("Bob");
    target.content = QStringLiteral("周六早上八点在地铁站集合，记得带水和防晒，路线大约十二公里，中途会在山顶休息。");
    composer.replyTo(target);
    f.screen.settle();
    QVERIFY(f.screen.find(QStringLiteral("replyEditStrip"))->isVisible());
    f.screen.grabBothThemes(QStringLiteral("composer_reply"));

    composer.startEdit(target);
    // Adds six lines to the one-line message, seven in all, to push the field past its height
    // limit.
    composer.setInput(composer.text() + QStringLiteral("\n第二行\n第三行\n第四行\n第五行\n第六行\n第七行"), 0);
    f.screen.settle();
    QCOMPARE(f.screen.find(QStringLiteral("targetTitle"))->property("text").toString(), QStringLiteral("编辑消息"));
    // The bar may reach 120 + 2 * 8 + 1 = 137 at most, however many lines the text has.
    QVERIFY(f.screen.find(QStringLiteral("chatInputBar"))->height() <= 120 + 2 * 8 + 1);
    f.screen.grabBothThemes(QStringLiteral("composer_edit_long"));
    // Ends the edit so that the images below are added to an ordinary draft.
    composer._cancelEdit();

    // The directory deletes its files when it goes out of scope, so it is declared at function
    // level to outlast the composer's use of the images.
    QTemporaryDir dir;
    QList<PendingImage> images;
    for (int i = 0; i < 3; ++i) {
        const QString path = dir.filePath(QStringLiteral("p%1.png").arg(i));
        QImage image(QSize(120, 90), QImage::Format_RGB32);
        // Hues 0, 100 and 200 make the three thumbnails easy to tell apart in the capture.
        image.fill(QColor::fromHsv(i * 100, 160, 220));
        QVERIFY(image.save(path, "PNG"));
        images.append({path, 120, 90});
    }
    composer.addPendingImages(images);
    f.screen.settle();
    QVERIFY(f.screen.find(QStringLiteral("sendButton"))->isVisible());
    QCOMPARE(f.screen.find(QStringLiteral("pendingImagesTitle"))->property("text").toString(),
             QStringLiteral("3 张图片（可输入说明文字后发送）"));
    f.screen.grabBothThemes(QStringLiteral("composer_pending_images"));
    // Clicks the first remove button three times: after each removal the remaining images move up,
    // so index 0 exists until the last one is gone.
    for (int i = 0; i < 3; ++i)
        QVERIFY(f.screen.click(QStringLiteral("pendingImageRemove0")));
    f.screen.settle();
    QVERIFY(!f.screen.find(QStringLiteral("pendingImagesPanel"))->isVisible());
    QVERIFY(f.screen.find(QStringLiteral("voiceButton"))->isVisible());

    QVERIFY(f.screen.type(QStringLiteral("composerField"), QStringLiteral("找 @bo")));
    QTRY_VERIFY(f.screen.find(QStringLiteral("mentionPicker"))->isVisible());
    f.screen.settle();
    f.screen.grabBothThemes(QStringLiteral("composer_mention_picker"));
    // Row 1 is the second candidate, "Bo 二号". Choosing it replaces the typed "@bo" with the full
    // mention and a trailing space, and keeps the "找 " before it.
    QVERIFY(f.screen.click(QStringLiteral("mentionRow1")));
    QCOMPARE(composer.text(), QStringLiteral("找 @Bo 二号 "));
    QVERIFY(!f.screen.find(QStringLiteral("mentionPicker"))->isVisible());

    QVERIFY(f.screen.click(QStringLiteral("emojiButton")));
    f.screen.settle();
    QVERIFY(composer.showEmojiPicker());
    QTRY_VERIFY(f.screen.find(QStringLiteral("composerEmojiPanel")));
    f.screen.settle();
    // The panel sits inside its frame, rounded like it, 10 above the button and wholly in view.
    QQuickItem *panel = f.screen.find(QStringLiteral("composerEmojiPanel"));
    // Panel and button have different parents, so both boxes are mapped to scene coordinates
    // before they are compared.
    const QRectF panelBox = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
    QQuickItem *button = f.screen.find(QStringLiteral("emojiButton"));
    const QRectF buttonBox = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
    // Half a unit is allowed for rounding: with the button's top at 700, the panel's bottom may
    // lie at 690.5 at the lowest.
    QVERIFY2(panelBox.bottom() <= buttonBox.top() - 10 + 0.5, qPrintable(QStringLiteral("%1 %2").arg(panelBox.bottom()).arg(buttonBox.top())));
    QVERIFY(panelBox.top() >= 0);
    QVERIFY(f.screen.find(QStringLiteral("emojiPanelContent"))->property("radius").toReal() > 0);
    QVERIFY(f.screen.find(QStringLiteral("emojiPopupShadow")));
    // The pointer still rests on the button, yet its tooltip stays away under the popup.
    QVERIFY(button->property("hovered").toBool());
    QObject *tip = button->findChild<QObject *>(QStringLiteral("iconButtonTip"));
    QVERIFY(tip);
    QVERIFY(!tip->property("visible").toBool());
    f.screen.grabBothThemes(QStringLiteral("composer_emoji_popup"));
    f.screen.key(Qt::Key_Escape);
    f.screen.settle();
    QVERIFY(!composer.showEmojiPicker());
    // A click beside the popup closes it and reaches nothing under it.
    QVERIFY(f.screen.click(QStringLiteral("emojiButton")));
    f.screen.settle();
    QVERIFY(composer.showEmojiPicker());
    QTest::mouseClick(&f.screen.window(), Qt::LeftButton, {}, QPoint(20, 200));
    f.screen.settle();
    QVERIFY(!composer.showEmojiPicker());

    // A tap on the message list takes the focus from the field.
    QVERIFY(f.screen.click(QStringLiteral("composerField")));
    QVERIFY(f.screen.find(QStringLiteral("composerField"))->hasActiveFocus());
    QVERIFY(f.screen.click(QStringLiteral("emptyChatView")));
    f.screen.settle();
    QVERIFY(!f.screen.find(QStringLiteral("composerField"))->hasActiveFocus());
    QVERIFY(!composer.focus()->hasFocus());
}

// The "shown" column serves twice, as the objectName to look for and as the end of the capture's
// name, so it must differ between rows.
void TestChatComposerScreen::gateGrabs_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("shown"); // objectName of what shows
    QTest::addColumn<QString>("text");

    // The first two rows have the same role and differ in chat type alone, while the last two are
    // both groups with role 0 and differ by the pending request. Together they show that type and
    // details both choose the gate.
    QTest::newRow("friend only") << int(ChatType::Private) << R"({"my_role":1})" << "friendOnlyNotice"
                                 << "成为好友后才能发送消息";
    QTest::newRow("muted") << int(ChatType::Channel) << R"({"my_role":1})" << "inputGateBar" << "仅管理员可发布内容";
    QTest::newRow("join") << int(ChatType::Group) << R"({"my_role":0})" << "joinButton" << "加入群组";
    QTest::newRow("pending") << int(ChatType::Group) << R"({"my_role":0,"pending_request":true})"
                             << "pendingRequestBar" << "已提交申请，等待审批";
}

void TestChatComposerScreen::gateGrabs()
{
    QFETCH(int, type);
    QFETCH(QString, details);
    QFETCH(QString, shown);
    QFETCH(QString, text);
    // The details are parsed before the page opens; text that isn't a JSON object would throw
    // here.
    Screen f(boost::json::parse(details.toStdString()).as_object());
    ChatDetailPageState *state = f.open(ChatType(type));
    QVERIFY(state);
    // The gate depends on the details reply, so it is polled for and not expected at once.
    QTRY_VERIFY(f.screen.find(shown));
    QVERIFY(f.screen.findText(text));
    // The field must be absent from the scene, not merely hidden as the buttons are in the tests
    // above.
    QVERIFY(!f.screen.find(QStringLiteral("composerField")));
    QCOMPARE(f.screen.unnamedFocusables(), QStringList());
    f.screen.grabBothThemes(QStringLiteral("composer_gate_") + shown);
}

// The moc include below is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestChatComposerScreen)
#include "tst_chat_composer_screen.moc"
