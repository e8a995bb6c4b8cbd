#pragma once

#include <QtGlobal>

namespace lanmere {

// The fills of message bubbles: the user's own (outgoing) and everybody else's (incoming),
// as 32-bit ARGB; replaced as a whole.
struct BubbleColors
{
    static constexpr quint32 kDefaultOutgoing = 0xFFDDD6FE;
    static constexpr quint32 kDefaultIncoming = 0xFFF5F3FF;

    quint32 outgoing = kDefaultOutgoing;
    quint32 incoming = kDefaultIncoming;

    friend bool operator==(const BubbleColors &, const BubbleColors &) = default;
};

} // namespace lanmere
