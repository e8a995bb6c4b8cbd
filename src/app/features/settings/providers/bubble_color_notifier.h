#pragma once

#include "core/state/notifier.h"
#include "features/settings/providers/bubble_colors.h"

namespace lanmere {

class Preferences;

// The bubble colours every conversation view draws with. Read from the preferences when
// created, so the first frame already has them and no early choice is overwritten by a late
// load; every change is stored.
class BubbleColorNotifier : public Notifier<BubbleColors>
{
    Q_OBJECT
public:
    explicit BubbleColorNotifier(Preferences &preferences, QObject *parent = nullptr);

    // The preset applied last (10 when none was): what the picker marks when it opens. Not
    // part of the state, so changing it redraws nobody.
    qint64 presetIndex() const { return m_presetIndex; }

    void setOutgoingColor(quint32 argb);
    void setIncomingColor(quint32 argb);
    void setPresetIndex(qint64 index);

private:
    void loadColors();
    void store(const QString &key, qint64 value);

    Preferences &m_preferences;
    qint64 m_presetIndex = BubbleColors::kDefaultPreset;
};

} // namespace lanmere
