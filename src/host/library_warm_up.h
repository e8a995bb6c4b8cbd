#pragma once

// Loads the plug-ins and libraries that start-up will load on the UI thread a few
// milliseconds later: the SQLite driver (the store), the QML plug-ins of the root view's
// imports (Qt Quick Controls' Basic style and templates, Shapes, WorkerScript) and libsecret
// (the keychain read of the session). Mapping and binding each takes a millisecond or more;
// run as a WarmUp it overlaps the window and store set-up, and the later loads find them in
// memory. Nothing is resolved or created: where a library is missing, its user fails as before.
void loadStartUpLibraries();
