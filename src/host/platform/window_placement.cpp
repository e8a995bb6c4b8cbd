#include "host_platform.h"

namespace lanmere::host {

Placement initialPlacement(int x, int y, int width, int height, unsigned dpi)
{
    // Integer division truncates toward zero, and keeps a scale such as 1.25 exact where a
    // floating-point product could land just below a whole number.
    const auto scaled = [dpi](int value) { return static_cast<int>(static_cast<long long>(value) * dpi / 96); };
    return {scaled(x), scaled(y), scaled(width), scaled(height)};
}

} // namespace lanmere::host
