#pragma once

#include <QString>

class QLibrary;

namespace lanmere {

// A library of the client's own, installed beside this one and loaded on its first use rather
// than at start: what it links (Qt Multimedia, ZXing) then costs only the runs that need it.
// Loaded once by its caller and kept for the process's lifetime, as objects it made may live
// to the end. When it cannot be loaded, one warning starts with `consequence` and every
// resolve() on it gives null.
QLibrary *loadSiblingLibrary(const QString &baseName, const char *consequence);

} // namespace lanmere
