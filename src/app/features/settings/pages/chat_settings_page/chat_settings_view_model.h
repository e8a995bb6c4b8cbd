#pragma once

#include <QColor>
#include <QList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "core/theme/chat_background_notifier.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "features/settings/providers/bubble_color_notifier.h"
#include "features/settings/providers/message_settings_notifier.h"

namespace lanmere {

// How conversations look and behave: the message and media switches and the font size, which
// it stores, and the chat background and bubble colour tiles, which open their pickers. It
// keeps nothing of its own: every row shows the state it follows.
class ChatSettingsViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // The page's texts in the current language, by key.
    Q_PROPERTY(QVariant texts READ texts NOTIFY changed)
    // {field, title, subtitle, on} of the message card and of the media card.
    Q_PROPERTY(QVariantList messageSwitches READ messageSwitches NOTIFY changed)
    Q_PROPERTY(QVariantList mediaSwitches READ mediaSwitches NOTIFY changed)
    // The background swatch: the gradient's stops top to bottom, or one colour.
    Q_PROPERTY(QList<QColor> backgroundSwatch READ backgroundSwatch NOTIFY changed)
    Q_PROPERTY(QColor incomingColor READ incomingColor NOTIFY changed)
    Q_PROPERTY(QColor outgoingColor READ outgoingColor NOTIFY changed)
    Q_PROPERTY(double fontSize READ fontSize NOTIFY changed)
    Q_PROPERTY(double minFontSize READ minFontSize CONSTANT)
    Q_PROPERTY(double maxFontSize READ maxFontSize CONSTANT)
    Q_PROPERTY(double fontSizeStep READ fontSizeStep CONSTANT)
public:
    // Shown when the wallpaper has neither a gradient nor a colour (a picture).
    static constexpr quint32 kNoBackgroundSwatch = 0xFFE8D5E0;

    explicit ChatSettingsViewModel(QObject *parent = nullptr);

    QVariant texts() const;
    QVariantList messageSwitches() const;
    QVariantList mediaSwitches() const;
    QList<QColor> backgroundSwatch() const;
    QColor incomingColor() const;
    QColor outgoingColor() const;
    double fontSize() const;
    double minFontSize() const { return 12; }
    double maxFontSize() const { return 24; }
    double fontSizeStep() const { return 2; }

    // One of the five switches by its field name; an unknown field changes nothing.
    Q_INVOKABLE void setSwitch(const QString &field, bool on);
    // Every step of the slider; a size off the scale is taken to the nearest step on it.
    Q_INVOKABLE void setFontSize(double size);

Q_SIGNALS:
    void changed();

protected:
    void attach(ProviderContainer &container) override;

private:
    QVariantList switchRows(bool media) const;

    StateFeed<MessageSettingsNotifier> m_settings;
    StateFeed<ChatBackgroundNotifier> m_background;
    StateFeed<BubbleColorNotifier> m_bubbles;
};

} // namespace lanmere
