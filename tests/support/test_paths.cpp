/*
 * Hands out the build's macro for the tests' folder as a QString.
 */
#include "support/test_paths.h"

#include "lanmere_test_paths.h"

namespace lanmere::testing {

QString testsSourceDir()
{
    return QStringLiteral(LANMERE_TESTS_SOURCE_DIR);
}

} // namespace lanmere::testing
