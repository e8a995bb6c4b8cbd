/*
 * Binds a library's functions at run time as one unit: the library is opened, then each name is
 * looked up into the slot with the same index. Either failure gives one warning and false.
 */
#include "core/platform/late_bound_library.h"

#include <algorithm>

#include <QDebug>
#include <QStringList>

#include <dlfcn.h>

namespace lanmere::late_bound {

bool resolve(const char *soname, const char *consequence, const char *const *names, void **addresses,
             std::size_t count)
{
    // Kept for the process: the functions bound from it may be called until exit.
    void *library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        qWarning().noquote() << QStringLiteral("%1: %2 cannot be loaded (%3)")
                                    .arg(QLatin1String(consequence), QLatin1String(soname),
                                         QString::fromLocal8Bit(dlerror()));
        return false;
    }
    QStringList missing;
    for (std::size_t i = 0; i < count; ++i) {
        addresses[i] = dlsym(library, names[i]);
        if (!addresses[i])
            missing << QLatin1String(names[i]);
    }
    if (missing.isEmpty())
        return true;
    // A lookup that fails does not stop the loop, so the warning can list each missing name. With
    // three names and the second absent, slots 0 and 2 are filled by now and are cleared again.
    std::fill(addresses, addresses + count, nullptr);
    qWarning().noquote() << QStringLiteral("%1: %2 lacks %3")
                                .arg(QLatin1String(consequence), QLatin1String(soname), missing.join(QLatin1String(", ")));
    return false;
}

} // namespace lanmere::late_bound
