/*
 * Checks the style tokens that PremiumThemeTokens gives for a plain string key. A data row holds
 * one key with its flags, colours and gradient stops, and one test function passes it through the
 * lookups. Four keys have a style of their own; the other texts tried get the default style and no
 * flag, without an error. Colours are ARGB, so the top byte sets how strong a tint is.
 */
#include <QtTest>

#include "core/theme/premium_theme_tokens.h"

using lanmere::PremiumThemeTokens;
using Stops = QList<quint32>;

class TestPremiumThemeTokens : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tokensOfEachKey_data();
    void tokensOfEachKey();
};

void TestPremiumThemeTokens::tokensOfEachKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("premium");
    QTest::addColumn<bool>("semantic");
    QTest::addColumn<quint32>("accent");
    QTest::addColumn<quint32>("glow");
    QTest::addColumn<quint32>("badgeFill");
    QTest::addColumn<Stops>("ring");
    QTest::addColumn<Stops>("card"); // after the base
    QTest::addColumn<Stops>("chip");

    // These defaults are shared by the rows at the end, which differ in nothing but the key.
    const Stops defaultRing{0xFF60A5FA, 0xFF22D3EE, 0xFFA78BFA};
    const Stops defaultCard{0x1A818CF8};
    const Stops defaultChip{0x1A6366F1, 0x1438BDF8};
    // The default badge is the accent at 14 % (36 of 255).
    const quint32 defaultBadge = 0x246366F1;

    // The badge is the accent with a lower alpha, 0x36E7C469 from 0xFFE7C469, while the glow is a
    // colour of its own.
    QTest::newRow("yearly") << "yearly" << true << false << quint32(0xFFE7C469) << quint32(0xFFD4A64A)
                            << quint32(0x36E7C469) << Stops{0xFFFFF1B8, 0xFFFFD76A, 0xFFFFB800, 0xFF8A5A00}
                            << Stops{0x0E000000, 0x16E7C469, 0x129A7428}
                            << Stops{0x44E7C469, 0x24B78A32, 0x160D0A05};
    QTest::newRow("quarterly") << "quarterly" << true << false << quint32(0xFF7C7CFF) << quint32(0xFF5B5FFB)
                               << quint32(0x227C7CFF) << Stops{0xFFB8A8FF, 0xFF7C7CFF, 0xFF4F46E5, 0xFF00C2FF}
                               << Stops{0x227C7CFF, 0x184F46E5, 0x1400C2FF}
                               << Stops{0x227C7CFF, 0x1A4F46E5, 0x1600C2FF};
    // Accent and glow are the same here, and the key is semantic but not premium; no row sets both
    // flags.
    QTest::newRow("warning") << "warning" << false << true << quint32(0xFFF59E0B) << quint32(0xFFF59E0B)
                             << quint32(0x26F59E0B) << Stops{0xFFFDE68A, 0xFFF59E0B, 0xFFFB923C}
                             << Stops{0x1EFDE68A, 0x18F59E0B, 0x12FB923C} << Stops{0x26F59E0B, 0x1EFB923C};
    // The one row whose badge is tinted from the glow, 0x94A3B8, instead of the accent, 0x64748B.
    QTest::newRow("neutral") << "neutral" << false << true << quint32(0xFF64748B) << quint32(0xFF94A3B8)
                             << quint32(0x2494A3B8) << Stops{0xFFE2E8F0, 0xFF94A3B8, 0xFF64748B}
                             << Stops{0x1EE2E8F0, 0x1894A3B8, 0x1264748B} << Stops{0x2494A3B8, 0x1A64748B};
    // Exact, case-sensitive keys: anything else is the default style.
    for (const char *other : {"", "Yearly", " yearly", "yearly ", "monthly", "NEUTRAL"})
        QTest::newRow(qPrintable(QStringLiteral("other '%1'").arg(QString::fromLatin1(other))))
            << other << false << false << quint32(0xFF6366F1) << quint32(0xFF6366F1) << defaultBadge
            << defaultRing << defaultCard << defaultChip;
}

void TestPremiumThemeTokens::tokensOfEachKey()
{
    QFETCH(QString, key);
    QFETCH(bool, premium);
    QFETCH(bool, semantic);
    const QString k = QString(key).append(QString()); // a heap copy, not a literal
    QCOMPARE(PremiumThemeTokens::isPremium(k), premium);
    // The premium flag alone cannot tell the two plans apart, so the key decides which of the two
    // functions must answer true.
    QCOMPARE(PremiumThemeTokens::isYearly(k), premium && k == u"yearly");
    QCOMPARE(PremiumThemeTokens::isQuarterly(k), premium && k == u"quarterly");
    QCOMPARE(PremiumThemeTokens::isSemanticState(k), semantic);
    QCOMPARE(PremiumThemeTokens::hasThemedStyle(k), premium || semantic);
    // QTEST compares with the named column of the current row, so these columns need no QFETCH.
    QTEST(PremiumThemeTokens::accent(k), "accent");
    QTEST(PremiumThemeTokens::glow(k), "glow");
    QTEST(PremiumThemeTokens::badgeFill(k), "badgeFill");
    QTEST(PremiumThemeTokens::avatarRingGradient(k), "ring");
    QTEST(PremiumThemeTokens::inlineChipGradient(k), "chip");

    // The caller's base comes first, in a new list each call.
    QFETCH(Stops, card);
    // Kept while the next call uses another base. If both calls shared one list, 0xFF445566 would
    // show up at the front of this one, and the last check would fail.
    const Stops first = PremiumThemeTokens::cardGradient(k, 0xFF112233);
    QCOMPARE(first, Stops{0xFF112233} + card);
    QCOMPARE(PremiumThemeTokens::cardGradient(k, 0xFF445566).first(), quint32(0xFF445566));
    QCOMPARE(first.first(), quint32(0xFF112233));
}

QTEST_GUILESS_MAIN(TestPremiumThemeTokens)
#include "tst_premium_theme_tokens.moc"
