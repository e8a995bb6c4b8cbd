/*
 * Saves an asset's bytes as a file whose extension still tells its type. Each copy gets a
 * temporary folder of its own, which deletes itself on a failed write and is kept on disk only
 * once the whole content is out.
 */
#include "features/moments/pages/moments_page/moment_publish/media_temp_copy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace lanmere::moment_publish {

QString copyExtension(const PhotoAsset &asset)
{
    // Allows one to eight ASCII letters or digits: "IMG.JPEG" gives ".jpeg", while a name without
    // a dot has an empty suffix and takes the fallback.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,8}$"));
    const QString suffix = QFileInfo(asset.fileName).suffix();
    if (plain.match(suffix).hasMatch())
        return QLatin1Char('.') + suffix.toLower();
    return asset.isVideo ? QStringLiteral(".mp4") : QStringLiteral(".jpg");
}

std::optional<QString> writeTemporaryCopy(const PhotoAsset &asset, const QByteArray &bytes, const QString &root)
{
    if (!QDir().mkpath(root))
        return std::nullopt;
    QTemporaryDir folder(QDir(root).filePath(QStringLiteral("media_XXXXXX")));
    if (!folder.isValid())
        return std::nullopt;
    const QByteArray hash = QCryptographicHash::hash(asset.id.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    const QString path = folder.filePath(QString::fromLatin1(hash) + copyExtension(asset));
    QFile file(path);
    // The flush is checked too, because QFile buffers: write can report the full size before the
    // bytes have left the buffer.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        return std::nullopt; // the folder goes with `folder`
    file.close();
    // The copy outlives the picker: it is what the run uploads.
    folder.setAutoRemove(false);
    return path;
}

} // namespace lanmere::moment_publish
