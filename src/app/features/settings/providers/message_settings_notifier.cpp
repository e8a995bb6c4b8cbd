/*
 * Loads the message settings from the preferences and stores each later change under its own key.
 * The switches share one path: kFlags ties each bool member to its key, loadSettings() walks that
 * table and setFlag() searches it. The font size has its own key and setter. Both setters replace
 * the state before writing, so a failed write only logs a warning.
 */
#include "features/settings/providers/message_settings_notifier.h"

#include <algorithm>
#include <array>

#include "core/platform/preferences.h"

namespace lanmere {

namespace {

// One row names both the member to change in a MessageSettings and the key it is stored under.
struct StoredFlag
{
    MessageSettingsNotifier::Flag flag;
    const char *key;
};

// A switch needs a row here to be loaded or set, since setFlag() ignores a member it does not
// find. Renaming a key loses the choice already stored under the old one.
constexpr std::array kFlags{
    StoredFlag{&MessageSettings::showPreview, "msg_show_preview"},
    StoredFlag{&MessageSettings::showLinkPreview, "msg_show_link_preview"},
    StoredFlag{&MessageSettings::autoDownloadImages, "msg_auto_download_images"},
    StoredFlag{&MessageSettings::autoDownloadVideos, "msg_auto_download_videos"},
    StoredFlag{&MessageSettings::autoPlayGif, "msg_auto_play_gif"},
};

const QString kFontSizeKey = QStringLiteral("msg_font_size");

} // namespace

MessageSettingsNotifier::MessageSettingsNotifier(Preferences &preferences, QObject *parent)
    : Notifier<MessageSettings>(MessageSettings{}, parent)
    , m_preferences(preferences)
{
    loadSettings();
}

void MessageSettingsNotifier::loadSettings()
{
    // Starts from the defaults, so a setting with no stored value keeps its own: without its key,
    // autoDownloadVideos stays false.
    MessageSettings loaded;
    for (const StoredFlag &stored : kFlags) {
        if (const std::optional<bool> on = m_preferences.getBool(QString::fromLatin1(stored.key)))
            loaded.*stored.flag = *on;
    }
    if (const std::optional<double> size = m_preferences.getDouble(kFontSizeKey))
        loaded.fontSize = *size;
    setState(loaded);
}

void MessageSettingsNotifier::setFlag(Flag flag, bool on)
{
    // Member pointers can be compared for equality but not ordered, hence a plain search for the
    // row.
    const auto stored = std::find_if(kFlags.cbegin(), kFlags.cend(), [flag](const StoredFlag &row) { return row.flag == flag; });
    if (isDisposed() || stored == kFlags.cend())
        return;
    MessageSettings next = state();
    next.*flag = on;
    setState(next);
    const QString key = QString::fromLatin1(stored->key);
    warnIfNotStored(m_preferences.setBool(key, on), key);
}

void MessageSettingsNotifier::setFontSize(double size)
{
    if (isDisposed())
        return;
    MessageSettings next = state();
    next.fontSize = size;
    setState(next);
    warnIfNotStored(m_preferences.setDouble(kFontSizeKey, size), kFontSizeKey);
}

void MessageSettingsNotifier::warnIfNotStored(bool stored, const QString &key) const
{
    if (!stored)
        qWarning("Message settings: \"%s\" could not be stored; it holds until the app closes", qPrintable(key));
}

} // namespace lanmere
