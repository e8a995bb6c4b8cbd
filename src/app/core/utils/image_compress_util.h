#pragma once

#include <QString>

#include <QCoroTask>

namespace lanmere {

class ImageCompressor;

// Shrinks a large picked image before it is sent as a message.
class ImageCompressUtil
{
public:
    static constexpr qint64 kMinimumBytes = 1048576; // smaller files go as they are

    // The path of the file to send; never fails. A missing or small file, a compressor that
    // writes nothing, or an output not smaller than the source gives `path` (and leaves no
    // output behind); otherwise the output, "compressed_<ms>_<unique>.jpg" in `folder`
    // (created when missing).
    static QCoro::Task<QString> compressImage(QString path, ImageCompressor &compressor, QString folder);
    // With the platform's compressor, into the client's own temporary folder.
    static QCoro::Task<QString> compressImage(QString path);
};

} // namespace lanmere
