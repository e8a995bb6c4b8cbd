#pragma once

#include <QColor>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "core/theme/chat_background.h"
#include "core/theme/chat_background_notifier.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"

namespace lanmere {

// How the conversation wallpaper is drawn for the stored ChatBackground and the theme: a
// solid colour, or a gradient, or an image, each with or without the tinted pattern over it.
class ChatBackgroundStyle : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool dark READ isDark WRITE setDark NOTIFY changed)
    Q_PROPERTY(bool solid READ isSolid NOTIFY changed)
    Q_PROPERTY(QColor solidColor READ solidColor NOTIFY changed)
    // Colours from the top to the bottom; empty for a solid wallpaper.
    Q_PROPERTY(QVariantList gradientColors READ gradientColors NOTIFY changed)
    Q_PROPERTY(bool imageShown READ showsImage NOTIFY changed)
    // Empty unless an image is shown.
    Q_PROPERTY(QUrl imageSource READ imageSource NOTIFY changed)
    Q_PROPERTY(double imageOpacity READ imageOpacity NOTIFY changed)
    Q_PROPERTY(bool patternShown READ isPatternShown NOTIFY changed)
    Q_PROPERTY(QColor patternColor READ patternColor NOTIFY changed)
    Q_PROPERTY(double patternOpacity READ patternOpacity NOTIFY changed)
public:
    static const QUrl kPattern; // assets/images/backgrounds/bg5.svg

    explicit ChatBackgroundStyle(QObject *parent = nullptr);
    ~ChatBackgroundStyle() override;

    bool isDark() const { return m_dark; }
    void setDark(bool dark);
    // Uses this wallpaper instead of the stored one (and stops following it).
    void setBackground(const ChatBackground &background);

    bool isSolid() const { return m_background.type == ChatBackgroundType::solid; }
    bool showsImage() const;
    QColor solidColor() const;
    QVariantList gradientColors() const;
    QUrl imageSource() const;
    double imageOpacity() const { return m_dark ? 0.3 : 0.8; }
    bool isPatternShown() const { return !isSolid(); }
    QColor patternColor() const;
    double patternOpacity() const;

    // An image path as the wallpaper stores it: a web address as it is, anything else one of
    // the application's own files (never a file outside them).
    static QUrl imageUrl(const QString &path);

Q_SIGNALS:
    void changed();

protected:
    void attach(ProviderContainer &container) override;

private:

    StateFeed<ChatBackgroundNotifier> m_stored;
    ChatBackground m_background;
    bool m_dark = false;
};

} // namespace lanmere
