#pragma once

#include <QImage>
#include <QMutex>
#include <QQuickImageResponse>
#include <QString>

#include <memory>

namespace lanmere {

class ImageJobResponse;

// What an asynchronous image provider's loading side and its response share: the response
// may be deleted (a cancelled load) while the download or the decode still runs, so the
// result goes through here, from any thread.
struct ImageJob
{
    QMutex mutex;
    ImageJobResponse *response = nullptr;

    // Hands the picture to the response, if it still waits; a null one is a failure.
    void deliver(QImage image);
};

class ImageJobResponse final : public QQuickImageResponse
{
public:
    // `failure` is the error text of a null picture.
    ImageJobResponse(std::shared_ptr<ImageJob> job, QString failure);
    ~ImageJobResponse() override;

    QQuickTextureFactory *textureFactory() const override;
    QString errorString() const override;

private:
    friend struct ImageJob;

    std::shared_ptr<ImageJob> m_job;
    QString m_failure;
    QImage m_image;
};

} // namespace lanmere
