#pragma once

#include <QImage>
#include <QObject>
#include <QUrl>

namespace lanmere {

// The first frame of a video file, as the platform's media player decodes it.
class VideoFrameGrab : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts reading the file; `finished` comes at most once: with the first frame, or with a
    // null image when the file is no video or cannot be read. The owner deletes the grab with
    // deleteLater(), also from a slot of `finished`.
    virtual void start(const QUrl &file) = 0;

Q_SIGNALS:
    void finished(const QImage &frame);
};

} // namespace lanmere
