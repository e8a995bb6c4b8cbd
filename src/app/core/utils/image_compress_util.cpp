#include "core/utils/image_compress_util.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include "core/utils/client_temp_folder.h"
#include "core/utils/image_compressor.h"

namespace lanmere {

QCoro::Task<QString> ImageCompressUtil::compressImage(QString path, ImageCompressor &compressor, QString folder)
{
    const QFileInfo source(path);
    if (!source.isFile() || source.size() < kMinimumBytes)
        co_return path;
    if (!QDir().mkpath(folder) || QFileInfo(folder).isSymLink())
        co_return path;
    // A unique name made and held by QTemporaryFile: two sends in one millisecond never
    // share a target, and nothing else in the folder is overwritten.
    QTemporaryFile reserved(QDir(folder).filePath(QStringLiteral("compressed_")
                                                  + QString::number(QDateTime::currentMSecsSinceEpoch())
                                                  + QStringLiteral("_XXXXXX.jpg")));
    if (!reserved.open())
        co_return path;
    const QString target = reserved.fileName();
    reserved.close();
    if (!compressor.compressToJpeg(path, target) || !QFileInfo(target).isFile())
        co_return path;
    if (QFileInfo(target).size() >= source.size())
        co_return path; // the reserved file removes the larger output
    reserved.setAutoRemove(false);
    co_return target;
}

QCoro::Task<QString> ImageCompressUtil::compressImage(QString path)
{
    QCoro::Task<QString> compress = compressImage(std::move(path), ImageCompressor::platform(), clientTempFolder());
    co_return co_await std::move(compress);
}

} // namespace lanmere
