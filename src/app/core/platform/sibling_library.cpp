/*
 * Finds the folder of the module that holds this code by asking the dynamic linker which file an
 * address inside it came from, then loads the named library from there. QLibrary adds the
 * platform's file prefix and suffix.
 */
#include "core/platform/sibling_library.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#ifdef Q_OS_UNIX
#include <dlfcn.h>
#endif

namespace lanmere {

namespace {

// The folder this library was loaded from.
QString ownFolder()
{
#ifdef Q_OS_UNIX
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&loadSiblingLibrary), &info) && info.dli_fname)
        return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
#endif
    return QString();
}

} // namespace

QLibrary *loadSiblingLibrary(const QString &baseName, const char *consequence)
{
    auto *library = new QLibrary(QDir(ownFolder()).filePath(baseName));
    if (!library->load())
        qWarning().noquote() << consequence << library->errorString();
    return library;
}

} // namespace lanmere
