/*
 * Decides whether a picked or dropped file goes as picture, video or plain file, words the size
 * dialog and reads picture dimensions. The kind rests on the extension alone, never on the
 * content.
 */
#include "features/chat/pages/chat_detail_page/attachment_rules.h"

#include <QImageIOHandler>
#include <QImageReader>
#include <QStringList>

namespace lanmere::attachments {

namespace {

const QStringList kGalleryVideos{QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("avi"),
                                 QStringLiteral("m4v"), QStringLiteral("mkv"), QStringLiteral("webm")};
const QStringList kDropImages{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                              QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("bmp")};
const QStringList kDropVideos{QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("avi"),
                              QStringLiteral("mkv"), QStringLiteral("webm")};

} // namespace

QString extensionOf(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // The last dot counts and the case is folded, so "a.tar.GZ" gives "gz".
    return dot < 0 ? QString() : path.mid(dot + 1).toLower();
}

QString lastPathSegment(const QString &path)
{
    // A missing separator gives -1, so the later of the two wins, and a bare name is cut from -1 +
    // 1 = 0 and stays whole.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

SendKind galleryKindOf(const QString &path)
{
    // The fallback differs from dropKindOf: a "notes.txt" is an Image here and a File there.
    return kGalleryVideos.contains(extensionOf(path)) ? SendKind::Video : SendKind::Image;
}

SendKind dropKindOf(const QString &path)
{
    const QString extension = extensionOf(path);
    if (kDropImages.contains(extension))
        return SendKind::Image;
    if (kDropVideos.contains(extension))
        return SendKind::Video;
    return SendKind::File;
}

QString megabytesText(std::int64_t bytes, int decimals)
{
    // Dividing as double keeps the fraction: 1572864 bytes with one decimal give "1.5".
    return QString::number(double(bytes) / 1024.0 / 1024.0, 'f', decimals);
}

SizeExceededTexts sizeExceededTexts(std::int64_t size, std::int64_t limit, const QString &kind)
{
    return {kind + QStringLiteral("过大"),
            QStringLiteral("当前") + kind + QStringLiteral("大小 ") + megabytesText(size, 1)
                + QStringLiteral("MB，超出限制 ") + megabytesText(limit, 0) + QStringLiteral("MB"),
            QStringLiteral("请选择较小的") + kind + QStringLiteral("或进行压缩后重试")};
}

std::optional<QSize> imagePixelSize(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    // The size is invalid for a file that cannot be read and for a format that does not tell its
    // size without decoding.
    if (!size.isValid())
        return std::nullopt;
    // size() is the stored size; the turn is applied only when the picture is decoded.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        size.transpose();
    // A 4000x3000 picture stored on its side comes out as 3000x4000; the 270° turn contains the
    // 90° bit, so one test covers both.
    return size;
}

} // namespace lanmere::attachments
