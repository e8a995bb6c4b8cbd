/*
 * Keeps a map from message ids to file paths in memory and mirrors it in a JSON file. Lookups and
 * add() load the record first, and a change to the map rewrites the whole record. Entries whose
 * file is gone are dropped when they are looked up or listed. m_checked holds the ids already
 * tested or just added, which pathOf() then answers from memory.
 */
#include "features/chat/services/downloaded_files.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace lanmere {

DownloadedFiles::DownloadedFiles(QString recordFile, QString documentsFolder)
    : m_recordFile(std::move(recordFile)), m_documentsFolder(std::move(documentsFolder))
{
}

QString DownloadedFiles::defaultRecordFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("downloaded_files.json"));
}

QString DownloadedFiles::defaultDocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void DownloadedFiles::load()
{
    if (m_loaded)
        return;
    // Set before reading, so a missing record is not tried again: the map stays empty and the next
    // save creates the file.
    m_loaded = true;
    QFile file(m_recordFile);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // A damaged record only forgets downloads: the files stay where they are.
    const QJsonObject entries = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        // A value that is not a string reads as empty text, which is no absolute path, so the
        // entry is skipped.
        const QString path = it.value().toString();
        if (!it.key().isEmpty() && QDir::isAbsolutePath(path))
            m_paths.insert(it.key(), path);
    }
}

void DownloadedFiles::save() const
{
    QJsonObject entries;
    for (auto it = m_paths.cbegin(); it != m_paths.cend(); ++it)
        entries.insert(it.key(), it.value());
    QDir().mkpath(QFileInfo(m_recordFile).absolutePath());
    // QSaveFile writes to a temporary file and replaces the record on commit, so an interrupted
    // write leaves the old record whole. It does not create folders, hence the mkpath before it.
    QSaveFile file(m_recordFile);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(entries).toJson(QJsonDocument::Compact));
        file.commit();
    }
}

std::optional<QString> DownloadedFiles::pathOf(const QString &messageId)
{
    load();
    const auto found = m_paths.constFind(messageId);
    if (found == m_paths.cend())
        return std::nullopt;
    if (!m_checked.contains(messageId)) {
        m_checked.insert(messageId);
        if (!QFileInfo(*found).isFile()) {
            m_paths.erase(found);
            save();
            return std::nullopt;
        }
    }
    return *found;
}

void DownloadedFiles::add(const QString &messageId, const QString &path)
{
    load();
    m_paths.insert(messageId, path);
    // Counts as checked, so the next pathOf() does not go to the disk.
    m_checked.insert(messageId);
    save();
}

QStringList DownloadedFiles::paths()
{
    load();
    QStringList present;
    bool dropped = false;
    for (auto it = m_paths.begin(); it != m_paths.end();) {
        if (QFileInfo(it.value()).isFile()) {
            present.append(it.value());
            ++it;
        } else {
            // erase() gives the following entry, so the iterator is advanced by hand only for
            // entries that stay.
            it = m_paths.erase(it);
            dropped = true;
        }
    }
    if (dropped)
        save();
    // A QHash has no fixed order; sorting gives callers the same list each time.
    present.sort();
    return present;
}

const Provider<DownloadedFiles> downloadedFilesProvider{"downloadedFiles", [](ProviderContainer &) {
    return std::make_shared<DownloadedFiles>(DownloadedFiles::defaultRecordFile(),
                                             DownloadedFiles::defaultDocumentsFolder());
}};

} // namespace lanmere
