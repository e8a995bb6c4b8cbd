#include "shared/utils/safe_file_name.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace lanmere {

namespace {

bool isWindowsDeviceName(const QString &name)
{
    // Windows opens the device for these whatever the extension ("nul.txt" is NUL).
    static const QRegularExpression device(QStringLiteral("^(con|prn|aux|nul|com[0-9]|lpt[0-9])(\\..*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return device.match(name).hasMatch();
}

// File systems count a name's bytes (255 on most): 200 wide characters would not fit.
constexpr qsizetype kMaxUtf8Bytes = 240;

bool fits(const QString &name)
{
    return name.size() <= kSafeFileNameMaxLength && name.toUtf8().size() <= kMaxUtf8Bytes;
}

QString shortened(const QString &name)
{
    if (fits(name))
        return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    const qsizetype extensionLength = dot > 0 ? name.size() - dot : 0;
    // Only what looks like a real extension is kept whole.
    const QString extension = extensionLength > 1 && extensionLength <= 16 ? name.mid(dot) : QString();
    QString stem = extension.isEmpty() ? name : name.left(dot);
    while (!stem.isEmpty() && !fits(stem + extension)) {
        stem.chop(1);
        // Never cut a surrogate pair in half.
        if (!stem.isEmpty() && stem.back().isHighSurrogate())
            stem.chop(1);
    }
    return stem + extension;
}

} // namespace

QString safeFileNameOrEmpty(const QString &name)
{
    QString base = name;
    const qsizetype separator = std::max(base.lastIndexOf(u'/'), base.lastIndexOf(u'\\'));
    if (separator >= 0)
        base = base.mid(separator + 1);

    QString kept;
    kept.reserve(base.size());
    for (const QChar c : std::as_const(base)) {
        // Control characters, and what Windows refuses in a name.
        if (c.category() == QChar::Other_Control || QStringView(u"<>:\"|?*").contains(c))
            continue;
        kept.append(c);
    }
    while (!kept.isEmpty() && (kept.front() == u'.' || kept.front().isSpace()))
        kept.remove(0, 1);
    while (!kept.isEmpty() && (kept.back() == u'.' || kept.back().isSpace()))
        kept.chop(1);
    if (isWindowsDeviceName(kept))
        kept.prepend(u'_');
    kept = shortened(kept);
    while (!kept.isEmpty() && (kept.back() == u'.' || kept.back().isSpace()))
        kept.chop(1);
    return kept;
}

QString safeFileName(const QString &name)
{
    const QString kept = safeFileNameOrEmpty(name);
    return kept.isEmpty() ? QStringLiteral("file") : kept;
}

QString uniqueFilePath(const QString &path)
{
    if (!QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    const QString folder = info.path();
    const QString suffix = info.suffix();
    const QString stem = suffix.isEmpty() ? info.fileName() : info.fileName().chopped(suffix.size() + 1);
    for (int i = 1;; ++i) {
        QString candidate = folder + u'/' + stem + QStringLiteral(" (%1)").arg(i);
        if (!suffix.isEmpty())
            candidate += u'.' + suffix;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

QString copyToUniquePath(const QString &source, const QString &target, QString *error)
{
    QFile file(source);
    // Another writer may take a free name between the look and the copy: look again then.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = uniqueFilePath(target);
        if (file.copy(candidate))
            return candidate;
        if (!QFileInfo::exists(candidate)) {
            *error = file.errorString();
            return QString();
        }
    }
    *error = QStringLiteral("no free file name");
    return QString();
}

} // namespace lanmere
