#pragma once

#include <QString>

#include <optional>

class QIODevice;

namespace lanmere::video_duration {

// A video's length as an MP4 or QuickTime file's movie header gives it, in whole seconds:
// only the header is read, so a folder of videos lists without decoding any. Nothing for
// another kind of file, or a header that is missing, cut short or gives no length.
std::optional<int> ofMp4(QIODevice &file);
std::optional<int> ofMp4(const QString &path);

} // namespace lanmere::video_duration
