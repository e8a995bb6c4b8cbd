/*
 * Builds the card of a file message from its name, size and local file. The name's extension alone
 * picks the icon and accent, and also decides whether the file opens in the app's own viewer; the
 * file's content is never looked at.
 */
#include "features/chat/widgets/message_bubble/file_bubble.h"

#include <array>

#include "features/chat/utils/message_file_cache.h"
#include "shared/utils/file_size_text.h"

namespace lanmere {

namespace {

struct IconRow
{
    std::initializer_list<const char *> extensions;
    const char *glyph;
    QRgb accent;
};

// Extensions are compared exactly, so they must be written in lower case here, as extension()
// returns them. Accents are 0xAARRGGBB.
const std::array kIcons{
    IconRow{{"pdf"}, "picture_as_pdf", 0xFFE53935},
    IconRow{{"doc", "docx"}, "article", 0xFF2196F3},
    IconRow{{"xls", "xlsx"}, "table_chart", 0xFF4CAF50},
    IconRow{{"ppt", "pptx"}, "slideshow", 0xFFFF9800},
    IconRow{{"zip", "rar", "7z"}, "folder_zip", 0xFF9C27B0},
    IconRow{{"mp3", "wav", "aac", "m4a"}, "audio_file", 0xFFE91E63},
    IconRow{{"mp4", "mov", "avi"}, "video_file", 0xFF00BCD4},
    IconRow{{"jpg", "jpeg", "png", "gif", "webp"}, "image", 0xFF8BC34A},
    IconRow{{"txt"}, "text_snippet", 0xFF607D8B},
    IconRow{{"apk"}, "android", 0xFF3DDC84},
};

constexpr QRgb kGenericAccent = 0xFF6366F1;

} // namespace

QString FileBubble::extension(const QString &fileName)
{
    // "Report.tar.GZ" gives "gz", and a file named just "pdf" gives "pdf" and so gets that icon.
    return fileName.section(u'.', -1).toLower();
}

FileBubble::Icon FileBubble::iconOf(const QString &extension)
{
    for (const IconRow &row : kIcons) {
        for (const char *known : row.extensions) {
            if (extension == QLatin1String(known))
                return Icon{QLatin1String(row.glyph), QColor::fromRgba(row.accent)};
        }
    }
    // Also the result for an empty extension.
    return Icon{QStringLiteral("insert_drive_file"), QColor::fromRgba(kGenericAccent)};
}

bool FileBubble::opensInViewer(const QString &fileName)
{
    // Kept apart from the icon table: "bmp" opens in the viewer but has the generic icon.
    static const QStringList kPictures{"jpg", "jpeg", "png", "gif", "webp", "bmp"};
    return kPictures.contains(extension(fileName));
}

FileBubble FileBubble::of(const MessageItem &message)
{
    FileBubble file;
    file.messageId = message.id;
    file.fileName = message.fileName.value_or(QString());
    file.mediaUrl = message.mediaUrl.value_or(QString());
    file.localPath = message_file_cache::localFileOf(message);
    // The fallback goes into the title only; fileName stays empty, so the icon and the viewer test
    // do not see it.
    file.title = file.fileName.isEmpty() ? QStringLiteral("文件") : file.fileName;
    const Icon icon = iconOf(extension(file.fileName));
    file.glyph = icon.glyph;
    file.accent = icon.accent;
    // A message without a size is shown as 0 bytes would be.
    file.sizeText = fileSizeText(message.mediaSize.value_or(0));
    return file;
}

} // namespace lanmere
