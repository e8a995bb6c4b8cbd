#pragma once

#include <QString>

namespace lanmere::bench {

// The build's folders. Only bench_paths.cpp is compiled with them: as definitions on every
// benchmark's compile they would make each differ between two clones of the sources, and
// none would be found in ccache.
QString binDir();
// The QML modules and the benchmarks' own QML files.
QString dataDir();

} // namespace lanmere::bench
