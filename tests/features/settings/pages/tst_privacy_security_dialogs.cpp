/*
 * Tests the dialogs behind the privacy page: app lock passcode, two-step password, password change
 * and account deletion. The tests type into named fields and press named buttons through
 * PrivacyScreen, then compare the snack bars, the requests, the preferences and the secure store
 * with what should have happened. Delayed replies and the wait before sign-out run on the
 * fixture's clock, which moves when a test advances it. newBars() returns the bars added since it
 * was last called, so where it is called decides which steps it covers.
 */
#include <QtTest>

#include "core/platform/platform.h"
#include "core/services/api/auth_service.h"
#include "core/services/api/token_storage.h"
#include "features/settings/pages/privacy_settings_page/privacy_settings_service.h"
#include "features/settings/pages/privacy_settings_page/secret_digest.h"
#include "features/settings/pages/privacy_screen.h"
#include "features/wallet/services/wallet_status_cache.h"
#include "support/in_memory_preferences.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// The hint is kept in the plain preferences. The values under the two keys below belong in the
// secure store, and the tests check that neither key turns up in the preferences.
const QString kHintKey = QStringLiteral("two_step_password_hint");
const QString kPasscodeKey = QString::fromLatin1(kAppLockPasscodeKey);
const QString kTwoStepKey = QString::fromLatin1(kTwoStepPasswordKey);
const QString kChangePassword = QStringLiteral("/api/v1/user/password/change-by-code");
const QString kChangeCode = QStringLiteral("/api/v1/user/password/send-change-code");
const QString kDeleteCode = QStringLiteral("/api/v1/user/account/send-delete-code");

bool isOpen(const PrivacyScreen &s, const char *dialog)
{
    // A dialog that cannot be found counts as closed, so this also works before one has been
    // created.
    QObject *found = s.screen.findObject(QString::fromLatin1(dialog));
    return found && found->property("opened").toBool();
}

} // namespace

class TestPrivacySecurityDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void thePasscodeIsCheckedThenKeptAsASaltedDigest();
    void twoStepTurnsOnOnlyOnceTheServerTookIt_data();
    void twoStepTurnsOnOnlyOnceTheServerTookIt();
    void twoStepOffAsksAndSendsNothing();
    void thePasswordChangeChecksWhatWasTyped_data();
    void thePasswordChangeChecksWhatWasTyped();
    void aChangedPasswordSignsOutOnceTheBackupHadItsTime();
    void theFinalDeletionChecksTheWordAndTheCode_data();
    void theFinalDeletionChecksTheWordAndTheCode();
    void aDeletionClearsTheClientBeforeSigningOut();
    void aRefusedDeletionClearsNothing();
    void grabs();
};

void TestPrivacySecurityDialogs::thePasscodeIsCheckedThenKeptAsASaltedDigest()
{
    PrivacyScreen s;
    QVERIFY(s.open());
    s.click("appLockRow");
    QVERIFY(isOpen(s, "passcodeDialog"));
    QCOMPARE(s.screen.findObject(QStringLiteral("passcodeDialog"))->property("title").toString(), QStringLiteral("设置应用锁定密码"));
    // With no passcode set there is nothing to remove, so the button is missing and not merely
    // disabled.
    QVERIFY(!s.screen.find(QStringLiteral("passcodeRemove")));

    // Five digits, one short of the required six, so the first confirm is turned down before the
    // two entries are compared.
    s.type("passcodeField", QStringLiteral("12345"));
    s.click("passcodeConfirm");
    QVERIFY(isOpen(s, "passcodeDialog"));
    // Typing adds to what the field holds: "12345" becomes "123456". The confirmation has its last
    // two digits swapped, so the length is right and only the comparison fails.
    s.type("passcodeField", QStringLiteral("6"));
    s.type("passcodeConfirmField", QStringLiteral("123465"));
    s.click("passcodeConfirm");
    QVERIFY(isOpen(s, "passcodeDialog"));
    // One bar for each of the two failed confirms, in that order.
    QCOMPARE(s.newBars(), (QStringList{"请输入6位数字密码", "两次密码不一致"}));

    // Emptied first, since typing would otherwise append to the wrong confirmation.
    s.screen.find(QStringLiteral("passcodeConfirmField"))->setProperty("text", QString());
    s.type("passcodeConfirmField", QStringLiteral("123456"));
    s.click("passcodeConfirm");
    // Waits for the row to change before the store is read, as saving need not be finished when
    // the press returns.
    QTRY_VERIFY(s.value("appLockRow") == QStringLiteral("已设置"));
    QVERIFY(!isOpen(s, "passcodeDialog"));
    QCOMPARE(s.newBars(), QStringList{"已设置锁定密码"});
    // Salted and slow to guess: never the plain digest, never in the preferences.
    const QString stored = s.screen.platform.secureStore.entries().value(kPasscodeKey);
    QVERIFY2(stored.startsWith(QStringLiteral("pbkdf2-sha256$210000$")), qPrintable(stored));
    // The plain digest is the form sent to the server for the two-step password; finding it in
    // here would undo the salting.
    QVERIFY(!stored.contains(passwordWireDigest(QStringLiteral("123456"))));
    QVERIFY(matchesStoredDigest(QStringLiteral("123456"), stored));
    // One digit off has to fail, which shows that the match above is not accepted for any input.
    QVERIFY(!matchesStoredDigest(QStringLiteral("123457"), stored));
    QVERIFY(!s.screen.platform.preferences.contains(kPasscodeKey));

    // With the lock on: another title, three buttons, and a way to remove it.
    s.click("appLockRow");
    QCOMPARE(s.screen.findObject(QStringLiteral("passcodeDialog"))->property("title").toString(), QStringLiteral("修改锁定密码"));
    QCOMPARE(s.screen.findObject(QStringLiteral("passcodeDialog"))->property("buttons").toList().size(), 3);
    // Removing takes a single press with no further question, and it deletes the stored entry as
    // well as changing the row.
    s.click("passcodeRemove");
    QCOMPARE(s.value("appLockRow"), QStringLiteral("未设置"));
    QVERIFY(!s.screen.platform.secureStore.entries().contains(kPasscodeKey));
    QCOMPARE(s.newBars(), QStringList{"已移除锁定密码"});
}

void TestPrivacySecurityDialogs::twoStepTurnsOnOnlyOnceTheServerTookIt_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QStringList>("bars");
    // Six blanks count as six characters: the two-step password is not trimmed, neither for the
    // length check nor for the digest.
    QTest::newRow("six blanks, a hint") << "      " << "空格" << FakeReply::envelope(0, "ok") << true
                                        << QStringList{"已开启两步验证"};
    QTest::newRow("an empty hint keeps the earlier one") << "secret1" << "" << FakeReply::envelope(0, "ok") << true
                                                         << QStringList{"已开启两步验证"};
    // The server's own message is what the user sees in the bar.
    QTest::newRow("refused") << "secret1" << "提示" << FakeReply::envelope(4009, "两步验证暂不可用") << false
                             << QStringList{"两步验证暂不可用"};
}

void TestPrivacySecurityDialogs::twoStepTurnsOnOnlyOnceTheServerTookIt()
{
    QFETCH(QString, password);
    QFETCH(QString, hint);
    QFETCH(FakeReply, reply);
    QFETCH(bool, on);
    QFETCH(QStringList, bars);

    PrivacyScreen s;
    // An earlier hint, there to show when it is replaced and when it survives.
    s.screen.platform.preferences.setString(kHintKey, QStringLiteral("旧提示"));
    s.screen.backend.setRoute("POST", PrivacyScreen::kTwoStep, reply);
    QVERIFY(s.open());
    s.click("twoStepRow");
    QVERIFY(isOpen(s, "twoStepDialog"));
    QVERIFY(!s.isOn("twoStepRow"));
    // Confirming with the fields still empty gives the length bar and sends nothing; the single
    // request counted further down belongs to the second press.
    s.click("twoStepConfirm");
    QCOMPARE(s.newBars(), QStringList{"密码至少6位"});
    s.type("twoStepPasswordField", password);
    s.type("twoStepConfirmField", password);
    s.type("twoStepHintField", hint);
    s.click("twoStepConfirm");
    // The dialog closes whether the server accepts or refuses; the switch and the bar tell the
    // outcome.
    QVERIFY(!isOpen(s, "twoStepDialog"));
    QTRY_COMPARE(s.isOn("twoStepRow"), on);
    QCOMPARE(s.newBars(), bars);
    QCOMPARE(s.screen.backend.requestsTo(PrivacyScreen::kTwoStep).size(), 1);
    const RecordedRequest sent = s.screen.backend.requestsTo(PrivacyScreen::kTwoStep).first();
    // The server gets the plain digest of the password as typed, and the hint as typed.
    QCOMPARE(QString::fromStdString(std::string(sent.json->at("password_hash").as_string())), passwordWireDigest(password));
    QCOMPARE(QString::fromStdString(std::string(sent.json->at("hint").as_string())), hint);
    // A new hint is written only if the server accepted and the hint is not empty. In the refused
    // row "提示" was typed, but the earlier hint remains.
    QCOMPARE(s.screen.platform.preferences.getString(kHintKey),
             on && !hint.isEmpty() ? hint : QStringLiteral("旧提示"));
    const QString stored = s.screen.platform.secureStore.entries().value(kTwoStepKey);
    // One comparison covers both outcomes: the digest matches when two-step is on, and after a
    // refusal nothing matching may be stored.
    QCOMPARE(matchesStoredDigest(password, stored), on);
    QVERIFY(!s.screen.platform.preferences.contains(kTwoStepKey));
    // A missing entry counts as off, so a refusal may leave the preference unwritten.
    QCOMPARE(s.screen.platform.preferences.getBool(QStringLiteral("privacy_two_step")).value_or(false), on);
}

void TestPrivacySecurityDialogs::twoStepOffAsksAndSendsNothing()
{
    // The server reports two-step as enabled, so the switch is already on when the page opens.
    PrivacyScreen s(R"({"code":0,"data":{"two_step_enabled":true}})");
    s.screen.platform.secureStore.setEntry(kTwoStepKey, QStringLiteral("kept"));
    QVERIFY(s.open());
    QVERIFY(s.isOn("twoStepRow"));
    // Forgets the requests made while opening, so the check at the end covers the switch-off
    // alone.
    s.screen.backend.clearRequests();
    s.click("twoStepRow");
    QCOMPARE(s.dialogTitle(), QStringLiteral("关闭两步验证"));
    // Cancelling leaves the switch on, and the next press has to ask again.
    s.click("twoStepOffCancel");
    QVERIFY(s.isOn("twoStepRow"));
    s.click("twoStepRow");
    s.click("twoStepOffConfirm");
    QVERIFY(!s.isOn("twoStepRow"));
    QCOMPARE(s.newBars(), QStringList{"已关闭两步验证"});
    // Switching off happens on the client only: no request goes out and the stored digest is left
    // in place.
    QVERIFY(s.screen.backend.expectNoRequest(PrivacyScreen::kTwoStep));
    QCOMPARE(s.screen.platform.secureStore.entries().value(kTwoStepKey), QStringLiteral("kept"));
}

void TestPrivacySecurityDialogs::thePasswordChangeChecksWhatWasTyped_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("bar");
    // The passwords match and are long enough, so it is the blank code that fails: blanks count as
    // nothing entered.
    QTest::newRow("a code of blanks") << "   " << "newpass1" << "newpass1" << "请完整填写验证码和新密码";
    // Five characters, typed the same twice, fail on length; the same bar serves a missing code
    // and a short password.
    QTest::newRow("a short password") << "123456" << "12345" << "12345" << "请完整填写验证码和新密码";
    QTest::newRow("one character apart") << "123456" << "abcdef" << "abcdeg" << "两次输入的新密码不一致";
    // Passes the client checks because the blanks around the password are trimmed before the two
    // entries are compared, unlike the two-step password, which is taken as typed.
    QTest::newRow("refused by the server") << "123456" << " newpass1 " << "newpass1" << "验证码错误";
}

void TestPrivacySecurityDialogs::thePasswordChangeChecksWhatWasTyped()
{
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(QString, bar);

    PrivacyScreen s;
    s.screen.backend.setRoute("POST", kChangeCode, FakeReply::envelope(0, "验证码已发送"));
    // The delay holds the reply until the clock is advanced, which gives the test time to look at
    // the dialog while it is submitting.
    s.screen.backend.setRoute("POST", kChangePassword, FakeReply::envelope(4002, "验证码错误").after(1s));
    QVERIFY(s.open());
    s.click("passwordChangeRow");
    QVERIFY(isOpen(s, "passwordChangeDialog"));
    s.click("sendCodeButton");
    QCOMPARE(s.newBars(), QStringList{"验证码已发送"});
    QCOMPARE(s.text("sendCodeButton"), QStringLiteral("发送验证码"));
    s.type("passwordCodeField", code);
    s.type("newPasswordField", password);
    s.type("newPasswordConfirmField", confirmation);
    s.click("passwordConfirm");
    // Only the row refused by the server gets as far as a request; the other three are stopped in
    // the dialog.
    if (bar == QStringLiteral("验证码错误")) {
        // While sent: both buttons wait, the second says so.
        QCOMPARE(s.text("passwordConfirm"), QStringLiteral("提交中..."));
        QVERIFY(!s.screen.find(QStringLiteral("passwordCancel"))->isEnabled());
        s.screen.clock.advance(1s);
        // The password goes out as "newpass1", without the blanks that were typed around it.
        QCOMPARE(s.onlyBody(kChangePassword), QStringLiteral(R"({"code":"123456","new_password":"newpass1"})"));
    } else {
        QVERIFY(s.screen.backend.expectNoRequest(kChangePassword));
    }
    QCOMPARE(s.newBars(), QStringList{bar});
    // The dialog stays with what was typed.
    QVERIFY(isOpen(s, "passwordChangeDialog"));
    // Trimming affects the request alone: the field still holds the text with its blanks.
    QCOMPARE(s.text("newPasswordField"), password);
    QCOMPARE(s.text("passwordConfirm"), QStringLiteral("确认修改"));
}

void TestPrivacySecurityDialogs::aChangedPasswordSignsOutOnceTheBackupHadItsTime()
{
    PrivacyScreen s;
    s.screen.backend.setRoute("POST", kChangePassword, FakeReply::envelope(0, "密码已修改"));
    QVERIFY(s.open());
    // The backup's refresh reads the secure store first: a store this slow keeps it running.
    finished(TokenStorage::saveUserId(QStringLiteral("1")));
    // Longer than the 15 seconds that sign-out waits, so the backup cannot finish first and the
    // limit itself is what gets tested.
    s.screen.platform.secureStore.setLatency(20s);
    s.click("passwordChangeRow");
    s.type("passwordCodeField", QStringLiteral("123456"));
    s.type("newPasswordField", QStringLiteral("newpass1"));
    s.type("newPasswordConfirmField", QStringLiteral("newpass1"));
    s.click("passwordConfirm");
    QVERIFY(!isOpen(s, "passwordChangeDialog"));
    QCOMPARE(barTexts(*s.bars), QStringList{"密码已修改"});
    const auto auth = s.screen.container.read(authServiceProvider);
    // Stops one second short of the limit: at 14 seconds the user is still signed in, and the one
    // second added below makes 15 and ends the session.
    s.screen.clock.advance(14s);
    s.screen.settle();
    QCOMPARE(auth->state().status, AuthStatus::Authenticated);
    s.screen.clock.advance(1s);
    s.screen.settle();
    QCOMPARE(auth->state().status, AuthStatus::Unauthenticated);
    // Back to no delay, as a store access during sign-out would otherwise take 20 seconds and
    // outlast the 5 allowed for reaching the login page.
    s.screen.platform.secureStore.setLatency(0ms);
    QVERIFY(s.screen.clock.advanceUntil([&] { return s.router->location() == QStringLiteral("/login"); }, 5s));
}

void TestPrivacySecurityDialogs::theFinalDeletionChecksTheWordAndTheCode_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("bar");
    // The word is compared with case, so "delete" does not pass.
    QTest::newRow("lower case") << "delete" << "123456" << "请正确输入 DELETE";
    // The word is not trimmed either, while a code made only of blanks counts as missing in the
    // next row.
    QTest::newRow("a leading blank") << " DELETE" << "123456" << "请正确输入 DELETE";
    QTest::newRow("no code") << "DELETE" << "  " << "请输入短信验证码";
}

void TestPrivacySecurityDialogs::theFinalDeletionChecksTheWordAndTheCode()
{
    QFETCH(QString, word);
    QFETCH(QString, code);
    QFETCH(QString, bar);

    PrivacyScreen s;
    QVERIFY(s.open());
    // Drops the haptics from opening the page, so the list below starts at the press on the delete
    // row.
    s.haptics.calls.clear();
    s.click("deleteAccountRow");
    QCOMPARE(s.dialogTitle(), QStringLiteral("删除账号"));
    QCOMPARE(s.haptics.calls, (QStringList{"selection", "medium"}));
    // Deletion takes two steps: this button leaves the warning and opens the dialog that asks for
    // the word and the code.
    s.click("deleteAccountContinueConfirm");
    QVERIFY(isOpen(s, "deleteAccountDialog"));
    s.type("deleteWordField", word);
    s.type("deleteCodeField", code);
    s.click("deleteConfirm");
    QCOMPARE(s.newBars(), QStringList{bar});
    QVERIFY(isOpen(s, "deleteAccountDialog"));
    // A wrong word or a missing code is caught in the dialog, so the account request is never sent
    // in these rows.
    QVERIFY(s.screen.backend.expectNoRequest(PrivacyScreen::kAccount));
}

void TestPrivacySecurityDialogs::aDeletionClearsTheClientBeforeSigningOut()
{
    PrivacyScreen s;
    Preferences &preferences = s.screen.platform.preferences;
    // Declared before the cache, which is given a pointer to it, so the store is destroyed after
    // the cache.
    InMemoryPreferences statusStore;
    WalletStatusCache cache(&statusStore);
    WalletStatusCache::setInstance(&cache);
    statusStore.setString(QStringLiteral("rp_status_7"), QStringLiteral("{}"));
    // Keys from several features, not just this page, because a deletion has to empty the whole of
    // the preferences.
    for (const char *key : {"theme_mode", "wallet_dismissed_order_ids", "msg_show_preview", "privacy_phone"})
        preferences.setString(QString::fromLatin1(key), QStringLiteral("x"));
    s.screen.platform.secureStore.setEntry(kPasscodeKey, QStringLiteral("a"));
    s.screen.platform.secureStore.setEntry(kTwoStepKey, QStringLiteral("b"));
    // What the client held when the server answered, and when the session ended.
    QStringList heldAtSignOut;
    // The one-second delay leaves a moment in which the spinner can be seen.
    s.screen.backend.setRoute("DELETE", PrivacyScreen::kAccount, FakeReply::envelope(0, "ok").after(1s));
    QVERIFY(s.open());
    const auto auth = s.screen.container.read(authServiceProvider);
    QObject::connect(auth.get(), &NotifierBase::stateChanged, auth.get(), [&] {
        // Records once, at the first change to signed out. The "<end>" mark makes the list
        // non-empty even when all three stores are empty, so an empty list can only mean that
        // sign-out was never seen.
        if (auth->state().status == AuthStatus::Unauthenticated && heldAtSignOut.isEmpty())
            heldAtSignOut = preferences.keys() + statusStore.keys() + s.screen.platform.secureStore.entries().keys()
                            + QStringList{QStringLiteral("<end>")};
    });
    s.click("deleteAccountRow");
    s.click("deleteAccountContinueConfirm");
    s.type("deleteWordField", QStringLiteral("DELETE"));
    // The blanks are there to be trimmed, and the "&" has to be escaped in the query: sent raw, it
    // would end the value and the server would read only "12".
    s.type("deleteCodeField", QStringLiteral(" 12&4 "));
    s.click("deleteConfirm");
    QVERIFY(!isOpen(s, "deleteAccountDialog"));
    QVERIFY(s.shows("deletingSpinner"));
    s.screen.clock.advance(1s);
    // Moves the clock in small steps until the router reaches the login page, giving up after one
    // second.
    QVERIFY(s.screen.clock.advanceUntil([&] { return s.router->location() == QStringLiteral("/login"); }, 1s));
    QVERIFY(!s.shows("deletingSpinner"));
    const QList<RecordedRequest> sent = s.screen.backend.requestsTo(PrivacyScreen::kAccount);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].queryValue(QStringLiteral("code")), QStringLiteral("12&4"));
    // The code travels in the query, so the request has no body.
    QVERIFY(sent[0].body.isEmpty());
    // Only the mark is left, so the stores were already empty when the session ended. Clearing
    // after sign-out would show leftovers such as "theme_mode" before it.
    QCOMPARE(heldAtSignOut, QStringList{"<end>"});
    QVERIFY(s.newBars().contains(QStringLiteral("账号已删除")));
    WalletStatusCache::setInstance(nullptr);
}

void TestPrivacySecurityDialogs::aRefusedDeletionClearsNothing()
{
    PrivacyScreen s;
    // One entry in each kind of storage, so clearing either of them after a refusal would be
    // noticed.
    s.screen.platform.preferences.setString(QStringLiteral("theme_mode"), QStringLiteral("dark"));
    s.screen.platform.secureStore.setEntry(kPasscodeKey, QStringLiteral("a"));
    // Answers without a delay, so the clock is not advanced here.
    s.screen.backend.setRoute("DELETE", PrivacyScreen::kAccount, FakeReply::envelope(4010, "验证码已过期"));
    QVERIFY(s.open());
    s.click("deleteAccountRow");
    s.click("deleteAccountContinueConfirm");
    s.type("deleteWordField", QStringLiteral("DELETE"));
    s.type("deleteCodeField", QStringLiteral("123456"));
    s.click("deleteConfirm");
    QCOMPARE(s.newBars(), QStringList{"验证码已过期"});
    QVERIFY(!s.shows("deletingSpinner"));
    QCOMPARE(s.screen.platform.preferences.getString(QStringLiteral("theme_mode")), QStringLiteral("dark"));
    QVERIFY(s.screen.platform.secureStore.entries().contains(kPasscodeKey));
    // A refused deletion leaves the session alone as well as the data.
    QCOMPARE(s.screen.container.read(authServiceProvider)->state().status, AuthStatus::Authenticated);
}

void TestPrivacySecurityDialogs::grabs()
{
    // This test produces images of the dialogs in both themes and compares nothing itself.
    PrivacyScreen s(R"({"code":0,"data":{}})");
    // The clock is not advanced in this test, so the reply stays outstanding and the password
    // dialog is pictured while its code is being requested.
    s.screen.backend.setRoute("POST", kChangeCode, FakeReply::envelope(0, "ok").after(5s));
    s.screen.platform.secureStore.setEntry(kPasscodeKey, QStringLiteral("a"));
    QVERIFY(s.open());
    // With a stored entry and the lock switched on, the passcode dialog is shown as for a user who
    // already has a passcode.
    s.screen.container.read(privacySettingsProvider)->updateAppLock(true);
    s.model()->passcodeForm()->show();
    s.screen.settle();
    s.screen.grabBothThemes(QStringLiteral("privacy_passcode_dialog"));
    // Each form is cancelled before the next row is pressed, so one dialog does not cover the
    // next.
    s.model()->passcodeForm()->cancel();
    s.click("twoStepRow");
    // A long hint, to show in the image how the field handles text wider than itself.
    s.type("twoStepHintField", QStringLiteral("一个很长很长很长很长很长很长很长很长很长很长很长很长的提示"));
    s.screen.grabBothThemes(QStringLiteral("privacy_two_step_dialog"));
    s.model()->twoStepForm()->cancel();
    s.click("passwordChangeRow");
    s.click("sendCodeButton");
    s.screen.grabBothThemes(QStringLiteral("privacy_password_dialog"));
    s.model()->passwordForm()->cancel();
    s.click("deleteAccountRow");
    s.screen.grabBothThemes(QStringLiteral("privacy_delete_warning"));
    // The delete dialog can be reached only through the warning, so the warning is pictured first.
    s.click("deleteAccountContinueConfirm");
    s.screen.grabBothThemes(QStringLiteral("privacy_delete_dialog"));
}

// The moc include below has to follow the class, which is declared in this source file and not in
// a header.
QTEST_MAIN(TestPrivacySecurityDialogs)
#include "tst_privacy_security_dialogs.moc"
