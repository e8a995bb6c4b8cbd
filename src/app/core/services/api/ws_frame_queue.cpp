/*
 * Appends frames up to the capacity and hands them over in one batch, leaving an empty list
 * behind.
 */
#include "ws_frame_queue.h"

#include <utility>

namespace lanmere {

bool WsFrameQueue::enqueue(WSMessage frame)
{
    if (m_frames.size() >= kCapacity)
        return false;
    m_frames.append(std::move(frame));
    return true;
}

QList<WSMessage> WsFrameQueue::takeAll()
{
    return std::exchange(m_frames, {});
}

} // namespace lanmere
