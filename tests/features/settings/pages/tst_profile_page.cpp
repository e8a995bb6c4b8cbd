/*
 * Tests the profile editor from the outside: it types, clicks and pastes on a ProfileScreen, then
 * compares the page, the recorded requests, the dialogs, the snack bars and the clipboard. The
 * session's user is filled in before the page opens, because the fields take their first text from
 * it. A changed user name passes through a delayed check whose outcome decides whether "done"
 * shows a message, asks for confirmation or saves. check() brings a waiting check to its request
 * and answer() lets replies arrive, so the order of these calls decides which state a test sees.
 */
#include <QtTest>

#include "profile_screen.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

// The own-profile editor: what it shows of the session, the user name field and its check,
// saving (with the confirmation of a new user name), copying and the invitation link.
class TestProfilePage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void headerShowsTheSessionsUser_data();
    void headerShowsTheSessionsUser();
    void premiumCardByTier_data();
    void premiumCardByTier();
    void pastedUsernameKeepsNameCharacters_data();
    void pastedUsernameKeepsNameCharacters();
    void statusMarkFollowsTheCheck();
    void refusedCheckIsTheSaveBarsMessage();
    void savingWhileTheCheckIsPendingAsksToVerify();
    void nameOrBioOnlySavesAllThreeWithoutAsking();
    void changedUsernameIsConfirmedFirst_data();
    void changedUsernameIsConfirmedFirst();
    void clearedUsernameSavesEmptyWithoutAsking();
    void embeddedSaveClosesThePanelAfterTheFrame();
    void refusedSaveKeepsTheFields();
    void replyAfterThePageClosedChangesNothing();
    void copyIconCopiesTheField();
    void inviteLink_data();
    void inviteLink();
    void inviteLinkWaitsForLoadingSettings();
    void rowsOpenTheirPages();
    void keyboardAndNames();
};

// The name in the header falls back from nickname to user name to a fixed text, while the fields
// below show the raw values, empty ones included.
void TestProfilePage::headerShowsTheSessionsUser_data()
{
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("shown");
    QTest::newRow("nickname") << "Ada" << "ada" << "Ada";
    QTest::newRow("no nickname: the user name") << "" << "ada" << "ada";
    QTest::newRow("neither") << "" << "" << "离线";
}

void TestProfilePage::headerShowsTheSessionsUser()
{
    QFETCH(QString, nickname);
    QFETCH(QString, username);
    QFETCH(QString, shown);
    ProfileScreen screen;
    screen.user.nickname = nickname;
    screen.user.username = username;
    QVERIFY(screen.openRouted());
    QCOMPARE(screen.find(QStringLiteral("profileName"))->property("name").toString(), shown);
    QCOMPARE(screen.find(QStringLiteral("profileNameField"))->property("text").toString(), nickname);
    QCOMPARE(screen.find(QStringLiteral("profileUsernameField"))->property("text").toString(), username);
    QCOMPARE(screen.find(QStringLiteral("profileBioField"))->property("text").toString(), QStringLiteral("写代码的人"));
    // The fields keep what was typed when the session changes; the header follows it.
    screen.vm()->setName(QStringLiteral("typed"));
    // A copy of the session's user with only the nickname changed, so what moves in the header can
    // come from nothing else. It shows "Grace" in all three rows, whatever the fallback was
    // before.
    User renamed = screen.user;
    renamed.nickname = QStringLiteral("Grace");
    screen.replaceUser(renamed);
    QCOMPARE(screen.find(QStringLiteral("profileName"))->property("name").toString(), QStringLiteral("Grace"));
    QCOMPARE(screen.find(QStringLiteral("profileNameField"))->property("text").toString(), QStringLiteral("typed"));
    // Neither typing nor a changed session saves anything by itself.
    QVERIFY(screen.backend.expectNoRequest(kMePath));
}

// The colours are the gradient's stops as ARGB. Two tiers have their own set, "monthly" stands for
// the tiers that share the general one, and a user without a tier gets an empty list and no card.
void TestProfilePage::premiumCardByTier_data()
{
    QTest::addColumn<QString>("tier");
    QTest::addColumn<QList<quint32>>("colours");
    QTest::newRow("none") << "" << QList<quint32>{};
    QTest::newRow("yearly") << "yearly" << QList<quint32>{0xFF111827, 0xFF7C2D12, 0xFFF59E0B};
    QTest::newRow("quarterly") << "quarterly" << QList<quint32>{0xFF1E1B4B, 0xFF4338CA, 0xFF06B6D4};
    QTest::newRow("any other") << "monthly" << QList<quint32>{0xFF0F172A, 0xFF312E81, 0xFF7C3AED};
}

void TestProfilePage::premiumCardByTier()
{
    QFETCH(QString, tier);
    QFETCH(QList<quint32>, colours);
    ProfileScreen screen;
    // Without a tier the field is left as the fixture made it instead of being set to an empty
    // string.
    if (!tier.isEmpty())
        screen.user.premiumType = tier;
    // The same in each row, so the gradients can differ only through the tier.
    screen.user.nicknameColor = QStringLiteral("bg:2,name:9");
    QVERIFY(screen.openRouted());
    QQuickItem *card = screen.find(QStringLiteral("profilePremiumCard"));
    QCOMPARE(card->isVisible(), !tier.isEmpty());
    QList<quint32> shown;
    // rgba() packs a colour as 0xAARRGGBB, the form used in the table, so the lists compare
    // directly.
    for (const QColor &colour : screen.vm()->premiumGradient())
        shown.append(colour.rgba());
    QCOMPARE(shown, colours);
    // The card is hidden here, so there is no text to find and nothing to grab.
    if (tier.isEmpty())
        return;
    QVERIFY(screen.findText(QStringLiteral("Premium Identity")));
    screen.movePointerAway();
    screen.grabBothThemes(QStringLiteral("profile_premium_") + tier);
}

// Two rules are covered: characters that a user name may not hold are dropped, and what remains is
// cut at 20, so a to y becomes a to t.
void TestProfilePage::pastedUsernameKeepsNameCharacters_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::newRow("hyphen and space dropped") << "a-b c" << "abc";
    QTest::newRow("25 characters: the first 20") << "abcdefghijklmnopqrstuvwxy" << "abcdefghijklmnopqrst";
}

void TestProfilePage::pastedUsernameKeepsNameCharacters()
{
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    ProfileScreen screen;
    // An empty field makes the pasted text the whole content; with "ada" already there, the result
    // would mix both.
    screen.user.username.clear();
    screen.answerChecks(true);
    QVERIFY(screen.openRouted());
    QGuiApplication::clipboard()->setText(pasted);
    QVERIFY(screen.click(QStringLiteral("profileUsernameField")));
    // The paste goes through the real key path, so the filter has to work on text that arrives in
    // one piece and not only on single keystrokes.
    screen.key(Qt::Key_V, Qt::ControlModifier);
    screen.settle();
    QCOMPARE(screen.find(QStringLiteral("profileUsernameField"))->property("text").toString(), kept);
    // The field and the view model must agree; if only the display were filtered, the raw text
    // would be checked and saved.
    QCOMPARE(screen.vm()->username(), kept);
    screen.check();
    QCOMPARE(screen.backend.requestsTo(kCheckPath).size(), 1);
    QCOMPARE(QString::fromUtf8(screen.backend.requestsTo(kCheckPath).constFirst().body),
             QStringLiteral("{\"username\":\"%1\"}").arg(kept));
}

void TestProfilePage::statusMarkFollowsTheCheck()
{
    ProfileScreen screen;
    // The reply is held back 200 ms of the screen's clock, which leaves time to see the ring while
    // the request is already out.
    screen.backend.setRoute("POST", kCheckPath,
                            FakeReply::envelope(0, "ok", boost::json::object{{"available", true}}).after(200ms));
    QVERIFY(screen.openRouted());
    QCOMPARE(screen.shownStatus(), QStringLiteral("none"));
    // "ab" then "abc" within 500 ms: one request, the ring from the first keystroke to the reply.
    screen.vm()->setUsername(QStringLiteral("ab"));
    screen.settle();
    QCOMPARE(screen.shownStatus(), QStringLiteral("usernameChecking"));
    // 300 ms is less than the 500 ms wait, so "abc" starts the wait again and "ab" is never sent.
    screen.clock.advance(300ms);
    screen.vm()->setUsername(QStringLiteral("abc"));
    screen.check();
    // The request is out now but its reply is not due yet, so the ring has to stay; the 200 ms
    // below bring the answer.
    QCOMPARE(screen.shownStatus(), QStringLiteral("usernameChecking"));
    screen.grabBothThemes(QStringLiteral("profile_username_checking"));
    screen.clock.advance(200ms);
    screen.answer();
    QCOMPARE(screen.shownStatus(), QStringLiteral("usernameAvailable"));
    QCOMPARE(screen.backend.requestsTo(kCheckPath).size(), 1);
    QCOMPARE(QString::fromUtf8(screen.backend.requestsTo(kCheckPath).constFirst().body),
             QStringLiteral("{\"username\":\"abc\"}"));
    screen.movePointerAway();
    screen.grabBothThemes(QStringLiteral("profile_username_available"));
    // Typing back the saved name hides the mark at once and asks nothing.
    screen.backend.clearRequests();
    screen.vm()->setUsername(QStringLiteral("ada"));
    screen.settle();
    QCOMPARE(screen.shownStatus(), QStringLiteral("none"));
    // Runs past the time a check would need, which shows that the saved name left none waiting.
    screen.check();
    QVERIFY(screen.backend.expectNoRequest(kCheckPath));
    QCOMPARE(screen.shownStatus(), QStringLiteral("none"));
}

// The server's refusal of the name is kept and becomes the message when saving is tried. The save
// stops there, with neither the confirmation dialog nor a PUT.
void TestProfilePage::refusedCheckIsTheSaveBarsMessage()
{
    ProfileScreen screen;
    screen.backend.setRoute("POST", kCheckPath, FakeReply::envelope(409, "用户名已被占用", 409));
    screen.answerSaves();
    QVERIFY(screen.openRouted());
    screen.vm()->setUsername(QStringLiteral("grace"));
    screen.check();
    QCOMPARE(screen.shownStatus(), QStringLiteral("usernameTaken"));
    screen.movePointerAway();
    screen.grabBothThemes(QStringLiteral("profile_username_taken"));
    QVERIFY(screen.click(QStringLiteral("profileDone")));
    screen.settle();
    QCOMPARE(screen.shownBars(), QStringList{QStringLiteral("用户名已被占用")});
    const SnackBarEntry &bar = screen.bars->state().constLast();
    QCOMPARE(bar.colour, QColor(0xFFE53935u));
    QCOMPARE(bar.radius, 10.0);
    QCOMPARE(bar.form, SnackBarForm::floating);
    QVERIFY(screen.newestBarShownFor(AppSnackBar::kPlainShownFor));
    QVERIFY(screen.puts().isEmpty());
    QVERIFY(screen.dialogs->state().isEmpty());
}

// A changed name without an answer must not be saved. This holds both before the check has gone
// out and after one whose reply could not be used.
void TestProfilePage::savingWhileTheCheckIsPendingAsksToVerify()
{
    ProfileScreen screen;
    screen.answerChecks(true);
    screen.answerSaves();
    QVERIFY(screen.openRouted());
    screen.vm()->setUsername(QStringLiteral("grace"));
    QVERIFY(screen.click(QStringLiteral("profileDone")));
    screen.settle();
    QCOMPARE(screen.shownBars(), QStringList{QStringLiteral("请先验证用户名")});
    QVERIFY(screen.dialogs->state().isEmpty());
    QVERIFY(screen.backend.expectNoRequest(kMePath));
    // A check that fails on the way leaves no answer either.
    screen.backend.setRoute("POST", kCheckPath, FakeReply::jsonText(R"({"code":0,"data":"?"})"));
    // The reply has code 0 but its data is a string and not an object with "available". It counts
    // as no answer: the mark disappears instead of showing taken or available.
    screen.check();
    QCOMPARE(screen.shownStatus(), QStringLiteral("none"));
    QVERIFY(screen.click(QStringLiteral("profileDone")));
    screen.settle();
    // Only the newest bar is compared, since the one from the first attempt may still be listed.
    QCOMPARE(screen.shownBars().constLast(), QStringLiteral("请先验证用户名"));
    QVERIFY(screen.backend.expectNoRequest(kMePath));
}

// Editing the nickname or the bio still sends the user name, unchanged and without a check or a
// dialog.
void TestProfilePage::nameOrBioOnlySavesAllThreeWithoutAsking()
{
    ProfileScreen screen;
    screen.answerSaves();
    QVERIFY(screen.openRouted());
    // The text is typed after the existing "Ada", giving "Ada Lovelace " with a trailing blank.
    // The body below shows that the nickname and the bio are trimmed at the ends while the inner
    // blank stays.
    QVERIFY(screen.type(QStringLiteral("profileNameField"), QStringLiteral(" Lovelace ")));
    screen.vm()->setBio(QStringLiteral("  数学家  "));
    QVERIFY(screen.click(QStringLiteral("profileDone")));
    screen.answer();
    QVERIFY(screen.dialogs->state().isEmpty());
    QCOMPARE(screen.putBodies(),
             QStringList{QStringLiteral(R"({"nickname":"Ada Lovelace","username":"ada","bio":"数学家"})")});
    // A successful save loads the user again once, then closes the page with a single haptic and
    // no message.
    QCOMPARE(screen.userReloads(), 1);
    QVERIFY(!screen.pageOnTop());
    QCOMPARE(screen.haptics.calls, QStringList{QStringLiteral("medium")});
    QVERIFY(screen.shownBars().isEmpty());
}

void TestProfilePage::changedUsernameIsConfirmedFirst_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("sent");
    QTest::newRow("confirmed") << "usernameConfirmAccept" << true;
    QTest::newRow("cancelled") << "usernameConfirmCancel" << false;
    // An empty answer stands for a click outside the dialog, which must count as cancelling.
    QTest::newRow("dismissed beside it") << "" << false;
}

void TestProfilePage::changedUsernameIsConfirmedFirst()
{
    QFETCH(QString, answer);
    QFETCH(bool, sent);
    ProfileScreen screen;
    screen.answerChecks(true);
    screen.answerSaves();
    QVERIFY(screen.openRouted());
    screen.vm()->setUsername(QStringLiteral("grace"));
    // The check has to be answered first; without it "done" would show the request to verify and
    // no dialog would open.
    screen.check();
    QVERIFY(screen.click(QStringLiteral("profileDone")));
    screen.settle();
    QCOMPARE(screen.dialogs->state().size(), 1);
    QQuickItem *text = screen.find(QStringLiteral("usernameConfirmText"));
    QVERIFY(text);
    QVERIFY2(text->property("text").toString().endsWith(QStringLiteral("\n\n新用户名: @grace")),
             qPrintable(text->property("text").toString()));
    QVERIFY(screen.findText(QStringLiteral("确认修改用户名？")));
    // Only one row takes the picture, as the dialog looks the same in all three.
    if (sent) {
        screen.movePointerAway();
        screen.grabBothThemes(QStringLiteral("profile_username_confirm"));
    }
    // The point near the window's corner lies beside the dialog, so the click dismisses it.
    if (answer.isEmpty())
        QTest::mouseClick(&screen.window(), Qt::LeftButton, {}, QPoint(4, 4));
    else
        QVERIFY(screen.click(answer));
    screen.answer();
    QVERIFY(screen.dialogs->state().isEmpty());
    // Declining keeps the page open with the typed name, and the editor must not stay marked as
    // saving, or "done" would be blocked afterwards.
    if (!sent) {
        QVERIFY(screen.backend.expectNoRequest(kMePath));
        QVERIFY(screen.pageOnTop());
        QCOMPARE(screen.vm()->username(), QStringLiteral("grace"));
        QVERIFY(!screen.vm()->saving());
        return;
    }
    QCOMPARE(screen.putBodies(), QStringList{QStringLiteral(R"({"nickname":"Ada","username":"grace","bio":"写代码的人"})")});
    QVERIFY(!screen.pageOnTop());
}

// Emptying the name differs from changing it. The ring shows during the wait, but then no request
// goes out, and "done" saves the empty name without the dialog, although "ada" was replaced.
void TestProfilePage::clearedUsernameSavesEmptyWithoutAsking()
{
    ProfileScreen screen;
    screen.answerSaves();
    QVERIFY(screen.openRouted());
    screen.vm()->setUsername(QString());
    screen.settle();
    QCOMPARE(screen.shownStatus(), QStringLiteral("usernameChecking"));
    screen.check();
    QCOMPARE(screen.shownStatus(), QStringLiteral("none"));
    QVERIFY(screen.backend.expectNoRequest(kCheckPath));
    QVERIFY(screen.click(QStringLiteral("profileDone")));
    screen.answer();
    QVERIFY(screen.dialogs->state().isEmpty());
    QCOMPARE(screen.putBodies(), QStringList{QStringLiteral(R"({"nickname":"Ada","username":"","bio":"写代码的人"})")});
}

// Embedded in a panel the page has no top bar and uses its own "done" button. A successful save
// does not close the panel at once but with the next drawn frame.
void TestProfilePage::embeddedSaveClosesThePanelAfterTheFrame()
{
    ProfileScreen screen;
    screen.answerSaves();
    QVERIFY(screen.openEmbedded());
    QVERIFY(!screen.find(QStringLiteral("profileDone"))->isVisible());
    QVERIFY(!screen.find(QStringLiteral("pageTopBar"))->isVisible());
    screen.movePointerAway();
    screen.grabBothThemes(QStringLiteral("profile_embedded"));
    QVERIFY(screen.click(QStringLiteral("profileDoneEmbedded")));
    screen.answer();
    QCOMPARE(screen.userReloads(), 1);
    // The user is already loaded again, yet the panel is still open; closing it belongs to the
    // frame drawn on the next line.
    QVERIFY(screen.panelOpen());
    QCOMPARE(screen.frames->drawFrame(), 1);
    QVERIFY(!screen.panelOpen());
}

// A refused save shows the server's message and leaves everything as it was typed. The user is not
// loaded again and the page stays open, so the text can be corrected and sent once more.
void TestProfilePage::refusedSaveKeepsTheFields()
{
    ProfileScreen screen;
    screen.answerSaves(FakeReply::envelope(400, "昵称包含敏感词", 400));
    QVERIFY(screen.openRouted());
    screen.vm()->setName(QStringLiteral("Bad name"));
    QVERIFY(screen.click(QStringLiteral("profileDone")));
    screen.answer();
    QCOMPARE(screen.shownBars(), QStringList{QStringLiteral("昵称包含敏感词")});
    QCOMPARE(screen.bars->state().constLast().colour, QColor(0xFFE53935u));
    QCOMPARE(screen.userReloads(), 0);
    QVERIFY(screen.pageOnTop());
    QCOMPARE(screen.find(QStringLiteral("profileNameField"))->property("text").toString(), QStringLiteral("Bad name"));
    QVERIFY(!screen.vm()->saving());
    // "done" works again.
    QVERIFY(screen.click(QStringLiteral("profileDone")));
    screen.answer();
    QCOMPARE(screen.puts().size(), 2);
}

// Covers a reply that outlives its page. The page is unloaded while the PUT is under way, and the
// late success may not load the user, close a route or show a bar.
void TestProfilePage::replyAfterThePageClosedChangesNothing()
{
    ProfileScreen screen;
    screen.answerSaves(FakeReply::envelope(0, "ok").after(1s));
    QVERIFY(screen.openRouted());
    QVERIFY(screen.click(QStringLiteral("profileDone")));
    // The request must have reached the backend before the second press and the unload, otherwise
    // the test would not cover a save that is under way.
    QVERIFY(screen.backend.waitForRequests(kMePath));
    // A second "done" while saving sends nothing.
    QVERIFY(screen.click(QStringLiteral("profileDone")));
    screen.unload();
    screen.clock.advance(1s);
    screen.answer();
    QCOMPARE(screen.puts().size(), 1);
    QCOMPARE(screen.userReloads(), 0);
    // unload() leaves the route in place, so this would fail if the late reply still popped it.
    QVERIFY(screen.pageOnTop());
    QVERIFY(screen.shownBars().isEmpty());
}

void TestProfilePage::copyIconCopiesTheField()
{
    ProfileScreen screen;
    QVERIFY(screen.openRouted());
    // A name typed but not saved; the clipboard must get this one, with "@" in front, and not the
    // session's "ada".
    screen.vm()->setUsername(QStringLiteral("ada_1"));
    QVERIFY(screen.click(QStringLiteral("profileUsernameCopy")));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("@ada_1"));
    QCOMPARE(screen.shownBars(), QStringList{QStringLiteral("用户名已复制")});
    QVERIFY(screen.newestBarShownFor(AppSnackBar::kCopiedShownFor));
    QCOMPARE(screen.haptics.calls, QStringList{QStringLiteral("light")});
}

void TestProfilePage::inviteLink_data()
{
    QTest::addColumn<FakeReply>("settings");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("bar");
    // Builds a settings reply that differs between the rows only in its base.
    const auto withBase = [](const char *base) {
        return FakeReply::envelope(0, "ok", boost::json::object{{"register_base_url", base}});
    };
    QTest::newRow("base ending in two slashes") << withBase(" https://reg.example.com// ") << "ada"
                                                << "https://reg.example.com/invite/ada" << "链接已复制";
    QTest::newRow("no user name") << withBase("https://reg.example.com") << ""
                                  << "https://reg.example.com/invite/user" << "链接已复制";
    QTest::newRow("a base of blanks") << withBase("   ") << "ada" << "<untouched>" << "请先在后台配置邀请注册链接域名";
    QTest::newRow("settings that fail") << FakeReply::envelope(500, "boom", 500) << "ada" << "<untouched>"
                                        << "请先在后台配置邀请注册链接域名";
}

void TestProfilePage::inviteLink()
{
    QFETCH(FakeReply, settings);
    QFETCH(QString, username);
    QFETCH(QString, copied);
    QFETCH(QString, bar);
    ProfileScreen screen;
    screen.backend.setRoute("GET", kSettingsPath, settings);
    screen.user.username = username;
    QVERIFY(screen.openRouted());
    // Gives requests made on opening their replies before the row is tapped; the test after this
    // one covers a tap while the settings are still loading.
    screen.answer();
    // A marker the page would not produce, so a row that must copy nothing can be told from one
    // that copied an empty text.
    QGuiApplication::clipboard()->setText(QStringLiteral("<untouched>"));
    QVERIFY(screen.click(QStringLiteral("profileInviteRow")));
    screen.answer();
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    QCOMPARE(screen.shownBars(), QStringList{bar});
    QVERIFY(screen.newestBarShownFor(AppSnackBar::kPlainShownFor));
    // Both haptics come in each row, also where no link could be made.
    QCOMPARE(screen.haptics.calls, (QStringList{QStringLiteral("selection"), QStringLiteral("medium")}));
}

// A tap before the settings have arrived is neither refused nor lost. It waits, and the link is
// copied when the reply comes two seconds later.
void TestProfilePage::inviteLinkWaitsForLoadingSettings()
{
    ProfileScreen screen;
    screen.backend.setRoute("GET", kSettingsPath,
                            FakeReply::envelope(0, "ok", boost::json::object{{"register_base_url", "https://r.example"}})
                                .after(2s));
    QVERIFY(screen.openRouted());
    QGuiApplication::clipboard()->setText(QStringLiteral("<untouched>"));
    QVERIFY(screen.click(QStringLiteral("profileInviteRow")));
    screen.answer();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("<untouched>"));
    // No bar yet: the message about a missing domain would be wrong while the base is still
    // unknown.
    QVERIFY(screen.shownBars().isEmpty());
    screen.clock.advance(2s);
    screen.answer();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("https://r.example/invite/ada"));
    QCOMPARE(screen.shownBars(), QStringList{QStringLiteral("链接已复制")});
    // The tap uses the load already under way instead of starting a second one.
    QCOMPARE(screen.backend.requestCount(kSettingsPath), 1);
}

// The two rows open different kinds of page: the QR code comes as a see-through page described by
// its kind, the colour row leads to a location of its own.
void TestProfilePage::rowsOpenTheirPages()
{
    ProfileScreen screen;
    QVERIFY(screen.openRouted());
    QVERIFY(screen.click(QStringLiteral("profileQrCodeCard")));
    screen.settle();
    const RoutePage &qr = screen.router->pages().constLast().route;
    QCOMPARE(qr.page, QStringLiteral("QRCodePage"));
    QCOMPARE(qr.kind, PageKind::SeeThroughFade);
    QCOMPARE(qr.seeThrough, (SeeThrough{0.87, true, Qt::BottomEdge}));
    // The profile page has to be on top again before its colour row can be clicked.
    screen.router->pop();
    QVERIFY(screen.click(QStringLiteral("profileColorRow")));
    screen.settle();
    QCOMPARE(screen.router->pages().constLast().location, QStringLiteral("/settings/personalization"));
    QCOMPARE(screen.haptics.calls, (QStringList{QStringLiteral("selection"), QStringLiteral("selection")}));
}

void TestProfilePage::keyboardAndNames()
{
    ProfileScreen screen;
    // With a tier set the premium card is on the page too; it must not take a place in the tab
    // order below.
    screen.user.premiumType = QStringLiteral("yearly");
    QVERIFY(screen.openRouted());
    QVERIFY2(screen.unnamedFocusables().isEmpty(), qPrintable(screen.unnamedFocusables().join(u' ')));
    const QStringList order = screen.tabOrder(screen.find(QStringLiteral("profileAvatarBlock")));
    const QStringList expected{QStringLiteral("profileAvatarBlock"), QStringLiteral("profileNameField"),
                               QStringLiteral("profileUsernameField"), QStringLiteral("profileUsernameCopy"),
                               QStringLiteral("profileBioField"), QStringLiteral("profileColorRow"),
                               QStringLiteral("profileQrCodeCard"), QStringLiteral("profileInviteRow")};
    // Only the beginning of the order is fixed, from the avatar to the invitation row. What
    // follows may change without failing the test.
    QCOMPARE(order.mid(0, expected.size()), expected);
    // Long texts: the header and fields stay inside the window.
    screen.vm()->setName(QString(60, u'长'));
    screen.vm()->setBio(QStringLiteral("第一行\n第二行\n第三行\n第四行\n第五行"));
    // The header takes its name from the session, so the long name has to come through
    // replaceUser(); setName() above fills only the field.
    User longName = screen.user;
    longName.nickname = QStringLiteral("一个特别特别特别特别特别特别特别长的名字 with a long tail");
    screen.replaceUser(longName);
    screen.movePointerAway();
    // No comparison of sizes follows; the layout with long texts is to be judged from the two
    // grabbed pictures.
    screen.grabBothThemes(QStringLiteral("profile_long_texts"));
}

// Expands to a main() of its own, so this file and the avatar tests cannot be linked into one
// executable.
QTEST_MAIN(TestProfilePage)
#include "tst_profile_page.moc"
