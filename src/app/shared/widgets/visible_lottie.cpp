#include "visible_lottie.h"

namespace lanmere {

namespace {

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
    emit assetChanged();
}

QUrl VisibleLottieState::source() const
{
    if (m_asset.isEmpty())
        return QUrl();
    return QUrl(QStringLiteral("qrc:/app/") + m_asset);
}

void VisibleLottieState::setVisibleFraction(qreal fraction)
{
    if (qFuzzyCompare(1 + fraction, 1 + m_visibleFraction))
        return;
    m_visibleFraction = fraction;
    emit visibleFractionChanged();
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
    setPlaying(loaded && m_isVisible);
}

void VisibleLottieState::setPlaying(bool playing)
{
    if (playing == m_playing)
        return;
    m_playing = playing;
    emit playingChanged();
}

} // namespace lanmere
