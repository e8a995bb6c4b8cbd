#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

namespace lanmere {

// Plays one video (a local file or a network URL) into a view's video surface.
class VideoPlayer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~VideoPlayer() override = default;

    // Starts loading `source`; ends in ready() or failed(), once.
    virtual void open(const QUrl &source) = 0;
    // Whether the player draws into a view's surface (a QML VideoOutput) at all.
    virtual bool drawsToSurface() const = 0;
    virtual void setSurface(QObject *videoOutput) = 0;
    virtual void seek(qint64 positionMs) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    // Pauses a playing video, else plays it.
    void togglePlaying()
    {
        if (isPlaying())
            pause();
        else
            play();
    }
    // Stops and frees what the player holds; it reports nothing any more.
    virtual void release() = 0;

    virtual bool isPlaying() const = 0;
    virtual bool isBuffering() const = 0;
    virtual qint64 position() const = 0;
    virtual qint64 duration() const = 0;
    // Width ÷ height of the picture; 0 while unknown.
    virtual double aspectRatio() const = 0;

Q_SIGNALS:
    void ready();
    void failed(const QString &error);
    // Any of the reported values changed.
    void changed();
};

} // namespace lanmere
