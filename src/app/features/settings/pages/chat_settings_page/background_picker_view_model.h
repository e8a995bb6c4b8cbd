#pragma once

#include <QColor>
#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <array>

#include "features/settings/pages/chat_settings_page/appearance_picker_view_model.h"

namespace lanmere {

// The chat background picker: the twenty-four gradients, and eight plain colours in a dialog
// of their own. Its preview always shows the marked gradient, even over a plain colour.
class BackgroundPickerViewModel : public lanmere::AppearancePickerViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // {colors (top to bottom), label} per gradient, in table order.
    Q_PROPERTY(QVariantList presets READ presets CONSTANT)
    Q_PROPERTY(QVariant texts READ texts CONSTANT)
    Q_PROPERTY(QList<QColor> previewColors READ previewColors NOTIFY selectedIndexChanged)
    Q_PROPERTY(QList<QColor> solidColors READ solidColors CONSTANT)
public:
    static constexpr std::array<quint32, 8> kSolidColors{0xFFDFE7EB, 0xFFCCE5D6, 0xFFE5DFD0, 0xFFD8D0E5,
                                                         0xFFD0E0E5, 0xFFE5D0D8, 0xFFF5F5F5, 0xFFE8E8E8};

    explicit BackgroundPickerViewModel(QObject *parent = nullptr);

    QVariant texts() const;
    QVariantList presets() const;
    QList<QColor> previewColors() const;
    QList<QColor> solidColors() const;

    // The plain colour at `index` becomes the wallpaper; the mark stays where it was.
    Q_INVOKABLE void chooseSolid(int index);

protected:
    qint64 storedIndex() const override;
    int presetCount() const override;
    void apply(int index) override;
};

} // namespace lanmere
