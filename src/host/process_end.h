#pragma once

// Ends the process at once with `code`, once the client has closed what must outlast it. The
// window's objects are not taken apart: freeing tens of thousands of them (and the page-table
// flushes on every core that returning the memory costs) took most of the time to quit, and
// none of them holds anything still to be written.
[[noreturn]] void endProcess(int code);

// True when LANMERE_TEARDOWN_AT_EXIT is set: the process then frees everything before it
// ends, for a leak checker, which reports at exit what was never freed.
bool tearsDownAtExit();
