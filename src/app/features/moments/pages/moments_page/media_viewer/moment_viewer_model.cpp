/*
 * Turns a moment's media references into image sources and keeps the shown page inside their
 * range. The list and the initial index may be set in either order, because each setter applies
 * the initial index again.
 */
#include "features/moments/pages/moments_page/media_viewer/moment_viewer_model.h"

#include <algorithm>

#include "core/services/api/api_config.h"
#include "shared/widgets/media_image_provider.h"

namespace lanmere {

MomentViewerModel::MomentViewerModel(QObject *parent) : ViewModel(parent) {}

MomentViewerModel::~MomentViewerModel() = default;

void MomentViewerModel::setMediaUrls(const QStringList &urls)
{
    if (m_mediaUrls == urls)
        return;
    m_mediaUrls = urls;
    m_sources.clear();
    // A reference that is no web address gives an empty source: its page shows the broken
    // picture and still pages and closes.
    for (const QString &url : urls)
        m_sources.append(MediaImageProvider::sourceOf(QUrl(ApiConfig::getMediaUrl(url))));
    // Runs after the sources are rebuilt, since the range comes from them. An initial index of 3
    // set while the list was empty gave page 0; once nine pictures arrive, it gives page 3.
    setCurrentIndex(m_initialIndex);
    Q_EMIT pagesChanged();
}

void MomentViewerModel::setInitialIndex(int index)
{
    if (m_initialIndex == index)
        return;
    m_initialIndex = index;
    setCurrentIndex(index);
    Q_EMIT pagesChanged();
}

void MomentViewerModel::setCurrentIndex(int index)
{
    // The empty case is split off because std::clamp needs an upper bound not below the lower one.
    // With four pictures, 7 becomes 3 and -1 becomes 0.
    const int held = m_sources.isEmpty() ? 0 : std::clamp(index, 0, int(m_sources.size()) - 1);
    if (m_currentIndex == held)
        return;
    m_currentIndex = held;
    Q_EMIT currentIndexChanged();
}

QString MomentViewerModel::counterText() const
{
    return QString::number(m_currentIndex + 1) + QStringLiteral(" / ") + QString::number(count());
}

QString MomentViewerModel::tagPrefix(const QString &momentId)
{
    return QStringLiteral("media_") + momentId + QLatin1Char('_');
}

} // namespace lanmere
