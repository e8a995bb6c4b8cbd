#pragma once

#include <QList>

#include "core/services/api/ws_message.h"

namespace lanmere {

// Frames written while the socket is down, oldest first. Bounded: when full, the newest
// frame is the one dropped, so what was queued first still goes out first.
class WsFrameQueue
{
public:
    static constexpr qsizetype kCapacity = 500;

    // False when the queue is full and the frame was dropped.
    bool enqueue(WSMessage frame);
    // Empties the queue and gives its frames in order.
    QList<WSMessage> takeAll();
    void clear() { m_frames.clear(); }

    bool isEmpty() const { return m_frames.isEmpty(); }
    qsizetype size() const { return m_frames.size(); }

private:
    QList<WSMessage> m_frames;
};

} // namespace lanmere
