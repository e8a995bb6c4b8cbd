/*
 * Derives what the chat background shows from two inputs, the stored background and the dark flag.
 * attach follows the stored value, and each input change emits one common signal, after which the
 * colours, image and pattern are computed afresh from the current state. Nothing derived is kept,
 * so the getters cannot disagree with the inputs.
 */
#include "features/chat/widgets/chat_background/chat_background_style.h"

#include <QStringList>

#include "core/theme/chat_background_notifier.h"
#include "core/theme/theme_provider.h"

namespace lanmere {

namespace {

// Stops are 0xAARRGGBB values, listed from the first colour to the last.
const QList<quint32> kDarkGradient{0xFF1A1A2E, 0xFF16213E};
const QList<quint32> kLightGradient{0xFFE8D5E0, 0xFFD4C5E0, 0xFFC5D0E8};

} // namespace

const QUrl ChatBackgroundStyle::kPattern(QStringLiteral("qrc:/app/assets/images/backgrounds/bg5.svg"));

ChatBackgroundStyle::ChatBackgroundStyle(QObject *parent) : ViewModel(parent) {}

ChatBackgroundStyle::~ChatBackgroundStyle() = default;

void ChatBackgroundStyle::attach(ProviderContainer &container)
{
    m_stored.follow(container, chatBackgroundProvider, this, [this] {
        m_background = m_stored->state();
        Q_EMIT changed();
    });
    // The present state is taken here directly, without relying on the callback for it.
    m_background = m_stored->state();
    Q_EMIT changed();
}

void ChatBackgroundStyle::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    Q_EMIT changed();
}

// Replaces the background without comparing, so it signals even for an equal value; the next
// stored change overwrites it again.
void ChatBackgroundStyle::setBackground(const ChatBackground &background)
{
    m_background = background;
    Q_EMIT changed();
}

QColor ChatBackgroundStyle::solidColor() const
{
    // A colour set on the background wins in both light and dark mode; the defaults below apply
    // only without one.
    if (m_background.color)
        return QColor::fromRgba(*m_background.color);
    return QColor::fromRgba(m_dark ? 0xFF000000 : 0xFFDFE7EB);
}

QVariantList ChatBackgroundStyle::gradientColors() const
{
    if (isSolid())
        return {};
    QList<quint32> stops = m_dark ? kDarkGradient : kLightGradient;
    // Only the gradient wallpaper (and an image one without its image) keeps its own stops.
    const bool ownStops = m_background.type == ChatBackgroundType::gradient
                          || (m_background.type == ChatBackgroundType::image && !showsImage());
    // A missing or empty list leaves the theme's default stops in place, so a non-solid background
    // does not end up without colours.
    if (ownStops && m_background.gradient && !m_background.gradient->isEmpty())
        stops = *m_background.gradient;
    QVariantList colors;
    for (const quint32 stop : stops)
        colors.append(QColor::fromRgba(stop));
    return colors;
}

bool ChatBackgroundStyle::showsImage() const
{
    // An image background without a path does not count as showing an image. imageSource relies on
    // this test before it dereferences the path.
    return m_background.type == ChatBackgroundType::image && m_background.imagePath
           && !m_background.imagePath->isEmpty();
}

QUrl ChatBackgroundStyle::imageSource() const
{
    return showsImage() ? imageUrl(*m_background.imagePath) : QUrl();
}

QColor ChatBackgroundStyle::patternColor() const
{
    // Black is used only over an image in light mode; all other cases draw the pattern in white.
    if (showsImage() && !m_dark)
        return QColor::fromRgba(0xFF000000);
    return QColor::fromRgba(0xFFFFFFFF);
}

double ChatBackgroundStyle::patternOpacity() const
{
    if (showsImage())
        return 0.1;
    return m_dark ? 0.08 : 0.15;
}

QUrl ChatBackgroundStyle::imageUrl(const QString &path)
{
    if (path.startsWith(QLatin1String("http")))
        return QUrl(path);
    // Kept inside the module's resources: no scheme, no way up.
    QStringList segments;
    // Empty parts and "." vanish, and ".." removes the part before it or, at the start, nothing:
    // "../a/./b/../c.png" becomes "qrc:/app/a/c.png".
    for (const QString &segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (segment == QLatin1String("..")) {
            if (!segments.isEmpty())
                segments.removeLast();
        } else if (segment != QLatin1String("."))
            segments.append(segment);
    }
    QUrl url;
    url.setScheme(QStringLiteral("qrc"));
    // setPath takes the text as already decoded, so a "?" or "#" in a name stays part of the path.
    url.setPath(QStringLiteral("/app/") + segments.join(QLatin1Char('/')));
    return url;
}

} // namespace lanmere
