/*
 * Answers each attempt to play with one shared reason: audio returns it from play(), video emits
 * it from the event loop.
 */
#include "core/platform/unavailable_players.h"

#include <QTimer>

namespace lanmere {

const QString UnavailableAudioPlayer::kReason = QStringLiteral("The multimedia library is not available");

QCoro::Task<QString> UnavailableAudioPlayer::play(QUrl)
{
    co_return kReason;
}

void UnavailableVideoPlayer::open(const QUrl &)
{
    QTimer::singleShot(0, this, [this] { Q_EMIT failed(UnavailableAudioPlayer::kReason); });
}

} // namespace lanmere
