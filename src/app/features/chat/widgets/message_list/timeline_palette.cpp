/*
 * Gives QML the message list's fixed colours, built on each call from app constants and a few
 * literals. No theme is stored here: the functions that differ by theme take the flag as an
 * argument, so a view has to pass its current one for the colour to follow a switch.
 */
#include "features/chat/widgets/message_list/timeline_palette.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

constexpr quint32 kAccent = AppColors::accent;

QColor withAlpha(quint32 rgba, qreal alpha)
{
    QColor color = QColor::fromRgba(rgba);
    // Replaces the alpha the constant came with rather than multiplying it, so 0.2 is the final
    // opacity.
    color.setAlphaF(alpha);
    return color;
}

} // namespace

QColor TimelinePalette::accent()
{
    return QColor::fromRgba(kAccent);
}

QColor TimelinePalette::highlight()
{
    return withAlpha(kAccent, 0.2);
}

QColor TimelinePalette::dividerPill()
{
    return withAlpha(AppColors::black, 0.2);
}

QColor TimelinePalette::dividerText()
{
    return QColor::fromRgba(AppColors::white);
}

QColor TimelinePalette::linePill()
{
    return withAlpha(AppColors::black, 0.15);
}

QColor TimelinePalette::lineText()
{
    return withAlpha(AppColors::white, 0.7);
}

QColor TimelinePalette::selectedRow(bool dark)
{
    return withAlpha(kAccent, dark ? 0.15 : 0.10);
}

QColor TimelinePalette::selectionBorder(bool dark)
{
    // The base colour flips with the theme, not just the alpha, because a black border would
    // hardly show on a dark surface.
    return dark ? withAlpha(AppColors::white, 0.38) : withAlpha(AppColors::black, 0.26);
}

QColor TimelinePalette::jumpButton(bool dark)
{
    return QColor::fromRgba(dark ? 0xFF0D0D0D : AppColors::white);
}

QColor TimelinePalette::dropTint()
{
    return withAlpha(kAccent, 0.15);
}

QColor TimelinePalette::dropCard(bool dark)
{
    return QColor::fromRgba(dark ? 0xFF2C2C2E : AppColors::white);
}

QColor TimelinePalette::emptyTitle()
{
    return QColor::fromRgba(AppColors::grey);
}

QColor TimelinePalette::emptyHint()
{
    return QColor::fromRgba(0xFFAAAAAA);
}

} // namespace lanmere
