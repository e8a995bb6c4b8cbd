#pragma once

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace lanmere {

// What a picture larger than its bound becomes. The defaults are the avatar picker's.
struct PickedImageOutput
{
    int maxSide = 800;
    int jpegQuality = 85;
    // A PNG stays a PNG, transparency and all, instead of a JPEG on white.
    bool keepPng = false;
    // A picture of several frames (an animated GIF) is handed on as it is, whatever its size.
    bool keepAnimated = false;
    // A picture within the bound is written anew all the same (orientation applied, as a JPEG
    // of the output's quality), so no metadata of the original file is handed on.
    bool reencode = false;
};

// What a picker hands on from a picture the user picked: at most `maxSide` on each side.
class PickedImageScaler
{
public:
    // The file's bytes as they are when the picture fits within the bound (or is an animation
    // kept as it is); else the picture (EXIF orientation applied) scaled to fit, aspect kept,
    // as a PNG when the output keeps PNGs and it was one, otherwise a JPEG of the output's
    // quality (on white where it was transparent). Nothing, with a warning in the log, when
    // the file cannot be read or decoded.
    static std::optional<QByteArray> scaledBytes(const QString &path, const PickedImageOutput &output = {});
    // Same, off the UI thread; the result arrives on the caller's thread.
    static QCoro::Task<std::optional<QByteArray>> scale(QString path, PickedImageOutput output = {});
    // The file to hand on: `path` itself when nothing needs to change, else the scaled picture
    // written (off the UI thread) under a new unique name ("picked_" … ".png" or ".jpg") in
    // `folder`, created when missing, never replacing a file. Nothing when the picture cannot
    // be read or decoded or the copy cannot be written.
    static QCoro::Task<std::optional<QString>> scaleToFile(QString path, PickedImageOutput output, QString folder);

private:
    struct Scaled
    {
        QByteArray bytes;
        QByteArray format; // empty: the file's own bytes
    };
    static std::optional<Scaled> scaleNow(const QString &path, const PickedImageOutput &output);
    static std::optional<QString> scaleToFileNow(const QString &path, const PickedImageOutput &output,
                                                 const QString &folder);
};

} // namespace lanmere
