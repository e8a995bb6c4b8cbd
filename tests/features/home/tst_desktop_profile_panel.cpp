/*
 * Checks how DesktopProfilePanel::build turns a panel request into a page name, a key, a title and
 * the inputs handed to that page. No page is created: each test builds a DesktopProfileInfo,
 * passes it through build() and compares the plain result. A table covers the types that need no
 * more than an id, and separate tests look at the inputs, the moment detail and the two editors.
 */
#include <QtTest>

#include "features/home/pages/desktop_profile_panel.h"

using namespace lanmere;

namespace {

// Without an id argument the request carries "id-7", which is the ending the table expects in keys
// that depend on the subject. Name and avatar are filled in, so a test about their absence has to
// reset them.
DesktopProfileInfo request(DesktopPanelType type, const QString &id = QString::fromUtf8("id-") + QString::number(7))
{
    DesktopProfileInfo info;
    info.desktopPanelType = type;
    info.id = id;
    info.name = QStringLiteral("Ann");
    info.avatar = QStringLiteral("https://media/a.png");
    return info;
}

} // namespace

class TestDesktopProfilePanel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void typeTable_data();
    void typeTable();
    void profileInputs();
    void momentWithoutItsMomentIsThePlaceholder();
    void editorsShareThePageUnderTheirOwnKeys();
};

// The type travels through the table as an int and is cast back in typeTable(). momentDetail has
// no row, because it needs a moment in addition to its id and is tested on its own.
void TestDesktopProfilePanel::typeTable_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("title");
    using enum DesktopPanelType;
    // An empty page name marks the placeholder; this is the only row that has one.
    QTest::newRow("none") << int(none) << "" << "" << "";
    // Keys of pages about a subject end in its id, so two users get two keys: "user_profile_" plus
    // "id-7" here.
    QTest::newRow("user") << int(user) << "UserProfilePage" << "user_profile_id-7" << "";
    QTest::newRow("group") << int(group) << "GroupProfilePage" << "group_profile_id-7" << "";
    QTest::newRow("channel") << int(channel) << "ChannelProfilePage" << "channel_profile_id-7" << "";
    // The id is left out of this key although the request has one, so every search request maps to
    // the same key.
    QTest::newRow("search") << int(search) << "DesktopSearchPanel" << "search_panel" << "";
    QTest::newRow("searchUsers") << int(searchUsers) << "DesktopSearchUsersPanel" << "search_users_panel" << "";
    QTest::newRow("friendRequests") << int(friendRequests) << "FriendRequestsPage" << "friend_requests_panel" << "";
    QTest::newRow("momentPublish") << int(momentPublish) << "DesktopMomentPublishPanel" << "moment_publish" << "";
    QTest::newRow("momentNotifications") << int(momentNotifications) << "DesktopMomentNotificationsPanel"
                                         << "moment_notifications" << "";
    QTest::newRow("momentSearch") << int(momentSearch) << "DesktopMomentSearchPanel" << "moment_search" << "";
    QTest::newRow("settingsProfile") << int(settingsProfile) << "ProfilePage" << "settings_profile" << "个人资料";
    QTest::newRow("settingsNotification") << int(settingsNotification) << "NotificationSettingsPage"
                                          << "settings_notification" << "通知和声音";
    QTest::newRow("settingsPrivacy") << int(settingsPrivacy) << "PrivacySettingsPage" << "settings_privacy"
                                     << "隐私和安全";
    // The keys are not derived from the type names: settingsDataStorage has "settings_data" and
    // settingsChatSettings has "settings_chat". They have to be matched as written.
    QTest::newRow("settingsDataStorage") << int(settingsDataStorage) << "DataStoragePage" << "settings_data"
                                         << "数据和存储";
    QTest::newRow("settingsChatSettings") << int(settingsChatSettings) << "ChatSettingsPage" << "settings_chat"
                                          << "聊天设置";
    QTest::newRow("settingsDevices") << int(settingsDevices) << "DevicesPage" << "settings_devices" << "设备";
    QTest::newRow("settingsStickers") << int(settingsStickers) << "StickersPage" << "settings_stickers"
                                      << "贴纸和表情";
    QTest::newRow("settingsFaq") << int(settingsFaq) << "FAQPage" << "settings_faq" << "常见问题";
    // The one settings page in the table without a title.
    QTest::newRow("settingsAbout") << int(settingsAbout) << "DesktopDynamicAboutPanel" << "settings_about" << "";
    QTest::newRow("groupEdit") << int(groupEdit) << "GroupEditPage" << "group_edit_id-7" << "编辑群组";
    QTest::newRow("channelEdit") << int(channelEdit) << "GroupEditPage" << "channel_edit_id-7" << "编辑频道";
}

void TestDesktopProfilePanel::typeTable()
{
    QFETCH(int, type);
    QFETCH(QString, page);
    QFETCH(QString, key);
    QFETCH(QString, title);
    const DesktopProfilePanel panel = DesktopProfilePanel::build(request(static_cast<DesktopPanelType>(type)));
    QCOMPARE(panel.page, page);
    QCOMPARE(panel.key, key);
    QCOMPARE(panel.title, title);
    // Ties the placeholder flag to the page name for every row, so neither can change without the
    // other.
    QCOMPARE(panel.isPlaceholder(), page.isEmpty());
    // Framed settings pages are all embedded.
    if (panel.isFramed())
        QCOMPARE(panel.inputs.value(QStringLiteral("embedded")).toBool(), true);
}

// The same id is handed over under a name that depends on the type: "userId" for a user,
// "channelId" for a channel.
void TestDesktopProfilePanel::profileInputs()
{
    DesktopProfileInfo info = request(DesktopPanelType::user);
    info.chatId = QStringLiteral("c1");
    const DesktopProfilePanel user = DesktopProfilePanel::build(info);
    QCOMPARE(user.inputs.value(QStringLiteral("userId")).toString(), QStringLiteral("id-7"));
    QCOMPARE(user.inputs.value(QStringLiteral("name")).toString(), QStringLiteral("Ann"));
    QCOMPARE(user.inputs.value(QStringLiteral("avatar")).toString(), QStringLiteral("https://media/a.png"));
    QCOMPARE(user.inputs.value(QStringLiteral("chatId")).toString(), QStringLiteral("c1"));
    QCOMPARE(user.inputs.value(QStringLiteral("embedded")).toBool(), true);

    // Resetting the optionals makes a request that knows only its id.
    DesktopProfileInfo bare = request(DesktopPanelType::channel);
    bare.name.reset();
    bare.avatar.reset();
    const DesktopProfilePanel channel = DesktopProfilePanel::build(bare);
    QCOMPARE(channel.inputs.value(QStringLiteral("channelId")).toString(), QStringLiteral("id-7"));
    // An empty string would still be a valid variant, so this demands that an absent name is left
    // out and not passed on as blank text.
    QVERIFY(!channel.inputs.value(QStringLiteral("name")).isValid());
    QVERIFY(!channel.inputs.value(QStringLiteral("avatar")).isValid());
}

void TestDesktopProfilePanel::momentWithoutItsMomentIsThePlaceholder()
{
    // The id "m1" alone is not enough for a page, so build() falls back to the placeholder until
    // the moment itself is set.
    DesktopProfileInfo info = request(DesktopPanelType::momentDetail, QStringLiteral("m1"));
    QVERIFY(DesktopProfilePanel::build(info).isPlaceholder());
    info.moment = Moment{QStringLiteral("m1")};
    const DesktopProfilePanel panel = DesktopProfilePanel::build(info);
    QCOMPARE(panel.page, QStringLiteral("DesktopMomentDetailPanel"));
    QCOMPARE(panel.key, QStringLiteral("moment_detail_m1"));
    QCOMPARE(panel.inputs.value(QStringLiteral("momentId")).toString(), QStringLiteral("m1"));
    // Compares the whole moment and not just its id, so the page gets the record the request
    // carried.
    QCOMPARE(panel.inputs.value(QStringLiteral("moment")).value<Moment>(), *info.moment);
}

void TestDesktopProfilePanel::editorsShareThePageUnderTheirOwnKeys()
{
    const DesktopProfilePanel group = DesktopProfilePanel::build(request(DesktopPanelType::groupEdit, QStringLiteral("g")));
    const DesktopProfilePanel channel = DesktopProfilePanel::build(request(DesktopPanelType::channelEdit, QStringLiteral("g")));
    QCOMPARE(group.page, channel.page);
    // Equal pages and equal inputs leave the key and the title as the only things that tell the
    // two editors apart.
    QCOMPARE(group.inputs, channel.inputs);
    QCOMPARE(group.inputs.value(QStringLiteral("chatId")).toString(), QStringLiteral("g"));
    // For the id "g" the keys are "group_edit_g" and "channel_edit_g". If they were equal, a group
    // and a channel with the same id could not be distinguished by key.
    QVERIFY(group.key != channel.key);
    QVERIFY(group.title != channel.title);
}

// Only plain values are built and compared, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestDesktopProfilePanel)
#include "tst_desktop_profile_panel.moc"
