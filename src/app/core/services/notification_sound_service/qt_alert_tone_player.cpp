/*
 * Plays tones through a single QSoundEffect and reports the end of each at most once. m_active is
 * set when a tone starts, and stop() and the two signal handlers clear it with std::exchange, so
 * whichever comes first emits toneEnded and the others stay quiet.
 */
#include "qt_alert_tone_player.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QUrl>

#include <utility>

namespace lanmere {

QtAlertTonePlayer::QtAlertTonePlayer(QObject *parent) : AlertTonePlayer(parent)
{
    connect(&m_effect, &QSoundEffect::playingChanged, this, &QtAlertTonePlayer::onPlayingChanged);
    connect(&m_effect, &QSoundEffect::statusChanged, this, &QtAlertTonePlayer::onStatusChanged);
}

AlertTonePlayer::Start QtAlertTonePlayer::play(const QString &asset)
{
    return start(asset, 1);
}

AlertTonePlayer::Start QtAlertTonePlayer::playLooping(const QString &asset)
{
    return start(asset, QSoundEffect::Infinite);
}

AlertTonePlayer::Start QtAlertTonePlayer::start(const QString &asset, int loops)
{
    // Ends the earlier tone first, so its toneEnded goes out before the new one becomes active.
    stop();
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (QMediaDevices::audioOutputs().isEmpty() || output.isNull())
        return Start::noDevice;
    m_effect.setAudioDevice(output);
    m_effect.setSource(QUrl(asset));
    m_effect.setLoopCount(loops);
    if (m_effect.status() == QSoundEffect::Error)
        return Start::failed;
    // Set before play(), so a signal raised during that call finds the tone active and can report
    // its end.
    m_active = true;
    // Before the file has loaded this only queues the start; a load error ends the tone.
    m_effect.play();
    return Start::started;
}

void QtAlertTonePlayer::stop()
{
    m_effect.stop();
    if (std::exchange(m_active, false))
        Q_EMIT toneEnded();
}

bool QtAlertTonePlayer::isPlaying() const
{
    return m_active;
}

void QtAlertTonePlayer::onPlayingChanged()
{
    if (!m_effect.isPlaying() && std::exchange(m_active, false))
        Q_EMIT toneEnded();
}

void QtAlertTonePlayer::onStatusChanged()
{
    if (m_effect.status() == QSoundEffect::Error && std::exchange(m_active, false))
        Q_EMIT toneEnded();
}

} // namespace lanmere
