#pragma once

#include <QString>

namespace lanmere {

// The client's own folder under the system's temporary folder ("lanmere"); only files in it
// are the client's to write, upload and delete. Not created here.
QString clientTempFolder();

} // namespace lanmere
