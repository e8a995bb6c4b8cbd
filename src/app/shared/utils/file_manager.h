#pragma once

#include <QString>

#include <QCoroTask>

namespace lanmere {

// Shows a file the client wrote in the system's file manager, selected. Behind an interface
// so screen tests see what would have been shown.
class FileManager
{
public:
    virtual ~FileManager();
    // False when nothing could be started.
    virtual QCoro::Task<bool> showItem(QString path) = 0;
};

// The desktop's: the freedesktop FileManager1 service on the session bus, else the folder
// opened with the system's handler; on Windows "explorer /select," with the path. Never a shell.
class DesktopFileManager final : public FileManager
{
public:
    QCoro::Task<bool> showItem(QString path) override;
};

} // namespace lanmere
