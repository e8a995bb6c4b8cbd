#include "qsettings_preferences.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace lanmere {

namespace {

// Only lower-case letters, digits, "_", "-" and "." stay as they are; everything else is
// percent-encoded as UTF-8 with upper-case hex digits. The escaped key therefore has no
// group separator and stays unique even where INI keys compare without regard to case.
QString escapeKey(const QString &key)
{
    static const QByteArray alsoEncoded = QByteArrayLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ~");
    return QString::fromLatin1(key.toUtf8().toPercentEncoding({}, alsoEncoded));
}

QString unescapeKey(const QString &escaped)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(escaped.toLatin1()));
}

} // namespace

QSettingsPreferences::QSettingsPreferences(const QString &filePath)
{
    const QString path = filePath.isEmpty() ? defaultFilePath() : filePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

QSettingsPreferences::~QSettingsPreferences() = default;

QString QSettingsPreferences::defaultFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("preferences.ini"));
}

QString QSettingsPreferences::filePath() const
{
    return m_settings->fileName();
}

std::optional<QString> QSettingsPreferences::readEntry(const QString &key) const
{
    if (key.isEmpty())
        return std::nullopt;
    const QVariant value = m_settings->value(escapeKey(key));
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

bool QSettingsPreferences::writeEntry(const QString &key, const QString &entry)
{
    const QString escaped = escapeKey(key);
    // Already on the disk: writing it again would cost a lock, a flush and a rename (the
    // window's placement is saved at every quit, mostly unchanged). After a failed write the
    // value may be pending only in memory, so it is written then.
    if (m_settings->status() == QSettings::NoError && m_settings->value(escaped) == entry)
        return true;
    dropStaleError();
    m_settings->setValue(escaped, entry);
    return flush();
}

bool QSettingsPreferences::remove(const QString &key)
{
    if (key.isEmpty())
        return true;
    dropStaleError();
    m_settings->remove(escapeKey(key));
    return flush();
}

bool QSettingsPreferences::contains(const QString &key) const
{
    return !key.isEmpty() && m_settings->contains(escapeKey(key));
}

QStringList QSettingsPreferences::keys() const
{
    QStringList keys;
    const QStringList escaped = m_settings->allKeys();
    keys.reserve(escaped.size());
    for (const QString &key : escaped)
        keys.append(unescapeKey(key));
    return keys;
}

bool QSettingsPreferences::clear()
{
    dropStaleError();
    m_settings->clear();
    return flush();
}

void QSettingsPreferences::dropStaleError()
{
    // QSettings keeps its first error for good, so a fresh object is needed to learn how
    // the next write goes. It is opened while the old one still holds the file: changes that
    // missed the disk then stay pending in Qt's shared copy and go out with the next write.
    if (m_settings->status() != QSettings::NoError)
        m_settings = std::make_unique<QSettings>(m_settings->fileName(), QSettings::IniFormat);
}

bool QSettingsPreferences::flush()
{
    m_settings->sync();
    // A format error is old damage met while merging the file; the write itself went out.
    return m_settings->status() != QSettings::AccessError;
}

} // namespace lanmere
