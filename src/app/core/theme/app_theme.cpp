#include "core/theme/app_theme.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

TextStyle style(double size, int weight, double letterSpacing, double lineHeight, quint32 color)
{
    return TextStyle{size, weight, letterSpacing, lineHeight, color};
}

// What both themes share; each theme then sets its own surfaces and text colour.
AppThemeData common(bool dark, quint32 foreground)
{
    AppThemeData t;
    t.dark = dark;

    t.primary = AppColors::accent;
    t.onPrimary = AppColors::white;
    t.secondary = AppColors::accent;
    t.onSecondary = AppColors::white;
    t.error = 0xFFE53935;
    t.onError = AppColors::white;

    t.topBarForeground = foreground;
    t.topBarIcon = AppColors::accent;
    t.topBarElevation = 0;
    t.topBarScrolledElevation = 0.5;
    t.topBarIconSize = 24;
    t.topBarTitle = style(20, 700, -0.3, 1.0, foreground);

    t.bottomNavigationSelected = AppColors::accent;
    t.bottomNavigationUnselected = AppColors::grey;
    t.bottomNavigationElevation = 8;
    t.bottomNavigationLabel = style(12, 400, 0, 1.0, AppColors::grey);
    t.bottomNavigationSelectedLabel = style(12, 500, 0, 1.0, AppColors::accent);

    t.listRowPaddingHorizontal = 16;
    t.listRowPaddingVertical = 4;
    t.listRowTitleGap = 12;

    t.dividerThickness = 0.5;

    t.cardElevation = 0;
    t.cardRadius = 12;

    t.textFieldRadius = 20;
    t.textFieldPaddingHorizontal = 16;
    t.textFieldPaddingVertical = 12;
    t.textFieldHint = style(17, 400, -0.2, 1.4, AppColors::grey);

    t.raisedButtonBackground = AppColors::accent;
    t.raisedButtonForeground = AppColors::white;
    t.raisedButtonElevation = 0;
    t.raisedButtonPaddingHorizontal = 24;
    t.raisedButtonPaddingVertical = 14;
    t.raisedButtonRadius = 12;
    t.raisedButtonText = style(17, 600, -0.2, 1.2, AppColors::white);

    t.textButtonForeground = AppColors::accent;
    t.textButtonPaddingHorizontal = 16;
    t.textButtonPaddingVertical = 8;
    t.textButtonText = style(15, 500, -0.1, 1.2, AppColors::accent);

    t.floatingActionButtonBackground = AppColors::accent;
    t.floatingActionButtonForeground = AppColors::white;
    t.floatingActionButtonElevation = 4;

    t.dialogElevation = 24;
    t.dialogRadius = 16;
    t.bottomSheetRadius = 16;

    t.snackBarBackground = 0xFF0D0D0D;
    t.snackBarRadius = 8;
    t.snackBarText = style(16, 400, -0.1, 1.4, AppColors::white);

    t.text = AppTheme::textTheme(foreground);
    return t;
}

} // namespace

TextTheme AppTheme::textTheme(quint32 color)
{
    TextTheme t;
    t.displayLarge = t.headlineLarge = style(34, 700, -0.5, 1.2, color);
    t.displayMedium = t.headlineMedium = style(22, 700, -0.3, 1.3, color);
    t.displaySmall = t.headlineSmall = t.titleLarge = style(17, 600, -0.2, 1.3, color);
    t.titleMedium = style(17, 500, -0.2, 1.4, color);
    t.titleSmall = style(16, 500, -0.1, 1.4, color);
    t.bodyLarge = style(17, 400, -0.2, 1.4, color);
    t.bodyMedium = style(16, 400, -0.1, 1.4, color);
    t.bodySmall = style(14, 400, 0, 1.4, AppColors::grey);
    t.labelLarge = style(17, 600, -0.2, 1.2, color);
    t.labelMedium = style(15, 500, -0.1, 1.2, color);
    t.labelSmall = style(13, 400, 0, 1.3, AppColors::grey);
    return t;
}

AppThemeData AppTheme::light()
{
    AppThemeData t = common(false, AppColors::black);
    t.primaryContainer = 0xFF818CF8;
    t.secondaryContainer = 0xFF818CF8;
    t.surface = 0xFFF7F7F7;
    t.onSurface = AppColors::black;
    t.background = AppColors::white;
    t.onBackground = AppColors::black;
    t.pageBackground = 0xFFF7F7F7;
    t.topBarBackground = 0xFFF7F7F7;
    t.bottomNavigationBackground = 0xFFF7F7F7;
    t.divider = 0xFFE5E5E5;
    t.card = 0xFFF7F7F7;
    t.textFieldFill = 0xFFF0F0F0;
    t.dialogBackground = 0xFFF7F7F7;
    t.bottomSheetBackground = 0xFFF7F7F7;
    return t;
}

AppThemeData AppTheme::dark()
{
    AppThemeData t = common(true, AppColors::white);
    t.primaryContainer = 0xFF4F46E5;
    t.secondaryContainer = 0xFF4F46E5;
    t.surface = 0xFF0D0D0D;
    t.onSurface = AppColors::white;
    t.background = 0xFF121212;
    t.onBackground = AppColors::white;
    t.pageBackground = AppColors::black;
    t.topBarBackground = AppColors::black;
    t.bottomNavigationBackground = 0xFF0D0D0D;
    t.divider = 0xFF2A2A2A;
    t.card = 0xFF0D0D0D;
    t.textFieldFill = 0xFF1A1A1A;
    t.dialogBackground = 0xFF0D0D0D;
    t.bottomSheetBackground = 0xFF0D0D0D;
    return t;
}

} // namespace lanmere
