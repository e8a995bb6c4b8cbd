/*
 * Drives the loaded official channel page through OfficialPageScreen: messages are put in with
 * show, clicks and model calls follow, and answer or settle lets the page catch up before anything
 * is read. Cards are looked up from top to bottom, which is oldest first although the messages are
 * given newest first. Time and drawn frames advance only where a test asks, so the effects of a
 * single frame can be checked before and after it. The clipboard is shared by the whole process,
 * so its text is set to a known value before a copy is tested.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

#include "bob_message.h"
#include "channel_profile_fixture.h"
#include "support/recording_haptics.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// Reuses the general message builder and then overwrites the chat id. The age is in minutes;
// callers may pass hours, since 26h converts without loss to 1560 minutes.
MessageItem announcement(const char *id, std::chrono::minutes age, const QString &text = {},
                         MessageItemType type = MessageItemType::Text)
{
    MessageItem item = bobMessage(id, type, age, text);
    item.chatId = QStringLiteral("official");
    return item;
}

} // namespace

// The official announcement channel: the empty page, the cards with their dividers, the
// options sheet, the bar and the button that follow the scroll, and loading for the account.
class TestOfficialAnnouncementPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyShowsTheHeaderOnly()
    {
        OfficialPageScreen s;
        QVERIFY(s.open());
        // Opening the page asks for the list exactly once; the account test below counts on from
        // this 1.
        QCOMPARE(s.listRequests(), 1);
        QCOMPARE(s.text("officialHeaderName"), "官方公告");
        QCOMPARE(s.text("officialBarTitle"), "官方公告");
        QVERIFY(s.shows("officialEmpty"));
        QCOMPARE(s.text("officialEmptyText"), "暂无公告");
        QVERIFY(s.everywhere("officialCard").isEmpty());
        QVERIFY2(s.unnamedFocusables().isEmpty(), qPrintable(s.unnamedFocusables().join(u',')));
        const QStringList order = s.tabOrder(s.find(QStringLiteral("officialBack")));
        QVERIFY2(!order.join(u',').contains(QStringLiteral("<unnamed")), qPrintable(order.join(u',')));
    }

    void cardsInTimeOrderWithDividers()
    {
        OfficialPageScreen s;
        QVERIFY(s.open());
        // 26 and 27 hours ago both fall on the day before as long as the time of day is 03:00 or
        // later, so three cards need only two dividers.
        s.show({announcement("m3", 5min, QStringLiteral("第三条")), announcement("m2", 26h, QStringLiteral("第二条")),
                announcement("m1", 27h, QStringLiteral("第一条"))});
        QVERIFY(!s.shows("officialEmpty"));
        QCOMPARE(s.textsTopToBottom("officialCardText"), (QStringList{"第一条", "第二条", "第三条"}));
        // One divider above the first card of each day, the top card's included.
        QCOMPARE(s.textsTopToBottom("officialDividerText"), (QStringList{"昨天", "今天"}));
        // Both positions are mapped to the scene because the items have different parents, so
        // their own y values could not be compared.
        QVERIFY(s.topToBottom("officialDivider").first()->mapToScene(QPointF()).y()
                < s.topToBottom("officialCardText").first()->mapToScene(QPointF()).y());
        QCOMPARE(s.textsTopToBottom("officialCardTime").constLast(), QStringLiteral("5分钟前"));
        QCOMPARE(s.textsTopToBottom("officialCardViews").constFirst(),
                 official_announcement::viewsFigure(QStringLiteral("m1")));
        // The cards the page opens with keep their turn; scrolling ends the stagger.
        QCOMPARE(s.vm()->entranceDelay(3), 90);
        QCOMPARE(s.vm()->entranceDelay(11), 0);
        QCOMPARE(s.frames->drawFrame(), 1);
        QCOMPARE(s.vm()->entranceDelay(3), 0);
    }

    void options()
    {
        RecordingHaptics haptics;
        OfficialPageScreen s;
        QVERIFY(s.open());
        MessageItem picture = announcement("p1", 2min, QStringLiteral("x"), MessageItemType::Image);
        // Cleared after the builder has run, so the message is without text whatever the builder
        // put there.
        picture.content.clear();
        picture.mediaUrl = s.servePicture(QStringLiteral("/media/p.png"));
        s.show({picture, announcement("t1", 3min, QStringLiteral("升级通知"))});
        // The text is three minutes old and the picture two, so the text is cards.at(0) and the
        // picture cards.at(1), the reverse of the list passed to show.
        const QList<QQuickItem *> cards = s.topToBottom("officialCardPress");
        QCOMPARE(cards.size(), 2);

        QVERIFY(s.clickItem(cards.at(0), Qt::RightButton));
        s.answer();
        QCOMPARE(haptics.calls, QStringList{"medium"});
        QVERIFY(s.opened("officialOptionsSheet"));
        // A marker text: if the copy did nothing, the clipboard would still read "before" and the
        // comparison further down would fail.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QVERIFY(s.click("officialCopy"));
        s.answer();
        QVERIFY(!s.opened("officialOptionsSheet"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("升级通知"));
        QCOMPARE(s.shown->texts, QStringList{"已复制"});

        // "转发" only closes the sheet.
        QVERIFY(s.clickItem(cards.at(0), Qt::RightButton));
        s.answer();
        QVERIFY(s.click("officialForward"));
        s.answer();
        QVERIFY(!s.opened("officialOptionsSheet"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("升级通知"));
        // Still the one bar from the copy, so forwarding shows no bar of its own.
        QCOMPARE(s.shown->texts.size(), 1);

        // A picture without text has nothing to copy.
        QVERIFY(s.clickItem(cards.at(1), Qt::RightButton));
        s.answer();
        QVERIFY(!s.find("officialCopy")->isEnabled());
        // Called on the model directly, past the disabled button, to show that the model itself
        // also refuses an empty text.
        s.vm()->copySelected();
        s.answer();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("升级通知"));
        QCOMPARE(s.shown->texts.size(), 1);
        const QList<QQuickItem *> pictures = s.topToBottom("officialCardImage");
        QCOMPARE(pictures.size(), 1);
        QVERIFY(pictures.first()->property("source").toString().startsWith(QStringLiteral("image://media/")));
    }

    void barAndButtonFollowTheScroll()
    {
        OfficialPageScreen s;
        QVERIFY(s.open());
        OfficialAnnouncementViewModel &vm = *s.vm();
        // The button appears only above 300: exactly 300 hides it, 300.5 shows it, and coming back
        // to 300 hides it again.
        const QList<std::pair<double, bool>> steps{{120, false}, {300, false}, {300.5, true}, {800, true}, {300, false}};
        for (const auto &[offset, shown] : steps) {
            vm.scrolled(offset, 56);
            QCOMPARE(vm.scrollTopShown(), shown);
        }
        // Down: the bar slides away with the content, at most its height; up: back at once.
        vm.scrolled(0, 56);
        QCOMPARE(vm.barShift(), 0.0);
        vm.scrolled(20, 56);
        QCOMPARE(vm.barShift(), 20.0);
        vm.scrolled(200, 56);
        QCOMPARE(vm.barShift(), 56.0);
        vm.scrolled(199, 56);
        QCOMPARE(vm.barShift(), 0.0);
        // The model was moved without the list, so the real bar needs a settle before its position
        // can be compared with the shift.
        s.settle();
        QCOMPARE(s.find("officialBar")->y(), 0.0);
    }

    void scrollToTop()
    {
        OfficialPageScreen s;
        QVERIFY(s.open());
        QList<MessageItem> many;
        // Message i is i minutes old, which keeps the list newest first. The QByteArray behind
        // constData lives until the end of the statement, long enough for the builder to copy the
        // id.
        for (int i = 0; i < 30; ++i)
            many.append(announcement(QByteArray("m" + QByteArray::number(i)).constData(), std::chrono::minutes(i),
                                     QStringLiteral("公告内容 %1").arg(i)));
        s.show(many);
        auto *list = s.find<QQuickItem>(QStringLiteral("officialList"));
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        s.settle();
        QVERIFY(s.shows("scrollToTopButton"));
        QVERIFY(s.click("scrollToTopButton"));
        QTRY_VERIFY(!s.shows("scrollToTopButton"));
        // The top is compared with originY and not with 0, because a ListView may place its first
        // item at another origin while it estimates item heights.
        QTRY_COMPARE(list->property("contentY").toDouble(), list->property("originY").toDouble());
    }

    void anotherAccountLoadsAgainAfterTheNextFrame()
    {
        OfficialPageScreen s;
        QVERIFY(s.open());
        QCOMPARE(s.listRequests(), 1);
        // The new account alone sends nothing: the count stays at 1 until a frame has been drawn,
        // and only then goes to 2.
        signIn(s.container, QStringLiteral("2"), QStringLiteral("uuid-2"));
        s.answer();
        QCOMPARE(s.listRequests(), 1);
        // Past the client's window for repeating a GET.
        s.advance(1s);
        QCOMPARE(s.frames->drawFrame(), 1);
        s.answer();
        QCOMPARE(s.listRequests(), 2);

        // Signing out and in again is no change of account.
        s.container.read(authServiceProvider)->setState(AuthState{});
        s.answer();
        signIn(s.container, QStringLiteral("3"), QStringLiteral("uuid-3"));
        s.answer();
        QCOMPARE(s.frames->drawFrame(), 0);
        QCOMPARE(s.listRequests(), 2);
    }
};

QTEST_MAIN(TestOfficialAnnouncementPage)
#include "tst_official_announcement_page.moc"
