/*
 * The job's one mutex guards both the pointer to the response and the response's picture, so
 * delivery, reading and destruction cannot overlap.
 */
#include "shared/widgets/image_job.h"

#include <QMutexLocker>
#include <QQuickTextureFactory>

namespace lanmere {

void ImageJob::deliver(QImage image)
{
    const QMutexLocker lock(&mutex);
    if (!response)
        return;
    response->m_image = std::move(image);
    emit response->finished();
}

ImageJobResponse::ImageJobResponse(std::shared_ptr<ImageJob> job, QString failure)
    : m_job(std::move(job)), m_failure(std::move(failure))
{
    m_job->response = this;
}

ImageJobResponse::~ImageJobResponse()
{
    // Waits for a delivery under way; a later one finds null and drops its picture.
    const QMutexLocker lock(&m_job->mutex);
    m_job->response = nullptr;
}

QQuickTextureFactory *ImageJobResponse::textureFactory() const
{
    const QMutexLocker lock(&m_job->mutex);
    return QQuickTextureFactory::textureFactoryForImage(m_image);
}

QString ImageJobResponse::errorString() const
{
    const QMutexLocker lock(&m_job->mutex);
    return m_image.isNull() ? m_failure : QString();
}

} // namespace lanmere
