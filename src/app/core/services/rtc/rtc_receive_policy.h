#pragma once

namespace lanmere {

// The media a room is entered with.
enum class RTCMediaMode { Voice, Video };

// The kind of call the receive policy is asked about.
enum class RTCReceiveCallMode { Voice, Video };

// Which remote streams the SDK receives by default.
struct RTCReceiveMode
{
    bool receiveAudio = true;
    bool receiveVideo = false;

    friend bool operator==(const RTCReceiveMode &, const RTCReceiveMode &) = default;
};

// Audio always; video only for a video call.
constexpr RTCReceiveMode rtcReceiveModeFor(RTCReceiveCallMode mode)
{
    return RTCReceiveMode{true, mode == RTCReceiveCallMode::Video};
}

} // namespace lanmere
