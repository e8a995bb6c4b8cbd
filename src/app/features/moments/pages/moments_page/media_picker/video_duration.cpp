/*
 * Reads a video's length from its MP4 header without decoding anything. ofMp4() finds the "moov"
 * box at the top level, then "mvhd" inside it, and divides the duration there by the timescale.
 * Each step checks its bounds, and a short read or a size that doesn't fit ends in no value.
 */
#include "features/moments/pages/moments_page/media_picker/video_duration.h"

#include <QFile>
#include <QtEndian>

#include <limits>

namespace lanmere::video_duration {

namespace {

// A file that is no MP4 reads as nonsense sizes: the walk gives up after this many boxes.
constexpr int kMaxBoxes = 64;

// Positions count from the start of the file; end is also where the next box begins.
struct Box
{
    QByteArray type;
    qint64 body = 0; // where its content starts
    qint64 end = 0;
};

// MP4 stores its numbers big-endian; a short read gives nothing rather than a partial number.
template<typename T>
std::optional<T> readBig(QIODevice &file)
{
    char bytes[sizeof(T)];
    if (file.read(bytes, sizeof(T)) != qint64(sizeof(T)))
        return std::nullopt;
    return qFromBigEndian<T>(bytes);
}

// The box at `at`, which must lie within [at, limit).
std::optional<Box> boxAt(QIODevice &file, qint64 at, qint64 limit)
{
    if (!file.seek(at))
        return std::nullopt;
    const std::optional<quint32> size = readBig<quint32>(file);
    const QByteArray type = file.read(4);
    if (!size || type.size() != 4)
        return std::nullopt;
    qint64 header = 8;
    qint64 length = *size;
    // A size of 1 means the real one follows the type as 64 bits, which makes the header 16 bytes
    // instead of 8.
    if (*size == 1) {
        const std::optional<quint64> large = readBig<quint64>(file);
        if (!large || *large > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        header = 16;
        length = qint64(*large);
    } else if (*size == 0) {
        length = limit - at; // to the end
    }
    // The length includes the header, so a box always moves the walk on by at least 8 bytes. At
    // 100 with size 32, the body starts at 108 and the end is 132.
    if (length < header || length > limit - at)
        return std::nullopt;
    return Box{type, at + header, at + length};
}

// Looks at sibling boxes only, hopping from end to end; boxes nested inside need a second call
// with the parent's body and end.
std::optional<Box> find(QIODevice &file, qint64 from, qint64 limit, const char *type)
{
    qint64 at = from;
    for (int i = 0; i < kMaxBoxes && at < limit; ++i) {
        const std::optional<Box> box = boxAt(file, at, limit);
        if (!box)
            return std::nullopt;
        if (box->type == type)
            return box;
        at = box->end;
    }
    return std::nullopt;
}

} // namespace

std::optional<int> ofMp4(QIODevice &file)
{
    const qint64 size = file.size();
    const std::optional<Box> movie = find(file, 0, size, "moov");
    const std::optional<Box> header = movie ? find(file, movie->body, movie->end, "mvhd") : std::nullopt;
    if (!header || !file.seek(header->body))
        return std::nullopt;
    const std::optional<quint8> version = readBig<quint8>(file);
    // Flags, then the creation and modification times: 4 bytes each in version 0, 8 in 1.
    if (!version || *version > 1 || !file.seek(header->body + (*version == 0 ? 12 : 20)))
        return std::nullopt;
    const std::optional<quint32> timescale = readBig<quint32>(file);
    std::optional<quint64> duration;
    if (*version == 0) {
        const std::optional<quint32> length32 = readBig<quint32>(file);
        // All ones: the length is not known.
        if (length32 && *length32 != std::numeric_limits<quint32>::max())
            duration = *length32;
    } else {
        duration = readBig<quint64>(file);
        if (duration && *duration == std::numeric_limits<quint64>::max())
            duration.reset();
    }
    if (!timescale || *timescale == 0 || !duration)
        return std::nullopt;
    // Whole seconds, rounded down: 90500 units at 1000 per second give 90, and a clip under a
    // second gives 0.
    const quint64 seconds = *duration / *timescale;
    return seconds > quint64(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(seconds);
}

std::optional<int> ofMp4(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ofMp4(file);
}

} // namespace lanmere::video_duration
