/*
 * Plays a URL through QMediaPlayer and turns the player's scattered signals into the one result
 * that play() waits for. play() raises m_starting; checkStart(), run on each signal that can
 * decide the start, lowers it and emits startSettled. After release() the object lives on without
 * a player and reports Stopped.
 */
#include "core/platform/qt_audio_player.h"

#include <QAudioOutput>
#include <QCoroSignal>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QMediaPlayer>

namespace lanmere {

QtAudioPlayer::QtAudioPlayer(QObject *parent)
    : AudioPlayer(parent), m_output(std::make_unique<QAudioOutput>()), m_player(std::make_unique<QMediaPlayer>())
{
    m_player->setAudioOutput(m_output.get());
    connect(m_player.get(), &QMediaPlayer::playbackStateChanged, this, [this] {
        checkStart();
        Q_EMIT stateChanged(state());
    });
    connect(m_player.get(), &QMediaPlayer::positionChanged, this, &AudioPlayer::positionChanged);
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        checkStart();
        if (status == QMediaPlayer::EndOfMedia)
            Q_EMIT completed();
    });
    connect(m_player.get(), &QMediaPlayer::errorOccurred, this, [this] { checkStart(); });
}

QtAudioPlayer::~QtAudioPlayer()
{
    // Does nothing after an explicit release(), as m_player is then null.
    release();
}

void QtAudioPlayer::checkStart()
{
    // Later signals, such as those of a pause, find the flag down and settle nothing.
    if (!m_starting || !m_player)
        return;
    // Errors are looked at before the playing state; with neither, the flag stays up and the next
    // signal decides.
    QString error;
    if (m_player->error() != QMediaPlayer::NoError)
        error = m_player->errorString();
    else if (m_player->mediaStatus() == QMediaPlayer::InvalidMedia)
        error = QStringLiteral("Invalid media");
    else if (m_player->playbackState() != QMediaPlayer::PlayingState)
        return;
    m_starting = false;
    Q_EMIT startSettled(error);
}

QCoro::Task<QString> QtAudioPlayer::play(QUrl url)
{
    // These refusals return before m_starting is raised, so no startSettled goes out for them.
    if (!m_player)
        co_return QStringLiteral("The player was released");
    if (QMediaDevices::audioOutputs().isEmpty())
        co_return QStringLiteral("No audio output device");
    if (!url.isValid() || url.isEmpty())
        co_return QStringLiteral("No voice to play");
    m_starting = true;
    // Setting the same source again keeps the old position: start over from nothing.
    m_player->setSource(QUrl());
    m_player->setSource(url);
    m_player->play();
    // Listening before the first look: a start that settles at once is not missed.
    auto settled = qCoro(this, &QtAudioPlayer::startSettled);
    checkStart();
    const QString error = co_await std::move(settled);
    co_return error;
}

void QtAudioPlayer::pause()
{
    if (m_player)
        m_player->pause();
}

void QtAudioPlayer::stop()
{
    if (m_player)
        m_player->stop();
}

void QtAudioPlayer::release()
{
    if (!m_player)
        return;
    m_player->stop();
    // Disconnected before the reset, so that destroying the player calls none of the lambdas. The
    // output goes last because the player uses it.
    m_player->disconnect(this);
    m_player.reset();
    m_output.reset();
    // A play() still waiting would otherwise never finish. The flag is lowered first, so slots run
    // by the signal find the release complete.
    if (m_starting) {
        m_starting = false;
        Q_EMIT startSettled(QStringLiteral("The player was released"));
    }
    Q_EMIT stateChanged(State::Stopped);
}

AudioPlayer::State QtAudioPlayer::state() const
{
    if (!m_player)
        return State::Stopped;
    switch (m_player->playbackState()) {
    case QMediaPlayer::PlayingState:
        return State::Playing;
    case QMediaPlayer::PausedState:
        return State::Paused;
    case QMediaPlayer::StoppedState:
        break;
    }
    return State::Stopped;
}

} // namespace lanmere
