/*
 * Holds the mark and the preview colours for the concrete pickers, which supply the stored index,
 * the table size and the way to apply a preset. select() only moves the mark; choose() also
 * applies, so restoring the mark after the first frame writes nothing back.
 */
#include "features/settings/pages/chat_settings_page/appearance_picker_view_model.h"

#include "core/platform/haptics.h"
#include "core/theme/theme_provider.h"
#include "features/settings/providers/bubble_color_provider.h"

namespace lanmere {

AppearancePickerViewModel::AppearancePickerViewModel(QObject *parent) : ViewModel(parent) {}

void AppearancePickerViewModel::attach(ProviderContainer &container)
{
    m_bubbles.follow(container, bubbleColorProvider, this, [this] { Q_EMIT changed(); });
    m_background.follow(container, chatBackgroundProvider, this, [this] { Q_EMIT changed(); });
}

void AppearancePickerViewModel::onFirstFrameShown()
{
    const qint64 stored = storedIndex();
    // Compared as qint64 before the narrowing to int, so a huge stored value cannot wrap into the
    // table. Outside it, the initial mark stays.
    if (stored >= 0 && stored < presetCount())
        select(int(stored));
}

QColor AppearancePickerViewModel::incomingColor() const
{
    return QColor::fromRgba(m_bubbles.get() ? m_bubbles->state().incoming : BubbleColors::kDefaultIncoming);
}

QColor AppearancePickerViewModel::outgoingColor() const
{
    return QColor::fromRgba(m_bubbles.get() ? m_bubbles->state().outgoing : BubbleColors::kDefaultOutgoing);
}

void AppearancePickerViewModel::choose(int index)
{
    if (index < 0 || index >= presetCount())
        return;
    Haptics::system().lightImpact();
    select(index);
    // Runs even when the mark did not move, so tapping the marked preset applies it again.
    apply(index);
}

void AppearancePickerViewModel::select(int index)
{
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    Q_EMIT selectedIndexChanged();
}

} // namespace lanmere
