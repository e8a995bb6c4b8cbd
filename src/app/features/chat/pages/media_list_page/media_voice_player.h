#pragma once

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <memory>

namespace lanmere {

class AppSnackBar;
class AudioPlayer;

// The media browser's one voice player: a tap plays an item (stopping whatever played) or
// stops the item playing; the end of the sound clears the playing look. A start that fails
// shows "播放失败" for a second and leaves the look as it was.
class MediaVoicePlayer : public QObject
{
    Q_OBJECT
public:
    MediaVoicePlayer(std::unique_ptr<AudioPlayer> player, std::shared_ptr<AppSnackBar> bars, QObject *parent = nullptr);
    ~MediaVoicePlayer() override;

    // The id of the item playing; empty while none plays.
    QString playingId() const { return m_isPlaying ? m_playingId : QString(); }

    // `url`: the item's web address of its sound; empty (or not a web address) does nothing.
    void toggle(const QString &id, const QString &url);

Q_SIGNALS:
    void playingChanged();

private:
    QCoro::Task<> start(QString id, QString url);
    void setPlaying(QString id, bool isPlaying);

    std::unique_ptr<AudioPlayer> m_player;
    std::shared_ptr<AppSnackBar> m_bars;
    QString m_playingId;
    bool m_isPlaying = false;
};

} // namespace lanmere
