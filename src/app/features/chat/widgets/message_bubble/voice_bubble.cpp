/*
 * Builds the data of a voice bubble and the figures its view and controller share: time text,
 * played fraction and bar heights. The sound's URL is a local file if there is one, else a web
 * address.
 */
#include "features/chat/widgets/message_bubble/voice_bubble.h"

#include <random>

#include "core/services/api/api_config.h"
#include "features/chat/utils/message_file_cache.h"

namespace lanmere {

namespace {

constexpr QRgb kOutgoingPlaying = 0xFF5D9B5D;
constexpr QRgb kIncomingPlaying = 0xFF6366F1;

} // namespace

VoiceBubble VoiceBubble::of(const MessageItem &message)
{
    VoiceBubble voice;
    voice.messageId = message.id;
    const QString local = message_file_cache::localFileOf(message);
    const QString reference = message.mediaUrl.value_or(QString());
    if (!local.isEmpty())
        voice.url = QUrl::fromLocalFile(local);
    else if (reference.isEmpty())
        voice.url = QUrl(ApiConfig::serverUrl() + u'/', QUrl::StrictMode);
    else
        voice.url = QUrl(message_file_cache::fullMediaUrl(reference), QUrl::StrictMode);
    // A missing or negative duration becomes 0, for which progress() returns 0.
    voice.durationMs = std::max<std::int64_t>(message.mediaDuration.value_or(0), 0);
    voice.durationText = formatDuration(voice.durationMs);
    voice.accent = QColor::fromRgba(message.isOutgoing ? kOutgoingPlaying : kIncomingPlaying);
    return voice;
}

QString VoiceBubble::formatDuration(std::int64_t ms)
{
    // Whole seconds, cut rather than rounded: 1999 ms gives "0:01".
    const std::int64_t seconds = std::max<std::int64_t>(ms, 0) / 1000;
    return QString::number(seconds / 60) + u':' + QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

double VoiceBubble::progress(std::int64_t positionMs, std::int64_t durationMs)
{
    if (durationMs < 1)
        return 0;
    // May exceed 1 when the position runs past the stated duration; playedBars() does the capping.
    return double(std::max<std::int64_t>(positionMs, 0)) / double(durationMs);
}

const QList<double> &VoiceBubble::barHeights()
{
    // Drawn once from a generator seeded 42: a fixed wave, not the sound's.
    static const QList<double> heights = [] {
        std::mt19937 generator(42);
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        QList<double> drawn;
        // Each height lies between 0.3 and 1.0, so no bar vanishes.
        for (int i = 0; i < kBars; ++i)
            drawn.append(0.3 + 0.7 * uniform(generator));
        return drawn;
    }();
    return heights;
}

} // namespace lanmere
