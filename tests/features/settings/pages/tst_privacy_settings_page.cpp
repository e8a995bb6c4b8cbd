/*
 * Drives the whole privacy settings page from outside: each test builds a PrivacyScreen, opens it,
 * clicks rows by their object names and compares the texts, switches, message bars and requests
 * that result. The screen carries a fake backend, a clock the test moves by hand, a recording
 * haptics object and a scripted biometrics prompt. Replies and biometrics are set up before
 * open(), because opening already fetches the counts. A reply delayed with after() arrives only
 * once the clock has been advanced, which makes the state between request and answer visible.
 * newBars() hands over the messages shown since its previous call, so every read also starts a new
 * span.
 */
#include <QtTest>

#include "core/i18n/language_provider.h"
#include "features/settings/pages/privacy_settings_page/privacy_settings_service.h"
#include "features/settings/pages/privacy_settings_page/privacy_settings_view_model.h"
#include "features/settings/pages/privacy_screen.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its rows. No member is shared between tests, since every test builds its own
// PrivacyScreen.
class TestPrivacySettingsPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsTheFiveCardsInOrder_data();
    void showsTheFiveCardsInOrder();
    void aPickerMarksTheCurrentChoiceAndSaysWhatChanged();
    void aRefusedChoiceReturnsWithTheServersMessage_data();
    void aRefusedChoiceReturnsWithTheServersMessage();
    void countsTheBlockedUsersAgainAfterTheirPage_data();
    void countsTheBlockedUsersAgainAfterTheirPage();
    void endingTheOtherSessionsCountsTheDevicesAgain_data();
    void endingTheOtherSessionsCountsTheDevicesAgain();
    void biometricsAreVerifiedBeforeTheyTurnOn_data();
    void biometricsAreVerifiedBeforeTheyTurnOn();
    void grabs();
};

void TestPrivacySettingsPage::showsTheFiveCardsInOrder_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("biometrics");
    QTest::addColumn<QStringList>("titles");
    // The biometric row exists only where the device supports it, so the security card has five
    // rows without it and six with it.
    QTest::addColumn<int>("securityRows");
    QTest::newRow("Chinese, no biometrics") << false << false << QStringList{"隐私", "安全", "活跃会话", "账户"} << 5;
    QTest::newRow("English, biometrics")
        << true << true << QStringList{"PRIVACY", "SECURITY", "ACTIVE SESSIONS", "ACCOUNT"} << 6;
}

void TestPrivacySettingsPage::showsTheFiveCardsInOrder()
{
    QFETCH(bool, english);
    QFETCH(bool, biometrics);
    QFETCH(QStringList, titles);
    QFETCH(int, securityRows);

    PrivacyScreen s;
    // Support is set before open(), so the page already finds it when it builds the security card.
    s.biometrics->supported = biometrics;
    if (english)
        s.screen.container.read(languageProvider)->setLanguage(AppLanguage::en);
    QVERIFY(s.open());
    QCOMPARE((QStringList{s.text("privacySectionTitle"), s.text("securitySectionTitle"), s.text("sessionsSectionTitle"),
                          s.text("accountSectionTitle")}),
             titles);
    // Counts the rows the card says it shows, so a hidden biometric row does not count.
    QCOMPARE(s.screen.find(QStringLiteral("securityCard"))->property("shownRows").toList().size(), securityRows);
    QCOMPARE(s.shows("biometricRow"), biometrics);
    // The defaults, then the counts.
    QCOMPARE((QStringList{s.value("lastSeenRow"), s.value("phoneRow"), s.value("groupsRow"), s.value("appLockRow"),
                          s.value("autoLockRow"), s.value("autoDeleteRow"), s.value("blockedUsersRow")}),
             (QStringList{"所有人", "联系人", "所有人", english ? "Not Set" : "未设置", "立即", "6 个月", "0"}));
    // The device count and the unset app lock follow the language, while the stored choices such
    // as 所有人 or 6 个月 appear as they are in both languages.
    QCOMPARE(s.value("sessionsRow"), english ? QStringLiteral("2 devices") : QStringLiteral("2 台设备"));
    QVERIFY(s.isOn("phoneSearchRow") && s.isOn("shortIdSearchRow") && !s.isOn("twoStepRow") && !s.isOn("deviceLockRow"));
    // Rows with a value end in a chevron; the two red ones in nothing.
    for (const char *row : {"lastSeenRow", "sessionsRow", "blockedUsersRow", "passwordChangeRow"})
        QVERIFY2(!s.screen.findAll(QStringLiteral("settingsValue"), s.screen.find(QString::fromLatin1(row))).isEmpty(), row);
    for (const char *row : {"terminateOthersRow", "deleteAccountRow"})
        QVERIFY2(s.screen.findAll(QStringLiteral("settingsValue"), s.screen.find(QString::fromLatin1(row))).isEmpty(), row);
    // Every element that can take focus must have a name; the comparison with an empty list prints
    // the offenders when it fails.
    QCOMPARE(s.screen.unnamedFocusables(), QStringList());
    // The walk starts at the first row and should follow the cards downwards: privacy, then
    // security, then account. The back button has to be within reach of the Tab key too, but its
    // position is left open.
    const QStringList order = s.screen.tabOrder(s.screen.find(QStringLiteral("lastSeenRow")));
    QCOMPARE(order.first(), QStringLiteral("lastSeenRow"));
    QVERIFY(order.indexOf(QStringLiteral("phoneRow")) < order.indexOf(QStringLiteral("twoStepRow")));
    QVERIFY(order.indexOf(QStringLiteral("twoStepRow")) < order.indexOf(QStringLiteral("deleteAccountRow")));
    QVERIFY(order.contains(QStringLiteral("pageBack")));
}

void TestPrivacySettingsPage::aPickerMarksTheCurrentChoiceAndSaysWhatChanged()
{
    PrivacyScreen s;
    // The PUT route is in place before any choice is made; it answers at once until the delayed
    // one below replaces it.
    s.screen.backend.setRoute("PUT", PrivacyScreen::kPrivacy, FakeReply::envelope(0, "ok"));
    QVERIFY(s.open());
    // Drops whatever opening the page recorded, so the comparison further down sees just two
    // entries: one for opening the picker and one for choosing.
    s.haptics.calls.clear();
    s.click("phoneRow");
    QCOMPARE(s.text("privacyChoiceHeader"), QStringLiteral("谁可以看到你的手机号"));
    const QList<QQuickItem *> checks = s.screen.findAll(QStringLiteral("privacyChoiceCheck"));
    QCOMPARE(checks.size(), 3);
    // The phone number defaults to 联系人, the second of three choices, so only the middle check mark
    // shows.
    QVERIFY(!checks[0]->isVisible() && checks[1]->isVisible() && !checks[2]->isVisible());
    // The two seconds pass only when the clock is advanced, which leaves time to look at the page
    // with the request still open. Choice 1 is already the current one; picking it still sends the
    // request and brings the message.
    s.screen.backend.setRoute("PUT", PrivacyScreen::kPrivacy, FakeReply::envelope(0, "ok").after(2s));
    s.click("privacyChoice_1");
    // The row moves at once; the text waits for the server to take the choice.
    QCOMPARE(s.value("phoneRow"), QStringLiteral("联系人"));
    // No bar may show while the PUT is unanswered, or a refusal would follow a message that
    // claimed success.
    QVERIFY(s.bars->state().isEmpty());
    s.screen.clock.advance(2s);
    QTRY_COMPARE(barTexts(*s.bars), QStringList{"已更新手机号设置"});
    // Back to an immediate reply, so the group and auto-delete choices below finish without moving
    // the clock.
    s.screen.backend.setRoute("PUT", PrivacyScreen::kPrivacy, FakeReply::envelope(0, "ok"));
    // Shown for a second, then gone.
    s.screen.clock.advance(1200ms);
    s.screen.settle();
    QVERIFY(s.bars->state().isEmpty());
    // The bar has left the screen, yet newBars() still returns it once: it reports what was shown,
    // not what is showing.
    QCOMPARE(s.newBars(), QStringList{"已更新手机号设置"});
    QCOMPARE(s.value("phoneRow"), QStringLiteral("联系人"));
    QCOMPARE(s.haptics.calls, (QStringList{"selection", "selection"}));

    // The groups' picker takes its description as header.
    s.click("groupsRow");
    QCOMPARE(s.text("privacyChoiceHeader"), QStringLiteral("谁可以将你添加到群组"));
    s.click("privacyChoice_2");
    // Choices are numbered from zero, so privacyChoice_2 is the third entry, 无.
    QCOMPARE(s.value("groupsRow"), QStringLiteral("无"));
    QCOMPARE(s.newBars(), QStringList{"已更新群组设置"});

    // An auto-lock time says nothing and sends nothing.
    s.screen.backend.clearRequests();
    s.click("autoLockRow");
    QCOMPARE(s.text("privacyChoiceHeader"), QStringLiteral("自动锁定时间"));
    s.click("privacyChoice_4");
    QCOMPARE(s.value("autoLockRow"), QStringLiteral("5 小时"));
    // The requests were cleared just before, so the earlier PUTs for phone and groups cannot be
    // mistaken for one from the auto-lock time.
    QVERIFY(s.screen.backend.expectNoRequest(PrivacyScreen::kPrivacy));
    QCOMPARE(s.newBars(), QStringList());

    s.click("autoDeleteRow");
    s.click("privacyChoice_1");
    // The message carries the chosen period itself: going from the default 6 个月 to choice 1 puts 3
    // 个月 into the text.
    QCOMPARE(s.newBars(), QStringList{"账号将在 3 个月 不活跃后自动注销"});
    QCOMPARE(s.value("autoDeleteRow"), QStringLiteral("3 个月"));
}

void TestPrivacySettingsPage::aRefusedChoiceReturnsWithTheServersMessage_data()
{
    // The row is clicked by object name. isSwitch tells whether that click already makes the
    // change or only opens a picker.
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<bool>("isSwitch");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QStringList>("bars");
    // No success text for a choice the server did not take: only its reason.
    QTest::newRow("a picker, refused") << QByteArray("lastSeenRow") << false << FakeReply::envelope(4003, "不允许")
                                       << QStringList{"不允许"};
    // The client's text for a transport failure.
    QTest::newRow("a picker, unreachable") << QByteArray("lastSeenRow") << false << FakeReply::dropped()
                                           << QStringList{"<transport>"};
    QTest::newRow("auto delete, refused") << QByteArray("autoDeleteRow") << false << FakeReply::envelope(4003, "不允许")
                                          << QStringList{"不允许"};
    // The switches return silently.
    QTest::newRow("phone search, refused") << QByteArray("phoneSearchRow") << true << FakeReply::envelope(4003, "不允许")
                                           << QStringList{};
    QTest::newRow("device lock, unreachable") << QByteArray("deviceLockRow") << true << FakeReply::dropped() << QStringList{};
}

void TestPrivacySettingsPage::aRefusedChoiceReturnsWithTheServersMessage()
{
    QFETCH(QByteArray, row);
    QFETCH(bool, isSwitch);
    QFETCH(FakeReply, reply);
    QFETCH(QStringList, bars);

    PrivacyScreen s;
    s.screen.backend.setRoute("PUT", PrivacyScreen::kPrivacy, reply);
    QVERIFY(s.open());
    // A switch is turned into "0" or "1" so that switches and pickers can share one comparison of
    // before and after.
    const QString before = isSwitch ? QString::number(s.isOn(row.constData())) : s.value(row.constData());
    s.click(row.constData());
    if (!isSwitch)
        s.click(row == "autoDeleteRow" ? "privacyChoice_3" : "privacyChoice_2"); // not the current choice
    // Read once and kept, because a second call would no longer return these messages.
    const QStringList shownBars = s.newBars();
    QCOMPARE(isSwitch ? QString::number(s.isOn(row.constData())) : s.value(row.constData()), before);
    // After a dropped connection only the number of bars counts, not their wording: one for a
    // picker, none for a switch. For an answered request the text must match exactly, since it is
    // the server's own reason.
    if (reply.fault == FakeReply::Fault::Drop)
        QCOMPARE(shownBars.size(), bars.size());
    else
        QCOMPARE(shownBars, bars);
}

void TestPrivacySettingsPage::countsTheBlockedUsersAgainAfterTheirPage_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QString>("count");
    // The count is the length of the list. A reply without a list counts as 0, and so does a
    // refusal when no earlier count exists.
    QTest::newRow("code 0 without a list") << QByteArray(R"({"code":0,"data":{}})") << "0";
    QTest::newRow("refused before any success") << QByteArray(R"({"code":500,"message":"x"})") << "0";
    QTest::newRow("two entries") << QByteArray(R"({"code":0,"data":{"list":[{"user_id":1},{"user_id":2}]}})") << "2";
}

void TestPrivacySettingsPage::countsTheBlockedUsersAgainAfterTheirPage()
{
    QFETCH(QByteArray, first);
    QFETCH(QString, count);

    PrivacyScreen s(R"({"code":0,"data":{}})", first);
    // Replaces the immediate reply with the same body one second later, so the row can be seen
    // before the count is known.
    s.screen.backend.setRoute("GET", PrivacyScreen::kBlocked, FakeReply::jsonText(first.toStdString()).after(1s));
    QVERIFY(s.open());
    // Dots stand in the row while the count is on its way, so a pending count cannot be read as 0.
    QCOMPARE(s.value("blockedUsersRow"), QStringLiteral("..."));
    s.screen.clock.advance(1s);
    s.screen.settle();
    QCOMPARE(s.value("blockedUsersRow"), count);

    s.screen.backend.setRoute("GET", PrivacyScreen::kBlocked,
                              FakeReply::jsonText(R"({"code":0,"data":{"list":[{"user_id":9}]}})"));
    s.screen.clock.advance(500ms); // past the client's repeat window
    s.click("blockedUsersRow");
    // The row pushes the blocked users page on the router; the page underneath stays and counts
    // again when that page is popped.
    QCOMPARE(s.router->pages().constLast().route.page, QStringLiteral("BlockedUsersPage"));
    s.router->pop();
    s.screen.settle();
    // The second reply has one entry, while the first counts were 0, 0 and 2. In every case 1 can
    // only come from a new request made after the return.
    QCOMPARE(s.value("blockedUsersRow"), QStringLiteral("1"));
}

void TestPrivacySettingsPage::endingTheOtherSessionsCountsTheDevicesAgain_data()
{
    QTest::addColumn<FakeReply>("reply");
    // Besides being compared, the message tells the test body which outcome it is in.
    QTest::addColumn<QStringList>("bars");
    QTest::addColumn<QString>("count");
    QTest::newRow("taken") << FakeReply::envelope(0, "ok") << QStringList{"已终止所有其他会话"} << "1 台设备";
    // A refusal shows the server's message and leaves the earlier count of two devices standing.
    QTest::newRow("refused") << FakeReply::envelope(4030, "会话已过期") << QStringList{"会话已过期"} << "2 台设备";
}

void TestPrivacySettingsPage::endingTheOtherSessionsCountsTheDevicesAgain()
{
    QFETCH(FakeReply, reply);
    QFETCH(QStringList, bars);
    QFETCH(QString, count);

    PrivacyScreen s;
    s.screen.backend.setRoute("POST", PrivacyScreen::kTerminate, reply);
    QVERIFY(s.open());
    QCOMPARE(s.value("sessionsRow"), QStringLiteral("2 台设备"));
    s.haptics.calls.clear();
    s.click("terminateOthersRow");
    QCOMPARE(s.dialogTitle(), QStringLiteral("终止所有其他会话"));
    // The click on the row gives "selection" and the dialog that opens adds "medium".
    QCOMPARE(s.haptics.calls, (QStringList{"selection", "medium"}));
    // Forgets the device request made while opening, so that the check for no request in the
    // refused case covers only what follows the confirmation.
    s.screen.backend.clearRequests();
    // From here on the server would report a single device. If a refusal counted again by mistake,
    // the request itself would be noticed below.
    s.screen.backend.setRoute("GET", PrivacyScreen::kDevices,
                              FakeReply::jsonText(R"({"code":0,"data":{"devices":[{"device_id":"a"}]}})").after(1s));
    s.screen.clock.advance(500ms); // past the client's repeat window
    s.click("terminateOthersConfirm");
    QCOMPARE(s.screen.backend.requestsTo(PrivacyScreen::kTerminate).size(), 1);
    if (bars.first() == QStringLiteral("已终止所有其他会话")) {
        // After success the old count is withdrawn at once and dots show until the delayed reply
        // arrives; then 2 becomes 1.
        QCOMPARE(s.value("sessionsRow"), QStringLiteral("..."));
        s.screen.clock.advance(1s);
        s.screen.settle();
    } else {
        QVERIFY(s.screen.backend.expectNoRequest(PrivacyScreen::kDevices));
    }
    QCOMPARE(s.value("sessionsRow"), count);
    QCOMPARE(s.newBars(), bars);
}

void TestPrivacySettingsPage::biometricsAreVerifiedBeforeTheyTurnOn_data()
{
    QTest::addColumn<int>("answer"); // 1 verified, 0 declined, -1 the request raises
    QTest::addColumn<bool>("on");
    QTest::addColumn<QStringList>("bars");
    QTest::newRow("verified") << 1 << true << QStringList{"已启用生物识别解锁"};
    QTest::newRow("declined") << 0 << false << QStringList{};
    QTest::newRow("refused by the platform") << -1 << false << QStringList{"生物识别验证失败"};
}

void TestPrivacySettingsPage::biometricsAreVerifiedBeforeTheyTurnOn()
{
    QFETCH(int, answer);
    QFETCH(bool, on);
    QFETCH(QStringList, bars);

    PrivacyScreen s;
    s.biometrics->supported = true;
    // For -1 the answer is left unset, which makes the fake raise instead of returning yes or no.
    if (answer >= 0)
        s.biometrics->answer = answer == 1;
    QVERIFY(s.open());
    QVERIFY(s.shows("biometricRow"));
    s.click("biometricRow");
    // The fake keeps the reason of each prompt, so this list shows both that the user was asked
    // once and with which text.
    QCOMPARE(s.biometrics->reasons, QStringList{"验证身份以启用生物识别解锁"});
    QVERIFY(s.biometrics->lastOptions.biometricOnly && s.biometrics->lastOptions.stickyAuth
            && s.biometrics->lastOptions.useErrorDialogs && s.biometrics->lastOptions.sensitiveTransaction);
    // The switch turns on only for a verified user. Declining is the user's own decision and stays
    // silent, while a platform error is reported.
    QCOMPARE(s.isOn("biometricRow"), on);
    QCOMPARE(s.newBars(), bars);
    if (!on)
        return;
    // Turning it off asks nothing.
    s.click("biometricRow");
    QVERIFY(!s.isOn("biometricRow"));
    // Still the one reason from turning it on: switching off did not prompt again.
    QCOMPARE(s.biometrics->reasons.size(), 1);
    QCOMPARE(s.newBars(), QStringList{"已关闭生物识别解锁"});
}

void TestPrivacySettingsPage::grabs()
{
    // Builds 121 entries, 120 repeated ones with a trailing comma and a last one without, so the
    // JSON stays valid and the count has three digits.
    const QByteArray longBlocked = R"({"code":0,"data":{"list":[)" + QByteArray(R"({"user_id":1},)").repeated(120) + R"({"user_id":2}]}})";
    for (const bool embedded : {false, true}) {
        // The server's text is none of the picker's choices and far longer than them, which puts
        // the row's value under pressure for width in the pictures.
        PrivacyScreen s(R"({"code":0,"data":{"phone_visibility":"一个服务器给的很长很长很长很长很长很长的可见范围说明文字","two_step_enabled":true}})",
                        longBlocked);
        QVERIFY(s.open(embedded));
        // Keeps a hover highlight under the pointer out of the pictures.
        s.screen.movePointerAway();
        s.screen.grabBothThemes(embedded ? QStringLiteral("privacy_embedded") : QStringLiteral("privacy_page"));
        // The picker is grabbed only from the standalone page.
        if (embedded)
            continue;
        s.click("phoneRow");
        s.screen.grabBothThemes(QStringLiteral("privacy_picker"));
    }
}

// The test class is defined in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestPrivacySettingsPage)
#include "tst_privacy_settings_page.moc"
