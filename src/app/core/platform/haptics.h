#pragma once

namespace lanmere {

// Haptic feedback. A desktop has no vibration motor, so the system one does nothing; the
// calls still go through here so a device that has one (and the tests) can take them.
class Haptics
{
public:
    virtual ~Haptics() = default;

    virtual void lightImpact() = 0;
    virtual void mediumImpact() = 0;
    virtual void heavyImpact() = 0;
    virtual void selectionClick() = 0;

    // The process's haptics; a test installs its own (nullptr restores the system one). The
    // caller keeps ownership.
    static Haptics &system();
    static void setSystem(Haptics *haptics);
};

} // namespace lanmere
