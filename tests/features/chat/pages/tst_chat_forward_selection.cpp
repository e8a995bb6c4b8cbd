/*
 * Exercises forwarding and multi-selection on a chat page: which chats can receive a message, how
 * the sheet, toasts and red bar report the outcome, and how bulk delete and bulk forward treat the
 * picked messages. The fixture holds three stickers in c1 and a fake forward route that refuses
 * m2, so success and failure come from the choice of message. A typical test opens the sheet for
 * one message or a selection, chooses a target, lets the replies settle and compares the forwarded
 * ids with the texts shown. Answers for a chat's details must be set before the target is chosen,
 * since they decide whether anything is sent.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "core/platform/platform.h"
#include "features/chat/pages/bob_message.h"
#include "features/chat/pages/chat_actions_fixture.h"
#include "features/chat/pages/chat_detail_page/chat_forward.h"
#include "features/chat/pages/chat_detail_page/chat_message_actions.h"
#include "features/chat/pages/chat_detail_page/chat_selection.h"
#include "features/chat/pages/chat_detail_page/chat_top_toasts.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QString kForward = QStringLiteral("/api/v1/message/forward");

// Stickers go out through the server's forward.
MessageItem stickerOf(const char *id, int minutesAgo)
{
    return bobMessage(id, MessageItemType::Sticker, std::chrono::minutes(minutesAgo));
}

QString sourceOf(const RecordedRequest &request)
{
    // Expects a JSON body with a text under source_msg_id; at() throws if the key is missing.
    return QString::fromStdString(std::string(request.json->at("source_msg_id").as_string()));
}

QStringList column(QAbstractItemModel *model, const QByteArray &role)
{
    QStringList values;
    // An unknown role name would give 0, which is Qt::DisplayRole, so a misspelt role reads other
    // data instead of failing.
    const int key = model->roleNames().key(role);
    for (int row = 0; row < model->rowCount(); ++row)
        values.append(model->index(row, 0).data(key).toString());
    return values;
}

// Starts each test with m3, m2 and m1 in the list and an empty request log.
struct ForwardFixture : ChatActionsFixture
{
    ForwardFixture()
    {
        // m3 is the newest: the list holds it first.
        hold({stickerOf("m3", 1), stickerOf("m2", 2), stickerOf("m1", 3)});
        // m2 fails on every forward and the other ids succeed, so a bulk forward of all three ends
        // with two successes.
        api.backend.setRoute("POST", kForward, [](const RecordedRequest &request) {
            return sourceOf(request) == QLatin1String("m2") ? FakeReply::envelope(500, "failed")
                                                             : FakeReply::envelope(0, "ok");
        });
        // Drops the requests made while the fixture was set up.
        api.backend.clearRequests();
    }
    void answerDetails(const char *chatId, FakeReply reply) { api.backend.setRoute("GET", chatPath(chatId), std::move(reply)); }
    // As the rows of targetRules show, role 1 is a member, 2 an admin and 3 an owner.
    static FakeReply details(int role, bool canSend = true)
    {
        return FakeReply::envelope(0, "ok", boost::json::object{{"my_role", role}, {"can_send_message", canSend}});
    }
    QStringList forwarded() const
    {
        QStringList sources;
        for (const RecordedRequest &request : api.backend.requestsTo(kForward))
            sources.append(sourceOf(request));
        return sources;
    }
    // Selection mode with these messages picked in this order.
    void select(const QStringList &ids)
    {
        // The first id switches the mode on and is selected by that; toggling it as well would
        // deselect it. The list must not be empty.
        page->selection()->_enterSelectionMode(ids.constFirst());
        for (qsizetype i = 1; i < ids.size(); ++i)
            page->selection()->_toggleMessageSelection(ids.at(i));
    }
    QStringList toasts() const { return column(page->topToasts(), "message"); }
    // Returns after the details check and the forwards have settled, so callers can compare at
    // once.
    void choose(const char *chatId)
    {
        page->forward()->chooseTarget(QString::fromLatin1(chatId));
        settle();
    }
};

} // namespace

class TestChatForwardSelection : public QObject
{
    Q_OBJECT

private slots:
    void theOpenChatIsNoTarget();
    void targetRules_data();
    void targetRules();
    void aFailedForwardShowsTheRedBar();
    void aClosedSheetForwardsNothing();
    void selectionFollowsTheTaps();
    void bulkDeleteAsksThenDeletesInSelectionOrder();
    void bulkForwardGoesNewestFirstAndCounts();
    void aRefusedBulkForwardKeepsTheSelection();
};

void TestChatForwardSelection::theOpenChatIsNoTarget()
{
    ForwardFixture f;
    QAbstractItemModel *targets = f.page->forward()->targets();
    QStringList ids = column(targets, "chatId");
    QVERIFY(!ids.contains(QStringLiteral("c1")));
    // Sorted because the test is about which chats are offered, not about their order.
    ids.sort();
    QCOMPARE(ids, (QStringList{"c2", "c3", "c4"}));
    QVERIFY(column(targets, "name").contains(QStringLiteral("Bob")));
    // Runs its checks on the model as soon as it is constructed, so the object needs no further
    // call.
    QAbstractItemModelTester tester(targets);
}

void TestChatForwardSelection::targetRules_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<FakeReply>("details");
    QTest::addColumn<bool>("forwarded");
    QTest::addColumn<QString>("toast");
    QTest::newRow("private") << "c2" << ForwardFixture::details(0) << true << "已转发到 Bob";
    // In a group the member is stopped by can_send_message; the next row lets an admin through
    // with the same flag.
    QTest::newRow("muted group, member") << "c3" << ForwardFixture::details(1, false) << false << "该群组已禁言，无法转发";
    QTest::newRow("muted group, admin") << "c3" << ForwardFixture::details(2, false) << true << "已转发到 Muted";
    QTest::newRow("open group, member") << "c3" << ForwardFixture::details(1, true) << true << "已转发到 Muted";
    // In a channel the role decides: sending is allowed by the flag here, yet a member is still
    // refused.
    QTest::newRow("channel, member") << "c4" << ForwardFixture::details(1) << false << "仅管理员可发布内容，无法转发";
    QTest::newRow("channel, owner") << "c4" << ForwardFixture::details(3) << true << "已转发到 News";
    // If the details can't be loaded the forward goes ahead, even to a channel that would refuse a
    // member.
    QTest::newRow("details fail to load") << "c4" << FakeReply::raw("oops", "text/plain", 500) << true << "已转发到 News";
}

void TestChatForwardSelection::targetRules()
{
    QFETCH(QString, target);
    QFETCH(FakeReply, details);
    QFETCH(bool, forwarded);
    QFETCH(QString, toast);
    ForwardFixture f;
    f.answerDetails(qPrintable(target), details);
    f.page->messageActions()->run(QStringLiteral("forward"), QStringLiteral("m1"));
    ChatForward *forward = f.page->forward();
    QVERIFY(forward->isSheetOpen());
    QCOMPARE(forward->title(), QStringLiteral("转发到..."));
    QCOMPARE(forward->heightFraction(), 0.7);
    f.choose(qPrintable(target));
    // The sheet closes whether the target was accepted or refused; the toast tells which it was.
    QVERIFY(!forward->isSheetOpen());
    QCOMPARE(f.forwarded(), forwarded ? QStringList{"m1"} : QStringList());
    QCOMPARE(f.toasts(), QStringList{toast});
}

void TestChatForwardSelection::aFailedForwardShowsTheRedBar()
{
    ForwardFixture f;
    // m2 is the message the fixture's route refuses.
    f.page->forward()->_showForwardDialog(QStringLiteral("m2"));
    f.choose("c2");
    QCOMPARE(f.forwarded(), QStringList{"m2"});
    QCOMPARE(f.lastBar(), QStringLiteral("转发失败"));
    QCOMPARE(f.bars->state().constLast().colour, QColor::fromRgba(AppSnackBar::kFailureColour));
    // A failure shows in the bar alone; a toast as well would report it twice.
    QVERIFY(f.toasts().isEmpty());
    // Red for 4 s.
    f.api.clock.advance(4s - 1ms);
    QVERIFY(!f.bars->state().constLast().leaving);
    f.api.clock.advance(1ms);
    QVERIFY(f.bars->state().constLast().leaving);
}

void TestChatForwardSelection::aClosedSheetForwardsNothing()
{
    ForwardFixture f;
    // The delay leaves the check in flight while the sheet is closed. This member may send, so
    // closing the sheet is the one thing that can stop the forward.
    f.answerDetails("c3", ForwardFixture::details(1).after(1s));
    f.page->forward()->_showForwardDialog(QStringLiteral("m1"));
    f.page->forward()->chooseTarget(QStringLiteral("c3"));
    // Makes sure the check has started. Closing before that would test a different case.
    QVERIFY(f.api.backend.waitForRequests(chatPath("c3")));
    f.page->forward()->closeSheet();
    // Lets the delayed answer arrive, now that no sheet is waiting for it.
    f.api.clock.advance(1s);
    f.settle();
    QVERIFY(f.api.backend.expectNoRequest(kForward));
    QVERIFY(f.toasts().isEmpty());
}

void TestChatForwardSelection::selectionFollowsTheTaps()
{
    ForwardFixture f;
    ChatSelection *selection = f.page->selection();
    f.page->messageActions()->run(QStringLiteral("select"), QStringLiteral("m1"));
    QVERIFY(selection->isActive());
    // Deselecting the last message also ends selection mode, so the mode never stays on with a
    // count of 0 here.
    selection->_toggleMessageSelection(QStringLiteral("m1"));
    QVERIFY(!selection->isActive());
    QCOMPARE(selection->count(), 0);

    selection->_enterSelectionMode(QStringLiteral("m2"));
    selection->_toggleMessageSelection(QStringLiteral("m3"));
    selection->_toggleMessageSelection(QStringLiteral("m1"));
    // The ids keep the order of the taps, neither sorted nor in list order.
    QCOMPARE(selection->selectedIds(), (QStringList{"m2", "m3", "m1"}));
    QCOMPARE(selection->barText(), QStringLiteral("已选择 3 条消息"));
    QCOMPARE(selection->deleteTitle(), QStringLiteral("删除 3 条消息"));
    selection->_exitSelectionMode();
    QVERIFY(!selection->isActive());
    QVERIFY(selection->selectedIds().isEmpty());
    // Nothing selected: the bulk actions do nothing.
    selection->_deleteSelectedMessages();
    selection->_forwardSelectedMessages();
    QVERIFY(f.dialogs->state().isEmpty());
    QVERIFY(!f.page->forward()->isSheetOpen());
}

void TestChatForwardSelection::bulkDeleteAsksThenDeletesInSelectionOrder()
{
    ForwardFixture f;
    ChatSelection *selection = f.page->selection();
    // Picked in an order that differs from the list order m3, m2, m1, so the stored ids show which
    // of the two was followed.
    f.select({"m3", "m1", "m2"});

    // A click beside the dialog keeps everything.
    selection->_deleteSelectedMessages();
    // The dialog may open a little after the call, hence the retry.
    QTRY_COMPARE(f.dialogs->state().size(), 1);
    QCOMPARE(f.dialogs->state().constFirst().properties.value(QStringLiteral("title")).toString(),
             QStringLiteral("删除 3 条消息"));
    f.dialogs->dismiss(f.dialogs->state().constFirst().id);
    f.settle();
    QCOMPARE(selection->count(), 3);
    QCOMPARE(f.list->state().size(), 3);

    selection->_deleteSelectedMessages();
    QTRY_COMPARE(f.dialogs->state().size(), 1);
    // Notes at each change of the list whether selection mode was still on. Three entries of false
    // mean that the mode ended first and the messages then went one by one.
    QList<bool> activeAtEachDelete;
    QObject::connect(f.list.get(), &NotifierBase::stateChanged, selection,
                     [&] { activeAtEachDelete.append(selection->isActive()); });
    // Button 1 confirms the deletion.
    f.dialogs->choose(f.dialogs->state().constFirst().id, 1);
    f.settle();
    QVERIFY(f.list->state().isEmpty());
    QCOMPARE(activeAtEachDelete, (QList<bool>{false, false, false}));
    // The deleted ids are also stored in the preferences under a key with the chat id, in the
    // order they were picked.
    QCOMPARE(Platform::preferences().getStringList(QStringLiteral("deleted_messages_c1")),
             std::optional<QStringList>({"m3", "m1", "m2"}));
}

void TestChatForwardSelection::bulkForwardGoesNewestFirstAndCounts()
{
    ForwardFixture f;
    ChatSelection *selection = f.page->selection();
    f.select({"m3", "m1", "m2"});
    selection->_forwardSelectedMessages();
    ChatForward *forward = f.page->forward();
    QVERIFY(forward->isSheetOpen());
    QCOMPARE(forward->title(), QStringLiteral("转发 3 条消息到..."));
    QCOMPARE(forward->heightFraction(), 0.6);
    // Opening the sheet leaves the selection alone; it ends once a forward has gone through.
    QVERIFY(selection->isActive());

    f.choose("c2");
    // Sent in list order, newest first, although the picks were m3, m1, m2. The refused m2 does
    // not stop m1 from following.
    QCOMPARE(f.forwarded(), (QStringList{"m3", "m2", "m1"}));
    // Counts successes, not picks: 3 selected minus the failed m2 gives 2.
    QCOMPARE(f.toasts(), QStringList{"已转发 2 条消息到 Bob"});
    QVERIFY(!selection->isActive());
}

void TestChatForwardSelection::aRefusedBulkForwardKeepsTheSelection()
{
    ForwardFixture f;
    // A plain member of channel c4, so the target is refused before anything is sent.
    f.answerDetails("c4", ForwardFixture::details(1));
    ChatSelection *selection = f.page->selection();
    f.select({"m1", "m2", "m3"});
    selection->_forwardSelectedMessages();
    f.choose("c4");
    QVERIFY(f.api.backend.expectNoRequest(kForward));
    QCOMPARE(f.toasts(), QStringList{"仅管理员可发布内容，无法转发"});
    QVERIFY(!f.page->forward()->isSheetOpen());
    // The picks survive in their order, so the user can try another chat without selecting again.
    QCOMPARE(selection->selectedIds(), (QStringList{"m1", "m2", "m3"}));
}

QTEST_MAIN(TestChatForwardSelection)
#include "tst_chat_forward_selection.moc"
