#pragma once

#include <QString>

namespace lanmere::testing {

// The folder of the tests' sources, for headers shared by many tests: compiled once here, the
// build's path stays out of every test that includes them (see lanmere_test_paths.h).
QString testsSourceDir();

} // namespace lanmere::testing
