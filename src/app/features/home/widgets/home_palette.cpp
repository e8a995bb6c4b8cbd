/*
 * Answers each request for a home shell colour from fixed values, choosing by the dark flag the
 * caller passes and keeping no state. Surfaces, lines and panel text go through pick, which takes
 * one of two whole ARGB values, while icons and placeholder texts go through faded, which thins
 * black or white by an opacity.
 */
#include "features/home/widgets/home_palette.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

QColor pick(bool dark, quint32 light, quint32 darkColor)
{
    return QColor::fromRgba(dark ? darkColor : light);
}

// The opacities are fractions of 1, so faded(false, 0.26, 0.24) gives black at 26 percent and
// faded(true, 0.26, 0.24) white at 24 percent.
QColor faded(bool dark, qreal lightAlpha, qreal darkAlpha)
{
    QColor color = QColor::fromRgba(dark ? AppColors::white : AppColors::black);
    color.setAlphaF(dark ? darkAlpha : lightAlpha);
    return color;
}

} // namespace

QColor HomePalette::window(bool dark)
{
    return pick(dark, 0xFFF7F7F7, AppColors::black);
}

QColor HomePalette::rail(bool dark)
{
    return pick(dark, 0xFFF0F0F0, 0xFF1E1E1E);
}

QColor HomePalette::sidebar(bool dark)
{
    return pick(dark, 0xFFF7F7F7, 0xFF0D0D0D);
}

QColor HomePalette::line(bool dark)
{
    return pick(dark, 0xFFE5E5E5, 0xFF2A2A2A);
}

QColor HomePalette::placeholder(bool dark)
{
    return pick(dark, 0xFFF5F5F5, AppColors::black);
}

QColor HomePalette::inactiveIcon(bool dark)
{
    return faded(dark, 0.54, 0.54);
}

QColor HomePalette::placeholderTitle(bool dark)
{
    return faded(dark, 0.38, 0.38);
}

QColor HomePalette::placeholderHint(bool dark)
{
    return faded(dark, 0.26, 0.24);
}

QColor HomePalette::panelBar(bool dark)
{
    return pick(dark, AppColors::white, AppColors::black);
}

QColor HomePalette::panelPage(bool dark)
{
    return pick(dark, 0xFFF2F2F7, AppColors::black);
}

QColor HomePalette::panelText(bool dark)
{
    return pick(dark, AppColors::black, AppColors::white);
}

} // namespace lanmere
