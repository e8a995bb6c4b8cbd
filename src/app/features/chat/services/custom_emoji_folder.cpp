#include "custom_emoji_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace lanmere {

namespace {

// The canonical form of a path that may not exist yet: the file's own when it exists, else
// its folder's joined with its name. Empty when neither can be told.
QString canonicalOf(const QString &filePath)
{
    const QFileInfo info(filePath);
    if (info.exists())
        return info.canonicalFilePath();
    if (info.isSymLink())
        return {}; // a dangling link: where it leads is unknown
    const QString name = info.fileName();
    if (name.isEmpty() || name == u"." || name == u"..")
        return {};
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

} // namespace

QString CustomEmojiFolder::path()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("custom_emojis"));
}

bool CustomEmojiFolder::contains(const QString &filePath)
{
    if (filePath.isEmpty() || !QDir::isAbsolutePath(filePath))
        return false;
    const QString folder = QFileInfo(path()).canonicalFilePath();
    if (folder.isEmpty())
        return false;
    const QString canonical = canonicalOf(filePath);
    return canonical.startsWith(folder + u'/') && canonical.size() > folder.size() + 1;
}

std::optional<QString> CustomEmojiFolder::copyIn(const QString &sourcePath, const QString &fileName)
{
    const QString folder = path();
    if (!QDir().mkpath(folder))
        return std::nullopt;
    const QString target = QDir(folder).filePath(fileName);
    if (!QFile::copy(sourcePath, target))
        return std::nullopt;
    return target;
}

void CustomEmojiFolder::removeFile(const QString &filePath)
{
    if (!contains(filePath))
        return;
    if (QFileInfo(filePath).isFile())
        QFile::remove(filePath);
}

std::optional<QString> CustomEmojiFolder::extensionOf(const QString &filePath)
{
    const QString name = QFileInfo(filePath).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return std::nullopt;
    return name.mid(dot + 1);
}

} // namespace lanmere
