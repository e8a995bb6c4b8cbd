#pragma once

#include <QList>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "core/services/call_service_state.h"
#include "core/services/rtc/rtc_camera_device.h"

namespace lanmere {

class AppDialogs;
class CallService;
class ProviderContainer;

// The page that runs the camera step: whether it is still shown, where its dialog goes, and
// (optionally) who wants to close that dialog early, by its id.
struct DesktopCameraCaller
{
    ProviderContainer *container = nullptr;
    std::function<bool()> isShown;
    std::function<void(int dialogId)> onDialogShown;
};

// Before a video call is placed or answered: the user picks its camera, or none. True to go
// on (the choice handed to the service); false when the user cancelled or the page went.
// A voice call goes on at once, storing nothing.
QCoro::Task<bool> prepareDesktopVideoCamera(DesktopCameraCaller caller, std::shared_ptr<CallService> service,
                                            CallType type);

// The dialog over the caller's page, the first camera (else the no-camera choice) preselected;
// none when it was cancelled, closed by its caller or could not be shown.
QCoro::Task<std::optional<RtcCameraSelection>> showDesktopCameraSelectionDialog(DesktopCameraCaller caller,
                                                                                QList<RtcCameraDevice> cameras);

} // namespace lanmere
