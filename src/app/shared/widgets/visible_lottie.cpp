/*
 * Decides which animation file a player gets and when it runs. setAsset() and setFile() both end
 * in resolveSource(), where an asset outranks a file. setVisibleFraction() and setLoaded() both
 * feed setPlaying(), so the animation plays only while it is loaded and enough of it shows,
 * whichever comes first.
 */
#include "visible_lottie.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>

namespace lanmere {

namespace {

Q_LOGGING_CATEGORY(lcLottie, "lanmere.lottie")

// Says it once per process for each source: a list of a hundred rows must not repeat it.
void warnOnce(const char *what, const QString &source)
{
    // Keyed by the source alone: a second complaint about the same string is dropped even if its
    // wording differs. The set has no lock, so callers must share one thread.
    static QSet<QString> said;
    if (said.contains(source))
        return;
    said.insert(source);
    qCWarning(lcLottie).noquote() << what << source;
}

bool isAnimationFile(const QString &asset)
{
    // "assets/a.json" is looked up as ":/app/assets/a.json" and becomes "qrc:/app/assets/a.json"
    // in resolveSource(). Refusing ".." keeps the path below assets.
    return asset.startsWith(QLatin1String("assets/")) && asset.endsWith(QLatin1String(".json"))
           && !asset.contains(QLatin1String("..")) && QFile::exists(QStringLiteral(":/app/") + asset);
}

// Counts animations across the process (the UI thread makes them all).
quint64 nextVisibilityNumber()
{
    static quint64 made = 0;
    return ++made;
}

} // namespace

VisibleLottieState::VisibleLottieState(QObject *parent)
    : QObject(parent), m_visibilityKey(QStringLiteral("visible_lottie_") + QString::number(nextVisibilityNumber()))
{
}

void VisibleLottieState::setAsset(const QString &asset)
{
    if (asset == m_asset)
        return;
    m_asset = asset;
    resolveSource();
}

void VisibleLottieState::setFile(const QUrl &file)
{
    if (file == m_file)
        return;
    m_file = file;
    resolveSource();
}

void VisibleLottieState::resolveSource()
{
    if (!m_asset.isEmpty()) {
        m_hasSource = isAnimationFile(m_asset);
        if (m_hasSource)
            m_source = QUrl(QStringLiteral("qrc:/app/") + m_asset);
        else
            warnOnce("not an animation file:", m_asset);
    } else {
        // A URL that is not local gives an empty path, which fails the suffix test. Having neither
        // asset nor file is a normal state and is not logged.
        const QString path = m_file.isLocalFile() ? m_file.toLocalFile() : QString();
        m_hasSource = path.endsWith(QLatin1String(".json")) && QFileInfo(path).isFile();
        if (m_hasSource)
            m_source = m_file;
        else if (!m_file.isEmpty())
            warnOnce("not an animation file:", m_file.toString());
    }
    // Emitted even when the source stays as it was: asset, file, source and hasSource share this
    // one signal.
    emit assetChanged();
}

void VisibleLottieState::reportUnreadable() const
{
    warnOnce("animation file unreadable:", m_source.toString());
}

void VisibleLottieState::setVisibleFraction(qreal fraction)
{
    if (qFuzzyCompare(1 + fraction, 1 + m_visibleFraction))
        return;
    m_visibleFraction = fraction;
    emit visibleFractionChanged();
    // The threshold itself counts as visible. Going from 0.05 to 0.12 turns isVisible on and
    // starts a loaded animation; going on to 0.6 changes the fraction alone.
    const bool visible = fraction >= kVisibleThreshold;
    if (visible == m_isVisible)
        return;
    m_isVisible = visible;
    emit isVisibleChanged();
    if (m_isLoaded)
        setPlaying(visible);
}

void VisibleLottieState::setLoaded(bool loaded)
{
    if (loaded == m_isLoaded)
        return;
    m_isLoaded = loaded;
    emit loadedChanged();
    // An animation that came into view before it had loaded starts here.
    setPlaying(loaded && m_isVisible);
}

void VisibleLottieState::setPlaying(bool playing)
{
    if (playing == m_playing)
        return;
    m_playing = playing;
    emit playingChanged();
}

void VisibleLottieState::playFromLastFrame(QObject *player) const
{
    // A player without an endFrame property gives an invalid variant, which toInt() turns into
    // frame 0.
    if (player)
        QMetaObject::invokeMethod(player, "gotoAndPlay", Q_ARG(int, player->property("endFrame").toInt()));
}

void VisibleLottieState::showFirstFrame(QObject *player) const
{
    if (player)
        QMetaObject::invokeMethod(player, "gotoAndStop", Q_ARG(int, player->property("startFrame").toInt()));
}

} // namespace lanmere
