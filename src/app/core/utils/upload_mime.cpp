/*
 * Maps a file name, path or URL to a content type in two steps: the text is cut down to its
 * lower-case extension, then looked up in a fixed table. The table is built on the first call and
 * shared by later ones.
 */
#include "core/utils/upload_mime.h"

#include <QHash>

namespace lanmere {

QString uploadMimeTypeForFilename(const QString &name)
{
    static const QHash<QString, QString> kTypes{
        {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},   {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("png"), QStringLiteral("image/png")},    {QStringLiteral("gif"), QStringLiteral("image/gif")},
        {QStringLiteral("webp"), QStringLiteral("image/webp")},  {QStringLiteral("heic"), QStringLiteral("image/heic")},
        {QStringLiteral("heif"), QStringLiteral("image/heif")},  {QStringLiteral("mp4"), QStringLiteral("video/mp4")},
        {QStringLiteral("mov"), QStringLiteral("video/quicktime")}, {QStringLiteral("avi"), QStringLiteral("video/x-msvideo")},
        {QStringLiteral("webm"), QStringLiteral("video/webm")},  {QStringLiteral("mp3"), QStringLiteral("audio/mpeg")},
        {QStringLiteral("m4a"), QStringLiteral("audio/mp4")},    {QStringLiteral("aac"), QStringLiteral("audio/aac")},
        {QStringLiteral("wav"), QStringLiteral("audio/wav")},    {QStringLiteral("ogg"), QStringLiteral("audio/ogg")},
    };
    QString text = name.trimmed().toLower();
    // The query goes first, since it may hold slashes and dots of its own: "/a/Pic.JPG?v=1.2"
    // becomes "/a/pic.jpg", then "pic.jpg", then "jpg".
    text = text.left(text.indexOf(QLatin1Char('?'))); // left(-1) keeps it all
    // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole text; the dot below works
    // the same way.
    text = text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
    text = text.mid(text.lastIndexOf(QLatin1Char('.')) + 1);
    return kTypes.value(text, QStringLiteral("application/octet-stream"));
}

} // namespace lanmere
