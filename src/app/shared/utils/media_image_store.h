#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QSize>
#include <QString>

namespace lanmere {

// The bounded copies of message pictures, in "mediaImageCache" under the client's cache folder:
// each at most 800 × 800, named by the SHA-256 of its URL, so a long conversation of photos is
// decoded from small files. It answers its folder and empties it (the storage page measures and
// clears the copies through it). Used from the loading threads: every call takes the lock.
class MediaImageStore
{
public:
    static constexpr int kMaxSide = 800;

    static MediaImageStore &instance();

    QString directory() const;
    // Where the copy of that URL is (or would be) kept.
    QString copyPath(const QString &url) const;
    // The kept copy of that URL, or empty.
    QString keptCopy(const QString &url);
    // Decodes encoded picture bytes at most 800 × 800 and keeps that copy for the URL; the
    // copy, null when the bytes are no picture (nothing is kept then).
    QImage keep(const QString &url, const QByteArray &bytes);
    // Removes the copy of that URL.
    void remove(const QString &url);
    // Removes every copy and forgets them.
    void clear();

    // A picture decoded to fit `bound` when it is larger (never enlarged); at full size when
    // the bound is not valid.
    static QImage decodeBounded(const QString &path, const QSize &bound);
    static QImage decodeBounded(const QByteArray &bytes, const QSize &bound);

private:
    MediaImageStore() = default;

    QMutex m_lock;
    QHash<QString, QString> m_kept; // URL to its copy
};

} // namespace lanmere
