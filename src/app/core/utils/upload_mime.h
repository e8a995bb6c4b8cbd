#pragma once

#include <QString>

namespace lanmere {

// The content type an upload announces for a file name, URL or path, by its extension
// (case and a query ignored); "application/octet-stream" for any extension not in the table.
QString uploadMimeTypeForFilename(const QString &name);

} // namespace lanmere
