/*
 * Drives the page that sets or changes the payment password by pressing its keypad, with a fake
 * backend answering the verify and set requests. Changing starts at step 0, where the server
 * checks the old password; setting starts at step 1, the new password, and both end at step 2, its
 * repetition. Six digits complete an entry, which then moves on, fails with a message or sends a
 * request. Tests swap a route's reply midway to let a retry succeed, and the swap has to come
 * before the digit that completes the entry. Most results are read as one status text made from
 * the model's step and filled count plus the visible error and spinner.
 */
#include <QtTest>

#include "features/wallet/pages/set_pay_password_view_model.h"
#include "features/wallet/pages/wallet_page_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const char *kVerify = "/wallet/verify-password";
const char *kSet = "/wallet/pay-password";

// Both replies have code 0: a wrong password is a successful answer that says false, unlike the
// refusals built with envelope().
FakeReply valid(bool isValid)
{
    return FakeReply::jsonText(isValid ? R"({"code":0,"data":{"valid":true}})" : R"({"code":0,"data":{"valid":false}})");
}

// Holds the typed model and turns the state of the page into one comparable text. Its open() hides
// the base one and must succeed before type() or status() is used.
struct SetPageFixture : WalletPageFixture
{
    bool open(bool hasPayPassword)
    {
        if (!WalletPageFixture::open("SetPayPasswordPage", {{QStringLiteral("hasPayPassword"), hasPayPassword}}))
            return false;
        // Looked up by object name and class; a null result makes open() fail, so no test goes on
        // without a model.
        model = screen.find<SetPayPasswordViewModel>(QStringLiteral("setPayPasswordViewModel"));
        return model != nullptr;
    }
    bool type(const QString &keys)
    {
        // The result is kept while replies settle, so a caller sees the state after any request
        // the last digit set off. A test that wants to look at a pending request without settling
        // uses press() itself.
        const bool pressed = press("setKeypad", keys);
        settleReloads();
        return pressed;
    }
    // Step, filled boxes and the line under them, as one text.
    QString status() const
    {
        // A pending check reads: step 0, 6 filled, "", spinner. The two texts go into one arg()
        // call, so a percent sign followed by a digit in an error message would not be taken for a
        // placeholder.
        return QStringLiteral("step %1, %2 filled, \"%3\"%4")
            .arg(model->step())
            .arg(model->filledCount())
            .arg(visible("setErrorText") ? shown("setErrorText") : QString(),
                 visible("setSpinner") ? QStringLiteral(", spinner") : QString());
    }

    // Null until open() has succeeded.
    SetPayPasswordViewModel *model = nullptr;
};

} // namespace

class TestSetPayPasswordPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void modesShowTheirSteps_data();
    void modesShowTheirSteps();
    void wrongOldPasswordStartsOver_data();
    void wrongOldPasswordStartsOver();
    void changeChecksTheNewPasswordTwice();
    void setFailuresKeepTheNewPassword_data();
    void setFailuresKeepTheNewPassword();
    void keysWaitForTheRequest();
    void keyboardTypesAsTheKeypad();
    void backSavesNothing_data();
    void backSavesNothing();
    void shakeMovesBothWays_data();
    void shakeMovesBothWays();
    void changeLeavesNoDigitsBehind();
};

void TestSetPayPasswordPage::modesShowTheirSteps_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<QString>("pageTitle");
    QTest::addColumn<QStringList>("titles");
    // In these patterns W is the wide bar, a dash a narrow bar in the accent colour and a dot a
    // narrow bar without it. So "-W." means first step done, second current, third to come.
    QTest::addColumn<QStringList>("bars"); // the widths' order of each step: "wide" marks the current bar

    QTest::newRow("set") << false << "设置支付密码" << QStringList{"设置支付密码", "确认支付密码"}
                         << QStringList{"W.", "-W"};
    QTest::newRow("change") << true << "修改支付密码" << QStringList{"验证原密码", "设置新密码", "确认新密码"}
                            << QStringList{"W..", "-W.", "--W"};
}

// Set mode never shows the step of the current password; each step has its title, subtitle
// and bar, and the current bar is three times as wide.
void TestSetPayPasswordPage::modesShowTheirSteps()
{
    QFETCH(bool, change);
    QFETCH(QString, pageTitle);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, bars);
    SetPageFixture f;
    f.screen.backend.setRoute("POST", f.api(kVerify), valid(true));
    QVERIFY(f.open(change));
    QCOMPARE(f.shown("pageTitle"), pageTitle);
    const QStringList subtitles{"请输入原支付密码进行验证", "请设置6位数字支付密码", "请再次输入支付密码"};
    // Steps keep their numbers in both modes, so set mode starts at 1 and takes its subtitles from
    // the second entry on.
    const int first = change ? 0 : 1;
    for (int i = 0; i < titles.size(); ++i) {
        QCOMPARE(f.model->step(), first + i);
        QCOMPARE(f.shown("stepTitle"), titles[i]);
        QCOMPARE(f.shown("stepSubtitle"), subtitles[first + i]);
        QString look;
        for (int bar = 0; bar < bars[i].size(); ++bar) {
            QQuickItem *item = f.screen.find(QStringLiteral("stepBar_%1").arg(bar));
            QVERIFY(item);
            const bool lit = item->property("color").value<QColor>() == f.screen.find("stepIndicator")->property("accent").value<QColor>();
            // Each bar is measured against the first one, and the first against the second, since
            // a bar is never wider than itself. In "--W" the middle bar equals the first and so is
            // not wide.
            const bool wide = item->width() > f.screen.find(QStringLiteral("stepBar_%1").arg(bar == 0 ? 1 : 0))->width();
            // Width is looked at before colour, so W says nothing about whether the current bar is
            // lit.
            look += wide ? u'W' : lit ? u'-' : u'.';
        }
        QCOMPARE(look, bars[i]);
        f.screen.grabBothThemes(QStringLiteral("set_pay_password_%1_step%2").arg(change ? "change" : "set").arg(first + i));
        // The last step gets no digits, because a matching repetition would send the set request,
        // for which no route is set here.
        if (i + 1 < titles.size())
            QVERIFY(f.type(QStringLiteral("123456")));
    }
    QVERIFY(f.screen.unnamedFocusables().isEmpty());
    QVERIFY(f.screen.tabOrder(f.screen.find(QStringLiteral("key_1"))).contains(QStringLiteral("key_delete")));
}

void TestSetPayPasswordPage::wrongOldPasswordStartsOver_data()
{
    // A wrong password, a refusal, unreadable JSON and a lost connection must all look the same to
    // the user.
    QTest::addColumn<FakeReply>("reply");

    QTest::newRow("wrong password") << valid(false);
    QTest::newRow("refused") << FakeReply::envelope(40001, "支付密码错误");
    QTest::newRow("malformed") << FakeReply::jsonText("{oops");
    QTest::newRow("dropped") << FakeReply::dropped();
}

void TestSetPayPasswordPage::wrongOldPasswordStartsOver()
{
    QFETCH(FakeReply, reply);
    SetPageFixture f;
    f.screen.backend.setRoute("POST", f.api(kVerify), reply);
    QVERIFY(f.open(true));
    QVERIFY(f.type(QStringLiteral("654321")));
    // All six boxes are emptied and the step stays, so the old password has to be typed again from
    // its first digit.
    QCOMPARE(f.status(), QStringLiteral("step 0, 0 filled, \"密码错误，请重试\""));
    QCOMPARE(f.haptics.calls.constLast(), QStringLiteral("heavy"));
    // Every border turns red with the message.
    const QColor red = f.screen.find(QStringLiteral("setErrorText"))->property("color").value<QColor>();
    for (int i = 0; i < 6; ++i) {
        const QObject *border = f.screen.find(QStringLiteral("passwordBox_%1").arg(i))->property("border").value<QObject *>();
        QCOMPARE(border->property("color").value<QColor>(), red);
    }
    f.screen.grabBothThemes(QStringLiteral("set_pay_password_wrong_old"));
    // The next key clears the message; the right password then moves on.
    QVERIFY(f.type(QStringLiteral("1")));
    QCOMPARE(f.status(), QStringLiteral("step 0, 1 filled, \"\""));
    // The sixth digit sends the request, so the new reply must be in place before 23456 completes
    // the 1 typed above.
    f.screen.backend.setRoute("POST", f.api(kVerify), valid(true));
    QVERIFY(f.type(QStringLiteral("23456")));
    QCOMPARE(f.status(), QStringLiteral("step 1, 0 filled, \"\""));
    // The last body is the retry. It holds only the new digits, which shows that nothing of 654321
    // was left in the entry.
    QCOMPARE(f.bodiesTo(kVerify).constLast(), QStringLiteral(R"({"password":"123456"})"));
}

void TestSetPayPasswordPage::changeChecksTheNewPasswordTwice()
{
    SetPageFixture f;
    f.screen.backend.setRoute("POST", f.api(kVerify), valid(true));
    f.screen.backend.setRoute("POST", f.api(kSet), FakeReply::envelope(0, "ok"));
    QVERIFY(f.open(true));
    QVERIFY(f.type(QStringLiteral("111111")));
    QVERIFY(f.type(QStringLiteral("246810")));
    // Stops at five digits to show that nothing is compared early; the 2 that follows makes
    // 246812, which differs from 246810 in the last digit.
    QVERIFY(f.type(QStringLiteral("24681")));
    QCOMPARE(f.status(), QStringLiteral("step 2, 5 filled, \"\""));
    QVERIFY(f.type(QStringLiteral("2")));
    QCOMPARE(f.status(), QStringLiteral("step 2, 0 filled, \"两次输入的密码不一致\""));
    // The mismatch is found on the page itself, without asking the server.
    QVERIFY(f.screen.backend.expectNoRequest(f.api(kSet)));
    f.screen.grabBothThemes(QStringLiteral("set_pay_password_mismatch"));
    // Only the second entry went: typing the first one again submits it.
    QVERIFY(f.type(QStringLiteral("246810")));
    // Comparing the whole list also proves that there was just one request. The old password typed
    // at step 0 is kept until now, because this request carries it along.
    QCOMPARE(f.bodiesTo(kSet), QStringList{R"({"password":"246810","old_password":"111111"})"});
    QVERIFY(f.closed());
    QCOMPARE(f.shownBars, QStringList{"密码修改成功"});
    QCOMPARE(f.barRadii, QList<double>{10});
}

void TestSetPayPasswordPage::setFailuresKeepTheNewPassword_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<FakeReply>("reply");

    QTest::newRow("refused") << false << FakeReply::envelope(40002, "密码过于简单");
    // The reply would succeed, so the failure in this row has to come from the lock.
    QTest::newRow("locked wallet") << true << FakeReply::envelope(0, "ok");
    QTest::newRow("dropped") << false << FakeReply::dropped();
    QTest::newRow("server error") << false << FakeReply::jsonText("<html>oops</html>", 502);
}

// Every failure of the set request reads the same; the new password stays and a matching
// second entry tries again with it. A first password sends no old one.
void TestSetPayPasswordPage::setFailuresKeepTheNewPassword()
{
    QFETCH(bool, locked);
    QFETCH(FakeReply, reply);
    SetPageFixture f;
    f.answerWallet("10", locked);
    f.screen.backend.setRoute("POST", f.api(kSet), reply);
    QVERIFY(f.open(false));
    // Only the locked row needs the wallet's state on the page before it types.
    if (locked)
        f.loadWallet();
    QVERIFY(f.type(QStringLiteral("908172")));
    QVERIFY(f.type(QStringLiteral("908172")));
    // The server's own text, such as the one in the refused row, is not shown.
    QCOMPARE(f.status(), QStringLiteral("step 2, 0 filled, \"设置失败，请重试\""));
    QVERIFY(!f.closed());
    f.screen.backend.setRoute("POST", f.api(kSet), FakeReply::envelope(0, "ok"));
    // Changing the answer alone is not enough: the wallet has to be loaded again for the page to
    // learn that the lock is gone.
    if (locked) {
        f.answerWallet("10", false);
        f.loadWallet();
    }
    // One entry is enough, since the page is still at step 2 and compares it with the 908172 kept
    // from step 1.
    QVERIFY(f.type(QStringLiteral("908172")));
    QCOMPARE(f.bodiesTo(kSet).constLast(), QStringLiteral(R"({"password":"908172"})"));
    QVERIFY(f.closed());
    QCOMPARE(f.shownBars, QStringList{"密码设置成功"});
}

void TestSetPayPasswordPage::keysWaitForTheRequest()
{
    SetPageFixture f;
    // This reply never comes, which holds the page in its checking state for the rest of the test.
    f.screen.backend.setRoute("POST", f.api(kVerify), FakeReply::hung());
    QVERIFY(f.open(true));
    QVERIFY(f.type(QStringLiteral("123456")));
    QVERIFY(f.screen.backend.waitForRequests(f.api(kVerify)));
    QCOMPARE(f.status(), QStringLiteral("step 0, 6 filled, \"\", spinner"));
    f.screen.grabBothThemes(QStringLiteral("set_pay_password_checking"));
    // Noted after the six digits, so that any later haptic shows up as a difference.
    const qsizetype haptics = f.haptics.calls.size();
    // Pressed without type(), as there is no reply to settle. Neither key may change the boxes,
    // give a haptic or send a second request.
    QVERIFY(f.press("setKeypad", QStringLiteral("d7")));
    QCOMPARE(f.status(), QStringLiteral("step 0, 6 filled, \"\", spinner"));
    QCOMPARE(f.haptics.calls.size(), haptics);
    QCOMPARE(f.screen.backend.requestCount(f.api(kVerify)), 1);
}

// The keyboard's digits and Backspace work as the keypad's keys; Enter presses the key that has
// the focus. The keypad stays.
void TestSetPayPasswordPage::keyboardTypesAsTheKeypad()
{
    SetPageFixture f;
    QVERIFY(f.open(false));
    for (const char digit : {'1', '2', '3', '4', '5'})
        QTest::keyClick(&f.screen.window(), digit);
    // Five digits less one leaves 1234, hence the four filled boxes below.
    f.screen.key(Qt::Key_Backspace);
    f.screen.settle();
    QCOMPARE(f.model->filledCount(), 4);
    QVERIFY(f.visible("setKeypad"));
    // The focus decides what Enter does, so it is put on the 9 key first; Enter then adds a fifth
    // digit.
    f.screen.find(QStringLiteral("key_9"))->forceActiveFocus(Qt::TabFocusReason);
    f.screen.key(Qt::Key_Return);
    f.screen.settle();
    QCOMPARE(f.model->filledCount(), 5);
    // The modifier makes this a key of the numeric pad. It is the sixth digit, so 123490 is
    // complete and the page moves from step 1 to an empty step 2.
    QTest::keyClick(&f.screen.window(), '0', Qt::KeypadModifier);
    f.settleReloads();
    QCOMPARE(f.model->step(), 2);
    QCOMPARE(f.model->filledCount(), 0);
}

void TestSetPayPasswordPage::backSavesNothing_data()
{
    QTest::addColumn<QString>("keys");

    QTest::newRow("step 0") << "123";
    QTest::newRow("step 1") << "12345698";
    QTest::newRow("step 2") << "12345698765";
}

void TestSetPayPasswordPage::backSavesNothing()
{
    QFETCH(QString, keys);
    SetPageFixture f;
    f.screen.backend.setRoute("POST", f.api(kVerify), valid(true));
    QVERIFY(f.open(true));
    QVERIFY(f.type(keys));
    QVERIFY(f.screen.click(QStringLiteral("pageBack")));
    f.screen.settle();
    QVERIFY(f.closed());
    // An invalid QVariant means that the page handed no result to whoever opened it.
    QVERIFY(!f.popped().isValid());
    QVERIFY(f.screen.backend.expectNoRequest(f.api(kSet)));
    QVERIFY(f.shownBars.isEmpty());
}

void TestSetPayPasswordPage::shakeMovesBothWays_data()
{
    // The expected offsets follow 10 * v * (1 - v), taken as positive when the whole part of 10 *
    // v is odd and negative when it is even. For 0.15 the whole part is 1, which gives 10 * 0.15 *
    // 0.85 = 1.275; for 0.25 it is 2, which gives -1.875.
    QTest::addColumn<double>("v");
    QTest::addColumn<double>("offset");

    QTest::newRow("rest") << 0.0 << 0.0;
    QTest::newRow("0.15: whole part 1, right") << 0.15 << 1.275;
    QTest::newRow("0.25: whole part 2, left") << 0.25 << -1.875;
    QTest::newRow("end") << 1.0 << 0.0;
    // Below 0 cutting toward zero and flooring differ: -0.05 cuts to 0 (left), floors to -1.
    QTest::newRow("-0.05: cut to 0, left") << -0.05 << 0.525;
    QTest::newRow("-0.15: cut to -1, right") << -0.15 << -1.725;
}

void TestSetPayPasswordPage::shakeMovesBothWays()
{
    QFETCH(double, v);
    QFETCH(double, offset);
    // QCOMPARE compares doubles relative to their size, which is far too strict around zero, so
    // both sides are moved by 1. A new row with an offset close to -1 would bring the problem
    // back.
    QCOMPARE(SetPayPasswordViewModel::shakeOffset(v) + 1, offset + 1);
}

void TestSetPayPasswordPage::changeLeavesNoDigitsBehind()
{
    SetPageFixture f;
    f.screen.backend.setRoute("POST", f.api(kVerify), valid(true));
    // The first set request fails on purpose, so the digits also pass through the failure and the
    // retry before the search for them.
    f.screen.backend.setRoute("POST", f.api(kSet), FakeReply::envelope(40003, "失败"));
    QVERIFY(f.open(true));
    // Starts before the first digit is typed, so that the whole entry falls within the captured
    // log.
    LogCapture log;
    QVERIFY(f.type(QStringLiteral("314159")));
    QVERIFY(f.type(QStringLiteral("271828")));
    QVERIFY(f.type(QStringLiteral("271828")));
    QCOMPARE(f.status(), QStringLiteral("step 2, 0 filled, \"设置失败，请重试\""));
    f.screen.backend.setRoute("POST", f.api(kSet), FakeReply::envelope(0, "ok"));
    QVERIFY(f.type(QStringLiteral("271828")));
    QVERIFY(f.closed());
    QCOMPARE(f.bodiesTo(kSet).size(), 2); // the digits did travel, inside their requests
    // Searched for only after the page has closed, once for the old password and once for the new
    // one; the failure message names the digits found.
    for (const char *secret : {"314159", "271828"})
        QVERIFY2(!f.leaves(QString::fromLatin1(secret), log), secret);
}

QTEST_MAIN(TestSetPayPasswordPage)
#include "tst_set_pay_password_page.moc"
