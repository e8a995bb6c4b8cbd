/*
 * Checks the logic behind the contacts page without a backend or widgets: section letters,
 * grouping, search, the status line and the badge text. Most tests are tables, where a _data slot
 * supplies inputs with the expected result and its twin calls the function once per row. Contacts
 * are built in memory and the current time is passed in as a constant, so the results do not
 * depend on when the tests run.
 */
#include <QtTest>

#include <chrono>

#include "core/utils/pinyin_index.h"
#include "features/contacts/pages/contacts_page/contact_sections.h"
#include "features/contacts/pages/contacts_page/contact_status_line.h"
#include "features/contacts/pages/contacts_page/contacts_view_model.h"

using namespace lanmere;
using namespace std::chrono;

namespace {

ContactItem named(const QString &name, const QString &id = {})
{
    ContactItem contact;
    // The name doubles as the id unless one is given, so contacts with equal names need explicit
    // ids to stay distinct.
    contact.id = id.isEmpty() ? name : id;
    contact.name = name;
    return contact;
}

// "section:name" per row, in order.
QStringList describe(const QList<ContactRow> &rows)
{
    QStringList lines;
    // A trailing bar marks the row that closes its section, as in "A:Adam|", so the expected lists
    // check that flag as well.
    for (const ContactRow &row : rows)
        lines.append(row.section + u':' + row.contact.name + (row.lastInSection ? QStringLiteral("|") : QString()));
    return lines;
}

// A fixed moment from which last-seen times are counted back, which keeps the limits exact to the
// second.
const Timestamp kNow = Timestamp::fromMsSinceEpoch(1'700'000'000'000);

} // namespace

class TestContactSections : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sectionLetterOfAName_data();
    void sectionLetterOfAName();
    void sectionsOrderLettersAndKeepTheListOrderInside();
    void searchLooksAtNameUsernameAndBioAsTyped_data();
    void searchLooksAtNameUsernameAndBioAsTyped();
    void statusLine_data();
    void statusLine();
    void badge_data();
    void badge();
};

void TestContactSections::sectionLetterOfAName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("letter");
    QTest::newRow("latin upper") << "Bob" << "B";
    QTest::newRow("latin lower") << "alice" << "A";
    QTest::newRow("chinese by pinyin") << "张三" << "Z";
    // The first character has more than one reading. As a surname it is read "zeng", not "ceng",
    // hence Z.
    QTest::newRow("surname read as searched") << "曾伟" << "Z";
    // The first two characters form one surname, read "Chanyu", so the letter is C; alone, the
    // first is usually read "dan".
    QTest::newRow("compound surname") << "单于飞" << "C";
    QTest::newRow("digit") << "3D" << "#";
    QTest::newRow("empty") << "" << "#";
    // Only the start of the name counts; the search for a letter does not go on to "Joy".
    QTest::newRow("emoji") << "😀 Joy" << "#";
    // The accented letter is not reduced to E.
    QTest::newRow("other script") << "Élodie" << "#";
    // U+3400 lies before the main CJK block, which begins at U+4E00, and the "x" after it is not
    // considered.
    QTest::newRow("outside the CJK block") << QString::fromUtf16(u"\u3400x") << "#";
}

void TestContactSections::sectionLetterOfAName()
{
    QFETCH(QString, name);
    PinyinIndex pinyin;
    QTEST(contactSectionLetter(name, pinyin), "letter");
}

void TestContactSections::sectionsOrderLettersAndKeepTheListOrderInside()
{
    PinyinIndex pinyin;
    // alice, Amy and Adam arrive in an order that is not alphabetical and must keep it inside
    // section A. "3D" and the empty name come early but belong in "#", which is placed after Z.
    const QList<ContactRow> rows = groupContacts(
        {named("Bob"), named("3D"), named("alice"), named("张三"), named(""), named("Amy"), named("Adam")}, pinyin);
    QCOMPARE(describe(rows),
             (QStringList{"A:alice", "A:Amy", "A:Adam|", "B:Bob|", "Z:张三|", "#:3D", "#:|"}));
    // Each letter appears once, in the order of the sections.
    QCOMPARE(sectionLetters(rows), (QStringList{"A", "B", "Z", "#"}));
    QCOMPARE(describe(groupContacts({}, pinyin)), QStringList());
}

void TestContactSections::searchLooksAtNameUsernameAndBioAsTyped_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("kept");
    // Ann has a blank in her name, Bo in his bio, Cy in his username; Di's remark and phone
    // hold "secret" and "555", which are not searched.
    QTest::newRow("empty keeps all") << "" << QStringList{"Ann Lee", "Bo", "Cy", "Di"};
    // A single blank is a real query: it matches the blank in Ann's name, Bo's bio and Cy's
    // username, and nothing in Di.
    QTest::newRow("one blank") << " " << QStringList{"Ann Lee", "Bo", "Cy"};
    QTest::newRow("case aside") << "LEE" << QStringList{"Ann Lee"};
    QTest::newRow("bio") << "likes tea" << QStringList{"Bo"};
    QTest::newRow("username") << "cy_" << QStringList{"Cy"};
    // Trimmed, this would find Bo; with its leading blank it matches no field.
    QTest::newRow("not trimmed") << " bo" << QStringList();
    QTest::newRow("remark only") << "secret" << QStringList();
    QTest::newRow("phone only") << "555" << QStringList();
}

void TestContactSections::searchLooksAtNameUsernameAndBioAsTyped()
{
    QFETCH(QString, query);
    ContactItem bo = named("Bo");
    bo.bio = QStringLiteral("Likes tea");
    ContactItem cy = named("Cy");
    cy.username = QStringLiteral("cy_ is here");
    ContactItem di = named("Di");
    di.remark = QStringLiteral("secret");
    di.phone = QStringLiteral("555");
    QStringList kept;
    for (const ContactItem &contact : filterContacts({named("Ann Lee"), bo, cy, di}, query))
        kept.append(contact.name);
    QTEST(kept, "kept");
}

void TestContactSections::statusLine_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<qint64>("secondsAgo"); // -1: no last-seen time
    QTest::addColumn<QString>("bio");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("green");
    // Being online wins over both the last-seen time of ten minutes ago and the bio.
    QTest::newRow("online beats the bio") << true << qint64(600) << "hi" << "在线" << true;
    QTest::newRow("just now") << false << qint64(59) << "" << "最近在线 刚刚" << false;
    // The last-seen time is five hours ahead of now; a negative age reads as "just now".
    QTest::newRow("in the future") << false << qint64(-3600 * 5) << "" << "最近在线 刚刚" << false;
    QTest::newRow("59 minutes") << false << qint64(59 * 60) << "" << "最近在线 59分钟前" << false;
    QTest::newRow("60 minutes") << false << qint64(60 * 60) << "" << "最近在线 1小时前" << false;
    // 86399 seconds are one short of a day, and whole hours are rounded down to 23.
    QTest::newRow("23 hours 59") << false << qint64(24 * 3600 - 1) << "" << "最近在线 23小时前" << false;
    // 167 hours hold six whole days, so this is the last step before the wording for seven days
    // and more.
    QTest::newRow("6 days 23 hours") << false << qint64((6 * 24 + 23) * 3600) << "" << "最近在线 6天前" << false;
    QTest::newRow("7 days") << false << qint64(7 * 24 * 3600) << "" << "最近在线 很久以前" << false;
    QTest::newRow("unknown: the bio") << false << qint64(-1) << "a bio" << "a bio" << false;
    QTest::newRow("unknown, no bio") << false << qint64(-1) << "" << "" << false;
}

void TestContactSections::statusLine()
{
    QFETCH(bool, online);
    QFETCH(qint64, secondsAgo);
    QFETCH(QString, bio);
    ContactItem contact = named("Ann");
    contact.isOnline = online;
    // The marker -1 leaves lastSeen unset, which is not the same as a time one second ahead.
    if (secondsAgo != -1)
        contact.lastSeen = kNow - seconds(secondsAgo);
    if (!bio.isEmpty())
        contact.bio = bio;
    const ContactStatusLine line = ContactStatusLine::of(contact, kNow);
    QTEST(line.text, "text");
    QTEST(line.online, "green");
}

void TestContactSections::badge_data()
{
    QTest::addColumn<int>("pending");
    QTest::addColumn<QString>("badge");
    QTest::newRow("none: the chevron") << 0 << "";
    QTest::newRow("one") << 1 << "1";
    QTest::newRow("99") << 99 << "99";
    // 99 is the highest number shown as it is; from 100 on the text stays short.
    QTest::newRow("100") << 100 << "99+";
}

void TestContactSections::badge()
{
    QFETCH(int, pending);
    // Called on the class itself, so no view model has to be built.
    QTEST(ContactsViewModel::badgeFor(pending), "badge");
}

QTEST_GUILESS_MAIN(TestContactSections)
#include "tst_contact_sections.moc"
