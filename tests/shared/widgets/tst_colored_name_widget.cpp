/*
 * Feeds nickname colour values and tier texts straight into ColoredNameWidgetState and compares
 * the colours and tier it derives, without loading a view. An empty list means that the value
 * picks no colour, one entry a solid colour, two a gradient.
 */
#include <QtTest>

#include "shared/widgets/colored_name_widget.h"

using namespace lanmere;

// Which colour of the name-colour table a nickname colour value picks, and the tier chip.
class TestColoredNameWidget : public QObject
{
    Q_OBJECT
private slots:
    void nameColor_data();
    void nameColor();
    void tierFollowsTheServersWording();
};

void TestColoredNameWidget::nameColor_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QList<quint32>>("colours");
    QTest::newRow("gradient 9") << QStringLiteral("bg:3,name:9") << QList<quint32>{0xFF54C7A6, 0xFFB8E986};
    QTest::newRow("solid 2") << QStringLiteral("name:2") << QList<quint32>{0xFFF5A623};
    QTest::newRow("background only") << QStringLiteral("bg:1") << QList<quint32>{};
    // Pieces are split at the comma and not trimmed, so " name:4" with its leading blank is not
    // taken for a name piece.
    QTest::newRow("blank after comma") << QStringLiteral("bg:1, name:4") << QList<quint32>{};
    QTest::newRow("unreadable index") << QStringLiteral("name:x") << QList<quint32>{0xFF3390EC};
    // An index past the table still picks an entry, here a gradient, while a negative or
    // unreadable one gives the single colour 0xFF3390EC.
    QTest::newRow("too large") << QStringLiteral("name:42") << QList<quint32>{0xFFE05656, 0xFF9B7CE0};
    QTest::newRow("negative") << QStringLiteral("name:-1") << QList<quint32>{0xFF3390EC};
    QTest::newRow("hex colour") << QStringLiteral("#FF0000") << QList<quint32>{};
    QTest::newRow("upper-case key") << QStringLiteral("NAME:3") << QList<quint32>{};
    QTest::newRow("first name piece wins") << QStringLiteral("name:7,name:1") << QList<quint32>{0xFF7D8B99};
    QTest::newRow("empty") << QString() << QList<quint32>{};
}

void TestColoredNameWidget::nameColor()
{
    QFETCH(QString, value);
    QFETCH(QList<quint32>, colours);
    ColoredNameWidgetState state;
    // Copies the characters into a string of its own instead of sharing the fetched one.
    state.setNicknameColor(QString(value.constData(), value.size()));
    QList<quint32> picked;
    for (const QColor &colour : state.nameColors())
        picked.append(colour.rgba());
    QCOMPARE(picked, colours);
}

void TestColoredNameWidget::tierFollowsTheServersWording()
{
    ColoredNameWidgetState state;
    QSignalSpy changed(&state, &ColoredNameWidgetState::premiumTypeChanged);
    state.setPremiumType(QStringLiteral("Pro annual plan").toLower());
    QCOMPARE(state.tier(), QStringLiteral("yearly"));
    state.setPremiumType(QString());
    QCOMPARE(state.tier(), QString());
    // One signal for setting the text and one for clearing it.
    QCOMPARE(changed.size(), 2);
}

// QColor and the state need no window system, so a core application is enough.
QTEST_GUILESS_MAIN(TestColoredNameWidget)
#include "tst_colored_name_widget.moc"
