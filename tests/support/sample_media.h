#pragma once

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QString>

namespace lanmere::testing {

// A short video of that frame size at 30 frames a second, made with GStreamer's test source
// (gst-launch-1.0 and the encoders the install script brings): MPEG-4 in an MP4 file, or
// Motion JPEG in a QuickTime file when the path ends in ".mov". Only the latter's header
// holds its length: the MPEG-4 encoder here stamps no times on its frames. False when it
// could not be made.
inline bool makeSampleVideo(const QString &path, QSize size = QSize(640, 360), int frames = 15)
{
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
    if (launcher.isEmpty())
        return false;
    const bool quickTime = path.endsWith(QLatin1String(".mov"));
    QProcess gst;
    gst.start(launcher, {QStringLiteral("-q"), QStringLiteral("videotestsrc"), QStringLiteral("num-buffers=%1").arg(frames),
                         QStringLiteral("!"),
                         QStringLiteral("video/x-raw,width=%1,height=%2,framerate=30/1").arg(size.width()).arg(size.height()),
                         QStringLiteral("!"), quickTime ? QStringLiteral("jpegenc") : QStringLiteral("avenc_mpeg4"),
                         QStringLiteral("!"), quickTime ? QStringLiteral("qtmux") : QStringLiteral("mp4mux"),
                         QStringLiteral("!"), QStringLiteral("filesink"), QStringLiteral("location=") + path});
    return gst.waitForFinished(60'000) && gst.exitStatus() == QProcess::NormalExit && gst.exitCode() == 0
           && QFileInfo(path).size() > 0;
}

// A short AAC sound in an MP4 file: a file of a video's kind that holds no picture at all.
inline bool makeSampleSound(const QString &path, int buffers = 90)
{
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
    if (launcher.isEmpty())
        return false;
    QProcess gst;
    gst.start(launcher, {QStringLiteral("-q"), QStringLiteral("audiotestsrc"), QStringLiteral("num-buffers=%1").arg(buffers),
                         QStringLiteral("!"), QStringLiteral("audioconvert"), QStringLiteral("!"), QStringLiteral("avenc_aac"),
                         QStringLiteral("!"), QStringLiteral("mp4mux"), QStringLiteral("!"), QStringLiteral("filesink"),
                         QStringLiteral("location=") + path});
    return gst.waitForFinished(60'000) && gst.exitStatus() == QProcess::NormalExit && gst.exitCode() == 0
           && QFileInfo(path).size() > 0;
}

// A picture file of one colour and that size, in the format its suffix names.
inline bool makePicture(const QString &path, QSize size, const QColor &colour = QColor(0x6366F1))
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(path);
}

} // namespace lanmere::testing
