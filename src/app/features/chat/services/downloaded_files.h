#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

#include "core/state/provider.h"

namespace lanmere {

// The record of the files this client downloaded from file messages into the documents
// folder: message id → the file's path, kept in the client's own data, not beside the files.
// It is the one account of which files there are the client's: a file of the same name that
// the user put there is never taken for a download. A message's entry is checked against the
// disk once a session, when its bubble first asks, so scrolling does not touch the disk.
class DownloadedFiles
{
public:
    // `recordFile` is the JSON file the record lives in; `documentsFolder` where downloads go.
    DownloadedFiles(QString recordFile, QString documentsFolder);

    const QString &documentsFolder() const { return m_documentsFolder; }

    // The file downloaded for the message, if it is still there; an entry whose file is gone is
    // dropped.
    std::optional<QString> pathOf(const QString &messageId);
    void add(const QString &messageId, const QString &path);
    // Every recorded file that is still there (the others are dropped).
    QStringList paths();

    static QString defaultRecordFile();
    static QString defaultDocumentsFolder();

private:
    void load();
    void save() const;

    QString m_recordFile;
    QString m_documentsFolder;
    bool m_loaded = false;
    QHash<QString, QString> m_paths;
    QSet<QString> m_checked;
};

extern const Provider<DownloadedFiles> downloadedFilesProvider;

} // namespace lanmere
