#pragma once

#include <memory>

class QThread;

// Loads, on a worker thread, the plug-ins and libraries that start-up will load on the UI
// thread a few milliseconds later: the SQLite driver (the store), the QML plug-ins of the
// root view's imports (Qt Quick Controls' Basic style and templates, Shapes, WorkerScript:
// the UI thread waits on them while the root view compiles) and libsecret (the keychain read
// of the session). Mapping and binding each takes a millisecond or more; here it overlaps
// the application, window and store set-up, and the later loads find them in memory.
// Nothing is resolved or created: where a library is missing, its user fails as before.
// Start it first thing; it waits for the worker when it goes.
class LibraryWarmUp
{
public:
    LibraryWarmUp();
    ~LibraryWarmUp();

    LibraryWarmUp(const LibraryWarmUp &) = delete;
    LibraryWarmUp &operator=(const LibraryWarmUp &) = delete;

private:
    std::unique_ptr<QThread> m_worker;
};
