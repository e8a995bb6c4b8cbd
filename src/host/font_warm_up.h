#pragma once

// Reads the system's font list and lays out a line in the client's text font at the splash's
// two styles: fontconfig takes tens of milliseconds to load its configuration and caches, and
// the first match of a family, weight and size (fallbacks included) a few more, which the
// splash's first frame would otherwise wait for. What both leave (the configuration, the font
// database's matches and fallbacks) is shared by every thread, so a worker can pay for them;
// the font engines and shapers are the UI thread's own, which the root view readies itself.
// Run as a WarmUp once the application object exists.
void readFontList();
