#pragma once

#include <memory>

class QThread;

// Reads the system's font list on a worker thread while start-up goes on: fontconfig takes
// tens of milliseconds to load its configuration and caches, which the first text drawn
// (the splash) would otherwise wait for. The font database is shared and locked, so the
// first text only waits for what is still left. Create it once the application object
// exists; it waits for the worker when it goes.
class FontWarmUp
{
public:
    FontWarmUp();
    ~FontWarmUp();

    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

private:
    std::unique_ptr<QThread> m_worker;
};
