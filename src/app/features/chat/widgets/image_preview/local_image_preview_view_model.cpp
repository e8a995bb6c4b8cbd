/*
 * Holds the path and title of a local picture, signalling real changes only, and derives the URL
 * to show.
 */
#include "features/chat/widgets/image_preview/local_image_preview_view_model.h"

#include <QDir>

namespace lanmere {

void LocalImagePreviewViewModel::setFilePath(const QString &path)
{
    if (m_filePath == path)
        return;
    m_filePath = path;
    emit inputsChanged();
}

void LocalImagePreviewViewModel::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit inputsChanged();
}

QUrl LocalImagePreviewViewModel::pictureSource() const
{
    // An empty or relative path gives an empty URL, so nothing loads.
    return QDir::isAbsolutePath(m_filePath) ? QUrl::fromLocalFile(m_filePath) : QUrl();
}

} // namespace lanmere
