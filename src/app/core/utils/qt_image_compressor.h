#pragma once

#include "core/utils/image_compressor.h"

namespace lanmere {

// QImageReader with the EXIF orientation applied, shrunk to at most 2560 px on its longest
// side, written by QImageWriter as JPEG of quality 85. An image with an alpha channel is
// refused: JPEG would paint its transparent parts black.
class QtImageCompressor final : public ImageCompressor
{
public:
    static constexpr int kMaxSide = 2560;
    static constexpr int kQuality = 85;

    bool compressToJpeg(const QString &source, const QString &target) override;
};

} // namespace lanmere
