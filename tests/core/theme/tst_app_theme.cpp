/*
 * Pins the app's look to literal values: the text hash and the avatar colour that goes with it,
 * the values of the light and dark themes, the text roles built from one colour, and the font made
 * from a text style. The expected values are written out instead of being read back from the
 * theme, so a changed constant fails here.
 */
#include <QtTest>

#include "core/theme/app_colors.h"
#include "core/theme/app_theme.h"

using lanmere::AppColors;
using lanmere::AppTheme;
using lanmere::AppThemeData;
using lanmere::TextStyle;

class TestAppTheme : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void avatarColorIsStableForKnownKeys_data();
    void avatarColorIsStableForKnownKeys();
    void themesDifferOnlyInSurfacesAndText();
    void textRolesFollowTheTypeScale();
    void textStyleBuildsAPixelSizedFont();
};

void TestAppTheme::avatarColorIsStableForKnownKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<quint32>("hash");
    QTest::addColumn<quint32>("color");
    // Hashes computed independently over UTF-16 code units (one-at-a-time, 30 bits).
    QTest::newRow("empty") << QString() << quint32(0x1) << quint32(0xFFECA749);
    // In these rows the colour goes with the hash's low three bits. 0xa2e9442 here and 0x1c28937a
    // in the emoji row both end in binary 010 and share 0xFF7BC862, while the empty key's 0x1 ends
    // in 001 and gets another colour.
    QTest::newRow("ascii") << QStringLiteral("a") << quint32(0xa2e9442) << quint32(0xFF7BC862);
    QTest::newRow("name") << QStringLiteral("Alice") << quint32(0xc858b9b) << quint32(0xFF65AADD);
    QTest::newRow("id") << QStringLiteral("user-1") << quint32(0x2792872c) << quint32(0xFFA695E7);
    QTest::newRow("uuid") << QStringLiteral("0f5c2b3e-9a1d-4c7b-8e2f-1a2b3c4d5e6f") << quint32(0x28419120)
                          << quint32(0xFFE17076);
    QTest::newRow("chinese") << QStringLiteral("张三") << quint32(0x12aa0b6e) << quint32(0xFF6EC9CB);
    // A surrogate pair counts as two code units.
    QTest::newRow("emoji") << QStringLiteral("😀") << quint32(0x1c28937a) << quint32(0xFF7BC862);
}

void TestAppTheme::avatarColorIsStableForKnownKeys()
{
    QFETCH(QString, key);
    QFETCH(quint32, hash);
    QFETCH(quint32, color);
    // Built at run time, so nothing folds the key into a constant.
    const QString runtimeKey = QString(key).append(QString());
    // QCOMPARE leaves the function at the first mismatch, so checking the hash first tells a
    // changed hash from a changed palette.
    QCOMPARE(AppColors::textHash(runtimeKey), hash);
    QCOMPARE(AppColors::getAvatarColor(runtimeKey), color);
}

void TestAppTheme::themesDifferOnlyInSurfacesAndText()
{
    const AppThemeData light = AppTheme::light();
    const AppThemeData dark = AppTheme::dark();
    QVERIFY(!light.dark);
    QVERIFY(dark.dark);
    // Two separate calls have to compare equal, so the theme's values may not vary from call to
    // call.
    QVERIFY(light == AppTheme::light());

    // The accent is shared by both themes wherever it appears.
    for (const AppThemeData &t : {light, dark}) {
        for (quint32 c : {t.primary, t.secondary, t.topBarIcon, t.raisedButtonBackground, t.textButtonForeground,
                          t.floatingActionButtonBackground, t.bottomNavigationSelected})
            QCOMPARE(c, quint32(0xFF6366F1));
        QCOMPARE(t.error, quint32(0xFFE53935));
        QCOMPARE(t.snackBarBackground, quint32(0xFF0D0D0D));
        QCOMPARE(t.bottomNavigationUnselected, quint32(0xFF8A8A8A));
        QCOMPARE(t.textFieldRadius, 20.0);
        QCOMPARE(t.dividerThickness, 0.5);
        QCOMPARE(t.topBarScrolledElevation, 0.5);
    }

    QCOMPARE(light.primaryContainer, quint32(0xFF818CF8));
    QCOMPARE(dark.primaryContainer, quint32(0xFF4F46E5));
    QCOMPARE(light.surface, quint32(0xFFF7F7F7));
    QCOMPARE(dark.surface, quint32(0xFF0D0D0D));
    QCOMPARE(light.background, quint32(0xFFFFFFFF));
    QCOMPARE(dark.background, quint32(0xFF121212));
    // Page background and surface are both 0xFFF7F7F7 in the light theme but differ in the dark
    // one, 0xFF000000 against 0xFF0D0D0D, so neither role can stand in for the other.
    QCOMPARE(light.pageBackground, quint32(0xFFF7F7F7));
    QCOMPARE(dark.pageBackground, quint32(0xFF000000));
    QCOMPARE(light.topBarForeground, quint32(0xFF000000));
    QCOMPARE(dark.topBarForeground, quint32(0xFFFFFFFF));
    QCOMPARE(light.divider, quint32(0xFFE5E5E5));
    QCOMPARE(dark.divider, quint32(0xFF2A2A2A));
    QCOMPARE(light.textFieldFill, quint32(0xFFF0F0F0));
    QCOMPARE(dark.textFieldFill, quint32(0xFF1A1A1A));
    QCOMPARE(dark.bottomNavigationBackground, quint32(0xFF0D0D0D));
    QCOMPARE(dark.dialogBackground, quint32(0xFF0D0D0D));
    QCOMPARE(light.text.bodyLarge.color, quint32(0xFF000000));
    QCOMPARE(dark.text.bodyLarge.color, quint32(0xFFFFFFFF));
    QCOMPARE(dark.topBarTitle, (TextStyle{20, 700, -0.3, 1.0, 0xFFFFFFFF}));
}

void TestAppTheme::textRolesFollowTheTypeScale()
{
    // This colour is expected nowhere else in the file, so a role that shows it must have taken it
    // from the argument and not from a theme constant.
    const auto text = AppTheme::textTheme(0xFF123456);
    QCOMPARE(text.displayLarge, (TextStyle{34, 700, -0.5, 1.2, 0xFF123456}));
    QCOMPARE(text.headlineLarge, text.displayLarge);
    QCOMPARE(text.headlineMedium, (TextStyle{22, 700, -0.3, 1.3, 0xFF123456}));
    QCOMPARE(text.titleLarge, (TextStyle{17, 600, -0.2, 1.3, 0xFF123456}));
    QCOMPARE(text.titleMedium, (TextStyle{17, 500, -0.2, 1.4, 0xFF123456}));
    QCOMPARE(text.titleSmall, (TextStyle{16, 500, -0.1, 1.4, 0xFF123456}));
    QCOMPARE(text.bodyMedium, (TextStyle{16, 400, -0.1, 1.4, 0xFF123456}));
    QCOMPARE(text.labelLarge, (TextStyle{17, 600, -0.2, 1.2, 0xFF123456}));
    QCOMPARE(text.labelMedium, (TextStyle{15, 500, -0.1, 1.2, 0xFF123456}));
    // The two small grey roles ignore the theme's text colour.
    QCOMPARE(text.bodySmall, (TextStyle{14, 400, 0, 1.4, 0xFF8A8A8A}));
    QCOMPARE(text.labelSmall, (TextStyle{13, 400, 0, 1.3, 0xFF8A8A8A}));
}

void TestAppTheme::textStyleBuildsAPixelSizedFont()
{
    const QFont font = AppTheme::light().raisedButtonText.font();
    // QFont reports -1 here when its size was set in points, so this also proves that the size was
    // given in pixels.
    QCOMPARE(font.pixelSize(), 17);
    QCOMPARE(font.weight(), QFont::DemiBold);
    // With absolute spacing the value is a pixel distance, not a percentage. The wanted -0.2 falls
    // between -13/64 (about -0.203) and -12/64 (-0.1875), so the check below accepts a difference
    // of one step instead of asking for equality.
    QCOMPARE(font.letterSpacingType(), QFont::AbsoluteSpacing);
    // QFont keeps spacing in 1/64 px.
    QVERIFY(qAbs(font.letterSpacing() + 0.2) <= 1.0 / 64);
}

QTEST_GUILESS_MAIN(TestAppTheme)
#include "tst_app_theme.moc"
