#pragma once

#include <QByteArray>

#include <QCoroTask>

#include <optional>

namespace lanmere {

// The encoded bytes of an image on the clipboard, for the conversation's image paste. This
// build reads no clipboard images: it gives nothing at once, and the paste sends nothing.
QCoro::Task<std::optional<QByteArray>> readImageFromClipboard();

} // namespace lanmere
