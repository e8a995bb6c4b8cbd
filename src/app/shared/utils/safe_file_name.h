#pragma once

#include <QString>

namespace lanmere {

// A file name from outside (a message's file name, the last segment of a media reference)
// reduced to a plain base name that cannot leave the folder it is written into nor trip a
// file system: only the last path component (either separator), no control characters, no
// leading dots, no trailing dots or spaces, no Windows device name, at most
// kSafeFileNameMaxLength characters (and 240 UTF-8 bytes) with the extension kept; "file"
// when nothing remains.
QString safeFileName(const QString &name);
// The same reduction, empty when nothing remains ("..", "dir/").
QString safeFileNameOrEmpty(const QString &name);

inline constexpr qsizetype kSafeFileNameMaxLength = 200;

// The path itself when nothing exists there, else the first free "name (1).ext",
// "name (2).ext", … in the same folder.
QString uniqueFilePath(const QString &path);

// Copies `source` to `target`, or to its first free variant when `target` is taken, never
// overwriting a file; the copy's path, or empty with `error` set.
QString copyToUniquePath(const QString &source, const QString &target, QString *error);

} // namespace lanmere
