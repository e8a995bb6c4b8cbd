#pragma once

#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>

namespace lanmere::attachments {

// How a file reaches the conversation: what it is sent as depends on where it came from.
enum class SendKind {
    Image,
    Video,
    File,
};

// The text after the path's last ".", lower-cased; empty when there is no ".".
QString extensionOf(const QString &path);
// The text after the path's last "/" or "\".
QString lastPathSegment(const QString &path);
// A pick from the gallery: videos by their extension, everything else an image.
SendKind galleryKindOf(const QString &path);
// A dropped file: pictures and videos by their extension, everything else a file.
SendKind dropKindOf(const QString &path);

// The server's limits are whole mebibytes; a file at the limit is still taken.
constexpr std::int64_t limitBytes(std::int64_t megabytes)
{
    return megabytes * 1024 * 1024;
}
constexpr bool withinLimit(std::int64_t size, std::int64_t limitMegabytes)
{
    return size <= limitBytes(limitMegabytes);
}

// Bytes as mebibytes with `decimals` decimals ("12.3").
QString megabytesText(std::int64_t bytes, int decimals);

// The size dialog's three lines for a file of `size` bytes over a limit of `limit` bytes;
// `kind` is the noun shown ("图片", "视频", "文件").
struct SizeExceededTexts
{
    QString title;
    QString text;
    QString hint;

    friend bool operator==(const SizeExceededTexts &, const SizeExceededTexts &) = default;
};
SizeExceededTexts sizeExceededTexts(std::int64_t size, std::int64_t limit, const QString &kind);

// A picture's width and height as shown, read from its header alone (no decode); turned by
// 90° when the file says it is stored on its side. None when the file cannot be read.
std::optional<QSize> imagePixelSize(const QString &path);

} // namespace lanmere::attachments
