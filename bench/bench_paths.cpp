/*
 * Turns two folder macros, which must expand to string literals, into QStrings.
 */
#include "bench_paths.h"

namespace lanmere::bench {

QString binDir()
{
    return QStringLiteral(LANMERE_BIN_DIR);
}

QString dataDir()
{
    return QStringLiteral(LANMERE_DATA_DIR);
}

} // namespace lanmere::bench
