/*
 * Drives the group creation sheet through its own items, against a fake backend and a clock the
 * tests move by hand. A test sets up its routes or provider state, opens the sheet, and waits for
 * the member rows before it taps, since both rows and delegates can arrive later than the sheet.
 * The helpers reach the list and the chip strip by object name, so counts and taps go through what
 * is on screen. Results are then read from the items and texts shown, from the request body the
 * backend got, and from the providers in the container.
 */
#include <QtTest>

#include "features/chat/providers/chat_list_provider.h"
#include "features/chat/widgets/create_sheets/create_group_sheet_view_model.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "create_sheet_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

// Keeps the order of the array, which the picking order test compares. An element that is no
// string throws instead of being skipped, so a wrong body can't pass as a shorter list.
QStringList texts(const bj::value &array)
{
    QStringList out;
    for (const bj::value &item : array.as_array())
        out.append(QString::fromStdString(std::string(item.as_string())));
    return out;
}

// Alice, Bob and Carol, with uuids, Bob online.
bj::array threeFriends()
{
    return {CreateSheetScreen::contact(1, "u-a", "Alice"), CreateSheetScreen::contact(2, "u-b", "Bob", true),
            CreateSheetScreen::contact(3, "u-c", "Carol")};
}

// The member rows the list shows, in order (delegates it let go may linger until deleted).
QList<QQuickItem *> rows(const CreateSheetScreen &screen)
{
    // The loop condition tests the list pointer first, so a sheet without the list gives no rows
    // instead of a crash.
    QList<QQuickItem *> shown;
    QQuickItem *list = screen.find(QStringLiteral("memberList"));
    for (int index = 0; list && index < list->property("count").toInt(); ++index) {
        QQuickItem *row = nullptr;
        // The count comes from the model, but itemAtIndex gives null where no delegate exists yet.
        // Such rows are left out, so the result can be shorter than rowCount(), and its positions
        // match the model's only once both sizes agree.
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, index));
        if (row)
            shown.append(row);
    }
    return shown;
}

// A missing list gives -1, which keeps it apart from an empty one: a comparison with 0 fails when
// the list was not found at all.
int rowCount(const CreateSheetScreen &screen)
{
    QQuickItem *list = screen.find(QStringLiteral("memberList"));
    return list ? list->property("count").toInt() : -1;
}

// A hidden strip counts as 0 whatever its model holds, so the result is the number of chips the
// user can see.
int chipCount(const CreateSheetScreen &screen)
{
    QQuickItem *strip = screen.find(QStringLiteral("chipStrip"));
    return strip && strip->isVisible() ? strip->property("count").toInt() : 0;
}

// Taps the member row showing that name, once the list has made its delegate (the count
// can run ahead of the delegates on a busy machine).
bool tapRow(CreateSheetScreen &screen, const QString &name)
{
    QQuickItem *found = nullptr;
    // The wait runs the event loop and asks for the rows afresh on each round, because delegates
    // may be made or replaced in between. If no row of that name turns up before the timeout, the
    // tap reports false and the caller's QVERIFY fails.
    const bool shown = QTest::qWaitFor([&] {
        for (QQuickItem *row : rows(screen)) {
            if (row->property("name").toString() == name)
                found = row;
        }
        return found != nullptr;
    });
    if (!shown)
        return false;
    // click() finds its target by object name, and the rows share one name, so the wanted row gets
    // a name of its own for the click. The shared name is put back afterwards, or the next
    // tapRow() would leave two items called "tapped".
    found->setObjectName(QStringLiteral("tapped"));
    const bool tapped = screen.click(QStringLiteral("tapped"));
    found->setObjectName(QStringLiteral("memberRow"));
    return tapped;
}

} // namespace

// The test slots share no state: each builds its own screen with its own container and backend, so
// they may run alone or in another order. A slot ending in _data feeds the rows of the test it is
// named after.
class TestCreateGroupSheet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void createNeedsANameAndAMember();
    void searchFiltersAfterTheLastKeystrokeAndChipsStay();
    void emptyListAndFriendsOnlyTexts_data();
    void emptyListAndFriendsOnlyTexts();
    void onlyContactsWithUuidAreOfferedOnceSelectable();
    void memberRowsAnswerTheKeyboardAndThePointer();
    void membersAreSentInPickingOrderAlsoWhenDropped();
    void failedAvatarUploadCreatesWithoutAvatar();
    void refusalShowsTheBarAndKeepsEverything();
    void secondPressWhileCreatingDoesNothingAndCancelCloses();
};

// Walks through the conditions for the create button one at a time: nothing filled in, a member
// with a blank name, a member with a name, and a name without a member. Only the third enables it.
void TestCreateGroupSheet::createNeedsANameAndAMember()
{
    CreateSheetScreen screen;
    screen.backend.setRoute("GET", kContactListPath, CreateSheetScreen::contacts(threeFriends()));
    QVERIFY(screen.open());
    QTRY_COMPARE(rowCount(screen), 3);
    QVERIFY(!screen.createEnabled());

    // Alice is picked before any name is typed, so the name alone decides the two checks that
    // follow.
    QVERIFY(tapRow(screen, heapText("Alice")));
    QVERIFY(screen.type(QStringLiteral("nameField"), heapText("   ")));
    screen.settle();
    QVERIFY(!screen.createEnabled()); // blanks, whatever is selected
    QVERIFY(screen.type(QStringLiteral("nameField"), heapText("家人")));
    screen.settle();
    QVERIFY(screen.createEnabled());
    // A second tap on the same row takes the member out again. The name is still valid here, so
    // the button goes off for want of a member.
    QVERIFY(tapRow(screen, heapText("Alice"))); // nobody left
    QVERIFY(!screen.createEnabled());
}

// Shows that the filter waits 120 ms, that each keystroke starts the wait again, and that the
// filter changes the rows without touching the selection.
void TestCreateGroupSheet::searchFiltersAfterTheLastKeystrokeAndChipsStay()
{
    CreateSheetScreen screen;
    screen.backend.setRoute("GET", kContactListPath, CreateSheetScreen::contacts(threeFriends()));
    QVERIFY(screen.open());
    QTRY_COMPARE(rowCount(screen), 3);
    QVERIFY(tapRow(screen, heapText("Alice")));

    QVERIFY(screen.type(QStringLiteral("searchField"), heapText("b")));
    screen.clock.advance(100ms);
    QVERIFY(screen.type(QStringLiteral("searchField"), heapText("o")));
    // This is 219 ms after the "b" but 119 ms after the "o". A wait counted from the first
    // keystroke would have filtered by now; one counted from the last has 1 ms left.
    screen.clock.advance(119ms);
    screen.settle();
    QCOMPARE(rowCount(screen), 3); // still the last keystroke's wait
    screen.clock.advance(1ms);
    screen.settle();
    // One row means that both letters were used: "o" alone would have kept Carol beside Bob. It
    // also shows that the match ignores case, as "bo" finds "Bob".
    QCOMPARE(rowCount(screen), 1);
    auto *shown = screen.find(QStringLiteral("memberList"))->property("model").value<QAbstractItemModel *>();
    QVERIFY(shown);
    // The role number is looked up by its name, so the check doesn't depend on how the model
    // numbers its roles.
    QCOMPARE(shown->data(shown->index(0, 0), shown->roleNames().key("name")).toString(), heapText("Bob"));
    // Alice is outside the filter and still a chip, still counted.
    QCOMPARE(chipCount(screen), 1);
    QVERIFY(screen.findText(heapText("已选择 1")));
    // Bob is the one contact made online, so this text has to come from his row, the only one
    // left.
    QVERIFY(screen.findText(heapText("在线")));
    screen.grab(QStringLiteral("create_group_filled_light"));
    screen.setDarkTheme(true);
    screen.grab(QStringLiteral("create_group_filled_dark"));

    QVERIFY(screen.type(QStringLiteral("searchField"), heapText("zz")));
    screen.clock.advance(120ms);
    screen.settle();
    QCOMPARE(rowCount(screen), 0);
    QVERIFY(screen.findText(heapText("未找到匹配的好友")));
}

// The setting picks both texts: the hint and the detail under the empty list. Each row of data
// pairs the flag the backend sends with the two texts that belong to it.
void TestCreateGroupSheet::emptyListAndFriendsOnlyTexts_data()
{
    QTest::addColumn<bool>("friendsOnly");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("detail");
    QTest::newRow("anyone") << false << heapText("按昵称、备注或用户名搜索好友并邀请入群")
                            << heapText("请先添加好友，或下拉刷新联系人列表后重试");
    QTest::newRow("friends only") << true << heapText("后台已开启“非好友不可拉群”，这里只显示好友联系人")
                                  << heapText("当前后台限制为仅可邀请好友入群，请先添加好友后再创建群聊");
}

// No contact list is set up here, so the sheet ends in its empty state, and what differs between
// the two runs is the invite setting.
void TestCreateGroupSheet::emptyListAndFriendsOnlyTexts()
{
    QFETCH(bool, friendsOnly);
    QFETCH(QString, hint);
    QFETCH(QString, detail);
    CreateSheetScreen screen;
    screen.backend.setRoute("GET", kSettingsPath,
                            FakeReply::envelope(0, "ok", bj::object{{"group_invite_require_friend", friendsOnly}}));
    QVERIFY(screen.open());
    QTRY_VERIFY(screen.findText(heapText("暂无可邀请的好友成员")));
    // The sheet can be on screen before the settings reply is, so the hint is waited for. The
    // detail follows the same setting and is checked without a further wait.
    QTRY_VERIFY(screen.findText(hint));
    QVERIFY(screen.findText(detail));
    QVERIFY(screen.find(QStringLiteral("reloadButton"))->isVisible());
    screen.grab(friendsOnly ? QStringLiteral("create_group_empty_friends_only") : QStringLiteral("create_group_empty_light"));
    screen.setDarkTheme(true);
    screen.grab(friendsOnly ? QStringLiteral("create_group_empty_friends_only_dark") : QStringLiteral("create_group_empty_dark"));
}

void TestCreateGroupSheet::onlyContactsWithUuidAreOfferedOnceSelectable()
{
    // The contact list merges rows by uuid; a list that still holds two of one uuid (as the
    // socket's patches may leave it) is set directly.
    CreateSheetScreen screen;
    const auto contact = [](const char *id, std::optional<QString> uuid, const char *name) {
        ContactItem item;
        item.id = heapText(id);
        item.uuid = std::move(uuid);
        item.name = heapText(name);
        return item;
    };
    // The first uuid has blanks around it and equals the second once trimmed, so the first two
    // contacts are one member under two names. The other two have no uuid or a blank one and can't
    // be invited, which leaves 2 rows of 4.
    screen.container.read(contactListProvider)
        ->setState({contact("1", heapText(" u-1 "), "Twin A"), contact("2", heapText("u-1"), "Twin B"),
                    contact("3", std::nullopt, "No uuid"), contact("4", heapText("  "), "Blank uuid")});
    QVERIFY(screen.open());
    QTRY_COMPARE(rowCount(screen), 2);
    QVERIFY(!screen.findText(heapText("No uuid")));
    QVERIFY(!screen.findText(heapText("Blank uuid")));

    // The selection is held by uuid, not by row: one tap marks both twins, yet gives one chip and
    // a count of 1.
    QVERIFY(tapRow(screen, heapText("Twin A")));
    for (QQuickItem *row : rows(screen))
        QVERIFY(row->property("selected").toBool());
    QCOMPARE(chipCount(screen), 1);
    QVERIFY(screen.findText(heapText("已选择 1")));
    // The other twin stands for the same uuid, so tapping it takes the member out instead of
    // adding a second one.
    QVERIFY(tapRow(screen, heapText("Twin B")));
    QCOMPARE(chipCount(screen), 0);
    QVERIFY(!screen.findText(heapText("已选择 1")));
}

// A row reached by the keyboard: named by its contact, Space and Enter toggle it, the arrows
// walk to the next; under the pointer it tints while hovered and pressed.
void TestCreateGroupSheet::memberRowsAnswerTheKeyboardAndThePointer()
{
    CreateSheetScreen screen;
    screen.backend.setRoute("GET", kContactListPath, CreateSheetScreen::contacts(threeFriends()));
    QVERIFY(screen.open());
    QTRY_COMPARE(rowCount(screen), 3);
    // The model's count can reach 3 before the delegates exist. The test indexes into the rows
    // below, so it waits until all three are there.
    QTRY_COMPARE(rows(screen).size(), 3);
    const QList<QQuickItem *> shown = rows(screen);
    for (QQuickItem *row : shown)
        QCOMPARE(ScreenFixture::accessibleName(row), row->property("name").toString());

    // The tab reason makes this count as focus by keyboard, which Qt Quick Controls tell apart
    // from focus by a click.
    shown.at(0)->forceActiveFocus(Qt::TabFocusReason);
    screen.key(Qt::Key_Space);
    QVERIFY(shown.at(0)->property("selected").toBool());
    QCOMPARE(chipCount(screen), 1);
    screen.key(Qt::Key_Down);
    QVERIFY(shown.at(1)->hasActiveFocus());
    // Qt reports the main Return key and the keypad's Enter as two different keys. One selects the
    // second row here and the other deselects it below, so both are covered.
    screen.key(Qt::Key_Return);
    QVERIFY(shown.at(1)->property("selected").toBool());
    QVERIFY(screen.findText(heapText("已选择 2")));
    screen.grabBothThemes(QStringLiteral("create_group_member_keyboard"));
    screen.key(Qt::Key_Enter);
    QVERIFY(!shown.at(1)->property("selected").toBool());
    QCOMPARE(chipCount(screen), 1);

    // hover() also looks its target up by object name, so the third row needs one that no other
    // row has.
    shown.at(2)->setObjectName(QStringLiteral("carol"));
    QVERIFY(screen.hover(QStringLiteral("carol")));
    QVERIFY(shown.at(2)->property("hovered").toBool());
    const QPoint centre = shown.at(2)->mapToScene(QPointF(shown.at(2)->width() / 2, shown.at(2)->height() / 2)).toPoint();
    // Press and release are sent separately, since the pressed state can be read only between
    // them. The tap is complete with the release, after which the row is selected.
    QTest::mousePress(&screen.window(), Qt::LeftButton, Qt::NoModifier, centre);
    QVERIFY(shown.at(2)->property("pressed").toBool());
    QTest::mouseRelease(&screen.window(), Qt::LeftButton, Qt::NoModifier, centre);
    screen.settle();
    QVERIFY(shown.at(2)->property("selected").toBool());
    // The first row was never deselected and the second was, so the first and third make 2.
    QVERIFY(screen.findText(heapText("已选择 2")));
}

void TestCreateGroupSheet::membersAreSentInPickingOrderAlsoWhenDropped()
{
    CreateSheetScreen screen;
    screen.backend.setRoute("GET", kContactListPath, CreateSheetScreen::contacts(threeFriends()));
    screen.backend.setRoute("POST", kCreateChatPath, CreateSheetScreen::created("g-new", 2, "家人"));
    // Remembered before the sheet opens, to show at the end that creating a group did not change
    // it.
    const DesktopProfileRef panel = screen.container.read(desktopProfileProvider)->state();
    QVERIFY(screen.open());
    QTRY_COMPARE(rowCount(screen), 3);
    // The picking order, Carol, Alice, Bob, differs from the list's order, so a body built by
    // walking the list would be noticed below.
    QVERIFY(tapRow(screen, heapText("Carol")));
    QVERIFY(tapRow(screen, heapText("Alice")));
    QVERIFY(tapRow(screen, heapText("Bob")));

    // A reload without Bob: Bob stays picked and counted, without chip.
    screen.backend.setRoute("GET", kContactListPath,
                            CreateSheetScreen::contacts({CreateSheetScreen::contact(1, "u-a", "Alice"),
                                                         CreateSheetScreen::contact(3, "u-c", "Carol")}));
    screen.clock.advance(1s);
    QVERIFY(screen.click(QStringLiteral("reloadButton")));
    QTRY_COMPARE(rowCount(screen), 2);
    // After the reload there are 2 rows and 2 chips, but 3 are still counted: a chip needs the
    // contact's data, while the selection needs just the uuid.
    QCOMPARE(chipCount(screen), 2);
    QVERIFY(screen.findText(heapText("已选择 3")));

    QVERIFY(screen.type(QStringLiteral("nameField"), heapText("  家人 ")));
    QVERIFY(screen.click(QStringLiteral("createButton")));
    // The sheet closes once the creation has succeeded, so from here on the request body and the
    // providers hold their final values.
    QTRY_VERIFY(!screen.sheet());
    const bj::object body = screen.lastCreateBody();
    // Bob is sent last, as picked, although the reloaded list no longer has him.
    QCOMPARE(texts(body.at("member_ids")), (QStringList{"u-c", "u-a", "u-b"}));
    // The name was typed with blanks on both sides and is sent trimmed.
    QCOMPARE(body.at("name").as_string(), "家人");
    QCOMPARE(body.at("is_public").as_bool(), false);
    QVERIFY(!body.contains("avatar"));
    QCOMPARE(screen.container.read(selectedChatIdProvider)->state(), std::optional<QString>(heapText("g-new")));
    const SelectedChatInfoRef info = screen.container.read(selectedChatInfoProvider)->state();
    // Guards the two lines below, which would otherwise follow a null reference if no chat info
    // had been set.
    QVERIFY(info);
    QCOMPARE(info->chatType, ChatType::Group);
    QCOMPARE(info->chatName, heapText("家人"));
    QCOMPARE(screen.container.read(desktopProfileProvider)->state(), panel); // the panel is left alone
    QCOMPARE(screen.container.read(chatListProvider)->state().regularChats.first().id, heapText("g-new"));
}

// A failed upload does not stop the creation: the group is made, the body has no avatar key, and
// no failure bar appears.
void TestCreateGroupSheet::failedAvatarUploadCreatesWithoutAvatar()
{
    CreateSheetScreen screen;
    screen.backend.setRoute("GET", kContactListPath, CreateSheetScreen::contacts(threeFriends()));
    screen.backend.setRoute("POST", kAvatarUploadPath, FakeReply::envelope(500, "boom", 500));
    screen.backend.setRoute("POST", kCreateChatPath, CreateSheetScreen::created("g-2", 2, "G"));
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("cropped_avatar_1.jpg"));
    // A real picture is written, so the upload has a file to read and what fails is the server's
    // answer.
    QImage(8, 8, QImage::Format_RGB32).save(picture, "JPEG");
    QVERIFY(screen.open());
    QTRY_COMPARE(rowCount(screen), 3);
    // The path is given straight to the view model, which leaves out the picker and the crop
    // dialog.
    screen.viewModel<CreateGroupSheetViewModel>()->setAvatarPath(picture);
    QVERIFY(tapRow(screen, heapText("Bob")));
    QVERIFY(screen.type(QStringLiteral("nameField"), heapText("G")));
    QVERIFY(screen.click(QStringLiteral("createButton")));
    QTRY_VERIFY(!screen.sheet());
    // Exactly one upload was tried, so the failure is not followed by a second attempt.
    QCOMPARE(screen.backend.requestCount(kAvatarUploadPath), 1);
    QVERIFY(!screen.lastCreateBody().contains("avatar"));
    QVERIFY(!screen.findObject(QStringLiteral("failureBar")));
}

// A refused creation leaves the sheet open with its name, its public option and its members, so
// that pressing the button again is enough to retry.
void TestCreateGroupSheet::refusalShowsTheBarAndKeepsEverything()
{
    CreateSheetScreen screen(QSize(800, 700));
    screen.backend.setRoute("GET", kContactListPath, CreateSheetScreen::contacts(threeFriends()));
    // The refusal comes with an empty message, so the text after "Exception: " must be the
    // client's own fallback. That is why the same words appear twice in the expected bar.
    screen.backend.setRoute("POST", kCreateChatPath, FakeReply::envelope(8, ""));
    QVERIFY(screen.open());
    QTRY_COMPARE(rowCount(screen), 3);
    QVERIFY(tapRow(screen, heapText("Bob")));
    // Long and full of tags: the name must come back from the model unchanged after the refusal.
    const QString name = heapText("<b>一个很长很长的群组名称</b>").repeated(4);
    QVERIFY(screen.type(QStringLiteral("nameField"), name));
    QVERIFY(screen.click(QStringLiteral("publicOption")));
    QVERIFY(screen.click(QStringLiteral("createButton")));

    const QString bar = heapText("创建群组失败: Exception: 创建群组失败");
    QTRY_VERIFY(screen.findText(bar));
    // The bar can carry the server's words, so it must show them as plain text and not read tags
    // in them as formatting.
    QCOMPARE(screen.find(QStringLiteral("failureText"))->property("textFormat").toInt(), int(Qt::PlainText));
    QVERIFY(screen.sheet());
    auto *model = screen.viewModel<CreateGroupSheetViewModel>();
    QCOMPARE(model->name(), name);
    QVERIFY(model->isPublic());
    QCOMPARE(model->selectedUuids(), QStringList{heapText("u-b")});
    QVERIFY(screen.createEnabled());
    // No chat was created, so none may be selected.
    QVERIFY(!screen.container.read(selectedChatIdProvider)->state());
    screen.grab(QStringLiteral("create_group_failing_light"));
    screen.setDarkTheme(true);
    screen.grab(QStringLiteral("create_group_failing_dark"));

    // The server's own words when it gives some.
    screen.backend.setRoute("POST", kCreateChatPath, FakeReply::envelope(8, "群组名称已存在"));
    QVERIFY(screen.click(QStringLiteral("createButton")));
    QTRY_VERIFY(screen.findText(heapText("创建群组失败: Exception: 群组名称已存在")));
}

void TestCreateGroupSheet::secondPressWhileCreatingDoesNothingAndCancelCloses()
{
    CreateSheetScreen screen;
    screen.backend.setRoute("GET", kContactListPath, CreateSheetScreen::contacts(threeFriends()));
    // The reply is held back for 2 s of the test's clock. The creation therefore stays under way
    // until the clock is advanced, however long the checks in between take.
    screen.backend.setRoute("POST", kCreateChatPath, CreateSheetScreen::created("g-3", 2, "G").after(2s));
    QVERIFY(screen.open());
    QTRY_COMPARE(rowCount(screen), 3);
    QVERIFY(tapRow(screen, heapText("Alice")));
    QVERIFY(screen.type(QStringLiteral("nameField"), heapText("G")));
    auto *model = screen.viewModel<CreateGroupSheetViewModel>();
    QVERIFY(screen.click(QStringLiteral("createButton")));
    // Checked right after the click with no wait: the model is busy from the press itself, not
    // from the reply.
    QVERIFY(model->busy());
    QVERIFY(screen.find(QStringLiteral("createSpinner"))->isVisible());
    QVERIFY(!screen.createEnabled());
    model->create(); // a second press, even past the disabled button
    // Makes sure the request has gone out before the sheet is cancelled; otherwise the cancel
    // might come first and the test would show something else.
    QVERIFY(screen.backend.waitForRequests(kCreateChatPath));

    QVERIFY(screen.click(QStringLiteral("cancelButton")));
    QTRY_VERIFY(!screen.sheet());
    screen.clock.advance(2s);
    // The reply arrives after the sheet has closed and the new chat still reaches the chat list,
    // so cancelling closes the sheet without undoing the creation.
    QTRY_VERIFY(screen.container.read(chatListProvider)->state().regularChats.size() == 1);
    screen.settle();
    // Counted after the reply and a settle, so a late second request would show up here too.
    QCOMPARE(screen.backend.requestCount(kCreateChatPath), 1);
    // The chat exists, but a sheet that went selects nothing.
    QVERIFY(!screen.container.read(selectedChatIdProvider)->state());
}

// The test class is declared in a .cpp file, so the moc output included below is needed to link
// its meta-object.
QTEST_MAIN(TestCreateGroupSheet)
#include "tst_create_group_sheet.moc"
