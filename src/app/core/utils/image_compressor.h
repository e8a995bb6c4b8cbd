#pragma once

#include <QString>

namespace lanmere {

// Writes an image again as a JPEG. The platform's one is QtImageCompressor; tests use fakes.
class ImageCompressor
{
public:
    virtual ~ImageCompressor() = default;

    // Writes `source` as JPEG to `target`; false when it wrote nothing (the source does not
    // read, keeps a transparency JPEG cannot hold, or the target cannot be written).
    virtual bool compressToJpeg(const QString &source, const QString &target) = 0;

    // The process's compressor.
    static ImageCompressor &platform();
};

} // namespace lanmere
