/*
 * Exercises the chat message list from its state to the screen: messages are set on the list's
 * notifier, the timeline turns them into model rows, and the QML list builds delegates that the
 * tests look up by object name and read through their properties. Tests settle the screen before
 * reading model rows and render it before looking for delegates, because the list builds and
 * places them while a frame is polished. Timeouts run on the screen's own clock, which the tests
 * advance by hand, and older pages come from a fake backend. The helpers at the top make single
 * messages and read back a delegate's type, its visible text and the divider above it.
 */
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include "core/state/provider_container.h"
#include "features/chat/pages/chat_detail_page/chat_timeline.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "features/chat/providers/message_list_provider.h"
#include "features/chat/utils/location_map.h"
#include "features/settings/providers/bubble_color_notifier.h"
#include "features/settings/providers/bubble_color_provider.h"
#include "features/chat/timeline/timeline_items.h"
#include "features/chat/timeline/timeline_row_fields.h"
#include "features/chat/timeline/timeline_screen.h"
#include "shared/utils/snackbar_utils.h"
#include "support/heap_text.h"
#include "support/png_bytes.h"
#include "support/screen_fixture.h"
#include "support/zone_scope.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QString kListPath = QStringLiteral("/api/v1/message/list");

// The QML type a delegate was made from ("TimelineTextRow").
QString delegateType(const QObject *item)
{
    // QML puts a generated suffix after the type's name, as in "TimelineTextRow_QMLTYPE_12";
    // cutting at "_QML" leaves the part that is stable between runs. A name without that mark
    // comes back whole, since left() with -1 returns the entire string.
    const QString name = QString::fromLatin1(item->metaObject()->className());
    return name.left(name.indexOf(QLatin1String("_QML")));
}

// The text of the first item of that name under the row that shows text, or "<none>".
QString shownText(const ScreenFixture &screen, QQuickItem *row, const QString &objectName)
{
    for (QQuickItem *item : screen.findAll(objectName, row)) {
        if (item->isVisible())
            return item->property("text").toString();
    }
    return QStringLiteral("<none>");
}

// The text of the divider row of that name drawn right above the row in the list, or
// "<none>".
QString dividerAbove(const TimelineScreen &screen, QQuickItem *row, const QString &objectName)
{
    QQuickItem *list = screen.listView();
    const qreal top = row->mapRectToItem(list, QRectF(0, 0, row->width(), row->height())).top();
    for (QQuickItem *divider : screen.findAll(objectName, list)) {
        const QRectF shown = divider->mapRectToItem(list, QRectF(0, 0, divider->width(), divider->height()));
        if (divider->isVisible() && qAbs(shown.bottom() - top) < 0.5)
            return divider->property("text").toString();
    }
    return QStringLiteral("<none>");
}

// An incoming message with the fixed id "m1" from "bob". Tests find its row by that id, and being
// incoming decides texts such as the recall line, which names the other side.
MessageItem messageOf(MessageItemType type, const char *content, bool deleted = false)
{
    MessageItem item = timelineItem("m1", "bob", localTime(2026, 3, 10, 17, 30));
    item.type = type;
    item.content = heapText(content);
    item.isDeleted = deleted;
    return item;
}

// The content stays empty, so whatever the card shows has to come from the contact fields; the
// username "lin" is expected on screen as "@lin".
MessageItem contactOf(const char *name)
{
    MessageItem item = messageOf(MessageItemType::Contact, "");
    item.contactUserId = heapText("u-7");
    item.contactName = heapText(name);
    item.contactUsername = heapText("lin");
    return item;
}

// The content is empty here too: the title shown must come from locationTitle, not from the
// message text.
MessageItem locationOf(const char *title)
{
    MessageItem item = messageOf(MessageItemType::Location, "");
    item.locationTitle = heapText(title);
    item.address = heapText("黄浦区人民大道 120 号");
    item.latitude = 31.2304;
    item.longitude = 121.4737;
    return item;
}

} // namespace

// Each test builds its own TimelineScreen, so no messages, clock or backend state pass from one to
// the next. The screen's clock starts at 18:00 on 10 March 2026, which is what "today" and
// "yesterday" refer to in the expected texts.
class ChatMessageListTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows follow the contacts' names and the chat details as they arrive: a protected
    // group's member may not open profiles from avatars.
    void rowsFollowContactsAndDetails()
    {
        using Details = FetchedValue<std::optional<Chat>>;
        // Starts with no chat details at all, the state before they arrive. The test keeps this
        // pointer so that it can push new details later.
        const std::shared_ptr<Details> details = Details::ready(std::nullopt);
        // The override has to go in through this callback: the screen runs it before it creates
        // the timeline, so the timeline reads the test's details from the start.
        TimelineScreen screen(ChatType::Group, [&details](ProviderContainer &container) {
            container.overrideWithValue(chatDetailProvider(heapText("c1")), details);
        });
        // Gives m4 and m3 from bob and m2 and m1 from me, newest first, so row 0 is an incoming
        // message and row 2 an own one.
        screen.list->setState(screen.conversation(4));
        screen.settle();
        QAbstractItemModel *model = screen.timeline->model();
        // Reads the model afresh on each call, so the same row can be compared before and after a
        // change.
        const auto role = [model](int row, const char *name) { return rowField(*model, row, name); };
        QCOMPARE(role(0, "senderName").toString(), "BOB"); // m4, from bob
        QVERIFY(role(0, "avatarTapEnabled").toBool());

        ContactItem bob;
        bob.id = heapText("bob");
        // The spaces around the name are deliberate: the row is expected to show it trimmed.
        bob.name = heapText(" Bobby ");
        ContactItem me;
        me.id = heapText("me");
        me.name = heapText("Myself");
        screen.container.read(contactListProvider)->setState({bob, me});
        Chat chat;
        chat.type = ChatType::Group;
        chat.memberProtection = true;
        // With protection on, role 1 may not open profiles; below, role 2 may, although
        // memberProtection stays true. The two checks together show that both fields count.
        chat.myRole = 1;
        details->setState(std::optional<Chat>(chat));
        screen.settle();
        QCOMPARE(role(0, "senderName").toString(), "Bobby");
        QCOMPARE(role(2, "senderName").toString(), "ME"); // m2, own: never renamed
        QVERIFY(!role(0, "avatarTapEnabled").toBool());

        chat.myRole = 2;
        // Changing the local chat alone tells nobody; the details have to be set again for the
        // timeline to follow.
        details->setState(std::optional<Chat>(chat));
        screen.settle();
        QVERIFY(role(0, "avatarTapEnabled").toBool());

        // The user's bubble colours: own bubbles take the outgoing one, others the incoming one.
        QCOMPARE(role(2, "palette").value<BubblePalette>().bubble, QColor::fromRgba(BubbleColors::kDefaultOutgoing));
        BubbleColors colors;
        // Only the outgoing colour is changed, so the incoming bubble checked below must keep its
        // default. The alpha byte is FF, so building the expected colour from the plain number,
        // which ignores alpha, loses nothing.
        colors.outgoing = 0xFF1E3A8A;
        screen.container.read(bubbleColorProvider)->setState(colors);
        screen.settle();
        QCOMPARE(role(2, "palette").value<BubblePalette>().bubble, QColor(0xFF1E3A8Au));
        QCOMPARE(role(0, "palette").value<BubblePalette>().bubble, QColor::fromRgba(BubbleColors::kDefaultIncoming));
    }

    void emptyChatByType_data()
    {
        QTest::addColumn<ChatType>("chatType");
        QTest::addColumn<QString>("hint");
        // The hint depends on the chat's type, while the title and the animation are the same for
        // all three.
        QTest::newRow("private") << ChatType::Private << "发送消息开始聊天";
        QTest::newRow("group") << ChatType::Group << "发送第一条消息，开始群聊吧！";
        QTest::newRow("channel") << ChatType::Channel << "频道内容将在这里显示";
    }
    void emptyChatByType()
    {
        QFETCH(ChatType, chatType);
        QFETCH(QString, hint);
        TimelineScreen screen(chatType);
        QVERIFY(screen.show());
        QVERIFY(screen.find("emptyChatView")->isVisible());
        QVERIFY(screen.findText("暂无消息"));
        QVERIFY(screen.findText(hint));
        QCOMPARE(screen.find("emptyChatAnimation")->property("asset").toString(),
                 "assets/emoji/lottie/hatching_chick.json");
        // Pictures are taken for one type only; the other rows differ just in the hint, which is
        // checked as text.
        if (chatType == ChatType::Group) {
            screen.grab("chat_message_list_empty_light");
            screen.setDarkTheme(true);
            screen.grab("chat_message_list_empty_dark");
        }

        // Messages arriving while the empty view is up must swap it for the list without loading
        // the page again.
        screen.list->setState(screen.conversation(3));
        screen.render();
        QVERIFY(!screen.find("emptyChatView")->isVisible());
        QVERIFY(screen.listView()->isVisible());
    }

    // Rows the change did not touch keep their delegates: a new message builds one delegate,
    // a highlight or a run change updates the built ones in place.
    void untouchedRowsKeepTheirDelegates()
    {
        TimelineScreen screen;
        screen.list->setState(screen.conversation(12));
        QVERIFY(screen.show());
        // QPointer turns null when its item is destroyed, so a delegate that was thrown away and
        // rebuilt can be told from one that was kept.
        QList<QPointer<QQuickItem>> before;
        for (QQuickItem *row : screen.findAll("timelineRow"))
            before.append(row);
        // Guards the test itself: with few or no delegates built, the counts below would pass
        // without proving much.
        QVERIFY(before.size() >= 6);

        // m12 is an own message as well (12 / 3 = 4, even), so m13 joins its run and m12's row
        // changes along with the insertion. That change must be made in the existing delegate.
        MessageItem incoming = timelineItem("m13", "me", screen.now(), true);
        screen.list->updateState([&incoming](QList<MessageItem> &items) { items.prepend(incoming); });
        screen.render();
        screen.timeline->_scrollToMessage(heapText("m11"));
        screen.render();
        // Items released with deleteLater() live on until their deferred delete is delivered.
        // Sending it here makes a dropped delegate really go, so that its pointer is null when
        // counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        int kept = 0;
        for (const QPointer<QQuickItem> &row : before)
            kept += row ? 1 : 0;
        // Together with the count of fresh delegates below: none of the old ones was lost, and the
        // one new delegate is m13's.
        QCOMPARE(kept, before.size());
        QVERIFY(screen.rowOf("m13"));
        QVERIFY(screen.rowOf("m11")->property("isHighlighted").toBool());
        int fresh = 0;
        for (QQuickItem *row : screen.findAll("timelineRow"))
            fresh += before.contains(row) ? 0 : 1;
        QCOMPARE(fresh, 1);
    }

    // A loaded message far from the shown ones is brought into view and highlighted for 2 s;
    // one that is not loaded gives the notice for 1 s and moves nothing.
    void jumpToMessage()
    {
        TimelineScreen screen;
        screen.list->setState(screen.conversation(200));
        QVERIFY(screen.show());
        std::shared_ptr<AppSnackBar> snackBar = screen.container.read(appSnackBarProvider);
        // Registers a host for the notices for the length of this test; the matching removeHost()
        // is at the end.
        snackBar->addHost();
        // m20 is row 180 of 200, far outside the built rows. The jump therefore cannot rely on an
        // existing delegate.
        QVERIFY(!screen.rowOf("m20"));

        screen.timeline->_scrollToMessage(heapText("m20"));
        screen.render();
        QQuickItem *row = screen.rowOf("m20");
        QVERIFY(row);
        QVERIFY(screen.inView(row));
        QVERIFY(screen.findAll("highlightBox", row).first()->isVisible());
        QCOMPARE(screen.timeline->highlightedMessageId(), "m20");
        QVERIFY(row->property("isHighlighted").toBool());
        screen.grab("chat_message_list_jump_highlight");

        // One millisecond short of the two seconds the highlight must still stand, and the next
        // millisecond ends it, which pins the duration exactly.
        screen.clock.advance(1999ms);
        QVERIFY(row->property("isHighlighted").toBool());
        screen.clock.advance(1ms);
        screen.render();
        QVERIFY(!row->property("isHighlighted").toBool());
        QCOMPARE(screen.timeline->highlightedMessageId(), "");

        // Remembered so that the failed jump can be shown to leave the scroll position alone.
        const qreal contentY = screen.listView()->property("contentY").toReal();
        screen.timeline->_scrollToMessage(heapText("not-loaded"));
        screen.render();
        QCOMPARE(snackBar->state().size(), 1);
        QCOMPARE(snackBar->state().first().message, "消息不在当前视图中");
        QVERIFY(snackBar->state().first().plain);
        QCOMPARE(screen.listView()->property("contentY").toReal(), contentY);
        QCOMPARE(screen.timeline->highlightedMessageId(), "");
        // 999 ms and then 1 ms more: the notice starts to leave at 1000 ms, not before.
        screen.clock.advance(999ms);
        QVERIFY(!snackBar->state().first().leaving);
        screen.clock.advance(1ms);
        QVERIFY(snackBar->state().first().leaving);

        // A message that arrived in this very pass is in the list already.
        MessageItem incoming = timelineItem("m201", "bob", screen.now());
        screen.list->updateState([&incoming](QList<MessageItem> &items) { items.prepend(incoming); });
        // There is deliberately no settle() or render() between the update and the jump. The
        // highlight proves that the message was found, and the notice count staying at 1 that no
        // second "not in view" notice was given.
        screen.timeline->_scrollToMessage(heapText("m201"));
        QCOMPARE(screen.timeline->highlightedMessageId(), "m201");
        QCOMPARE(snackBar->state().size(), 1);
        snackBar->removeHost();
    }

    // The jump button shows beyond 200 px from the newest message and brings the list back.
    void jumpButton()
    {
        TimelineScreen screen;
        screen.list->setState(screen.conversation(60));
        QVERIFY(screen.show());
        QQuickItem *button = screen.find("scrollToBottomButton");
        QVERIFY(!button->isVisible());
        QQuickItem *view = screen.listView();
        // The list opens at the newest message, so this position is the zero point for the
        // distances below; older messages lie at smaller contentY values.
        const qreal newest = view->property("contentY").toReal();

        // 150 px is inside the 200 px limit and 250 px beyond it, so the two steps stand on either
        // side of the threshold.
        view->setProperty("contentY", newest - 150);
        screen.render();
        QVERIFY(!screen.timeline->showScrollToBottom());
        view->setProperty("contentY", newest - 250);
        screen.render();
        QVERIFY(screen.timeline->showScrollToBottom());
        QVERIFY(button->isVisible());
        screen.grab("chat_message_list_scrolled");

        QVERIFY(screen.click("scrollToBottomArea"));
        // The list must return to the exact starting position, not just to somewhere within the
        // limit.
        QCOMPARE(view->property("contentY").toReal(), newest);
        QVERIFY(!screen.timeline->showScrollToBottom());
        QVERIFY(!button->isVisible());
    }

    // Near the oldest loaded message one older page is asked for, however many scroll events
    // come while it runs; the next scroll after it ended may ask again.
    void olderPageOneAtATime()
    {
        TimelineScreen screen;
        screen.list->setState(screen.conversation(40));
        // The reply is an empty page that takes a second, which leaves time for more scroll events
        // while the request is running.
        screen.backend.setRoute("GET", kListPath, FakeReply::envelope(0, "ok", boost::json::array{}).after(1s));
        QVERIFY(screen.show());
        // Drops what was asked while the screen was being shown, so that the count below covers
        // only the scrolling.
        screen.backend.clearRequests();
        QSignalSpy loading(screen.timeline.get(), &ChatTimeline::loadingMoreChanged);

        screen.timeline->_onScroll(1000, 900);
        QVERIFY(!screen.timeline->isLoadingMore()); // 900 px from the oldest: nothing yet
        // 25 scroll events with the distance to the oldest message going from 499 down to 475 px,
        // all under the 500 px limit. Each would justify a request by itself, but only one may go
        // out.
        for (int i = 0; i < 25; ++i)
            screen.timeline->_onScroll(1000 + i, 499 - i);
        QVERIFY(screen.timeline->isLoadingMore());
        QVERIFY(screen.backend.waitForRequests(kListPath, 1));
        QQuickItem *view = screen.listView();
        // The model runs from newest to oldest, so its end is the oldest message. This adds
        // scrolling by the view itself to the direct calls above.
        QMetaObject::invokeMethod(view, "positionViewAtEnd");
        screen.render();
        // Waits for outstanding traffic first, so that a second request would be included in the
        // count.
        QVERIFY(screen.backend.waitIdle());
        QCOMPARE(screen.backend.requestCount(kListPath), 1);

        screen.clock.advance(1s);
        QTRY_VERIFY(!screen.timeline->isLoadingMore());
        // One change when loading starts and one when it ends; more would mean that loading had
        // been started again.
        QCOMPARE(loading.size(), 2);
    }

    // Scrolling the view itself towards the oldest end asks for the page once it is within
    // 500 px of it.
    void scrollingTowardsOldestAsks()
    {
        TimelineScreen screen;
        screen.list->setState(screen.conversation(30));
        screen.backend.setRoute("GET", kListPath, FakeReply::envelope(0, "ok", boost::json::array{}).after(1s));
        QVERIFY(screen.show());
        QQuickItem *view = screen.listView();
        // Both properties are read on every call, because the view moves between the checks.
        const auto distance = [view] {
            return view->property("contentY").toReal() - view->property("oldestEdge").toReal();
        };
        // The view must start outside the limit with nothing loading; otherwise the request could
        // come from opening the chat rather than from scrolling.
        QVERIFY(distance() > 500);
        QVERIFY(!screen.timeline->isLoadingMore());
        // Scrolls turn by turn until the limit is crossed. The cap of 20 turns makes the test fail
        // at the check below, instead of looping forever, if the wheel does not move the view.
        for (int turn = 0; turn < 20 && distance() >= 500; ++turn) {
            QVERIFY(screen.wheel("messageList", 20));
            // The view may keep gliding after the wheel; the distance is only meaningful once it
            // has come to rest.
            QTRY_VERIFY(!view->property("moving").toBool());
        }
        QVERIFY(distance() < 500);
        QVERIFY(screen.timeline->isLoadingMore());
        QVERIFY(screen.backend.waitForRequests(kListPath, 1));
    }

    void dropOverlay()
    {
        TimelineScreen screen;
        screen.list->setState(screen.conversation(8));
        QVERIFY(screen.show());
        QVERIFY(!screen.find("fileDropOverlay")->isVisible());
        // The overlay follows the dragging flag alone, so it can be shown without a real drag from
        // the system.
        screen.timeline->setDragging(true);
        screen.render();
        QVERIFY(screen.find("fileDropOverlay")->isVisible());
        QVERIFY(screen.findText("松开发送文件"));
        screen.grab("chat_message_list_drop_light");
        QTemporaryDir folder;
        QFile picture(folder.filePath(QStringLiteral("a.png")));
        QVERIFY(picture.open(QIODevice::WriteOnly) && picture.write(testing::pngBytes(Qt::red)) > 0);
        // Closing writes out the buffered bytes, so the dropped path leads to a complete picture.
        picture.close();
        screen.timeline->_handleDroppedFiles({QUrl::fromLocalFile(picture.fileName())});
        // The drop itself is handled while dragging is still set; clearing the flag is what the
        // overlay's disappearance is checked against.
        screen.timeline->setDragging(false);
        screen.render();
        QVERIFY(!screen.find("fileDropOverlay")->isVisible());
    }

    void conversationGrabs()
    {
        TimelineScreen screen;
        QList<MessageItem> items = screen.conversation(16);
        // Newest first, index 3 is m13 and index 6 is m10. m13 becomes a recalled message and m10
        // a system message.
        items[3].isDeleted = true;
        items[6].type = MessageItemType::System;
        // With its text emptied, the system message must show its general label, checked below,
        // rather than a blank line.
        items[6].content = QString();
        screen.list->setState(items);
        QVERIFY(screen.show());
        QVERIFY(screen.findText("[系统消息]"));
        QVERIFY(screen.findText("你撤回了一条消息") || screen.findText("对方撤回了一条消息"));
        // The day's divider row stands above the oldest message, beyond the rows built at the
        // newest end: brought into view, then back.
        const QVariant newest = screen.listView()->property("contentY");
        QMetaObject::invokeMethod(screen.listView(), "positionViewAtEnd");
        screen.render();
        QVERIFY(screen.findText("今天"));
        // Puts the view back where it opened, so the pictures show the newest end and not the day
        // divider.
        screen.listView()->setProperty("contentY", newest);
        screen.render();
        screen.grab("chat_message_list_light");
        screen.setDarkTheme(true);
        // Selects one message of each side: m16 is from bob and m14 is an own one.
        screen.timeline->setSelection(true, {heapText("m16"), heapText("m14")});
        screen.render();
        screen.grab("chat_message_list_selection_dark");
    }

    // Each built kind reaches its own delegate with its typed row; every kind without a
    // delegate yet shows the stand-in with the message's preview line, never an empty row.
    void eachKindReachesItsDelegate_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<MessageItem>("message");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("delegate");
        QTest::addColumn<QString>("shownIn"); // the item that shows the row's own text
        QTest::addColumn<QString>("shown");
        // One case per kind, each naming an item whose text shows that the delegate read this
        // message. Several expect a fallback or a conversion: markup in a text stays as typed, a
        // call of 0:00 reads as not answered, a red packet without a greeting gets the standard
        // one, a transfer shows the remark from its JSON, a voice message without a length shows
        // 0:00 and a file without a name shows a general word.
        const struct
        {
            const char *name;
            MessageItem message;
            TimelineKind::Kind kind;
            const char *delegate;
            const char *shownIn;
            const char *shown;
        } cases[] = {
            {"text", messageOf(MessageItemType::Text, "<b>晚上见</b>"), TimelineKind::Text, "TimelineTextRow", "bubbleText",
             "<b>晚上见</b>"},
            {"emoji", messageOf(MessageItemType::Text, "\xE2\x98\x8E"), TimelineKind::Emoji, "TimelineEmojiRow",
             "pureEmojiGlyph", "\xE2\x98\x8E"},
            {"system", messageOf(MessageItemType::System, ""), TimelineKind::SystemLine, "TimelineSystemRow",
             "systemLine", "[系统消息]"},
            {"recalled", messageOf(MessageItemType::Text, "gone", true), TimelineKind::Recalled, "TimelineRecalledRow",
             "systemLine", "对方撤回了一条消息"},
            {"call", messageOf(MessageItemType::Call, "语音通话 0:00"), TimelineKind::Call, "TimelineCallRow",
             "callText", "语音通话 未接听"},
            {"contact card", contactOf("林小雨"), TimelineKind::ContactCard, "TimelineContactCardRow",
             "contactUsername", "@lin"},
            {"location", locationOf("人民广场"), TimelineKind::Location, "TimelineLocationRow", "locationTitle",
             "人民广场"},
            {"sticker", messageOf(MessageItemType::Sticker, "assets/emoji/lottie/joy.json"), TimelineKind::Sticker,
             "TimelineStickerRow", "bubbleTime", "17:30"},
            {"image", messageOf(MessageItemType::Image, ""), TimelineKind::Image, "TimelineImageRow", "bubbleTime",
             "17:30"},
            {"red packet", messageOf(MessageItemType::RedPacket, "[红包]"), TimelineKind::WalletCard,
             "TimelineWalletRow", "walletTitle", "恭喜发财，大吉大利"},
            {"transfer", messageOf(MessageItemType::Transfer, R"({"id":"t1","amount":8.8,"remark":"奶茶"})"),
             TimelineKind::WalletCard, "TimelineWalletRow", "walletFooterDetail", "奶茶"},
            {"video", messageOf(MessageItemType::Video, ""), TimelineKind::Video, "TimelineVideoRow", "bubbleTime",
             "17:30"},
            {"voice", messageOf(MessageItemType::Voice, ""), TimelineKind::Voice, "TimelineVoiceRow", "voiceDuration",
             "0:00"},
            {"file", messageOf(MessageItemType::File, ""), TimelineKind::File, "TimelineFileRow", "fileName", "文件"},
        };
        for (const auto &one : cases) {
            // Every case runs in both themes, so a new case in the table adds two rows and two
            // pictures.
            for (const bool dark : {false, true}) {
                // The theme goes last in the row's name because the picture's name is later made
                // by cutting off that last word. The shown texts are read as UTF-8 since they hold
                // Chinese; the type and item names are plain ASCII.
                QTest::addRow("%s %s", one.name, dark ? "dark" : "light")
                    << dark << one.message << int(one.kind) << QString::fromLatin1(one.delegate)
                    << QString::fromLatin1(one.shownIn) << QString::fromUtf8(one.shown);
            }
        }
    }
    void eachKindReachesItsDelegate()
    {
        QFETCH(bool, dark);
        QFETCH(MessageItem, message);
        QFETCH(int, kind);
        QFETCH(QString, delegate);
        QFETCH(QString, shownIn);
        QFETCH(QString, shown);
        // No map preview is asked of the deployed service.
        TimelineScreen screen(ChatType::Private, [](ProviderContainer &container) {
            container.overrideWithValue(locationMapProvider, std::make_shared<LocationMap>());
        });
        screen.setDarkTheme(dark);
        screen.list->setState({message});
        // Uses the page's background instead of the bare list, so the grabbed pictures show the
        // bubbles against the colour they really stand on.
        QVERIFY(screen.showOnPage());

        QQuickItem *row = screen.rowOf(message.id);
        QVERIFY(row);
        QCOMPARE(delegateType(row), delegate);
        // The delegate's own row value is checked, not the model's, so a right kind handed to the
        // wrong delegate is noticed, and so is the reverse.
        const QVariant typed = row->property("row");
        QCOMPARE(rowField(typed, "kind").toInt(), kind);
        QCOMPARE(rowField(typed, "messageId").toString(), message.id);
        // The one message opens its day: every kind shows the day's divider row above it.
        const QString divider = rowField(typed, "dividerText").toString();
        QVERIFY(!divider.isEmpty());
        QCOMPARE(dividerAbove(screen, row, "dateDivider"), divider);
        QCOMPARE(shownText(screen, row, shownIn), shown);
        // Drops the theme from the row's name and joins the rest: "contact card dark" becomes
        // "contact_card", and the picture is called "timeline_row_contact_card_dark".
        screen.grab(QStringLiteral("timeline_row_%1_%2")
                        .arg(QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(' '), 0, -2).replace(' ', '_'),
                             dark ? "dark" : "light"));
    }

    // The dividers reach their own delegates as rows of their own: the day's above the day's
    // oldest message, the unread one right above the first unread message, under its day's.
    void dividerRowsReachTheirDelegates_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void dividerRowsReachTheirDelegates()
    {
        QFETCH(bool, dark);
        TimelineScreen screen(ChatType::Private);
        screen.setDarkTheme(dark);
        // Two messages of 10 March above one of 9 March in the list's order, newest first. m2 is
        // the oldest of its day and also becomes the first unread one below, which brings both
        // kinds of divider together above it.
        screen.list->setState({timelineItem("m3", "bob", localTime(2026, 3, 10, 17, 40)),
                               timelineItem("m2", "bob", localTime(2026, 3, 10, 9)),
                               timelineItem("m1", "me", localTime(2026, 3, 9, 21), true)});
        QVERIFY(screen.showOnPage());
        MessageListModel *model = screen.timeline->timelineModel();
        // The inputs are read, changed in one field and set again, so everything the timeline had
        // already put there is kept.
        TimelineInputs inputs = model->inputs();
        inputs.firstUnreadMessageId = heapText("m2");
        model->setInputs(inputs);
        screen.render();

        const QList<QQuickItem *> days = screen.findAll("dateDivider");
        // One for each of the two days, however many messages a day has.
        QCOMPARE(days.size(), 2);
        const QList<QQuickItem *> unread = screen.findAll("unreadDivider");
        QCOMPARE(unread.size(), 1);
        for (QQuickItem *divider : days)
            QCOMPARE(delegateType(divider), "TimelineDayDivider");
        QCOMPARE(delegateType(unread.first()), "TimelineUnreadDivider");
        QCOMPARE(rowField(unread.first()->property("row"), "kind").toInt(), int(TimelineKind::UnreadDivider));
        // Read upwards from m2: the unread divider touches the message, and the day divider
        // touches the unread one. That is why the day is looked up from the divider and not from
        // m2.
        QCOMPARE(dividerAbove(screen, screen.rowOf("m2"), "unreadDivider"), "以下为新消息");
        QCOMPARE(dividerAbove(screen, unread.first(), "dateDivider"), "今天");
        QCOMPARE(dividerAbove(screen, screen.rowOf("m1"), "dateDivider"), "昨天");
        // m3 has m2 right above it, on the same day and already past the unread mark, so no
        // divider may touch it.
        QCOMPARE(dividerAbove(screen, screen.rowOf("m3"), "dateDivider"), "<none>");
        QCOMPARE(dividerAbove(screen, screen.rowOf("m3"), "unreadDivider"), "<none>");
        // Divider rows are not message rows: what finds the messages' delegates finds three.
        QCOMPARE(screen.findAll("timelineRow").size(), 3);
        // The row's theme goes into the name so that the light and dark pictures do not overwrite
        // each other.
        screen.grab(QStringLiteral("timeline_row_dividers_%1").arg(dark ? "dark" : "light"));
    }

    // A message whose kind changes in place (recalled, or its text edited down to one emoji)
    // moves to the delegate of its new kind.
    void changedKindChangesDelegate_data()
    {
        QTest::addColumn<bool>("recall");
        QTest::addColumn<QString>("delegate");
        // The two rows reach a new kind in different ways: one through the deleted flag with the
        // text untouched, the other through the text alone.
        QTest::newRow("recalled") << true << "TimelineRecalledRow";
        QTest::newRow("edited to one emoji") << false << "TimelineEmojiRow";
    }
    void changedKindChangesDelegate()
    {
        QFETCH(bool, recall);
        QFETCH(QString, delegate);
        TimelineScreen screen(ChatType::Private);
        screen.list->setState({messageOf(MessageItemType::Text, "see you")});
        QVERIFY(screen.show());
        // Fixes the starting point: the message must first have had a text delegate for the change
        // of type to mean anything.
        QCOMPARE(delegateType(screen.rowOf("m1")), "TimelineTextRow");

        // The message keeps its id and its place, so the list sees a change to an existing row,
        // not a removal and an insertion.
        screen.list->updateState([recall](QList<MessageItem> &items) {
            if (recall)
                items.first().isDeleted = true;
            else
                items.first().content = heapText("\xF0\x9F\x91\x8D");
        });
        screen.render();
        // Without delivering the deferred deletes, the old text delegate could still be found,
        // which would upset both the lookup by id and the count at the end.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QQuickItem *row = screen.rowOf("m1");
        QVERIFY(row);
        QCOMPARE(delegateType(row), delegate);
        // The old delegate must be gone, not merely covered by the new one.
        QCOMPARE(screen.findAll("timelineRow").size(), 1);
    }
};

// As the test class lives in this source file, its moc output is included last, after the full
// class definition it needs.
QTEST_MAIN(ChatMessageListTest)
#include "tst_chat_message_list.moc"
