/*
 * Answers every share request with false and leaves the file untouched.
 */
#include "shared/utils/share_sheet.h"

namespace lanmere {

bool ShareSheet::shareFile(const QString &path) const
{
    Q_UNUSED(path);
    return false;
}

} // namespace lanmere
