#pragma once

#include <QColor>
#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "features/settings/pages/chat_settings_page/appearance_picker_view_model.h"

namespace lanmere {

// The bubble colour picker: the twenty presets; a tap applies both colours and the index.
class BubbleColorPickerViewModel : public lanmere::AppearancePickerViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // {incoming, outgoing, label} per preset, in table order.
    Q_PROPERTY(QVariantList presets READ presets CONSTANT)
    // The preview's backdrop: the wallpaper's gradient (top to bottom), else a fixed one
    // running left to right.
    Q_PROPERTY(QList<QColor> previewColors READ previewColors NOTIFY changed)
    Q_PROPERTY(bool previewHorizontal READ previewHorizontal NOTIFY changed)
    Q_PROPERTY(QVariant texts READ texts CONSTANT)
public:
    // The backdrop when the wallpaper is a colour or a picture.
    static constexpr std::array<quint32, 3> kFallbackPreview{0xFFE8D5E0, 0xFFD4C5E0, 0xFFC5D0E8};

    explicit BubbleColorPickerViewModel(QObject *parent = nullptr);

    QVariant texts() const;
    QVariantList presets() const;
    QList<QColor> previewColors() const;
    bool previewHorizontal() const;

protected:
    qint64 storedIndex() const override;
    int presetCount() const override;
    void apply(int index) override;
};

} // namespace lanmere
