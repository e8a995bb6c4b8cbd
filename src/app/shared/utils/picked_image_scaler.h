#pragma once

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace lanmere {

// What the avatar picker hands on from a picture the user picked: at most 800 × 800.
class PickedImageScaler
{
public:
    static constexpr int kMaxSide = 800;
    static constexpr int kJpegQuality = 85;

    // The file's bytes as they are when the picture fits within 800 × 800; else the picture
    // (EXIF orientation applied) scaled to fit, aspect kept, as a JPEG of quality 85 (on white
    // where it was transparent). Nothing when the file cannot be read or decoded.
    static std::optional<QByteArray> scaledBytes(const QString &path);
    // Same, off the UI thread; the result arrives on the caller's thread.
    static QCoro::Task<std::optional<QByteArray>> scale(QString path);
};

} // namespace lanmere
