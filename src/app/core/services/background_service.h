#pragma once

namespace lanmere {

// Keeps work alive while the application is in the background on mobile systems. A desktop
// process keeps running anyway, so it never runs here.
class BackgroundService
{
public:
    static BackgroundService &instance();

    bool isRunning() const { return false; }
    void start() {}

private:
    BackgroundService() = default;
};

} // namespace lanmere
