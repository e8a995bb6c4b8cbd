/*
 * Finishes without suspending and yields no value, whatever the clipboard holds.
 */
#include "clipboard_image_stub.h"

namespace lanmere {

QCoro::Task<std::optional<QByteArray>> readImageFromClipboard()
{
    co_return std::nullopt;
}

} // namespace lanmere
