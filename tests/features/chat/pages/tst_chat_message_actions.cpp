/*
 * Exercises what a user can do with a single chat message: copy, reply, edit, react, pin, recall,
 * collect, open, reveal, save and delete locally. Each test builds a ChatActionsFixture, sets the
 * server's replies, and calls ChatMessageActions either by action name and message id through
 * run(), which needs the message held in the list first, or through a handler that takes the
 * message itself. Results are read from the snack bars, the recorded requests, the launched URLs,
 * the revealed paths and the files on disk. Time comes from the fixture's clock, which the tests
 * advance by hand.
 */
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QtTest>

#include "core/platform/platform.h"
#include "features/chat/pages/bob_message.h"
#include "features/chat/pages/chat_actions_fixture.h"
#include "features/chat/pages/chat_detail_page/chat_composer.h"
#include "features/chat/pages/chat_detail_page/chat_message_actions.h"
#include "features/chat/pages/chat_detail_page/chat_pinned_strip.h"
#include "features/chat/utils/message_file_cache.h"
#include "support/read_only_preferences.h"
#include "support/task_result.h"
#include "support/written_file.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QString kReactionAdd = QStringLiteral("/api/v1/message/reaction/add");
const QString kReactionRemove = QStringLiteral("/api/v1/message/reaction/remove");
const QString kRevoke = QStringLiteral("/api/v1/message/revoke");

// Messages come from Bob, so tests that need the user's own message set isOutgoing themselves. The
// text of a message is "hello " followed by its id, which later checks rely on.
MessageItem messageOf(const char *id, MessageItemType type = MessageItemType::Text, std::chrono::minutes age = 1min)
{
    return bobMessage(id, type, age);
}

// Leaving out the name makes the actions derive one from the reference; a null reference stands
// for a message that has no file behind it.
MessageItem fileOf(const char *id, const QString &reference, std::optional<QString> name = std::nullopt)
{
    MessageItem item = messageOf(id, MessageItemType::File);
    item.mediaUrl = reference;
    item.fileName = std::move(name);
    return item;
}

// An unreadable file and an empty one both give an empty array, so comparing with non-empty
// content also proves that the file exists.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A slot ending in _data fills the table for the test it is named after, and Qt Test runs that
// test once per row.
class TestChatMessageActions : public QObject
{
    Q_OBJECT

private slots:
    void copyReplyAndEdit();
    void editAge_data();
    void editAge();
    void reactionsToggleTheUsersOwn();
    void aRefusedReactionShowsForOneSecond();
    void pin_data();
    void pin();
    void failedRecall();
    void collect();
    void collectWithoutAStoreFails();
    void filesWithoutAReference_data();
    void filesWithoutAReference();
    void openDownloadsIntoTheMessagesOwnFile();
    void anInterruptedDownloadLeavesNothing();
    void nonWebReferencesDownloadNothing();
    void executablesAskFirst();
    void revealAndSaveAs();
    void anOwnFileStillSendingIsItsOwnFile();
    void localDeletePlaysABurstEach();
};

void TestChatMessageActions::copyReplyAndEdit()
{
    ChatActionsFixture f;
    ChatMessageActions *actions = f.page->messageActions();
    const MessageItem text = messageOf("m1");
    const MessageItem named = fileOf("m2", QStringLiteral("/uploads/x.bin"), QStringLiteral("报告.pdf"));
    f.hold({text, named});

    // A file message copies its name. It goes first so that the text check after it cannot pass on
    // a leftover clipboard value.
    actions->run(QStringLiteral("copy"), QStringLiteral("m2"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("报告.pdf"));
    actions->run(QStringLiteral("copy"), QStringLiteral("m1"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("hello m1"));

    actions->run(QStringLiteral("reply"), QStringLiteral("m1"));
    QCOMPARE(f.page->composer()->replyingTo(), std::optional<MessageItem>(text));

    // An image cannot be edited; the reply target stays.
    MessageItem image = messageOf("m3", MessageItemType::Image);
    // Made the user's own, so that the type is the only ground for refusing the edit.
    image.isOutgoing = true;
    actions->_handleEdit(image);
    QCOMPARE(f.lastBar(), QStringLiteral("只能编辑文本消息"));
    QVERIFY(!f.page->composer()->editingMessage());
    QVERIFY(f.page->composer()->replyingTo());
}

// The two rows sit one minute apart on either side of the limit. 48 * 60 + 59 is 2939 minutes,
// still 48 whole hours, and is accepted; 49 * 60 is 2940 minutes, 49 whole hours, and is refused.
void TestChatMessageActions::editAge_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("48 h 59 min") << 48 * 60 + 59 << true;
    QTest::newRow("49 h") << 49 * 60 << false;
}

void TestChatMessageActions::editAge()
{
    QFETCH(int, minutes);
    QFETCH(bool, accepted);
    ChatActionsFixture f;
    MessageItem own = messageOf("m1", MessageItemType::Text, std::chrono::minutes(minutes));
    own.isOutgoing = true;
    f.page->messageActions()->_handleEdit(own);
    QCOMPARE(f.page->composer()->editingMessage().has_value(), accepted);
    // An accepted edit shows no bar. QString compares a null and an empty string as equal, so
    // QString() matches either.
    QCOMPARE(f.lastBar(), accepted ? QString() : QStringLiteral("超过48小时的消息无法编辑"));
    if (accepted)
        QCOMPARE(f.page->composer()->text(), own.content);
}

void TestChatMessageActions::reactionsToggleTheUsersOwn()
{
    ChatActionsFixture f;
    f.api.backend.setRoute("POST", kReactionAdd, FakeReply::envelope(0, "ok"));
    f.api.backend.setRoute("POST", kReactionRemove, FakeReply::envelope(0, "ok"));
    MessageItem message = messageOf("m1");
    // One reaction belongs to the user, u-alice, and one to somebody else, so the test can tell
    // "this emoji is present" from "the user set this emoji".
    message.reactions = {{QStringLiteral("👍"), QStringLiteral("u-alice"), QStringLiteral("Alice"), Timestamp::now()},
                         {QStringLiteral("❤️"), QStringLiteral("u-bob"), QStringLiteral("Bob"), Timestamp::now()}};
    f.hold({message});

    finished(f.page->messageActions()->_handleReaction(message, QStringLiteral("👍")));
    // Both counters are checked after each call, so a toggle that sent the opposite request, or
    // both, would fail.
    QCOMPARE(f.api.backend.requestCount(kReactionRemove), 1);
    QCOMPARE(f.api.backend.requestCount(kReactionAdd), 0);
    // Bob's heart is not the user's: it is added beside it.
    finished(f.page->messageActions()->_handleReaction(message, QStringLiteral("❤️")));
    QCOMPARE(f.api.backend.requestCount(kReactionAdd), 1);
    QCOMPARE(f.api.backend.requestCount(kReactionRemove), 1);
    QCOMPARE(f.lastBar(), QString());
}

void TestChatMessageActions::aRefusedReactionShowsForOneSecond()
{
    ChatActionsFixture f;
    f.api.backend.setRoute("POST", kReactionAdd, FakeReply::envelope(500, "no"));
    const MessageItem message = messageOf("m1");
    f.hold({message});
    finished(f.page->messageActions()->_handleReaction(message, QStringLiteral("😮")));
    QCOMPARE(f.lastBar(), QStringLiteral("操作失败"));
    QCOMPARE(f.bars->state().constLast().colour, QColor::fromRgba(AppSnackBar::kFailureColour));
    // The clock stands still between these steps, which makes the edge exact: at 999 ms the bar
    // still stays, and at 1000 ms it starts to leave. The entry is still in the state at that
    // point, only marked as leaving.
    f.api.clock.advance(999ms);
    QVERIFY(!f.bars->state().constLast().leaving);
    f.api.clock.advance(1ms);
    QVERIFY(f.bars->state().constLast().leaving);
}

void TestChatMessageActions::pin_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("pinnedId");
    QTest::addColumn<QString>("pinnedText");
    QTest::addColumn<QString>("bar");
    // The spaces around the text in the reply must be gone from the pinned strip.
    QTest::newRow("the reply's message")
        << FakeReply::envelope(0, "ok", boost::json::object{{"message_id", "p9"}, {"message_text", " 置顶的 "}})
        << "p9" << "置顶的" << "消息已置顶";
    // The reply may also name its fields pinned_message_id and pinned_message_text; both spellings
    // have to lead to the same result.
    QTest::newRow("the other names")
        << FakeReply::envelope(0, "ok", boost::json::object{{"pinned_message_id", "p8"}, {"pinned_message_text", "t"}})
        << "p8" << "t" << "消息已置顶";
    // A success without data falls back to the id and text of the message that was pinned.
    QTest::newRow("no data: the message itself") << FakeReply::envelope(0, "ok") << "m1" << "hello m1" << "消息已置顶";
    // After a refusal the strip stays empty. The bar shows the server's words, or a fixed text
    // when the server sends none.
    QTest::newRow("refused with a message") << FakeReply::envelope(403, "没有权限") << "" << "" << "没有权限";
    QTest::newRow("refused without one") << FakeReply::envelope(403, "") << "" << "" << "置顶失败";
}

void TestChatMessageActions::pin()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, pinnedId);
    QFETCH(QString, pinnedText);
    QFETCH(QString, bar);
    ChatActionsFixture f;
    f.api.backend.setRoute("POST", chatPath("c1", "pin-message"), reply);
    finished(f.page->messageActions()->_handlePinMessage(messageOf("m1")));
    QCOMPARE(f.page->pinned()->messageId(), pinnedId);
    QCOMPARE(f.page->pinned()->text(), pinnedText);
    QCOMPARE(f.lastBar(), bar);
}

void TestChatMessageActions::failedRecall()
{
    ChatActionsFixture f;
    f.api.backend.setRoute("POST", kRevoke, FakeReply::envelope(400, "too late"));
    MessageItem own = messageOf("m1");
    own.isOutgoing = true;
    f.hold({own});
    finished(f.page->messageActions()->_revokeMessage(own));
    // Unlike a refused pin, a refused recall shows a fixed text and not the server's "too late".
    QCOMPARE(f.lastBar(), QStringLiteral("撤回失败"));
    QCOMPARE(f.bars->state().constLast().colour, QColor::fromRgba(AppSnackBar::kFailureColour));
    // The held message must equal the original in full, so a refused recall neither removes it nor
    // marks it as recalled.
    QCOMPARE(f.list->state(), QList<MessageItem>{own});
}

void TestChatMessageActions::collect()
{
    ChatActionsFixture f;
    ChatMessageActions *actions = f.page->messageActions();
    // Taken before the first attempt, to show that the refused one stores nothing.
    const QStringList keysBefore = Platform::preferences().keys();

    MessageItem unsent = messageOf("m0");
    // A sequence number of 0 marks a message whose sending has not completed, and such a message
    // cannot be collected.
    unsent.seq = 0;
    finished(actions->_toggleFavoriteMessage(unsent));
    QCOMPARE(f.lastBar(), QStringLiteral("消息发送完成后才可收藏"));
    QCOMPARE(Platform::preferences().keys(), keysBefore);

    f.api.clock.advance(10s);
    finished(actions->_toggleFavoriteMessage(messageOf("m1")));
    QCOMPARE(f.lastBar(), QStringLiteral("收藏成功，可在收藏里查看"));
    QCOMPARE(f.bars->state().constLast().type, SnackBarType::success);
    f.api.clock.advance(10s);
    // The message is built anew, so the second toggle has to recognise it from what was stored and
    // not from the same object.
    finished(actions->_toggleFavoriteMessage(messageOf("m1")));
    QCOMPARE(f.lastBar(), QStringLiteral("已取消收藏"));
}

void TestChatMessageActions::collectWithoutAStoreFails()
{
    ChatActionsFixture f;
    ReadOnlyPreferences readOnly;
    // The preferences are global to Platform, which is why the test swaps them only around the one
    // call.
    Platform::setPreferences(&readOnly);
    finished(f.page->messageActions()->_toggleFavoriteMessage(messageOf("m1")));
    // Put back before the first check, because a failing QCOMPARE returns at once. readOnly is a
    // local that is destroyed before the fixture, and Platform would be left pointing at it.
    Platform::setPreferences(&f.api.platform.preferences);
    QCOMPARE(f.lastBar(), QStringLiteral("操作失败"));
    QCOMPARE(f.bars->state().constLast().colour, QColor::fromRgba(AppSnackBar::kFailureColour));
}

void TestChatMessageActions::filesWithoutAReference_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("bar");
    QTest::newRow("open") << "openFile" << "文件不存在";
    QTest::newRow("reveal") << "showInFolder" << "文件不存在";
    // Saving has its own wording, while open and reveal share theirs.
    QTest::newRow("save") << "saveAs" << "无法保存：文件不存在";
}

void TestChatMessageActions::filesWithoutAReference()
{
    QFETCH(QString, action);
    QFETCH(QString, bar);
    ChatActionsFixture f;
    QSignalSpy saveAsked(f.page->messageActions(), &ChatMessageActions::saveAsRequested);
    // The message has a file name but no reference; the name alone must not be enough to go on.
    f.hold({fileOf("m1", QString(), QStringLiteral("a.pdf"))});
    f.page->messageActions()->run(action, QStringLiteral("m1"));
    f.settle();
    QCOMPARE(f.lastBar(), bar);
    // Saving has to be refused before the user is asked for a target, and neither the launcher nor
    // the file manager may be reached.
    QCOMPARE(saveAsked.size(), 0);
    QVERIFY(f.api.platform.urlLauncher.launched.isEmpty());
    QVERIFY(f.files->shown.isEmpty());
}

void TestChatMessageActions::openDownloadsIntoTheMessagesOwnFile()
{
    ChatActionsFixture f;
    f.api.backend.setRoute("GET", QStringLiteral("/uploads/one"), FakeReply::raw("first", "application/pdf"));
    f.api.backend.setRoute("GET", QStringLiteral("/uploads/two"), FakeReply::raw("second", "application/pdf"));
    ChatMessageActions *actions = f.page->messageActions();
    // Both names carry directory parts, one with backslashes and one with a slash, and both come
    // down to a.pdf. That gives two messages with the same file name, which must still not share a
    // file.
    const MessageItem one = fileOf("m1", QStringLiteral("/uploads/one"), QStringLiteral("..\\a\\a.pdf"));
    const MessageItem two = fileOf("m2", QStringLiteral("/uploads/two"), QStringLiteral("x/a.pdf"));

    finished(actions->_handleOpenFile(one));
    QCOMPARE(f.lastBar(), QStringLiteral("正在下载文件..."));
    finished(actions->_handleOpenFile(two));
    // A reference and not a copy, so the opens further down show up in it as well.
    const QList<QUrl> &opened = f.api.platform.urlLauncher.launched;
    QCOMPARE(opened.size(), 2);
    QCOMPARE(QFileInfo(opened.at(0).toLocalFile()).fileName(), QStringLiteral("a.pdf"));
    QVERIFY(opened.at(0) != opened.at(1));
    // The added slash makes this a check for the directory itself and not for a neighbour whose
    // name merely begins the same way. Together with the file name check it shows that the ".." in
    // the name did not lead out of the cache.
    QVERIFY(opened.at(0).toLocalFile().startsWith(message_file_cache::mediaCacheDir() + u'/'));
    QCOMPARE(contentOf(opened.at(0).toLocalFile()), QByteArray("first"));
    QCOMPARE(contentOf(opened.at(1).toLocalFile()), QByteArray("second"));

    // A second open finds the file.
    finished(actions->_handleOpenFile(one));
    QCOMPARE(f.api.backend.requestCount(QStringLiteral("/uploads/one")), 1);
    QCOMPARE(opened.size(), 3);
    QCOMPARE(opened.at(2), opened.at(0));

    // A reference ending in "/" without a file name is stored as "file"; "file" has no
    // extension, so it is confirmed first.
    f.api.backend.setRoute("GET", QStringLiteral("/uploads/dir/"), FakeReply::raw("x", "application/octet-stream"));
    // Only started, not awaited to its end: the call stays open until the dialog is answered, and
    // opening holds a value once it is done.
    auto opening = started(actions->_handleOpenFile(fileOf("m3", QStringLiteral("/uploads/dir/"))));
    QTRY_COMPARE(f.dialogs->state().size(), 1);
    // Buttons are chosen by index; 1 is the one that opens the file.
    f.dialogs->choose(f.dialogs->state().constFirst().id, 1);
    QTRY_VERIFY(opening->has_value());
    QCOMPARE(QFileInfo(opened.constLast().toLocalFile()).fileName(), QStringLiteral("file"));
}

void TestChatMessageActions::anInterruptedDownloadLeavesNothing()
{
    ChatActionsFixture f;
    // The replies are used in turn: the first breaks off after 20000 of its 40000 bytes, the
    // second arrives whole.
    f.api.backend.setRoute("GET", QStringLiteral("/uploads/big"),
                           QList<FakeReply>{FakeReply::raw(QByteArray(40000, 'b'), "application/pdf").droppedAfter(20000),
                                            FakeReply::raw("whole", "application/pdf")});
    const MessageItem file = fileOf("m1", QStringLiteral("/uploads/big"), QStringLiteral("big.pdf"));
    finished(f.page->messageActions()->_handleOpenFile(file));
    const QString bar = f.finalBar();
    QVERIFY2(bar.startsWith(QStringLiteral("打开失败: ")), qPrintable(bar));
    // Some cause has to follow the prefix. Its wording is left open.
    QVERIFY(bar.size() > QStringLiteral("打开失败: ").size());
    QVERIFY(f.api.platform.urlLauncher.launched.isEmpty());
    const QString path = message_file_cache::filePath(message_file_cache::mediaCacheDir(), file, QStringLiteral("big.pdf"));
    // Hidden files are listed too, so a partial download under a dotted name would also be
    // noticed.
    QVERIFY(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    finished(f.page->messageActions()->_handleOpenFile(file));
    // The second open has to ask the server again; a remainder of the first attempt taken for the
    // finished file would keep the count at 1.
    QCOMPARE(f.api.backend.requestCount(QStringLiteral("/uploads/big")), 2);
    QCOMPARE(f.api.platform.urlLauncher.launched.size(), 1);
    QCOMPARE(contentOf(path), QByteArray("whole"));
}

void TestChatMessageActions::nonWebReferencesDownloadNothing()
{
    ChatActionsFixture f;
    // Drops the requests already recorded while the fixture was set up, so that the list can be
    // compared with empty at the end.
    f.api.backend.clearRequests();
    finished(f.page->messageActions()->_handleOpenFile(fileOf("m1", QStringLiteral("null"), QStringLiteral("a.pdf"))));
    QVERIFY(f.finalBar().startsWith(QStringLiteral("打开失败: ")));
    finished(f.page->messageActions()->_handleShowInFolder(fileOf("m2", QStringLiteral("http://"))));
    QVERIFY(f.finalBar().startsWith(QStringLiteral("操作失败: ")));
    // Waiting for the backend to go idle gives a late request the chance to be counted before the
    // list is checked.
    QVERIFY(f.api.backend.waitIdle());
    QVERIFY(f.api.backend.requests().isEmpty());
    QVERIFY(f.api.platform.urlLauncher.launched.isEmpty());
    QVERIFY(f.files->shown.isEmpty());
}

void TestChatMessageActions::executablesAskFirst()
{
    ChatActionsFixture f;
    f.api.backend.setRoute("GET", QStringLiteral("/uploads/setup.exe"), FakeReply::raw("MZ", "application/octet-stream"));
    const MessageItem program = fileOf("m1", QStringLiteral("/uploads/setup.exe"), QStringLiteral("setup.exe"));
    // The answers are cancel, closing the dialog without a choice, and open. Open comes last, so
    // the launch count must stay 0 for two rounds and then become 1. The dialog appears in every
    // round, so an earlier answer is not remembered.
    for (int answer : {0, AppDialogs::kDismissed, 1}) {
        auto opening = started(f.page->messageActions()->_handleOpenFile(program));
        QTRY_COMPARE(f.dialogs->state().size(), 1);
        const AppDialogEntry dialog = f.dialogs->state().constFirst();
        QCOMPARE(dialog.title, QStringLiteral("打开可执行文件？"));
        QCOMPARE(dialog.text, QStringLiteral("「setup.exe」可能包含可执行代码，只打开你信任的人发送的文件。"));
        QCOMPARE(dialog.buttons, (QStringList{QStringLiteral("取消"), QStringLiteral("打开")}));
        if (answer == AppDialogs::kDismissed)
            f.dialogs->dismiss(dialog.id);
        else
            f.dialogs->choose(dialog.id, answer);
        QTRY_VERIFY(opening->has_value());
        QCOMPARE(f.api.platform.urlLauncher.launched.size(), answer == 1 ? 1 : 0);
    }
    // The saved program must carry no execute permission for owner, user, group or others, even
    // after the user agreed to open it.
    const QFile::Permissions exec = QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    QVERIFY(!(QFile(f.api.platform.urlLauncher.launched.constFirst().toLocalFile()).permissions() & exec));
}

void TestChatMessageActions::revealAndSaveAs()
{
    ChatActionsFixture f;
    f.api.backend.setRoute("GET", QStringLiteral("/uploads/p.jpg"), FakeReply::raw("jpeg", "image/jpeg"));
    MessageItem image = messageOf("m1", MessageItemType::Image);
    // No file name is set, so the name on disk has to come from the last part of the reference,
    // p.jpg.
    image.mediaUrl = QStringLiteral("/uploads/p.jpg");
    f.hold({image});
    ChatMessageActions *actions = f.page->messageActions();

    // Revealing downloads first, under the reference's own name.
    finished(actions->_handleShowInFolder(image));
    QCOMPARE(f.files->shown.size(), 1);
    QCOMPARE(QFileInfo(f.files->shown.constFirst()).fileName(), QStringLiteral("p.jpg"));
    QCOMPARE(contentOf(f.files->shown.constFirst()), QByteArray("jpeg"));
    finished(actions->_handleShowInFolder(image));
    // The second reveal reuses the downloaded file.
    QCOMPARE(f.api.backend.requestCount(QStringLiteral("/uploads/p.jpg")), 1);

    // The signal only asks for a target path; the writing is done by _saveTo once a path is known.
    // Argument 1 is the dialog title and argument 2 the suggested name.
    QSignalSpy asked(actions, &ChatMessageActions::saveAsRequested);
    actions->run(QStringLiteral("saveAs"), QStringLiteral("m1"));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.at(0).at(1).toString(), QStringLiteral("保存文件"));
    // The name suggested for an image is built from the clock and not from the reference, unlike
    // the name used for revealing.
    QCOMPARE(asked.at(0).at(2).toString(), QStringLiteral("image_%1.jpg").arg(f.api.clock.nowMs()));
    // Thirteen digits confirm that the time is in milliseconds; present-day seconds have only ten.
    QVERIFY(QRegularExpression(QStringLiteral("^image_\\d{13}\\.jpg$")).match(asked.at(0).at(2).toString()).hasMatch());
    // A message with its own file name suggests it unchanged, including the space and the Chinese
    // characters.
    actions->_handleSaveAs(fileOf("m2", QStringLiteral("/u/x"), QStringLiteral("季度 报告.xlsx")));
    QCOMPARE(asked.at(1).at(2).toString(), QStringLiteral("季度 报告.xlsx"));

    QTemporaryDir folder;
    const QString chosen = folder.filePath(QStringLiteral("mine.jpg"));
    finished(actions->_saveTo(image, chosen));
    QCOMPARE(contentOf(chosen), QByteArray("jpeg"));
    QCOMPARE(f.finalBar(), QStringLiteral("文件已保存"));
}

void TestChatMessageActions::anOwnFileStillSendingIsItsOwnFile()
{
    ChatActionsFixture f;
    QTemporaryDir picked;
    const QString path = picked.filePath(QStringLiteral("notes.pdf"));
    QVERIFY(writtenFile(path, "mine"));
    // While a message is being sent, its reference is the path of the file the user picked.
    MessageItem own = fileOf("local-1", path, QStringLiteral("notes.pdf"));
    own.isOutgoing = true;
    own.status = MessageStatus::Sending;
    f.hold({own});
    ChatMessageActions *actions = f.page->messageActions();

    finished(actions->_handleOpenFile(own));
    // The picked file itself is opened, not a copy in the cache.
    QCOMPARE(f.api.platform.urlLauncher.launched, QList<QUrl>{QUrl::fromLocalFile(path)});
    finished(actions->_handleShowInFolder(own));
    QCOMPARE(f.files->shown, QStringList{path});
    QTemporaryDir folder;
    const QString chosen = folder.filePath(QStringLiteral("copy.pdf"));
    finished(actions->_saveTo(own, chosen));
    QCOMPARE(contentOf(chosen), QByteArray("mine"));
    QCOMPARE(f.finalBar(), QStringLiteral("文件已保存"));
    // The local path must never have been sent to the server as if it were a download address.
    QVERIFY(f.api.backend.expectNoRequest(path));
}

void TestChatMessageActions::localDeletePlaysABurstEach()
{
    ChatActionsFixture f;
    ChatMessageActions *actions = f.page->messageActions();
    f.hold({messageOf("m2"), messageOf("m1")});
    actions->run(QStringLiteral("delete"), QStringLiteral("m1"));
    actions->run(QStringLiteral("delete"), QStringLiteral("m2"));
    QVERIFY(f.list->state().isEmpty());
    QCOMPARE(actions->bursts().size(), 2);
    // The first burst ends by its id, which the list holds as a variant; the other one has to
    // stay.
    actions->burstFinished(actions->bursts().constFirst().toInt());
    QCOMPARE(actions->bursts().size(), 1);
    // Disposing of the page clears the burst still playing, for which burstFinished is never
    // called.
    f.page->dispose();
    QVERIFY(actions->bursts().isEmpty());
}

// The clipboard needs a GUI application, which QTEST_MAIN creates when Qt GUI is linked.
QTEST_MAIN(TestChatMessageActions)
#include "tst_chat_message_actions.moc"
