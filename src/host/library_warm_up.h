#pragma once

// Loads the QML plug-in of Qt Quick's WorkerScript import, which the QML loader thread would
// otherwise load while the root view compiles. Mapping and binding a library takes a
// millisecond or more; run as a WarmUp it overlaps the window's set-up, and the loader finds
// it in memory. Nothing else: while a library loads, the dynamic loader's lock holds up the
// window's set-up and every new thread, so the SQLite driver is left to the store's own
// thread. Nothing is resolved or created: where a library is missing, its user fails as before.
void loadStartUpLibraries();

// The same for Qt Quick Shapes (the splash's spinner) and Qt Quick Controls (the Basic style
// and the templates), which the first page after the splash needs, libsecret, which the
// keychain's first read of the session loads, and OpenSSL, which the first encrypted message
// needs (it binds all its symbols as it loads: milliseconds the UI thread would otherwise
// pay). Started once the first frame is out.
void loadFirstPageLibraries();
