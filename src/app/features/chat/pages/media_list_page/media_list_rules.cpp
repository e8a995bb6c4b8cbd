/*
 * Holds the stateless rules that map a kind, a duration, a file name or a text to what a
 * shared-items list shows. Kinds are matched as exact, case-sensitive strings, and a kind or
 * extension that matches nothing gets a default instead of an error.
 */
#include "features/chat/pages/media_list_page/media_list_rules.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <limits>

#include "features/chat/widgets/message_bubble/voice_bubble.h"

namespace lanmere::media_list {

namespace {

struct IconFor
{
    // Written in lower case and without the dot, because fileIcon() lowers the name's extension
    // before comparing.
    std::initializer_list<const char *> extensions;
    const char *glyph;
};

const QString kGenericFile = QStringLiteral("insert_drive_file");

} // namespace

Form formOf(const QString &type)
{
    if (type == QLatin1String("link"))
        return Form::Links;
    if (type == QLatin1String("file"))
        return Form::Files;
    if (type == QLatin1String("voice"))
        return Form::Voice;
    // "media" has no test of its own and arrives here along with unknown kinds.
    return Form::Grid;
}

QString durationText(std::int64_t seconds)
{
    // Kept where the milliseconds cannot overflow; no server duration comes near it.
    constexpr std::int64_t kLongest = std::numeric_limits<std::int64_t>::max() / 1000;
    // Negative input becomes 0, and the clamp comes before the multiplication it protects: 3725
    // seconds is passed on as 3725000 milliseconds.
    return VoiceBubble::formatDuration(std::clamp<std::int64_t>(seconds, 0, kLongest) * 1000);
}

QString fileIcon(const std::optional<QString> &fileName)
{
    if (!fileName)
        return kGenericFile;
    static const std::array<IconFor, 8> table{{
        {{"pdf"}, "picture_as_pdf"},
        {{"doc", "docx"}, "article"},
        {{"xls", "xlsx"}, "table_chart"},
        {{"ppt", "pptx"}, "slideshow"},
        {{"zip", "rar", "7z"}, "folder_zip"},
        {{"mp3", "wav", "aac"}, "audio_file"},
        {{"mp4", "avi", "mov"}, "video_file"},
        {{"jpg", "jpeg", "png", "gif"}, "image"},
    }};
    // "Report.PDF" gives "pdf"; "archive.tar.gz" gives "gz", which no entry lists, so it gets the
    // generic icon. A file named just "pdf" is read as that extension.
    const QString extension = fileName->section(u'.', -1).toLower();
    for (const IconFor &entry : table) {
        for (const char *known : entry.extensions) {
            if (extension == QLatin1String(known))
                return QString::fromLatin1(entry.glyph);
        }
    }
    return kGenericFile;
}

QString emptyIcon(const QString &type)
{
    if (type == QLatin1String("media"))
        return QStringLiteral("photo_library");
    if (type == QLatin1String("link"))
        return QStringLiteral("link");
    if (type == QLatin1String("voice"))
        return QStringLiteral("mic");
    // "file" and unknown kinds share this icon, so an unknown kind is drawn as a grid but has the
    // folder when empty.
    return QStringLiteral("folder_open");
}

QStringList extractUrls(const QString &text)
{
    // Compiled once, on the first call. Only white space ends a match, so two addresses joined by
    // a comma come out as one entry.
    static const QRegularExpression address(QStringLiteral("https?://[^\\s]+"));
    QStringList urls;
    for (const QRegularExpressionMatch &match : address.globalMatch(text))
        urls.append(match.captured());
    return urls;
}

} // namespace lanmere::media_list
