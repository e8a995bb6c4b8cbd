#pragma once

// What the host needs of the operating system that Qt does not do for it. No Qt here: the
// Windows side is also built without Qt (its probe runs under wine), and a native window is
// a plain `void *` (an HWND on Windows).

#include <string>
#include <vector>

namespace lanmere::host {

// Windows: the console of the parent process, or, with a debugger attached and no parent
// console, a console of the program's own with standard output and error on it. Elsewhere
// the process already has its terminal: nothing to do.
void attachConsole();

// Windows: the UI thread's single-threaded COM apartment for as long as the object lives,
// made before the QApplication so that Qt's own OLE start joins it. Nothing elsewhere.
class ComApartment
{
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment &) = delete;
    ComApartment &operator=(const ComApartment &) = delete;

private:
    bool m_initialised = false;
};

// The arguments the program was started with, without the program path, as UTF-8: on
// Windows the process's own command line split by the shell's rules, elsewhere argv[1..].
// An argument that is not valid text (UTF-8 bytes here, UTF-16 on Windows) becomes "".
std::vector<std::string> entryArguments(int argc, char **argv);

// argv[1..] with every argument that is not valid UTF-8 replaced by "".
std::vector<std::string> utf8Arguments(int argc, char **argv);

struct Placement
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Placement &) const = default;
};

// A logical origin and size scaled to a monitor of `dpi` (96 is 1:1), each value truncated
// toward zero, as the window's first native geometry.
Placement initialPlacement(int x, int y, int width, int height, unsigned dpi);

// The DPI of the monitor nearest the point (96 where the system has no such notion).
unsigned monitorDpi(int x, int y);

// Windows: the title bar of `nativeWindow` dark or light as the user's app theme says, left
// as the system draws it when that setting cannot be read. Nothing elsewhere.
void applyWindowTheme(void *nativeWindow);

} // namespace lanmere::host
