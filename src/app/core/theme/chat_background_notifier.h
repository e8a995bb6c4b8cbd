#pragma once

#include "core/state/notifier.h"
#include "core/theme/chat_background.h"

namespace lanmere {

class Preferences;

// The chosen chat wallpaper and the preset picked last. Read from the preferences when
// created (the first conversation already shows it); every change is stored. Once disposed it
// refuses loads and changes.
class ChatBackgroundNotifier : public Notifier<ChatBackground>
{
    Q_OBJECT
public:
    explicit ChatBackgroundNotifier(Preferences &preferences, QObject *parent = nullptr);

    // The preset picked last (10 on a fresh start), kept as stored even outside the table:
    // the appearance settings mark it only when it is below 24. Changes signal stateChanged.
    qint64 gradientIndex() const { return m_gradientIndex; }

    // Reads the stored wallpaper again; inconsistent or unknown values give the default.
    void loadBackground();
    void setSolidColor(quint32 argb);
    void setGradient(QList<quint32> stops, qint64 index);

private:
    void setGradientIndex(qint64 index);
    void warnIfNotStored(bool stored) const;

    Preferences &m_preferences;
    qint64 m_gradientIndex = ChatBackground::kDefaultPreset;
};

} // namespace lanmere
