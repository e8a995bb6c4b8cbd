/*
 * Stands in for the audio and video players of the chat, so tests can run without media.
 * FakeMediaPlayers replaces the container's player source with two factories that hand out fakes
 * and remember them in order of creation. The code under test owns the players and calls them
 * through the usual interface, while the test reads what was recorded and triggers progress, end
 * or failure by hand.
 */
#pragma once

#include <QList>
#include <QPointer>
#include <QUrl>

#include <memory>

#include "core/platform/audio_player.h"
#include "core/platform/video_player.h"
#include "core/state/provider_container.h"
#include "features/chat/services/media_players.h"

namespace lanmere::testing {

// A voice player that plays at once (or fails with `failure`) and reports what it was told;
// the test moves its position and ends it.
class FakeAudioPlayer final : public AudioPlayer
{
public:
    // An empty text lets play() succeed; otherwise it is the error play() returns.
    QString failure;
    QList<QUrl> played;
    bool released = false;
    State shown = State::Stopped;

    // The address is recorded before the checks, so played also lists refused attempts. A released
    // player answers "released" whatever failure holds, and an empty result means that playing
    // began.
    QCoro::Task<QString> play(QUrl url) override
    {
        played.append(url);
        if (released)
            co_return QStringLiteral("released");
        if (!failure.isEmpty())
            co_return failure;
        setShown(State::Playing);
        co_return QString();
    }
    void pause() override { setShown(State::Paused); }
    void stop() override { setShown(State::Stopped); }
    // The flag is set before the state changes, so a listener to stateChanged already finds
    // isReleased() true.
    void release() override
    {
        released = true;
        setShown(State::Stopped);
    }
    bool isReleased() const override { return released; }
    State state() const override { return shown; }

    void reach(qint64 positionMs) { Q_EMIT positionChanged(positionMs); }
    // Goes past setShown() on purpose of order: completed is the sole signal sent, and state()
    // already says Stopped when its listeners run.
    void finish()
    {
        shown = State::Stopped;
        Q_EMIT completed();
    }

private:
    // Signals real changes only, so pausing twice is reported once.
    void setShown(State state)
    {
        if (shown == state)
            return;
        shown = state;
        Q_EMIT stateChanged(state);
    }
};

// A video player the test drives: it becomes ready or fails when told, and reports the
// position and length the test gives it.
class FakeVideoPlayer final : public VideoPlayer
{
public:
    QUrl opened;
    QList<qint64> seeks;
    int plays = 0;
    int pauses = 0;
    bool released = false;
    bool playingNow = false;
    qint64 positionMs = 0;
    qint64 durationMs = 0;

    // Just records the source; readiness comes when the test calls becomeReady().
    void open(const QUrl &source) override { opened = source; }
    bool drawsToSurface() const override { return false; }
    void setSurface(QObject *) override {}
    // The position does not move by itself: position() keeps its value until the test calls
    // report().
    void seek(qint64 position) override { seeks.append(position); }
    void play() override
    {
        ++plays;
        playingNow = true;
        Q_EMIT changed();
    }
    void pause() override
    {
        ++pauses;
        playingNow = false;
        Q_EMIT changed();
    }
    // Sets the flag and nothing else: no signal is sent and isPlaying() keeps its last answer.
    void release() override { released = true; }
    bool isPlaying() const override { return playingNow; }
    bool isBuffering() const override { return false; }
    qint64 position() const override { return positionMs; }
    qint64 duration() const override { return durationMs; }
    double aspectRatio() const override { return 16.0 / 9.0; }

    // The length is stored before the signal, so a listener that asks for duration() gets the new
    // value.
    void becomeReady(qint64 length)
    {
        durationMs = length;
        Q_EMIT ready();
    }
    void fail() { Q_EMIT failed(QStringLiteral("no such video")); }
    void report(qint64 position)
    {
        positionMs = position;
        Q_EMIT changed();
    }
};

// Every player the container's bubbles and pages made, in order; installed as their source.
struct FakeMediaPlayers
{
    // Both factories capture this object, so it must stay in place and outlive every use the
    // container makes of them.
    explicit FakeMediaPlayers(ProviderContainer &container)
    {
        container.overrideWithValue(mediaPlayersProvider, std::make_shared<MediaPlayers>(MediaPlayers{
            [this]() -> std::unique_ptr<AudioPlayer> {
                auto player = std::make_unique<FakeAudioPlayer>();
                // Copied when the player is made. A later change of nextFailure reaches later
                // players; for an existing one, set its own failure.
                player->failure = nextFailure;
                audio.append(player.get());
                return player;
            },
            [this]() -> std::unique_ptr<VideoPlayer> {
                auto player = std::make_unique<FakeVideoPlayer>();
                video.append(player.get());
                return player;
            }}));
    }

    QString nextFailure;
    // The owner may delete a player at any time. Its entry then turns null but stays in the list,
    // so the indexes keep the order of creation.
    QList<QPointer<FakeAudioPlayer>> audio;
    QList<QPointer<FakeVideoPlayer>> video;
};

} // namespace lanmere::testing
