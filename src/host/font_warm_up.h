#pragma once

// Reads the system's font list: fontconfig takes tens of milliseconds to load its
// configuration and caches, which the first text drawn (the splash) would otherwise wait
// for. Run as a WarmUp once the application object exists.
void readFontList();
