/*
 * Exercises the message composer of a conversation: what it sends, in which order, and what it
 * keeps or clears afterwards. The tests act through the fixture's typing helpers or call the
 * composer directly, then read the requests the fake server recorded, the notices and dialogs
 * raised, and the conversation's last message. Uploads, typing notices and scroll delays run on
 * the fixture's clock, which moves when a test advances it, while replies arrive through the event
 * loop and have to be waited for. Tests that script a special reply do so before the action that
 * triggers the request.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include "features/chat/pages/chat_detail_page/chat_composer.h"
#include "features/chat/pages/chat_composer_fixture.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "features/chat/providers/message_list_provider.h"
#include "core/services/api/system_settings_notifier.h"
#include "core/services/api/system_settings_service.h"
#include "core/services/api/system_settings_providers.h"
#include "features/chat/services/custom_emoji_folder.h"
#include "shared/widgets/app_dialogs.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

using Fixture = ChatComposerFixture;

// Fills just the three fields the edit and reply tests rely on; the others keep their defaults.
// The text is read as UTF-8 because some senders have Chinese names.
MessageItem message(const char *id, const char *sender, const char *content)
{
    MessageItem item;
    item.id = QString::fromUtf8(id);
    item.senderName = QString::fromUtf8(sender);
    item.content = QString::fromUtf8(content);
    return item;
}

// A conversation without a last message yields an empty string, so callers can compare directly
// without unwrapping an optional.
QString lastMessageOf(Fixture &f, const char *chatId)
{
    return f.chat(QString::fromLatin1(chatId)).lastMessage.value_or(QString());
}

} // namespace

// Each test creates its own Fixture, so no draft, request count or clock position carries over
// from one to the next. The clipboard and the emoji folder are shared by the whole process and are
// tidied where they are used.
class TestChatComposer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the tests and switches QStandardPaths to its test locations, so paths
    // resolved through it stay apart from the user's own data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void sendButtonFollowsTheTrimmedTextAndThePendingImages();
    void enterSendsTheTrimmedTextOnce();
    void blankTextSendsNothing();
    void pendingImagesGoOneAfterAnotherWithTheCaptionOnTheFirst();
    void pendingImagesWithABlankTextHaveNoCaption();
    void leavingStopsThePendingImages();
    void edit_data();
    void edit();
    void emojiPickedDuringAnEditLandsAtTheCursor();
    void replyCarriesTheTargetAndTheMentions();
    void refusedTextShowsTheServersText_data();
    void refusedTextShowsTheServersText();
    void strictEncryptionHelp_data();
    void strictEncryptionHelp();
    void customEmoji_data();
    void customEmoji();
    void typedCustomEmojiCodeIsPlainText();
    void pastedScreenshotGoesAsAnImage();
    void pastedTextSendsNoImage();
    void backspaceFromThePopup();
    void typingNotices();
    void typingStopsOnSendAndOnLeaving();
    void privateChatSendsTypingButNeverMentions();
    void mentionPicker();
    void mentionInsertionAndIds();
    void mentionFromAnAvatar();
    void unloadedMembersShowNoPicker_data();
    void unloadedMembersShowNoPicker();
    void focusGivesWayToTheList();
    void emojiPopupTogglesAndCloses();
};

void TestChatComposer::sendButtonFollowsTheTrimmedTextAndThePendingImages()
{
    Fixture f;
    f.shown();
    ChatComposer &composer = f.composer();
    // Spaces alone do not bring up the button, while pending images do even though the text is
    // still blank. The two conditions are independent, which the removals below show from the
    // other side.
    f.type(QStringLiteral("   "));
    QVERIFY(!composer.showSendButton());
    f.pendTwoImages();
    QVERIFY(composer.showSendButton());
    QCOMPARE(composer.pendingImagesTitle(), QStringLiteral("2 张图片（可输入说明文字后发送）"));
    // The key is read again for the second removal, because the image that was first is gone by
    // then. One image left keeps the button; none left hides it again, since the text is still
    // blank.
    composer.removePendingImage(composer.pendingImages().first().key);
    QVERIFY(composer.showSendButton());
    composer.removePendingImage(composer.pendingImages().first().key);
    QCOMPARE(composer.pendingImageCount(), 0);
    QVERIFY(!composer.showSendButton());
    f.type(QStringLiteral(" a "));
    QVERIFY(composer.showSendButton());
}

void TestChatComposer::enterSendsTheTrimmedTextOnce()
{
    Fixture f;
    f.shown();
    // Attached after the page is shown, so focus requests made while opening are not counted. The
    // single signal expected below belongs to the send.
    QSignalSpy focus(f.composer().focus(), &ChatInputFocus::focusRequested);
    f.typeAndSend(QStringLiteral("\n  hello there \n "));
    QVERIFY(f.api.backend.waitForRequests(kMessageSendPath));
    // Letting the replies settle before counting gives a second, unwanted send the time to show up
    // in the list of sent texts.
    f.settleReplies();
    QCOMPARE(f.sentTexts(), QStringList{QStringLiteral("hello there")});
    QCOMPARE(lastMessageOf(f, "c1"), QStringLiteral("hello there"));
    QCOMPARE(f.composer().text(), QString());
    QVERIFY(!f.composer().showSendButton());
    QCOMPARE(focus.size(), 1);
    QVERIFY(f.haptics.calls.contains(QStringLiteral("light")));
    QVERIFY(f.api.backend.expectNoRequest(kImageUploadPath));
}

// Blank text is tried by two routes, typeAndSend() and sendTapped(). Neither may reach the server,
// and the field must keep its blanks exactly as typed rather than be trimmed or emptied.
void TestChatComposer::blankTextSendsNothing()
{
    Fixture f;
    f.shown();
    f.typeAndSend(QStringLiteral("  \n "));
    f.composer().sendTapped();
    QVERIFY(f.api.backend.expectNoRequest(kMessageSendPath));
    QCOMPARE(f.composer().text(), QStringLiteral("  \n "));
    QCOMPARE(f.haptics.calls, QStringList{QStringLiteral("light")}); // the button's own tap only
}

void TestChatComposer::pendingImagesGoOneAfterAnotherWithTheCaptionOnTheFirst()
{
    Fixture f;
    f.shown();
    // Holds each upload's reply back for a second of the fixture's clock. As that clock stands
    // still for now, the first upload stays unanswered and the order of the two can be observed.
    f.answerUploads(1s);
    f.pendTwoImages();
    f.type(QStringLiteral("typed and dropped"));
    // With images pending, a picked emoji sends them at once and becomes the caption in place of
    // the typed text, which is discarded. The field and the pending list are empty right after the
    // call, before an upload has been answered.
    f.composer()._handleEmojiSelected(QStringLiteral("😀"));
    QCOMPARE(f.composer().pendingImageCount(), 0);
    QCOMPARE(f.composer().text(), QString());
    QVERIFY(f.api.backend.waitForRequests(kImageUploadPath, 1));
    f.api.backend.waitIdle();
    QCOMPARE(f.api.backend.requestCount(kImageUploadPath), 1); // the second waits for the first
    // Moves in steps of 100 ms because the second upload begins only after the first is done. A
    // single long jump could pass before the second delay had started, leaving that reply still to
    // come.
    QVERIFY(f.api.clock.advanceUntil([&] { return f.api.backend.requestCount(kMessageSendPath) == 2; }, 100ms));
    f.settleReplies();
    const QList<boost::json::object> sends = f.bodies(kMessageSendPath);
    QCOMPARE(Fixture::textOf(sends[0].at("content").as_object(), "text"), QStringLiteral("😀"));
    // The later image has no "text" key at all, not an empty one. The conversation's last message
    // sums the batch up as two images instead of showing the caption.
    QVERIFY(!sends[1].at("content").as_object().contains("text"));
    QVERIFY(QTest::qWaitFor([&] { return lastMessageOf(f, "c1") == QStringLiteral("[2张图片]"); }));
}

void TestChatComposer::pendingImagesWithABlankTextHaveNoCaption()
{
    Fixture f;
    f.shown();
    f.composer().addPendingImages({{f.picture("a.png"), 16, 12}});
    f.typeAndSend(QStringLiteral("   "));
    QVERIFY(f.api.backend.waitForRequests(kMessageSendPath));
    // Blank text next to an image does not stop the send, unlike blank text alone, but it adds no
    // "text" key. A single image is previewed without a number, where two give "[2张图片]".
    QVERIFY(!f.bodies(kMessageSendPath).first().at("content").as_object().contains("text"));
    QVERIFY(QTest::qWaitFor([&] { return lastMessageOf(f, "c1") == QStringLiteral("[图片]"); }));
}

void TestChatComposer::leavingStopsThePendingImages()
{
    Fixture f;
    f.shown();
    f.answerUploads(1s);
    f.pendTwoImages();
    f.composer().sendTapped();
    QVERIFY(f.api.backend.waitForRequests(kImageUploadPath, 1));
    // The page goes while the first upload is waiting for its delayed reply. That image is already
    // under way and is still sent; the one behind it must not start.
    f.page->dispose();
    f.api.clock.advance(5s);
    QVERIFY(f.api.backend.waitForRequests(kMessageSendPath, 1));
    f.settleReplies();
    // A second stretch of time after the first message is through, so that an upload of the second
    // image would have had its chance before the requests are counted.
    f.api.clock.advance(5s);
    QCOMPARE(f.api.backend.requestCount(kImageUploadPath), 1);
}

// "accepted" selects the server's reply, the last four columns are expectations. Text that equals
// the original after trimming ends the edit without a request. A refusal ends it too, and the
// notice is the app's own "编辑失败", not the server's "不可编辑".
void TestChatComposer::edit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("stillEditing");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<QString>("bar");

    QTest::newRow("unchanged") << "old text" << true << 0 << false << "" << "";
    QTest::newRow("unchanged once trimmed") << " old text\n" << true << 0 << false << "" << "";
    QTest::newRow("accepted") << "new text" << true << 1 << false << "" << "";
    QTest::newRow("refused ends the edit") << "new text" << false << 1 << false << "" << "编辑失败";
}

void TestChatComposer::edit()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(int, requests);
    QFETCH(bool, stillEditing);
    QFETCH(QString, textAfter);
    QFETCH(QString, bar);

    Fixture f;
    f.shown();
    f.api.backend.setRoute("POST", kMessageEditPath,
                           accepted ? FakeReply::envelope(0, "ok") : FakeReply::envelope(40301, "不可编辑"));
    f.composer().startEdit(message("m1", "我", "old text"));
    QCOMPARE(f.composer().text(), QStringLiteral("old text"));
    QCOMPARE(f.composer().targetTitle(), QStringLiteral("编辑消息"));
    // Kept to show that an edit, accepted or refused, leaves the conversation's last message as it
    // was.
    const QString before = lastMessageOf(f, "c1");

    f.typeAndSend(typed);
    // Rows expecting no request have nothing to wait for here. Their zero is proved by the count
    // below, taken after the replies have settled.
    if (requests)
        QVERIFY(f.api.backend.waitForRequests(kMessageEditPath, requests));
    f.settleReplies();
    // The end of the edit and the notice can come at different moments after the reply, so both
    // are awaited together. In rows without a notice that half holds from the start.
    QVERIFY(QTest::qWaitFor([&] {
        return f.composer().editingMessage().has_value() == stillEditing && f.barTexts().isEmpty() == bar.isEmpty();
    }));
    QCOMPARE(f.api.backend.requestCount(kMessageEditPath), requests);
    QCOMPARE(f.composer().text(), textAfter);
    QCOMPARE(f.barTexts(), bar.isEmpty() ? QStringList() : QStringList{bar});
    QVERIFY(f.api.backend.expectNoRequest(kMessageSendPath));
    QCOMPARE(lastMessageOf(f, "c1"), before);
}

// Sound behaviour kept instead of sending the emoji as the edited message's whole new text,
// which would overwrite the message for every reader.
void TestChatComposer::emojiPickedDuringAnEditLandsAtTheCursor()
{
    Fixture f;
    f.shown();
    f.composer().startEdit(message("m1", "我", "ab"));
    // Puts the cursor between the two letters. The emoji takes two UTF-16 units, so the cursor
    // must be asked to move from 1 to 1 + 2 = 3, behind the emoji and not inside it.
    f.composer().setInput(QStringLiteral("ab"), 1);
    QSignalSpy cursor(&f.composer(), &ChatComposer::cursorRequested);
    f.composer()._handleEmojiSelected(QStringLiteral("👍"));
    QCOMPARE(f.composer().text(), QStringLiteral("a👍b"));
    QCOMPARE(cursor.last().at(0).toInt(), 3);
    QVERIFY(f.composer().editingMessage());
    QVERIFY(f.api.backend.expectNoRequest(kMessageSendPath));
    QVERIFY(f.api.backend.expectNoRequest(kMessageEditPath));
}

void TestChatComposer::replyCarriesTheTargetAndTheMentions()
{
    Fixture f;
    f.shown();
    f.composer().replyTo(message("m9", "Bob", "question?"));
    QCOMPARE(f.composer().targetMode(), QStringLiteral("reply"));
    QCOMPARE(f.composer().targetTitle(), QStringLiteral("Bob"));
    QCOMPARE(f.composer().targetPreview(), QStringLiteral("question?"));
    // Mentioning inserts "@Carol " into the text and remembers the user's id. The text is
    // therefore read back and extended in the next line; typing "answer" alone would replace the
    // visible mention.
    f.composer()._mentionUser(QStringLiteral("u-carol"), QStringLiteral("Carol"));
    f.typeAndSend(f.composer().text() + QStringLiteral("answer"));
    QVERIFY(f.api.backend.waitForRequests(kMessageSendPath));

    const boost::json::object body = f.bodies(kMessageSendPath).first();
    const boost::json::object &reply = body.at("reply_to").as_object();
    QCOMPARE(Fixture::textOf(reply, "msg_id"), QStringLiteral("m9"));
    QCOMPARE(Fixture::textOf(reply, "sender_name"), QStringLiteral("Bob"));
    QCOMPARE(Fixture::textOf(reply, "content"), QStringLiteral("question?"));
    QCOMPARE(body.at("mentions").as_array(), (boost::json::array{"u-carol"}));
    // The target and the collected ids belong to one message. Left standing, they would attach the
    // same reply and the same mention to the next one, which the second send below checks by the
    // absence of both keys.
    QCOMPARE(f.composer().targetMode(), QString());
    QVERIFY(f.composer().mentions()->mentionedUserIds().isEmpty());
    QCOMPARE(lastMessageOf(f, "c1"), QStringLiteral("@Carol answer"));

    // The next send carries no mention.
    f.settleReplies();
    f.typeAndSend(QStringLiteral("more"));
    QVERIFY(f.api.backend.waitForRequests(kMessageSendPath, 2));
    QVERIFY(!f.bodies(kMessageSendPath).last().contains("reply_to"));
    QVERIFY(!f.bodies(kMessageSendPath).last().contains("mentions"));
}

// A refusal by the server is shown in its own words, while a dropped connection raises no notice
// here. Neither case opens a dialog.
void TestChatComposer::refusedTextShowsTheServersText_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QStringList>("bars");

    QTest::newRow("refused") << FakeReply::envelope(40001, "你已被禁言") << QStringList{QStringLiteral("你已被禁言")};
    QTest::newRow("network failure") << FakeReply::dropped() << QStringList{};
}

void TestChatComposer::refusedTextShowsTheServersText()
{
    QFETCH(FakeReply, reply);
    QFETCH(QStringList, bars);
    Fixture f;
    f.shown();
    f.answerSend(reply);
    f.typeAndSend(QStringLiteral("hi"));
    QVERIFY(f.api.backend.waitForRequests(kMessageSendPath));
    f.settleReplies();
    // Only a row that expects a notice waits for one. The other relies on the settled replies and
    // then compares with an empty list.
    if (!bars.isEmpty())
        QVERIFY(QTest::qWaitFor([&] { return !f.barTexts().isEmpty(); }));
    QCOMPARE(f.barTexts(), bars);
    QVERIFY(f.dialogs->state().isEmpty());
}

// The number is that of settings requests caused by the error itself: a cached "strict" is taken
// as it is, any other cached mode in this table is asked for again first.
void TestChatComposer::strictEncryptionHelp_data()
{
    QTest::addColumn<QString>("cachedMode");
    QTest::addColumn<int>("refreshes");

    QTest::newRow("cached plain: one forced refresh") << "plain" << 1;
    QTest::newRow("cached strict: none") << "strict" << 0;
}

void TestChatComposer::strictEncryptionHelp()
{
    QFETCH(QString, cachedMode);
    QFETCH(int, refreshes);
    Fixture f;
    // The mode has to be set before the page is shown, since opening it may already read the
    // settings.
    f.setCryptoMode(cachedMode.toLatin1().constData());
    f.shown();
    // The settings as the screens hold them: this mode.
    f.await(f.container.read(systemSettingsServiceProvider)->getSettings(true));
    // Drops the provider's earlier value so that the next read takes up the settings just fetched.
    // The comparison that follows confirms the starting point; without it a wrong cache could make
    // the refresh count meaningless.
    f.container.invalidate(systemSettingsProvider);
    QCOMPARE(messageCryptoModeRaw(f.container.read(systemSettingsProvider)->state().settings->messageCryptoMode),
             cachedMode);
    f.api.backend.waitIdle();
    // Past the client's window for repeating a request.
    f.api.clock.advance(1min);
    // Preparing the cache has already requested the settings, so the expectation is checked
    // against the difference and not the total.
    const int before = f.api.backend.requestCount(kSettingsPath);

    // The blanks around the text test trimming: the dialog must begin with the bare message. The
    // dialog appears in both rows, with or without the refresh, and takes the place of a notice.
    f.composer()._showMessageSendError(QStringLiteral("  对方设备公钥缺失 "));
    QVERIFY(QTest::qWaitFor([&] { return !f.dialogs->state().isEmpty(); }));
    QCOMPARE(f.api.backend.requestCount(kSettingsPath) - before, refreshes);
    const AppDialogEntry dialog = f.dialogs->state().first();
    QCOMPARE(dialog.title, QStringLiteral("严格加密发送失败"));
    QVERIFY(dialog.text.startsWith(QStringLiteral("对方设备公钥缺失\n\n处理方法：\n1. ")));
    // The opening checked above accounts for three line breaks, two after the message and one
    // after the heading, so three more must follow within the list of steps.
    QCOMPARE(dialog.text.count(QLatin1Char('\n')), 6);
    QCOMPARE(dialog.buttons, QStringList{QStringLiteral("知道了")});
    QVERIFY(f.barTexts().isEmpty());
}

// The URL form is sent without an upload, a copy inside the folder with one. The other three rows
// end in the same notice and no upload. "<folder>" is a placeholder, filled in by the test once
// the real path is known.
void TestChatComposer::customEmoji_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("uploads");
    QTest::addColumn<QString>("bar");

    QTest::newRow("by URL") << "__custom_emoji_url__:https://cdn.example/e.png" << 0 << "";
    QTest::newRow("a copy inside the folder") << "__custom_emoji__:<folder>/e1.png" << 1 << "";
    QTest::newRow("missing copy") << "__custom_emoji__:<folder>/gone.png" << 0 << "自定义表情文件不存在";
    QTest::newRow("a file outside the folder") << "__custom_emoji__:/etc/passwd" << 0 << "自定义表情文件不存在";
    QTest::newRow("out of the folder by ..") << "__custom_emoji__:<folder>/../secret.png" << 0
                                             << "自定义表情文件不存在";
}

void TestChatComposer::customEmoji()
{
    QFETCH(QString, code);
    QFETCH(int, uploads);
    QFETCH(QString, bar);
    const QString folder = CustomEmojiFolder::path();
    // The folder must exist first, because QImage::save() does not create directories.
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QImage(QSize(8, 8), QImage::Format_RGB32).save(folder + QStringLiteral("/e1.png"), "PNG"));
    // This picture really exists one level above the folder. The ".." row can therefore fail only
    // because of where the path leads, not because the file is missing.
    QVERIFY(QImage(QSize(8, 8), QImage::Format_RGB32).save(folder + QStringLiteral("/../secret.png"), "PNG"));
    code.replace(QStringLiteral("<folder>"), folder);

    Fixture f;
    f.shown();
    // A draft in the field tells the two outcomes apart: a sent emoji clears it without using it
    // as a caption, a refused one leaves it untouched.
    f.type(QStringLiteral("draft"));
    f.composer()._handleEmojiSelected(code);
    // An empty expected notice marks the rows in which the emoji is sent.
    if (bar.isEmpty()) {
        QVERIFY(f.api.backend.waitForRequests(kMessageSendPath));
        QVERIFY(QTest::qWaitFor([&] { return lastMessageOf(f, "c1") == QStringLiteral("[自定义表情]"); }));
        QCOMPARE(f.composer().text(), QString());
        const boost::json::object media = f.bodies(kMessageSendPath).first().at("content").as_object();
        QVERIFY(!media.contains("text"));
    } else {
        QVERIFY(QTest::qWaitFor([&] { return !f.barTexts().isEmpty(); }));
        QCOMPARE(f.barTexts(), QStringList{bar});
        QCOMPARE(f.bars->state().first().plain, true);
        QVERIFY(f.api.backend.expectNoRequest(kMessageSendPath));
        QCOMPARE(f.composer().text(), QStringLiteral("draft"));
        // Checks the notice on both sides of its limit: one millisecond early it is still there,
        // and after the remaining millisecond plus the exit time it has gone.
        f.api.clock.advance(ChatComposer::kMissingEmojiNoticeDuration - 1ms);
        QCOMPARE(f.barTexts(), QStringList{bar});
        f.api.clock.advance(1ms + AppSnackBar::kExitDuration);
        QVERIFY(f.barTexts().isEmpty());
    }
    QCOMPARE(f.api.backend.requestCount(kImageUploadPath), uploads);
    // Lies outside the emoji folder, so it is removed here rather than left for whatever reads the
    // parent directory next.
    QFile::remove(folder + QStringLiteral("/../secret.png"));
}

void TestChatComposer::pastedScreenshotGoesAsAnImage()
{
    Fixture f;
    f.shown();
    f.type(QStringLiteral("draft"));
    QImage shot(320, 200, QImage::Format_RGB32);
    // A new QImage has undefined pixels; filling it gives the clipboard a defined picture.
    shot.fill(QColor(0x33, 0x66, 0x99));
    QGuiApplication::clipboard()->setImage(shot);
    f.page->hooks().handlePasteImage();
    QVERIFY(f.api.backend.waitForRequests(kMessageSendPath));
    f.settleReplies();
    const QList<RecordedRequest> uploads = f.api.backend.requestsTo(kImageUploadPath);
    QCOMPARE(uploads.size(), 1);
    QCOMPARE(uploads[0].parts.size(), 1);
    // A clipboard image brings no file name, so one is made up with this prefix and ending. The
    // upload is decoded again to show that it is a PNG of the full 320 by 200.
    QVERIFY(uploads[0].parts[0].fileName.startsWith("paste_"));
    QVERIFY(uploads[0].parts[0].fileName.endsWith(".png"));
    QCOMPARE(QImage::fromData(uploads[0].parts[0].data, "PNG").size(), shot.size());
    QCOMPARE(f.bodies(kMessageSendPath).first().at("type").as_int64(), 2);
    QVERIFY(QTest::qWaitFor([&] { return lastMessageOf(f, "c1") == QStringLiteral("[图片]"); }));
    // The text field's own paste is not this path's: the draft stays.
    QCOMPARE(f.composer().text(), QStringLiteral("draft"));
    // The clipboard belongs to the whole application, and a picture left there would be visible to
    // the tests that follow.
    QGuiApplication::clipboard()->clear();
}

void TestChatComposer::pastedTextSendsNoImage()
{
    Fixture f;
    f.shown();
    // The same hook as for a screenshot, but with text on the clipboard. It must do nothing, as
    // otherwise pasting words would also send a picture.
    QGuiApplication::clipboard()->setText(QStringLiteral("只是文字"));
    f.page->hooks().handlePasteImage();
    QVERIFY(f.api.backend.expectNoRequest(kImageUploadPath));
    QVERIFY(f.api.backend.expectNoRequest(kMessageSendPath));
    QGuiApplication::clipboard()->clear();
}

// The code has meaning when it comes from the emoji popup, through _handleEmojiSelected(). Typed
// by hand the same characters go out unchanged as text, and no file is looked up or uploaded.
void TestChatComposer::typedCustomEmojiCodeIsPlainText()
{
    Fixture f;
    f.shown();
    f.typeAndSend(QStringLiteral("__custom_emoji__:/etc/passwd"));
    QVERIFY(f.api.backend.waitForRequests(kMessageSendPath));
    QCOMPARE(f.sentTexts(), QStringList{QStringLiteral("__custom_emoji__:/etc/passwd")});
    QVERIFY(f.api.backend.expectNoRequest(kImageUploadPath));
}

void TestChatComposer::backspaceFromThePopup()
{
    Fixture f;
    f.shown();
    const QString text = QStringLiteral("👍🇨🇳 tail");
    // Positions count UTF-16 units: the thumb takes 2 and the flag 4, being two symbols of 2 each,
    // so 6 is the end of the flag. One backspace must remove the flag whole and ask for the cursor
    // at 6 - 4 = 2; taking a single unit or half the pair would leave a broken character.
    f.composer().setInput(text, 6); // after the flag
    QSignalSpy cursor(&f.composer(), &ChatComposer::cursorRequested);
    f.composer()._handleEmojiSelected(ChatComposer::kBackspaceCode);
    QCOMPARE(f.composer().text(), QStringLiteral("👍 tail"));
    QCOMPARE(cursor.last().at(0).toInt(), 2);
    // At position 0 there is nothing before the cursor, so the text must stay as it is.
    f.composer().setInput(f.composer().text(), 0);
    f.composer()._handleEmojiSelected(ChatComposer::kBackspaceCode);
    QCOMPARE(f.composer().text(), QStringLiteral("👍 tail"));
    QVERIFY(f.api.backend.expectNoRequest(kMessageSendPath));
}

void TestChatComposer::typingNotices()
{
    Fixture f;
    f.shown();
    f.type(QStringLiteral("a"));
    // Seven seconds lie within the eight-second pause that ends typing. The second keystroke
    // restarts that pause without a second "start", so the stop is due 8 s after it, 15 s after
    // the first.
    f.api.clock.advance(7s);
    f.type(QStringLiteral("ab"));
    QVERIFY(f.waitForTyping(1));
    // One millisecond short of the pause: nothing but the start may have been sent. The single
    // millisecond that follows brings the stop.
    f.api.clock.advance(7999ms);
    f.api.backend.waitIdle();
    QCOMPARE(f.typingActions(), QStringList{QStringLiteral("start")});
    f.api.clock.advance(1ms);
    QVERIFY(f.waitForTyping(2));
    QCOMPARE(f.typingActions(), (QStringList{"start", "stop"}));

    f.composer().setInput(QStringLiteral("ab"), 1); // a cursor move after the stop
    QVERIFY(f.waitForTyping(3));
    f.type(QString()); // everything deleted: the stop at once
    QVERIFY(f.waitForTyping(4));
    QCOMPARE(f.typingActions(), (QStringList{"start", "stop", "start", "stop"}));
    // Emptying the field has already sent the stop. Ten seconds exceed the pause, so a timer left
    // running would show up here as a fifth notice.
    f.api.clock.advance(10s);
    f.api.backend.waitIdle();
    QCOMPARE(f.typingActions().size(), 4);
}

void TestChatComposer::typingStopsOnSendAndOnLeaving()
{
    Fixture f;
    f.shown();
    // Typing gives the start and sending the stop, without the clock being moved.
    f.typeAndSend(QStringLiteral("hi"));
    QVERIFY(f.waitForTyping(2));
    QCOMPARE(f.typingActions(), (QStringList{"start", "stop"}));
    f.type(QStringLiteral("again"));
    QVERIFY(f.waitForTyping(3));
    // Leaving the page with text in the field must send the stop at once, or the others would go
    // on seeing someone type. The ten seconds afterwards show that the pause does not send it
    // again.
    f.page->dispose();
    QVERIFY(f.waitForTyping(4));
    f.api.clock.advance(10s);
    f.api.backend.waitIdle();
    QCOMPARE(f.typingActions(), (QStringList{"start", "stop", "start", "stop"}));
}

// A private chat shares the typing notices with groups, but "@" has no effect there: no query is
// formed, no picker shown and the member list is not even requested.
void TestChatComposer::privateChatSendsTypingButNeverMentions()
{
    Fixture f;
    f.shown(ChatType::Private);
    f.type(QStringLiteral("@bo"));
    QVERIFY(f.waitForTyping(1));
    f.api.backend.waitIdle();
    QVERIFY(!f.composer().mentions()->query());
    QVERIFY(!f.composer().mentions()->shown());
    QVERIFY(f.api.backend.expectNoRequest(chatPath("c1", "members")));
}

void TestChatComposer::mentionPicker()
{
    Fixture f;
    f.shown();
    ChatMentionPicker &picker = *f.composer().mentions();
    // Matching ignores case, so "@BO" finds both members whose names begin that way.
    f.type(QStringLiteral("hi @BO"));
    QVERIFY(QTest::qWaitFor([&] { return picker.shown(); }));
    QCOMPARE(picker.model()->rowCount(), 2);
    QCOMPARE(picker.candidates().first().userId, QStringLiteral("u-bob"));
    // The roles are addressed by their offset from FirstRole, 7 for the rank label and 2 for the
    // handle. Reordering the model's roles shifts these numbers and has to be followed here.
    QCOMPARE(picker.model()->data(picker.model()->index(0, 0), DiffListModelBase::FirstRole + 7).toString(),
             QStringLiteral("群主"));
    QCOMPARE(picker.model()->data(picker.model()->index(1, 0), DiffListModelBase::FirstRole + 2).toString(),
             QStringLiteral("@bobby"));
    f.type(QStringLiteral("hi @al")); // the user never
    QVERIFY(!picker.shown());
    // A space after the name ends the query, so the picker closes as the sentence goes on.
    f.type(QStringLiteral("hi @bo "));
    QVERIFY(!picker.query());
    // The limit lies at 30 characters after the "@": thirty still form a query, even if nobody
    // matches, and thirty-one are treated as ordinary text.
    const QString thirty(30, QLatin1Char('o'));
    f.type(QStringLiteral("@") + thirty);
    QVERIFY(picker.query());
    f.type(QStringLiteral("@") + thirty + QLatin1Char('o'));
    QVERIFY(!picker.query());
}

void TestChatComposer::mentionInsertionAndIds()
{
    Fixture f;
    f.shown();
    ChatComposer &composer = f.composer();
    // Position 6 is behind "@bo", in the middle of "@bob". Insertion replaces just the part from
    // "@" to the cursor, positions 3 to 6, with "@Bob ", so the remaining "b! end" stays. The
    // cursor goes to 3 + 5 = 8.
    composer.setInput(QStringLiteral("hi @bob! end"), 6);
    QVERIFY(QTest::qWaitFor([&] { return composer.mentions()->shown(); }));
    QSignalSpy cursor(&composer, &ChatComposer::cursorRequested);
    QSignalSpy focus(composer.focus(), &ChatInputFocus::focusRequested);
    composer._insertMention(QStringLiteral("u-bob"));
    QCOMPARE(composer.text(), QStringLiteral("hi @Bob b! end"));
    QCOMPARE(cursor.last().at(0).toInt(), 8);
    QVERIFY(!composer.mentions()->shown());
    QCOMPARE(focus.size(), 1);

    // Appends a second query and places the cursor at its end: the text is 14 units long, the
    // addition 4. Mentioning the same user twice must leave the id in the list once, as the sent
    // body then confirms.
    composer.setInput(composer.text() + QStringLiteral(" @bo"), int(composer.text().size()) + 4);
    QVERIFY(QTest::qWaitFor([&] { return composer.mentions()->shown(); }));
    composer._insertMention(QStringLiteral("u-bob"));
    QCOMPARE(composer.mentions()->mentionedUserIds(), QStringList{QStringLiteral("u-bob")});
    composer.submit();
    QVERIFY(f.api.backend.waitForRequests(kMessageSendPath));
    QCOMPARE(f.bodies(kMessageSendPath).first().at("mentions").as_array(), (boost::json::array{"u-bob"}));
    QVERIFY(composer.mentions()->mentionedUserIds().isEmpty());
}

void TestChatComposer::mentionFromAnAvatar()
{
    Fixture f;
    f.shown();
    // Unlike a pick from the list, there is no "@" to replace, so "@Carol " goes in at the cursor
    // as it stands. Its 7 units move the cursor from 1 to 8, and no space is added in front.
    f.composer().setInput(QStringLiteral("ab"), 1);
    f.composer()._mentionUser(QStringLiteral("u-carol"), QStringLiteral("Carol"));
    QCOMPARE(f.composer().text(), QStringLiteral("a@Carol b"));
    QCOMPARE(f.composer().cursorPosition(), 8);
    f.composer()._mentionUser(QStringLiteral("u-carol"), QStringLiteral("Carol"));
    QCOMPARE(f.composer().mentions()->mentionedUserIds(), QStringList{QStringLiteral("u-carol")});
}

// The first row never gets its reply, the second gets JSON that breaks off in the middle. Both
// leave the members unknown, one as loading and the other as failed.
void TestChatComposer::unloadedMembersShowNoPicker_data()
{
    QTest::addColumn<FakeReply>("members");
    QTest::addColumn<bool>("failed");
    QTest::newRow("loading") << FakeReply::hung() << false;
    QTest::newRow("failed") << FakeReply::jsonText("{\"code\": 0, \"data\": [") << true;
}

void TestChatComposer::unloadedMembersShowNoPicker()
{
    QFETCH(FakeReply, members);
    QFETCH(bool, failed);
    Fixture f;
    // Set before the page is shown, so that whichever step asks for the members first meets this
    // reply.
    f.answerMembers(members);
    f.shown();
    f.type(QStringLiteral("@b"));
    QVERIFY(f.api.backend.waitForRequests(chatPath("c1", "members")));
    f.settleReplies();
    const auto list = f.container.read(chatMembersProvider(QStringLiteral("c1")));
    QVERIFY(QTest::qWaitFor([&] { return list->isFailed() == failed; }));
    QCOMPARE(list->isLoading(), !failed);
    // The query exists although the picker stays hidden: recognising "@b" does not depend on the
    // members, showing candidates does. Typing on must not open an empty picker either.
    QVERIFY(f.composer().mentions()->query());
    QVERIFY(!f.composer().mentions()->shown());
    f.type(QStringLiteral("@bo"));
    QVERIFY(!f.composer().mentions()->shown());
    // Lets go of the reply held back in the loading row before the fixture is taken down.
    f.api.backend.releaseHung();
}

void TestChatComposer::focusGivesWayToTheList()
{
    Fixture f;
    ChatDetailPageState &page = f.shown();
    ChatInputFocus &focus = *f.composer().focus();
    QSignalSpy unfocus(&focus, &ChatInputFocus::unfocusRequested);

    // A tap on the list: the field and the popup give way.
    focus.setHasFocus(true);
    f.composer()._toggleEmojiPicker();
    QVERIFY(page.hooks().inputHasFocus());
    page.dismissKeyboardAndEmoji();
    QVERIFY(!focus.hasFocus());
    QVERIFY(!f.composer().showEmojiPicker());
    QCOMPARE(unfocus.size(), 1);

    // A scroll start: at once.
    focus.setHasFocus(true);
    focus.onScrollStarted();
    QCOMPARE(unfocus.size(), 2);

    // Scroll steps: 300 ms after the latest.
    focus.setHasFocus(true);
    focus.onScrolled();
    // The second step restarts the delay. At 299 ms after it, which is 499 ms after the first, the
    // field still has focus; one more millisecond completes the 300.
    f.api.clock.advance(200ms);
    focus.onScrolled();
    f.api.clock.advance(299ms);
    QVERIFY(focus.hasFocus());
    f.api.clock.advance(1ms);
    QVERIFY(!focus.hasFocus());
    QCOMPARE(unfocus.size(), 3);

    // Without focus nothing starts; after leaving nothing fires.
    focus.onScrolled();
    focus.setHasFocus(true);
    focus.onScrolled();
    // The delay started by the last step is still pending when the page goes, so the count can
    // stay at 3 only if disposing cancels it.
    page.dispose();
    f.api.clock.advance(1s);
    QCOMPARE(unfocus.size(), 3);
}

void TestChatComposer::emojiPopupTogglesAndCloses()
{
    Fixture f;
    f.shown();
    ChatComposer &composer = f.composer();
    composer._showDesktopEmojiPicker(380, 600, 44, 400, 700);
    QVERIFY(composer.showEmojiPicker());
    QCOMPARE(composer.emojiPopupPlace(), QPointF(10, 110));
    composer._handleEmojiSelected(QStringLiteral("😀")); // the popup stays open
    QVERIFY(composer.showEmojiPicker());
    composer.fieldTapped();
    QVERIFY(!composer.showEmojiPicker());
    // The place is worked out anew at each opening: these arguments give (10, 410) where the
    // earlier ones gave (10, 110). The popup has to be gone before, which the tap on the field has
    // seen to.
    composer._showDesktopEmojiPicker(60, 500, 44, 1400, 900);
    QCOMPARE(composer.emojiPopupPlace(), QPointF(10, 410));
    composer._removeEmojiOverlay();
    QVERIFY(!composer.showEmojiPicker());
}

QTEST_MAIN(TestChatComposer)
#include "tst_chat_composer.moc"
