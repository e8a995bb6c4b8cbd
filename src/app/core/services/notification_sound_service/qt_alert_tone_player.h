#pragma once

#include <QSoundEffect>

#include "core/services/notification_sound_service/alert_tone_player.h"

namespace lanmere {

// The tone player over QSoundEffect. QSoundEffect plays silently and reports success when
// there is no audio output, so the output list is checked before every start.
class QtAlertTonePlayer final : public AlertTonePlayer
{
    Q_OBJECT
public:
    explicit QtAlertTonePlayer(QObject *parent = nullptr);

    Start play(const QString &asset) override;
    Start playLooping(const QString &asset) override;
    void stop() override;
    bool isPlaying() const override;

private:
    Start start(const QString &asset, int loops);
    void onPlayingChanged();
    void onStatusChanged();

    QSoundEffect m_effect;
    bool m_active = false;
};

} // namespace lanmere
