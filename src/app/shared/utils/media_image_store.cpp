/*
 * Keeps size-limited copies of pictures on disk, one file per URL, and decodes pictures at a
 * reduced size. Encoded bytes enter through keep(), which decodes them, writes the result under
 * the URL's hash and returns it; keptCopy() later gives a path that decodeBounded() can read. The
 * file on disk decides whether a copy exists, and m_kept follows it under the same lock.
 */
#include "shared/utils/media_image_store.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QStandardPaths>

namespace lanmere {

namespace {

QImage readBounded(QImageReader &reader, const QSize &bound)
{
    reader.setAutoTransform(true);
    const QSize original = reader.size();
    // With a bound of 800 × 800, 4000 × 3000 becomes 800 × 600. A 10000 × 5 strip would come out
    // as 800 × 0, so expandedTo() raises it to 800 × 1.
    if (bound.isValid() && original.isValid()
        && (original.width() > bound.width() || original.height() > bound.height()))
        reader.setScaledSize(original.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}

} // namespace

MediaImageStore &MediaImageStore::instance()
{
    static MediaImageStore store;
    return store;
}

QString MediaImageStore::directory() const
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/mediaImageCache");
}

QString MediaImageStore::copyPath(const QString &url) const
{
    return directory() + u'/'
           + QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString MediaImageStore::keptCopy(const QString &url)
{
    const QMutexLocker locker(&m_lock);
    const QString path = copyPath(url);
    // The disk is asked on each call: a copy deleted from outside loses its entry, and one left by
    // an earlier run gains one.
    if (!QFileInfo(path).isFile()) {
        m_kept.remove(url);
        return QString();
    }
    m_kept.insert(url, path);
    return path;
}

QImage MediaImageStore::keep(const QString &url, const QByteArray &bytes)
{
    // Decoding touches no shared state, so it runs before the lock is taken and does not hold up
    // other threads.
    const QImage copy = decodeBounded(bytes, QSize(kMaxSide, kMaxSide));
    if (copy.isNull())
        return copy;
    const QMutexLocker locker(&m_lock);
    QDir().mkpath(directory());
    const QString path = copyPath(url);
    QSaveFile file(path);
    // A picture with transparency keeps it; a photo is small as JPEG.
    const QByteArray format = copy.hasAlphaChannel() ? QByteArrayLiteral("png") : QByteArrayLiteral("jpg");
    // QSaveFile puts the data in place only at commit(), so a failed write leaves no partial copy;
    // the caller still gets the decoded picture.
    if (file.open(QIODevice::WriteOnly) && copy.save(&file, format.constData(), 90) && file.commit())
        m_kept.insert(url, path);
    return copy;
}

void MediaImageStore::remove(const QString &url)
{
    const QMutexLocker locker(&m_lock);
    QFile::remove(copyPath(url));
    m_kept.remove(url);
}

void MediaImageStore::clear()
{
    const QMutexLocker locker(&m_lock);
    QDir(directory()).removeRecursively();
    m_kept.clear();
}

QImage MediaImageStore::decodeBounded(const QString &path, const QSize &bound)
{
    QImageReader reader(path);
    return readBounded(reader, bound);
}

QImage MediaImageStore::decodeBounded(const QByteArray &bytes, const QSize &bound)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return readBounded(reader, bound);
}

} // namespace lanmere
