/*
 * Opens the chat detail page both as a route and embedded, then checks the parts around the
 * composer: title and back button, paste shortcut, pinned and announcement strips, message list
 * and jump button. The tests find the page's state object from its item, feed it directly or
 * through the message list provider, let the scene settle and then examine the QML items by
 * objectName. No message in these lists comes from a server, so their content and times are fully
 * set by the test.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include <boost/json.hpp>

#include "core/router/app_locations.h"
#include "features/chat/pages/chat_detail_page/chat_announcement_strip.h"
#include "features/chat/pages/chat_detail_page/chat_detail_page_state.h"
#include "features/chat/pages/chat_detail_page/chat_pinned_strip.h"
#include "features/chat/pages/chat_detail_page/chat_timeline.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/chat/providers/message_list_provider.h"
#include "features/chat/timeline/timeline_items.h"
#include "features/chat/pages/chat_detail_screen_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;

// Each test makes its own fixture, so provider state, window and clock start afresh for every data
// row.
class TestChatDetailPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensAsRouteAndEmbedded_data();
    void opensAsRouteAndEmbedded();
    void pasteShortcutReachesTheHookAndTheField();
    void stripsAndSheet();
    void conversationGrabs_data();
    void conversationGrabs();
    void jumpButtonKeepsClearOfTheNewestStatus_data();
    void jumpButtonKeepsClearOfTheNewestStatus();
};

// The route flag decides how the page is opened, and the type must come through unchanged either
// way.
void TestChatDetailPage::opensAsRouteAndEmbedded_data()
{
    QTest::addColumn<bool>("route");
    QTest::addColumn<int>("type");

    QTest::newRow("route, group") << true << int(ChatType::Group);
    QTest::newRow("route, private") << true << int(ChatType::Private);
    QTest::newRow("embedded, channel") << false << int(ChatType::Channel);
}

void TestChatDetailPage::opensAsRouteAndEmbedded()
{
    QFETCH(bool, route);
    QFETCH(int, type);
    ChatDetailScreenFixture f;
    const QString chatId = QString::fromUtf8("c") + QString::number(7);
    // The ampersand and the tags would show up changed if the name were escaped, cut or decoded
    // wrongly on its way through the route's query.
    const QString name = QStringLiteral("周末 & <b>群</b>");
    AppLocations::ChatQuery query;
    query.name = name;
    query.type = ChatType(type);
    // Both ways carry the same id, name and type: the route packs them into a location, the
    // embedded page gets them as inputs. The checks below can therefore be shared, with embedded()
    // as the opposite of route.
    QQuickItem *page = route ? f.openRoute(AppLocations::chat(chatId, query))
                             : f.openEmbedded({{QStringLiteral("chatId"), chatId},
                                               {QStringLiteral("name"), name},
                                               {QStringLiteral("avatar"), QVariant()},
                                               {QStringLiteral("chatType"), type},
                                               {QStringLiteral("action"), QVariant()},
                                               {QStringLiteral("embedded"), true}});
    ChatDetailPageState *state = ChatDetailScreenFixture::stateOf(page);
    QVERIFY(state);
    QCOMPARE(state->chatId(), chatId);
    QCOMPARE(state->chatType(), ChatType(type));
    QCOMPARE(state->embedded(), !route);
    QCOMPARE(page->findChild<QQuickItem *>(QStringLiteral("chatTitle"))->property("name").toString(), name);
    const QQuickItem *back = page->findChild<QQuickItem *>(QStringLiteral("chatBack"));
    // A back button that doesn't exist and one that is hidden both count as false, so the embedded
    // page may do either.
    QCOMPARE(back && back->isVisible(), route);
    // The message list of this page's timeline, empty so far.
    QVERIFY(state->timeline());
    QVERIFY(page->findChild<QQuickItem *>(QStringLiteral("messageList")));
    QVERIFY(page->findChild<QQuickItem *>(QStringLiteral("emptyChatView"))->isVisible());
    // The first frame marked the chat open.
    QTRY_VERIFY(!state->isAwaitingFirstFrame());
    // The comparison is with an engaged optional, so having no active chat at all fails as well as
    // having the wrong one.
    QCOMPARE(f.screen.container.read(chatListProvider)->activeChatId, std::optional<QString>(chatId));
}

namespace {

// Inputs for an embedded page; avatar and action are present but null, as in the embedded case
// above.
QVariantMap embeddedInputs(const QString &chatId, const QString &name, ChatType type)
{
    return {{QStringLiteral("chatId"), chatId},   {QStringLiteral("name"), name},
            {QStringLiteral("avatar"), QVariant()}, {QStringLiteral("chatType"), int(type)},
            {QStringLiteral("action"), QVariant()}, {QStringLiteral("embedded"), true}};
}

// The group "周末徒步群" (id "c1") opened as a route or embedded in the shell.
QQuickItem *openHikingGroup(ChatDetailScreenFixture &f, bool route)
{
    AppLocations::ChatQuery query;
    query.name = QStringLiteral("周末徒步群");
    query.type = ChatType::Group;
    return route ? f.openRoute(AppLocations::chat(QStringLiteral("c1"), query))
                 : f.openEmbedded(embeddedInputs(QStringLiteral("c1"), *query.name, ChatType::Group));
}

} // namespace

// Checks that one paste shortcut does two jobs: the page's hook runs and the focused field still
// receives the text. The hook must not swallow the key, and it must stay quiet for other keys,
// without focus and after the page has gone.
void TestChatDetailPage::pasteShortcutReachesTheHookAndTheField()
{
    ChatDetailScreenFixture f;
    QQuickItem *page = f.openEmbedded(embeddedInputs(QStringLiteral("c1"), QStringLiteral("Chat"), ChatType::Private));
    ChatDetailPageState *state = ChatDetailScreenFixture::stateOf(page);
    QVERIFY(state);
    // A text field in the page, as the composer's.
    QQmlComponent component(&f.screen.engine);
    component.setData("import QtQuick\nTextEdit { width: 200; height: 40 }\n", QUrl());
    // The pointer owns the field. setParentItem() gives it only a visual parent, so the page
    // doesn't delete it and the reset further down is what destroys it.
    std::unique_ptr<QQuickItem> field(qobject_cast<QQuickItem *>(component.create()));
    QVERIFY2(field, qPrintable(component.errorString()));
    field->setParentItem(page);
    int pastes = 0;
    // Both hooks capture locals by reference, so the page may call them only while this function's
    // field and counter exist.
    state->hooks().inputHasFocus = [&] { return field->hasActiveFocus(); };
    state->hooks().handlePasteImage = [&] { ++pastes; };
    QGuiApplication::clipboard()->setText(QString::fromUtf8("剪贴板") + QString::number(1));
    field->forceActiveFocus();

    f.screen.key(Qt::Key_V, Qt::ControlModifier);
    // One press raises the count to 1 and puts the clipboard text in the field, which shows that
    // both receivers got it.
    QCOMPARE(pastes, 1);
    QCOMPARE(field->property("text").toString(), QStringLiteral("剪贴板1"));
    // V without a modifier and Ctrl+C each match half of the shortcut, so the count must stay at
    // 1.
    f.screen.key(Qt::Key_V);
    f.screen.key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(pastes, 1);
    // Without the field focused, only the hook's condition fails.
    field->setFocus(false);
    page->forceActiveFocus();
    f.screen.key(Qt::Key_V, Qt::MetaModifier);
    QCOMPARE(pastes, 1);
    // Gone with the page.
    field.reset();
    // Loading another component replaces the page before the next key is sent. If the old page
    // still listened, its focus hook would read the pointer just emptied.
    QVERIFY(f.screen.load(QStringLiteral("Lanmere.Chat"), QStringLiteral("ChatBackgroundWidget")));
    f.screen.key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(pastes, 1);
}

// Follows the strips from hidden to shown, opens the announcement in its sheet, then closes sheet
// and strip in turn.
void TestChatDetailPage::stripsAndSheet()
{
    ChatDetailScreenFixture f;
    QQuickItem *page = f.openEmbedded(
        embeddedInputs(QStringLiteral("c1"), QStringLiteral("产品讨论组 · 一个很长很长的群聊名字用来看省略号是否正常工作"), ChatType::Group));
    ChatDetailPageState *state = ChatDetailScreenFixture::stateOf(page);
    QVERIFY(state);
    // Both strips stay hidden until they have something to show.
    QVERIFY(!f.screen.find(QStringLiteral("pinnedStrip"))->isVisible());
    QVERIFY(!f.screen.find(QStringLiteral("announcementStrip"))->isVisible());
    // The tags are deliberate: the strip must show them as typed, which the PlainText check below
    // confirms.
    state->pinned()->setPinnedMessage(QStringLiteral("m1"), QStringLiteral("<b>明天</b> 10 点开会，请大家准时参加，并提前准备好各自负责部分的进度汇报材料"));
    // The frame names the chat it belongs to, and "c1" is the id this page was opened with.
    boost::json::object frame{{"chat_id", "c1"}, {"content", "本群禁止发广告。\n第二行：请使用真实姓名。\n第三行"}};
    state->announcement()->handleAnnouncementFrame(frame);
    f.screen.settle();
    QVERIFY(f.screen.find(QStringLiteral("pinnedStrip"))->isVisible());
    QCOMPARE(f.screen.find(QStringLiteral("pinnedStripText"))->property("textFormat").toInt(), int(Qt::PlainText));
    QVERIFY(f.screen.find(QStringLiteral("announcementStrip"))->isVisible());
    f.screen.grabBothThemes(QStringLiteral("chat_detail_strips_embedded"));

    QVERIFY(f.screen.click(QStringLiteral("announcementStrip")));
    QTRY_VERIFY(f.screen.find(QStringLiteral("announcementSheetTitle")));
    QVERIFY(f.screen.findText(QStringLiteral("群公告")));
    QCOMPARE(f.screen.find(QStringLiteral("announcementSheetText"))->property("text").toString(),
             QStringLiteral("本群禁止发广告。\n第二行：请使用真实姓名。\n第三行"));
    // Every line at 1.6 times its height, the text still plain.
    auto *document = f.screen.find(QStringLiteral("announcementSheetText"))->property("textDocument").value<QQuickTextDocument *>();
    QVERIFY(document);
    // Two line breaks give three text blocks. The count also makes sure the loop below has blocks
    // to check, since an empty loop would pass.
    QCOMPARE(document->textDocument()->blockCount(), 3);
    for (QTextBlock block = document->textDocument()->begin(); block.isValid(); block = block.next()) {
        QCOMPARE(block.blockFormat().lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
        // With the proportional type the height is a percentage, so 160 stands for 1.6 times the
        // line.
        QCOMPARE(block.blockFormat().lineHeight(), 160.0);
    }
    f.screen.grabBothThemes(QStringLiteral("chat_detail_announcement_sheet"));
    f.screen.key(Qt::Key_Escape);
    // Closing is awaited by polling. The sheet is looked up as a plain QObject and its visible
    // property read by name, unlike the items above.
    QTRY_VERIFY(!f.screen.find<QObject>(QStringLiteral("announcementSheet"))->property("visible").toBool());

    // Dismissing the announcement must leave the pinned strip alone.
    QVERIFY(f.screen.click(QStringLiteral("announcementStripClose")));
    QVERIFY(!f.screen.find(QStringLiteral("announcementStrip"))->isVisible());
    QVERIFY(f.screen.find(QStringLiteral("pinnedStrip"))->isVisible());
}

void TestChatDetailPage::conversationGrabs_data()
{
    QTest::addColumn<bool>("route");
    QTest::addColumn<int>("count");

    QTest::newRow("route, short") << true << 3;
    QTest::newRow("embedded, long") << false << 40;
}

// Fills the conversation with made-up messages and captures it. The short list has 3 messages, the
// long one 40.
void TestChatDetailPage::conversationGrabs()
{
    QFETCH(bool, route);
    QFETCH(int, count);
    ChatDetailScreenFixture f;
    QQuickItem *page = openHikingGroup(f, route);
    ChatDetailPageState *state = ChatDetailScreenFixture::stateOf(page);
    QVERIFY(state);
    // Times are counted back from the fixture's clock, not the system's, so the labels don't
    // depend on when the test runs.
    const Timestamp now = Timestamp::fromSchedulerTime(f.screen.clock.now());
    QList<MessageItem> items;
    // Counts down so that the newest message, the one with the highest number, comes first in the
    // list.
    for (int i = count; i >= 1; --i) {
        // Integer division groups the senders into runs: 1 and 2 are own, 3 to 5 are Bob's, 6 to 8
        // own again. Neighbouring messages from one sender thus appear in the capture.
        const bool own = (i / 3) % 2 == 0;
        // Messages lie 37 minutes apart. Of 40, the newest is 37 minutes old and the oldest 40 *
        // 37 = 1480 minutes, a little over a day, so the long list crosses midnight.
        MessageItem item = timelineItem(qPrintable(QStringLiteral("m%1").arg(i)), own ? "me" : "bob",
                                        now - std::chrono::minutes(count - i + 1) * 37, own);
        // Every fourth message gets a long text to show wrapping. The short list stops at 3 and so
        // has none.
        if (i % 4 == 0)
            item.content = QStringLiteral("第 %1 条：周六早上八点在地铁站集合，记得带水和防晒，路线大约十二公里。").arg(i);
        items.append(item);
    }
    // Setting the provider's state puts the messages on screen without a request.
    f.screen.container.read(messageListProvider(QStringLiteral("c1")))->setState(items);
    state->pinned()->setPinnedMessage(QStringLiteral("m1"), QStringLiteral("集合地点：地铁站 A 口"));
    f.screen.settle();
    QVERIFY(!page->findChild<QQuickItem *>(QStringLiteral("emptyChatView"))->isVisible());
    // Any count above 10 is named "long", which gives the two rows separate capture names.
    f.screen.grabBothThemes(QStringLiteral("chat_detail_%1_%2").arg(route ? QStringLiteral("route") : QStringLiteral("embedded"),
                                                      count > 10 ? QStringLiteral("long") : QStringLiteral("short")));
}

void TestChatDetailPage::jumpButtonKeepsClearOfTheNewestStatus_data()
{
    QTest::addColumn<bool>("route");
    QTest::newRow("route") << true;
    QTest::newRow("embedded") << false;
}

// The newest message failed to send: its mark (the retry's target) stays clear of the
// jump-to-newest button whenever both show, and the button rests at its place otherwise.
void TestChatDetailPage::jumpButtonKeepsClearOfTheNewestStatus()
{
    QFETCH(bool, route);
    ChatDetailScreenFixture f;
    QQuickItem *page = openHikingGroup(f, route);
    ChatDetailPageState *state = ChatDetailScreenFixture::stateOf(page);
    QVERIFY(state);
    const Timestamp now = Timestamp::fromSchedulerTime(f.screen.clock.now());
    QList<MessageItem> items;
    // Thirty messages a minute apart, newest first: m30 is one minute old, m1 thirty. Even numbers
    // are own messages.
    for (int i = 30; i >= 1; --i)
        items.append(timelineItem(qPrintable(QStringLiteral("m%1").arg(i)), i % 2 ? "bob" : "me",
                                  now - std::chrono::minutes(31 - i), i % 2 == 0));
    // The first entry is m30, an own message, so it can carry the failed mark.
    items.first().status = MessageStatus::Failed;
    f.screen.container.read(messageListProvider(QStringLiteral("c1")))->setState(items);
    f.screen.settle();

    QQuickItem *button = page->findChild<QQuickItem *>(QStringLiteral("scrollToBottomButton"));
    QVERIFY(button);
    QQuickItem *mark = nullptr;
    // Rows share one objectName, so the newest is picked by its message id.
    for (QQuickItem *row : f.screen.findAll(QStringLiteral("timelineRow"), page)) {
        if (row->property("messageId").toString() != QLatin1String("m30"))
            continue;
        // The mark is made by a repeater: a child of the row's items, not of the row object.
        const QList<QQuickItem *> marks = f.screen.findAll(QStringLiteral("bubbleStatusIcon"), row);
        mark = marks.isEmpty() ? nullptr : marks.constFirst();
    }
    // Without this check a missing mark would be dereferenced in the overlap test below.
    QVERIFY(mark && mark->isVisible());
    // Button and mark sit in different parents; scene coordinates make their boxes comparable.
    const auto sceneRect = [](QQuickItem *item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };

    // The button shown while the newest message is in view (a scroll still settling).
    state->timeline()->_onScroll(ChatTimeline::kJumpButtonOffset + 1, 1000);
    // The timeline was told of an offset one past the threshold, but the list itself hasn't moved,
    // so the button appears while m30 is still in view.
    f.screen.settle();
    QVERIFY(button->isVisible());
    QVERIFY2(!sceneRect(button).intersects(sceneRect(mark)),
             qPrintable(QStringLiteral("button %1,%2 %3x%4 over the mark at %5,%6")
                            .arg(sceneRect(button).x()).arg(sceneRect(button).y()).arg(button->width())
                            .arg(button->height()).arg(sceneRect(mark).x()).arg(sceneRect(mark).y())));
    f.screen.grabBothThemes(QStringLiteral("chat_detail_jump_button_%1").arg(route ? QStringLiteral("route")
                                                                                   : QStringLiteral("embedded")));

    // Scrolled well away, the newest row is out of view and the button rests 100 above the
    // bottom edge.
    QQuickItem *list = page->findChild<QQuickItem *>(QStringLiteral("messageList"));
    // A smaller contentY moves the view towards older messages, and 400 is enough here to take m30
    // and its mark off screen.
    list->setProperty("contentY", list->property("contentY").toReal() - 400);
    f.screen.settle();
    QVERIFY(state->timeline()->showScrollToBottom());
    // The button's y is relative to its parent, so the resting place is measured there: in an area
    // 700 high its lower edge must be at 600.
    QQuickItem *area = button->parentItem();
    QCOMPARE(button->y() + button->height(), area->height() - 100);
}

// As the test class is declared in a source file, its moc output has to be included at the end.
QTEST_MAIN(TestChatDetailPage)
#include "tst_chat_detail_page.moc"
