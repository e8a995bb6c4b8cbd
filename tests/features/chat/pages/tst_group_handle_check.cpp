/*
 * Feeds text into GroupHandleCheck and pins which characters stay, which errors appear at once and
 * which one waits for a delay. Each test passes its own ManualScheduler to the check, so time
 * moves only through advance and the half second can be tested to the millisecond. A test usually
 * calls edit, reads text, valid, checking and error, then moves the clock and reads them again.
 * The functions ending in _data supply rows, and QtTest runs the function of the same name once
 * for each row.
 */
#include <QtTest>

#include "features/chat/pages/group_edit_page/group_handle_check.h"
#include "support/manual_scheduler.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

class TestGroupHandleCheck : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fieldKeepsOnlyHandleCharacters_data();
    void fieldKeepsOnlyHandleCharacters();
    void immediateResults_data();
    void immediateResults();
    void reservedWordAnswersAfterHalfASecond_data();
    void reservedWordAnswersAfterHalfASecond();
    void staleReservedAnswerIsDropped();
    void editThatKeepsTheTextChecksNothing();
};

void TestGroupHandleCheck::fieldKeepsOnlyHandleCharacters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("paste with hyphen and space") << "my-name here" << "mynamehere";
    QTest::newRow("all kinds kept") << "Az09_" << "Az09_";
    QTest::newRow("letters outside ASCII") << "群组abc名" << "abc";
    QTest::newRow("a 33rd character") << QString(33, u'a') << QString(32, u'a');
    // Dropping comes before the limit: the hyphen goes first, then 40 letters are cut to 32.
    // Cutting first would leave only 31.
    QTest::newRow("cut after dropping") << QStringLiteral("-") + QString(40, u'b') << QString(32, u'b');
}

void TestGroupHandleCheck::fieldKeepsOnlyHandleCharacters()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    ManualScheduler clock;
    GroupHandleCheck check(clock);
    // edit returns true when the kept text differs from what was typed, so "Az09_" gives false and
    // "my-name here" gives true.
    QCOMPARE(check.edit(typed), typed != kept);
    QCOMPARE(check.text(), kept);
}

void TestGroupHandleCheck::immediateResults_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("checking");
    QTest::addColumn<QString>("error");
    QTest::newRow("four characters") << "abcd" << false << false << "用户名至少需要 5 个字符";
    QTest::newRow("starts with a digit") << "1abcd" << false << false << "用户名必须以字母开头";
    QTest::newRow("starts with an underscore") << "_abcd" << false << false << "用户名必须以字母开头";
    // valid and checking are true together here, so valid alone does not mean that the word check
    // has finished.
    QTest::newRow("well formed: waits for the word check") << "abcde" << true << true << "";
}

void TestGroupHandleCheck::immediateResults()
{
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    QFETCH(bool, checking);
    QFETCH(QString, error);
    ManualScheduler clock;
    GroupHandleCheck check(clock);
    check.edit(typed);
    QCOMPARE(check.valid(), valid);
    QCOMPARE(check.checking(), checking);
    // An absent error becomes an empty string, which lets a row write "" for no error.
    QCOMPARE(check.error().value_or(QString()), error);

    // Clearing the field removes the error and any pending check.
    check.edit(QString());
    QVERIFY(check.valid());
    QVERIFY(!check.checking());
    QVERIFY(!check.error());
    // One second outlasts the half-second delay, so a check left pending by "abcde" would have
    // shown itself by now.
    clock.advance(1s);
    QVERIFY(!check.checking());
    QVERIFY(!check.error());
}

void TestGroupHandleCheck::reservedWordAnswersAfterHalfASecond_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("reserved");
    QTest::newRow("ADMIN") << "ADMIN" << true;
    QTest::newRow("oFFicial") << "oFFicial" << true;
    // Only the whole word counts: this contains "admin" and still passes, while case is ignored in
    // the rows above.
    QTest::newRow("admin_2") << "admin_2" << false;
}

void TestGroupHandleCheck::reservedWordAnswersAfterHalfASecond()
{
    QFETCH(QString, typed);
    QFETCH(bool, reserved);
    ManualScheduler clock;
    GroupHandleCheck check(clock);
    check.edit(typed);
    // 499 ms and then 1 ms fix the delay at 500 ms from both sides.
    clock.advance(499ms);
    QVERIFY(check.checking());
    QVERIFY(!check.error());
    clock.advance(1ms);
    QVERIFY(!check.checking());
    QCOMPARE(check.valid(), !reserved);
    QCOMPARE(check.error().value_or(QString()), reserved ? QStringLiteral("此用户名已被占用") : QString());
}

void TestGroupHandleCheck::staleReservedAnswerIsDropped()
{
    ManualScheduler clock;
    GroupHandleCheck check(clock);
    check.edit(QStringLiteral("admin"));
    clock.advance(300ms);
    check.edit(QStringLiteral("adminx"));
    clock.advance(200ms); // the first check's time: its word is no longer in the field
    QVERIFY(check.checking());
    QVERIFY(!check.error());
    // The clock now stands at 800 ms, which is 500 ms after "adminx" was typed at 300 ms.
    clock.advance(300ms);
    QVERIFY(check.valid());
    QVERIFY(!check.error());

    // Shortened to a reserved word and then below five characters: no late error either.
    check.edit(QStringLiteral("test1"));
    // "test1" is long enough to start a word check; the shorter text must cancel it, and its
    // length error must still stand a second later.
    check.edit(QStringLiteral("tes"));
    clock.advance(1s);
    QCOMPARE(check.error().value_or(QString()), QStringLiteral("用户名至少需要 5 个字符"));
}

void TestGroupHandleCheck::editThatKeepsTheTextChecksNothing()
{
    ManualScheduler clock;
    GroupHandleCheck check(clock);
    // "admin" is reserved when typed, yet loading it leaves it valid. That makes it a good probe:
    // a check wrongly started by the edit below would end in an error.
    check.load(QStringLiteral("admin"));
    QVERIFY(check.valid());
    QSignalSpy changed(&check, &GroupHandleCheck::changed);
    // Only dropped characters: the field shows the kept text again and nothing is checked.
    QVERIFY(check.edit(QStringLiteral("ad-min")));
    QCOMPARE(check.text(), QStringLiteral("admin"));
    QVERIFY(!check.checking());
    // One signal is expected even though text() is the same before and after the edit.
    QCOMPARE(changed.size(), 1);
    clock.advance(1s);
    QVERIFY(!check.error());
}

// No window is involved, so the guiless main is enough. The moc include after it is needed because
// Q_OBJECT stands in a .cpp file.
QTEST_GUILESS_MAIN(TestGroupHandleCheck)
#include "tst_group_handle_check.moc"
