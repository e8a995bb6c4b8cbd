/*
 * Walks the channel pages through the states worth seeing and saves a picture of each in both
 * themes. A test builds its own screen object, sets the backend answers, opens the page, and then
 * repeats one cycle: act, let the replies settle with answer() or advance(), move the pointer away
 * so no hover effect is drawn, and grab. Backend data has to be in place before open(), because
 * the page loads from it. The checks written here cover opening and clicking; the look itself is
 * left to the saved pictures, whose names must stay distinct.
 */
#include <QtTest>

#include "bob_message.h"
#include "channel_profile_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QSize kWindow(520, 960);
// Plain UTF-8 bytes, so the text has to pass through QString::fromUtf8 before it reaches a page.
const char *const kLongName = "一个名字非常非常长的频道，长到一行放不下也要好好地显示出来才行";

// Takes Bob's ordinary text message and moves it to the chat id "official". Ages are in minutes,
// and coarser chrono units convert without loss: 27h arrives as 1620 minutes.
MessageItem announcement(const char *id, std::chrono::minutes age, const QString &text)
{
    MessageItem item = bobMessage(id, MessageItemType::Text, age, text);
    item.chatId = QStringLiteral("official");
    return item;
}

} // namespace

// The channel screens in both themes, saved for review: the profile as each role sees it, its
// sheets, the subscriber list, and the official channel empty, with cards and with its sheets,
// with long and empty texts.
class TestChannelProfileScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The role numbers are ordered by rights, from 0 for a visitor to 3 for the owner, and roles()
    // relies on that order in its >= tests. The name column is the stem of the picture names.
    void roles_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::newRow("owner") << 3 << "channel_profile_owner";
        QTest::newRow("admin") << 2 << "channel_profile_admin";
        QTest::newRow("subscriber") << 1 << "channel_profile_subscriber";
        QTest::newRow("visitor") << 0 << "channel_profile_visitor";
    }
    void roles()
    {
        QFETCH(int, role);
        QFETCH(QString, name);
        ChannelProfileScreen s(role, true, kWindow);
        boost::json::object details = channelDetails(role, true);
        // The visitor row doubles as the stress case for texts: a long description and a long
        // channel name, together with an empty username and invite link.
        if (role == 0) {
            details["description"] = "一段很长的简介，写满了这个频道的来历、栏目和每天的发布时间，看它换行之后是否整齐。";
            details["username"] = "";
            details["invite_link"] = "";
        }
        s.serveChannel(details);
        // Owner and admin get 120 join requests, subscriber and visitor none, so a large request
        // count and its absence both end up in the pictures.
        s.serveRequests(role >= 2 ? 120 : 0);
        s.listChannel(role == 1);
        QVERIFY(s.open({{QStringLiteral("name"), role == 0 ? QString::fromUtf8(kLongName) : QStringLiteral("晨报")}}));
        s.movePointerAway();
        s.grabBothThemes(name);
        // A visitor gets no menu picture. The four rows therefore give seven names: four profiles
        // and three with the "_menu" suffix.
        if (role >= 1) {
            s.advance(1s);
            QVERIFY(s.click("channelProfileMore"));
            s.answer();
            s.movePointerAway();
            s.grabBothThemes(name + QStringLiteral("_menu"));
        }
    }

    void sheets()
    {
        ChannelProfileScreen s(3, true, kWindow);
        QVERIFY(s.open());
        QVERIFY(s.click("channelReportRow"));
        s.answer();
        s.movePointerAway();
        s.grabBothThemes(QStringLiteral("channel_profile_report"));
        // Escape comes before the next sheet is opened, to keep the report sheet out of the
        // disband picture.
        s.key(Qt::Key_Escape);
        s.answer();
        // The sheet is opened by invoking its QML method by name, so this test does not cover the
        // row or button a user would press to reach it.
        s.findObject(QStringLiteral("channelDisbandSheet"))->metaObject()->invokeMethod(
            s.findObject(QStringLiteral("channelDisbandSheet")), "open");
        s.answer();
        s.movePointerAway();
        s.grabBothThemes(QStringLiteral("channel_profile_disband"));
    }

    void subscribers()
    {
        ChannelProfileScreen s(3, false, kWindow);
        boost::json::array list = ChannelProfileScreen::subscribers();
        // The extra member is appended to the standard list before the route is set; the page then
        // loads the usual rows plus one whose name is too long for its line.
        list.push_back(memberJson("u-long", "名字特别特别长的订阅者，长到要省略才放得下的那一种", 2));
        s.backend.setRoute("GET", kChannelMembersPath, FakeReply::envelope(0, "ok", list));
        QVERIFY(s.openSubscribers());
        s.movePointerAway();
        s.grabBothThemes(QStringLiteral("channel_subscribers"));
        s.subscriberList()->setSearchText(QStringLiteral("zz"));
        s.answer();
        s.grabBothThemes(QStringLiteral("channel_subscribers_no_match"));
    }

    void official()
    {
        OfficialPageScreen s(QSize(480, 960));
        // Nothing has been handed to show() yet, which makes this the empty state.
        QVERIFY(s.open());
        s.movePointerAway();
        s.grabBothThemes(QStringLiteral("official_announcement_empty"));

        MessageItem picture = announcement("p1", 30min, QString());
        // The helper builds a text item, so type, content and media URL are changed by hand.
        // Clearing the content gives a picture without a caption, while the missing one below
        // keeps its text.
        picture.type = MessageItemType::Image;
        picture.content.clear();
        picture.mediaUrl = s.servePicture(QStringLiteral("/media/p.png"));
        // A picture the loopback server does not have: the broken-image box.
        MessageItem missing = announcement("p0", 40min, QStringLiteral("配图加载失败时的样子"));
        missing.type = MessageItemType::Image;
        missing.mediaUrl = s.backend.url(QStringLiteral("/media/missing.png")).toString();
        // Registered before show(), since loading the absent picture triggers the warning. QtTest
        // also fails a test whose expected message never arrives, so this line proves the load was
        // tried.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no picture")));
        // Items are passed newest first: 30, 40 and 50 minutes, 27 hours, then 60 * 24 * 9 = 12960
        // minutes, which is nine days.
        s.show({picture, missing, announcement("m3", 50min, QStringLiteral("本周五晚 22:00 至 24:00 系统维护，期间消息可能延迟送达。")),
                announcement("m2", 27h, QStringLiteral("新版本 4.0.3 已发布：聊天列表更流畅，图片发送更快，修复了若干问题。"
                                                       "请在设置中检查更新，体验全部新功能。")),
                announcement("m1", std::chrono::minutes(60 * 24 * 9), QStringLiteral("欢迎使用 Lanmere！"))});
        s.advance(1s);
        s.movePointerAway();
        s.grabBothThemes(QStringLiteral("official_announcement_cards"));
        QQuickItem *list = s.find(QStringLiteral("officialList"));
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        s.advance(1s);
        s.movePointerAway();
        s.grabBothThemes(QStringLiteral("official_announcement_cards_end"));
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        s.advance(1s);

        // Index 1 is the second card press area counted from the top, so the list is scrolled back
        // to its beginning first. The right button asks for the options sheet.
        QVERIFY(s.clickItem(s.topToBottom("officialCardPress").at(1), Qt::RightButton));
        s.answer();
        s.movePointerAway();
        s.grabBothThemes(QStringLiteral("official_announcement_options"));
        s.key(Qt::Key_Escape);
        s.answer();
        QVERIFY(s.click("officialAbout"));
        s.answer();
        s.movePointerAway();
        s.grabBothThemes(QStringLiteral("official_announcement_about"));
    }
};

// The class lives in this source file, so the moc output has to be included below it for Q_OBJECT
// to link.
QTEST_MAIN(TestChannelProfileScreens)
#include "tst_channel_profile_screens.moc"
