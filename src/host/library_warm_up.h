#pragma once

// Loads the plug-ins and libraries that start-up will load on the UI thread a few
// milliseconds later: the SQLite driver (the store), the QML plug-ins of the splash's imports
// (Shapes, WorkerScript) and libsecret (the keychain read of the session). Mapping and
// binding each takes a millisecond or more; run as a WarmUp it overlaps the window and store
// set-up, and the later loads find them in memory. Nothing is resolved or created: where a
// library is missing, its user fails as before.
void loadStartUpLibraries();

// The same for Qt Quick Controls (the Basic style and the templates), which the first page
// after the splash needs. Started once the first frame is out: while a library loads, the
// dynamic loader's lock also holds up every new thread, and start-up makes several.
void loadFirstPageLibraries();
