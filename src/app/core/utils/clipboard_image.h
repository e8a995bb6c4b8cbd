#pragma once

#include <QByteArray>

#include <QCoroTask>

#include <optional>

namespace lanmere {

// The image on the system clipboard as PNG bytes, for the conversation's image paste: the
// clipboard's own PNG when it offers one, else its image encoded off the UI thread. Nothing
// when the clipboard holds no image (only text, say) or there is no clipboard.
QCoro::Task<std::optional<QByteArray>> readImageFromClipboard();

} // namespace lanmere
