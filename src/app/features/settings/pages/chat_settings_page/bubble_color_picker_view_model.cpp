/*
 * Lists the colour pairs and applies the one chosen in the base class to the followed bubble
 * notifier. The preview's bubbles take their colours from that notifier through the base class,
 * while its backdrop comes from the background notifier. previewHorizontal() decides between
 * wallpaper and fallback, and previewColors() relies on its answer, so the direction and the
 * colours always agree.
 */
#include "features/settings/pages/chat_settings_page/bubble_color_picker_view_model.h"

namespace lanmere {

BubbleColorPickerViewModel::BubbleColorPickerViewModel(QObject *parent) : AppearancePickerViewModel(parent) {}

QVariant BubbleColorPickerViewModel::texts() const
{
    return QVariantMap{{QStringLiteral("title"), QStringLiteral("气泡颜色")},
                       {QStringLiteral("incoming"), QStringLiteral("收到的消息")},
                       {QStringLiteral("outgoing"), QStringLiteral("发送的消息")},
                       {QStringLiteral("presets"), QStringLiteral("预设配色")}};
}

QVariantList BubbleColorPickerViewModel::presets() const
{
    QVariantList rows;
    for (std::size_t index = 0; index < BubbleColors::kPresets.size(); ++index) {
        // A preset pair holds the outgoing colour first. Swapping the names would still compile
        // and exchange the two sides; apply() unpacks in the same order.
        const auto &[outgoing, incoming] = BubbleColors::kPresets[index];
        rows.append(QVariantMap{{QStringLiteral("outgoing"), QColor::fromRgba(outgoing)},
                                {QStringLiteral("incoming"), QColor::fromRgba(incoming)},
                                {QStringLiteral("label"), QStringLiteral("配色 %1").arg(index + 1)}});
    }
    return rows;
}

bool BubbleColorPickerViewModel::previewHorizontal() const
{
    const std::shared_ptr<ChatBackgroundNotifier> background = m_background.get();
    // True stands for the fallback backdrop: no notifier yet, no gradient, or a gradient without
    // stops.
    return !background || !background->state().gradient || background->state().gradient->isEmpty();
}

QList<QColor> BubbleColorPickerViewModel::previewColors() const
{
    QList<QColor> colours;
    if (previewHorizontal()) {
        for (quint32 stop : kFallbackPreview)
            colours.append(QColor::fromRgba(stop));
        return colours;
    }
    // previewHorizontal() was false, so a notifier and a non-empty gradient are both there to
    // dereference.
    for (quint32 stop : *m_background->state().gradient)
        colours.append(QColor::fromRgba(stop));
    return colours;
}

qint64 BubbleColorPickerViewModel::storedIndex() const
{
    return m_bubbles.get() ? m_bubbles->presetIndex() : BubbleColors::kDefaultPreset;
}

int BubbleColorPickerViewModel::presetCount() const
{
    return BubbleColors::kPresetCount;
}

void BubbleColorPickerViewModel::apply(int index)
{
    const std::shared_ptr<BubbleColorNotifier> bubbles = m_bubbles.get();
    if (!bubbles)
        return;
    // choose() has already checked the index; at() would throw on one outside the table.
    const auto &[outgoing, incoming] = BubbleColors::kPresets.at(std::size_t(index));
    bubbles->setOutgoingColor(outgoing);
    bubbles->setIncomingColor(incoming);
    // The index is stored beside the colours because storedIndex() reads it back to place the
    // mark, rather than comparing colours.
    bubbles->setPresetIndex(index);
}

} // namespace lanmere
