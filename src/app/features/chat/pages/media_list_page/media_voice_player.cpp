/*
 * Plays one voice message at a time and publishes which item it is. toggle either stops the
 * current item or starts a detached coroutine, start, which awaits the player. Every change of the
 * playing look goes through setPlaying, including the clearing when the player reports the end of
 * the sound.
 */
#include "features/chat/pages/media_list_page/media_voice_player.h"

#include <QPointer>
#include <QUrl>

#include "core/platform/audio_player.h"
#include "core/utils/detached_task.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/utils/web_image_url.h"

namespace lanmere {

MediaVoicePlayer::MediaVoicePlayer(std::unique_ptr<AudioPlayer> player, std::shared_ptr<AppSnackBar> bars,
                                   QObject *parent)
    : QObject(parent), m_player(std::move(player)), m_bars(std::move(bars))
{
    if (m_player)
        connect(m_player.get(), &AudioPlayer::completed, this, [this] { setPlaying(QString(), false); });
}

MediaVoicePlayer::~MediaVoicePlayer()
{
    // Taken out first: a start the release ends finds no player and says nothing.
    if (const std::unique_ptr<AudioPlayer> player = std::move(m_player)) {
        // Cut off before the release, so a completion raised while the player shuts down does not
        // reach this half-destroyed object.
        player->disconnect(this);
        player->release();
    }
}

void MediaVoicePlayer::toggle(const QString &id, const QString &url)
{
    // Only a web address is ever played: a server's reference never opens a local file.
    if (!m_player || url.isEmpty() || !isWebUrl(QUrl(url, QUrl::StrictMode)))
        return;
    if (m_isPlaying && m_playingId == id) {
        m_player->stop();
        setPlaying(QString(), false);
        return;
    }
    startDetached(start(id, url));
}

QCoro::Task<> MediaVoicePlayer::start(QString id, QString url)
{
    // The object may be destroyed while play is awaited, so members are touched again only after
    // this guard is tested.
    QPointer<MediaVoicePlayer> self(this);
    m_player->stop();
    QCoro::Task<QString> playing = m_player->play(QUrl(url, QUrl::StrictMode));
    const QString failure = co_await std::move(playing);
    if (!self || !m_player)
        co_return;
    if (!failure.isEmpty()) {
        if (m_bars)
            m_bars->plain(QStringLiteral("播放失败"), AppSnackBar::kCopiedShownFor);
        co_return;
    }
    setPlaying(std::move(id), true);
}

void MediaVoicePlayer::setPlaying(QString id, bool isPlaying)
{
    // Unchanged state emits nothing, so bindings on the playing id are not re-evaluated for
    // nothing.
    if (m_playingId == id && m_isPlaying == isPlaying)
        return;
    m_playingId = std::move(id);
    m_isPlaying = isPlaying;
    Q_EMIT playingChanged();
}

} // namespace lanmere
