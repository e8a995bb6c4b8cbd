#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <memory>

#include "core/state/provider.h"

namespace lanmere {

class DownloadedFiles;
class Scheduler;
struct FileBubble;

// The downloads of file messages into the documents folder. A download belongs to its message,
// not to the bubble that started it: it goes on when the bubble is scrolled away, and a bubble
// built again for the message shows how far it got. A finished file enters the record of
// downloaded files; each download takes a name nothing uses yet ("report (2).pdf"), is written
// as a part file and renamed once complete, so nothing existing is ever overwritten and a
// failed download leaves nothing behind.
class MessageFileDownloads : public QObject
{
    Q_OBJECT
public:
    enum class State { NotDownloaded, Downloading, Downloaded };
    struct Status
    {
        State state = State::NotDownloaded;
        double progress = 0; // 0 to 1 while downloading
        QString path; // once downloaded
    };

    MessageFileDownloads(std::shared_ptr<DownloadedFiles> record, Scheduler &scheduler);

    Status status(const QString &messageId) const;
    // Starts the message's download; nothing while it runs or without a reference.
    void start(const FileBubble &file);

    // The name a file is downloaded under: the message's file name reduced to a safe base name,
    // or "file_" and the time in milliseconds when it has none or nothing of it remains.
    static QString targetName(const QString &fileName, std::int64_t nowMs);

Q_SIGNALS:
    void changed(const QString &messageId);
    void failed(const QString &messageId, const QString &error);

private:
    QCoro::Task<> download(QString messageId, QString mediaUrl, QString path);

    std::shared_ptr<DownloadedFiles> m_record;
    Scheduler &m_scheduler;
    QHash<QString, double> m_running; // message id → progress
};

extern const Provider<MessageFileDownloads> messageFileDownloadsProvider;

} // namespace lanmere
