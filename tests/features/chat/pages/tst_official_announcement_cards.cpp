/*
 * Feeds small hand-built message lists to official_announcement::cardsOf and compares the rows
 * that come back, without loading a page. Messages go in newest first and rows come out oldest
 * first, so the expected values read in the opposite order to the input. The current time is an
 * argument, and the tests that name calendar days or clock times also hold a ZoneScope, created
 * before the first localTime call so that both sides use one zone. formatTime and viewsFigure are
 * called directly.
 */
#include <QtTest>

#include "../timeline/timeline_items.h"
#include "features/chat/pages/channel_page/announcement_card_row.h"
#include "support/zone_scope.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// The URL stays unset unless the caller gives one, so a message without media carries std::nullopt
// and not an empty string.
MessageItem announcement(const char *id, const Timestamp &at, const QString &text = QStringLiteral("通知"),
                         MessageItemType type = MessageItemType::Text, std::optional<QString> url = std::nullopt)
{
    MessageItem item;
    item.id = QString::fromLatin1(id);
    item.chatId = QStringLiteral("official");
    item.type = type;
    item.content = text;
    item.mediaUrl = std::move(url);
    item.createdAt = at;
    return item;
}

// Keeps one entry per card, empty where the card has no divider, so a comparison fixes which card
// carries the label as well as its text.
QStringList dividers(const QList<AnnouncementCardRow> &cards)
{
    QStringList texts;
    for (const AnnouncementCardRow &card : cards)
        texts.append(card.divider);
    return texts;
}

} // namespace

// The official channel's cards as built from the message list: time order, day dividers, the
// age text, the views figure and the picture.
class TestOfficialAnnouncementCards : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void age_data()
    {
        // The seconds are subtracted from a fixed now, so a negative value puts the message after
        // now.
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("59 s") << qint64(59) << "刚刚";
        QTest::newRow("in the future") << qint64(-30) << "刚刚";
        QTest::newRow("60 s") << qint64(60) << "1分钟前";
        QTest::newRow("60 min") << qint64(3600) << "1小时前";
        QTest::newRow("24 h") << qint64(86400) << "1天前";
        // 604799 s is one second short of seven days: whole days round down to 6, and one second
        // more switches to the date.
        QTest::newRow("just under 7 d") << qint64(7 * 86400 - 1) << "6天前";
        // Seven days before 10 March 09:05 is 3 March 09:05, shown as month, day and time without
        // the year.
        QTest::newRow("7 d") << qint64(7 * 86400) << "03/03 09:05";
    }
    void age()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        ZoneScope zone;
        const Timestamp now = localTime(2026, 3, 10, 9, 5);
        QCOMPARE(official_announcement::formatTime(now - std::chrono::seconds(seconds), now), text);
    }

    void viewsFigureIsStableAndInRange()
    {
        const QRegularExpression shape(QStringLiteral("^(\\d+)\\.(\\d)k$"));
        for (int i = 0; i < 500; ++i) {
            const QString id = QStringLiteral("msg-%1").arg(i);
            const QString figure = official_announcement::viewsFigure(id);
            QCOMPARE(official_announcement::viewsFigure(id), figure);
            const QRegularExpressionMatch match = shape.match(figure);
            QVERIFY2(match.hasMatch(), qPrintable(figure));
            // Dropping the trailing k leaves a plain number: "9.9k" is checked as 9.9.
            const double thousands = figure.chopped(1).toDouble();
            QVERIFY2(thousands >= 2.0 && thousands <= 10.0, qPrintable(figure));
        }
        // The same figure on every run: the hash is fixed, not seeded per process.
        QCOMPARE(official_announcement::viewsFigure(QStringLiteral("msg-1")),
                 official_announcement::viewsFigure(QString::fromUtf8("msg-1")));
    }

    void timeOrderAndDividers()
    {
        ZoneScope zone;
        const Timestamp now = localTime(2026, 3, 10, 18, 0);
        // Newest first, as the message list holds them.
        const QList<MessageItem> oneDay{announcement("c", localTime(2026, 3, 10, 12, 0)),
                                        announcement("b", localTime(2026, 3, 10, 11, 0)),
                                        announcement("a", localTime(2026, 3, 10, 10, 0))};
        QList<AnnouncementCardRow> cards = official_announcement::cardsOf(oneDay, now);
        QCOMPARE(cards.size(), 3);
        QCOMPARE(cards[0].key, QStringLiteral("a"));
        QCOMPARE(cards[2].key, QStringLiteral("c"));
        // The position counts in the returned order: "c" is first in the input but third, index 2,
        // among the cards.
        QCOMPARE(cards[2].position, 2);
        QCOMPARE(dividers(cards), (QStringList{"今天", "", ""}));

        // Six messages fall on four calendar days. Only the oldest message of a day carries the
        // divider, so "e" and "c", later on the same day as "d" and "b", expect an empty one.
        const QList<MessageItem> threeDays{announcement("f", localTime(2026, 3, 10, 9, 0)),
                                           announcement("e", localTime(2026, 3, 9, 22, 0)),
                                           announcement("d", localTime(2026, 3, 9, 8, 0)),
                                           announcement("c", localTime(2025, 12, 31, 23, 0)),
                                           announcement("b", localTime(2025, 12, 31, 8, 0)),
                                           announcement("a", localTime(2024, 2, 1, 8, 0))};
        cards = official_announcement::cardsOf(threeDays, now);
        QCOMPARE(dividers(cards), (QStringList{"2024年2月1日", "2025年12月31日", "", "昨天", "", "今天"}));
        QVERIFY(official_announcement::cardsOf({}, now).isEmpty());
    }

    // The day after the spring change is 23 hours long: its day before still reads "昨天".
    void yesterdayAcrossAClockChange()
    {
        // The clocks go forward on 29 March, so only 23 hours lie between 29 March 00:30 and 30
        // March 00:30. Going back a flat 24 hours from now would land on 28 March 23:30 and miss
        // "昨天"; the day has to be found by calendar date.
        ZoneScope zone("Europe/Berlin");
        const Timestamp now = localTime(2026, 3, 30, 0, 30);
        const QList<AnnouncementCardRow> cards = official_announcement::cardsOf(
            {announcement("b", localTime(2026, 3, 30, 0, 10)), announcement("a", localTime(2026, 3, 29, 0, 30))}, now);
        QCOMPARE(dividers(cards), (QStringList{"昨天", "今天"}));
    }

    void picture_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("roundedTop");
        // The type travels through the table as an int and is cast back in picture(), so the enum
        // needs no metatype registration here.
        const int image = int(MessageItemType::Image);
        QTest::newRow("image alone") << image << "" << "http://127.0.0.1:9/a.png" << true << true;
        // The top corners are rounded only when the picture is the uppermost part of the card;
        // text above it takes that place.
        QTest::newRow("image under text") << image << "看图" << "http://127.0.0.1:9/a.png" << true << false;
        QTest::newRow("image without a URL") << image << "图片" << "" << false << false;
        QTest::newRow("not a web address") << image << "" << "file:///etc/passwd" << false << false;
        QTest::newRow("a text with a URL") << int(MessageItemType::Text) << "hi" << "http://127.0.0.1:9/a.png" << false << false;
    }
    void picture()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(QString, url);
        QFETCH(bool, picture);
        QFETCH(bool, roundedTop);
        const Timestamp now = Timestamp::now();
        // The row is copied out in the same expression, because constFirst refers into a temporary
        // list that is gone at the semicolon.
        const AnnouncementCardRow card =
            official_announcement::cardsOf({announcement("m", now, text, MessageItemType(type),
                                                         url.isEmpty() ? std::nullopt : std::optional(url))},
                                           now)
                .constFirst();
        QCOMPARE(!card.imageSource.isEmpty(), picture);
        if (picture)
            QVERIFY2(card.imageSource.startsWith(QStringLiteral("image://media/")), qPrintable(card.imageSource));
        QCOMPARE(card.imageRoundedTop, roundedTop);
        QCOMPARE(card.text, text);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after it, as
// below.
QTEST_MAIN(TestOfficialAnnouncementCards)
#include "tst_official_announcement_cards.moc"
