/*
 * Turns an avatar's name, picture reference, user id and membership into what a QML view binds to:
 * a letter, colours, ring values and an image address. The setters return early on an unchanged
 * value; otherwise they store first and signal after, so a binding that re-reads during the signal
 * sees the new value. A new picture reference also starts a lookup that ends on a later turn of
 * the event loop, and imageSource() stays empty until then.
 */
#include "avatar_widget.h"

#include <QTextBoundaryFinder>

#include "core/services/api/api_config.h"
#include "core/theme/app_colors.h"
#include "core/theme/premium_theme_tokens.h"
#include "shared/utils/avatar_cache_manager.h"
#include "shared/widgets/premium_tier.h"

namespace lanmere {

AvatarWidgetState::AvatarWidgetState(QObject *parent) : QObject(parent) {}

void AvatarWidgetState::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
    // The name feeds the colour hash only while there is no user id; with one, a rename leaves the
    // colour alone.
    if (m_userId.isEmpty())
        emit placeholderColorChanged();
}

void AvatarWidgetState::setAvatarUrl(const QString &avatarUrl)
{
    if (avatarUrl == m_avatarUrl)
        return;
    const bool hadReference = !m_avatarUrl.isEmpty();
    m_avatarUrl = avatarUrl;
    emit avatarUrlChanged();
    // The colour depends on whether a reference exists, not on which one, so swapping one URL for
    // another emits nothing here.
    if (hadReference != !m_avatarUrl.isEmpty())
        emit placeholderColorChanged();
    startLookup();
}

void AvatarWidgetState::setUserId(const QString &userId)
{
    if (userId == m_userId)
        return;
    m_userId = userId;
    emit userIdChanged();
    emit placeholderColorChanged();
}

void AvatarWidgetState::setPremiumType(const QString &premiumType)
{
    if (premiumType == m_premiumType)
        return;
    m_premiumType = premiumType;
    emit premiumTypeChanged();
    const QString tier = PremiumTier::normalize(premiumType);
    if (tier != m_tier) {
        // Both tier fields are set before tierChanged, because the ring colours are read again on
        // that signal.
        m_tier = tier;
        if (!tier.isEmpty())
            m_shownTier = tier;
        emit tierChanged();
    }
}

void AvatarWidgetState::setCornerFraction(qreal fraction)
{
    if (qFuzzyCompare(fraction, m_cornerFraction))
        return;
    m_cornerFraction = fraction;
    // The radius is part of imageSource, so its binding must be read again; the cache lookup
    // itself is not repeated.
    emit lookupChanged();
}

QString AvatarWidgetState::letter() const
{
    if (m_name.isEmpty())
        return QStringLiteral("?");
    // A grapheme may span several UTF-16 units, as an emoji does; taking one unit could cut a
    // surrogate pair in half.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, m_name);
    const qsizetype end = graphemes.toNextBoundary();
    return m_name.left(end > 0 ? end : 1).toUpper();
}

QColor AvatarWidgetState::placeholderColor() const
{
    if (m_avatarUrl.isEmpty())
        return QColor::fromRgba(kNoPictureColor);
    return QColor::fromRgba(AppColors::getAvatarColor(m_userId.isEmpty() ? m_name : m_userId));
}

QColor AvatarWidgetState::ringStart() const
{
    const QList<quint32> &stops = PremiumThemeTokens::avatarRingGradient(m_shownTier);
    return stops.isEmpty() ? QColor(Qt::transparent) : QColor::fromRgba(stops.first());
}

QColor AvatarWidgetState::ringEnd() const
{
    const QList<quint32> &stops = PremiumThemeTokens::avatarRingGradient(m_shownTier);
    return stops.isEmpty() ? QColor(Qt::transparent) : QColor::fromRgba(stops.last());
}

QColor AvatarWidgetState::glow() const
{
    return QColor::fromRgba(PremiumThemeTokens::glow(m_shownTier));
}

QColor AvatarWidgetState::accent() const
{
    return QColor::fromRgba(PremiumThemeTokens::accent(m_shownTier));
}

int AvatarWidgetState::pulsePeriod() const
{
    // Follows the current tier, not the shown one: 2600 for "yearly", 1700 for the rest, no tier
    // included.
    return m_tier == u"yearly" ? 2600 : 1700;
}

QUrl AvatarWidgetState::imageSource() const
{
    if (!m_cacheChecked || m_avatarUrl.isEmpty())
        return QUrl();
    const QString url = ApiConfig::getMediaUrl(m_avatarUrl);
    if (url.isEmpty())
        return QUrl();
    // Encoding escapes the URL's own separators, so "a/b?c=1" becomes "a%2Fb%3Fc%3D1" and the only
    // bare "?" is the one before the radius.
    return QUrl(QStringLiteral("image://avatar/") + QString::fromLatin1(QUrl::toPercentEncoding(url))
                + QStringLiteral("?radius=") + QString::number(m_cornerFraction));
}

void AvatarWidgetState::startLookup()
{
    // Numbers this lookup: if two changes in one turn queue lookups 4 and 5, number 4 finds
    // m_lookup at 5 and returns.
    const quint64 lookup = ++m_lookup;
    m_cachedFile.clear();
    m_cacheChecked = false;
    emit lookupChanged();
    if (m_avatarUrl.isEmpty())
        return;
    // Ended on a later turn of the event loop, so a changed reference shows the loading
    // layer first; a newer reference or a gone view makes this one moot.
    QMetaObject::invokeMethod(
        this,
        [this, lookup]() {
            if (lookup != m_lookup)
                return;
            m_cachedFile = AvatarCacheManager::cachedFile(ApiConfig::getMediaUrl(m_avatarUrl));
            // Set whether or not a file was found, so a picture missing from the cache gets an
            // address too.
            m_cacheChecked = true;
            emit lookupChanged();
        },
        Qt::QueuedConnection);
}

} // namespace lanmere
