/*
 * Supplies the gradient and plain-colour tables to QML and writes the choice to the followed
 * background notifier. Gradients travel through the base class: choose() checks the index and
 * moves the mark, then calls apply() here. Plain colours take their own path through
 * chooseSolid(), which never touches the mark. Before a notifier is there, reads fall back to the
 * default preset and writes do nothing.
 */
#include "features/settings/pages/chat_settings_page/background_picker_view_model.h"

namespace lanmere {

namespace {

// Stops are 0xAARRGGBB. fromRgba() keeps the alpha byte, which the plain QColor constructor from a
// QRgb would ignore.
QList<QColor> colorsOf(const QList<quint32> &stops)
{
    QList<QColor> colours;
    for (quint32 stop : stops)
        colours.append(QColor::fromRgba(stop));
    return colours;
}

} // namespace

BackgroundPickerViewModel::BackgroundPickerViewModel(QObject *parent) : AppearancePickerViewModel(parent) {}

QVariant BackgroundPickerViewModel::texts() const
{
    return QVariantMap{{QStringLiteral("title"), QStringLiteral("聊天背景")},
                       {QStringLiteral("greeting"), QStringLiteral("你好！今天怎么样？")},
                       {QStringLiteral("reply"), QStringLiteral("很好，谢谢！你呢？")},
                       {QStringLiteral("last"), QStringLiteral("我也很好 😊")},
                       {QStringLiteral("album"), QStringLiteral("从相册选择")},
                       {QStringLiteral("solid"), QStringLiteral("纯色背景")},
                       {QStringLiteral("solidTitle"), QStringLiteral("选择纯色背景")}};
}

QVariantList BackgroundPickerViewModel::presets() const
{
    QVariantList rows;
    // Labels count from 1 while the index counts from 0: the row at index 0 reads "背景 1". Row
    // order has to stay the table's, since choose() takes the row's index.
    for (int index = 0; index < ChatBackground::kPresetCount; ++index)
        rows.append(QVariantMap{{QStringLiteral("colors"), QVariant::fromValue(colorsOf(ChatBackground::presetColors(index)))},
                                {QStringLiteral("label"), QStringLiteral("背景 %1").arg(index + 1)}});
    return rows;
}

QList<QColor> BackgroundPickerViewModel::previewColors() const
{
    return colorsOf(ChatBackground::presetColors(selectedIndex()));
}

QList<QColor> BackgroundPickerViewModel::solidColors() const
{
    // The braces build a QList from the iterator pair, copying the array's eight stops.
    return colorsOf({kSolidColors.cbegin(), kSolidColors.cend()});
}

void BackgroundPickerViewModel::chooseSolid(int index)
{
    const std::shared_ptr<ChatBackgroundNotifier> background = m_background.get();
    // The index comes from QML and is checked here, because this path skips the check in choose().
    if (!background || index < 0 || index >= int(kSolidColors.size()))
        return;
    background->setSolidColor(kSolidColors.at(std::size_t(index)));
}

qint64 BackgroundPickerViewModel::storedIndex() const
{
    return m_background.get() ? m_background->gradientIndex() : ChatBackground::kDefaultPreset;
}

int BackgroundPickerViewModel::presetCount() const
{
    return ChatBackground::kPresetCount;
}

void BackgroundPickerViewModel::apply(int index)
{
    // The index is stored along with the stops, so that storedIndex() can find the mark again the
    // next time the picker opens.
    if (const std::shared_ptr<ChatBackgroundNotifier> background = m_background.get())
        background->setGradient(ChatBackground::presetColors(index), index);
}

} // namespace lanmere
