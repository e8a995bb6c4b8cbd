#pragma once

#include "core/services/offline_message_queue.h"

namespace lanmere {

class ProviderContainer;

// How the offline queue sends: a queued text goes out through the chat service
// (chatServiceProvider, read at each send) under the id it was queued with, so the server
// and the open conversation match it to the optimistic item. Success needs the server's
// message back; a failure the server may not repeat (code 0 without a message, a negative
// code, a reply that does not read) is retried; a refusal (a code above 0) is final. A
// message that is not a text, or whose text is blank, is final without a request. The
// container must outlive the sender.
OfflineMessageQueue::Sender offlineMessageSender(ProviderContainer &container);

} // namespace lanmere
