#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

#include <QCoroTask>

#include <memory>

#include "features/chat/widgets/message_bubble/voice_bubble.h"

namespace lanmere {

class AudioPlayer;
class ProviderContainer;
class VoicePlayback;
struct MediaPlayers;

// What one voice bubble does (`VoiceBubbleController` in QML): a tap plays the message, or
// pauses it while it plays. Only one message plays in the client: starting this one stops and
// releases the player of the one before, whose bubble goes back to idle. The bubble keeps its
// own player from its first play; a player another bubble released is replaced by a fresh one.
class VoiceBubbleController : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(lanmere::VoiceBubble voice READ voice WRITE setVoice NOTIFY voiceChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playbackChanged)
    Q_PROPERTY(qint64 positionMs READ positionMs NOTIFY playbackChanged)
    // The bars of the wave drawn as played.
    Q_PROPERTY(int playedBars READ playedBars NOTIFY playbackChanged)
    // The position while playing, else the whole duration.
    Q_PROPERTY(QString shownText READ shownText NOTIFY playbackChanged)
    Q_PROPERTY(QVariantList barHeights READ barHeights CONSTANT)
public:
    explicit VoiceBubbleController(QObject *parent = nullptr);
    ~VoiceBubbleController() override;

    void classBegin() override {}
    void componentComplete() override;
    void setContainer(ProviderContainer &container);

    const VoiceBubble &voice() const { return m_voice; }
    void setVoice(const VoiceBubble &voice);
    bool playing() const { return m_playing; }
    qint64 positionMs() const { return m_positionMs; }
    int playedBars() const;
    QString shownText() const;
    static QVariantList barHeights();

    Q_INVOKABLE void toggle();

Q_SIGNALS:
    void voiceChanged();
    void playbackChanged();

private:
    QCoro::Task<> start();
    void adopt(std::shared_ptr<AudioPlayer> player);
    void setPlaying(bool playing);

    ProviderContainer *m_container = nullptr;
    std::shared_ptr<VoicePlayback> m_playback;
    std::shared_ptr<MediaPlayers> m_players;
    std::shared_ptr<AudioPlayer> m_player;
    VoiceBubble m_voice;
    bool m_playing = false;
    qint64 m_positionMs = 0;
};

} // namespace lanmere
