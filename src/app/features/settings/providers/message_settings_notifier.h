#pragma once

#include "core/state/notifier.h"
#include "features/settings/providers/message_settings.h"

namespace lanmere {

class Preferences;

// The message settings, read from the preferences when created (the page's first frame
// already shows them); each setter changes its one field at once, then stores it.
class MessageSettingsNotifier : public Notifier<MessageSettings>
{
    Q_OBJECT
public:
    using Flag = bool MessageSettings::*;

    explicit MessageSettingsNotifier(Preferences &preferences, QObject *parent = nullptr);

    void setShowPreview(bool on) { setFlag(&MessageSettings::showPreview, on); }
    void setShowLinkPreview(bool on) { setFlag(&MessageSettings::showLinkPreview, on); }
    void setAutoDownloadImages(bool on) { setFlag(&MessageSettings::autoDownloadImages, on); }
    void setAutoDownloadVideos(bool on) { setFlag(&MessageSettings::autoDownloadVideos, on); }
    void setAutoPlayGif(bool on) { setFlag(&MessageSettings::autoPlayGif, on); }
    void setFontSize(double size);
    // Any of the five switches.
    void setFlag(Flag flag, bool on);

private:
    void loadSettings();
    void warnIfNotStored(bool stored, const QString &key) const;

    Preferences &m_preferences;
};

} // namespace lanmere
