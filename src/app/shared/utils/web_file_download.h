#pragma once

#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <functional>

#include "core/utils/scheduler.h"

namespace lanmere {

struct WebFileDownloadResult
{
    QString path;  // the file written; empty on failure
    QString error; // on failure: the network or file error's own description

    bool ok() const { return !path.isEmpty(); }
};

// Downloads a web file (http(s) only, through a client of its own that carries no session
// token) into a local file. The bytes go to a ".part" file beside the target that becomes the
// target only once complete, so a failed or interrupted download leaves nothing behind and
// the next attempt starts again. The file is readable and writable, never executable.
class WebFileDownload
{
public:
    enum class Target {
        // The path is the file's own place (a message's cached file, a name the user chose):
        // an existing file there is replaced.
        Replace,
        // The path is only a proposal: an existing file is never overwritten; the download
        // lands on the first free "name (1).ext", "name (2).ext", …
        UniqueName,
    };
    // Bytes received so far and the announced total (-1 when unknown).
    using Progress = std::function<void(qint64 received, qint64 total)>;

    // No byte for this long ends the download as failed.
    static constexpr Scheduler::Duration kStallTimeout{30000};

    static QCoro::Task<WebFileDownloadResult> download(QUrl url, QString path, Target target,
                                                       Progress progress = {});

    // Deletes the ".part" files of the downloads still running, for a process that ends
    // without unwinding them.
    static void removeUnfinishedParts();
};

} // namespace lanmere
