#pragma once

#include <QString>

#include <chrono>
#include <functional>

namespace lanmere::testing {

// Runs the event loop until the test process has nothing left under way that a test could
// wait for: no other thread runnable (Qt's network thread sending or reading, the store's
// thread writing), no loopback TCP socket of this process with bytes on their way or a
// handshake pending, and then a pass of the event loop that delivers nothing but timer ticks
// and repaints. Real-time timers and animations are not work: they run forever and virtual time
// never waits for them.
//
// Each pass looks at the threads and sockets first and only then runs the loop, so whatever
// a thread handed the UI thread before it fell asleep is delivered in that pass and counts.
class IdleProbe
{
public:
    // How long the tests let work under way run before they give up and say what still runs:
    // generous, since a sanitized build on a loaded machine runs many times slower than usual.
    static constexpr std::chrono::seconds patience{60};

    // `between` runs after each pass and says whether it did any work (e.g. virtual timers
    // due now). True once a pass found the process idle; false when `limit` ran out first,
    // with `busy` (when given) saying what was still running.
    static bool waitIdle(std::chrono::milliseconds limit, QString *busy = nullptr,
                         const std::function<bool()> &between = {});

    // What of the threads and loopback sockets is busy now; empty when nothing is.
    static QString busyOutsideTheLoop();

    // While at least one is alive, ManualScheduler lets the process go idle before each
    // timer it fires: a fake backend on loopback holds one.
    class LoopbackInUse
    {
    public:
        LoopbackInUse();
        ~LoopbackInUse();
        LoopbackInUse(const LoopbackInUse &) = delete;
        LoopbackInUse &operator=(const LoopbackInUse &) = delete;
    };
    static bool loopbackInUse();
};

} // namespace lanmere::testing
