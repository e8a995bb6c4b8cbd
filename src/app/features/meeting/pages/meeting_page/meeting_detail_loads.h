#pragma once

#include <QtGlobal>

namespace lanmere {

// Orders the meeting page's overlapping detail loads. Each load takes a ticket when it
// starts; its reply may be applied only when no reply of a later load has been applied yet
// and nothing that outdates the server's answer (leaving, ending, being removed, the
// meeting ended here) happened after it started. Without this, an old reply that still
// lists the user as joined would re-create the session and re-enter the room after a leave.
class MeetingDetailLoads
{
public:
    using Ticket = quint64;

    Ticket begin() { return ++m_started; }
    bool mayApply(Ticket ticket) const { return ticket > m_applied && ticket > m_outdatedUpTo; }
    void applied(Ticket ticket) { m_applied = qMax(m_applied, ticket); }
    // Every load started until now answers for a state that no longer holds.
    void outdateStarted() { m_outdatedUpTo = m_started; }

private:
    Ticket m_started = 0;
    Ticket m_applied = 0;
    Ticket m_outdatedUpTo = 0;
};

} // namespace lanmere
