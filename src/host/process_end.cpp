/*
 * Flushes every C output stream, then exits without running destructors or atexit handlers.
 */
#include "process_end.h"

#include <cstdio>
#include <cstdlib>

#include <QtGlobal>

void endProcess(int code)
{
    std::fflush(nullptr);
    std::_Exit(code);
}

bool tearsDownAtExit()
{
    // A variable that is set but empty counts too.
    return qEnvironmentVariableIsSet("LANMERE_TEARDOWN_AT_EXIT");
}
