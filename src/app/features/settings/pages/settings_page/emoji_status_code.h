#pragma once

#include <QString>

namespace lanmere::emoji_status {

// Whether a pick of the emoji panel becomes the status. "BACKSPACE" is no status, and neither
// is a custom emoji of this device's folder: its code carries a local file path (the account
// name in it), which would become the text every contact reads.
bool isStatusCode(const QString &code);

} // namespace lanmere::emoji_status
