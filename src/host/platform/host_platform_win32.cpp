/*
 * Does the Windows side of the host: console, COM, command line, DPI, window placement and title
 * bar theme. entryArguments() sends the process's wide command line through readCommandLineArgs()
 * and wideToUtf8(); placeWindow() scales by monitorDpi() before it moves the window.
 * applyWindowTheme() reaches the registry and DWM only through the two callbacks of a
 * WindowThemeSystem, so its decision can run with others in their place.
 */
#include "win32_platform.h"

#include <windows.h>
#include <dwmapi.h>
#include <objbase.h>
#include <shellapi.h>
#include <shellscalingapi.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace lanmere::host {

namespace {

// Reopens `stream` on the new console; without it, points `descriptor` at standard output's.
void reopenOnConsole(FILE *stream, int descriptor)
{
    FILE *reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stream) != 0)
        _dup2(_fileno(stdout), descriptor);
}

} // namespace

void win32::attachDebugConsole()
{
    // Fails if the process already has a console; the streams then stay as they are.
    if (!AllocConsole())
        return;
    // Standard output goes first, because the fallback for standard error duplicates its
    // descriptor.
    reopenOnConsole(stdout, 1);
    reopenOnConsole(stderr, 2);
    std::ios::sync_with_stdio(true);
    // Output tried before there was a console may have left the streams in a failed state, in
    // which they drop everything written to them.
    std::cout.clear();
    std::cerr.clear();
    std::wcout.clear();
    std::wcerr.clear();
}

void attachConsole()
{
    // The debugger matters only when attaching fails, so a start from a terminal opens no second
    // console.
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent())
        win32::attachDebugConsole();
}

// S_FALSE, for a thread already in such an apartment, counts as success and needs its
// CoUninitialize too. A thread in another apartment model gives an error, and the destructor must
// then leave COM alone. Both ends have to run on the same thread.
ComApartment::ComApartment()
    : m_initialised(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
{
}

ComApartment::~ComApartment()
{
    if (m_initialised)
        CoUninitialize();
}

std::string win32::wideToUtf8(const wchar_t *text)
{
    if (!text || !*text)
        return {};
    // With -1 as the input length the count includes the terminating null: "é" gives 3 and ends up
    // as 2 bytes. WC_ERR_INVALID_CHARS makes a lone surrogate fail with 0, so such text comes back
    // empty.
    const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1)
        return {};
    std::string utf8(static_cast<std::size_t>(length), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, utf8.data(), length, nullptr, nullptr) != length)
        return {};
    utf8.resize(static_cast<std::size_t>(length) - 1); // the terminating null
    return utf8;
}

std::vector<std::string> win32::readCommandLineArgs(const wchar_t *commandLine)
{
    int count = 0;
    LPWSTR *split = CommandLineToArgvW(commandLine, &count);
    if (!split)
        return {};
    std::vector<std::string> arguments;
    // Index 0 is the program path. An argument that cannot be converted is kept as "", so those
    // after it hold their positions.
    for (int i = 1; i < count; ++i)
        arguments.push_back(wideToUtf8(split[i]));
    // The array and its strings are one block, released by this single call.
    LocalFree(split);
    return arguments;
}

std::vector<std::string> entryArguments(int, char **)
{
    return win32::readCommandLineArgs(GetCommandLineW());
}

unsigned monitorDpi(int x, int y)
{
    const HMONITOR monitor = MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONEAREST);
    // shcore.dll is there from Windows 8.1 on; loaded here so the program starts without it.
    if (HMODULE shcore = LoadLibraryW(L"shcore.dll")) {
        using GetDpiForMonitorFunction = HRESULT(WINAPI *)(HMONITOR, MONITOR_DPI_TYPE, UINT *, UINT *);
        const auto getDpiForMonitor = reinterpret_cast<GetDpiForMonitorFunction>(
            reinterpret_cast<void *>(GetProcAddress(shcore, "GetDpiForMonitor")));
        UINT dpiX = 0, dpiY = 0;
        // Called before FreeLibrary, after which the function pointer may no longer be valid. It
        // is null where shcore.dll lacks the function.
        const bool read = getDpiForMonitor && SUCCEEDED(getDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY));
        FreeLibrary(shcore);
        if (read && dpiX)
            return dpiX;
    }
    // The fallback reads the DPI of the screen as a whole, whichever monitor the point is on.
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<unsigned>(dpi) : 96;
}

void win32::placeWindow(void *nativeWindow, int x, int y, int width, int height)
{
    // At 120 DPI the origin 10 scales to 12.5 and is cut to 12, while 1280 x 720 becomes 1600 x
    // 900.
    const Placement placement = initialPlacement(x, y, width, height, monitorDpi(x, y));
    SetWindowPos(static_cast<HWND>(nativeWindow), nullptr, placement.x, placement.y, placement.width,
                 placement.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

win32::WindowThemeSystem win32::systemWindowTheme()
{
    return {
        [](unsigned long &value) {
            DWORD read = 0;
            DWORD size = sizeof(read);
            // RRF_RT_REG_DWORD makes a value of another type fail like a missing one; `value` is
            // then left untouched.
            if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                             L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &read, &size)
                != ERROR_SUCCESS)
                return false;
            value = read;
            return true;
        },
        [](void *window, unsigned long attribute, const void *value, unsigned long size) {
            DwmSetWindowAttribute(static_cast<HWND>(window), attribute, value, size);
        },
    };
}

void win32::applyWindowTheme(void *nativeWindow, const WindowThemeSystem &system)
{
    // DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers do not name it.
    constexpr unsigned long kImmersiveDarkMode = 20;
    unsigned long appsUseLightTheme = 0;
    if (!system.readAppsUseLightTheme(appsUseLightTheme))
        return;
    // The setting says "light", the attribute "dark", hence the inversion. DWM expects a four-byte
    // BOOL, not a C++ bool.
    const BOOL dark = appsUseLightTheme == 0 ? TRUE : FALSE;
    system.setWindowAttribute(nativeWindow, kImmersiveDarkMode, &dark, sizeof(dark));
}

void applyWindowTheme(void *nativeWindow)
{
    win32::applyWindowTheme(nativeWindow, win32::systemWindowTheme());
}

bool win32::isThemeChangeMessage(unsigned message)
{
    // The message announces a new window colour and does not carry the app theme, so the setting
    // has to be read again after a match.
    return message == WM_DWMCOLORIZATIONCOLORCHANGED;
}

} // namespace lanmere::host
