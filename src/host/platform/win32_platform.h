#pragma once

// The Windows pieces behind host_platform.h that the Qt glue and the layer's probe reach
// directly. No Qt and no <windows.h>: a window is a `void *` (an HWND).

#include <functional>
#include <string>
#include <vector>

#include "host_platform.h"

namespace lanmere::host::win32 {

// A new console of the program's own, with standard output and error reopened on it (each
// falls back to standard output's descriptor) and the C++ streams following them. Does
// nothing when no console can be allocated.
void attachDebugConsole();

// UTF-8 of a UTF-16 text; "" for a null or empty text and for one that is not valid UTF-16
// (a lone surrogate).
std::string wideToUtf8(const wchar_t *text);

// `commandLine` split by the shell's rules, without its first element (the program path);
// none when it cannot be split.
std::vector<std::string> readCommandLineArgs(const wchar_t *commandLine);

// How the title bar follows the app theme: where the setting is read and where the window
// attribute goes. The real ones read the registry and call DWM; the probe records the call.
struct WindowThemeSystem
{
    // The "AppsUseLightTheme" value; false when it cannot be read.
    std::function<bool(unsigned long &value)> readAppsUseLightTheme;
    // DwmSetWindowAttribute's arguments.
    std::function<void(void *window, unsigned long attribute, const void *value, unsigned long size)> setWindowAttribute;
};

WindowThemeSystem systemWindowTheme();
void applyWindowTheme(void *nativeWindow, const WindowThemeSystem &system);

// Whether a top-level window's message says the user's colours changed, so the title bar
// must follow the theme again.
bool isThemeChangeMessage(unsigned message);

// Moves and sizes a top-level window to its first native geometry: the logical origin and
// size scaled to the DPI of the monitor nearest the origin.
void placeWindow(void *nativeWindow, int x, int y, int width, int height);

} // namespace lanmere::host::win32
