#pragma once

#include <QString>
#include <QUrl>

namespace lanmere {

// Opens links and files outside the client: a web address in the user's browser, a file with
// the application the system associates with its type. Every screen that opens a link or a
// file goes through the process's launcher (Platform::urlLauncher()), so what may leave the
// client is decided here once and a test can see what would have opened.
class UrlLauncher
{
public:
    virtual ~UrlLauncher();

    // An http(s) address that names a host; anything else (another scheme, a host-less or
    // invalid address) opens nothing. False then, or when the system opened nothing.
    bool openWebUrl(const QUrl &url);
    // A file the client wrote, by its absolute path: it must exist and be a file, not a
    // folder. False otherwise, or when the system opened nothing.
    bool openLocalFile(const QString &path);

protected:
    // Hands an address that passed the checks (http(s), or a local file's) to the system.
    virtual bool launch(const QUrl &url) = 0;
};

} // namespace lanmere
