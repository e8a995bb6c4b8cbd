/*
 * Drives a person's profile screen against a fake backend and checks the requests sent, the snack
 * bars shown and the state left in the providers. Each test builds its own UserProfileScreen, sets
 * the replies it needs and opens the profile with openFully; then it clicks a control or calls the
 * model directly. Replies, contacts and chat rows go in before the action that reads them, and
 * settle() runs before results that arrive through the backend are read. Many actions need the
 * private chat's id, which comes from the opener, from a chat row or from a create request, so the
 * request counts tell which source was used. The clearing test also puts a real store into the
 * process-wide IsarService and takes it out again at its end.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

#include <boost/json.hpp>

#include "core/services/storage/isar_service.h"
#include "core/services/storage/store_test_support.h"
#include "features/call/widgets/desktop_camera_selection_dialog_view_model.h"
#include "features/chat/pages/user_profile_fixture.h"
#include "features/chat/providers/message_list_store.h"
#include "features/home/pages/desktop_selection_providers.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// The chat id is part of the path, so a request counts here only if the model used the id "c-7"
// that the create reply or the chat row gave it.
const QString kMutePath = QStringLiteral("/api/v1/chat/c-7/mute-chat");
const QString kSendPath = QStringLiteral("/api/v1/message/send");

// The private chat the server creates or finds with Amy.
void serveChatWithAmy(UserProfileScreen &s, const char *uuid = "c-7")
{
    // The id given here is what the tests expect back as the selected chat, as privateChatId and
    // inside the mute and clear paths.
    s.screen.backend.setRoute("POST", kCreateChatPath, created(uuid));
}

// Turns the recorded body back into compact text, so one comparison covers the fields, their order
// and their types: {"user_id":"7"} and {"user_id":7} differ. A request without a JSON body gives
// an empty string.
QString bodyOf(const RecordedRequest &request)
{
    return request.json ? QString::fromStdString(boost::json::serialize(*request.json)) : QString();
}

} // namespace

// What a person's profile does: chat, calls, mute, block, the media and groups rows, and the
// more-options sheet's contact, remark, sharing and clearing.
class TestUserProfileActions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs each private slot as a test, except that a slot ending in _data only fills the
    // table for the slot of the same name without the ending. Renaming one of a pair means
    // renaming the other.
    void messageClosesThePanelOrSelectsTheChat_data();
    void messageClosesThePanelOrSelectsTheChat();
    void editOpensTheEditorWhereTheProfileIs_data();
    void editOpensTheEditorWhereTheProfileIs();
    void callsGoThroughTheCallService_data();
    void callsGoThroughTheCallService();
    void muteCreatesTheChatFirstAndTheListRowFollows();
    void aRefusedMuteSaysWhy();
    void blockingCountsAlreadyBlockedAndUnblockingAsksFirst();
    void rowsWithNothingBehindThemSaySo();
    void moreSheetListsTheContactsChoices();
    void removingAsksThenSaysHowItWent_data();
    void removingAsksThenSaysHowItWent();
    void addingSendsAFriendRequest_data();
    void addingSendsAFriendRequest();
    void aRemarkOfSpacesSavesEmptyAndTheChatFallsBack();
    void theCardCarriesTheRemarkAndIsSealedWhenStrict();
    void shareCopiesTheCard();
    void clearingPostsTheRightPathAndDropsTheStoredCopy_data();
    void clearingPostsTheRightPathAndDropsTheStoredCopy();
    void clearingWithoutAChatSaysSoOrNothing();
};

void TestUserProfileActions::messageClosesThePanelOrSelectsTheChat_data()
{
    // "creates" says whether a create request is expected, and with it a new selection. An empty
    // "location" means the route must stay as it was before the click.
    QTest::addColumn<bool>("embedded");
    QTest::addColumn<QString>("chatId");
    QTest::addColumn<bool>("creates");
    QTest::addColumn<QString>("location");

    // With a chat id from the opener there is nothing to create or select: the panel only has to
    // close. Without one, the same panel must create the chat first.
    QTest::newRow("panel from a conversation") << true << "c-open" << false << "";
    QTest::newRow("panel from the contacts") << true << "" << true << "";
    // The routed profile stays on top; the chat is the shell's selection behind it.
    QTest::newRow("routed") << false << "" << true << "";
}

void TestUserProfileActions::messageClosesThePanelOrSelectsTheChat()
{
    QFETCH(bool, embedded);
    QFETCH(QString, chatId);
    QFETCH(bool, creates);
    QFETCH(QString, location);
    UserProfileScreen s;
    serveChatWithAmy(s);
    // The panel is put into the open state by hand, because the later check that it is closed
    // would prove nothing if it had been closed from the start.
    const std::shared_ptr<Notifier<DesktopProfileRef>> panel = s.screen.container.read(desktopProfileProvider);
    DesktopProfileInfo open;
    open.desktopPanelType = DesktopPanelType::user;
    open.id = QStringLiteral("u-7");
    panel->setState(DesktopProfileInfo::make(open));
    QVariantMap extra{{QStringLiteral("embedded"), embedded}};
    // The key is added only when there is an id, so the other rows open the profile without any
    // "chatId" rather than with an empty one.
    if (!chatId.isEmpty())
        extra.insert(QStringLiteral("chatId"), chatId);
    s.openFully(QStringLiteral("u-7"), extra);
    // Read after opening, so this is the profile's own location and not the one the screen started
    // from.
    const QString before = s.location();

    QVERIFY(s.screen.click(QStringLiteral("profileMessageButton")));
    s.screen.settle();
    QVERIFY(!panel->state()->isOpen());
    QCOMPARE(s.screen.backend.requestCount(kCreateChatPath), creates ? 1 : 0);
    const std::optional<QString> selected = s.screen.container.read(selectedChatIdProvider)->state();
    // No selection at all becomes an empty string here, so the "c-open" row proves that nothing
    // was selected, not even the chat the panel was opened from.
    QCOMPARE(selected.value_or(QString()), creates ? QStringLiteral("c-7") : QString());
    if (creates)
        QCOMPARE(s.screen.container.read(selectedChatInfoProvider)->state()->chatName, "阿美");
    QCOMPARE(s.location(), location.isEmpty() ? before : location);
    // The busy state has to be released on every path of the action, including the one that sends
    // no request.
    QVERIFY(!s.model->isBusy());
}

void TestUserProfileActions::editOpensTheEditorWhereTheProfileIs_data()
{
    QTest::addColumn<bool>("embedded");
    QTest::newRow("panel") << true;
    QTest::newRow("routed") << false;
}

void TestUserProfileActions::editOpensTheEditorWhereTheProfileIs()
{
    QFETCH(bool, embedded);
    UserProfileScreen s;
    const std::shared_ptr<Notifier<DesktopProfileRef>> panel = s.screen.container.read(desktopProfileProvider);
    // "uuid-1" is the signed-in user's own id, and the edit button belongs to one's own profile.
    s.openFully(QStringLiteral("uuid-1"), {{QStringLiteral("embedded"), embedded}});
    const QString before = s.location();

    QVERIFY(s.screen.click(QStringLiteral("userProfileEdit")));
    s.screen.settle();
    // Inside the panel the editor replaces the profile through the panel's state, and the route
    // must not move. A routed profile does the reverse: the route changes and the panel stays
    // closed.
    if (embedded) {
        QCOMPARE(panel->state()->desktopPanelType, DesktopPanelType::settingsProfile);
        QCOMPARE(s.location(), before);
    } else {
        QVERIFY(!panel->state()->isOpen());
        QCOMPARE(s.location(), QStringLiteral("/settings/profile"));
        // The editor's route lives in the shell, which comes on top with it; the profile stays below.
        const QList<PageEntry> &pages = s.screen.container.read(appRouterProvider)->pages();
        // Checked first because the next line indexes size() - 2, which is out of range for a list
        // of fewer than two pages.
        QVERIFY(pages.size() >= 2);
        QCOMPARE(pages.at(pages.size() - 2).location, before);
    }
}

void TestUserProfileActions::callsGoThroughTheCallService_data()
{
    // "starts" counts the calls that reach the call service and "bar" is the expected snack bar,
    // empty for none. A refused call still counts one start, since the service was asked and said
    // no; a cancelled camera choice counts zero, since it comes before the service.
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("cameraChosen");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("starts");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<bool>("callPage");

    QTest::newRow("voice, started") << false << true << true << 1 << "" << true;
    QTest::newRow("voice, refused") << false << true << false << 1 << "此功能暂未开放" << false;
    QTest::newRow("video, camera cancelled") << true << false << true << 0 << "" << false;
    QTest::newRow("video, started") << true << true << true << 1 << "" << true;
}

void TestUserProfileActions::callsGoThroughTheCallService()
{
    QFETCH(bool, video);
    QFETCH(bool, cameraChosen);
    QFETCH(bool, accept);
    QFETCH(int, starts);
    QFETCH(QString, bar);
    QFETCH(bool, callPage);
    UserProfileScreen s;
    // The fake service must know its answer before the button is clicked. The reason is set for
    // all rows but may show up as a bar only in the row where accept is false.
    s.calls->accept = accept;
    s.calls->reason = QStringLiteral("此功能暂未开放");
    s.openFully(QStringLiteral("u-7"));

    QVERIFY(s.screen.click(video ? QStringLiteral("profileVideoButton") : QStringLiteral("profileCallButton")));
    s.screen.settle();
    // Only a video call asks for a camera. The dialog is answered by button index, and cancelling
    // there must end the action without a call.
    if (video) {
        QVERIFY(s.answerDialog(cameraChosen ? DesktopCameraSelectionDialogViewModel::kNextButton
                                            : DesktopCameraSelectionDialogViewModel::kCancelButton));
    }
    QCOMPARE(s.calls->starts.size(), starts);
    // constFirst() needs a non-empty list, so the recorded call is looked at only where one is
    // expected. The name is 阿美, as the opener gave it, not the loaded nickname Amy.
    if (starts > 0) {
        const auto &[target, name, avatar, type] = s.calls->starts.constFirst();
        QCOMPARE(target, "u-7");
        QCOMPARE(name, "阿美");
        QCOMPARE(type, video ? CallType::Video : CallType::Voice);
    }
    QCOMPARE(s.shownBars(), bar.isEmpty() ? QStringList() : QStringList{bar});
    // The call page must be on top exactly when the service accepted; a refusal or a cancelled
    // camera leaves the profile there.
    QCOMPARE(s.screen.container.read(appRouterProvider)->pages().constLast().route.page == "CallPage", callPage);
    QVERIFY(!s.model->isBusy());
}

void TestUserProfileActions::muteCreatesTheChatFirstAndTheListRowFollows()
{
    UserProfileScreen s;
    serveChatWithAmy(s);
    s.screen.backend.setRoute("POST", kMutePath, FakeReply::envelope(0, "ok", boost::json::object{{"is_muted", true}}));
    s.openFully(QStringLiteral("u-7"));
    QVERIFY(s.screen.backend.expectNoRequest(kCountsPath)); // no chat known yet

    QVERIFY(s.screen.click(QStringLiteral("profileMuteButton")));
    s.screen.settle();
    // One create and then one mute: the id in the mute path can only come from the create reply,
    // as no chat was known when the profile opened.
    QCOMPARE(s.screen.backend.requestCount(kCreateChatPath), 1);
    QCOMPARE(s.screen.backend.requestCount(kMutePath), 1);
    QCOMPARE(s.model->state().privateChatId.value_or(QString()), "c-7");
    QVERIFY(s.model->isMuted());
    QCOMPARE(s.shownBars(), QStringList{QStringLiteral("已静音")});
    // Starts as false so that the check below fails in both bad cases: when the list has no row
    // for "c-7" and when it has one that is not muted.
    bool listed = false;
    for (const ChatItem &row : s.screen.container.read(chatListProvider)->state().allChats()) {
        if (row.id == QLatin1String("c-7"))
            listed = row.isMuted;
    }
    QVERIFY(listed);
    // The confirmation lasts one second.
    s.advance(1s + AppSnackBar::kExitDuration);
    QCOMPARE(s.shownBars(), QStringList());

    // A second click uses the chat it knows.
    s.screen.backend.setRoute("POST", kMutePath, FakeReply::envelope(0, "ok", boost::json::object{{"is_muted", false}}));
    // The reply was changed to the opposite state first, so this click must end unmuted and show
    // the other text.
    QVERIFY(s.screen.click(QStringLiteral("profileMuteButton")));
    s.screen.settle();
    // Counts run over the whole test, so a total that is still 1 means the second click sent no
    // further create request.
    QCOMPARE(s.screen.backend.requestCount(kCreateChatPath), 1);
    QVERIFY(!s.model->isMuted());
    QCOMPARE(s.shownBars(), QStringList{QStringLiteral("已取消静音")});
}

void TestUserProfileActions::aRefusedMuteSaysWhy()
{
    UserProfileScreen s;
    // The listed private row supplies the chat id, so the click can go straight to the mute path;
    // no create reply is set up here.
    s.setChats({privateRow(QStringLiteral("c-7"), QStringLiteral("u-7"))});
    s.screen.backend.setRoute("POST", kMutePath, FakeReply::envelope(403, "没有权限"));
    s.openFully(QStringLiteral("u-7"));
    QVERIFY(s.screen.click(QStringLiteral("profileMuteButton")));
    s.screen.settle();
    QVERIFY(!s.model->isMuted());
    // The bar joins a fixed prefix with the server's own message, and the mute state must stay as
    // it was.
    QCOMPARE(s.shownBars(), QStringList{QStringLiteral("设置失败: 没有权限")});
}

void TestUserProfileActions::blockingCountsAlreadyBlockedAndUnblockingAsksFirst()
{
    UserProfileScreen s;
    // The server answers with code 400 because the user is blocked already. The test expects this
    // to end like a success: blocked state, the usual bar and the row offering to unblock.
    s.screen.backend.setRoute("POST", kBlockPath, FakeReply::envelope(400, "已经屏蔽该用户"));
    // Unblocking is a DELETE with the numeric id in the path, while blocking is a POST with the id
    // in the body. The two paths differ, so their requests are counted apart.
    s.screen.backend.setRoute("DELETE", kBlockPath + QStringLiteral("/7"), FakeReply::envelope(0, "ok"));
    s.openFully(QStringLiteral("u-7"));

    QVERIFY(s.screen.click(QStringLiteral("profileBlockRow")));
    s.screen.settle();
    QObject *sheet = s.screen.findObject(QStringLiteral("userProfileBlockSheet"));
    QVERIFY(sheet && sheet->property("visible").toBool());
    // The sheet uses the opener's name 阿美, while the unblock dialog further down uses the loaded
    // nickname Amy.
    QCOMPARE(sheet->property("title").toString(), "屏蔽 阿美？");
    QVERIFY(s.screen.click(QStringLiteral("userProfileBlockConfirm")));
    s.screen.settle();
    // The loaded numeric id is the target now.
    QCOMPARE(bodyOf(s.screen.backend.requestsTo(kBlockPath).constLast()), R"({"user_id":"7"})");
    QVERIFY(s.model->isBlocked());
    QCOMPARE(s.shownBars(), QStringList{QStringLiteral("已屏蔽")});
    // The same row now carries the opposite action, so its next click must take the unblocking
    // path.
    QCOMPARE(s.screen.find(QStringLiteral("profileBlockRow"))->property("title").toString(), "取消屏蔽");

    // Unblocking asks; "取消" keeps the block.
    QVERIFY(s.screen.click(QStringLiteral("profileBlockRow")));
    s.screen.settle();
    QCOMPARE(s.dialogs->state().constLast().properties.value("message").toString(), "确定要取消对 \"Amy\" 的屏蔽吗？");
    // Answers go by index: 0 is the cancel button, 1 confirms. After 0 no DELETE may have been
    // sent, which also shows that the question comes before the request.
    QVERIFY(s.answerDialog(0));
    QVERIFY(s.screen.backend.expectNoRequest(kBlockPath + QStringLiteral("/7")));
    QVERIFY(s.screen.click(QStringLiteral("profileBlockRow")));
    s.screen.settle();
    QVERIFY(s.answerDialog(1));
    // Exactly one DELETE over both rounds: the cancelled one added none and the confirmed one was
    // sent once.
    QCOMPARE(s.screen.backend.requestCount(kBlockPath + QStringLiteral("/7")), 1);
    QVERIFY(!s.model->isBlocked());
}

void TestUserProfileActions::rowsWithNothingBehindThemSaySo()
{
    UserProfileScreen s;
    // No chat row and no opener's chat are set, so the media row has no conversation to show and
    // must answer with a bar.
    s.openFully(QStringLiteral("u-7"));
    QVERIFY(s.screen.click(QStringLiteral("profileMediaRow")));
    s.screen.settle();
    QCOMPARE(s.shownBars(), QStringList{QStringLiteral("暂无聊天记录")});
    // A single page means that nothing was pushed over the profile.
    QCOMPARE(s.screen.container.read(appRouterProvider)->pages().size(), 1);
}

void TestUserProfileActions::moreSheetListsTheContactsChoices()
{
    // Each pass builds a new screen, so neither the contact row nor the open sheet of the first
    // pass can reach the second.
    for (const bool contact : {true, false}) {
        UserProfileScreen s;
        if (contact) {
            s.listAmy(QStringLiteral("Amy"));
        }
        s.openFully(QStringLiteral("u-7"));
        QVERIFY(s.screen.click(QStringLiteral("userProfileMore")));
        s.screen.settle();
        QStringList labels;
        // Collects the labels of the visible entries only, so one comparison covers both which
        // choices are offered and how they are worded. The order comes from this array and not
        // from where the items sit in the sheet.
        for (const char *name : {"moreToggleContact", "moreEditRemark", "moreShare", "moreSearch", "moreClear"}) {
            QQuickItem *item = s.screen.find(QString::fromLatin1(name));
            if (item && item->isVisible())
                labels.append(item->property("label").toString());
        }
        // A contact gets five choices, with removal first and the remark second. Anyone else gets
        // four: the first becomes adding, and there is no remark to edit.
        const QStringList expected = contact
                                         ? QStringList{"从联系人中移除", "修改备注", "分享联系人", "搜索消息", "清空聊天记录"}
                                         : QStringList{"添加到联系人", "分享联系人", "搜索消息", "清空聊天记录"};
        QCOMPARE(labels, expected);
    }
}

void TestUserProfileActions::removingAsksThenSaysHowItWent_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("bar");
    QTest::newRow("removed") << 0 << "已将 Amy 从联系人中移除";
    QTest::newRow("refused") << 500 << "移除失败，请重试";
}

void TestUserProfileActions::removingAsksThenSaysHowItWent()
{
    QFETCH(int, code);
    QFETCH(QString, bar);
    UserProfileScreen s;
    s.listAmy(QStringLiteral("Amy"));
    const QString removePath = QStringLiteral("/api/v1/contact/7");
    // The code goes into the reply's envelope: 0 is a success and the 500 of the second row is a
    // failure.
    s.screen.backend.setRoute("DELETE", removePath, FakeReply::envelope(code, code == 0 ? "ok" : "失败"));
    s.openFully(QStringLiteral("u-7"));

    s.model->toggleContact();
    s.screen.settle();
    QCOMPARE(s.dialogs->state().constLast().properties.value("title").toString(), "移除联系人");
    // The dialog is open at this point, so a DELETE already sent would mean that the question came
    // too late.
    QVERIFY(s.screen.backend.expectNoRequest(removePath));
    QVERIFY(s.answerDialog(1));
    QCOMPARE(s.screen.backend.requestCount(removePath), 1);
    QCOMPARE(s.shownBars(), QStringList{bar});
    // Code 0 must leave isContact() false. With code 500 the person has to stay a contact, so the
    // row must not be dropped before the server agrees.
    QCOMPARE(s.model->isContact(), code != 0);
}

void TestUserProfileActions::addingSendsAFriendRequest_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("bar");
    QTest::newRow("sent") << 0 << "已向 Amy 发送好友申请，等待对方通过";
    QTest::newRow("refused") << 500 << "添加失败，请重试";
}

// Sound behaviour kept instead of "已将 … 添加到联系人": code 0 from "/contact/add" is a request
// waiting for the other user, as the user search reads it, not a contact yet.
void TestUserProfileActions::addingSendsAFriendRequest()
{
    QFETCH(int, code);
    QFETCH(QString, bar);
    UserProfileScreen s;
    // The message is just "x", and neither row expects it in the bar: unlike a refused mute, a
    // refused request shows a fixed text.
    s.screen.backend.setRoute("POST", QStringLiteral("/api/v1/contact/add"), FakeReply::envelope(code, "x"));
    s.openFully(QStringLiteral("u-7"));
    // The same toggleContact() that removes a contact; Amy is not listed here, so it has to take
    // the adding path.
    s.model->toggleContact();
    s.screen.settle();
    QVERIFY(s.dialogs->state().isEmpty()); // no question first
    QCOMPARE(s.shownBars(), QStringList{bar});
    QVERIFY(!s.model->isContact()); // the list says when the request is accepted
}

void TestUserProfileActions::aRemarkOfSpacesSavesEmptyAndTheChatFallsBack()
{
    UserProfileScreen s;
    s.listAmy(QStringLiteral("老同学"), QStringLiteral("老同学"));
    // This row names its peer by the numeric id "7" while the profile was opened as "u-7", so the
    // row can follow the remark only if the model matches it by the loaded id.
    s.setChats({privateRow(QStringLiteral("c-7"), QStringLiteral("7"))});
    const QString remarkPath = QStringLiteral("/api/v1/contact/7/remark");
    s.screen.backend.setRoute("PUT", remarkPath, FakeReply::envelope(0, "ok"));
    s.openFully(QStringLiteral("u-7"));
    QCOMPARE(s.model->displayName(), "老同学");

    s.model->saveRemark(QStringLiteral("   "));
    s.screen.settle();
    // Three spaces are trimmed to an empty remark, and that is still sent, since an empty remark
    // is how the old one gets cleared on the server.
    QCOMPARE(bodyOf(s.screen.backend.requestsTo(remarkPath).constLast()), R"({"remark":""})");
    QCOMPARE(s.model->remark(), QString());
    // With the remark gone, the chat row goes back from 老同学 to the nickname Amy.
    QCOMPARE(s.screen.container.read(chatListProvider)->state().allChats().constFirst().name, "Amy");
    QVERIFY(s.shownBars().contains(QStringLiteral("备注已保存")));

    // A remark longer than 30 characters keeps its first 30, an emoji counting once.
    const QString long_ = QString(29, u'字') + QStringLiteral("👍🏽") + QStringLiteral("尾");
    // The 29 characters and the emoji make 30, so 尾 is the 31st and is dropped. The emoji is two
    // code points in four UTF-16 units, so the kept text is 33 units long; cutting at 30 units
    // would split the emoji after its first half.
    QCOMPARE(s.model->limitRemark(long_), QString(29, u'字') + QStringLiteral("👍🏽"));
}

void TestUserProfileActions::theCardCarriesTheRemarkAndIsSealedWhenStrict()
{
    // Runs the same sending twice, changing only the message_crypto_mode that the settings reply
    // carries.
    for (const bool strict : {false, true}) {
        UserProfileScreen s;
        s.listAmy(QStringLiteral("老同学"), QStringLiteral("老同学"));
        s.screen.backend.setRoute("POST", kCreateChatPath, created("c-friend"));
        s.screen.backend.setRoute("GET", QStringLiteral("/api/v1/app/settings"),
                                  FakeReply::envelope(0, "ok", boost::json::object{{"message_crypto_mode", strict ? "strict" : "plain"}}));
        s.screen.backend.setRoute("POST", kSendPath, FakeReply::envelope(0, "ok"));
        s.openFully(QStringLiteral("u-7"));

        // "9" and Bob are the receiver. The card itself describes Amy, whose profile is open.
        s.model->sendContactCard(QStringLiteral("9"), QStringLiteral("Bob"));
        s.screen.settle();
        // The card needs a private chat with its receiver first, so the member is "9" and not
        // Amy's id.
        QCOMPARE(bodyOf(s.screen.backend.requestsTo(kCreateChatPath).constLast()), R"({"type":1,"member_ids":["9"]})");
        const QList<RecordedRequest> sends = s.screen.backend.requestsTo(kSendPath);
        if (!strict) {
            // Also guards sends[0] below, which needs at least one recorded request.
            QCOMPARE(sends.size(), 1);
            const boost::json::object body = sends[0].json->as_object();
            QCOMPARE(QString::fromStdString(std::string(body.at("chat_id").as_string())), "c-friend");
            QCOMPARE(body.at("type").as_int64(), 10);
            // Comparing the serialised text fixes the field order too. The nickname field carries
            // the remark 老同学 instead of Amy, the id is the numeric one as a string, and fields
            // without a value are sent as empty strings rather than left out.
            QCOMPARE(QString::fromStdString(boost::json::serialize(body.at("content").at("contact"))),
                     R"({"user_id":"7","nickname":"老同学","username":"amy","avatar":"","bio":"喜欢爬山",)"
                     R"("nickname_color":"","emoji_avatar":"","premium_type":""})");
            QCOMPARE(s.shownBars(), QStringList{QStringLiteral("已将 老同学 的名片发送给 Bob")});
        } else {
            // Strict without the device keys: the card is refused here, never sent in the clear.
            for (const RecordedRequest &send : sends)
                QVERIFY(!bodyOf(send).contains(QStringLiteral("喜欢爬山")));
            QCOMPARE(sends.size(), 0);
            // Exactly one bar must tell the user about the refusal; its wording is left open here.
            QCOMPARE(s.shownBars().size(), 1);
        }
    }
}

void TestUserProfileActions::shareCopiesTheCard()
{
    UserProfileScreen s;
    s.openFully(QStringLiteral("u-7"));
    s.model->copyShareText();
    // Name, handle with "@" and bio, each on its own line. Without a remark the name is the loaded
    // nickname.
    QCOMPARE(QGuiApplication::clipboard()->text(), "Amy\n@amy\n喜欢爬山");
    QCOMPARE(s.shownBars(), QStringList{QStringLiteral("联系人信息已复制")});
    // The colour sets a success apart from other bars, which the text alone would not show.
    QCOMPARE(s.bars->state().constLast().colour, QColor::fromRgba(AppSnackBar::kSuccessColour));
}

void TestUserProfileActions::clearingPostsTheRightPathAndDropsTheStoredCopy_data()
{
    // The rows differ in path and bar only. Just the row's own path gets a reply, and the test
    // counts requests on that path, so clearing for the wrong side is noticed.
    QTest::addColumn<bool>("forBoth");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("bar");
    QTest::newRow("for me") << false << "/api/v1/chat/c-7/clear" << "聊天记录已清空";
    QTest::newRow("for both") << true << "/api/v1/chat/c-7/clear-both" << "已为双方清空聊天记录";
}

void TestUserProfileActions::clearingPostsTheRightPathAndDropsTheStoredCopy()
{
    QFETCH(bool, forBoth);
    QFETCH(QString, path);
    QFETCH(QString, bar);
    // A real store holding two messages of the chat with Amy and one of another chat.
    TempStore store;
    // IsarService is shared by the whole process, so it is emptied before the store's database is
    // moved into it. TempStore itself stays in scope until after the reset at the end.
    IsarService::instance().resetForTesting();
    IsarService::instance().setIsar(std::move(store.isar));
    // Runs a new query on each call, so it can be used before and after the clearing without
    // holding old results.
    const auto storedIn = [](const char *chatId) {
        return IsarService::instance().tryIsar()->messageModels().filter().chatIdEqualTo(QString::fromLatin1(chatId)).findAll().size();
    };
    QList<MessageItem> items;
    for (const char *chatId : {"c-7", "c-7", "c-other"}) {
        MessageItem item;
        // Id and time come from the number of items so far: m-0, m-1 and m-2, one millisecond
        // apart. Each message therefore has its own id, and the two in "c-7" stay two.
        item.id = QStringLiteral("m-%1").arg(items.size());
        item.chatId = QString::fromLatin1(chatId);
        item.content = QStringLiteral("在吗");
        item.createdAt = Timestamp::fromMsSinceEpoch(1'700'000'000'000 + items.size());
        items.append(item);
    }
    persistMessageItemsToIsarCache(items);
    // Confirms that the messages really reached the store; otherwise the zero checked after the
    // clearing could mean they were never written.
    QCOMPARE(storedIn("c-7"), std::size_t(2));

    UserProfileScreen s;
    serveChatWithAmy(s);
    s.screen.backend.setRoute("POST", path, FakeReply::envelope(0, "ok"));
    s.openFully(QStringLiteral("u-7"));
    // Opening may already have loaded the list, so the count is taken here and the later check
    // asks only for more than this.
    const int listLoads = s.screen.backend.requestCount(QStringLiteral("/api/v1/chat/list"));
    QVERIFY(s.screen.click(QStringLiteral("userProfileMore")));
    s.screen.settle();
    QVERIFY(s.screen.click(QStringLiteral("moreClear")));
    s.screen.settle();
    QCOMPARE(s.screen.findObject(QStringLiteral("userProfileClearSheet"))->property("title").toString(),
             "清空与 阿美 的聊天记录？");
    // The sheet offers both ways of clearing, and the button clicked decides which of the two
    // paths is posted to.
    QVERIFY(s.screen.click(forBoth ? QStringLiteral("userProfileClearBoth") : QStringLiteral("userProfileClearMine")));
    s.screen.settle();
    // No chat was known, so clearing creates or finds it first. The member is the numeric id "7"
    // from the loaded profile, not the "u-7" the screen was opened with.
    QCOMPARE(bodyOf(s.screen.backend.requestsTo(kCreateChatPath).constLast()), R"({"type":1,"member_ids":["7"]})");
    QCOMPARE(s.screen.backend.requestCount(path), 1);
    QCOMPARE(s.shownBars(), QStringList{bar});
    QCOMPARE(s.model->state().privateChatId.value_or(QString()), "c-7");
    // The stored copy of that chat is gone, the other chat's stays; the list reloads.
    QCOMPARE(storedIn("c-7"), std::size_t(0));
    QCOMPARE(storedIn("c-other"), std::size_t(1));
    QVERIFY(s.screen.backend.requestCount(QStringLiteral("/api/v1/chat/list")) > listLoads);
    IsarService::instance().resetForTesting();
}

void TestUserProfileActions::clearingWithoutAChatSaysSoOrNothing()
{
    {
        // Here the create call succeeds, but the reply holds only the numeric id 77, which does
        // not count as a usable chat id. The clearing has to end with its failure bar.
        UserProfileScreen s;
        s.screen.backend.setRoute("POST", kCreateChatPath, FakeReply::envelope(0, "ok", boost::json::object{{"id", 77}}));
        s.openFully(QStringLiteral("u-7"));
        s.model->clearChatHistory(false);
        s.screen.settle();
        QCOMPARE(s.shownBars(), QStringList{QStringLiteral("清空失败，请重试")});
    }
    {
        UserProfileScreen s;
        // Here the server refuses to create the chat. The clearing then stops without a bar of its
        // own, and no clear request may follow.
        s.screen.backend.setRoute("POST", kCreateChatPath, FakeReply::envelope(403, "不是好友"));
        s.openFully(QStringLiteral("u-7"));
        s.model->clearChatHistory(true);
        s.screen.settle();
        QCOMPARE(s.shownBars(), QStringList());
        QVERIFY(s.screen.backend.expectNoRequest(QStringLiteral("/api/v1/chat/c-7/clear-both")));
    }
}

// Builds main() with the GUI application object, which the clipboard and the windows need. The moc
// file is included below because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestUserProfileActions)
#include "tst_user_profile_actions.moc"
