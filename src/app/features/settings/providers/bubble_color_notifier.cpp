/*
 * Loads two bubble colours and a preset index in the constructor, then keeps the preferences in
 * step with the setters. The colours form the notifier's state, while the index is a plain member
 * beside it. A setter does nothing once the notifier is disposed; otherwise it changes memory
 * first and then writes its one key, so a failed write costs only a log line.
 */
#include "features/settings/providers/bubble_color_notifier.h"

#include "core/platform/preferences.h"

namespace lanmere {

namespace {

const QString kOutgoingKey = QStringLiteral("bubble_outgoing_color");
const QString kIncomingKey = QStringLiteral("bubble_incoming_color");
const QString kPresetKey = QStringLiteral("bubble_preset_index");

// A colour is stored as its non-negative ARGB value; anything else counts as absent.
std::optional<quint32> storedColor(const Preferences &preferences, const QString &key)
{
    const std::optional<qint64> value = preferences.getInt(key);
    if (!value || *value < 0 || *value > qint64(0xFFFFFFFF))
        return std::nullopt;
    // The range check makes this narrowing lossless. The value is read as 64 bits because an
    // opaque colour does not fit a signed 32-bit integer: 0xFFDDD6FE is stored as 4292728574.
    return quint32(*value);
}

} // namespace

BubbleColorNotifier::BubbleColorNotifier(Preferences &preferences, QObject *parent)
    : Notifier<BubbleColors>(BubbleColors{}, parent)
    , m_preferences(preferences)
{
    loadColors();
}

void BubbleColorNotifier::loadColors()
{
    if (const std::optional<qint64> index = m_preferences.getInt(kPresetKey))
        m_presetIndex = *index;
    const std::optional<quint32> outgoing = storedColor(m_preferences, kOutgoingKey);
    const std::optional<quint32> incoming = storedColor(m_preferences, kIncomingKey);
    // With one colour stored, copyWith() leaves the other at its default; with neither, the
    // initial state already holds the default pair.
    if (outgoing || incoming)
        setState(BubbleColors{}.copyWith(outgoing, incoming));
}

void BubbleColorNotifier::setOutgoingColor(quint32 argb)
{
    if (isDisposed())
        return;
    setState(state().copyWith(argb));
    store(kOutgoingKey, argb);
}

void BubbleColorNotifier::setIncomingColor(quint32 argb)
{
    if (isDisposed())
        return;
    // The empty first argument keeps the current outgoing colour.
    setState(state().copyWith(std::nullopt, argb));
    store(kIncomingKey, argb);
}

void BubbleColorNotifier::setPresetIndex(qint64 index)
{
    if (isDisposed())
        return;
    m_presetIndex = index;
    store(kPresetKey, index);
}

void BubbleColorNotifier::store(const QString &key, qint64 value)
{
    // The choice stays in effect for this run either way.
    if (!m_preferences.setInt(key, value))
        qWarning("Bubble colours: \"%s\" could not be stored; it holds until the app closes", qPrintable(key));
}

} // namespace lanmere
