#pragma once

#include <QByteArray>

#include <QStringList>

class HostWindow;

// Lines "lanmere: <event>" on standard output for the start-up benchmarks and the host test,
// printed when LANMERE_TRACE_STARTUP is set.
void trace(const QByteArray &event);

// "arguments <JSON array>": what the client was started with, as it took it.
void traceArguments(const QStringList &arguments);

// "location <path>" for every page location once the root view runs.
void traceLocations(HostWindow &window);

// "splash drawn" after the first frame that shows the splash's content: its logo decoded and
// its content no longer wholly transparent as it fades in. Checked as each frame synchronises
// (the UI thread waits meanwhile), so the frame swapped next is the one that shows it.
void traceSplashDrawn(HostWindow &window);
