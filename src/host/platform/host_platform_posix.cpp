#include "host_platform.h"

// The steps only Windows needs do nothing here; the rest is what a POSIX process has.
namespace lanmere::host {

void attachConsole() {}

ComApartment::ComApartment() = default;
ComApartment::~ComApartment() = default;

std::vector<std::string> entryArguments(int argc, char **argv)
{
    return utf8Arguments(argc, argv);
}

unsigned monitorDpi(int, int)
{
    return 96;
}

void applyWindowTheme(void *) {}

} // namespace lanmere::host
