// The Windows host layer's test executable, run under wine: `lanmere_win32_probe <case>`
// runs one case and exits 0 when every check held, 1 otherwise (each failed check printed).
// It is linked with the program's own resources, so it reads them back as Windows would.

#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "placement_cases.h"
#include "win32_hotkeys.h"
#include "win32_platform.h"

using namespace lanmere::host;

namespace {

// Failed checks of the whole run; main turns any count above zero into exit code 1.
int failures = 0;

// A failed check does not leave the function, so code that depends on the checked value has to
// test it again. The do-while makes the macro a single statement, which can stand unbraced as a
// loop's body.
#define CHECK(condition)                                                                                               \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::printf("FAIL %s:%d: %s\n", __FILE__, __LINE__, #condition);                                           \
            ++failures;                                                                                                \
        }                                                                                                              \
    } while (false)

// Pumps the thread's messages until `done` or `timeoutMs` pass; whether `done` came true. The
// bounds are generous: a loaded machine delivers late, and they only end a broken run.
template<typename Done>
bool pumpUntil(Done done, DWORD timeoutMs)
{
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    // The condition is asked before the clock, so an event dispatched during the last wait still
    // counts even if the deadline has passed by then.
    while (!done()) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline)
            return false;
        // Sleeps for no longer than the time left and wakes for new input. The loop below must
        // then empty the queue, because this wait does not wake again for messages already seen
        // and left there.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return true;
}

std::wstring ownPath()
{
    wchar_t path[MAX_PATH];
    // The returned length marks the end of the text; on failure it is 0 and the result is empty.
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::wstring(path, length);
}

std::wstring versionString(const std::vector<char> &block, const wchar_t *name)
{
    // The query names a single language and code page block, so a string stored under another one
    // is not found and gives an empty result.
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904E4\\") + name;
    void *value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), query.c_str(), &value, &length) || !value)
        return {};
    // The value points into the block, so the text is copied out, up to its terminating null.
    return std::wstring(static_cast<const wchar_t *>(value));
}

// Collects the resource's id through the pointer passed in `ids`. An integer id arrives in the
// form of a pointer and is stored as its number; a resource named by a string is stored as 0, so
// it cannot pass for id 1. Returning TRUE continues the enumeration.
BOOL CALLBACK countManifest(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR ids)
{
    reinterpret_cast<std::vector<ULONG_PTR> *>(ids)->push_back(IS_INTRESOURCE(name) ? reinterpret_cast<ULONG_PTR>(name) : 0);
    return TRUE;
}

// The version block is read from the file by its path, the manifest and the icon from the module
// already loaded.
void resources()
{
    const std::wstring path = ownPath();
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
    CHECK(size > 0);
    std::vector<char> block(size);
    CHECK(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));
    for (const wchar_t *name : {L"CompanyName", L"FileDescription", L"InternalName", L"ProductName"})
        CHECK(versionString(block, name) == L"Lanmere");
    CHECK(versionString(block, L"FileVersion") == L"4.0.3+15");
    CHECK(versionString(block, L"ProductVersion") == L"4.0.3+15");
    CHECK(versionString(block, L"OriginalFilename") == L"lanmere.exe");
    void *fixed = nullptr;
    UINT fixedLength = 0;
    CHECK(VerQueryValueW(block.data(), L"\\", &fixed, &fixedLength) && fixedLength >= sizeof(VS_FIXEDFILEINFO));
    if (fixed) {
        const auto *info = static_cast<const VS_FIXEDFILEINFO *>(fixed);
        CHECK(info->dwFileVersionMS == MAKELONG(0, 4) && info->dwFileVersionLS == MAKELONG(15, 3));
        CHECK(info->dwProductVersionMS == MAKELONG(0, 4) && info->dwProductVersionLS == MAKELONG(15, 3));
        CHECK(info->dwFileType == VFT_APP);
    }

    std::vector<ULONG_PTR> manifests;
    EnumResourceNamesW(nullptr, RT_MANIFEST, &countManifest, reinterpret_cast<LONG_PTR>(&manifests));
    // Windows takes an executable's manifest from id 1, and a second manifest would make the list
    // longer than one.
    CHECK(manifests.size() == 1 && manifests.front() == 1);
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_MANIFEST);
    CHECK(found);
    if (found) {
        const char *text = static_cast<const char *>(LockResource(LoadResource(nullptr, found)));
        // A resource has no terminating null, so the length must come from SizeofResource.
        const std::string manifest(text, SizeofResource(nullptr, found));
        CHECK(manifest.find("level=\"asInvoker\" uiAccess=\"false\"") != std::string::npos);
        CHECK(manifest.find(">PerMonitorV2<") != std::string::npos);
        CHECK(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}") != std::string::npos);
    }

    auto *icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(101), IMAGE_ICON, 256, 256, 0));
    CHECK(icon);
    ICONINFO iconInfo{};
    if (icon && GetIconInfo(icon, &iconInfo)) {
        BITMAP bitmap{};
        // An icon without a colour bitmap has only its mask to measure. GetIconInfo made both
        // bitmaps for the caller, who deletes them below.
        GetObjectW(iconInfo.hbmColor ? iconInfo.hbmColor : iconInfo.hbmMask, sizeof(bitmap), &bitmap);
        CHECK(bitmap.bmWidth == 256 && bitmap.bmHeight == 256);
        DeleteObject(iconInfo.hbmColor);
        DeleteObject(iconInfo.hbmMask);
    }
    if (icon)
        DestroyIcon(icon);
    // One image in the icon's directory: the 256 x 256 one (written as 0 in the entry).
    HRSRC group = FindResourceW(nullptr, MAKEINTRESOURCEW(101), RT_GROUP_ICON);
    CHECK(group);
    if (group) {
        const auto *directory = static_cast<const BYTE *>(LockResource(LoadResource(nullptr, group)));
        // LoadImageW may stretch another size to the one asked for, so the bitmap above does not
        // prove what is stored. Here bytes 4 and 5 are the image count, low byte first, and bytes
        // 6 and 7 the first entry's width and height.
        CHECK(directory[4] == 1 && directory[5] == 0);
        CHECK(directory[6] == 0 && directory[7] == 0);
    }
}

// The last check gives entryArguments no argv, so it holds only when the probe itself was started
// with the arguments command-line, word and "two words".
void commandLine()
{
    CHECK((win32::readCommandLineArgs(L"C:\\app\\lanmere.exe word \"two words\"")
           == std::vector<std::string>{"word", "two words"}));
    // A lone high surrogate between two letters is no UTF-16 text.
    const wchar_t loneSurrogate[] = {L'C', L':', L'\\', L'a', L'.', L'e', L'x', L'e', L' ', L'a', 0xD800, L'b', 0};
    // The unreadable argument stays in the list as an empty string, so the arguments keep their
    // number and positions.
    CHECK((win32::readCommandLineArgs(loneSurrogate) == std::vector<std::string>{""}));
    CHECK(win32::readCommandLineArgs(L"C:\\app\\lanmere.exe").empty());
    // Two characters of three UTF-8 bytes each.
    CHECK(win32::wideToUtf8(L"\u5170\u68a6") == "\xe5\x85\xb0\xe6\xa2\xa6");
    CHECK(win32::wideToUtf8(nullptr).empty());
    // The process's own line, as wine passed it from the test's arguments.
    CHECK((entryArguments(0, nullptr) == std::vector<std::string>{"command-line", "word", "two words"}));
}

void com()
{
    {
        const ComApartment apartment;
        const HRESULT again = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // S_FALSE means the thread is already in an apartment of this kind. It counts as a
        // success, so it needs a CoUninitialize of its own.
        CHECK(again == S_FALSE);
        if (SUCCEEDED(again))
            CoUninitialize();
        const HRESULT other = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        // A thread cannot change its kind of apartment while it is initialised. The refused call
        // adds nothing to balance.
        CHECK(other == RPC_E_CHANGED_MODE);
        if (SUCCEEDED(other))
            CoUninitialize();
    }
    // Uninitialised again: any apartment may be entered anew.
    const HRESULT after = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // S_OK answers a first initialisation, which shows that the destructor balanced the object's
    // own call.
    CHECK(after == S_OK);
    if (SUCCEEDED(after))
        CoUninitialize();
}

// One recorded call. The value is copied, since the pointer handed over need only be valid during
// the call.
struct AttributeCall
{
    unsigned long attribute;
    BOOL value;
    unsigned long size;
};
// Global because themedWindowProc builds its own recordingTheme and has no other path back to the
// test.
std::vector<AttributeCall> attributeCalls;

// Keeps the real reading of the setting and replaces only the call that sets the attribute, so the
// test covers the way from the registry to the attribute's value.
win32::WindowThemeSystem recordingTheme()
{
    win32::WindowThemeSystem system = win32::systemWindowTheme();
    system.setWindowAttribute = [](void *, unsigned long attribute, const void *value, unsigned long size) {
        attributeCalls.push_back({attribute, *static_cast<const BOOL *>(value), size});
    };
    return system;
}

LRESULT CALLBACK themedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (win32::isThemeChangeMessage(message)) {
        win32::applyWindowTheme(window, recordingTheme());
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND createTopLevelWindow(WNDPROC procedure)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"LanmereProbe";
    // A run executes one case, and a case makes one such window, so the class is registered once.
    // A second registration in the same process would fail and leave the first procedure in force.
    RegisterClassExW(&windowClass);
    return CreateWindowExW(0, L"LanmereProbe", L"Lanmere", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

const wchar_t kPersonalize[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// Writes the current user's setting; null deletes it, which makes reading it fail.
void setAppsUseLightTheme(const DWORD *value)
{
    if (value)
        RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme", REG_DWORD, value, sizeof(*value));
    else
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme");
}

void theme()
{
    HWND window = createTopLevelWindow(&themedWindowProc);
    CHECK(window);
    const DWORD dark = 0, light = 1;
    struct Step
    {
        const DWORD *value;
        bool applied;
        BOOL darkMode;
    };
    // The setting and the attribute are opposites: 0, no light theme, must give TRUE, and 1 must
    // give FALSE. With the setting deleted no call may be made at all, so the last step's darkMode
    // is not compared.
    for (const Step &step : {Step{&dark, true, TRUE}, Step{&light, true, FALSE}, Step{nullptr, false, FALSE}}) {
        setAppsUseLightTheme(step.value);
        attributeCalls.clear();
        win32::applyWindowTheme(window, recordingTheme());
        CHECK(attributeCalls.size() == (step.applied ? 1u : 0u));
        // The size is tested again because a failed CHECK carries on, and the index would then run
        // past the end.
        if (step.applied && attributeCalls.size() == 1) {
            CHECK(attributeCalls[0].attribute == 20);
            CHECK(attributeCalls[0].value == step.darkMode);
            CHECK(attributeCalls[0].size == 4);
        }
    }
    // The user's colours change while the window is open: the setting is read again.
    setAppsUseLightTheme(&dark);
    attributeCalls.clear();
    // SendMessageW runs the window procedure on this same thread and returns after it, so the call
    // is already recorded and no message pump is needed.
    SendMessageW(window, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    CHECK(attributeCalls.size() == 1 && attributeCalls[0].value == TRUE);
    setAppsUseLightTheme(nullptr);
    DestroyWindow(window);
}

void placement()
{
    // Tests the calculation alone, without a window: each row holds a DPI and the placement
    // expected for the same logical geometry.
    for (const PlacementCase &row : kPlacementCases)
        CHECK((initialPlacement(10, 10, 1280, 720, row.dpi) == Placement{row.x, row.y, row.width, row.height}));
}

void dpi()
{
    HWND window = createTopLevelWindow(&DefWindowProcW);
    CHECK(window);
    win32::placeWindow(window, 10, 10, 1280, 720);
    RECT rect{};
    GetWindowRect(window, &rect);
    const unsigned read = monitorDpi(10, 10);
    std::printf("monitor DPI %u, window (%ld, %ld) %ld x %ld\n", read, rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top);
    // Computed from the DPI just read, so this check tells whether window and calculation agree on
    // whatever monitor there is; the two after it pin the DPI itself.
    const Placement expected = initialPlacement(10, 10, 1280, 720, read);
    CHECK((Placement{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top} == expected));
    // The test's prefix is set to 144 DPI before the probe starts.
    CHECK(read == 144);
    // 144 / 96 is a scale of 1.5: 10 becomes 15, 1280 becomes 1920 and 720 becomes 1080.
    CHECK((expected == Placement{15, 15, 1920, 1080}));
    DestroyWindow(window);
}

// Both processes use this id without a clash, since an id belongs to its window; what they compete
// for is the key combination.
constexpr int kNewChatHotkey = 7;
// How hotkeyTry reports to the process that started it. The values must stay distinct from 98 and
// 99, which tryHotkeyInAnotherProcess returns when it gets no answer.
constexpr int kRegisteredExit = 0, kTakenExit = 10, kFailedExit = 11;

// A second instance of the program asks for the same combination, in a process of its own.
DWORD tryHotkeyInAnotherProcess()
{
    // The path is quoted so that spaces do not split it. CreateProcessW may write into the command
    // line, so it needs a modifiable string.
    std::wstring line = L"\"" + ownPath() + L"\" hotkey-try";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 99;
    // Stays 98 when the child has not ended within 60 seconds; 99 means it never started.
    DWORD code = 98;
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

// Runs in the child process. Only the result of registering counts, so the callback is empty; the
// local object gives the combination back as the function returns.
int hotkeyTry()
{
    win32::Win32Hotkeys hotkeys([](int) {});
    switch (hotkeys.registerHotkey(kNewChatHotkey, MOD_CONTROL, 'N')) {
    case win32::Win32Hotkeys::Result::registered:
        return kRegisteredExit;
    case win32::Win32Hotkeys::Result::taken:
        return kTakenExit;
    case win32::Win32Hotkeys::Result::failed:
        break;
    }
    return kFailedExit;
}

void pressCtrlN()
{
    INPUT inputs[4]{};
    // Ctrl down, N down, N up, Ctrl up: entries 0 and 1 are presses, 2 and 3 releases. A key left
    // held would turn the next press into a repeat, which MOD_NOREPEAT suppresses.
    const WORD keys[4] = {VK_CONTROL, 'N', 'N', VK_CONTROL};
    for (int i = 0; i < 4; ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = keys[i];
        inputs[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
    }
    CHECK(SendInput(4, inputs, sizeof(INPUT)) == 4);
}

void hotkeys()
{
    // Declared before the hotkeys so that it outlives the callback referring to it.
    std::vector<int> fired;
    win32::Win32Hotkeys hotkeys([&fired](int id) { fired.push_back(id); });
    CHECK(hotkeys.registerHotkey(kNewChatHotkey, MOD_CONTROL, 'N') == win32::Win32Hotkeys::Result::registered);
    pressCtrlN();
    // WM_HOTKEY is posted to this thread's queue, so the callback runs only while the messages are
    // pumped.
    CHECK(pumpUntil([&fired] { return !fired.empty(); }, 20000));
    CHECK(fired == std::vector<int>{kNewChatHotkey});

    CHECK(tryHotkeyInAnotherProcess() == kTakenExit);
    // Cleared so that the second press is judged alone: the other process's refused attempt must
    // not have disturbed this registration.
    fired.clear();
    pressCtrlN();
    CHECK(pumpUntil([&fired] { return !fired.empty(); }, 20000));
    CHECK(fired == std::vector<int>{kNewChatHotkey});

    hotkeys.unregisterAll();
    // The object and its window still exist here, so it is unregisterAll alone that frees the
    // combination.
    CHECK(tryHotkeyInAnotherProcess() == kRegisteredExit);
}

struct Case
{
    const char *name;
    void (*run)();
};

// The names are what the command line selects by. hotkey-try is left out because it is a helper of
// the hotkeys case, which main handles before this table.
const Case kCases[] = {
    {"resources", &resources}, {"command-line", &commandLine}, {"com", &com},
    {"theme", &theme},         {"placement", &placement},      {"dpi", &dpi},
    {"hotkeys", &hotkeys},
};

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::printf("usage: lanmere_win32_probe <case>\n");
        return 2;
    }
    // The code goes back unchanged, without the failure count, because the parent process reads it
    // as the result.
    if (std::strcmp(argv[1], "hotkey-try") == 0)
        return hotkeyTry();
    for (const Case &probeCase : kCases) {
        if (std::strcmp(argv[1], probeCase.name) == 0) {
            probeCase.run();
            std::printf("%s: %s\n", probeCase.name, failures ? "FAILED" : "passed");
            return failures ? 1 : 0;
        }
    }
    std::printf("no case %s\n", argv[1]);
    // Exit code 2 marks a missing or unknown case, apart from 1 for failed checks.
    return 2;
}
