#include <QtTest>

#include "features/wallet/keypad_keys.h"
#include "features/wallet/widgets/pay_password_dialog.h"
#include "support/recording_haptics.h"
#include "support/screen_fixture.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// The pay sheet as a paying page holds it.
const QByteArray kSheet = R"(
import QtQuick
import Lanmere.Wallet

Item {
    id: root

    required property PayPasswordDialog payDialog

    PayPasswordSheet {
        dialog: root.payDialog
    }
}
)";

// The panel alone, with a keypad of the test's.
const QByteArray kPanel = R"(
import QtQuick
import Lanmere.Wallet

PayPasswordInput {
    property int cancels: 0

    title: "确认转账"
    subtitle: "转账给 Bob"
    amount: "¥12.50"
    onCancel: cancels++
}
)";

struct SheetFixture
{
    SheetFixture()
    {
        QVERIFY(screen.loadQml(kSheet, {{QStringLiteral("payDialog"), QVariant::fromValue<QObject *>(&dialog)}}));
    }
    // Opens the sheet as a payment does.
    void ask()
    {
        digits = started(showPayPasswordDialog(&dialog, QStringLiteral("确认转账"), QStringLiteral("转账给 Bob"),
                                               QStringLiteral("¥12.50")));
        screen.settle();
    }
    bool press(const QString &keys)
    {
        const bool pressed = pressKeys(screen, QStringLiteral("payKeypad"), keys);
        screen.settle();
        return pressed;
    }
    bool sheetOpen() const
    {
        QObject *sheet = screen.findObject(QStringLiteral("payPasswordSheet"));
        return sheet && sheet->property("opened").toBool();
    }

    // The dialog outlives the screen's clock: none of its timers may still wait on it then.
    ~SheetFixture() { screen.clock.advance(std::chrono::seconds(1)); }

    RecordingHaptics haptics;
    // Outlives the screen that shows it, yet is made after the screen's clock: its timers run on
    // the test's time, not the wall clock's.
    std::optional<PayPasswordDialog> madeDialog;
    ScreenFixture screen{QSize(720, 900)};
    PayPasswordDialog &dialog = madeDialog.emplace();
    std::shared_ptr<std::optional<std::optional<QString>>> digits;
};

} // namespace

class TestPayPasswordInput : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keypadCompletesAtTheSixthDigit();
    void panelShowsNoDigits();
    void sheetGivesTheDigitsOnce();
    void sheetTakesTheKeyboard_data();
    void sheetTakesTheKeyboard();
    void sheetClosedAnyOtherWayGivesNothing_data();
    void sheetClosedAnyOtherWayGivesNothing();
    void aPageGoingEndsTheWait();
};

void TestPayPasswordInput::keypadCompletesAtTheSixthDigit()
{
    RecordingHaptics haptics;
    PayPasswordKeypad keypad;
    QStringList completions;
    QObject::connect(&keypad, &PayPasswordKeypad::completed, &keypad, [&] { completions.append(keypad.takeDigits()); });
    // Delete on empty gives only the haptic.
    keypad.press(QStringLiteral("delete"));
    QCOMPARE(keypad.filledCount(), 0);
    QCOMPARE(haptics.calls, QStringList{"light"});
    for (const QString &key : QStringList{"2", "7", "1", "8", "2"})
        keypad.press(key);
    QVERIFY(completions.isEmpty());
    keypad.press(QStringLiteral("8"));
    QCOMPARE(completions, QStringList{"271828"});

    // Left open with six digits: a seventh changes nothing; delete and a new sixth complete again.
    PayPasswordKeypad kept;
    QObject::connect(&kept, &PayPasswordKeypad::completed, &kept, [&] { completions.append(QString::number(kept.filledCount())); });
    completions.clear();
    for (const QString &key : QStringList{"1", "2", "3", "4", "5", "6", "7"})
        kept.press(key);
    QCOMPARE(kept.filledCount(), 6);
    QCOMPARE(completions, QStringList{"6"});
    kept.press(QStringLiteral("delete"));
    kept.press(QStringLiteral("9"));
    QCOMPARE(completions, (QStringList{"6", "6"}));
    QCOMPARE(kept.takeDigits(), QStringLiteral("123459"));
    QCOMPARE(kept.filledCount(), 0);
    QCOMPARE(haptics.calls.size(), 1 + 6 + 9);
    QVERIFY(!haptics.calls.contains(QStringLiteral("heavy")));
}

// The panel counts boxes and never draws a digit; its close control cancels and leaves the
// digits to their owner.
void TestPayPasswordInput::panelShowsNoDigits()
{
    RecordingHaptics haptics;
    PayPasswordKeypad keypad;
    ScreenFixture screen(QSize(480, 720));
    QVERIFY(screen.loadQml(kPanel, {{QStringLiteral("keypad"), QVariant::fromValue<QObject *>(&keypad)}}));
    for (const QString &key : QStringList{"9", "0", "1", "2"})
        QVERIFY(screen.click(QStringLiteral("key_") + key));
    QCOMPARE(keypad.filledCount(), 4);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(screen.find(QStringLiteral("passwordDot_%1").arg(i))->opacity(), i < 4 ? 1.0 : 0.0);
    for (const QString &digit : QStringList{"9", "0", "1", "2"})
        QCOMPARE(screen.findAll(QStringLiteral("key_") + digit).size(), 1); // the keys, and no box text
    QVERIFY(!screen.findText(QStringLiteral("9012")));
    QVERIFY(screen.findText(QStringLiteral("转账给 Bob")));
    QVERIFY(screen.unnamedFocusables().isEmpty());
    QVERIFY(screen.click(QStringLiteral("payCloseButton")));
    QCOMPARE(screen.page()->property("cancels").toInt(), 1);
    QCOMPARE(keypad.filledCount(), 4);
}

void TestPayPasswordInput::sheetGivesTheDigitsOnce()
{
    SheetFixture f;
    f.ask();
    QVERIFY(f.sheetOpen());
    f.screen.grabBothThemes(QStringLiteral("pay_password_sheet_empty"));
    QVERIFY(f.press(QStringLiteral("1357")));
    f.screen.key(Qt::Key_A); // a letter types nothing
    QCOMPARE(f.dialog.keypad()->filledCount(), 4);
    f.screen.grabBothThemes(QStringLiteral("pay_password_sheet_four_digits"));
    QVERIFY(!f.digits->has_value());
    QVERIFY(f.press(QStringLiteral("d790")));
    QVERIFY(f.digits->has_value());
    QCOMPARE(**f.digits, std::optional<QString>(QStringLiteral("135790")));
    QVERIFY(!f.sheetOpen());
}

// Typed on the keyboard: digits of either row of keys, Backspace and Delete as the keypad's
// keys; other keys type nothing. Enter presses the keypad's key that has the focus.
void TestPayPasswordInput::sheetTakesTheKeyboard_data()
{
    QTest::addColumn<QString>("typed"); // "\b" Backspace, "\x7f" Delete
    QTest::addColumn<bool>("numberPad");
    QTest::addColumn<QString>("digits");

    QTest::newRow("digits") << "135790" << false << "135790";
    QTest::newRow("number pad") << "246801" << true << "246801";
    QTest::newRow("backspace and delete") << "12\b3\x7f" "45678" << false << "145678";
    QTest::newRow("letters and signs type nothing") << "1a! .-23456" << false << "123456";
}

void TestPayPasswordInput::sheetTakesTheKeyboard()
{
    QFETCH(QString, typed);
    QFETCH(bool, numberPad);
    QFETCH(QString, digits);
    SheetFixture f;
    f.ask();
    for (const QChar c : typed) {
        if (c == u'\b')
            f.screen.key(Qt::Key_Backspace);
        else if (c == u'\x7f')
            f.screen.key(Qt::Key_Delete);
        else
            QTest::keyClick(&f.screen.window(), c.toLatin1(), numberPad ? Qt::KeypadModifier : Qt::NoModifier);
        f.screen.settle();
    }
    QVERIFY(f.digits->has_value());
    QCOMPARE(**f.digits, std::optional<QString>(digits));
    QVERIFY(!f.sheetOpen());
}

void TestPayPasswordInput::sheetClosedAnyOtherWayGivesNothing_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("close control") << "close";
    QTest::newRow("click beside it") << "outside";
    QTest::newRow("Esc") << "escape";
}

void TestPayPasswordInput::sheetClosedAnyOtherWayGivesNothing()
{
    QFETCH(QString, how);
    SheetFixture f;
    f.ask();
    // The second press of the double click that opened it stays; a press later closes it.
    QTest::mouseClick(&f.screen.window(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    f.screen.settle();
    QVERIFY(f.sheetOpen());
    QVERIFY(f.press(QStringLiteral("12345")));
    f.screen.clock.advance(std::chrono::seconds(1));
    if (how == QLatin1String("close")) {
        QVERIFY(f.screen.click(QStringLiteral("payCloseButton")));
    } else if (how == QLatin1String("outside")) {
        QTest::mouseClick(&f.screen.window(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    } else {
        f.screen.key(Qt::Key_Escape);
    }
    f.screen.settle();
    QVERIFY(f.digits->has_value());
    QCOMPARE(**f.digits, std::optional<QString>());
    QVERIFY(!f.sheetOpen());
    QCOMPARE(f.dialog.keypad()->filledCount(), 0); // the typed digits went with the sheet
    // Opened again, it starts empty and completes anew; presses on its keys, however late,
    // are not presses beside it.
    f.ask();
    f.screen.clock.advance(std::chrono::seconds(1));
    QVERIFY(f.press(QStringLiteral("654321")));
    QCOMPARE(**f.digits, std::optional<QString>(QStringLiteral("654321")));
}

void TestPayPasswordInput::aPageGoingEndsTheWait()
{
    auto dialog = std::make_unique<PayPasswordDialog>();
    const auto digits = started(showPayPasswordDialog(dialog.get(), QStringLiteral("确认支付"), QString(), QString()));
    // One sheet at a time: a second ask while it is open gives nothing at once.
    const auto second = started(showPayPasswordDialog(dialog.get(), QStringLiteral("确认支付"), QString(), QString()));
    QVERIFY(second->has_value() && !second->value());
    QVERIFY(!digits->has_value());
    dialog->keypad()->press(QStringLiteral("4"));
    dialog.reset();
    QVERIFY(digits->has_value());
    QCOMPARE(**digits, std::optional<QString>());
}

QTEST_MAIN(TestPayPasswordInput)
#include "tst_pay_password_input.moc"
