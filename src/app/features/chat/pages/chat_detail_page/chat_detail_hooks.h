#pragma once

#include <boost/json/fwd.hpp>

#include <functional>

#include "core/services/call_service_state.h"

namespace lanmere {

// Where the conversation's later parts plug into its page: the header, the meeting banner,
// the composer and the typing notices each set theirs. Until then a hook
// does nothing.
struct ChatDetailHooks
{
    std::function<void(CallType)> startCall;
    // The four meeting frames, each as it came.
    std::function<void(const boost::json::object &frame)> handleMeetingEvent;
    std::function<void()> loadActiveMeeting;
    std::function<bool()> inputHasFocus;
    std::function<void()> handlePasteImage;
    std::function<void()> stopTyping;
    std::function<void()> dismissKeyboardAndEmoji;
    // The composer's attach and microphone buttons.
    std::function<void()> showAttachmentOptions;
    std::function<void()> startVoiceRecord;
};

} // namespace lanmere
