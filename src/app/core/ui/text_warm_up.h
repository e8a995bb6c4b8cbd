#pragma once

namespace lanmere {

// Lays out a line in the client's text font at the splash's two styles. The first text in a
// font costs its thread a font engine and a shaper (both cached per thread), and the splash's
// first frame waits for them unless the thread has paid earlier.
void warmUpTextLayout();

} // namespace lanmere
