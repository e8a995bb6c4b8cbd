/*
 * Keeps the current chat wallpaper in memory and mirrors it in the preferences. The constructor
 * starts from the default and then loads what is stored. The setters change the state first and
 * write afterwards, so a failed write costs the choice at the next start but not on screen. The
 * preset index is kept beside the state and signals through stateChanged too.
 */
#include "core/theme/chat_background_notifier.h"

#include "core/platform/preferences.h"

namespace lanmere {

namespace {

// These keys outlive a run: renaming one makes choices already stored unreadable.
const QString kTypeKey = QStringLiteral("chat_bg_type");
const QString kColorKey = QStringLiteral("chat_bg_color");
const QString kImageKey = QStringLiteral("chat_bg_image");
const QString kGradientIndexKey = QStringLiteral("chat_bg_gradient_index");

} // namespace

ChatBackgroundNotifier::ChatBackgroundNotifier(Preferences &preferences, QObject *parent)
    : Notifier<ChatBackground>(ChatBackground::defaultBackground(), parent)
    , m_preferences(preferences)
{
    loadBackground();
}

void ChatBackgroundNotifier::loadBackground()
{
    if (isDisposed())
        return;
    const std::optional<QString> typeName = m_preferences.getString(kTypeKey);
    const std::optional<qint64> color = m_preferences.getInt(kColorKey);
    const std::optional<QString> imagePath = m_preferences.getString(kImageKey);
    // Runs before the type check so that a stored index is restored even without a type, and
    // because the gradient branch below builds its colours from m_gradientIndex.
    if (const std::optional<qint64> index = m_preferences.getInt(kGradientIndexKey))
        setGradientIndex(*index);
    if (!typeName)
        return;

    // An unknown name counts as a gradient and so shows the indexed preset. A solid type without a
    // colour, an image without a path and the pattern type end in the default instead.
    const ChatBackgroundType type = chatBackgroundTypeFromName(*typeName).value_or(ChatBackgroundType::gradient);
    if (type == ChatBackgroundType::solid && color)
        setState(ChatBackground::solid(static_cast<quint32>(*color)));
    else if (type == ChatBackgroundType::image && imagePath && !imagePath->isEmpty())
        setState(ChatBackground::image(*imagePath));
    else if (type == ChatBackgroundType::gradient)
        setState(ChatBackground::linear(ChatBackground::presetColors(m_gradientIndex)));
    else
        setState(ChatBackground::defaultBackground());
}

void ChatBackgroundNotifier::setSolidColor(quint32 argb)
{
    if (isDisposed())
        return;
    setState(ChatBackground::solid(argb));
    // The type is written first, and && skips the colour if that fails.
    warnIfNotStored(m_preferences.setString(kTypeKey, chatBackgroundTypeName(ChatBackgroundType::solid))
                    && m_preferences.setInt(kColorKey, argb));
}

void ChatBackgroundNotifier::setGradient(QList<quint32> stops, qint64 index)
{
    if (isDisposed())
        return;
    setState(ChatBackground::linear(std::move(stops)));
    const bool typeStored = m_preferences.setString(kTypeKey, chatBackgroundTypeName(ChatBackgroundType::gradient));
    setGradientIndex(index);
    // The index is stored but the stops are not; the next load rebuilds them from the preset
    // table, so the stops passed in should be those of that preset.
    warnIfNotStored(typeStored && m_preferences.setInt(kGradientIndexKey, index));
}

// Does not check for disposal itself; both callers do so first.
void ChatBackgroundNotifier::setGradientIndex(qint64 index)
{
    if (index == m_gradientIndex)
        return;
    m_gradientIndex = index;
    // The index is part of what the appearance settings show, even when the wallpaper stays.
    Q_EMIT stateChanged();
}

void ChatBackgroundNotifier::warnIfNotStored(bool stored) const
{
    if (!stored)
        qWarning("Chat background: the choice could not be stored; it holds until the app closes");
}

} // namespace lanmere
