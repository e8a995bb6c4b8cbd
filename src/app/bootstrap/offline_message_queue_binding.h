#pragma once

#include <QCoroTask>

#include "core/services/offline_message.h"
#include "core/services/offline_message_queue.h"

namespace lanmere {

class ProviderContainer;

// A queued text the queue gave up: the open message list of its chat (only one that lives
// already; none is built for it) marks the item failed, and the stored row's status becomes
// failed in one write transaction. Every failure is swallowed.
QCoro::Task<> markQueuedOfflineMessageFailed(ProviderContainer &container, OfflineMessage message);

// Installs the offline sender and the give-up step above on the queue, then starts a run.
// Run once by the root state; the container must outlive the queue's use of them.
void bindOfflineMessageQueue(ProviderContainer &container,
                             OfflineMessageQueue &queue = OfflineMessageQueue::instance());

} // namespace lanmere
